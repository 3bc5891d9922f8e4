#include "reviewtable.h"

#include "reviewtableaccessible.h"
#include "reviewtableview.h"

namespace {
// Screen readers read the review as one table: Qt asks our interface for it, from the first.
ReviewTableView* readAsATable() {
    ReviewTableAccessible::install();
    return new ReviewTableView;
}
} // namespace

ReviewTable::ReviewTable(const QString& name, VbContainer* container)
    : VbControl(name, readAsATable(), container) {}

ReviewTableView* ReviewTable::view() const {
    return static_cast<ReviewTableView*>(widget());
}

void ReviewTable::setTable(const QString& caption, const QStringList& headers,
                           const std::vector<QStringList>& rows,
                           const std::vector<QStringList>& closing) {
    view()->setTable(caption, headers, rows, closing);
}
