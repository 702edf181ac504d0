/*
 * Shows and edits a product's alternative suppliers in a grid bound to the local work table
 * Altlev. Each activation works out which product is wanted and reloads the table, unless a
 * supplier is being fetched or unsaved rows must be kept. Saving writes the grid to the work table
 * and then the work table to the server, under the product that was loaded. In the purchase mode,
 * altlevlage "Beställning", a double-clicked row is instead handed back through the session's
 * altlev fields.
 */
#include "products/fonster/altlev.h"

#include "core/databas.h"
#include "core/dialoger.h"
#include "core/falt.h"
#include "core/fonster/aktivering.h"
#include "core/fonster/fonster.h"
#include "core/fonster/fonsterdelar.h"
#include "products/altlevregister.h"
#include "products/fonster/fonsterstod.h"
#include "products/produktregister.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlTableModel>
#include <QTableView>
#include <QVBoxLayout>

Altlev::Altlev(Session& session, QWidget* parent) : QWidget(parent, Qt::Window), s_(session) {
    setObjectName(QStringLiteral("Altlev"));
    setWindowTitle(QStringLiteral("Alternativa Leverantörer"));
    titel = bannerknapp(this, QStringLiteral("Alternativa Leverantörer"), QStringLiteral("titel"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);

    data1 = arbetstabellmodell(s_, QStringLiteral("Altlev"), this);
    data1->setObjectName(QStringLiteral("data1"));
    // The headings stand in the order of the enum Kolumn, which is also used as the model's column
    // numbers; a change to one must be made in the other.
    const char* rubriker[] = {"Levnamn", "Bestnummer", "Text", "Altinpris"};
    for (int k = 0; k <= KolAltinpris; ++k)
        data1->setHeaderData(k, Qt::Horizontal, QString::fromLatin1(rubriker[k]));
    TDBGrid1 = new QTableView(this);
    TDBGrid1->setObjectName(QStringLiteral("TDBGrid1"));
    TDBGrid1->setModel(data1);
    // A double click picks the row; typing or F2 edits a cell.
    TDBGrid1->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
    TDBGrid1->verticalHeader()->setDefaultSectionSize(20);
    auto* delegat = new Rutnatsdelegat(TDBGrid1);
    delegat->sattBredd(KolLevnamn, 60);
    delegat->sattBredd(KolBestnummer, 16);
    delegat->sattBredd(KolText, 100);
    delegat->sattTal(KolAltinpris);
    delegat->sattFormat(KolAltinpris, QStringLiteral("#####0.00"));
    TDBGrid1->setItemDelegate(delegat);
    const int bredder[] = {3000, 1200, 3200, 1200};
    for (int k = 0; k <= KolAltinpris; ++k)
        TDBGrid1->setColumnWidth(k, px(bredder[k]));
    redigering_ = new Radredigering(TDBGrid1, data1);

    leverant = knapp(this, QStringLiteral("leverant"), QStringLiteral("Leverantörer"));
    Spara = knapp(this, QStringLiteral("Spara"), QStringLiteral("Spara"));
    Avsluta = knapp(this, QStringLiteral("Avsluta"), QStringLiteral("Avsluta"));

    auto* knappar = new QHBoxLayout;
    knappar->addWidget(leverant);
    knappar->addStretch();
    knappar->addWidget(Spara);
    knappar->addWidget(Avsluta);
    auto* lagg = new QVBoxLayout(this);
    lagg->addWidget(titel);
    lagg->addWidget(Label1);
    lagg->addWidget(TDBGrid1, 1);
    lagg->addLayout(knappar);

    connect(TDBGrid1, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { TDBGrid1_Valj(i.row()); });
    connect(leverant, &QPushButton::clicked, this, &Altlev::leverant_Click);
    connect(Spara, &QPushButton::clicked, this, &Altlev::Spara_Click);
    connect(Avsluta, &QPushButton::clicked, this, &Altlev::Avsluta_Click);

    resize(px(9200), px(5000));
    centrera(this);
    foljAktivering(this, [this] { aktiveras(); });
}

// In purchase mode the session names the product; otherwise it is the one on the open product
// card. With no such card the cast gives null and the product is empty, which spara refuses to
// save under.
QString Altlev::onskadProdukt() const {
    if (s_.altlevlage == QStringLiteral("Beställning")) return s_.altlevprodnummer;
    const auto* produkt = dynamic_cast<const Produktkort*>(oppetFonster(QStringLiteral("Prod10"), s_));
    return produkt ? produkt->kortetsProdukt() : QString();
}

void Altlev::aktiveras() {
    const QString onskad = onskadProdukt();
    if (harLaddat_) {
        // Back from the supplier list: the rows being edited stay, under the product they belong to.
        if (s_.anropandeform == QLatin1String("Altlev")) return;
        if (redigering_->andrad()) {
            // Unsaved rows of the same product stay; those of another product are saved first if the
            // user wants, never under the new product.
            if (onskad == laddad_) return;
            // With A loaded and B wanted, a yes saves A's rows and goes on to load B; if that save
            // fails, A stays on screen with its edits. A no goes on to B and drops the edits.
            if (dialog::fragaJaNej(QStringLiteral("Leverantörerna för produkt %1 är ändrade. Vill du spara "
                                                  "dem innan produkt %2 visas ?")
                                       .arg(laddad_, onskad)) &&
                !spara())
                return;
        }
    }
    // The label must be set first, because hamtaaltlev takes the product to load from it.
    Label1->setText(onskad);
    hamtaaltlev();
}

void Altlev::hamtaaltlev() {
    // Remembered apart from the label, so that a save uses the product the rows were loaded for
    // even after the label changes.
    laddad_ = Label1->text();
    ::hamtaaltlev(s_, laddad_);
    // The work table was refilled outside the model, so the model has to read it again before the
    // grid counts as freshly loaded.
    data1->select();
    redigering_->nyladdad();
    harLaddat_ = true;
    QCoreApplication::processEvents();
}

void Altlev::tagEmotLeverantor(const QString& levnamn) {
    // Ends an open cell edit first, so the name is not set while an editor still holds a value for
    // the grid.
    redigering_->bekraftaEditor();
    int rad = TDBGrid1->currentIndex().row();
    // With no current row the name goes into the last one; an empty grid takes nothing.
    if (rad < 0) rad = data1->rowCount() - 1;
    if (rad < 0) return;
    data1->setData(data1->index(rad, KolLevnamn), levnamn);
    TDBGrid1->setCurrentIndex(data1->index(rad, KolLevnamn));
}

void Altlev::leverant_Click() {
    // This mark makes aktiveras leave the rows alone when the user comes back from the supplier
    // list.
    s_.anropandeform = QStringLiteral("Altlev");
    oppnaFonster(QStringLiteral("Levlista"), s_);
}

// Gives true only when the rows reached the server. After a refusal or an error the rows still
// count as changed, so aktiveras keeps asking about them.
bool Altlev::spara() {
    if (!farAndraProduktregistret(s_)) {
        dialog::meddelande(behorighetSaknas, QStringLiteral("Meddelande"), dialog::Ikon::Kritisk);
        return false;
    }
    if (laddad_.trimmed().isEmpty()) {
        dialog::meddelande(QStringLiteral("Ingen produkt är vald, leverantörerna sparades inte."));
        return false;
    }
    try {
        // The grid's edits must be in the work table first, since sparaaltlev reads its rows from
        // there and not from the model.
        if (!redigering_->sparaRader()) throw DbFel::fran(data1->lastError(), data1->database());
        sparaaltlev(s_, laddad_);
    } catch (const DbFel& e) {
        dialog::meddelande(QStringLiteral("Leverantörerna kunde inte sparas, de sparade är oförändrade: ") +
                               meddelandetext(e),
                           QStringLiteral("Felmeddelande"), dialog::Ikon::Kritisk);
        return false;
    }
    redigering_->sattOandrad();
    return true;
}

void Altlev::Spara_Click() {
    if (!spara()) return;
    QCoreApplication::processEvents();
    Label1->clear();
    close();
}

void Altlev::Avsluta_Click() {
    // If the mark stayed at "Altlev", the next activation would return early and keep showing the
    // old product's rows.
    s_.anropandeform.clear();
    close();
}

QString Altlev::cell(int rad, int kolumn) const {
    const QVariant v = data1->data(data1->index(rad, kolumn), Qt::EditRole);
    return v.isNull() ? QString() : v.toString();
}

void Altlev::TDBGrid1_Valj(int rad) {
    if (s_.altlevlage != QStringLiteral("Beställning")) return;
    if (rad < 0 || rad >= data1->rowCount() || redigering_->radenArTom(rad)) return;
    s_.altlevnamn = cell(rad, KolLevnamn);
    s_.altlevbestnummer = cell(rad, KolBestnummer);
    s_.altlevtext = cell(rad, KolText);
    double pris = 0;
    // A price that cannot be read as a number, such as an empty cell, is handed over as 0.
    s_.altlevinpris = lasTal(cell(rad, KolAltinpris), pris) ? pris : 0;
    // Leaving purchase mode marks the pick as made: a further double click does nothing, and
    // onskadProdukt goes back to the product card.
    s_.altlevlage = QStringLiteral("NyProd");
    hide();
}
