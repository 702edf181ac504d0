/*
 * Builds the cash report window and runs its two actions. Pressing samman hands the dates, station
 * and order to laskassabok, then summera queries the work table Kassabok into the grid and the
 * sums go into the labels. Pressing utskrift takes the sums back out of the label texts and the
 * rows from kassarader, so samman comes first when the report is to show figures. Grid columns are
 * known by position, which ties the query in summera to its width table and to the amount columns
 * picked in the constructor.
 */
#include "customers/fonster/kassaut.h"

#include "core/databas.h"
#include "core/dialoger.h"
#include "core/fonster/aktivering.h"
#include "core/fonster/fonsterdelar.h"
#include "core/talformat.h"
#include "core/timglas.h"
#include "customers/fonster/kundfonsterdelar.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTime>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Right-aligned with a common least width, so that amounts of different lengths line up under each
// other in the sum grid.
QLabel* summaetikett(QWidget* f, const QString& namn) {
    auto* l = new QLabel(f);
    l->setObjectName(namn);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(px(1400));
    return l;
}

// The same "Standard" format as the grid's amount columns, so sums and rows read alike on screen
// and in the printed sums.
QString standard(Money m) {
    return formatera(m, u"Standard");
}

} // namespace

Kassaut::Kassaut(Session& session, QWidget* parent) : QWidget(parent, Qt::Window), s_(session) {
    setObjectName(u"Kassaut"_s);
    setWindowTitle(u"Kassabok utskrifter"_s);
    titel = bannerknapp(this, s_.programtitel + u" - Kassabok"_s, u"titel"_s);
    FROM = kundruta(this, u"FROM"_s, 0, s_.arbetsdatum);
    tom = kundruta(this, u"tom"_s, 0, s_.arbetsdatum);
    stid = kundruta(this, u"stid"_s);
    Ordning = new QGroupBox(u"Ordning"_s, this);
    Ordning->setObjectName(u"Ordning"_s);
    kvittonummerordning = new QRadioButton(u"Kvittonummerordning"_s, Ordning);
    kvittonummerordning->setObjectName(u"kvittonummerordning"_s);
    Varrefnummerordning = new QRadioButton(u"Vårreferens ordning"_s, Ordning);
    Varrefnummerordning->setObjectName(u"Vårrefnummerordning"_s);
    // One button has to start checked: samman_Click tests only this one and takes anything else as
    // the Varref order.
    kvittonummerordning->setChecked(true);
    auto* ordning = new QVBoxLayout(Ordning);
    ordning->addWidget(kvittonummerordning);
    ordning->addWidget(Varrefnummerordning);

    Data1 = new QSqlQueryModel(this);
    Data1->setObjectName(u"Data1"_s);
    TDBGrid1 = new QTableView(this);
    TDBGrid1->setObjectName(u"TDBGrid1"_s);
    TDBGrid1->setModel(Data1);
    TDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TDBGrid1->verticalHeader()->setDefaultSectionSize(20);
    TDBGrid1->setMinimumSize(px(15000), px(3000));
    // Positions in the SELECT of summera, counted from 0: 5 Kontant, 6 Kort, 8 Belopp, 9 Moms.
    // Column 7 between them is Text and keeps the default delegate. A column added or moved in the
    // query shifts these numbers.
    for (int kolumn : {5, 6, 8, 9})
        TDBGrid1->setItemDelegateForColumn(kolumn, new Beloppsdelegat(u"Standard"_s, TDBGrid1));
    samman = kundknapp(this, u"samman"_s, u"Sammanställning"_s);
    utskrift = kundknapp(this, u"utskrift"_s, u"Utskrift"_s);
    Avsluta = kundknapp(this, u"Avsluta"_s, u"Avsluta"_s);
    Summaforsaljning = summaetikett(this, u"Summaförsäljning"_s);
    summam = summaetikett(this, u"summam"_s);
    Summakontant = summaetikett(this, u"Summakontant"_s);
    Summakort = summaetikett(this, u"Summakort"_s);
    inbet = summaetikett(this, u"inbet"_s);
    utbet = summaetikett(this, u"utbet"_s);
    totalt = summaetikett(this, u"totalt"_s);
    stationsidv = new QLabel(s_.stationsbeteckning, this);
    stationsidv->setObjectName(u"stationsidv"_s);
    stationsidv->setStyleSheet(u"QLabel { color: #808080; }"_s);

    auto* urval = new QGridLayout;
    urval->addWidget(new QLabel(u"From"_s, this), 0, 0);
    urval->addWidget(new QLabel(u"Tom"_s, this), 0, 1);
    urval->addWidget(new QLabel(u"Station"_s, this), 0, 2);
    urval->addWidget(FROM, 1, 0);
    urval->addWidget(tom, 1, 1);
    urval->addWidget(stid, 1, 2);
    urval->setRowStretch(2, 1);
    auto* overst = new QHBoxLayout;
    overst->addLayout(urval);
    overst->addWidget(Ordning);
    overst->addStretch();
    overst->addWidget(samman, 0, Qt::AlignBottom);
    auto* summor = new QGridLayout;
    // The captions are plain char strings with Swedish letters, hence the fromUtf8 when the labels
    // are made below.
    const std::pair<const char*, QLabel*> vanster[] = {
        {"Summa försäljning", Summaforsaljning}, {"Moms", summam}, {"Totalt", totalt}};
    const std::pair<const char*, QLabel*> hoger[] = {
        {"Kontant", Summakontant}, {"Kort", Summakort}, {"Inbet", inbet}, {"Utbet", utbet}};
    // The left block fills columns 0 and 1, the right block 3 and 4. Column 2 is the gap between
    // them and column 5 takes up the spare width. The bounds 3 and 4 must follow the lengths of
    // the two arrays.
    for (int i = 0; i < 3; ++i) {
        summor->addWidget(new QLabel(QString::fromUtf8(vanster[i].first), this), i, 0);
        summor->addWidget(vanster[i].second, i, 1);
    }
    for (int i = 0; i < 4; ++i) {
        summor->addWidget(new QLabel(QString::fromUtf8(hoger[i].first), this), i, 3);
        summor->addWidget(hoger[i].second, i, 4);
    }
    summor->setColumnMinimumWidth(2, 30);
    summor->setColumnStretch(5, 1);
    auto* nere = new QHBoxLayout;
    nere->addWidget(stationsidv, 0, Qt::AlignBottom);
    nere->addStretch();
    nere->addWidget(utskrift);
    nere->addWidget(Avsluta);
    auto* inre = new QVBoxLayout;
    inre->setContentsMargins(12, 8, 12, 12);
    inre->addLayout(overst);
    inre->addWidget(TDBGrid1, 1);
    inre->addLayout(summor);
    inre->addLayout(nere);
    auto* lagg = new QVBoxLayout(this);
    lagg->setContentsMargins(0, 0, 0, 0);
    lagg->setSpacing(0);
    lagg->addWidget(titel);
    lagg->addLayout(inre, 1);
    centrera(this);

    // Both date boxes are completed against the session's work date while the user types; stid is
    // left as typed.
    foljDatumfix(FROM, s_);
    foljDatumfix(tom, s_);
    connect(FROM, &QLineEdit::returnPressed, tom, qOverload<>(&QWidget::setFocus));
    connect(samman, &QPushButton::clicked, this, &Kassaut::samman_Click);
    connect(utskrift, &QPushButton::clicked, this, &Kassaut::utskrift_Click);
    connect(titel, &QPushButton::clicked, this,
            [this] { oppnaByggtFonster(s_, u"About"_s, u"Om programmet"_s); });
    connect(Avsluta, &QPushButton::clicked, this, &QWidget::close);
    foljAktivering(this, [this] { FROM->setFocus(); });

    // The window opens on an empty work table.
    tomkassabok(s_);
    // Needed even with no rows: the query gives the model its columns, and only then can their
    // widths be set.
    summera();
    // Has to come after summera, which writes formatted sums for the empty table into five of
    // these labels. Cleared, they stay blank until a report has been read.
    for (QLabel* l : {Summaforsaljning, summam, Summakontant, Summakort, inbet, utbet, totalt})
        l->clear();
}

