// What a learner, or the machine the lesson runs on, can throw at it: spoiled or missing wave
// files, a current directory that cannot be read, typing and pasting into the answer boxes, double
// clicks on "Valider", and clicks while the division-by-zero box is open. Nothing may crash, and
// nothing may change that should not.
#include "aboutbox.h"
#include "calculatorengine.h"
#include "calculatorwindow.h"
#include "coursewindow.h"
#include "fileaccessasnobody.h"
#include "lesson.h"
#include "soundoutput.h"
#include "soundplayer.h"
#include "soundwindow.h"
#include "testaudio.h"
#include "testsupport.h"
#include "vbcommandbutton.h"
#include "vbimage.h"
#include "vblabel.h"
#include "vbtextbox.h"
#include "vbvscrollbar.h"
#include "wavebuilder.h"
#include "wavefile.h"

#include <algorithm>
#include <array>
#include <functional>
#include <grp.h>
#include <optional>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString fixture(const QString& name) {
    return QDir(qEnvironmentVariable("LESSON_TEST_DATA")).filePath(name);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A course window brought to page 6 the way a learner gets there: five clicks on the next arrow.
struct PageSix : TestSupport::ShownCourse {
    PageSix() {
        w.onQuit = [this] { ++quits; };
        for (int i = 0; i < 5; ++i)
            w.view().nextButton->click();
    }
    ~PageSix() {
        CalculatorWindow::unload();
        AboutBox::unload();
    }
    int quits = 0;
};

// A real press and release through the window system, where a learner would click `widget`: a
// modal box in the way stops it as it would stop the mouse.
void realClick(QWidget* widget, QPoint at = QPoint(-1, -1)) {
    if (at == QPoint(-1, -1))
        at = widget->rect().center();
    QWidget* window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, at));
}

void realDoubleClick(QWidget* widget) {
    QWidget* window = widget->window();
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {},
                       widget->mapTo(window, widget->rect().center()));
}

// What a check of page 6 leaves behind.
struct Outcome {
    double note;
    std::array<bool, ExerciseCount> flags;
    QString label2, label3, performance, sound;
    bool validerEnabled, valider2Enabled, navigation, calculator;

    static Outcome of(CourseWindow& w) {
        return {w.lesson().mark().toDouble(),      w.lesson().state().checked,
                w.view().row(1).answer->caption(), w.view().row(2).answer->caption(),
                w.view().markText->caption(),      SoundPlayer::lastFile(),
                w.view().row(1).check->enabled(),  w.view().row(2).check->enabled(),
                w.view().nextButton->enabled(),    CalculatorWindow::loaded() != nullptr};
    }
    bool operator==(const Outcome& o) const {
        return note == o.note && flags == o.flags && label2 == o.label2 && label3 == o.label3 &&
               performance == o.performance && sound == o.sound &&
               validerEnabled == o.validerEnabled && valider2Enabled == o.valider2Enabled &&
               navigation == o.navigation && calculator == o.calculator;
    }
};

// Page 6 answered: row 1 right (Bravo.wav), then row 2 wrong (SonMCM.wav), with time for the sound
// device to open and refuse whatever it was given.
Outcome answerPageSix() {
    PageSix six;
    six.w.view().row(1).stepper->setValue(5348);
    six.w.view().row(1).check->click();
    QTest::qWait(50);
    six.w.view().row(2).stepper->setValue(521);
    six.w.view().row(2).check->click();
    QTest::qWait(50);
    return Outcome::of(six.w);
}

// The state that clicks kept away by a modal box must leave as it was.
struct Frozen {
    LessonState state;
    std::array<int, 8> bars;
    QString text1, readout;
    bool valider1, about;
    int quits;

    static Frozen of(const PageSix& six) {
        Frozen f{six.w.lesson().state(),
                 {},
                 six.w.view().row(1).box->text(),
                 CalculatorWindow::loaded()->readout().caption(),
                 six.w.view().row(1).check->enabled(),
                 AboutBox::loaded() != nullptr,
                 six.quits};
        for (int row = 1; row <= 8; ++row)
            f.bars[size_t(row - 1)] = six.w.view().row(row).stepper->value();
        return f;
    }
    bool operator==(const Frozen& o) const {
        return state.checked == o.state.checked && state.mark == o.state.mark &&
               state.page == o.state.page && state.rowValues == o.state.rowValues &&
               state.rowTexts == o.state.rowTexts && bars == o.bars && text1 == o.text1 &&
               readout == o.readout && valider1 == o.valider1 && about == o.about &&
               quits == o.quits;
    }
};

