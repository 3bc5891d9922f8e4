#pragma once

#include "attemptstatistics.h"

#include <QString>

#include <vector>

class QPainter;
class QChart;
class QRectF;

// A printable report: a summary and the charts on the first pages, then the table of attempts,
// its heads repeated on every page. A4 landscape.
class PdfReport {
public:
    struct Content {
        const AttemptStore* store = nullptr;
        std::vector<int> rows; // in the table's order
        QString filter;        // what the table was narrowed to, in words; empty for everything
    };
    // Returns an error in French, or an empty string.
    static QString write(const QString& path, const Content& content);

private:
    static void drawChart(QPainter& painter, QChart* chart, const QRectF& target);
};
