#pragma once

#include "engine/core/Serialization.h"
#include "engine/math/AnimationCurve.h"

namespace KestroEngine {

// A curve in a template: an array of keys, each [time, value, inTangent, outTangent].
template <>
struct FieldCodec<AnimationCurve> {
    static nlohmann::json Save(const AnimationCurve& curve, SaveContext&) {
        nlohmann::json out = nlohmann::json::array();
        for (const Keyframe& k : curve.keys()) out.push_back({k.time, k.value, k.inTangent, k.outTangent});
        return out;
    }
    static void Load(const nlohmann::json& j, LoadContext& ctx,
                     const std::function<void(AnimationCurve)>& assign) {
        if (!j.is_array()) ctx.Fail("array of keys expected");
        std::vector<Keyframe> keys;
        for (const auto& key : j) {
            if (!key.is_array() || key.size() != 4) ctx.Fail("key of 4 numbers expected");
            for (const auto& n : key)
                if (!n.is_number()) ctx.Fail("key of 4 numbers expected");
            keys.push_back(
                {key[0].get<float>(), key[1].get<float>(), key[2].get<float>(), key[3].get<float>()});
        }
        assign(AnimationCurve(std::move(keys)));
    }
};

}  // namespace KestroEngine
