/*
 * Keeps the text of an edit field, its caret and its focus, and mirrors the text into a label.
 * Typed input flows from OnUpdateSelected through Append, Backspace or ForwardSpace, while text
 * set by code goes through SetText; both paths end in UpdateLabel. m_Text is UTF-8, but the caret
 * and the limit count characters, so edits decode the text, change it and encode it again.
 * m_AllowInput marks the focus: ActivateInputField sets it and saves the text for a cancel, and
 * DeactivateInputField clears it and reports the end of the edit.
 */
#include "engine/ui/InputField.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/TypedInput.h"
#include "engine/ui/Utf8.h"

namespace KestroEngine {

// contentType is bound through its setter, so writing it also applies the presets of
// EnforceContentType. The entries bound as fields name the members directly and bypass the
// setters, with their clamping and label updates.
KESTRO_DEFINE_TYPE(InputField, &Selectable::StaticType(), [](auto& t) {
    t.Field("textComponent", &InputField::m_TextComponent);
    t.Field("placeholder", &InputField::m_Placeholder);
    t.Property("contentType", &InputField::contentType, &InputField::setContentType);
    t.Field("lineType", &InputField::m_LineType);
    t.Field("inputType", &InputField::m_InputType);
    t.Field("characterValidation", &InputField::m_CharacterValidation);
    t.Field("characterLimit", &InputField::m_CharacterLimit);
    t.Field("readOnly", &InputField::m_ReadOnly);
    t.Field("text", &InputField::m_Text);
    t.Field("onValueChanged", &InputField::m_OnValueChanged);
    t.Field("onEndEdit", &InputField::m_OnEndEdit);
})

namespace {
bool AsciiLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool Digit(char32_t c) {
    return c >= '0' && c <= '9';
}
// Letters beyond ASCII count as letters without case.
bool Letter(char32_t c) {
    return AsciiLetter(c) || c > 0x7F;
}
// '@' and '.' are missing here because Validate has rules of its own for them.
constexpr std::u32string_view kEmailSpecials = U"!#$%&'*+-/=?^_`{|}~";
}  // namespace

Text* InputField::textComponent() const {
    return m_TextComponent ? m_TextComponent.get() : nullptr;
}
Graphic* InputField::placeholder() const {
    return m_Placeholder ? m_Placeholder.get() : nullptr;
}

// The label is refreshed at once, so a newly attached component shows the current text without
// waiting for an edit.
void InputField::setTextComponent(Ref<Text> t) {
    m_TextComponent = std::move(t);
    UpdateLabel();
}

void InputField::setPlaceholder(Ref<Graphic> g) {
    m_Placeholder = std::move(g);
    UpdateLabel();
}

// Zero means no limit, and negative values become zero. Text that is already too long is cut
// through SetText, so listeners hear of the change.
void InputField::setCharacterLimit(int n) {
    m_CharacterLimit = std::max(0, n);
    if (m_CharacterLimit > 0 && static_cast<int>(Utf8::Length(m_Text)) > m_CharacterLimit)
        SetText(Utf8::Prefix(m_Text, static_cast<size_t>(m_CharacterLimit)), true);
}

void InputField::setContentType(ContentType t) {
    m_ContentType = t;
    EnforceContentType();
}

// Turns the content type into line type, input type and validation. Standard and Autocorrected
// leave the line type alone, Custom leaves all three. The members are written directly because
// setInputType and setCharacterValidation would switch the content type to Custom. Text already in
// the field is not checked again; new rules apply to later input.
void InputField::EnforceContentType() {
    switch (m_ContentType) {
        case ContentType::Standard:
            m_InputType = InputType::Standard, m_CharacterValidation = CharacterValidation::None;
            break;
        case ContentType::Autocorrected:
            m_InputType = InputType::AutoCorrect, m_CharacterValidation = CharacterValidation::None;
            break;
        case ContentType::IntegerNumber:
            m_LineType = LineType::SingleLine, m_InputType = InputType::Standard;
            m_CharacterValidation = CharacterValidation::Integer;
            break;
        case ContentType::DecimalNumber:
            m_LineType = LineType::SingleLine, m_InputType = InputType::Standard;
            m_CharacterValidation = CharacterValidation::Decimal;
            break;
        case ContentType::Alphanumeric:
            m_LineType = LineType::SingleLine, m_InputType = InputType::Standard;
            m_CharacterValidation = CharacterValidation::Alphanumeric;
            break;
        case ContentType::Name:
            m_LineType = LineType::SingleLine, m_InputType = InputType::Standard;
            m_CharacterValidation = CharacterValidation::Name;
            break;
        case ContentType::EmailAddress:
            m_LineType = LineType::SingleLine, m_InputType = InputType::Standard;
            m_CharacterValidation = CharacterValidation::EmailAddress;
            break;
        case ContentType::Password:
            m_LineType = LineType::SingleLine, m_InputType = InputType::Password;
            m_CharacterValidation = CharacterValidation::None;
            break;
        case ContentType::Pin:
            m_LineType = LineType::SingleLine, m_InputType = InputType::Password;
            m_CharacterValidation = CharacterValidation::Integer;
            break;
        case ContentType::Custom:
            break;
    }
    UpdateLabel();
}

void InputField::setLineType(LineType t) {
    m_LineType = t;
    // The remaining presets insist on a single line, so a multi-line type turns them into Custom.
    // A Pin field made multi-line keeps its password display and integer validation.
    if (t != LineType::SingleLine && m_ContentType != ContentType::Standard &&
        m_ContentType != ContentType::Autocorrected)
        m_ContentType = ContentType::Custom;
}

void InputField::setInputType(InputType t) {
    m_InputType = t;
    m_ContentType = ContentType::Custom;
    UpdateLabel();
}

// Any direct choice makes the content type Custom, even one that equals the preset. The label
// needs no refresh, as the shown text does not depend on the validation.
void InputField::setCharacterValidation(CharacterValidation v) {
    m_CharacterValidation = v;
    m_ContentType = ContentType::Custom;
}

void InputField::setAsteriskChar(char32_t c) {
    m_AsteriskChar = c;
    UpdateLabel();
}

void InputField::setCaretPosition(int p) {
    m_CaretPosition = std::clamp(p, 0, static_cast<int>(Utf8::Length(m_Text)));
}

// Judges `ch` as if it were about to be inserted before the character at `pos`. The result may
// differ from `ch`, as names change case, so callers must insert what is returned. A disabled
// field passes everything.
char32_t InputField::Validate(const std::string& textUtf8, int pos, char32_t ch) const {
    if (m_CharacterValidation == CharacterValidation::None || !enabled()) return ch;
    const std::u32string text = Utf8::Decode(textUtf8);
    pos = std::clamp(pos, 0, static_cast<int>(text.size()));
    switch (m_CharacterValidation) {
        case CharacterValidation::Integer:
        case CharacterValidation::Decimal: {
            // Nothing may go in front of a leading minus: with "-5" and the caret at 0, both a
            // digit and a second minus are refused. With "12" and the caret at 0, a minus is
            // accepted and gives "-12".
            const bool beforeDash = pos == 0 && !text.empty() && text[0] == '-';
            if (beforeDash) return 0;
            if (Digit(ch)) return ch;
            if (ch == '-' && pos == 0) return ch;
            // Point and comma share one slot, so "1,5" takes no further point.
            if ((ch == '.' || ch == ',') && m_CharacterValidation == CharacterValidation::Decimal &&
                text.find(U'.') == std::u32string::npos && text.find(U',') == std::u32string::npos)
                return ch;
            return 0;
        }
        case CharacterValidation::Alphanumeric:
            return AsciiLetter(ch) || Digit(ch) ? ch : 0;
        case CharacterValidation::Name: {
            // The start of the text counts as following a space, so the first letter becomes a
            // capital: "mary ann" turns into "Mary Ann".
            const char32_t prev = pos > 0 ? text[pos - 1] : U' ';
            if (Letter(ch)) {
                // Words start with a capital letter and go on in small letters.
                if (ch >= 'a' && ch <= 'z' && prev == ' ') return ch - 'a' + 'A';
                // After an apostrophe the case is left as typed, so both "O'Brien" and "O'brien"
                // can be entered.
                if (ch >= 'A' && ch <= 'Z' && prev != ' ' && prev != '\'') return ch - 'A' + 'a';
                return ch;
            }
            // One apostrophe is allowed in the whole text, and neither it nor a space may follow a
            // space or an apostrophe.
            if (ch == '\'')
                return (text.find(U'\'') == std::u32string::npos && prev != ' ' && prev != '\'') ? ch : 0;
            if (ch == ' ') return (pos != 0 && prev != ' ' && prev != '\'') ? ch : 0;
            return 0;
        }
        case CharacterValidation::EmailAddress: {
            if (AsciiLetter(ch) || Digit(ch)) return ch;
            if (ch == '@') return text.find(U'@') == std::u32string::npos ? ch : 0;
            if (kEmailSpecials.find(ch) != std::u32string_view::npos) return ch;
            if (ch == '.') {
                const char32_t last = pos > 0 ? text[pos - 1] : U' ';
                const char32_t next = pos < static_cast<int>(text.size()) ? text[pos] : U'\n';
                return last != '.' && next != '.' ? ch : 0;
            }
            return 0;
        }
        case CharacterValidation::None:
            break;
    }
    return ch;
}

// Replaces the whole text after filtering it like typed input. The m_OnValidateInput callback is
// not asked here; Append is where it applies.
void InputField::SetText(const std::string& value, bool sendCallback) {
    if (m_Text == value) return;
    std::u32string in = Utf8::Decode(value);
    // Zero is Validate's sign for a refused character, so it cannot be part of the text.
    std::erase(in, U'\0');
    if (m_LineType == LineType::SingleLine)
        std::erase_if(in, [](char32_t c) { return c == '\n' || c == '\t'; });
    std::u32string out;
    if (m_CharacterValidation != CharacterValidation::None) {
        // Each character is checked against what has been accepted so far, as if typed at the end.
        // With integer validation "1a-2" becomes "12": the letter is refused, and so is the minus,
        // as it no longer comes first.
        std::string built;
        for (char32_t c : in) {
            const char32_t v = Validate(built, static_cast<int>(Utf8::Length(built)), c);
            if (v) Utf8::Append(built, v), out.push_back(v);
        }
    } else {
        out = std::move(in);
    }
    // The limit is applied after the filter, so refused characters use up none of it: with integer
    // validation and a limit of 2, "a12" gives "12".
    if (m_CharacterLimit > 0 && static_cast<int>(out.size()) > m_CharacterLimit) out.resize(m_CharacterLimit);
    const std::string next = Utf8::Encode(out);
    // Filtering can lead back to the present text, for example "12a" in an integer field holding
    // "12". That is no change, so no event is sent.
    if (next == m_Text) {
        UpdateLabel();
        return;
    }
    // Text and caret are both settled before the event, so a listener reading the field sees the
    // new state. A focused field puts the caret at the end; otherwise the caret is only pulled
    // back into the text.
    m_Text = next;
    m_CaretPosition = std::min(m_CaretPosition, static_cast<int>(out.size()));
    if (m_AllowInput) m_CaretPosition = static_cast<int>(out.size());
    if (sendCallback) m_OnValueChanged.Invoke(m_Text);
    UpdateLabel();
}

// A password shows one asterisk per character, while m_Text keeps the real text. Either component
// may be absent.
void InputField::UpdateLabel() {
    if (Text* t = textComponent()) {
        if (m_InputType == InputType::Password) {
            std::u32string stars(Utf8::Length(m_Text), m_AsteriskChar);
            t->setText(Utf8::Encode(stars));
        } else {
            t->setText(m_Text);
        }
    }
    if (Graphic* p = placeholder()) p->setEnabled(m_Text.empty());
}

// The label comes after the event because a listener may set the text again; UpdateLabel then
// shows whatever m_Text has become.
void InputField::SendOnValueChangedAndUpdateLabel() {
    m_OnValueChanged.Invoke(m_Text);
    UpdateLabel();
}

// A full field drops the character without an event. The caret is clamped before it serves as an
// index, and it moves past the new character before listeners are told.
void InputField::Insert(char32_t c) {
    std::u32string t = Utf8::Decode(m_Text);
    if (m_CharacterLimit > 0 && static_cast<int>(t.size()) >= m_CharacterLimit) return;
    const int at = std::clamp(m_CaretPosition, 0, static_cast<int>(t.size()));
    t.insert(t.begin() + at, c);
    m_Text = Utf8::Encode(t);
    m_CaretPosition = at + 1;
    SendOnValueChangedAndUpdateLabel();
}

// Read-only stops typing, though code can still set the text. A callback takes the place of the
// built-in validation instead of adding to it, and either may change the character or refuse it
// with 0.
void InputField::Append(char32_t c) {
    if (m_ReadOnly) return;
    if (m_OnValidateInput)
        c = m_OnValidateInput(m_Text, m_CaretPosition, c);
    else if (m_CharacterValidation != CharacterValidation::None)
        c = Validate(m_Text, m_CaretPosition, c);
    if (c == 0) return;
    Insert(c);
}

// Removes the character before the caret: "abc" with the caret at 2 becomes "ac" with the caret at
// 1. With nothing to remove, no event is sent.
void InputField::Backspace() {
    if (m_ReadOnly || m_CaretPosition <= 0) return;
    std::u32string t = Utf8::Decode(m_Text);
    const int at = std::min(m_CaretPosition, static_cast<int>(t.size()));
    if (at <= 0) return;
    t.erase(t.begin() + at - 1);
    m_Text = Utf8::Encode(t);
    m_CaretPosition = at - 1;
    SendOnValueChangedAndUpdateLabel();
}

// Removes the character after the caret, which stays where it is: "abc" with the caret at 1
// becomes "ac". At the end of the text nothing happens.
void InputField::ForwardSpace() {
    if (m_ReadOnly) return;
    std::u32string t = Utf8::Decode(m_Text);
    if (m_CaretPosition >= static_cast<int>(t.size())) return;
    t.erase(t.begin() + m_CaretPosition);
    m_Text = Utf8::Encode(t);
    SendOnValueChangedAndUpdateLabel();
}

// Does nothing on a field already focused. A click can reach this twice, through OnSelect and
// directly, and a later click during an edit must not replace the saved text or move the caret.
void InputField::ActivateInputField() {
    if (m_AllowInput || !IsActive() || !IsInteractable()) return;
    // Keys typed before the focus are not this field's.
    TypedInput::Take();
    m_AllowInput = true;
    m_OriginalText = m_Text;
    m_WasCanceled = false;
    m_CaretPosition = static_cast<int>(Utf8::Length(m_Text));
}

void InputField::DeactivateInputField() {
    if (!m_AllowInput) return;
    // The focus flag is cleared first, so a listener that causes another deactivation returns at
    // the check above and the end of the edit is reported once.
    m_AllowInput = false;
    // On a cancel the old text is restored before onEndEdit, so that event carries it; if the text
    // had changed, onValueChanged comes first.
    if (m_WasCanceled) SetText(m_OriginalText, true);
    m_WasCanceled = false;
    m_OnEndEdit.Invoke(m_Text);
    UpdateLabel();
}

// A field that is selected but not focused leaves the typed input and the event untouched.
void InputField::OnUpdateSelected(BaseEventData& e) {
    if (!m_AllowInput) return;
    const std::u32string typed = Utf8::Decode(TypedInput::Take());
    for (char32_t c : typed) {
        // A `break` inside the switch leaves only the switch, so the end of an edit is noticed
        // here. Characters typed after it in the same batch are dropped.
        if (!m_AllowInput) break;
        switch (c) {
            case 0x1B:
                m_WasCanceled = true;
                DeactivateInputField();
                break;
            case '\b':
                Backspace();
                break;
            case 0x7F:
                ForwardSpace();
                break;
            case '\n':
            case '\r':
                // MultiLineSubmit also ends the edit on return; line breaks can still reach it
                // through SetText. In MultiLineNewline a carriage return is stored as '\n' and
                // passes validation like any other character.
                if (m_LineType != LineType::MultiLineNewline)
                    DeactivateInputField();
                else
                    Append('\n');
                break;
            case '\t':
                if (m_LineType != LineType::SingleLine) Append(c);
                break;
            default:
                // Remaining control characters are ignored.
                if (c >= 0x20) Append(c);
                break;
        }
    }
    e.Use();
}

void InputField::OnSelect(BaseEventData& e) {
    Selectable::OnSelect(e);
    ActivateInputField();
}

// The edit ends before the base class handles the deselection, so onEndEdit listeners run first.
void InputField::OnDeselect(BaseEventData& e) {
    DeactivateInputField();
    Selectable::OnDeselect(e);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // Clicking focuses the field: it becomes the selected object, which activates it.
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() != sceneObject())
        es->SetSelectedGameObject(sceneObject(), &e);
    ActivateInputField();
}

// Ending an edit with return or escape leaves the field selected, and submitting is then the way
// to resume typing without selecting it anew.
void InputField::OnSubmit(BaseEventData&) {
    if (!IsActive() || !IsInteractable()) return;
    if (!m_AllowInput) ActivateInputField();
}

// Brings the label and placeholder in line with m_Text, which may have been written directly
// through its registered field.
void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

// A field disabled in mid-edit still reports onEndEdit and gives up the focus, before the base
// class shuts down.
void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

}  // namespace KestroEngine
