/*
 * Walks a transform hierarchy to collect a skeleton's bones and looks bones up by name in such
 * lists. GetRootBone finds the start, GetAllBones flattens the tree from there, and the two match
 * functions translate another skeleton's bones, or bare names, into entries of that list. The
 * order of a list matters: it decides which of several bones with one name is found, and
 * IsSameBoneStruct compares by position.
 */
#include "resources/BoneTool.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

using KestroEngine::Ref;
using KestroEngine::Transform;

namespace {

constexpr std::string_view kRootBoneName = "Bip001";
constexpr std::string_view kBonePrefix = "Bip";

void AppendWithDescendants(Transform& bone, BoneList& out) {
    out.emplace_back(&bone);
    // Children follow their parent directly, before its next sibling. A null child is skipped.
    for (int i = 0; i < bone.childCount(); ++i)
        if (Transform* child = bone.GetChild(i)) AppendWithDescendants(*child, out);
}

Ref<Transform> FindByName(const BoneList& bones, const std::string& name) {
    // Destroyed bones are passed over, so they never hide a live one of the same name further on.
    // Each lookup scans from the start of the list.
    for (const auto& bone : bones)
        if (bone && bone->name() == name) return bone;
    return nullptr;
}

}  // namespace

Transform* BoneTool::GetRootBone(const Transform* parent) {
    if (!parent) return nullptr;
    for (int i = 0; i < parent->childCount(); ++i) {
        Transform* child = parent->GetChild(i);
        if (child && child->name() == kRootBoneName) return child;
    }
    return nullptr;
}

BoneList BoneTool::GetAllBones(Transform* rootBone, BoneList cache) {
    if (!rootBone) return cache;
    cache.emplace_back(rootBone);
    for (int i = 0; i < rootBone->childCount(); ++i) {
        Transform* child = rootBone->GetChild(i);
        // The prefix is tested on the root's direct children only. Under "Bip001", a child
        // "Weapon" is left out with its whole subtree, while a "Prop" below "Bip001 Pelvis" is
        // included.
        if (child && child->name().starts_with(kBonePrefix)) AppendWithDescendants(*child, cache);
    }
    return cache;
}

bool BoneTool::IsSameBoneStruct(const BoneList& lefts, const BoneList& rights) {
    // Two empty lists count as the same structure.
    if (lefts.size() != rights.size()) return false;
    for (size_t i = 0; i < lefts.size(); ++i) {
        // A bone destroyed since the list was taken matches nothing.
        if (!lefts[i] || !rights[i] || lefts[i]->name() != rights[i]->name()) return false;
    }
    return true;
}

std::optional<BoneList> BoneTool::MatchBones(const BoneList& allBones, BoneList& referenceBones) {
    for (auto& reference : referenceBones) {
        Ref<Transform> found = reference ? FindByName(allBones, reference->name()) : nullptr;
        if (!found) {
            KestroEngine::Log::Warning(
                "Match bones failed: ref bone = " +
                (reference ? reference->name() + " (Transform)" : std::string("null")));
            return std::nullopt;
        }
        // Written into the caller's list at once, so the result returned at the end is a copy of
        // that same list.
        reference = std::move(found);
    }
    return referenceBones;
}

std::optional<BoneList> BoneTool::MatchBonesByName(const BoneList& allBones,
                                                   const std::vector<std::string>& boneNames) {
    // Built apart from the input, so a missing name leaves the caller's data untouched. No names
    // at all gives an empty list, not none.
    BoneList out;
    out.reserve(boneNames.size());
    for (const auto& name : boneNames) {
        Ref<Transform> found = FindByName(allBones, name);
        if (!found) {
            KestroEngine::Log::Warning("Match bones by name failed: bone name = " + name);
            return std::nullopt;
        }
        out.push_back(std::move(found));
    }
    return out;
}
