#pragma once

#include "vbcontrol.h"

#include <memory>
#include <QHash>
#include <vector>

// The controls of one window, owned here and found by name. Controls are destroyed in the reverse
// order of their creation, children before their containers.
class WidgetSet {
public:
    WidgetSet() = default;
    WidgetSet(const WidgetSet&) = delete;
    WidgetSet& operator=(const WidgetSet&) = delete;
    ~WidgetSet();

    template <typename T> T* add(std::unique_ptr<T> control) {
        T* raw = control.get();
        m_byName.insert(raw->name(), raw);
        m_owned.push_back(std::move(control));
        return raw;
    }

    VbControl* find(const QString& name) const { return m_byName.value(name, nullptr); }
    template <typename T> T* get(const QString& name) const { return dynamic_cast<T*>(find(name)); }
    // The named control as a container, or nullptr.
    VbContainer* container(const QString& name) const {
        return dynamic_cast<VbContainer*>(find(name));
    }
    const std::vector<std::unique_ptr<VbControl>>& all() const { return m_owned; }

private:
    std::vector<std::unique_ptr<VbControl>> m_owned;
    QHash<QString, VbControl*> m_byName;
};
