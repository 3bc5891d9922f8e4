#pragma once

class QColor;
class QPainter;
class QRect;

// One ring of a 3-D border, `inset` pixels in from the edge of `outer`: its top and left sides in
// one colour, then its bottom and right sides in another, over the corners they share. Each side
// is a band one pixel wide, filled rather than stroked: a filled band covers the device pixels
// between its edges at any scale, where a 1-pixel pen whose edge falls between device pixels may
// miss the last column or row.
void paintBevelRing(QPainter& p, const QRect& outer, int inset, const QColor& topLeft,
                    const QColor& bottomRight);
