/*
 * Lets the user edit the rows of a discount template in a grid over a local work table.
 * laddamallen is called for the number in the box and the table is then read into the model, where
 * edits stay until skrivRader writes the rows back; approving and printing both do that before
 * they go on. The delegate handles typing inside a cell and calls back to the window for product
 * lookups and margins, while the window's own event filter takes the keys pressed when no cell is
 * open. The flag laddar_ holds back the automatic new row during reloads, and visarMall_ tells
 * whether a return to the window may keep the rows.
 */
#include "pricing/fonster/rabattmallf.h"

#include "core/databas.h"
#include "core/dialoger.h"
#include "core/falt.h"
#include "core/fonster/fonster.h"
#include "core/fonster/fonsterdelar.h"
#include "core/inmatning.h"
#include "core/talformat.h"
#include "core/timglas.h"
#include "customers/kundmottagare.h"
#include "pricing/rabattmallregister.h"
#include "pricing/rabattmallutskrift.h"
#include "schema/tabeller.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <functional>

// Shows the amounts with two decimals, completes dates as they are typed, and tells the window when a
// product number is confirmed with Enter and when a fixed price has been changed.
class Rabattmalldelegat : public QStyledItemDelegate {
public:
    // Once an editor closes, by whatever route, bekraftaEditor has nothing more to commit.
    Rabattmalldelegat(const Session& s, QObject* foralder) : QStyledItemDelegate(foralder), s_(s) {
        connect(this, &QAbstractItemDelegate::closeEditor, this, [this] { oppenEditor = nullptr; });
    }

    // Both callbacks are empty until the window sets them, and are tested before they are called.
    std::function<void()> produktnummerEnter;
    std::function<void(int rad)> fastprisAndrad;
    QPointer<QLineEdit> oppenEditor;
    // A persistent index follows its row when rows are inserted and turns invalid when the model
    // is read anew, so eventFilter tests it before use.
    QPersistentModelIndex oppetIndex;

    // Commits the cell being typed, as leaving it would.
    void bekraftaEditor() {
        if (!oppenEditor) return;
        // The closeEditor signal runs the constructor's lambda, which clears oppenEditor; the
        // local pointer keeps the editor at hand for both signals. NoHint closes the cell without
        // opening a neighbouring one.
        QWidget* e = oppenEditor;
        emit commitData(e);
        emit closeEditor(e, QAbstractItemDelegate::NoHint);
    }

    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(o, index);
        const QVariant v = index.data(Qt::EditRole);
        const char* monster = nullptr;
        switch (index.column()) {
        case Rabattmallf::KolFastpris:
        case Rabattmallf::KolTG:
        case Rabattmallf::KolInpris:
            monster = "Fixed";
            break;
        case Rabattmallf::KolPF:
            monster = "Standard";
            break;
        default:
            break;
        }
        if (!monster) return;
        double tal = 0;
        // An empty cell or a text that is no number is shown as it stands. Only the displayed text
        // is formatted: the model keeps the value with all its decimals, and that is what the
        // editor and skrivRader read.
        if (v.isNull() || v.toString().trimmed().isEmpty() || !lasTal(v.toString().trimmed(), tal)) return;
        o->text = formatera(tal, QString::fromLatin1(monster));
        o->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }

    QWidget* createEditor(QWidget* foralder, const QStyleOptionViewItem& o,
                          const QModelIndex& index) const override {
        auto* e = new QLineEdit(foralder);
        e->setFrame(false);
        Q_UNUSED(o);
        // Qt declares createEditor const, yet the open editor and its cell must be remembered for
        // bekraftaEditor and the Enter handling.
        auto* sjalv = const_cast<Rabattmalldelegat*>(this);
        sjalv->oppenEditor = e;
        sjalv->oppetIndex = index;
        if (index.column() == Rabattmallf::KolFrom || index.column() == Rabattmallf::KolTom) {
            const Session* s = &s_;
            // textEdited is sent for the user's typing and not for setText, so putting in the
            // completed date does not start this handler again. With the editor as context, the
            // connection ends when the editor is destroyed.
            connect(e, &QLineEdit::textEdited, e, [e, s](const QString& text) {
                QString t = text;
                datumfix(t, s->arbetsdatum);
                if (t != text) {
                    e->setText(t);
                    e->setCursorPosition(int(t.size()));
                }
            });
        }
        return e;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* e = static_cast<QLineEdit*>(editor);
        const QVariant v = index.data(Qt::EditRole);
        e->setText(v.isNull() ? QString() : v.toString());
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        const QString text = static_cast<QLineEdit*>(editor)->text();
        // An emptied cell is stored as null, not as an empty text. The value must be in the model
        // before the callback below, since the margin is worked out from the model's cells.
        model->setData(index, text.isEmpty() ? QVariant() : QVariant(text), Qt::EditRole);
        // The margin is recounted on every commit of a fixed price, even of the same price.
        if (index.column() == Rabattmallf::KolFastpris && fastprisAndrad) fastprisAndrad(index.row());
    }

    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const int tangent = static_cast<QKeyEvent*>(e)->key();
            auto* editor = qobject_cast<QLineEdit*>(o);
            if ((tangent == Qt::Key_Return || tangent == Qt::Key_Enter) && editor) {
                // Decided before the editor is closed; the lookup itself waits until after the
                // commit, because it reads the product number from the model and would otherwise
                // see the old one. Returning true keeps Qt's own Enter handling from committing
                // and closing the editor a second time.
                const bool produktnummer =
                    oppetIndex.isValid() && oppetIndex.column() == Rabattmallf::KolProduktnummer;
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                if (produktnummer && produktnummerEnter) produktnummerEnter();
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(o, e);
    }

