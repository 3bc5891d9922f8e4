// The teacher's view on a school's years of results: one journal of 100,000 attempts, every one
// walked as a lesson writes it (pages, checks, helps). Times the window opening it, filters
// applied from the filter bar (table, statistics and charts), and the CSV export of every row.
//
//   bench_teacherview [--attempts N] [--journal PATH] [--runs R]
//
// The journal is made once and kept (default: teacher-bench-N.sqlite in the current folder).
#include "attempttablemodel.h"
#include "benchstats.h"
#include "csvexporter.h"
#include "filterbar.h"
#include "journalfixture.h"
#include "journalreader.h"
#include "resultswindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <functional>

using BenchStats::medianMs;
using BenchStats::ms;
using BenchStats::worstMs;

namespace {

// Returns the word after the first occurrence of `name`, or `fallback` when the option is absent
// or is the last word; the callers convert it with toInt, which gives 0 for text that is not a
// number.
QString option(const QStringList& args, const QString& name, const QString& fallback) {
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : fallback;
}

// Classes of 30 learners, a new class account each year and a class a week, until `attempts`.
void makeJournal(const QString& path, int attempts) {
    QElapsedTimer timer;
    timer.start();
    JournalFixture journal(path);
    journal.begin();
    int written = 0;
    // Each pass of the outer loop plans one class of 30 from a number that differs per batch, so
    // 100,000 attempts take 3,334 batches, the last one cut to 10 by the check below.
    for (quint32 batch = 0; written < attempts; ++batch) {
        std::vector<PlannedAttempt> plans = JournalFixture::classPlans(1000 + batch, 30);
        for (PlannedAttempt& p : plans) {
            if (written == attempts)
                break;
            // Batch b starts 7 × (b mod 150) days after a point 1,095 days back, so the dates
            // cycle over 150 weeks; the suffix gives each login 40 variants.
            p.started = p.started.addDays(7 * int(batch % 150) - 365 * 3);
            p.login += QStringLiteral("-%1").arg(batch % 40);
            journal.write(p);
            // A commit every 20,000 rows keeps each transaction bounded, and the begin right after
            // opens the next one, so at exactly 100,000 the final commit below closes an empty
            // transaction.
            if (++written % 20000 == 0) {
                journal.commit();
                journal.begin();
                std::fprintf(stderr, "  %d attempts written\n", written);
            }
        }
    }
    journal.commit();
    // Folds SQLite's write-ahead log into the database file and empties it, so the file size
    // printed after the runs counts the whole journal.
    journal.scalar(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    std::fprintf(stderr, "journal of %d attempts made in %.0f s\n", attempts,
                 timer.elapsed() / 1000.0);
}

qint64 cpuNow() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Wall-clock nanoseconds; the process's processor time (all its threads) is added to `cpu`.
qint64 timed(const std::function<void()>& work, std::vector<qint64>* cpu = nullptr) {
    QElapsedTimer timer;
    // Processor time is sampled just outside the wall timer, so both cover the same call to
    // `work`.
    const qint64 cpuBefore = cpuNow();
    timer.start();
    work();
    const qint64 wall = timer.nsecsElapsed();
    if (cpu)
        cpu->push_back(cpuNow() - cpuBefore);
    return wall;
}

QString loadAverage() {
    QFile file(QStringLiteral("/proc/loadavg"));
    // The first three fields of /proc/loadavg: the 1, 5 and 15 minute averages.
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readLine()).section(u' ', 0, 2)
                                          : QStringLiteral("unknown");
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int attempts =
        option(args, QStringLiteral("--attempts"), QStringLiteral("100000")).toInt();
    const int runs = option(args, QStringLiteral("--runs"), QStringLiteral("5")).toInt();
    const QString path = option(args, QStringLiteral("--journal"),
                                QStringLiteral("teacher-bench-%1.sqlite").arg(attempts));
    // An existing file is reused whatever it holds; a journal of another size then fails the row
    // count check below.
    if (!QFileInfo::exists(path))
        makeJournal(path, attempts);

    // Opening: the file read, the attempts merged, the table, statistics and charts made, and the
    // window painted once.
    std::vector<qint64> open, read, filter, modelFilter, csv, openCpu, filterCpu, csvCpu;
    for (int r = 0; r < runs; ++r) {
        // Timed on its own, outside any window, to show how much of the opening is the SQL read
        // and merge.
        read.push_back(timed([&] { JournalReader::read(path); }));
        // A new window each run, destroyed at the end of the iteration, so every opening starts
        // from nothing; it is shown and its events run before the timer, so the first show is not
        // counted.
        ResultsWindow window;
        window.resize(1920, 1080);
        window.show();
        QApplication::processEvents();
        open.push_back(timed(
            [&] {
                window.openJournals({path});
                // repaint paints at once rather than scheduling a paint, so the paint falls inside
                // the timed span.
                window.repaint();
            },
            &openCpu));
        if (window.model()->rowCount() != attempts) {
            std::fprintf(stderr, "the view shows %d attempts of %d\n", window.model()->rowCount(),
                         attempts);
            return 1;
        }
        // Filters as a teacher sets them, each followed by one paint.
        FilterBar* bar = window.filterBar();
        const std::function<void()> steps[] = {
            [&] { bar->setLearnerText(QStringLiteral("martin")); },
            [&] { bar->setLearnerText(QString()); },
            [&] { bar->setLogin(QStringLiteral("classe-4b-7")); },
            [&] { bar->setDays(QDate(2024, 9, 1), QDate(2025, 6, 30)); },
            [&] { bar->clear(); },
            [&] { bar->setLearnerText(QStringLiteral("zoé")); },
            [&] { bar->clear(); },
        };
        // Seven samples a run, all pooled: the median and the worst are taken over every step of
        // every run.
        for (const auto& step : steps)
            filter.push_back(timed(
                [&] {
                    step();
                    window.repaint();
                },
                &filterCpu));
        AttemptFilter f;
        f.learnerText = QStringLiteral("lefevre");
        modelFilter.push_back(timed([&] { window.model()->setFilter(f); }));
        // The empty filter puts every row back before the export, which must write all of them.
        window.model()->setFilter({});
        // The directory and its CSV are removed at the end of each iteration, so the size is read
        // on the last run before that happens.
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("resultats.csv"));
        csv.push_back(timed([&] { window.exportCsv(out); }, &csvCpu));
        if (r == runs - 1)
            std::fprintf(stderr, "CSV of %d rows: %.1f MB\n", attempts,
                         QFileInfo(out).size() / 1e6);
    }
    const qint64 bytes = QFileInfo(path).size();
    std::printf("\nTeacher's view on a journal of %d attempts (%.0f MB, %.0f bytes per attempt), "
                "%d runs, median (worst):\n\n",
                attempts, bytes / 1e6, double(bytes) / attempts, runs);
    std::printf("(processor time of the process, all threads, beside each: the machine's load "
                "average was %s)\n\n",
                qPrintable(loadAverage()));
    std::printf("| figure | target | measured | met |\n|---|---|---|---|\n");
    // Formats a series as "median (worst)" in milliseconds.
    auto both = [](const std::vector<qint64>& t) {
        return QStringLiteral("%1 (%2)").arg(ms(medianMs(t)), ms(worstMs(t)));
    };
    BenchStats::row(QStringLiteral("journal read (SQL, merged)"), QString(), both(read));
    BenchStats::row(
        QStringLiteral("view opens (read, table, charts, painted)"), QStringLiteral("< 1 s"),
        both(open) + QStringLiteral(", processor ") + ms(medianMs(openCpu)), medianMs(open) < 1000);
    BenchStats::row(QStringLiteral("filter applied (table, statistics, charts, painted)"),
                    QStringLiteral("< 100 ms"),
                    both(filter) + QStringLiteral(", processor ") + ms(medianMs(filterCpu)),
                    medianMs(filter) < 100);
    BenchStats::row(QStringLiteral("filter of the table alone"), QString(), both(modelFilter));
    BenchStats::row(QStringLiteral("CSV export, every attempt"), QStringLiteral("< 2 s"),
                    both(csv) + QStringLiteral(", processor ") + ms(medianMs(csvCpu)),
                    medianMs(csv) < 2000);
    return 0;
}
