/*
 * Declares the panel for one learner, with accessors for its table and chart view and a signal
 * that carries the learner to erase.
 */
#pragma once

#include "attempttablemodel.h"

#include <QWidget>

class QChartView;
class QLabel;
class QPushButton;
class QTableView;

// One learner's attempts over time: their table and their marks on a chart.
class LearnerPanel : public QWidget {
    Q_OBJECT
public:
    explicit LearnerPanel(QWidget* parent = nullptr);

    void setStore(const AttemptStore* store);
    void showLearner(int learner);
    int learner() const { return m_learner; }
    QTableView* table() const { return m_table; }
    QChartView* chartView() const { return m_chart; }

signals:
    void eraseRequested(int learner);

private:
    const AttemptStore* m_store = nullptr;
    // -1 while nobody is shown; otherwise an index into the store's learners.
    int m_learner = -1;
    QLabel* m_title;
    AttemptTableModel* m_model;
    QTableView* m_table;
    QChartView* m_chart;
    QPushButton* m_eraseButton;
};
