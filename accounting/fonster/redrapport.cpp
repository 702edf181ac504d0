/*
 * Builds a form whose print buttons follow one path: read the boxes, fetch the figures inside
 * bokforingsforsok, open the preview and draw on its canvas. Fetching comes before the preview, so
 * a failed fetch opens no window. ladda fills in the starting numbers and dates from the session
 * once the boxes exist. The income statement first gathers its choices in a Resultatval, where the
 * cost centre comes from the session's rapportks, which ladda clears and ks_LostFocus sets.
 */
#include "accounting/fonster/redrapport.h"

#include "accounting/fonster/bokforingsdelar.h"
#include "core/dialoger.h"
#include "core/fonster/fokuslamning.h"
#include "core/fonster/fonsterdelar.h"
#include "core/nummerserie.h"
#include "core/rakenskapsar.h"
#include "core/referenslistor.h"
#include "core/timglas.h"
#include "customers/fonster/kundfonsterdelar.h"
#include "printing/fonster/skriv.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Serves the voucher and account number boxes as well as the dates, so code reading such a box
// cannot take for granted that it holds a date.
QLineEdit* datumruta(QWidget* f, const QString& namn) {
    QLineEdit* e = kundruta(f, namn, 10);
    // Wide enough for a whole date.
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(u"0000-00-00"_s) + 16);
    return e;
}

// Frames the choices of one column together with its date box. The widgets arrive as children of
// the window and are moved into the frame, which then owns them.
QGroupBox* kolumnram(QWidget* f, const QString& rubrik, std::initializer_list<QRadioButton*> val,
                     QLineEdit* datum) {
    auto* g = new QGroupBox(rubrik, f);
    auto* l = new QVBoxLayout(g);
    // A button group is exclusive by default, so each column keeps one choice of its own,
    // independent of the other two.
    auto* grupp = new QButtonGroup(g);
    for (QRadioButton* b : val) {
        b->setParent(g);
        grupp->addButton(b);
        l->addWidget(b);
    }
    datum->setParent(g);
    l->addWidget(datum);
    return g;
}

} // namespace

