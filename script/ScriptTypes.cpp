/*
 * Makes both component types register by asking for their StaticType; the results are discarded
 * because only the calls matter.
 */
#include "script/ScriptTypes.h"

#include "script/UIEventTrigger.h"
#include "script/UIScriptGeneric.h"

void RegisterScriptTypes() {
    (void)UIScriptGeneric::StaticType();
    (void)UIEventTrigger::StaticType();
}
