/*
 * Tests the table that ties engine objects to their Lua values: one value per object, one
 * reference held, and an id made of a slot and a generation. The tests push objects, destroy,
 * sweep or collect them, and then check reference counts and what the old Lua values still answer.
 * Destroyed objects must behave as null even while a script holds on to them.
 */
#include "BridgeFixture.h"

using namespace BridgeTest;
using KestroEngine::MakeRef;
using KestroEngine::Ref;

namespace {

TEST_F(BridgeFixture, OneLuaValuePerObjectHoldingARefWhileLuaHoldsIt) {
    auto dog = MakeRef<Dog>("rex");
    // Taken before the first push, so the checks below measure only what the table adds.
    const uint32_t before = dog->refCount();
    SetGlobal("a", dog.get());
    SetGlobal("b", dog);
    EXPECT_EQ(Eval("rawequal(a, b)"), "true");
    // Pushed once as a raw pointer and once as a `Ref`, yet counted once: both globals share one
    // value and its single reference.
    EXPECT_EQ(dog->refCount(), before + 1);
    EXPECT_EQ(state->objects().count(), 1u);
    // Once Lua lets go, a collection releases the slot and the reference.
    Run("a, b = nil, nil collectgarbage() collectgarbage()");
    EXPECT_EQ(state->objects().count(), 0u);
    EXPECT_EQ(dog->refCount(), before);
}

TEST_F(BridgeFixture, ObjectsArePushedAsTheirNearestRegisteredClass) {
    auto puppy = MakeRef<Puppy>();
    auto plain = MakeRef<KestroEngine::Object>();
    SetGlobal("p", puppy.get());
    SetGlobal("o", plain.get());
    // `Puppy` has no registration, so the search goes up its bases and stops at `Dog`, not at
    // `Animal`.
    EXPECT_EQ(Eval("getmetatable(p).class == Dog"), "true");
    EXPECT_EQ(Eval("p:Speak()"), "woof");
    EXPECT_EQ(Eval("getmetatable(o).__name"), "Object");
}

TEST_F(BridgeFixture, DestroyedObjectsAreNullAndStaleValuesNeverReachMemory) {
    auto cat = MakeRef<Animal>("tom");
    SetGlobal("cat", cat.get());
    Run("held = cat");
    EXPECT_EQ(Eval("IsNull(cat)"), "false");
    EXPECT_EQ(Eval("IsNull(nil)"), "true");
    EXPECT_EQ(Eval("IsNull(5)"), "false");
    // Destroyed from C++ without telling Lua, so the value in `held` has to discover it when used.
    cat->Destroy();
    EXPECT_EQ(Eval("IsNull(held)"), "true");
    EXPECT_NE(
        ErrorOf("held:Speak()").find("calling 'Speak' on bad self (Animal expected, got destroyed object)"),
        std::string::npos);
    EXPECT_NE(ErrorOf("return held.legs").find("attempt to read 'legs' of a destroyed Animal"),
              std::string::npos);
    // Turning a destroyed object into text still works; only calls and reads raise errors.
    EXPECT_EQ(Eval("tostring(held)"), "null");
    // A destroyed object is pushed as nil; as an argument it is the engine's null.
    SetGlobal("again", cat.get());
    EXPECT_EQ(Eval("again"), "nil");
    {
        KestroLua::Registrar reg(*state);
        // Functions can also be added after the state has started. This one reveals which pointer
        // a destroyed argument arrives as.
        reg.Function("IsNullArg", [](Animal* a) { return a == nullptr; });
    }
    EXPECT_EQ(Eval("IsNullArg(held)"), "true");
}

TEST_F(BridgeFixture, EqualityTreatsDestroyedObjectsAsNull) {
    auto a = MakeRef<Animal>("a");
    auto b = MakeRef<Animal>("b");
    SetGlobal("a", a.get());
    SetGlobal("b", b.get());
    EXPECT_EQ(Eval("a == b"), "false");
    a->Destroy();
    b->Destroy();
    // Two different objects, unequal while alive, become equal because each now compares as null.
    EXPECT_EQ(Eval("a == b"), "true");  // both null
}

TEST_F(BridgeFixture, SweptIdsAreNeverReusedUnderTheSameGeneration) {
    auto first = MakeRef<Animal>("first");
    SetGlobal("old", first.get());
    const auto oldId = state->objects().IdOf(first.get());
    // Stops the test here if there is no id, since `oldId` is dereferenced below.
    ASSERT_TRUE(oldId);
    first->Destroy();
    // Drops destroyed objects from the table although the Lua global `old` still refers to one.
    state->Sweep();
    EXPECT_FALSE(state->objects().IdOf(first.get()));
    EXPECT_EQ(first->refCount(), 1u);  // the table let go; only the test holds it

    auto second = MakeRef<Animal>("second");
    SetGlobal("new", second.get());
    const auto newId = state->objects().IdOf(second.get());
    ASSERT_TRUE(newId);
    EXPECT_EQ(newId->slot, oldId->slot);              // the slot comes back...
    EXPECT_NE(newId->generation, oldId->generation);  // ...under a new generation
    // `old` carries the earlier generation, so it does not match the new object in the same slot
    // and reads as null.
    EXPECT_EQ(Eval("IsNull(old)"), "true");
    EXPECT_EQ(Eval("new.name"), "second");
    EXPECT_NE(ErrorOf("old:Speak()").find("destroyed"), std::string::npos);
    // The stale value's collection must not free the new occupant.
    Run("old = nil collectgarbage() collectgarbage()");
    EXPECT_EQ(Eval("new.name"), "second");
    EXPECT_TRUE(state->objects().Remove(state->L(), *newId));
    // The second removal uses an id whose entry is already gone, so it reports false and changes
    // nothing.
    EXPECT_FALSE(state->objects().Remove(state->L(), *newId));
    EXPECT_EQ(Eval("IsNull(new)"), "true");
}

TEST_F(BridgeFixture, DumpCountsWhatTheTableHolds) {
    const std::string empty = state->Dump();
    EXPECT_NE(empty.find("===============ObjectTable Dump==============="), std::string::npos) << empty;
    EXPECT_NE(empty.find("\n BackMap Object Count: 0"), std::string::npos);
    // The label "Null Object Count" has 17 characters; adding 18 also skips its colon. The search
    // for another " Count: " therefore covers only what follows, and finding none means no class
    // is listed.
    EXPECT_EQ(empty.find(" Count: ", empty.find("Null Object Count") + 18), std::string::npos) << empty;

    auto a = MakeRef<Animal>("a");
    auto d = MakeRef<Dog>("d");
    auto o = MakeRef<KestroEngine::Object>();
    SetGlobal("a", a.get());
    SetGlobal("d", d.get());
    SetGlobal("o", o.get());
    const std::string full = state->Dump();
    EXPECT_NE(full.find("\n BackMap Object Count: 3"), std::string::npos) << full;
    EXPECT_NE(full.find("\n Kestro Object Count: 1"), std::string::npos) << full;
    // An object is counted under its own class only: the dog does not raise the `Animal` line to
    // 2.
    EXPECT_NE(full.find("\n Animal Count: 1\n Dog Count: 1"), std::string::npos) << full;
    const auto stats = state->stats();
    EXPECT_EQ(stats.objects, 3u);
    // Equal to the total because none of the three has been destroyed.
    EXPECT_EQ(stats.aliveObjects, 3u);
}

}  // namespace
