#include "bridge/Bridge.h"
#include "bridge/engine/SceneWraps.h"
#include "engine/physics/Collider.h"

namespace KestroLua {

using namespace KestroEngine;

void BoxColliderWrap::Register(Registrar& reg) {
    reg.Class<BoxCollider, Collider>("BoxCollider")
        .Property("size", &BoxCollider::size, &BoxCollider::setSize);
}

}  // namespace KestroLua
