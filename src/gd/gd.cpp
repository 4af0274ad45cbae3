// Graphics device: shared helpers and the null (memory) device.
#include "gd/memdev.h"
#include "gd/vs_asm.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Accepts null and returns 0, which lets the setters below pass a null object straight through
// when something is unbound.
uint32_t gdAddRef(GdResource *r)
{
    return r ? ++r->refs : 0;
}

// Returns the count left, or 0 once the object has been deleted or when r is null. The caller must
// not touch r after a 0, since the memory is gone.
uint32_t gdRelease(GdResource *r)
{
    if (!r)
        return 0;
    if (--r->refs > 0)
        return r->refs;
    delete r;
    return 0;
}

// Gives back the reference that gdSurfaceOfLevel takes on the parent texture. A standalone surface
// has no texture, and gdRelease ignores the null.
GdSurface::~GdSurface()
{
    gdRelease(texture);
}

// Bytes per pixel or per index. The result is 0 for block-compressed and unlisted formats, so
// callers that need 32-bit pixels test for exactly 4 and thereby turn those formats away too.
uint32_t gdFormatBytes(GdFormat f)
{
    switch (f) {
    case GD_FMT_A8R8G8B8: case GD_FMT_X8R8G8B8: case GD_FMT_D32: case GD_FMT_D24S8:
    case GD_FMT_D24X8: case GD_FMT_D24X4S4: case GD_FMT_INDEX32:
        return 4;
    case GD_FMT_R5G6B5: case GD_FMT_X1R5G5B5: case GD_FMT_A1R5G5B5: case GD_FMT_A4R4G4B4:
    case GD_FMT_X4R4G4B4: case GD_FMT_D15S1: case GD_FMT_D16: case GD_FMT_INDEX16:
        return 2;
    default:
        return 0;
    }
}

static bool gdIsBlockFormat(GdFormat f)
{
    return f == GD_FMT_DXT1 || f == GD_FMT_DXT3 || f == GD_FMT_DXT5;
}

// Bytes from one row to the next. For block formats a row is a row of 4x4 blocks, with the width
// rounded up to whole blocks: width 5 gives 2 blocks, so 16 bytes in DXT1 and 32 in DXT3 or DXT5.
// There is no padding between rows, and the copy code relies on that when it computes offsets from
// the width alone.
uint32_t gdLevelPitch(GdFormat f, uint32_t width)
{
    if (gdIsBlockFormat(f))
        return ((width + 3) / 4) * (f == GD_FMT_DXT1 ? 8 : 16);
    return width * gdFormatBytes(f);
}

// Height is rounded up to whole blocks in the same way, so a 5x5 DXT1 level takes 16 * 2 = 32
// bytes. Small mip levels therefore still occupy one full block.
uint32_t gdLevelSize(GdFormat f, uint32_t width, uint32_t height)
{
    if (gdIsBlockFormat(f))
        return gdLevelPitch(f, width) * ((height + 3) / 4);
    return gdLevelPitch(f, width) * height;
}

bool gdIsDepthFormat(GdFormat f)
{
    return f == GD_FMT_D32 || f == GD_FMT_D15S1 || f == GD_FMT_D24S8 || f == GD_FMT_D24X8 ||
           f == GD_FMT_D24X4S4 || f == GD_FMT_D16;
}

// Vertices consumed by n primitives. Strips and fans share vertices, so 4 triangles need 6 there
// but 12 as a list. The zero test keeps an empty strip from reporting 1 or 2 leftover vertices.
uint32_t gdVertexCount(GdPrimType pt, uint32_t n)
{
    switch (pt) {
    case GD_PT_POINTLIST: return n;
    case GD_PT_LINELIST: return n * 2;
    case GD_PT_LINESTRIP: return n ? n + 1 : 0;
    case GD_PT_TRIANGLELIST: return n * 3;
    case GD_PT_TRIANGLESTRIP: case GD_PT_TRIANGLEFAN: return n ? n + 2 : 0;
    }
    return 0;
}

// Adds up the bytes of one vertex from its format bits. Position, normal and one texture set give
// 12 + 12 + 8 = 32.
uint32_t gdFvfStride(uint32_t fvf)
{
    uint32_t size = 0;
    switch (fvf & GD_FVF_POSITION_MASK) {
    case GD_FVF_XYZ: size = 12; break;
    case GD_FVF_XYZRHW: size = 16; break;
    default: break;
    }
    if (fvf & GD_FVF_NORMAL) size += 12;
    if (fvf & GD_FVF_DIFFUSE) size += 4;
    if (fvf & GD_FVF_SPECULAR) size += 4;
    // The texture count is a number packed into the flags, not a bit per set, so it is masked and
    // shifted down. Each set is taken as two floats, 8 bytes.
    size += 8 * ((fvf & GD_FVF_TEXCOUNT_MASK) >> GD_FVF_TEXCOUNT_SHIFT);
    return size;
}

// Indexed directly by GdCall, so the order here must follow the enum. A call inserted in one place
// and not the other would shift the names after it.
static const char *const gdCallNames[GD_CALL_COUNT] = {
    "getDeviceCaps", "getAdapterModeCount", "enumAdapterModes", "getAdapterDisplayMode",
    "checkDeviceType", "checkDeviceFormat", "checkDepthStencilMatch", "createDevice",
    "releaseDevice", "testCooperativeLevel", "reset", "present", "beginScene", "endScene",
    "clear", "validateDevice", "createTexture", "createVertexBuffer", "createIndexBuffer",
    "createRenderTarget", "createDepthStencilSurface", "createImageSurface", "getSurfaceLevel",
    "getLevelDesc", "lockRect", "unlockRect", "addDirtyRect", "lockSurface", "unlockSurface",
    "lockBuffer", "unlockBuffer", "copyRects", "updateTexture", "stretchSurface",
    "getRenderTarget", "getDepthStencilSurface", "setRenderTarget", "setRenderState",
    "getRenderState", "setTextureStageState", "getTextureStageState", "setTexture",
    "setTransform", "setViewport", "getViewport", "setMaterial", "lightEnable",
    "setVertexShader", "createPixelShader", "deletePixelShader", "setPixelShader",
    "setStreamSource", "setIndices", "drawPrimitive", "drawIndexedPrimitive",
    "drawPrimitiveUP", "readPixels", "createVertexShader", "deleteVertexShader",
    "setVertexShaderConstant", "setPixelShaderConstant",
};

