#pragma once

// Registers the window framework's component types (and the engine UI and widget types its templates
// name), so built-in and pack templates can name them before any code touched them. Safe to call again.
void RegisterWindowTypes();
