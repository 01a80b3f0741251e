#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "scene/SM_base.h"

// Spawns `thisManyTimes` copies of its templates, spread evenly over `overThisTime` seconds after the
// delay, at random points of a box around the generator and with random turns. One copy per frame at
// most; a backlog is worked off one per frame.
class SM_prefabGenerator : public SM_base {
    KESTRO_COMPONENT(SM_prefabGenerator)

public:
    std::vector<KestroEngine::Ref<KestroEngine::SceneObject>> createThis;
    int thisManyTimes = 3;
    float overThisTime = 1.0f;
    float xWidth = 0.0f;
    float yWidth = 0.0f;
    float zWidth = 0.0f;
    float xRotMax = 0.0f;
    float yRotMax = 180.0f;
    float zRotMax = 0.0f;
    bool allUseSameRotation = false;
    bool allRotationDecided = false;
    bool detachToWorld = true;

    SM_prefabGenerator() = default;

    int effectCounter() const noexcept { return m_effectCounter; }
    float trigger() const noexcept { return m_trigger; }

protected:
    void Awake() override;
    void UpdateLogic() override;

private:
    void SpawnOne();

    float x_cur = 0.0f, y_cur = 0.0f, z_cur = 0.0f;
    float xRotCur = 0.0f, yRotCur = 0.0f, zRotCur = 0.0f;
    float m_timeCounter = 0.0f;
    int m_effectCounter = 0;
    float m_trigger = 0.0f;
};
