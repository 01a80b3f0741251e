#include "bridge/Bridge.h"
#include "bridge/engine/LazyWraps.h"
#include "engine/physics/Collider.h"

namespace KestroLua {

using namespace KestroEngine;

void CapsuleColliderWrap::Register(Registrar& reg) {
    reg.Class<CapsuleCollider, Collider>("CapsuleCollider")
        .Property("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius)
        .Property("height", &CapsuleCollider::height, &CapsuleCollider::setHeight)
        .Property("direction", &CapsuleCollider::direction, &CapsuleCollider::setDirection);
}

}  // namespace KestroLua
