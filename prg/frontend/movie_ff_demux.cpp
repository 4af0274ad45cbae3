// The movie's container on FFmpeg: reads through the movie file stream,
// bounded while the demuxer sets up.
#include "prg/frontend/movie_ff_demux.h"

#include <cstdio>

extern "C" {
#include <libavformat/avformat.h>
}

#include "gfx/gfx_movie.h"

namespace {

enum { IO_BUFFER = 32768 };

// Reads for the demuxer in pieces of at most IO_BUFFER, so a stop cuts a
// long search through a damaged stream short within one piece.
int ffRead(void *opaque, uint8_t *buf, int size)
{
    FrontMovieDemux *d = static_cast<FrontMovieDemux *>(opaque);
    if (d->stop.load())
        return AVERROR_EXIT;
    uint32_t want = uint32_t(size);
    if (d->inSetup) {
        uint64_t left = FRONT_MOVIE_SETUP_READ_MAX - d->setupRead;
        if (left == 0)
            return AVERROR_EOF;
        if (want > left)
            want = uint32_t(left);
    }
    uint32_t got = 0;
    if (gfxMovieStreamRead(d->stream, buf, want, &got) != 0)
        return AVERROR(EIO);
    d->setupRead += got;
    return got ? int(got) : AVERROR_EOF;
}

int64_t ffSeek(void *opaque, int64_t offset, int whence)
{
    MovieFileStream *s = static_cast<FrontMovieDemux *>(opaque)->stream;
    uint64_t size = gfxMovieStreamSize(s, nullptr);
    if (whence & AVSEEK_SIZE)
        return int64_t(size);
    int64_t base = 0;
    switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = int64_t(gfxMovieStreamTell(s)); break;
    case SEEK_END: base = int64_t(size); break;
    default: return -1;
    }
    int64_t pos = base + offset;
    if (pos < 0 || gfxMovieStreamSetPointer(s, uint64_t(pos)) != 0)
        return -1;
    return pos;
}

}  // namespace

int32_t frontMovieDemuxOpen(FrontMovieDemux *d, MovieFileStream *stream)
{
    d->stream = stream;
    uint8_t *buf = static_cast<uint8_t *>(av_malloc(IO_BUFFER));
    d->avio = buf ? avio_alloc_context(buf, IO_BUFFER, 0, d, ffRead, nullptr, ffSeek) : nullptr;
    if (!d->avio) {
        av_free(buf);
        return 1;
    }
    d->fmt = avformat_alloc_context();
    if (!d->fmt)
        return 1;
    d->fmt->pb = d->avio;
    d->fmt->flags |= AVFMT_FLAG_CUSTOM_IO;
    // Only the MPEG system stream demuxer: nothing else is probed.
    const AVInputFormat *in = av_find_input_format("mpeg");
    d->inSetup = true;
    if (!in || avformat_open_input(&d->fmt, nullptr, in, nullptr) < 0) {
        // avformat_open_input frees the context on failure.
        d->fmt = nullptr;
        return 1;
    }
    if (avformat_find_stream_info(d->fmt, nullptr) < 0)
        return 1;
    // A read cut short by the set-up's limit leaves the end-of-file mark
    // set; playing starts again where the demuxer stands.
    d->inSetup = false;
    d->avio->eof_reached = 0;
    return 0;
}

void frontMovieDemuxClose(FrontMovieDemux *d)
{
    avformat_close_input(&d->fmt);
    if (d->avio) {
        av_freep(&d->avio->buffer);
        avio_context_free(&d->avio);
    }
}
