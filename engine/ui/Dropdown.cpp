/*
 * Keeps a list of options and a selected index, and mirrors the selected option into an optional
 * caption text and image. Changes to the options, index or caption targets end in
 * RefreshShownValue, which copes with an index outside the list. Pointer, submit and cancel events
 * only flip the expanded flag; picking an option goes through Set, which also raises the change
 * event.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/Serialization.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(Dropdown, &Selectable::StaticType(), [](auto& t) {
    t.Field("options", &Dropdown::m_Options);
    t.Field("value", &Dropdown::m_Value);
    t.Field("captionText", &Dropdown::m_CaptionText);
    t.Field("captionImage", &Dropdown::m_CaptionImage);
    t.Field("onValueChanged", &Dropdown::m_OnValueChanged);
})

nlohmann::json FieldCodec<Dropdown::OptionData>::Save(const Dropdown::OptionData& o, SaveContext& ctx) {
    return {{"text", o.text}, {"image", FieldCodec<Ref<Sprite>>::Save(o.image, ctx)}};
}

// Calls `assign` with the whole option rather than field by field. The text is read first because
// the image's callback needs it, and this relies on the string codec calling back before it
// returns.
void FieldCodec<Dropdown::OptionData>::Load(const nlohmann::json& j, LoadContext& ctx,
                                            const std::function<void(Dropdown::OptionData)>& assign) {
    if (!j.is_object()) ctx.Fail("option object expected");
    std::string text;
    if (j.contains("text")) {
        LoadContext::Scope s(ctx, "text");
        FieldCodec<std::string>::Load(j["text"], ctx, [&](std::string v) { text = std::move(v); });
    }
    if (!j.contains("image") || j["image"].is_null()) {
        assign({text, {}});
        return;
    }
    LoadContext::Scope s(ctx, "image");
    // The callback captures `assign` and `text` by value, so it stays valid even if it runs after
    // this function has returned.
    FieldCodec<Ref<Sprite>>::Load(j["image"], ctx, [assign, text](Ref<Sprite> image) {
        assign({text, image});
    });
}

Text* Dropdown::captionText() const {
    return m_CaptionText ? m_CaptionText.get() : nullptr;
}
Image* Dropdown::captionImage() const {
    return m_CaptionImage ? m_CaptionImage.get() : nullptr;
}

void Dropdown::setCaptionText(Ref<Text> t) {
    m_CaptionText = std::move(t);
    RefreshShownValue();
}

void Dropdown::setCaptionImage(Ref<Image> i) {
    m_CaptionImage = std::move(i);
    RefreshShownValue();
}

// The index is kept, so it may now name a different option, or none if the new list is shorter;
// the caption is then blank. No change event is sent.
void Dropdown::setOptions(std::vector<OptionData> options) {
    m_Options = std::move(options);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
    m_Options.insert(m_Options.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) m_Options.push_back({t, {}});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    m_Options.clear();
    m_Value = 0;
    RefreshShownValue();
}

// With three options, 7 becomes 2 and -1 becomes 0. A value that clamps to the current index sends
// nothing.
void Dropdown::Set(int value, bool sendCallback) {
    // Without options the upper bound below would be -1, under the lower bound of 0, which
    // std::clamp does not allow.
    if (m_Options.empty()) return;
    value = std::clamp(value, 0, static_cast<int>(m_Options.size()) - 1);
    if (value == m_Value) return;
    m_Value = value;
    m_Expanded = false;
    // The caption is updated before the callback, so listeners see the new state.
    RefreshShownValue();
    if (sendCallback) m_OnValueChanged.Invoke(m_Value);
}

void Dropdown::RefreshShownValue() {
    const OptionData* data =
        m_Value >= 0 && m_Value < static_cast<int>(m_Options.size()) ? &m_Options[m_Value] : nullptr;
    if (Text* t = captionText()) t->setText(data ? data->text : std::string());
    if (Image* i = captionImage()) {
        i->setSprite(data ? data->image : Ref<Sprite>());
        i->setEnabled(data && data->image);
    }
}

// Opening needs an active, interactable dropdown; Hide has no such condition, so an open one can
// still be closed after it stops being interactable.
void Dropdown::Show() {
    if (!IsActive() || !IsInteractable()) return;
    m_Expanded = true;
}

void Dropdown::Hide() {
    m_Expanded = false;
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    if (m_Expanded)
        Hide();
    else
        Show();
}

// Submit only opens, unlike a left click, which toggles.
void Dropdown::OnSubmit(BaseEventData&) {
    Show();
}
void Dropdown::OnCancel(BaseEventData&) {
    Hide();
}

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    m_Expanded = false;
    Selectable::OnDisable();
}

}  // namespace KestroEngine
