#pragma once

#include <deque>
#include <string>
#include <vector>

#include "bridge/Delegate.h"
#include "bridge/StackMath.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "script/SystemDelegates.h"

// A text with clickable links, "<sup=name>shown</sup>", underlined, and inline images,
// "<quad name=atlas#sprite size=n width=w/>", laid over the place the text layout reserves for the tag
// (a sprite series when the sprite name ends in "_"). Character c of the shown text owns mesh vertices
// 4c..4c+3; links and images are found by those indices. Underlines and images are pooled children,
// hidden by a zero scale, placed one frame after the mesh rebuild that computed their places.
class RichText : public KestroEngine::Text, public KestroEngine::IPointerClickHandler {
    KESTRO_COMPONENT(RichText)

public:
    struct HyperlinkActionTag;
    // The text's rect, the link's name, the clicked box (x, y of its lower-left corner in centre-origin
    // canvas units; width and height in the text's local units).
    using HyperlinkAction =
        KestroLua::Delegate<void(KestroEngine::RectTransform*, std::string, KestroEngine::Vector4),
                            HyperlinkActionTag>;

    struct HrefInfo {
        int startIndex = 0;
        int endIndex = 0;  // 0: a spare entry
        std::string name;
        std::vector<KestroEngine::Rect> boxes;
        std::vector<KestroEngine::Ref<KestroEngine::Image>> underlines;
        KestroEngine::Color color;
        // A link whose shown text is empty covers no vertex: its start lies past its end, maybe past the
        // mesh, and it is skipped like one cut off by the rect.
        bool CheckValid(int maxIndexCount) const {
            return endIndex > 0 && endIndex < maxIndexCount && startIndex <= endIndex;
        }
    };
    struct ImageInfo {
        int endIndex = 0;  // 0: a spare entry
        std::string spriteAtlas;
        std::string spriteName;
        float size = 0;
        float widthScale = 0;
        KestroEngine::Vector2 pos;
        KestroEngine::Ref<KestroEngine::Image> image;
        bool CheckValid(int maxIndexCount) const { return endIndex > 0 && endIndex < maxIndexCount; }
    };

    RichText();

    // The shown text: links rewritten to their shown part, image tags kept.
    using Text::text;
    void setText(std::string value) override;
    const std::string& textOriginal() const noexcept { return m_textOriginal; }

    HyperlinkAction onHrefClick;
    static inline HyperlinkAction onHrefClickGlobal;
    System::Action_SceneObject onNormalClick;
    bool showUnderline = true;

    void OnPointerClick(KestroEngine::PointerEventData& eventData) override;

    const std::vector<HrefInfo>& hrefInfos() const noexcept { return m_HrefInfos; }
    const std::vector<ImageInfo>& imageInfos() const noexcept { return m_ImageInfos; }
    int currentVertCount() const noexcept { return m_currentVertCount; }
    size_t pooledImages() const noexcept { return m_ImagesPool.size(); }

protected:
    void OnPopulateMesh(KestroEngine::VertexHelper& vh) override;
    void Update() override;

private:
    std::string ParseHrefText(const std::string& source);
    std::string ParseImageText(const std::string& source);
    void CalculateHrefRect(KestroEngine::VertexHelper& vh);
    void CalculateImageRect(KestroEngine::VertexHelper& vh);
    void BuildUnderlines(bool isSafeCall);
    void BuildImages(bool isSafeCall);
    KestroEngine::Ref<KestroEngine::Image> PopImage();
    void PushImage(const KestroEngine::Ref<KestroEngine::Image>& image);
    // A point relative to the pivot, made relative to the rect's centre where the children are anchored.
    KestroEngine::Vector2 FromPivotToCentre(KestroEngine::Vector2 p) const;

    std::vector<ImageInfo> m_ImageInfos;
    std::vector<HrefInfo> m_HrefInfos;
    std::deque<KestroEngine::Ref<KestroEngine::Image>> m_ImagesPool;
    bool m_IsImageDirty = false;
    std::string m_textOriginal;
    int m_currentVertCount = 0;
};
