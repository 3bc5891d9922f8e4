#pragma once

#include "reviewcellaccessible.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

class ReviewTableView;
class ReviewCellAccessible;

// What screen readers see of a ReviewTableView: one table, its column headings and its cells, row
// by row, the closing rows last, whichever block a row is drawn in.
class ReviewTableAccessible : public QAccessibleWidget,
                              public QAccessibleTableInterface,
                              public ReviewCellOwner {
public:
    explicit ReviewTableAccessible(ReviewTableView* view);
    ~ReviewTableAccessible() override;

    // Makes Qt ask this class for every ReviewTableView (once; later calls do nothing).
    static void install();

    ReviewTableView* view() const override;
    // A heading (row -1) or a cell, made when first asked for and kept until the table changes.
    QAccessibleInterface* cell(int row, int column) const override;
    QAccessibleInterface* tableInterface() override { return this; }

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

private:
    void forgetCells();

    // Cells by (row + 1) * columns + column, as ids of Qt's registry, which owns them.
    mutable QHash<int, QAccessible::Id> m_cells;
};
