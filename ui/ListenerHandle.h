#pragma once

#include <functional>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIEvent.h"

// A run-time listener on a control's event, removed when the handle is reset or goes, so a component
// that listens to a control on its object never leaves a dangling listener behind. The handle keeps the
// control's memory alive until then.
class ListenerHandle {
public:
    ListenerHandle() = default;
    template <class... Args>
    ListenerHandle(KestroEngine::Component& owner, KestroEngine::UIEvent<Args...>& event,
                   std::function<void(Args...)> listener)
        : m_owner(&owner) {
        const KestroEngine::ListenerId id = event.AddListener(std::move(listener));
        m_remove = [&event, id] { event.RemoveListener(id); };
    }
    ~ListenerHandle() { Reset(); }
    ListenerHandle(ListenerHandle&& other) noexcept
        : m_owner(std::exchange(other.m_owner, nullptr)), m_remove(std::exchange(other.m_remove, {})) {}
    ListenerHandle& operator=(ListenerHandle&& other) noexcept {
        if (this != &other) {
            Reset();
            m_owner = std::exchange(other.m_owner, nullptr);
            m_remove = std::exchange(other.m_remove, {});
        }
        return *this;
    }
    ListenerHandle(const ListenerHandle&) = delete;
    ListenerHandle& operator=(const ListenerHandle&) = delete;

    void Reset() {
        if (m_remove) std::exchange(m_remove, {})();
        m_owner = nullptr;
    }

private:
    KestroEngine::Ref<KestroEngine::Component> m_owner;
    std::function<void()> m_remove;
};
