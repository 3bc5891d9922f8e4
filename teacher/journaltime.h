#pragma once

#include <QLatin1StringView>
#include <QStringView>

// The journal's times: UTC ISO 8601 with milliseconds ("2026-12-13T14:05:09.123Z"). A journal of a
// school's years holds hundreds of thousands of them, so the usual form is read by hand; any other
// ISO form goes through QDateTime.
class JournalTime {
public:
    // Milliseconds since the epoch, or -1 when the text is no time.
    static qint64 parse(QStringView text);
    static qint64 parse(QLatin1StringView text);
};