// Runs `whileOpen` inside each message box as it opens, then answers it with OK.
class BoxWatcher : public QObject {
public:
    explicit BoxWatcher(std::function<void(QMessageBox*)> whileOpen)
        : m_whileOpen(std::move(whileOpen)) {
        qApp->installEventFilter(this);
    }
    ~BoxWatcher() override { qApp->removeEventFilter(this); }
    int opened = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = event->type() == QEvent::Show ? qobject_cast<QMessageBox*>(watched) : nullptr;
        if (!box)
            return false;
        ++opened;
        QMetaObject::invokeMethod(
            box,
            [this, box] {
                m_whileOpen(box);
                box->button(QMessageBox::Ok)->click();
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    std::function<void(QMessageBox*)> m_whileOpen;
};

// Whether a user with no rights of its own can walk down to `path`.
bool othersCanReach(const QString& path) {
    QString at = QFileInfo(path).absoluteFilePath();
    for (;;) {
        struct stat st {};
        if (::stat(qPrintable(at), &st) != 0 || !(st.st_mode & S_IXOTH))
            return false;
        if (at == QLatin1String("/"))
            return true;
        at = QFileInfo(at).path();
    }
}

bool copyReadable(const QString& from, const QString& to, QFileDevice::Permissions extra = {}) {
    return QFile::copy(from, to) &&
           QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                         QFileDevice::ReadGroup | QFileDevice::ReadOther | extra);
}

// Copies into `to` what a child that gave up root's rights loads at run time, since the build
// folder may lie in a home nobody else may enter (/root): the program, its sound module and the
// sanitizers' suppression files, which `env` is pointed at. Returns the copied program, or an
// empty string.
QString copyForChild(const QDir& to, QProcessEnvironment& env) {
    const QString self = QCoreApplication::applicationFilePath();
    const QString program = to.filePath(QFileInfo(self).fileName());
    constexpr auto exec = QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    if (!copyReadable(self, program, exec))
        return {};
    // Found beside the program first.
    const QString module = QStringLiteral("libnorvela-sound.so");
    for (const QString& folder : SoundOutput::moduleFolders()) {
        const QString built = QDir(folder).filePath(module);
        if (QFileInfo::exists(built)) {
            if (!copyReadable(built, to.filePath(module)))
                return {};
            break;
        }
    }
    static const QRegularExpression suppressions(QStringLiteral("(?:^|:)suppressions=([^:]+)"));
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
        const QString var = QLatin1String(name);
        QString options = env.value(var);
        const QRegularExpressionMatch file = suppressions.match(options);
        if (!file.hasMatch())
            continue;
        const QString copy = to.filePath(var.toLower() + QStringLiteral(".supp"));
        if (!copyReadable(file.captured(1), copy))
            return {};
        options.replace(file.capturedStart(1), file.capturedLength(1), copy);
        env.insert(var, options);
    }
    return program;
}

// What the road through the checks leaves behind.
struct Road {
    double note = 0;
    std::array<bool, ExerciseCount> flags{};
    QStringList labels;
    QStringList sounds;
    QString performance;
    int pageAfter = 0;
    bool navigation = false;
    bool calculator = false;
    bool eventLoopAnswered = true;
    bool operator==(const Road& o) const {
        return note == o.note && flags == o.flags && labels == o.labels && sounds == o.sounds &&
               performance == o.performance && pageAfter == o.pageAfter &&
               navigation == o.navigation && calculator == o.calculator;
    }
};

