/*
 * Checks how typed assets are decoded from bytes or JSON and how a pack finds, builds and shares
 * them. Helpers write small WAV and Ogg Vorbis files in memory with just enough header for a
 * duration to be read, so the tests can set fields and break one at a time. Other tests put
 * entries in a ResourcePackWriter, load the built pack from memory, and ask it for assets by name
 * and type. The pack builds them with the factories in AssetTypeRegistry; that registry is global,
 * so the test which adds a type resets it at the end.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/AssetTypeRegistry.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Material.h"
#include "engine/assets/ResourcePack.h"
#include "engine/assets/ResourcePackFormat.h"
#include "engine/assets/Shader.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture2D.h"
#include "tests/engine/ResourcePackTestUtil.h"

using namespace KestroEngine;
using KestroTest::Bytes;

namespace {

void Append(std::vector<uint8_t>& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
}
void AppendLe(std::vector<uint8_t>& out, uint64_t value, int bytes) {
    // Lowest byte first, as both WAV and Ogg store numbers: 0x1234 in 2 bytes gives 34 12. The
    // count can be at most 8, the width of value.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// dataBytes is how much data is really written and declaredDataSize what the header claims, so the
// two can disagree. Before the format chunk come a 12-byte RIFF header and a 12-byte LIST chunk,
// which puts "fmt " at offset 24; two bad cases below depend on that offset.
std::vector<uint8_t> Wav(uint16_t format, int channels, uint32_t rate, uint16_t bits, uint32_t dataBytes,
                         uint32_t declaredDataSize, bool withFact = false, uint32_t factSamples = 0) {
    std::vector<uint8_t> out;
    Append(out, "RIFF");
    AppendLe(out, 0, 4);
    Append(out, "WAVE");
    Append(out, "LIST");  // an unrelated chunk of odd size first, padded to even
    AppendLe(out, 3, 4);
    Append(out, "abc");
    out.push_back(0);
    Append(out, "fmt ");
    AppendLe(out, 16, 4);
    AppendLe(out, format, 2);
    AppendLe(out, channels, 2);
    AppendLe(out, rate, 4);
    AppendLe(out, rate * channels * bits / 8, 4);
    AppendLe(out, channels * bits / 8, 2);
    AppendLe(out, bits, 2);
    if (withFact) {
        Append(out, "fact");
        AppendLe(out, 4, 4);
        AppendLe(out, factSamples, 4);
    }
    Append(out, "data");
    AppendLe(out, declaredDataSize, 4);
    out.resize(out.size() + dataBytes);
    return out;
}

// One Ogg page holding whole packets (the lacing values say where each ends).
std::vector<uint8_t> OggPage(uint8_t headerType, uint64_t granule, uint32_t serial, uint32_t sequence,
                             const std::vector<std::vector<uint8_t>>& packets) {
    std::vector<uint8_t> lacing, body;
    for (const auto& packet : packets) {
        // A packet length is written as 255s followed by a smaller value that ends it: 600 becomes
        // 255, 255, 90, and 300 becomes 255, 45. An exact multiple of 255 needs a closing 0, which
        // the push after the loop supplies.
        size_t left = packet.size();
        while (left >= 255) lacing.push_back(255), left -= 255;
        lacing.push_back(static_cast<uint8_t>(left));
        body.insert(body.end(), packet.begin(), packet.end());
    }
    std::vector<uint8_t> out;
    Append(out, "OggS");
    out.push_back(0);
    out.push_back(headerType);
    AppendLe(out, granule, 8);
    AppendLe(out, serial, 4);
    AppendLe(out, sequence, 4);
    AppendLe(out, 0, 4);  // page CRC, not checked by a header parse
    // The count is a single byte, so the packets of one page may use at most 255 lacing values.
    out.push_back(static_cast<uint8_t>(lacing.size()));
    out.insert(out.end(), lacing.begin(), lacing.end());
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::vector<uint8_t> VorbisIdentification(int channels, uint32_t rate) {
    // The packet is 30 bytes: type 1, the tag, version, channels, rate, three bitrates of which
    // only the nominal one is set, the block sizes and the framing bit.
    std::vector<uint8_t> out{1};
    Append(out, "vorbis");
    AppendLe(out, 0, 4);
    out.push_back(static_cast<uint8_t>(channels));
    AppendLe(out, rate, 4);
    AppendLe(out, 0, 4);
    AppendLe(out, 128000, 4);
    AppendLe(out, 0, 4);
    out.push_back(0xb8);
    out.push_back(1);
    return out;
}

std::vector<uint8_t> OggVorbis(int channels, uint32_t rate, uint64_t lastGranule, bool truncateLastPage) {
    // Serial 42 marks the stream that counts; the first page carries the identification packet
    // alone and has the beginning-of-stream flag.
    std::vector<uint8_t> file = OggPage(0x02, 0, 42, 0, {VorbisIdentification(channels, rate)});
    auto append = [&](const std::vector<uint8_t>& page) {
        file.insert(file.end(), page.begin(), page.end());
    };
    // The comment and setup packets carry only their type byte and some text, which is enough as
    // long as the decoder does not read further into them.
    append(OggPage(0x00, 0, 42, 1, {Bytes("\x03vorbis comments"), Bytes("\x05vorbis setup")}));
    append(OggPage(0x00, 44100, 42, 2, {std::vector<uint8_t>(600, 0x11)}));
    append(OggPage(0x00, 99999999, 7, 0, {std::vector<uint8_t>(20, 0x22)}));       // another stream, ignored
    append(OggPage(0x00, ~uint64_t(0), 42, 3, {std::vector<uint8_t>(30, 0x33)}));  // no position on it
    auto last = OggPage(0x04, lastGranule, 42, 4, {std::vector<uint8_t>(300, 0x44)});
    // Takes 10 bytes off the 300-byte body, so the page header still promises more than the file
    // holds.
    if (truncateLastPage) last.resize(last.size() - 10);
    append(last);
    return file;
}

}  // namespace

TEST(ResourcePackAssetTypes, AudioClipReadsWavHeaders) {
    std::string error;
    // Two channels of 16 bits make 4 bytes per frame, so 22050 * 4 bytes are 22050 samples per
    // channel, one second at this rate.
    auto pcm = AudioClip::Decode(Wav(1, 2, 22050, 16, 22050 * 4, 22050 * 4), &error);
    ASSERT_TRUE(pcm) << error;
    EXPECT_EQ(pcm->channels(), 2);
    EXPECT_EQ(pcm->frequency(), 22050);
    EXPECT_EQ(pcm->samples(), 22050);
    EXPECT_FLOAT_EQ(pcm->length(), 1.0f);
    EXPECT_EQ(pcm->format(), AudioFormat::Wav);

    // A streamed recording leaves the data size at its maximum: the bytes that are there count.
    auto streamed = AudioClip::Decode(Wav(1, 1, 8000, 8, 4000, 0xffffffff), &error);
    ASSERT_TRUE(streamed) << error;
    EXPECT_FLOAT_EQ(streamed->length(), 0.5f);

    // Compressed formats count samples in the fact chunk.
    auto adpcm = AudioClip::Decode(Wav(2, 1, 16000, 16, 100, 100, true, 32000), &error);
    ASSERT_TRUE(adpcm) << error;
    EXPECT_FLOAT_EQ(adpcm->length(), 2.0f);

    struct Bad {
        const char* label;
        std::vector<uint8_t> bytes;
        const char* expected;
    };
    auto noFormat = Wav(1, 1, 8000, 8, 10, 10);
    auto truncated = Wav(1, 1, 8000, 8, 0, 0);
    // The format body starts at offset 32 and is 16 bytes long, so cutting the file at 40 leaves
    // half of it.
    truncated.resize(40);
    // Renames the "fmt " chunk at offset 24, so the decoder meets the data without having seen a
    // format.
    std::memcpy(noFormat.data() + 24, "junk", 4);
    const std::vector<Bad> bad = {
        {"RIFF but not WAVE", Bytes("RIFF....AVI "), "not a RIFF/WAVE"},
        {"zero channels", Wav(1, 0, 8000, 8, 10, 10), "0 channels"},
        {"zero rate", Wav(1, 1, 0, 8, 10, 10), "at 0 Hz"},
        {"no format chunk", noFormat, "no format chunk"},
        {"truncated in the format chunk", truncated, "chunk \"fmt \" runs past the end"},
    };
    for (const Bad& b : bad) {
        EXPECT_FALSE(AudioClip::Decode(b.bytes, &error)) << b.label;
        EXPECT_NE(error.find(b.expected), std::string::npos) << b.label << ": " << error;
    }
}

TEST(ResourcePackAssetTypes, AudioClipReadsOggVorbisHeaders) {
    std::string error;
    // 88200 comes from the last page of serial 42. The 99999999 on the other stream and the
    // all-ones position must both be passed over.
    auto clip = AudioClip::Decode(OggVorbis(2, 44100, 88200, false), &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->format(), AudioFormat::OggVorbis);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_EQ(clip->samples(), 88200);
    EXPECT_FLOAT_EQ(clip->length(), 2.0f);

    auto truncated = AudioClip::Decode(OggVorbis(1, 44100, 88200, true), &error);
    ASSERT_TRUE(truncated) << error;
    EXPECT_EQ(truncated->samples(), 44100) << "counts up to the last whole page";

    auto opus = OggVorbis(2, 48000, 100, false);
    // The page header is 27 bytes plus one lacing byte and the packet starts with its type, which
    // puts the tag at offset 29. Only those 6 bytes change.
    std::memcpy(opus.data() + 29, "opus!!", 6);
    EXPECT_FALSE(AudioClip::Decode(opus, &error));
    EXPECT_NE(error.find("not Vorbis"), std::string::npos) << error;
    auto noChannels = OggVorbis(0, 48000, 100, false);
    EXPECT_FALSE(AudioClip::Decode(noChannels, &error));
    EXPECT_FALSE(AudioClip::Decode(Bytes("OggS"), &error));
    EXPECT_FALSE(AudioClip::Decode(Bytes("ID3 mp3"), &error));
    EXPECT_NE(error.find("not a WAV or Ogg Vorbis"), std::string::npos);
}

TEST(ResourcePackAssetTypes, MaterialAndShaderFromJson) {
    std::string error;
    auto material = Material::FromJson(
        R"({"shader": "UI/Default", "renderQueue": 3000,
            "properties": {"_Color": [1, 0.5, 0.25, 1], "_Cutoff": 0.3, "_MainTex": "hero_diffuse"}})",
        &error);
    ASSERT_TRUE(material) << error;
    EXPECT_EQ(material->shaderName(), "UI/Default");
    EXPECT_EQ(material->shader().get(), Shader::Find("UI/Default").get()) << "one shader object per name";
    EXPECT_EQ(material->renderQueue(), 3000);
    EXPECT_EQ(material->color(), Color(1, 0.5f, 0.25f, 1));
    EXPECT_FLOAT_EQ(material->GetFloat("_Cutoff"), 0.3f);
    EXPECT_EQ(material->GetTextureName("_MainTex"), "hero_diffuse");
    EXPECT_FLOAT_EQ(material->GetFloat("_Missing"), 0.0f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Color"), 0.0f) << "a vector is not read as a number";

    auto copy = material->Clone();
    copy->SetFloat("_Cutoff", 0.9f);
    // The texture slot accepts an object that is not a texture, so a TextAsset can serve; its name
    // then replaces hero_diffuse in the copy.
    auto texture = TextAsset::Create("stand-in", "");
    copy->setMainTexture(texture);
    EXPECT_FLOAT_EQ(material->GetFloat("_Cutoff"), 0.3f) << "the copy is separate";
    EXPECT_EQ(copy->mainTexture().get(), texture.get());
    EXPECT_EQ(copy->GetTextureName("_MainTex"), "stand-in");

    // In turn: not an object, no shader, a vector of two numbers, a boolean property, and a render
    // queue given as a string.
    for (const char* bad :
         {"[]", R"({"properties": {}})", R"({"shader": "S", "properties": {"_V": [1, 2]}})",
          R"({"shader": "S", "properties": {"_B": true}})", R"({"shader": "S", "renderQueue": "x"})"})
        EXPECT_FALSE(Material::FromJson(bad, &error)) << bad;

    auto shader = Shader::FromJson(R"({"name": "Custom/Water", "properties": ["_WaveSpeed"]})", &error);
    ASSERT_TRUE(shader) << error;
    EXPECT_EQ(shader->name(), "Custom/Water");
    EXPECT_TRUE(shader->HasProperty("_WaveSpeed"));
    EXPECT_FALSE(Shader::FromJson(R"({"name": ""})", &error));
    EXPECT_FALSE(Shader::Find(""));
}

TEST(ResourcePackAssetTypes, PacksBuildRegisteredTypesAndRefuseUnknownOnes) {
    AssetTypeRegistry::Register("Blob", "TextAsset",
                                [](const AssetSource& source, std::string& error) -> Ref<Object> {
                                    if (source.bytes.size() < 2) {
                                        error = "too short";
                                        return {};
                                    }
                                    return MakeRef<TextAsset>(source.bytes);
                                });
    EXPECT_TRUE(AssetTypeRegistry::IsA("Blob", "TextAsset"));
    EXPECT_TRUE(AssetTypeRegistry::IsA("Blob", ""));
    EXPECT_FALSE(AssetTypeRegistry::IsA("TextAsset", "Blob"));

    ResourcePackWriter writer;
    ASSERT_TRUE(writer.Add("blob.bin", "Blob", Bytes("blob!")));
    // The writer accepts this and the unknown type below; both are refused only when the asset is
    // asked for.
    ASSERT_TRUE(writer.Add("short.bin", "Blob", Bytes("b")));
    ASSERT_TRUE(writer.Add("mystery.bin", "Mystery", Bytes("?")));
    ASSERT_TRUE(writer.Add("music.wav", "AudioClip", Wav(1, 1, 8000, 8, 8000, 8000)));
    ASSERT_TRUE(writer.Add("water.mat", "Material", Bytes(R"({"shader": "Custom/Water"})")));
    auto pack = ResourcePack::LoadFromMemory(writer.Build(), "types");
    ASSERT_TRUE(pack);

    std::string error;
    EXPECT_TRUE(pack->LoadAsset("blob", "TextAsset", &error)) << "a derived type answers its base: " << error;
    EXPECT_FALSE(pack->LoadAsset("short", "Blob", &error));
    EXPECT_NE(error.find("is not a valid Blob: too short"), std::string::npos) << error;
    EXPECT_FALSE(pack->LoadAsset("mystery", {}, &error));
    EXPECT_NE(error.find("has the unknown type Mystery"), std::string::npos) << error;
    auto clip = pack->LoadAsset<AudioClip>("music");
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    EXPECT_EQ(clip->name(), "music");
    auto material = pack->LoadAsset<Material>("water");
    ASSERT_TRUE(material);
    EXPECT_EQ(material->shaderName(), "Custom/Water");

    // The registry outlives the test, so Blob has to be taken out again.
    AssetTypeRegistry::ResetToBuiltins();
    EXPECT_FALSE(AssetTypeRegistry::Find("Blob"));
    EXPECT_TRUE(AssetTypeRegistry::Find("TextAsset"));
}

TEST(ResourcePackAssetTypes, SpritesAndAtlasesFindTheirTextureInThePack) {
    auto texture = Texture2D::Create(64, 32);
    texture->SetPixel(1, 1, {255, 0, 0, 255});
    std::string error;
    // Real PNG bytes are needed, since the pack decodes the entry; the red pixel at (1, 1) shows
    // later that the image survived.
    const auto png = texture->EncodeToPNG(&error);
    ASSERT_FALSE(png.empty()) << error;

    ResourcePackWriter writer;
    ASSERT_TRUE(writer.Add("assets/ui/atlas/common/common.png", "Texture2D", png));
    // The pivot is given as a fraction of the rect and comes out in pixels: (0, 1) of 32 x 16
    // becomes (0, 16).
    ASSERT_TRUE(writer.Add("assets/ui/atlas/common/btn_ok.sprite", "Sprite",
                           Bytes(R"({"texture": "common", "rect": [0, 0, 32, 16], "pivot": [0, 1],
                                     "border": [4, 4, 4, 4], "pixelsPerUnit": 50})")));
    // Runs over the right edge: 40 + 32 = 72 in a texture 64 wide.
    ASSERT_TRUE(writer.Add("assets/ui/atlas/common/too_big.sprite", "Sprite",
                           Bytes(R"({"texture": "common", "rect": [40, 0, 32, 16]})")));
    ASSERT_TRUE(writer.Add("assets/ui/atlas/common/elsewhere.sprite", "Sprite",
                           Bytes(R"({"texture": "other_pack_texture", "rect": [0, 0, 8, 8]})")));
    ASSERT_TRUE(
        writer.Add("assets/ui/atlas/common/common.spriteatlas", "SpriteAtlas",
                   Bytes(R"({"texture": "common", "sprites": [{"name": "Icon", "rect": [32, 0, 32, 32]},
                                     {"name": "bar", "rect": [0, 16, 64, 16], "border": [8, 0, 8, 0]}]})")));
    auto pack = ResourcePack::LoadFromMemory(writer.Build(), "assets/ui/atlas/common.kestro3d");
    ASSERT_TRUE(pack);

    auto sprite = pack->LoadAsset<Sprite>("btn_ok", &error);
    ASSERT_TRUE(sprite) << error;
    EXPECT_EQ(sprite->name(), "btn_ok");
    ASSERT_TRUE(sprite->texture());
    EXPECT_EQ(sprite->texture().get(), pack->LoadAsset("common", "Texture2D").get())
        << "the pack's one texture";
    EXPECT_EQ(sprite->texture()->GetPixel(1, 1), (Texture2D::Pixel{255, 0, 0, 255}));
    EXPECT_EQ(sprite->rect(), Rect(0, 0, 32, 16));
    EXPECT_EQ(sprite->pivot(), Vector2(0, 16));
    EXPECT_EQ(sprite->border(), Vector4(4, 4, 4, 4));
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), 50.0f);

    EXPECT_FALSE(pack->LoadAsset<Sprite>("too_big", &error));
    EXPECT_NE(error.find("outside the 64x32 texture"), std::string::npos) << error;
    // A texture the pack lacks is not an error: the sprite loads without one and keeps the name.
    auto elsewhere = pack->LoadAsset<Sprite>("elsewhere", &error);
    ASSERT_TRUE(elsewhere) << error;
    EXPECT_FALSE(elsewhere->texture());
    EXPECT_EQ(elsewhere->textureName(), "other_pack_texture");

    // The PNG is named common too, so the requested type decides which entry answers.
    auto atlas = pack->LoadAsset<SpriteAtlas>("common", &error);
    ASSERT_TRUE(atlas) << error;
    EXPECT_EQ(atlas->spriteCount(), 2);
    ASSERT_TRUE(atlas->GetSprite("Icon"));
    EXPECT_EQ(atlas->GetSprite("Icon")->texture().get(), sprite->texture().get());
    EXPECT_EQ(atlas->GetSprite("bar")->border(), Vector4(8, 0, 8, 0));
    EXPECT_FALSE(atlas->GetSprite("missing"));
    EXPECT_FALSE(SpriteAtlas::FromJson(R"({"sprites": [{"name": "a", "rect": [0, 0, 1, 1]},
                                                        {"name": "a", "rect": [0, 0, 1, 1]}]})",
                                       {}, &error));
    EXPECT_NE(error.find("two sprites are named \"a\""), std::string::npos);

    auto loadedTexture = sprite->texture();
    // Passing true also destroys what was loaded, and references still held then test as empty.
    pack->Unload(true);
    EXPECT_FALSE(sprite);
    EXPECT_FALSE(loadedTexture) << "the texture came from the pack too";
}
