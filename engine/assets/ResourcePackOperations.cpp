#include "engine/assets/ResourcePackOperations.h"

#include "engine/assets/ResourcePack.h"

namespace KestroEngine {

// Out of line: Ref<ResourcePack> needs the complete type to release it.
ResourcePackLoadOperation::ResourcePackLoadOperation(std::string packName)
    : m_packName(std::move(packName)) {}
ResourcePackLoadOperation::~ResourcePackLoadOperation() = default;

void ResourcePackLoadOperation::Finish(Ref<ResourcePack> pack, std::string error) {
    m_pack = std::move(pack);
    Complete(std::move(error));
}

}  // namespace KestroEngine
