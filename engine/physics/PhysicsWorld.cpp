/*
 * Keeps one collision world for the running engine and turns its contacts into trigger events.
 * TryGet makes the world on demand in a single slot and hooks StepTriggers into the engine; Add
 * and Remove keep the list of colliders that Sync places. A step syncs, detects contacts, then
 * compares the touching pairs with those of the step before, which decides what Raise sends.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/TriggerHandler.h"

namespace KestroEngine {

// Declaration order matters: the dispatcher points at the configuration and the world at all
// three, so they are built first and destroyed last.
struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
};

namespace {

struct Slot {
    std::unique_ptr<PhysicsWorld> world;
    // Scene handles are never reused across engines, so the survivor scene names an engine for good.
    int engineIdentity = -1;
};
Slot& TheSlot() {
    static Slot slot;
    return slot;
}

enum TriggerKind { kEnter, kStay, kExit };

Collider* ColliderOf(const btCollisionObject* object) {
    return static_cast<Collider*>(object->getUserPointer());
}

}  // namespace

PhysicsWorld::PhysicsWorld() : m_bullet(std::make_unique<Bullet>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Colliders own their collision objects; the world only forgets them.
    for (Collider* collider : m_colliders)
        if (btCollisionObject* object = collider->collisionObject())
            m_bullet->world.removeCollisionObject(object);
}

// A slot filled under another engine fails the handle test. With a world made for handle 3 and an
// engine whose survivor scene has handle 7, the old world is replaced and the new one hooks into
// the new engine.
PhysicsWorld* PhysicsWorld::TryGet() {
    Engine* engine = Engine::currentOrNull();
    if (!engine) return nullptr;
    Slot& slot = TheSlot();
    const int identity = engine->survivorScene().handle();
    if (!slot.world || slot.engineIdentity != identity) {
        // The previous engine took its stage hook with it.
        slot.world.reset(new PhysicsWorld());
        slot.engineIdentity = identity;
        slot.world->Install();
    }
    return slot.world.get();
}

// Applies the same test as TryGet, but on a mismatch returns null and leaves the old world in the
// slot.
PhysicsWorld* PhysicsWorld::Existing() {
    Engine* engine = Engine::currentOrNull();
    Slot& slot = TheSlot();
    if (!engine || !slot.world || slot.engineIdentity != engine->survivorScene().handle()) return nullptr;
    return slot.world.get();
}

void PhysicsWorld::Release() {
    Slot& slot = TheSlot();
    slot.world.reset();
    slot.engineIdentity = -1;
}

void PhysicsWorld::Install() {
    // The hook looks the world up at each step instead of capturing a pointer, which would dangle
    // after Release.
    Engine::current().AddStageHook(FrameStage::AfterFixedStep, [] {
        if (PhysicsWorld* world = Existing()) world->StepTriggers();
    });
}

btCollisionWorld& PhysicsWorld::world() noexcept {
    return m_bullet->world;
}

void PhysicsWorld::Add(Collider& collider) {
    // A second Add of the same collider changes nothing, so Sync visits it once.
    if (std::find(m_colliders.begin(), m_colliders.end(), &collider) == m_colliders.end())
        m_colliders.push_back(&collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    std::erase(m_colliders, &collider);
    if (btCollisionObject* object = collider.collisionObject()) {
        // Without a broadphase handle the object is not in the Bullet world and there is nothing
        // to take out.
        if (object->getBroadphaseHandle()) m_bullet->world.removeCollisionObject(object);
    }
}

void PhysicsWorld::Sync() {
    // Places the colliders first, since Bullet computes the boxes from the objects' transforms.
    for (Collider* collider : m_colliders) collider->SyncToWorld();
    m_bullet->world.updateAabbs();
}

void PhysicsWorld::Raise(Collider& self, Collider& other, int kind) {
    SceneObject* object = self.sceneObject();
    if (!object) return;
    // A copy: a handler may add or remove components.
    const std::vector<Ref<Component>> components(object->components().begin(), object->components().end());
    for (const Ref<Component>& component : components) {
        if (!component) continue;
        auto* handler = dynamic_cast<ITriggerHandler*>(component.get());
        if (!handler) continue;
        // A handler that is not a Behaviour has no enabled flag to check and is called.
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get()); behaviour && !behaviour->enabled())
            continue;
        // A std::exception from one handler is logged, and the loop goes on to the next component.
        try {
            if (kind == kEnter)
                handler->OnTriggerEnter(other);
            else if (kind == kStay)
                handler->OnTriggerStay(other);
            else
                handler->OnTriggerExit(other);
        } catch (const std::exception& e) {
            Log::Exception(std::string("Exception in a trigger handler of ") + object->name() + ": " +
                           e.what());
        }
    }
}

void PhysicsWorld::StepTriggers() {
    Sync();
    m_bullet->world.performDiscreteCollisionDetection();

    std::map<std::pair<Collider*, Collider*>, std::pair<Ref<Collider>, Ref<Collider>>> now;
    btDispatcher& dispatcher = *m_bullet->world.getDispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        bool touching = false;
        // Bullet also keeps contact points for shapes that are near but apart: a distance of 0.01
        // does not count, 0 or -0.01 does.
        for (int c = 0; c < manifold->getNumContacts() && !touching; ++c)
            touching = manifold->getContactPoint(c).getDistance() <= 0.0f;
        if (!touching) continue;
        Collider* a = ColliderOf(manifold->getBody0());
        Collider* b = ColliderOf(manifold->getBody1());
        if (!a || !b || a == b || (!a->isTrigger() && !b->isTrigger())) continue;
        // Orders the pair so that either body order gives the same key; emplace then ignores
        // further manifolds of that pair.
        if (b < a) std::swap(a, b);
        now.emplace(std::make_pair(a, b), std::make_pair(Ref<Collider>(a), Ref<Collider>(b)));
    }

    // Events may change the world (a handler disables or destroys a collider): work from the two maps.
    const auto previous = std::exchange(m_overlaps, now);
    // If the last step had A-B and this one has A-B and C-D, A-B gets stay and C-D gets enter.
    for (const auto& [key, refs] : now) {
        const int kind = previous.count(key) ? kStay : kEnter;
        if (refs.first && refs.second) Raise(*refs.first, *refs.second, kind);
        if (refs.first && refs.second) Raise(*refs.second, *refs.first, kind);
    }
    for (const auto& [key, refs] : previous) {
        if (now.count(key)) continue;
        // One side may be gone: the other still hears that the overlap ended.
        if (refs.first && !refs.first->IsDestroyed()) Raise(*refs.first, *refs.second, kExit);
        if (refs.second && !refs.second->IsDestroyed()) Raise(*refs.second, *refs.first, kExit);
    }
}

}  // namespace KestroEngine
