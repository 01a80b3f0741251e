#pragma once

// Registers the tween component types, so templates can name them before any code touched them.
void RegisterWidgetTypes();
