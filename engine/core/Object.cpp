#include "engine/core/Object.h"

namespace KestroEngine {

namespace {
std::atomic<uint64_t> g_nextInstanceId{1};
}

Object::Object() : m_instanceId(g_nextInstanceId.fetch_add(1, std::memory_order_relaxed)) {}

Object::~Object() = default;

}  // namespace KestroEngine
