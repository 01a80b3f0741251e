/*
 * Calls the static StaticType() of the camera and of the UI classes, one after another, and drops
 * each result. The calls count for what they set in motion, not for what they return. Nothing here
 * holds state of its own, so the work rests with the classes. The long include list is needed
 * because a static member can be called only where its class is fully declared.
 */
#include "engine/ui/UiTypes.h"

#include "engine/scene/Camera.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MeshModifier.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIBehaviour.h"

namespace KestroEngine {

// A new UI component needs its own line in this list: one left out stays unknown by name until
// some other code happens to call its StaticType(). Call this ahead of loading the first template
// that names a listed class. The cast to void marks the unused result as intended.
void RegisterUiTypes() {
    (void)Camera::StaticType();
    (void)RectTransform::StaticType();
    (void)UIBehaviour::StaticType();
    (void)Canvas::StaticType();
    (void)CanvasScaler::StaticType();
    (void)CanvasGroup::StaticType();
    (void)BaseRaycaster::StaticType();
    (void)GraphicRaycaster::StaticType();
    (void)EventSystem::StaticType();
    (void)BaseInputModule::StaticType();
    (void)StandaloneInputModule::StaticType();
    (void)Graphic::StaticType();
    (void)Image::StaticType();
    (void)RawImage::StaticType();
    (void)Text::StaticType();
    (void)BaseMeshEffect::StaticType();
    (void)Shadow::StaticType();
    (void)Outline::StaticType();
    (void)Mask::StaticType();
    (void)RectMask2D::StaticType();
    (void)Selectable::StaticType();
    (void)Button::StaticType();
    (void)Toggle::StaticType();
    (void)ToggleGroup::StaticType();
    (void)Slider::StaticType();
    (void)Scrollbar::StaticType();
    (void)ScrollRect::StaticType();
    (void)InputField::StaticType();
    (void)Dropdown::StaticType();
    (void)LayoutElement::StaticType();
    (void)LayoutGroup::StaticType();
    (void)HorizontalOrVerticalLayoutGroup::StaticType();
    (void)HorizontalLayoutGroup::StaticType();
    (void)VerticalLayoutGroup::StaticType();
    (void)GridLayoutGroup::StaticType();
    (void)ContentSizeFitter::StaticType();
}

}  // namespace KestroEngine