const char *gdCallName(GdCall c)
{
    return c < GD_CALL_COUNT ? gdCallNames[c] : "?";
}

// Finds the memory behind a surface. A surface made from a texture level has no bytes of its own
// and shares the texture's, so writes through either are seen by both. Null means there is no
// surface or the level has no memory; a standalone surface without memory yields an empty vector
// instead, so callers that need bytes check for both.
std::vector<uint8_t> *gdSurfaceBytes(GdSurface *s)
{
    if (!s)
        return nullptr;
    if (s->texture)
        return s->level < s->texture->mem.size() ? &s->texture->mem[s->level] : nullptr;
    return &s->mem;
}

// ---------------------------------------------------------------------------
// GdMemDevice

#define HOOK6(c, a0, a1, a2, a3, a4, a5, p0, p1)                                              \
    do {                                                                                      \
        GdResult h_ = hook(GdCallRec{c, {(uint32_t)(a0), (uint32_t)(a1), (uint32_t)(a2),      \
                                         (uint32_t)(a3), (uint32_t)(a4), (uint32_t)(a5)},     \
                                     {(const void *)(p0), (const void *)(p1)}});              \
        if (h_ != GD_PROCEED)                                                                 \
            return h_;                                                                        \
    } while (0)
// Shorthand for calls with at most four numbers to report. Both macros return from the enclosing
// method with the hook's result unless it is GD_PROCEED, so the hook can replace a call's outcome
// before the method's own work is done. Their arguments are evaluated before the method validates
// its parameters, so an argument that dereferences a pointer needs its own null test.
#define HOOK(c, a0, a1, a2, a3, p0, p1) HOOK6(c, a0, a1, a2, a3, 0, 0, p0, p1)

GdMemDevice::GdMemDevice()
{
    for (int i = 0; i < 2; i++) {
        // Slot 0 describes the HAL device and slot 1 the REF device; getDeviceCaps picks the slot
        // by the same rule.
        GdCaps &c = caps[i];
        c = GdCaps{};
        c.deviceType = i == 0 ? GD_DEVTYPE_HAL : GD_DEVTYPE_REF;
        c.caps2 = GD_CAPS2_CANRENDERWINDOWED;
        c.devCaps = GD_DEVCAPS_HWTRANSFORMANDLIGHT;
        c.presentationIntervals = GD_PRESENT_INTERVAL_ONE | GD_PRESENT_INTERVAL_IMMEDIATE;
        c.textureOpCaps = 0x03ffffff;
        c.zCmpCaps = 0xff;
        c.maxSimultaneousTextures = 4;
        c.maxStreams = 16;
        c.maxActiveLights = 8;
        c.vertexShaderVersion = 0xFFFE0101;
        c.pixelShaderVersion = 0xFFFF0104;
    }
    modes = {{640, 480, 60, GD_FMT_X8R8G8B8}, {800, 600, 60, GD_FMT_X8R8G8B8},
             {1024, 768, 60, GD_FMT_X8R8G8B8}};
    desktop = {1024, 768, 60, GD_FMT_X8R8G8B8};
}

GdMemDevice::~GdMemDevice()
{
    dropSurfaces();
}

// Releases the device's references to bound textures, buffers and surfaces. Objects that a caller
// still holds live on. The pointers are cleared because this runs again on the next reset, release
// or destruction, and a stale pointer would be released twice. Render states, transforms and
// shader tables are left as they are.
void GdMemDevice::dropSurfaces()
{
    for (GdTexture *&t : textures) {
        gdRelease(t);
        t = nullptr;
    }
    for (GdBuffer *&b : streams) {
        gdRelease(b);
        b = nullptr;
    }
    gdRelease(indices);
    indices = nullptr;
    // colour and backBuffer may be the same object, as may depth and autoDepth. Each pointer holds
    // its own reference, so releasing all four is balanced.
    gdRelease(colour);
    gdRelease(depth);
    gdRelease(backBuffer);
    gdRelease(autoDepth);
    colour = depth = backBuffer = autoDepth = nullptr;
}

GdResult GdMemDevice::getDeviceCaps(GdDevType type, GdCaps *out)
{
    HOOK(GD_CALL_GETDEVICECAPS, type, 0, 0, 0, out, nullptr);
    // Types other than HAL and REF also land on slot 0 here, which is why the next test has to
    // look at the type as well as at capsAvailable.
    int i = type == GD_DEVTYPE_REF ? 1 : 0;
    if (!capsAvailable[i] || (type != GD_DEVTYPE_HAL && type != GD_DEVTYPE_REF))
        return GD_ERR_NOTAVAILABLE;
    *out = caps[i];
    return GD_OK;
}

uint32_t GdMemDevice::getAdapterModeCount()
{
    // HOOK does not fit because this returns a count, not a GdResult. A non-negative hook result
    // is taken as the count; a negative one is ignored and the size of the mode table is used.
    GdResult r = hook(GdCallRec{GD_CALL_GETADAPTERMODECOUNT, {}, {}});
    return r != GD_PROCEED && r >= 0 ? (uint32_t)r : (uint32_t)modes.size();
}

