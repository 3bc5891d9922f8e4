#pragma once

#include "designscreen.h"

#include <QPoint>
#include <QSize>

// Where the screen's size and its twips-per-pixel factors come from. The program reads them through
// ScreenMetrics::current(); tests install a FixedScreenMetrics to pin a known screen.
//
// The program works in the pixels of a screen at least as large as the lesson's 1024 x 768 design:
// a larger screen is enlarged by Qt's own scaling (ScreenScaling), so Qt's logical pixels are the
// program's. What Qt does not scale is drawn here: a smaller screen, which Qt's widgets cannot be
// scaled down to, and a screen that changed after start, whose ratio Qt keeps. Twips become more
// or fewer widget pixels, and fonts and pictures follow (drawingScale()).
class ScreenMetrics {
public:
    virtual ~ScreenMetrics() = default;

    // The size of the lesson's screen in the pixels the program works in, and where its top-left
    // corner lies on the desktop (in Qt's coordinates).
    virtual QSize pixelSize() const = 0;
    virtual QPoint origin() const { return {}; }
    virtual float twipsPerPixelX() const = 0;
    virtual float twipsPerPixelY() const = 0;
    // Widget pixels per pixel of the program: 1 unless the screen is smaller than the design or
    // changed after start.
    virtual double drawingScale() const { return 1.0; }

    float widthTwips() const { return float(pixelSize().width()) * twipsPerPixelX(); }
    float heightTwips() const { return float(pixelSize().height()) * twipsPerPixelY(); }

    // The lesson was drawn for a 1024 x 768 screen. The windows it places at fixed points of the
    // screen stand at those points of that area, centred on this screen: here is its top-left
    // corner, in twips.
    static constexpr int DesignWidth = DesignScreen::Width;
    static constexpr int DesignHeight = DesignScreen::Height;
    float designAreaLeft() const {
        return float(pixelSize().width() - DesignWidth) / 2 * twipsPerPixelX();
    }
    float designAreaTop() const {
        return float(pixelSize().height() - DesignHeight) / 2 * twipsPerPixelY();
    }

    // Horizontal and vertical twips to whole widget pixels, the one place where rounding happens,
    // and widget pixels back to twips.
    int toPixelsX(float twips) const;
    int toPixelsY(float twips) const;
    float toTwipsX(double widgetPixels) const;
    float toTwipsY(double widgetPixels) const;

    // The metrics in force: the installed ones, else the primary screen's.
    static const ScreenMetrics& current();
    // Installs metrics (not owned); nullptr goes back to the primary screen.
    static void install(const ScreenMetrics* metrics);
    // Reads the primary screen again, after it changed.
    static void rereadDesktop();
};

// A screen of a given pixel size and density, for tests and benchmarks.
class FixedScreenMetrics : public ScreenMetrics {
public:
    FixedScreenMetrics(QSize pixels, float twipsPerPixelX, float twipsPerPixelY,
                       double drawingScale = 1.0)
        : m_pixels(pixels), m_tx(twipsPerPixelX), m_ty(twipsPerPixelY), m_scale(drawingScale) {}
    QSize pixelSize() const override { return m_pixels; }
    float twipsPerPixelX() const override { return m_tx; }
    float twipsPerPixelY() const override { return m_ty; }
    double drawingScale() const override { return m_scale; }

private:
    QSize m_pixels;
    float m_tx;
    float m_ty;
    double m_scale;
};

// The lesson's screen (the primary one), read when first asked for and after it changes.
class DesktopScreenMetrics : public ScreenMetrics {
public:
    DesktopScreenMetrics();
    QSize pixelSize() const override { return m_pixels; }
    QPoint origin() const override { return m_origin; }
    float twipsPerPixelX() const override { return m_tx; }
    float twipsPerPixelY() const override { return m_ty; }
    double drawingScale() const override { return m_scale; }

private:
    QSize m_pixels;
    QPoint m_origin;
    float m_tx = 15.0f;
    float m_ty = 15.0f;
    double m_scale = 1.0;
};
