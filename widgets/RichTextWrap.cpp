#include "widgets/RichTextWrap.h"

#include "bridge/Bridge.h"
#include "bridge/StackMath.h"
#include "engine/ui/Text.h"
#include "widgets/RichText.h"

namespace {

template <class Base>
void RegisterAs(KestroLua::Registrar& reg) {
    reg.Class<RichText, Base>("RichText")
        .Field("onHrefClick", &RichText::onHrefClick)
        .StaticField("onHrefClickGlobal", &RichText::onHrefClickGlobal)
        .Field("showUnderline", &RichText::showUnderline)
        .Field("onNormalClick", &RichText::onNormalClick)
        .Property(
            "text", [](const RichText& t) { return t.text(); },
            [](RichText& t, std::optional<std::string> value) { t.setText(value.value_or(std::string())); })
        .Property("textOriginal", [](const RichText& t) { return t.textOriginal(); });
}

}  // namespace

// The UI toolkit's text registers after the global classes; until then scripts see a behaviour.
void RichTextWrap::Register(KestroLua::Registrar& reg) {
    if (reg.classes().Find(typeid(KestroEngine::Text)))
        RegisterAs<KestroEngine::Text>(reg);
    else
        RegisterAs<KestroEngine::Behaviour>(reg);
}

void RichTextWrap::RegisterCallbacks(KestroLua::Registrar& reg) {
    reg.BeginModule("RichText");
    reg.DelegateConstructor<RichText::HyperlinkAction>("HyperlinkAction");
    reg.EndModule();
}
