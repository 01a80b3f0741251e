#pragma once

// Registers every component type of the host that scenes and templates name (the boot object, the
// managers of the first scene, the windows, the tweens, the script host's and the native bridge's
// components), so the first scene can be read before any code touched them. Call once at start-up,
// after the engine exists and before the first scene loads.
void RegisterHostTypes();
