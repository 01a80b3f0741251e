#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "tests/support/EngineHarness.h"
#include "tests/tools/LogRecorder.h"
#include "tools/ObjectPool.h"

using namespace KestroEngine;

namespace {

using Handle = Ref<SceneObject>;

class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override { Log::SetEcho(true); }

    ObjectPool<Handle> MakePool(int maxCount) {
        return ObjectPool<Handle>(
            maxCount, [this] { return SceneObject::Create("new" + std::to_string(++created)); },
            [this](Handle h) {
                resets.push_back(h->name());
                return h;
            },
            [this](Handle h, bool succ) { returns.emplace_back(h->name(), succ); });
    }

    KestroTest::EngineHarness harness;
    int created = 0;
    std::vector<std::string> resets;
    std::vector<std::pair<std::string, bool>> returns;
};

}  // namespace

TEST_F(ObjectPoolTest, TakesNewestFirstAndRefusesPastItsLimit) {
    auto pool = MakePool(2);
    Handle a = pool.GetObj();
    EXPECT_EQ(a->name(), "new1");
    EXPECT_TRUE(resets.empty());  // a new object is not reset

    pool.PoolObj(a);
    pool.PoolObj(SceneObject::Create("b"));
    pool.PoolObj(SceneObject::Create("c"));
    EXPECT_EQ(pool.curCount(), 2);
    EXPECT_EQ(returns,
              (std::vector<std::pair<std::string, bool>>{{"new1", true}, {"b", true}, {"c", false}}));

    EXPECT_EQ(pool.GetObj()->name(), "b");
    EXPECT_EQ(pool.GetObj()->name(), "new1");
    EXPECT_EQ(resets, (std::vector<std::string>{"b", "new1"}));
    EXPECT_EQ(pool.GetObj()->name(), "new2");
    EXPECT_EQ(pool.curCount(), 0);
}

TEST_F(ObjectPoolTest, DestroyedObjectsAreSkippedAndNeverTakenBack) {
    auto pool = MakePool(4);
    Handle a = SceneObject::Create("a"), b = SceneObject::Create("b");
    pool.PoolObj(a);
    pool.PoolObj(b);
    DestroyImmediate(b.get());
    EXPECT_EQ(pool.GetObj()->name(), "a");

    returns.clear();
    pool.PoolObj(b);
    pool.PoolObj(Handle());
    EXPECT_EQ(pool.curCount(), 0);
    EXPECT_TRUE(returns.empty());

    pool.PoolObj(a);
    DestroyImmediate(a.get());
    EXPECT_EQ(pool.GetObj()->name(), "new1");
}

TEST_F(ObjectPoolTest, ClearForgetsWithoutActionsOrDestroying) {
    auto pool = MakePool(2);
    Handle a = SceneObject::Create("a");
    pool.PoolObj(a);
    returns.clear();
    pool.Clear();
    EXPECT_EQ(pool.curCount(), 0);
    EXPECT_TRUE(a);
    EXPECT_TRUE(returns.empty() && resets.empty());
    EXPECT_EQ(pool.GetObj()->name(), "new1");
}

TEST_F(ObjectPoolTest, APoolWithoutACreateActionWarnsAndHandsOutNothingWhenEmpty) {
    KestroTest::LogRecorder log;
    ObjectPool<Handle> pool(1, {});
    EXPECT_TRUE(log.Has("ObjectPool must contain new action.", LogType::Warning));
    EXPECT_FALSE(pool.GetObj().holds());

    Handle a = SceneObject::Create("a");
    pool.PoolObj(a);
    EXPECT_EQ(pool.GetObj(), a);
}

TEST_F(ObjectPoolTest, ANegativeLimitKeepsNothing) {
    auto pool = MakePool(-1);
    pool.PoolObj(SceneObject::Create("a"));
    EXPECT_EQ(pool.curCount(), 0);
    EXPECT_EQ(returns, (std::vector<std::pair<std::string, bool>>{{"a", false}}));
}