// The learner's road through the checks that play both sounds: page 6 wrong, then right; pages
// 10 and 11 all wrong; then on to the next page. The event loop must answer after every check.
Road takeTheRoad() {
    PageSix six;
    CourseWindow& w = six.w;
    Road road;
    const auto check = [&](int row, int barValue) {
        TestSupport::stepTo(w, row, barValue);
        w.view().row(row).check->click();
        road.sounds << SoundPlayer::lastFile();
        road.labels << (row == 1 ? w.view().row(1).answer : w.view().row(2).answer)->caption();
        road.eventLoopAnswered = road.eventLoopAnswered && TestSupport::eventLoopAnswers();
    };
    const auto nextPage = [&] {
        if (w.view().nextButton->enabled())
            w.view().nextButton->click();
    };
    check(1, 5347);
    check(2, 522);
    for (int i = 0; i < 4 && w.lesson().page() < 10; ++i)
        nextPage();
    check(1, 1);
    check(2, 1);
    nextPage();
    check(1, 1);
    check(2, 1);
    road.note = w.lesson().mark().toDouble();
    road.flags = w.lesson().state().checked;
    road.performance = w.view().markText->caption();
    road.navigation = w.view().nextButton->enabled() && w.view().previousButton->enabled();
    road.calculator = CalculatorWindow::loaded() != nullptr;
    nextPage();
    road.pageAfter = w.lesson().page();
    return road;
}

// A figure of this process from a /proc/self file of "name: value" lines; 0 when not there.
qint64 processFigure(const char* file, const QByteArray& name) {
    QFile status(QStringLiteral("/proc/self/") + QLatin1String(file));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// The highest resident memory of this process so far.
qint64 peakResidentKiB() {
    return processFigure("status", "VmHWM");
}

// The bytes this process has read from files and sockets so far.
qint64 bytesRead() {
    return processFigure("io", "rchar");
}

// A file of `size` bytes that starts with `head`, the rest a hole that takes no disk.
bool writeSparseFile(const QString& path, const QByteArray& head, qint64 size) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(head) == head.size() && f.resize(size);
}

// Puts the bad file of that kind at `path`.
bool makeBadSoundFile(const QString& kind, const QString& path) {
    using namespace WaveBuilder;
    const QByteArray bravo = readFile(QStringLiteral("Bravo.wav"));
    const QByteArray junk = readFile(fixture(QStringLiteral("corrupt.wav")));
    if (bravo.size() < 1000 || junk.isEmpty())
        return false;
    constexpr qint64 MiB = 1024 * 1024;
    Format format;
    if (kind == "missing")
        return true;
    if (kind == "empty")
        return writeFile(path, {});
    if (kind == "cut in the header")
        return writeFile(path, bravo.left(20));
    if (kind == "header only")
        return writeFile(path, bravo.left(44));
    if (kind == "truncated")
        return writeFile(path, bravo.left(bravo.size() / 3));
    if (kind == "random bytes")
        return writeFile(path, junk);
    if (kind == "random bytes after a RIFF header")
        return writeFile(path, "RIFF" + le32(quint32(4 + junk.size())) + "WAVE" + junk);
    if (kind == "wave header, random data")
        return writeFile(path, bravo.left(44) + junk);
    if (kind == "huge data size") {
        // Both the RIFF size and the data chunk's size claim about 2 GB.
        QByteArray huge = bravo.left(1000);
        huge.replace(4, 4, le32(0x7ffffff0));
        huge.replace(40, 4, le32(0x7ffffff0));
        return writeFile(path, huge);
    }
    if (kind == "odd-length 16-bit mono data with its pad byte")
        return writeFile(path, wave(format, 4001));
    if (kind == "the lesson's Bravo.wav plus one byte, sizes fixed")
        return writeFile(path, riff(bravo.mid(12, 24) + chunk("data", bravo.mid(44) + '\x01')));
    if (kind == "16-bit stereo, 4002-byte data chunk") {
        format.channels = 2;
        return writeFile(path, wave(format, 4002));
    }
    if (kind.endsWith("MiB: RIFF, size, WAVE, zeros")) {
        const qint64 size = (kind.startsWith("256") ? 256 : 64) * MiB;
        return writeSparseFile(path, "RIFF" + le32(quint32(size - 8)) + "WAVE", size);
    }
    if (kind == "a well-formed 1 GiB data chunk")
        return writeSparseFile(path, headerFilling(1024 * MiB), 1024 * MiB);
    if (kind == "a directory")
        return QDir().mkdir(path);
    if (kind == "a FIFO")
        return ::mkfifo(qPrintable(path), 0644) == 0;
    if (kind == "a link to /dev/zero")
        return QFile::link(QStringLiteral("/dev/zero"), path);
    if (kind == "a dangling link")
        return QFile::link(path + QStringLiteral(".absent"), path);
    if (kind == "an unreadable file")
        return writeFile(path, bravo) && QFile::setPermissions(path, {});
    if (kind == "float") {
        format.tag = 3;
        format.bits = 32;
    } else if (kind == "A-law") {
        format.tag = 6;
        format.bits = 8;
    } else if (kind == "7 bits") {
        format.bits = 7;
    } else if (kind == "no bits") {
        format.bits = 0;
    } else if (kind == "no channels") {
        format.channels = 0;
    } else if (kind == "65535 channels") {
        format.channels = 65535;
    } else if (kind == "no sample rate") {
        format.rate = 0;
    } else if (kind == "huge sample rate") {
        format.rate = 0xffffffff;
    } else {
        return false;
    }
    return writeFile(path, wave(format, 4000));
}

} // namespace

