/*
 * Finds a control by role, or nullptr while no set is attached.
 */
#include "courseview.h"

#include "widgetset.h"

VbControl* CourseView::control(const QString& role) const {
    return set ? set->find(role) : nullptr;
}
