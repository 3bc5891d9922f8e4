#include "reviewtable.h"

#include "reviewtableview.h"

ReviewTable::ReviewTable(const QString& name, VbContainer* container)
    : VbControl(name, new ReviewTableView, container) {}

ReviewTableView* ReviewTable::view() const {
    return static_cast<ReviewTableView*>(widget());
}

void ReviewTable::setTable(const QString& caption, const QStringList& headers,
                           const std::vector<QStringList>& rows,
                           const std::vector<QStringList>& closing) {
    view()->setTable(caption, headers, rows, closing);
}
