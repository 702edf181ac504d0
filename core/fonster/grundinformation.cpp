/*
 * Edits the company's settings straight in the shared session and writes them to the database on
 * request. A bound control has two functions: one takes the value from the control when the focus
 * leaves it, the other shows the session's value again. The constructor makes and binds the
 * controls, lays them out and then connects activation, which runs the showing functions in turn.
 * Saving first takes the value of the control still in focus, then stores the session. Until then
 * a change lives in the session alone, and closing the window does not take it back.
 */
#include "core/fonster/grundinformation.h"

#include "core/databas.h"
#include "core/dialoger.h"
#include "core/fonster/aktivering.h"
#include "core/fonster/fokuslamning.h"
#include "core/fonster/fonsterdelar.h"
#include "core/fonster/kvittens.h"
#include "core/grunddata.h"
#include "core/inloggning.h"
#include "core/rakenskapsar.h"
#include "core/skarmtexter.h"
#include "core/timglas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QStringList orderformat{QStringLiteral("Normal"), QStringLiteral("Färg"),
                              QStringLiteral("MedPrisFaktor")};

// sifferruta needs a plain function from int16_t to QString; QString::number is overloaded and
// takes a base as well, so it cannot be passed directly.
QString kortText(int16_t v) {
    return QString::number(v);
}

// A box section of the window: labelled boxes one under the other.
QGroupBox* sektion(QWidget* foralder, const QString& rubrik,
                   const QList<std::pair<const char*, QWidget*>>& rutor, int tecken = 14) {
    auto* g = new QGroupBox(rubrik, foralder);
    auto* f = new QFormLayout(g);
    f->setHorizontalSpacing(8);
    f->setVerticalSpacing(2);
    f->setLabelAlignment(Qt::AlignRight);
    f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    for (const auto& [etikett, ruta] : rutor) {
        // Wide enough for what the box holds: names and addresses, or numbers and codes.
        ruta->setMinimumWidth(ruta->fontMetrics().averageCharWidth() * tecken + 12);
        auto* l = new QLabel(QString::fromUtf8(etikett), g);
        l->setBuddy(ruta);
        // The boxes were created as children of the window; adding them to this layout makes the
        // group box their parent.
        f->addRow(l, ruta);
    }
    return g;
}

// Every activation shows the session's values again: a box whose text is already that keeps its caret, so
// the click that activated the window and placed the caret still says where the typing goes.
void visaText(QLineEdit* r, const QString& text) {
    if (r->text() != text) r->setText(text);
}

} // namespace

void grundinformation::binda(QWidget* kontroll, std::function<void()> ta, std::function<void()> visa) {
    // ta is copied into the table before it is moved into foljLamning below; the other way round
    // would store an emptied function. The table is what Spara_Click uses to find the function of
    // the box in focus.
    ta_.insert(kontroll, ta);
    visa_.append(std::move(visa));
    // Leaving for another window counts as leaving too: the next activation shows the session's
    // values again, and would overwrite a text that had not been taken.
    foljLamning(kontroll, std::move(ta), Lamning::AvenTillFonster);
}

// varde is a pointer to a member of Session, so one function serves every text setting. A maxlangd
// of 0 or less leaves the length at Qt's default.
QLineEdit* grundinformation::textruta(const QString& namn, Textvarde varde, int maxlangd) {
    auto* r = new QLineEdit(this);
    r->setObjectName(namn);
    if (maxlangd > 0) r->setMaxLength(maxlangd);
    binda(
        r, [this, r, varde] { s_.*varde = r->text(); }, [this, r, varde] { visaText(r, s_.*varde); });
    return r;
}

