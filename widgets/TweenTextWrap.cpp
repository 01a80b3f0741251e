#include "widgets/TweenTextWrap.h"

#include "bridge/Bridge.h"
#include "engine/ui/Text.h"
#include "widgets/TweenText.h"

using KestroEngine::Text;

void TweenTextWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<TweenText, Tweener>("TweenText")
        .Static("Begin", [](Text& text, float from, float to, float duration,
                            float delay) { return TweenText::Begin(&text, from, to, duration, delay); })
        .Field("format", &TweenText::format)
        .Field("digits", &TweenText::digits)
        .Field("isTime", &TweenText::isTime)
        .Property("value", &TweenText::value, &TweenText::setValue);
}
