// The trophy room's 3D trophies: the model block (19 model images, each
// copied into a block of its own size and made drawable), their texture
// pack, and the one instance on draw list 1 whose callback draws them
// turned by the cabinet's angle under the trophy's camera.  Any failure
// frees what was made: the room then runs with its flat cabinet alone.
#include "prg/frontend/fe_trophy.h"

#include <cstring>

#include "core/heap.h"
#include "fs/datablock.h"
#include "fs/loader.h"
#include "gfx/gfx.h"
#include "gfx/r3d.h"
#include "gfx/tex.h"
#include "prg/camera/cam_view.h"
#include "prg/frontend/fe_kits.h"
#include "prg/frontend/fe_mode.h"
#include "prg/model/mdl_draw.h"
#include "prg/model/mdl_image.h"
#include "prg/model/mdl_work.h"
#include "prg/model/model.h"

namespace {

enum : int32_t {
    DRAW_LIST = 1,
    LIGHT_SET_TROPHIES = 2,
    LIGHT_SET_MENU = 0,
};
constexpr float kRoomTarget[3] = {0.0f, -336.0f, 0.0f};
constexpr float kTrophyProjection = 320.0f;
constexpr float kPreviewProjection = 1430.0f;
constexpr float kDegrees = 3.14159265358979f / 180.0f;

// Each trophy's camera, eye then target (pitch units).
struct TrophyCamera {
    float eye[3], target[3];
};
constexpr TrophyCamera kCameras[FE_TROPHIES] = {
    {{0, -1700, -1900}, {0, -400, 0}}, {{0, -1750, -1850}, {0, -320, 0}}, {{0, -1150, -1750}, {0, -180, 0}},
    {{0, -1700, -2000}, {0, -320, 0}}, {{0, -1200, -1650}, {0, -200, 0}}, {{0, -1200, -1600}, {0, -200, 0}},
    {{0, -1750, -2100}, {0, -350, 0}}, {{0, -1250, -1750}, {0, -250, 0}}, {{0, -1250, -1750}, {0, -250, 0}},
    {{0, -1000, -1500}, {0, -200, 0}}, {{0, -750, -1450}, {0, -190, 0}},  {{0, -1000, -1500}, {0, -200, 0}},
    {{0, -1700, -1750}, {0, -320, 0}}, {{0, -1500, -1750}, {0, -250, 0}}, {{0, -1250, -1750}, {0, -200, 0}},
    {{0, -1500, -1750}, {0, -250, 0}}, {{0, -1250, -1750}, {0, -200, 0}}, {{0, -1500, -2500}, {0, -500, 0}},
    {{0, -1750, -2350}, {0, -400, 0}},
};
// Each trophy's metal.
constexpr uint32_t kMaterial[FE_TROPHIES] = {
    FE_TROPHY_TEX_SILVER, FE_TROPHY_TEX_GOLD,   FE_TROPHY_TEX_SILVER, FE_TROPHY_TEX_GOLD,   FE_TROPHY_TEX_GOLD,
    FE_TROPHY_TEX_BRONZE, FE_TROPHY_TEX_BRONZE, FE_TROPHY_TEX_GOLD,   FE_TROPHY_TEX_GOLD,   FE_TROPHY_TEX_GOLD,
    FE_TROPHY_TEX_BRONZE, FE_TROPHY_TEX_GOLD,   FE_TROPHY_TEX_GOLD,   FE_TROPHY_TEX_GOLD,   FE_TROPHY_TEX_GOLD,
    FE_TROPHY_TEX_SILVER, FE_TROPHY_TEX_GOLD,   FE_TROPHY_TEX_BRONZE, FE_TROPHY_TEX_GOLD,
};

void lightSet(int32_t set)
{
    if (g_feModeHooks.lightSetApply)
        g_feModeHooks.lightSetApply(set);
}

struct TrophyModels {
    void *image[FE_TROPHIES];     // each in a block of its own size
    uint32_t bytes[FE_TROPHIES];
    float pos[FE_TROPHIES][3];    // model space
    MdlWork work[FE_TROPHIES];
    // Set only once mdlInstantiateImage has accepted the image, so a clean-up after a
    // half-finished load releases no work that was never made.
    uint8_t made[FE_TROPHIES];
    int32_t modelsLoading, modelsReady;
    // Owned here and kept as long as pack, because the table's slots point into this block.
    uint8_t *packBlock;
    TexImageTable *pack;          // the pack's textures, registered
    int32_t packLoading, packReady;
    ModelInstance *instance;
    int32_t shown;                // the trophy the camera frames
    int32_t passes;               // the model passes are on
    int32_t passesBefore;         // as the room found them, given back when it leaves
    float angle;
};
TrophyModels s_models;

uint32_t word(const uint8_t *p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// After fsBlockRelocate the block holds 32-bit addresses: its word at 4 points to the list, and
// entry i is the word at list + 4 * i, so entry 3 is read at list + 12. The callers check the
// returned entry against the block.
const uint8_t *listEntry(const uint8_t *relocated, uint32_t i)
{
    const uint8_t *list = reinterpret_cast<const uint8_t *>(uintptr_t(word(relocated + 4)));
    return reinterpret_cast<const uint8_t *>(uintptr_t(word(list + 4 * i)));
}

void imagesFree()
{
    for (int32_t t = 0; t < FE_TROPHIES; t++) {
        // The work is released before the image memory it was made from is freed. The loop visits
        // all nineteen, so it suits a partly filled set as well as a full one.
        if (s_models.made[t])
            mdlReleaseImage(&s_models.work[t]);
        s_models.made[t] = 0;
        memFree(s_models.image[t]);
        s_models.image[t] = nullptr;
        s_models.bytes[t] = 0;
    }
    s_models.modelsReady = 0;
}

void packFree()
{
    if (s_models.pack) {
        gfxTexPackRelease(s_models.pack);
        memFree(s_models.pack);
    }
    memFree(s_models.packBlock);
    s_models.pack = nullptr;
    s_models.packBlock = nullptr;
    s_models.packReady = 0;
}

}  // namespace

// Takes the block over in every case: freed when refused, kept on success, so packLoaded must not
// free it. The new pack is checked in full before packFree drops the old one; a refused block
// therefore leaves the old pack in use.
int32_t feTrophyPackTake(uint8_t *block, uint32_t bytes)
{
    if (!block || bytes < 8 || !fsBlockRelocate(block, bytes)) {
        memFree(block);
        return 0;
    }
    uint32_t count = word(block);
    auto *table = static_cast<TexImageTable *>(memCalloc(1, uint32_t(sizeof(TexImageTable)) + 4 * count));
    for (uint32_t i = 0; table && i < count; i++) {
        const uint8_t *img = listEntry(block, i);
        if (img < block || img >= block + bytes ||
            gfxTexImageCheck(img, uint32_t(block + bytes - img)) != TEX_CHECK_OK) {
            memFree(table);
            table = nullptr;
        } else {
            table->slots()[i].set(reinterpret_cast<const Texture *>(img));
        }
    }
    if (!table) {
        memFree(block);
        return 0;
    }
    table->count = count;
    packFree();
    gfxTexPackAdd(table);
    s_models.packBlock = block;
    s_models.pack = table;
    s_models.packReady = 1;
    return 1;
}

// The caller still owns the block: positions and images are copied out, so modelsLoaded can free
// it afterwards. Unlike with the pack, the old images go first, even if the new block is then
// refused.
int32_t feTrophyModelsTake(uint8_t *block, uint32_t bytes)
{
    imagesFree();
    if (!block || bytes < 8 || !fsBlockRelocate(block, bytes) || word(block) != uint32_t(FE_TROPHIES))
        return 0;
    const uint8_t *end = block + bytes;
    for (int32_t t = 0; t < FE_TROPHIES; t++) {
        const uint8_t *e = listEntry(block, uint32_t(t));
        // First the head must fit, then the image behind it. After the first test the subtraction
        // below cannot go under 0, and comparing this way avoids adding size to a pointer: with
        // 100 bytes left after the head, size 100 passes and 101 does not.
        if (e < block || e > end || size_t(end - e) < FE_TROPHY_ENTRY_HEAD)
            return imagesFree(), 0;
        uint32_t size = word(e + 12);
        if (size == 0 || size > size_t(end - e) - FE_TROPHY_ENTRY_HEAD)
            return imagesFree(), 0;
        std::memcpy(s_models.pos[t], e, sizeof s_models.pos[t]);
        // Stored before the later steps can fail, so imagesFree finds and frees it on the error
        // paths below.
        s_models.image[t] = memAlloc(size);
        if (!s_models.image[t])
            return imagesFree(), 0;
        std::memcpy(s_models.image[t], e + FE_TROPHY_ENTRY_HEAD, size);
        s_models.bytes[t] = size;
        int32_t r = mdlInstantiateImage(s_models.image[t], size, &s_models.work[t]);
        // A missing graphics device counts as success, so the block can still be taken without
        // one.
        if (r != MDL_IMG_OK && r != MDL_IMG_NO_DEVICE)
            return imagesFree(), 0;
        s_models.made[t] = 1;
    }
    s_models.modelsReady = 1;
    return 1;
}

namespace {

void modelsLoaded(LoadCallbackRecord *rec)
{
    uint8_t *block = rec->result.get();
    s_models.modelsLoading = 0;
    feTrophyModelsTake(block, rec->resultSize);
    memFree(block);
}

void packLoaded(LoadCallbackRecord *rec)
{
    s_models.packLoading = 0;
    feTrophyPackTake(rec->result.get(), rec->resultSize);
}

// The draw list's callback: the trophy the camera frames, turned by the
// cabinet's angle about the vertical axis at its loaded position.  All
// nineteen stand on the one spot the cameras look at, so only the framed
// one is drawn.
void drawTrophies(ModelInstance *in)
{
    int32_t t = s_models.shown;
    // Nothing is drawn while passes is 0, as for an unearned trophy, before feTrophyModelsView has
    // framed one, or while the model's work is not ready.
    if (!s_models.passes || t < 0 || t >= FE_TROPHIES || !s_models.made[t] || !(s_models.work[t].work.ready & 1))
        return;
    GdMatrix turn, place, world;
    gfxMatrixRotationY(&turn, s_models.angle * kDegrees);
    gfxMatrixIdentity(&place);
    place.m[3][0] = s_models.pos[t][0];
    place.m[3][1] = s_models.pos[t][1];
    place.m[3][2] = s_models.pos[t][2];
    // Turn first, then place: the translation sits in row 3, so the trophy spins about its own
    // origin and is then moved to pos; the instance matrix comes last. The other order would swing
    // it around the vertical axis at the origin instead. An angle of -180 enters as -pi.
    gfxMatrixMultiply(&world, &turn, &place);
    gfxMatrixMultiply(&place, &world, &in->matrix);
    mdlWorkSetTexture(&s_models.work[t], MDL_TEXID_TROPHY, kMaterial[t]);
    gfxDrawModelList(s_models.image[t], &s_models.work[t].work, &place);
}

}  // namespace

void feTrophyModelsLoad()
{
    s_models.modelsLoading = fsLoad(FE_TROPHY_MODEL_FILE, modelsLoaded, nullptr, 0);
}

void feTrophyPackLoad()
{
    s_models.packLoading = fsLoad(FE_TROPHY_PACK_FILE, packLoaded, nullptr, 0);
}

int32_t feTrophyImagesReady() { return s_models.modelsReady; }
int32_t feTrophyModelsReady() { return s_models.modelsReady && s_models.packReady; }

int32_t feTrophyModelsShow()
{
    if (!feTrophyModelsReady())
        return 0;
    // Read before feTrophyModelsView switches the passes, so that feTrophyModelsHide can restore
    // what was set before the room.
    s_models.passesBefore = mdlDrawEnabled();
    feKitPreviewCamera();
    camSetTarget(kRoomTarget[0], kRoomTarget[1], kRoomTarget[2]);
    mdlReleaseLights();
    mdlApplyDefaultLights();
    lightSet(LIGHT_SET_TROPHIES);
    s_models.instance = mdlCreateInstance(0, 0, 0, 0, 0);
    if (!s_models.instance)
        return 0;
    mdlAddToDrawList(s_models.instance, DRAW_LIST);
    mdlSetInstanceCallback(s_models.instance, drawTrophies);
    s_models.instance->drawEnable = 1;
    // No trophy has index -1, so the first feTrophyModelsView always sets the camera.
    s_models.shown = -1;
    gfxSetReflectionTexture(FE_TROPHY_TEX_ENV);
    gfxSetEnvRotation(0.0f, 0.0f, 0.0f);
    return 1;
}

void feTrophyModelsView(int32_t t, int32_t earned, float angle)
{
    s_models.angle = angle;
    if (!s_models.instance)
        return;
    // The passes follow earned on each call, before the early return; the camera is set only when
    // the trophy changes. While only the angle moves, the call thus does no camera work.
    s_models.passes = earned;
    mdlEnable(earned);
    if (s_models.shown == t)
        return;
    s_models.shown = t;
    const TrophyCamera &c = kCameras[t];
    camSetEye(c.eye[0], c.eye[1], c.eye[2]);
    camSetTarget(c.target[0], c.target[1], c.target[2]);
    camSetProjectionDistance(kTrophyProjection);
}

void feTrophyModelsHide()
{
    s_models.passes = 0;
    // Without an instance feTrophyModelsView never touched the passes and passesBefore may be
    // unset, so only the lights, camera and reflection are put back.
    if (s_models.instance) {
        // The other screens' models (the tour's stadium) draw as before.
        mdlEnable(s_models.passesBefore);
        mdlRemoveFromDrawList(s_models.instance);
        mdlDestroyInstance(s_models.instance);
        s_models.instance = nullptr;
    }
    mdlReleaseLights();
    lightSet(LIGHT_SET_MENU);
    feKitPreviewCamera();
    camSetProjectionDistance(kPreviewProjection);
    gfxSetReflectionTexture(0);
}

// Loads still on their way are cancelled first: 0 until they are gone.
int32_t feTrophyModelsFree()
{
    // Each call cancels the first load that is not done and gives up, so the caller has to repeat
    // it. Freeing waits for both, since a callback arriving later would fill s_models again. The
    // instance is not destroyed here; feTrophyModelsHide does that beforehand.
    for (uint32_t id : {uint32_t(FE_TROPHY_MODEL_FILE), uint32_t(FE_TROPHY_PACK_FILE)})
        if (!fsLoadIsDone(id)) {
            fsLoadCancel(id);
            return 0;
        }
    s_models.modelsLoading = s_models.packLoading = 0;
    packFree();
    imagesFree();
    return 1;
}

// An unearned trophy in view also answers -1, as its passes are off.
int32_t feTrophyModelsShown() { return s_models.passes && s_models.instance ? s_models.shown : -1; }
float feTrophyCameraTargetY(int32_t t) { return kCameras[t % FE_TROPHIES].target[1]; }

void feTrophyModelsReset()
{
    if (s_models.instance)
        mdlDestroyInstance(s_models.instance);
    // shown and passesBefore stay as they are, since feTrophyModelsShow sets both again before
    // they are used.
    s_models.instance = nullptr;
    s_models.passes = 0;
    s_models.modelsLoading = s_models.packLoading = 0;
    packFree();
    imagesFree();
}
