#pragma once

namespace KestroLua {

// One address per C++ type, the same in every translation unit: a cheap identity for classes and
// delegate types that needs no RTTI lookup on the hot path.
template <class T>
inline constexpr char kTypeKeyTag = 0;

template <class T>
constexpr const void* TypeKey() noexcept {
    return &kTypeKeyTag<T>;
}

}  // namespace KestroLua
