/*
 * Checks the identity and dependency side of resource packs: hash parsing, the dependency walk,
 * refusal of malformed packs, and storage of a manifest as JSON inside a pack. Pack builds one
 * entry and Diamond assembles five of them into a small graph that several tests reuse. Create and
 * FromJson report a failure through a null result plus an error text, so the tests check the text
 * as well as the refusal. The last test follows a manifest from ToJson through a writer and a
 * loaded pack back to an asset.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/PackHash.h"
#include "engine/assets/PackManifest.h"
#include "engine/assets/ResourcePack.h"
#include "engine/assets/ResourcePackFormat.h"
#include "tests/engine/ResourcePackTestUtil.h"

using namespace KestroEngine;
using KestroTest::Bytes;

namespace {

using Names = std::vector<std::string>;

// Derives the hash and crc from the name, so a test can predict both: Pack("a") has the hash of
// the single byte "a" and a crc of 1. The crc is just the name's length, not a real checksum.
PackManifest::PackInfo Pack(std::string name, Names dependencies = {}, std::string variant = {}) {
    PackManifest::PackInfo info;
    info.hash = PackHash::OfBytes(Bytes(name));
    info.crc = static_cast<uint32_t>(name.size());
    // The name is moved last of the three uses; the hash and crc above still have to read it.
    info.name = std::move(name);
    info.dependencies = std::move(dependencies);
    info.variant = std::move(variant);
    return info;
}

// a -> b, a -> c, b -> d, c -> d (a diamond), e alone; listed in the order a, b, c, d, e.
Ref<PackManifest> Diamond() {
    std::string error;
    // Pack a names c before b, the reverse of their place in the manifest. That is what lets a
    // test tell declared order from manifest order.
    auto manifest = PackManifest::Create(
        {Pack("a", {"c", "b"}), Pack("b", {"d"}), Pack("c", {"d"}), Pack("d"), Pack("e", {}, "hd")}, &error);
    EXPECT_TRUE(manifest) << error;
    return manifest;
}

}  // namespace

TEST(PackHash, Md5HexAndParsing) {
    // RFC 1321 test vectors.
    EXPECT_EQ(PackHash::OfBytes({}).ToString(), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(PackHash::OfBytes(Bytes("message digest")).ToString(), "f96b697d7cb7938d525a2f31aaf161d0");
    // Upper-case digits must parse to the same value as the lower-case text that ToString gives.
    const PackHash hash = PackHash::Parse("F96B697D7CB7938D525A2F31AAF161D0");
    EXPECT_TRUE(hash.isValid());
    EXPECT_EQ(hash, PackHash::OfBytes(Bytes("message digest")));
    // The parser takes exactly 32 hex digits and does not trim. Here 31 digits, a leading g, and a
    // correct hash followed by a carriage return each give an invalid hash instead of an
    // exception.
    for (const char* bad : {"", "f96b697d7cb7938d525a2f31aaf161d", "g96b697d7cb7938d525a2f31aaf161d0",
                            "00000000000000000000000000000000", "f96b697d7cb7938d525a2f31aaf161d0\r"})
        EXPECT_FALSE(PackHash::Parse(bad).isValid()) << bad;
}

TEST(PackManifest, DirectAndAllDependenciesInManifestOrder) {
    auto manifest = Diamond();
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->GetAllPackNames(), (Names{"a", "b", "c", "d", "e"}));
    // Direct dependencies come back as declared, c then b, while the full walk on the next line is
    // sorted into manifest order and reports the shared d once.
    EXPECT_EQ(manifest->GetDirectDependencies("a"), (Names{"c", "b"}));
    EXPECT_EQ(manifest->GetAllDependencies("a"), (Names{"b", "c", "d"})) << "d once, manifest order";
    EXPECT_EQ(manifest->GetAllDependencies("b"), (Names{"d"}));
    EXPECT_TRUE(manifest->GetAllDependencies("d").empty());
    EXPECT_TRUE(manifest->GetAllDependencies("unknown").empty());
    EXPECT_EQ(manifest->GetAllPackNamesWithVariant(), (Names{"e"}));
    EXPECT_EQ(manifest->GetVariant("e"), "hd");
    EXPECT_EQ(manifest->GetPackHash("b"), PackHash::OfBytes(Bytes("b")));
    EXPECT_FALSE(manifest->GetPackHash("unknown").isValid());
    // The value 1 is the length of the name "a", as set by Pack.
    EXPECT_EQ(manifest->GetPackCrc("a"), 1u);
}

TEST(PackManifest, ACycleEndsTheWalkAndNeverListsThePackItself) {
    // The pack builder refuses cycles; a hand-made manifest with one must still not hang or list itself.
    std::string error;
    // The cycle is x to y to z and back to x. Starting at z, the walk meets x, then y, then z
    // again, which has to be dropped; the result is x, y in manifest order.
    auto manifest = PackManifest::Create({Pack("x", {"y"}), Pack("y", {"z"}), Pack("z", {"x"})}, &error);
    ASSERT_TRUE(manifest) << error;
    EXPECT_EQ(manifest->GetAllDependencies("x"), (Names{"y", "z"}));
    EXPECT_EQ(manifest->GetAllDependencies("z"), (Names{"x", "y"}));
}

TEST(PackManifest, RefusesBadPacks) {
    struct Case {
        std::vector<PackManifest::PackInfo> packs;
        const char* expected;
    };
    auto noHash = Pack("a");
    // Pack fills in a hash for whatever name it gets, so the hash must be wiped afterwards to
    // reach this refusal.
    noHash.hash = {};
    // Each entry pairs packs with a fragment of the error they must cause. The name with an
    // embedded null is built with its explicit length of 8, since a plain literal would end at the
    // null and become the harmless name "nul".
    const std::vector<Case> cases = {
        {{Pack("a"), Pack("a")}, "listed twice"},
        {{Pack("a", {"b"})}, "unknown pack \"b\""},
        {{Pack("a", {"a"})}, "depends on itself"},
        {{noHash}, "no valid hash"},
        {{Pack("/etc/passwd")}, "unsafe pack name"},
        {{Pack("assets/../../escape")}, "unsafe pack name"},
        {{Pack("assets\\windows")}, "unsafe pack name"},
        {{Pack(std::string("nul\0byte", 8))}, "unsafe pack name"},
        {{Pack("")}, "unsafe pack name"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(PackManifest::Create(c.packs, &error)) << c.expected;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST(PackManifest, JsonRoundTripAndLoadFromTheManifestPack) {
    auto manifest = Diamond();
    const std::string json = manifest->ToJson();
    std::string error;
    auto again = PackManifest::FromJson(json, &error);
    ASSERT_TRUE(again) << error;
    // Comparing the text, not just the fields, requires ToJson to write equal manifests
    // identically.
    EXPECT_EQ(again->ToJson(), json);
    EXPECT_EQ(again->GetAllDependencies("a"), manifest->GetAllDependencies("a"));

    ResourcePackWriter writer;
    ASSERT_TRUE(
        writer.Add(std::string(PackManifest::kAssetName), std::string(PackManifest::kTypeName), Bytes(json)));
    auto pack = ResourcePack::LoadFromMemory(writer.Build(), "Android");
    ASSERT_TRUE(pack);
    // The manager asks for the asset by its engine name.
    auto loaded = pack->LoadAsset<PackManifest>("AssetBundleManifest");
    ASSERT_TRUE(loaded);
    // The pointers are compared, not the contents: both ways of loading must hand out the same
    // instance for one pack.
    EXPECT_EQ(PackManifest::LoadFromPack(*pack).get(), loaded.get());
    EXPECT_EQ(loaded->GetAllPackNames(), manifest->GetAllPackNames());

    auto empty = ResourcePack::LoadFromMemory(ResourcePackWriter().Build(), "iOS");
    EXPECT_FALSE(PackManifest::LoadFromPack(*empty, &error));
    EXPECT_NE(error.find("Resource pack \"iOS\""), std::string::npos) << error;

    // Valid JSON is not enough. The cases cover an empty object, a version other than 1, a pack
    // without a hash, and crc values just outside 32 unsigned bits: -1 and 4294967296, which is 2
    // to the power 32.
    for (
        const char* bad :
        {"{}", R"({"version": 2, "packs": []})", R"({"version": 1, "packs": [{"name": "a"}]})",
         R"({"version": 1, "packs": [{"name": "a", "hash": "d41d8cd98f00b204e9800998ecf8427e", "crc": -1}]})",
         R"({"version": 1, "packs": [{"name": "a", "hash": "d41d8cd98f00b204e9800998ecf8427e", "crc": 4294967296}]})"})
        EXPECT_FALSE(PackManifest::FromJson(bad, &error)) << bad;
}
