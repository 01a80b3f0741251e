/*
 * Covers building object trees from JSON templates, cloning them, and loading scenes made of the
 * same kind of data. Linker is a test component with one registered field of each kind, including
 * references to objects and transforms, and kTemplate fills them in. A loaded template is a
 * detached, sleeping tree; Instantiate copies it into the active scene, and activation then wakes
 * the copy. Bad input has to surface as a TemplateError that says where the fault is, and a failed
 * scene load must not disturb the current scene.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ScriptComponent.h"
#include "engine/core/Serialization.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineHarness.h"

using namespace KestroEngine;

namespace {

class Linker : public ScriptComponent {
    KESTRO_COMPONENT(Linker)

public:
    int count = 0;
    float speed = 1.0f;
    Vector3 offset;
    std::string label;
    Ref<SceneObject> target;
    Ref<Transform> targetTransform;
    std::vector<Ref<SceneObject>> items;
    bool awakeSawTarget = false;

protected:
    // Records whether the reference was already set when Awake ran, which can't be seen from
    // outside afterwards.
    void Awake() override { awakeSawTarget = static_cast<bool>(target); }
};

// The strings are the keys allowed under "fields" in a template; a key that is not registered,
// such as "bogus" below, is an error. awakeSawTarget is left out on purpose of the list, as it is
// a result and not an input.
KESTRO_DEFINE_TYPE(Linker, &ScriptComponent::StaticType(), [](auto& t) {
    t.Field("count", &Linker::count);
    t.Field("speed", &Linker::speed);
    t.Field("offset", &Linker::offset);
    t.Field("label", &Linker::label);
    t.Field("target", &Linker::target);
    t.Field("targetTransform", &Linker::targetTransform);
    t.Field("items", &Linker::items);
})

const char* kTemplate = R"({
  "name": "Panel", "active": false, "layer": 5,
  "components": [
    {"type": "Transform", "fields": {"localPosition": [1, 2, 3]}},
    {"type": "Linker", "fields": {"count": 3, "speed": 2.5, "offset": [0, 1, 0], "label": "hi",
                                   "target": {"ref": "Body/Icon"},
                                   "targetTransform": {"ref": "Body", "component": "Transform"},
                                   "items": [{"ref": "Body"}, {"ref": ""}]}}
  ],
  "children": [
    {"name": "Body", "children": [{"name": "Icon", "active": false}]}
  ]
})";

struct TemplateTest : ::testing::Test {
    // Touches the type before each test, since the templates refer to this component by the string
    // "Linker" alone.
    void SetUp() override { (void)Linker::StaticType(); }
    KestroTest::EngineHarness harness;
};

}  // namespace

TEST_F(TemplateTest, LoadsFieldsAndReferencesIntoADetachedTree) {
    Ref<SceneObject> root = LoadTemplateText(kTemplate, "panel.json");
    EXPECT_FALSE(root->activeSelf());
    // Loading puts the tree in no scene, and so Awake must not have run on its components.
    EXPECT_EQ(root->scene(), nullptr);
    EXPECT_EQ(root->layer(), 5);
    auto* linker = root->GetComponent<Linker>();
    ASSERT_NE(linker, nullptr);
    EXPECT_FALSE(linker->awakened());
    EXPECT_EQ(linker->count, 3);
    EXPECT_FLOAT_EQ(linker->speed, 2.5f);
    EXPECT_EQ(linker->label, "hi");
    EXPECT_EQ(root->transform().localPosition(), Vector3(1, 2, 3));
    // In the JSON, the component comes before the children it refers to. References can therefore
    // be resolved only after the whole tree exists.
    EXPECT_EQ(linker->target.get(), root->transform().Find("Body/Icon")->sceneObject());
    EXPECT_EQ(linker->targetTransform.get(), root->transform().Find("Body"));
    // Stops the test here if the size is wrong, since the next line indexes the second item.
    ASSERT_EQ(linker->items.size(), 2u);
    EXPECT_EQ(linker->items[1].get(), root.get());
    DestroyImmediate(root.get());  // the template points at itself; its owner breaks the cycle
}

TEST_F(TemplateTest, InstantiateClonesAndRemapsInsideTheCopy) {
    Ref<SceneObject> prefab = LoadTemplateText(kTemplate, "panel.json");
    Ref<SceneObject> outside = SceneObject::Create("outside");
    // The template supplies two items, so this one lands at index 2. It points outside the tree
    // and is the counterexample to the remapped references.
    prefab->GetComponent<Linker>()->items.push_back(outside);
    Ref<SceneObject> copy = Instantiate(*prefab);
    EXPECT_EQ(copy->name(), "Panel(Clone)");
    EXPECT_EQ(copy->scene(), &harness.engine().activeScene());
    // The copy takes over "active": false from the template, which leaves time to look at it
    // before Awake runs.
    EXPECT_FALSE(copy->activeInHierarchy());
    auto* linker = copy->GetComponent<Linker>();
    // Both objects have an Icon at the same path. The copy's reference must lead to its own, and
    // the next line rules out that it still shares the prefab's.
    EXPECT_EQ(linker->target.get(), copy->transform().Find("Body/Icon")->sceneObject());
    EXPECT_NE(linker->target.get(), prefab->GetComponent<Linker>()->target.get());
    EXPECT_EQ(linker->items[2].get(), outside.get());  // outside the copy: kept
    // Activation runs the creation hook with every reference already in place.
    copy->SetActive(true);
    EXPECT_TRUE(linker->awakened());
    EXPECT_TRUE(linker->awakeSawTarget);
    // Waking the copy must leave the prefab asleep, or its scripts would run without being in a
    // scene.
    EXPECT_FALSE(prefab->GetComponent<Linker>()->awakened());
    // The prefab's linker refers to objects of its own tree, so it is destroyed explicitly, as in
    // the test above.
    DestroyImmediate(prefab.get());
}

TEST_F(TemplateTest, MalformedTemplatesNameFileAndPath) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // The expected texts are fragments. They hold the file name, a path into the JSON such as
    // $.components[0].fields.count, or the reason, for example an offset with two numbers where a
    // Vector3 needs three.
    const Case cases[] = {
        {R"({"name": 3})", "t.json: $.name: string expected"},
        {R"({"components": [{"type": "Nope"}]})", "$.components[0]: unknown component type 'Nope'"},
        {R"({"components": [{"type": "Linker", "fields": {"count": "x"}}]})", "$.components[0].fields.count: number expected"},
        {R"({"components": [{"type": "Linker", "fields": {"bogus": 1}}]})", "$.components[0].fields.bogus: unknown field"},
        {R"({"components": [{"type": "Linker", "fields": {"target": {"ref": "Missing"}}}]})", "no object at path 'Missing'"},
        {R"({"components": [{"type": "Linker", "fields": {"offset": [1, 2]}}]})", "array of 3 numbers expected"},
        {R"({"children": [{"name": "a", "children": {}}]})", "$.children[0].children: array expected"},
        {R"({"components": [{"type": "Linker"}, {"type": "Transform"}]})", "a transform must be the first component"},
        {"{not json", "t.json: not valid JSON"},
    };
    for (auto& c : cases) {
        try {
            LoadTemplateText(c.json, "t.json");
            // Reached only if nothing was thrown. An exception of another type passes the handler
            // below and fails the test as well.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const TemplateError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST_F(TemplateTest, SceneLoadsReplaceScenesButKeepSurvivors) {
    // A provider answers with nullopt for names it does not know. That is why loading "Nowhere" at
    // the end of this test throws.
    SceneManager::AddProvider([](const std::string& name) -> std::optional<SceneSource> {
        if (name != "Town") return std::nullopt;
        return SceneSource{nlohmann::json::parse(R"({"name": "Town", "objects": [{"name": "Mayor"}]})"), "town.json", {}};
    });
    auto survivor = SceneObject::Create("survivor");
    // Must come before the load, which destroys the unmarked objects of the old scene.
    DontDestroyOnLoad(survivor.get());
    auto local = SceneObject::Create("local");
    Scene& town = SceneManager::LoadScene("Town");
    EXPECT_EQ(&harness.engine().activeScene(), &town);
    // The test still holds this Ref, yet it turns false: a Ref to a destroyed object tests as
    // empty even while it keeps its pointer.
    EXPECT_FALSE(local);
    EXPECT_TRUE(survivor);
    ASSERT_NE(harness.engine().FindObject("Mayor"), nullptr);
    EXPECT_TRUE(harness.engine().FindObject("Mayor")->activeInHierarchy());
    // An additive load adds its objects but does not take over as the active scene, so Town stays
    // active.
    SceneManager::LoadScene(SceneSource{nlohmann::json::parse(R"({"name": "Extra", "objects": [{"name": "Guest"}]})"), "x", {}},
                            LoadSceneMode::Additive);
    EXPECT_EQ(&harness.engine().activeScene(), &town);
    EXPECT_NE(harness.engine().FindObject("Guest"), nullptr);
    EXPECT_THROW(SceneManager::LoadScene("Nowhere"), std::runtime_error);
    // A malformed scene leaves the current one in place.
    EXPECT_THROW(SceneManager::LoadScene(SceneSource{nlohmann::json::parse(R"({"objects": [{"name": 1}]})"), "bad", {}}),
                 TemplateError);
    EXPECT_NE(harness.engine().FindObject("Mayor"), nullptr);
}
