#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace KestroEngine {

class SceneObject;
class Transform;

// A malformed template, scene or settings file: the message names the file and the JSON path.
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Assets named in templates are resolved by whoever loads them (a resource pack resolves its own).
using AssetResolver = std::function<Ref<Object>(const std::string& name, const std::string& type)>;

class LoadContext {
public:
    LoadContext(std::string source, AssetResolver assets = {}) : m_source(std::move(source)), m_assets(std::move(assets)) {}

    [[noreturn]] void Fail(const std::string& message) const;
    std::string PathText() const;

    // RAII step into the JSON path for error texts.
    class Scope {
    public:
        Scope(LoadContext& ctx, std::string segment) : m_ctx(ctx) { ctx.m_path.push_back(std::move(segment)); }
        ~Scope() { m_ctx.m_path.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        LoadContext& m_ctx;
    };

    // References resolve after the whole tree exists.
    void ResolveLater(const nlohmann::json& reference, std::function<void(Object*)> assign);
    void Finally(std::function<void()> step) { m_finally.push_back(std::move(step)); }
    size_t pendingCount() const noexcept { return m_fixups.size(); }

    // Used by the template builder.
    void SetRoot(SceneObject* root) { m_root = root; }
    void AddObject(SceneObject* object) { m_objects.push_back(object); }
    void SetExternals(const std::vector<Ref<Object>>* externals) { m_externals = externals; }
    void RunFixups();

private:
    struct Fixup {
        nlohmann::json reference;
        std::string path;
        std::function<void(Object*)> assign;
    };
    Object* Resolve(const nlohmann::json& reference, const std::string& path);

    std::string m_source;
    AssetResolver m_assets;
    std::vector<std::string> m_path;
    std::vector<Fixup> m_fixups;
    std::vector<std::function<void()>> m_finally;
    SceneObject* m_root = nullptr;
    std::vector<SceneObject*> m_objects;  // depth-first order, for clone references
    const std::vector<Ref<Object>>* m_externals = nullptr;
    std::vector<Ref<Object>> m_keepAlive;  // assets resolved until their fields hold them
};

class SaveContext {
public:
    explicit SaveContext(const SceneObject& root);
    nlohmann::json SaveReference(const Object* object);
    std::vector<Ref<Object>>& externals() noexcept { return m_externals; }

private:
    std::unordered_map<const SceneObject*, int> m_index;
    std::vector<Ref<Object>> m_externals;
};

// How one field type travels through template JSON.
template <class T, class = void>
struct FieldCodec;

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static nlohmann::json Save(const T& v, SaveContext&) { return v; }
    static void Load(const nlohmann::json& j, LoadContext& ctx, const std::function<void(T)>& assign) {
        if (!j.is_number()) ctx.Fail("number expected");
        assign(j.get<T>());
    }
};

