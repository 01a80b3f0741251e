/*
 * Spawns copies of randomly picked templates at a steady interval. Awake hides the templates and
 * derives the interval, UpdateLogic collects frame time and decides when a copy is due, and
 * SpawnOne draws the place, the turn and the template. The base clock holds all spawning back
 * until the delay has passed.
 */
#include "scene/SM_prefabGenerator.h"

#include "engine/core/Serialization.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"

using namespace KestroEngine;

KESTRO_DEFINE_TYPE(SM_prefabGenerator, &SM_base::StaticType(), [](auto& t) {
    t.Field("createThis", &SM_prefabGenerator::createThis);
    t.Field("thisManyTimes", &SM_prefabGenerator::thisManyTimes);
    t.Field("overThisTime", &SM_prefabGenerator::overThisTime);
    t.Field("xWidth", &SM_prefabGenerator::xWidth);
    t.Field("yWidth", &SM_prefabGenerator::yWidth);
    t.Field("zWidth", &SM_prefabGenerator::zWidth);
    t.Field("xRotMax", &SM_prefabGenerator::xRotMax);
    t.Field("yRotMax", &SM_prefabGenerator::yRotMax);
    t.Field("zRotMax", &SM_prefabGenerator::zRotMax);
    t.Field("allUseSameRotation", &SM_prefabGenerator::allUseSameRotation);
    t.Field("allRotationDecided", &SM_prefabGenerator::allRotationDecided);
    t.Field("detachToWorld", &SM_prefabGenerator::detachToWorld);
})

namespace {

// v + u·width − width/2 for a uniform u in [0, 1].
float Spread(float v, float width) {
    // With v = 10 and width 4 the result lies between 8 and 12; width 0 gives v itself.
    return v + Random::value() * width - width / 2.0f;
}

}  // namespace

void SM_prefabGenerator::Awake() {
    SM_base::Awake();
    // The templates themselves must not show; SpawnOne activates each copy instead.
    for (const auto& templ : createThis)
        if (templ) templ->SetActive(false);
    // Guards the division below, and means that a count of 0 or less still spawns one copy.
    if (thisManyTimes <= 0) thisManyTimes = 1;
    // Three copies over 1 second give an interval of about 0.333.
    m_trigger = overThisTime / static_cast<float>(thisManyTimes);
}

void SM_prefabGenerator::UpdateLogic() {
    m_timeCounter += timeDelta();
    // At most one copy per step. With an interval of 0.333, a step of 0.5 seconds spawns one and
    // carries about 0.167 over, so uneven frames do not shift the average rate.
    if (m_timeCounter > m_trigger && m_effectCounter < thisManyTimes) {
        SpawnOne();
        m_timeCounter -= m_trigger;
        // Counts attempts, so a spawn that produced nothing is not made up later.
        m_effectCounter += 1;
    }
}

void SM_prefabGenerator::SpawnOne() {
    Transform* self = cacheTransform();
    const Vector3 p = self->position();
    x_cur = Spread(p.x, xWidth);
    y_cur = Spread(p.y, yWidth);
    z_cur = Spread(p.z, zWidth);
    const Quaternion rotation = self->rotation();
    // A shared rotation is drawn for the first copy and then reused; otherwise each copy draws its
    // own. A maximum of 180 gives a turn between -180 and 180.
    if (!(allUseSameRotation && allRotationDecided)) {
        // The quaternion's components, not its angles, are the base of each turn.
        xRotCur = rotation.x + Random::value() * 2.0f * xRotMax - xRotMax;
        yRotCur = rotation.y + Random::value() * 2.0f * yRotMax - yRotMax;
        zRotCur = rotation.z + Random::value() * 2.0f * zRotMax - zRotMax;
        allRotationDecided = true;
    }
    // An empty list has nothing to copy; a lost template is skipped, but counts.
    if (createThis.empty()) return;
    const Ref<SceneObject>& templ = createThis[Random::Range(0, static_cast<int>(createThis.size()))];
    if (!templ) return;
    Ref<SceneObject> copy = Instantiate(*templ, Vector3(x_cur, y_cur, z_cur), rotation);
    if (!copy) return;
    // A copy of a hidden template can come out inactive.
    if (!copy->activeSelf()) copy->SetActive(true);
    copy->transform().Rotate(Vector3(xRotCur, yRotCur, zRotCur), true);
    // Parenting comes last, after the copy has been placed and turned on its own.
    if (!detachToWorld) copy->transform().SetParent(self, true);
}
