#pragma once
// The table-maintenance window: creates and drops the tables of the company and recipe databases one by
// one, builds the standard chart of accounts and runs the archive price repair. Only for a login made with
// the installation's master password.
#include "core/session.h"

#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QWidget>

// The session may open the table maintenance: its login was made with the master password.
bool farOppnaTabelunder(const Session& s);
// Registers the window under its name; opening it by name gives nothing for any other login.
void registreraTabelunder();

class TabelUnder : public QWidget {
    Q_OBJECT
public:
    explicit TabelUnder(Session& session, QWidget* parent = nullptr);

    struct Tabellrad {
        QString tabell;
        QLabel* etikett;
        QPushButton* skapa;  // "Skapa", named as the system names the row's create button
        QPushButton* radera; // "Radera"
    };
    QList<Tabellrad> rader; // the 42 rows, column by column, top to bottom

    QLabel* titel;
    QLabel* db;
    QPushButton* Skapakontoplan;
    QLabel* med;
    QPushButton* special1;
    QPushButton* Avsluta;

private:
    void skapa_Click(int rad);
    void radera_Click(int rad);
    void Skapakontoplan_Click();
    void special1_Click();
    void Avsluta_Click();
    Session& s_;
};
