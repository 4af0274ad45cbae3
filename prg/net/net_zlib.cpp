// Whole-buffer deflate and inflate through the system zlib, one call each
// way, for the transport's compressed payloads.
#include "prg/net/net_codec.h"

#include <zlib.h>

namespace {

// The stream's result: its end gives the length made and the end call's
// result; anything else ends the stream and gives the error (a call that
// returned Z_OK did not finish: Z_BUF_ERROR).
template <typename End>
int32_t finish(z_stream &z, int32_t rc, uint32_t *outputLength, End end)
{
    if (rc == Z_STREAM_END) {
        *outputLength = uint32_t(z.total_out);
        return end(&z);
    }
    end(&z);
    return rc == Z_OK ? Z_BUF_ERROR : rc;
}

// One deflate stream per thread, kept between calls: a reset stream makes
// the same bytes as a new one with the same parameters, and setting up
// zlib's state (its window and hash tables) cost more than deflating a
// frame state.  The stream is rebuilt only when the level changes.
struct NetDeflateStream {
    z_stream z{};
    int32_t  level = 0;
    bool     ready = false;
    ~NetDeflateStream()
    {
        if (ready)
            deflateEnd(&z);
    }
};

thread_local NetDeflateStream t_deflate;

// The thread's stream, reset and at the level; null when zlib refused it.
z_stream *deflateStream(int32_t level, int32_t *rc)
{
    NetDeflateStream &s = t_deflate;
    if (s.ready && s.level != level) {
        deflateEnd(&s.z);
        s.ready = false;
    }
    if (!s.ready) {
        s.z = z_stream{};
        *rc = deflateInit(&s.z, level);
        if (*rc != Z_OK)
            return nullptr;
        s.level = level;
        s.ready = true;
        return &s.z;
    }
    *rc = deflateReset(&s.z);
    return *rc == Z_OK ? &s.z : nullptr;
}

}  // namespace

int32_t netDeflateLevel(uint8_t *output, uint32_t *outputLength, const uint8_t *input, uint32_t inputLength,
                        int32_t level)
{
    if (!output || !outputLength || !input)
        return Z_STREAM_ERROR;
    int32_t rc = Z_OK;
    z_stream *z = deflateStream(level, &rc);
    if (!z)
        return rc;
    z->next_in = const_cast<Bytef *>(input);
    z->avail_in = inputLength;
    z->next_out = output;
    z->avail_out = *outputLength;
    rc = deflate(z, Z_FINISH);
    if (rc == Z_STREAM_END) {
        *outputLength = uint32_t(z->total_out);
        return Z_OK;
    }
    // The next call resets the stream, whatever state this one left.
    return rc == Z_OK ? Z_BUF_ERROR : rc;
}

int32_t netDeflate(uint8_t *output, uint32_t *outputLength, const uint8_t *input, uint32_t inputLength)
{
    return netDeflateLevel(output, outputLength, input, inputLength, Z_DEFAULT_COMPRESSION);
}

int32_t netInflate(uint8_t *output, uint32_t *outputLength, const uint8_t *input, uint32_t inputLength)
{
    if (!output || !outputLength || !input)
        return Z_STREAM_ERROR;
    z_stream z{};
    z.next_in = const_cast<Bytef *>(input);
    z.avail_in = inputLength;
    z.next_out = output;
    z.avail_out = *outputLength;
    int32_t rc = inflateInit(&z);
    if (rc != Z_OK)
        return rc;
    return finish(z, inflate(&z, Z_FINISH), outputLength, inflateEnd);
}
