/*
 * Opens a script module, adds its delegate constructors under their short names and closes the
 * module again.
 */
#include "script/DelegateFactoryWrap.h"

#include "bridge/Bridge.h"
#include "platform/SDKBase.h"
#include "script/DelegateFactory.h"
#include "script/SystemDelegates.h"

void DelegateFactoryWrap::RegisterSystem(KestroLua::Registrar& reg) {
    // The factory names the types first, so the constructors do not name them after themselves.
    DelegateFactory::EnsureRegistered();
    // Module and short name together should spell the factory's printed name: "System" and
    // "Predicate_int" give "System.Predicate_int". Change both places together.
    reg.BeginModule("System")
        .DelegateConstructor<System::Action>("Action")
        .DelegateConstructor<System::Predicate_int>("Predicate_int")
        .DelegateConstructor<System::Action_int>("Action_int")
        .DelegateConstructor<System::Comparison_int>("Comparison_int")
        .DelegateConstructor<System::Action_Font>("Action_KestroEngine_Font")
        .DelegateConstructor<System::Action_SceneObject>("Action_KestroEngine_SceneObject")
        .EndModule();
}

// Repeats the registration check so that neither function depends on the other having run first;
// once the table is filled, it costs one flag test.
void DelegateFactoryWrap::RegisterSDKBase(KestroLua::Registrar& reg) {
    DelegateFactory::EnsureRegistered();
    reg.BeginModule("SDKBase")
        .DelegateConstructor<SDKBase::SDKCallback>("SDKCallback")
        .DelegateConstructor<SDKBase::CallBackNativeCamera>("CallBackNativeCamera")
        .DelegateConstructor<SDKBase::VoiceEvent>("VoiceEvent")
        .EndModule();
}
