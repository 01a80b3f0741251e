#include "bridge/Bridge.h"
#include "bridge/engine/ui/EnumArg.h"
#include "bridge/engine/ui/ObjectArg.h"
#include "bridge/engine/ui/UiWraps.h"
#include "engine/ui/Text.h"

namespace KestroLua {

using namespace KestroEngine;

void TextWrap::Register(Registrar& reg) {
    reg.Class<Text, Graphic>("Text")
        .Property("text", &Text::text, &Text::setText)
        .Property("font", &Text::font, [](Text& t, ObjectArg<Font> f) { t.setFont(std::move(f.value)); })
        .Property("fontSize", &Text::fontSize, &Text::setFontSize)
        .Property("fontStyle", &Text::fontStyle,
                  [](Text& t, int s) { t.setFontStyle(EnumInRange<FontStyle>(s, 3, "font style")); })
        .Property("alignment", &Text::alignment,
                  [](Text& t, int a) { t.setAlignment(EnumInRange<TextAnchor>(a, 8, "alignment")); })
        .Property("alignByGeometry", &Text::alignByGeometry, &Text::setAlignByGeometry)
        .Property("lineSpacing", &Text::lineSpacing, &Text::setLineSpacing)
        .Property("supportRichText", &Text::supportRichText, &Text::setSupportRichText)
        .Property("horizontalOverflow", &Text::horizontalOverflow,
                  [](Text& t, int m) {
                      t.setHorizontalOverflow(EnumInRange<HorizontalWrapMode>(m, 1, "horizontal overflow"));
                  })
        .Property("verticalOverflow", &Text::verticalOverflow,
                  [](Text& t, int m) {
                      t.setVerticalOverflow(EnumInRange<VerticalWrapMode>(m, 1, "vertical overflow"));
                  })
        .Property("resizeTextForBestFit", &Text::resizeTextForBestFit, &Text::setResizeTextForBestFit)
        .Property("resizeTextMinSize", &Text::resizeTextMinSize, &Text::setResizeTextMinSize)
        .Property("resizeTextMaxSize", &Text::resizeTextMaxSize, &Text::setResizeTextMaxSize)
        .Property("preferredWidth", &Text::preferredWidth)
        .Property("preferredHeight", &Text::preferredHeight)
        .Property("pixelsPerUnit", &Text::pixelsPerUnit);
}

}  // namespace KestroLua
