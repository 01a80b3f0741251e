#include "widgets/RichTextWrap.h"

#include "bridge/Bridge.h"
#include "bridge/StackMath.h"
#include "engine/ui/Text.h"
#include "widgets/RichText.h"

// On the UI toolkit's text, so scripts reach the text's own members (fontSize, color, ...) too.
void RichTextWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<RichText, KestroEngine::Text>("RichText")
        .Field("onHrefClick", &RichText::onHrefClick)
        .StaticField("onHrefClickGlobal", &RichText::onHrefClickGlobal)
        .Field("showUnderline", &RichText::showUnderline)
        .Field("onNormalClick", &RichText::onNormalClick)
        .Property(
            "text", [](const RichText& t) { return t.text(); },
            [](RichText& t, std::optional<std::string> value) { t.setText(value.value_or(std::string())); })
        .Property("textOriginal", [](const RichText& t) { return t.textOriginal(); });
}

void RichTextWrap::RegisterCallbacks(KestroLua::Registrar& reg) {
    reg.BeginModule("RichText");
    reg.DelegateConstructor<RichText::HyperlinkAction>("HyperlinkAction");
    reg.EndModule();
}
