#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

namespace KestroEngine {

// Owning handle to an intrusively counted engine object. A handle to a destroyed object tests false,
// like the engine's null, while the memory stays valid until the last handle goes.
template <class T>
class Ref {
public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    explicit Ref(T* p) noexcept : m_ptr(p) { Retain(); }
    Ref(const Ref& other) noexcept : m_ptr(other.m_ptr) { Retain(); }
    Ref(Ref&& other) noexcept : m_ptr(std::exchange(other.m_ptr, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) noexcept : m_ptr(other.get()) {
        Retain();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(Ref<U>&& other) noexcept : m_ptr(other.detach()) {}
    ~Ref() { Drop(); }

    Ref& operator=(const Ref& other) noexcept {
        Ref(other).swap(*this);
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        Ref(std::move(other)).swap(*this);
        return *this;
    }
    Ref& operator=(std::nullptr_t) noexcept {
        Drop();
        return *this;
    }

    // True while the object exists and has not been destroyed.
    explicit operator bool() const noexcept { return m_ptr && !m_ptr->IsDestroyed(); }
    // True while any object is held, destroyed or not.
    bool holds() const noexcept { return m_ptr != nullptr; }

    T* get() const noexcept { return m_ptr; }
    T* operator->() const noexcept { return m_ptr; }
    T& operator*() const noexcept { return *m_ptr; }

    T* detach() noexcept { return std::exchange(m_ptr, nullptr); }
    void swap(Ref& other) noexcept { std::swap(m_ptr, other.m_ptr); }

    template <class U>
    bool operator==(const Ref<U>& other) const noexcept {
        return m_ptr == other.get();
    }
    bool operator==(const T* other) const noexcept { return m_ptr == other; }
    // Comparing with null follows the engine: a destroyed object equals null.
    bool operator==(std::nullptr_t) const noexcept { return !static_cast<bool>(*this); }

private:
    void Retain() noexcept {
        if (m_ptr) m_ptr->AddRef();
    }
    void Drop() noexcept {
        if (T* p = std::exchange(m_ptr, nullptr)) p->Release();
    }

    T* m_ptr = nullptr;
};

template <class T, class... Args>
Ref<T> MakeRef(Args&&... args) {
    return Ref<T>(new T(std::forward<Args>(args)...));
}

// Casts keep the count; a failed cast gives an empty handle.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& from) noexcept {
    return Ref<T>(dynamic_cast<T*>(from.get()));
}

}  // namespace KestroEngine

template <class T>
struct std::hash<KestroEngine::Ref<T>> {
    size_t operator()(const KestroEngine::Ref<T>& r) const noexcept { return std::hash<T*>()(r.get()); }
};
