#pragma once

// Registers the PC account SDK's component types so window templates can name them. Safe to call again.
void RegisterTrelvikSdkTypes();
