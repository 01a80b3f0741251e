/*
 * Tracks which characters each font has been asked for and tells subscribers when a font's set has
 * grown. A request that adds characters queues its font once, and RaiseTextureRebuilds later
 * drains the queue and calls the handlers. Named fonts live in a mutex-guarded registry, while the
 * queue and handler list have no lock and belong to the main thread.
 */
#include "engine/ui/Font.h"

#include <exception>
#include <map>
#include <mutex>
#include <utility>

#include "engine/core/Log.h"
#include "engine/ui/Utf8.h"

namespace KestroEngine {

namespace {

constexpr char32_t kBasicPlane = 0x10000;

struct RebuildHandlers {
    struct Handler {
        int id;
        Font::TextureRebuiltCallback callback;
    };
    std::vector<Handler> list;
    int nextId = 1;
    // Fonts that grew since the last raise; the references keep them alive until then.
    std::vector<Ref<Font>> pending;
};

RebuildHandlers& Handlers() {
    static RebuildHandlers handlers;
    return handlers;
}

struct NamedFonts {
    std::mutex mutex;
    std::map<std::string, Ref<Font>> fonts;
};

NamedFonts& Registry() {
    static NamedFonts registry;
    return registry;
}

}  // namespace

Ref<Font> Font::Named(const std::string& name) {
    if (name.empty()) return {};
    NamedFonts& registry = Registry();
    std::lock_guard lock(registry.mutex);
    auto& slot = registry.fonts[name];
    if (!slot) slot = MakeRef<Font>(name);
    return slot;
}

void Font::ForgetAll() {
    std::map<std::string, Ref<Font>> fonts;
    {
        // The map is swapped out under the lock, so the fonts it releases are destroyed only after
        // the mutex is free.
        std::lock_guard lock(Registry().mutex);
        fonts.swap(Registry().fonts);
    }
    // A font still in use elsewhere must lose its flag, or it would never queue itself again.
    for (const Ref<Font>& font : Handlers().pending) font->m_rebuildPending = false;
    Handlers().pending.clear();
}

bool Font::Add(char32_t c) {
    if (c < kBasicPlane) {
        // The bit table is allocated on first use: 65536 bits in 1024 words. 'A' (65) lands in
        // word 1, bit 1.
        if (m_basic.empty()) m_basic.resize(kBasicPlane / 64);
        uint64_t& word = m_basic[c / 64];
        const uint64_t bit = uint64_t(1) << (c % 64);
        if (word & bit) return false;
        word |= bit;
    } else if (!m_other.insert(c).second) {
        return false;
    }
    return true;
}

bool Font::HasCharacter(char32_t c) const {
    if (c < kBasicPlane) return !m_basic.empty() && (m_basic[c / 64] >> (c % 64) & 1) != 0;
    return m_other.contains(c);
}

bool Font::RequestCharactersInTexture(std::string_view characters) {
    bool grew = false;
    // `|=` does not short-circuit, so every character is added even after one was new.
    for (size_t i = 0; i < characters.size();) grew |= Add(Utf8::Next(characters, i));
    if (grew && !m_rebuildPending) {
        m_rebuildPending = true;
        Handlers().pending.emplace_back(this);
    }
    return grew;
}

// Ids start at 1, leaving 0 to mean that an empty callback was not registered.
int Font::AddTextureRebuilt(TextureRebuiltCallback callback) {
    if (!callback) return 0;
    RebuildHandlers& all = Handlers();
    all.list.push_back({all.nextId, std::move(callback)});
    return all.nextId++;
}

void Font::RemoveTextureRebuilt(int id) {
    std::erase_if(Handlers().list, [id](const RebuildHandlers::Handler& h) { return h.id == id; });
}

void Font::RaiseTextureRebuilds() {
    RebuildHandlers& all = Handlers();
    if (all.pending.empty()) return;
    // The queue is emptied and the flags cleared before any handler runs, so characters requested
    // by a handler queue their font for the next call.
    const std::vector<Ref<Font>> rebuilt = std::exchange(all.pending, {});
    for (const Ref<Font>& font : rebuilt) font->m_rebuildPending = false;
    if (all.list.empty()) return;
    // Handlers may add or remove handlers while they run.
    const auto handlers = all.list;
    // This pass uses the copied list: a handler added meanwhile waits for the next call, and one
    // removed meanwhile is still called.
    for (const Ref<Font>& font : rebuilt) {
        for (const auto& h : handlers) {
            try {
                h.callback(font.get());
            } catch (const std::exception& e) {
                Log::Exception("Font texture handler failed on " + font->name() + ": " + e.what());
            }
        }
    }
}

}  // namespace KestroEngine
