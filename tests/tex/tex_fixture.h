// Shared set-up of the texture tests: the heap areas, a recording device
// behind the engine, and a fresh registry for each test.
#pragma once

#include "gd/recording.h"
#include "tests/support/testkit.h"
#include "gfx/gfx.h"
#include "core/heap.h"
#include "gfx/tex.h"
#include "tools/mkdata/art/teximage_write.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

inline void texHeapOnce()
{
    static bool done = false;
    if (!done) {
        memStaticHeapInit();
        memAreaLayoutInit();
        done = true;
    }
}

// An image made by the content tool's writer, kept in a 16-byte-aligned vector.
struct TexImg {
    std::vector<uint64_t> store;
    uint32_t bytes = 0;
    Texture *t() { return (Texture *)store.data(); }
    uint8_t *px() { return gfxTexImageData(t()); }
};

inline TexImg texMake(const MkTexImageDesc &d)
{
    std::vector<uint8_t> out;
    std::string why;
    EXPECT_TRUE(mkTexImage(d, &out, &why)) << why;
    TexImg img;
    img.bytes = (uint32_t)out.size();
    img.store.assign((out.size() + 7) / 8 + 2, 0);
    memcpy(img.store.data(), out.data(), out.size());
    return img;
}

// A linear image of a type filled with a pattern of texel values.
inline TexImg texPattern(uint32_t number, int32_t type, int32_t w, int32_t h, uint32_t seed = 1, int32_t extra = 0)
{
    MkTexImageDesc d;
    d.number = number;
    d.type = type;
    d.width = w;
    d.height = h;
    d.extraLevels = extra;
    uint32_t n = 0;
    for (int32_t l = 0; l <= extra; l++)
        n += mkTexLevelBytes(type, std::max(1, w >> l), std::max(1, h >> l));
    d.pixels.resize(n);
    uint32_t x = seed * 2654435761u + 12345;
    for (auto &b : d.pixels) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        b = (uint8_t)x;
    }
    if (type == TEX_TYPE_4 || type == TEX_TYPE_8)
        for (uint32_t i = 0; i < (type == TEX_TYPE_4 ? 16u : 256u); i++)
            d.palette.push_back(i * 0x010305u | 128u << 24);
    return texMake(d);
}

class TexTest : public ::testing::Test {
protected:
    RecordingDevice *dev = nullptr;

    void SetUp() override
    {
        texHeapOnce();
        ASSERT_NE(dev = tkRecordingCreate(), nullptr);
        gfxTexRegistryInit();
    }
    void TearDown() override
    {
        gfxTexRegistryShutdown();
        tkRecordingStop();
    }
    // Level bytes of a memory-device texture.
    static const std::vector<uint8_t> &level(GdTexture *t, uint32_t l = 0) { return t->mem[l]; }
    static uint32_t argbAt(GdTexture *t, uint32_t x, uint32_t y, uint32_t l = 0)
    {
        uint32_t w = std::max(1u, t->width >> l);
        const uint8_t *p = t->mem[l].data() + ((size_t)y * w + x) * 4;
        return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
    }
};