GdResult GdMemDevice::enumAdapterModes(uint32_t mode, GdDisplayMode *out)
{
    HOOK(GD_CALL_ENUMADAPTERMODES, mode, 0, 0, 0, out, nullptr);
    if (mode >= modes.size())
        return GD_ERR_INVALIDCALL;
    *out = modes[mode];
    return GD_OK;
}

GdResult GdMemDevice::getAdapterDisplayMode(GdDisplayMode *out)
{
    HOOK(GD_CALL_GETADAPTERDISPLAYMODE, 0, 0, 0, 0, out, nullptr);
    *out = desktop;
    return GD_OK;
}

// Accepts every combination; a refusal can come only from the hook. checkDeviceFormat and
// checkDepthStencilMatch work the same way.
GdResult GdMemDevice::checkDeviceType(GdDevType type, GdFormat display, GdFormat back, bool windowed)
{
    HOOK(GD_CALL_CHECKDEVICETYPE, type, display, back, windowed, nullptr, nullptr);
    return GD_OK;
}

GdResult GdMemDevice::checkDeviceFormat(GdDevType type, GdFormat adapter, uint32_t usage, GdResType rtype, GdFormat f)
{
    // The recorded order differs from the parameter order: f is the fourth number and rtype the
    // fifth.
    HOOK6(GD_CALL_CHECKDEVICEFORMAT, type, adapter, usage, f, rtype, 0, nullptr, nullptr);
    return GD_OK;
}

GdResult GdMemDevice::checkDepthStencilMatch(GdDevType type, GdFormat adapter, GdFormat target, GdFormat d)
{
    HOOK(GD_CALL_CHECKDEPTHSTENCILMATCH, type, adapter, target, d, nullptr, nullptr);
    return GD_OK;
}

// Shared by createDevice and reset. It drops the old surfaces and bindings first, so textures,
// streams and indices have to be bound again afterwards.
GdResult GdMemDevice::makeBackBuffer(const GdPresentParams *pp)
{
    dropSurfaces();
    backBuffer = new GdSurface;
    backBuffer->width = pp->backBufferWidth;
    backBuffer->height = pp->backBufferHeight;
    backBuffer->format = pp->backBufferFormat;
    backBuffer->usage = GD_USAGE_RENDERTARGET;
    backBuffer->lockable = true;
    backBuffer->mem.assign((size_t)gdLevelSize(pp->backBufferFormat, pp->backBufferWidth, pp->backBufferHeight), 0);
    colour = backBuffer;
    // The second reference belongs to colour. Without it, setRenderTarget would release the back
    // buffer while backBuffer still points at it.
    gdAddRef(colour);
    if (pp->enableAutoDepthStencil) {
        // The automatic depth surface gets a description but no bytes. lockSurface therefore
        // refuses it, and copyRects treats it as having nothing to move.
        autoDepth = new GdSurface;
        autoDepth->width = pp->backBufferWidth;
        autoDepth->height = pp->backBufferHeight;
        autoDepth->format = pp->autoDepthStencilFormat;
        autoDepth->usage = GD_USAGE_DEPTHSTENCIL;
        depth = autoDepth;
        gdAddRef(depth);
    }
    return GD_OK;
}

// Only one creation is allowed until releaseDevice clears created. If the hook returns anything
// but GD_PROCEED, neither the flag nor the surfaces change.
GdResult GdMemDevice::createDevice(GdDevType type, void *window, uint32_t behaviour, GdPresentParams *pp)
{
    HOOK(GD_CALL_CREATEDEVICE, type, behaviour, pp->windowed, pp->fullScreenRefreshRate, window, pp);
    if (created)
        return GD_ERR_INVALIDCALL;
    created = true;
    params = *pp;
    coop = GD_OK;
    return makeBackBuffer(pp);
}

void GdMemDevice::releaseDevice()
{
    // The hook is told but its result is ignored, so a release cannot be refused.
    hook(GdCallRec{GD_CALL_RELEASEDEVICE, {}, {}});
    dropSurfaces();
    created = false;
}

GdResult GdMemDevice::testCooperativeLevel()
{
    HOOK(GD_CALL_TESTCOOPERATIVELEVEL, 0, 0, 0, 0, nullptr, nullptr);
    return coop;
}

// While coop is GD_ERR_DEVICELOST the reset fails and the old surfaces stay. From any other state
// it returns the device to GD_OK and rebuilds the back buffer from the new parameters.
GdResult GdMemDevice::reset(GdPresentParams *pp)
{
    HOOK(GD_CALL_RESET, pp->backBufferWidth, pp->backBufferHeight, pp->windowed, pp->fullScreenRefreshRate, pp,
         nullptr);
    if (coop == GD_ERR_DEVICELOST)
        return GD_ERR_DEVICELOST;
    coop = GD_OK;
    params = *pp;
    return makeBackBuffer(pp);
}

GdResult GdMemDevice::present()
{
    HOOK(GD_CALL_PRESENT, 0, 0, 0, 0, nullptr, nullptr);
    // Any state other than GD_OK is reported as a lost device, and the frame is not counted in
    // presents.
    if (coop != GD_OK)
        return GD_ERR_DEVICELOST;
    presents++;
    return GD_OK;
}

GdResult GdMemDevice::beginScene()
{
    HOOK(GD_CALL_BEGINSCENE, 0, 0, 0, 0, nullptr, nullptr);
    return GD_OK;
}

GdResult GdMemDevice::endScene()
{
    HOOK(GD_CALL_ENDSCENE, 0, 0, 0, 0, nullptr, nullptr);
    return GD_OK;
}