Redrapport::Redrapport(Session& s, QWidget* foralder) : QWidget(foralder, Qt::Window), s_(s) {
    setObjectName(u"Redrapport"_s);
    setWindowTitle(u"Redovisningsrapporter"_s);
    titel = bannerknapp(this, s_.programtitel + u" - Redovisningsrapporter"_s, u"titel"_s);
    versionsram(this, s_, ver, client, namn, rakenid);

    dagbfrom = datumruta(this, u"dagbfrom"_s);
    dagbtom = datumruta(this, u"dagbtom"_s);
    utdagbok = kundknapp(this, u"utdagbok"_s, u"Skriva ut"_s);
    huvstom = datumruta(this, u"huvstom"_s);
    uthuvdboksaldo = kundknapp(this, u"uthuvdboksaldo"_s, u"Skriva ut"_s);
    hbtfrom = datumruta(this, u"hbtfrom"_s);
    hbttom = datumruta(this, u"hbttom"_s);
    hbtkontfrom = datumruta(this, u"hbtkontfrom"_s);
    hbtkonttom = datumruta(this, u"hbtkonttom"_s);
    // The starting range takes in all four-digit account numbers. The texts are handed to
    // huvudbokskonton as they stand, with no check here.
    hbtkontfrom->setText(u"1000"_s);
    hbtkonttom->setText(u"9999"_s);
    saldooption = namngiven(new QCheckBox(u"Saldo på utskriften"_s, this), u"saldooption"_s);
    datordningoption = namngiven(new QCheckBox(u"Datum ordning"_s, this), u"datordningoption"_s);
    uthuvbtrans = kundknapp(this, u"uthuvbtrans"_s, u"Skriva ut"_s);
    momsfrom = datumruta(this, u"momsfrom"_s);
    momstom = datumruta(this, u"momstom"_s);
    undanmoms = namngiven(new QCheckBox(u"Undanta verifikationer med momsredovisnings konto"_s, this),
                          u"undanmoms"_s);
    undanmoms->setChecked(true);
    UTMOMS = kundknapp(this, u"UTMOMS"_s, u"Skriva ut"_s);
    baltom = datumruta(this, u"baltom"_s);
    forandring = namngiven(new QCheckBox(u"Visa förändring från Ingående balans"_s, this), u"forandring"_s);
    balansut = kundknapp(this, u"balansut"_s, u"Skriva ut"_s);

    saldotom1 = alternativknapp(this, u"saldotom1"_s, u"Saldo T.o.m."_s);
    period1 = alternativknapp(this, u"period1"_s, u"Period"_s);
    saldotom2 = alternativknapp(this, u"saldotom2"_s, u"Saldo T.o.m."_s);
    period2option = alternativknapp(this, u"period2option"_s, u"Period"_s);
    budget2option = alternativknapp(this, u"budget2option"_s, u"Budget t.o.m."_s);
    inget2option = alternativknapp(this, u"inget2option"_s, u"Inget"_s);
    saldotom3 = alternativknapp(this, u"saldotom3"_s, u"Saldo T.o.m."_s);
    period3option = alternativknapp(this, u"period3option"_s, u"Period"_s);
    differensoption = alternativknapp(this, u"differensoption"_s, u"Differens"_s);
    inget3option = alternativknapp(this, u"inget3option"_s, u"Inget"_s);
    res1tom = datumruta(this, u"res1tom"_s);
    res2tom = datumruta(this, u"res2tom"_s);
    res3tom = datumruta(this, u"res3tom"_s);
    QGroupBox* kol1 = kolumnram(this, u"Kol. 1"_s, {saldotom1, period1}, res1tom);
    QGroupBox* kol2 =
        kolumnram(this, u"Kol. 2"_s, {saldotom2, period2option, budget2option, inget2option}, res2tom);
    QGroupBox* kol3 =
        kolumnram(this, u"Kol. 3"_s, {saldotom3, period3option, differensoption, inget3option}, res3tom);
    // The starting choices are set after the buttons have been moved to their frames. Radio
    // buttons under the same parent exclude each other by default, so setting them earlier could
    // let one column's choice clear another's.
    saldotom1->setChecked(true);
    inget2option->setChecked(true);
    inget3option->setChecked(true);
    ks = kundruta(this, u"ks"_s);
    ks->setMaximumWidth(px(1300));
    Kalklager = namngiven(new QCheckBox(u"Kalk.lager"_s, this), u"Kalklager"_s);
    br = namngiven(new QLabel(u"Bruttovinst"_s, this), u"br"_s);
    bruttovinst = kundruta(this, u"bruttovinst"_s, 0, u"20"_s);
    bruttovinst->setAlignment(Qt::AlignRight);
    bruttovinst->setMaximumWidth(px(700));
    pro = namngiven(new QLabel(u"%"_s, this), u"pro"_s);
    // Kalklager starts unticked, so its three companions start hidden; Kalklager_Click keeps them
    // in step from then on.
    for (QWidget* w : std::initializer_list<QWidget*>{br, bruttovinst, pro})
        w->hide();
    resultatut = kundknapp(this, u"resultatut"_s, u"Skriva ut"_s);
    tillff = namngiven(new QLabel(this), u"tillff"_s);
    operation = namngiven(new QLabel(this), u"operation"_s);
    Label10 =
        gralabel(this, u"Label10"_s,
                 u"Vid period definiering kan hela datum skrivas in men utskriften tar endast hänsyn till "
                 "årtalet och månaden"_s);
    Label10->setWordWrap(true);
    Avbryt = kundknapp(this, u"Avbryt"_s, u"Avsluta"_s);

    auto* g = new QGridLayout;
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(6);
    // Counts the grid row; every ++r below starts a new one. Column 0 holds the report's name, 1
    // the kind of limit, 2 and 3 from and to, 4 and 5 the options and 6 the print button. Reports
    // with just an end date leave column 2 empty.
    int r = 0;
    const auto rubrik = [&](const QString& text) {
        auto* l = new QLabel(text, this);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    const auto liten = [&](const QString& text) { return new QLabel(text, this); };
    g->addWidget(liten(u"Fr.o.m."_s), r, 2);
    g->addWidget(liten(u"T.o.m."_s), r, 3);
    ++r;
    g->addWidget(rubrik(u"Dagboken"_s), r, 0);
    g->addWidget(liten(u"Verif.nr."_s), r, 1);
    g->addWidget(dagbfrom, r, 2);
    g->addWidget(dagbtom, r, 3);
    g->addWidget(utdagbok, r, 6);
    ++r;
    g->addWidget(rubrik(u"Huvudbok"_s), r, 0);
    g->addWidget(liten(u"Datum"_s), r, 1);
    g->addWidget(huvstom, r, 3);
    g->addWidget(uthuvdboksaldo, r, 6);
    ++r;
    g->addWidget(rubrik(u"Huvudboken - transaktioner"_s), r, 0);
    g->addWidget(liten(u"Datum"_s), r, 1);
    g->addWidget(hbtfrom, r, 2);
    g->addWidget(hbttom, r, 3);
    g->addWidget(saldooption, r, 4);
    g->addWidget(uthuvbtrans, r, 6);
    ++r;
    g->addWidget(liten(u"Kontonr"_s), r, 1);
    g->addWidget(hbtkontfrom, r, 2);
    g->addWidget(hbtkonttom, r, 3);
    g->addWidget(datordningoption, r, 4);
    ++r;
    g->addWidget(rubrik(u"Momsrapport"_s), r, 0);
    g->addWidget(liten(u"Datum"_s), r, 1);
    g->addWidget(momsfrom, r, 2);
    g->addWidget(momstom, r, 3);
    g->addWidget(undanmoms, r, 4, 1, 2);
    g->addWidget(UTMOMS, r, 6);
    ++r;
    g->addWidget(rubrik(u"Balansräkning"_s), r, 0);
    g->addWidget(liten(u"Datum"_s), r, 1);
    g->addWidget(baltom, r, 3);
    g->addWidget(forandring, r, 4, 1, 2);
    g->addWidget(balansut, r, 6);
    ++r;
    g->addWidget(rubrik(u"Resultaträkning"_s), r, 0, Qt::AlignTop);
    auto* kolumner = new QHBoxLayout;
    kolumner->addWidget(kol1);
    kolumner->addWidget(kol2);
    kolumner->addWidget(kol3);
    kolumner->addStretch();
    // Spans columns 1 to 5, so the three frames do not widen the narrow date columns while the
    // button keeps its place in column 6.
    g->addLayout(kolumner, r, 1, 1, 5);
    g->addWidget(resultatut, r, 6, Qt::AlignTop);
    ++r;
    auto* ksrad = new QHBoxLayout;
    ksrad->addWidget(liten(u"Kostnadsställe"_s));
    ksrad->addWidget(ks);
    ksrad->addSpacing(12);
    ksrad->addWidget(Kalklager);
    ksrad->addWidget(br);
    ksrad->addWidget(bruttovinst);
    ksrad->addWidget(pro);
    ksrad->addStretch();
    g->addLayout(ksrad, r, 1, 1, 5);
    ++r;
    g->addWidget(Label10, r, 1, 1, 5);
    ++r;
    g->addWidget(tillff, r, 1, 1, 2);
    g->addWidget(operation, r, 3, 1, 3);
    // Column 5 takes the spare width, which keeps the boxes together when the window grows.
    g->setColumnStretch(5, 1);

    QVBoxLayout* inre = fonsterlayout(this, titel);
    inre->addLayout(g);
    auto* nere = new QHBoxLayout;
    nere->addWidget(ver, 1);
    nere->addWidget(Avbryt, 0, Qt::AlignBottom);
    inre->addLayout(nere);

    connect(titel, &QPushButton::clicked, this,
            [this] { oppnaByggtFonster(s_, u"About"_s, u"Om programmet"_s); });
    connect(utdagbok, &QPushButton::clicked, this, &Redrapport::utdagbok_Click);
    connect(uthuvdboksaldo, &QPushButton::clicked, this, &Redrapport::uthuvdboksaldo_Click);
    connect(uthuvbtrans, &QPushButton::clicked, this, &Redrapport::uthuvbtrans_Click);
    connect(UTMOMS, &QPushButton::clicked, this, &Redrapport::UTMOMS_Click);
    connect(balansut, &QPushButton::clicked, this, &Redrapport::balansut_Click);
    connect(resultatut, &QPushButton::clicked, this, &Redrapport::resultatut_Click);
    // clicked comes from the user's clicks and not from setChecked, so code that ticks the box
    // must also call Kalklager_Click to show the margin fields.
    connect(Kalklager, &QCheckBox::clicked, this, &Redrapport::Kalklager_Click);
    connect(Avbryt, &QPushButton::clicked, this, &QWidget::close);
    // This is the way a typed cost centre reaches the session; resultatval reads it from there and
    // not from the box.
    foljLamning(ks, [this] { ks_LostFocus(); });
    // Comes last of the setup because it writes into boxes that must already exist.
    ladda();
    centrera(this);
}

// Sets the starting values of the boxes and loads the lists the reports use. A failed read does
// not stop the window from opening.
void Redrapport::ladda() {
    std::optional<int64_t> nasta;
    // Stays empty when the read fails or gives no number; it then counts as 0, and both voucher
    // boxes get 1.
    bokforingsforsok([&] { nasta = hamtanummerserie(s_, verifserie(s_.rakenskapsid)); });
    const int64_t n = nasta.value_or(0);
    // The series holds the next number, so the last one used is one less. A next number of 250
    // proposes 239 to 249; with 5 the lower limit would be -6 and is raised to 1, giving 1 to 4.
    dagbtom->setText(QString::number(std::max<int64_t>(n - 1, 1)));
    dagbfrom->setText(QString::number(std::max<int64_t>(n - 11, 1)));
    // The earlier of the working date and the end of the fiscal year. Dates written year-month-day
    // sort as text in date order: a working date of 2024-03-15 in a year ending 2023-12-31 gives
    // 2023-12-31.
    const QString datum = s_.arbetsdatum > s_.arsslut ? s_.arsslut : s_.arbetsdatum;
    for (QLineEdit* e : {huvstom, hbttom, momstom, baltom, res1tom, res2tom, res3tom})
        e->setText(datum);
    // Keeps the year and starts at its first of January: 2023-12-31 gives 2023-01-01.
    hbtfrom->setText(datum.left(4) + u"-01-01"_s);
    // Keeps year, month and the dash after it, so the VAT report starts out covering the month of
    // the end date: 2023-12-31 gives 2023-12-01.
    momsfrom->setText(datum.left(8) + u"01"_s);
    // The box starts empty, and so does the cost centre it stands for.
    s_.rapportks.clear();
    // Both reads share one attempt, so if the chart of accounts fails the series names are not
    // read either.
    bokforingsforsok([this] {
        laddakontoplan(s_);
        lasserienamn(s_);
    });
}

void Redrapport::Kalklager_Click() {
    // clicked arrives after the box has changed, so this is the new state. Hiding the margin box
    // leaves its text in place for the next time it is shown.
    const bool synlig = Kalklager->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{br, bruttovinst, pro})
        w->setVisible(synlig);
}

