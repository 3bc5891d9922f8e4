#include "numbertext.h"

#include <cmath>
#include <QRegularExpression>

QString NumberText::format(double value, int significantDigits) {
    if (!std::isfinite(value))
        return {};
    if (value == 0.0)
        return QStringLiteral("0");
    QString s = QString::number(value, 'g', significantDigits);
    const int e = s.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        // 1.5e+20 -> 1,5E+20
        QString mantissa = s.left(e);
        QString exponent = s.mid(e + 1);
        s = mantissa + QLatin1Char('E') + exponent;
    }
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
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
