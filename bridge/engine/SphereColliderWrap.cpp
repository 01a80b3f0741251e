/*
 * Registers SphereCollider on top of Collider, adding a radius that scripts can read and set.
 */
#include "bridge/Bridge.h"
#include "bridge/engine/LazyWraps.h"
#include "engine/physics/Collider.h"

namespace KestroLua {

using namespace KestroEngine;

void SphereColliderWrap::Register(Registrar& reg) {
    reg.Class<SphereCollider, Collider>("SphereCollider")
        .Property("radius", &SphereCollider::radius, &SphereCollider::setRadius);
}

}  // namespace KestroLua
