/*
 * Finds suppliers for another window and hands the chosen name back to it. A search goes through
 * sokleverantorer, after which the local work table levreg is read again into the grid; a click
 * finds the caller among the open windows and passes it the name. The session's anropandeform
 * steers both the kind of search and the receiver. It is read anew at each Enter and click, so a
 * list kept hidden follows whatever context is set when it is next used.
 */
#include "suppliers/fonster/levlista.h"

#include "core/databas.h"
#include "core/dialoger.h"
#include "core/fonster/fonster.h"
#include "core/fonster/fonsterdelar.h"
#include "core/timglas.h"
#include "customers/fonster/kundfonsterdelar.h"
#include "products/valmottagare.h"
#include "suppliers/levsok.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString kontextJournal = u"Dagbokreg"_s;

// The window each caller context names.
QString mottagare(const QString& anropandeform) {
    // The product context is the one whose window has another name than the context itself:
    // "Prodreg" gives "Prod10". An unknown context gives an empty string, which TDBGrid1_Click
    // takes as "no receiver".
    if (anropandeform == "Prodreg"_L1) return u"Prod10"_s;
    if (anropandeform == "Altlev"_L1) return u"Altlev"_s;
    if (anropandeform == kontextJournal) return kontextJournal;
    return {};
}

} // namespace

Levlista::Levlista(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), s_(session) {
    setObjectName(u"Levlista"_s);
    setWindowTitle(u"Leverantörsökning"_s);

    titel = bannerknapp(this, s_.programtitel + u" - Leverantörsökning"_s, u"titel"_s);
    namnsok = kundruta(this, u"namnsok"_s);
    Data1 = new QSqlQueryModel(this);
    Data1->setObjectName(u"Data1"_s);
    TDBGrid1 = new QTableView(this);
    TDBGrid1->setObjectName(u"TDBGrid1"_s);
    TDBGrid1->setModel(Data1);
    TDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    TDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    TDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TDBGrid1->verticalHeader()->setDefaultSectionSize(20);
    Avsluta = kundknapp(this, u"Avsluta"_s, u"Avsluta"_s);

    auto* sok = new QHBoxLayout;
    sok->addWidget(new QLabel(u"Sök"_s, this));
    sok->addWidget(namnsok, 1);
    sok->addStretch(2);
    auto* nere = new QHBoxLayout;
    nere->addStretch();
    nere->addWidget(Avsluta);
    QVBoxLayout* inre = fonsterlayout(this, titel);
    inre->addLayout(sok);
    inre->addWidget(TDBGrid1, 1);
    inre->addLayout(nere);
    TDBGrid1->setMinimumSize(px(10500), px(3900));
    centrera(this);

    connect(namnsok, &QLineEdit::returnPressed, this, &Levlista::namnsok_Enter);
    connect(TDBGrid1, &QTableView::clicked, this, &Levlista::TDBGrid1_Click);
    connect(Avsluta, &QPushButton::clicked, this, &QWidget::close);

    // The list starts on a search that normally finds nothing.
    hamptaplista(u"xxx"_s, s_.anropandeform == kontextJournal ? u"Giro"_s : u"Levnamn"_s);
}

void Levlista::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // ActivationChange comes both when the window gains and when it loses activation;
    // isActiveWindow() picks out the gain.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) namnsok->setFocus();
}

QString Levlista::nyckeltyp() const {
    if (s_.anropandeform != kontextJournal) return u"Levnamn"_s;
    // In the journal context every girosoktyp other than "B", an empty one included, searches the
    // postal giro number.
    return s_.girosoktyp == "B"_L1 ? u"BGiro"_s : u"Giro"_s;
}

void Levlista::visaRader() {
    // The column order must follow the enum Kolumn, since the widths below and the name lookup in
    // TDBGrid1_Click go by position: levnamn is 0, Ort 4, Normlevtid 21.
    Data1->setQuery(
        u"SELECT levnamn AS Levnamn, adress1 AS Adress1, adress2 AS Adress2, postnummer AS "
        u"Postnummer, ort AS Ort, Telefon, telefax AS Telefax, Land, Kontaktperson, Kreditdagar, "
        u"Rabatt, Levtyp, Levgrupp, Regnr, Postgiro, Bankgiro, Bank, Kontonummer, Komment2, Valuta, "
        u"\"Vårtkundnr\", Normlevtid FROM levreg"_s,
        lokaldatabas(s_));
    // The model may load a long result in batches as the grid is scrolled; the loop brings in the
    // rest at once.
    while (Data1->canFetchMore())
        Data1->fetchMore();
    // The search fills the name, the address and the giro numbers; the columns it leaves empty stay out of
    // sight.
    const std::pair<int, int> bredder[] = {
        {KolLevnamn, 3000}, {KolOrt, 1500}, {KolPostgiro, 1300}, {KolBankgiro, 1300}, {KolBank, 1800}};
    for (int k = 0; k <= KolNormlevtid; ++k)
        TDBGrid1->setColumnHidden(k, true);
    for (const auto& [kolumn, bredd] : bredder) {
        TDBGrid1->setColumnHidden(kolumn, false);
        TDBGrid1->setColumnWidth(kolumn, px(bredd));
    }
}

void Levlista::hamptaplista(const QString& text, const QString& nyckeltyp) {
    Timglas timglas;
    try {
        sokleverantorer(s_, text, nyckeltyp);
    } catch (const DbFel& f) {
        dialog::meddelande(u"Sökningen misslyckades: "_s + meddelandetext(f), u"Fel"_s,
                           dialog::Ikon::Kritisk);
    }
    // Runs after a failed search too, so the grid then shows whatever the work table holds at that
    // point.
    visaRader();
}

void Levlista::namnsok_Enter() {
    hamptaplista(namnsok->text(), nyckeltyp());
}

void Levlista::TDBGrid1_Click(const QModelIndex& index) {
    if (!index.isValid()) return;
    TDBGrid1->selectRow(index.row());
    // The name goes back whatever was searched, also after a search by giro number.
    const QString levnamn = Data1->index(index.row(), KolLevnamn).data().toString();
    const QString fonster = mottagare(s_.anropandeform);
    if (fonster.isEmpty()) return;
    // The caller may have been closed since the list was opened, or may not accept suppliers. Both
    // cases end in a null m, and the list then stays open with the row selected. w and m are the
    // same object seen through two base classes: m takes the name, w is activated.
    QWidget* w = oppetFonster(fonster, s_);
    auto* m = dynamic_cast<Leverantorsmottagare*>(w);
    if (!m) return;
    // The journal window stays in supplier-invoice mode when it is activated again.
    if (s_.anropandeform == kontextJournal) s_.levfakturalage = 0;
    m->tagEmotLeverantor(levnamn);
    hide();
    w->activateWindow();
}
