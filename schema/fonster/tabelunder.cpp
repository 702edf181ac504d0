/*
 * Builds the table maintenance window from one static list of rows, each with a label, a create
 * button and a delete button for a database table. A row's place in that list decides its column
 * on the screen and is also the number its buttons hand to the click handlers, which look the
 * table name up again. Two further routines have buttons of their own: the standard chart of
 * accounts and the archive price repair, whose result appears in a label in the middle column. The
 * create, chart and repair handlers turn a DbFel into an error dialog.
 */
#include "schema/fonster/tabelunder.h"

#include "core/fonster/fonsterdelar.h"

#include "core/databas.h"
#include "core/dialoger.h"
#include "core/fonster/fonster.h"
#include "core/stdkontoplan.h"
#include "core/timglas.h"
#include "schema/arkivpris.h"
#include "schema/tabeller.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// One row of the window: the label text, the names given to the two buttons, and the table that
// both act on. The two flags say separately for creating and deleting whether a Timglas is held
// while the database works.
struct Raddef {
    QString etikett, skapa, radera, tabell;
    bool timglasSkapa, timglasRadera;
};

// The rows as they stand on the screen: the first sixteen form the left column, the next thirteen the
// middle one and the last thirteen the right one.
const QList<Raddef>& raddefinitioner() {
    // The order is part of the layout: moving or inserting a row shifts the ones after it,
    // possibly into another column. Index 15, Kundrestillf, ends the left column, 16, Ordrar,
    // starts the middle one and 29, Foretag, the right one. The list is static, so the references
    // the handlers take into it stay valid.
    static const QList<Raddef> r{
        {u"Produktreg"_s, u"Skapaprodreg"_s, u"raderaproduktreg"_s, u"Produktreg"_s, false, false},
        {u"Grupper"_s, u"prodgrskapa"_s, u"prodgrradera"_s, u"prodgrupper"_s, true, false},
        {u"Fördröjdapriser"_s, u"skapafordrojd"_s, u"raderafordrojd"_s, u"fordrojd"_s, false, false},
        {u"Kassabok"_s, u"kassabokskapa"_s, u"kassabokradera"_s, u"Kassabok"_s, true, true},
        {u"Kundvagn"_s, u"kundvagnskapa"_s, u"kundvagnradera"_s, u"kundvagn"_s, true, true},
        {u"Farliggodsreg"_s, u"farligskapa"_s, u"farligradera"_s, u"farliggods"_s, true, true},
        {u"Lagerlogg"_s, u"lagerloggskapa"_s, u"lagerloggradera"_s, u"lagerlogg"_s, true, true},
        {u"Operationer"_s, u"Prodstrukturskapa"_s, u"Prodstrukturradera"_s, u"operationer"_s, true, true},
        {u"Material"_s, u"materialskapa"_s, u"materialradera"_s, u"material"_s, true, true},
        {u"Altlev"_s, u"Altlevskapa"_s, u"Altlevradera"_s, u"Altlev"_s, true, true},
        {u"Kundreg"_s, u"kundregskapa"_s, u"kundregradera"_s, u"Kundreg"_s, true, true},
        {u"Rabattmall"_s, u"rabattmallskapa"_s, u"rabattmallradera"_s, u"Rabattmall"_s, true, true},
        {u"Kundinfo"_s, u"kundinfoskapa"_s, u"kundinforadera"_s, u"kundinfo"_s, true, false},
        {u"Kundres"_s, u"kundresskapa"_s, u"kundresradera"_s, u"Kundres"_s, true, true},
        {u"Kundresark"_s, u"kundresarkskapa"_s, u"kundresarkradera"_s, u"kundresark"_s, true, true},
        {u"Kundrestillf"_s, u"Kundrestillfskapa"_s, u"kundrestillfradera"_s, u"kundrestillf"_s, true, true},
        {u"Ordrar"_s, u"orderskapa"_s, u"orderradera"_s, u"Ordrar"_s, true, true},
        {u"Foljesedlar"_s, u"foljeskapa"_s, u"foljeradera"_s, u"Foljesedlar"_s, true, true},
        {u"Orderarkiv"_s, u"Orderarkskapa"_s, u"orderarkradera"_s, u"Orderarkiv"_s, true, true},
        {u"Levadress"_s, u"Levadressskapa"_s, u"levadressradera"_s, u"Levadress"_s, true, false},
        {u"Levreg"_s, u"levregskapa"_s, u"levregradera"_s, u"Levreg"_s, true, false},
        {u"Levres"_s, u"levresskapa"_s, u"levresradera"_s, u"Levres"_s, true, false},
        {u"Levresarkiv"_s, u"levresarkskapa"_s, u"levresarkradera"_s, u"Levresarkiv"_s, true, false},
        {u"Bestreg"_s, u"bestregskapa"_s, u"bestregradera"_s, u"bestallningsreg"_s, true, false},
        {u"Importspec"_s, u"skapaimportspec"_s, u"raderaimportspec"_s, u"importspec"_s, true, false},
        {u"Kontoplan"_s, u"kontoplanskapa"_s, u"kontoplanradera"_s, u"Kontoplan"_s, false, false},
        {u"Dagbok"_s, u"Dagbokskapa"_s, u"Dagbokradera"_s, u"Dagbok"_s, false, false},
        {u"Bokorder"_s, u"bokorderskapa"_s, u"bokorderradera"_s, u"Bokorder"_s, true, true},
        {u"Dröjsmålsränta"_s, u"drojskapa"_s, u"drojradera"_s, u"Drojsranta"_s, true, false},
        {u"Foretag"_s, u"ftagskapa"_s, u"ftagradera"_s, u"foretagreg"_s, false, false},
        {u"Leveransvilkor"_s, u"levvilkskapa"_s, u"levvilkradera"_s, u"levvilkor"_s, false, false},
        {u"Leveranssätt"_s, u"levsattskapa"_s, u"levsattradera"_s, u"levsatt"_s, false, false},
        {u"Vårreferens"_s, u"varrefskapa"_s, u"varrefradera"_s, u"varref"_s, false, false},
        {u"Utskriftpos"_s, u"utskrskapa"_s, u"utskrradera"_s, u"Utskrposition"_s, true, true},
        {u"Nummerserier"_s, u"nummerserierskapa"_s, u"nummerserieradera"_s, u"nummerserier"_s, true, true},
        {u"Valutareg"_s, u"Valutaskapa"_s, u"valutaradera"_s, u"valutareg"_s, false, true},
        {u"Recept"_s, u"receptskapa"_s, u"receptradera"_s, u"recept"_s, true, true},
        {u"Satsreg"_s, u"satsskapa"_s, u"satsradera"_s, u"satsark"_s, true, true},
        {u"Synonymreg"_s, u"synskapa"_s, u"synradera"_s, u"synonymreg"_s, true, true},
        {u"Produktemballage"_s, u"Prodembskapa"_s, u"Prodembradera"_s, u"produktemb"_s, true, false},
        {u"Skyddsinforeg"_s, u"Skyddsinfoskapa"_s, u"SKyddsinforadera"_s, u"Skyddsinfo"_s, true, false},
        {u"ReceptAnmärkningar"_s, u"Anmskapa"_s, u"Anmradera"_s, u"Anmarkning"_s, true, false},
    };
    return r;
}

