// Data blocks: header checks, unpacking, inflation results, relocation.
#include <zlib.h>

#include <cstring>

#include "loader_fixture.h"
#include "fs/datablock.h"
#include "fs/datablock_pack.h"
#include "core/heap.h"

namespace {

// Copies the header out with memcpy because the bytes of a vector carry no alignment promise for
// the struct. The block must hold at least sizeof h bytes, and edits to the copy count only after
// setHeader writes it back.
DataChunkHeader headerOf(const std::vector<uint8_t> &block)
{
    DataChunkHeader h;
    std::memcpy(&h, block.data(), sizeof h);
    return h;
}

void setHeader(std::vector<uint8_t> *block, const DataChunkHeader &h)
{
    std::memcpy(block->data(), &h, sizeof h);
}

class DataBlock : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The heap comes up before any test runs because fsChunkUnpackAlloc and lowCopy allocate
        // from it.
        testHeapInit();
        // The - 1 leaves out the string's terminating zero. testSchedule expands the same bytes
        // with the same length, so the installed key and the packing schedule agree.
        ASSERT_TRUE(fsCipherSetKey(reinterpret_cast<const uint8_t *>(kTestKey),
                                   sizeof kTestKey - 1));
    }
};

TEST_F(DataBlock, StoredBlockYieldsExactlyItsStoredBytes)
{
    std::vector<uint8_t> content = testPattern(1000, 1);
    std::vector<uint8_t> block = testBlock(content, false, false);
    DataChunkHeader h = headerOf(block);
    h.unpackedSize = 0xdeadbeef;   // ignored for stored blocks
    h.method = 7;                  // any method other than 1 is stored
    setHeader(&block, h);
    // The size passed in now exceeds the block by 2048 bytes, yet the result must still be 1000:
    // it follows storedSize, not the byte count or the unpackedSize field.
    block.resize(block.size() + 2048, 0xee);   // sector padding after the payload
    void *out = fsChunkUnpackAlloc(block.data(), uint32_t(block.size()));
    ASSERT_NE(nullptr, out);
    EXPECT_EQ(1000u, fsChunkResultSize(block.data()));
    EXPECT_EQ(0, std::memcmp(out, content.data(), content.size()));
    memFree(out);
}

TEST_F(DataBlock, ZlibRoundTripAndDamagedStreamsFail)
{
    std::vector<uint8_t> content = testPattern(50000, 2);
    std::vector<uint8_t> block = testBlock(content, true, false);
    // Makes sure the packer really compressed; the repeated runs in testPattern make that
    // possible.
    ASSERT_LT(block.size(), content.size());
    void *out = fsChunkUnpackAlloc(block.data(), uint32_t(block.size()));
    ASSERT_NE(nullptr, out);
    EXPECT_EQ(0, std::memcmp(out, content.data(), content.size()));
    memFree(out);

    // Taken after the good result is freed, so the comparison at the end sees only what the
    // failing unpacks leave behind.
    const uint32_t live = memAreaLiveCount(MEMMAN_TEMP);
    struct Case {
        const char *what;
        // A lambda without captures converts to a plain function pointer, which lets each case
        // carry its own edit in the table. The flipped byte sits at 32 plus a third of the size:
        // past the header, and inside any block longer than 48 bytes.
        void (*damage)(std::vector<uint8_t> *b);
    } cases[] = {
        {"truncated stream",
         [](std::vector<uint8_t> *b) {
             DataChunkHeader h = headerOf(*b);
             // Half the stored size still fits the bytes present, so the header check has nothing
             // to object to and the failure has to come from inflation running out of input.
             h.storedSize /= 2;
             setHeader(b, h);
         }},
        {"flipped byte",
         [](std::vector<uint8_t> *b) { (*b)[32 + b->size() / 3] ^= 0x55; }},
        {"content shorter than declared",
         [](std::vector<uint8_t> *b) {
             DataChunkHeader h = headerOf(*b);
             // The stream ends after 50000 bytes while the header now promises 50001.
             h.unpackedSize += 1;
             setHeader(b, h);
         }},
        {"content longer than declared",
         [](std::vector<uint8_t> *b) {
             DataChunkHeader h = headerOf(*b);
             // The header now promises 49999 bytes, one fewer than the stream produces, so
             // inflation must stop at the limit and report failure.
             h.unpackedSize -= 1;
             setHeader(b, h);
         }},
    };
    for (const Case &c : cases) {
        // Each case damages a fresh copy, so the edits do not add up.
        std::vector<uint8_t> bad = block;
        c.damage(&bad);
        EXPECT_EQ(nullptr, fsChunkUnpackAlloc(bad.data(), uint32_t(bad.size()))) << c.what;
        DataChunkHeader h = headerOf(bad);
        // Sized from the damaged header, so the buffer is exactly as large as the limit given to
        // fsInflate.
        std::vector<uint8_t> dst(h.unpackedSize);
        EXPECT_NE(0, fsInflate(bad.data() + 32, dst.data(), h.storedSize, h.unpackedSize))
            << c.what;
    }
    EXPECT_EQ(live, memAreaLiveCount(MEMMAN_TEMP)) << "a failed unpack leaves nothing allocated";
}

