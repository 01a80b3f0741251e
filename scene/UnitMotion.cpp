// Motion requests of a unit, arbitrated by the motion table; the animator's own transitions on the
// "index" parameter take it to each requested state.
#include "engine/math/Mathf.h"
#include "scene/Unit.h"

using namespace KestroEngine;

namespace {

// Callers pass a negative scale, usually -1, to ask for normal speed. Zero is kept as given.
float SpeedOrOne(float speedScale) {
    return speedScale < 0.0f ? 1.0f : speedScale;
}

}  // namespace

void Unit::SetCullingMode(Animator::CullingMode mode) {
    if (Animator* a = animator(); a && a->cullingMode() != mode) a->setCullingMode(mode);
}

void Unit::JumpToState(Animator& a, int nameHash) {
    // The parameter must name the same state as Play, or the animator's own transitions would lead
    // away from it again.
    a.SetInteger(MotionHash::CtrlIndexHash, nameHash);
    a.Play(nameHash, -1, 0.0f);
    // The tiny step makes the jump take effect now, so state queries later in this frame already
    // see the new state.
    a.Update(0.001f);
}

void Unit::setDefaultIdleMotionHash(int hash) {
    if (hash == m_defaultIdleMotionHash) return;
    m_defaultIdleMotionHash = hash;
    // The new idle cuts off whatever is playing. On an inactive unit nothing plays, but the hash
    // is kept for later idle requests.
    ChangeMotionForce(hash, -1.0f, false);
}

int Unit::GetCurMotionHash() const {
    const Animator* a = animator();
    return a ? a->GetCurrentAnimatorStateInfo(0).fullPathHash : 0;
}

float Unit::GetCurMotionProcess() const {
    const Animator* a = animator();
    if (!a) return 0.0f;
    const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    // A state without length counts as finished, which keeps waits for an exit time from hanging
    // on it.
    return info.length < Mathf::Epsilon ? 1.0f : info.normalizedTime;
}

float Unit::GetCurMotionExitTime() const {
    return animator() ? MotionHash::ExitTime(GetCurMotionHash(), m_customMotionMap.get()) : 0.0f;
}

// A state 2 s long takes 1 s at animator speed 2.
float Unit::GetCurMotionLength() const {
    const Animator* a = animator();
    if (!a) return 1.0f;
    const float length = a->GetCurrentAnimatorStateInfo(0).length;
    // A stopped animator would make the length infinite; report the state's own length then.
    return Mathf::Abs(a->speed()) > Mathf::Epsilon ? length / a->speed() : length;
}

void Unit::AddCustomMotionBase(int nameHash, int priority, float exitTime, float faceExitTime,
                               int rePlayGroup, bool fallbackIdle) {
    // The table is made on first use; adding the same hash again replaces its entry.
    if (!m_customMotionMap) m_customMotionMap = std::make_unique<MotionHash::MotionMap>();
    (*m_customMotionMap)[nameHash] = MotionBase{priority, exitTime, faceExitTime, rePlayGroup, fallbackIdle};
}

// The request must first hold its own against the pending motion, then against the playing one.
// With a pending priority of 3, a new 5 is accepted and a new 2 refused; another 3 is judged by
// the playing state. True also guarantees an animator, on which ChangeMotion relies.
bool Unit::IsChangeMotionEnable(int nameHash, bool useCustomMotionMap) {
    const Animator* a = animator();
    if (!a) return false;
    const MotionHash::MotionMap* table = Table(useCustomMotionMap);
    const int p = MotionHash::Priority(nameHash, table);
    if (m_nextMotionNameHash != 0) {
        const int q = MotionHash::Priority(m_nextMotionNameHash, table);
        if (q < p) return true;
        if (q > p) return false;
    }
    const AnimatorStateInfo cur = a->GetCurrentAnimatorStateInfo(0);
    if (MotionHash::Priority(cur.fullPathHash, table) < p) return true;
    if (cur.loop) return true;
    const int group = MotionHash::RePlayGroup(cur.fullPathHash, table);
    // Group 0 means no group; without that test, any two ungrouped motions could interrupt each
    // other.
    if (group != 0 && group == MotionHash::RePlayGroup(nameHash, table)) return true;
    return GetCurMotionProcess() >= MotionHash::ExitTime(cur.fullPathHash, table);
}

// Turning has its own exit time in the table, so it can be allowed at another moment than a change
// of motion.
bool Unit::IsChangeFaceEnable(bool useCustomMotionMap) {
    const Animator* a = animator();
    if (!a) return false;
    const AnimatorStateInfo cur = a->GetCurrentAnimatorStateInfo(0);
    if (cur.loop) return true;
    return GetCurMotionProcess() >= MotionHash::FaceExitTime(cur.fullPathHash, Table(useCustomMotionMap));
}

