/*
 * Registers a small class family with the bridge and gives each test a fresh Lua state that knows
 * it. Set-up captures bridge log lines and turns stack guard failures into test failures;
 * tear-down undoes this after the state has closed. Chunks run through the helpers, which bring
 * results and errors back as plain text.
 */
#include "BridgeFixture.h"

namespace BridgeTest {

// Process-wide and not restored by `SetUp`, so a test that writes it from Lua must put it back.
int Animal::s_population = 7;
int g_lampOpens = 0;

namespace {
// Runs when the preloaded class is opened, after `RegisterTestClasses` has closed its own module,
// so it opens the one it needs. The counter shows how often that happened.
void OpenLamp(KestroLua::Registrar& reg) {
    ++g_lampOpens;
    reg.BeginModule("KestroEngine");
    reg.Class<Lamp, KestroEngine::Object>("Lamp").Field("on", &Lamp::on).Constructor<>();
    reg.EndModule();
}
}  // namespace

void RegisterTestClasses(KestroLua::LuaState& state) {
    KestroLua::Registrar reg(state);
    // The empty name means the globals, so chunks can write `Dog` without a prefix.
    reg.BeginModule("");
    reg.Class<Animal, KestroEngine::Object>("Animal")
        .Constructor<std::string>()
        .Method("Add", &Animal::Add)
        .Method("Speak", &Animal::Speak)
        .Method("Fail", &Animal::Fail)
        .Method("Destroy", &Animal::Destroy)
        .Method("Describe",
                [](const Animal& a, std::optional<std::string> prefix) {
                    // A missing prefix falls back to "an": an animal named tom gives "an tom".
                    return prefix.value_or("an") + " " + a.name();
                })
        .Property("name", &Animal::name)
        .Property("legs", &Animal::legs, &Animal::setLegs)
        .Field("weight", &Animal::weight)
        .ReadOnlyField("kind", &Animal::kind)
        .Static<&Animal::Twice>("Twice")
        .StaticField("population", &Animal::s_population)
        .Enum<Animal::Kind>("Kind")
        .Value("Cat", Animal::Kind::Cat)
        .Value("Dog", Animal::Kind::Dog)
        .Value("Bird", Animal::Kind::Bird);
    // Comes after `Animal`, which it names as its base.
    reg.Class<Dog, Animal>("Dog")
        .Constructor<std::string>()
        .Method("Fetch", &Dog::Fetch)
        .ReadOnlyField("fetched", &Dog::fetched)
        .ToString([](const Dog& d) { return "Dog " + d.name(); });
    reg.EndModule();
    reg.Preload<Lamp>("KestroEngine.Lamp", &OpenLamp);
}

void BridgeFixture::SetUp() {
    KestroLua::StackGuard::SetChecking(true);
    KestroLua::StackGuard::SetFailureHandler([](const std::string& text) { ADD_FAILURE() << text; });
    KestroLua::BridgeLog::SetSink(
        [this](KestroLua::LogLevel, const std::string& text) { logged.push_back(text); });
    // Starts each test from zero, because the counter outlives the fixture.
    g_lampOpens = 0;
    state = std::make_unique<KestroLua::LuaState>(
        KestroLua::LuaStateOptions{.reader = std::make_shared<KestroLua::ScriptReader>()});
    RegisterTestClasses(*state);
    state->Start();
}

void BridgeFixture::TearDown() {
    if (state) {
        EXPECT_EQ(lua_gettop(state->L()), 0) << "test left values on the Lua stack";
    }
    // Closed while the sink and handler are still set, so messages from finalizers are caught;
    // both go afterwards because the sink holds `this`.
    state.reset();
    KestroLua::BridgeLog::SetSink(nullptr);
    KestroLua::StackGuard::SetFailureHandler(nullptr);
}

std::string BridgeFixture::Eval(const std::string& expression) {
    auto results = state->DoString("return tostring(" + expression + ")", "eval");
    return results.empty() ? std::string("<none>") : results[0].Get<std::string>();
}

std::string BridgeFixture::ErrorOf(const std::string& chunk) {
    try {
        state->DoString(chunk, "test");
    } catch (const KestroLua::LuaError& e) {
        return e.message();
    }
    return "<no error>";
}

}  // namespace BridgeTest
