/*
 * Turns the journal's raw values into the French text the view shows: marks through Mark, epoch
 * milliseconds as day-first local dates, durations in two styles, endings, answers, and
 * percentages with a decimal comma. Every function is static and keeps no state, so they can be
 * called in any order.
 */
#include "frenchformat.h"

#include "mark.h"

#include <QDateTime>

QString FrenchFormat::mark(int hundredths) {
    return Mark::fromHundredths(hundredths).text();
}

QString FrenchFormat::dateTime(qint64 msecs) {
    return QDateTime::fromMSecsSinceEpoch(msecs).toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

QString FrenchFormat::date(qint64 msecs) {
    return QDateTime::fromMSecsSinceEpoch(msecs).toString(QStringLiteral("dd/MM/yyyy"));
}

QString FrenchFormat::duration(qint64 msecs) {
    if (msecs < 0)
        return {};
    const qint64 seconds = msecs / 1000;
    // Example: 3 783 000 ms is 3783 s, so h = 1, m = 3, s = 3 and the text is "1 h 03 min"; once
    // there is an hour the seconds are dropped.
    const qint64 h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    if (h > 0)
        return QStringLiteral("%1 h %2 min").arg(h).arg(m, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1 min %2 s").arg(m).arg(s, 2, 10, QLatin1Char('0'));
}

QString FrenchFormat::clockDuration(qint64 msecs) {
    if (msecs < 0)
        return {};
    const qint64 seconds = msecs / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString FrenchFormat::ending(Ending ending) {
    switch (ending) {
    case Ending::Finished:
        return QStringLiteral("terminée");
    case Ending::Closed:
        return QStringLiteral("fermée avant la fin");
    // Open falls through to "jamais fermée", and so does any value outside the listed cases.
    case Ending::Open:
        break;
    }
    return QStringLiteral("jamais fermée");
}

QString FrenchFormat::answer(Answer answer, bool helped) {
    QString word;
    if (answer == Answer::Right)
        word = QStringLiteral("juste");
    else if (answer == Answer::Wrong)
        word = QStringLiteral("faux");
    else
        return helped ? QStringLiteral("aide, pas de réponse") : QString();
    return helped ? word + QStringLiteral(" avec aide") : word;
}

QString FrenchFormat::percent(double ratio) {
    // Example: 0.425 becomes "42.5" with one decimal, then "42,5 %".
    return QString::number(ratio * 100, 'f', 1).replace(u'.', u',') + QStringLiteral(" %");
}
