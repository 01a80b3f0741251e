#include "engine/core/Serialization.h"
#include "engine/scene/Light.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(Light, &Behaviour::StaticType(), [](auto&) {})

}  // namespace KestroEngine
