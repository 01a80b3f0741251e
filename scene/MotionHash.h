#pragma once

#include <string>
#include <unordered_map>

// The rules of one motion: when a request may interrupt it, when the unit may turn, and what follows.
struct MotionBase {
    int priority = 0;
    float exitTime = 0.0f;
    float faceExitTime = 0.0f;
    int rePlayGroup = 0;
    bool fallbackIdle = false;
};

// The animator state hashes of the base layer's motions and the rule table every unit shares. Hashes
// come from the animator's own name hash, so they equal the full-path hashes the animator reports.
// Main thread only.
class MotionHash {
public:
    using MotionMap = std::unordered_map<int, MotionBase>;

    // Declared in the order HashToName searches them. Dynamically initialised: read them at run time,
    // not from another file's static initialiser.
    static constexpr int None = 0;
    static const int Idle;
    static const int Walk;
    static const int Run;
    static const int Jump;
    static const int Attacked;
    static const int Die;
    static const int FloatUp;
    static const int Floating;
    static const int FloatDown;
    static const int FallDown;
    static const int Falling;
    static const int FallUp;
    // The animator's integer parameter "index", which selects the target state.
    static const int CtrlIndexHash;

    // Builds a fresh default table, replacing any earlier one.
    static void Initialize();
    // Adds or replaces the default entry of nameHash (building the table first if need be).
    static void SetMotionBase(int nameHash, int priority, float exitTime, float faceExitTime, int rePlayGroup,
                              bool fallbackIdle);
    // The custom map's entry when it holds the hash, else the default entry, else (with a warning) the
    // all-zero record.
    static MotionBase GetMotionBase(int nameHash, const MotionMap* customMotionMap = nullptr);
    static int Priority(int nameHash, const MotionMap* customMotionMap = nullptr);
    static float ExitTime(int nameHash, const MotionMap* customMotionMap = nullptr);
    static float FaceExitTime(int nameHash, const MotionMap* customMotionMap = nullptr);
    static int RePlayGroup(int nameHash, const MotionMap* customMotionMap = nullptr);
    static bool FallbackIdle(int nameHash, const MotionMap* customMotionMap = nullptr);

    // The name of the first hash field above equal to nameHash; "" when none is.
    static std::string HashToName(int nameHash);

    // The default table; null until first needed.
    static const MotionMap* DefaultMotionMap();

    // Tests: back to no table.
    static void Reset();
};
