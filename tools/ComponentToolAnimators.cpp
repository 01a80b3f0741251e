/*
 * Restarts or enables the animators found on and below a component's object. Both operations
 * borrow the scratch lists through a ScratchLease and fill them with CollectAnimators. The restart
 * then works in passes: capture, deactivate and detach each object, activate the root, reattach
 * and reactivate each one, and last restore the sibling order. Activation can run hooks that
 * change the scene or call back in here, so objects are held by Ref and tested again along the
 * way.
 */
#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "tools/ComponentTool.h"

using namespace KestroEngine;

std::vector<Ref<Component>> ComponentTool::cacheAnimators;
std::vector<ComponentTool::TransformInfo> ComponentTool::cacheTransInfos;

// Must run while the transform is still attached, since detaching loses the parent and sibling
// index.
ComponentTool::TransformInfo::TransformInfo(Transform& transform)
    : pos(transform.localPosition()),
      rotation(transform.localRotation()),
      scale(transform.localScale()),
      trans(&transform),
      parent(transform.parent()),
      siblingIndex(transform.GetSiblingIndex()) {}

// Hands the scratch lists to one call and takes them back emptied. A hook that runs inside the call
// (an animator object's activation) and comes back here gets lists of its own instead of clobbering
// the ones in use.
class ComponentTool::ScratchLease {
public:
    ScratchLease() : animators(std::move(cacheAnimators)), infos(std::move(cacheTransInfos)) {
        cacheAnimators.clear();
        cacheTransInfos.clear();
    }
    // Clearing drops the references but keeps the capacity. A nested lease may have returned its
    // lists already, so the larger buffer wins: 64 slots replace 8, but 8 do not replace 64.
    ~ScratchLease() {
        animators.clear();
        infos.clear();
        if (cacheAnimators.capacity() < animators.capacity()) cacheAnimators = std::move(animators);
        if (cacheTransInfos.capacity() < infos.capacity()) cacheTransInfos = std::move(infos);
    }
    ScratchLease(const ScratchLease&) = delete;
    ScratchLease& operator=(const ScratchLease&) = delete;

    std::vector<Ref<Component>> animators;
    std::vector<TransformInfo> infos;
};

namespace {

const TypeInfo* EngineAnimatorType() {
    return TypeRegistry::Find("Animator");
}

// The object's own animators, then those of descendants reached through active children only.
void CollectAnimators(SceneObject& object, const TypeInfo& type, std::vector<Ref<Component>>& out) {
    for (const auto& component : object.components()) {
        if (!component || component->IsDestroyed()) continue;
        const TypeInfo* info = component->typeInfo();
        if (info && info->IsA(type)) out.push_back(component);
    }
    // An inactive child cuts off its whole branch, including objects in it whose own flag is on.
    for (const auto& child : object.transform().childObjects())
        if (child && !child->IsDestroyed() && child->activeSelf()) CollectAnimators(*child, type, out);
}

}  // namespace

void ComponentTool::SetActiveForAnimatorTree(Component* root) {
    SetActiveForAnimatorTree(root, EngineAnimatorType());
}

void ComponentTool::SetAllChildAnimatorEnable(Component* root, bool enable) {
    SetAllChildAnimatorEnable(root, enable, EngineAnimatorType());
}

void ComponentTool::SetActiveForAnimatorTree(Component* root, const TypeInfo* animatorType) {
    if (!root || root->IsDestroyed() || !root->sceneObject()) return;
    Ref<SceneObject> rootObject(root->sceneObject());
    ScratchLease scratch;
    // Without a type the list stays empty, and the call only activates root's object.
    if (animatorType) CollectAnimators(*rootObject, *animatorType, scratch.animators);

    for (const auto& animator : scratch.animators) {
        SceneObject* object = animator->sceneObject();
        if (!object || object->IsDestroyed()) continue;
        Transform* transform = &object->transform();
        // An object with two animators is captured once: a second capture would record it detached.
        const bool captured =
            std::any_of(scratch.infos.begin(), scratch.infos.end(),
                        [&](const TransformInfo& info) { return info.trans.get() == transform; });
        if (captured) continue;
        // The index is taken after earlier siblings were detached. If X, Y and Z are the only
        // children and all are captured, each records 0. They are reattached as X, Y, Z, and the
        // reverse pass moves Z, then Y, then X to 0, which ends in X, Y, Z again.
        scratch.infos.emplace_back(*transform);
        if (object->activeSelf()) object->SetActive(false);
        transform->SetParent(nullptr, true);
    }

    // A root captured above was switched off there, so this restarts it before its descendants
    // return.
    if (rootObject) rootObject->SetActive(true);

    // The list holds parents before their descendants, so a parent is back in place before the
    // objects under it.
    for (const auto& info : scratch.infos) {
        if (!info.trans) continue;
        if (info.parent) info.trans->SetParent(info.parent.get(), false);
        SceneObject* object = info.trans->sceneObject();
        if (object && !object->activeSelf()) object->SetActive(true);
        // Tested again because the activation may have destroyed the object.
        if (!info.trans) continue;
        // Written after reparenting and activation, so the captured local values override what
        // either did to them.
        info.trans->setLocalPosition(info.pos);
        info.trans->setLocalRotation(info.rotation);
        info.trans->setLocalScale(info.scale);
    }
    // Undo the detaches in reverse so every object gets its old place among its siblings back.
    for (auto it = scratch.infos.rbegin(); it != scratch.infos.rend(); ++it)
        if (it->trans && it->parent && it->trans->parent() == it->parent.get())
            it->trans->SetSiblingIndex(it->siblingIndex);
}

void ComponentTool::SetAllChildAnimatorEnable(Component* root, bool enable, const TypeInfo* animatorType) {
    if (!root || root->IsDestroyed() || !root->sceneObject() || !animatorType) return;
    SceneObject* rootObject = root->sceneObject();
    ScratchLease scratch;
    CollectAnimators(*rootObject, *animatorType, scratch.animators);
    for (const auto& animator : scratch.animators) {
        if (animator->sceneObject() == rootObject) continue;
        // The enabled flag is reached through Behaviour; a matching component that is not one is
        // left alone.
        if (auto* behaviour = dynamic_cast<Behaviour*>(animator.get())) behaviour->setEnabled(enable);
    }
}
