#include "app/programstart.h"

#include "app/fonsterregistrering.h"
#include "core/databas.h"
#include "core/dialoger.h"
#include "core/fonster/dialogrutor.h"
#include "core/fonster/foretag.h"
#include "core/fonster/huvudlosen.h"
#include "core/fonster/tangentregler.h"
#include "core/inloggning.h"
#include "core/installation.h"
#include "core/installningsfil.h"
#include "core/installningsfiler.h"
#include "core/programkatalog.h"
#include "core/skarmtexter.h"
#include "printing/fonster/systemskrivare.h"
#include "products/prisblad.h"
#include "purchasing/webborder.h"
#include "recipes/fonster/avbrutnasatser.h"
#include "recipes/fonster/receptsidan.h"
#include "recipes/sats.h"
#include "schema/tabeller.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

QString argument(const QStringList& arg, const QString& namn) {
    const qsizetype i = arg.indexOf(namn);
    return i >= 0 && i + 1 < arg.size() ? arg[i + 1] : QString();
}

// The command makes the workstation use the source it defines: installation.cfg gets the source and local.cfg
// names it, so the next start opens the server. Both are saved or neither: local.cfg is written last, and
// when it cannot be, installation.cfg is put back as it stood.
int definieraDatakalla(const QString& katalog, const QStringList& arg) {
    const QString namn = argument(arg, QStringLiteral("--datakalla")).trimmed();
    // local.cfg gives the program 20 characters of the name; a longer one would name no source it defines.
    if (namn.isEmpty() || namn.size() > 20) {
        std::fprintf(
            stderr,
            "Datakällans namn \"%s\" går inte att använda: det ska ha 1 till 20 tecken. Ingenting har "
            "sparats.\n",
            qPrintable(namn));
        return 1;
    }
    Datakalla k;
    k.typ = Backend::PostgreSQL;
    k.host = argument(arg, QStringLiteral("--host"));
    k.port = argument(arg, QStringLiteral("--port")).toInt();
    if (k.port <= 0) k.port = 5432;
    k.anvandare = argument(arg, QStringLiteral("--anvandare"));
    QTextStream in(stdin);
    k.losen = in.readLine();
    Installation inst(katalog);
    const QString cfg = inst.filvag();
    const bool fanns = QFileInfo::exists(cfg);
    const Installningsfil fore = Installningsfil::las(cfg);
    inst.sparaDatakalla(namn, k);
    const QString local = QDir::toNativeSeparators(QDir(katalog).filePath(localcfgNamn));
    if (!sattlocalcfgKalla(katalog, namn)) {
        if (fanns ? fore.skriv(cfg, true) : QFile::remove(cfg)) {
            std::fprintf(
                stderr,
                "Arbetsplatsens datakälla kan inte sparas i %s. Kontrollera att programmets mapp och "
                "filen går att skriva i. Ingenting har sparats.\n",
                qPrintable(local));
        } else {
            std::fprintf(stderr,
                         "Datakällan %s är sparad i %s, men arbetsplatsens datakälla kan inte sparas i %s. "
                         "Kontrollera att filen går att skriva i och kör kommandot igen.\n",
                         qPrintable(namn), qPrintable(QDir::toNativeSeparators(cfg)), qPrintable(local));
        }
        return 1;
    }
    std::printf("Datakällan %s är sparad i %s\n", qPrintable(namn), qPrintable(cfg));
    std::printf("Arbetsplatsen använder den från nästa start (ODBCSource=%s i %s)\n", qPrintable(namn),
                qPrintable(local));
    return 0;
}

// The secrets of the installation that the program reads; no other name is stored, so a name typed wrong
// is told at once instead of kept where nothing reads it.
int sparaHemlighet(const QString& katalog, const QStringList& arg) {
    const QStringList kanda{webborderkontonr};
    const QString namn = argument(arg, QStringLiteral("--hemlighet"));
    if (!kanda.contains(namn)) {
        std::fprintf(
            stderr,
            "Installationen har ingen hemlighet som heter \"%s\" (den har: %s). Ingenting har sparats.\n",
            qPrintable(namn), qPrintable(kanda.join(QStringLiteral(", "))));
        return 1;
    }
    QTextStream in(stdin);
    const QString varde = in.readLine().trimmed();
    if (varde.isEmpty()) {
        std::fprintf(stderr, "Inget värde på standard input. Ingenting har sparats.\n");
        return 1;
    }
    Installation inst(katalog);
    inst.sattHemlighet(namn, varde);
    if (inst.hemlighet(namn) != varde) {
        std::fprintf(stderr, "%s kunde inte sparas i %s.\n", qPrintable(namn), qPrintable(inst.filvag()));
        return 1;
    }
    std::printf("%s är sparad krypterad i %s\n", qPrintable(namn),
                qPrintable(Installation(katalog).filvag()));
    return 0;
}

// Runs a task once, when the event loop is next free after the window (or any part of it) was first painted.
class EfterForstaMalningen : public QObject {
public:
    EfterForstaMalningen(QWidget* fonster, std::function<void()> uppgift)
        : QObject(fonster), fonster_(fonster), uppgift_(std::move(uppgift)) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && uppgift_ && o->isWidgetType() &&
            static_cast<QWidget*>(o)->window() == fonster_) {
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, this, std::exchange(uppgift_, {}));
        }
        return false;
    }

private:
    QWidget* fonster_;
    std::function<void()> uppgift_;
};

