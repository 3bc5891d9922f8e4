#pragma once

#include <QString>
#include <QStringList>

// The words of a page image, read from its SVG text in document order: what a screen reader says
// for a page, and what tests read to check that a page states its data.
class PageText {
public:
    // One entry per line of the page: text pieces on about the same baseline (a subscript beside
    // its letter, a label beside its value) are joined with a space.
    static QStringList lines(const QString& svgPath);
    // The whole text of page n (1..21), lines joined by newlines; "" for a page without image.
    static QString ofPage(int page);
};
