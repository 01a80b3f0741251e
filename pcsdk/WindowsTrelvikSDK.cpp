/*
 * Receives account operations as named messages and routes each to a private method. Login and Pay
 * open windows, UploadRoleInfo sends role reports, Initialize only logs, and LoginOut and Quit
 * accept their message and do nothing. Create and Awake work together: Awake registers the scene
 * object with SDKImpl, and Create looks there first, so a later call finds the same facade.
 * OnDestroy withdraws that registration.
 */
#include "pcsdk/WindowsTrelvikSDK.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "pcsdk/DataWindowsTrelvikSDK.h"
#include "pcsdk/DebugWindowsTrelvikSDK.h"
#include "pcsdk/HttpUserWindowsTrelvikSDK.h"
#include "pcsdk/LoginWindowEntry.h"
#include "pcsdk/UIInitializeWindowsTrelvikSDK.h"
#include "pcsdk/UIPayGotoWindowsTrelvikSDK.h"
#include "platform/SDKImpl.h"
#include "tools/DictionaryReader.h"

KESTRO_DEFINE_TYPE(WindowsTrelvikSDK, &KestroEngine::ScriptComponent::StaticType(), [](auto&) {})

WindowsTrelvikSDK::WindowsTrelvikSDK() {
    SetFrameHooks(0);
    // The names are the contract with the sender: a message reaches its method only under exactly
    // this text.
    HandleMessage("Initialize", [this](const std::string& text) { Initialize(text); });
    HandleMessage("Login", [this](const std::string& text) { Login(text); });
    HandleMessage("LoginOut", [this](const std::string& text) { LoginOut(text); });
    HandleMessage("Pay", [this](const std::string& text) { Pay(text); });
    HandleMessage("Quit", [this](const std::string& text) { Quit(text); });
    HandleMessage("UploadRoleInfo", [this](const std::string& text) { UploadRoleInfo(text); });
}

WindowsTrelvikSDK* WindowsTrelvikSDK::Create() {
    // Reuses the registered object only if it carries this component; otherwise a new object is
    // made, and its Awake takes over the registration.
    if (auto* existing = SDKImpl::accountSdkObject())
        if (auto* facade = existing->GetComponent<WindowsTrelvikSDK>()) return facade;
    auto object = KestroEngine::SceneObject::Create("WindowsTrelvikSDK");
    return object->AddComponent<WindowsTrelvikSDK>();
}

void WindowsTrelvikSDK::Awake() {
    ScriptComponent::Awake();
    KestroEngine::DontDestroyOnLoad(sceneObject());
    SDKImpl::SetAccountSdkObject(sceneObject());
}

void WindowsTrelvikSDK::OnDestroy() {
    // Clears the registration only while it still points at this object, so destroying an old
    // facade does not remove a newer one.
    if (SDKImpl::accountSdkObject() == sceneObject()) SDKImpl::SetAccountSdkObject(nullptr);
    ScriptComponent::OnDestroy();
}

void WindowsTrelvikSDK::Initialize(const std::string& initJson) {
    DebugWindowsTrelvikSDK::Log("Initialize: " + initJson);
}

void WindowsTrelvikSDK::Login(const std::string& /*loginJson*/) {
    // The JSON argument is ignored; the initSucc flag alone decides whether the player sees the
    // login window or the initialization window first.
    if (DataWindowsTrelvikSDK::initSucc)
        LoginWindowEntry::Open();
    else
        UIInitializeWindowsTrelvikSDK::Open();
}

void WindowsTrelvikSDK::LoginOut(const std::string& /*outJson*/) {}

void WindowsTrelvikSDK::Pay(const std::string& payJson) {
    // With exceptions turned off, malformed text gives a discarded value that is not an object, so
    // the next line opens the window with a JSON null instead of throwing.
    nlohmann::json params = nlohmann::json::parse(payJson, nullptr, false);
    UIPayGotoWindowsTrelvikSDK::Open(params.is_object() ? std::move(params) : nlohmann::json());
}

void WindowsTrelvikSDK::Quit(const std::string& /*quitJson*/) {}

void WindowsTrelvikSDK::UploadRoleInfo(const std::string& roleJson) {
    nlohmann::json role = nlohmann::json::parse(roleJson, nullptr, false);
    // Malformed or non-object text becomes an empty object, so the reads below always work on an
    // object, and the missing key ends up in the error log.
    if (!role.is_object()) role = nlohmann::json::object();
    auto read = [&role](const char* key) { return DictionaryReader::GetString(&role, key); };
    // The key selects the report: "createRole" and "levelUp" send one, "selectRole" is accepted
    // silently, and anything else is logged as an error.
    const std::string key = read("key");
    if (key == "createRole")
        HttpUploadInfoWindowsTrelvikSDK::RequestCreateRole(read("serverID"), read("serverName"),
                                                           read("roleID"), read("roleName"));
    else if (key == "levelUp")
        HttpUploadInfoWindowsTrelvikSDK::RequestRoleLevel(read("serverID"), read("serverName"),
                                                          read("roleID"), read("roleName"), read("roleLevel"),
                                                          read("rolePower"));
    else if (key != "selectRole")
        DebugWindowsTrelvikSDK::LogError("Unsupport upload role info key: " + key);
}
