/*
 * Compares the quality level with the required one in Awake only, so a later change of level does
 * not bring the object back.
 */
#include "scene/SM_QualityControl.h"

#include "engine/core/QualitySettings.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"

using namespace KestroEngine;

KESTRO_DEFINE_TYPE(SM_QualityControl, &Component::StaticType(),
                   [](auto& t) { t.Field("requireQualityLevel", &SM_QualityControl::requireQualityLevel); })

void SM_QualityControl::Awake() {
    Component::Awake();
    // Mid is 2, so levels 0 and 1 deactivate the object.
    if (QualitySettings::GetQualityLevel() < static_cast<int>(requireQualityLevel))
        sceneObject()->SetActive(false);
}
