/*
 * Calls StaticType on both bridge classes purely for its registering effect.
 */
#include "platform/PlatformTypes.h"

#include "platform/SDKBase.h"
#include "platform/SDKImpl.h"

void RegisterPlatformTypes() {
    (void)SDKBase::StaticType();
    (void)SDKImpl::StaticType();
}
