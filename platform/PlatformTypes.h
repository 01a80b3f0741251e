#pragma once

// Registers the native bridge's component types, so templates can name them.
void RegisterPlatformTypes();