void Redrapport::ks_LostFocus() {
    // Trimmed, so that a box with just spaces means the same as an empty one.
    s_.rapportks = ks->text().trimmed();
}

namespace {

// Shows the preview window and gives its canvas, its print named by the report; nothing when it cannot
// be shown.
Rityta* forhandsvisning(Session& s, const QString& rapport) {
    // The canvas is part of the preview window. Callers test for null before drawing and do not
    // delete it.
    skriv* f = skriv::visa(s);
    if (!f) return nullptr;
    f->vsPrinter->sattJobbnamn(rapport);
    return f->vsPrinter;
}

} // namespace

void Redrapport::utdagbok_Click() {
    bool ok1 = false, ok2 = false;
    const double fran = dagbfrom->text().trimmed().toDouble(&ok1);
    const double till = dagbtom->text().trimmed().toDouble(&ok2);
    if (!ok1 || !ok2) {
        dialog::meddelande(u"Verifikationsnumren måste vara tal!"_s, u"Fel"_s, dialog::Ikon::Kritisk);
        return;
    }
    QList<Dagboksrad> rader;
    // Created after the message, so the hourglass does not cover a dialog waiting for an answer;
    // it lasts until the method returns, drawing included.
    Timglas timglas;
    // A failed read and a range without vouchers both end here, with no preview opened.
    if (!bokforingsforsok([&] { rader = dagboksrader(s_, fran, till); }) || rader.isEmpty()) return;
    if (Rityta* c = forhandsvisning(s_, u"Dagbok"_s)) ritadagbok(s_, *c, rader);
}