private:
    const Session& s_;
};

namespace {

QLabel* rubrik(QWidget* foralder, const QString& text) {
    auto* l = new QLabel(text, foralder);
    return l;
}

// Twips of the system's window measures in pixels.
} // namespace

Rabattmallf::Rabattmallf(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), s_(session) {
    setObjectName(QStringLiteral("Rabattmallf"));
    setWindowTitle(QStringLiteral("Rabattmall register"));

    titel =
        bannerknapp(this, s_.programtitel + QStringLiteral(" - Rabattmallregister"), QStringLiteral("titel"));
    titel->setFont([f = titel->font()]() mutable {
        f.setFamily(QStringLiteral("Times New Roman"));
        return f;
    }());
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    const QPixmap bild(s_.programkatalog + QStringLiteral("/bilder/rabmall.jpg"));
    if (!bild.isNull()) Picture1->setPixmap(bild.scaledToHeight(px(900), Qt::SmoothTransformation));

    Rabattmallnr = new QLineEdit(QStringLiteral(" "), this);
    Rabattmallnr->setObjectName(QStringLiteral("Rabattmallnr"));
    Mallbeskrivning = new QLineEdit(QStringLiteral(" "), this);
    Mallbeskrivning->setObjectName(QStringLiteral("Mallbeskrivning"));

    // The table must exist before setTable, which reads the column names from the database.
    if (!lokaldatabas(s_).tables().contains(mallarbetstabell, Qt::CaseInsensitive))
        skapaarbetstabell(s_, mallarbetstabell);
    Data1 = new QSqlTableModel(this, lokaldatabas(s_));
    Data1->setObjectName(QStringLiteral("Data1"));
    Data1->setTable(mallarbetstabell);
    // Edits stay in the model until something writes them. Here that is skrivRader, not submitAll,
    // and a select() before it discards them.
    Data1->setEditStrategy(QSqlTableModel::OnManualSubmit);
    // One heading per column in the order of the Kol constants, up to KolPF. A new column needs an
    // entry here and one in bredder further down, as both arrays are indexed by the column number.
    const char* rubriker[] = {"Rabattmallnr", "Mallbeskrivning", "ProdGr", "Produktnummer", "Prislista",
                              "Rabatt",       "Fastpris",        "From",   "Tom",           "TG",
                              "Inpris",       "Produktnamn",     "PF"};
    for (int k = 0; k <= KolPF; ++k)
        Data1->setHeaderData(k, Qt::Horizontal, QString::fromLatin1(rubriker[k]));

    TDBGrid1 = new QTableView(this);
    TDBGrid1->setObjectName(QStringLiteral("TDBGrid1"));
    TDBGrid1->setModel(Data1);
    delegat_ = new Rabattmalldelegat(s_, this);
    TDBGrid1->setItemDelegate(delegat_);
    // The two hidden columns remain in the model: skrivRader copies them back with the rest, while
    // radenArTom leaves them out when it judges whether a row is blank.
    TDBGrid1->setColumnHidden(KolRabattmallnr, true);
    TDBGrid1->setColumnHidden(KolMallbeskrivning, true);
    TDBGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    TDBGrid1->verticalHeader()->setDefaultSectionSize(20);
    // Catches keys only while the grid itself has the focus; in an open cell the editor receives
    // them and the delegate's filter takes over.
    TDBGrid1->installEventFilter(this);
    delegat_->produktnummerEnter = [this] { TDBGrid1_Produktnummer_Enter(); };
    delegat_->fastprisAndrad = [this](int rad) { TDBGrid1_Fastpris_Andrad(rad); };
    connect(Data1, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& forsta) {
        // Typing into the last row opens the next one, as a grid that adds rows at its end does.
        if (!laddar_ && forsta.row() == Data1->rowCount() - 1 && !radenArTom(forsta.row())) nyTomRad();
    });

    Utskrift = knapp(this, QStringLiteral("Utskrift"), QStringLiteral("Utskrift"));
    Label2 = new QLabel(
        QStringLiteral("OBS:Tryck 'enter' efter inmatning av produktnummer för att få fram inpris mm"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setStyleSheet(QStringLiteral("color: #808080;"));
    godkannamallen = knapp(this, QStringLiteral("godkännamallen"), QStringLiteral("Godkänna mallen"));
    Avsluta = knapp(this, QStringLiteral("Avsluta"), QStringLiteral("Avsluta"));

    meny = new QMenuBar(this);
    mallk = meny->addAction(QStringLiteral("Mall kunder"));
    mallk->setObjectName(QStringLiteral("mallk"));
    fast = meny->addAction(QStringLiteral("Fastpris - utdrag"));
    fast->setObjectName(QStringLiteral("fast"));

    auto* rutor = new QHBoxLayout;
    auto* nrkol = new QVBoxLayout;
    nrkol->addWidget(rubrik(this, QStringLiteral("Rabattmallnr")));
    nrkol->addWidget(Rabattmallnr);
    auto* beskrkol = new QVBoxLayout;
    beskrkol->addWidget(rubrik(this, QStringLiteral("Mallbeskrivning")));
    beskrkol->addWidget(Mallbeskrivning);
    rutor->addLayout(nrkol, 1);
    rutor->addLayout(beskrkol, 3);
    rutor->addWidget(Picture1);
    auto* nere = new QHBoxLayout;
    nere->addWidget(Utskrift);
    nere->addWidget(Label2, 1);
    auto* hoger = new QVBoxLayout;
    hoger->addWidget(godkannamallen);
    hoger->addWidget(Avsluta);
    nere->addLayout(hoger);
    auto* lagg = new QVBoxLayout(this);
    lagg->setMenuBar(meny);
    lagg->addWidget(titel);
    lagg->addLayout(rutor);
    lagg->addWidget(TDBGrid1, 1);
    lagg->addLayout(nere);

    // Window load: the work table starts empty; the grid's column widths.
    try {
        tommallen(s_);
    } catch (const DbFel&) {
    }
    Data1->select();
    nyTomRad();
    // Widths per column number, converted by px. The two zeros belong to the hidden columns, which
    // the loop passes over.
    const int bredder[] = {0, 0, 700, 1400, 600, 600, 1000, 1000, 1000, 500, 1000, 2600, 500};
    for (int k = KolProdGr; k <= KolPF; ++k)
        TDBGrid1->setColumnWidth(k, px(bredder[k]));
    resize(px(11760), px(6200));
    centrera(this);

    connect(titel, &QPushButton::clicked, this, [this] { oppnaFonster(QStringLiteral("About"), s_); });
    connect(Rabattmallnr, &QLineEdit::returnPressed, this, &Rabattmallf::Rabattmallnr_Enter);
    connect(godkannamallen, &QPushButton::clicked, this, &Rabattmallf::godkannamallen_Click);
    connect(Avsluta, &QPushButton::clicked, this, &QWidget::close);
    connect(Utskrift, &QPushButton::clicked, this, &Rabattmallf::Utskrift_Click);
    connect(mallk, &QAction::triggered, this, &Rabattmallf::mallk_Click);
    connect(fast, &QAction::triggered, this, &Rabattmallf::fast_Click);
}

QString Rabattmallf::hamtakundu(const QString& kundnummer) {
    return hamtakundExakt(s_, kundnummer);
}

void Rabattmallf::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // The event comes both when the window gains and when it loses the activation, hence the
    // second test.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) aktiveras();
}

