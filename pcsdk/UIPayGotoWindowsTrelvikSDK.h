#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "pcsdk/UIBaseWindowsTrelvikSDK.h"

// Asks the account server for the payment page of a product and opens it in the browser; shown while
// the request is pending. Nothing is reported to the game from here: the page takes over.
class UIPayGotoWindowsTrelvikSDK : public UIBaseWindowsTrelvikSDK {
    KESTRO_COMPONENT(UIPayGotoWindowsTrelvikSDK)

public:
    UIPayGotoWindowsTrelvikSDK() = default;

    // The game's decoded payment request; none (null) when it was not a JSON object.
    static inline nlohmann::json payParams;

    static void Open(nlohmann::json params);

    void Show() override;

protected:
    void Awake() override;

private:
    void OnPayGotoCallback(std::optional<std::string> err, std::optional<std::string> content);

    KestroEngine::Ref<KestroEngine::SceneObject> m_frame;
};