void Redrapport::uthuvdboksaldo_Click() {
    const QString tom = huvstom->text();
    std::optional<QList<Balansrad>> rader;
    Timglas timglas;
    // Tests both that the read went through and that it gave a list. An empty list is still drawn,
    // unlike in the journal. The false passed to balansrader is what sets this fetch apart from
    // the balance sheet's.
    if (bokforingsforsok([&] { rader = balansrader(s_, tom, false); }) && rader)
        if (Rityta* c = forhandsvisning(s_, u"Saldobalans"_s)) ritasaldobalans(s_, *c, tom, *rader);
    // Takes away the account name or message left by an earlier income statement, whether or not
    // this report could be shown.
    operation->clear();
}

void Redrapport::balansut_Click() {
    const QString tom = baltom->text();
    std::optional<QList<Balansrad>> rader;
    Timglas timglas;
    // Uses the same balansrader as the trial balance, but with true as its last argument.
    // forandring plays no part in the fetch; it is read when the sheet is drawn.
    if (bokforingsforsok([&] { rader = balansrader(s_, tom, true); }) && rader)
        if (Rityta* c = forhandsvisning(s_, u"Balansräkning"_s))
            ritabalansrakning(s_, *c, tom, forandring->isChecked(), *rader);
    operation->clear();
}

