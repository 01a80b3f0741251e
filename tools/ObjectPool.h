#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

// A bounded stack of reusable objects. T is a handle that tests false once its object is gone or
// destroyed (Ref<SceneObject>, Ref<Component>). The pool owns only what is on its stack and never
// destroys anything: on a full pool the return action is the owner's cue to destroy the object.
template <class T>
class ObjectPool {
public:
    using NewAction = std::function<T()>;
    // Makes a pooled object ready for use and returns the object to hand out.
    using ResetAction = std::function<T(T)>;
    // Told whether the pool kept the returned object (succ) or was full.
    using PoolAction = std::function<void(T, bool)>;

    int32_t maxCount;

    ObjectPool(int32_t maxCount, NewAction newAction, ResetAction resetAction = {},
               PoolAction poolAction = {})
        : maxCount(maxCount),
          m_newAction(std::move(newAction)),
          m_resetAction(std::move(resetAction)),
          m_poolAction(std::move(poolAction)) {
        m_objectStack.reserve(static_cast<size_t>(std::max<int32_t>(maxCount, 0)));
        if (!m_newAction) KestroEngine::Log::Warning("ObjectPool must contain new action.");
    }

    // The newest live pooled object, else a new one; an empty handle when the pool has no create action.
    T GetObj() {
        while (!m_objectStack.empty()) {
            T obj = std::move(m_objectStack.back());
            m_objectStack.pop_back();
            if (!obj) continue;  // destroyed while pooled
            return m_resetAction ? m_resetAction(std::move(obj)) : obj;
        }
        return m_newAction ? m_newAction() : T{};
    }

    // A null or destroyed object is ignored.
    void PoolObj(T obj) {
        if (!obj) return;
        const bool kept = static_cast<int64_t>(m_objectStack.size()) < maxCount;
        if (kept) m_objectStack.push_back(obj);
        if (m_poolAction) m_poolAction(std::move(obj), kept);
    }

    // Forgets the pooled objects; no action runs and nothing is destroyed.
    void Clear() { m_objectStack.clear(); }

    int32_t curCount() const noexcept { return static_cast<int32_t>(m_objectStack.size()); }

private:
    std::vector<T> m_objectStack;
    NewAction m_newAction;
    ResetAction m_resetAction;
    PoolAction m_poolAction;
};
