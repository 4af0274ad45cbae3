// Graphics device: the interface the graphics engine draws through.
//
// The engine was written against a fixed-function era device: an adapter
// that answers format questions, a device with render states, texture
// stages, pre-transformed vertices and lost/reset semantics.  This header
// keeps those concepts and the numeric values the engine stores, so the
// engine's own fallback logic runs unchanged.  Back ends:
//   GdMemDevice     null device: resources in memory, state mirrored, all succeeds
//   RecordingDevice logs calls, scripts answers, injects failures (gd/recording.h)
//   GlDevice        OpenGL 3.3 core on an SDL2 window (gd/gl.h, library gd_gl)
#pragma once

#include <cstdint>
#include <vector>

typedef int32_t GdResult;

// Result codes (negative = failure), with the values the callers compare.
enum : GdResult {
    GD_OK                  = 0,
    GD_ERR_WRONGTEXTUREFORMAT = (GdResult)0x88760818,
    GD_ERR_OUTOFVIDEOMEMORY = (GdResult)0x8876017C,
    GD_ERR_NOTAVAILABLE     = (GdResult)0x8876086A,
    GD_ERR_INVALIDCALL      = (GdResult)0x8876086C,
    GD_ERR_DEVICELOST       = (GdResult)0x88760868,
    GD_ERR_DEVICENOTRESET   = (GdResult)0x88760869,
    GD_ERR_OUTOFMEMORY      = (GdResult)0x8007000E,
    GD_ERR_FAIL             = (GdResult)0x80004005,
};
inline bool gdFailed(GdResult r) { return r < 0; }

enum GdFormat : uint32_t {
    GD_FMT_UNKNOWN  = 0,
    GD_FMT_A8R8G8B8 = 21,
    GD_FMT_X8R8G8B8 = 22,
    GD_FMT_R5G6B5   = 23,
    GD_FMT_X1R5G5B5 = 24,
    GD_FMT_A1R5G5B5 = 25,
    GD_FMT_A4R4G4B4 = 26,
    GD_FMT_X4R4G4B4 = 30,
    GD_FMT_D32      = 71,
    GD_FMT_D15S1    = 73,
    GD_FMT_D24S8    = 75,
    GD_FMT_D24X8    = 77,
    GD_FMT_D24X4S4  = 79,
    GD_FMT_D16      = 80,
    GD_FMT_INDEX16  = 101,
    GD_FMT_INDEX32  = 102,
    GD_FMT_DXT1     = 0x31545844,
    GD_FMT_DXT3     = 0x33545844,
    GD_FMT_DXT5     = 0x35545844,
};

enum GdDevType : uint32_t { GD_DEVTYPE_HAL = 1, GD_DEVTYPE_REF = 2 };
enum GdResType : uint32_t { GD_RTYPE_SURFACE = 1, GD_RTYPE_TEXTURE = 3 };
enum GdPool : uint32_t { GD_POOL_DEFAULT = 0, GD_POOL_MANAGED = 1, GD_POOL_SYSTEMMEM = 2 };

enum : uint32_t {
    GD_USAGE_RENDERTARGET = 0x1,
    GD_USAGE_DEPTHSTENCIL = 0x2,
    GD_USAGE_WRITEONLY    = 0x8,
    GD_USAGE_DYNAMIC      = 0x200,

    GD_LOCK_READONLY    = 0x10,
    GD_LOCK_NOOVERWRITE = 0x1000,
    GD_LOCK_DISCARD     = 0x2000,

    GD_CLEAR_TARGET  = 1,
    GD_CLEAR_ZBUFFER = 2,
    GD_CLEAR_STENCIL = 4,

    GD_CREATE_PUREDEVICE                 = 0x10,
    GD_CREATE_SOFTWARE_VERTEXPROCESSING  = 0x20,
    GD_CREATE_HARDWARE_VERTEXPROCESSING  = 0x40,
    GD_CREATE_MIXED_VERTEXPROCESSING     = 0x80,

