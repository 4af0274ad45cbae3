// Loading zlib + cipher blocks through the file loader against plain zlib
// inflation of the same streams.
//
// The load side (loadAll): 32 requests through fsLoad, the loader's service
// steps and the sector reader run step by step; each is an open of the
// archive entry, a sector read into a file buffer from the heap, the
// header checks, deciphering the payload in place, a result block from the
// heap, one zlib inflation into it (zlib's state zeroed, from the heap
// areas) and the callback, which frees the result.
// The inflate side (inflateAll): the same 32 zlib streams, already
// deciphered and in memory, each inflated by one zlib call into one reused
// buffer (zlib's state from its own allocator, not zeroed; inflating the
// whole stream at once, zlib allocates no window on either side).
//
// "load_over_inflate" is the time ratio, so it is what loading costs on
// top of the inflation it cannot avoid; the worst of the ratio measured in
// both orders and apart (paired_ratio.h).  Both sides count their work (the
// loader through fsLoadStats): the same blocks and the same zlib bytes in
// and out, and on the load side every enciphered payload byte deciphered;
// a run where the counts differ is reported as an error, not a ratio.
// BM_PlainLoadOverInflate loads the same streams stored without the cipher,
// so the difference of the two ratios is the deciphering's share.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fs/afs.h"
#include "fs/afs_pack.h"
#include "fs/cipher.h"
#include "fs/crifs.h"
#include "fs/datablock.h"
#include "fs/datablock_pack.h"
#include "core/heap.h"
#include "fs/loader.h"
#include "paired_ratio.h"

