#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(Transform, &Component::StaticType(), [](auto& t) {
    t.Property("localPosition", &Transform::localPosition, &Transform::setLocalPosition);
    t.Property("localRotation", &Transform::localRotation, &Transform::setLocalRotation);
    t.Property("localScale", &Transform::localScale, &Transform::setLocalScale);
})

Transform& Transform::root() noexcept {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return *t;
}

Transform* Transform::GetChild(int index) const noexcept {
    if (index < 0 || index >= childCount()) return nullptr;
    return &m_children[index]->transform();
}

int Transform::GetSiblingIndex() const noexcept {
    SceneObject* self = sceneObject();
    if (!self) return 0;
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        for (size_t i = 0; i < siblings.size(); ++i)
            if (siblings[i].get() == self) return static_cast<int>(i);
        return 0;
    }
    return self->scene() ? std::max(0, self->scene()->RootIndex(self)) : 0;
}

void Transform::SetSiblingIndex(int index) {
    SceneObject* self = sceneObject();
    if (!self) return;
    auto move = [&](std::vector<Ref<SceneObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [&](auto& r) { return r.get() == self; });
        if (it == list.end()) return;
        Ref<SceneObject> keep = std::move(*it);
        list.erase(it);
        index = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + index, std::move(keep));
    };
    if (m_parent) {
        move(m_parent->m_children);
        m_parent->NotifyChildrenChanged();
    } else if (self->scene()) {
        move(self->scene()->m_roots);
    }
}

bool Transform::IsChildOf(const Transform& other) const noexcept {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == &other) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty()) continue;
        const Transform* next = nullptr;
        for (auto& child : at->m_children)
            if (!child->IsDestroyed() && child->name() == name) {
                next = &child->transform();
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Transform*>(at);
}

std::string Transform::HierarchyPath() const {
    std::vector<const Transform*> chain;
    for (const Transform* t = this; t; t = t->m_parent) chain.push_back(t);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        // Joined by position, not by what came before: an object may have an empty name.
        if (it != chain.rbegin()) path += '/';
        path += (*it)->sceneObject() ? (*it)->sceneObject()->name() : std::string("?");
    }
    return path;
}

// ---- placement ----

void Transform::MarkDirty() const {
    if (m_dirty) return;  // descendants are dirty already
    m_dirty = true;
    for (auto& child : m_children) child->transform().MarkDirty();
}

void Transform::setLocalPosition(const Vector3& p) {
    m_localPosition = p;
    MarkDirty();
    OnLocalChanged();
}

void Transform::setLocalRotation(const Quaternion& q) {
    m_localRotation = q.normalized();
    MarkDirty();
    OnLocalChanged();
}

void Transform::setLocalScale(const Vector3& s) {
    m_localScale = s;
    MarkDirty();
    OnLocalChanged();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (m_dirty) {
        Matrix4x4 local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
        m_localToWorld = m_parent ? m_parent->localToWorldMatrix() * local : local;
        m_dirty = false;
    }
    return m_localToWorld;
}

Vector3 Transform::position() const {
    return localToWorldMatrix().MultiplyPoint3x4(Vector3::zero());
}

void Transform::setPosition(const Vector3& p) {
    setLocalPosition(m_parent ? m_parent->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    Quaternion q = m_localRotation;
    for (const Transform* t = m_parent; t; t = t->m_parent) q = t->m_localRotation * q;
    return q;
}

void Transform::setRotation(const Quaternion& q) {
    setLocalRotation(m_parent ? Quaternion::Inverse(m_parent->rotation()) * q : q);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = m_localScale;
    for (const Transform* t = m_parent; t; t = t->m_parent) s = Vector3::Scale(s, t->m_localScale);
    return s;
}

void Transform::Translate(const Vector3& delta, bool relativeToSelf) {
    setPosition(position() + (relativeToSelf ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulers, bool relativeToSelf) {
    Quaternion r = Quaternion::Euler(eulers.x, eulers.y, eulers.z);
    if (relativeToSelf)
        setLocalRotation(m_localRotation * r);
    else
        setRotation(r * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 dir = target - position();
    if (dir.sqrMagnitude() < 1e-12f) return;
    setRotation(Quaternion::LookRotation(dir, worldUp));
}

// ---- hierarchy ----

void Transform::DetachFromParent() {
    SceneObject* self = sceneObject();
    if (!m_parent || !self) return;
    auto& siblings = m_parent->m_children;
    std::erase_if(siblings, [&](auto& r) { return r.get() == self; });
    m_parent = nullptr;
}

void Transform::AttachTo(Transform* parent, int index) {
    m_parent = parent;
    auto& list = parent->m_children;
    Ref<SceneObject> self(sceneObject());
    if (index < 0 || index >= static_cast<int>(list.size()))
        list.push_back(std::move(self));
    else
        list.insert(list.begin() + index, std::move(self));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    SceneObject* self = sceneObject();
    if (!self || self->IsDestroyed() || parent == m_parent) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    Ref<SceneObject> keep(self);
    Transform* oldParent = m_parent;
    if (m_parent) {
        DetachFromParent();
    } else if (self->scene()) {
        self->scene()->RemoveRoot(self);
    }
    if (parent) {
        AttachTo(parent, -1);
        SceneObject* parentObject = parent->sceneObject();
        self->SetDetached(parentObject ? parentObject->m_detached : true);
        self->SetScene(parentObject ? parentObject->scene() : nullptr);
    } else {
        Scene* scene = self->scene();
        if (!scene && !self->m_detached && Engine::currentOrNull()) scene = &Engine::current().activeScene();
        if (scene) scene->AddRoot(keep);
    }
    if (worldPositionStays) {
        m_localRotation = m_parent ? Quaternion::Inverse(m_parent->rotation()) * worldRot : worldRot;
        m_localPosition = m_parent ? m_parent->InverseTransformPoint(worldPos) : worldPos;
        Vector3 parentScale = m_parent ? m_parent->lossyScale() : Vector3::one();
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
        m_localScale = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                        safeDiv(worldScale.z, parentScale.z)};
        m_dirty = false;
    }
    m_dirty = false;
    MarkDirty();
    NotifyParentChanged();
    if (oldParent) oldParent->NotifyChildrenChanged();
    if (parent) parent->NotifyChildrenChanged();
    SceneObject* parentObject = parent ? parent->sceneObject() : nullptr;
    self->RefreshActive(parentObject ? parentObject->activeInHierarchy() : true);
}

void Transform::NotifyParentChanged() {
    SceneObject* self = sceneObject();
    if (!self) return;
    auto components = self->m_components;
    for (auto& c : components)
        if (!c->IsDestroyed()) c->OnTransformParentChanged();
    auto children = m_children;
    for (auto& child : children) child->transform().NotifyParentChanged();
}

void Transform::NotifyChildrenChanged() {
    SceneObject* self = sceneObject();
    if (!self) return;
    auto components = self->m_components;
    for (auto& c : components)
        if (!c->IsDestroyed()) c->OnTransformChildrenChanged();
}

}  // namespace KestroEngine
