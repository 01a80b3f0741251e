#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetBytes.h"
#include "engine/core/Ref.h"

namespace KestroEngine {

// Raw bytes of a file in a pack (scripts, tables, configuration), readable as text.
class TextAsset : public Asset {
public:
    static constexpr std::string_view kTypeName = "TextAsset";

    explicit TextAsset(AssetBytes bytes) : m_bytes(std::move(bytes)) {}
    static Ref<TextAsset> Create(std::string name, std::string_view text);

    std::span<const uint8_t> bytes() const noexcept { return m_bytes.span(); }
    std::string_view text() const noexcept { return m_bytes.text(); }

    std::string_view typeName() const noexcept override { return kTypeName; }

protected:
    void ReleaseContents() override { m_bytes = {}; }

private:
    AssetBytes m_bytes;
};

}  // namespace KestroEngine
