/*
 * Builds the Qt charts from AttemptStatistics. Each builder starts from newChart, which sets the
 * shared title font, French number locale and margins. It then adds its series, creates axes
 * styled by styleAxis, and attaches the series to them. Marks arrive in hundredths and are divided
 * by 100 before plotting. The 15/20 rule shows as two bar colours in the distribution and as the
 * dashed thresholdLine on both mark-over-time charts. Every series, set and axis is made with new
 * and handed to the chart, so the returned QChart carries them all.
 */
#include "chartbuilder.h"

#include "frenchformat.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QValueAxis>

namespace {

const QColor Below(0xe0, 0x8a, 0x1e);
const QColor Passed(0x2e, 0x8b, 0x3e);
const QColor Rate(0x3a, 0x6e, 0xa5);
const QColor Hardest(0xc6, 0x28, 0x28);

// Title font is the application font, bold and 15% larger. With animation off the chart is drawn
// in its final state at once.
QChart* newChart(const QString& title) {
    auto* chart = new QChart;
    QFont font = QApplication::font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.15);
    chart->setTitleFont(font);
    chart->setTitle(title);
    chart->legend()->setFont(QApplication::font());
    chart->setAnimationOptions(QChart::NoAnimation);
    // Decimal commas on the axes and the points' labels, whatever the machine's language.
    chart->setLocale(QLocale(QLocale::French, QLocale::France));
    chart->setLocalizeNumbers(true);
    // Square corners and 4-pixel margins leave the plot as much of the view as possible.
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 4));
    return chart;
}

// The labels font is set before setItalic, so only the title is italic. Swapping the order would
// italicise the labels too.
void styleAxis(QAbstractAxis* axis, const QString& title) {
    QFont font = QApplication::font();
    axis->setLabelsFont(font);
    font.setItalic(true);
    axis->setTitleFont(font);
    axis->setTitleText(title);
}

// A fixed 0 to 20 range with 5 ticks gives labels at 0, 5, 10, 15 and 20. The axis is only added
// to the chart; each caller still attaches its series.
QValueAxis* markAxis(QChart* chart, Qt::Alignment where) {
    auto* axis = new QValueAxis;
    axis->setRange(0, 20);
    axis->setTickCount(5);
    axis->setLabelFormat(QStringLiteral("%.0f"));
    styleAxis(axis, QStringLiteral("Note /20"));
    chart->addAxis(axis, where);
    return axis;
}

// The closing page's rule, a learner under 15 takes the séance again, as a dashed line.
QLineSeries* thresholdLine(double fromX, double toX) {
    // Both points sit at y = 15. The x values are in the caller's own axis units: attempt numbers
    // in learnerMarks, milliseconds since the epoch in oneLearner.
    auto* line = new QLineSeries;
    line->setName(QStringLiteral("15/20"));
    QPen pen(Hardest);
    pen.setStyle(Qt::DashLine);
    pen.setWidthF(1.5);
    line->setPen(pen);
    line->append(fromX, 15);
    line->append(toX, 15);
    return line;
}

} // namespace

