#pragma once

#include <unordered_map>

#include "engine/math/Vector3.h"
#include "engine/physics/TriggerHandler.h"
#include "scene/Unit.h"

// A trigger volume on a unit's object that tells the scripts about other units entering (1), staying
// (2, at most once a second) and leaving (3); the callback's answer can switch the volume off (1),
// deactivate (2) or destroy (3) the unit.
class UnitTrigger : public KestroEngine::ScriptComponent, public KestroEngine::ITriggerHandler {
    KESTRO_COMPONENT(UnitTrigger)

public:
    UnitTrigger() { SetFrameHooks(0); }

    // A box of `size` when x and y exceed 0.01, else a sphere of radius size.y; null without a callback.
    static UnitTrigger* SetTrigger(Unit* unit, Unit::UnitEvent callback, const KestroEngine::Vector3& size);
    void ProcessTriggerRet(int ret);

    void OnTriggerEnter(KestroEngine::Collider& other) override;
    void OnTriggerStay(KestroEngine::Collider& other) override;
    void OnTriggerExit(KestroEngine::Collider& other) override;

    Unit::UnitEvent m_triggerCallback;
    // Real time of the last enter or stay report, per other unit.
    std::unordered_map<const Unit*, float> m_triggerMaps;

protected:
    void OnDestroy() override;
};