TEST_F(DataBlock, InflateResultCodes)
{
    std::vector<uint8_t> content = testPattern(300, 4);
    std::vector<uint8_t> block = testBlock(content, true, false);
    uint32_t stored = headerOf(block).storedSize;
    std::vector<uint8_t> dst(300);
    // The output limit equals the content size, so the stream can finish in a single call.
    EXPECT_EQ(Z_OK, fsInflate(block.data() + 32, dst.data(), stored, 300));
    // Output too small to finish in one call: Z_OK of zlib becomes Z_BUF_ERROR.
    EXPECT_EQ(Z_BUF_ERROR, fsInflate(block.data() + 32, dst.data(), stored, 100));
    // fsInflateTo and fsInflateAlloc report failure as a null pointer, unlike fsInflate with its
    // zlib code. Empty input and a null source both count as failures.
    EXPECT_EQ(nullptr, fsInflateTo(block.data() + 32, dst.data(), 0, 300));
    EXPECT_EQ(nullptr, fsInflateAlloc(nullptr, stored, 300));
}

TEST_F(DataBlock, HeaderSizesAreCheckedAgainstTheBytesPresent)
{
    std::vector<uint8_t> block = testBlock(testPattern(100, 5), true, false);
    // Real length of the block; a payload of n - 32 bytes fills it exactly, while n - 31 claims
    // one byte more than is there.
    uint32_t n = uint32_t(block.size());
    struct Case {
        // Byte count told to the functions, independent of the vector's real size: 31 is one short
        // of the 32-byte header even though the buffer is longer.
        uint32_t bytes;
        uint8_t method;
        // The stored value 0xffffffe0 is 2^32 - 32, so adding the header in 32 bits gives 0, which
        // would pass for a tiny block. The check must not be fooled by that sum.
        uint32_t stored, unpacked;
        int32_t expect;
    } cases[] = {
        {31, 1, 10, 10, FS_CHUNK_ERR_SHORT},
        {n, 1, n - 32, 100, FS_CHUNK_OK},
        {n, 1, n - 31, 100, FS_CHUNK_ERR_STORED},
        {n, 1, 0xffffffe0u, 100, FS_CHUNK_ERR_STORED},   // 32 + stored wraps in 32 bits
        {n, 1, n - 32, 0, FS_CHUNK_ERR_UNPACKED},
        {n, 1, n - 32, FS_UNPACK_MAX + 1, FS_CHUNK_ERR_UNPACKED},
        {n, 0, n - 32, 0xffffffffu, FS_CHUNK_OK},        // stored: the field is not read
    };
    for (const Case &c : cases) {
        std::vector<uint8_t> b = block;
        DataChunkHeader h = headerOf(b);
        h.method = c.method;
        h.storedSize = c.stored;
        h.unpackedSize = c.unpacked;
        setHeader(&b, h);
        EXPECT_EQ(c.expect, fsChunkCheck(b.data(), c.bytes))
            << "stored " << c.stored << " unpacked " << c.unpacked;
        // Unpacking and deciphering must refuse whatever fsChunkCheck refuses, so a caller who
        // skips the check gets an error and not an access outside the block.
        if (c.expect != FS_CHUNK_OK) {
            EXPECT_EQ(nullptr, fsChunkUnpackAlloc(b.data(), c.bytes));
            EXPECT_NE(FS_CHUNK_OK, fsChunkDecipher(b.data(), c.bytes));
        }
    }
    // One byte less than the 100 the header declares.
    std::vector<uint8_t> small(99);
    EXPECT_EQ(nullptr, fsChunkUnpack(block.data(), n, small.data(), 99)) << "destination too small";
    EXPECT_EQ(nullptr, fsChunkUnpack(nullptr, n, small.data(), 99));
}

