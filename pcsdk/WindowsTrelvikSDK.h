#pragma once

#include <string>

#include "engine/core/ScriptComponent.h"

// The PC edition's account SDK entry: takes the native bridge's account operations as engine messages
// by name, each with one JSON text, and turns them into the SDK's windows and role reports. Kept across
// scene loads.
class WindowsTrelvikSDK final : public KestroEngine::ScriptComponent {
    KESTRO_COMPONENT(WindowsTrelvikSDK)

public:
    WindowsTrelvikSDK();

    // The PC edition's start: the facade on its own scene object, made once and kept for the process;
    // the native bridge hands it the account operations from then on.
    static WindowsTrelvikSDK* Create();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Initialize(const std::string& initJson);
    void Login(const std::string& loginJson);
    void LoginOut(const std::string& outJson);
    void Pay(const std::string& payJson);
    void Quit(const std::string& quitJson);
    void UploadRoleInfo(const std::string& roleJson);
};
