#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "devtools/lib/PackBuilder.h"
#include "devtools/lib/ResourceServer.h"
#include "engine/core/Ref.h"
#include "resources/AssetBundleLoadOperation.h"
#include "tests/support/EngineHarness.h"

namespace KestroTest {

// Where a pack's current copy is placed for a test.
enum class PackSource { Server, Persistent, Package };

struct TestPack {
    std::string name;
    std::vector<std::string> dependencies;
    std::map<std::string, std::string> files;  // file name inside the pack folder -> content
    PackSource source = PackSource::Server;
};

// A client set up as start-up leaves it: packs built by kpack onto a loopback resource server, each
// pack's current copy on the server, in the persistent folder or in the (scrambled) app package, the
// hash, size and manifest files read, and the pack manager initialised on a frame-stepped engine.
class PackFixture : public ::testing::Test {
protected:
    static constexpr const char* kPackKey = "pack-key-for-tests";
    static constexpr int32_t kScramblerConstant = 1733;

    void SetUp() override;
    void TearDown() override;

    // Builds and places the packs, then reads what start-up reads. False (with a test failure) on error.
    bool Prepare(const std::vector<TestPack>& packs, bool scrambled = true);

    // The server path of a pack ("/v1/Android/<name>") and its built bytes.
    std::string ServerPath(const std::string& name) const { return "/v1/Android/" + name; }
    std::string ServerFile(const std::string& name) const { return root / ("v1/Android/" + name); }
    std::string RemoteUrl() const { return server->baseUrl() + "/v1/Android/"; }
    int Fetches(const std::string& name) const { return server->requestCount(ServerPath(name)); }

    // Steps frames, sleeping a little between them, until the condition holds (false after `seconds`).
    bool StepUntil(const std::function<bool()>& condition, double seconds = 10.0);
    template <class Op>
    bool WaitDone(const KestroEngine::Ref<Op>& op, double seconds = 10.0) {
        return StepUntil([&] { return op->isDone(); }, seconds);
    }
    // The loaded pack's reference count; -1 when it is not loaded.
    static int LoadedCount(const std::string& name);

    TempDir dir;
    TempDir root;  // served
    std::unique_ptr<EngineHarness> harness;
    std::unique_ptr<KestroDevtools::ResourceServer> server;
    KestroDevtools::PackBuildResult built;
};

}  // namespace KestroTest