TEST_F(DataBlock, UnpackDoesNotDecipher)
{
    std::vector<uint8_t> content = testPattern(64, 6);
    std::vector<uint8_t> block = testBlock(content, false, true);
    std::vector<uint8_t> out(64);
    // The block was packed with the cipher on, yet unpacking succeeds: for a stored block
    // fsChunkUnpack only copies. Callers have to decipher first.
    ASSERT_NE(nullptr, fsChunkUnpack(block.data(), uint32_t(block.size()), out.data(), 64));
    EXPECT_EQ(0, std::memcmp(out.data(), block.data() + 32, 64)) << "enciphered bytes copied as is";
    // Shows that the payload really was enciphered; without this the comparison above would also
    // hold for a plain block.
    EXPECT_NE(0, std::memcmp(out.data(), content.data(), 64));
}

TEST_F(DataBlock, PackThenUnpackIsIdenticalForEveryEncoding)
{
    // The sizes cover an empty block, 13 bytes (one 8-byte cipher block and a tail of 5), 4096
    // bytes (512 whole cipher blocks) and 70001 bytes, which leaves a tail of 1 when stored.
    for (size_t n : {size_t(0), size_t(13), size_t(4096), size_t(70001)}) {
        std::vector<uint8_t> content = testPattern(n, uint32_t(n));
        for (int enc = 0; enc < 4; enc++) {
            // Bit 0 selects zlib and bit 1 the cipher, so 0 is plain, 1 zlib, 2 cipher and 3 both.
            bool zlib = enc & 1, cipher = enc & 2;
            if (zlib && n == 0)
                continue;   // a zlib block of nothing declares unpacked size 0
            std::vector<uint8_t> block = testBlock(content, zlib, cipher);
            std::vector<uint8_t> back;
            std::string why;
            // Unlike fsChunkUnpack, this call is given the schedule and undoes the cipher as well
            // as the compression.
            ASSERT_TRUE(fsBlockUnpack(block.data(), block.size(), testSchedule(), &back, &why))
                << why << " n " << n << " enc " << enc;
            EXPECT_EQ(content, back) << "n " << n << " enc " << enc;
        }
    }
}

// Relocation writes 4-byte addresses, so these blocks live in the heap
// block below 4 GB.
std::vector<uint8_t> relocContent(const std::vector<uint32_t> &targets, uint32_t bodyBytes)
{
    // The first 8 bytes are the head: the entry count at offset 0 and the table's offset at 4.
    // fsRelocBuild fills them in and appends the table.
    std::vector<uint8_t> c(8 + bodyBytes, 0);
    for (uint32_t i = 0; i < bodyBytes; i++)
        c[8 + i] = uint8_t(i);
    // EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns one.
    EXPECT_TRUE(fsRelocBuild(&c, targets));
    return c;
}