// Fills the whole colour surface, without regard to the viewport, and only when its pixels are 4
// bytes wide. Depth and stencil values reach the hook but are not stored, as depth surfaces have
// no memory here.
GdResult GdMemDevice::clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil)
{
    // The hook gets the address of the parameter z, which is valid only during the call.
    HOOK(GD_CALL_CLEAR, flags, argb, stencil, 0, colour, &z);
    std::vector<uint8_t> *bytes = gdSurfaceBytes(colour);
    // The bytes test must come before colour->format: with no colour surface bound, gdSurfaceBytes
    // returns null and the condition stops there.
    if ((flags & GD_CLEAR_TARGET) && bytes && gdFormatBytes(colour->format) == 4) {
        for (size_t i = 0; i + 4 <= bytes->size(); i += 4)
            memcpy(&(*bytes)[i], &argb, 4);
    }
    return GD_OK;
}

GdResult GdMemDevice::validateDevice(uint32_t *passes)
{
    HOOK(GD_CALL_VALIDATEDEVICE, 0, 0, 0, 0, nullptr, nullptr);
    if (passes)
        *passes = 1;
    return GD_OK;
}

// Fills in a texture's description and, with withMemory, its bytes. Without memory the texture
// keeps its level count but mem stays empty, so getLevelDesc works on it while lockRect refuses.
void gdTextureDescribe(GdTexture *t, uint32_t w, uint32_t h, uint32_t levels, uint32_t usage, GdFormat f,
                       GdPool pool, bool withMemory)
{
    t->width = w;
    t->height = h;
    t->usage = usage;
    t->format = f;
    t->pool = pool;
    // Zero levels asks for the full mip chain, down to 1x1. The larger side decides: 256x64 halves
    // 8 times, giving 9 levels.
    if (!levels) {
        levels = 1;
        for (uint32_t s = std::max(w, h); s > 1; s >>= 1)
            levels++;
    }
    t->levels = levels;
    if (withMemory)
        for (uint32_t l = 0; l < levels; l++)
            t->mem.emplace_back(gdLevelSize(f, std::max(1u, w >> l), std::max(1u, h >> l)), 0);
}

GdResult GdMemDevice::createTexture(uint32_t w, uint32_t h, uint32_t levels, uint32_t usage, GdFormat f, GdPool pool,
                                    GdTexture **out)
{
    *out = nullptr;
    // The out pointer is cleared before this, so an early return by the hook leaves the caller
    // with null. Levels are reported last, after the pool.
    HOOK6(GD_CALL_CREATETEXTURE, w, h, usage, f, pool, levels, nullptr, nullptr);
    if (!w || !h)
        return GD_ERR_INVALIDCALL;
    GdTexture *t = new GdTexture;
    gdTextureDescribe(t, w, h, levels, usage, f, pool, true);
    *out = t;
    return GD_OK;
}

// Common part of vertex and index buffers. The memory is zeroed, and the caller then sets fvf, or
// format and isIndex.
static GdBuffer *gdNewBuffer(uint32_t length, uint32_t usage, GdPool pool)
{
    GdBuffer *b = new GdBuffer;
    b->length = length;
    b->usage = usage;
    b->pool = pool;
    b->mem.assign(length, 0);
    return b;
}

GdResult GdMemDevice::createVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, GdPool pool, GdBuffer **out)
{
    *out = nullptr;
    HOOK(GD_CALL_CREATEVERTEXBUFFER, length, usage, fvf, pool, nullptr, nullptr);
    if (!length)
        return GD_ERR_INVALIDCALL;
    *out = gdNewBuffer(length, usage, pool);
    (*out)->fvf = fvf;
    return GD_OK;
}

GdResult GdMemDevice::createIndexBuffer(uint32_t length, uint32_t usage, GdFormat f, GdPool pool, GdBuffer **out)
{
    *out = nullptr;
    HOOK(GD_CALL_CREATEINDEXBUFFER, length, usage, f, pool, nullptr, nullptr);
    if (!length)
        return GD_ERR_INVALIDCALL;
    *out = gdNewBuffer(length, usage, pool);
    (*out)->format = f;
    (*out)->isIndex = true;
    return GD_OK;
}

static GdSurface *gdNewSurface(uint32_t w, uint32_t h, GdFormat f, uint32_t usage, GdPool pool, bool lockable)
{
    GdSurface *s = new GdSurface;
    s->width = w;
    s->height = h;
    s->format = f;
    s->usage = usage;
    s->pool = pool;
    s->lockable = lockable;
    // Depth formats get no bytes, which is how other methods recognise a surface that has nothing
    // to read or write.
    if (!gdIsDepthFormat(f))
        s->mem.assign(gdLevelSize(f, w, h), 0);
    return s;
}

GdResult GdMemDevice::createRenderTarget(uint32_t w, uint32_t h, GdFormat f, bool lockable, GdSurface **out)
{
    *out = nullptr;
    HOOK(GD_CALL_CREATERENDERTARGET, w, h, f, lockable, nullptr, nullptr);
    *out = gdNewSurface(w, h, f, GD_USAGE_RENDERTARGET, GD_POOL_DEFAULT, lockable);
    return GD_OK;
}

GdResult GdMemDevice::createDepthStencilSurface(uint32_t w, uint32_t h, GdFormat f, GdSurface **out)
{
    *out = nullptr;
    HOOK(GD_CALL_CREATEDEPTHSTENCILSURFACE, w, h, f, 0, nullptr, nullptr);
    *out = gdNewSurface(w, h, f, GD_USAGE_DEPTHSTENCIL, GD_POOL_DEFAULT, false);
    return GD_OK;
}

