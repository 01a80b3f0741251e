#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/Bridge.h"
#include "engine/core/Object.h"

namespace BridgeTest {

// Small engine-object hierarchy the tests register.
class Animal : public KestroEngine::Object {
public:
    enum class Kind { Cat = 1, Dog = 2, Bird = 3 };

    explicit Animal(std::string name = "animal") { setName(std::move(name)); }
    std::string_view typeName() const noexcept override { return "Animal"; }

    int Add(int a, int b) const { return a + b; }
    virtual std::string Speak() const { return "..."; }
    int legs() const { return m_legs; }
    void setLegs(int n) { m_legs = n; }
    Kind kind = Kind::Cat;
    float weight = 1.5f;
    void Destroy() { MarkDestroyed(); }
    void Fail() const { throw std::runtime_error("boom"); }

    static int Twice(int x) { return 2 * x; }
    static int s_population;

private:
    int m_legs = 4;
};

class Dog : public Animal {
public:
    explicit Dog(std::string name = "dog") : Animal(std::move(name)) { kind = Kind::Dog; }
    std::string Speak() const override { return "woof"; }
    void Fetch(std::string_view what) { fetched = std::string(what); }
    std::string fetched;
};

// Not registered: reaches Lua as its nearest registered base, Dog.
class Puppy : public Dog {
public:
    Puppy() : Dog("puppy") {}
};

// Registered lazily.
class Lamp : public KestroEngine::Object {
public:
    bool on = false;
};

void RegisterTestClasses(KestroLua::LuaState& state);
extern int g_lampOpens;

// A started state with the test classes, the stack guard checked and the bridge log captured.
class BridgeFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a chunk; its first result as a string (tostring applied in Lua).
    std::string Eval(const std::string& expression);
    // Runs a chunk expected to fail; the error message.
    std::string ErrorOf(const std::string& chunk);
    void Run(const std::string& chunk) { state->DoString(chunk, "test"); }
    // Sets a global to a pushed value.
    template <class T>
    void SetGlobal(const char* name, const T& value) {
        lua_State* L = state->L();
        KestroLua::Push(L, value);
        lua_setglobal(L, name);
    }

    std::unique_ptr<KestroLua::LuaState> state;
    std::vector<std::string> logged;
};

}  // namespace BridgeTest
