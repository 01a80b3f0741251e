// The byte-stream encodings in both byte orders, strings, positions and out-of-range access.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "net/ReadByteStream.h"
#include "net/WriteByteStream.h"
#include "tests/net/FramePeer.h"

using namespace GameNet;
using Bytes = std::vector<uint8_t>;

namespace {

// The byte order is a process-wide setting, so each test starts from the reset state and calls
// CheckBigLittle when it wants big-endian.
class ByteStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        KestroEngine::Log::SetEcho(false);
        ByteStream::ResetByteOrder();
    }
    void TearDown() override {
        ByteStream::CheckBigLittle();  // the process default once a socket existed
        KestroEngine::Log::SetEcho(true);
    }
};

TEST_F(ByteStreamTest, NumbersFollowTheByteOrderFlag) {
    struct Case {
        bool bigEndian;
        Bytes int16Of258;
        Bytes int32OfValue;
    };
    // The order of the cases matters: CheckBigLittle switches the process to big-endian and the
    // loop never switches back, so host order has to come first. 258 is 1 * 256 + 2, hence {1, 2}
    // in big-endian; the {2, 1} of the first case assumes a little-endian host.
    const Case cases[] = {{false, {2, 1}, {0x04, 0x03, 0x02, 0x01}},
                          {true, {1, 2}, {0x01, 0x02, 0x03, 0x04}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bigEndian ? "big-endian" : "host order");
        if (c.bigEndian) ByteStream::CheckBigLittle();
        Bytes buffer(4);
        EXPECT_EQ(WriteByteStream::WriteInt16(buffer, 258, 0), 2);
        EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 2), c.int16Of258);
        EXPECT_EQ(ReadByteStream::ReadInt16(buffer, 0), 258);
        EXPECT_EQ(WriteByteStream::WriteInt32(buffer, 0x01020304, 0), 4);
        EXPECT_EQ(buffer, c.int32OfValue);
        EXPECT_EQ(ReadByteStream::ReadInt32(buffer, 0), 0x01020304);
        // -1.5 has an exact binary form, so the round trip can be compared with plain equality.
        WriteByteStream::WriteFloat(buffer, -1.5f, 0);
        EXPECT_EQ(ReadByteStream::ReadFloat(buffer, 0), -1.5f);
        WriteByteStream::WriteInt32(buffer, -7, 0);
        EXPECT_EQ(ReadByteStream::ReadInt32(buffer, 0), -7);
    }
}

TEST_F(ByteStreamTest, Int16IsSignedAndTheFrameLengthReadsItUnsigned) {
    ByteStream::CheckBigLittle();
    const Bytes bytes = {0xFF, 0xFE};
    EXPECT_EQ(ReadByteStream::ReadInt16(bytes, 0), -2);
    // The bytes FF FE are 65534 as an unsigned number and 65534 - 65536 = -2 as a signed one. The
    // cast recovers the unsigned value without loss.
    EXPECT_EQ(static_cast<uint16_t>(ReadByteStream::ReadInt16(bytes, 0)), 65534);
}

TEST_F(ByteStreamTest, StringsCarryAnUnsignedByteCount) {
    ByteStream::CheckBigLittle();
    // The filler is not zero, so the two zero bytes checked below must come from the write.
    Bytes buffer(16, 0xAA);
    EXPECT_EQ(WriteByteStream::WriteString(buffer, "", 3), 2);
    EXPECT_EQ(buffer[3], 0);
    EXPECT_EQ(buffer[4], 0);
    int count = 0;
    EXPECT_EQ(ReadByteStream::ReadString(buffer, 3, count), "");
    // The count covers the two-byte length as well as the text: 2 for an empty string, and 2 + 3 =
    // 5 for the accented one below.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(WriteByteStream::WriteString(buffer, "h\xC3\xA9", 0), 5);  // UTF-8 bytes, not characters
    EXPECT_EQ(ReadByteStream::ReadString(buffer, 0, count), "h\xC3\xA9");
    EXPECT_EQ(count, 5);
    // A count above 32767 is still a length.
    Bytes large(2 + 40000, 'x');
    // Taken as a signed 16-bit number, 40000 would read back as -25536.
    EXPECT_EQ(WriteByteStream::WriteString(large, std::string(40000, 'x'), 0), 40002);
    EXPECT_EQ(ReadByteStream::ReadString(large, 0, count).size(), 40000u);
    // More than a 16-bit count holds is refused, not truncated.
    Bytes huge(2 + 70000);
    // Cut to 16 bits, 70000 would become 4464 and the reader would return a shortened string.
    EXPECT_THROW(WriteByteStream::WriteString(huge, std::string(70000, 'y'), 0), std::length_error);
}

