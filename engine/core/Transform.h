#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Space.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace KestroEngine {

class SceneObject;

// Placement and hierarchy of a scene object. Holds the children; world values are derived from the
// local ones through the parent chain and cached until something above changes.
class Transform : public Component {
    KESTRO_COMPONENT(Transform)

public:
    Transform() = default;

    Transform* parent() const noexcept { return m_parent; }
    // worldPositionStays keeps the world placement; otherwise the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root() noexcept;
    int childCount() const noexcept { return static_cast<int>(m_children.size()); }
    // nullptr when out of range.
    Transform* GetChild(int index) const noexcept;
    int GetSiblingIndex() const noexcept;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    bool IsChildOf(const Transform& other) const noexcept;
    // A relative path of child names ("a/b/c"), inactive children included; nullptr when missing.
    Transform* Find(std::string_view path) const;
    // Names from the root down, "root/child/this".
    std::string HierarchyPath() const;

    const Vector3& localPosition() const noexcept { return m_localPosition; }
    void setLocalPosition(const Vector3& p);
    const Quaternion& localRotation() const noexcept { return m_localRotation; }
    void setLocalRotation(const Quaternion& q);
    const Vector3& localScale() const noexcept { return m_localScale; }
    void setLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return m_localRotation.eulerAngles(); }
    void setLocalEulerAngles(const Vector3& e) { setLocalRotation(Quaternion::Euler(e.x, e.y, e.z)); }

    Vector3 position() const;
    void setPosition(const Vector3& p);
    Quaternion rotation() const;
    void setRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(const Vector3& e) { setRotation(Quaternion::Euler(e.x, e.y, e.z)); }
    Vector3 lossyScale() const;

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(const Vector3& p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(const Vector3& v) const { return worldToLocalMatrix().MultiplyVector(v); }

    void Translate(const Vector3& delta, bool relativeToSelf = true);
    void Rotate(const Vector3& eulers, bool relativeToSelf = true);
    void Translate(const Vector3& delta, Space relativeTo) { Translate(delta, relativeTo == Space::Self); }
    void Rotate(const Vector3& eulers, Space relativeTo) { Rotate(eulers, relativeTo == Space::Self); }
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up());

    // Scene objects of the children, in sibling order (owning).
    const std::vector<Ref<SceneObject>>& childObjects() const noexcept { return m_children; }

protected:
    // Derived transforms (rectangle transforms) hear about placement changes.
    virtual void OnLocalChanged() {}
    void MarkDirty() const;

private:
    friend class SceneObject;
    friend class Engine;
    friend class TemplateBuilder;

    void DetachFromParent();
    void AttachTo(Transform* parent, int index);
    void NotifyParentChanged();
    void NotifyChildrenChanged();

    Transform* m_parent = nullptr;  // not owning: the parent owns this transform's object
    std::vector<Ref<SceneObject>> m_children;
    Vector3 m_localPosition = Vector3::zero();
    Quaternion m_localRotation = Quaternion::identity();
    Vector3 m_localScale = Vector3::one();
    mutable Matrix4x4 m_localToWorld = Matrix4x4::identity();
    mutable bool m_dirty = true;
};

}  // namespace KestroEngine