    GD_PRESENT_INTERVAL_DEFAULT   = 0,
    GD_PRESENT_INTERVAL_ONE       = 1,
    GD_PRESENT_INTERVAL_IMMEDIATE = 0x80000000u,
    GD_PRESENT_RATE_UNLIMITED     = 0x7fffffffu,
    GD_SWAPEFFECT_DISCARD         = 1,
    GD_PRESENTFLAG_LOCKABLE_BACKBUFFER = 1,

    GD_CAPS2_CANRENDERWINDOWED       = 0x00080000,
    GD_DEVCAPS_HWTRANSFORMANDLIGHT   = 0x00010000,
    GD_TEXOPCAPS_MODULATE2X          = 0x00000010,
    GD_TEXOPCAPS_BLENDFACTORALPHA    = 0x00002000,
    GD_TEXOPCAPS_MULTIPLYADD         = 0x01000000,
    GD_PCMPCAPS_GREATER              = 0x10,
    GD_PCMPCAPS_GREATEREQUAL         = 0x40,
};

// Render states (the values are the keys the engine stores).
enum GdRenderState : uint32_t {
    GD_RS_ZENABLE = 7, GD_RS_ZWRITEENABLE = 14, GD_RS_ALPHATESTENABLE = 15,
    GD_RS_SRCBLEND = 19, GD_RS_DESTBLEND = 20, GD_RS_CULLMODE = 22, GD_RS_ZFUNC = 23,
    GD_RS_DITHERENABLE = 26,
    GD_RS_ALPHAREF = 24, GD_RS_ALPHAFUNC = 25, GD_RS_ALPHABLENDENABLE = 27,
    GD_RS_FOGENABLE = 28, GD_RS_SPECULARENABLE = 29, GD_RS_FOGCOLOR = 34,
    GD_RS_FOGTABLEMODE = 35, GD_RS_FOGSTART = 36, GD_RS_FOGEND = 37,
    GD_RS_ZBIAS = 47, GD_RS_RANGEFOGENABLE = 48, GD_RS_STENCILENABLE = 52,
    GD_RS_STENCILPASS = 55, GD_RS_STENCILFUNC = 56, GD_RS_STENCILREF = 57,
    GD_RS_STENCILMASK = 58, GD_RS_STENCILWRITEMASK = 59, GD_RS_TEXTUREFACTOR = 60,
    GD_RS_LIGHTING = 137, GD_RS_AMBIENT = 139, GD_RS_COLORVERTEX = 141,
    GD_RS_VERTEXBLEND = 151, GD_RS_SOFTWAREVERTEXPROCESSING = 153,
    GD_RS_COLORWRITEENABLE = 168, GD_RS_BLENDOP = 171,
    GD_RS_COUNT = 176,
};

enum GdStageState : uint32_t {
    GD_TSS_COLOROP = 1, GD_TSS_COLORARG1 = 2, GD_TSS_COLORARG2 = 3,
    GD_TSS_ALPHAOP = 4, GD_TSS_ALPHAARG1 = 5, GD_TSS_ALPHAARG2 = 6,
    GD_TSS_TEXCOORDINDEX = 11, GD_TSS_ADDRESSU = 13, GD_TSS_ADDRESSV = 14,
    GD_TSS_MAGFILTER = 16, GD_TSS_MINFILTER = 17, GD_TSS_MIPFILTER = 18,
    GD_TSS_MIPMAPLODBIAS = 19, GD_TSS_MAXMIPLEVEL = 20, GD_TSS_MAXANISOTROPY = 21,
    GD_TSS_TEXTURETRANSFORMFLAGS = 24, GD_TSS_ADDRESSW = 25,
    GD_TSS_COLORARG0 = 26, GD_TSS_ALPHAARG0 = 27,
    GD_TSS_COUNT = 29,
};
enum { GD_MAX_STAGES = 4 };

enum : uint32_t {
    GD_TOP_DISABLE = 1, GD_TOP_SELECTARG1 = 2, GD_TOP_SELECTARG2 = 3, GD_TOP_MODULATE = 4,
    GD_TOP_MODULATE2X = 5, GD_TOP_MODULATE4X = 6, GD_TOP_ADD = 7,
    GD_TOP_BLENDFACTORALPHA = 14, GD_TOP_MULTIPLYADD = 25,

