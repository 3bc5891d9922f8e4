/*
 * Releases the owned controls one at a time, newest first.
 */
#include "widgetset.h"

WidgetSet::~WidgetSet() {
    while (!m_owned.empty())
        m_owned.pop_back();
}
