#pragma once

#include <optional>
#include <QString>
#include <vector>

// Small helpers the benchmark programs share: order statistics, memory of the process, and the
// rows of the result table.
namespace BenchStats {

double medianMs(std::vector<qint64> nanoseconds);
double worstMs(const std::vector<qint64>& nanoseconds);

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"), or -1.
long statusKb(const char* field);

// One row of the result table: | figure | target | measured | verdict |. A row without a limit
// is reported only.
void row(const QString& figure, const QString& target, const QString& measured,
         std::optional<bool> met = std::nullopt);
QString ms(double milliseconds);
QString mb(long kilobytes);

} // namespace BenchStats
