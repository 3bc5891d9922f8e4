#include "numbertext.h"

#include <cmath>
#include <QRegularExpression>

QString NumberText::format(double value, int significantDigits) {
    if (!std::isfinite(value))
        return {};
    if (value == 0.0)
        return QStringLiteral("0");
    // Rounded to the digits first: the limits apply to the number as it is shown.
    const QString rounded = QString::number(std::abs(value), 'e', significantDigits - 1);
    const int e = rounded.indexOf(QLatin1Char('e'));
    const int exponent = rounded.mid(e + 1).toInt();
    QString digits = rounded.left(e).remove(QLatin1Char('.'));
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);

    QString s;
    if (exponent >= SmallestOrdinaryExponent && exponent < significantDigits) {
        QString whole;
        QString fraction;
        if (exponent >= 0) {
            whole = digits.left(exponent + 1).leftJustified(exponent + 1, QLatin1Char('0'));
            fraction = digits.mid(exponent + 1);
        } else {
            whole = QStringLiteral("0");
            fraction = QString(-exponent - 1, QLatin1Char('0')) + digits;
        }
        s = fraction.isEmpty() ? whole : whole + QLatin1Char(',') + fraction;
    } else {
        // 1,5E+20, 1E-16
        s = digits.left(1);
        if (digits.size() > 1)
            s += QLatin1Char(',') + digits.mid(1);
        s += QStringLiteral("E%1%2")
                 .arg(QLatin1Char(exponent < 0 ? '-' : '+'))
                 .arg(std::abs(exponent), 2, 10, QLatin1Char('0'));
    }
    return value < 0 ? QLatin1Char('-') + s : s;
}

double NumberText::parse(const QString& text, bool* ok) {
    // The exponent part lets the program read back what format() wrote ("1,5E+20").
    static const QRegularExpression form(QStringLiteral("^-?(\\d+,?\\d*|,\\d+)([eE][+-]?\\d+)?$"));
    const QString t = text.trimmed();
    double value = 0.0;
    bool valid = form.match(t).hasMatch();
    if (valid) {
        value = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        // Too many digits overflow to infinity, which no text can show; an underflow reads as 0.
        valid = std::isfinite(value);
    }
    if (ok)
        *ok = valid;
    return valid ? value : 0.0;
}
