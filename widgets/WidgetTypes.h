#pragma once

// Registers the tween, animation and layout widget types, so templates can name them before any code touched
// them.
void RegisterWidgetTypes();
