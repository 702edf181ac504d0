#pragma once
// Pictures of the program folder's folder "bilder", found by their file name.
#include <QImage>
#include <QString>

// The path of a picture in the folder bilder of the program folder. Empty when the name is not a plain file
// name (a folder part, "." or "..", or empty), so no name can reach outside the folder.
QString bildvag(const QString& programkatalog, const QString& namn);
// Loads that picture; a null image when the name is refused or the file cannot be read.
QImage laddabild(const QString& programkatalog, const QString& namn);
