// Resident memory of the lesson after one lap through all 22 pages and after ten: one course
// window, each lap forward from page 1 to 22 (the first one checks every row of each exercise
// page) and back, every page painted by the event loop as in the program.
#include "benchstats.h"
#include "cour2p.h"
#include "largeallocations.h"
#include "lessonwalk.h"
#include "lookandfeel.h"
#include "screenmetrics.h"

#include <QApplication>

using BenchStats::mb;
using BenchStats::statusKb;

namespace {
constexpr long LimitKb = 80 * 1024;
// Allocator noise: what ten laps may add without counting as growth.
constexpr long NoiseKb = 1024;

void lap(LessonWalk& walk) {
    while (walk.page() < 22) {
        walk.checkRows();
        if (walk.next() < 0)
            break;
    }
    while (walk.page() > 1 && walk.previous() >= 0) {
    }
}
} // namespace

int main(int argc, char* argv[]) {
    // As the program does.
    LargeAllocations::returnToSystem();
    QApplication app(argc, argv);
    const FixedScreenMetrics screen(QSize(1920, 1080), 15.0f, 15.0f);
    ScreenMetrics::install(&screen);
    LookAndFeel::install();

    Cour2p window;
    LessonWalk walk(window);
    walk.start();
    const long atStart = statusKb("VmRSS");
    lap(walk);
    const long afterOne = statusKb("VmRSS");
    for (int n = 2; n <= 10; ++n)
        lap(walk);
    const long afterTen = statusKb("VmRSS");
    const long peak = statusKb("VmHWM");

    BenchStats::row(QStringLiteral("Resident memory, page 1 shown"), QStringLiteral("—"),
                    mb(atStart));
    BenchStats::row(QStringLiteral("Resident memory after 1 lap (22 pages)"),
                    QStringLiteral("< 80 MB"), mb(afterOne), afterOne < LimitKb);
    BenchStats::row(QStringLiteral("Resident memory after 10 laps"), QStringLiteral("< 80 MB"),
                    mb(afterTen), afterTen < LimitKb);
    BenchStats::row(QStringLiteral("Growth from lap 1 to lap 10"), QStringLiteral("< 1 MB (noise)"),
                    mb(afterTen - afterOne), afterTen - afterOne < NoiseKb);
    BenchStats::row(QStringLiteral("Peak resident memory (VmHWM)"), QStringLiteral("< 80 MB"),
                    mb(peak), peak < LimitKb);
    return 0;
}
