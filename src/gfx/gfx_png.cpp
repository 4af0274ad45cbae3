// PNG files of RGBA8 pictures for screenshots and golden test pictures.
// Written uncompressed (stored deflate blocks), so no compression library
// is needed; the reader takes the files this writer makes and refuses others.
#include "gfx/gfx_local.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "plat/plat_sys.h"

// Builds and parses whole PNG files in memory. The writer makes filtered rows, wraps them in a
// zlib stream of stored blocks and frames that with gfxChunk, while the reader walks the chunks,
// joins the IDAT data and unwraps the blocks to get the rows back. gfxScreenshot feeds the writer
// from the device. The entry points return 0 for success and 1 for failure. The CRC table is the
// only shared state that changes.
static uint32_t gfxCrcTable[256];

static uint32_t gfxCrc(uint32_t crc, const uint8_t *p, size_t n)
{
    // Entry 0 of a finished table is 0 as well, so entry 1 is the one that tells whether the table
    // has been filled.
    if (!gfxCrcTable[1]) {
        for (uint32_t i = 0; i < 256; i++) {
            uint32_t c = i;
            for (int k = 0; k < 8; k++)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            gfxCrcTable[i] = c;
        }
    }
    // The sum is inverted on the way in and out, so passing 0 starts a new one and passing an
    // earlier result carries it on over more bytes.
    crc = ~crc;
    for (size_t i = 0; i < n; i++)
        crc = gfxCrcTable[(crc ^ p[i]) & 255] ^ (crc >> 8);
    return ~crc;
}

static void gfxPut32(std::vector<uint8_t> &out, uint32_t v)
{
    uint8_t b[4] = {(uint8_t)(v >> 24), (uint8_t)(v >> 16), (uint8_t)(v >> 8), (uint8_t)v};
    out.insert(out.end(), b, b + 4);
}

static uint32_t gfxGet32(const uint8_t *p)
{
    return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}

static void gfxChunk(std::vector<uint8_t> &out, const char *type, const std::vector<uint8_t> &data)
{
    gfxPut32(out, (uint32_t)data.size());
    // The length counts the data alone, but the CRC covers type and data, so the start is marked
    // after the length has been written.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    gfxPut32(out, gfxCrc(0, out.data() + start, out.size() - start));
}

static const uint8_t gfxPngSig[8] = {137, 80, 78, 71, 13, 10, 26, 10};

