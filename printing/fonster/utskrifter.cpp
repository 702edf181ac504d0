/*
 * Edits print positions through a work table in the local database, shown in a grid by the model
 * Data1. Choosing a kind to edit loads the table and writes the kind's name on utyp; cell edits go
 * to the table, and only the save button passes them on as the company's layout. That name is the
 * window's only record of the kind being edited, and saving reads it back from there. Loading and
 * resetting work on the database outside the model, so each is followed by a new select.
 */
#include "printing/fonster/utskrifter.h"

#include "core/databas.h"
#include "core/dialoger.h"
#include "core/fonster/fonsterdelar.h"
#include "core/timglas.h"
#include "printing/utskrposition.h"
#include "schema/tabeller.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlTableModel>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

// Errors caught in the button handlers end here as a message, since Qt does not support exceptions
// passing from a slot into its event loop.
void visaFel(const DbFel& e) {
    dialog::meddelande(e.text(), u"Felmeddelande"_s, dialog::Ikon::Kritisk);
}

} // namespace

Utskrifter::Utskrifter(Session& s, QWidget* foralder) : QWidget(foralder, Qt::Window), s_(s) {
    setObjectName(u"Utskrifter"_s);
    setWindowTitle(u"Utskrifter - inställningar"_s);

    titel = bannerknapp(this, s.programtitel + u" - Utskriftspositioner"_s, u"titel"_s);
    stdfakturapos = knapp(this, u"stdfakturapos"_s, u"Std faktura positioner"_s);
    Editfakt = knapp(this, u"Editfakt"_s, u"Editera"_s);
    stdfolje = knapp(this, u"stdfolje"_s, u"Std följesedelpositioner"_s);
    editfolje = knapp(this, u"editfolje"_s, u"Editera"_s);
    STDkvitto = knapp(this, u"STDkvitto"_s, u"Std kvittopositioner"_s);
    Editkvitto = knapp(this, u"Editkvitto"_s, u"Editera"_s);
    utyp = knapp(this, u"utyp"_s, QString());
    // Flat and without focus, the button serves as a label: no click is connected to it.
    utyp->setFlat(true);
    utyp->setFocusPolicy(Qt::NoFocus);
    spara = knapp(this, u"spara"_s, u"Spara förändringarna"_s);
    Avsluta = knapp(this, u"Avsluta"_s, u"Avsluta"_s);
    Progress = new QProgressBar(this);
    Progress->setObjectName(u"Progress"_s);
    Progress->setRange(0, 100);
    Progress->setValue(0);
    Progress->setTextVisible(false);

    // Load: the work table starts empty every time the window opens.
    try {
        // Must come before the model is set up, because setTable reads the columns from the
        // existing table.
        skapaarbetstabell(s, u"Utskriftpositioner"_s);
    } catch (const DbFel& e) {
        visaFel(e);
    }
    Data1 = new QSqlTableModel(this, lokaldatabas(s));
    Data1->setObjectName(u"Data1"_s);
    Data1->setTable(u"Utskriftpositioner"_s);
    // Each changed cell is written to the work table at once, without waiting for the save button.
    Data1->setEditStrategy(QSqlTableModel::OnFieldChange);
    // Headings are matched to columns by position, from 0 (Utskrifttyp) to 6 (English), so this
    // list must follow the column order of the work table. setHeaderData refuses a column the
    // model does not have, which is why setTable comes first.
    const QStringList rubriker{u"Utskrifttyp"_s, u"Positnr"_s, u"Namn"_s,   u"XPos"_s,
                               u"YPos"_s,        u"Svenska"_s, u"English"_s};
    for (int i = 0; i < rubriker.size(); ++i)
        Data1->setHeaderData(i, Qt::Horizontal, rubriker[i]);
    Data1->select();
    TDBGrid1 = new QTableView(this);
    TDBGrid1->setObjectName(u"TDBGrid1"_s);
    TDBGrid1->setModel(Data1);
    // Row height follows the font: a font 15 pixels high gives rows of 21.
    TDBGrid1->verticalHeader()->setDefaultSectionSize(TDBGrid1->fontMetrics().height() + 6);
    TDBGrid1->horizontalHeader()->setStretchLastSection(true);

    auto* nat = new QGridLayout(this);
    nat->addWidget(titel, 0, 0, 1, 4);
    nat->addWidget(stdfakturapos, 1, 0);
    nat->addWidget(Editfakt, 2, 0);
    nat->addWidget(stdfolje, 1, 1);
    nat->addWidget(editfolje, 2, 1);
    nat->addWidget(STDkvitto, 1, 2);
    nat->addWidget(Editkvitto, 2, 2);
    nat->addWidget(utyp, 1, 3, 2, 1);
    nat->addWidget(TDBGrid1, 3, 0, 1, 4);
    nat->addWidget(Progress, 4, 0, 1, 2);
    nat->addWidget(spara, 4, 2);
    nat->addWidget(Avsluta, 4, 3);
    nat->setRowStretch(3, 1);

    connect(Editfakt, &QPushButton::clicked, this, &Utskrifter::Editfakt_clicked);
    connect(editfolje, &QPushButton::clicked, this, &Utskrifter::editfolje_clicked);
    connect(Editkvitto, &QPushButton::clicked, this, &Utskrifter::Editkvitto_clicked);
    connect(stdfakturapos, &QPushButton::clicked, this, &Utskrifter::stdfakturapos_clicked);
    connect(stdfolje, &QPushButton::clicked, this, &Utskrifter::stdfolje_clicked);
    connect(STDkvitto, &QPushButton::clicked, this, &Utskrifter::STDkvitto_clicked);
    connect(spara, &QPushButton::clicked, this, &Utskrifter::spara_clicked);
    connect(Avsluta, &QPushButton::clicked, this, &Utskrifter::Avsluta_clicked);

    resize(820, 560);
    centreraSomDenAr(this);
}

