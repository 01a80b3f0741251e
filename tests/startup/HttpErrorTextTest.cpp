#include <gtest/gtest.h>

#include "engine/io/LegacyDownload.h"
#include "engine/io/WebClient.h"
#include "engine/io/WebRequest.h"
#include "net/Http.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/LoopbackHttpServer.h"

using namespace KestroEngine;
using GameNet::Http;
using KestroTest::PumpUntilDone;

namespace {

class HttpErrorTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int status : {200, 204, 301, 404, 500})
            server.Get("/status/" + std::to_string(status),
                       [status](const httplib::Request&, httplib::Response& res) {
                           res.status = status;
                           if (status == 301) res.set_header("Location", "/status/200");
                           if (status != 204) res.set_content("body", "text/plain");
                       });
        server.Start();
    }
    void TearDown() override { client->Shutdown(); }

    Ref<WebRequest> Get(const std::string& url) {
        auto request = WebRequest::Get(url);
        request->setRedirectLimit(0);  // a redirect is the answer
        request->SendWebRequest(client);
        EXPECT_TRUE(PumpUntilDone(request));
        return request;
    }
    Ref<LegacyDownload> Download(const std::string& url) {
        auto download = LegacyDownload::Start(url, client);
        EXPECT_TRUE(PumpUntilDone(download));
        return download;
    }

    KestroTest::LoopbackHttpServer server;
    std::shared_ptr<WebClient> client = std::make_shared<WebClient>();
};

TEST_F(HttpErrorTextTest, OnlyA200WithoutTransportErrorIsNoError) {
    EXPECT_FALSE(Http::GetKestroWebRequestError(*Get(server.Url("/status/200"))));
    for (int status : {204, 301, 404, 500}) {
        const std::string path = "/status/" + std::to_string(status);
        const auto error = Http::GetKestroWebRequestError(*Get(server.Url(path) + "?t=123&token=secret"));
        ASSERT_TRUE(error) << status;
        // The query may carry tokens; the logged address drops it.
        EXPECT_EQ(*error,
                  "Url(" + server.Url(path) + ") request failed, response code: " + std::to_string(status));
    }
}

TEST_F(HttpErrorTextTest, TransportFailuresCarryTheEngineText) {
    KestroTest::SilentTcpServer silent;
    auto request = WebRequest::Get(silent.Url("/x"));
    request->setTimeout(1);
    request->SendWebRequest(client);
    ASSERT_TRUE(PumpUntilDone(request));
    ASSERT_FALSE(request->error().empty());
    EXPECT_EQ(*Http::GetKestroWebRequestError(*request),
              "Url(" + silent.Url("/x") + ") request failed, response code: " +
                  std::to_string(request->responseCode()) + ", " + request->error());
}

TEST_F(HttpErrorTextTest, LegacyDownloadsReportTheirErrorText) {
    EXPECT_FALSE(Http::GetKestroWWWError(*Download(server.Url("/status/200"))));
    auto missing = Download(server.Url("/status/404") + "?v=7_Android");
    ASSERT_FALSE(missing->error().empty());
    EXPECT_EQ(*Http::GetKestroWWWError(*missing),
              "Url(" + server.Url("/status/404") + ") request(www) failed: " + missing->error());
    KestroTest::TempDir dir;
    auto file = Download("file://" + dir.path() + "/none.bin");
    EXPECT_EQ(*Http::GetKestroWWWError(*file),
              "Url(file://" + dir.path() + "/none.bin) request(www) failed: " + file->error());
    // A download still running has no error yet.
    KestroTest::SilentTcpServer silent;
    auto running = LegacyDownload::Start(silent.Url("/slow"), client);
    EXPECT_FALSE(Http::GetKestroWWWError(*running));
    running->Dispose();
}

}  // namespace