// The caller owns the copy and releases it with memFree.
uint8_t *lowCopy(const std::vector<uint8_t> &c)
{
    uint8_t *p = static_cast<uint8_t *>(memAlloc(uint32_t(c.size())));
    std::memcpy(p, c.data(), c.size());
    return p;
}

TEST_F(DataBlock, RelocationTurnsOffsetsIntoAddresses)
{
    // Targets are offsets from the start of the block, so 8 is the first body byte. Head and body
    // take 38 bytes, and the table starts at the next multiple of 4, which is 40.
    std::vector<uint8_t> c = relocContent({8, 0, 20}, 30);
    uint8_t *b = lowCopy(c);
    const uint32_t size = uint32_t(c.size());
    // Relocation happens in place and returns the same pointer; the offsets are overwritten by
    // addresses.
    ASSERT_EQ(b, fsBlockRelocate(b, size));
    RelocBlock *rb = reinterpret_cast<RelocBlock *>(b);
    EXPECT_EQ(3u, rb->count);
    uint32_t *table = rb->table.get();
    EXPECT_EQ(reinterpret_cast<uint32_t *>(b + 40), table);
    EXPECT_EQ(uint32_t(uintptr_t(b + 8)), table[0]);
    EXPECT_EQ(0u, table[1]) << "a zero entry stays null";
    EXPECT_EQ(uint32_t(uintptr_t(b + 20)), table[2]);
    memFree(b);

    std::vector<uint8_t> empty = relocContent({}, 4);
    b = lowCopy(empty);
    ASSERT_EQ(b, fsBlockRelocate(b, uint32_t(empty.size())));
    // Head and body take 8 + 4 = 12 bytes, already a multiple of 4, so the empty table starts at
    // 12.
    EXPECT_EQ(uint32_t(uintptr_t(b + 12)), reinterpret_cast<RelocBlock *>(b)->table.raw)
        << "a count of 0 relocates only the table pointer";
    memFree(b);
}

TEST_F(DataBlock, BadRelocationTablesAreRejectedUntouched)
{
    // The two entries lie at offsets 32 and 36, which is where the cases below patch them.
    std::vector<uint8_t> good = relocContent({8, 16}, 24);   // table at 32, 40 bytes
    const uint32_t n = uint32_t(good.size());
    auto put = [](std::vector<uint8_t> &c, uint32_t off, uint32_t v) { std::memcpy(&c[off], &v, 4); };
    struct Case {
        const char *what;
        uint32_t off, value;
        uint32_t size;
    } cases[] = {
        {"entry points past the block", 36, n, n},
        {"entry far outside", 32, 0x7fffffff, n},
        {"table starts past the block", 4, n, n},
        {"table runs past the block", 0, 3, n},
        {"count x 4 wraps in 32 bits", 0, 0x40000001, n},
        {"table over the block's head", 4, 0, n},
        {"block shorter than its head", 0, 2, 7},
    };
    for (const Case &c : cases) {
        std::vector<uint8_t> bad = good;
        put(bad, c.off, c.value);
        uint8_t *b = lowCopy(bad);
        EXPECT_EQ(nullptr, fsBlockRelocate(b, c.size)) << c.what;
        // All checks must come before the first write. With a good entry at 32 and a bad one at
        // 36, relocating while checking would leave the first entry changed.
        EXPECT_EQ(0, std::memcmp(b, bad.data(), bad.size())) << c.what << ": block changed";
        memFree(b);
    }
    // A block above 4 GB cannot hold 4-byte addresses of itself.
    static_assert(sizeof(void *) == 8);
    // The address is 2^32 and the test allocates nothing there, so the check must refuse by the
    // address alone, without reading the block.
    uint8_t *high = reinterpret_cast<uint8_t *>(uintptr_t(0x100000000ull));
    EXPECT_EQ(0, fsBlockRelocCheck(high, n));
}

}  // namespace
