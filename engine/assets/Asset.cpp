/*
 * Marks an asset destroyed before running its OnDestroyed hook, and does nothing on one already
 * destroyed.
 */
#include "engine/assets/Asset.h"

namespace KestroEngine {

void Asset::DestroyAsset() {
    if (IsDestroyed()) return;
    MarkDestroyed();
    OnDestroyed();
}

}  // namespace KestroEngine
