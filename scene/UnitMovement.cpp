// Speeds, turning, following and knock-back of a unit.
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "scene/Unit.h"

using namespace KestroEngine;

namespace {

// The engine's vector equality: closer than 1e-5.
bool NearlyZero(const Vector3& v) {
    return v.sqrMagnitude() < 9.99999944e-11f;
}

// Only the heading is kept: a target higher or lower than the unit gives the same yaw as one level
// with it.
float YawOf(const Vector3& dir) {
    return Quaternion::LookRotation(dir).eulerAngles().y;
}

}  // namespace

// Without an enabled agent curMoveSpeed is not stored, and curMoveSpeed() answers oriMoveSpeed
// instead.
void Unit::SetSpeed(float oirMoveSpeed, float curMoveSpeed, float curFaceSpeed) {
    oriMoveSpeed = oirMoveSpeed;
    setCurMoveSpeed(curMoveSpeed);
    setCurFaceSpeed(curFaceSpeed);
}

float Unit::curMoveSpeed() const {
    return navEnableRaw() ? m_navMeshAgent->speed() : oriMoveSpeed;
}

void Unit::setCurMoveSpeed(float speed) {
    if (navEnableRaw()) m_navMeshAgent->setSpeed(speed);
}

float Unit::curFaceSpeed() const {
    return navEnableRaw() ? m_navMeshAgent->angularSpeed() : m_oriFaceSpeed;
}

// Stored even without an agent, because curFaceSpeed() falls back on it and navMeshAgent() hands
// it to the agent it creates.
void Unit::setCurFaceSpeed(float speed) {
    m_oriFaceSpeed = speed;
    if (navEnableRaw()) m_navMeshAgent->setAngularSpeed(speed);
}

// UpdateNavMoving plays the move motion at this rate. With a base speed of 4, a current speed of 4
// and a scale of 2 it is 4 / (4 * 2) = 0.5, so a unit twice as large steps half as fast. A base
// speed or scale near zero gives 1 instead of a huge quotient.
float Unit::curMoveSpeedScale() const {
    const float localScale = transform() ? transform()->localScale().x : 1.0f;
    if (oriMoveSpeed > 0.01f && localScale > 0.01f) return curMoveSpeed() / (oriMoveSpeed * localScale);
    return 1.0f;
}

void Unit::FaceToAngle(float value) {
    // A non-finite target would turn the unit into NaN frame after frame.
    if (!(curFaceSpeed() > Mathf::Epsilon) || !std::isfinite(value)) return;
    m_isFacing = true;
    // UpdateFace corrects for at most one full turn, so the target is wrapped first: -90 becomes
    // 270.
    m_curFaceAngle = Mathf::Repeat(value, 360.0f);
}

void Unit::FaceTo(const Vector3& vPos) {
    const Vector3 toTarget = vPos - position();
    // A point at the unit's own position (as the engine compares vectors) gives no direction.
    if (NearlyZero(toTarget)) return;
    FaceToAngle(YawOf(toTarget));
}

void Unit::FaceToDir(const Vector3& vDir) {
    if (NearlyZero(vDir)) return;
    FaceToAngle(YawOf(vDir));
}

void Unit::FaceBack() {
    if (transform()) FaceToDir(-transform()->forward());
}

void Unit::FaceLeft() {
    if (transform()) FaceToDir(-transform()->right());
}

void Unit::FaceRight() {
    if (transform()) FaceToDir(transform()->right());
}

// Turns the short way round, by at most one step. From 350 to 10 the plain difference is 340, so d
// becomes 20 and delta is positive, through 0 rather than back through 180.
void Unit::UpdateFace(float destAngle, float deltaTime) {
    const float step = curFaceSpeed() * deltaTime;
    const float current = angle();
    float d = 0.0f;
    float delta = 0.0f;
    if (destAngle > current) {
        d = destAngle - current;
        if (d > 180.0f) {
            d = 360.0f - d;
            delta = -Mathf::Min(step, d);
        } else {
            delta = Mathf::Min(step, d);
        }
    } else {
        d = current - destAngle;
        if (d > 180.0f) {
            d = 360.0f - d;
            delta = Mathf::Min(step, d);
        } else {
            delta = -Mathf::Min(step, d);
        }
    }
    // d is the angle left before this frame's turn, so the flag drops one call after the unit
    // comes within a degree.
    m_isFacing = d > 1.0f;
    setAngle(Mathf::SmoothDampAngle(current, current + delta, m_angularSmoothVelocity, 0.03f, Mathf::Infinity,
                                    Time::unscaledDeltaTime()));
}

// Needs followTarget to be set. With followDis 2 the unit stands still between 1 and 3 away, walks
// to a point 2 away when nearer or farther, and from 10 on jumps to a random spot on the circle of
// radius 2 round the target.
void Unit::UpdateFollow() {
    const Vector3 target = followTarget->position();
    const Vector3 here = position();
    const float d = Vector3::Distance(here, target);
    if (d >= 10.0f) {
        const float a = Random::Range(0.0f, Mathf::PI * 2.0f);
        setPosition(target + Vector3{Mathf::Sin(a), 0.0f, Mathf::Cos(a)} * followDis);
    } else if (d < 1.0f || d > followDis + 1.0f) {
        MoveTo(target + (here - target).normalized() * followDis);
    }
}

void Unit::HitBack(const Vector3& dir, float dis) {
    m_hitBackDir = dir.normalized();
    m_hitBackRemainDis = dis;
}

void Unit::UpdateHitBack(float deltaTime) {
    StopMove();
    const float step = deltaTime * HitBackSpeed;
    if (Transform* t = cachedTransform())
        t->setLocalPosition(t->localPosition() + m_hitBackDir * Mathf::Min(m_hitBackRemainDis, step));
    // -1 marks the knock-back as finished, distinct from any distance still to go.
    m_hitBackRemainDis = m_hitBackRemainDis <= step ? -1.0f : m_hitBackRemainDis - step;
}