// A password box works one way: a typed text goes into the session as a hash, and what is stored
// never comes back into the box.
QLineEdit* grundinformation::losenruta(const QString& namn, Textvarde varde) {
    auto* r = new QLineEdit(this);
    r->setObjectName(namn);
    r->setEchoMode(QLineEdit::Password);
    const auto ta = [this, r, varde] {
        // An empty box means unchanged, not removed: the box is emptied at every activation, so
        // taking it as a value would wipe the stored password of each box the user merely passes
        // through.
        if (r->text().isEmpty()) return;
        try {
            // The assignment happens only after losenhash has returned, so an exception leaves the
            // stored value as it was.
            s_.*varde = losenhash(r->text());
        } catch (const std::exception& e) {
            dialog::meddelande(QString::fromUtf8(e.what()), QStringLiteral("Fel"), dialog::Ikon::Kritisk);
        }
    };
    const auto visa = [this, r, varde] {
        // No stored password is ever shown; the box only tells whether one is set.
        r->clear();
        const QString& lagrat = s_.*varde;
        // The marker foretagSaknasMarkering is a stored text but no password, so it counts as not
        // set.
        const bool satt = !lagrat.isEmpty() && lagrat != foretagSaknasMarkering;
        r->setPlaceholderText(satt ? QStringLiteral("(oförändrat)") : QString());
    };
    binda(r, ta, visa);
    return r;
}

// The common body of the number boxes: las turns text into a value, or gives nothing when it
// cannot, and visa turns the value back into text. The type T follows from the session member, so
// reader, writer and member must agree on it.
template <typename T>
QLineEdit* grundinformation::sifferruta(const QString& namn, T Session::*varde,
                                        std::optional<T> (*las)(const QString&), QString (*visa)(T),
                                        int maxlangd, bool nollOmTom) {
    auto* r = new QLineEdit(this);
    r->setObjectName(namn);
    r->setAlignment(Qt::AlignRight);
    if (maxlangd > 0) r->setMaxLength(maxlangd);
    const auto ta = [this, r, varde, las, visa, nollOmTom] {
        if (r->text().trimmed().isEmpty()) {
            // Blank text counts as an input of its own and stores the type's default value, 0 for
            // double and int16_t. Without nollOmTom the box stays blank until the values are next
            // shown.
            s_.*varde = T{};
            if (nollOmTom) r->setText(QStringLiteral("0"));
            return;
        }
        // A text that is no number leaves the value as it was, and the box shows it again.
        if (const auto v = las(r->text())) s_.*varde = *v;
        // Accepted input is rewritten too, in the form visa gives, so the box shows what was
        // stored rather than what was typed.
        r->setText(visa(s_.*varde));
    };
    binda(r, ta, [this, r, varde, visa] { visaText(r, visa(s_.*varde)); });
    return r;
}

QLineEdit* grundinformation::talruta(const QString& namn, double Session::*varde, bool nollOmTom) {
    return sifferruta(namn, varde, lasTalruta, visaTal, 0, nollOmTom);
}

QLineEdit* grundinformation::kortruta(const QString& namn, int16_t Session::*varde, int maxlangd) {
    return sifferruta(namn, varde, lasKortruta, kortText, maxlangd);
}

QLineEdit* grundinformation::beloppsruta(const QString& namn, Money Session::*varde, int maxlangd) {
    return sifferruta(namn, varde, lasBeloppsruta, visaBelopp, maxlangd);
}

QCheckBox* grundinformation::flagga(const QString& namn, const QString& text, int16_t Session::*varde) {
    auto* b = new QCheckBox(text, this);
    b->setObjectName(namn);
    // The session holds 1 for ticked and 0 for not; when shown, only exactly 1 ticks the box. The
    // value is taken when the focus leaves, not at the click.
    binda(
        b, [this, b, varde] { s_.*varde = b->isChecked() ? 1 : 0; },
        [this, b, varde] { b->setChecked(s_.*varde == 1); });
    return b;
}

QRadioButton* grundinformation::lageroption(const QString& namn, const QString& text, const QString& varde) {
    auto* o = new QRadioButton(text, this);
    o->setObjectName(namn);
    binda(
        o,
        [this, o, varde] {
            // Focus can also leave an option that is not the chosen one; without the check it
            // would overwrite the choice with its own code.
            if (o->isChecked()) s_.ftglagerup = varde;
        },
        [this, o, varde] {
            // Only the matching option acts, and checking it unchecks its siblings. A stored text
            // that matches none of the four leaves the choice as it stood.
            if (s_.ftglagerup == varde) o->setChecked(true);
        });
    return o;
}

