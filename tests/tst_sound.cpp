// The sound player: the device opened by the first request only, wave files found by bare name in
// the current directory or beside the program, read and vetted strictly, played from memory on an
// audio thread that nobody waits for, and anything unplayable passed over in silence.
#include "coursewindow.h"
#include "fileaccessasnobody.h"
#include "lesson.h"
#include "soundoutput.h"
#include "soundplayer.h"
#include "soundwindow.h"
#include "testaudio.h"
#include "testsupport.h"
#include "vbcommandbutton.h"
#include "vblabel.h"
#include "vbvscrollbar.h"
#include "wavebuilder.h"
#include "wavefile.h"

#include <cstring>
#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace WaveBuilder;

namespace {
// Resolves a fixture's name inside the folder named by LESSON_TEST_DATA; if that variable is unset
// or empty, QDir falls back to the current directory.
QString fixture(const QString& name) {
    return QDir(qEnvironmentVariable("LESSON_TEST_DATA")).filePath(name);
}

// True only when the file opens and every byte is written, so a short write counts as failure. An
// empty array still creates a zero-length file and returns true, which the "empty" row of
// unplayableFilesChangeNothingElse relies on.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A file of `size` bytes that starts with `head`, the rest a hole that takes no disk.
bool writeSparseFile(const QString& path, const QByteArray& head, qint64 size) {
    // The resize runs after the head is written and grows the file to `size`; a `size` below the
    // head's length would cut the head instead.
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(head) == head.size() && f.resize(size);
}

// A file that cannot be opened reads as an empty array, not as a failure, so callers see an empty
// fixture rather than an error.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What a check of page 6 row 1 leaves behind.
struct Outcome {
    // Compared exactly by operator==; the lesson gives whole marks such as 1.0 and 0.0, which
    // compare exactly.
    double note;
    bool flag;
    QString label;
    bool buttonEnabled;
    QString sound;
    QString performance;
    // Compares all six fields, so one comparison shows that nothing visible or recorded differs
    // between two checks of the same row.
    bool operator==(const Outcome& o) const {
        return note == o.note && flag == o.flag && label == o.label &&
               buttonEnabled == o.buttonEnabled && sound == o.sound && performance == o.performance;
    }
};

// Builds a fresh Lesson and CourseWindow on each call, so only process-wide sound state such as
// SoundPlayer::lastFile and SoundWindow's counts carries over between calls. The form is shown and
// activated before the page opens. In these tests 5348 is the right value and 5347 the wrong one,
// as checksGoOn asserts through the marks 1.0 and 0.0.
Outcome checkPageSixRowOne(int barValue) {
    Lesson wLesson;
    CourseWindow w(wLesson);
    w.form().show();
    w.activate();
    TestSupport::openPage(w, 6);
    TestSupport::stepTo(w, 1, barValue);
    w.view().row(1).check->click();
    // The braced values follow Outcome's field order: note, flag, label, buttonEnabled, sound,
    // performance.
    return {w.lesson().mark().toDouble(),      w.lesson().state().isChecked(Exercise6_1),
            w.view().row(1).answer->caption(), w.view().row(1).check->enabled(),
            SoundPlayer::lastFile(),           w.view().markText->caption()};
}

// A socket that takes connections into its queue and never reads them: a sound server that hangs.
class SilentServer {
public:
    // The zero-filled address keeps a NUL after the copied name. The check uses >= so that the
    // terminator still fits in sun_path. On a failed socket or an overlong path the constructor
    // returns early and listening() stays false.
    explicit SilentServer(const QString& path) : m_fd(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        if (m_fd < 0 || size_t(name.size()) >= sizeof address.sun_path)
            return;
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        // listen is reached only if bind succeeds. Clients' connections complete in the kernel's
        // backlog of up to 16 even though nothing ever accepts or reads them, so a client gets
        // connected and then waits for ever.
        m_listening = ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                      ::listen(m_fd, 16) == 0;
    }
    // Only the descriptor is closed; the socket file stays in the folder and goes away when its
    // QTemporaryDir is removed.
    ~SilentServer() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Not copyable, so no two objects ever close the same descriptor.
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    bool listening() const { return m_listening; }

private:
    // Negative when socket() failed; the destructor then closes nothing.
    int m_fd;
    bool m_listening = false;
};

} // namespace

