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

}  // namespace

int32_t netDeflateLevel(uint8_t *output, uint32_t *outputLength, const uint8_t *input, uint32_t inputLength,
                        int32_t level)
{
    if (!output || !outputLength || !input)
        return Z_STREAM_ERROR;
    z_stream z{};
    z.next_in = const_cast<Bytef *>(input);
    z.avail_in = inputLength;
    z.next_out = output;
    z.avail_out = *outputLength;
    int32_t rc = deflateInit(&z, level);
    if (rc != Z_OK)
        return rc;
    return finish(z, deflate(&z, Z_FINISH), outputLength, deflateEnd);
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
