// The movie's container on FFmpeg: the descrambled stream of a movie file
// as libavformat's custom reader, opened with the MPEG system stream
// demuxer alone.  Apart from the player (movie_ff.cpp) so the demuxing can
// be driven without a device, a sound output or a decoding thread.
#pragma once

#include <atomic>
#include <cstdint>

struct AVFormatContext;
struct AVIOContext;
struct MovieFileStream;

struct FrontMovieDemux {
    MovieFileStream  *stream = nullptr;
    AVIOContext      *avio = nullptr;
    AVFormatContext  *fmt = nullptr;
    std::atomic<bool> stop{false};     // set: every further read fails at once
    bool              inSetup = false;   // reads count against the set-up's limit
    uint64_t          setupRead = 0;
};

// Opens the container of `stream` (which stays the caller's) and finds its
// streams, reading at most FRONT_MOVIE_SETUP_READ_MAX bytes for that; the
// reads then go on where the demuxer stands.  0 on success; non-zero when
// the stream cannot be demuxed (then frontMovieDemuxClose still frees).
int32_t frontMovieDemuxOpen(FrontMovieDemux *d, MovieFileStream *stream);
void frontMovieDemuxClose(FrontMovieDemux *d);

// The demuxer's set-up (the header, the stream search and the length
// estimate) reads at most this much: a stream padded with gigabytes of
// noise would otherwise be searched to its end before the first picture.
const uint64_t FRONT_MOVIE_SETUP_READ_MAX = uint64_t(8) << 20;
static_assert(FRONT_MOVIE_SETUP_READ_MAX == 8388608, "8 MB");