// QtTest runs these slots in the order they are declared, and the sound window and its counters
// live for the whole process. firstRequestOpensTheDevice therefore has to stay first, and later
// tests read counts relative to what came before.
class TestSound : public QObject {
    Q_OBJECT

private slots:
    // A non-empty reason from TestAudio::select skips every test of the case. The wave files are
    // looked up relative to the current directory, which is where the player searches first.
    void initTestCase() {
        TestSupport::pinScreen();
        if (const QString why = TestAudio::select(); !why.isEmpty())
            QSKIP(qPrintable(why));
        // The build puts both wave files in the folder the tests run in.
        QVERIFY(QFileInfo::exists(QStringLiteral("Bravo.wav")));
        QVERIFY(QFileInfo::exists(QStringLiteral("SonMCM.wav")));
    }

    // Runs first: nothing has asked for a sound yet.
    void firstRequestOpensTheDevice() {
        // Holds only if no earlier slot has played a sound: no window is loaded and the device has
        // never been opened.
        QVERIFY(!SoundWindow::loaded());
        QCOMPARE(SoundWindow::deviceOpenCount(), 0);

        // The first request both loads the window and opens the device, and the request and
        // acceptance counters each count it once.
        SoundPlayer::playFile(QStringLiteral("Bravo.wav"));
        QVERIFY(SoundWindow::loaded());
        QCOMPARE(SoundWindow::deviceOpenCount(), 1);
        QCOMPARE(SoundWindow::loaded()->requestCount(), 1);
        QCOMPARE(SoundWindow::loaded()->acceptedCount(), 1);

        // Two quick requests: each plays, nothing opens the device again.
        SoundPlayer::playFile(QStringLiteral("SonMCM.wav"));
        // Three requests in all so far. The device count stays at 1 because a loaded window reuses
        // its device.
        SoundPlayer::playFile(QStringLiteral("Bravo.wav"));
        QCOMPARE(SoundWindow::deviceOpenCount(), 1);
        QCOMPARE(SoundWindow::loaded()->requestCount(), 3);
        QCOMPARE(SoundWindow::loaded()->acceptedCount(), 3);

        // Started on the device and heard to their end, or dropped when there is no device.
        LESSON_VERIFY_SOUNDS_PLAYED(SoundOutput::Counts{}, 3);
        // With a real device the test waits up to 60 s for all three sounds to finish; without
        // one, none can have finished.
        if (TestAudio::realDevice())
            QTRY_COMPARE_WITH_TIMEOUT(SoundWindow::loaded()->deviceCounts().finished, 3, 60000);
        else
            QCOMPARE(SoundWindow::loaded()->deviceCounts().finished, 0);
    }

