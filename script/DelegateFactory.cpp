/*
 * Keeps one table that ties a delegate type's key to its printed name and to a creator function,
 * and makes or removes delegates for scripts through it. Filling the table also hooks the factory
 * into the bridge: each type gets its own routes for creation and removal, and one shared hook
 * refuses unknown types. The lookups call EnsureRegistered, so the first one fills the table. A
 * type that is not found ends in a LuaError carrying its name.
 */
#include "script/DelegateFactory.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <utility>

#include "bridge/engine/EngineDelegates.h"
#include "bridge/engine/ui/UiWraps.h"
#include "engine/ui/RectTransform.h"
#include "net/Http.h"
#include "net/TcpClient.h"
#include "platform/SDKBase.h"
#include "scene/Unit.h"
#include "script/SystemDelegates.h"
#include "ui/UILoop.h"
#include "ui/UIMsgbox.h"
#include "ui/UIScenePick.h"
#include "ui/UIToggleTree.h"
#include "widgets/RichText.h"
#include "widgets/UIAction.h"

using KestroLua::LuaFunction;
using KestroLua::LuaTable;

namespace {

// The type field is the address from KestroLua::TypeKey and serves only for identity comparison.
// The name is the full dotted one that scripts and error texts use.
struct Entry {
    const void* type;
    std::string name;
    DelegateFactory::DelegateValue creator;
};

// The flag is kept apart from the entries because it is raised before the first entry goes in.
struct Registry {
    std::vector<Entry> entries;
    bool filled = false;
};

// A function-local static is built on the first call, so the table is ready even for a caller that
// runs during static initialization.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// Returns a pointer into the vector, valid only until an entry is added or the table is cleared,
// so use it at once and do not store it.
const Entry* Find(const void* type) {
    for (const Entry& e : TheRegistry().entries)
        if (e.type == type) return &e;
    return nullptr;
}

// The match is exact and case-sensitive on the full dotted name: "Action" does not find
// "System.Action".
const Entry* Find(std::string_view name) {
    for (const Entry& e : TheRegistry().entries)
        if (e.name == name) return &e;
    return nullptr;
}

}  // namespace

// Sets up one type in three places: the bridge's name table, the factory's own table and the
// bridge's routes. The template is instantiated by the calls in Register, which is why its body
// can live here and not in the header.
template <class D>
void DelegateFactory::Add(std::string name) {
    // The bridge's name table prints the type in errors and in tostring, and builds it by name.
    KestroLua::DelegateTypes::Register<D>(name);
    // The name is moved away here, so the bridge's table has to be given it before this call.
    AddType(KestroLua::TypeKey<D>(), std::move(name),
            [](lua_State* L, const LuaFunction& func, const LuaTable& self, bool flag) {
                // The flag, not the state of self, picks the overload: when it is set, the
                // function keeps a first argument for self even if the table is none.
                KestroLua::Stack<D>::Push(L, flag ? CreateDelegate<D>(func, self) : CreateDelegate<D>(func));
            });
    // What scripts make and remove of this type goes through here.
    using Route = KestroLua::DelegateRoute<D>;
    Route::create = [](const LuaFunction& func, const LuaTable& self, bool withSelf) {
        return withSelf ? CreateDelegate<D>(func, self) : CreateDelegate<D>(func);
    };
    // The delegate comes in by value and the reduced one is returned, so the result has to be
    // stored for the removal to take effect.
    Route::removeFunction = [](D obj, const LuaFunction& func) {
        return RemoveDelegate<D>(std::move(obj), func);
    };
    Route::removeDelegate = [](D obj, const D& dg) { return RemoveDelegate<D>(std::move(obj), dg); };
}

// Does not check for duplicates. Find returns the first match, so a second entry with the same key
// or name would never be reached.
void DelegateFactory::AddType(const void* type, std::string name, DelegateValue creator) {
    TheRegistry().entries.push_back(Entry{type, std::move(name), creator});
}