    GD_TA_DIFFUSE = 0, GD_TA_CURRENT = 1, GD_TA_TEXTURE = 2, GD_TA_TFACTOR = 3,
    GD_TA_SPECULAR = 4, GD_TA_SELECTMASK = 0xf, GD_TA_COMPLEMENT = 0x10, GD_TA_ALPHAREPLICATE = 0x20,

    GD_TADDRESS_WRAP = 1, GD_TADDRESS_MIRROR = 2, GD_TADDRESS_CLAMP = 3,
    GD_TEXF_NONE = 0, GD_TEXF_POINT = 1, GD_TEXF_LINEAR = 2,

    GD_CMP_NEVER = 1, GD_CMP_LESS = 2, GD_CMP_EQUAL = 3, GD_CMP_LESSEQUAL = 4,
    GD_CMP_GREATER = 5, GD_CMP_NOTEQUAL = 6, GD_CMP_GREATEREQUAL = 7, GD_CMP_ALWAYS = 8,

    GD_BLEND_ZERO = 1, GD_BLEND_ONE = 2, GD_BLEND_SRCCOLOR = 3, GD_BLEND_INVSRCCOLOR = 4,
    GD_BLEND_SRCALPHA = 5, GD_BLEND_INVSRCALPHA = 6, GD_BLEND_DESTALPHA = 7,
    GD_BLEND_INVDESTALPHA = 8, GD_BLEND_DESTCOLOR = 9, GD_BLEND_INVDESTCOLOR = 10,
    GD_BLENDOP_ADD = 1, GD_BLENDOP_SUBTRACT = 2, GD_BLENDOP_REVSUBTRACT = 3,
    GD_BLENDOP_MIN = 4, GD_BLENDOP_MAX = 5,

    GD_CULL_NONE = 1, GD_CULL_CW = 2, GD_CULL_CCW = 3,
    GD_STENCILOP_KEEP = 1, GD_STENCILOP_ZERO = 2, GD_STENCILOP_REPLACE = 3,
    GD_FOG_NONE = 0, GD_FOG_LINEAR = 3,
    GD_VBF_DISABLE = 0,
};

// Vertex-shader handles start here, so setVertexShader tells them from
// vertex formats (which stay below 0x1000).  Constant registers: 96 for
// vertex shaders, 8 for pixel shaders, four floats each.
enum : uint32_t { GD_VS_HANDLE_BASE = 0x10000, GD_VS_CONSTANTS = 96, GD_PS_CONSTANTS = 8 };

// Vertex formats: flags of the fixed vertex layouts.
enum : uint32_t {
    GD_FVF_XYZ = 0x002, GD_FVF_XYZRHW = 0x004, GD_FVF_POSITION_MASK = 0x00e,
    GD_FVF_NORMAL = 0x010, GD_FVF_DIFFUSE = 0x040, GD_FVF_SPECULAR = 0x080,
    GD_FVF_TEXCOUNT_MASK = 0xf00, GD_FVF_TEXCOUNT_SHIFT = 8,
    GD_FVF_TEX1 = 0x100, GD_FVF_TEX2 = 0x200, GD_FVF_TEX4 = 0x400,
};

enum GdPrimType : uint32_t {
    GD_PT_POINTLIST = 1, GD_PT_LINELIST = 2, GD_PT_LINESTRIP = 3,
    GD_PT_TRIANGLELIST = 4, GD_PT_TRIANGLESTRIP = 5, GD_PT_TRIANGLEFAN = 6,
};

enum GdTransform : uint32_t { GD_TS_VIEW = 2, GD_TS_PROJECTION = 3, GD_TS_WORLD = 256 };

struct GdMatrix { float m[4][4]; };
struct GdRect { int32_t left, top, right, bottom; };
struct GdPoint { int32_t x, y; };
struct GdViewport { uint32_t x, y, width, height; float minZ, maxZ; };
struct GdColorValue { float r, g, b, a; };
struct GdMaterial { GdColorValue diffuse, ambient, specular, emissive; float power; };
struct GdDisplayMode { uint32_t width, height, refreshRate; GdFormat format; };
struct GdSurfaceDesc { GdFormat format; GdResType type; uint32_t usage; GdPool pool; uint32_t width, height; };
struct GdLockedRect { int32_t pitch; void *bits; };

