#include "pcsdk/TrelvikSdkTypes.h"

#include "pcsdk/UIBaseWindowsTrelvikSDK.h"
#include "pcsdk/UIFloatBallWindowsTrelvikSDK.h"
#include "pcsdk/UIInitializeWindowsTrelvikSDK.h"
#include "pcsdk/UIInputInviteCodeWindowsTrelvikSDK.h"
#include "pcsdk/UILoginWindowsTrelvikSDK.h"
#include "pcsdk/UIPayGotoWindowsTrelvikSDK.h"
#include "pcsdk/UITipWindowsTrelvikSDK.h"
#include "pcsdk/UIUserCenterWindowsTrelvikSDK.h"
#include "pcsdk/WindowsTrelvikSDK.h"

void RegisterTrelvikSdkTypes() {
    (void)UIBaseWindowsTrelvikSDK::StaticType();
    (void)UITipWindowsTrelvikSDK::StaticType();
    (void)UIInitializeWindowsTrelvikSDK::StaticType();
    (void)UIInputInviteCodeWindowsTrelvikSDK::StaticType();
    (void)UILoginWindowsTrelvikSDK::StaticType();
    (void)UIPayGotoWindowsTrelvikSDK::StaticType();
    (void)UIUserCenterWindowsTrelvikSDK::StaticType();
    (void)UIFloatBallWindowsTrelvikSDK::StaticType();
    (void)WindowsTrelvikSDK::StaticType();
    UILoginWindowsTrelvikSDK::InstallAsLoginWindow();
}
