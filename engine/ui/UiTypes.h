#pragma once

namespace KestroEngine {

// Registers every UI component type (and the camera) so templates can name them before any code used them.
void RegisterUiTypes();

}  // namespace KestroEngine
