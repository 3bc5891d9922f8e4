/*
 * Turns a --screen WxH argument into environment settings that Qt reads when the application
 * object is made: a scale factor never below 1 from ScreenScaling, and, only on the offscreen
 * platform, a JSON screen description of the device size that the platform option then points to.
 * fromArguments must therefore run before the QApplication exists, and logical() divides the
 * device size by the same factor.
 */
#include "benchscreen.h"

#include "screenscaling.h"

#include <cmath>
#include <cstring>
#include <QByteArray>
#include <QDir>
#include <QList>
#include <QTemporaryFile>

BenchScreen BenchScreen::fromArguments(int argc, char* argv[]) {
    BenchScreen s;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--screen") != 0)
            continue;
        const QByteArray size(argv[i + 1]);
        // A value without both a usable width and height, such as "1920", leaves the default size;
        // a later --screen overrides an earlier one.
        const QSize asked(size.split('x').value(0).toInt(), size.split('x').value(1).toInt());
        if (!asked.isEmpty())
            s.m_device = asked;
    }
    // Enlarging only: on a screen smaller than the design the toolkit layer shrinks the lesson.
    s.m_factor = std::max(1.0, ScreenScaling::factorFor(s.m_device));
    qputenv("QT_SCALE_FACTOR", QByteArray::number(s.m_factor, 'g', 10));
    s.sizeOffscreenScreen();
    return s;
}

// Qt's offscreen platform reads its screens from a file named in the platform's options.
void BenchScreen::sizeOffscreenScreen() const {
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen")
        return;
    // Static, so the file outlives this call and stays on disk until the program ends, after Qt
    // has read it.
    static QTemporaryFile config(QDir::tempPath() + QStringLiteral("/bench-screen-XXXXXX.json"));
    if (!config.open())
        return;
    config.write(QStringLiteral(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": %1,)"
                                R"( "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96}]})")
                     .arg(m_device.width())
                     .arg(m_device.height())
                     .toUtf8());
    config.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
}

QSize BenchScreen::logical() const {
    // For example 3840 × 2160 at factor 2 gives 1920 × 1080, each side rounded to the nearest
    // pixel.
    return QSize(int(std::lround(m_device.width() / m_factor)),
                 int(std::lround(m_device.height() / m_factor)));
}

QString BenchScreen::name() const {
    return QStringLiteral("%1×%2").arg(m_device.width()).arg(m_device.height());
}
