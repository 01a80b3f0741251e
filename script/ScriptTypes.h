#pragma once

// Registers the script host's component types (the Lua-scripted window, the event relay), so templates
// can name them before any code touched them. Safe to call again.
void RegisterScriptTypes();