struct GdCaps {
    GdDevType deviceType;
    uint32_t caps2, devCaps, presentationIntervals;
    uint32_t textureOpCaps, zCmpCaps;
    uint32_t maxSimultaneousTextures, maxStreams, maxActiveLights;
    uint32_t vertexShaderVersion, pixelShaderVersion;
};

struct GdPresentParams {
    uint32_t backBufferWidth, backBufferHeight;
    GdFormat backBufferFormat;
    uint32_t backBufferCount;
    uint32_t swapEffect;
    void    *deviceWindow;
    int32_t  windowed;
    int32_t  enableAutoDepthStencil;
    GdFormat autoDepthStencilFormat;
    uint32_t flags;
    uint32_t fullScreenRefreshRate;
    uint32_t fullScreenPresentationInterval;
};

// Reference-counted device resources.  A resource starts with one reference;
// gdRelease frees it at zero.  Back ends derive their own kinds.
struct GdResource {
    uint32_t refs = 1;
    virtual ~GdResource() = default;
};
uint32_t gdAddRef(GdResource *r);
uint32_t gdRelease(GdResource *r);   // null is allowed; returns the references left

struct GdTexture : GdResource {
    uint32_t width = 0, height = 0, levels = 1, usage = 0;
    GdFormat format = GD_FMT_UNKNOWN;
    GdPool   pool = GD_POOL_DEFAULT;
    std::vector<std::vector<uint8_t>> mem;   // level bytes for memory-backed textures
};

struct GdSurface : GdResource {
    uint32_t width = 0, height = 0, usage = 0;
    GdFormat format = GD_FMT_UNKNOWN;
    GdPool   pool = GD_POOL_DEFAULT;
    bool     lockable = false;
    GdTexture *texture = nullptr;            // holds a reference when a texture level
    uint32_t level = 0;
    std::vector<uint8_t> mem;               // bytes of a stand-alone memory surface
    ~GdSurface() override;
};
// Fills a new texture record: size, usage, format, pool and level count (0
// asks for the full chain down to 1 x 1), with zeroed level bytes when
// withMemory is set.
void gdTextureDescribe(GdTexture *t, uint32_t w, uint32_t h, uint32_t levels, uint32_t usage, GdFormat f,
                       GdPool pool, bool withMemory);
// Fills a new surface record as level `level` of texture t (size, format,
// usage, pool) and takes a reference on the texture for it.
void gdSurfaceOfLevel(GdSurface *s, GdTexture *t, uint32_t level);

struct GdBuffer : GdResource {   // vertex or index buffer
    uint32_t length = 0, usage = 0, fvf = 0;
    GdFormat format = GD_FMT_UNKNOWN;       // index buffers: INDEX16/INDEX32
    GdPool   pool = GD_POOL_DEFAULT;
    bool     isIndex = false;
    std::vector<uint8_t> mem;
};

// Bytes per pixel of an uncompressed format (0 for block or unknown formats).
uint32_t gdFormatBytes(GdFormat f);
// Row pitch and byte size of one level of a texture.
uint32_t gdLevelPitch(GdFormat f, uint32_t width);
uint32_t gdLevelSize(GdFormat f, uint32_t width, uint32_t height);
bool gdIsDepthFormat(GdFormat f);

// Window operations the engine needs around mode switches.  The window
// itself belongs to the platform layer; a back end or the shell fills this.
struct GdWindowOps {
    bool (*getRect)(void *window, GdRect *outer);          // outer rectangle on the screen
    void (*setRect)(void *window, int32_t x, int32_t y, int32_t w, int32_t h, bool show);
    void (*screenSize)(int32_t *w, int32_t *h);
    void (*raise)(void *window);
    void (*showCursor)(bool show);
    void (*setSizeLimits)(void *window, int32_t w, int32_t h);
};

