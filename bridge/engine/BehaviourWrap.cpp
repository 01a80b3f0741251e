#include "bridge/Bridge.h"
#include "bridge/engine/EngineWraps.h"
#include "engine/core/Component.h"

namespace KestroLua {

using namespace KestroEngine;

void BehaviourWrap::Register(Registrar& reg) {
    reg.Class<Behaviour, Component>("Behaviour")
        .Property("enabled", &Behaviour::enabled, &Behaviour::setEnabled);
}

}  // namespace KestroLua
