#pragma once

namespace KestroEngine {

// Registers the mesh filter, renderer and collider and the navigation components, so scenes and
// templates can name them before any code touched them.
void RegisterNavigationTypes();

}  // namespace KestroEngine
