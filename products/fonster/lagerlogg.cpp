/*
 * Searches the stock log by product number or id number and shows the hits in a read-only grid
 * with their total. Enter in either field leads to sok(), which passes the text, the kind of
 * search and the one-year choice to soklagerlogg(). Data1 then rereads the work table lagerlogg,
 * and summera() asks summeralagerlogg() for the total instead of adding up the grid. The search
 * has to come first, as the grid and the total both show its result.
 */
#include "products/fonster/lagerlogg.h"

#include "core/fonster/fonsterdelar.h"
#include "core/talformat.h"
#include "products/fonster/fonsterstod.h"
#include "products/lagerloggsok.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlTableModel>
#include <QTableView>
#include <QVBoxLayout>

Lagerlogg::Lagerlogg(Session& session, QWidget* parent) : QWidget(parent, Qt::Window), s_(session) {
    setObjectName(QStringLiteral("Lagerlogg"));
    setWindowTitle(QStringLiteral("Lagerlogg"));
    titel = bannerknapp(this, s_.programtitel + QStringLiteral(" - ") + QStringLiteral("Lagerlogg"),
                        QStringLiteral("titel"));

    // The work table keeps the result of the previous search until the next one.
    Data1 = arbetstabellmodell(s_, QStringLiteral("lagerlogg"), this);
    Data1->setObjectName(QStringLiteral("Data1"));
    // The order has to match the columns of the work table; Antal is number 3, the one given to
    // sattTal() below.
    const char* rubriker[] = {"Prodnr", "Datum", "ID", "Antal"};
    for (int k = 0; k < 4; ++k)
        Data1->setHeaderData(k, Qt::Horizontal, QString::fromLatin1(rubriker[k]));
    TDBGrid1 = new QTableView(this);
    TDBGrid1->setObjectName(QStringLiteral("TDBGrid1"));
    TDBGrid1->setModel(Data1);
    // With editing off the delegate only formats cells, and no Radredigering is attached, so the
    // grid has no blank entry row.
    TDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TDBGrid1->verticalHeader()->setDefaultSectionSize(20);
    auto* delegat = new Rutnatsdelegat(TDBGrid1);
    delegat->sattTal(3);
    TDBGrid1->setItemDelegate(delegat);
    TDBGrid1->setColumnWidth(0, 140);
    TDBGrid1->setColumnWidth(1, 90);
    TDBGrid1->setColumnWidth(2, 260);

    prodnr = new QLineEdit(this);
    prodnr->setObjectName(QStringLiteral("prodnr"));
    idnr = new QLineEdit(this);
    idnr->setObjectName(QStringLiteral("idnr"));
    ettar = new QCheckBox(QStringLiteral("Ett år bakåt"), this);
    ettar->setObjectName(QStringLiteral("ettar"));
    // Nothing is connected to this box, so a change takes effect at the next search.
    ettar->setChecked(true);
    totalt = new QLabel(this);
    totalt->setObjectName(QStringLiteral("totalt"));
    totalt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Avsluta = knapp(this, QStringLiteral("Avsluta"), QStringLiteral("Avsluta"));
    versionsdelar(this, s_, ver, client, namn, rakenid);

    auto* sokfalt = new QGridLayout;
    sokfalt->addWidget(new QLabel(QStringLiteral("Produktnummer"), this), 0, 0);
    sokfalt->addWidget(new QLabel(QStringLiteral("Idnummer"), this), 0, 1);
    sokfalt->addWidget(prodnr, 1, 0);
    sokfalt->addWidget(idnr, 1, 1);
    sokfalt->addWidget(ettar, 1, 2);
    auto* nere = new QHBoxLayout;
    nere->addWidget(ver, 1);
    nere->addWidget(Avsluta);
    auto* lagg = new QVBoxLayout(this);
    lagg->addWidget(titel);
    lagg->addLayout(sokfalt);
    lagg->addWidget(TDBGrid1, 1);
    lagg->addWidget(totalt);
    lagg->addLayout(nere);

    connect(prodnr, &QLineEdit::returnPressed, this, &Lagerlogg::prodnr_Enter);
    connect(idnr, &QLineEdit::returnPressed, this, &Lagerlogg::idnr_Enter);
    connect(Avsluta, &QPushButton::clicked, this, &QWidget::close);

    resize(640, 480);
    centrera(this);
}

void Lagerlogg::prodnr_Enter() {
    sok(prodnr->text(), false);
}
void Lagerlogg::idnr_Enter() {
    sok(idnr->text(), true);
}

void Lagerlogg::sok(const QString& text, bool idsok) {
    // The emptied grid shows while the search runs.
    totalt->clear();
    soklagerlogg(s_, text, idsok, ettar->isChecked());
    // Further rows may be fetched only as the user scrolls; the total does not depend on how many
    // the model holds.
    Data1->select();
    summera();
}

void Lagerlogg::summera() {
    const std::optional<double> summa = summeralagerlogg(s_);
    // Without a sum the label is left empty, which keeps "nothing listed" apart from a total of 0.
    totalt->setText(summa ? formatera(*summa, u"Standard") : QString());
    totalt->repaint();
}
