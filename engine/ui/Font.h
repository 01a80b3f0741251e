#pragma once

#include <string>
#include <string_view>

#include "engine/assets/Asset.h"
#include "engine/core/Ref.h"

namespace KestroEngine {

// A font, known by its name. Nothing is rasterised, so every font shares one deterministic metric
// (FontMetrics); the name is what windows compare and swap.
class Font : public Asset {
public:
    static constexpr std::string_view kTypeName = "Font";

    explicit Font(std::string name) { setName(std::move(name)); }
    // The one font of that name for the process, made on first use; null for an empty name.
    static Ref<Font> Named(const std::string& name);

    std::string_view typeName() const noexcept override { return kTypeName; }
};

}  // namespace KestroEngine
