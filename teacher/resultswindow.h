#pragma once

#include "attemptstore.h"

#include <QMainWindow>

class AttemptTableModel;
class ChartsPanel;
class FilterBar;
class LearnerPanel;
class QLabel;
class QTabWidget;
class QTableView;
class QTableWidget;

// The teacher's window: the journals opened, the table of attempts with its filters, the class's
// charts, one learner's page, exports. What it computes lives in the model classes.
class ResultsWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit ResultsWindow(QWidget* parent = nullptr);

    // Opens journals beside those already open; returns the French errors met, one per file.
    QStringList openJournals(const QStringList& paths);
    // Reads every open journal again (after an erase, or on request).
    void reload();
    bool exportCsv(const QString& path);
    bool exportPdf(const QString& path);
    // Erases a learner's records from every open journal, after asking; returns whether it did.
    bool eraseLearner(int learner);
    void showLearner(int learner);

    const AttemptStore& store() const { return m_store; }
    AttemptTableModel* model() const { return m_model; }
    FilterBar* filterBar() const { return m_filterBar; }
    QTableView* table() const { return m_table; }
    QTabWidget* tabs() const { return m_tabs; }
    ChartsPanel* charts() const { return m_charts; }
    LearnerPanel* learnerPanel() const { return m_learnerPanel; }

private:
    void buildMenus();
    void applyFilter();
    // The summary line and the charts, for the rows the table holds.
    void refreshSummary();
    void refreshAll();
    void refreshJournals();
    void openWithDialog();
    void exportCsvWithDialog();
    void exportPdfWithDialog();
    int currentLearner() const;
    void report(const QString& title, const QStringList& problems);

    AttemptStore m_store;
    AttemptTableModel* m_model;
    FilterBar* m_filterBar;
    QTabWidget* m_tabs;
    QTableView* m_table;
    QLabel* m_summary;
    QLabel* m_legend;
    ChartsPanel* m_charts;
    LearnerPanel* m_learnerPanel;
    QTableWidget* m_journals;
    QString m_lastFolder;
};
