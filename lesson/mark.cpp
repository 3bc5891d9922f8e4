/*
 * Writes a mark held in hundredths as decimal-comma text, and applies costs that stop once the
 * mark is no longer above zero.
 */
#include "mark.h"

#include <cstdlib>

QString Mark::text() const {
    const int whole = std::abs(m_hundredths) / 100;
    const int cents = std::abs(m_hundredths) % 100;
    QString s = m_hundredths < 0 ? QStringLiteral("-") : QString();
    s += QString::number(whole);
    // Decimals are written without a trailing zero: 185 gives "1,85", 1150 gives "11,5" and 600
    // gives "6".
    if (cents % 10 != 0)
        s += QStringLiteral(",%1").arg(cents, 2, 10, QLatin1Char('0'));
    else if (cents != 0)
        s += QStringLiteral(",%1").arg(cents / 10);
    return s;
}

// From 0,3, a cost of 0,5 gives -0,2; at 0 or below, the mark is unchanged.
Mark Mark::afterCost(Mark note, Mark cost) {
    return note.aboveZero() ? note - cost : note;
}

QString Mark::performance(Mark note) {
    return QStringLiteral("Performance : ") + note.text() + QStringLiteral("/20");
}
