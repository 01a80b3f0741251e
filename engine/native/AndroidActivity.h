#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/native/NativeValue.h"

namespace KestroEngine {

struct NativeSignature {
    std::vector<NativeKind> args;
    NativeKind result = NativeKind::Void;
};

using NativeMethodTable = std::map<std::string, NativeSignature, std::less<>>;

// The static methods of the app's "<identifier>.MainActivity" that the host calls, with their kinds.
const NativeMethodTable& MainActivityMethods();

// Handle of an Android activity class: static methods called by name. Every call is checked against the
// class's method table first, as the Java side would refuse a wrong signature. Main thread only.
class AndroidActivity {
public:
    AndroidActivity(std::string className, const NativeMethodTable& methods);
    virtual ~AndroidActivity();
    AndroidActivity(const AndroidActivity&) = delete;
    AndroidActivity& operator=(const AndroidActivity&) = delete;

    const std::string& className() const noexcept { return m_className; }
    bool HasMethod(std::string_view method) const { return m_methods.find(method) != m_methods.end(); }

    // Throws NativeCallError for an unknown method or kinds that differ from its signature.
    NativeValue Call(std::string_view method, NativeKind result, std::vector<NativeValue> args);

    // `CallStatic<float>("GetBattery")`, `CallStatic("Login", json)`.
    template <class R = void, class... A>
    R CallStatic(std::string_view method, A&&... args) {
        NativeValue value = Call(method, NativeKindOf<R>(), {ToNativeValue(std::forward<A>(args))...});
        if constexpr (!std::is_void_v<R>) return std::get<R>(std::move(value));
    }

    // The handle of a class through the native layer. Installed classes come first; without one, the
    // app's main activity is served by a new desktop stand-in, which is then kept. Throws NativeCallError
    // for any other class.
    static std::shared_ptr<AndroidActivity> FindClass(const std::string& className);
    // Puts a class (a scripted stand-in in tests) in place of whatever served its name before.
    static void Install(std::shared_ptr<AndroidActivity> activity);
    // Tests: forgets every class handle.
    static void Reset();

protected:
    // Arguments already match the signature; the result must be of the signature's result kind.
    virtual NativeValue Invoke(std::string_view method, const std::vector<NativeValue>& args) = 0;

private:
    std::string m_className;
    const NativeMethodTable& m_methods;
};

}  // namespace KestroEngine
