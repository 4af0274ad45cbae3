// Extra person models of the replays and the match scenes (presenters,
// officials, stretcher bearers): their set-up from an appearance, their
// build, their face and kit texture files and their release; and the
// release of the scene motions when a scene ends.
#include "prg/scenes/props/props.h"

#include <cstdio>
#include <cstring>

#include "core/heap.h"
#include "fs/datablock.h"
#include "fs/loader.h"
#include "gfx/tex.h"
#include "prg/model/mdl_tex.h"
#include "prg/model/model.h"
#include "prg/match/core/records.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

namespace {

enum : uint8_t { KIND_KIT_PACK = 3, KIND_NO_LOD_LOCK = 2 };
enum : uint32_t { KIT_FILE = 21, KIT_TEXTURES_MAX = 8 };

// The kit texture pack of the extra models of kind 3: a {count, list}
// block of texture images in the props' heap area.
struct KitPack {
    uint8_t *block;
    uint32_t count;
    const Texture *texture[KIT_TEXTURES_MAX];
};
KitPack s_kit;

void kitRelease()
{
    for (uint32_t i = 0; i < s_kit.count; i++)
        gfxTexRelease(s_kit.texture[i]);
    memFree(s_kit.block);
    s_kit = KitPack{};
}

void loadInto(uint32_t fileIndex, FsLoadCallback cb)
{
    uint32_t id = phsSceneFileToLoad(fileIndex);
    if (!id)
        return;
    LoadOptions opt{};
    opt.fileArea = phsPropSetArea();
    opt.resultArea = phsPropSetArea();
    fsLoadEx(id, cb, nullptr, 0, &opt);
}

}  // namespace

void phsExtraKitLoaded(LoadCallbackRecord *rec)
{
    kitRelease();
    uint8_t *block = rec->result.get();
    uint32_t bytes = rec->resultSize;
    uint32_t count = 0;
    const Texture *tex[KIT_TEXTURES_MAX] = {};
    bool ok = block && bytes >= 8 && fsBlockRelocate(block, bytes);
    if (ok) {
        std::memcpy(&count, block, 4);
        ok = count <= KIT_TEXTURES_MAX;
    }
    for (uint32_t i = 0; ok && i < count; i++) {
        uint32_t list, at;
        std::memcpy(&list, block + 4, 4);
        std::memcpy(&at, reinterpret_cast<const uint8_t *>(uintptr_t(list)) + 4 * i, 4);
        const uint8_t *img = reinterpret_cast<const uint8_t *>(uintptr_t(at));
        ok = img && gfxTexImageCheck(img, uint32_t(block + bytes - img)) == TEX_CHECK_OK;
        tex[i] = reinterpret_cast<const Texture *>(img);
    }
    if (!ok) {
        std::fprintf(stderr, "extra models: kit file %#x is damaged; the kit stays away\n", rec->fileId);
        memFree(block);
        return;
    }
    s_kit.block = block;
    s_kit.count = count;
    for (uint32_t i = 0; i < count; i++) {
        TexAdd(tex[i]);
        s_kit.texture[i] = tex[i];
    }
}

uint32_t phsExtraKitTextureCount() { return s_kit.count; }

void phsExtraModelSetup(ModelObject *m, uint8_t kind, const void *appearance36)
{
    mdlSetKind(m, kind);
    m->state = MDL_STATE_WANTED;
    mdlSetAppearance(m, appearance36);
    mdlApplyBodyShape(m);
    if (kind != KIND_KIT_PACK) {
        mdlAcquireHeadTexture(m);
        mdlAcquireFaceTexture(m);
    }
    mdlAcquireKitTexture(m);
}

void phsExtraModelBuild(ModelObject *m)
{
    mdlBuildInstance(m);
    mdlRefreshKind(m);
    if (m->kind != KIND_KIT_PACK)
        mdlApplyExpression(m);
    if (m->kind != KIND_NO_LOD_LOCK)
        mdlLockLod(m, 1);
}

void phsExtraModelFree(ModelObject *m, int32_t textures)
{
    if (textures) {
        if (m->kind == KIND_KIT_PACK)
            kitRelease();
        mdlReleaseModelTextures(m);
    }
    mdlDestroy(m);
}

void phsExtraModelFaceLoad(uint32_t i) { loadInto(i, mdlFaceTextureLoaded); }

void phsExtraModelKitLoad(uint32_t i, const uint8_t *record)
{
    if (i == KIT_FILE && record)
        i = KIT_FILE + (record[45] & 3);
    loadInto(i, phsExtraKitLoaded);
}

void phsSceneMotionsRelease()
{
    for (PlayerObject &p : motPlayers)
        if (p.motion->motionId > 1433)
            motStart(p.motion.get(), MOT_ID_REST, 0.0f);
    motFreeBank(4);
    // The bank holds no set-piece pack now: a restored snapshot and the
    // replay must not take the freed one for loaded.
    matchState.takerMotionSet = 255;
    memAreaDestroy(8);
    memAreaCreateClosed(8);
}
