/*
 * Checks HTTPS certificate verification against a local server that uses a self-signed
 * certificate. Without further setup the request must fail; with a client that has been given the
 * certificate as its authority, the same address must work.
 */
#include <gtest/gtest.h>

#include "devtools/lib/SelfSignedCertificate.h"
#include "engine/io/WebClient.h"
#include "engine/io/WebRequest.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/LoopbackHttpServer.h"

using namespace KestroEngine;
using KestroTest::PumpUntilDone;

namespace {

class WebTlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.Get("/secret", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("ok", "text/plain");
        });
        server.Start();
    }

    // Declared before the server because the server's initializer uses it and members are built in
    // declaration order.
    KestroDevtools::SelfSignedCertificate certificate;
    KestroTest::LoopbackHttpServer server{certificate};
};

TEST_F(WebTlsTest, AnUntrustedCertificateIsRefused) {
    auto request = WebRequest::Get(server.Url("/secret"));
    // No client is passed, so the default one is used, which has not been given this certificate.
    request->SendWebRequest();
    ASSERT_TRUE(PumpUntilDone(request));
    EXPECT_EQ(request->result(), WebRequest::Result::ConnectionError);
    // The text check separates a refused certificate from other connection errors, such as a
    // closed port.
    EXPECT_NE(request->error().find("certificate"), std::string::npos) << request->error();
    // Verification fails during the handshake, before any HTTP request is sent.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(WebTlsTest, ATrustedAuthorityIsVerifiedAndAccepted) {
    KestroTest::TempDir folder;
    // The certificate is self-signed, so it serves as its own authority. The folder is declared
    // before the client and therefore outlives it.
    KestroTest::WriteFile(folder / "ca.pem", certificate.Pem());
    auto client = std::make_shared<WebClient>();
    client->SetCertificateAuthorityFile(folder / "ca.pem");

    auto request = WebRequest::Get(server.Url("/secret"));
    request->SendWebRequest(client);
    ASSERT_TRUE(PumpUntilDone(request));
    EXPECT_EQ(request->responseCode(), 200) << request->error();
    EXPECT_EQ(request->text(), "ok");

    // The certificate names 127.0.0.1 and localhost: any other name fails verification even when trusted.
    auto wrongName = WebRequest::Get("https://127.0.0.2:" + std::to_string(server.port()) + "/secret");
    wrongName->SendWebRequest(client);
    ASSERT_TRUE(PumpUntilDone(wrongName));
    EXPECT_EQ(wrongName->result(), WebRequest::Result::ConnectionError);
}

}  // namespace
