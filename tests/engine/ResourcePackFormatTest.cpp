/*
 * Checks the byte layout of a resource pack from both sides: packs are built in memory with
 * ResourcePackWriter, then read back through ResourcePackFormat or opened through ResourcePack.
 * The helpers produce predictable content and patch little-endian numbers at chosen places, and
 * FieldsOfEntry walks the index to find those places. The layout assumed is header, then index,
 * then data, so a format change must be mirrored in FieldsOfEntry and in the fixed header
 * positions used by the corruption cases.
 */
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

#include "engine/assets/ResourcePack.h"
#include "engine/assets/ResourcePackFormat.h"
#include "engine/assets/TextAsset.h"
#include "tests/engine/ResourcePackTestUtil.h"

using namespace KestroEngine;
using KestroTest::Bytes;

namespace {

const std::string kPackName = "assets/test.kestro3d";

std::string Repeated(std::string_view piece, size_t times) {
    std::string out;
    for (size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// Keeps the top byte of each step of a linear congruential generator, as its low bits repeat after
// short cycles. The same seed gives the same bytes on each run, with practically no repeats for
// LZ4 to exploit, which the Auto check below relies on.
std::vector<uint8_t> Noise(size_t size, uint32_t seed) {
    std::vector<uint8_t> out(size);
    for (auto& b : out) b = static_cast<uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24);
    return out;
}

// Writes the low byte first, so 0x0102 becomes 02 01 and six zeros. The vector is not grown, so at
// + 8 must not exceed its size.
void PutU64(std::vector<uint8_t>& file, size_t at, uint64_t value) {
    for (int i = 0; i < 8; ++i) file[at + i] = static_cast<uint8_t>(value >> (8 * i));
}
void PutU32(std::vector<uint8_t>& file, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Where the fields of an index entry sit, for the corruption cases.
struct EntryFields {
    // Positions within the pack file, not the values stored there. The flags byte has no member of
    // its own and is reached as crc + 4.
    size_t offset, size, uncompressedSize, crc;
};
// Entries vary in length, so the walk starts at the first and steps over each one until it reaches
// index. The file must be intact and the entry must exist, since nothing else ends the loop.
EntryFields FieldsOfEntry(const std::vector<uint8_t>& file, size_t index) {
    size_t at = kPackHeaderSize;
    for (size_t i = 0;; ++i) {
        // Lengths are 16-bit, low byte first. For "a.txt" of type TextAsset behind the 24-byte
        // header, 24 + 2 + 5 + 2 + 9 puts the offset field at 42 and the crc field at 66.
        const size_t nameLength = file[at] | file[at + 1] << 8;
        at += 2 + nameLength;
        const size_t typeLength = file[at] | file[at + 1] << 8;
        at += 2 + typeLength;
        if (i == index) return {at, at + 8, at + 16, at + 24};
        // Three 64-bit numbers, the 32-bit CRC and the flags byte make 29 bytes, so an entry with
        // its offset field at 42 is followed by one that begins at 71.
        at += 8 * 3 + 4 + 1;
    }
}

// "a.txt" stored, "b.txt" compressed with LZ4.
std::vector<uint8_t> TwoAssetPack() {
    // Both compression modes are given outright, because the corruption cases need one entry of
    // each kind whatever Auto would pick.
    ResourcePackWriter writer;
    EXPECT_TRUE(
        writer.Add("a.txt", "TextAsset", Bytes("plain bytes"), ResourcePackWriter::Compression::Store));
    EXPECT_TRUE(writer.Add("b.txt", "TextAsset", Bytes(Repeated("compress me ", 200)),
                           ResourcePackWriter::Compression::Lz4));
    return writer.Build();
}

}  // namespace

TEST(ResourcePackFormat, RoundTripsStoredAndCompressedEntries) {
    const std::string longText = Repeated("kestro pack ", 5000);
    const std::vector<uint8_t> noise = Noise(4096, 7);
    ResourcePackWriter writer;
    ASSERT_TRUE(writer.Add("assets/z/long.txt", "TextAsset", Bytes(longText)));
    ASSERT_TRUE(writer.Add("assets/a/noise.bytes", "TextAsset", noise));
    ASSERT_TRUE(writer.Add("assets/m/empty.txt", "TextAsset", {}));
    ASSERT_TRUE(writer.Add("assets/m/forced.txt", "TextAsset", noise, ResourcePackWriter::Compression::Lz4));
    const auto file = writer.Build();

    std::string error;
    const auto entries = ResourcePackFormat::ReadIndex(file, kPackName, &error);
    ASSERT_TRUE(entries) << error;
    ASSERT_EQ(entries->size(), 4u);
    EXPECT_EQ((*entries)[0].name, "assets/a/noise.bytes");
    EXPECT_FALSE((*entries)[0].lz4) << "incompressible bytes stay stored under Auto";
    EXPECT_EQ((*entries)[1].name, "assets/m/empty.txt");
    EXPECT_TRUE((*entries)[2].lz4) << "Lz4 is kept even when it does not pay";
    EXPECT_TRUE((*entries)[3].lz4);
    // The text is 60000 bytes long, so its compressed form must stay below 6000.
    EXPECT_LT((*entries)[3].size, longText.size() / 10);

    // Follows the sorted order of the index, not the order of the Add calls.
    const std::vector<std::vector<uint8_t>> expected = {noise, {}, noise, Bytes(longText)};
    for (size_t i = 0; i < entries->size(); ++i) {
        const PackEntry& entry = (*entries)[i];
        // The CRC covers the bytes as they lie in the file, so for an LZ4 entry it is taken over
        // the compressed form.
        EXPECT_EQ(entry.crc, uint32_t(crc32_z(0, file.data() + entry.offset, entry.size)));
        std::vector<uint8_t> scratch;
        std::span<const uint8_t> bytes;
        ASSERT_TRUE(ResourcePackFormat::ReadEntry(file, entry, kPackName, scratch, bytes, &error)) << error;
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), expected[i]) << entry.name;
    }
}

