#include "screenscaling.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <QGuiApplication>
#include <qpa/qplatformscreen.h>
#include <QScreen>
#include <QtGui/private/qhighdpiscaling_p.h>

double ScreenScaling::factorFor(QSize devicePixels) {
    if (devicePixels.isEmpty())
        return 1.0;
    return std::min(double(devicePixels.width()) / ScreenMetrics::DesignWidth,
                    double(devicePixels.height()) / ScreenMetrics::DesignHeight);
}

namespace {
double g_drawingScale = 1.0;
// What Qt takes when nothing says otherwise.
constexpr int DefaultCursorSize = 24;

// The window system's own cursors (the arrow, the text beam) are read at the size the environment
// asks for when they are first used: they are made as large as the rest of the lesson.
void scaleCursors(double factor) {
    if (factor == 1.0)
        return;
    bool ok = false;
    int size = qEnvironmentVariableIntValue("XCURSOR_SIZE", &ok);
    if (!ok || size <= 0)
        size = DefaultCursorSize;
    qputenv("XCURSOR_SIZE", QByteArray::number(int(std::lround(size * factor))));
}
} // namespace

double ScreenScaling::drawingScale() {
    return g_drawingScale;
}

double ScreenScaling::lessonScale() {
    const QScreen* screen = qGuiApp ? lessonScreen() : nullptr;
    return (screen ? screen->devicePixelRatio() : 1.0) * g_drawingScale;
}

bool ScreenScaling::enabled() {
    return qEnvironmentVariable("LESSON_SCALING")
               .compare(QLatin1String("off"), Qt::CaseInsensitive) != 0;
}

QScreen* ScreenScaling::lessonScreen() {
    return QGuiApplication::primaryScreen();
}

double ScreenScaling::apply() {
    QScreen* screen = lessonScreen();
    if (!screen || !screen->handle())
        return 1.0;
    // The factor is set through Qt's private scaling interface, whose layout is that of the Qt the
    // program was built with: with another Qt the screen keeps the platform's scaling.
    if (!enabled() || std::strcmp(qVersion(), QT_VERSION_STR) != 0)
        return screen->devicePixelRatio();
    const double wanted = factorFor(screen->handle()->geometry().size());
    const double byQt = std::max(wanted, 1.0);
    g_drawingScale = wanted / byQt;
    // QT_SCALE_FACTOR multiplies every screen's own factor; the screen's own replaces what the
    // platform derives from its DPI.
    bool ok = false;
    double global = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    if (!ok || global <= 0)
        global = 1.0;
    QHighDpiScaling::setScreenFactor(screen, byQt / global);
    scaleCursors(wanted);
    return screen->devicePixelRatio();
}