template <>
struct FieldCodec<bool> {
    static nlohmann::json Save(const bool& v, SaveContext&) { return v; }
    static void Load(const nlohmann::json& j, LoadContext& ctx, const std::function<void(bool)>& assign) {
        if (!j.is_boolean()) ctx.Fail("boolean expected");
        assign(j.get<bool>());
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static nlohmann::json Save(const T& v, SaveContext&) { return static_cast<long long>(v); }
    static void Load(const nlohmann::json& j, LoadContext& ctx, const std::function<void(T)>& assign) {
        if (!j.is_number_integer()) ctx.Fail("enumeration value expected");
        assign(static_cast<T>(j.get<long long>()));
    }
};

template <>
struct FieldCodec<std::string> {
    static nlohmann::json Save(const std::string& v, SaveContext&) { return v; }
    static void Load(const nlohmann::json& j, LoadContext& ctx, const std::function<void(std::string)>& assign) {
        if (!j.is_string()) ctx.Fail("string expected");
        assign(j.get<std::string>());
    }
};

// Float tuples: vectors, quaternion, colour, rectangle as JSON arrays.
template <class T, size_t N>
struct FloatTupleCodec {
    static nlohmann::json Save(const T& v, SaveContext&) {
        const float* f = reinterpret_cast<const float*>(&v);
        return nlohmann::json(std::vector<float>(f, f + N));
    }
    static void Load(const nlohmann::json& j, LoadContext& ctx, const std::function<void(T)>& assign) {
        if (!j.is_array() || j.size() != N) ctx.Fail("array of " + std::to_string(N) + " numbers expected");
        T v{};
        float* f = reinterpret_cast<float*>(&v);
        for (size_t i = 0; i < N; ++i) {
            if (!j[i].is_number()) ctx.Fail("array of " + std::to_string(N) + " numbers expected");
            f[i] = j[i].get<float>();
        }
        assign(v);
    }
};
template <>
struct FieldCodec<Vector2> : FloatTupleCodec<Vector2, 2> {};
template <>
struct FieldCodec<Vector3> : FloatTupleCodec<Vector3, 3> {};
template <>
struct FieldCodec<Vector4> : FloatTupleCodec<Vector4, 4> {};
template <>
struct FieldCodec<Quaternion> : FloatTupleCodec<Quaternion, 4> {};
template <>
struct FieldCodec<Color> : FloatTupleCodec<Color, 4> {};
template <>
struct FieldCodec<Rect> : FloatTupleCodec<Rect, 4> {};

// References to scene objects, components (inside the template by path) and assets (by name).
template <class U>
struct FieldCodec<Ref<U>, std::enable_if_t<std::is_base_of_v<Object, U>>> {
    static nlohmann::json Save(const Ref<U>& v, SaveContext& ctx) { return ctx.SaveReference(v.get()); }
    static void Load(const nlohmann::json& j, LoadContext& ctx, const std::function<void(Ref<U>)>& assign) {
        if (j.is_null()) {
            assign(Ref<U>());
            return;
        }
        ctx.ResolveLater(j, [assign](Object* o) { assign(Ref<U>(dynamic_cast<U*>(o))); });
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static nlohmann::json Save(const std::vector<T>& v, SaveContext& ctx) {
        nlohmann::json out = nlohmann::json::array();
        for (auto& item : v) out.push_back(FieldCodec<T>::Save(item, ctx));
        return out;
    }
    static void Load(const nlohmann::json& j, LoadContext& ctx, const std::function<void(std::vector<T>)>& assign) {
        if (!j.is_array()) ctx.Fail("array expected");
        auto items = std::make_shared<std::vector<T>>(j.size());
        size_t before = ctx.pendingCount();
        for (size_t i = 0; i < j.size(); ++i) {
            LoadContext::Scope scope(ctx, "[" + std::to_string(i) + "]");
            FieldCodec<T>::Load(j[i], ctx, [items, i](T v) { (*items)[i] = std::move(v); });
        }
        if (ctx.pendingCount() == before)
            assign(std::move(*items));
        else
            ctx.Finally([items, assign] { assign(std::move(*items)); });
    }
};

// Declares a type's factory and serialized fields.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : m_info(info) {}

    template <class F>
    TypeBuilder& Field(std::string name, F T::*member) {
        m_info.AddField(FieldInfo{
            name,
            [member](const Component& c, SaveContext& ctx) {
                return FieldCodec<F>::Save(static_cast<const T&>(c).*member, ctx);
            },
            [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                T* self = &static_cast<T&>(c);
                FieldCodec<F>::Load(j, ctx, [self, member](F v) { self->*member = std::move(v); });
            }});
        return *this;
    }

    template <class G, class S>
    TypeBuilder& Property(std::string name, G getter, S setter) {
        using Value = std::decay_t<std::invoke_result_t<G, const T&>>;
        m_info.AddField(FieldInfo{
            name,
            [getter](const Component& c, SaveContext& ctx) {
                return FieldCodec<Value>::Save(std::invoke(getter, static_cast<const T&>(c)), ctx);
            },
            [setter](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                T* self = &static_cast<T&>(c);
                FieldCodec<Value>::Load(j, ctx, [self, setter](Value v) { std::invoke(setter, *self, std::move(v)); });
            }});
        return *this;
    }

private:
    TypeInfo& m_info;
};

template <class T, class Describe>
const TypeInfo& DefineType(const char* name, const TypeInfo* base, Describe describe) {
    TypeInfo& info = TypeRegistry::Add(name, base, typeid(T));
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.SetFactory([] { return Ref<Component>(MakeRef<T>()); });
    TypeBuilder<T> builder(info);
    describe(builder);
    return info;
}

}  // namespace KestroEngine

// In one .cpp per component type: `KESTRO_DEFINE_TYPE(Image, &Graphic::StaticType(), [](auto& t) { ... })`.
#define KESTRO_DEFINE_TYPE(Class, BaseInfo, ...)                                                        \
    const ::KestroEngine::TypeInfo& Class::StaticType() {                                               \
        static const ::KestroEngine::TypeInfo& info = ::KestroEngine::DefineType<Class>(#Class, BaseInfo, __VA_ARGS__); \
        return info;                                                                                    \
    }
