// The sound player: the device opened by the first request only, wave files found by bare name in
// the current directory or beside the program, and anything unplayable passed over in silence.
#include "cour2p.h"
#include "sl_mm.h"
#include "sonmodule.h"
#include "soundoutput.h"
#include "testsupport.h"
#include "vbcommandbutton.h"
#include "vblabel.h"
#include "vbvscrollbar.h"
#include "wavefile.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QString fixture(const QString& name) {
    return QDir(qEnvironmentVariable("LESSON_TEST_DATA")).filePath(name);
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What a check of page 6 row 1 leaves behind.
struct Outcome {
    double note;
    bool flag;
    QString label;
    bool buttonEnabled;
    QString sound;
    QString performance;
    bool operator==(const Outcome& o) const {
        return note == o.note && flag == o.flag && label == o.label &&
               buttonEnabled == o.buttonEnabled && sound == o.sound && performance == o.performance;
    }
};

Outcome checkPageSixRowOne(int barValue) {
    Cour2p w;
    w.form().show();
    w.Form_Activate();
    w.state().NumPage = 6;
    w.valider(1)->setVisible(true);
    w.valider(1)->setEnabled(true);
    w.vscroll(1)->setValue(barValue);
    w.valider(1)->click();
    return {w.state().Note.toDouble(), w.state().flag(Valide6_1), w.Label2->caption(),
            w.valider(1)->enabled(),   SonModule::FichierSon,     w.Label9->caption()};
}
} // namespace

