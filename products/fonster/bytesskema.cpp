/*
 * Edits weeks and their types in a grid over the local work table bytesskema, and moves them to
 * and from a stored schedule chosen by the text in skemaID. Grid edits wait in Data1 until
 * Radredigering::sparaRader() writes them to the work table, and sparabytesskema() is called only
 * after that has succeeded. A handler that has called a function working on the table behind the
 * model reselects Data1 and then calls nyladdad(), because select() drops the blank entry row.
 */
#include "products/fonster/bytesskema.h"

#include "core/databas.h"
#include "core/dialoger.h"
#include "core/fonster/aktivering.h"
#include "core/fonster/fonsterdelar.h"
#include "products/bytesskemaregister.h"
#include "products/fonster/fonsterstod.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlTableModel>
#include <QTableView>
#include <QVBoxLayout>

bytesskema::bytesskema(Session& session, QWidget* parent) : QWidget(parent, Qt::Window), s_(session) {
    setObjectName(QStringLiteral("bytesskema"));
    setWindowTitle(QStringLiteral("Byteskema"));
    titel = bannerknapp(this, s_.programtitel + QStringLiteral(" - Bytesschema"), QStringLiteral("titel"));
    skemaID = new QLineEdit(this);
    skemaID->setObjectName(QStringLiteral("skemaID"));
    skemaID->setMaxLength(30);

    Data1 = arbetstabellmodell(s_, QStringLiteral("bytesskema"), this);
    Data1->setObjectName(QStringLiteral("Data1"));
    Data1->setHeaderData(KolVecka, Qt::Horizontal, QStringLiteral("Vecka"));
    Data1->setHeaderData(KolTyp, Qt::Horizontal, QStringLiteral("Typ"));
    TDBGrid1 = new QTableView(this);
    TDBGrid1->setObjectName(QStringLiteral("TDBGrid1"));
    TDBGrid1->setModel(Data1);
    TDBGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    TDBGrid1->verticalHeader()->setDefaultSectionSize(20);
    auto* delegat = new Rutnatsdelegat(TDBGrid1);
    delegat->sattBredd(KolVecka, 20);
    delegat->sattVarden(KolTyp, bytestyper);
    TDBGrid1->setItemDelegate(delegat);
    TDBGrid1->setColumnWidth(KolVecka, px(1200));
    TDBGrid1->setColumnWidth(KolTyp, px(1600));
    // radenArTom() skips cells equal to their default, so a new row with the default type and no
    // week still counts as blank and is dropped on save.
    redigering_ = new Radredigering(TDBGrid1, Data1);
    // A week added in the grid starts as an exchange week.
    redigering_->standardvarden.insert(KolTyp, bytestyper.first());

    Spara = knapp(this, QStringLiteral("Spara"), QStringLiteral("Spara"));
    nolla = knapp(this, QStringLiteral("nolla"), QStringLiteral("Nolla"));
    Avsluta = knapp(this, QStringLiteral("Avsluta"), QStringLiteral("Avsluta"));
    versionsdelar(this, s_, ver, client, namn, rakenid);

    auto* knappar = new QHBoxLayout;
    knappar->addWidget(Spara);
    knappar->addWidget(nolla);
    knappar->addWidget(Avsluta);
    auto* lagg = new QVBoxLayout(this);
    lagg->addWidget(titel);
    lagg->addWidget(new QLabel(QStringLiteral("SkemaID"), this));
    lagg->addWidget(skemaID);
    lagg->addWidget(TDBGrid1, 1);
    lagg->addLayout(knappar);
    lagg->addWidget(ver);

    connect(skemaID, &QLineEdit::returnPressed, this, &bytesskema::skemaID_Enter);
    connect(nolla, &QPushButton::clicked, this, &bytesskema::nolla_Click);
    connect(Spara, &QPushButton::clicked, this, &bytesskema::Spara_Click);
    connect(Avsluta, &QPushButton::clicked, this, &QWidget::close);

    resize(px(5000), px(6000));
    centrera(this);
    // Coming back to the window discards what was not saved.
    foljAktivering(this, [this] { nolla_Click(); });
}

void bytesskema::hamtabytesskema(const QString& id) {
    // Edits still pending in the model go to the work table first, since select() below would
    // throw them away.
    redigering_->sparaRader();
    // A returned text replaces what was typed; with no result the field keeps it, and the grid is
    // reloaded either way.
    if (const std::optional<QString> lagrat = ::hamtabytesskema(s_, id)) skemaID->setText(*lagrat);
    Data1->select();
    redigering_->nyladdad();
}

void bytesskema::skemaID_Enter() {
    hamtabytesskema(skemaID->text());
}

void bytesskema::nolla_Click() {
    try {
        nollabytesskema(s_);
    } catch (const DbFel&) {
    }
    // Nothing is submitted beforehand, unlike in hamtabytesskema(): select() reverts pending grid
    // edits, which is what clearing wants.
    Data1->select();
    redigering_->nyladdad();
    skemaID->clear();
}

void bytesskema::Spara_Click() {
    try {
        // A refused write jumps to the handler below, so sparabytesskema() does not run when rows
        // failed to reach the work table.
        if (!redigering_->sparaRader()) throw DbFel::fran(Data1->lastError(), Data1->database());
        sparabytesskema(s_, skemaID->text());
    } catch (const DbFel& e) {
        dialog::meddelande(QStringLiteral("Schemat kunde inte sparas, det sparade är oförändrat: ") +
                               meddelandetext(e),
                           QStringLiteral("Felmeddelande"), dialog::Ikon::Kritisk);
        return;
    }
    nolla_Click();
}
