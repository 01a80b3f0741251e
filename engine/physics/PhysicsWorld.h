#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

class btCollisionWorld;

namespace KestroEngine {

class Collider;

// The collision world of the running engine: the enabled colliders in a Bullet collision world (no
// dynamics), kept in step with their transforms, and the trigger overlaps of the last fixed step. Made
// on first use with an engine; it hooks its step into the engine's AfterFixedStep stage. A new engine
// starts a new world.
class PhysicsWorld {
public:
    // The world of the running engine; null without one.
    static PhysicsWorld* TryGet();
    // The world of the running engine when one was made; never makes one.
    static PhysicsWorld* Existing();
    // Drops the world; the engine calls this as it goes, once its objects are destroyed.
    static void Release();
    ~PhysicsWorld();

    void Add(Collider& collider);
    void Remove(Collider& collider);
    // Rebuilds the shapes whose scaled size changed, places every collider and updates the broad phase.
    void Sync();
    btCollisionWorld& world() noexcept;
    // After a fixed step: sync, find the overlaps that involve a trigger, raise enter, stay and exit.
    void StepTriggers();

private:
    PhysicsWorld();
    void Install();
    void Raise(Collider& self, Collider& other, int kind);

    struct Bullet;
    std::unique_ptr<Bullet> m_bullet;
    std::vector<Collider*> m_colliders;  // not owning: each removes itself when disabled
    // Overlaps of the last step, the lower address first; the Refs keep both alive until the exit.
    std::map<std::pair<Collider*, Collider*>, std::pair<Ref<Collider>, Ref<Collider>>> m_overlaps;
};

}  // namespace KestroEngine
