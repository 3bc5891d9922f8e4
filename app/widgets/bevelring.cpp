/*
 * Paints one bevel ring as four one-pixel filled bands inside outer, shrunk by inset.
 */
#include "bevelring.h"

#include <QColor>
#include <QPainter>
#include <QRect>

void paintBevelRing(QPainter& p, const QRect& outer, int inset, const QColor& topLeft,
                    const QColor& bottomRight) {
    const QRect r = outer.adjusted(inset, inset, -inset, -inset);
    // With r at (1,1) sized 8x8, top and left stop at 7 while bottom and right reach 8, so the
    // bottom-right colour takes both far corners.
    p.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), topLeft);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
}