TEST_F(ByteStreamTest, InstanceFormsMoveThePositionAndCountFromTheStreamStart) {
    ByteStream::CheckBigLittle();
    Bytes buffer(32);
    WriteByteStream writer(buffer);
    writer.OffSet(10);
    writer.WriteInt32(77);
    writer.WriteString("ab");
    // The ten skipped bytes are not counted: four for the number, two for the string's length and
    // two for its text.
    EXPECT_EQ(writer.GetWriteLength(), 4 + 2 + 2);
    writer.WriteByte(9);
    writer.WriteFloat(2.25f);
    writer.WriteInt16(-300);

    ReadByteStream reader(buffer);
    // Reads must follow the order and types of the writes, since the buffer holds no type
    // information.
    reader.OffSet(10);
    EXPECT_EQ(reader.ReadInt32(), 77);
    EXPECT_EQ(reader.ReadString(), "ab");
    EXPECT_EQ(reader.ReadByte(), 9);
    EXPECT_EQ(reader.ReadFloat(), 2.25f);
    EXPECT_EQ(reader.ReadInt16(), -300);

    Bytes other = {0, 5};
    // Attach also returns the position to the start; otherwise this read would begin beyond the
    // two-byte array.
    reader.Attach(other);
    EXPECT_EQ(reader.ReadInt16(), 5);
}

// A failed number read has moved the reader past it; a failed write or string read moves nothing.
TEST_F(ByteStreamTest, AccessOutsideTheArrayThrows) {
    ByteStream::CheckBigLittle();
    Bytes buffer(5);
    EXPECT_THROW(ReadByteStream::ReadInt32(buffer, 2), std::out_of_range);
    EXPECT_THROW(ReadByteStream::ReadByte(buffer, -1), std::out_of_range);
    // The first byte would fit at index 4 but the second would not, so the whole write is refused.
    EXPECT_THROW(WriteByteStream::WriteInt16(buffer, 1, 4), std::out_of_range);
    EXPECT_EQ(buffer, Bytes(5));          // nothing stored by the failed write
    const Bytes truncated = {0, 9, 'a'};  // says 9 bytes, holds 1
    int count = 0;
    EXPECT_THROW(ReadByteStream::ReadString(truncated, 0, count), std::out_of_range);

    Bytes numbered = {1, 2, 3, 4, 5, 6, 7, 8};
    ReadByteStream reader(numbered);
    reader.OffSet(5);
    EXPECT_THROW(reader.ReadInt32(), std::out_of_range);  // 5..8 is past the end; now at 9
    reader.OffSet(5);
    EXPECT_THROW(reader.ReadFloat(), std::out_of_range);
    // Index 5 is valid, so this read fails only because the failed float read has moved the
    // position to 9.
    EXPECT_THROW(reader.ReadByte(), std::out_of_range);
    reader.OffSet(7);
    EXPECT_THROW(reader.ReadInt16(), std::out_of_range);  // now at 9
    reader.OffSet(6);
    // OffSet sets an absolute position, so earlier failures do not matter: bytes 6 and 7 hold 7
    // and 8, which gives 1800.
    EXPECT_EQ(reader.ReadInt16(), 7 * 256 + 8);
    Bytes cutString = {0, 1, 'a', 0, 9, 'b'};  // "a", then a count of 9 with one byte behind it
    ReadByteStream strings(cutString);
    // Takes three bytes and leaves the position at 3, where the second count begins.
    EXPECT_EQ(strings.ReadString(), "a");
    EXPECT_THROW(strings.ReadString(), std::out_of_range);
    EXPECT_EQ(strings.ReadInt16(), 9);  // still at the count
    WriteByteStream writer(buffer);
    writer.OffSet(4);
    EXPECT_THROW(writer.WriteInt16(7), std::out_of_range);
    // The refused write adds nothing to the length.
    EXPECT_EQ(writer.GetWriteLength(), 0);
}

TEST_F(ByteStreamTest, TheByteOrderIsLoggedOnce) {
    // Tests that ran earlier in the same process have already set the byte order, so the message
    // can appear here only because SetUp has reset it. The second call then has to stay silent.
    NetTest::SharedLog log;
    ByteStream::CheckBigLittle();
    ByteStream::CheckBigLittle();
    EXPECT_EQ(log.Count("Byte Order: "), 1u);
    EXPECT_TRUE(log.Has("Byte Order: 0xdd 0xcc 0xbb 0xaa", KestroEngine::LogType::Log));
    EXPECT_EQ(ByteStream::byteOrder(), 1);
}

}  // namespace
