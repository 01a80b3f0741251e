#include <gtest/gtest.h>

#include <string>

#include "engine/assets/BuiltinResources.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "startup/Main.h"
#include "tests/support/EngineHarness.h"
#include "tests/tools/LogRecorder.h"
#include "tools/MonoSingleton.h"

using namespace KestroEngine;

namespace {

class PlainManager : public MonoSingleton<PlainManager> {
    KESTRO_COMPONENT(PlainManager)
};
KESTRO_DEFINE_TYPE(PlainManager, &ScriptComponent::StaticType(), [](auto&) {})

class TemplatedManager : public MonoSingleton<TemplatedManager> {
    KESTRO_COMPONENT(TemplatedManager)

public:
    std::string label;
};
KESTRO_DEFINE_TYPE(TemplatedManager, &ScriptComponent::StaticType(),
                   [](auto& t) { t.Field("label", &TemplatedManager::label); })

class BrokenTemplateManager : public MonoSingleton<BrokenTemplateManager> {
    KESTRO_COMPONENT(BrokenTemplateManager)
};
KESTRO_DEFINE_TYPE(BrokenTemplateManager, &ScriptComponent::StaticType(), [](auto&) {})

class MonoSingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        (void)TemplatedManager::StaticType();
        Log::SetEcho(false);
        KestroTest::WriteFile(dir / "app/Resources/TemplatedManager.json", R"({
          "name": "TemplatedManager", "active": true,
          "components": [{"type": "Transform"}, {"type": "TemplatedManager", "fields": {"label": "from template"}}]
        })");
        KestroTest::WriteFile(dir / "app/Resources/BrokenTemplateManager.json", "{ not json");
        Application::Configure({dir / "app", dir / "data"});
        ResetAll();
    }
    void TearDown() override {
        ResetAll();
        Application::Reset();
        Log::SetEcho(true);
    }
    static void ResetAll() {
        Main::Reset();
        PlainManager::ResetInstance();
        TemplatedManager::ResetInstance();
        BrokenTemplateManager::ResetInstance();
    }
    Main* PlaceBootObject() { return SceneObject::Create("Boot")->AddComponent<Main>(); }
    bool InSurvivorScene(const Component* c) {
        return c->sceneObject()->scene() == &harness.engine().survivorScene();
    }

    KestroTest::TempDir dir;
    KestroTest::EngineHarness harness;
};

}  // namespace

TEST_F(MonoSingletonTest, BeforeReadyOnlyPlacedManagersExist) {
    EXPECT_EQ(Main::instance(), nullptr);
    EXPECT_EQ(PlainManager::instance(), nullptr);
    EXPECT_EQ(TemplatedManager::instance(), nullptr);
    EXPECT_EQ(harness.engine().FindObject("Main"), nullptr);
    EXPECT_EQ(harness.engine().FindObject("PlainManager"), nullptr);

    auto placed = SceneObject::Create("InputRoot");
    auto* manager = placed->AddComponent<PlainManager>();
    EXPECT_EQ(PlainManager::instance(), manager);
    EXPECT_TRUE(InSurvivorScene(manager));
}

TEST_F(MonoSingletonTest, AfterReadyManagersComeFromTheirTemplateOrTheBootObject) {
    Main* boot = PlaceBootObject();
    Main::setIsReady(true);
    EXPECT_EQ(Main::instance(), boot);
    EXPECT_TRUE(InSurvivorScene(boot));

    PlainManager* plain = PlainManager::instance();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->sceneObject(), boot->sceneObject());
    EXPECT_EQ(PlainManager::instance(), plain);

    TemplatedManager* templated = TemplatedManager::instance();
    ASSERT_NE(templated, nullptr);
    EXPECT_EQ(templated->label, "from template");
    EXPECT_EQ(templated->sceneObject()->name(), "TemplatedManager(Clone)");
    EXPECT_TRUE(InSurvivorScene(templated));
}

TEST_F(MonoSingletonTest, WithoutABootObjectEachGetsAnObjectNamedAfterItsClass) {
    Main::setIsReady(true);
    Main* boot = Main::instance();
    ASSERT_NE(boot, nullptr);
    EXPECT_EQ(boot->sceneObject()->name(), "Main");
    PlainManager* plain = PlainManager::instance();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->sceneObject(), boot->sceneObject());
}

TEST_F(MonoSingletonTest, AMalformedTemplateIsLoggedAndTheBootObjectTakesTheManager) {
    Main* boot = PlaceBootObject();
    Main::setIsReady(true);
    KestroTest::LogRecorder log;
    BrokenTemplateManager* manager = BrokenTemplateManager::instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->sceneObject(), boot->sceneObject());
    EXPECT_TRUE(log.Contains("singleton template BrokenTemplateManager cannot be loaded"));
}

TEST_F(MonoSingletonTest, DestroyingAnOlderInstanceKeepsTheNewerOne) {
    auto older = SceneObject::Create("Older");
    older->AddComponent<PlainManager>();
    auto newer = SceneObject::Create("Newer");
    auto* newest = newer->AddComponent<PlainManager>();
    ASSERT_EQ(PlainManager::instance(), newest);

    DestroyImmediate(older.get());
    EXPECT_EQ(PlainManager::instance(), newest);
    DestroyImmediate(newer.get());
    EXPECT_EQ(PlainManager::instance(), nullptr);
}

TEST_F(MonoSingletonTest, OnlyTheRegisteredBootObjectTakesTheReadyStateWithIt) {
    auto first = SceneObject::Create("Boot");
    first->AddComponent<Main>();
    auto second = SceneObject::Create("Boot2");
    second->AddComponent<Main>();
    Main::setIsReady(true);

    DestroyImmediate(first.get());
    EXPECT_TRUE(Main::isReady());
    DestroyImmediate(second.get());
    EXPECT_FALSE(Main::isReady());
    EXPECT_EQ(Main::instance(), nullptr);
}
