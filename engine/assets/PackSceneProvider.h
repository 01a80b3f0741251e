#pragma once

namespace KestroEngine {

// Makes the scenes stored in loaded packs (assets of type "Scene") loadable by name through the
// SceneManager. The newest loaded pack that holds a scene of that name gives it; the scene's asset
// references resolve in that pack. Returns the provider id for SceneManager::RemoveProvider.
int RegisterPackSceneProvider();

}  // namespace KestroEngine
