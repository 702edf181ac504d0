/*
 * Runs the window where number series, three text registers and the fiscal years are maintained.
 * Each register is edited in a grid over a working table in the local database: Form_Activate
 * fills the tables and shows them, and sparaRegister submits the edits to the working table before
 * the register is stored from it. The number series and fiscal years go through functions that
 * take the session, and this class reads the boxes, asks for confirmation and reports the outcome.
 * The flag laddar_ keeps the grids' change handler quiet while they are being loaded. The list
 * standard_ is made once in the constructor and used both for the names offered and for creating
 * the standard series.
 */
#include "core/fonster/texter.h"

#include "core/databas.h"
#include "core/dialoger.h"
#include "core/fonster/aktivering.h"
#include "core/fonster/fokuslamning.h"
#include "core/fonster/fonsterdelar.h"
#include "core/grunddata.h"
#include "core/inmatning.h"
#include "core/menyval.h"
#include "core/nummerserie.h"
#include "core/rakenskapsar.h"
#include "core/talformat.h"
#include "core/timglas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlTableModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The width is a maximum, so the layout may make the box narrower. The parent owns it.
QLineEdit* ruta(QWidget* foralder, const QString& namn, int bredd) {
    auto* r = new QLineEdit(foralder);
    r->setObjectName(namn);
    r->setMaximumWidth(bredd);
    return r;
}

void fel(const QString& text) {
    dialog::meddelande(text, QStringLiteral("Fel"), dialog::Ikon::Kritisk);
}

// Blanks count as empty, and so does a database null, which turns into an empty text. One column
// with content is enough to make the row an entry.
bool radenArTom(const QSqlTableModel* data, int rad) {
    for (int k = 0; k < data->columnCount(); ++k)
        if (!data->data(data->index(rad, k)).toString().trimmed().isEmpty()) return false;
    return true;
}

// The grid keeps one empty row at its end, in which the user types a new entry.
void nyTomRad(QSqlTableModel* data) {
    // A last row that is already empty is reused, so repeated calls do not pile up blank rows.
    // Otherwise one is appended: with three entries in rows 0 to 2, the new row is number 3.
    if (data->rowCount() > 0 && radenArTom(data, data->rowCount() - 1)) return;
    data->insertRow(data->rowCount());
}

} // namespace

// Makes the model and the grid for one register. The model is handed back through the reference
// and the grid as the return value, and both are children of the window. No rows are read here;
// that waits for visaRegister.
QTableView* Texter::registergrid(QSqlTableModel*& data, const QString& namn, Textregister r) {
    const Textregisterdef& d = textregisterdef(r);
    data = new QSqlTableModel(this, lokaldatabas(s_));
    // Names the model by the last character of the grid's name: "TDBGrid2" gives "Data2".
    data->setObjectName(QStringLiteral("Data%1").arg(namn.right(1)));
    data->setTable(d.arbetstabell);
    // Edits stay in the model until submitAll is called, so nothing reaches the working table
    // before the user saves, and several rows can be changed in between.
    data->setEditStrategy(QSqlTableModel::OnManualSubmit);
    auto* grid = new QTableView(this);
    grid->setObjectName(namn);
    grid->setModel(data);
    grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setMinimumSize(220, 220);
    // As soon as the last row gets content, a new empty row is added below it. With rows 0 to 3
    // and row 3 empty, typing in row 3 adds row 4, while a change in row 1 adds nothing. Loading
    // is kept out by laddar_.
    connect(data, &QAbstractItemModel::dataChanged, this, [this, data](const QModelIndex& forsta) {
        if (!laddar_ && forsta.row() == data->rowCount() - 1 && !radenArTom(data, forsta.row()))
            nyTomRad(data);
    });
    return grid;
}