QChart* ChartBuilder::markDistribution(const AttemptStatistics& stats) {
    QChart* chart = newChart(
        QStringLiteral("Répartition des notes<br>%1 tentatives, moyenne %2, médiane %3")
            .arg(stats.attempts)
            .arg(FrenchFormat::mark(stats.meanMark), FrenchFormat::mark(stats.medianMark)));
    // Two stacked sets colour each bar by whether its bin passes, without a second axis.
    auto* below = new QBarSet(QStringLiteral("sous 15/20"));
    auto* passed = new QBarSet(QStringLiteral("15/20 et plus"));
    below->setColor(Below);
    passed->setColor(Passed);
    QStringList categories;
    int highest = 0;
    // Each bin's count goes into exactly one set and the other gets 0, so every bar is a single
    // colour. For example, histogram[14] = 3 gives below 3 and passed 0, while histogram[15] = 3
    // gives below 0 and passed 3.
    for (int b = 0; b < AttemptStatistics::Bins; ++b) {
        const bool pass = b >= 15;
        *below << (pass ? 0 : stats.histogram[b]);
        *passed << (pass ? stats.histogram[b] : 0);
        categories << QString::number(b);
        // highest is the tallest bar, used for the y range below.
        highest = std::max(highest, stats.histogram[b]);
    }
    auto* series = new QStackedBarSeries;
    series->append(below);
    series->append(passed);
    series->setBarWidth(0.85);
    chart->addSeries(series);
    auto* x = new QBarCategoryAxis;
    x->append(categories);
    styleAxis(x, QStringLiteral("Note /20, par tranche d'un point (12 : de 12 à 12,99)"));
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto* y = new QValueAxis;
    // The max with 1 keeps the range non-empty when every bin is 0. applyNiceNumbers then rounds
    // the top to readable ticks.
    y->setRange(0, std::max(1, highest));
    y->setLabelFormat(QStringLiteral("%.0f"));
    y->applyNiceNumbers();
    styleAxis(y, QStringLiteral("Tentatives"));
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

QChart* ChartBuilder::exerciseRates(const AttemptStatistics& stats) {
    // A negative index skips both the extra title line and the red highlight.
    const int hardest = stats.hardestExercise();
    QString title = QStringLiteral("Réponses justes par exercice");
    if (hardest >= 0)
        title += QStringLiteral("<br>le plus manqué : %1 (%2), %3 de réponses justes")
                     .arg(ExerciseList::id(hardest), ExerciseList::title(hardest),
                          FrenchFormat::percent(stats.exercises[hardest].rate()));
    QChart* chart = newChart(title);
    auto* set = new QBarSet(QStringLiteral("réponses justes (%)"));
    set->setColor(Rate);
    set->setSelectedColor(Hardest);
    QStringList categories;
    for (int e = 0; e < ExerciseList::Count; ++e) {
        *set << stats.exercises[e].rate() * 100;
        categories << ExerciseList::id(e);
    }
    if (hardest >= 0)
        set->selectBar(hardest);
    set->setLabelColor(Qt::black);
    auto* series = new QBarSeries;
    series->append(set);
    series->setBarWidth(0.8);
    series->setLabelsVisible(true);
    // Labels sit inside the bar's top end, rotated like the axis ids, so they fit 22 narrow bars.
    series->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
    series->setLabelsFormat(QStringLiteral("@value"));
    series->setLabelsPrecision(2);
    series->setLabelsAngle(-90);
    chart->addSeries(series);
    auto* x = new QBarCategoryAxis;
    x->append(categories);
    styleAxis(x, QStringLiteral("Exercice (page.réponse)"));
    // Upright, 22 ids need more width than a half screen gives them.
    x->setLabelsAngle(-90);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto* y = new QValueAxis;
    y->setRange(0, 100);
    y->setTickCount(6);
    y->setLabelFormat(QStringLiteral("%.0f %"));
    styleAxis(y, QStringLiteral("Réponses justes"));
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    chart->legend()->hide();
    return chart;
}

QChart* ChartBuilder::learnerMarks(const AttemptStatistics& stats, const AttemptStore& store,
                                   int maxLearners, bool pointing) {
    // Lines are capped at maxLearners, taking the first entries of stats.learners. For example, 55
    // learners with the default 40 draws 40 and names both counts in the title.
    const int shown = std::min<int>(int(stats.learners.size()), maxLearners);
    QString title = QStringLiteral("Note de chaque élève au fil de ses tentatives");
    if (shown < int(stats.learners.size()))
        title += QStringLiteral(" — %1 élèves sur %2 (filtrez par compte ou par date)")
                     .arg(shown)
                     .arg(stats.learners.size());
    if (pointing && shown > 12)
        title += QStringLiteral("<br>Le pointeur sur une ligne donne son élève ; un clic ouvre ses "
                                "tentatives.");
    QChart* chart = newChart(title);
    int longest = 1;
    for (int i = 0; i < shown; ++i) {
        const LearnerMarks& l = stats.learners[i];
        auto* line = new QLineSeries;
        line->setName(store.learners()[l.learner].name);
        // ChartsPanel finds the learner lines through this property and reads which learner each
        // one is. The threshold line has no such property, so it is left out there.
        line->setProperty("learner", l.learner);
        line->setPointsVisible(true);
        for (size_t k = 0; k < l.marks.size(); ++k)
            line->append(double(k + 1), l.marks[k].second / 100.0);
        longest = std::max(longest, int(l.marks.size()));
        chart->addSeries(line);
    }
    // Taking at least 2 keeps the x range from collapsing to a single point when every shown
    // learner has only one attempt.
    QLineSeries* threshold = thresholdLine(1, std::max(2, longest));
    chart->addSeries(threshold);
    auto* x = new QValueAxis;
    x->setRange(1, std::max(2, longest));
    // At most 11 ticks: a longest of 4 gives ticks 1 to 4, while a longest of 30 gives 11 spread
    // ticks.
    x->setTickCount(std::min(std::max(2, longest), 11));
    x->setLabelFormat(QStringLiteral("%.0f"));
    styleAxis(x, QStringLiteral("Tentative"));
    chart->addAxis(x, Qt::AlignBottom);
    QValueAxis* y = markAxis(chart, Qt::AlignLeft);
    // This runs after every addSeries, threshold included, so every line is attached to both axes.
    for (QAbstractSeries* s : chart->series()) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    // Names help while they can be read; past a dozen lines the legend would fill the chart.
    chart->legend()->setVisible(shown <= 12);
    chart->legend()->setAlignment(Qt::AlignRight);
    return chart;
}

QChart* ChartBuilder::oneLearner(const LearnerMarks& marks, const QString& name) {
    QChart* chart = newChart(QStringLiteral("%1 — note à chaque tentative").arg(name));
    auto* line = new QLineSeries;
    line->setName(name);
    line->setPointsVisible(true);
    line->setPointLabelsVisible(true);
    line->setPointLabelsFormat(QStringLiteral("@yPoint"));
    line->setPointLabelsClipping(false);
    QPen pen(Rate);
    pen.setWidthF(2.5);
    line->setPen(pen);
    qint64 first = 0, last = 0;
    // x is the attempt's time in milliseconds since the epoch, which the date axis below reads.
    for (const auto& [at, mark] : marks.marks) {
        line->append(double(at), mark / 100.0);
        // A first of 0 means none seen yet, so the first time is taken as it is and later ones
        // only lower it.
        first = first ? std::min(first, at) : at;
        last = std::max(last, at);
    }
    // A single attempt still gets an axis a day wide.
    if (last - first < 3600 * 1000) {
        // For example, a span of 20 minutes grows to 24 hours and 20 minutes.
        first -= 12 * 3600 * 1000;
        last += 12 * 3600 * 1000;
    }
    // A 5% margin on each side keeps the end points off the frame. A 24-hour span gets 72 minutes
    // each side.
    const qint64 margin = (last - first) / 20;
    chart->addSeries(line);
    // The threshold spans the padded range, so the dashes reach both ends of the axis.
    chart->addSeries(thresholdLine(double(first - margin), double(last + margin)));
    auto* x = new QDateTimeAxis;
    x->setFormat(QStringLiteral("dd/MM/yy"));
    x->setRange(QDateTime::fromMSecsSinceEpoch(first - margin),
                QDateTime::fromMSecsSinceEpoch(last + margin));
    x->setTickCount(6);
    styleAxis(x, QStringLiteral("Date"));
    chart->addAxis(x, Qt::AlignBottom);
    QValueAxis* y = markAxis(chart, Qt::AlignLeft);
    for (QAbstractSeries* s : chart->series()) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    chart->legend()->hide();
    return chart;
}