constexpr int vansterRader = 16;
// The right column has no constant, since it takes whatever is left after the first 16 + 13 = 29
// rows.
constexpr int mittRader = 13;

} // namespace

// The window's access rule, kept as a function of its own so that other code can ask before trying
// to open it.
bool farOppnaTabelunder(const Session& s) {
    return s.inloggadMedHuvudlosen;
}

void registreraTabelunder() {
    // The rule is tested each time the window is to be created, not at registration. A caller must
    // be prepared for a null pointer, which is the answer when the session may not open it.
    registreraFonster(u"TabelUnder"_s, [](Session& s, QWidget* p) -> QWidget* {
        return farOppnaTabelunder(s) ? new TabelUnder(s, p) : nullptr;
    });
}

TabelUnder::TabelUnder(Session& session, QWidget* parent) : QWidget(parent), s_(session) {
    setObjectName(u"TabelUnder"_s);
    setWindowTitle(u"Tabelunderhåll"_s);

    titel = new QLabel(s_.programtitel + u" - Tabelunderhåll"_s, this);
    titel->setObjectName(u"titel"_s);
    titel->setAlignment(Qt::AlignCenter);
    // This is a copy of the label's font, so the larger size and bold take effect only through
    // setFont below.
    QFont stor = titel->font();
    stor.setPointSizeF(stor.pointSizeF() * 1.5);
    stor.setBold(true);
    titel->setFont(stor);
    db = new QLabel(u"Databasnamn = "_s + s_.databasnamn + u"      ODBCSource = "_s + s_.odbckalla, this);
    db->setObjectName(u"db"_s);
    Skapakontoplan = knapp(this, u"Skapakontoplan"_s, u"Skapa std kontoplan"_s);
    med = new QLabel(u"Bokorder"_s, this);
    med->setObjectName(u"med"_s);
    special1 = knapp(this, u"special1"_s, u"Specialrutin Virkmo Prisfaktor"_s);
    // Set once, when the window is built; the click handler asks the same question again before it
    // does anything.
    special1->setEnabled(farRattaArkivpriser(s_));
    Avsluta = knapp(this, u"Avsluta"_s, u"Avsluta"_s);

    QGridLayout* kolumner[3] = {new QGridLayout, new QGridLayout, new QGridLayout};
    // The next free grid row of each column. It can't be computed from the list index, because the
    // middle column also holds two widgets that are not table rows.
    int radIKolumn[3] = {0, 0, 0};
    const auto& defs = raddefinitioner();
    for (int i = 0; i < defs.size(); ++i) {
        const Raddef& d = defs[i];
        const int k = i < vansterRader ? 0 : i < vansterRader + mittRader ? 1 : 2;
        // Placed before its table's own row, so the button lands directly above Kontoplan: indexes
        // 16 to 24 fill grid rows 0 to 8, the button takes row 9 and Kontoplan row 10. The column
        // is fixed at the middle one, so the Kontoplan row has to stay among the middle rows for
        // the two to stand together.
        if (d.tabell == "Kontoplan"_L1) kolumner[1]->addWidget(Skapakontoplan, radIKolumn[1]++, 1, 1, 2);
        Tabellrad r{d.tabell, new QLabel(d.etikett, this), knapp(this, d.skapa, u"Skapa"_s),
                    knapp(this, d.radera, u"Radera"_s)};
        r.etikett->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        kolumner[k]->addWidget(r.etikett, radIKolumn[k], 0);
        kolumner[k]->addWidget(r.skapa, radIKolumn[k], 1);
        kolumner[k]->addWidget(r.radera, radIKolumn[k], 2);
        ++radIKolumn[k];
        // Comes after the row counter has moved on, which puts the label just below the Drojsranta
        // row, across all three grid columns. It shows its initial text until the price repair
        // replaces it with the progress line.
        if (d.tabell == "Drojsranta"_L1) kolumner[1]->addWidget(med, radIKolumn[1]++, 0, 1, 3);
        // The index is captured by value, as the loop variable is gone when the click comes.
        // Passing this as context ends the connection with the window.
        connect(r.skapa, &QPushButton::clicked, this, [this, i] { skapa_Click(i); });
        connect(r.radera, &QPushButton::clicked, this, [this, i] { radera_Click(i); });
        rader.append(r);
    }
    // Gives the spare height to an empty row after the last used one. The columns differ in
    // length, 16, 15 and 13 grid rows, and without this the shorter ones would spread out instead
    // of lining up at the top.
    for (QGridLayout* k : kolumner)
        k->setRowStretch(k->rowCount(), 1);

    auto* tabellrader = new QHBoxLayout;
    for (QGridLayout* k : kolumner)
        tabellrader->addLayout(k);
    auto* nederst = new QHBoxLayout;
    nederst->addStretch();
    nederst->addWidget(special1);
    nederst->addStretch();
    nederst->addWidget(Avsluta);
    auto* lagg = new QVBoxLayout(this);
    lagg->addWidget(titel);
    lagg->addWidget(db);
    lagg->addLayout(tabellrader);
    lagg->addLayout(nederst);

    connect(Skapakontoplan, &QPushButton::clicked, this, &TabelUnder::Skapakontoplan_Click);
    connect(special1, &QPushButton::clicked, this, &TabelUnder::special1_Click);
    connect(Avsluta, &QPushButton::clicked, this, &TabelUnder::Avsluta_Click);
}