int32_t gfxPngWrite(const char *path, const uint8_t *rgba, uint32_t w, uint32_t h)
{
    if (!w || !h)
        return 1;
    std::vector<uint8_t> raw;
    // Each row takes one filter byte plus four bytes a pixel: a 2 x 2 picture gives (2 * 4 + 1) *
    // 2 = 18 bytes.
    raw.reserve((size_t)(w * 4 + 1) * h);
    for (uint32_t y = 0; y < h; y++) {
        raw.push_back(0);   // filter: none
        raw.insert(raw.end(), rgba + (size_t)y * w * 4, rgba + (size_t)(y + 1) * w * 4);
    }
    std::vector<uint8_t> z = {0x78, 0x01};
    // Adler-32 of the unwrapped bytes; zlib wants it after the last block, high byte first.
    uint32_t a = 1, b = 0;
    for (uint8_t c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block has a 16-bit length, so larger data is split. A 512 x 448 picture has 917952
    // raw bytes: 14 full blocks and a last one of 462.
    for (size_t at = 0; at < raw.size() || raw.empty(); at += 65535) {
        size_t n = raw.size() - at < 65535 ? raw.size() - at : 65535;
        bool last = at + n >= raw.size();
        z.push_back(last ? 1 : 0);
        // The length goes low byte first, unlike the PNG fields, and is followed by its
        // complement: 18 bytes give 12 00 ED FF in hex.
        z.push_back((uint8_t)n);
        z.push_back((uint8_t)(n >> 8));
        z.push_back((uint8_t)~n);
        z.push_back((uint8_t)(~n >> 8));
        z.insert(z.end(), raw.begin() + (long)at, raw.begin() + (long)(at + n));
        if (last)
            break;
    }
    gfxPut32(z, b << 16 | a);
    std::vector<uint8_t> ihdr;
    gfxPut32(ihdr, w);
    gfxPut32(ihdr, h);
    const uint8_t rest[5] = {8, 6, 0, 0, 0};   // 8-bit RGBA, no interlace
    ihdr.insert(ihdr.end(), rest, rest + 5);
    std::vector<uint8_t> out(gfxPngSig, gfxPngSig + 8);
    gfxChunk(out, "IHDR", ihdr);
    gfxChunk(out, "IDAT", z);
    gfxChunk(out, "IEND", {});
    return platWriteFileAtomic(path, out.data(), out.size()) ? 0 : 1;
}

int32_t gfxPngRead(const char *path, std::vector<uint8_t> *rgba, uint32_t *w, uint32_t *h)
{
    // The largest picture read (16384 x 16384, stored) is a little over
    // 1 GB; a longer file is refused unread.
    const uint64_t kMaxBytes = uint64_t(1152) << 20;
    uint8_t *bytes = nullptr;
    size_t size = 0;
    if (!platReadRegularFile(path, kMaxBytes, &bytes, &size))
        return 1;
    // The bytes are copied and the array freed at once, so the many early returns below have
    // nothing to release.
    std::vector<uint8_t> file(bytes, bytes + size);
    delete[] bytes;
    if (file.size() < 8 || memcmp(file.data(), gfxPngSig, 8) != 0)
        return 1;
    std::vector<uint8_t> z;
    uint32_t width = 0, height = 0;
    // Length, type and CRC take 12 bytes. The loop condition guarantees them, so the subtraction
    // in the length check below cannot wrap.
    for (size_t at = 8; at + 12 <= file.size();) {
        uint32_t len = gfxGet32(&file[at]);
        if (len > file.size() - at - 12)
            return 1;
        const uint8_t *type = &file[at + 4], *data = &file[at + 8];
        if (!memcmp(type, "IHDR", 4)) {
            // The length is tested first because the other tests read up to data[12]. They demand
            // 8 bits a channel, colour type 6 (RGBA) and no interlace.
            if (len != 13 || data[8] != 8 || data[9] != 6 || data[12] != 0)
                return 1;
            width = gfxGet32(data);
            height = gfxGet32(data + 4);
        } else if (!memcmp(type, "IDAT", 4)) {
            z.insert(z.end(), data, data + len);
        }
        at += 12 + (size_t)len;
    }
    if (!width || !height || width > 16384 || height > 16384 || z.size() < 2)
        return 1;
    std::vector<uint8_t> raw;
    // Skips the two zlib header bytes, which the size check above made sure of.
    size_t at = 2;
    for (;;) {
        if (at + 5 > z.size() || (z[at] & 6) != 0)
            return 1;   // only stored blocks
        bool last = z[at] & 1;
        // Bit 0 of the block header marks the last block, and the length must agree with its
        // complement before it is used to copy.
        size_t len = z[at + 1] | z[at + 2] << 8;
        if ((uint16_t)~len != (z[at + 3] | z[at + 4] << 8) || at + 5 + len > z.size())
            return 1;
        raw.insert(raw.end(), z.begin() + (long)(at + 5), z.begin() + (long)(at + 5 + len));
        at += 5 + len;
        if (last)
            break;
    }
    size_t row = (size_t)width * 4;
    if (raw.size() != (row + 1) * height)
        return 1;
    rgba->resize(row * height);
    for (uint32_t y = 0; y < height; y++) {
        // A row with another filter fails after *rgba was resized and perhaps partly filled, while
        // *w and *h are still untouched; the outputs count only when 0 is returned.
        if (raw[y * (row + 1)] != 0)
            return 1;
        memcpy(rgba->data() + y * row, &raw[y * (row + 1) + 1], row);
    }
    *w = width;
    *h = height;
    return 0;
}

int32_t gfxScreenshot(const char *path)
{
    GdDevice *dev = gfxDevice();
    std::vector<uint8_t> px;
    uint32_t w = 0, h = 0;
    if (!dev || gdFailed(dev->readPixels(nullptr, &px, &w, &h)))
        return 1;
    // A readback of zero width or height is turned down by gfxPngWrite.
    return gfxPngWrite(path, px.data(), w, h);
}