void Kassaut::summera() {
    // Sorting by rowid shows the rows in the order of their row numbers in the work table, so the
    // query itself does not look at which order button is checked.
    Data1->setQuery(u"SELECT ID, Datum, Tid, Typ, Varref, Kontant, Kort, Text, Belopp, Moms FROM Kassabok "
                    u"ORDER BY rowid"_s,
                    lokaldatabas(s_));
    // QSqlQueryModel can load a long result in batches as the view scrolls. Fetching until nothing
    // is left puts all rows in the grid at once.
    while (Data1->canFetchMore())
        Data1->fetchMore();
    // Pairs of column position and width, in the order of the SELECT above. The width is scaled by
    // 4/3 in whole numbers, multiplying first: if px gives 67, the result is 268 / 3 = 89. A
    // header that needs more room than that wins through std::max.
    const std::pair<int, int> bredder[] = {{0, 1000}, {1, 1000}, {2, 800},  {3, 800},  {4, 1500},
                                           {5, 1000}, {6, 1000}, {7, 2000}, {8, 1000}, {9, 1000}};
    for (const auto& [kolumn, bredd] : bredder)
        TDBGrid1->setColumnWidth(
            kolumn, std::max(px(bredd) * 4 / 3, TDBGrid1->horizontalHeader()->sectionSizeHint(kolumn)));
    visaSummor(summerakassa(s_));
}

// Fills five of the seven sums. The labels inbet and utbet are left alone, so a call of summera by
// itself does not change them; samman_Click sets those two.
void Kassaut::visaSummor(const Kassasummor& k) {
    Summaforsaljning->setText(standard(k.forsaljning));
    summam->setText(standard(k.moms));
    Summakontant->setText(standard(k.kontant));
    Summakort->setText(standard(k.kort));
    totalt->setText(standard(k.totalt));
}

void Kassaut::samman_Click() {
    Timglas timglas;
    const Kassalasning l =
        laskassabok(s_, FROM->text(), tom->text(), stid->text(),
                    kvittonummerordning->isChecked() ? Kassaordning::Kvittonummer : Kassaordning::Varref);
    // Shows the rows and also writes the sums from summerakassa. The sums that came with the read
    // are written afterwards and are the ones that remain.
    summera();
    visaSummor(l.summor);
    inbet->setText(standard(l.summor.inbet));
    utbet->setText(standard(l.summor.utbet));
    // The message waits until the grid and the labels are updated, so behind it the user already
    // sees what the read left, also when it failed.
    if (!l.ok) dialog::meddelande(l.fel, u"Fel"_s, dialog::Ikon::Kritisk);
}

void Kassaut::utskrift_Click() {
    Timglas timglas;
    // The sums are passed as the displayed texts, not computed again, so the paper carries the
    // same figures as the window. The braces follow the order sales, VAT, cash, card, paid in,
    // paid out, total; swapping two would still compile, since all are strings.
    skrivkassarapport(s_, FROM->text(), tom->text(),
                      {Summaforsaljning->text(), summam->text(), Summakontant->text(), Summakort->text(),
                       inbet->text(), utbet->text(), totalt->text()},
                      kassarader(s_), QTime::currentTime().toString(u"hh:mm"_s));
}
