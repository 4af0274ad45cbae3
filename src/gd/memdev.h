// The null device in full: resources in memory, state mirrored, nothing drawn.
//
// Every method first passes through hook(); the base answers GD_PROCEED and
// the method does its memory work.  RecordingDevice overrides hook() to log
// the call and to answer it from a script instead.
#pragma once

#include "gd/gd.h"

#include <string>

// Calls as the log names them.
enum GdCall : uint32_t {
    // No enumerator has an explicit value, so numbering starts at 0 here and follows the order of
    // the list; inserting a call shifts the values after it.
    GD_CALL_GETDEVICECAPS, GD_CALL_GETADAPTERMODECOUNT, GD_CALL_ENUMADAPTERMODES,
    GD_CALL_GETADAPTERDISPLAYMODE, GD_CALL_CHECKDEVICETYPE, GD_CALL_CHECKDEVICEFORMAT,
    GD_CALL_CHECKDEPTHSTENCILMATCH, GD_CALL_CREATEDEVICE, GD_CALL_RELEASEDEVICE,
    GD_CALL_TESTCOOPERATIVELEVEL, GD_CALL_RESET, GD_CALL_PRESENT, GD_CALL_BEGINSCENE,
    GD_CALL_ENDSCENE, GD_CALL_CLEAR, GD_CALL_VALIDATEDEVICE,
    GD_CALL_CREATETEXTURE, GD_CALL_CREATEVERTEXBUFFER, GD_CALL_CREATEINDEXBUFFER,
    GD_CALL_CREATERENDERTARGET, GD_CALL_CREATEDEPTHSTENCILSURFACE, GD_CALL_CREATEIMAGESURFACE,
    GD_CALL_GETSURFACELEVEL, GD_CALL_GETLEVELDESC, GD_CALL_LOCKRECT, GD_CALL_UNLOCKRECT,
    GD_CALL_ADDDIRTYRECT, GD_CALL_LOCKSURFACE, GD_CALL_UNLOCKSURFACE, GD_CALL_LOCKBUFFER,
    GD_CALL_UNLOCKBUFFER, GD_CALL_COPYRECTS, GD_CALL_UPDATETEXTURE, GD_CALL_STRETCHSURFACE,
    GD_CALL_GETRENDERTARGET, GD_CALL_GETDEPTHSTENCILSURFACE, GD_CALL_SETRENDERTARGET,
    GD_CALL_SETRENDERSTATE, GD_CALL_GETRENDERSTATE, GD_CALL_SETTEXTURESTAGESTATE,
    GD_CALL_GETTEXTURESTAGESTATE, GD_CALL_SETTEXTURE, GD_CALL_SETTRANSFORM,
    GD_CALL_SETVIEWPORT, GD_CALL_GETVIEWPORT, GD_CALL_SETMATERIAL, GD_CALL_LIGHTENABLE,
    GD_CALL_SETVERTEXSHADER, GD_CALL_CREATEPIXELSHADER, GD_CALL_DELETEPIXELSHADER,
    GD_CALL_SETPIXELSHADER, GD_CALL_SETSTREAMSOURCE, GD_CALL_SETINDICES,
    GD_CALL_DRAWPRIMITIVE, GD_CALL_DRAWINDEXEDPRIMITIVE, GD_CALL_DRAWPRIMITIVEUP,
    GD_CALL_READPIXELS, GD_CALL_CREATEVERTEXSHADER, GD_CALL_DELETEVERTEXSHADER,
    GD_CALL_SETVERTEXSHADERCONSTANT, GD_CALL_SETPIXELSHADERCONSTANT,
    // Has to stay last: its value is then the number of calls above it.
    GD_CALL_COUNT
};
// RecordingDevice::dump() starts its lines with this name, so a new call needs one too.
const char *gdCallName(GdCall c);

// One logged call: up to six numbers and two object addresses.
struct GdCallRec {
    GdCall call;
    // The slots need not follow the parameter order. RecordingDevice::hook() reads a[2] as the
    // back buffer format for checkDeviceType; for checkDeviceFormat it reads a[2] as the usage and
    // a[3] as the format, although rtype stands between the two in the signature.
    uint32_t a[6];
    // Plain addresses that keep nothing alive. A record can stay in a log after its object is
    // gone, so compare them rather than follow them.
    const void *p[2];
};

// Hook answer meaning "no override: do the work".
constexpr GdResult GD_PROCEED = 1;

// Subclasses change answers through the one virtual hook() instead of overriding each call.
// limitDrawsInto has no GdCall value; RecordingDevice overrides it directly, so it leaves no
// record in the log.
class GdMemDevice : public GdDevice {
public:
    GdMemDevice();
    // As an override it shows that the base destructor is virtual, so deleting through a GdDevice
    // pointer also destroys the members of this class and of RecordingDevice.
    ~GdMemDevice() override;

