/*
 * Shows text with clickable links and inline pictures. setText strips the link tags and records,
 * for each link and picture, which mesh vertices belong to it. When the mesh is built,
 * OnPopulateMesh turns those vertex ranges into link boxes and picture positions and sets a dirty
 * flag; the next Update places pooled Image objects there as underlines and pictures. Clicks are
 * tested against the same link boxes. The vertex ranges rest on four vertices per character, so
 * parsing and mesh layout must agree on that.
 */
#include "widgets/RichText.h"

#include <charconv>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Utf8.h"
#include "engine/ui/VertexHelper.h"
#include "resources/AssetBundleNameCache.h"
#include "ui/ScreenTool.h"
#include "widgets/BuiltinSprite.h"
#include "widgets/ImageAnimation.h"

using KestroEngine::Ref;
using KestroEngine::Vector2;
using KestroEngine::Vector3;

KESTRO_DEFINE_TYPE(RichText, &KestroEngine::Text::StaticType(),
                   [](auto& t) { t.Field("showUnderline", &RichText::showUnderline); })

namespace {

constexpr float kUnderlineHeight = 1.5f;
// Compared with a box's diagonal; smaller boxes come from collapsed glyphs and get neither an
// underline nor a click area.
constexpr float kSmallestBox = 0.1f;

// "<sup=(.*?)>(.*?)</sup>" found from `from`: the match's start and end, and its two groups.
struct HrefMatch {
    size_t start, end;
    // Views into the searched string, valid only as long as that string is.
    std::string_view name, shown;
};
bool FindHref(std::string_view s, size_t from, HrefMatch& m) {
    for (size_t at = s.find("<sup=", from); at != std::string_view::npos; at = s.find("<sup=", at + 1)) {
        // The 5 is the length of "<sup=". For "<sup=a>b</sup>" close is 6, end is 8 and the match
        // ends at 14.
        const size_t close = s.find('>', at + 5);
        if (close == std::string_view::npos) return false;
        const size_t end = s.find("</sup>", close + 1);
        // No closing tag after the first '>' means none after any later one either.
        if (end == std::string_view::npos) return false;
        m = {at, end + 6, s.substr(at + 5, close - at - 5), s.substr(close + 1, end - close - 1)};
        return true;
    }
    return false;
}

// \d*\.?\d+%? at `at`; its end, or npos.
size_t MatchNumber(std::string_view s, size_t at) {
    size_t i = at;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    // A fraction counts only with a digit after the point: "12.5%" matches whole, while "3."
    // matches just the "3".
    size_t end = std::string_view::npos;
    if (i < s.size() && s[i] == '.') {
        size_t j = i + 1;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
        if (j > i + 1) end = j;
    }
    if (end == std::string_view::npos && i > at) end = i;
    if (end == std::string_view::npos) return end;
    if (end < s.size() && s[end] == '%') ++end;
    return end;
}

// "<quad name=(.+?) size=(\d*\.?\d+%?) width=(\d*\.?\d+%?)/>" found from `from`.
struct QuadMatch {
    size_t start, end;
    std::string_view name, size, width;
};
bool MatchQuadAt(std::string_view s, size_t at, QuadMatch& m) {
    // The 11 is the length of "<quad name="; the search below starts one character later, so an
    // empty name never matches.
    const size_t nameStart = at + 11;
    // The shortest name that lets the rest match.
    for (size_t sizeTag = s.find(" size=", nameStart + 1); sizeTag != std::string_view::npos;
         sizeTag = s.find(" size=", sizeTag + 1)) {
        const size_t sizeStart = sizeTag + 6;
        const size_t sizeEnd = MatchNumber(s, sizeStart);
        // A " size=" that is not followed by a number and " width=" is taken as part of the name,
        // and the search goes on to the next one.
        if (sizeEnd == std::string_view::npos || s.compare(sizeEnd, 7, " width=") != 0) continue;
        const size_t widthStart = sizeEnd + 7;
        const size_t widthEnd = MatchNumber(s, widthStart);
        if (widthEnd == std::string_view::npos || s.compare(widthEnd, 2, "/>") != 0) continue;
        m = {at, widthEnd + 2, s.substr(nameStart, sizeTag - nameStart),
             s.substr(sizeStart, sizeEnd - sizeStart), s.substr(widthStart, widthEnd - widthStart)};
        return true;
    }
    return false;
}
bool FindQuad(std::string_view s, size_t from, QuadMatch& m) {
    for (size_t at = s.find("<quad name=", from); at != std::string_view::npos;
         at = s.find("<quad name=", at + 1))
        if (MatchQuadAt(s, at, m)) return true;
    return false;
}

// A trailing '%' is not part of the number; anything unreadable is 0.
float Decimal(std::string_view text) {
    // from_chars ignores the locale and stops at the first character that does not fit, so "50%"
    // gives 50.
    float value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

int CodePoints(std::string_view text) {
    return static_cast<int>(KestroEngine::Utf8::Length(text));
}

}  // namespace

RichText::RichText() {
    SetFrameHooks(kUpdate);
}

void RichText::setText(std::string value) {
    if (value.empty()) {
        m_textOriginal.clear();
        // Parsing an empty text marks all the links and pictures of the previous text as unused.
        ParseImageText(ParseHrefText(""));
        Text::setText(std::move(value));
        return;
    }
    // Compared with the text as given, tags included, since the text handed to the base class has
    // lost its link tags.
    if (value == m_textOriginal) return;
    m_textOriginal = value;
    // Links go first: their tags disappear from the text, and picture positions must be counted in
    // what remains.
    Text::setText(ParseImageText(ParseHrefText(value)));
}

std::string RichText::ParseHrefText(const std::string& source) {
    // One builder for every rich text: parsing is main-thread only.
    static std::string s_TextBuilder;
    s_TextBuilder.clear();
    int builderLength = 0;  // in characters
    size_t prev = 0, count = 0;
    HrefMatch m{};
    for (size_t from = 0; FindHref(source, from, m); from = m.end, ++count) {
        const std::string_view before(source.data() + prev, m.start - prev);
        s_TextBuilder.append(before);
        builderLength += CodePoints(before);
        if (count >= m_HrefInfos.size()) m_HrefInfos.emplace_back();
        HrefInfo& info = m_HrefInfos[count];
        const int shownLength = CodePoints(m.shown);
        // Four vertices per character: in "ab<sup=x>cde</sup>f" two characters precede the link
        // and three are shown, so it covers vertices 8 to 19.
        info.startIndex = 4 * builderLength;
        info.endIndex = 4 * (builderLength + shownLength) - 1;
        info.name = std::string(m.name);
        s_TextBuilder.append(m.shown);
        builderLength += shownLength;
        prev = m.end;
    }
    // Left-over entries are marked, not erased, because they may still hold underlines that
    // BuildUnderlines has to give back to the pool.
    for (size_t i = count; i < m_HrefInfos.size(); ++i) m_HrefInfos[i].endIndex = 0;
    s_TextBuilder.append(source, prev, std::string::npos);
    return s_TextBuilder;
}

std::string RichText::ParseImageText(const std::string& source) {
    size_t count = 0;
    QuadMatch m{};
    for (size_t from = 0; FindQuad(source, from, m); from = m.end, ++count) {
        if (count >= m_ImageInfos.size()) m_ImageInfos.emplace_back();
        ImageInfo& info = m_ImageInfos[count];
        // The last of the tag's four vertices: after two characters this is 4 * 2 + 3 = 11, and
        // the quad is 8 to 11.
        info.endIndex = 4 * CodePoints(std::string_view(source).substr(0, m.start)) + 3;
        // "atlas#sprite": the parts before and after the first '#'; anything after a second '#' is dropped.
        const size_t hash = m.name.find('#');
        info.spriteAtlas = std::string(m.name.substr(0, hash));
        if (hash == std::string_view::npos) {
            info.spriteName.clear();
        } else {
            const std::string_view rest = m.name.substr(hash + 1);
            // For "a#b#c" the atlas is "a" and the sprite is "b".
            info.spriteName = std::string(rest.substr(0, rest.find('#')));
        }
        info.size = Decimal(m.size);
        info.widthScale = Decimal(m.width);
    }
    for (size_t i = count; i < m_ImageInfos.size(); ++i) m_ImageInfos[i].endIndex = 0;
    // The tags stay in the text, so that the layout leaves room for each picture.
    return source;
}

void RichText::OnPopulateMesh(KestroEngine::VertexHelper& vh) {
    Text::OnPopulateMesh(vh);
    // Both calculations and both builders check their ranges against this count, so it must be
    // current before they run.
    m_currentVertCount = vh.currentVertCount();
    // Before the pictures: CalculateImageRect blanks the quads of picture tags, and a link around
    // a picture needs their real positions.
    CalculateHrefRect(vh);
    CalculateImageRect(vh);
    // Only give back what is no longer used: objects are never made or moved while the mesh is built.
    BuildUnderlines(false);
    BuildImages(false);
}

void RichText::CalculateHrefRect(KestroEngine::VertexHelper& vh) {
    const auto& vertices = vh.vertices();
    for (HrefInfo& info : m_HrefInfos) {
        if (!info.CheckValid(m_currentVertCount)) continue;
        info.boxes.clear();
        const Vector3 first = vertices[static_cast<size_t>(info.startIndex)].position;
        Vector2 min{first.x, first.y}, max = min;
        bool colourFound = false;
        auto addBox = [&] {
            const Vector2 size = max - min;
            if (size.magnitude() > kSmallestBox) info.boxes.push_back({min.x, min.y, size.x, size.y});
        };
        for (int v = info.startIndex + 1; v <= info.endIndex; ++v) {
            // For the first glyph of a line this corner has the same x as the line's start and
            // would be taken for a line break below.
            if ((v - info.startIndex) % 4 == 3) continue;  // each glyph's bottom-left corner
            const auto& vertex = vertices[static_cast<size_t>(v)];
            const Vector2 p{vertex.position.x, vertex.position.y};
            if (p.x > min.x) {
                min = Vector2::Min(min, p);
                max = Vector2::Max(max, p);
                // The colour waits for a box of visible size, so collapsed vertices at the start
                // do not decide it.
                if (!colourFound && (max - min).magnitude() > kSmallestBox) {
                    info.color = KestroEngine::Color(vertex.color);
                    colourFound = true;
                }
            } else {
                // Back at or left of the line's start: the link went on on a new line.
                addBox();
                min = max = p;
            }
        }
        addBox();
        // Objects may not be touched during the mesh build, so Update does the placing.
        m_IsImageDirty = true;
    }
}

void RichText::CalculateImageRect(KestroEngine::VertexHelper& vh) {
    for (ImageInfo& info : m_ImageInfos) {
        if (!info.CheckValid(m_currentVertCount)) continue;
        KestroEngine::UIVertex vertex;
        vh.PopulateUIVertex(vertex, info.endIndex);
        // The vertex is the quad's bottom-left corner. With size 20, width scale 1.5 and a corner
        // at (100, 50) the picture's centre is (115, 56).
        info.pos = {vertex.position.x + info.size * info.widthScale * 0.5f,
                    vertex.position.y + info.size * 0.3f};
        // The layout's own quad for the tag goes: the image lies over its place instead.
        for (int v = info.endIndex - 3; v <= info.endIndex; ++v)
            vh.SetUIVertex(KestroEngine::UIVertex::simpleVert(), v);
        m_IsImageDirty = true;
    }
}

void RichText::Update() {
    Text::Update();
    if (!m_IsImageDirty) return;
    // Cleared before building, so a mesh rebuilt in the meantime sets it again for the next frame.
    m_IsImageDirty = false;
    BuildUnderlines(true);
    BuildImages(true);
}

Vector2 RichText::FromPivotToCentre(Vector2 p) const {
    const KestroEngine::RectTransform* rect = rectTransform();
    const Vector2 size = rect->sizeDelta();
    const Vector2 pivot = rect->pivot();
    // Moves the origin from the pivot to the rect's centre: in a rect 200 wide with pivot x 0, a
    // point at x 30 becomes 30 - 100 = -70.
    return {p.x + size.x * (pivot.x - 0.5f), p.y + size.y * (pivot.y - 0.5f)};
}

void RichText::BuildUnderlines(bool isSafeCall) {
    if (!showUnderline) return;
    for (HrefInfo& info : m_HrefInfos) {
        if (!info.CheckValid(m_currentVertCount)) {
            for (const auto& underline : info.underlines) PushImage(underline);
            info.underlines.clear();
            continue;
        }
        // During the mesh build only links that are no longer valid are handled; placing waits for
        // the call from Update.
        if (!isSafeCall) continue;
        for (size_t i = 0; i < info.boxes.size(); ++i) {
            const KestroEngine::Rect& box = info.boxes[i];
            if (i >= info.underlines.size()) info.underlines.push_back(PopImage());
            KestroEngine::Image& bar = *info.underlines[i];
            // The pooled images are 1 by 1, so the scale is the size of the bar.
            bar.rectTransform()->setLocalScale({box.width, kUnderlineHeight, 0});
            bar.rectTransform()->setAnchoredPosition(
                PixelAdjustPoint(FromPivotToCentre({box.x + box.width * 0.5f, box.y})));
            bar.setSprite({});
            bar.setColor(info.color);
        }
        // A link that now wraps over fewer lines returns its surplus bars.
        while (info.underlines.size() > info.boxes.size()) {
            PushImage(info.underlines.back());
            info.underlines.pop_back();
        }
    }
}

void RichText::BuildImages(bool isSafeCall) {
    for (ImageInfo& info : m_ImageInfos) {
        const bool valid = info.CheckValid(m_currentVertCount);
        if (valid && isSafeCall) {
            // The image is kept across rebuilds and given back only when its entry becomes
            // invalid.
            if (!info.image) info.image = PopImage();
            KestroEngine::Image& image = *info.image;
            image.rectTransform()->setLocalScale({info.size * info.widthScale, info.size, 0});
            image.rectTransform()->setAnchoredPosition(PixelAdjustPoint(FromPivotToCentre(info.pos)));
            image.setColor({1, 1, 1, 1});
            ImageAnimation::LoadSpritesAsync(
                &image, AssetBundleNameCache::GetUiAtlas(info.spriteAtlas), info.spriteName,
                AssetBundleNameCache::GetUiAtlasEditorFolder(info.spriteAtlas), false);
        } else if (!valid && info.image) {
            PushImage(info.image);
            info.image = nullptr;
        }
    }
}

Ref<KestroEngine::Image> RichText::PopImage() {
    while (!m_ImagesPool.empty()) {
        Ref<KestroEngine::Image> image = m_ImagesPool.front();
        m_ImagesPool.pop_front();
        if (!image) continue;  // destroyed by someone else meanwhile
        // Undoes the zero scale with which PushImage hid it.
        image->rectTransform()->setLocalScale(Vector3::one());
        return image;
    }
    Ref<KestroEngine::SceneObject> object = KestroEngine::CreateUiObject("img");
    object->setLayer(sceneObject()->layer());
    auto* rect = object->GetComponent<KestroEngine::RectTransform>();
    auto* image = object->AddComponent<KestroEngine::Image>();
    image->setSprite(BuiltinSprite::Empty());
    // The overlays must not catch the pointer, or clicks on a picture or underline would miss the
    // text.
    image->setRaycastTarget(false);
    rect->SetParent(rectTransform(), true);
    rect->setAnchoredPosition3D(Vector3::zero());
    rect->setLocalRotation(KestroEngine::Quaternion::identity());
    rect->setLocalScale(Vector3::one());
    rect->setSizeDelta({1, 1});
    return Ref(image);
}

void RichText::PushImage(const Ref<KestroEngine::Image>& image) {
    if (!image) return;
    // Hidden by scale instead of being deactivated or destroyed, because this also runs while the
    // mesh is built.
    image->rectTransform()->setLocalScale(Vector3::zero());
    image->rectTransform()->setAnchoredPosition(Vector2::zero());
    // A pooled image must not go on playing the animation of its former place.
    ImageAnimation::Stop(image.get());
    m_ImagesPool.push_back(image);
}

void RichText::OnPointerClick(KestroEngine::PointerEventData& eventData) {
    Vector2 local;
    KestroEngine::RectTransform* rect = rectTransform();
    KestroEngine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *rect, eventData.position, eventData.pressEventCamera(), local);
    // The boxes come from mesh vertices in the rect's local space, which is why the click was
    // converted to that space first.
    for (const HrefInfo& info : m_HrefInfos) {
        if (!info.CheckValid(m_currentVertCount)) continue;
        for (const KestroEngine::Rect& box : info.boxes) {
            if (!box.Contains(local)) continue;
            const KestroEngine::Rect onScreen = ScreenTool::ToTopUiCenterRect(*rect);
            const Vector2 centre{onScreen.x + onScreen.width * 0.5f, onScreen.y + onScreen.height * 0.5f};
            // The box's lower-left corner relative to the text's centre, then added to the centre
            // on screen; width and height are passed on unscaled.
            const Vector2 corner = FromPivotToCentre({box.x, box.y});
            const KestroEngine::Vector4 reported{centre.x + corner.x, centre.y + corner.y, box.width,
                                                 box.height};
            if (onHrefClick)
                onHrefClick(rect, info.name, reported);
            else if (onHrefClickGlobal)
                onHrefClickGlobal(rect, info.name, reported);
            // A hit on a link ends here even with no handler set, so onNormalClick fires only for
            // clicks outside every link.
            return;
        }
    }
    if (onNormalClick) onNormalClick(sceneObject());
}