GdResult GdMemDevice::createImageSurface(uint32_t w, uint32_t h, GdFormat f, GdSurface **out)
{
    *out = nullptr;
    HOOK(GD_CALL_CREATEIMAGESURFACE, w, h, f, 0, nullptr, nullptr);
    if (!w || !h)
        return GD_ERR_INVALIDCALL;
    *out = gdNewSurface(w, h, f, 0, GD_POOL_SYSTEMMEM, true);
    return GD_OK;
}

// Turns s into a view of one texture level. The reference taken on the texture keeps its bytes
// alive for as long as the surface exists, even if the caller releases the texture first.
void gdSurfaceOfLevel(GdSurface *s, GdTexture *t, uint32_t level)
{
    s->width = std::max(1u, t->width >> level);
    s->height = std::max(1u, t->height >> level);
    s->format = t->format;
    s->usage = t->usage;
    s->pool = t->pool;
    s->texture = t;
    s->level = level;
    gdAddRef(t);
}

// Builds a new surface object on each successful call, so two calls for the same level give
// different pointers onto the same bytes. The caller releases the one it gets.
GdResult GdMemDevice::getSurfaceLevel(GdTexture *t, uint32_t level, GdSurface **out)
{
    *out = nullptr;
    HOOK(GD_CALL_GETSURFACELEVEL, level, 0, 0, 0, t, nullptr);
    if (!t || level >= t->levels)
        return GD_ERR_INVALIDCALL;
    GdSurface *s = new GdSurface;
    gdSurfaceOfLevel(s, t, level);
    *out = s;
    return GD_OK;
}

GdResult GdMemDevice::getLevelDesc(GdTexture *t, uint32_t level, GdSurfaceDesc *out)
{
    HOOK(GD_CALL_GETLEVELDESC, level, 0, 0, 0, t, nullptr);
    if (!t || level >= t->levels)
        return GD_ERR_INVALIDCALL;
    *out = {t->format, GD_RTYPE_SURFACE, t->usage, t->pool, std::max(1u, t->width >> level),
            std::max(1u, t->height >> level)};
    return GD_OK;
}

// Hands out a pointer straight into the level's bytes, covering the whole level; flags matter only
// to the hook. Writes take effect at once, which is why unlockRect has nothing to copy back.
GdResult GdMemDevice::lockRect(GdTexture *t, uint32_t level, GdLockedRect *out, uint32_t flags)
{
    HOOK(GD_CALL_LOCKRECT, level, flags, 0, 0, t, nullptr);
    // Tests mem.size() and not levels, because a texture described without memory has levels but
    // no bytes to lock.
    if (!t || level >= t->mem.size())
        return GD_ERR_INVALIDCALL;
    out->pitch = (int32_t)gdLevelPitch(t->format, std::max(1u, t->width >> level));
    out->bits = t->mem[level].data();
    return GD_OK;
}

GdResult GdMemDevice::unlockRect(GdTexture *t, uint32_t level)
{
    HOOK(GD_CALL_UNLOCKRECT, level, 0, 0, 0, t, nullptr);
    return GD_OK;
}

GdResult GdMemDevice::addDirtyRect(GdTexture *t)
{
    HOOK(GD_CALL_ADDDIRTYRECT, 0, 0, 0, 0, t, nullptr);
    return GD_OK;
}

GdResult GdMemDevice::lockSurface(GdSurface *s, GdLockedRect *out, uint32_t flags)
{
    HOOK(GD_CALL_LOCKSURFACE, flags, 0, 0, 0, s, nullptr);
    std::vector<uint8_t> *bytes = gdSurfaceBytes(s);
    // A depth surface made by this device ends here, since its vector exists but is empty.
    if (!bytes || bytes->empty())
        return GD_ERR_INVALIDCALL;
    out->pitch = (int32_t)gdLevelPitch(s->format, s->width);
    out->bits = bytes->data();
    return GD_OK;
}

GdResult GdMemDevice::unlockSurface(GdSurface *s)
{
    HOOK(GD_CALL_UNLOCKSURFACE, 0, 0, 0, 0, s, nullptr);
    return GD_OK;
}

// Gives a pointer into the buffer at offset; the range is checked but not recorded.
GdResult GdMemDevice::lockBuffer(GdBuffer *b, uint32_t offset, uint32_t size, void **out, uint32_t flags)
{
    *out = nullptr;
    // The hook arguments are evaluated before b is checked, so isIndex is read only when b is set.
    HOOK(GD_CALL_LOCKBUFFER, offset, size, flags, b && b->isIndex, b, nullptr);
    // Comparing size with the space left avoids wrap-around. With length 100, offset 90 and size
    // 0xFFFFFFF0, the sum offset + size would wrap to 74 and pass. The offset test must come first
    // so that the subtraction cannot go below zero.
    if (!b || offset > b->length || size > b->length - offset)
        return GD_ERR_INVALIDCALL;
    *out = b->mem.data() + offset;
    return GD_OK;
}

GdResult GdMemDevice::unlockBuffer(GdBuffer *b)
{
    HOOK(GD_CALL_UNLOCKBUFFER, b && b->isIndex, 0, 0, 0, b, nullptr);
    return GD_OK;
}

