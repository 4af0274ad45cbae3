// Model renderer: lights, render-state words and the cull lock, capability
// flags and visibility tests, the vertex-shader generator, the model draw
// state, model display lists and the 3D primitives.  Main thread only.
#pragma once

#include <cstdint>

#include "gd/gd.h"

// ---------------------------------------------------------------------------
// Lights (r3d_lights.cpp)

enum : uint32_t {
    LIGHT_FREE = 0, LIGHT_DIRECTIONAL = 1, LIGHT_POINT = 2, LIGHT_SPOT = 3, LIGHT_HEMISPHERE = 4,
    LIGHT_SPECULAR = 5, LIGHT_SHADOW_DIR = 6, LIGHT_SHADOW_POINT = 7, LIGHT_BUMP = 8,
    LIGHT_SLOTS = 16,
};

struct LightSlot {
    float    direction[4];   // minus the normalized direction given: towards the light
    float    colour[4];
    float    position[4];
    float    colour2[4];     // hemisphere: ground colour; [0] shadow volumes: extrusion length;
                             // [1] [2] point lights: constant and linear attenuation
    float    spare[4];
    uint32_t type;
    uint32_t pad[3];
};
static_assert(sizeof(LightSlot) == 96);

struct LightBlock {
    LightSlot slots[LIGHT_SLOTS];
    float     specDirection[4];
    float     specColour[4];
    uint8_t   counts[9];
    uint8_t   specDirty;
    uint8_t   pad[6];
};
static_assert(sizeof(LightBlock) == 16 * 96 + 48);

LightBlock *gfxLightBlock();
void  gfxLightsReset();
void  gfxLightClear(int32_t slot);
void  gfxLightSetType(int32_t slot, uint32_t type);   // type and its count, as the scene code does
void  gfxLightSetDirection(int32_t slot, const float v[3]);
void  gfxLightSetColor(int32_t slot, const float rgba[4]);
void  gfxLightSetPosition(int32_t slot, const float xyz[3]);
void  gfxLightSetAttenuation(int32_t slot, uint32_t u0, uint32_t u1, uint32_t u2, float constant, float linear,
                             uint32_t u3);
void  gfxSetSpecularLight(int32_t slot, const float direction[3], const float colour[4]);
int32_t gfxSpecularLightExists();
int32_t gfxDirLightCount();
int32_t gfxPointLightCount();
int32_t gfxSpotLightCount();
int32_t gfxHemiLightCount();
const float *gfxSpecularDirection();
const float *gfxSpecularColor();
const GdMatrix *gfxSpecularFrame();
void  gfxLightsMarkDirty();
float *gfxLightWorkRecord();
int32_t gfxShadowLightIsDirectional();
// Writes the lights for one object.  Lights that would reach below c83
// (into the morph weights and the fixed registers) are left out; the
// counts of the lights written come back from gfxLightsUploaded.
void  gfxLightsUpload(const GdMatrix *world);
void  gfxLightsUploaded(uint8_t *dir, uint8_t *point, uint8_t *hemi);
enum : uint32_t { LIGHT_LOWEST_REGISTER = 83 };
int32_t gfxBumpLightUpload(const GdMatrix *world, float colourOut[4]);
void  gfxShadowLightUpload(const GdMatrix *world);

// ---------------------------------------------------------------------------
// Render-state words and the cull lock (r3d_state.cpp)

void gfxSetAlphaTestWord(uint32_t w);
void gfxSetDepthTestWord(uint32_t w);
void gfxResetAlphaTestWord();
void gfxResetDepthTestWord();
void gfxResetTestWords();
void gfxFogSwitchOn();
void gfxFogSwitchOff();
void gfxApplyFogSwitch();
void gfxSetCullModeLocked(int32_t lock, int32_t flag);
void gfxUnlockCullMode();
void gfxSetCullMode(int32_t flag);
void gfxFlushTestWords();
uint8_t gfxFogSwitch();

// ---------------------------------------------------------------------------
// Capability flags and visibility tests (r3d_caps.cpp)

