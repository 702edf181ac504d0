#pragma once
// The dangerous-goods data of a product: one row per product and company in farliggods, and the web
// address of its information, which is opened only as a web page.
#include "core/session.h"

#include <QString>
#include <QUrl>
#include <optional>

struct Farliggodsdata {
    QString amnesnr, amnesnamn, farlighetskod, emballagetyp, infoadress;
    double vikt = 0;
};

// The product's row of the company; nothing when it has none.
std::optional<Farliggodsdata> hamtafarliggods(const Session& s, const QString& prodnr);
// Replaces the product's row of the company, in one transaction; the texts as typed. Throws DbFel.
void sparafarliggods(const Session& s, const QString& prodnr, const Farliggodsdata& d);

// The address as a web page to open: "www.…" without a scheme gets "http://"; only http and https are
// opened. Otherwise nothing, with the message for the user in fel.
std::optional<QUrl> webbadress(const QString& adress, QString& fel);
