#pragma once

#include <memory>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

class QPainter;

// A picture a control can show: an SVG resource drawn at its own pixel size, or a ready image.
// Copies share the source and its rendered pixels; rendering happens on first paint, at the
// device-pixel ratio of the screen it is painted on.
class VbPicture {
public:
    VbPicture() = default;
    // pixelSize may be given when it is known, to spare reading the file before it is shown.
    static VbPicture fromSvg(const QString& path, QSize pixelSize = QSize());
    static VbPicture fromImage(const QImage& image);

    bool isNull() const { return !d; }
    QSize pixelSize() const;
    QString source() const;

    // The picture rendered for the given device-pixel ratio (cached until released).
    QPixmap pixmap(qreal devicePixelRatio = 1.0) const;
    // Draws the picture with its top-left corner at (x, y) in logical pixels.
    void paint(QPainter& painter, int x, int y) const;
    // Drops the rendered pixels; the next paint renders again.
    void releaseCache() const;
    bool isRendered() const;

    bool operator==(const VbPicture& o) const { return d == o.d; }
    bool operator!=(const VbPicture& o) const { return d != o.d; }

    struct Data;

private:
    std::shared_ptr<Data> d;
};
