/*
 * Makes the effect scripts known to the type system by asking each class for its static type; the
 * results are discarded because only the calls matter.
 */
#include "scene/EffectScriptTypes.h"

#include "scene/SM_QualityControl.h"
#include "scene/SM_base.h"
#include "scene/SM_destroyThis.h"
#include "scene/SM_prefabGenerator.h"
#include "scene/SM_renderScripts.h"
#include "scene/SM_transformScripts.h"

// A new effect script needs its own line here to be covered by this call.
void RegisterEffectScriptTypes() {
    (void)SM_base::StaticType();
    (void)SM_destroyThis::StaticType();
    (void)SM_particleFadeOut::StaticType();
    (void)SM_fixedWorldZ::StaticType();
    (void)SM_moveThis::StaticType();
    (void)SM_rotateThis::StaticType();
    (void)SM_randomActive::StaticType();
    (void)SM_renderDelay::StaticType();
    (void)SM_renderOrder::StaticType();
    (void)SM_prefabGenerator::StaticType();
    (void)SM_QualityControl::StaticType();
}
