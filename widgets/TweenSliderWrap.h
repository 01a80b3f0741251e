#pragma once

namespace KestroLua {
class Registrar;
}

// "TweenSlider": Begin, NeedCarry, value and sliderValue (write only), besides the members of "Tweener".
struct TweenSliderWrap {
    static void Register(KestroLua::Registrar& reg);
};
