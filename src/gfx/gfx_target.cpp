// Render-target textures: a texture that is drawn into and then sampled.
// Where the adapter refuses the format as a render-target texture, a managed
// texture is paired with a lockable render surface that is copied into it
// when drawing ends.  Also the current colour target and the kept depth.
#include "gfx/gfx_local.h"

// Creates, resizes and binds drawable textures, with at most one of them current at a time.
// Binding a new target ends the previous one first, so a paired target's picture reaches its
// texture before drawing moves on. A successful gfxTargetBegin takes a reference that gfxTargetEnd
// gives back, which keeps a target alive if its owner frees it during drawing. Resizing saves the
// old picture in system memory, and it returns to the new texture only when gfxTargetRestore is
// called.
static RenderTarget *gfxCurrentTarget;
// Holds its own reference. gfxTargetBegin and gfxSetColorSurface pair this surface with whatever
// colour surface they set.
static GdSurface *gfxKeptDepth;

// Running out of memory is kept apart from other failures because gfxTargetCreateSurfaces must not
// answer it with the managed pair, which needs even more.
static bool gfxOutOfMemory(GdResult r)
{
    return r == GD_ERR_OUTOFVIDEOMEMORY || r == GD_ERR_OUTOFMEMORY;
}

static void gfxTargetReleaseAll(RenderTarget *t)
{
    gdRelease(t->texture);
    gdRelease(t->separate);
    gdRelease(t->levelSurface);
    gdRelease(t->sysCopy);
    t->texture = nullptr;
    t->separate = t->levelSurface = nullptr;
    t->sysCopy = nullptr;
}

// The caller receives the first reference and gives it up through gfxTargetFree. On failure *out
// is null and the partly built record is already gone.
GdResult gfxTargetCreate(uint32_t w, uint32_t h, uint32_t levels, uint32_t usage, GdFormat f, RenderTarget **out,
                         uint32_t value)
{
    RenderTarget *t = new RenderTarget{};
    t->refs = 1;
    t->width = w;
    t->height = h;
    t->levels = levels;
    t->usage = usage;
    t->format = f;
    t->value = value;
    GdResult r = gfxTargetCreateSurfaces(t);
    if (gdFailed(r)) {
        gfxTargetReleaseAll(t);
        delete t;
        t = nullptr;
    }
    *out = t;
    return r;
}

// Which kind of target results shows in t->separate: null means the texture is drawn into
// directly, set means the managed pair. The other functions choose their path by that field alone.
GdResult gfxTargetCreateSurfaces(RenderTarget *t)
{
    GdDevice *dev = gfxDevice();
    if (!dev)
        return GD_ERR_INVALIDCALL;
    if (t->texture) {
        // A managed texture that survived a reset needs only its surface again.
        if (!gdFailed(dev->createRenderTarget(t->width, t->height, t->format, true, &t->separate)))
            return GD_OK;
        // The surface could not be made for the kept texture, so both the texture and its saved
        // picture go, and creation starts from nothing.
        gdRelease(t->texture);
        gdRelease(t->sysCopy);
        t->texture = nullptr;
        t->sysCopy = nullptr;
    }
    if (dev->checkDeviceFormat(gfxGetDeviceType(), gfxGetAdapterFormat(), GD_USAGE_RENDERTARGET, GD_RTYPE_TEXTURE,
                               t->format) == GD_OK) {
        GdResult r = dev->createTexture(t->width, t->height, t->levels, t->usage | GD_USAGE_RENDERTARGET, t->format,
                                        GD_POOL_DEFAULT, &t->texture);
        // Success and lack of memory both end here. Any other refusal falls through to the managed
        // pair.
        if (!gdFailed(r) || gfxOutOfMemory(r))
            return r;
    }
    GdResult r = dev->createTexture(t->width, t->height, t->levels, t->usage & ~GD_USAGE_RENDERTARGET, t->format,
                                    GD_POOL_MANAGED, &t->texture);
    if (gdFailed(r))
        return r;
    r = dev->createRenderTarget(t->width, t->height, t->format, true, &t->separate);
    // A texture left without its surface would look like a directly drawable target to
    // gfxTargetBegin, so it must go too.
    if (gdFailed(r)) {
        gdRelease(t->texture);
        t->texture = nullptr;
    }
    return r;
}

