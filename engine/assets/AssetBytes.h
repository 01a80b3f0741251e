#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace KestroEngine {

// Read-only bytes of one asset. Either owned, or a view into a pack's storage that it keeps alive, so an
// asset outlives the pack it came from without copying the pack's bytes.
class AssetBytes {
public:
    AssetBytes() = default;
    explicit AssetBytes(std::vector<uint8_t> owned) {
        auto holder = std::make_shared<const std::vector<uint8_t>>(std::move(owned));
        m_view = std::span<const uint8_t>(holder->data(), holder->size());
        m_owner = std::move(holder);
    }
    AssetBytes(std::shared_ptr<const void> owner, std::span<const uint8_t> view)
        : m_owner(std::move(owner)), m_view(view) {}

    std::span<const uint8_t> span() const noexcept { return m_view; }
    const uint8_t* data() const noexcept { return m_view.data(); }
    size_t size() const noexcept { return m_view.size(); }
    bool empty() const noexcept { return m_view.empty(); }
    std::string_view text() const noexcept {
        return {reinterpret_cast<const char*>(m_view.data()), m_view.size()};
    }
    std::vector<uint8_t> ToVector() const { return {m_view.begin(), m_view.end()}; }

private:
    std::shared_ptr<const void> m_owner;
    std::span<const uint8_t> m_view;
};

}  // namespace KestroEngine