struct RenderCaps {
    uint8_t  hwVertexShaders;
    uint8_t  pixelShaders;
    uint8_t  fastCpu;
    uint8_t  twoTextures;
    uint8_t  threeTextures;
    uint8_t  bump;
    uint8_t  multiplyAdd;
    uint8_t  blendFactorAlpha;
    uint8_t  devicePalettes;
    uint32_t streamCount;
    uint32_t morphStreamLimit;
};
extern RenderCaps gfxRenderCaps;

void    gfxRenderCapsInit();
int32_t gfxIsGenuineIntel();
// Stand-in until the renderer settings expose them: projection distance and
// screen size of the side planes (defaults 1, 640 x 480).
void    gfxFrustumUpdate();
const float *gfxFrustumPlane(int32_t i);   // 0 left, 1 right, 2 top, 3 bottom (view space)
int32_t gfxSphereOutside(const float centre[3], float radius);
int32_t gfxBoxOutside(const void *box);
int32_t gfxHullOutside(const void *hull);
void    gfxSetClipMatrix(const GdMatrix *m);
const GdMatrix *gfxClipMatrix();

// ---------------------------------------------------------------------------
// Vertex-shader generator (r3d_vsgen.cpp)

struct GfxVsState {
    uint8_t kind;            // 0-6
    uint8_t hasWeights;
    uint8_t boneCount;       // 0-7
    uint8_t morphCount;      // 0-8
    uint8_t hasNormal, hasTangent, hasColor;
    uint8_t texCount;        // 0-3
    uint8_t texTransform, fade, envMap;
    uint8_t dirLights, pointLights, hemiLights, spotLights, bumpLights;
    uint8_t specular, specTexture, shadowDirectional;
    uint8_t fogOut, litAttenuation;
};
extern GfxVsState gfxVs;

enum : uint32_t { GFX_VS_TEXT_MAX = 16384, GFX_VS_DECL_MAX = 40, GFX_VS_MAX_INPUTS = 16 };

// Writes the declaration and the text of a state.  Returns the text length,
// or -1 when the shader would need more than 16 input registers.
// *exhausted receives the temporaries handed out past the twelfth.
int32_t  gfxVsGenerate(const GfxVsState *s, char *text, uint32_t textCap, uint32_t *decl, uint32_t *exhausted);
uint32_t gfxVsInputCount(const GfxVsState *s);
uint32_t gfxVsBuild(const GfxVsState *s);   // device shader handle, 0 on failure
uint32_t gfxVsAssemble(const uint32_t *decl, const char *text, uint32_t length);
void     gfxVsSelect();
void     gfxVsCacheClear();
uint32_t gfxVsCacheBuilds();                // shaders built so far
uint32_t gfxVsCurrent();                    // handle last set, 0 = none

// Cache families and their keys: the family of a state, its index among the
// family's keys, and for the tests every key back as a state.
enum : int32_t { GFX_VS_FAMILIES = 5 };
int32_t  gfxVsFamily(const GfxVsState *s);
uint32_t gfxVsFamilyKeyCount(int32_t family);
uint32_t gfxVsFamilyKey(const GfxVsState *s);
void     gfxVsStateFromKey(int32_t family, uint32_t key, GfxVsState *out);

// ---------------------------------------------------------------------------
// Model draw state (r3d_model.cpp)

struct ModelMaterial {
    float   emissive[4];
    float   diffuse[4];
    float   specular[4];
    float   specularSource[4];
    float   emissiveSource[4];
    float   lookupPower;
    float   specTextureStrength;
    uint8_t reflection;
    uint8_t kind;
    uint8_t pad[6];
};
static_assert(sizeof(ModelMaterial) == 96);

struct ModelWork;

// Where model textures come from: the texture registry's combined texture
// of an image with another image's palette, and a number's partial-alpha
// flag.  The texture registry unless replaced (tests); null = the registry;
// null entries: no texture.
struct GfxModelTexOps {
    GdTexture *(*withPalette)(uint32_t image, uint32_t palette);
    int32_t (*partialAlpha)(uint32_t number);
};
void gfxModelSetTexOps(const GfxModelTexOps *ops);
const GfxModelTexOps *gfxModelTexOps();

