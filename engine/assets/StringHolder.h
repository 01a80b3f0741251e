#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Ref.h"

namespace KestroEngine {

// A list of texts kept as an asset (a model part's bone names, for one).
class StringHolder : public Asset {
public:
    static constexpr std::string_view kTypeName = "StringHolder";

    explicit StringHolder(std::vector<std::string> content = {}) : m_content(std::move(content)) {}
    // From {"content": ["...", ...]}; null with `error` on anything else.
    static Ref<StringHolder> FromJson(std::string_view text, std::string* error);

    const std::vector<std::string>& content() const noexcept { return m_content; }

    std::string_view typeName() const noexcept override { return kTypeName; }

protected:
    void ReleaseContents() override { m_content.clear(); }

private:
    std::vector<std::string> m_content;
};

}  // namespace KestroEngine
