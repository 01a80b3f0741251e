#pragma once

// Registers the effect scripts so that effect templates can name them.
void RegisterEffectScriptTypes();