void TabelUnder::skapa_Click(int rad) {
    const Raddef& d = raddefinitioner()[rad];
    // Optional because only some rows ask for a Timglas, and because the failure branch has to end
    // it early.
    std::optional<Timglas> tg;
    if (d.timglasSkapa) tg.emplace();
    try {
        skapatabell(s_, d.tabell);
    } catch (const DbFel& e) {
        // Ends the Timglas before the dialog opens; otherwise it would last until the user had
        // answered.
        tg.reset();
        bool finns = false;
        try {
            // Asked only after the failure, to tell a table that already exists from other errors.
            // If this question fails too, finns stays false and the user gets the text of the
            // first error, not of the second.
            finns = tabellfinns(s_, d.tabell);
        } catch (const DbFel&) {
        }
        dialog::meddelande(finns ? u"Tabellen %1 finns redan och har inte ändrats."_s.arg(d.tabell)
                                 : u"Tabellen %1 kunde inte skapas: "_s.arg(d.tabell) + meddelandetext(e),
                           u"Felmeddelande"_s, dialog::Ikon::Kritisk);
    }
}

void TabelUnder::radera_Click(int rad) {
    const Raddef& d = raddefinitioner()[rad];
    // One click would remove the table with all its rows: ask first, naming the table.
    if (!dialog::bekrafta(u"Vill du verkligen ta bort tabellen %1 ?"_s.arg(d.tabell))) return;
    // Created after the confirmation, so it does not cover the time the question is on the screen.
    std::optional<Timglas> tg;
    if (d.timglasRadera) tg.emplace();
    raderatabell(s_, d.tabell);
}

