/*
 * Order statistics, /proc/self/status reading and Markdown table rows for the benchmark programs;
 * times come in as nanoseconds and leave as milliseconds.
 */
#include "benchstats.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace BenchStats {

double medianMs(std::vector<qint64> ns) {
    if (ns.empty())
        return 0;
    const size_t mid = ns.size() / 2;
    // The copy is partially ordered; for an even size the other middle value is the largest of the
    // lower half, so {4, 1, 3, 2} ns gives (3 + 2) / 2 = 2.5 ns.
    std::nth_element(ns.begin(), ns.begin() + long(mid), ns.end());
    double median = double(ns[mid]);
    if (ns.size() % 2 == 0)
        median = (median + double(*std::max_element(ns.begin(), ns.begin() + long(mid)))) / 2;
    return median / 1e6;
}

double worstMs(const std::vector<qint64>& ns) {
    return ns.empty() ? 0 : double(*std::max_element(ns.begin(), ns.end())) / 1e6;
}

long statusKb(const char* field) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char line[256];
    long kb = -1;
    const size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f)) {
        // The colon test keeps a field from matching a longer name that it prefixes; strtol skips
        // the spaces before the number.
        if (std::strncmp(line, field, n) == 0 && line[n] == ':') {
            kb = std::strtol(line + n + 1, nullptr, 10);
            break;
        }
    }
    std::fclose(f);
    return kb;
}

void row(const QString& figure, const QString& target, const QString& measured,
         std::optional<bool> met) {
    const char* verdict = !met ? "" : *met ? "yes" : "**no**";
    std::printf("| %s | %s | %s | %s |\n", qPrintable(figure), qPrintable(target),
                qPrintable(measured), verdict);
    std::fflush(stdout);
}

QString ms(double milliseconds) {
    // Two decimals below 10 ms and one above: 3.456 gives "3.46 ms", 123.46 gives "123.5 ms".
    return QStringLiteral("%1 ms").arg(milliseconds, 0, 'f', milliseconds < 10 ? 2 : 1);
}

QString mb(long kilobytes) {
    return QStringLiteral("%1 MB").arg(double(kilobytes) / 1024.0, 0, 'f', 1);
}

} // namespace BenchStats
