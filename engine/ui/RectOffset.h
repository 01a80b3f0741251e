/*
 * Holds integer padding for four sides and reads and writes it as a JSON array, whose order
 * differs from the left, bottom, right, top of RectMask2D padding.
 */
#pragma once

#include "engine/core/Serialization.h"

namespace KestroEngine {

// Padding of a layout group, in canvas units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    int horizontal() const noexcept { return left + right; }
    int vertical() const noexcept { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

// Templates write padding as [left, right, top, bottom].
template <>
struct FieldCodec<RectOffset> {
    static nlohmann::json Save(const RectOffset& v, SaveContext&) {
        return {v.left, v.right, v.top, v.bottom};
    }
    static void Load(const nlohmann::json& j, LoadContext& ctx,
                     const std::function<void(RectOffset)>& assign) {
        // The size and element types are checked before any value is read; is_number_integer also
        // rejects floats with no fraction, such as 4.0.
        if (!j.is_array() || j.size() != 4) ctx.Fail("array of 4 integers expected");
        for (auto& v : j)
            if (!v.is_number_integer()) ctx.Fail("array of 4 integers expected");
        assign({j[0].get<int>(), j[1].get<int>(), j[2].get<int>(), j[3].get<int>()});
    }
};

}  // namespace KestroEngine
