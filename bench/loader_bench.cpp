// Loading zlib + cipher blocks from an archive through the file loader
// (sector reads, deciphering, inflation, callbacks) against plain zlib
// inflation of the same blocks already in memory.  The "load_over_inflate"
// counter is the time ratio: what the loader costs on top of inflating.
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

namespace {

const int kBlocks = 32;
const size_t kContent = 64 * 1024;
const char kKey[] = "loader bench key";

struct Fixture {
    std::vector<std::vector<uint8_t>> blocks;   // as packed (enciphered)
    std::vector<std::vector<uint8_t>> plainBlocks;   // the same, deciphered
};

void writeFile(const std::string &path, const std::vector<uint8_t> &bytes)
{
    FILE *f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

const Fixture &fixture()
{
    static Fixture fx = [] {
        Fixture f;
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
            f.blocks.push_back(packed);
            f.plainBlocks.push_back(plain);
        }
        std::string dir = (std::filesystem::temp_directory_path() /
                           ("tl_loader_bench_" + std::to_string(getpid()))).string() + "/";
        std::filesystem::create_directories(dir);
        std::vector<uint8_t> archive;
        afsBuild(f.blocks, &archive);
        writeFile(dir + "0_TEXT.AFS", archive);
        afsBuild({}, &archive);
        for (const char *n : {"0_SOUND.AFS", "E_SOUND.AFS", "E_TEXT.AFS"})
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

void loadAll()
{
    for (int b = 0; b < kBlocks; b++)
        fsLoad(0x10000 + uint32_t(b), onLoaded, nullptr, 0);
    while (!fsLoadAllIdle()) {
        sysCriExecServer();
        fsLoadService();
    }
}

void inflateAll(std::vector<uint8_t> &out)
{
    for (const std::vector<uint8_t> &b : fixture().plainBlocks) {
        DataChunkHeader h;
        std::memcpy(&h, b.data(), sizeof h);
        fsInflatePlain(b.data() + 32, out.data(), h.storedSize, h.unpackedSize);
    }
}

void BM_LoadZlibCipherBlocks(benchmark::State &state)
{
    fixture();
    for (auto _ : state)
        loadAll();
    state.SetBytesProcessed(state.iterations() * int64_t(kBlocks * kContent));
}
BENCHMARK(BM_LoadZlibCipherBlocks);

void BM_LoadOverInflate(benchmark::State &state)
{
    fixture();
    std::vector<uint8_t> out(kContent);
    using Clock = std::chrono::steady_clock;
    Clock::duration load{}, inflate{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        loadAll();
        auto t1 = Clock::now();
        inflateAll(out);
        auto t2 = Clock::now();
        load += t1 - t0;
        inflate += t2 - t1;
    }
    state.counters["load_over_inflate"] =
        std::chrono::duration<double>(load).count() / std::chrono::duration<double>(inflate).count();
}
BENCHMARK(BM_LoadOverInflate);

}  // namespace
