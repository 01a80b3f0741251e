/*
 * Exposes three Rigidbody switches to Lua. They are bound as data members, so no setter runs when
 * a script changes one.
 */
#include "bridge/Bridge.h"
#include "bridge/engine/LazyWraps.h"
#include "engine/physics/Collider.h"

namespace KestroLua {

using namespace KestroEngine;

void RigidbodyWrap::Register(Registrar& reg) {
    reg.Class<Rigidbody, Component>("Rigidbody")
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("detectCollisions", &Rigidbody::detectCollisions);
}

}  // namespace KestroLua
