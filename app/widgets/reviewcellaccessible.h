#pragma once

#include <QAccessibleInterface>

class ReviewTableView;

// What a cell needs of its table: the view it reads from, the table's own interface and its
// other cells (the column's heading).
class ReviewCellOwner {
public:
    virtual ~ReviewCellOwner() = default;
    virtual ReviewTableView* view() const = 0;
    virtual QAccessibleInterface* cell(int row, int column) const = 0;
    virtual QAccessibleInterface* tableInterface() = 0;
};

// One heading (row -1) or cell of a ReviewTableView for screen readers. It reads its text and place
// from the view each time, so it never shows a stale value.
class ReviewCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    ReviewCellAccessible(ReviewCellOwner* table, int row, int column);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

private:
    ReviewCellOwner* m_table;
    int m_row;
    int m_column;
};
