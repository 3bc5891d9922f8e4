// Start-up to the first frame, side by side: the lesson against the floor (bench_floor, a minimal
// Qt program showing one 1040 x 780 image full-screen). Both end right after their first frame
// (LESSON_EXIT_AFTER_FIRST_FRAME=1), so the whole process is timed from outside, from the spawn to
// the exit. The two are run in turn, so that a change in the machine's load touches both alike.
//
//   bench_startup FLOOR LESSON [--runs N] [--label TEXT] [--no-target]
//
// --no-target: the ratio is shown for information only (offscreen, where no frame reaches a
// screen and the floor, which draws no text, never starts fontconfig nor lays out a glyph; or with
// a window manager, whose own work on each new window is timed with the programs).
#include "benchstats.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {
qint64 nowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

struct Run {
    qint64 wall = -1; // spawn to exit
    qint64 cpu = -1;  // user and system time of all its threads
};

qint64 ns(const timeval& t) {
    return qint64(t.tv_sec) * 1000000000 + qint64(t.tv_usec) * 1000;
}

// One run of the program; -1 when it failed.
Run timeOnce(const char* program) {
    char* const argv[] = {const_cast<char*>(program), nullptr};
    const qint64 start = nowNs();
    pid_t pid = 0;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0)
        return {};
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    const qint64 elapsed = nowNs() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    return {elapsed, ns(usage.ru_utime) + ns(usage.ru_stime)};
}
} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FLOOR LESSON [--runs N] [--label TEXT] [--no-target]\n",
                     argv[0]);
        return 2;
    }
    int runs = 40;
    QString label = QStringLiteral("Xvfb");
    bool judged = true;
    for (int i = 3; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--no-target")
            judged = false;
        else if (arg == "--runs" && i + 1 < argc)
            runs = std::max(3, std::atoi(argv[++i]));
        else if (arg == "--label" && i + 1 < argc)
            label = QString::fromLocal8Bit(argv[++i]);
    }
    setenv("LESSON_EXIT_AFTER_FIRST_FRAME", "1", 1);

    // A few unrecorded runs bring both programs and their libraries into the page cache.
    for (int i = 0; i < 3; ++i) {
        if (timeOnce(argv[1]).wall < 0 || timeOnce(argv[2]).wall < 0) {
            std::fprintf(stderr, "bench_startup: a program did not start or exit cleanly\n");
            return 1;
        }
    }
    std::vector<qint64> floor, lesson, floorCpu, lessonCpu;
    for (int i = 0; i < runs; ++i) {
        const Run a = timeOnce(argv[1]);
        const Run b = timeOnce(argv[2]);
        floor.push_back(a.wall);
        floorCpu.push_back(a.cpu);
        lesson.push_back(b.wall);
        lessonCpu.push_back(b.cpu);
    }
    const double f = BenchStats::medianMs(floor);
    const double l = BenchStats::medianMs(lesson);
    BenchStats::row(QStringLiteral("Start-up to the first frame, minimal Qt program (floor), %1, "
                                   "median of %2")
                        .arg(label)
                        .arg(runs),
                    QStringLiteral("—"), BenchStats::ms(f));
    const QString figure = QStringLiteral("Start-up to the first frame of page 1, %1, median of %2")
                               .arg(label)
                               .arg(runs);
    const QString measured =
        QStringLiteral("%1 (%2 ×)").arg(BenchStats::ms(l)).arg(l / f, 0, 'f', 2);
    if (judged)
        BenchStats::row(figure, QStringLiteral("≤ 1.3 × floor (%1)").arg(BenchStats::ms(1.3 * f)),
                        measured, l <= 1.3 * f);
    else
        BenchStats::row(figure, QStringLiteral("— (information)"), measured);
    const double fc = BenchStats::medianMs(floorCpu);
    const double lc = BenchStats::medianMs(lessonCpu);
    BenchStats::row(
        QStringLiteral("Start-up, processor time of all threads, %1: floor / lesson").arg(label),
        QStringLiteral("—"), QStringLiteral("%1 / %2").arg(BenchStats::ms(fc), BenchStats::ms(lc)));
    return 0;
}
