#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "devtools/lib/PackBuilder.h"
#include "devtools/lib/ResourceServer.h"
#include "tests/support/EngineHarness.h"

namespace StartupTest {

// What the demo's resource server publishes and what its app package carries.
struct Publication {
    std::vector<std::string> builtinPrefixes = {"assets/audios/"};  // packs that ship in the app package
    bool downloadOnDemand = false;
    std::string packKey = "kestro-demo-pack-key";  // built-in files scrambled under it
    std::string patchVersion = "1700000000.1";
    int32_t resourceVersion = 1;
    std::optional<std::string> define;
    std::vector<std::pair<int32_t, uint32_t>> maintenance;  // main version, end in Unix seconds
    std::vector<KestroDevtools::PackBuildOptions::Upgrade> upgrades;
    // Extra content files (relative path under the content folder -> text), over the demo's content.
    std::vector<std::pair<std::string, std::string>> extraContent;
    // The pack platform and the manifest key the client names its variant by.
    std::string platform = "Android";
    std::string manifestPlatform = "Android_paskin_drevo";
};

// A temporary world: the demo's content staged and built by the pack builder into a server folder and an
// app package, a resource server on loopback over it, and a persistent folder for the client.
class StartupWorld {
public:
    StartupWorld();
    ~StartupWorld();

    // Stages the demo content (scripts enciphered) and builds it; the server keeps serving.
    void Publish(const Publication& publication);
    // Copies a folder of the source tree over the app package (demo/pc: the PC edition's files).
    void OverlayAppPackage(const std::string& sourceFolder);
    void StartServer();
    KestroDevtools::ResourceServer& server() { return *m_server; }
    std::string host() const;

    const std::string& root() const { return m_dir.path(); }
    std::string serverRoot() const { return m_dir / "server"; }
    std::string appPackage() const { return m_dir / "app"; }
    std::string persistent() const { return m_dir / "data"; }
    std::string cache() const { return m_dir / "cache"; }
    // The packs of the last publication, by name.
    const KestroDevtools::PackBuildResult& built() const { return m_built; }
    // The server folder of the packs: <root>/Ombrel/<resource version>/Android.
    std::string packFolder() const;

private:
    KestroTest::TempDir m_dir;
    std::unique_ptr<KestroDevtools::ResourceServer> m_server;
    KestroDevtools::PackBuildResult m_built;
    int32_t m_resourceVersion = 1;
};

// Log entries from any thread.
class LockedLog {
public:
    LockedLog();
    ~LockedLog();
    bool Contains(const std::string& piece) const;
    std::vector<std::string> Errors() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::pair<std::string, bool>> m_entries;  // text, is error
    int m_id = 0;
};

// One client process in the test: the app configured over the world, a fresh engine, the host's types,
// the first scene loaded. Dropping it tears everything down, so a second client boots like a new process.
class BootedClient {
public:
    // `host` overrides the world's resource server (another server over the same folder).
    explicit BootedClient(StartupWorld& world, std::function<void()> beforeScene = {}, std::string host = {},
                          std::string platform = "Android");
    ~BootedClient();

    KestroTest::EngineHarness& harness() { return *m_harness; }
    // Steps frames (sleeping a little between them, for the network) until the condition holds or
    // `realSeconds` of wall time pass.
    bool RunUntil(const std::function<bool()>& condition, double realSeconds = 30.0);
    // The message box is shown with a text containing `piece`.
    bool WaitForBox(const std::string& piece = {}, double realSeconds = 30.0);
    // Clicks a message-box button through injected pointer input.
    void ClickBox(bool ok);
    bool quit() const;
    bool handedOver() const;
    const LockedLog& log() const { return *m_log; }

    static void ResetHostStatics();

private:
    std::unique_ptr<LockedLog> m_log;
    std::unique_ptr<KestroTest::EngineHarness> m_harness;
};

}  // namespace StartupTest
