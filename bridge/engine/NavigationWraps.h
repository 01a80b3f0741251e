#pragma once

namespace KestroLua {

class Registrar;

// Sub-module "AI" of the engine module: the navigation agent and the obstacle-avoidance type.
void RegisterNavigationModule(Registrar& reg);

}  // namespace KestroLua
