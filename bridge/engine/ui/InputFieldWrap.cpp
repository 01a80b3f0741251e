#include <optional>

#include "bridge/Bridge.h"
#include "bridge/engine/ui/EnumArg.h"
#include "bridge/engine/ui/SelectableMembers.h"
#include "bridge/engine/ui/UiEventStack.h"
#include "bridge/engine/ui/UiWraps.h"
#include "engine/ui/InputField.h"

namespace KestroLua {

using namespace KestroEngine;

namespace {

// A script's validator as the field keeps it; reading it back gives the same delegate, and nil for none
// (or for one that host code set).
std::optional<OnValidateInput> GetValidator(const InputField& f) {
    if (const auto* d = f.onValidateInput().target<OnValidateInput>()) return *d;
    return std::nullopt;
}
// An empty delegate would refuse every character (its result is 0), so it clears the validator instead.
void SetValidator(InputField& f, OnValidateInput d) {
    if (d.empty())
        f.setOnValidateInput(nullptr);
    else
        f.setOnValidateInput(std::move(d));
}

}  // namespace

void InputFieldWrap::Register(Registrar& reg) {
    using F = InputField;
    auto cls = reg.Class<F, Behaviour>("InputField");
    SelectableMembers(cls)
        .Property("text", &F::text, &F::setText)
        .Property("characterLimit", &F::characterLimit, &F::setCharacterLimit)
        .Property("contentType", &F::contentType,
                  [](F& f, int t) { f.setContentType(EnumInRange<F::ContentType>(t, 9, "content type")); })
        .Property("lineType", &F::lineType,
                  [](F& f, int t) { f.setLineType(EnumInRange<F::LineType>(t, 2, "line type")); })
        .Property("inputType", &F::inputType,
                  [](F& f, int t) { f.setInputType(EnumInRange<F::InputType>(t, 2, "input type")); })
        .Property(
            "characterValidation", &F::characterValidation,
            [](F& f, int v) {
                f.setCharacterValidation(EnumInRange<F::CharacterValidation>(v, 5, "character validation"));
            })
        .Property("readOnly", &F::readOnly, &F::setReadOnly)
        .Property("asteriskChar", &F::asteriskChar, &F::setAsteriskChar)
        .Property("caretPosition", &F::caretPosition, &F::setCaretPosition)
        .Property("textComponent", &F::textComponent, [](F& f, Text* t) { f.setTextComponent(Ref<Text>(t)); })
        .Property("placeholder", &F::placeholder, [](F& f, Graphic* g) { f.setPlaceholder(Ref<Graphic>(g)); })
        .Property("onValueChanged", &EventProperty<&F::onValueChanged>)
        .Property("onEndEdit", &EventProperty<&F::onEndEdit>)
        .Property("onValidateInput", &GetValidator, &SetValidator)
        .Property("isFocused", &F::isFocused)
        .Property("multiLine", &F::multiLine)
        .Method("ActivateInputField", &F::ActivateInputField)
        .Method("DeactivateInputField", &F::DeactivateInputField)
        .Method("SetTextWithoutNotify", &F::SetTextWithoutNotify);
    cls.Enum<F::ContentType>("ContentType")
        .Value("Standard", F::ContentType::Standard)
        .Value("Autocorrected", F::ContentType::Autocorrected)
        .Value("IntegerNumber", F::ContentType::IntegerNumber)
        .Value("DecimalNumber", F::ContentType::DecimalNumber)
        .Value("Alphanumeric", F::ContentType::Alphanumeric)
        .Value("Name", F::ContentType::Name)
        .Value("EmailAddress", F::ContentType::EmailAddress)
        .Value("Password", F::ContentType::Password)
        .Value("Pin", F::ContentType::Pin)
        .Value("Custom", F::ContentType::Custom);
    cls.Enum<F::InputType>("InputType")
        .Value("Standard", F::InputType::Standard)
        .Value("AutoCorrect", F::InputType::AutoCorrect)
        .Value("Password", F::InputType::Password);
    cls.Enum<F::CharacterValidation>("CharacterValidation")
        .Value("None", F::CharacterValidation::None)
        .Value("Integer", F::CharacterValidation::Integer)
        .Value("Decimal", F::CharacterValidation::Decimal)
        .Value("Alphanumeric", F::CharacterValidation::Alphanumeric)
        .Value("Name", F::CharacterValidation::Name)
        .Value("EmailAddress", F::CharacterValidation::EmailAddress);
    cls.Enum<F::LineType>("LineType")
        .Value("SingleLine", F::LineType::SingleLine)
        .Value("MultiLineSubmit", F::LineType::MultiLineSubmit)
        .Value("MultiLineNewline", F::LineType::MultiLineNewline);
}

void InputField_OnValidateInputWrap::Register(Registrar& reg) {
    reg.DelegateConstructor<OnValidateInput>("OnValidateInput");
}

}  // namespace KestroLua
