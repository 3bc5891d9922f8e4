// Resident memory of the lesson after one lap through all 22 pages and after ten: one course
// window, each lap forward from page 1 to 22 (the first one checks every row of each exercise
// page) and back, every page painted by the event loop as in the program.
//
//   bench_memory [--screen WxH] [--limit-mb N]
//
// The screen (1920 x 1080 by default) is in device pixels; the lesson is enlarged on it as the
// program enlarges it.
#include "benchscreen.h"
#include "benchstats.h"
#include "coursewindow.h"
#include "largeallocations.h"
#include "lesson.h"
#include "lessonwalk.h"
#include "lookandfeel.h"
#include "screenmetrics.h"

#include <QApplication>

using BenchStats::mb;
using BenchStats::statusKb;

namespace {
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
    const BenchScreen device = BenchScreen::fromArguments(argc, argv);
    long limitMb = 80;
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) == "--limit-mb")
            limitMb = QByteArray(argv[i + 1]).toLong();
    }
    const long LimitKb = limitMb * 1024;
    const QString limit = QStringLiteral("< %1 MB").arg(limitMb);
    QApplication app(argc, argv);
    const FixedScreenMetrics screen(device.logical(), 15.0f, 15.0f);
    ScreenMetrics::install(&screen);
    LookAndFeel::install();

    Lesson windowLesson;
    CourseWindow window(windowLesson);
    LessonWalk walk(window);
    walk.start();
    const long atStart = statusKb("VmRSS");
    lap(walk);
    const long afterOne = statusKb("VmRSS");
    for (int n = 2; n <= 10; ++n)
        lap(walk);
    const long afterTen = statusKb("VmRSS");
    const long peak = statusKb("VmHWM");

    const QString on = device.name();
    BenchStats::row(QStringLiteral("Resident memory, page 1 shown (%1)").arg(on),
                    QStringLiteral("—"), mb(atStart));
    BenchStats::row(QStringLiteral("Resident memory after 1 lap (22 pages, %1)").arg(on), limit,
                    mb(afterOne), afterOne < LimitKb);
    BenchStats::row(QStringLiteral("Resident memory after 10 laps (%1)").arg(on), limit,
                    mb(afterTen), afterTen < LimitKb);
    BenchStats::row(QStringLiteral("Growth from lap 1 to lap 10 (%1)").arg(on),
                    QStringLiteral("< 1 MB (noise)"), mb(afterTen - afterOne),
                    afterTen - afterOne < NoiseKb);
    BenchStats::row(QStringLiteral("Peak resident memory, VmHWM (%1)").arg(on), limit, mb(peak),
                    peak < LimitKb);
    return 0;
}
