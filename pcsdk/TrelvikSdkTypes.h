#pragma once

// Registers the PC account SDK's component types so window templates can name them, and makes the facade
// and the configuration window open the login window. Safe to call again.
void RegisterTrelvikSdkTypes();