// A fault that a window's handler did not catch is shown as a message and the program goes on, instead of
// ending without a word.
class Program : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* mottagare, QEvent* handelse) override {
        try {
            return QApplication::notify(mottagare, handelse);
        } catch (const DbFel& e) {
            visaFel(meddelandetext(e));
        } catch (const Installationsfel& e) {
            visaFel(e.text());
        } catch (const std::exception& e) {
            visaFel(QString::fromLocal8Bit(e.what()));
        }
        return false;
    }
    static void visaFel(const QString& text) {
        dialog::meddelande(text, QStringLiteral("Felmeddelande"), dialog::Ikon::Kritisk);
    }
};

// The database of the session made ready for this version, once a run for each database of a data source:
// at the start for the workstation file's database, and at a login for the one its company names. Gives the
// message why clerks cannot work on it, empty when it is ready; one that is not is tried again at the next
// login, which it refuses until it is. A note on the way (a recipe database the administrator must make, an
// index not made) is shown once, and the database is ready all the same.
QString forbered(Session& s) {
    static QSet<QString> forberedda;
    const QString nyckel = s.odbckalla + u'|' + databasnamnEllerStandard(s.databasnamn);
    if (forberedda.contains(nyckel)) return {};
    QString anmarkning;
    try {
        serveranslutning(s);
        anmarkning = forberedDatabas(s);
    } catch (const DbFel& e) {
        return meddelandetext(e);
    } catch (const Installationsfel& e) {
        return e.text();
    }
    forberedda.insert(nyckel);
    if (!anmarkning.isEmpty()) dialog::meddelande(anmarkning, u"Meddelande"_s, dialog::Ikon::Varning);
    return {};
}

// A batch stopped between its two databases leaves the company's stock wrong until it is settled: at the
// login, before anything reads the stock. The company's stock log tells whether there is one; only then is
// the recipe database reached.
void avslutaVidInloggningen(const Session& s) {
    if (harAvbrutnaSatser(s) && forberedReceptsidan(s)) avslutaAvbrutnaSatser(s);
}

// The installation's command line ("--datakalla", "--hemlighet"): it is run where the server is set up, often
// over ssh, so it needs no display and makes no window. Nothing when the command line names neither.
std::optional<int> kommandorad(int& argc, char** argv) {
    QStringList namn;
    for (int i = 0; i < argc; ++i)
        namn.append(QString::fromLocal8Bit(argv[i]));
    const bool datakalla = namn.contains(u"--datakalla"_s);
    if (!datakalla && !namn.contains(u"--hemlighet"_s)) return std::nullopt;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Brisko"));
    const QStringList arg = app.arguments();
    const QString katalog = hamtaprogramkatalog(arg);
    if (!skapaProgramkatalog(katalog)) {
        std::fprintf(stderr, "Programmets mapp %s kan inte skapas.\n", qPrintable(katalog));
        return 1;
    }
    try {
        return datakalla ? definieraDatakalla(katalog, arg) : sparaHemlighet(katalog, arg);
    } catch (const Installationsfel& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
}

} // namespace

int startaProgrammet(int& argc, char** argv) {
    if (const std::optional<int> svar = kommandorad(argc, argv)) return *svar;
    Program app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brisko"));
    const QStringList arg = app.arguments();
    static Session session;
    session.programkatalog = hamtaprogramkatalog(arg);
    if (!skapaProgramkatalog(session.programkatalog)) {
        std::fprintf(stderr, "Programmets mapp %s kan inte skapas.\n", qPrintable(session.programkatalog));
        return 1;
    }

    installeraDialogrutor(session.programkatalog);
    installeraTangentregler();
    registreraAllaFonster();
    registreraSystemskrivare();
    laddatexter();

    // The master password is a setting of the installation and never empty: a new installation gets one
    // before anybody can log in, and the program goes no further until it is stored.
    while (!harHuvudlosen(session.programkatalog)) {
        Huvudlosen fraga(session.programkatalog);
        if (fraga.exec() != QDialog::Accepted) {
            std::fprintf(stderr, "Installationen i %s har inget huvudlösenord. Programmet avslutas.\n",
                         qPrintable(QDir::toNativeSeparators(session.programkatalog)));
            return 1;
        }
    }

    laslocalcfg(session);
    // A price sheet whose save was killed half way leaves its temporary file in the price folder.
    rensaprisbladsrester(session);

    Foretag foretag(session);
    // The login window needs no database to show: the database of the workstation file is opened and
    // prepared right after the window is painted, and at the latest when a login or the settings window is
    // about to read it.
    bool databasenOppnad = false;
    const auto oppnaDatabasen = [&databasenOppnad] {
        if (databasenOppnad) return;
        databasenOppnad = true;
        if (const QString fel = forbered(session); !fel.isEmpty()) Program::visaFel(fel);
    };
    QObject::connect(&foretag, &Foretag::databasenBehovs, &foretag, oppnaDatabasen);
    new EfterForstaMalningen(&foretag, oppnaDatabasen);
    // The login window has read the language of the workstation; a login may change it.
    installeraQtSprak(session.sprakindex);
    // The workstation file may name another database than the one opened at start: a new one gets its
    // tables, and one that cannot be made ready for this version refuses the login.
    foretag.sattForberedelse([] { return forbered(session); });
    QObject::connect(&foretag, &Foretag::inloggningKlar, &foretag, [] {
        installeraQtSprak(session.sprakindex);
        avslutaVidInloggningen(session);
    });
    foretag.show();
    return app.exec();
}
