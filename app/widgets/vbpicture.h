#pragma once

#include "background.h"

#include <functional>
#include <memory>
#include <QFuture>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

class QPainter;

// A picture a control can show: an SVG resource drawn at its own pixel size, or a ready image.
// Copies share the source and its rendered pixels; rendering happens on first paint, at the
// device-pixel ratio of the screen it is painted on, unless prepare() has had it done ahead of need
// on another thread.
class VbPicture {
public:
    VbPicture() = default;
    // pixelSize may be given when it is known, to spare reading the file before it is shown.
    static VbPicture fromSvg(const QString& path, QSize pixelSize = QSize());
    static VbPicture fromImage(const QImage& image);

    // An SVG picture drawn at the given device-pixel ratio (opaque ones as Format_RGB32): what a
    // picture shows unless a copy drawn when the program was built is there (see below).
    static QImage rasterise(const QString& svgPath, QSize pixelSize, qreal devicePixelRatio);
    // Where the build puts the pixels of an SVG picture drawn beforehand at ratio 1, as raw
    // Format_RGB32 rows: start-up shows page 1 from them instead of drawing it.
    static QString prerenderedPath(const QString& svgPath);

    bool isNull() const { return !d; }
    // The picture's own size, in the program's pixels, and the size it is drawn at in widget
    // pixels (smaller on a screen smaller than the lesson's design).
    QSize pixelSize() const;
    QSize paintedSize() const;
    QString source() const;

    // The picture rendered for the given device-pixel ratio (cached until released).
    QPixmap pixmap(qreal devicePixelRatio = 1.0) const;
    // Starts rendering an SVG picture on a worker thread; the next pixmap() at that ratio takes the
    // result (waiting for it if need be) instead of rendering. Nothing for a picture already
    // rendered or being rendered.
    void prepare(qreal devicePixelRatio = 1.0,
                 Background::Urgency urgency = Background::Urgency::Soon) const;
    // Whether a rendering started by prepare() is under way, or done and not yet taken.
    bool isPreparing() const;
    // Runs `then` once, right after the picture is next painted (replacing what was waiting).
    void whenPainted(std::function<void()> then) const;
    // Draws the picture at its painted size with its top-left corner at (x, y) in widget pixels.
    void paint(QPainter& painter, int x, int y) const;
    // Drops the rendered pixels, any rendering under way and what waits for a paint; the next
    // paint renders again.
    void releaseCache() const;
    bool isRendered() const;

    bool operator==(const VbPicture& o) const { return d == o.d; }
    bool operator!=(const VbPicture& o) const { return d != o.d; }

    struct Data;

private:
    std::shared_ptr<Data> d;
};
