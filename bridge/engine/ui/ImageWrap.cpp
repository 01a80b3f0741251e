#include "bridge/Bridge.h"
#include "bridge/engine/ui/EnumArg.h"
#include "bridge/engine/ui/ObjectArg.h"
#include "bridge/engine/ui/UiWraps.h"
#include "engine/ui/Image.h"

namespace KestroLua {

using namespace KestroEngine;

void ImageWrap::Register(Registrar& reg) {
    auto cls = reg.Class<Image, Graphic>("Image");
    cls.Property("sprite", &Image::sprite,
                 [](Image& i, ObjectArg<Sprite> s) { i.setSprite(std::move(s.value)); })
        .Property("overrideSprite", &Image::overrideSprite,
                  [](Image& i, ObjectArg<Sprite> s) { i.setOverrideSprite(std::move(s.value)); })
        .Property("type", &Image::type,
                  [](Image& i, int t) { i.setType(EnumInRange<Image::Type>(t, 3, "image type")); })
        .Property("preserveAspect", &Image::preserveAspect, &Image::setPreserveAspect)
        .Property("fillCenter", &Image::fillCenter, &Image::setFillCenter)
        .Property(
            "fillMethod", &Image::fillMethod,
            [](Image& i, int m) { i.setFillMethod(EnumInRange<Image::FillMethod>(m, 4, "fill method")); })
        .Property("fillAmount", &Image::fillAmount, &Image::setFillAmount)
        .Property("fillClockwise", &Image::fillClockwise, &Image::setFillClockwise)
        .Property("fillOrigin", &Image::fillOrigin, &Image::setFillOrigin)
        .Property("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier,
                  &Image::setPixelsPerUnitMultiplier)
        .Property("pixelsPerUnit", &Image::pixelsPerUnit)
        .Property("hasBorder", &Image::hasBorder)
        .Property("preferredWidth", &Image::preferredWidth)
        .Property("preferredHeight", &Image::preferredHeight);
    cls.Enum<Image::Type>("Type")
        .Value("Simple", Image::Type::Simple)
        .Value("Sliced", Image::Type::Sliced)
        .Value("Tiled", Image::Type::Tiled)
        .Value("Filled", Image::Type::Filled);
    cls.Enum<Image::FillMethod>("FillMethod")
        .Value("Horizontal", Image::FillMethod::Horizontal)
        .Value("Vertical", Image::FillMethod::Vertical)
        .Value("Radial90", Image::FillMethod::Radial90)
        .Value("Radial180", Image::FillMethod::Radial180)
        .Value("Radial360", Image::FillMethod::Radial360);
    cls.Enum<Image::OriginHorizontal>("OriginHorizontal")
        .Value("Left", Image::OriginHorizontal::Left)
        .Value("Right", Image::OriginHorizontal::Right);
    cls.Enum<Image::OriginVertical>("OriginVertical")
        .Value("Bottom", Image::OriginVertical::Bottom)
        .Value("Top", Image::OriginVertical::Top);
}

}  // namespace KestroLua
