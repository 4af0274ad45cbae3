// The opening movie's container: fuzzer bytes as the MPEG system stream of
// a movie file (put behind a good header and scrambled, as the tool that
// writes movie files does), opened through the movie file stream and
// demuxed packet by packet as the player reads it.
#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" {
#include <libavcodec/packet.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

#include "fuzz/fuzz_memfile.h"
#include "gfx/gfx_movie.h"
#include "prg/frontend/movie_ff_demux.h"

namespace {

// Any seed makes a good header; one is enough.
const uint32_t kSeed = 0x5eed1234u;

struct Scrambler {
    std::vector<uint8_t> header;
    uint8_t table[MOVIE_TABLE_SIZE + 4];
    Scrambler()
    {
        gfxMovieScramble(nullptr, 0, kSeed, &header);
        gfxMovieHeaderCheck(header.data(), table);
    }
};

void demux(MovieFileStream *s)
{
    FrontMovieDemux d;
    if (frontMovieDemuxOpen(&d, s) == 0) {
        AVPacket *pkt = av_packet_alloc();
        while (pkt && av_read_frame(d.fmt, pkt) >= 0)
            av_packet_unref(pkt);
        av_packet_free(&pkt);
    }
    frontMovieDemuxClose(&d);
}

}  // namespace

// FFmpeg makes and frees its contexts and buffers anew for every input;
// with the sanitizer's default quarantine (256 MB of freed memory held
// back) every run would touch fresh pages.
extern "C" const char *__asan_default_options() { return "quarantine_size_mb=16"; }

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    av_log_set_level(AV_LOG_QUIET);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Scrambler scr;
    std::vector<uint8_t> file(scr.header);
    file.insert(file.end(), data, data + size);
    gfxMovieDescramble(scr.table, 0, file.data() + MOVIE_HEADER_SIZE, size);
    const char *path = fuzzMemFile(file.data(), file.size());
    MovieFileStream *s = path ? gfxMovieStreamOpen(path) : nullptr;
    if (!s)
        __builtin_trap();   // a good header behind any data must open
    demux(s);
    gfxMovieStreamClose(s);
    return 0;
}