    // An older installation's module, or a library of the same name that is not one, is passed
    // over; the next folder's module is used.
    void onlyAModuleBuiltForThisInterfaceIsOpened() {
        // Three folders from the build: one holding a module built for another interface, one
        // holding a library that is not a sound module, and one that does not exist. Each
        // ignoreMessage must come before the call that warns, and QtTest fails the test if an
        // expected warning never appears. The missing folder is expected to fail without any
        // warning.
        const QString modules = QStringLiteral(LESSON_SOUND_TEST_MODULES);
        const QString stale = modules + QStringLiteral("/stalesound");
        const QString foreign = modules + QStringLiteral("/foreignsound");
        const QString built = QStringLiteral(LESSON_SOUND_MODULE_BUILT);
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QStringLiteral("built for norvela-sound/0 Qt/6.2")));
        QVERIFY(!SoundOutput::openFrom({stale}));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("not a sound module")));
        QVERIFY(!SoundOutput::openFrom({foreign}));
        QVERIFY(!SoundOutput::openFrom({modules + QStringLiteral("/none")}));

        // Given all three folders in order, the opener passes over the first two with the same two
        // warnings and then loads the built module.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("built for")));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("not a sound module")));
        QVERIFY(SoundOutput::openFrom({stale, foreign, built}));
        // The program looks where the build puts the module.
        const QStringList folders = SoundOutput::moduleFolders();
        QVERIFY(std::any_of(folders.begin(), folders.end(), [&built](const QString& f) {
            return QDir(f).canonicalPath() == QDir(built).canonicalPath();
        }));
    }

    // Playing first makes sure the window is loaded. Its caption, style and the scan of every
    // top-level widget together show that the window exists but is never visible.
    void theSoundWindowIsNeverShown() {
        SoundPlayer::playFile(QStringLiteral("Bravo.wav"));
        const VbForm& window = SoundWindow::loaded()->form();
        QCOMPARE(window.caption(), QStringLiteral("Form1"));
        QVERIFY(!window.isShown());
        QCOMPARE(window.style(), VbFormStyle::Hidden);
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(w != window.widget() || !w->isVisible());
    }

    // Unloading stops the audio thread; the next request opens the device and plays again.
    void anUnloadedWindowOpensTheDeviceAgain() {
        // The play beforehand ensures there is a loaded window to unload. After unload() the next
        // request has to open the device again, so the count rises by exactly one.
        SoundPlayer::playFile(QStringLiteral("Bravo.wav"));
        const int opens = SoundWindow::deviceOpenCount();
        SoundWindow::unload();
        QVERIFY(!SoundWindow::loaded());
        SoundPlayer::playFile(QStringLiteral("Bravo.wav"));
        QCOMPARE(SoundWindow::deviceOpenCount(), opens + 1);
        LESSON_VERIFY_SOUNDS_PLAYED(SoundOutput::Counts{}, 1);
    }

    // "program" is the test binary's own file name. locate also places a copy of it in the
    // temporary folder, so the row proves that the current directory is searched before the
    // program's folder. Every name with a path part, the empty name, an absolute path and a folder
    // are all refused, even when a file exists at that place.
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
        // Evaluated when the data is built, in the run folder, where initTestCase confirmed
        // Bravo.wav exists. So even an existing absolute path is refused.
        QTest::newRow("absolute path") << QDir::current().absoluteFilePath("Bravo.wav") << "";
        QTest::newRow("directory") << "sub"
                                   << "";
    }

    // Each file holds one byte, since locate is concerned only with names and existence. The
    // temporary folder is the current directory for the rest of the test. A found file is expected
    // as an absolute path within it.
    void locate() {
        QFETCH(QString, name);
        QFETCH(QString, where);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(writeFile(dir.filePath("Bravo.wav"), "x"));
        QVERIFY(writeFile(
            dir.filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName()), "x"));
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        QVERIFY(writeFile(dir.filePath("sub/Bravo.wav"), "x"));
        TestSupport::InDirectory in(dir.path());
        const QString found = WaveFile::locate(name);
        if (where == "here")
            QCOMPARE(found, QFileInfo(dir.filePath(name)).absoluteFilePath());
        else
            QCOMPARE(found, QString());
    }

    // The empty temporary folder as current directory leaves the program's own folder as the only
    // place its file name can be found.
    void locateBesideTheProgram() {
        // The test program itself stands for a file that only lies beside the program.
        QTemporaryDir dir;
        TestSupport::InDirectory in(dir.path());
        const QFileInfo program(QCoreApplication::applicationFilePath());
        QCOMPARE(WaveFile::locate(program.fileName()), program.absoluteFilePath());
    }

    // The data folder is created relative to the program's folder and left in place afterwards,
    // while the file is removed. Both paths are made canonical before the removal, because
    // canonicalFilePath is empty for a file that no longer exists. The removal comes before the
    // checks so that a failing check does not leave the file behind.
    void locateInTheInstalledDataFolder() {
        // <prefix>/bin/program finds its sounds in <prefix>/share/norvela-seance2.
        const QDir program(QCoreApplication::applicationDirPath());
        const QString data = program.filePath(QStringLiteral("../share/norvela-seance2"));
        QVERIFY(QDir().mkpath(data));
        const QString name = QStringLiteral("InstalledOnly.wav");
        const QString path = QDir(data).filePath(name);
        QVERIFY(writeFile(path, readFile(QStringLiteral("Bravo.wav"))));
        const QString expected = QFileInfo(path).canonicalFilePath();
        QTemporaryDir elsewhere;
        TestSupport::InDirectory in(elsewhere.path());
        const QString found = QFileInfo(WaveFile::locate(name)).canonicalFilePath();
        QFile::remove(path);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(found, expected);
    }

    // Every rule of the vetting, each broken alone; and what it lets through.
    void parse_data() {
        // One row per case; a refused row has zeros in every column, and channels 0 is the marker.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("channels"); // 0: refused
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("frameBytes");

        // The two shipped files are expected to carry a plain 44-byte header, so all bytes after
        // it are frames.
        const QByteArray bravo = readFile("Bravo.wav");
        QTest::newRow("Bravo.wav") << bravo << 1 << 16 << 22050 << int(bravo.size() - 44);
        const QByteArray sonMcm = readFile("SonMCM.wav");
        QTest::newRow("SonMCM.wav") << sonMcm << 1 << 16 << 22050 << int(sonMcm.size() - 44);
        // By the expected columns, a default Format is 16-bit mono at 22050 Hz; each row changes
        // only the fields it names.
        Format u8;
        u8.bits = 8;
        QTest::newRow("8-bit mono") << wave(u8, 1000) << 1 << 8 << 22050 << 1000;
        Format stereo;
        stereo.channels = 2;
        stereo.rate = 44100;
        QTest::newRow("16-bit stereo") << wave(stereo, 4000) << 2 << 16 << 44100 << 4000;
        Format slow, fast;
        slow.rate = 8000;
        fast.rate = 192000;
        QTest::newRow("lowest rate") << wave(slow, 100) << 1 << 16 << 8000 << 100;
        QTest::newRow("highest rate") << wave(fast, 100) << 1 << 16 << 192000 << 100;
        Format longer;
        // A two-byte extension size of zero makes the format block 18 bytes instead of 16.
        longer.extra = le16(0);
        QTest::newRow("format block of 18 bytes") << wave(longer, 100) << 1 << 16 << 22050 << 100;
        // 1001 is odd, which is whole frames for 8-bit mono but needs a pad byte after the chunk.
        // The 3-byte LIST chunk before the format block is odd as well.
        const QByteArray samples(1001, 'x');
        QTest::newRow("other chunks around, one of odd size")
            << riff(chunk("LIST", "abc") + fmt(u8) + chunk("data", samples) + chunk("cue ", "x"))
            << 1 << 8 << 22050 << 1001;
        QTest::newRow("last chunk odd, its pad byte left out")
            << riff(fmt(u8) + chunk("data", samples, false)) << 1 << 8 << 22050 << 1001;
        // MaxChunks - 2 junk chunks plus the format and data chunks make exactly MaxChunks; "one
        // chunk too many" adds a single junk chunk to the same list.
        QByteArray many;
        for (int i = 0; i < WaveFile::MaxChunks - 2; ++i)
            many += chunk("junk", "ab");
        QTest::newRow("as many chunks as allowed")
            << riff(many + fmt({}) + chunk("data", "abcd")) << 1 << 16 << 22050 << 4;

        auto refused = [](const char* name, const QByteArray& bytes) {
            QTest::newRow(name) << bytes << 0 << 0 << 0 << 0;
        };
        refused("empty", {});
        // Twelve bytes is the RIFF header alone; 44 is a full header with a data chunk but none of
        // its bytes.
        refused("RIFF header only", bravo.left(12));
        refused("header only", bravo.left(44));
        refused("cut in the data", bravo.left(bravo.size() / 3));
        refused("random bytes", readFile(fixture("corrupt.wav")));
        // Offset 8 holds the form type and offset 0 the RIFF identifier; each is changed alone on
        // a copy of Bravo.wav.
        QByteArray avi = bravo;
        avi.replace(8, 4, "AVI ");
        refused("another RIFF kind", avi);
        QByteArray rifx = bravo;
        rifx.replace(0, 4, "RIFX");
        refused("big-endian RIFX", rifx);
        // With this row and the next, the RIFF size must match the file exactly: one byte short
        // and two bytes over are both refused.
        refused("RIFF size one short", riff(fmt({}) + chunk("data", "abcd")).chopped(1));
        refused("bytes after the RIFF", riff(fmt({}) + chunk("data", "abcd")) + "ab");
        // The size field at offset 4 is replaced with a value far beyond the file's length.
        refused("RIFF size beyond the file", bravo.left(4) + le32(0x7ffffff0) + bravo.mid(8));
        refused("no format block", riff(chunk("data", "abcd")));
        refused("no data chunk", riff(fmt({})));
        refused("data before format", riff(chunk("data", "abcd") + fmt({})));
        refused("two format blocks", riff(fmt({}) + fmt({}) + chunk("data", "abcd")));
        refused("two data chunks", riff(fmt({}) + chunk("data", "abcd") + chunk("data", "abcd")));
        refused("empty data chunk", riff(fmt({}) + chunk("data", {})));
        // Keeps the 8-byte chunk header plus 14 bytes of format and rewrites the size field at
        // offset 4 to match, so the block is consistent but short.
        refused("format block of 14 bytes",
                riff(fmt({}).left(8 + 14).replace(4, 4, le32(14)) + chunk("data", "abcd")));
        refused("data size beyond the file",
                riff(fmt({}) + "data" + le32(1000) + QByteArray(100, 'x')));
        // The chunk size 0xffffffff must be refused rather than carry the read position past the
        // end or around.
        refused("huge chunk size", riff(fmt({}) + chunk("data", "abcd") + "LIST" + le32(~0u)));
        refused("chunk header cut short", riff(fmt({}) + chunk("data", "abcd") + "LIS"));
        refused("one chunk too many",
                riff(many + chunk("junk", "ab") + fmt({}) + chunk("data", "abcd")));
        // Each format row is a well-formed wave that differs from the default in just the fields
        // set on f.
        auto format = [&refused](const char* name, const Format& f, int dataBytes) {
            refused(name, wave(f, dataBytes));
        };
        // Non-PCM format tags are refused even when the rest of the block is consistent; the
        // extensible tag comes with its 22-byte extension.
        Format f;
        f.tag = 3;
        f.bits = 32;
        format("float", f, 400);
        f = {};
        f.tag = 6;
        f.bits = 8;
        format("A-law", f, 400);
        f = {};
        f.tag = 0xfffe;
        f.extra = le16(22) + QByteArray(22, '\0');
        format("extensible", f, 400);
        // Together with the accepted rows, only 8 and 16 bits, 1 or 2 channels, and rates from
        // 8000 to 192000 inclusive get through.
        for (int bits : {0, 7, 24, 32}) {
            f = {};
            f.bits = quint16(bits);
            format(qPrintable(QStringLiteral("%1 bits").arg(bits)), f, 400);
        }
        for (int channels : {0, 3, 65535}) {
            f = {};
            f.channels = quint16(channels);
            format(qPrintable(QStringLiteral("%1 channels").arg(channels)), f, 400);
        }
        for (quint32 rate : {0u, 7999u, 192001u, 0xffffffffu}) {
            f = {};
            f.rate = rate;
            format(qPrintable(QStringLiteral("rate %1").arg(rate)), f, 400);
        }
        // For 16-bit mono the block align is 1 × 16 / 8 = 2, so 4 disagrees. The byte rate is
        // 22050 × 2 = 44100, so 22050 disagrees.
        f = {};
        f.blockAlign = 4;
        format("block align disagrees", f, 400);
        f = {};
        f.byteRate = 22050;
        format("byte rate disagrees", f, 400);
        // 4001 bytes of 2-byte frames leaves half a frame. 4002 bytes of 4-byte stereo frames is
        // 1000.5 frames.
        format("odd 16-bit mono data with its pad byte", {}, 4001);
        format("16-bit stereo, 4002 bytes of data", stereo, 4002);
    }

    // A row is expected to parse exactly when its channel count is non-zero; accepted rows then
    // check every field.
    void parse() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, channels);
        QFETCH(int, bits);
        QFETCH(int, rate);
        QFETCH(int, frameBytes);
        const std::optional<WaveFile::Pcm> pcm = WaveFile::parse(bytes);
        QCOMPARE(pcm.has_value(), channels != 0);
        if (!pcm)
            return;
        QCOMPARE(pcm->channels, channels);
        QCOMPARE(pcm->bitsPerSample, bits);
        QCOMPARE(pcm->sampleRate, rate);
        QCOMPARE(pcm->frames.size(), frameBytes);
        // The frames are the data chunk's bytes, as they stand in the file.
        const qsizetype data = bytes.indexOf("data");
        // The frames start 8 bytes past the first "data" in the bytes, just after the chunk's
        // identifier and size.
        QCOMPARE(pcm->frames, bytes.mid(data + 8, frameBytes));
    }

    // Only a regular file, of no more than the largest size, is opened and read, and none of
    // these keeps the reader waiting (a hang fails the test by the test's watchdog).
    void read_data() {
        // "over" is two bytes, one 16-bit mono frame, past the largest size.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("a regular file") << "regular" << true;
        QTest::newRow("a link to a regular file") << "link" << true;
        QTest::newRow("exactly the largest size") << "largest" << true;
        QTest::newRow("a frame over the largest size") << "over" << false;
        QTest::newRow("a well-formed 1 GiB file") << "gigabyte" << false;
        QTest::newRow("missing") << "missing" << false;
        QTest::newRow("a directory") << "directory" << false;
        QTest::newRow("a FIFO") << "fifo" << false;
        QTest::newRow("a link to /dev/zero") << "zero" << false;
        QTest::newRow("a dangling link") << "dangling" << false;
        QTest::newRow("an unreadable file") << "unreadable" << false;
    }

    // QTemporaryDir creates its folder for the owner alone. Opening it to others lets files in it
    // be reached while FileAccessAsNobody is held below.
    void read() {
        QFETCH(QString, kind);
        QFETCH(bool, accepted);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(::chmod(qPrintable(dir.path()), 0755) == 0);
        const QString path = dir.filePath("sound.wav");
        const QByteArray bravo = readFile("Bravo.wav");
        // The sparse files of this and the next two kinds take almost no disk, even the 1 GiB one.
        const qint64 largest = WaveFile::MaxFileSize;
        if (kind == "regular" || kind == "unreadable") {
            QVERIFY(writeFile(path, bravo));
        } else if (kind == "link") {
            QVERIFY(writeFile(dir.filePath("real.wav"), bravo));
            QVERIFY(QFile::link(dir.filePath("real.wav"), path));
        } else if (kind == "largest" || kind == "over" || kind == "gigabyte") {
            const qint64 size = kind == "largest" ? largest
                                : kind == "over"  ? largest + 2
                                                  : qint64(1) << 30;
            QVERIFY(writeSparseFile(path, headerFilling(size), size));
        } else if (kind == "directory") {
            QVERIFY(QDir(dir.path()).mkdir("sound.wav"));
        } else if (kind == "fifo") {
            QVERIFY(::mkfifo(qPrintable(path), 0644) == 0);
        } else if (kind == "zero") {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        } else if (kind == "dangling") {
            QVERIFY(QFile::link(dir.filePath("absent.wav"), path));
        } else {
            QCOMPARE(kind, QStringLiteral("missing"));
        }
        // Permissions are cleared only after the file is written. The open below confirms that the
        // file really cannot be read, so the refusal comes from access and not from the content.
        if (kind == "unreadable")
            QVERIFY(QFile::setPermissions(path, {}));

        const FileAccessAsNobody asNobody;
        QVERIFY(asNobody.holds());
        if (kind == "unreadable")
            QVERIFY(!QFile(path).open(QIODevice::ReadOnly));
        const std::optional<WaveFile::Pcm> pcm = WaveFile::read(path);
        QCOMPARE(pcm.has_value(), accepted);
        // Only the "largest" kind is not a copy of Bravo.wav, so its frames are checked by size;
        // every other accepted kind must yield Bravo.wav's bytes after its 44-byte header.
        if (kind == "largest")
            QCOMPARE(pcm->frames.size(), largest - 44);
        else if (pcm)
            QCOMPARE(pcm->frames, bravo.mid(44));
    }

    // "" leaves no Bravo.wav in the new current directory; "corrupt.wav" is the fixture copied in;
    // "empty" is a zero-length file.
    void unplayableFilesChangeNothingElse_data() {
        QTest::addColumn<QString>("bravo"); // what Bravo.wav is in the current directory
        QTest::addColumn<int>("barValue");
        QTest::newRow("right, file missing") << "" << 5348;
        QTest::newRow("right, file corrupt") << "corrupt.wav" << 5348;
        QTest::newRow("right, file empty") << "empty" << 5348;
        QTest::newRow("wrong, file missing") << "" << 5347;
    }

    // The first check runs in the run folder, where the sound is playable, and is accepted once.
    // The same check is then made in a folder where it is not. Everything in Outcome, including
    // the file named by lastFile, must match, and the request is counted but not accepted.
    void unplayableFilesChangeNothingElse() {
        QFETCH(QString, bravo);
        QFETCH(int, barValue);
        const int acceptedBefore = SoundWindow::instance().acceptedCount();
        const Outcome withFiles = checkPageSixRowOne(barValue);
        QCOMPARE(SoundWindow::loaded()->acceptedCount(), acceptedBefore + 1);

        QTemporaryDir dir;
        if (bravo == "empty")
            QVERIFY(writeFile(dir.filePath("Bravo.wav"), QByteArray()));
        else if (!bravo.isEmpty())
            QVERIFY(QFile::copy(fixture(bravo), dir.filePath("Bravo.wav")));
        TestSupport::InDirectory in(dir.path());
        const int accepted = SoundWindow::instance().acceptedCount();
        const int requests = SoundWindow::instance().requestCount();
        const Outcome silent = checkPageSixRowOne(barValue);
        QVERIFY(silent == withFiles);
        QCOMPARE(SoundWindow::loaded()->requestCount(), requests + 1);
        QCOMPARE(SoundWindow::loaded()->acceptedCount(), accepted);
        QVERIFY(!SoundWindow::loaded()->form().isShown());
    }

    // The window is loaded by instance() just above, so loaded() is not null here; an empty name
    // is counted as no acceptance.
    void anEmptyNamePlaysNothing() {
        const int accepted = SoundWindow::instance().acceptedCount();
        SoundPlayer::playFile(QString());
        QCOMPARE(SoundWindow::loaded()->acceptedCount(), accepted);
    }

    // A sound server that takes the connection and never answers keeps the audio thread waiting
    // for ever. In a program of its own: the checks go on, and the program still ends, at once and
    // with its own exit status.
    void aStuckSoundServerHoldsNothingUp() {
        // The same executable is started again with LESSON_SOUND_CHILD set, so its main runs
        // TestWithSilentServer. PULSE_SERVER points its audio at the silent socket. "-o -,txt"
        // writes plain results to standard output, merged with standard error so that warnings
        // land in the same buffer. The 55 s wait stays under the 60 s per-function timeout, so
        // this test reports its own failure first. Exit code 0 means no test of the child failed.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString socket = dir.filePath(QStringLiteral("native"));
        // Declared before the QProcess, the server outlives the child and keeps holding its
        // connection until the child has ended.
        const SilentServer silent(socket);
        QVERIFY(silent.listening());

        QProcess child;
        child.setProgram(QCoreApplication::applicationFilePath());
        child.setArguments({QStringLiteral("-o"), QStringLiteral("-,txt")});
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LESSON_SOUND_CHILD"), QStringLiteral("1"));
        env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + socket);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start();
        QVERIFY(child.waitForStarted());
        QVERIFY2(child.waitForFinished(55000), "the program did not end");
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 output.constData());
        QVERIFY2(output.contains("PASS   : TestWithSilentServer::checksGoOn()"),
                 output.constData());
        // The end did not wait for the audio thread: it was still stuck.
        QVERIFY2(output.contains("the audio thread did not stop"), output.constData());
    }
};

