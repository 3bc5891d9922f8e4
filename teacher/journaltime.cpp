/*
 * Converts journal timestamps to milliseconds since the epoch. The fixed 24-character UTC form is
 * checked and computed by hand. Any other text falls back to QDateTime's ISO parser, and gives -1
 * when that fails too. Both public overloads go through the same templated helpers, so QStringView
 * and Latin-1 text take the same path.
 */
#include "journaltime.h"

#include <QDateTime>

#include <optional>

namespace {

// Days from 1970-01-01 to a civil date (proleptic Gregorian), after H. Hinnant's algorithm.
qint64 daysFromCivil(int y, int m, int d) {
    // Moves January and February to the end of the previous year so the leap day comes last and
    // days count from March.
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Example: 1970-01-01 gives y = 1969, era 4, yoe 369, doy 306, doe 135080, and 4 × 146097 +
    // 135080 − 719468 = 0.
    return qint64(era) * 146097 + doe - 719468;
}

// The digits at [from, from + count), or -1.
template <typename Text> int digits(Text text, int from, int count) {
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const int c = text[i].unicode();
        // A single non-digit makes the whole field -1, which the range checks in parseUsual then
        // reject.
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The usual form, or nothing.
template <typename Text> std::optional<qint64> parseUsual(Text text) {
    // 2026-12-13T14:05:09.123Z
    const auto at = [&text](int i) { return char16_t(text[i].unicode()); };
    if (text.size() == 24 && at(4) == u'-' && at(7) == u'-' && at(10) == u'T' && at(13) == u':' &&
        at(16) == u':' && at(19) == u'.' && at(23) == u'Z') {
        const int y = digits(text, 0, 4), mo = digits(text, 5, 2), d = digits(text, 8, 2);
        const int h = digits(text, 11, 2), mi = digits(text, 14, 2), s = digits(text, 17, 2);
        const int ms = digits(text, 20, 3);
        // If any field fails its check, the function returns nothing and the caller falls back to
        // QDateTime.
        if (y >= 0 && mo >= 1 && mo <= 12 && d >= 1 && d <= 31 && h >= 0 && h < 24 && mi >= 0 &&
            mi < 60 && s >= 0 && s < 61 && ms >= 0)
            return ((daysFromCivil(y, mo, d) * 24 + h) * 60 + mi) * 60000 + s * 1000 + ms;
    }
    return std::nullopt;
}

qint64 parseOther(const QString& text) {
    const QDateTime t = QDateTime::fromString(text, Qt::ISODateWithMs);
    return t.isValid() ? t.toMSecsSinceEpoch() : -1;
}

} // namespace

qint64 JournalTime::parse(QStringView text) {
    const std::optional<qint64> usual = parseUsual(text);
    // The fallback needs a QString, so the text is copied only when the hand parser gave up.
    return usual ? *usual : parseOther(text.toString());
}

qint64 JournalTime::parse(QLatin1StringView text) {
    const std::optional<qint64> usual = parseUsual(text);
    return usual ? *usual : parseOther(QString(text));
}
