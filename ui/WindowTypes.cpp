#include "ui/WindowTypes.h"

#include "engine/scene/AudioSource.h"
#include "engine/ui/UiTypes.h"
#include "startup/UILoading.h"
#include "startup/UISmallLoading.h"
#include "startup/UISplash.h"
#include "ui/UIBase.h"
#include "ui/UIBlackFade.h"
#include "ui/UIManager.h"
#include "ui/UIMsgbox.h"
#include "ui/UIPlaySound.h"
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
    (void)UIMsgbox::StaticType();
    (void)UIBlackFade::StaticType();
    (void)ButtonScale::StaticType();
    (void)UISplash::StaticType();
    (void)UILoading::StaticType();
    (void)UISmallLoading::StaticType();
}
