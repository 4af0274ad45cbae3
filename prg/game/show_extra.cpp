// The ceremony show's first extra actor: a model object of the extra kind
// carried by extra actor 0 and posed by its motion, wearing a copy of the
// show type's trophy mesh.  The copy is its own because the scene props'
// set that the file loads into is loaded again for the show's props.
#include "prg/game/show_extra.h"

#include <cstdio>
#include <cstring>

#include "core/heap.h"
#include "fs/loader.h"
#include "prg/camera/show.h"
#include "prg/game/show_props.h"
#include "prg/model/mdl_tex.h"
#include "prg/model/model.h"
#include "prg/motion/actor.h"
#include "prg/scenes/props/prop_files.h"
#include "prg/scenes/props/props.h"

namespace {

// The scene file indices of the show's two prop files.
enum : uint32_t { SET_FILE_A = 38, SET_FILE_B = 39 };
enum : uint8_t { NO_MODEL = 0xff, LOD_LOCKED = 0 };

RplShowExtra s_extra;
void *s_mesh;

// The extra actor's look: a man of middle height in the show's own colours.
MdlAppearance extraLook()
{
    MdlAppearance a{};
    a.height = 183;
    a.weight = 78;
    a.skinShade = 4;
    a.hairShade = 2;
    a.colour[0] = 30, a.colour[1] = 30, a.colour[2] = 40;
    return a;
}

PlayerObject &extraActor() { return rplShowExtras[0]; }

void freeMesh()
{
    if (s_extra.model)
        mdlSetObjectMesh(s_extra.model, nullptr, 0);
    memFree(s_mesh);
    s_mesh = nullptr;
}

}  // namespace

const RplShowExtra *rplShowExtraState() { return &s_extra; }

void rplShowExtraModel()
{
    rplShowExtraRelease();
    ModelObject *m = mdlCreateObject(MDL_KIND_EXTRA);
    if (!m)
        return;
    MdlAppearance a = extraLook();
    mdlSetAppearance(m, &a);
    mdlApplyBodyShape(m);
    extraActor().modelSlot = uint8_t(m - mdlObject(0));
    s_extra.model = m;
}

void rplShowPropModel(int32_t type)
{
    s_extra.file = rplShowPropFile(type);
    s_extra.propKind = uint8_t(RPL_SHOW_PROP_KIND_FIRST + (type & 3));
    phsPropSetLoad(s_extra.file == PHS_FILE_SHOW_PROPS_A ? SET_FILE_A : SET_FILE_B);
}

int32_t rplShowExtraBuild(int32_t type)
{
    if (!fsLoadAllIdle())
        return 0;
    ModelObject *m = s_extra.model;
    if (!m)
        return 1;
    // Prop kinds 27-30 are the four trophies: ours are two to a file.
    uint32_t bytes = 0;
    const void *mesh = phsPropMesh(uint32_t(rplShowTrophyMesh(type)), &bytes);
    freeMesh();
    s_mesh = mesh ? memAlloc(bytes) : nullptr;
    if (!s_mesh) {
        // Without its trophy the extra actor would stand as a person: it
        // stays out of the show.
        std::fprintf(stderr, "ceremony show: prop file 0x%x gave no trophy\n", unsigned(s_extra.file));
        rplShowExtraRelease();
        return 1;
    }
    std::memcpy(s_mesh, mesh, bytes);
    mdlSetObjectMesh(m, s_mesh, bytes);
    mdlBuildInstance(m);
    mdlRefreshKind(m);
    mdlSetLod(m, LOD_LOCKED);
    mdlLockLod(m, 1);
    return 1;
}

void rplShowExtraRelease()
{
    freeMesh();
    // Only our own object goes: a model layer started again since may have
    // handed its slot to another scene.
    if (s_extra.model && s_extra.model->live && s_extra.model->kind == MDL_KIND_EXTRA)
        mdlDestroy(s_extra.model);
    extraActor().modelSlot = NO_MODEL;
    s_extra = RplShowExtra{};
}