    // What the adapter reports; tests change these before creating the device.
    GdCaps caps[2];                     // HAL, REF
    // Indexed like caps: entry 0 is HAL, entry 1 is REF.
    bool   capsAvailable[2] = {true, true};
    std::vector<GdDisplayMode> modes;
    GdDisplayMode desktop;
    GdResult coop = GD_OK;              // testCooperativeLevel's answer; present fails while lost

    // Mirrored state, readable by tests.
    bool created = false;
    GdPresentParams params{};
    uint32_t rs[GD_RS_COUNT] = {};
    // Stage first, then state: together with rs it has the shape that glVsFragmentSource takes.
    uint32_t tss[GD_MAX_STAGES][GD_TSS_COUNT] = {};
    // Raw pointers, as are the streams, indices and surfaces below; the declarations themselves
    // hold no reference.
    GdTexture *textures[8] = {};
    GdMatrix world{}, view{}, projection{};
    GdViewport viewport{};
    GdMaterial material{};
    uint32_t lights = 0;
    // setVertexShader accepts an FVF code or a shader handle, so a value here has to be told apart
    // before it is used to index vsTexts.
    uint32_t vertexShader = 0, pixelShader = 0;
    GdBuffer *streams[16] = {};
    uint32_t strides[16] = {};
    GdBuffer *indices = nullptr;
    uint32_t baseVertex = 0;
    GdSurface *backBuffer = nullptr, *autoDepth = nullptr;
    // The current targets, held apart from backBuffer and autoDepth so that setting another target
    // need not lose track of those two.
    GdSurface *colour = nullptr, *depth = nullptr;
    // Starts at 1, so a handle taken from it differs from the 0 that pixelShader begins with.
    uint32_t nextShader = 1;
    // Vertex shaders by handle - GD_VS_HANDLE_BASE (text empty once deleted),
    // and the constant registers as last set.
    std::vector<std::string> vsTexts;
    // Shares its index with vsTexts: handle GD_VS_HANDLE_BASE + 2 belongs to entry 2 of both.
    // Entries must not be erased from the middle, since that would shift the handles after them.
    std::vector<std::vector<uint32_t>> vsDecls;
    // Four floats a register, so the valid registers run from 0 to GD_VS_CONSTANTS - 1.
    float vsConst[GD_VS_CONSTANTS][4] = {};
    float psConst[GD_PS_CONSTANTS][4] = {};
    uint32_t presents = 0, draws = 0;