// The Qt::Window flag keeps it a window of its own even when it has a parent. The boxes get their
// session values from the showing functions at activation, not while they are built here.
grundinformation::grundinformation(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), s_(session) {
    setObjectName(QStringLiteral("grundinformation"));
    setWindowTitle(QStringLiteral("Grund information"));

    titel =
        bannerknapp(this, s_.programtitel + QStringLiteral(" - Grundinformation"), QStringLiteral("titel"));

    // ---- boxes, each bound to its session value
    logonamnr = textruta(QStringLiteral("logonamnr"), &Session::ftglogonamn);
    rakid = textruta(QStringLiteral("rakid"), &Session::rakenskapsid, rakenskapsidBredd);
    Password1r = losenruta(QStringLiteral("Password1r"), &Session::ftglosen1);
    Password2r = losenruta(QStringLiteral("Password2r"), &Session::ftglosen2);
    Password3r = losenruta(QStringLiteral("Password3r"), &Session::ftglosen3);
    pass4 = losenruta(QStringLiteral("pass4"), &Session::ftglosen4);
    pass5 = losenruta(QStringLiteral("pass5"), &Session::ftglosen5);
    pass6 = losenruta(QStringLiteral("pass6"), &Session::ftglosen6);
    Firmanamnr = textruta(QStringLiteral("Firmanamnr"), &Session::ftgfirmanamn);
    postadress1r = textruta(QStringLiteral("postadress1r"), &Session::ftgadress1);
    postadress2r = textruta(QStringLiteral("postadress2r"), &Session::ftgadress2);
    Postadress3r = textruta(QStringLiteral("Postadress3r"), &Session::ftgadress3);
    besoksadress1r = textruta(QStringLiteral("besoksadress1r"), &Session::ftgbesoksadress1);
    Besoksadress2r = textruta(QStringLiteral("Besoksadress2r"), &Session::ftgbesoksadress2);
    firmalandr = textruta(QStringLiteral("firmalandr"), &Session::ftgland);
    telefonr = textruta(QStringLiteral("telefonr"), &Session::ftgtelefon);
    telefaxr = textruta(QStringLiteral("telefaxr"), &Session::ftgtelefax);
    regnrr = textruta(QStringLiteral("regnrr"), &Session::ftgregnr);
    komment1r = textruta(QStringLiteral("komment1r"), &Session::ftgkomment1, 60);
    komment2r = textruta(QStringLiteral("komment2r"), &Session::ftgkomment2, 60);
    bankgiror = textruta(QStringLiteral("bankgiror"), &Session::ftgbankgiro);
    postgiror = textruta(QStringLiteral("postgiror"), &Session::ftgpostgiro);
    bankkontor = textruta(QStringLiteral("bankkontor"), &Session::ftgbank);
    bankkonteringsnrr = textruta(QStringLiteral("bankkonteringsnrr"), &Session::ftgbankkonteringsnr);
    stdforsaljningr = textruta(QStringLiteral("stdförsäljningr"), &Session::ftgstdforsaljning);
    Utmomsr = textruta(QStringLiteral("Utmomsr"), &Session::ftgutmoms);
    Moms1r = talruta(QStringLiteral("Moms1r"), &Session::ftgmoms1, true);
    Moms2r = talruta(QStringLiteral("Moms2r"), &Session::ftgmoms2, true);
    Moms3r = talruta(QStringLiteral("Moms3r"), &Session::ftgmoms3, true);
    arbavgiftr = talruta(QStringLiteral("arbavgiftr"), &Session::ftgarbavgift);
    Drojsmalsrantar = talruta(QStringLiteral("Dröjsmålsräntar"), &Session::ftgdrojsmalsranta);
    girolinknrr = textruta(QStringLiteral("girolinknrr"), &Session::ftggirolinknr);
    specialversionr = textruta(QStringLiteral("specialversionr"), &Session::ftgspecialversion, 12);
    avgiftsgransr = beloppsruta(QStringLiteral("avgiftsgränsr"), &Session::ftgavgiftsgrans, 12);
    expavgiftr = beloppsruta(QStringLiteral("expavgiftr"), &Session::ftgexpavgift, 12);
    grundlistar = kortruta(QStringLiteral("grundlistar"), &Session::ftggrundlista, 12);
    antkvittor = kortruta(QStringLiteral("antkvittor"), &Session::ftgantalkvitto, 12);
    antfaktr = kortruta(QStringLiteral("antfaktr"), &Session::ftgantalfaktura, 12);
    antalfoljr = kortruta(QStringLiteral("antalföljr"), &Session::ftgantalfoljesedel, 12);
    antorderbekraftr = kortruta(QStringLiteral("antorderbekräftr"), &Session::ftgantalorderbekraft, 12);
    ettlangdr = kortruta(QStringLiteral("ettlängdr"), &Session::ftgetikettlangd);
    ettbredr = kortruta(QStringLiteral("ettbredr"), &Session::ftgetikettantalibredd);
    rantdagarr = kortruta(QStringLiteral("räntdagarr"), &Session::ftgrantdagar);
    rantbeloppr = beloppsruta(QStringLiteral("räntbeloppr"), &Session::ftgrantbelopp);

    med = new QPlainTextEdit(this);
    med->setObjectName(QStringLiteral("med"));
    // Locked until the company name is clicked; namn_Click opens it, and nothing here locks it
    // again while the window lives.
    med->setEnabled(false);
    med->setMaximumHeight(52);
    binda(
        med, [this] { s_.ftgmeddelande = med->toPlainText(); },
        [this] { med->setPlainText(s_.ftgmeddelande); });

    // ---- lists
    languager = new QComboBox(this);
    languager->setObjectName(QStringLiteral("languager"));
    languager->setEditable(true);
    // The user may type a text that is not in the list; NoInsert keeps Return from adding it
    // there.
    languager->setInsertPolicy(QComboBox::NoInsert);
    languager->addItems(spraknamnen());
    languager->setEditText(QStringLiteral("Svenska"));
    // A handler of its own is needed because the choice sets two session values, the language's
    // name and its index.
    binda(
        languager, [this] { languager_LostFocus(); }, [this] { languager->setEditText(s_.spraknamn); });
    orderformatt = new QComboBox(this);
    orderformatt->setObjectName(QStringLiteral("orderformatt"));
    orderformatt->setEditable(true);
    orderformatt->setInsertPolicy(QComboBox::NoInsert);
    binda(
        orderformatt, [this] { s_.ftgorderformat = orderformatt->currentText(); },
        [this] {
            // The order matters: clear empties the edit field, and adding items to an empty list
            // selects the first of them, so the session's text goes in last or the box would show
            // Normal.
            orderformatt->clear();
            orderformatt->addItems(orderformat);
            orderformatt->setEditText(s_.ftgorderformat);
        });

    // ---- check boxes
    Lagerredr =
        flagga(QStringLiteral("Lagerredr"), QStringLiteral("Lagerredovisning"), &Session::ftglagerred);
    nolllagersparr =
        flagga(QStringLiteral("nolllagersparr"), QStringLiteral("Nollagerspär"), &Session::ftgnolllagerspar);
    TelebankgiroR = flagga(QStringLiteral("TelebankgiroR"), QStringLiteral("Telebankgiro(genast bet)"),
                           &Session::ftgtelebankgiro2);
    EANR = flagga(QStringLiteral("EANR"), QStringLiteral("Ej EANkod sökning"), &Session::ftginteean);
    EjcapriR = flagga(QStringLiteral("EjcapriR"), QStringLiteral("Ej cirka priser"), &Session::ftgejcapris);
    ejprissattR = flagga(QStringLiteral("ejprissattR"), QStringLiteral("Spär på ej prissatt varor"),
                         &Session::ftgejprisspar);
    FaktfoljR = flagga(QStringLiteral("FaktfoljR"), QStringLiteral("Fakturering fr.följesedel"),
                       &Session::ftgfaktfolj);
    ejavrundr =
        flagga(QStringLiteral("ejavrundr"), QStringLiteral("Ej avrundning"), &Session::ftgejavrundning);
    ordsokr = flagga(QStringLiteral("ordsokr"), QStringLiteral("Ordersök funktion"), &Session::ftgsokorder);
    fortrycktpapperr = flagga(QStringLiteral("förtrycktpapperr"), QStringLiteral("Förtryckthuvud"),
                              &Session::ftgfortryckbankgiro);
    fortrycktfotr =
        flagga(QStringLiteral("förtrycktfotr"), QStringLiteral("Förtrycktfot"), &Session::ftgfortrycktfot);
    komponentupr =
        flagga(QStringLiteral("komponentupr"), QStringLiteral("Komponent uppdat."), &Session::ftggirolink);
    // Its setting is a text and not an int16_t, so flagga does not fit: kp_Click stores it at the
    // click, and only a showing function is registered.
    kp = new QCheckBox(QStringLiteral("Kostnadsställe positionering"), this);
    kp->setObjectName(QStringLiteral("kp"));
    visa_.append([this] { kp->setChecked(lasTalruta(s_.ftggirolinkfil).value_or(0) == 1); });

    // ---- option groups
    Lageruppdatering = new QGroupBox(QStringLiteral("Lageruppdatering"), this);
    Lageruppdatering->setObjectName(QStringLiteral("Lageruppdatering"));
    lagerej = lageroption(QStringLiteral("lagerej"), QStringLiteral("Ej aktiv"), QStringLiteral("Ej"));
    lagerfakt =
        lageroption(QStringLiteral("lagerfakt"), QStringLiteral("Vid faktura"), QStringLiteral("Fakt"));
    lagerfolj =
        lageroption(QStringLiteral("lagerfölj"), QStringLiteral("Vid följesedel"), QStringLiteral("Följ"));
    lagerord = lageroption(QStringLiteral("lagerord"), QStringLiteral("Vid orderbekräftelse"),
                           QStringLiteral("Ord"));
    // A starting choice, so the group is not empty if the session holds a text no option knows.
    lagerej->setChecked(true);
    // Compact, so the window fits a screen 800 pixels high.
    auto* lager = new QVBoxLayout(Lageruppdatering);
    lager->setSpacing(2);
    // Joining the layout moves the options from the window to the group box. Radio buttons exclude
    // those with the same parent, so the four form one set, apart from the two options of
    // Levresmetod below.
    for (QWidget* w : std::initializer_list<QWidget*>{lagerej, lagerfakt, lagerfolj, lagerord, komponentupr})
        lager->addWidget(w);
    Levresmetod = new QGroupBox(QStringLiteral("Leverantörsreskontra metod"), this);
    Levresmetod->setObjectName(QStringLiteral("Levresmetod"));
    IntegreratOption = new QRadioButton(QStringLiteral("Integrerat i dagboken"), Levresmetod);
    IntegreratOption->setObjectName(QStringLiteral("IntegreratOption"));
    IntegreratOption->setChecked(true);
    SidoOption = new QRadioButton(QStringLiteral("Sidoordnad"), Levresmetod);
    SidoOption->setObjectName(QStringLiteral("SidoOption"));
    auto* levres = new QVBoxLayout(Levresmetod);
    levres->setSpacing(2);
    levres->addWidget(IntegreratOption);
    levres->addWidget(SidoOption);
    // One showing function serves both options: 1 selects SidoOption, any other value
    // IntegreratOption.
    binda(
        IntegreratOption, [this] { s_.ftgsidolev = IntegreratOption->isChecked() ? 0 : 1; },
        [this] { (s_.ftgsidolev == 1 ? SidoOption : IntegreratOption)->setChecked(true); });
    // SidoOption needs a taking function of its own. IntegreratOption may still be checked when
    // the focus leaves it for a click on SidoOption, which stores 0; leaving SidoOption afterwards
    // stores the 1. The table entry also lets Spara_Click find it.
    ta_.insert(SidoOption, [this] { s_.ftgsidolev = SidoOption->isChecked() ? 1 : 0; });
    foljLamning(SidoOption, ta_.value(SidoOption), Lamning::AvenTillFonster);

    // ---- shown only
    ver = new Versionsram(QStringLiteral("ver"), s_.versionstext, this);
    client = gralabel(ver, QStringLiteral("client"), s_.klientid);
    namn = gralabel(ver, QStringLiteral("namn"), s_.ftgfirmanamn);
    namn->setCursor(Qt::PointingHandCursor);
    namn->installEventFilter(this);
    rakenid = gralabel(ver, QStringLiteral("rakenid"), s_.rakenskapsid);
    ver->laggUtEtiketter(client, namn, rakenid);
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    obs = new QLabel(
        QStringLiteral(
            "Obs: Om man ändrar en fält utan att spara, gäller ändringen endast pågående sessionen"),
        this);
    obs->setWordWrap(true);
    obs->setStyleSheet(QStringLiteral("color: #7a4b00;"));
    Spara = new QPushButton(QStringLiteral("Spara"), this);
    Spara->setObjectName(QStringLiteral("Spara"));
    Avbryt = new QPushButton(QStringLiteral("Avsluta"), this);
    Avbryt->setObjectName(QStringLiteral("Avbryt"));

    // ---- layout
    auto* foretag = sektion(this, QStringLiteral("Företag"),
                            {{"Firmanamn", Firmanamnr},
                             {"Label namn", logonamnr},
                             {"Postadress 1", postadress1r},
                             {"Postadress 2", postadress2r},
                             {"Postnummer/Ort", Postadress3r},
                             {"Land", firmalandr},
                             {"Besöksadress1", besoksadress1r},
                             {"Besöks adress2", Besoksadress2r},
                             {"Telefon", telefonr},
                             {"Telefax", telefaxr},
                             {"Registreringsnummer", regnrr},
                             {"Meddelanderad 1", komment1r},
                             {"Meddelanderad 2", komment2r}},
                            30);
    auto* ekonomi = sektion(this, QStringLiteral("Konton, moms och ränta"),
                            {{"Bankgironummer", bankgiror},
                             {"Postgironummer", postgiror},
                             {"Bankkontonummer", bankkontor},
                             {"Bankkonteringsnr", bankkonteringsnrr},
                             {"Std försäljningskonto", stdforsaljningr},
                             {"Utg.Moms", Utmomsr},
                             {"Moms 1", Moms1r},
                             {"Moms 2", Moms2r},
                             {"Moms 3", Moms3r},
                             {"Arb.Avgift", arbavgiftr},
                             {"Dröjsmålsränta", Drojsmalsrantar},
                             {"Ränta efter dagar", rantdagarr},
                             {"Minsta ränta belopp", rantbeloppr},
                             {"Girolink kundnr", girolinknrr},
                             {"Expeditionsavg.gräns", avgiftsgransr},
                             {"Expeditionsavgift", expavgiftr}});
    auto* installning = sektion(this, QStringLiteral("Inställningar"),
                                {{"Räkenskapsår ID", rakid},
                                 {"Språk", languager},
                                 {"Orderradformat", orderformatt},
                                 {"Specialversion", specialversionr},
                                 {"Grundprislista", grundlistar},
                                 {"Antal kvitto", antkvittor},
                                 {"Antal fakturor", antfaktr},
                                 {"Antal följesedlar", antalfoljr},
                                 {"Antal OrdBekräft.", antorderbekraftr},
                                 {"Ettikettlängd", ettlangdr},
                                 {"Ettikett antal i bred", ettbredr}});
    auto* losen = sektion(this, QStringLiteral("Lösenord"),
                          {{"Lösenord nivå 1", Password1r},
                           {"Nivå 2", Password2r},
                           {"Nivå 3", Password3r},
                           {" Nivå 4", pass4},
                           {"Nivå 5", pass5},
                           {"Nivå 6", pass6}});
    auto* flaggor = new QGroupBox(QStringLiteral("Funktioner"), this);
    auto* flagglagg = new QVBoxLayout(flaggor);
    flagglagg->setSpacing(2);
    // komponentupr is not in this list because it already sits in the Lageruppdatering box, and a
    // widget can be in one layout only.
    for (QCheckBox* b : {Lagerredr, nolllagersparr, TelebankgiroR, EANR, EjcapriR, ejprissattR, FaktfoljR,
                         ejavrundr, ordsokr, fortrycktpapperr, fortrycktfotr, kp})
        flagglagg->addWidget(b);
    // The login message stands under the company's boxes and the version frame under the accounts, so the
    // window fits a screen 800 pixels high with its frame and the desktop's panel.
    auto* meddelande = new QVBoxLayout;
    meddelande->setSpacing(2);
    auto* meddelandetext = new QLabel(
        QStringLiteral("Meddelande vid inloggning (klicka på företagsnamnet för att ändra)"), this);
    meddelandetext->setWordWrap(true);
    meddelande->addWidget(meddelandetext);
    meddelande->addWidget(med);
    auto* vanster = new QVBoxLayout;
    vanster->addWidget(foretag);
    vanster->addLayout(meddelande);
    vanster->addStretch();
    auto* konton = new QVBoxLayout;
    konton->addWidget(ekonomi);
    konton->addWidget(ver);
    konton->addStretch();
    auto* mitten = new QVBoxLayout;
    mitten->addWidget(installning);
    mitten->addWidget(Lageruppdatering);
    mitten->addWidget(Levresmetod);
    mitten->addStretch();
    auto* hoger = new QVBoxLayout;
    hoger->addWidget(losen);
    hoger->addWidget(flaggor);
    hoger->addWidget(Picture1);
    hoger->addStretch();
    auto* kolumner = new QHBoxLayout;
    kolumner->setSpacing(12);
    kolumner->addLayout(vanster, 3);
    kolumner->addLayout(konton, 2);
    kolumner->addLayout(mitten, 2);
    kolumner->addLayout(hoger, 2);
    auto* knappar = new QHBoxLayout;
    knappar->addWidget(obs, 1);
    knappar->addWidget(Spara);
    knappar->addWidget(Avbryt);
    QVBoxLayout* inre = fonsterlayout(this, titel);
    inre->setSpacing(10);
    inre->addLayout(kolumner);
    inre->addLayout(knappar);
    // The tab order is read from the window's layout and centrera measures it, so both must follow
    // the last addLayout.
    tabbordningEfterLayouten(this);
    centrera(this);

    foljAktivering(this, [this] { Form_Activate(); });
    // textEdited comes only from the user's typing, not from setText, so showing the session's
    // value or writing "0" does not call the handler again.
    connect(Moms2r, &QLineEdit::textEdited, this, &grundinformation::Moms2r_Change);
    connect(kp, &QCheckBox::clicked, this, &grundinformation::kp_Click);
    connect(Spara, &QPushButton::clicked, this, &grundinformation::Spara_Click);
    connect(Avbryt, &QPushButton::clicked, this, &QWidget::close);
}