void TabelUnder::Skapakontoplan_Click() {
    // The accounts are made for one financial year, so without a chosen year the handler stops
    // before anything reaches the database.
    if (s_.rakenskapsid.isEmpty()) {
        dialog::meddelande(u"Inget räkenskapsår är valt."_s);
        return;
    }
    try {
        const int nya = skapastdkontoplan(s_, s_.rakenskapsid);
        dialog::meddelande(
            u"Standardkontoplanen är skapad för räkenskapsår %1: %2 nya konton."_s.arg(s_.rakenskapsid)
                .arg(nya));
    } catch (const DbFel& e) {
        dialog::meddelande(meddelandetext(e), u"Felmeddelande"_s, dialog::Ikon::Kritisk);
    }
}

void TabelUnder::special1_Click() {
    // Repeats the test behind the button's enabled state, so a call that comes some other way ends
    // here without a question. The repair itself tests once more and throws.
    if (!farRattaArkivpriser(s_)) return;
    if (!dialog::bekrafta(
            u"Vill du verkligen uppdatera inpris och apris i orderarkivet från %1 med produktregistrets priser ?"_s
                .arg(arkivprisFranDatum)))
        return;
    try {
        // Local to the try block, so it is destroyed before the catch below opens its dialog.
        Timglas tg;
        // The label changes only when the repair has returned, after its commit. If it throws,
        // setText is not reached and the previous text stays.
        med->setText(rattaarkivpriser(s_).framsteg());
    } catch (const DbFel& e) {
        dialog::meddelande(meddelandetext(e), u"Felmeddelande"_s, dialog::Ikon::Kritisk);
    }
}

void TabelUnder::Avsluta_Click() {
    close();
}