// Makes typ the kind that spara_clicked will save, by way of the text on utyp.
void Utskrifter::editera(const QString& typ) {
    try {
        editerapositioner(s_, typ);
    } catch (const DbFel& e) {
        visaFel(e);
    }
    utyp->setText(typ);
    // The model keeps the rows it last read until select reads them again. The column widths are
    // fitted afterwards, as they depend on the new contents.
    Data1->select();
    TDBGrid1->resizeColumnsToContents();
}

void Utskrifter::Editfakt_clicked() {
    editera(fakturatyp);
}
void Utskrifter::editfolje_clicked() {
    editera(foljesedeltyp);
}
void Utskrifter::Editkvitto_clicked() {
    editera(kvittotyp);
}

// Nothing is touched unless the user confirms, and the hourglass is created only after the answer.
// utyp is left alone, so resetting one kind while another is being edited does not change which
// kind a later save concerns.
void Utskrifter::aterstall(const QString& typ) {
    if (!dialog::bekrafta(u"Vill du verkligen återställa till standardvärden ?"_s, u"Varning!"_s)) return;
    Timglas timglas;
    try {
        // The progress bar runs from 0 to 100 and ignores values outside that range, so the steps
        // must be reported as percentages.
        aterstallpositioner(s_, typ, [this](int v) { Progress->setValue(v); });
    } catch (const DbFel& e) {
        visaFel(e);
    }
    Data1->select();
}

void Utskrifter::stdfakturapos_clicked() {
    aterstall(fakturatyp);
}
void Utskrifter::stdfolje_clicked() {
    aterstall(foljesedeltyp);
}
void Utskrifter::STDkvitto_clicked() {
    aterstall(kvittotyp);
}

void Utskrifter::spara_clicked() {
    Timglas timglas;
    // sparapositioner is given only the kind, not the rows, so an edit still held by the model has
    // to reach the work table first.
    Data1->submitAll();
    try {
        sparapositioner(s_, utyp->text(), [this](int v) { Progress->setValue(v); });
    } catch (const DbFel& e) {
        visaFel(e);
    }
}

void Utskrifter::Avsluta_clicked() {
    // Closing does not save: edits not yet saved stay behind in the work table, which the next
    // window starts afresh.
    close();
}
