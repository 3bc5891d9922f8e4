#pragma once

#include "vbcontrol.h"

#include <QStringList>
#include <vector>

class ReviewTableView;

// A control of the course window that shows a ReviewTableView: placed and sized in twips like the
// others, the table drawn to fit inside.
class ReviewTable : public VbControl {
public:
    ReviewTable(const QString& name, VbContainer* container);

    ReviewTableView* view() const;
    void setTable(const QString& caption, const QStringList& headers,
                  const std::vector<QStringList>& rows, const std::vector<QStringList>& closing);
};