// Copies rectangles between surfaces of the same format without scaling. With no rects the whole
// source is one rectangle; with no points each rectangle keeps its source position in the
// destination.
GdResult GdMemDevice::copyRects(GdSurface *src, const GdRect *rects, uint32_t n, GdSurface *dst, const GdPoint *points)
{
    HOOK(GD_CALL_COPYRECTS, n, 0, 0, 0, src, dst);
    std::vector<uint8_t> *s = gdSurfaceBytes(src), *d = gdSurfaceBytes(dst);
    if (!src || !dst || src->format != dst->format)
        return GD_ERR_INVALIDCALL;
    if (!s || !d || s->empty() || d->empty())
        return GD_OK;   // nothing in memory to move (depth or device-only)
    uint32_t bpp = gdFormatBytes(src->format);
    GdRect whole = {0, 0, (int32_t)src->width, (int32_t)src->height};
    if (!rects) {
        rects = &whole;
        n = 1;
    }
    for (uint32_t i = 0; i < n; i++) {
        GdRect r = rects[i];
        GdPoint p = points ? points[i] : GdPoint{r.left, r.top};
        // Rectangles are checked one at a time, just before their copy, so a bad one ends the call
        // with the earlier ones already written.
        if (r.left < 0 || r.top < 0 || r.right > (int32_t)src->width || r.bottom > (int32_t)src->height ||
            p.x < 0 || p.y < 0 || p.x + (r.right - r.left) > (int32_t)dst->width ||
            p.y + (r.bottom - r.top) > (int32_t)dst->height)
            return GD_ERR_INVALIDCALL;
        // Source row y goes to destination row p.y + y - r.top. A rectangle with top 1 and bottom
        // 3 sent to p.y 5 fills rows 5 and 6. Each side uses its own width as row length, since
        // the surfaces may differ in size.
        for (int32_t y = r.top; y < r.bottom; y++)
            memcpy(d->data() + ((size_t)(p.y + y - r.top) * dst->width + p.x) * bpp,
                   s->data() + ((size_t)y * src->width + r.left) * bpp, (size_t)(r.right - r.left) * bpp);
    }
    return GD_OK;
}

GdResult GdMemDevice::updateTexture(GdTexture *src, GdTexture *dst)
{
    HOOK(GD_CALL_UPDATETEXTURE, 0, 0, 0, 0, src, dst);
    if (!src || !dst || src->format != dst->format || src->width != dst->width || src->height != dst->height)
        return GD_ERR_INVALIDCALL;
    // Equal format and size make level l the same number of bytes on both sides. If the chains
    // differ in length, only the levels present in both are copied.
    for (size_t l = 0; l < src->mem.size() && l < dst->mem.size(); l++)
        dst->mem[l] = src->mem[l];
    return GD_OK;
}

// Scales the source rectangle, or the whole source when it is null, over the entire destination.
// Pixels are moved as 4 raw bytes, so channels are not converted between formats.
GdResult GdMemDevice::stretchSurface(GdSurface *src, const GdRect *srcRect, GdSurface *dst)
{
    HOOK(GD_CALL_STRETCHSURFACE, 0, 0, 0, 0, src, dst);
    std::vector<uint8_t> *s = gdSurfaceBytes(src), *d = gdSurfaceBytes(dst);
    if (!s || !d || gdFormatBytes(src->format) != 4 || gdFormatBytes(dst->format) != 4)
        return GD_ERR_INVALIDCALL;
    GdRect r = srcRect ? *srcRect : GdRect{0, 0, (int32_t)src->width, (int32_t)src->height};
    if (r.left < 0 || r.top < 0 || r.right > (int32_t)src->width || r.bottom > (int32_t)src->height ||
        r.right <= r.left || r.bottom <= r.top)
        return GD_ERR_INVALIDCALL;
    // Nearest sample at each destination pixel centre.
    for (uint32_t y = 0; y < dst->height; y++) {
        // Adding 0.5 samples at the pixel centre and keeps the result below the source height.
        // Shrinking 4 rows to 2 reads rows 1 and 3; growing 2 rows to 4 reads 0, 0, 1, 1.
        uint32_t sy = r.top + (uint32_t)((y + 0.5) * (r.bottom - r.top) / dst->height);
        for (uint32_t x = 0; x < dst->width; x++) {
            uint32_t sx = r.left + (uint32_t)((x + 0.5) * (r.right - r.left) / dst->width);
            memcpy(d->data() + ((size_t)y * dst->width + x) * 4, s->data() + ((size_t)sy * src->width + sx) * 4, 4);
        }
    }
    return GD_OK;
}

GdResult GdMemDevice::getRenderTarget(GdSurface **out)
{
    *out = nullptr;
    HOOK(GD_CALL_GETRENDERTARGET, 0, 0, 0, 0, nullptr, nullptr);
    if (!colour)
        return GD_ERR_NOTAVAILABLE;
    // The caller receives its own reference and must release it; getDepthStencilSurface does the
    // same.
    gdAddRef(colour);
    *out = colour;
    return GD_OK;
}

GdResult GdMemDevice::getDepthStencilSurface(GdSurface **out)
{
    *out = nullptr;
    HOOK(GD_CALL_GETDEPTHSTENCILSURFACE, 0, 0, 0, 0, nullptr, nullptr);
    if (!depth)
        return GD_ERR_NOTAVAILABLE;
    gdAddRef(depth);
    *out = depth;
    return GD_OK;
}

// The two arguments treat null differently: a null c keeps the current colour surface, while a
// null d unbinds depth.
GdResult GdMemDevice::setRenderTarget(GdSurface *c, GdSurface *d)
{
    HOOK(GD_CALL_SETRENDERTARGET, 0, 0, 0, 0, c, d);
    if (c) {
        // The new surface is referenced before the old one is released. If both are the same
        // object and the device holds the last reference, the opposite order would delete it.
        // setTexture, setStreamSource and setIndices follow the same order.
        gdAddRef(c);
        gdRelease(colour);
        colour = c;
    }
    gdAddRef(d);
    gdRelease(depth);
    depth = d;
    return GD_OK;
}

GdResult GdMemDevice::setRenderState(GdRenderState s, uint32_t v)
{
    HOOK(GD_CALL_SETRENDERSTATE, s, v, 0, 0, nullptr, nullptr);
    if (s >= GD_RS_COUNT)
        return GD_ERR_INVALIDCALL;
    rs[s] = v;
    return GD_OK;
}

