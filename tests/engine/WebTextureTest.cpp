/*
 * Checks that a texture request downloads an image and decodes it into a Texture2D. SetUp draws a
 * small picture, encodes it as PNG and JPEG and serves both, next to a non-image and a 404.
 * Download sends a request and pumps until it is done, after which the tests compare the decoded
 * texture with the drawn one or look at how the failure is reported.
 */
#include <gtest/gtest.h>

#include "engine/assets/Texture2D.h"
#include "engine/io/WebRequest.h"
#include "tests/support/LoopbackHttpServer.h"

using namespace KestroEngine;
using KestroTest::PumpUntilDone;

namespace {

std::string AsString(const std::vector<uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

class WebTextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Red grows by 40 per column and green by 60 per row, so the last pixel is (200, 180, 90)
        // and no channel overflows. The unequal sides and separate gradients expose swapped axes
        // or flipped rows.
        auto texture = Texture2D::Create(6, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) texture->SetPixel(x, y, {uint8_t(40 * x), uint8_t(60 * y), 90, 255});
        png = AsString(texture->EncodeToPNG());
        jpeg = AsString(texture->EncodeToJPG(95));
        reference = texture;
        server.Get("/picture.png", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(png, "image/png");
        });
        server.Get("/picture.jpg", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(jpeg, "image/jpeg");
        });
        server.Get("/not-a-picture", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>", "text/html");
        });
        server.Get("/missing.png", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no", "text/plain");
        });
        server.Start();
    }

    // The EXPECT does not stop the test on a timeout, so callers check texture() before they use
    // it.
    Ref<WebRequest> Download(const std::string& path, bool nonReadable = false) {
        auto request = WebRequest::GetTexture(server.Url(path), nonReadable);
        request->SendWebRequest();
        EXPECT_TRUE(PumpUntilDone(request));
        return request;
    }

    KestroTest::LoopbackHttpServer server;
    std::string png, jpeg;
    Ref<Texture2D> reference;
};

TEST_F(WebTextureTest, ServedPngAndJpegDecodeIntoTextures) {
    auto fromPng = Download("/picture.png");
    EXPECT_TRUE(fromPng->isTextureDownload());
    EXPECT_EQ(fromPng->result(), WebRequest::Result::Success);
    ASSERT_TRUE(fromPng->texture()) << fromPng->error();
    EXPECT_EQ(fromPng->texture()->GetPixels(), reference->GetPixels());
    // Decoding leaves the downloaded bytes available next to the texture.
    EXPECT_EQ(AsString(fromPng->bytes()), png);

    auto fromJpeg = Download("/picture.jpg");
    ASSERT_TRUE(fromJpeg->texture()) << fromJpeg->error();
    EXPECT_EQ(fromJpeg->texture()->width(), 6);
    EXPECT_EQ(fromJpeg->texture()->height(), 4);
    // JPEG loses detail, so colours are compared within 12 of the drawn 200 and 180, while the PNG
    // above must match exactly.
    EXPECT_NEAR(fromJpeg->texture()->GetPixel(5, 3).r, 200, 12);
    EXPECT_NEAR(fromJpeg->texture()->GetPixel(5, 3).g, 180, 12);
}

TEST_F(WebTextureTest, NonReadableTextureKeepsItsSizeOnly) {
    // The second argument asks for a texture whose pixels cannot be read back; its dimensions
    // remain available.
    auto request = Download("/picture.png", true);
    ASSERT_TRUE(request->texture());
    EXPECT_FALSE(request->texture()->isReadable());
    EXPECT_EQ(request->texture()->width(), 6);
    EXPECT_EQ(request->texture()->height(), 4);
}

TEST_F(WebTextureTest, UndecodableAnswerIsAnErrorAndAMissingOneHasNoTexture) {
    auto bad = Download("/not-a-picture");
    // The transfer itself succeeded with a 200, so the failure is classed as data processing and
    // not as a connection or protocol error.
    EXPECT_EQ(bad->result(), WebRequest::Result::DataProcessingError);
    EXPECT_EQ(bad->error(), "Texture decode failed: not a PNG or JPEG image");
    EXPECT_FALSE(bad->texture());

    auto missing = Download("/missing.png");
    EXPECT_EQ(missing->result(), WebRequest::Result::ProtocolError);
    EXPECT_EQ(missing->responseCode(), 404);
    // The body "no" is not an image either, but the 404 decides the result and no decode error is
    // reported.
    EXPECT_EQ(missing->error(), "");
    EXPECT_FALSE(missing->texture());
}

}  // namespace