// Saves level 0 of the old texture before replacing it. Going from 256x256 to 512x512 leaves a
// 256x256 sysCopy, which gfxTargetRestore later stretches.
GdResult gfxTargetResize(RenderTarget *t, uint32_t w, uint32_t h, GdFormat f)
{
    GdDevice *dev = gfxDevice();
    if (w == t->width && h == t->height && f == t->format) {
        // Only the separate surface of a managed target may need re-making.
        if (t->texture && (t->separate || t->texture->pool == GD_POOL_DEFAULT))
            return GD_OK;
        return gfxTargetCreateSurfaces(t);
    }
    if (t->separate) {
        gdRelease(t->separate);
        t->separate = nullptr;
    }
    // With no texture to read, an earlier sysCopy stays in place and can still be restored.
    if (t->texture && dev) {
        GdSurfaceDesc desc;
        GdResult r = dev->getLevelDesc(t->texture, 0, &desc);
        if (gdFailed(r))
            return r;
        GdTexture *copy = nullptr;
        r = dev->createTexture(desc.width, desc.height, 1, 0, desc.format, GD_POOL_SYSTEMMEM, &copy);
        if (gdFailed(r))
            return r;
        GdSurface *from = nullptr, *to = nullptr;
        r = dev->getSurfaceLevel(t->texture, 0, &from);
        if (!gdFailed(r))
            r = dev->getSurfaceLevel(copy, 0, &to);
        // Each step runs only if the one before succeeded, and both surfaces are released on
        // either outcome.
        if (!gdFailed(r))
            r = dev->copyRects(from, nullptr, 0, to, nullptr);
        gdRelease(from);
        gdRelease(to);
        if (gdFailed(r)) {
            gdRelease(copy);
            return r;
        }
        // The previous copy is replaced only once the new one holds the picture.
        gdRelease(t->sysCopy);
        t->sysCopy = copy;
    }
    gdRelease(t->texture);
    // Must be null before gfxTargetCreateSurfaces runs, or that function would keep the old
    // texture at its old size.
    t->texture = nullptr;
    t->width = w;
    t->height = h;
    t->format = f;
    return gfxTargetCreateSurfaces(t);
}

// Having nothing to restore, or failing to scale the copy, counts as success; only the final
// update can report an error.
GdResult gfxTargetRestore(RenderTarget *t)
{
    GdDevice *dev = gfxDevice();
    if (!dev || !t->sysCopy || !t->texture)
        return GD_OK;
    GdSurfaceDesc have, want;
    if (gdFailed(dev->getLevelDesc(t->sysCopy, 0, &have)) || gdFailed(dev->getLevelDesc(t->texture, 0, &want)))
        return GD_OK;
    if (have.width != want.width || have.height != want.height || have.format != want.format) {
        GdTexture *scaled = nullptr;
        if (gdFailed(dev->createTexture(want.width, want.height, 1, 0, want.format, GD_POOL_SYSTEMMEM, &scaled)))
            return GD_OK;
        GdSurface *from = nullptr, *to = nullptr;
        GdResult r = dev->getSurfaceLevel(t->sysCopy, 0, &from);
        if (!gdFailed(r))
            r = dev->getSurfaceLevel(scaled, 0, &to);
        if (!gdFailed(r))
            r = dev->stretchSurface(from, nullptr, to);
        gdRelease(from);
        gdRelease(to);
        if (gdFailed(r)) {
            gdRelease(scaled);
            return GD_OK;
        }
        gdRelease(t->sysCopy);
        // The stretched copy takes the place of the old one, so another restore at this size and
        // format skips the stretch.
        t->sysCopy = scaled;
    }
    dev->addDirtyRect(t->texture);
    return dev->updateTexture(t->sysCopy, t->texture);
}

