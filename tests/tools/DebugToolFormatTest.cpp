/*
 * Checks the text DebugTool builds from an object's registered fields and properties, one "name =
 * value" line each. A sample component supplies a string, an object reference and a property that
 * fails on reading.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "tests/support/EngineHarness.h"
#include "tools/DebugTool.h"

using namespace KestroEngine;

namespace {

class FormatSample : public Behaviour {
    KESTRO_COMPONENT(FormatSample)

public:
    std::string name;
    Ref<SceneObject> other;
    // Throws on purpose: the formatter must print the exception's message as the value and not let
    // it escape.
    int broken() const { throw std::runtime_error("no value yet"); }
    void setBroken(int) {}
};
KESTRO_DEFINE_TYPE(FormatSample, &Behaviour::StaticType(), [](auto& t) {
    t.Field("name", &FormatSample::name);
    t.Field("other", &FormatSample::other);
    t.Property("broken", &FormatSample::broken, &FormatSample::setBroken);
})

}  // namespace

TEST(DebugToolFormatTest, ListsSerializedFieldsOnePerLine) {
    auto object = SceneObject::CreateDetached("Sample");
    auto* sample = object->AddComponent<FormatSample>();
    sample->name = "abc";
    // Each line starts with its own line feed, so the text begins with one and ends without one.
    EXPECT_EQ(DebugTool::FormatObj(sample),
              "\nenabled = true\nname = abc\nother = null\nbroken = no value yet");

    auto target = SceneObject::CreateDetached("Target");
    sample->other = target;
    EXPECT_NE(DebugTool::FormatObj(sample).find("\nother = Target (SceneObject)\n"), std::string::npos);
}

TEST(DebugToolFormatTest, NullAndDestroyedObjectsGiveNothing) {
    KestroTest::EngineHarness harness;
    EXPECT_EQ(DebugTool::FormatObj(nullptr), "");
    auto object = SceneObject::CreateDetached("Gone");
    EXPECT_EQ(DebugTool::FormatObj(object.get()),
              "\nname = Gone\nactiveSelf = true\ntag = Untagged\nlayer = 0");
    // The Ref still holds the object, so get() passes a non-null pointer; the empty result comes
    // from the destroyed state.
    DestroyImmediate(object.get());
    EXPECT_EQ(DebugTool::FormatObj(object.get()), "");
}