class TestBadInput : public QObject {
    Q_OBJECT

    Road m_road;

private slots:
    void initTestCase() {
        TestSupport::pinScreen();
        if (const QString why = TestAudio::select(); !why.isEmpty())
            QSKIP(qPrintable(why));
        QVERIFY(QFileInfo::exists(QStringLiteral("Bravo.wav")));
        QVERIFY(QFileInfo::exists(QStringLiteral("SonMCM.wav")));
        // The road as the lesson's own files let it go.
        m_road = takeTheRoad();
        QVERIFY(m_road.eventLoopAnswered);
        QCOMPARE(m_road.sounds, QStringList({"SonMCM.wav", "Bravo.wav", "SonMCM.wav", "SonMCM.wav",
                                             "SonMCM.wav", "SonMCM.wav"}));
        QCOMPARE(m_road.note, 0.0);
        QCOMPARE(m_road.pageAfter, 12);
        QVERIFY(m_road.navigation);
        QVERIFY(!m_road.calculator);
        LESSON_VERIFY_SOUNDS_PLAYED(SoundOutput::Counts{}, int(m_road.sounds.size()));
    }

    void cleanup() {
        CalculatorWindow::unload();
        AboutBox::unload();
    }

    // Every kind of file a hostile desktop can put in place of the lesson's sounds, as
    // SonMCM.wav, as Bravo.wav, or as both, along the learner's road through the checks that play
    // them. Whatever the file, the checks, the mark and navigation go on as with the lesson's own
    // files, the event loop keeps answering, no file is read beyond the player's limit, and the
    // good file of the pair still plays. The test's watchdog catches a hang.
    void badSoundFiles_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("as");
        const char* kinds[] = {"missing",
                               "empty",
                               "cut in the header",
                               "header only",
                               "truncated",
                               "random bytes",
                               "random bytes after a RIFF header",
                               "wave header, random data",
                               "huge data size",
                               "odd-length 16-bit mono data with its pad byte",
                               "the lesson's Bravo.wav plus one byte, sizes fixed",
                               "16-bit stereo, 4002-byte data chunk",
                               "256 MiB: RIFF, size, WAVE, zeros",
                               "64 MiB: RIFF, size, WAVE, zeros",
                               "a well-formed 1 GiB data chunk",
                               "a directory",
                               "a FIFO",
                               "a link to /dev/zero",
                               "a dangling link",
                               "an unreadable file",
                               "float",
                               "A-law",
                               "7 bits",
                               "no bits",
                               "no channels",
                               "65535 channels",
                               "no sample rate",
                               "huge sample rate"};
        for (const char* kind : kinds) {
            for (const char* as : {"SonMCM.wav", "Bravo.wav", "both"})
                QTest::addRow("%s as %s", kind, as) << kind << as;
        }
    }

    void badSoundFiles() {
        QFETCH(QString, kind);
        QFETCH(QString, as);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Open to others: an unreadable file is tried as an ordinary user (see below).
        QVERIFY(::chmod(qPrintable(dir.path()), 0755) == 0);
        const QStringList names = {QStringLiteral("Bravo.wav"), QStringLiteral("SonMCM.wav")};
        QStringList bad;
        for (const QString& name : names) {
            if (as == name || as == "both") {
                bad << name;
                QVERIFY(makeBadSoundFile(kind, dir.filePath(name)));
            } else {
                QVERIFY(QFile::copy(name, dir.filePath(name)));
                QVERIFY(QFile::setPermissions(dir.filePath(name),
                                              QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ReadGroup | QFile::ReadOther));
            }
        }
        // The checks of the road that play a file left good.
        const int good =
            int(std::count_if(m_road.sounds.begin(), m_road.sounds.end(),
                              [&bad](const QString& sound) { return !bad.contains(sound); }));

        const qint64 peakBefore = peakResidentKiB();
        const qint64 readBefore = bytesRead();
        QTRY_VERIFY_WITH_TIMEOUT(TestAudio::allTakenUp(), 60000);
        const int requests = SoundWindow::instance().requestCount();
        const int accepted = SoundWindow::loaded()->acceptedCount();
        const SoundOutput::Counts device = SoundWindow::loaded()->deviceCounts();
        {
            TestSupport::InDirectory in(dir.path());
            // Root reads any file: the road goes as an ordinary user for the permissions to hold.
            std::optional<FileAccessAsNobody> asNobody;
            if (kind == "an unreadable file") {
                asNobody.emplace();
                QVERIFY(asNobody->holds());
                for (const QString& name : bad)
                    QVERIFY(!QFile(name).open(QIODevice::ReadOnly));
            }
            const Road road = takeTheRoad();
            QVERIFY(road.eventLoopAnswered);
            QVERIFY(road == m_road);
            QVERIFY(!SoundWindow::loaded()->form().isShown());
        }
        QCOMPARE(SoundWindow::loaded()->requestCount(), requests + int(m_road.sounds.size()));
        QCOMPARE(SoundWindow::loaded()->acceptedCount(), accepted + good);
        LESSON_VERIFY_SOUNDS_PLAYED(device, good);
        // No file was read beyond the player's limit, nor held in memory (a big file would show
        // here; the sanitizers' own bookkeeping makes the peak move by tens of MiB).
        const qint64 read = bytesRead() - readBefore;
        QVERIFY2(read < 2 * WaveFile::MaxFileSize,
                 qPrintable(QStringLiteral("%1 bytes were read").arg(read)));
        const qint64 peak = peakResidentKiB() - peakBefore;
        QVERIFY2(peak < 192 * 1024,
                 qPrintable(QStringLiteral("peak resident memory grew by %1 KiB").arg(peak)));

        // The device still plays what it can.
        const SoundOutput::Counts later = SoundWindow::loaded()->deviceCounts();
        SoundPlayer::playFile(QStringLiteral("Bravo.wav"));
        QCOMPARE(SoundWindow::loaded()->acceptedCount(), accepted + good + 1);
        LESSON_VERIFY_SOUNDS_PLAYED(later, 1);
    }

    // A directory the program may enter but not read: it is started there (root gives up its
    // rights first, or chmod would not hold it back) and answers page 6 as anywhere else.
    void unreadableCurrentDirectory_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("no rights at all") << 0;
        QTest::newRow("search only") << 0100;
    }

    void unreadableCurrentDirectory() {
        QFETCH(int, mode);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        for (const char* good : {"Bravo.wav", "SonMCM.wav"})
            QVERIFY(QFile::copy(QLatin1String(good), dir.filePath(QLatin1String(good))));
        // Others must be able to reach the directory for a child that gave up root's rights.
        QVERIFY(::chmod(qPrintable(dir.path()), 0777) == 0);
        QTemporaryDir copies;
        QVERIFY(copies.isValid());
        QVERIFY(::chmod(qPrintable(copies.path()), 0755) == 0);
        if (::geteuid() == 0) {
            for (const QString& path : {dir.path(), copies.path()})
                QVERIFY2(othersCanReach(path), qPrintable(path + " is out of reach of others"));
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString program = copyForChild(QDir(copies.path()), env);
        QVERIFY(!program.isEmpty());

        QProcess child;
        child.setProgram(program);
        child.setArguments({QStringLiteral("-o"), QStringLiteral("-,txt")});
        env.insert(QStringLiteral("LESSON_BADINPUT_CHILD"), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        child.setWorkingDirectory(dir.path());
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.setChildProcessModifier([mode] {
            // In the child, between fork and exec: inside the directory, take its rights away.
            if (::chmod(".", mode_t(mode)) != 0)
                ::_exit(91);
            if (::geteuid() == 0) {
                const gid_t nogroup = 65534;
                const uid_t nobody = 65534;
                if (::setgroups(0, nullptr) != 0 || ::setgid(nogroup) != 0 || ::setuid(nobody) != 0)
                    ::_exit(92);
            }
        });
        child.start();
        QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
        QVERIFY(child.waitForFinished(120000));
        const QByteArray output = child.readAll();
        QVERIFY(::chmod(qPrintable(dir.path()), 0700) == 0);
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 output.constData());
        QVERIFY2(output.contains("PASS   : TestInUnreadableDirectory::answerPageSix()"),
                 output.constData());
    }

    // The answer boxes only show the stepped value: keys, pastes and drops change neither the
    // box nor the answer.
    void typingIntoTheAnswerBox_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::newRow("digits and a comma") << "53,48" << QKeySequence();
        QTest::newRow("letters and signs") << "abc-+.e" << QKeySequence();
        QTest::newRow("backspace") << "" << QKeySequence(Qt::Key_Backspace);
        QTest::newRow("delete") << "" << QKeySequence(Qt::Key_Delete);
        QTest::newRow("paste") << "" << QKeySequence(QKeySequence::Paste);
        QTest::newRow("paste with shift+insert") << "" << QKeySequence(Qt::SHIFT | Qt::Key_Insert);
        QTest::newRow("select all, then cut") << "" << QKeySequence(QKeySequence::Cut);
        QTest::newRow("undo") << "" << QKeySequence(QKeySequence::Undo);
    }

    void typingIntoTheAnswerBox() {
        QFETCH(QString, typed);
        QFETCH(QKeySequence, shortcut);
        PageSix six;
        VbVScrollBar& bar = *six.w.view().row(1).stepper;
        bar.setValue(5347);
        QLineEdit* box = six.w.view().row(1).box->lineEdit();
        QCOMPARE(box->text(), QStringLiteral("53,47"));
        QApplication::clipboard()->setText(QStringLiteral("53,48"));
        box->setFocus();
        box->selectAll();

        QTest::keyClicks(box, typed);
        if (!shortcut.isEmpty())
            QTest::keySequence(box, shortcut);
        QCOMPARE(box->text(), QStringLiteral("53,47"));
        QCOMPARE(six.w.lesson().state().rowValue(1), 53.47f);
        QCOMPARE(bar.value(), 5347);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("53,48"));

        // The check goes by the stepped value: whatever was typed or pasted, 53,47 is wrong.
        six.w.view().row(1).check->click();
        QCOMPARE(SoundPlayer::lastFile(), QStringLiteral("SonMCM.wav"));
        QCOMPARE(six.w.lesson().mark().toDouble(), 0.0);
    }

    void droppingTextOnTheAnswerBox() {
        PageSix six;
        QLineEdit* box = six.w.view().row(1).box->lineEdit();
        const QString before = box->text();
        QMimeData mime;
        mime.setText(QStringLiteral("53,48"));
        const QPointF at = box->rect().center();
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(box, &enter);
        QVERIFY(!enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(box, &drop);
        QCOMPARE(box->text(), before);
        QCOMPARE(six.w.lesson().state().rowValue(1), 0.0f);
    }

    // However fast the learner clicks, an answer is checked once: one sound, one change of the
    // mark. Row 2 is answered right first so that a second wrong check would show.
    void doubleClickOnValider_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("barValue");
        QTest::addColumn<double>("note");
        for (const char* how : {"mouse double click", "two quick clicks", "click() twice"}) {
            QTest::addRow("%s, right", how) << how << 5348 << 2.0;
            QTest::addRow("%s, wrong", how) << how << 5347 << 0.5;
        }
    }

    void doubleClickOnValider() {
        QFETCH(QString, how);
        QFETCH(int, barValue);
        QFETCH(double, note);
        PageSix six;
        six.w.view().row(2).stepper->setValue(522);
        six.w.view().row(2).check->click();
        QCOMPARE(six.w.lesson().mark().toDouble(), 1.0);
        six.w.view().row(1).stepper->setValue(barValue);
        const int requests = SoundWindow::instance().requestCount();

        QWidget* button = six.w.view().row(1).check->widget();
        if (how == "mouse double click") {
            realDoubleClick(button);
        } else if (how == "two quick clicks") {
            realClick(button);
            realClick(button);
        } else {
            six.w.view().row(1).check->click();
            six.w.view().row(1).check->click();
        }
        QCOMPARE(SoundWindow::loaded()->requestCount(), requests + 1);
        QCOMPARE(six.w.lesson().mark().toDouble(), note);
        QVERIFY(!six.w.view().row(1).check->enabled());
        QVERIFY(six.w.view().nextButton->enabled());
        QVERIFY(!CalculatorWindow::loaded());
    }

    // The box is modal to the whole program: while it is open the mouse and the keys reach
    // neither the course window nor the calculator, and the key that opened it finishes once it
    // is answered.
    void clicksWhileTheDivisionBoxIsOpen() {
        PageSix six;
        six.w.view().row(1).stepper->setValue(5348);
        CalculatorWindow* calc = CalculatorWindow::loaded();
        QVERIFY(calc);
        for (const char* key : {"C", "5", "/", "0"})
            calc->key(QLatin1String(key))->click();

        bool blocked = false;
        QString stillOpen;
        BoxWatcher watcher([&](QMessageBox* box) {
            const Frozen before = Frozen::of(six);
            QWidget* bar = six.w.view().row(1).stepper->widget();
            realClick(six.w.view().row(1).check->widget());
            realClick(bar, QPoint(bar->width() / 2, 2));
            realClick(bar, QPoint(bar->width() / 2, bar->height() - 3));
            realClick(six.w.view().closeButton->widget());
            realClick(six.w.view().logo->widget());
            realClick(calc->key(QStringLiteral("7"))->widget());
            realClick(calc->key(QStringLiteral("C"))->widget());
            QWindow* course = six.w.form().widget()->windowHandle();
            for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Return, Qt::Key_Space, Qt::Key_Right})
                QTest::keyClick(course, key);
            QTest::keyClick(calc->form().widget()->windowHandle(), Qt::Key_8);
            blocked = Frozen::of(six) == before;
            if (QApplication::activeModalWidget() != box)
                stillOpen = QStringLiteral("the box is no longer the modal window");
        });
        calc->key(QStringLiteral("="))->click();

        QCOMPARE(watcher.opened, 1);
        QVERIFY(blocked);
        QVERIFY2(stillOpen.isEmpty(), qPrintable(stillOpen));
        // The "=" step has run to its end, as it does without a window.
        CalculatorEngine engine;
        engine.cancel();
        engine.digit(5);
        engine.op(QLatin1Char('/'));
        engine.digit(0);
        engine.op(QLatin1Char('='));
        QCOMPARE(CalculatorWindow::loaded(), calc);
        QCOMPARE(calc->readout().caption(), engine.readout());

        // Once the box is answered, the mouse works again.
        const QString readout = calc->readout().caption();
        realClick(calc->key(QStringLiteral("7"))->widget());
        QVERIFY(calc->readout().caption() != readout);
        realClick(six.w.view().row(1).check->widget());
        QVERIFY(six.w.lesson().state().isChecked(Exercise6_1));
        QCOMPARE(six.w.lesson().mark().toDouble(), 1.0);
        QCOMPARE(six.quits, 0);
    }
};

// Run by unreadableCurrentDirectory in a child process whose current directory it cannot read.
class TestInUnreadableDirectory : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::pinScreen(); }

    void answerPageSix() {
        QVERIFY2(!QFileInfo(QStringLiteral(".")).isReadable() ||
                     QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty(),
                 "the current directory can be read");
        const Outcome outcome = ::answerPageSix();
        QCOMPARE(outcome.note, 0.5);
        QVERIFY(outcome.flags[Exercise6_1] && outcome.flags[Exercise6_2]);
        QCOMPARE(outcome.label2, QStringLiteral("53,48 Ohm"));
        QCOMPARE(outcome.label3, QStringLiteral("5,22 Ampère"));
        QCOMPARE(outcome.sound, QStringLiteral("SonMCM.wav"));
        QVERIFY(outcome.navigation);
        QVERIFY(!outcome.calculator);
        QCOMPARE(SoundWindow::loaded()->requestCount(), 2);
    }
};

int main(int argc, char** argv) {
    // A sound that hangs the program fails its test here rather than when ctest gives up.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "60000");
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("LESSON_BADINPUT_CHILD")) {
        TestInUnreadableDirectory child;
        return QTest::qExec(&child, argc, argv);
    }
    TestBadInput test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_badinput.moc"
