#pragma once

#include "attemptstore.h"

#include <QByteArray>

#include <vector>

class QIODevice;

// The attempts as a CSV file that a spreadsheet set to French opens as it is: UTF-8 with a
// byte-order mark, semicolons between fields, decimal commas, dates day first, lines ending in
// CR LF, and fields quoted where they hold a separator, a quote or a line break.
class CsvExporter {
public:
    static QByteArray toCsv(const AttemptStore& store, const std::vector<int>& rows);
    // Returns false when the device could not take it all.
    static bool write(QIODevice& device, const AttemptStore& store, const std::vector<int>& rows);
    // One text field as the file holds it. A name typed by a learner that a spreadsheet would take
    // for a formula ("=…", "+…", "-…", "@…") is kept as text by a leading apostrophe.
    static QString field(const QString& text);
};