class GdDevice {
public:
    virtual ~GdDevice() = default;

    // adapter
    virtual GdResult getDeviceCaps(GdDevType type, GdCaps *caps) = 0;
    virtual uint32_t getAdapterModeCount() = 0;
    virtual GdResult enumAdapterModes(uint32_t mode, GdDisplayMode *out) = 0;
    virtual GdResult getAdapterDisplayMode(GdDisplayMode *out) = 0;
    virtual GdResult checkDeviceType(GdDevType type, GdFormat display, GdFormat back, bool windowed) = 0;
    virtual GdResult checkDeviceFormat(GdDevType type, GdFormat adapter, uint32_t usage, GdResType rtype,
                                       GdFormat f) = 0;
    virtual GdResult checkDepthStencilMatch(GdDevType type, GdFormat adapter, GdFormat target, GdFormat depth) = 0;
    virtual GdResult createDevice(GdDevType type, void *window, uint32_t behaviour, GdPresentParams *pp) = 0;
    virtual void     releaseDevice() = 0;   // the device part only; the adapter stays

    // device life
    virtual GdResult testCooperativeLevel() = 0;
    virtual GdResult reset(GdPresentParams *pp) = 0;
    virtual GdResult present() = 0;
    virtual GdResult beginScene() = 0;
    virtual GdResult endScene() = 0;
    virtual GdResult clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil) = 0;
    virtual GdResult validateDevice(uint32_t *passes) = 0;

    // resources
    virtual GdResult createTexture(uint32_t w, uint32_t h, uint32_t levels, uint32_t usage, GdFormat f, GdPool pool,
                                   GdTexture **out) = 0;
    virtual GdResult createVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, GdPool pool, GdBuffer **out) = 0;
    virtual GdResult createIndexBuffer(uint32_t length, uint32_t usage, GdFormat f, GdPool pool, GdBuffer **out) = 0;
    virtual GdResult createRenderTarget(uint32_t w, uint32_t h, GdFormat f, bool lockable, GdSurface **out) = 0;
    virtual GdResult createDepthStencilSurface(uint32_t w, uint32_t h, GdFormat f, GdSurface **out) = 0;
    virtual GdResult createImageSurface(uint32_t w, uint32_t h, GdFormat f, GdSurface **out) = 0;
    virtual GdResult getSurfaceLevel(GdTexture *t, uint32_t level, GdSurface **out) = 0;
    virtual GdResult getLevelDesc(GdTexture *t, uint32_t level, GdSurfaceDesc *out) = 0;
    virtual GdResult lockRect(GdTexture *t, uint32_t level, GdLockedRect *out, uint32_t flags) = 0;
    virtual GdResult unlockRect(GdTexture *t, uint32_t level) = 0;
    virtual GdResult addDirtyRect(GdTexture *t) = 0;
    virtual GdResult lockSurface(GdSurface *s, GdLockedRect *out, uint32_t flags) = 0;
    virtual GdResult unlockSurface(GdSurface *s) = 0;
    virtual GdResult lockBuffer(GdBuffer *b, uint32_t offset, uint32_t size, void **out, uint32_t flags) = 0;
    virtual GdResult unlockBuffer(GdBuffer *b) = 0;
    // Copies rectangles (null = the whole source) between surfaces of one format.
    virtual GdResult copyRects(GdSurface *src, const GdRect *rects, uint32_t n, GdSurface *dst,
                               const GdPoint *points) = 0;
    virtual GdResult updateTexture(GdTexture *src, GdTexture *dst) = 0;
    // Copies src into dst with rescaling and format conversion (linear filter).
    virtual GdResult stretchSurface(GdSurface *src, const GdRect *srcRect, GdSurface *dst) = 0;
    virtual GdResult getRenderTarget(GdSurface **out) = 0;
    virtual GdResult getDepthStencilSurface(GdSurface **out) = 0;
    virtual GdResult setRenderTarget(GdSurface *colour, GdSurface *depth) = 0;

    // state
    virtual GdResult setRenderState(GdRenderState s, uint32_t v) = 0;
    virtual GdResult getRenderState(GdRenderState s, uint32_t *v) = 0;
    virtual GdResult setTextureStageState(uint32_t stage, GdStageState s, uint32_t v) = 0;
    virtual GdResult getTextureStageState(uint32_t stage, GdStageState s, uint32_t *v) = 0;
    virtual GdResult setTexture(uint32_t stage, GdTexture *t) = 0;
    virtual GdResult setTransform(GdTransform t, const GdMatrix *m) = 0;
    virtual GdResult setViewport(const GdViewport *vp) = 0;
    virtual GdResult getViewport(GdViewport *vp) = 0;
    virtual GdResult setMaterial(const GdMaterial *m) = 0;
    virtual GdResult lightEnable(uint32_t index, bool on) = 0;

    // shaders and input
    virtual GdResult setVertexShader(uint32_t fvfOrHandle) = 0;
    // A vertex shader from its vs.1.1 text and a vertex declaration (the
    // tokens of gd/vs_asm.h); usage 1 asks for software processing.  The
    // handle is GD_VS_HANDLE_BASE or above; handles are not reused.
    virtual GdResult createVertexShader(const uint32_t *decl, const char *text, uint32_t length, uint32_t usage,
                                        uint32_t *handle) = 0;
    virtual GdResult deleteVertexShader(uint32_t handle) = 0;
    // count registers of four floats from reg.
    virtual GdResult setVertexShaderConstant(uint32_t reg, const void *data, uint32_t count) = 0;
    virtual GdResult setPixelShaderConstant(uint32_t reg, const void *data, uint32_t count) = 0;
    // Pixel shaders come as their assembly text; a back end accepts the programs it knows.
    virtual GdResult createPixelShader(const char *text, uint32_t *handle) = 0;
    virtual GdResult deletePixelShader(uint32_t handle) = 0;
    virtual GdResult setPixelShader(uint32_t handle) = 0;
    virtual GdResult setStreamSource(uint32_t stream, GdBuffer *vb, uint32_t stride) = 0;
    virtual GdResult setIndices(GdBuffer *ib, uint32_t baseVertex) = 0;

    // drawing
    virtual GdResult drawPrimitive(GdPrimType pt, uint32_t startVertex, uint32_t primCount) = 0;
    virtual GdResult drawIndexedPrimitive(GdPrimType pt, uint32_t minIndex, uint32_t numVertices, uint32_t startIndex,
                                          uint32_t primCount) = 0;
    virtual GdResult drawPrimitiveUP(GdPrimType pt, uint32_t primCount, const void *data, uint32_t stride) = 0;

    // An addition to the device interface: draws into the levels of these textures
    // are left out until the next call (count 0: none), for pictures that
    // will never be seen.  A device may draw them all the same.
    virtual void dropDrawsInto(GdTexture *const *textures, uint32_t count)
    {
        (void)textures;
        (void)count;
    }

    // An addition to the device interface: draws and clears into this
    // texture's levels change only the pixels within the rectangle (left and
    // top in, right and bottom out) until the next call (null: no limit), for
    // a frame that keeps the rest of its target from an earlier one.  Every
    // pixel within is what the unlimited draw gives, within one step (a
    // software renderer may fill a cut draw by another path).
    virtual void limitDrawsInto(GdTexture *texture, const GdRect *rect)
    {
        (void)texture;
        (void)rect;
    }

    // Not of the original device: reads a surface (null = back buffer) as
    // RGBA8 rows, top row first.  For tests, screenshots and captures.
    virtual GdResult readPixels(GdSurface *s, std::vector<uint8_t> *rgba, uint32_t *w, uint32_t *h) = 0;
};

// Number of vertices a primitive count draws.
uint32_t gdVertexCount(GdPrimType pt, uint32_t primCount);
// Byte size of one vertex of a fixed vertex format.
uint32_t gdFvfStride(uint32_t fvf);

// The null device: resources live in memory, state is mirrored, every call
// succeeds, nothing is drawn.  RecordingDevice builds on it.
GdDevice *gdCreateNullDevice();