GdResult GdMemDevice::getRenderState(GdRenderState s, uint32_t *v)
{
    HOOK(GD_CALL_GETRENDERSTATE, s, 0, 0, 0, nullptr, nullptr);
    if (s >= GD_RS_COUNT)
        return GD_ERR_INVALIDCALL;
    *v = rs[s];
    return GD_OK;
}

GdResult GdMemDevice::setTextureStageState(uint32_t stage, GdStageState s, uint32_t v)
{
    HOOK(GD_CALL_SETTEXTURESTAGESTATE, stage, s, v, 0, nullptr, nullptr);
    if (stage >= GD_MAX_STAGES || s >= GD_TSS_COUNT)
        return GD_ERR_INVALIDCALL;
    tss[stage][s] = v;
    return GD_OK;
}

GdResult GdMemDevice::getTextureStageState(uint32_t stage, GdStageState s, uint32_t *v)
{
    HOOK(GD_CALL_GETTEXTURESTAGESTATE, stage, s, 0, 0, nullptr, nullptr);
    if (stage >= GD_MAX_STAGES || s >= GD_TSS_COUNT)
        return GD_ERR_INVALIDCALL;
    *v = tss[stage][s];
    return GD_OK;
}

// A null t unbinds the stage. The device holds a reference while a texture is bound, so the caller
// may release its own.
GdResult GdMemDevice::setTexture(uint32_t stage, GdTexture *t)
{
    HOOK(GD_CALL_SETTEXTURE, stage, 0, 0, 0, t, nullptr);
    if (stage >= 8)
        return GD_ERR_INVALIDCALL;
    gdAddRef(t);
    gdRelease(textures[stage]);
    textures[stage] = t;
    return GD_OK;
}

// Keeps the world, view and projection matrices only. Other transforms are refused, though the
// hook sees them first.
GdResult GdMemDevice::setTransform(GdTransform t, const GdMatrix *m)
{
    HOOK(GD_CALL_SETTRANSFORM, t, 0, 0, 0, m, nullptr);
    if (t == GD_TS_WORLD) world = *m;
    else if (t == GD_TS_VIEW) view = *m;
    else if (t == GD_TS_PROJECTION) projection = *m;
    else return GD_ERR_INVALIDCALL;
    return GD_OK;
}

GdResult GdMemDevice::setViewport(const GdViewport *vp)
{
    HOOK(GD_CALL_SETVIEWPORT, vp->x, vp->y, vp->width, vp->height, vp, nullptr);
    viewport = *vp;
    return GD_OK;
}

GdResult GdMemDevice::getViewport(GdViewport *vp)
{
    HOOK(GD_CALL_GETVIEWPORT, 0, 0, 0, 0, vp, nullptr);
    *vp = viewport;
    return GD_OK;
}

GdResult GdMemDevice::setMaterial(const GdMaterial *m)
{
    HOOK(GD_CALL_SETMATERIAL, 0, 0, 0, 0, m, nullptr);
    material = *m;
    return GD_OK;
}

GdResult GdMemDevice::lightEnable(uint32_t index, bool on)
{
    HOOK(GD_CALL_LIGHTENABLE, index, on, 0, 0, nullptr, nullptr);
    // lights is a bit mask with one bit per light, so enabling light 3 sets bit value 8. Higher
    // indices still succeed but are not recorded, and the range test also prevents a shift past
    // the width of the mask.
    if (index < 32)
        lights = on ? lights | (1u << index) : lights & ~(1u << index);
    return GD_OK;
}

GdResult GdMemDevice::setVertexShader(uint32_t v)
{
    HOOK(GD_CALL_SETVERTEXSHADER, v, 0, 0, 0, nullptr, nullptr);
    vertexShader = v;
    return GD_OK;
}

// Vertex shaders are checked as a drawing back end would: the text must
// assemble and the declaration must be well formed.
GdResult GdMemDevice::createVertexShader(const uint32_t *decl, const char *text, uint32_t length, uint32_t usage,
                                         uint32_t *handle)
{
    HOOK(GD_CALL_CREATEVERTEXSHADER, length, usage, 0, 0, decl, text);
    *handle = 0;
    VsProgram p;
    std::string err;
    std::vector<VsInput> inputs;
    uint32_t strides[16];
    // The null tests come first, so neither the parser nor the declaration reader is given a null
    // pointer.
    if (!text || !decl || !vsParse(text, length, &p, &err) || !vsDeclInputs(decl, 64, &inputs, strides))
        return GD_ERR_INVALIDCALL;
    uint32_t n = 0;
    while (decl[n] != VS_DECL_END)
        n++;
    vsTexts.emplace_back(text, length);
    // The + 1 keeps the VS_DECL_END marker in the stored copy. Texts and declarations are appended
    // together, so one index serves both lists.
    vsDecls.emplace_back(decl, decl + n + 1);
    *handle = GD_VS_HANDLE_BASE + (uint32_t)vsTexts.size() - 1;
    return GD_OK;
}

GdResult GdMemDevice::deleteVertexShader(uint32_t handle)
{
    HOOK(GD_CALL_DELETEVERTEXSHADER, handle, 0, 0, 0, nullptr, nullptr);
    if (handle < GD_VS_HANDLE_BASE || handle - GD_VS_HANDLE_BASE >= vsTexts.size())
        return GD_ERR_INVALIDCALL;
    // Entries are emptied in place, not erased, because erasing would shift the later ones and
    // break their handles. Handle numbers are not reused, and deleting the same handle twice
    // succeeds.
    vsTexts[handle - GD_VS_HANDLE_BASE].clear();
    vsDecls[handle - GD_VS_HANDLE_BASE].clear();
    return GD_OK;
}