bool Unit::ChangeMotion(int nameHash, float speedScale, bool useCustomMotionMap) {
    if (!m_isActive || !IsChangeMotionEnable(nameHash, useCustomMotionMap)) return false;
    Animator& a = *animator();
    const AnimatorStateInfo cur = a.GetCurrentAnimatorStateInfo(0);
    if (nameHash == cur.fullPathHash && !cur.loop) {
        // The animator has no transition into the state it is in: restart it directly.
        JumpToState(a, nameHash);
        m_nextMotionNameHash = 0;
    } else {
        // Only recorded here; UpdateMotion hands it to the animator. A looping state requested
        // again is found already reached there and just takes the new speed.
        m_nextMotionNameHash = nameHash;
    }
    m_nextMotionSpeed = SpeedOrOne(speedScale);
    SetCullingMode(Animator::CullingMode::CullCompletely);
    return true;
}

// Skips the priority and exit time checks that ChangeMotion makes.
void Unit::ChangeMotionForce(int nameHash, float speedScale, bool /*useCustomMotionMap*/) {
    Animator* a = animator();
    if (nameHash == MotionHash::None || !m_isActive || !a) return;
    JumpToState(*a, nameHash);
    const float speed = SpeedOrOne(speedScale);
    a->setSpeed(speed);
    // Stays pending although already started, so requests of lower priority are refused until
    // UpdateMotion confirms the state.
    m_nextMotionNameHash = nameHash;
    m_nextMotionSpeed = speed;
    // Keeps the forced motion running off screen; the next accepted ChangeMotion restores culling.
    SetCullingMode(Animator::CullingMode::AlwaysAnimate);
}

bool Unit::ChangeAttackedMotion(int nameHash) {
    if (nameHash == MotionHash::None) return false;
    const int cur = GetCurMotionHash();
    const float t = GetCurMotionProcess();
    // A hit in the air keeps the unit floating whatever motion was asked for. FloatUp at 0.2 of
    // its length counts as airborne, at 0.5 it no longer does and the request is handled as from
    // the ground.
    const bool airborne = (cur == MotionHash::FloatUp && t > 0.05f && t < 0.32f) ||
                          cur == MotionHash::Floating || (cur == MotionHash::FloatDown && t < 0.1f);
    if (airborne && ChangeMotion(MotionHash::Floating, -1.0f, true)) return true;
    // Any floating request starts from the beginning of the sequence, FloatUp; the falling motions
    // below likewise start at FallDown.
    if (nameHash == MotionHash::FloatUp || nameHash == MotionHash::Floating ||
        nameHash == MotionHash::FloatDown)
        return ChangeMotion(MotionHash::FloatUp, -1.0f, true);
    const bool knockedDown = (cur == MotionHash::FallDown && t > 0.05f && t < 0.8f) ||
                             cur == MotionHash::Falling || (cur == MotionHash::FallUp && t < 0.6f);
    if (knockedDown && ChangeMotion(MotionHash::Falling, -1.0f, true)) return true;
    if (nameHash == MotionHash::FallUp || nameHash == MotionHash::Falling || nameHash == MotionHash::FallDown)
        return ChangeMotion(MotionHash::FallDown, -1.0f, true);
    return ChangeMotion(nameHash, -1.0f, true);
}

bool Unit::ChangeIdleMotion(bool force) {
    if (force) {
        ChangeMotionForce(m_defaultIdleMotionHash, -1.0f, false);
        return true;
    }
    return ChangeMotion(m_defaultIdleMotionHash, -1.0f, false);
}

void Unit::UpdateMotion() {
    Animator* a = animator();
    if (!a) return;
    const AnimatorStateInfo cur = a->GetCurrentAnimatorStateInfo(0);
    if (m_nextMotionNameHash != 0) {
        a->SetInteger(MotionHash::CtrlIndexHash, m_nextMotionNameHash);
        if (cur.fullPathHash == m_nextMotionNameHash) {
            m_nextMotionNameHash = 0;
            a->setSpeed(m_nextMotionSpeed);
        } else {
            // A long state plays faster while the unit waits to leave it.
            const float tenth = cur.length * 0.1f;
            // A 4 s state gives a tenth of 0.4 and so runs at twice the requested speed; states up
            // to 2 s keep that speed.
            a->setSpeed(tenth > 0.2f ? m_nextMotionSpeed * tenth / 0.2f : m_nextMotionSpeed);
        }
        // The automatic follow-ups below must not compete with a pending request.
        return;
    }
    const float t = GetCurMotionProcess();
    const MotionHash::MotionMap* own = m_customMotionMap.get();
    // Floating and Falling do not end by themselves: past their exit time they lead on to landing
    // or getting up. ChangeMotion still has the last word.
    if (cur.fullPathHash == MotionHash::Floating && t >= MotionHash::ExitTime(cur.fullPathHash, own)) {
        ChangeMotion(MotionHash::FloatDown, -1.0f, true);
    } else if (cur.fullPathHash == MotionHash::Falling && t >= MotionHash::ExitTime(cur.fullPathHash, own)) {
        ChangeMotion(MotionHash::FallUp, -1.0f, true);
    } else if (cur.fullPathHash != m_defaultIdleMotionHash && MotionHash::FallbackIdle(cur.fullPathHash) &&
               t >= MotionHash::ExitTime(cur.fullPathHash, own)) {
        ChangeMotion(m_defaultIdleMotionHash, -1.0f, false);
    }
}
