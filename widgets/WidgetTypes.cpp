#include "widgets/WidgetTypes.h"

#include "widgets/AlignmentTopFirstVertex.h"
#include "widgets/CircleImage.h"
#include "widgets/CircleRawImage.h"
#include "widgets/ColorScale.h"
#include "widgets/ContentSizeFitterMax.h"
#include "widgets/GradientEx.h"
#include "widgets/ImageAnimation.h"
#include "widgets/ImageExternalEvent.h"
#include "widgets/LayoutElementMax.h"
#include "widgets/MaskHollow.h"
#include "widgets/Mirror.h"
#include "widgets/NoneImage.h"
#include "widgets/PinchZoom.h"
#include "widgets/PlayTween.h"
#include "widgets/PressGapEvent.h"
#include "widgets/RectSizeFitter.h"
#include "widgets/RichText.h"
#include "widgets/ToggleTween.h"
#include "widgets/TweenAlpha.h"
#include "widgets/TweenBezier.h"
#include "widgets/TweenColor.h"
#include "widgets/TweenLayoutElement.h"
#include "widgets/TweenPosition.h"
#include "widgets/TweenRect.h"
#include "widgets/TweenRotation.h"
#include "widgets/TweenScale.h"
#include "widgets/TweenShake.h"
#include "widgets/TweenSlider.h"
#include "widgets/TweenText.h"
#include "widgets/UICurveText.h"
#include "widgets/UIPolygon.h"
#include "widgets/UIRadar5D.h"
#include "widgets/UIVariantImage.h"

void RegisterWidgetTypes() {
    (void)Tweener::StaticType();
    (void)TweenAlpha::StaticType();
    (void)TweenColor::StaticType();
    (void)TweenLayoutElement::StaticType();
    (void)TweenPosition::StaticType();
    (void)TweenRect::StaticType();
    (void)TweenRotation::StaticType();
    (void)TweenScale::StaticType();
    (void)TweenShake::StaticType();
    (void)TweenSlider::StaticType();
    (void)TweenText::StaticType();
    (void)TweenBezier::StaticType();
    (void)PlayTween::StaticType();
    (void)ToggleTween::StaticType();
    (void)PressGapEvent::StaticType();
    (void)ImageExternalEvent::StaticType();
    (void)PinchZoom::StaticType();
    (void)ImageAnimation::StaticType();
    (void)RectSizeFitter::StaticType();
    (void)RichText::StaticType();
    (void)ContentSizeFitterMax::StaticType();
    (void)LayoutElementMax::StaticType();
    (void)AlignmentTopFirstVertex::StaticType();
    (void)CircleImage::StaticType();
    (void)CircleRawImage::StaticType();
    (void)ColorScale::StaticType();
    (void)GradientEx::StaticType();
    (void)MaskHollow::StaticType();
    (void)Mirror::StaticType();
    (void)NoneImage::StaticType();
    (void)UICurveText::StaticType();
    (void)UIPolygon::StaticType();
    (void)UIRadar5D::StaticType();
    (void)UIVariantImage::StaticType();
}
