/*
 * Looks up the rule record of a motion by its animator state hash. One default table, built on
 * first use, stands behind EnsureDefault; SetMotionBase edits it, and GetMotionBase consults a
 * caller's own map before it. The single-value getters all go through GetMotionBase, so they share
 * its fallback and its warning.
 */
#include "scene/MotionHash.h"

#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Animator.h"

using KestroEngine::Animator;

// A state is hashed by its full path, layer name, dot and state name; the bare state name would
// give another hash.
const int MotionHash::Idle = Animator::StringToHash("Base Layer.Idle");
const int MotionHash::Walk = Animator::StringToHash("Base Layer.Walk");
const int MotionHash::Run = Animator::StringToHash("Base Layer.Run");
const int MotionHash::Jump = Animator::StringToHash("Base Layer.Jump");
const int MotionHash::Attacked = Animator::StringToHash("Base Layer.Attacked");
const int MotionHash::Die = Animator::StringToHash("Base Layer.Die");
const int MotionHash::FloatUp = Animator::StringToHash("Base Layer.FloatUp");
const int MotionHash::Floating = Animator::StringToHash("Base Layer.Floating");
const int MotionHash::FloatDown = Animator::StringToHash("Base Layer.FloatDown");
const int MotionHash::FallDown = Animator::StringToHash("Base Layer.FallDown");
const int MotionHash::Falling = Animator::StringToHash("Base Layer.Falling");
const int MotionHash::FallUp = Animator::StringToHash("Base Layer.FallUp");
// A parameter has no layer, so its plain name is hashed.
const int MotionHash::CtrlIndexHash = Animator::StringToHash("index");

namespace {

// The local static is constructed on the first call, so the pointer exists whenever it is asked
// for. Null means that no table has been built.
std::unique_ptr<MotionHash::MotionMap>& defaultMap() {
    static std::unique_ptr<MotionHash::MotionMap> map;
    return map;
}

// The reference is good only until the next Initialize or Reset, which destroys the map behind it.
MotionHash::MotionMap& EnsureDefault() {
    if (!defaultMap()) MotionHash::Initialize();
    return *defaultMap();
}

}  // namespace

// The new map is filled locally and moved in last. Entries added through SetMotionBase are lost,
// and a pointer taken earlier from DefaultMotionMap no longer refers to a live map.
void MotionHash::Initialize() {
    auto map = std::make_unique<MotionMap>();
    const auto add = [&](int hash, int priority, float exitTime, float faceExitTime, int group, bool idle) {
        (*map)[hash] = MotionBase{priority, exitTime, faceExitTime, group, idle};
    };
    add(Idle, 0, 0.9f, 0.0f, 0, true);
    add(Walk, 0, 0.9f, 0.0f, 0, true);
    add(Run, 0, 0.9f, 0.0f, 0, true);
    add(Jump, 1, 1.0f, 1.0f, 0, true);
    // Arguments follow the field order of MotionBase: priority 2, exit and face exit time 0.96,
    // replay group 1, fallback to idle true.
    add(Attacked, 2, 0.96f, 0.96f, 1, true);
    // Die has the highest priority in the table and is its only entry that does not fall back to
    // idle.
    add(Die, 9, 0.96f, 0.96f, 0, false);
    add(FloatUp, 3, 0.8f, 1.0f, 0, true);
    add(Floating, 4, 0.5f, 1.0f, 2, true);
    add(FloatDown, 3, 0.9f, 0.96f, 0, true);
    add(FallUp, 3, 0.8f, 1.0f, 0, true);
    add(Falling, 4, 0.5f, 1.0f, 3, true);
    add(FallDown, 3, 0.9f, 0.9f, 0, true);
    defaultMap() = std::move(map);
}

void MotionHash::SetMotionBase(int nameHash, int priority, float exitTime, float faceExitTime,
                               int rePlayGroup, bool fallbackIdle) {
    // The whole record is replaced; no field of an earlier entry is kept.
    EnsureDefault()[nameHash] = MotionBase{priority, exitTime, faceExitTime, rePlayGroup, fallbackIdle};
}

// Records are not merged: a custom entry that sets only priority 5 yields an exit time of 0,
// whatever the default entry says. The result is a copy, so later table changes do not reach it.
MotionBase MotionHash::GetMotionBase(int nameHash, const MotionMap* customMotionMap) {
    const MotionMap& defaults = EnsureDefault();
    if (customMotionMap) {
        if (auto it = customMotionMap->find(nameHash); it != customMotionMap->end()) return it->second;
    }
    if (auto it = defaults.find(nameHash); it != defaults.end()) return it->second;
    // None has no default entry, so asking for it without a custom one also ends here.
    KestroEngine::Log::Warning("MotionHash not contain motion: " + HashToName(nameHash));
    return {};
}

int MotionHash::Priority(int nameHash, const MotionMap* customMotionMap) {
    return GetMotionBase(nameHash, customMotionMap).priority;
}

float MotionHash::ExitTime(int nameHash, const MotionMap* customMotionMap) {
    return GetMotionBase(nameHash, customMotionMap).exitTime;
}

float MotionHash::FaceExitTime(int nameHash, const MotionMap* customMotionMap) {
    return GetMotionBase(nameHash, customMotionMap).faceExitTime;
}

int MotionHash::RePlayGroup(int nameHash, const MotionMap* customMotionMap) {
    return GetMotionBase(nameHash, customMotionMap).rePlayGroup;
}

bool MotionHash::FallbackIdle(int nameHash, const MotionMap* customMotionMap) {
    return GetMotionBase(nameHash, customMotionMap).fallbackIdle;
}

std::string MotionHash::HashToName(int nameHash) {
    // The list is built on each call, so it reads the hashes after their dynamic initialisation,
    // not during it.
    const std::pair<const char*, int> fields[] = {
        {"None", None},         {"Idle", Idle},
        {"Walk", Walk},         {"Run", Run},
        {"Jump", Jump},         {"Attacked", Attacked},
        {"Die", Die},           {"FloatUp", FloatUp},
        {"Floating", Floating}, {"FloatDown", FloatDown},
        {"FallDown", FallDown}, {"Falling", Falling},
        {"FallUp", FallUp},     {"CtrlIndexHash", CtrlIndexHash},
    };
    for (const auto& [name, value] : fields)
        if (value == nameHash) return name;
    return {};
}

const MotionHash::MotionMap* MotionHash::DefaultMotionMap() {
    return defaultMap().get();
}

void MotionHash::Reset() {
    defaultMap().reset();
}