void grundinformation::Form_Activate() {
    ver->setTitle(s_.versionstext);
    client->setText(s_.klientid);
    namn->setText(s_.ftgfirmanamn);
    rakenid->setText(s_.rakenskapsid);
    titel->setText(s_.programtitel + QStringLiteral(" - Grundinformation"));
    // Password boxes are emptied by this too; a password typed earlier has been taken by then, as
    // going to another window counts as leaving the box.
    for (const auto& visa : visa_)
        visa();
}

// Follows the typing keystroke by keystroke, on top of what talruta does when the box is left, so
// the session's rate is current while the cursor is still in the box.
void grundinformation::Moms2r_Change(const QString& text) {
    if (text.trimmed().isEmpty()) {
        Moms2r->setText(QStringLiteral("0"));
        s_.ftgmoms2 = 0;
        return;
    }
    // A half-typed text that is no number leaves the last value that could be read.
    if (const auto v = lasTalruta(text)) s_.ftgmoms2 = *v;
}

void grundinformation::languager_LostFocus() {
    s_.spraknamn = languager->currentText();
    // An index of 0 is treated as no match: the typed name is kept, but the language index stays
    // as it was.
    if (const int i = sprakindexAvNamn(s_.spraknamn)) s_.sprakindex = i;
}

void grundinformation::kp_Click() {
    s_.ftggirolinkfil = kp->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

void grundinformation::namn_Click() {
    med->setEnabled(true);
}

void grundinformation::Spara_Click() {
    Timglas timglas;
    // The box the user was typing in when Spara was pressed counts as left.
    for (QWidget* w = focusWidget(); w && w != this; w = w->parentWidget()) {
        // value gives an empty function for a widget that is not in the table, which tests as
        // false. Only the innermost bound control is taken.
        if (const auto ta = ta_.value(w)) {
            ta();
            break;
        }
    }
    try {
        sparaforetag(s_);
    } catch (const DbFel& f) {
        dialog::meddelande(
            QStringLiteral("Företagsuppgifterna sparades inte; de som fanns sparade finns kvar: ") +
                meddelandetext(f),
            QStringLiteral("Fel"), dialog::Ikon::Kritisk);
        // No receipt after a failure. The session keeps the entered values, so the user can press
        // Spara again.
        return;
    }
    visaKvittens(this, QStringLiteral("Företagsuppgifterna är sparade."));
}

// Reacts to the press of any mouse button on the name and passes the event on, so the label still
// handles it as usual.
bool grundinformation::eventFilter(QObject* o, QEvent* e) {
    if (o == namn && e->type() == QEvent::MouseButtonPress) namn_Click();
    return QWidget::eventFilter(o, e);
}
