#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/Text.h"
#include "widgets/Tweener.h"

// Counts the number shown by the text on its object, rounded to `digits` decimals or as a clock
// ("mm:ss", from an hour on "hh:mm:ss") with `isTime`. A non-empty `format` places the number where
// "{0}" stands in it. Without a text control it only keeps the value (and says so once).
class TweenText : public Tweener {
    KESTRO_COMPONENT(TweenText)

public:
    TweenText() = default;

    float from = 0.0f;
    float to = 0.0f;
    std::string format;
    int32_t digits = 0;
    bool isTime = false;

    // The value last shown.
    float value() const noexcept { return mValue; }
    void setValue(float v);
    // The clock text of the value: whole seconds, negative values as 0.
    std::string GetTime() const;

    // The text's object is the one tweened.
    static TweenText* Begin(KestroEngine::Text* text, float from, float to, float duration, float delay);

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    void Show(const std::string& number);

    KestroEngine::Ref<KestroEngine::Text> mText;
    bool mInited = false;
    float mValue = 0.0f;
    bool mReportedMissing = false;
};
