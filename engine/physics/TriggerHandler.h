#pragma once

namespace KestroEngine {

class Collider;

// Implemented by components that want to hear about other colliders overlapping a trigger on their
// object (or their object's collider overlapping a trigger elsewhere). Raised after each fixed step:
// enter on the first step of an overlap, stay on every later one, exit on the first step without it
// (also when either collider is disabled or destroyed meanwhile; then `other` may be going away).
class ITriggerHandler {
public:
    virtual ~ITriggerHandler() = default;
    virtual void OnTriggerEnter(Collider& other) = 0;
    virtual void OnTriggerStay(Collider& other) = 0;
    virtual void OnTriggerExit(Collider& other) = 0;
};

}  // namespace KestroEngine
