// Started without a usable display, the program says so in French and ends with status 2, whether
// no display is named, an empty one is named, the one named cannot be reached or it never answers;
// Qt's own abort (status 134, « Reinstalling the application may fix this problem ») never shows.
#include <csignal>
#include <cstring>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// A display number no X server answers on.
QString unusedDisplay() {
    for (int n = 97; n < 200; ++n) {
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) &&
            !QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            return QStringLiteral(":%1").arg(n);
    }
    return QStringLiteral(":199");
}

QString socketOf(const QString& display) {
    return QStringLiteral("/tmp/.X11-unix/X") + display.mid(1);
}

// Runs the program with DISPLAY naming `display` and no other display or platform; checks that it
// refuses the display as unusable.
void expectRefusal(const QStringList& set, const QStringList& unset) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& name : unset)
        env.remove(name);
    for (const QString& pair : set)
        env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    QProcess program;
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(QDir::tempPath());
    program.start(QStringLiteral(LESSON_PROGRAM), {});
    const bool ended = program.waitForFinished(60000);
    if (!ended) {
        program.kill();
        program.waitForFinished();
    }
    QVERIFY2(ended, "the program still waits for the display");
    const QString err = QString::fromUtf8(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 2);
    QVERIFY2(err.contains(QStringLiteral("aucun affichage graphique n’est disponible")),
             qPrintable(err));
    QVERIFY2(!err.contains(QLatin1String("Reinstalling")), qPrintable(err));
}

// A socket that listens at `path` and never accepts: connections wait in its queue. -1 on failure.
int silentSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::strncpy(address.sun_path, name.constData(), sizeof(address.sun_path) - 1);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(fd, 8) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

const QStringList allDisplays = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
} // namespace

class TestDisplay : public QObject {
    Q_OBJECT

private slots:
    void noUsableDisplay_data() {
        QTest::addColumn<QStringList>("set");   // NAME=value
        QTest::addColumn<QStringList>("unset"); // NAME
        const QStringList& all = allDisplays;
        QTest::newRow("no display named") << QStringList() << all;
        QTest::newRow("DISPLAY set but empty") << QStringList{"DISPLAY="} << all;
        QTest::newRow("DISPLAY naming no server")
            << QStringList{QStringLiteral("DISPLAY=") + unusedDisplay()} << all;
        QTest::newRow("empty WAYLAND_DISPLAY and DISPLAY")
            << QStringList{"DISPLAY=", "WAYLAND_DISPLAY="} << all;
        QTest::newRow("the X platform asked for, no server")
            << QStringList{QStringLiteral("DISPLAY=") + unusedDisplay(), "QT_QPA_PLATFORM=xcb"}
            << all;
    }

    void noUsableDisplay() {
        QFETCH(QStringList, set);
        QFETCH(QStringList, unset);
        expectRefusal(set, unset);
    }

    // A display that takes the connection and never answers: an X server stopped with SIGSTOP,
    // and a socket that accepts and says nothing.
    void silentDisplay_data() {
        QTest::addColumn<bool>("stoppedServer");
        QTest::newRow("X server stopped") << true;
        QTest::newRow("socket that accepts and stays silent") << false;
    }

    void silentDisplay() {
        QFETCH(bool, stoppedServer);
        const QString display = unusedDisplay();
        if (!QDir().mkpath(QStringLiteral("/tmp/.X11-unix")))
            QSKIP("cannot make /tmp/.X11-unix");
        QProcess server;
        int silent = -1;
        if (stoppedServer) {
            if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
                QSKIP("needs Xvfb (package xvfb)");
            server.start(QStringLiteral("Xvfb"),
                         {display, QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            QVERIFY(server.waitForStarted());
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socketOf(display)), 20000);
            ::kill(pid_t(server.processId()), SIGSTOP);
        } else {
            // The connection is taken into the listening queue: nothing is ever read or written.
            silent = silentSocket(socketOf(display));
            QVERIFY2(silent >= 0, std::strerror(errno));
        }
        expectRefusal({QStringLiteral("DISPLAY=") + display}, allDisplays);
        if (silent >= 0) {
            ::close(silent);
            QFile::remove(socketOf(display));
        }
        if (stoppedServer) {
            ::kill(pid_t(server.processId()), SIGCONT);
            server.terminate();
            server.waitForFinished();
        }
    }
};

QTEST_GUILESS_MAIN(TestDisplay)
#include "tst_display.moc"
