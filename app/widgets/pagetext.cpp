/*
 * Reads each SVG text element's flattened text with its y attribute, then merges pieces into lines
 * by comparing each piece's y with the y of the line it would join.
 */
#include "pagetext.h"

#include "imagelist.h"

#include <cmath>
#include <QFile>
#include <QXmlStreamReader>

namespace {
struct Piece {
    QString text;
    double y;
};

// Pieces whose baselines are closer than this belong to the same line.
constexpr double SameLine = 12.0;

QList<Piece> readPieces(const QString& svgPath) {
    QList<Piece> pieces;
    QFile file(svgPath);
    // An unreadable file gives no pieces, so no lines and an empty page text.
    if (!file.open(QIODevice::ReadOnly))
        return pieces;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("text"))
            continue;
        // A missing or non-numeric y reads as 0.
        const double y = xml.attributes().value(QLatin1String("y")).toDouble();
        // readElementText with IncludeChildElements takes the <tspan>s along.
        const QString t = xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
        if (!t.isEmpty())
            pieces.append({t, y});
    }
    return pieces;
}
} // namespace

QStringList PageText::lines(const QString& svgPath) {
    QStringList result;
    double lineY = 0;
    for (const Piece& p : readPieces(svgPath)) {
        // The line keeps its first piece's y: pieces at 100, 108 and 115 give two lines, since 108
        // is within 12 of 100 but 115 is 15 away.
        if (!result.isEmpty() && std::abs(p.y - lineY) < SameLine) {
            result.last() += QLatin1Char(' ') + p.text;
            continue;
        }
        result.append(p.text);
        lineY = p.y;
    }
    return result;
}

QString PageText::ofPage(int page) {
    if (page < 1 || page > ImageList::Count)
        return {};
    return lines(ImageList::resourcePath(page)).join(QLatin1Char('\n'));
}
