#include "engine/ui/Font.h"

#include <map>
#include <mutex>

namespace KestroEngine {

Ref<Font> Font::Named(const std::string& name) {
    if (name.empty()) return {};
    static std::mutex mutex;
    static std::map<std::string, Ref<Font>> fonts;
    std::lock_guard lock(mutex);
    auto& slot = fonts[name];
    if (!slot) slot = MakeRef<Font>(name);
    return slot;
}

}  // namespace KestroEngine
