#pragma once

#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace KestroEngine {

class Image;
class Text;

// A choice among options, shown by a caption text and image. The list itself is not built from a template:
// a click opens it (`expanded`), a chosen value closes it; code picks options through `value`.
class Dropdown : public Selectable,
                 public IPointerClickHandler,
                 public ISubmitHandler,
                 public ICancelHandler {
    KESTRO_COMPONENT(Dropdown)

public:
    struct OptionData {
        std::string text;
        Ref<Sprite> image;
    };

    Dropdown() = default;

    const std::vector<OptionData>& options() const noexcept { return m_Options; }
    void setOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<OptionData>& options);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    // The selected option's index; clamped to the options when set.
    int value() const noexcept { return m_Value; }
    void setValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    Text* captionText() const;
    void setCaptionText(Ref<Text> t);
    Image* captionImage() const;
    void setCaptionImage(Ref<Image> i);
    UIEvent<int>& onValueChanged() noexcept { return m_OnValueChanged; }

    // Shows the selected option in the caption (an empty text and no image without options).
    void RefreshShownValue();
    bool expanded() const noexcept { return m_Expanded; }
    void Show();
    void Hide();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnCancel(BaseEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(int value, bool sendCallback);

    std::vector<OptionData> m_Options;
    int m_Value = 0;
    Ref<Text> m_CaptionText;
    Ref<Image> m_CaptionImage;
    UIEvent<int> m_OnValueChanged;
    bool m_Expanded = false;
};

template <>
struct FieldCodec<Dropdown::OptionData> {
    static nlohmann::json Save(const Dropdown::OptionData& o, SaveContext& ctx);
    static void Load(const nlohmann::json& j, LoadContext& ctx,
                     const std::function<void(Dropdown::OptionData)>& assign);
};

}  // namespace KestroEngine
