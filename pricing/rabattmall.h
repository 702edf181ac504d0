#pragma once
// The discount-template rows a customer is priced with: the shared template given to the customer and the
// customer's own template (numbered as the customer), the rows valid on the work date.
#include "core/session.h"
#include "pricing/prisregel.h"

#include <QString>

// Reads the company's rows of both templates once, ordered for the price rule: group rows by group code
// descending (ABC before AB before A), then the rows without a group code by product number. Only the rows
// valid on the work date are kept, however many there are. Both numbers empty, or a failing read, give no rows.
Rabattrader laddarabattmall(const Session& s, const QString& rabattmall, const QString& kundnummer);

// A row is valid from Fron to Tom, both days included; an empty Fron means 1999-01-01 and an empty Tom
// 2100-01-01. The dates compare as "yyyy-mm-dd" texts.
bool rabattradGaller(QString fron, QString tom, const QString& arbetsdatum);
