// The stretcher of the injury scene: a prop set of one model-image mesh and
// its motion pack, loaded while the scene isolates the fouled player,
// attached to the first stretcher bearer (extra scene model 0) and kept
// with him until the scene ends; the four bearers' person models (model
// objects 24-27), set up, built, posed from their scene records each frame
// and freed; and the switch of a model's mesh elements, with which the
// foul scene shows the referee's cards.
#include "prg/scenes/props/props.h"

#include <cstring>

#include "fs/loader.h"
#include "prg/scenes/phases.h"
#include "prg/scenes/props/prop_files.h"
#include "prg/model/model.h"
#include "prg/motion/actor.h"

namespace {

enum : uint32_t { STRETCHER_SET_FILE = 34, STRETCHER_MOTION_FILE = 35 };
enum : int32_t { BEARER_0 = 23 };   // prop target of extra scene model 0
enum : uint32_t { BEARER_SLOT = 24, BEARERS = 4, KIT_FILE = 21 };
enum : uint8_t { BEARER_KIND = 3 };

const PhsPropEntry kStretcherEntry[1] = {{0, 0, {}, PHS_PROP_SKINNED, {}, {1.0f, 1.0f, 1.0f}, {}}};
const PhsPropDescriptor kStretcherSet = {STRETCHER_SET_FILE, kStretcherEntry, 1};

PhsPropSlot s_stretcher[1];

void follow() { phsPropAttach(&s_stretcher[0], 0, BEARER_0, nullptr, nullptr, 0.0f, 0); }

}  // namespace

int32_t phsStretcherPropLoad(int32_t stage)
{
    if (stage == 0) {
        if (!phsPropModelsLoadStep(s_stretcher, &kStretcherSet))
            return 0;
        phsPropMotionsLoad(STRETCHER_MOTION_FILE, 0);
        return 1;
    }
    // Ready, or nothing more is coming (the pack was missing or damaged:
    // the stretcher then stands still).
    return phsPropMotionsReady() || fsLoadAllIdle() ? 1 : 0;
}

void phsStretcherPropAttach()
{
    if (!s_stretcher[0].instance)
        return;
    s_stretcher[0].useCount = 0;
    follow();
}

// The bearer's clock drives the prop's motion: each frame it moves with him
// and its motion steps on, stopping at its end.
void phsStretcherPropFollow()
{
    if (s_stretcher[0].instance && s_stretcher[0].useCount)
        follow();
}

void phsStretcherPropFree() { phsPropModelsFree(s_stretcher, &kStretcherSet); }

const PhsPropSlot *phsStretcherPropSlot() { return &s_stretcher[0]; }

void phsBearerLook(int32_t variant, int32_t i, uint8_t param, MdlAppearance *out)
{
    static const uint8_t kFace[2][BEARERS] = {{9, 11, 10, 8}, {11, 17, 14, 9}};
    static const uint8_t kExpression[10] = {1, 3, 1, 6, 1, 4, 6, 3, 5, 3};
    *out = MdlAppearance{};
    out->team = param;
    out->kitIndex = uint8_t(variant);
    out->headVariant = uint8_t(i);
    out->faceId = kFace[variant == 3 ? 1 : 0][i & 3];
    out->height = 189;
    out->weight = 94;
    out->skinShade = 3;
    out->hairShade = 3;
    std::memcpy(out->expressions, kExpression, sizeof kExpression);
}

void phsBearersSetup(int32_t variant, uint8_t param)
{
    for (uint32_t i = 0; i < BEARERS; i++) {
        MdlAppearance look;
        phsBearerLook(variant, int32_t(i), param, &look);
        if (ModelObject *m = mdlCreateObjectAt(BEARER_SLOT + i, MDL_KIND_EXTRA))
            phsExtraModelSetup(m, BEARER_KIND, &look);
    }
    // The variant picks one of the four kit packs (files 21-24).
    phsExtraModelKitLoad(KIT_FILE + uint32_t(variant & 3), nullptr);
}

int32_t phsBearersBuild()
{
    if (!fsLoadAllIdle())
        return 0;
    for (uint32_t i = 0; i < BEARERS; i++)
        if (ModelObject *m = mdlObject(BEARER_SLOT + i); m && m->live)
            phsExtraModelBuild(m);
    return 1;
}

// Each built bearer shows while his scene record is active, posed from its
// motion, frame, position and heading.
void phsBearersPose()
{
    for (uint32_t i = 0; i < BEARERS; i++) {
        ModelObject *m = mdlObject(BEARER_SLOT + i);
        const PhsExtraActor *r = phsExtraActorGet(int32_t(i));
        if (!m || !m->live || m->state != MDL_STATE_READY || !r)
            continue;
        mdlSetVisible(m, r->active);
        if (!r->active)
            continue;
        const float at[3] = {r->posX, r->posY, r->posZ};
        mdlExtraModelPose(m, r->motionId, r->frame, r->heading, at);
    }
}

void phsBearersFree()
{
    for (uint32_t i = 0; i < BEARERS; i++)
        if (ModelObject *m = mdlObject(BEARER_SLOT + i); m && m->live)
            phsExtraModelFree(m, 1);
}

void phsModelElementShow(ModelObject *model, int32_t element, int32_t on)
{
    mdlSetElementFlags(model, element, on ? MDL_ELEMENT_SHOWN : MDL_ELEMENT_HIDDEN);
}

void phsActorElementShow(int32_t actor, int32_t element, int32_t on)
{
    if (actor >= 0 && actor < MOT_ACTOR_COUNT)
        phsModelElementShow(mdlActorModel(&motPlayers[actor]), element, on);
}
