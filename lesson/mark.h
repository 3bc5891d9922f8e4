#pragma once

#include <QString>

// The mark out of 20, kept exactly: every amount the lesson adds or takes off is a whole number of
// hundredths, so the mark is a count of hundredths and sums never drift.
class Mark {
public:
    constexpr Mark() = default;
    static constexpr Mark fromHundredths(int hundredths) { return Mark(hundredths); }
    // A decimal amount such as 0.85, to the nearest hundredth.
    static constexpr Mark of(double points) {
        return Mark(int(points * 100 + (points < 0 ? -0.5 : 0.5)));
    }

    constexpr int hundredths() const { return m_hundredths; }
    // The nearest double: 0.85 for 85 hundredths, equal to the literal 0.85.
    double toDouble() const { return m_hundredths / 100.0; }
    constexpr bool aboveZero() const { return m_hundredths > 0; }

    constexpr Mark operator+(Mark other) const { return Mark(m_hundredths + other.m_hundredths); }
    constexpr Mark operator-(Mark other) const { return Mark(m_hundredths - other.m_hundredths); }
    constexpr bool operator==(Mark other) const { return m_hundredths == other.m_hundredths; }
    constexpr bool operator!=(Mark other) const { return m_hundredths != other.m_hundredths; }
    constexpr bool operator<(Mark other) const { return m_hundredths < other.m_hundredths; }
    constexpr bool operator>(Mark other) const { return m_hundredths > other.m_hundredths; }
    constexpr bool operator<=(Mark other) const { return m_hundredths <= other.m_hundredths; }
    constexpr bool operator>=(Mark other) const { return m_hundredths >= other.m_hundredths; }

    // "0", "6", "1,85", "11,95", "-0,15": a decimal comma and no trailing zeros.
    QString text() const;

    static const Mark WrongAnswerCost;
    static const Mark HintCost;

    // The mark after a cost: taken off only while the mark is above 0, so it may end below 0.
    static Mark afterCost(Mark note, Mark cost);
    // "Performance : 1,85/20".
    static QString performance(Mark note);

private:
    constexpr explicit Mark(int hundredths) : m_hundredths(hundredths) {}

    int m_hundredths = 0;
};

inline constexpr Mark Mark::WrongAnswerCost = Mark::fromHundredths(50);
inline constexpr Mark Mark::HintCost = Mark::fromHundredths(10);
