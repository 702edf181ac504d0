/*
 * Shows the product groups in an editable grid and writes them back as one set. The constructor
 * reads the groups into the session, copies them to the work table prodgrupper and lets Data1 show
 * that table, so grid edits touch the work table and not the stored groups. Saving goes the other
 * way: pending grid rows first, then the whole set through sparaprodgrupper. laddade_ links the
 * two ends, since a set that was not read completely must not replace the stored one.
 */
#include "products/fonster/prodgruppf.h"

#include "core/databas.h"
#include "core/dialoger.h"
#include "core/fonster/fonster.h"
#include "core/fonster/fonsterdelar.h"
#include "core/referenslistor.h"
#include "printing/fonster/skriv.h"
#include "products/fonster/fonsterstod.h"
#include "products/produktgrupper.h"
#include "products/produktregister.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlError>
#include <QSqlTableModel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

Prodgruppf::Prodgruppf(Session& session, QWidget* parent) : QWidget(parent, Qt::Window), s_(session) {
    setObjectName(QStringLiteral("Prodgruppf"));
    setWindowTitle(QStringLiteral("Produktgrupp register"));
    meny = new QMenuBar(this);
    Utskrfit = meny->addAction(QStringLiteral("Utskrift"));
    Utskrfit->setObjectName(QStringLiteral("Utskrfit"));
    titel = bannerknapp(this, s_.programtitel + QStringLiteral(" - Produktgrupper"), QStringLiteral("titel"));

    // Load: the groups as the server holds them now.
    laddaprodgrupper(s_);
    // The stored groups are counted separately and compared with what the session received. With
    // 12 stored and 12 loaded, saving is allowed; with 12 stored and 0 loaded, or no count at all,
    // laddade_ stays false and Spara_Click refuses.
    const std::optional<int> lagrade = antalLagradeGrupper(s_);
    laddade_ = lagrade && *lagrade == s_.antalprodgrupper;
    Data1 = arbetstabellmodell(s_, QStringLiteral("prodgrupper"), this);
    Data1->setObjectName(QStringLiteral("Data1"));
    try {
        fyllgruppertabell(s_);
    } catch (const DbFel&) {
        // A work table that could not be filled would look like a set with groups removed, so this
        // failure also blocks saving. The window still opens.
        laddade_ = false;
    }
    // The select must follow the fill, as the model holds just the rows that were in the table
    // when it was last selected.
    Data1->select();
    const char* rubriker[] = {"Grupp", "Gruppnamn", "Gruppnummer", "From", "tom"};
    // KolTom is the last column, so the headings, lengths and widths below each need five entries
    // in Kolumn order.
    for (int k = 0; k <= KolTom; ++k)
        Data1->setHeaderData(k, Qt::Horizontal, QString::fromLatin1(rubriker[k]));

    TDBGrid1 = new QTableView(this);
    TDBGrid1->setObjectName(QStringLiteral("TDBGrid1"));
    TDBGrid1->setModel(Data1);
    TDBGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    TDBGrid1->verticalHeader()->setDefaultSectionSize(20);
    auto* delegat = new Rutnatsdelegat(TDBGrid1);
    const int langder[] = {20, 50, 20, 20, 20};
    for (int k = 0; k <= KolTom; ++k)
        delegat->sattBredd(k, langder[k]);
    TDBGrid1->setItemDelegate(delegat);
    const int bredder[] = {600, 3200, 1100, 700, 700};
    // The widths were drawn for a smaller screen font: a heading is given room to show whole.
    for (int k = 0; k <= KolTom; ++k)
        TDBGrid1->setColumnWidth(k,
                                 std::max(px(bredder[k]), TDBGrid1->horizontalHeader()->sectionSizeHint(k)));
    // Created after the grid has its model and the rows are selected; nyladdad then marks this
    // state as the freshly loaded one.
    redigering_ = new Radredigering(TDBGrid1, Data1);
    redigering_->nyladdad();

    Spara = knapp(this, QStringLiteral("Spara"), QStringLiteral("Spara"));
    Avsluta = knapp(this, QStringLiteral("Avsluta"), QStringLiteral("Avsluta"));
    versionsdelar(this, s_, ver, client, namn, rakenid);

    auto* knappar = new QHBoxLayout;
    knappar->addWidget(ver, 1);
    knappar->addWidget(Spara);
    knappar->addWidget(Avsluta);
    auto* lagg = new QVBoxLayout(this);
    lagg->setMenuBar(meny);
    lagg->addWidget(titel);
    lagg->addWidget(TDBGrid1, 1);
    lagg->addLayout(knappar);

    connect(Spara, &QPushButton::clicked, this, &Prodgruppf::Spara_Click);
    connect(Avsluta, &QPushButton::clicked, this, &QWidget::close);
    connect(Utskrfit, &QAction::triggered, this, &Prodgruppf::Utskrfit_Click);

    resize(px(8250), px(5490));
    centrera(this);
}

void Prodgruppf::Spara_Click() {
    // Permission is tested before anything is written, so a refused user's edits have not reached
    // even the work table through this button.
    if (!farAndraProduktregistret(s_)) {
        dialog::meddelande(behorighetSaknas, QStringLiteral("Meddelande"), dialog::Ikon::Kritisk);
        return;
    }
    if (!laddade_) {
        // Saving would take away groups this window never showed.
        dialog::meddelande(
            QStringLiteral("Produktgrupperna kunde inte läsas när fönstret öppnades och sparas därför inte. "
                           "Stäng fönstret och öppna det igen."),
            QStringLiteral("Felmeddelande"), dialog::Ikon::Kritisk);
        return;
    }
    try {
        // The rows must reach the work table before the set is saved from there. A false return is
        // turned into a DbFel so that both steps end in the same message below.
        if (!redigering_->sparaRader()) throw DbFel::fran(Data1->lastError(), Data1->database());
        sparaprodgrupper(s_);
    } catch (const DbFel& e) {
        dialog::meddelande(QStringLiteral("Produktgrupperna kunde inte sparas, de sparade är oförändrade: ") +
                               meddelandetext(e),
                           QStringLiteral("Felmeddelande"), dialog::Ikon::Kritisk);
        return;
    }
    // Reached when both steps have succeeded; each failure returns earlier and leaves the rows
    // unmarked as saved.
    redigering_->sattOandrad();
}

void Prodgruppf::Utskrfit_Click() {
    // The preview window has to exist first, because the groups are drawn on the vsPrinter it
    // holds.
    skriv* f = skriv::visa(s_);
    ritaprodgrupper(s_, *f->vsPrinter);
}