void Redrapport::uthuvbtrans_Click() {
    const QString fran = hbtfrom->text(), till = hbttom->text();
    std::optional<QList<Huvudbokskonto>> konton;
    Timglas timglas;
    // The date order is part of the fetch, while the balance option matters first when drawing.
    // The method stops both when the read fails and when it gives no list.
    if (!bokforingsforsok([&] {
            konton = huvudbokskonton(s_, fran, till, hbtkontfrom->text(), hbtkonttom->text(),
                                     datordningoption->isChecked());
        }) ||
        !konton)
        return;
    if (Rityta* c = forhandsvisning(s_, u"Huvudbok"_s))
        ritahuvudbok(s_, *c, fran, till, saldooption->isChecked(), *konton);
}

void Redrapport::UTMOMS_Click() {
    const QString fran = momsfrom->text(), till = momstom->text();
    Momsrapport m;
    Timglas timglas;
    // m is a plain value with no empty state, so the result of bokforingsforsok alone decides
    // whether there is anything to draw.
    if (!bokforingsforsok([&] { m = momsrapport(s_, fran, till, undanmoms->isChecked()); })) return;
    if (Rityta* c = forhandsvisning(s_, u"Momsrapport"_s)) ritamomsrapport(s_, *c, fran, till, m);
}

// Reads the choices without checking them. resultatut_Click tests the margin first, and any other
// caller gets 0 for a margin that is not a number.
Resultatval Redrapport::resultatval() const {
    Resultatval v;
    // The first column has two choices, so whatever is not Period is Saldo; the other two columns
    // fall back to Inget.
    v.kolumner[0] = {period1->isChecked() ? Kolumnslag::Period : Kolumnslag::Saldo, res1tom->text()};
    v.kolumner[1].datum = res2tom->text();
    v.kolumner[1].slag = saldotom2->isChecked()       ? Kolumnslag::Saldo
                         : period2option->isChecked() ? Kolumnslag::Period
                         : budget2option->isChecked() ? Kolumnslag::Budget
                                                      : Kolumnslag::Inget;
    // Differens exists in this column alone. The date is copied along whatever the choice, Inget
    // included.
    v.kolumner[2].datum = res3tom->text();
    v.kolumner[2].slag = saldotom3->isChecked()         ? Kolumnslag::Saldo
                         : period3option->isChecked()   ? Kolumnslag::Period
                         : differensoption->isChecked() ? Kolumnslag::Differens
                                                        : Kolumnslag::Inget;
    v.kalklager = Kalklager->isChecked();
    v.bruttovinst = bruttovinst->text().trimmed().replace(u',', u'.').toDouble();
    v.ks = s_.rapportks;
    return v;
}

void Redrapport::resultatut_Click() {
    // The margin is tested just when Kalklager is ticked; otherwise its box is hidden, and a
    // message about it would make no sense to the user.
    if (Kalklager->isChecked()) {
        bool ok = false;
        // The number itself is thrown away, as resultatval converts the text again. The two
        // conversions must stay alike, or a text approved here could be read as 0 there.
        bruttovinst->text().trimmed().replace(u',', u'.').toDouble(&ok);
        if (!ok) {
            dialog::meddelande(u"Bruttovinsten måste vara ett tal!"_s, u"Fel"_s, dialog::Ikon::Kritisk);
            return;
        }
    }
    // One snapshot serves both the calculation and the drawing, so the printout describes the
    // choices its figures were made from.
    const Resultatval val = resultatval();
    std::optional<Resultatrakning> r;
    Timglas timglas;
    if (!bokforingsforsok([&] { r = resultatrakning(s_, val); })) return;
    // An empty result is not a failure: the read went through but found no accounts, and this is
    // told in the label instead of a dialog.
    if (!r) {
        operation->setText(u"Inga konton registrerade för räkenskapsåret"_s);
        return;
    }
    // Gives a text such as "-2023-01-01-   -2023-12-31-". The test that follows warns of dates
    // outside the year but does not stop the report.
    tillff->setText(u"-"_s + r->arsborjan + u"-   -"_s + r->arsslut + u'-');
    // Once per run, however many accounts and columns ask for the date.
    if (r->utanfor[0] || r->utanfor[1] || r->utanfor[2]) dialog::meddelande(utanforRakenskapsarText);
    if (Rityta* c = forhandsvisning(s_, u"Resultaträkning"_s)) ritaresultatrakning(s_, *c, val, *r);
    // Shows the account of the last row, even if the preview could not be opened. The test for an
    // empty list is needed because back() requires at least one row.
    operation->setText(r->rader.isEmpty() ? QString() : r->rader.back().konto);
}