namespace {

const int kBlocks = 32;
const size_t kContent = 64 * 1024;
const char kKey[] = "loader bench key";

struct Fixture {
    std::vector<std::vector<uint8_t>> blocks;   // as packed (enciphered)
    std::vector<std::vector<uint8_t>> plainBlocks;   // the same, deciphered
    uint64_t cipherBytes;   // whole 8-byte blocks of the enciphered payloads
};

// Archive 1 (0_TEXT.AFS) holds the enciphered blocks, archive 0
// (0_SOUND.AFS) the same streams stored plain.
const uint32_t kCipherArchive = 0x10000, kPlainArchive = 0;

void writeFile(const std::string &path, const std::vector<uint8_t> &bytes)
{
    FILE *f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// The archives' directory goes when the program ends, so runs leave
// nothing behind in the temporary directory.
struct ScratchDir {
    std::string path;
    ~ScratchDir()
    {
        std::error_code ec;
        if (!path.empty())
            std::filesystem::remove_all(path, ec);
    }
};

ScratchDir s_scratch;

const Fixture &fixture()
{
    static Fixture fx = [] {
        Fixture f = {};
        if (!memAreaExists(MEMMAN_TEMP)) {
            memStaticHeapInit();
            memAreaLayoutInit();
        }
        FsCipherSchedule sched;
        fsCipherExpandKey(&sched, reinterpret_cast<const uint8_t *>(kKey), sizeof kKey - 1);
        uint32_t x = 12345;
        for (int b = 0; b < kBlocks; b++) {
            std::vector<uint8_t> content(kContent);
            for (size_t i = 0; i < kContent; i++) {
                x = x * 1103515245u + 12345u;
                content[i] = uint8_t(i % 9 < 5 ? 'a' + i % 7 : x >> 24);   // text-like
            }
            std::vector<uint8_t> packed, plain;
            fsBlockPack(content.data(), content.size(), true, true, &sched, &packed);
            fsBlockPack(content.data(), content.size(), true, false, &sched, &plain);
            DataChunkHeader h;
            std::memcpy(&h, packed.data(), sizeof h);
            f.cipherBytes += h.storedSize & ~7u;
            f.blocks.push_back(packed);
            f.plainBlocks.push_back(plain);
        }
        std::string dir = (std::filesystem::temp_directory_path() /
                           ("tl_loader_bench_" + std::to_string(getpid()))).string() + "/";
        std::filesystem::create_directories(dir);
        s_scratch.path = dir;
        std::vector<uint8_t> archive;
        afsBuild(f.blocks, &archive);
        writeFile(dir + "0_TEXT.AFS", archive);
        afsBuild(f.plainBlocks, &archive);
        writeFile(dir + "0_SOUND.AFS", archive);
        afsBuild({}, &archive);
        for (const char *n : {"E_SOUND.AFS", "E_TEXT.AFS"})
            writeFile(dir + n, archive);
        std::string ini = std::string("cipher_key=") + kKey + "\n";
        writeFile(dir + "DATASET.INI", std::vector<uint8_t>(ini.begin(), ini.end()));
        criFsSelectServer(CRIFS_SERVER_STEP);
        sysCriInit();
        sysCriFsStart(dir.c_str());
        fsArchivesInit();
        return f;
    }();
    return fx;
}

void onLoaded(LoadCallbackRecord *rec) { memFree(rec->result.get()); }

// The inflate side's own count of its work, in the loader's terms.
struct InflateCount {
    uint32_t blocks;
    uint64_t bytesIn, bytesOut;
};

void loadAll(uint32_t archive)
{
    for (int b = 0; b < kBlocks; b++)
        fsLoad(archive + uint32_t(b), onLoaded, nullptr, 0);
    while (!fsLoadAllIdle()) {
        sysCriExecServer();
        fsLoadService();
    }
}

void inflateAll(std::vector<uint8_t> &out, InflateCount *count)
{
    for (const std::vector<uint8_t> &b : fixture().plainBlocks) {
        DataChunkHeader h;
        std::memcpy(&h, b.data(), sizeof h);
        if (fsInflatePlain(b.data() + 32, out.data(), h.storedSize, h.unpackedSize) == 0) {
            count->blocks++;
            count->bytesIn += h.storedSize;
            count->bytesOut += h.unpackedSize;
        }
    }
}

void BM_LoadZlibCipherBlocks(benchmark::State &state)
{
    fixture();
    for (auto _ : state)
        loadAll(kCipherArchive);
    state.SetBytesProcessed(state.iterations() * int64_t(kBlocks * kContent));
}
BENCHMARK(BM_LoadZlibCipherBlocks);

// Times loading the blocks of an archive and inflating the same streams in
// memory, in both orders and apart (paired_ratio.h), and checks that both
// sides did the same work.
void loadOverInflate(benchmark::State &state, uint32_t archive, uint64_t wantDeciphered)
{
    fixture();
    std::vector<uint8_t> out(kContent);
    InflateCount count = {};
    fsLoadStatsReset();
    auto load = [&] {
        loadAll(archive);
        return true;
    };
    auto inflate = [&] {
        inflateAll(out, &count);
        return true;
    };
    benchPairedRatio(state, "load_over_inflate", load, inflate);
    FsLoadStats ls = fsLoadStats();
    uint64_t runs = 3 * state.iterations();   // each side's passes in the three orders
    if (ls.blocks != count.blocks || ls.bytesInflatedIn != count.bytesIn ||
        ls.bytesInflatedOut != count.bytesOut || count.blocks != runs * kBlocks ||
        ls.bytesDeciphered != runs * wantDeciphered) {
        state.SkipWithError("the load and the inflation did different work");
        return;
    }
    state.counters["blocks"] = double(count.blocks) / double(runs);
    state.counters["inflated_in"] = double(count.bytesIn) / double(runs);
    state.counters["inflated_out"] = double(count.bytesOut) / double(runs);
    state.counters["deciphered"] = double(ls.bytesDeciphered) / double(runs);
}

void BM_LoadOverInflate(benchmark::State &state)
{
    loadOverInflate(state, kCipherArchive, fixture().cipherBytes);
}
BENCHMARK(BM_LoadOverInflate);

void BM_PlainLoadOverInflate(benchmark::State &state) { loadOverInflate(state, kPlainArchive, 0); }
BENCHMARK(BM_PlainLoadOverInflate);

// Deciphering alone: one payload-sized buffer in place with the data set's
// key, by the AVX-512 code and by the code every CPU runs (an error where
// the CPU lacks AVX-512 VBMI), in both orders and apart (paired_ratio.h).
// Both sides decipher the same buffer, the same length, so
// "wide_over_plain", the time ratio, is the two codes' speed ratio (under 1
// where the AVX-512 code is faster).  Each side counts the bytes it
// deciphers only when the switch confirms its code is the one in use; a
// run where the counts differ is reported as an error, not a ratio.
void BM_DecipherWideOverPlain(benchmark::State &state)
{
    fixture();
    if (!fsCipherUseWide(1)) {
        state.SkipWithError("this CPU has no AVX-512 VBMI");
        return;
    }
    std::vector<uint8_t> buf(kContent);
    uint32_t x = 99;
    for (uint8_t &b : buf) {
        x = x * 1103515245u + 12345u;
        b = uint8_t(x >> 24);
    }
    const uint32_t len = uint32_t(buf.size());
    uint64_t bytes[2] = {};   // [1] by the AVX-512 code, [0] by the other
    auto pass = [&](int32_t wide) {
        if (fsCipherUseWide(wide) == wide)
            bytes[wide] += len / 8 * 8;
        fsDecipher(buf.data(), len);
        benchmark::ClobberMemory();
        return true;
    };
    benchPairedRatio(state, "wide_over_plain", [&] { return pass(1); }, [&] { return pass(0); });
    fsCipherUseWide(1);
    uint64_t runs = 3 * state.iterations();   // each side's passes in the three orders
    if (bytes[0] != bytes[1] || bytes[1] != runs * (len / 8 * 8)) {
        state.SkipWithError("the two codes deciphered different amounts");
        return;
    }
    state.counters["deciphered"] = double(bytes[1]) / double(runs);
}
BENCHMARK(BM_DecipherWideOverPlain);

}  // namespace
