#pragma once

#include "attemptstatistics.h"

#include <QWidget>

class QChartView;
class QGridLayout;

// The class's charts side by side on a wide window, one under the other on a narrow one.
class ChartsPanel : public QWidget {
    Q_OBJECT
public:
    explicit ChartsPanel(QWidget* parent = nullptr);

    void setStatistics(const AttemptStatistics& stats, const AttemptStore& store);
    QChartView* distributionView() const { return m_distribution; }
    QChartView* ratesView() const { return m_rates; }
    QChartView* learnersView() const { return m_learners; }

signals:
    // A learner's line was clicked on the chart of marks.
    void learnerChosen(int learner);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(bool wide);
    void followLearnerLines();

    QChartView* m_distribution;
    QChartView* m_rates;
    QChartView* m_learners;
    QGridLayout* m_grid;
    int m_wide = -1;
};
