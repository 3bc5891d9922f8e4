#include "screenscaling.h"

#include <algorithm>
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
    // QT_SCALE_FACTOR multiplies every screen's own factor; the screen's own replaces what the
    // platform derives from its DPI.
    bool ok = false;
    double global = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    if (!ok || global <= 0)
        global = 1.0;
    QHighDpiScaling::setScreenFactor(screen, wanted / global);
    return screen->devicePixelRatio();
}