class TestSound : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        TestSupport::pinScreen();
        // The build puts both wave files in the folder the tests run in.
        QVERIFY(QFileInfo::exists(QStringLiteral("Bravo.wav")));
        QVERIFY(QFileInfo::exists(QStringLiteral("SonMCM.wav")));
    }

    // Runs first: nothing has asked for a sound yet.
    void firstRequestOpensTheDevice() {
        QVERIFY(!SL_MM::loaded());
        QCOMPARE(SL_MM::deviceOpenCount(), 0);

        SonModule::FichierSon = QStringLiteral("Bravo.wav");
        SonModule::JouerSon();
        QVERIFY(SL_MM::loaded());
        QCOMPARE(SL_MM::deviceOpenCount(), 1);
        QCOMPARE(SL_MM::loaded()->requestCount(), 1);
        QCOMPARE(SL_MM::loaded()->startedCount(), 1);

        // Two quick requests: each plays, nothing opens the device again.
        SonModule::FichierSon = QStringLiteral("SonMCM.wav");
        SonModule::JouerSon();
        SonModule::FichierSon = QStringLiteral("Bravo.wav");
        SonModule::JouerSon();
        QCOMPARE(SL_MM::deviceOpenCount(), 1);
        QCOMPARE(SL_MM::loaded()->requestCount(), 3);
        QCOMPARE(SL_MM::loaded()->startedCount(), 3);
    }

    // An older installation's module, or a library of the same name that is not one, is passed
    // over; the next folder's module is used.
    void onlyAModuleBuiltForThisInterfaceIsOpened() {
        const QString modules = QStringLiteral(LESSON_SOUND_TEST_MODULES);
        const QString stale = modules + QStringLiteral("/stalesound");
        const QString foreign = modules + QStringLiteral("/foreignsound");
        const QString built = QStringLiteral(LESSON_SOUND_MODULE_BUILT);
        QObject owner;
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QStringLiteral("built for norvela-sound/0 Qt/6.2")));
        QVERIFY(!SoundOutput::openFrom({stale}, &owner));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("not a sound module")));
        QVERIFY(!SoundOutput::openFrom({foreign}, &owner));
        QVERIFY(!SoundOutput::openFrom({modules + QStringLiteral("/none")}, &owner));

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("built for")));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("not a sound module")));
        QVERIFY(SoundOutput::openFrom({stale, foreign, built}, &owner));
        // The program looks where the build puts the module.
        const QStringList folders = SoundOutput::moduleFolders();
        QVERIFY(std::any_of(folders.begin(), folders.end(), [&built](const QString& f) {
            return QDir(f).canonicalPath() == QDir(built).canonicalPath();
        }));
    }

    void theSoundWindowIsNeverShown() {
        SonModule::FichierSon = QStringLiteral("Bravo.wav");
        SonModule::JouerSon();
        const VbForm& window = SL_MM::loaded()->form();
        QCOMPARE(window.caption(), QStringLiteral("Form1"));
        QVERIFY(!window.isShown());
        QCOMPARE(window.style(), VbFormStyle::Hidden);
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(w != window.widget() || !w->isVisible());
    }

    void anUnloadedWindowOpensTheDeviceAgain() {
        SonModule::JouerSon();
        const int opens = SL_MM::deviceOpenCount();
        SL_MM::unload();
        QVERIFY(!SL_MM::loaded());
        SonModule::JouerSon();
        QCOMPARE(SL_MM::deviceOpenCount(), opens + 1);
    }

    void locate_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("where"); // "here", "program" or "" (not found)
        const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        QTest::newRow("in the current directory") << "Bravo.wav"
                                                  << "here";
        QTest::newRow("current directory first") << program << "here";
        QTest::newRow("missing") << "Absent.wav"
                                 << "";
        QTest::newRow("empty name") << ""
                                    << "";
        QTest::newRow("relative path") << "../Bravo.wav"
                                       << "";
        QTest::newRow("sub-directory") << "sub/Bravo.wav"
                                       << "";
        QTest::newRow("backslash") << "sub\\Bravo.wav"
                                   << "";
        QTest::newRow("absolute path") << QDir::current().absoluteFilePath("Bravo.wav") << "";
        QTest::newRow("directory") << "sub"
                                   << "";
    }

    void locate() {
        QFETCH(QString, name);
        QFETCH(QString, where);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        writeFile(dir.filePath("Bravo.wav"), "x");
        writeFile(dir.filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName()), "x");
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        writeFile(dir.filePath("sub/Bravo.wav"), "x");
        TestSupport::InDirectory in(dir.path());
        const QString found = WaveFile::locate(name);
        if (where == "here")
            QCOMPARE(found, QFileInfo(dir.filePath(name)).absoluteFilePath());
        else
            QCOMPARE(found, QString());
    }

    void locateBesideTheProgram() {
        // The test program itself stands for a file that only lies beside the program.
        QTemporaryDir dir;
        TestSupport::InDirectory in(dir.path());
        const QFileInfo program(QCoreApplication::applicationFilePath());
        QCOMPARE(WaveFile::locate(program.fileName()), program.absoluteFilePath());
    }

    void locateInTheInstalledDataFolder() {
        // <prefix>/bin/program finds its sounds in <prefix>/share/norvela-seance2.
        const QDir program(QCoreApplication::applicationDirPath());
        const QString data = program.filePath(QStringLiteral("../share/norvela-seance2"));
        QVERIFY(QDir().mkpath(data));
        const QString name = QStringLiteral("InstalledOnly.wav");
        const QString path = QDir(data).filePath(name);
        writeFile(path, readFile(QStringLiteral("Bravo.wav")));
        const QString expected = QFileInfo(path).canonicalFilePath();
        QTemporaryDir elsewhere;
        TestSupport::InDirectory in(elsewhere.path());
        const QString found = QFileInfo(WaveFile::locate(name)).canonicalFilePath();
        QFile::remove(path);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(found, expected);
    }

    void looksLikeWave_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("wave");
        const QByteArray bravo = readFile("Bravo.wav");
        QTest::newRow("Bravo.wav") << bravo << true;
        QTest::newRow("SonMCM.wav") << readFile("SonMCM.wav") << true;
        QTest::newRow("random bytes") << readFile(fixture("corrupt.wav")) << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("header cut short") << bravo.left(20) << false;
        QByteArray avi = bravo;
        avi.replace(8, 4, "AVI ");
        QTest::newRow("another RIFF kind") << avi << false;
    }

    void looksLikeWave() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, wave);
        QTemporaryDir dir;
        const QString path = dir.filePath("sound.wav");
        writeFile(path, bytes);
        QCOMPARE(WaveFile::looksLikeWave(path), wave);
        QVERIFY(!WaveFile::looksLikeWave(dir.filePath("absent.wav")));
    }

    void unplayableFilesChangeNothingElse_data() {
        QTest::addColumn<QString>("bravo"); // what Bravo.wav is in the current directory
        QTest::addColumn<int>("barValue");
        QTest::newRow("right, file missing") << "" << 5348;
        QTest::newRow("right, file corrupt") << "corrupt.wav" << 5348;
        QTest::newRow("right, file empty") << "empty" << 5348;
        QTest::newRow("wrong, file missing") << "" << 5347;
    }

    void unplayableFilesChangeNothingElse() {
        QFETCH(QString, bravo);
        QFETCH(int, barValue);
        const int startedBefore = SL_MM::instance().startedCount();
        const Outcome withFiles = checkPageSixRowOne(barValue);
        QCOMPARE(SL_MM::loaded()->startedCount(), startedBefore + 1);

        QTemporaryDir dir;
        if (bravo == "empty")
            writeFile(dir.filePath("Bravo.wav"), QByteArray());
        else if (!bravo.isEmpty())
            QVERIFY(QFile::copy(fixture(bravo), dir.filePath("Bravo.wav")));
        TestSupport::InDirectory in(dir.path());
        const int started = SL_MM::instance().startedCount();
        const int requests = SL_MM::instance().requestCount();
        const Outcome silent = checkPageSixRowOne(barValue);
        QVERIFY(silent == withFiles);
        QCOMPARE(SL_MM::loaded()->requestCount(), requests + 1);
        QCOMPARE(SL_MM::loaded()->startedCount(), started);
        QVERIFY(!SL_MM::loaded()->form().isShown());
    }

    void anEmptyNamePlaysNothing() {
        const int started = SL_MM::instance().startedCount();
        SonModule::FichierSon.clear();
        SonModule::JouerSon();
        QCOMPARE(SL_MM::loaded()->startedCount(), started);
    }
};

QTEST_MAIN(TestSound)
#include "tst_sound.moc"
