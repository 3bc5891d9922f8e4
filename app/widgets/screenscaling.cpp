#include "screenscaling.h"

#include "designscreen.h"

#include <algorithm>
#include <cmath>
#include <QGuiApplication>
#include <QScreen>

namespace {
double g_drawingScale = 1.0;
// The lesson's screen as the last fit found it.
QRect g_fittedGeometry;
double g_fittedRatio = 0;
// The monitor prepare() was told about, to read its device pixels exactly once Qt shows it.
QByteArray g_preparedName;
QSize g_preparedPixels;
// What Qt takes when nothing says otherwise.
constexpr int DefaultCursorSize = 24;
// How far below the fit factor a factor that reaches the screen's edges is looked for.
constexpr int EdgeSteps = 400;
constexpr double EdgeStep = 1e-5;
// Factors are whole numbers of these: exact in single precision for any factor below 256.
constexpr double RatioSteps = 65536.0;
// A drawing scale this near 1 is 1: the toolkit then draws at Qt's pixels, as it was designed.
constexpr double ScaleTolerance = 1e-3;

// Qt rounds a screen's logical size to whole pixels, and a window's device size from that: a
// window as large as the screen must reach the screen's last device pixel.
bool reachesEdge(int devicePixels, double factor) {
    const long logical = std::lround(devicePixels / factor);
    return std::lround(double(logical) * factor) >= devicePixels;
}

double fitFactor(QSize devicePixels) {
    return std::min(double(devicePixels.width()) / DesignScreen::Width,
                    double(devicePixels.height()) / DesignScreen::Height);
}

// The factor QT_SCALE_FACTOR applies to every screen, which the screen's own multiplies.
double globalFactor() {
    bool ok = false;
    const double global = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok && global > 0 ? global : 1.0;
}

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

double ScreenScaling::factorFor(QSize devicePixels) {
    if (devicePixels.isEmpty())
        return 1.0;
    const double fit = fitFactor(devicePixels);
    for (int step = 0; step < EdgeSteps; ++step) {
        // Qt keeps a window's ratio in single precision: a factor it holds exactly is the same
        // ratio wherever it is read, and pictures drawn ahead at it are used as they are.
        const double f = std::floor(fit * (1.0 - step * EdgeStep) * RatioSteps) / RatioSteps;
        if (reachesEdge(devicePixels.width(), f) && reachesEdge(devicePixels.height(), f))
            return f;
    }
    return fit;
}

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

void ScreenScaling::prepare(const QByteArray& monitorName, QSize devicePixels) {
    if (!enabled() || devicePixels.isEmpty())
        return;
    g_preparedName = monitorName;
    g_preparedPixels = devicePixels;
    const double wanted = factorFor(devicePixels);
    const double screenFactor = std::max(wanted, 1.0) / globalFactor();
    if (qFuzzyCompare(screenFactor, 1.0)) {
        // Qt takes a screen factor of 1 as none and derives one from the DPI (Xft.dpi): the
        // factor stays 1 only without that derivation, and the text at the design's 96 dpi.
        qunsetenv("QT_SCREEN_SCALE_FACTORS");
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        qputenv("QT_FONT_DPI", "96");
    } else {
        // With the derivation off Qt would divide the DPI by the factor, and the text shrink.
        qunsetenv("QT_ENABLE_HIGHDPI_SCALING");
        const QByteArray factor = QByteArray::number(screenFactor, 'g', 12);
        qputenv("QT_SCREEN_SCALE_FACTORS",
                monitorName.isEmpty() ? factor : monitorName + '=' + factor);
    }
    scaleCursors(wanted);
}

QSize ScreenScaling::devicePixels(const QScreen* screen) {
    if (!g_preparedName.isEmpty() && screen->name().toLatin1() == g_preparedName &&
        screen->geometry().size() ==
            (QSizeF(g_preparedPixels) / screen->devicePixelRatio()).toSize())
        return g_preparedPixels;
    return (QSizeF(screen->geometry().size()) * screen->devicePixelRatio()).toSize();
}

double ScreenScaling::apply() {
    const QScreen* screen = lessonScreen();
    if (!screen)
        return 1.0;
    const double ratio = screen->devicePixelRatio();
    g_fittedGeometry = screen->geometry();
    g_fittedRatio = ratio;
    g_drawingScale = 1.0;
    if (enabled()) {
        const double scale = factorFor(devicePixels(screen)) / ratio;
        if (std::abs(scale - 1.0) > ScaleTolerance)
            g_drawingScale = scale;
    }
    return ratio;
}

bool ScreenScaling::refit() {
    const QScreen* screen = lessonScreen();
    if (!screen ||
        (screen->geometry() == g_fittedGeometry && screen->devicePixelRatio() == g_fittedRatio))
        return false;
    apply();
    return true;
}