void gfxModelRendererInit();
void gfxModelFrameSetup();
void gfxModelRendererShutdown();
void gfxRigidInverse(const GdMatrix *m, GdMatrix *out);
void gfxModelBegin(int32_t pass);
void gfxModelSetTransform(const GdMatrix *world);
void gfxModelApplyMaterial(ModelMaterial *m);
void gfxModelApplyTexture(const ModelWork *w, uint32_t index);
void gfxModelApplyFormat(uint8_t format);
void gfxModelEnd();
void gfxModelSetStreamBlend(uint32_t on);     // the blend flag of DL_STREAM
void gfxSetDetailSamplerMode(uint32_t mode);  // DL_DETAILMODE
void gfxSpecularLookupsRelease();
void gfxSetDetailTexture(const ModelWork *w, uint32_t index);
void gfxClearDetailTexture();
void gfxSetSamplerMode(uint32_t stage, uint32_t mode);
void gfxSetSpecularSpotTexture(uint32_t number);
void gfxSetReflectionTexture(uint32_t number);
void gfxModelTexturesReset();
void gfxSetBonesPerVertex(uint32_t n);
void gfxSetMorphWeights(uint32_t count, const float *weights);
void gfxSetEnvRotation(float x, float y, float z);
void gfxSetShadowAlpha(float a);
void gfxSetHeightFade(float y0, float span, float alpha0, float alpha1);
void gfxSetIndexSource(GdBuffer *ib);
// The object fade of the scene objects: fade flag and alpha 0-128.
void gfxModelSetFade(int32_t on, float alpha);
// The upload of vertex-shader constants (and a count of uploads for tests).
void gfxVsConstants(uint32_t reg, const void *data, uint32_t count);
// Specular lookup textures: the one for a power (built or reused).
GdTexture *gfxSpecularLookup(float power);
float gfxSpecularLookupPower(int32_t slot);
int32_t gfxModelPass();
uint32_t gfxModelPixelShader();   // table slot of the last selection, -1 none

// ---------------------------------------------------------------------------
// Model images (r3d_image.cpp) and display lists (r3d_dlist.cpp)

enum : uint32_t { MODEL_MAGIC = 0x20040520, MODEL_PALETTE_MAX = 19 };

enum : uint8_t {
    DL_END = 0, DL_MATERIAL, DL_TEXTURE, DL_PALETTE, DL_STREAM, DL_CULLBOX, DL_SKIP20, DL_STRIP, DL_LIST,
    DL_FAN, DL_PARTTEST, DL_TEXSLOT, DL_TEXSLOTOFF, DL_SAMPLER, DL_LODBIAS, DL_NOP15, DL_DETAILMODE,
    DL_CULL, DL_NOP18,
};

// A vertex-stream object of the model system: bind makes its buffers the
// device's vertex source and sets bones per vertex and morph weights.
struct ModelVertexStream {
    void (*bind)(ModelVertexStream *self, ModelWork *work);
    void *user;
};

// The working record's fields the renderer reads.  The model system makes
// it from an image (its size is gfxModelWorkSize) and owns its contents.
struct ModelWork {
    uint8_t   ready;                  // bit 0: device data built
    GdMatrix *matrixA, *matrixB;      // per bone
    ModelMaterial *materials;
    uint32_t  materialCount;
    GdBuffer *indices;
    uint32_t  indexCount;
    ModelVertexStream **streams;
    uint32_t  streamCount;
    const uint32_t *const *textureTables;   // texture numbers per table
    uint32_t  textureTableCount;
    uint32_t  textureCount;            // entries per table (= texture ids)
    uint32_t  table;                   // current table t: textures from t, palettes from t + 1
    const GdMatrix *texTransforms;
    const uint8_t *texTransformBits;
    uint8_t  *partVisible;             // part count + 1 bytes
    uint32_t  partCount;
    uint8_t   poseChanged;
};

