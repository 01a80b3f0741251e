#pragma once

// Registers the component types of the host that scenes and templates name (the boot object, the
// managers of the first scene, the windows), so the first scene can be read before any code touched them.
void RegisterHostTypes();
