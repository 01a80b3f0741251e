/*
 * Gives each object its instance id and counts the live ones; relaxed atomics suffice because
 * neither counter is used to publish other data.
 */
#include "engine/core/Object.h"

#include "engine/core/ObjectCount.h"

namespace KestroEngine {

namespace {
std::atomic<uint64_t> g_nextInstanceId{1};
std::atomic<int64_t> g_live{0};
}  // namespace

Object::Object() : m_instanceId(g_nextInstanceId.fetch_add(1, std::memory_order_relaxed)) {
    g_live.fetch_add(1, std::memory_order_relaxed);
}

Object::~Object() {
    g_live.fetch_sub(1, std::memory_order_relaxed);
}

int64_t LiveObjectCount() noexcept {
    return g_live.load(std::memory_order_relaxed);
}

}  // namespace KestroEngine