int32_t  gfxModelIsImage(const void *p);
// Outside input: checks an image of `bytes` bytes: header offsets and
// counts, the id table, the bounding volume and every display-list record
// (ends inside the image, palette sizes, known opcodes).  0 = good, else a
// reason code; gfxModelCheckText names it.
int32_t  gfxModelImageCheck(const void *image, uint32_t bytes);
const char *gfxModelCheckText(int32_t code);
uint32_t gfxModelWorkSize(const void *image);
uint32_t gfxModelSharedSize(const void *image);
uint32_t gfxModelMorphCount(const void *image);
uint32_t gfxModelBoneCount(const void *image);
uint32_t gfxModelPartCount(const void *image);
uint32_t gfxModelMaterialCount(const void *image);
uint32_t gfxModelIdCount(const void *image);
uint32_t gfxModelIdIndex(const void *image, uint32_t id);
const uint8_t *gfxModelDisplayList(const void *image);
const uint8_t *gfxModelBoundingVolume(const void *image);
GdMatrix *gfxModelPoseMatrices(ModelWork *w);
int32_t  gfxModelCullTest(const void *image, ModelWork *w, const GdMatrix *world);
void     gfxDrawModelList(const void *image, ModelWork *w, const GdMatrix *world);
void     gfxDrawModelListCopies(const void *image, ModelWork *w, const GdMatrix *base, ModelWork *poseOwner,
                                uint32_t n, const GdMatrix *matrices);
void     gfxModelForgetPose();

// Counters of the frame (reset by gfxModelStatsReset).
struct ModelStats {
    uint32_t models, drawCalls, triangles, skipped, paletteUploads;
};
extern ModelStats gfxModelStats;
void gfxModelStatsReset();

// ---------------------------------------------------------------------------
// 3D primitives (r3d_prim.cpp)

struct PrimVertex {
    float   x, y, z;
    uint8_t r, g, b, a;
    float   u, v;
};
static_assert(sizeof(PrimVertex) == 24);

struct PrimRecord {
    uint8_t  flags;          // bits 0-3 kind (2 lines, 3 triangles, 4 quads), 4 colours, 5 textured, 6 strip, 7 fan
    uint8_t  pad;
    uint16_t count;
    uint8_t  colour[4];
    const PrimVertex *vertices;
    const uint16_t *indices;
};

struct PrimQuadCorner {
    uint16_t position;
    uint8_t  u, v;
};
struct PrimQuadList {
    uint16_t count;
    uint8_t  colour[4];
    const float *positions;          // 3 floats each
    const PrimQuadCorner *corners;   // 4 per quad
};

struct PrimBillboard {
    float x, y, z;
    float width, height;
    const float *uv;                 // 2 floats per vertex
    uint32_t colourMode;             // 1 constant, 4 centre and rim, other per vertex
    const uint8_t *colours;          // r, g, b, a each
};

enum : uint8_t { PRIM_LINES = 2, PRIM_TRIANGLES = 3, PRIM_QUADS = 4,
                 PRIM_COLOURS = 0x10, PRIM_TEXTURED = 0x20, PRIM_STRIP = 0x40, PRIM_FAN = 0x80 };

int32_t primBegin();
void primResetState();
void primSetBlendChar(int32_t c, int32_t arg);
void primSetTest1001();
void primSetTest31001();
void primSetCull(int32_t flag);
void primSetTransform(int32_t n);
void primSetTexture(uint32_t n);
void primSetTexturePair(uint32_t a, uint32_t b);
void primSetTexturePairRaw(uint32_t ignored, uint32_t a, uint32_t b);
void primApplyState();
void primLoadTransform();
void primDraw(const PrimRecord *r);
void primDrawQuadListConst(const PrimQuadList *r);
void primDrawBillboard(const PrimBillboard *r);
void primDrawBillboardFan5(const PrimBillboard *r);
void primDrawBillboardFan9(const PrimBillboard *r);
void primBillboardSetHeightUv(PrimBillboard *r, float height, const float *uv);
void primSetBillboardMatrix(const PrimBillboard *r);
void primDrawScreenGradient(uint32_t c0, uint32_t c1, uint32_t c2, uint32_t c3);
void primDrawModelSetup(const void *image, ModelWork *w, const GdMatrix *base, uint32_t ignored);
void primDrawModelPart(const void *image, ModelWork *w, uint32_t n);
void primDrawModelReset();
void primFogSetColor(uint8_t r, uint8_t g, uint8_t b);
void primFogSetMode(uint32_t v);
void primFogSetRange(int32_t start, int32_t end);
void primFogOn();
void primFogOff();
// Read back for tests: the current test word and fog flag.
uint64_t primTestWord();
int32_t  primFogEnabled();