// The widgets come first, then the layout, then the data, and the signals last, so that filling
// the boxes does not set off the handlers. The registers themselves are filled in Form_Activate.
Texter::Texter(Session& session, QWidget* parent) : QWidget(parent, Qt::Window), s_(session) {
    setObjectName(QStringLiteral("Texter"));
    setWindowTitle(QStringLiteral("Texter och nummerserier"));

    titel = bannerknapp(this, s_.programtitel + QStringLiteral(" - Texter och nummerserier"),
                        QStringLiteral("titel"));

    // ---- number series
    tillg = new QComboBox(this);
    tillg->setObjectName(QStringLiteral("tillg"));
    tillg->setEditable(true);
    tillg->setInsertPolicy(QComboBox::NoInsert);
    tillg->setMinimumWidth(200);
    enskild = knapp(this, QStringLiteral("enskild"), QStringLiteral("Ny rad"));
    skapa = knapp(this, QStringLiteral("skapa"), QStringLiteral("Skapa ny serie"));
    Nummercombo = new QComboBox(this);
    Nummercombo->setObjectName(QStringLiteral("Nummercombo"));
    Nummercombo->setEditable(true);
    Nummercombo->setInsertPolicy(QComboBox::NoInsert);
    Nummercombo->setMinimumWidth(220);
    nnr = ruta(this, QStringLiteral("nnr"), 120);
    nnr->setAlignment(Qt::AlignRight);
    SPARANUM = knapp(this, QStringLiteral("SPARANUM"), QStringLiteral("Spara"));

    // ---- text registers
    Label1 = new QLabel(QStringLiteral("Vår referens"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("Leveransvilkor"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(QStringLiteral("Leveranssätt"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    TDBGrid1 = registergrid(Data1, QStringLiteral("TDBGrid1"), Textregister::Varref);
    TDBGrid2 = registergrid(Data2, QStringLiteral("TDBGrid2"), Textregister::Levvilkor);
    TDBGrid3 = registergrid(Data3, QStringLiteral("TDBGrid3"), Textregister::Levsatt);
    Data1->setHeaderData(0, Qt::Horizontal, QStringLiteral("Namn"));
    Data1->setHeaderData(1, Qt::Horizontal, QStringLiteral("Kod"));
    // Moves only what is seen: in the model "Namn" is still column 0 and "Kod" column 1, which is
    // why the width below is set for column 1.
    TDBGrid1->horizontalHeader()->moveSection(1, 0); // "Kod" before "Namn"
    TDBGrid1->setColumnWidth(1, 70);
    Data2->setHeaderData(0, Qt::Horizontal, QStringLiteral("Leveransvilkor text"));
    Data3->setHeaderData(0, Qt::Horizontal, QStringLiteral("Leveranssätt text"));
    spararef = knapp(this, QStringLiteral("spararef"), QStringLiteral("Spara"));
    sparavilkor = knapp(this, QStringLiteral("sparavilkor"), QStringLiteral("Spara"));
    sparasatt = knapp(this, QStringLiteral("sparasätt"), QStringLiteral("Spara"));

    // ---- fiscal year
    Skaparak = new QCheckBox(QStringLiteral("Skapa nytt räkenskapsår"), this);
    Skaparak->setObjectName(QStringLiteral("Skaparak"));
    Frame1 = new QGroupBox(QStringLiteral("Räkenskapsårs Optioner"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    ID = ruta(Frame1, QStringLiteral("ID"), 120);
    // The width is the shared constant for a fiscal year id, so the box cannot take a longer one.
    ID->setMaxLength(rakenskapsidBredd);
    hampta = knapp(Frame1, QStringLiteral("hampta"), QStringLiteral("Hämta IDinfo"));
    Rbegin = ruta(Frame1, QStringLiteral("Rbegin"), 120);
    Rbegin->setMaxLength(10);
    Rend = ruta(Frame1, QStringLiteral("Rend"), 120);
    Rend->setMaxLength(10);
    sparaid = knapp(Frame1, QStringLiteral("sparaid"), QStringLiteral("Spara IDinfo"));
    skapid = knapp(Frame1, QStringLiteral("skapid"), QStringLiteral("SkapaID"));
    kopieraoption = new QRadioButton(QStringLiteral("Kopiera från innevarande år"), Frame1);
    kopieraoption->setObjectName(QStringLiteral("kopieraoption"));
    // Copying is the choice unless the user picks the other. The two buttons have the same parent,
    // so Qt lets just one of them be checked at a time.
    kopieraoption->setChecked(true);
    standardoption = new QRadioButton(QStringLiteral("Standard kontoplan"), Frame1);
    standardoption->setObjectName(QStringLiteral("standardoption"));
    auto* ram = new QGridLayout(Frame1);
    ram->addWidget(new QLabel(QStringLiteral("Nytt räkenskapsID"), Frame1), 0, 0);
    ram->addWidget(ID, 0, 1);
    ram->addWidget(hampta, 0, 2);
    ram->addWidget(new QLabel(QStringLiteral("Räk.år start"), Frame1), 1, 0);
    ram->addWidget(Rbegin, 1, 1);
    ram->addWidget(sparaid, 1, 2);
    ram->addWidget(new QLabel(QStringLiteral("Räk.år slut"), Frame1), 2, 0);
    ram->addWidget(Rend, 2, 1);
    ram->addWidget(skapid, 2, 2);
    ram->addWidget(kopieraoption, 3, 0, 1, 3);
    ram->addWidget(standardoption, 4, 0, 1, 3);
    // Stays hidden until the box Skaparak is ticked.
    Frame1->hide();

    // ---- status block, picture, close
    ver = new Versionsram(QStringLiteral("ver"), s_.versionstext, this);
    client = gralabel(ver, QStringLiteral("client"), s_.klientid);
    namn = gralabel(ver, QStringLiteral("namn"), s_.ftgfirmanamn);
    rakenid = gralabel(ver, QStringLiteral("rakenid"), s_.rakenskapsid);
    ver->laggUtEtiketter(client, namn, rakenid);
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    const QPixmap bild(s_.programkatalog + QStringLiteral("/bilder/texter.jpg"));
    if (!bild.isNull()) Picture1->setPixmap(bild.scaledToHeight(120, Qt::SmoothTransformation));
    Avsluta = knapp(this, QStringLiteral("Avsluta"), QStringLiteral("Avsluta"));

    // ---- layout
    auto* serier = new QGridLayout;
    serier->setHorizontalSpacing(8);
    serier->addWidget(tillg, 0, 0);
    serier->addWidget(enskild, 0, 1);
    serier->addWidget(skapa, 0, 2);
    serier->addWidget(Nummercombo, 0, 3);
    serier->addWidget(nnr, 0, 4);
    serier->addWidget(SPARANUM, 1, 4);
    serier->setColumnStretch(5, 1);
    auto* registren = new QHBoxLayout;
    registren->setSpacing(12);
    // Keeps each heading, grid and save button together, so that a button stands under the
    // register it saves.
    const std::tuple<QLabel*, QTableView*, QPushButton*> kolumner[] = {
        {Label1, TDBGrid1, spararef}, {Label2, TDBGrid2, sparavilkor}, {Label3, TDBGrid3, sparasatt}};
    for (const auto& [rubrik, grid, spara] : kolumner) {
        auto* kol = new QVBoxLayout;
        kol->addWidget(rubrik);
        kol->addWidget(grid, 1);
        kol->addWidget(spara, 0, Qt::AlignLeft);
        registren->addLayout(kol, 1);
    }
    auto* ar = new QVBoxLayout;
    ar->addWidget(Skaparak);
    ar->addWidget(Frame1);
    ar->addStretch();
    auto* nere = new QHBoxLayout;
    nere->setSpacing(12);
    nere->addLayout(ar, 2);
    nere->addWidget(ver, 1, Qt::AlignBottom);
    nere->addWidget(Picture1, 0, Qt::AlignBottom);
    nere->addWidget(Avsluta, 0, Qt::AlignBottom);
    QVBoxLayout* inre = fonsterlayout(this, titel);
    inre->addLayout(serier);
    inre->addLayout(registren, 1);
    inre->addLayout(nere);

    // ---- load
    getnummerserier();
    centrera(this);
    // Must be set before Form_Activate runs, which lists these names. It is made for the fiscal
    // year the session has now and does not follow a later change of year.
    standard_ = standardserier(s_.rakenskapsid);
    // Set after the list is filled, because filling an empty combo box selects its first item and
    // would overwrite this prompt.
    Nummercombo->setEditText(QStringLiteral("Välj nummerserie"));

    foljAktivering(this, [this] { Form_Activate(); });
    // activated is sent when the user picks an item, even the one already shown, and not when the
    // program fills the list or sets the text.
    connect(Nummercombo, &QComboBox::activated, this, &Texter::Nummercombo_Click);
    connect(SPARANUM, &QPushButton::clicked, this, &Texter::SPARANUM_Click);
    connect(enskild, &QPushButton::clicked, this, &Texter::enskild_Click);
    connect(skapa, &QPushButton::clicked, this, &Texter::skapa_Click);
    connect(spararef, &QPushButton::clicked, this, &Texter::spararef_Click);
    connect(sparavilkor, &QPushButton::clicked, this, &Texter::sparavilkor_Click);
    connect(sparasatt, &QPushButton::clicked, this, &Texter::sparasatt_Click);
    connect(Skaparak, &QCheckBox::clicked, this, &Texter::Skaparak_Click);
    // Only the user's typing sends textEdited, so the dates written by hampta_Click and by the
    // correction itself do not come back here.
    connect(Rbegin, &QLineEdit::textEdited, this, &Texter::Rbegin_Change);
    connect(Rend, &QLineEdit::textEdited, this, &Texter::Rend_Change);
    foljLamning(Rbegin, [this] { Rbegin_LostFocus(); });
    foljLamning(Rend, [this] { Rend_LostFocus(); });
    connect(hampta, &QPushButton::clicked, this, &Texter::hampta_Click);
    connect(sparaid, &QPushButton::clicked, this, &Texter::sparaid_Click);
    connect(skapid, &QPushButton::clicked, this, &Texter::skapid_Click);
    connect(Avsluta, &QPushButton::clicked, this, &QWidget::close);
}

void Texter::getnummerserier() {
    try {
        lasserienamn(s_);
    } catch (const DbFel&) {
        // The list stays empty; a series can still be typed.
    }
    // Clearing also empties the text part of the box, and the first series added becomes the one
    // shown. A caller that wants another text has to set it afterwards.
    Nummercombo->clear();
    Nummercombo->addItems(s_.serienamnlista);
}

// Brings the three working tables up to date and shows them. The tables have to be filled before
// visaRegister reads them, and laddar_ is held throughout so that the change handler adds no rows
// meanwhile.
void Texter::Form_Activate() {
    laddar_ = true;
    fylltextregister(s_);
    for (QSqlTableModel* data : {Data3, Data2, Data1})
        visaRegister(data);
    tillg->clear();
    for (const Standardserie& serie : standard_)
        tillg->addItem(serie.namn);
    // Replaces the first name, which the box took as its text when the items were added.
    tillg->setEditText(QStringLiteral("Nummerserienamn"));
    laddar_ = false;
}

// Reads the working table anew and puts the empty typing row last. select drops edits that have
// not been submitted, so what should be kept must be submitted before this is called.
void Texter::visaRegister(QSqlTableModel* data) {
    // The earlier value is put back at the end rather than false, so that a call from
    // Form_Activate does not end the loading state while other registers remain.
    const bool forra = laddar_;
    laddar_ = true;
    data->select();
    nyTomRad(data);
    laddar_ = forra;
}

// ---- number series

void Texter::Nummercombo_Click(int index) {
    // The series is looked up by its name, not by its place in the list. One without a number
    // empties the box, so the number of the series shown before does not linger.
    const auto nasta = hamtanummerserie(s_, Nummercombo->itemText(index));
    nnr->setText(nasta ? QString::number(*nasta) : QString());
}

// The number is checked before the database is touched: a text that is no whole number gives a
// warning and puts the focus in the box, and the series keeps its old number.
void Texter::SPARANUM_Click() {
    const auto nasta = lasNastanummer(nnr->text());
    if (!nasta) {
        dialog::meddelande(QStringLiteral("Nästa nummer måste vara ett heltal."), QStringLiteral("Fel"),
                           dialog::Ikon::Varning);
        nnr->setFocus();
        return;
    }
    try {
        // Uses the text of the box, so a series whose name was typed can be given a number as well
        // as one picked from the list.
        sattnastanummer(s_, Nummercombo->currentText(), *nasta);
    } catch (const DbFel& f) {
        fel(QStringLiteral("Nästa nummer sparades inte: ") + meddelandetext(f));
    }
}

void Texter::enskild_Click() {
    if (dialog::bekrafta(QStringLiteral("Vill du verkligen lägga till denna nummerserie ?"))) {
        try {
            laggtillnummerserie(s_, Nummercombo->currentText());
        } catch (const DbFel& f) {
            fel(QStringLiteral("Nummerserien lades inte till: ") + meddelandetext(f));
        }
        // Runs after a failure too, so the list is taken from the session's series again and not
        // patched by hand. A refusal of the question leaves it alone.
        getnummerserier();
    }
    visapil();
}

void Texter::skapa_Click() {
    if (dialog::bekrafta(QStringLiteral("Vill du verkligen ta bort eventuella nummerserier ?"))) {
        try {
            // The whole list made in the constructor is handed over in one call, and the message
            // for a database error relies on that call leaving the old series in place.
            skapastandardserier(s_, standard_);
        } catch (const DbFel& f) {
            fel(QStringLiteral("Nummerserierna skapades inte; de gamla finns kvar: ") + meddelandetext(f));
        }
        getnummerserier();
    }
    visapil();
}

// ---- text registers

void Texter::sparaRegister(QTableView* grid, QSqlTableModel* data, Textregister r) {
    // A row the user is still typing in goes into the save.
    for (QWidget* redigerare : grid->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (redigerare->isVisible())
            QMetaObject::invokeMethod(grid, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, redigerare));
    // Lives until the method returns, by whichever path. The loop below counts down because
    // removing a newly inserted row shifts those after it: with rows 2 and 4 empty, row 4 goes
    // first and row 2 is still row 2.
    Timglas timglas;
    // Empty rows are no entries: the one kept at the end for typing, and rows the user emptied.
    for (int rad = data->rowCount() - 1; rad >= 0; --rad)
        if (radenArTom(data, rad)) data->removeRow(rad);
    // Writes the pending edits and removals to the working table. If that fails, the register is
    // not stored and the grid is not read again, so the user's edits remain in it to be corrected.
    if (!data->submitAll()) {
        fel(QStringLiteral("Registret sparades inte: ") + data->lastError().text());
        return;
    }
    try {
        // Gets only the session and the register, not the grid, so it depends on the submit above
        // having put the rows in the working table.
        sparatextregister(s_, r);
    } catch (const DbFel& f) {
        fel(QStringLiteral("Registret sparades inte; det som fanns sparat finns kvar: ") + meddelandetext(f));
    }
    // Done after a database error as well. The rows were submitted by then, so the grid still
    // shows what the user entered, with a fresh empty row at the end.
    visaRegister(data);
}

// Grid, model and register must be the same three that were joined in the constructor; a mixed set
// would commit the open edit of one register and store another.
void Texter::spararef_Click() {
    sparaRegister(TDBGrid1, Data1, Textregister::Varref);
}
void Texter::sparavilkor_Click() {
    sparaRegister(TDBGrid2, Data2, Textregister::Levvilkor);
}
void Texter::sparasatt_Click() {
    sparaRegister(TDBGrid3, Data3, Textregister::Levsatt);
}

// ---- fiscal year

void Texter::Skaparak_Click() {
    // Hiding the frame does not empty it: an id and dates already typed are there when it is shown
    // again.
    Frame1->setVisible(Skaparak->isChecked());
}

// Shared by the two date boxes while the user types. The text is rewritten only when datumfix
// changes it, and the caret position is read first because setText moves the caret to the end.
void Texter::datumAndrad(QLineEdit* ruta, const QString& text) {
    QString t = text;
    bool flytta = false;
    datumfix(t, s_.arbetsdatum, &flytta);
    if (t == text) return;
    const int markor = ruta->cursorPosition();
    ruta->setText(t);
    ruta->setCursorPosition(flytta ? int(t.size()) : markor);
}

// Checks a date box when it is left. An empty one is accepted without a message, so the user can
// pass through it.
void Texter::datumLamnad(QLineEdit* ruta) {
    const QString text = ruta->text();
    if (text.trimmed().isEmpty()) return;
    // The dates are kept as "yyyy-mm-dd", ten characters each, which is how the voucher series is read.
    if (const auto datum = tolkaArbetsdatum(text)) {
        ruta->setText(*datum);
        return;
    }
    dialog::meddelande(QStringLiteral("Ogiltigt datum!"), QStringLiteral("Fel"), dialog::Ikon::Kritisk);
    // The refused text is left as it was typed, so it can be corrected instead of written again.
    ruta->setFocus();
}

void Texter::Rbegin_Change(const QString& text) {
    datumAndrad(Rbegin, text);
}
void Texter::Rend_Change(const QString& text) {
    datumAndrad(Rend, text);
}
void Texter::Rbegin_LostFocus() {
    datumLamnad(Rbegin);
}
void Texter::Rend_LostFocus() {
    datumLamnad(Rend);
}

void Texter::hampta_Click() {
    // The dates are read from the session, where the lookup leaves them, and so only when it
    // answers Klart. With another answer the boxes keep what they had.
    if (hamtarakenskapsar(s_, ID->text()) == Rakenskapsarsvar::Klart) {
        Rbegin->setText(s_.arsborjan);
        Rend->setText(s_.arsslut);
        return;
    }
    dialog::meddelande(rakenskapsidFinnsEjText, s_.programtitel, dialog::Ikon::Ingen);
}

// Saves the dates for the id in the box. A missing id is an answer from the call, while a database
// failure comes as an exception; success gives no message.
void Texter::sparaid_Click() {
    Timglas timglas;
    try {
        if (sparararakenskapsar(s_, ID->text(), Rbegin->text(), Rend->text()) == Rakenskapsarsvar::IdSaknas)
            dialog::meddelande(rakenskapsidSaknasText, s_.programtitel, dialog::Ikon::Ingen);
    } catch (const DbFel& f) {
        fel(QStringLiteral("Räkenskapsåret sparades inte: ") + meddelandetext(f));
    }
}

// Creates a fiscal year from the id, the two dates and the chosen source of its chart of accounts.
// Expected refusals come back in svar and get a plain message each; database errors arrive as
// DbFel and are shown as failures.
void Texter::skapid_Click() {
    Timglas timglas;
    try {
        // Only standardoption is read, since the two radio buttons exclude each other: not
        // standard means copying.
        const Kontoplankalla kalla =
            standardoption->isChecked() ? Kontoplankalla::Standard : Kontoplankalla::Kopiera;
        const Nyttrakenskapsar nytt = skaparakenskapsar(s_, ID->text(), Rbegin->text(), Rend->text(), kalla);
        switch (nytt.svar) {
        case Rakenskapsarsvar::IdSaknas:
            dialog::meddelande(rakenskapsidSaknasText, s_.programtitel, dialog::Ikon::Ingen);
            break;
        case Rakenskapsarsvar::FinnsRedan:
            dialog::meddelande(rakenskapsidFinnsRedanText, s_.programtitel, dialog::Ikon::Ingen);
            break;
        case Rakenskapsarsvar::Klart:
            getnummerserier(); // the new voucher series among the company's series at once
            // The year exists even in this case. An amount other than zero is a result that found
            // no account, so the user is told the account and the sum to enter by hand. With 12500
            // the same sum fills both places marked %3. All three texts go into one arg call,
            // which replaces them in a single pass, so a percent sign in the id is not taken for a
            // marker.
            if (!nytt.resultatUtanKonto.arNoll())
                dialog::meddelande(
                    QStringLiteral("Räkenskapsåret %1 är skapat, men kontoplanen har inget konto %2 för årets "
                                   "resultat. Årets resultat, %3 kr, finns därför inte med i de ingående "
                                   "balanserna. Lägg till konto %2 i kontoplanen för %1 med ingående balans "
                                   "%3.")
                        .arg(ID->text().trimmed(), aretsResultatkonto,
                             formatera(nytt.resultatUtanKonto, u"Standard")),
                    s_.programtitel);
            break;
        case Rakenskapsarsvar::FinnsEj:
            break;
        }
    } catch (const DbFel& f) {
        fel(QStringLiteral("Räkenskapsåret skapades inte: ") + meddelandetext(f));
    }
}
