#include "bridge/Bridge.h"
#include "bridge/engine/LazyWraps.h"
#include "engine/physics/CharacterController.h"

namespace KestroLua {

using namespace KestroEngine;

void CharacterControllerWrap::Register(Registrar& reg) {
    reg.Class<CharacterController, Collider>("CharacterController")
        .Property("radius", &CharacterController::radius, &CharacterController::setRadius)
        .Property("height", &CharacterController::height, &CharacterController::setHeight)
        .Property("slopeLimit", &CharacterController::slopeLimit, &CharacterController::setSlopeLimit)
        .Property("stepOffset", &CharacterController::stepOffset, &CharacterController::setStepOffset)
        .Property("skinWidth", &CharacterController::skinWidth, &CharacterController::setSkinWidth)
        .Property("minMoveDistance", &CharacterController::minMoveDistance,
                  &CharacterController::setMinMoveDistance)
        .Property("isGrounded", &CharacterController::isGrounded)
        .Property("velocity", &CharacterController::velocity)
        .Property("collisionFlags",
                  [](const CharacterController& c) { return static_cast<int>(c.collisionFlags()); })
        .Method("Move",
                [](CharacterController& c, Vector3 motion) { return static_cast<int>(c.Move(motion)); })
        .Method("SimpleMove", &CharacterController::SimpleMove);
}

}  // namespace KestroLua
