// The stretcher of the injury scene: a prop set of one model-image mesh and
// its motion pack, loaded while the scene isolates the fouled player,
// attached to the first stretcher bearer (extra scene model 0) and kept
// with him until the scene ends; and the switch of a model's mesh
// elements, with which the foul scene shows the referee's cards.
#include "prg/match/scenes/props/props.h"

#include "fs/loader.h"
#include "prg/match/scenes/props/prop_files.h"
#include "prg/model/model.h"
#include "prg/motion/actor.h"

namespace {

enum : uint32_t { STRETCHER_SET_FILE = 34, STRETCHER_MOTION_FILE = 35 };
enum : int32_t { BEARER_0 = 23 };   // prop target of extra scene model 0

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

void phsModelElementShow(ModelObject *model, int32_t element, int32_t on)
{
    mdlSetElementFlags(model, element, on ? MDL_ELEMENT_SHOWN : MDL_ELEMENT_HIDDEN);
}

void phsActorElementShow(int32_t actor, int32_t element, int32_t on)
{
    if (actor >= 0 && actor < MOT_ACTOR_COUNT)
        phsModelElementShow(mdlActorModel(&motPlayers[actor]), element, on);
}