TEST(ResourcePackFormat, WriterIsDeterministicAndRefusesBadNames) {
    // The same three assets go in forwards and backwards, and the results must match byte for
    // byte, so the order of Add calls cannot show in the file.
    auto build = [](bool reversed) {
        ResourcePackWriter writer;
        std::vector<std::string> names = {"assets/b.txt", "assets/a.txt", "assets/c/d.txt"};
        if (reversed) std::reverse(names.begin(), names.end());
        for (const auto& name : names) EXPECT_TRUE(writer.Add(name, "TextAsset", Bytes(Repeated(name, 50))));
        return writer.Build();
    };
    EXPECT_EQ(build(false), build(true));

    ResourcePackWriter writer;
    std::string error;
    for (const char* bad : {"", "Assets/Upper.txt", "assets\\back.txt", "tab\there"})
        EXPECT_FALSE(writer.Add(bad, "TextAsset", {}, ResourcePackWriter::Compression::Auto, &error)) << bad;
    EXPECT_FALSE(writer.Add("ok.txt", "Bad Type", {}, ResourcePackWriter::Compression::Auto, &error));
    // The refusal just above must not have reserved the name, or this Add would fail as a
    // duplicate.
    EXPECT_TRUE(writer.Add("ok.txt", "TextAsset", {}));
    EXPECT_FALSE(writer.Add("ok.txt", "TextAsset", {}, ResourcePackWriter::Compression::Auto, &error));
    EXPECT_NE(error.find("twice"), std::string::npos);
}

TEST(ResourcePackFormat, SignatureTest) {
    const auto file = TwoAssetPack();
    EXPECT_TRUE(ResourcePackFormat::HasSignature(file));
    EXPECT_FALSE(ResourcePackFormat::HasSignature(std::span(file).first(7)));
    std::vector<uint8_t> noZero(file.begin(), file.begin() + 8);
    // The eighth byte is part of the signature too, so changing it alone must be enough to fail.
    noZero[7] = 'x';
    EXPECT_FALSE(ResourcePackFormat::HasSignature(noZero));
}