GdResult gfxTargetBegin(RenderTarget *t, int32_t keepRenderSize, uint32_t level)
{
    GdDevice *dev = gfxDevice();
    if (!t || !t->texture || !dev)
        return GD_ERR_NOTAVAILABLE;
    GdResult r;
    if (t->separate) {
        // The chosen level is held until gfxTargetEnd, which copies the separate surface into it.
        // One left from an earlier begin is dropped first.
        gdRelease(t->levelSurface);
        t->levelSurface = nullptr;
        r = dev->getSurfaceLevel(t->texture, level, &t->levelSurface);
        if (!gdFailed(r))
            r = dev->setRenderTarget(t->separate, gfxKeptDepth);
    } else {
        GdSurface *s = nullptr;
        r = dev->getSurfaceLevel(t->texture, level, &s);
        if (!gdFailed(r))
            r = dev->setRenderTarget(s, gfxKeptDepth);
        gdRelease(s);
    }
    if (gdFailed(r))
        return r;
    // Taken only after the target is set, so a failed begin needs no matching end.
    t->refs++;
    if (!keepRenderSize)
        gfxSetRenderSize(t->width, t->height);
    return GD_OK;
}

GdResult gfxTargetEnd(RenderTarget *t)
{
    GdDevice *dev = gfxDevice();
    if (!t || !t->texture)
        return GD_ERR_NOTAVAILABLE;
    if (!t->separate) {
        gfxTargetFree(t);
        return GD_OK;
    }
    if (!t->levelSurface || !dev)
        return GD_ERR_NOTAVAILABLE;
    GdResult r = dev->copyRects(t->separate, nullptr, 0, t->levelSurface, nullptr);
    // Released even when the copy failed; the caller still gets the copy's result.
    gdRelease(t->levelSurface);
    t->levelSurface = nullptr;
    // May delete t if the owner has already let go, so t is not touched afterwards.
    gfxTargetFree(t);
    return r;
}

// Drops one reference. With an owner and a drawing in progress refs is 2: the owner's call lowers
// it to 1, and the call from gfxTargetEnd deletes the target.
void gfxTargetFree(RenderTarget *t)
{
    if (!t)
        return;
    if (t->refs >= 2) {
        t->refs--;
        return;
    }
    gfxTargetReleaseAll(t);
    delete t;
}

// If the new target cannot begin, the old one has still ended and no target is current. The caller
// needs its own reference to t, since rebinding the current target first drops the drawing
// reference.
GdResult gfxBindRenderTarget(int32_t keepRenderSize, RenderTarget *t, uint32_t level)
{
    if (gfxCurrentTarget) {
        RenderTarget *old = gfxCurrentTarget;
        // Cleared first because gfxTargetEnd may delete the target.
        gfxCurrentTarget = nullptr;
        gfxTargetEnd(old);
    }
    GdResult r = gfxTargetBegin(t, keepRenderSize, level);
    if (!gdFailed(r))
        gfxCurrentTarget = t;
    return r;
}

static void gfxEndCurrent()
{
    if (gfxCurrentTarget) {
        RenderTarget *old = gfxCurrentTarget;
        gfxCurrentTarget = nullptr;
        gfxTargetEnd(old);
    }
}

// The current target ends before the device changes surfaces. The depth surface given here is also
// kept for targets bound later.
GdResult gfxSetTargetSurfaces(GdSurface *colour, GdSurface *depth)
{
    gfxEndCurrent();
    gfxSetDepthSurface(depth);
    GdDevice *dev = gfxDevice();
    return dev ? dev->setRenderTarget(colour, depth) : GD_ERR_INVALIDCALL;
}

GdResult gfxSetColorSurface(GdSurface *colour)
{
    GdDevice *dev = gfxDevice();
    return dev ? dev->setRenderTarget(colour, gfxKeptDepth) : GD_ERR_INVALIDCALL;
}

void gfxSetDepthSurface(GdSurface *depth)
{
    // Adding before releasing keeps the surface alive when the one already kept is passed in
    // again.
    gdAddRef(depth);
    gdRelease(gfxKeptDepth);
    gfxKeptDepth = depth;
}

RenderTarget *gfxCurrentRenderTarget() { return gfxCurrentTarget; }

// Surfaces in the default pool must be let go before a device reset can succeed, so the kept depth
// and the held level surface are given up here.
void gfxTargetsOnReset(uint32_t)
{
    gdRelease(gfxKeptDepth);
    gfxKeptDepth = nullptr;
    gfxEndCurrent();
}

void gfxTargetsRegister()
{
    gfxAddBeforeResetCallback(gfxTargetsOnReset, 0);
}

void gfxTargetsRelease()
{
    gfxTargetsOnReset(0);
    gfxRemoveBeforeResetCallback(gfxTargetsOnReset, 0);
}