// count is in registers of 16 bytes, so 4 registers from reg 4 copy 64 bytes into registers 4 to
// 7. As in lockBuffer, the limit is tested by subtraction to avoid wrap-around.
GdResult GdMemDevice::setVertexShaderConstant(uint32_t reg, const void *data, uint32_t count)
{
    HOOK(GD_CALL_SETVERTEXSHADERCONSTANT, reg, count, 0, 0, data, nullptr);
    if (!data || reg >= GD_VS_CONSTANTS || count > GD_VS_CONSTANTS - reg)
        return GD_ERR_INVALIDCALL;
    memcpy(vsConst[reg], data, (size_t)count * 16);
    return GD_OK;
}

GdResult GdMemDevice::setPixelShaderConstant(uint32_t reg, const void *data, uint32_t count)
{
    HOOK(GD_CALL_SETPIXELSHADERCONSTANT, reg, count, 0, 0, data, nullptr);
    if (!data || reg >= GD_PS_CONSTANTS || count > GD_PS_CONSTANTS - reg)
        return GD_ERR_INVALIDCALL;
    memcpy(psConst[reg], data, (size_t)count * 16);
    return GD_OK;
}

// The text goes only to the hook and is not parsed, unlike in createVertexShader. Handles come
// from a running counter.
GdResult GdMemDevice::createPixelShader(const char *text, uint32_t *handle)
{
    HOOK(GD_CALL_CREATEPIXELSHADER, 0, 0, 0, 0, text, nullptr);
    *handle = nextShader++;
    return GD_OK;
}

GdResult GdMemDevice::deletePixelShader(uint32_t handle)
{
    HOOK(GD_CALL_DELETEPIXELSHADER, handle, 0, 0, 0, nullptr, nullptr);
    return GD_OK;
}

GdResult GdMemDevice::setPixelShader(uint32_t handle)
{
    HOOK(GD_CALL_SETPIXELSHADER, handle, 0, 0, 0, nullptr, nullptr);
    pixelShader = handle;
    return GD_OK;
}

// A null vb unbinds the stream; the stride is stored either way.
GdResult GdMemDevice::setStreamSource(uint32_t stream, GdBuffer *vb, uint32_t stride)
{
    HOOK(GD_CALL_SETSTREAMSOURCE, stream, stride, 0, 0, vb, nullptr);
    if (stream >= 16)
        return GD_ERR_INVALIDCALL;
    gdAddRef(vb);
    gdRelease(streams[stream]);
    streams[stream] = vb;
    strides[stream] = stride;
    return GD_OK;
}

GdResult GdMemDevice::setIndices(GdBuffer *ib, uint32_t base)
{
    HOOK(GD_CALL_SETINDICES, base, 0, 0, 0, ib, nullptr);
    gdAddRef(ib);
    gdRelease(indices);
    indices = ib;
    baseVertex = base;
    return GD_OK;
}

// Draws nothing: the arguments go to the hook and the call is counted. A call the hook answers
// itself is not counted, which holds for the other two draw methods as well.
GdResult GdMemDevice::drawPrimitive(GdPrimType pt, uint32_t startVertex, uint32_t primCount)
{
    HOOK(GD_CALL_DRAWPRIMITIVE, pt, startVertex, primCount, 0, nullptr, nullptr);
    draws++;
    return GD_OK;
}

GdResult GdMemDevice::drawIndexedPrimitive(GdPrimType pt, uint32_t minIndex, uint32_t numVertices, uint32_t startIndex,
                                           uint32_t primCount)
{
    HOOK6(GD_CALL_DRAWINDEXEDPRIMITIVE, pt, minIndex, numVertices, startIndex, primCount, 0, nullptr, nullptr);
    draws++;
    return GD_OK;
}

GdResult GdMemDevice::drawPrimitiveUP(GdPrimType pt, uint32_t primCount, const void *data, uint32_t stride)
{
    // The current vertexShader value is passed along, so the hook can tell how the vertex data is
    // to be read.
    HOOK(GD_CALL_DRAWPRIMITIVEUP, pt, primCount, stride, vertexShader, data, nullptr);
    draws++;
    return GD_OK;
}

// Converts a 32-bit surface to tightly packed RGBA bytes. The output size comes from the surface,
// and rgba is resized to match.
GdResult GdMemDevice::readPixels(GdSurface *s, std::vector<uint8_t> *rgba, uint32_t *w, uint32_t *h)
{
    HOOK(GD_CALL_READPIXELS, 0, 0, 0, 0, s, nullptr);
    // Null means the back buffer, even when another colour surface is set as render target. The
    // hook has already seen the null.
    if (!s)
        s = backBuffer;
    std::vector<uint8_t> *bytes = gdSurfaceBytes(s);
    if (!bytes || gdFormatBytes(s->format) != 4)
        return GD_ERR_INVALIDCALL;
    *w = s->width;
    *h = s->height;
    rgba->resize((size_t)s->width * s->height * 4);
    bool opaque = s->format == GD_FMT_X8R8G8B8;
    // Pixels lie in memory as blue, green, red, alpha, so the first and third bytes change places.
    // 0xFF102030 is stored as 30 20 10 FF and comes out as 10 20 30 FF. X8R8G8B8 has no alpha, so
    // its fourth byte is replaced by 255.
    for (size_t i = 0; i + 4 <= bytes->size(); i += 4) {
        (*rgba)[i + 0] = (*bytes)[i + 2];
        (*rgba)[i + 1] = (*bytes)[i + 1];
        (*rgba)[i + 2] = (*bytes)[i + 0];
        (*rgba)[i + 3] = opaque ? 255 : (*bytes)[i + 3];
    }
    return GD_OK;
}

// The caller owns the returned object. Caps and display modes can be queried at once, but there is
// no back buffer until createDevice succeeds.
GdDevice *gdCreateNullDevice()
{
    return new GdMemDevice;
}
