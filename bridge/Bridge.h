#pragma once

// Everything a wrap or a host caller of the bridge needs.
#include "bridge/AnyValue.h"
#include "bridge/BridgeLog.h"
#include "bridge/Delegate.h"
#include "bridge/LuaError.h"
#include "bridge/LuaRef.h"
#include "bridge/LuaState.h"
#include "bridge/ProtectedCall.h"
#include "bridge/Registrar.h"
#include "bridge/Stack.h"
#include "bridge/StackGuard.h"
#include "bridge/StackJson.h"
#include "bridge/StackMath.h"
#include "bridge/StackObject.h"
