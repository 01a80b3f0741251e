#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Serialization.h"
#include "engine/ui/PersistentCall.h"

namespace KestroEngine {

// Identity of a run-time listener; 0 is never handed out.
using ListenerId = uint64_t;

// A UI control's event. Persistent listeners come from templates and are kept apart from the listeners
// that code adds at run time: RemoveAllListeners drops only the run-time ones. Invoke calls the persistent
// listeners first, then the run-time ones in the order added; listeners added or removed during an Invoke
// take effect from the next one.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId AddListener(Listener listener) {
        if (!listener) return 0;
        ListenerId id = NextId();
        m_listeners.push_back({id, std::move(listener)});
        return id;
    }
    // False when no run-time listener has that id.
    bool RemoveListener(ListenerId id) {
        return std::erase_if(m_listeners, [id](const Entry& e) { return e.id == id; }) > 0;
    }
    // Removes the first run-time listener that `match` (given the listener) picks; false when none does.
    // Lets a caller that kept no id (a script passing its function again) find its listener.
    template <class Match>
    bool RemoveFirstListener(Match&& match) {
        for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it) {
            if (!match(static_cast<const Listener&>(it->listener))) continue;
            m_listeners.erase(it);
            return true;
        }
        return false;
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    int GetListenerCount() const { return static_cast<int>(m_listeners.size()); }

    void Invoke(Args... args) {
        if (!m_persistent.empty()) {
            const std::string value = FirstValueText(args...);
            auto calls = m_persistent;
            for (auto& call : calls) call.Invoke(value);
        }
        auto listeners = m_listeners;
        for (auto& e : listeners) e.listener(args...);
    }

    int GetPersistentEventCount() const { return static_cast<int>(m_persistent.size()); }
    Object* GetPersistentTarget(int index) const {
        return InRange(index) ? m_persistent[index].target.get() : nullptr;
    }
    std::string GetPersistentMethodName(int index) const {
        return InRange(index) ? m_persistent[index].method : std::string();
    }
    void SetPersistentListenerState(int index, bool enabled) {
        if (InRange(index)) m_persistent[index].enabled = enabled;
    }
    void AddPersistentListener(PersistentCall call) { m_persistent.push_back(std::move(call)); }
    const std::vector<PersistentCall>& persistentCalls() const noexcept { return m_persistent; }
    void setPersistentCalls(std::vector<PersistentCall> calls) { m_persistent = std::move(calls); }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };
    static ListenerId NextId() {
        static ListenerId next = 0;
        return ++next;
    }
    static std::string FirstValueText() { return {}; }
    template <class First, class... Rest>
    static std::string FirstValueText(const First& first, const Rest&...) {
        return PersistentValueText(first);
    }
    bool InRange(int index) const { return index >= 0 && index < static_cast<int>(m_persistent.size()); }

    std::vector<PersistentCall> m_persistent;
    std::vector<Entry> m_listeners;
};

// Templates carry the persistent listeners of an event field; run-time listeners are never saved.
template <class... Args>
struct FieldCodec<UIEvent<Args...>> {
    static nlohmann::json Save(const UIEvent<Args...>& e, SaveContext& ctx) {
        return SavePersistentCalls(e.persistentCalls(), ctx);
    }
    static void Load(const nlohmann::json& j, LoadContext& ctx,
                     const std::function<void(UIEvent<Args...>)>& assign) {
        LoadPersistentCalls(j, ctx, [assign](std::vector<PersistentCall> calls) {
            UIEvent<Args...> e;
            e.setPersistentCalls(std::move(calls));
            assign(std::move(e));
        });
    }
};

}  // namespace KestroEngine
