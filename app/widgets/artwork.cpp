#include "artwork.h"

#include "screenscaling.h"
#include "svgiconengine.h"

#include <cmath>

#include <QCoreApplication>

namespace Artwork {

namespace {
// Sizes are given so that nothing is read before a picture is shown.
VbPicture svg(const char* name, QSize size) {
    return VbPicture::fromSvg(QStringLiteral(":/%1").arg(QLatin1String(name)), size);
}

// Made once, at first use, and given back before the application goes: pixmaps and cursors
// cannot outlive it.
template <typename T, typename Make> const T& keptUntilExit(Make make) {
    static T* kept = nullptr;
    if (!kept) {
        kept = new T(make());
        qAddPostRoutine([] {
            delete kept;
            kept = nullptr;
        });
    }
    return *kept;
}

QIcon icon(const char* name) {
    return QIcon(new SvgIconEngine(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name)),
                                   {{16, 16}, {24, 24}, {32, 32}, {48, 48}}));
}
} // namespace

VbPicture logo() {
    return svg("icons/logo.svg", {26, 26});
}
VbPicture dataCard() {
    return svg("pictures/datacard.svg", {300, 85});
}
VbPicture result119() {
    return svg("pictures/result119.svg", {125, 30});
}
VbPicture result106() {
    return svg("pictures/result106.svg", {128, 32});
}
VbPicture voltageDrop() {
    return svg("pictures/voltagedrop.svg", {614, 134});
}
VbPicture wordmark() {
    return svg("icons/wordmark.svg", {180, 46});
}
// Icons are shared, so each size is drawn once for the whole program.
QIcon windowIcon() {
    return keptUntilExit<QIcon>([] { return icon("window"); });
}
QIcon calculatorIcon() {
    return keptUntilExit<QIcon>([] { return icon("calculator"); });
}
QIcon arrowLeft() {
    return keptUntilExit<QIcon>([] { return icon("arrow_left"); });
}
QIcon arrowRight() {
    return keptUntilExit<QIcon>([] { return icon("arrow_right"); });
}

// The X server takes a cursor's pixels and hot spot as they are: both are given for the lesson's
// scale on its screen.
QCursor handCursor() {
    return keptUntilExit<QCursor>([] {
        const double scale = ScreenScaling::lessonScale();
        const auto scaled = [scale](int pixels) { return int(std::lround(pixels * scale)); };
        QPixmap hand = icon("hand").pixmap(QSize(scaled(32), scaled(32)), 1.0);
        hand.setDevicePixelRatio(1.0);
        return QCursor(hand, scaled(12), scaled(1));
    });
}

} // namespace Artwork
