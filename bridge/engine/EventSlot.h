#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "bridge/Delegate.h"

namespace KestroLua {

// The delegate scripts keep on a static engine event. One engine handler feeds it while it is not empty:
// added with the first target, removed with the last. Targets whose Lua state has closed are dropped
// rather than called. Main thread.
template <class D>
class EventSlot {
public:
    // nil for no delegate, as scripts see an unset event.
    std::optional<D> Get() const {
        if (m_delegate.empty()) return std::nullopt;
        return m_delegate;
    }

    // `subscribe` adds the engine handler and returns its id; `unsubscribe(id)` removes it.
    template <class Subscribe, class Unsubscribe>
    void Set(D delegate, Subscribe&& subscribe, Unsubscribe&& unsubscribe) {
        m_delegate = std::move(delegate);
        if (!m_delegate.empty() && m_handler == 0) m_handler = subscribe();
        if (m_delegate.empty() && m_handler != 0) unsubscribe(std::exchange(m_handler, 0));
    }

    // The delegate to raise: its live targets (the slot keeps only those from now on).
    template <class Unsubscribe>
    D Live(Unsubscribe&& unsubscribe) {
        const auto& entries = m_delegate.entries();
        if (std::all_of(entries.begin(), entries.end(), &Alive)) return m_delegate;
        D live;
        for (const typename D::Entry& e : entries) {
            if (!Alive(e)) continue;
            if (e.lua)
                live.Add(D(std::static_pointer_cast<const typename D::Target>(e.lua)));
            else
                live.Add(D(*e.cpp));
        }
        m_delegate = live;
        if (m_delegate.empty() && m_handler != 0) unsubscribe(std::exchange(m_handler, 0));
        return live;
    }

private:
    static bool Alive(const typename D::Entry& e) {
        if (!e.lua) return true;
        const Detail::RefLink* link = e.lua->function().link();
        return link && link->state;
    }

    D m_delegate;
    int m_handler = 0;
};

}  // namespace KestroLua
