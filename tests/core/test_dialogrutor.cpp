// The desktop's dialogs behind the dialog layer: Qt's own texts in the language of the login.
#include "core/fonster/dialogrutor.h"
#include "testmiljo.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

TEST(Dialogrutor, QtsEgnaTexterPaInloggningensSprak) {
    QTemporaryDir dir;
    const auto etikett = [&](QFileDialog::DialogLabel l) {
        std::unique_ptr<QFileDialog> d(nyFildialog(nullptr, dir.path(), u"Spara"_s, dir.path(), {}, true));
        return d->labelText(l);
    };
    installeraQtSprak(1);
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "File &name:"), u"File &name:"_s);
    EXPECT_EQ(etikett(QFileDialog::Reject), u"Avbryt"_s);
    installeraQtSprak(3);
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), u"File &name:"_s);
    EXPECT_NE(etikett(QFileDialog::Reject), u"Avbryt"_s);
}

} // namespace
