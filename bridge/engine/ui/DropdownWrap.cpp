#include <optional>
#include <string>
#include <vector>

#include "bridge/Bridge.h"
#include "bridge/engine/ui/ObjectArg.h"
#include "bridge/engine/ui/SelectableMembers.h"
#include "bridge/engine/ui/StackOptionData.h"
#include "bridge/engine/ui/UiEventStack.h"
#include "bridge/engine/ui/UiWraps.h"
#include "engine/ui/Dropdown.h"

namespace KestroLua {

using namespace KestroEngine;
using OptionData = Dropdown::OptionData;

namespace {

int OptionToString(lua_State* L) {
    lua_getfield(L, 1, "text");
    const char* text = lua_tostring(L, -1);
    lua_pushfstring(L, "OptionData: %s", text ? text : "");
    return 1;
}

void BuildOptionMeta(lua_State* L, int meta) {
    lua_pushcfunction(L, &OptionToString);
    lua_setfield(L, meta, "__tostring");
    lua_pushliteral(L, "OptionData");
    lua_setfield(L, meta, "__name");
}

// Reads field `name` of the option table at `table` with Stack<T>; a bad field is an error of `arg`.
template <class T>
T OptionField(lua_State* L, int table, const char* name, int arg) {
    lua_getfield(L, table, name);
    try {
        T value = Stack<T>::Check(L, -1);
        lua_pop(L, 1);
        return value;
    } catch (const ArgError& e) {
        lua_pop(L, 1);
        throw ArgError(arg, std::string("field '") + name + "' of OptionData: " + e.detail());
    }
}

}  // namespace

void Stack<OptionData>::Push(lua_State* L, const OptionData& option) {
    const int meta = Detail::DelegateMeta(L, TypeKey<OptionData>(), &BuildOptionMeta);
    lua_createtable(L, 0, 2);
    lua_pushlstring(L, option.text.data(), option.text.size());
    lua_setfield(L, -2, "text");
    Stack<Sprite*>::Push(L, option.image ? option.image.get() : nullptr);
    lua_setfield(L, -2, "image");
    lua_rawgeti(L, LUA_REGISTRYINDEX, meta);
    lua_setmetatable(L, -2);
}

OptionData Stack<OptionData>::Check(lua_State* L, int i) {
    i = Detail::AbsIndex(L, i);
    if (lua_type(L, i) == LUA_TSTRING) return {std::string(CheckStringView(L, i)), nullptr};
    if (ObjectTable::ToHandle(L, i)) return {std::string(), Stack<ObjectArg<Sprite>>::Check(L, i).value};
    if (!lua_istable(L, i)) ThrowTypeError(L, i, "OptionData");
    return {OptionField<std::optional<std::string>>(L, i, "text", i).value_or(std::string()),
            OptionField<ObjectArg<Sprite>>(L, i, "image", i).value};
}

void DropdownWrap::Register(Registrar& reg) {
    auto cls = reg.Class<Dropdown, Behaviour>("Dropdown");
    SelectableMembers(cls)
        .Property("options", &Dropdown::options, &Dropdown::setOptions)
        .Property("value", &Dropdown::value, &Dropdown::setValue)
        .Property("captionText", &Dropdown::captionText,
                  [](Dropdown& d, Text* t) { d.setCaptionText(Ref<Text>(t)); })
        .Property("captionImage", &Dropdown::captionImage,
                  [](Dropdown& d, Image* i) { d.setCaptionImage(Ref<Image>(i)); })
        .Property("onValueChanged", &EventProperty<&Dropdown::onValueChanged>)
        .Property("expanded", &Dropdown::expanded)
        .Method("AddOptions",
                [](Dropdown& d, const std::vector<OptionData>& options) { d.AddOptions(options); })
        .Method("ClearOptions", &Dropdown::ClearOptions)
        .Method("RefreshShownValue", &Dropdown::RefreshShownValue)
        .Method("Show", &Dropdown::Show)
        .Method("Hide", &Dropdown::Hide)
        .Method("SetValueWithoutNotify", &Dropdown::SetValueWithoutNotify);
}

// New(), New(text), New(image), New(text, image).
void Dropdown_OptionDataWrap::Register(Registrar& reg) {
    reg.Class<OptionData>("OptionData")
        .Static("New", [](std::optional<OptionData> first, std::optional<ObjectArg<Sprite>> image) {
            OptionData option = first.value_or(OptionData{});
            if (image && image->value) option.image = std::move(image->value);
            return option;
        });
}

}  // namespace KestroLua
