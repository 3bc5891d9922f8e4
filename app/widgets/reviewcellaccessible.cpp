/*
 * Answers screen readers' questions about one heading or cell by asking the owning table's view on
 * every call, so its text and place follow the view's current contents and layout. Row -1 is a
 * column heading; any other row is a table row, closing rows included.
 */
#include "reviewcellaccessible.h"

#include "reviewtableview.h"

ReviewCellAccessible::ReviewCellAccessible(ReviewCellOwner* table, int row, int column)
    : m_table(table), m_row(row), m_column(column) {}

bool ReviewCellAccessible::isValid() const {
    return m_table && m_table->view();
}

QWindow* ReviewCellAccessible::window() const {
    return m_table->tableInterface()->window();
}

QAccessibleInterface* ReviewCellAccessible::parent() const {
    return m_table->tableInterface();
}

QString ReviewCellAccessible::text(QAccessible::Text t) const {
    const ReviewTableView* view = m_table->view();
    if (t != QAccessible::Name || !view)
        return {};
    // Only the name is given; every other kind of text is empty.
    return m_row < 0 ? view->headerText(m_column) : view->cellText(m_row, m_column);
}

QRect ReviewCellAccessible::rect() const {
    const ReviewTableView* view = m_table->view();
    if (!view)
        return {};
    const QRect r = m_row < 0 ? view->headerRect(m_column) : view->cellRect(m_row, m_column);
    // View coordinates become screen coordinates; an empty rect, such as a middle column of a
    // closing row, becomes a null rect.
    return r.isEmpty() ? QRect() : QRect(view->mapToGlobal(r.topLeft()), r.size());
}

QAccessible::Role ReviewCellAccessible::role() const {
    return m_row < 0 ? QAccessible::ColumnHeader : QAccessible::Cell;
}

QAccessible::State ReviewCellAccessible::state() const {
    QAccessible::State s;
    s.readOnly = true;
    const ReviewTableView* view = m_table->view();
    s.invisible = !view || !view->isVisible();
    return s;
}

void* ReviewCellAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
}

QList<QAccessibleInterface*> ReviewCellAccessible::columnHeaderCells() const {
    if (m_row < 0)
        return {};
    // A cell's column heading is row -1 of the same column, taken from the owner's cache; a
    // heading itself has none.
    return {m_table->cell(-1, m_column)};
}

QAccessibleInterface* ReviewCellAccessible::table() const {
    return m_table->tableInterface();
}
