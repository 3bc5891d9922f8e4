#include "numbertext.h"

#include <QRegularExpression>
#include <cmath>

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
    static const QRegularExpression form(QStringLiteral("^-?(\\d+,?\\d*|,\\d+)$"));
    const QString t = text.trimmed();
    const bool valid = form.match(t).hasMatch();
    if (ok)
        *ok = valid;
    if (!valid)
        return 0.0;
    QString c = t;
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    if (c.endsWith(QLatin1Char('.')))
        c.chop(1);
    if (c.startsWith(QLatin1String("-.")))
        c.insert(1, QLatin1Char('0'));
    else if (c.startsWith(QLatin1Char('.')))
        c.prepend(QLatin1Char('0'));
    return c.toDouble();
}
