/*
 * Checks what scripts see of registered C++ classes, functions, modules and value types. Most
 * tests are tables of script text: Eval's result is compared whole as a string, and ErrorOf's text
 * is searched for the expected message. Objects are created in C++ and published as globals, so a
 * write made by a script can be checked on the C++ side. Other tests follow exceptions across the
 * language border and back, and register extra functions through a Registrar before running
 * scripts that use them.
 */
#include "BridgeFixture.h"

using namespace BridgeTest;
using KestroEngine::MakeRef;
using KestroEngine::Ref;

namespace {

// One table row. For Eval the expected text is the complete result; for ErrorOf it is a fragment
// that must occur in the error.
struct Case {
    const char* expression;
    const char* expected;
};

TEST_F(BridgeFixture, MembersOfAClassHierarchyReadAsDeclared) {
    auto dog = MakeRef<Dog>("rex");
    auto cat = MakeRef<Animal>("tom");
    // One object is pushed as a raw pointer and the other as a Ref, so both forms are covered. The
    // raw pointer to a Dog must also arrive as a Dog, since the rows call its own override.
    SetGlobal("dog", dog.get());
    SetGlobal("cat", cat);
    // Results are compared as text, so numbers and booleans appear in quotes. Reading an unknown
    // member such as cat.nothing gives nil, whereas assigning to an unknown one is an error in the
    // misuse test below.
    const Case cases[] = {
        {"cat:Add(2, 3)", "5"},
        {"cat.name", "tom"},
        {"cat.legs", "4"},
        {"cat.weight", "1.5"},
        {"cat.kind == Animal.Kind.Cat", "true"},
        {"cat:Speak()", "..."},
        {"dog:Speak()", "woof"},       // virtual through the base's binding
        {"dog:Add(1, 1)", "2"},        // inherited method
        {"dog.legs", "4"},             // inherited property
        {"Animal.Twice(21)", "42"},    // static
        {"Dog.Twice(4)", "8"},         // inherited static
        {"Animal.population", "7"},    // static field
        {"Animal.Kind.Bird", "3"},     // enum value
        {"cat:Describe()", "an tom"},  // optional argument left out
        {"cat:Describe('the')", "the tom"},
        {"Animal.Add(cat, 4, 5)", "9"},  // method through the class table
        {"tostring(cat)", "tom (Animal)"},
        {"tostring(dog)", "Dog rex"},  // custom __tostring
        {"Animal.New('kit').name", "kit"},
        {"Dog('fido'):Speak()", "woof"},  // constructor by call
        {"cat == cat", "true"},
        {"cat == dog", "false"},
        {"cat.nothing", "nil"},
        {"getmetatable(dog).class == Dog", "true"},
        {"tostring(Animal)", "class Animal"},
    };
    // The expression is added to the failure text because all rows share this one line.
    for (const Case& c : cases) EXPECT_EQ(Eval(c.expression), c.expected) << c.expression;
}

TEST_F(BridgeFixture, WritesReachTheObject) {
    auto dog = MakeRef<Dog>("rex");
    SetGlobal("dog", dog.get());
    Run("dog.legs = 3; dog.weight = 7.25; dog:Fetch('stick'); Animal.population = 12");
    EXPECT_EQ(dog->legs(), 3);
    // 7.25 has an exact binary form, so the value loses nothing on its way from a Lua number to a
    // float.
    EXPECT_FLOAT_EQ(dog->weight, 7.25f);
    EXPECT_EQ(dog->fetched, "stick");
    EXPECT_EQ(Animal::s_population, 12);
    // The static outlives this test, and the member test expects Animal.population to be 7, so it
    // is put back. A failed EXPECT above does not leave the test, so the reset still runs.
    Animal::s_population = 7;
}

TEST_F(BridgeFixture, MisuseGivesStandardErrors) {
    auto cat = MakeRef<Animal>("tom");
    SetGlobal("cat", cat.get());
    // Argument numbers follow the way the call is written. In cat:Add(1, {}) the object is not
    // counted and the table is argument 2, while in cat.Add(5, 1, 2) the 5 stands in the object's
    // place and is argument 1. The count messages leave the object out too: cat:Add(1, 2, 3)
    // reports 2 expected and 3 given. A number such as 1e300 is refused for an int parameter and
    // not wrapped.
    const Case cases[] = {
        {"Animal.Twice('x')", "bad argument #1 to 'Twice' (number expected, got string)"},
        {"Animal.Twice()", "bad argument #1 to 'Twice' (number expected, got no value)"},
        {"Animal.Twice(1, 2)", "wrong number of arguments to 'Twice' (1 expected, got 2)"},
        {"Animal.Twice(1e300)", "bad argument #1 to 'Twice' (number has no integer representation)"},
        {"cat:Add(1)", "bad argument #2 to 'Add' (number expected, got no value)"},
        {"cat:Add(1, {})", "bad argument #2 to 'Add' (number expected, got table)"},
        {"cat:Add(1, 2, 3)", "wrong number of arguments to 'Add' (2 expected, got 3)"},
        {"cat:Describe('a', 'b')", "wrong number of arguments to 'Describe' (0 to 1 expected, got 2)"},
        {"cat.Add(5, 1, 2)", "bad argument #1 to 'Add' (Animal expected, got number)"},
        {"Dog.Fetch(cat, 'x')", "bad argument #1 to 'Fetch' (Dog expected, got Animal)"},
        {"Animal.Add(io.stdout, 1, 2)", "bad argument #1 to 'Add' (Animal expected, got userdata)"},
        {"return getmetatable(cat).__index(io.stdout, 'legs')",
         "attempt to read 'legs' of a destroyed Animal"},
        {"cat.legs = 'many'", "bad value for property 'legs' of Animal (number expected, got string)"},
        {"cat.name = 'x'", "property 'name' of Animal is read-only"},
        {"cat.Speak = 1", "cannot assign to method 'Speak' of Animal"},
        {"cat.colour = 1", "Animal has no field 'colour'"},
        {"Animal.Kind.Cat = 9", "enum Kind is read-only"},
        {"Animal.New()", "bad argument #1 to 'New' (string expected, got no value)"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.expression);
        // The message is searched for and not compared whole, so a script position in front of it
        // does not matter.
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.expression << "\n  gave: " << error;
    }
}

TEST_F(BridgeFixture, HostExceptionBecomesLuaErrorAndLuaErrorBecomesLuaError) {
    auto cat = MakeRef<Animal>("tom");
    SetGlobal("cat", cat.get());
    // Inside Lua: a catchable error with the script position.
    EXPECT_EQ(Eval("select(2, pcall(cat.Fail, cat))"), "boom");
    // In the check above, pcall calls the bound method directly, so there is no script line to
    // name and the text is bare. Here a Lua function makes the call, and its chunk name and line
    // are put in front.
    EXPECT_EQ(Eval("select(2, pcall(function() cat:Fail() end))"), "eval:1: boom");
    // Reaching the host: message, traceback and the host exception as the cause.
    try {
        state->DoString("local function inner() cat:Fail() end\ninner()", "chunk");
        FAIL() << "no error";
    } catch (const KestroLua::LuaError& e) {
        EXPECT_EQ(e.message(), "chunk:1: boom");
        EXPECT_NE(e.traceback().find("stack traceback:"), std::string::npos);
        EXPECT_NE(e.traceback().find("inner"), std::string::npos);
        // This has to be an ASSERT: rethrowing an empty exception pointer is undefined, so the
        // test must stop here if there is no cause.
        ASSERT_TRUE(e.cause());
        EXPECT_THROW(std::rethrow_exception(e.cause()), std::runtime_error);
    }
    try {
        state->DoString("error('plain')", "chunk");
        FAIL() << "no error";
    } catch (const KestroLua::LuaError& e) {
        EXPECT_EQ(e.message(), "chunk:1: plain");
        // The error was raised by the script itself, so there is no host exception to carry.
        EXPECT_FALSE(e.cause());
    }
    // A host failure a script caught is not the cause of a later, unrelated error.
    try {
        // The pcall swallows the host failure from Fail, then the script raises an error of its
        // own. The stored exception must not be attached to that second error.
        state->DoString("pcall(cat.Fail, cat) error('later')", "chunk");
        FAIL() << "no error";
    } catch (const KestroLua::LuaError& e) {
        EXPECT_EQ(e.message(), "chunk:1: later");
        EXPECT_FALSE(e.cause());
    }
    // A chunk that does not compile is reported with the same exception type as one that fails
    // while running.
    EXPECT_THROW(state->DoString("this is not lua", "chunk"), KestroLua::LuaError);
}

TEST_F(BridgeFixture, ModulesNestAndReopen) {
    {
        KestroLua::Registrar reg(*state);
        // A dotted name opens both levels at once and is closed by a single EndModule. The next
        // statement opens the same levels one by one and needs two.
        reg.BeginModule("KestroEngine.UI").Function("Ping", [] { return std::string("pong"); }).EndModule();
        reg.BeginModule("KestroEngine").BeginModule("UI").Function("Pong", [](int x) { return x + 1; });
        reg.EndModule().EndModule();
        // A module named after a class shares the class's table.
        reg.BeginModule("Animal").Function("Helper", [] { return 5; }).EndModule();
    }
    // Ping was registered before the module was opened again, so finding it here shows that
    // reopening adds to the table and does not replace it.
    EXPECT_EQ(Eval("KestroEngine.UI.Ping()"), "pong");
    EXPECT_EQ(Eval("KestroEngine.UI.Pong(1)"), "2");
    // Helper gives 5 and Twice(1) gives 2. The sum needs both, so the class kept its own functions
    // when the module was opened under its name.
    EXPECT_EQ(Eval("Animal.Helper() + Animal.Twice(1)"), "7");
    EXPECT_EQ(lua_gettop(state->L()), 0);
}

TEST_F(BridgeFixture, ValueTypesAndJsonConvertFieldByField) {
    using namespace KestroEngine;
    {
        KestroLua::Registrar reg(*state);
        // Each echo function sends its argument from Lua to C++ and back, so one row tests both
        // directions of the conversion.
        reg.Function("Echo3", [](const Vector3& v) { return v; });
        reg.Function("Scale", [](const Vector3& v, float s) { return v * s; });
        reg.Function("EchoBounds", [](const Bounds& b) { return b; });
        reg.Function("EchoColor", [](const Color& c) { return c; });
        reg.Function("EchoQuat", [](const Quaternion& q) { return q; });
        reg.Function("EchoJson", [](const nlohmann::json& j) { return j; });
        reg.Function("Sum", [](const std::vector<int>& v) {
            int s = 0;
            for (int x : v) s += x;
            return s;
        });
    }
    // A returned vector has the script's own Vector3 as its metatable, so methods and operators
    // work on it. A plain table is accepted as well: the colour without an a field comes back with
    // alpha 1.
    const Case cases[] = {
        {"Echo3(Vector3(1, 2, 3)).z", "3"},
        {"getmetatable(Echo3(Vector3.one)) == Vector3", "true"},
        {"Scale(Vector3(1, 2, 3), 2) == Vector3(2, 4, 6)", "true"},
        {"(Vector3(1, 0, 0):Cross(Vector3(0, 1, 0))).z", "1"},
        {"Vector3(3, 4, 0).magnitude", "5"},
        {"EchoBounds(Bounds(Vector3(1, 1, 1), Vector3(2, 4, 6))).size.z", "6"},
        {"EchoColor(Color.red).r", "1"},
        {"EchoColor({r = 0.5, g = 0, b = 0}).a", "1"},
        {"EchoQuat(Quaternion.Euler(0, 90, 0)).eulerAngles.y", "90"},
        {"(Quaternion.Euler(0, 90, 0) * Vector3.forward).x > 0.999", "true"},
        {"EchoJson({a = {1, 2, 3}, b = 'x'}).a[3]", "3"},
        {"EchoJson({}) ~= nil", "true"},
        {"Sum({1, 2, 3, 4})", "10"},
    };
    for (const Case& c : cases) EXPECT_EQ(Eval(c.expression), c.expected) << c.expression;
    // Quaternion conventions match the engine's.
    const Quaternion q = Quaternion::Euler(30, 45, 60);
    auto lua = state->DoString("local q = Quaternion.Euler(30, 45, 60) return q.x, q.y, q.z, q.w");
    // The two sides compute the rotation separately, so the components are compared with a small
    // tolerance and not for equality.
    EXPECT_NEAR(lua[0].Get<float>(), q.x, 1e-5);
    EXPECT_NEAR(lua[1].Get<float>(), q.y, 1e-5);
    EXPECT_NEAR(lua[2].Get<float>(), q.z, 1e-5);
    EXPECT_NEAR(lua[3].Get<float>(), q.w, 1e-5);
    // Messages about tables name the field or element at fault, with elements counted from 1 as in
    // Lua. The table that contains itself must end in an error at a depth limit, as a conversion
    // without one would not finish.
    const Case errors[] = {
        {"Echo3(5)", "bad argument #1 to 'Echo3' (Vector3 expected, got number)"},
        {"Echo3({x = 'a'})", "bad argument #1 to 'Echo3' (Vector3 expected, field 'x' is string)"},
        {"Sum({1, 'x'})", "bad argument #1 to 'Sum' (element 2: number expected, got string)"},
        {"EchoJson({f = print})", "cannot convert a function to JSON"},
        {"local t = {} t.t = t EchoJson(t)", "nested too deeply"},
    };
    for (const Case& c : errors) {
        const std::string error = ErrorOf(c.expression);
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.expression << "\n  gave: " << error;
    }
}

}  // namespace
