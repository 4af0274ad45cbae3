// Dynamic vertex and index buffers: pairs of write-only buffers filled front
// to back with no-overwrite locks; a full buffer hands over to the other of
// its pair, which is filled again from its start.
#include "gfx/gfx_local.h"

// Hands out space in dynamic buffers for geometry built on the fly. Creation sets a ready flag
// that the locks test, and device loss clears it until the reset callback builds the buffers
// again. A caller locks n entries, fills them, then unlocks to learn the index of its first entry.
// Unlock and bind act on the pair's current buffer, so each must follow its own lock before the
// next lock on that pair.
struct GfxDynPair {
    GdBuffer *buf[2];
    uint32_t  current, used, start;
};

static GfxDynPair gfxDynVb, gfxDynIb, gfxDynVb28;
static int32_t gfxDynReady;

static void gfxDynPairRelease(GfxDynPair &p)
{
    // The loop variable is a reference to the pointer, so the null lands in the pair itself and a
    // second release finds no stale pointer.
    for (GdBuffer *&b : p.buf) {
        gdRelease(b);
        b = nullptr;
    }
}

void gfxDynBuffersRelease()
{
    gfxDynPairRelease(gfxDynVb);
    gfxDynPairRelease(gfxDynIb);
    gfxDynPairRelease(gfxDynVb28);
}

void gfxDynBuffersCreate()
{
    GdDevice *dev = gfxDevice();
    const uint32_t usage = GD_USAGE_WRITEONLY | GD_USAGE_DYNAMIC;
    gfxDynVb.current = gfxDynIb.current = 0;
    gfxDynVb.used = gfxDynIb.used = gfxDynVb.start = gfxDynIb.start = 0;
    gfxDynReady = 0;
    if (!dev)
        return;
    for (int i = 0; i < 2; i++)
        if (gdFailed(
                dev->createVertexBuffer(GFX_DYN_ENTRIES * GFX_DYN_STRIDE, usage, 0, GD_POOL_DEFAULT, &gfxDynVb.buf[i])))
            return;
    for (int i = 0; i < 2; i++)
        if (gdFailed(
                dev->createIndexBuffer(GFX_DYN_ENTRIES * 2, usage, GD_FMT_INDEX16, GD_POOL_DEFAULT, &gfxDynIb.buf[i])))
            return;
    for (int i = 0; i < 2; i++)
        if (gdFailed(dev->createVertexBuffer(GFX_DYN_ENTRIES * GFX_DYN_STRIDE2, usage, 0, GD_POOL_DEFAULT,
                                             &gfxDynVb28.buf[i])))
            return;
    // Set only once all six buffers exist; any earlier return leaves it 0 and every lock then
    // gives null.
    gfxDynReady = 1;
}

void gfxDynBuffersOnLost(uint32_t)
{
    gfxDynBuffersRelease();
    gfxDynReady = 0;
}

void gfxDynBuffersOnReset(uint32_t)
{
    // Creation writes over the stored pointers, so buffers still held must be released first.
    gfxDynBuffersRelease();
    gfxDynBuffersCreate();
}

int32_t gfxDynBuffersReady() { return gfxDynReady; }

// Reserves n entries of one pair; null when not ready, when the lock fails
// or when n cannot fit a buffer at all (0 or more than its size).
static void *gfxDynLock(GfxDynPair &p, uint32_t n, uint32_t stride, uint32_t switchFlags, bool bindStream)
{
    GdDevice *dev = gfxDevice();
    if (!gfxDynReady || !dev || n == 0 || n > GFX_DYN_ENTRIES)
        return nullptr;
    void *ptr = nullptr;
    GdResult r;
    // used never exceeds GFX_DYN_ENTRIES, so this unsigned subtraction cannot wrap.
    if (GFX_DYN_ENTRIES - p.used >= n) {
        r = dev->lockBuffer(p.buf[p.current], p.used * stride, n * stride, &ptr, GD_LOCK_NOOVERWRITE);
        if (bindStream)
            dev->setStreamSource(0, p.buf[p.current], stride);
    } else {
        p.current ^= 1;
        p.used = 0;
        if (bindStream)
            dev->setStreamSource(0, p.buf[p.current], stride);
        r = dev->lockBuffer(p.buf[p.current], 0, n * stride, &ptr, switchFlags);
    }
    if (gdFailed(r))
        return nullptr;
    // Locking 4 and then 6 entries of a fresh buffer gives starts 0 and 4 and leaves used at 10.
    p.start = p.used;
    p.used += n;
    return ptr;
}

void *gfxDynVertexLock(uint32_t n)
{
    return gfxDynLock(gfxDynVb, n, GFX_DYN_STRIDE, 0, true);
}

uint32_t gfxDynVertexUnlock()
{
    if (gfxDynReady && gfxDevice())
        gfxDevice()->unlockBuffer(gfxDynVb.buf[gfxDynVb.current]);
    return gfxDynVb.start;
}

void *gfxDynIndexLock(uint32_t n)
{
    return gfxDynLock(gfxDynIb, n, 2, GD_LOCK_DISCARD, false);
}

uint32_t gfxDynIndexUnlock()
{
    if (gfxDynReady && gfxDevice())
        gfxDevice()->unlockBuffer(gfxDynIb.buf[gfxDynIb.current]);
    return gfxDynIb.start;
}

void gfxDynIndexBind(uint32_t baseVertex)
{
    // An index lock may have switched buffers, so bind after it.
    if (gfxDynReady && gfxDevice())
        gfxDevice()->setIndices(gfxDynIb.buf[gfxDynIb.current], baseVertex);
}

uint32_t gfxDynVertexCurrent() { return gfxDynVb.current; }
uint32_t gfxDynIndexCurrent() { return gfxDynIb.current; }
