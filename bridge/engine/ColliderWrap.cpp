#include "bridge/Bridge.h"
#include "bridge/engine/SceneWraps.h"
#include "engine/physics/Collider.h"

namespace KestroLua {

using namespace KestroEngine;

void ColliderWrap::Register(Registrar& reg) {
    reg.Class<Collider, Behaviour>("Collider")
        .Property("center", &Collider::center, &Collider::setCenter)
        .Property("isTrigger", &Collider::isTrigger, &Collider::setIsTrigger)
        .Property("attachedRigidbody", &Collider::attachedRigidbody)
        .Property("bounds", &Collider::bounds);
}

}  // namespace KestroLua