    // The parameter hides the member array of the same name; the body has to write this->caps to
    // reach what the adapter reports.
    GdResult getDeviceCaps(GdDevType type, GdCaps *caps) override;
    // Returns a count, not a GdResult, so it has no result code of its own for passing on a
    // failure from hook().
    uint32_t getAdapterModeCount() override;
    GdResult enumAdapterModes(uint32_t mode, GdDisplayMode *out) override;
    GdResult getAdapterDisplayMode(GdDisplayMode *out) override;
    GdResult checkDeviceType(GdDevType type, GdFormat display, GdFormat back, bool windowed) override;
    GdResult checkDeviceFormat(GdDevType type, GdFormat adapter, uint32_t usage, GdResType rtype, GdFormat f) override;
    GdResult checkDepthStencilMatch(GdDevType type, GdFormat adapter, GdFormat target, GdFormat depth) override;
    // pp is not const here or in reset(), so callers should expect that their parameters may be
    // written to.
    GdResult createDevice(GdDevType type, void *window, uint32_t behaviour, GdPresentParams *pp) override;
    // Returns nothing, so the caller cannot see what hook() answered.
    void     releaseDevice() override;
    GdResult testCooperativeLevel() override;
    GdResult reset(GdPresentParams *pp) override;
    GdResult present() override;
    GdResult beginScene() override;
    GdResult endScene() override;
    GdResult clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil) override;
    GdResult validateDevice(uint32_t *passes) override;
    // An answer other than GD_PROCEED takes the place of the memory work, for this and the other
    // create calls. A scripted success therefore makes no object, and a test that scripts one
    // should not count on *out.
    GdResult createTexture(uint32_t w, uint32_t h, uint32_t levels, uint32_t usage, GdFormat f, GdPool pool,
                           GdTexture **out) override;
    GdResult createVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, GdPool pool, GdBuffer **out) override;
    GdResult createIndexBuffer(uint32_t length, uint32_t usage, GdFormat f, GdPool pool, GdBuffer **out) override;
    GdResult createRenderTarget(uint32_t w, uint32_t h, GdFormat f, bool lockable, GdSurface **out) override;
    GdResult createDepthStencilSurface(uint32_t w, uint32_t h, GdFormat f, GdSurface **out) override;
    GdResult createImageSurface(uint32_t w, uint32_t h, GdFormat f, GdSurface **out) override;
    GdResult getSurfaceLevel(GdTexture *t, uint32_t level, GdSurface **out) override;
    GdResult getLevelDesc(GdTexture *t, uint32_t level, GdSurfaceDesc *out) override;
    GdResult lockRect(GdTexture *t, uint32_t level, GdLockedRect *out, uint32_t flags) override;
    GdResult unlockRect(GdTexture *t, uint32_t level) override;
    GdResult addDirtyRect(GdTexture *t) override;
    GdResult lockSurface(GdSurface *s, GdLockedRect *out, uint32_t flags) override;
    GdResult unlockSurface(GdSurface *s) override;
    GdResult lockBuffer(GdBuffer *b, uint32_t offset, uint32_t size, void **out, uint32_t flags) override;
    GdResult unlockBuffer(GdBuffer *b) override;
    GdResult copyRects(GdSurface *src, const GdRect *rects, uint32_t n, GdSurface *dst, const GdPoint *points) override;
    GdResult updateTexture(GdTexture *src, GdTexture *dst) override;
    GdResult stretchSurface(GdSurface *src, const GdRect *srcRect, GdSurface *dst) override;
    GdResult getRenderTarget(GdSurface **out) override;
    GdResult getDepthStencilSurface(GdSurface **out) override;
    // Both parameters hide the members of the same name, so the mirrored targets are this->colour
    // and this->depth inside the body.
    GdResult setRenderTarget(GdSurface *colour, GdSurface *depth) override;
    GdResult setRenderState(GdRenderState s, uint32_t v) override;
    GdResult getRenderState(GdRenderState s, uint32_t *v) override;
    GdResult setTextureStageState(uint32_t stage, GdStageState s, uint32_t v) override;
    GdResult getTextureStageState(uint32_t stage, GdStageState s, uint32_t *v) override;
    GdResult setTexture(uint32_t stage, GdTexture *t) override;
    GdResult setTransform(GdTransform t, const GdMatrix *m) override;
    GdResult setViewport(const GdViewport *vp) override;
    GdResult getViewport(GdViewport *vp) override;
    GdResult setMaterial(const GdMaterial *m) override;
    GdResult lightEnable(uint32_t index, bool on) override;
    GdResult setVertexShader(uint32_t fvfOrHandle) override;
    GdResult createVertexShader(const uint32_t *decl, const char *text, uint32_t length, uint32_t usage,
                                uint32_t *handle) override;
    GdResult deleteVertexShader(uint32_t handle) override;
    GdResult setVertexShaderConstant(uint32_t reg, const void *data, uint32_t count) override;
    GdResult setPixelShaderConstant(uint32_t reg, const void *data, uint32_t count) override;
    GdResult createPixelShader(const char *text, uint32_t *handle) override;
    GdResult deletePixelShader(uint32_t handle) override;
    GdResult setPixelShader(uint32_t handle) override;
    GdResult setStreamSource(uint32_t stream, GdBuffer *vb, uint32_t stride) override;
    // baseVertex hides the member too; assigning it without this-> would only change the
    // parameter.
    GdResult setIndices(GdBuffer *ib, uint32_t baseVertex) override;
    GdResult drawPrimitive(GdPrimType pt, uint32_t startVertex, uint32_t primCount) override;
    GdResult drawIndexedPrimitive(GdPrimType pt, uint32_t minIndex, uint32_t numVertices, uint32_t startIndex,
                                  uint32_t primCount) override;
    GdResult drawPrimitiveUP(GdPrimType pt, uint32_t primCount, const void *data, uint32_t stride) override;
    // The pixels go into a vector the caller owns, with the size returned through w and h. Draw
    // calls put nothing into a surface here, so its contents come from other work such as locks
    // and copies.
    GdResult readPixels(GdSurface *s, std::vector<uint8_t> *rgba, uint32_t *w, uint32_t *h) override;

protected:
    // Called first by every method; GD_PROCEED lets the method run.
    virtual GdResult hook(const GdCallRec &) { return GD_PROCEED; }

private:
    GdResult makeBackBuffer(const GdPresentParams *pp);
    void dropSurfaces();
};

// Bytes of a memory surface (a texture level or its own memory), or null.
std::vector<uint8_t> *gdSurfaceBytes(GdSurface *s);