QString Rabattmallf::kundfonstretsNummer() const {
    // The cast gives null both when there is no customer window and when the window found is no
    // Kundkortskund; the number is then empty.
    const auto* kort = dynamic_cast<const Kundkortskund*>(oppetFonster(QStringLiteral("Kundr"), s_));
    return kort ? kort->kortetsKundnummer() : QString();
}

void Rabattmallf::aktiveras() {
    if (s_.behorighetsniva >= 3) {
        // Hidden before the message: a window still visible could become active again when the
        // message closes, and run this check once more.
        hide();
        dialog::meddelande(QStringLiteral("Behörighet saknas !!"), QStringLiteral("Meddelande"),
                           dialog::Ikon::Kritisk);
        return;
    }
    Rabattmallnr->setFocus();
    // Coming back from another window (the preview, About) keeps the rows being edited; only another
    // customer in the customer window brings another template.
    const QString nummer = kundfonstretsNummer();
    // The comparison is with the customer window's number at the last load, not with the box. If
    // that window shows 1001 and the user has typed 7 and pressed Enter, coming back compares 1001
    // with 1001 and the rows of 7 stay. Closing a message box also activates the window and passes
    // through here.
    if (visarMall_ && nummer == aktiveringsnummer_) return;
    aktiveringsnummer_ = nummer;
    Rabattmallnr->setText(nummer);
    Rabattmallnr->end(false);
    laddaRader();
}

