#include "chartspanel.h"

#include "chartbuilder.h"

#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QResizeEvent>

namespace {

QChartView* chartView(QWidget* parent, const QString& name) {
    auto* view = new QChartView(parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setAccessibleName(name);
    view->setFocusPolicy(Qt::StrongFocus);
    view->setMinimumHeight(240);
    return view;
}

// Replaces a view's chart, deleting the one it showed.
void showChart(QChartView* view, QChart* chart) {
    QChart* old = view->chart();
    view->setChart(chart);
    delete old;
    view->setAccessibleDescription(chart->title());
}

} // namespace

ChartsPanel::ChartsPanel(QWidget* parent)
    : QWidget(parent), m_distribution(chartView(this, QStringLiteral("Répartition des notes"))),
      m_rates(chartView(this, QStringLiteral("Réponses justes par exercice"))),
      m_learners(chartView(this, QStringLiteral("Note de chaque élève au fil de ses tentatives"))),
      m_grid(new QGridLayout(this)) {
    m_grid->setContentsMargins(0, 0, 0, 0);
    arrange(true);
}

void ChartsPanel::setStatistics(const AttemptStatistics& stats, const AttemptStore& store) {
    showChart(m_distribution, ChartBuilder::markDistribution(stats));
    showChart(m_rates, ChartBuilder::exerciseRates(stats));
    showChart(m_learners, ChartBuilder::learnerMarks(stats, store));
}

void ChartsPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Two charts abreast need about 1100 pixels of the window's font size to keep their labels.
    arrange(event->size().width() >= fontMetrics().averageCharWidth() * 150);
}

void ChartsPanel::arrange(bool wide) {
    if (int(wide) == m_wide)
        return;
    m_wide = wide;
    m_grid->removeWidget(m_distribution);
    m_grid->removeWidget(m_rates);
    m_grid->removeWidget(m_learners);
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
