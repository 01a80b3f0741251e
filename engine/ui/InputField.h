#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace KestroEngine {

class Graphic;
class Text;

// An editable text. Selecting or clicking it focuses it; while focused it reads the typed characters
// (TypedInput) each frame: printable characters are validated and inserted at the caret, backspace and
// delete remove one, return ends the edit of a single-line field (a new line in a multi-line one), escape
// ends it and restores the text it had when focused. onValueChanged follows every change of the text,
// also when code sets it; onEndEdit follows the end of an edit, with the final text.
class InputField : public Selectable,
                   public IUpdateSelectedHandler,
                   public IPointerClickHandler,
                   public ISubmitHandler {
    KESTRO_COMPONENT(InputField)

public:
    enum class ContentType {
        Standard = 0,
        Autocorrected = 1,
        IntegerNumber = 2,
        DecimalNumber = 3,
        Alphanumeric = 4,
        Name = 5,
        EmailAddress = 6,
        Password = 7,
        Pin = 8,
        Custom = 9
    };
    enum class InputType { Standard = 0, AutoCorrect = 1, Password = 2 };
    enum class CharacterValidation {
        None = 0,
        Integer = 1,
        Decimal = 2,
        Alphanumeric = 3,
        Name = 4,
        EmailAddress = 5
    };
    enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };
    // Returns the character to insert, or 0 to refuse it.
    using OnValidateInput =
        std::function<char32_t(const std::string& text, int charIndex, char32_t addedChar)>;

    InputField() = default;

    const std::string& text() const noexcept { return m_Text; }
    void setText(const std::string& value) { SetText(value, true); }
    void SetTextWithoutNotify(const std::string& value) { SetText(value, false); }
    int characterLimit() const noexcept { return m_CharacterLimit; }
    void setCharacterLimit(int n);
    ContentType contentType() const noexcept { return m_ContentType; }
    void setContentType(ContentType t);
    LineType lineType() const noexcept { return m_LineType; }
    void setLineType(LineType t);
    InputType inputType() const noexcept { return m_InputType; }
    void setInputType(InputType t);
    CharacterValidation characterValidation() const noexcept { return m_CharacterValidation; }
    void setCharacterValidation(CharacterValidation v);
    bool readOnly() const noexcept { return m_ReadOnly; }
    void setReadOnly(bool v) noexcept { m_ReadOnly = v; }
    char32_t asteriskChar() const noexcept { return m_AsteriskChar; }
    void setAsteriskChar(char32_t c);
    bool multiLine() const { return m_LineType != LineType::SingleLine; }
    // Caret position in characters.
    int caretPosition() const noexcept { return m_CaretPosition; }
    void setCaretPosition(int p);
    Text* textComponent() const;
    void setTextComponent(Ref<Text> t);
    Graphic* placeholder() const;
    void setPlaceholder(Ref<Graphic> g);
    UIEvent<std::string>& onValueChanged() noexcept { return m_OnValueChanged; }
    UIEvent<std::string>& onEndEdit() noexcept { return m_OnEndEdit; }
    const OnValidateInput& onValidateInput() const noexcept { return m_OnValidateInput; }
    void setOnValidateInput(OnValidateInput f) { m_OnValidateInput = std::move(f); }

    bool isFocused() const noexcept { return m_AllowInput; }
    void ActivateInputField();
    void DeactivateInputField();

    // The validation the field applies to one added character; 0 when refused.
    char32_t Validate(const std::string& text, int pos, char32_t ch) const;

    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnUpdateSelected(BaseEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Shows the text (or asterisks) in the text component and the placeholder when empty.
    void UpdateLabel();

private:
    void SetText(const std::string& value, bool sendCallback);
    void EnforceContentType();
    void Append(char32_t c);
    void Insert(char32_t c);
    void Backspace();
    void ForwardSpace();
    void SendOnValueChangedAndUpdateLabel();

    std::string m_Text;
    int m_CharacterLimit = 0;
    ContentType m_ContentType = ContentType::Standard;
    LineType m_LineType = LineType::SingleLine;
    InputType m_InputType = InputType::Standard;
    CharacterValidation m_CharacterValidation = CharacterValidation::None;
    bool m_ReadOnly = false;
    char32_t m_AsteriskChar = '*';
    Ref<Text> m_TextComponent;
    Ref<Graphic> m_Placeholder;
    UIEvent<std::string> m_OnValueChanged;
    UIEvent<std::string> m_OnEndEdit;
    OnValidateInput m_OnValidateInput;
    int m_CaretPosition = 0;
    bool m_AllowInput = false;
    bool m_WasCanceled = false;
    std::string m_OriginalText;
};

}  // namespace KestroEngine
