#pragma once

#include "attemptfilter.h"

#include <QAbstractTableModel>

#include <vector>

// The table of attempts: one row per attempt that passes the filter, sorted on any column. Rows
// are indexes into the store; sorting and filtering work on the rows in memory.
class AttemptTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        LearnerColumn,
        LoginColumn,
        DateColumn,
        DurationColumn,
        MarkColumn,
        EndingColumn,
        FirstExerciseColumn,
        ColumnCount = FirstExerciseColumn + ExerciseList::Count
    };

    explicit AttemptTableModel(QObject* parent = nullptr);

    // The store must outlive the model, or be set again after it changes. The rows are selected
    // once, with `filter`.
    void setStore(const AttemptStore* store, const AttemptFilter& filter = {});
    void setFilter(const AttemptFilter& filter);
    const AttemptFilter& filter() const { return m_filter; }

    const std::vector<int>& rows() const { return m_rows; }
    const Attempt& attemptAt(int row) const;
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The symbol an exercise cell shows: ✓, ✗, with "A" when help was bought on its page.
    static QString answerSymbol(Answer answer, bool helped);

private:
    void rankLearners();
    void sortRows();
    QVariant displayText(const Attempt& a, int column) const;

    const AttemptStore* m_store = nullptr;
    AttemptFilter m_filter;
    std::vector<int> m_rows;
    std::vector<int> m_nameRank;  // per learner: place in the names' alphabetical order
    std::vector<int> m_loginRank; // per learner: place in the logins' alphabetical order
    int m_sortColumn = DateColumn;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
