#pragma once

#include <lua.hpp>

// Puts the `QuickLZ` table (sizeDecompressed, sizeCompressed, compress, decompress) into the table on
// top of the stack; the stack is left as it was.
void RegisterQuickLZ(lua_State* L);
