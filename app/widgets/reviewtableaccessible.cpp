/*
 * Gives screen readers one table built from a ReviewTableView. The factory attaches it, counts and
 * texts come from the view, and cell interfaces are made on demand, registered with Qt's registry
 * and cached by position. Children run headings first, then rows. A table model change or the
 * table's destruction deletes every cached cell.
 */
#include "reviewtableaccessible.h"

#include "reviewtableview.h"

namespace {
QAccessibleInterface* factory(const QString& className, QObject* object) {
    // Only widgets Qt names as ReviewTableView get this interface; returning null leaves every
    // other object to Qt.
    if (className == QLatin1String("ReviewTableView") && object && object->isWidgetType())
        return new ReviewTableAccessible(static_cast<ReviewTableView*>(object));
    return nullptr;
}
} // namespace

ReviewTableAccessible::ReviewTableAccessible(ReviewTableView* view)
    : QAccessibleWidget(view, QAccessible::Table) {}

ReviewTableAccessible::~ReviewTableAccessible() {
    forgetCells();
}

void ReviewTableAccessible::install() {
    // The static flag keeps the factory from being installed more than once.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(factory);
}

ReviewTableView* ReviewTableAccessible::view() const {
    return static_cast<ReviewTableView*>(widget());
}

void* ReviewTableAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString ReviewTableAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name && view())
        return view()->caption();
    return QAccessibleWidget::text(t);
}

int ReviewTableAccessible::columnCount() const {
    return view() ? view()->columnCount() : 0;
}

int ReviewTableAccessible::rowCount() const {
    return view() ? view()->rowCount() : 0;
}

QString ReviewTableAccessible::columnDescription(int column) const {
    return view() ? view()->headerText(column) : QString();
}

// A row is described by its first cell.
QString ReviewTableAccessible::rowDescription(int row) const {
    return view() ? view()->cellText(row, 0) : QString();
}

QAccessibleInterface* ReviewTableAccessible::cell(int row, int column) const {
    const int columns = columnCount();
    // Row -1 is the heading row; any position outside the headings and rows gives null.
    if (column < 0 || column >= columns || row < -1 || row >= rowCount())
        return nullptr;
    // Key example: with 3 columns, column 2's heading is 2, and row 0, column 1 is 4.
    const int key = (row + 1) * columns + column;
    const auto at = m_cells.constFind(key);
    if (at != m_cells.constEnd())
        return QAccessible::accessibleInterface(*at);
    auto* made = new ReviewCellAccessible(const_cast<ReviewTableAccessible*>(this), row, column);
    // The registry owns the new cell; only its id is kept, so forgetCells can delete it later.
    m_cells.insert(key, QAccessible::registerAccessibleInterface(made));
    return made;
}

QAccessibleInterface* ReviewTableAccessible::cellAt(int row, int column) const {
    // Table coordinates have no heading row, so a negative row gives null here.
    return row < 0 ? nullptr : cell(row, column);
}

// The headings come first, then the cells row by row.
int ReviewTableAccessible::childCount() const {
    return columnCount() * (rowCount() + 1);
}

QAccessibleInterface* ReviewTableAccessible::child(int index) const {
    const int columns = columnCount();
    if (index < 0 || index >= childCount())
        return nullptr;
    // Index to position: with 3 columns, indices 0 to 2 are the headings, and index 4 is row 4 / 3
    // - 1 = 0, column 1.
    return cell(index / columns - 1, index % columns);
}

int ReviewTableAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (!child || child->parent() != this)
        return -1;
    auto* cellInterface = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
    if (!cellInterface)
        return -1;
    // The inverse of child: row 0, column 1 with 3 columns gives 4.
    return (cellInterface->rowIndex() + 1) * columnCount() + cellInterface->columnIndex();
}

QAccessibleInterface* ReviewTableAccessible::childAt(int x, int y) const {
    // Hit testing asks each child's screen rect in order and takes the first that holds the point.
    for (int i = 0; i < childCount(); ++i) {
        QAccessibleInterface* c = child(i);
        if (c && c->rect().contains(x, y))
            return c;
    }
    return nullptr;
}

void ReviewTableAccessible::modelChange(QAccessibleTableModelChangeEvent*) {
    forgetCells();
}

void ReviewTableAccessible::forgetCells() {
    // The cache is emptied first, then each cell is deleted from Qt's registry; the next cell()
    // call makes fresh ones.
    const QList<QAccessible::Id> ids = m_cells.values();
    m_cells.clear();
    for (QAccessible::Id id : ids)
        QAccessible::deleteAccessibleInterface(id);
}
