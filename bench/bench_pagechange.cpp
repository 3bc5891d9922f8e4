// Page change and check click: the time from the click to the frame it leads to, for every page,
// over repeated laps through the lesson. Each lap is a learner's session in a fresh course window:
// forward from page 1 to 22, checking every row of each exercise page, then back to page 1. The
// first lap of the process is the cold one; the others are warm.
//
//   bench_pagechange [--laps N] [--screen WxH] [--detail FILE]
//
// The screen (1920 x 1080 by default) is in device pixels; the lesson is enlarged on it as the
// program enlarges it, so each frame is drawn at that scale.
#include "benchscreen.h"
#include "benchstats.h"
#include "calculatorwindow.h"
#include "coursewindow.h"
#include "imagelist.h"
#include "largeallocations.h"
#include "lesson.h"
#include "lessonwalk.h"
#include "lookandfeel.h"
#include "screenmetrics.h"

#include <array>
#include <cstdio>
#include <memory>
#include <QApplication>
#include <QFile>
#include <QTextStream>

using BenchStats::medianMs;
using BenchStats::ms;
using BenchStats::worstMs;

namespace {
constexpr int Pages = 22;
constexpr double TargetMs = 8.0;
// One frame at 60 Hz.
constexpr double WorstTargetMs = 16.7;

struct Samples {
    std::vector<qint64> cold; // lap 1
    std::vector<qint64> warm; // later laps
    void add(int lap, qint64 ns) { (lap == 1 ? cold : warm).push_back(ns); }
};

struct Options {
    int laps = 15;
    QString detail;
};

Options parse(const QStringList& args) {
    Options o;
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--laps"))
            o.laps = qMax(2, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--detail"))
            o.detail = args[i + 1];
    }
    return o;
}

struct Results {
    std::array<Samples, Pages + 1> arrivals; // by the page a click leads to
    Samples checks;
};

void lap(int n, Results& r) {
    Lesson lesson;
    auto window = std::make_unique<CourseWindow>(lesson);
    LessonWalk walk(*window);
    walk.start();
    while (walk.page() < Pages) {
        for (const qint64 t : walk.checkRows())
            r.checks.add(n, t);
        const qint64 t = walk.next();
        if (t < 0)
            break;
        r.arrivals[size_t(walk.page())].add(n, t);
    }
    while (walk.page() > 1) {
        const qint64 t = walk.previous();
        if (t < 0)
            break;
        r.arrivals[size_t(walk.page())].add(n, t);
    }
    window.reset();
    CalculatorWindow::unload();
    LessonWalk::read();
}

void writeDetail(const QString& path, const Results& r, const Options& o, const QString& screen) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return;
    QTextStream out(&f);
    out << "Page change by page, " << screen << ", " << o.laps << " laps (times in ms)\n\n"
        << "| page | image | first visit (cold) | median (warm) | worst (warm) |\n"
        << "|---:|---|---:|---:|---:|\n";
    for (int p = 1; p <= Pages; ++p) {
        const Samples& s = r.arrivals[size_t(p)];
        const QSize size = ImageList::pixelSize(p);
        out << "| " << p << " | "
            << (size.isValid() ? QStringLiteral("%1 × %2").arg(size.width()).arg(size.height())
                               : QStringLiteral("none"))
            << " | " << QString::number(worstMs(s.cold), 'f', 2) << " | "
            << QString::number(medianMs(s.warm), 'f', 2) << " | "
            << QString::number(worstMs(s.warm), 'f', 2) << " |\n";
    }
}
} // namespace

int main(int argc, char* argv[]) {
    // As the program does.
    LargeAllocations::returnToSystem();
    const BenchScreen device = BenchScreen::fromArguments(argc, argv);
    QApplication app(argc, argv);
    const Options o = parse(QCoreApplication::arguments());
    const FixedScreenMetrics screen(device.logical(), 15.0f, 15.0f);
    ScreenMetrics::install(&screen);
    LookAndFeel::install();

    Results r;
    for (int n = 1; n <= o.laps; ++n)
        lap(n, r);

    int slowestPage = 0;
    double slowestMedian = -1;
    std::vector<qint64> allWarm, allCold;
    for (int p = 1; p <= Pages; ++p) {
        const Samples& s = r.arrivals[size_t(p)];
        if (s.warm.empty())
            continue;
        const double m = medianMs(s.warm);
        if (m > slowestMedian) {
            slowestMedian = m;
            slowestPage = p;
        }
        allWarm.insert(allWarm.end(), s.warm.begin(), s.warm.end());
        allCold.insert(allCold.end(), s.cold.begin(), s.cold.end());
    }
    const QString setting = device.name();
    BenchStats::row(
        QStringLiteral("Page change, median of the slowest page (%1, warm)").arg(setting),
        QStringLiteral("< 8 ms"),
        QStringLiteral("%1 (page %2)").arg(ms(slowestMedian)).arg(slowestPage),
        slowestMedian < TargetMs);
    BenchStats::row(QStringLiteral("Page change, median over all pages (%1, warm)").arg(setting),
                    QStringLiteral("< 8 ms"), ms(medianMs(allWarm)), medianMs(allWarm) < TargetMs);
    BenchStats::row(QStringLiteral("Page change, worst click (%1, warm)").arg(setting),
                    QStringLiteral("< 16.7 ms"), ms(worstMs(allWarm)),
                    worstMs(allWarm) < WorstTargetMs);
    BenchStats::row(
        QStringLiteral("Page change, first visit in the process (%1, cold): median / worst")
            .arg(setting),
        QStringLiteral("—"), ms(medianMs(allCold)) + QStringLiteral(" / ") + ms(worstMs(allCold)));
    BenchStats::row(QStringLiteral("Check click, median (%1, warm)").arg(setting),
                    QStringLiteral("< 8 ms"), ms(medianMs(r.checks.warm)),
                    medianMs(r.checks.warm) < TargetMs);
    BenchStats::row(QStringLiteral("Check click, worst (%1, warm)").arg(setting),
                    QStringLiteral("—"), ms(worstMs(r.checks.warm)));
    BenchStats::row(
        QStringLiteral("Check click, first visit in the process (%1, cold): median / worst")
            .arg(setting),
        QStringLiteral("—"),
        ms(medianMs(r.checks.cold)) + QStringLiteral(" / ") + ms(worstMs(r.checks.cold)));
    if (!o.detail.isEmpty())
        writeDetail(o.detail, r, o, device.name());
    return 0;
}
