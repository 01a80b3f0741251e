#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace KestroEngine {

// The kinds of value that cross the bridge to the phone's native classes.
enum class NativeKind { Void, Bool, Int, Float, String };

// Void is the empty alternative.
using NativeValue = std::variant<std::monostate, bool, int, float, std::string>;

inline NativeKind KindOf(const NativeValue& value) noexcept {
    return static_cast<NativeKind>(value.index());
}

std::string_view KindName(NativeKind kind) noexcept;

// "(float, string) -> void" style, for error texts.
std::string SignatureText(const std::vector<NativeKind>& args, NativeKind result);

template <class T>
constexpr NativeKind NativeKindOf() {
    if constexpr (std::is_void_v<T>)
        return NativeKind::Void;
    else if constexpr (std::is_same_v<T, bool>)
        return NativeKind::Bool;
    else if constexpr (std::is_same_v<T, int>)
        return NativeKind::Int;
    else if constexpr (std::is_same_v<T, float>)
        return NativeKind::Float;
    else if constexpr (std::is_same_v<T, std::string>)
        return NativeKind::String;
    else
        static_assert(!sizeof(T*), "native calls take and return only bool, int, float and string");
}

// An argument as it crosses: texts of any form become strings; other types must match a kind exactly,
// so a double never turns silently into a float.
template <class T>
NativeValue ToNativeValue(T&& value) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_convertible_v<T, std::string_view> && !std::is_same_v<V, std::nullptr_t>)
        return NativeValue(std::string(std::string_view(value)));
    else
        return NativeValue(std::in_place_index<static_cast<size_t>(NativeKindOf<V>())>, value);
}

// A call the native side cannot take: unknown class or method, or arguments and result of other kinds.
class NativeCallError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace KestroEngine