void DelegateFactory::Register() {
    Registry& registry = TheRegistry();
    // Clearing first makes a repeated call rebuild the table and not double it.
    registry.entries.clear();
    // Raised before the types are added, so an EnsureRegistered call made in the meantime returns
    // at once and does not start the filling again.
    registry.filled = true;
    // Scripts make no delegate of a type missing here.
    KestroLua::DelegateRouting::refuse = &RefuseType;
    // The fixed order of the callback types.
    Add<System::Action>("System.Action");
    Add<UIAction>("KestroEngine.Events.UIAction");
    Add<System::Predicate_int>("System.Predicate_int");
    Add<System::Action_int>("System.Action_int");
    Add<System::Comparison_int>("System.Comparison_int");
    Add<UIMsgbox::MsgboxCallback>("UIMsgbox.MsgboxCallback");
    Add<UIScenePick::PickCallBack>("UIScenePick.PickCallBack");
    Add<UILoop::UILoopCallBack>("UILoop.UILoopCallBack");
    Add<UIToggleTree::UIToggleTreeCallBack>("UIToggleTree.UIToggleTreeCallBack");
    Add<Unit::UnitEvent>("Unit.UnitEvent");
    Add<KestroLua::LogCallback>("KestroEngine.Application.LogCallback");
    Add<GameNet::TcpClient::PostReceiveBytes>("GameNet.TcpClient.PostReceiveBytes");
    Add<GameNet::Http::CallbackHttp>("GameNet.Http.CallbackHttp");
    Add<GameNet::Http::CallbackTextureHttp>("GameNet.Http.CallbackTextureHttp");
    Add<SDKBase::SDKCallback>("SDKBase.SDKCallback");
    Add<SDKBase::CallBackNativeCamera>("SDKBase.CallBackNativeCamera");
    Add<SDKBase::VoiceEvent>("SDKBase.VoiceEvent");
    Add<KestroLua::ReapplyDrivenProperties>("KestroEngine.RectTransform.ReapplyDrivenProperties");
    Add<KestroLua::WillRenderCanvases>("KestroEngine.Canvas.WillRenderCanvases");
    Add<KestroLua::OnValidateInput>("KestroEngine.UI.InputField.OnValidateInput");
    Add<KestroLua::FontTextureRebuildCallback>("KestroEngine.Font.FontTextureRebuildCallback");
    // The printed name differs from the C++ name here, and lookup by name needs the printed one:
    // "System.Action_KestroEngine_Font", not "System.Action_Font".
    Add<System::Action_Font>("System.Action_KestroEngine_Font");
    Add<RichText::HyperlinkAction>("RichText.HyperlinkAction");
    Add<System::Action_SceneObject>("System.Action_KestroEngine_SceneObject");
    Add<KestroLua::CameraCallback>("KestroEngine.Camera.CameraCallback");
    Add<KestroLua::AdvertisingIdentifierCallback>("KestroEngine.Application.AdvertisingIdentifierCallback");
}

void DelegateFactory::EnsureRegistered() {
    if (!TheRegistry().filled) Register();
}

// An unknown name throws before the creator runs, so nothing has been pushed onto L at that point.
void DelegateFactory::CreateDelegate(lua_State* L, std::string_view typeName, const LuaFunction& func,
                                     const LuaTable& self) {
    EnsureRegistered();
    const Entry* entry = Find(typeName);
    if (!entry) ThrowNotRegistered(typeName);
    // Here an empty self table means no self argument at all, while the template overload that
    // takes a table keeps the slot and passes nil.
    entry->creator(L, func, self, !self.empty());
}

bool DelegateFactory::IsRegistered(const void* type) {
    EnsureRegistered();
    return Find(type) != nullptr;
}

// Pass the name as a string_view or std::string: a plain char pointer converts more readily to
// const void* and would select the overload for type keys.
bool DelegateFactory::IsRegistered(std::string_view typeName) {
    EnsureRegistered();
    return Find(typeName) != nullptr;
}

std::vector<std::string> DelegateFactory::RegisteredTypes() {
    EnsureRegistered();
    std::vector<std::string> names;
    for (const Entry& e : TheRegistry().entries) names.push_back(e.name);
    return names;
}

// Turns "A::B::C" into "A.B.C": each search resumes at the dot just written. If demangling fails,
// the raw type name is used, so the error text still has something to show.
std::string DelegateFactory::PrintedName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so it must be released with free and not
    // delete.
    const std::unique_ptr<char, decltype(&std::free)> text(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && text ? std::string(text.get()) : std::string(type.name());
    // Nested names print with dots, as the registered names do.
    for (size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at))
        name.replace(at, 2, ".");
    return name;
}

// Matches the signature of the bridge's refuse hook. A refused type has no entry, hence the name
// is derived from its type_info.
void DelegateFactory::RefuseType(const std::type_info& type) {
    ThrowNotRegistered(PrintedName(type));
}

void DelegateFactory::ThrowNotRegistered(std::string_view name) {
    throw KestroLua::LuaError("Delegate " + std::string(name) + " not register");
}
