/*
 * Converts twips to widget pixels and back with the screen's twips-per-pixel and drawing scale;
 * for example, 1440 twips at 15 twips per pixel is 96 pixels at scale 1 and 72 at scale 0.75.
 * current() hands out the installed metrics, else a function-static DesktopScreenMetrics built on
 * first use. rereadDesktop() rebuilds that object in place, so references taken from current() see
 * the new screen.
 */
#include "screenmetrics.h"

#include "screenscaling.h"

#include <cmath>
#include <QGuiApplication>
#include <QScreen>

namespace {
const ScreenMetrics* g_installed = nullptr;

// 1440 twips make an inch; a 96 dpi screen has 15 twips per pixel.
float twipsPerPixel(qreal dpi) {
    // Rounded to two decimals: 120 dpi gives 12, and 110 dpi gives 13.09. A DPI of zero or less
    // falls back to 15, the 96 dpi value.
    return dpi > 0 ? float(std::round(1440.0 / dpi * 100.0) / 100.0) : 15.0f;
}
} // namespace

int ScreenMetrics::toPixelsX(float twips) const {
    return int(std::lround(double(twips) / double(twipsPerPixelX()) * drawingScale()));
}

int ScreenMetrics::toPixelsY(float twips) const {
    return int(std::lround(double(twips) / double(twipsPerPixelY()) * drawingScale()));
}

float ScreenMetrics::toTwipsX(double widgetPixels) const {
    return float(widgetPixels / drawingScale() * double(twipsPerPixelX()));
}

float ScreenMetrics::toTwipsY(double widgetPixels) const {
    return float(widgetPixels / drawingScale() * double(twipsPerPixelY()));
}

namespace {
DesktopScreenMetrics& desktop() {
    static DesktopScreenMetrics metrics;
    return metrics;
}
} // namespace

const ScreenMetrics& ScreenMetrics::current() {
    if (g_installed)
        return *g_installed;
    return desktop();
}

void ScreenMetrics::rereadDesktop() {
    desktop() = DesktopScreenMetrics();
}

void ScreenMetrics::install(const ScreenMetrics* metrics) {
    // The pointer is only stored, so the caller must keep the metrics alive until it installs
    // nullptr.
    g_installed = metrics;
}

DesktopScreenMetrics::DesktopScreenMetrics() {
    const QScreen* screen = ScreenScaling::lessonScreen();
    if (!screen) {
        // Without a screen the design size is used, with the defaults of 15 twips per pixel, scale
        // 1 and origin (0, 0).
        m_pixels = QSize(DesignWidth, DesignHeight);
        return;
    }
    m_scale = ScreenScaling::drawingScale();
    const QSize qtPixels = screen->geometry().size();
    // Rounded up: a window of the screen's size reaches its last pixel.
    m_pixels = QSize(int(std::ceil(qtPixels.width() / m_scale - 1e-6)),
                     int(std::ceil(qtPixels.height() / m_scale - 1e-6)));
    m_origin = screen->geometry().topLeft();
    m_tx = twipsPerPixel(screen->logicalDotsPerInchX());
    m_ty = twipsPerPixel(screen->logicalDotsPerInchY());
}
