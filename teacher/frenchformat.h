#pragma once

#include "attempt.h"

#include <QString>

// How the view writes its values, in French: decimal commas, day before month, local time.
class FrenchFormat {
public:
    // "14,25", "-0,15", "20": as the lesson shows the mark.
    static QString mark(int hundredths);
    // "13/12/2026 15:05" in local time.
    static QString dateTime(qint64 msecs);
    static QString date(qint64 msecs);
    // "25 min 03 s", "1 h 02 min"; empty when unknown.
    static QString duration(qint64 msecs);
    // "0:25:03", which spreadsheets read as a duration.
    static QString clockDuration(qint64 msecs);
    static QString ending(Ending ending);
    // "juste", "faux avec aide", or empty when the exercise was not answered.
    static QString answer(Answer answer, bool helped);
    // A percentage with a decimal comma: "42,5 %".
    static QString percent(double ratio);
};