void Rabattmallf::Rabattmallnr_Enter() {
    laddaRader();
}

// Replaces whatever is in the grid, unsaved edits included, with the template named in the boxes,
// and shows the number and description that laddamallen gives back.
void Rabattmallf::laddaRader() {
    // While this is set, changes in the model do not open a new last row; nyTomRad is called once
    // when the reading is finished.
    laddar_ = true;
    try {
        const Mallrutor ut = laddamallen(s_, {Rabattmallnr->text(), Mallbeskrivning->text()});
        Rabattmallnr->setText(ut.nummer);
        Mallbeskrivning->setText(ut.beskrivning);
    } catch (const DbFel&) {
        // The window shows what could be read.
    }
    Data1->select();
    laddar_ = false;
    nyTomRad();
    // Set even when the read failed, so that the next activation with the same customer does not
    // load again by itself.
    visarMall_ = true;
}

// Keeps the grid ending in a blank row to type in, without adding a second one. The row exists
// only in the model, and skrivRader skips it as long as it is blank.
void Rabattmallf::nyTomRad() {
    const int n = Data1->rowCount();
    if (n > 0 && radenArTom(n - 1)) return;
    Data1->insertRow(n);
}

bool Rabattmallf::radenArTom(int rad) const {
    for (int k = KolProdGr; k <= KolPF; ++k)
        if (!cell(rad, k).trimmed().isEmpty()) return false;
    return true;
}

