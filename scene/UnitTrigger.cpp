/*
 * Attaches a callback and a trigger collider to a unit's object and turns the engine's enter, stay
 * and exit events into calls of that callback. SetTrigger prepares both; each event then looks up
 * the Unit on the other collider's object, ignores objects without one, and passes the callback's
 * answer to ProcessTriggerRet. The handlers share m_triggerMaps, whose times hold back stay
 * reports.
 */
#include "scene/UnitTrigger.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

using namespace KestroEngine;

KESTRO_DEFINE_TYPE(UnitTrigger, &ScriptComponent::StaticType(), [](auto&) {})

namespace {

Unit* UnitOf(Collider& other) {
    SceneObject* object = other.sceneObject();
    return object && !object->IsDestroyed() ? object->GetComponent<Unit>() : nullptr;
}

// Reuses a first collider that already has the wanted shape, so repeated SetTrigger calls do not
// pile up colliders.
template <typename Shape>
Shape* ShapeOn(SceneObject& object) {
    Collider* first = object.GetComponent<Collider>();
    if (first && !dynamic_cast<Shape*>(first)) {
        // At once, so the new shape is the object's first collider.
        DestroyImmediate(first);
        first = object.GetComponent<Collider>();
    }
    if (auto* shape = dynamic_cast<Shape*>(first)) return shape;
    return object.AddComponent<Shape>();
}

}  // namespace

// A second call on the same unit keeps the component and replaces its callback and shape.
UnitTrigger* UnitTrigger::SetTrigger(Unit* unit, Unit::UnitEvent callback, const Vector3& size) {
    if (!unit || !unit->sceneObject()) return nullptr;
    SceneObject& object = *unit->sceneObject();
    if (!callback) {
        Log::Warning("SetTrigger callback is null: " + object.name() + " (Unit)");
        return nullptr;
    }
    UnitTrigger* trigger = object.GetComponent<UnitTrigger>();
    if (!trigger) trigger = object.AddComponent<UnitTrigger>();
    trigger->m_triggerCallback = std::move(callback);

    Collider* collider = nullptr;
    // A size of (2, 1, 2) gives a box, while (0, 3, 0) gives a sphere of radius 3.
    if (size.x > 0.01f && size.y > 0.01f) {
        auto* box = ShapeOn<BoxCollider>(object);
        box->setCenter(Vector3::zero());
        box->setSize(size);
        collider = box;
    } else {
        auto* sphere = ShapeOn<SphereCollider>(object);
        sphere->setCenter(Vector3::zero());
        sphere->setRadius(size.y);
        collider = sphere;
    }
    collider->setIsTrigger(true);
    // An answer of 1 may have switched the collider off, so setting the trigger anew makes it work
    // again.
    if (!collider->enabled()) collider->setEnabled(true);
    return trigger;
}

// Answers other than 1, 2 and 3 leave the object as it is.
void UnitTrigger::ProcessTriggerRet(int ret) {
    SceneObject* object = sceneObject();
    if (!object || object->IsDestroyed()) return;
    if (ret == 1) {
        if (Collider* collider = object->GetComponent<Collider>()) collider->setEnabled(false);
    } else if (ret == 2) {
        object->SetActive(false);
    } else if (ret == 3) {
        Destroy(object);
    }
}

void UnitTrigger::OnTriggerEnter(Collider& other) {
    Unit* unit = UnitOf(other);
    if (!unit) return;
    // Entering starts the one-second wait, so the first stay report does not follow at once.
    m_triggerMaps[unit] = Time::realtimeSinceStartup();
    if (m_triggerCallback) ProcessTriggerRet(m_triggerCallback(unit, 1));
}

void UnitTrigger::OnTriggerStay(Collider& other) {
    Unit* unit = UnitOf(other);
    if (!unit) return;
    const float now = Time::realtimeSinceStartup();
    auto found = m_triggerMaps.find(unit);
    // After an enter at 10.0, a stay at 10.4 is dropped and one at 11.0 is reported, which
    // restarts the wait. A unit with no entry is reported immediately.
    if (found != m_triggerMaps.end() && now - found->second < 1.0f) return;
    m_triggerMaps[unit] = now;
    if (m_triggerCallback) ProcessTriggerRet(m_triggerCallback(unit, 2));
}

void UnitTrigger::OnTriggerExit(Collider& other) {
    Unit* unit = UnitOf(other);
    if (!unit) return;
    // Forgetting the unit keeps the map from growing and lets a later visit start afresh.
    m_triggerMaps.erase(unit);
    if (m_triggerCallback) ProcessTriggerRet(m_triggerCallback(unit, 3));
}

void UnitTrigger::OnDestroy() {
    ScriptComponent::OnDestroy();
    // Drops whatever the callback holds on to; the handlers test it for null, so a late event
    // calls nothing.
    m_triggerCallback = {};
}
