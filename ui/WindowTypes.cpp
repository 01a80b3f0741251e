#include "ui/WindowTypes.h"

#include "engine/scene/AudioSource.h"
#include "engine/ui/UiTypes.h"
#include "startup/UILoading.h"
#include "startup/UISmallLoading.h"
#include "startup/UISplash.h"
#include "ui/LoopScrollRect.h"
#include "ui/ScrollRectEdge.h"
#include "ui/UIActiveObjects.h"
#include "ui/UIBase.h"
#include "ui/UIBlackFade.h"
#include "ui/UIDragDropObject.h"
#include "ui/UIFloatManager.h"
#include "ui/UIHeadInfo.h"
#include "ui/UILoop.h"
#include "ui/UILoopPage.h"
#include "ui/UILocalize.h"
#include "ui/UIManager.h"
#include "ui/UIMsgbox.h"
#include "ui/UIPlaySound.h"
#include "ui/UIScenePick.h"
#include "ui/UISlider.h"
#include "ui/UIToggleTree.h"
#include "ui/UIToggleColor.h"
#include "ui/UIToggleObjects.h"
#include "widgets/ButtonScale.h"
#include "widgets/WidgetTypes.h"

void RegisterWindowTypes() {
    KestroEngine::RegisterUiTypes();
    RegisterWidgetTypes();
    (void)KestroEngine::AudioSource::StaticType();
    (void)UIShare::StaticType();
    (void)UIBase::StaticType();
    (void)UIManager::StaticType();
    (void)UIPlaySound::StaticType();
    (void)UIDragDropObject::StaticType();
    (void)UIFloatManager::StaticType();
    (void)UIHeadInfo::StaticType();
    (void)UIScenePick::StaticType();
    (void)UILoop::StaticType();
    (void)UILoopPage::StaticType();
    (void)LoopScrollRect::StaticType();
    (void)UIToggleTree::StaticType();
    (void)UILocalize::StaticType();
    (void)ScrollRectEdge::StaticType();
    (void)UISlider::StaticType();
    (void)UIActiveObjects::StaticType();
    (void)UIToggleColor::StaticType();
    (void)UIToggleObjects::StaticType();
    (void)UIMsgbox::StaticType();
    (void)UIBlackFade::StaticType();
    (void)ButtonScale::StaticType();
    (void)UISplash::StaticType();
    (void)UILoading::StaticType();
    (void)UISmallLoading::StaticType();
}