QString Rabattmallf::cell(int rad, int kolumn) const {
    const QVariant v = Data1->data(Data1->index(rad, kolumn), Qt::EditRole);
    if (v.isNull()) return {};
    // Fifteen significant digits keep an amount such as 12345.67 whole, where the default of six
    // would give 12345.7, and still drop binary noise: 0.1 + 0.2 reads 0.3.
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// Fills the current row from the product register. An unknown number gives a message and leaves
// the row as typed.
void Rabattmallf::TDBGrid1_Produktnummer_Enter() {
    const int rad = TDBGrid1->currentIndex().row();
    if (rad < 0) return;
    const auto p = radensprodukt(s_, cell(rad, KolProduktnummer));
    if (!p) {
        dialog::meddelande(QStringLiteral("Produkten finns inte registrerad !!!"), QStringLiteral("Varning!"),
                           dialog::Ikon::Kritisk);
        return;
    }
    auto satt = [&](int k, const QVariant& v) { Data1->setData(Data1->index(rad, k), v); };
    satt(KolProduktnummer, p->nummer);
    satt(KolProduktnamn, p->namn);
    satt(KolInpris, p->inpris.toDouble());
    satt(KolPF, p->prisfaktor);
    // Must come after the purchase price is set, since cell() reads it back from the model. These
    // values bypass setModelData, so the fixed-price callback does not run and the margin has to
    // be set here.
    satt(KolTG, tgPaInpris(cell(rad, KolFastpris), cell(rad, KolInpris)));
}

void Rabattmallf::TDBGrid1_Fastpris_Andrad(int rad) {
    // Writing the margin straight to the model does not pass setModelData, so this does not call
    // itself again.
    Data1->setData(Data1->index(rad, KolTG), tgPaFastpris(cell(rad, KolFastpris), cell(rad, KolInpris)));
}

bool Rabattmallf::eventFilter(QObject* o, QEvent* e) {
    if (o == TDBGrid1 && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const QModelIndex i = TDBGrid1->currentIndex();
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && i.isValid()) {
            if (i.column() == KolProduktnummer) TDBGrid1_Produktnummer_Enter();
            // Enter then moves on to the next cell.
            const int nasta = i.column() < KolPF ? i.column() + 1 : KolProdGr;
            // From the last column the cursor goes to the first visible column of the next row,
            // but not below the last row: with five rows, PF in row 3 leads to row 4, and PF in
            // row 4 stays in row 4.
            const int rad = i.column() < KolPF ? i.row() : std::min(i.row() + 1, Data1->rowCount() - 1);
            TDBGrid1->setCurrentIndex(Data1->index(rad, nasta));
            return true;
        }
        if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier) && i.isValid()) {
            taBortRad(i.row());
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void Rabattmallf::skrivArbetstabellen() {
    // No row has the number -1, so none is left out.
    skrivRader(-1);
}

void Rabattmallf::skrivRader(int utan) {
    // The cell being typed is committed first, or its text would be missing from the rows written
    // below.
    delegat_->bekraftaEditor();
    laddar_ = true;
    try {
        tommallen(s_);
        // The statement is built from the model's own columns, and the values are bound in the
        // same order, so names and values stay matched if the work table gets another column.
        const QSqlRecord poster = Data1->record();
        QStringList kolumner, platser;
        for (int k = 0; k < poster.count(); ++k) {
            kolumner.append(QLatin1Char('"') + poster.fieldName(k) + QLatin1Char('"'));
            platser.append(QStringLiteral("?"));
        }
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(mallarbetstabell, kolumner.join(u','), platser.join(u','));
        for (int r = 0; r < Data1->rowCount(); ++r) {
            // Leaving a row out here is how taBortRad deletes it; blank rows, such as the last
            // one, are never stored.
            if (r == utan || radenArTom(r)) continue;
            Parametrar p;
            for (int k = 0; k < poster.count(); ++k) {
                const QVariant v = Data1->data(Data1->index(r, k), Qt::EditRole);
                p.append(v.isNull() ? QVariant() : v);
            }
            lokalskrivning(s_, sql, p);
        }
    } catch (const DbFel&) {
    }
    // Reads the written rows back as the model's new starting point. The reset also clears the
    // grid's current cell, so a caller that needs the position must take it before.
    Data1->select();
    laddar_ = false;
    nyTomRad();
}

void Rabattmallf::taBortRad(int rad) {
    // The blank last row cannot be removed. Otherwise the work table is rewritten without the row,
    // because removeRow under manual submit would only mark it until a submit. The stored template
    // is not touched until the user approves.
    if (rad < 0 || rad >= Data1->rowCount() || radenArTom(rad)) return;
    skrivRader(rad);
}

void Rabattmallf::godkannamallen_Click() {
    TDBGrid1->setFocus();
    const QModelIndex i = TDBGrid1->currentIndex();
    // Committed before the lookup, which reads the number from the model. A product number typed
    // without Enter thus still gets its name, price and margin before the template is saved.
    delegat_->bekraftaEditor();
    if (i.isValid()) {
        if (i.column() == KolProduktnummer) TDBGrid1_Produktnummer_Enter();
        TDBGrid1->setCurrentIndex(Data1->index(std::min(i.row() + 1, Data1->rowCount() - 1), i.column()));
    }
    skrivArbetstabellen();
    const QString fel = sparamallen(s_, Rabattmallnr->text(), Mallbeskrivning->text());
    // An empty text means saved. On a refusal the boxes and rows stay, and visarMall_ is still
    // true, so closing the message does not load the template over them.
    if (!fel.isEmpty()) {
        dialog::meddelande(fel, QStringLiteral("Meddelande"), dialog::Ikon::Varning);
        return;
    }
    laddar_ = true;
    Data1->select();
    laddar_ = false;
    nyTomRad();
    Rabattmallnr->clear();
    Mallbeskrivning->clear();
    // The next activation then loads the customer window's template again, even when the customer
    // is the same.
    visarMall_ = false;
    visapil();
}

void Rabattmallf::Utskrift_Click() {
    // Puts the edits in the work table before the print is asked for; sparamallen is not called,
    // so printing does not approve the template.
    skrivArbetstabellen();
    skrivprismall(s_, Rabattmallnr->text(), Mallbeskrivning->text());
}

void Rabattmallf::mallk_Click() {
    visamallkunder(s_);
}

void Rabattmallf::fast_Click() {
    visafastprisutdrag(s_);
}
