#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

using BoneList = std::vector<KestroEngine::Ref<KestroEngine::Transform>>;

// Finds a character's skeleton ("Bip001" and the "Bip" bones under it) and maps bone lists between
// skeletons by bone name, so parts made for one skeleton can be put on another.
class BoneTool {
public:
    // The direct child of `parent` named "Bip001", or null.
    static KestroEngine::Transform* GetRootBone(const KestroEngine::Transform* parent);
    // `cache` with the root bone appended, then for each direct child whose name starts with "Bip" that
    // child and all its descendants depth first. A null root gives `cache` unchanged.
    static BoneList GetAllBones(KestroEngine::Transform* rootBone, BoneList cache = {});
    // The same length and the same names position by position.
    static bool IsSameBoneStruct(const BoneList& lefts, const BoneList& rights);
    // Replaces each reference bone in place by the first bone of `allBones` with its name; none (with a
    // warning) when a name is missing, the entries before it already replaced.
    static std::optional<BoneList> MatchBones(const BoneList& allBones, BoneList& referenceBones);
    // For each name the first bone of `allBones` with it; none (with a warning) when a name is missing.
    static std::optional<BoneList> MatchBonesByName(const BoneList& allBones,
                                                    const std::vector<std::string>& boneNames);
};
