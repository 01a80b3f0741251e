// What a unit shows besides its model: head GUI, talk bubble, shadow and its own mesh. The floating-UI
// and shadow code fills these steps; the frame work calls them in their places already.
#include "scene/Unit.h"

void Unit::UpdateShadow() {}

void Unit::UpdateGUI() {}

void Unit::ClearGUI(bool /*clearTalk*/) {}

void Unit::ClearRender() {}