// Every corruption is an error text that names the pack, at open or at the asset read that meets it.
TEST(ResourcePackFormat, CorruptionsGiveErrorsNamingThePack) {
    const auto good = TwoAssetPack();
    const auto storedEntry = FieldsOfEntry(good, 0);
    const auto lz4Entry = FieldsOfEntry(good, 1);
    // The index size is the 64-bit number at byte 16 of the header, and the asset data begins
    // right behind the index.
    const uint64_t dataStart = [&] {
        uint64_t indexSize = 0;
        std::memcpy(&indexSize, good.data() + 16, 8);
        return kPackHeaderSize + indexSize;
    }();

    // Open means that loading the pack must fail. Asset means that the pack opens and the damage
    // shows only when the asset is read, because opening checks neither CRCs nor LZ4 streams.
    enum class Stage { Open, Asset };
    struct Case {
        const char* label;
        std::function<void(std::vector<uint8_t>&)> corrupt;
        Stage stage;
        const char* expected;
    };
    // Some values aim at one particular check. A size of all ones would wrap round to a small
    // number if it were simply added to the offset, and 99 disagrees with the 11 stored bytes of
    // a.txt.
    const std::vector<Case> cases = {
        {"empty file", [](auto& f) { f.clear(); }, Stage::Open, "shorter than its 24-byte header"},
        {"truncated in signature", [](auto& f) { f.resize(5); }, Stage::Open, "shorter than its"},
        {"truncated in header", [](auto& f) { f.resize(20); }, Stage::Open, "shorter than its"},
        {"truncated in index", [](auto& f) { f.resize(kPackHeaderSize + 10); }, Stage::Open,
         "runs past the end"},
        {"truncated in data", [&](auto& f) { f.resize(dataStart + 3); }, Stage::Open,
         "outside the data area"},
        {"last byte cut", [](auto& f) { f.pop_back(); }, Stage::Open, "outside the data area"},
        {"wrong signature", [](auto& f) { f[1] = 'X'; }, Stage::Open, "bad signature"},
        {"wrong version", [](auto& f) { PutU32(f, 8, 2); }, Stage::Open, "unsupported format version 2"},
        {"index size past end", [](auto& f) { PutU64(f, 16, 1ull << 40); }, Stage::Open, "runs past the end"},
        {"too many assets", [](auto& f) { PutU32(f, 12, 1000); }, Stage::Open, "claims 1000 assets"},
        {"asset offset past end", [&](auto& f) { PutU64(f, storedEntry.offset, f.size() + 1); }, Stage::Open,
         "outside the data area"},
        {"asset offset into header", [&](auto& f) { PutU64(f, storedEntry.offset, 0); }, Stage::Open,
         "outside the data area"},
        {"asset size overflows", [&](auto& f) { PutU64(f, storedEntry.size, ~uint64_t(0)); }, Stage::Open,
         "outside the data area"},
        {"stored sizes disagree", [&](auto& f) { PutU64(f, storedEntry.uncompressedSize, 99); }, Stage::Open,
         "uncompressed size 99"},
        {"LZ4 claims too much", [&](auto& f) { PutU64(f, lz4Entry.uncompressedSize, 1ull << 30); },
         Stage::Open, "claims 1073741824 bytes"},
        {"unknown flag", [&](auto& f) { f[storedEntry.crc + 4] = 0x80; }, Stage::Open, "unknown flags"},
        {"name with upper case", [](auto& f) { f[kPackHeaderSize + 2] = 'A'; }, Stage::Open,
         "invalid asset name"},
        {"CRC mismatch", [&](auto& f) { f[dataStart] ^= 0xff; }, Stage::Asset, "fails its CRC check"},
        {"LZ4 garbage",
         [&](auto& f) {
             uint64_t offset = 0, size = 0;
             std::memcpy(&offset, f.data() + lz4Entry.offset, 8);
             std::memcpy(&size, f.data() + lz4Entry.size, 8);
             for (uint64_t i = 0; i < size; ++i) f[offset + i] = 0xf0;
             // Without a matching CRC the read would stop at the CRC check and never reach the LZ4
             // decoder.
             PutU32(f, lz4Entry.crc, uint32_t(crc32_z(0, f.data() + offset, size)));
         },
         Stage::Asset, "corrupt LZ4 data"},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto file = good;
        c.corrupt(file);
        // The capture spans both stages, so the last check fails if opening and loading together
        // log more than the one error.
        KestroTest::ErrorLogCapture log;
        std::string error;
        auto pack = ResourcePack::LoadFromMemory(file, kPackName, &error);
        if (c.stage == Stage::Open) {
            EXPECT_FALSE(pack);
        } else {
            ASSERT_TRUE(pack) << error;
            // The flipped byte is the first of the data area, which belongs to a.txt, while the
            // LZ4 garbage lies in b.txt.
            const std::string asset = c.label == std::string("CRC mismatch") ? "a.txt" : "b.txt";
            EXPECT_FALSE(pack->LoadAsset(asset, "TextAsset", &error));
        }
        EXPECT_NE(error.find("Resource pack \"" + kPackName + "\""), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(log.errors(), std::vector<std::string>{error}) << "logged once, as returned";
    }
}

TEST(ResourcePackFormat, IndexMustBeSortedAndUnique) {
    auto file = TwoAssetPack();
    // Swapping the first letters of "a.txt" and "b.txt" puts "b" before "a".
    const size_t firstName = kPackHeaderSize + 2;
    // Steps over the first entry's CRC, its flags byte and the next name length: 66 + 4 + 1 + 2
    // gives 73.
    const size_t secondName = FieldsOfEntry(file, 0).crc + 4 + 1 + 2;
    std::swap(file[firstName], file[secondName]);
    std::string error;
    EXPECT_FALSE(ResourcePack::LoadFromMemory(file, kPackName, &error));
    EXPECT_NE(error.find("not sorted"), std::string::npos) << error;

    // Both names are now "a.txt", so the index is no longer out of order but holds a duplicate,
    // which has its own message.
    file[firstName] = file[secondName] = 'a';
    EXPECT_FALSE(ResourcePack::LoadFromMemory(file, kPackName, &error));
    EXPECT_NE(error.find("listed twice"), std::string::npos) << error;
}
