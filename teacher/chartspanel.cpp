/*
 * Shows the three class charts in a grid and refreshes them from statistics. It turns pointing at
 * learner lines into tooltips and clicks into learnerChosen. setStatistics swaps each view's
 * chart, deleting the old one and with it the connections made to its series, then reconnects the
 * new learner lines. resizeEvent chooses two columns or one from the width in average character
 * widths, and arrange rebuilds the grid only when that choice changes.
 */
#include "chartspanel.h"

#include "chartbuilder.h"

#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QGridLayout>
#include <QLineSeries>
#include <QResizeEvent>
#include <QToolTip>

namespace {

QChartView* chartView(QWidget* parent, const QString& name) {
    auto* view = new QChartView(parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setAccessibleName(name);
    // Strong focus lets the keyboard reach each chart. The accessible description is filled in per
    // chart by showChart.
    view->setFocusPolicy(Qt::StrongFocus);
    return view;
}

// Replaces a view's chart, deleting the one it showed.
void showChart(QChartView* view, QChart* chart) {
    // The old chart is deleted only after the view holds the new one, so the view never points at
    // a freed chart.
    QChart* old = view->chart();
    view->setChart(chart);
    delete old;
    // The title's line break becomes a dash, so the description reads as one sentence.
    view->setAccessibleDescription(
        chart->title().replace(QStringLiteral("<br>"), QStringLiteral(" — ")));
}

} // namespace

ChartsPanel::ChartsPanel(QWidget* parent)
    : QWidget(parent), m_distribution(chartView(this, QStringLiteral("Répartition des notes"))),
      m_rates(chartView(this, QStringLiteral("Réponses justes par exercice"))),
      m_learners(chartView(this, QStringLiteral("Note de chaque élève au fil de ses tentatives"))),
      m_grid(new QGridLayout(this)) {
    m_grid->setContentsMargins(0, 0, 0, 0);
    // m_wide starts at -1, so this first call always lays the views out.
    arrange(true);
}

void ChartsPanel::setStatistics(const AttemptStatistics& stats, const AttemptStore& store) {
    showChart(m_distribution, ChartBuilder::markDistribution(stats));
    showChart(m_rates, ChartBuilder::exerciseRates(stats));
    showChart(m_learners, ChartBuilder::learnerMarks(stats, store, 40, true));
    // This must follow the learners chart's replacement, since it connects to that chart's series.
    followLearnerLines();
}

// Thirty lines carry no legend: the one under the pointer is named and drawn thicker, and a click
// opens that learner.
void ChartsPanel::followLearnerLines() {
    for (QAbstractSeries* s : m_learners->chart()->series()) {
        auto* line = qobject_cast<QLineSeries*>(s);
        const QVariant learner = s->property("learner");
        // The threshold line has no learner property and is skipped.
        if (!line || !learner.isValid())
            continue;
        connect(line, &QLineSeries::hovered, this, [line](const QPointF& point, bool over) {
            QPen pen = line->pen();
            // The line is drawn at width 4 while pointed at and 2 once the pointer leaves.
            pen.setWidthF(over ? 4 : 2);
            line->setPen(pen);
            if (over)
                QToolTip::showText(QCursor::pos(),
                                   QStringLiteral("%1 : %2/20 à la tentative %3")
                                       .arg(line->name())
                                       .arg(QString::number(point.y(), 'f', 2).replace(u'.', u','))
                                       .arg(qRound(point.x())));
            else
                QToolTip::hideText();
        });
        connect(line, &QLineSeries::clicked, this,
                [this, learner] { emit learnerChosen(learner.toInt()); });
    }
}

void ChartsPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Two charts abreast need about 1100 pixels of the window's font size to keep their labels.
    arrange(event->size().width() >= fontMetrics().averageCharWidth() * 150);
}

void ChartsPanel::arrange(bool wide) {
    // -1 never equals 0 or 1. Afterwards, a resize that keeps the same choice leaves the grid
    // untouched.
    if (int(wide) == m_wide)
        return;
    m_wide = wide;
    // The views are removed before being re-added, so none sits in two cells.
    m_grid->removeWidget(m_distribution);
    m_grid->removeWidget(m_rates);
    m_grid->removeWidget(m_learners);
    // One under the other, each keeps the height its labels need and the panel scrolls.
    const int least = wide ? fontMetrics().height() * 13 : fontMetrics().height() * 20;
    for (QChartView* view : {m_distribution, m_rates, m_learners})
        view->setMinimumHeight(least);
    if (wide) {
        m_grid->addWidget(m_distribution, 0, 0);
        m_grid->addWidget(m_rates, 0, 1);
        m_grid->addWidget(m_learners, 1, 0, 1, 2);
    } else {
        m_grid->addWidget(m_distribution, 0, 0);
        m_grid->addWidget(m_rates, 1, 0);
        m_grid->addWidget(m_learners, 2, 0);
    }
}