// Run by aStuckSoundServerHoldsNothingUp in a program whose sound server never answers.
class TestWithSilentServer : public QObject {
    Q_OBJECT

private slots:
    // Unlike TestSound, no audio output is selected here; the child uses whatever PULSE_SERVER
    // leads to.
    void initTestCase() { TestSupport::pinScreen(); }

    // The marks, the label that shows the right value, and the disabled button show that grading
    // does not wait for sound. Two checks plus ten plays give the twelve accepted requests and the
    // twelve reaching the device. None can start while the audio thread waits on the server, and
    // at least one of the ten is dropped. eventLoopAnswers confirms that the event loop still
    // runs.
    void checksGoOn() {
        const Outcome right = checkPageSixRowOne(5348);
        QCOMPARE(right.note, 1.0);
        QCOMPARE(right.sound, QStringLiteral("Bravo.wav"));
        const Outcome wrong = checkPageSixRowOne(5347);
        QCOMPARE(wrong.note, 0.0);
        QCOMPARE(wrong.label, QStringLiteral("53,48 Ohm"));
        QVERIFY(!wrong.buttonEnabled);
        // More requests than may wait for the audio thread: each returns, and the extra ones are
        // dropped.
        for (int i = 0; i < 10; ++i) {
            SoundPlayer::playFile(QStringLiteral("SonMCM.wav"));
        }
        QVERIFY(TestSupport::eventLoopAnswers());
        QCOMPARE(SoundWindow::loaded()->acceptedCount(), 12);
        const SoundOutput::Counts counts = SoundWindow::loaded()->deviceCounts();
        QCOMPARE(counts.requests, 12);
        QCOMPARE(counts.started, 0);
        QVERIFY(counts.dropped >= 1);
    }
};

// An existing QTEST_FUNCTION_TIMEOUT is left as it is; the value is in milliseconds and must be
// set before qExec reads it. The same binary acts as the child when LESSON_SOUND_CHILD is set, and
// as the main test otherwise.
int main(int argc, char** argv) {
    // A sound that hangs the program fails its test here rather than when ctest gives up.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "60000");
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("LESSON_SOUND_CHILD")) {
        TestWithSilentServer child;
        return QTest::qExec(&child, argc, argv);
    }
    TestSound test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_sound.moc"
