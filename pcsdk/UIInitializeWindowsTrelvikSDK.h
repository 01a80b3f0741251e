#pragma once

#include <optional>
#include <string>

#include "pcsdk/UIBaseWindowsTrelvikSDK.h"

// Shown while the SDK asks the account server for its configuration, with a clock synchronisation
// around the request; on success the login window opens. Nothing retries: the game's next login does.
class UIInitializeWindowsTrelvikSDK : public UIBaseWindowsTrelvikSDK {
    KESTRO_COMPONENT(UIInitializeWindowsTrelvikSDK)

public:
    UIInitializeWindowsTrelvikSDK() = default;

    static void Open();

    void Show() override;

protected:
    void Awake() override;

private:
    void OnInitializeCallback(std::optional<std::string> err, std::optional<std::string> content);

    KestroEngine::Ref<KestroEngine::SceneObject> m_frame;
};
