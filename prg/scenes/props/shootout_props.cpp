// The shoot-out's drinking props: a bottle for each of the three drinking
// motions of the players waiting by the touchline.  The set (one model-image
// mesh, three entries) loads while the shoot-out prepares, then its motion
// pack; a bottle is attached to the player who starts drinking and stays in
// his hand while he drinks, its motion running on beside his.  Where the
// drink ends the bottle stays, put down at the touchline.
#include "prg/scenes/props/props.h"

#include "fs/loader.h"

namespace {

enum : uint32_t { SHOOTOUT_SET_FILE = 32, SHOOTOUT_MOTION_FILE = 33, BOTTLES = 3 };

const PhsPropEntry kBottleEntries[BOTTLES] = {
    {0, 0, {}, PHS_PROP_SKINNED, {}, {1.0f, 1.0f, 1.0f}, {}},
    {0, 0, {}, PHS_PROP_SKINNED, {}, {1.0f, 1.0f, 1.0f}, {}},
    {0, 0, {}, PHS_PROP_SKINNED, {}, {1.0f, 1.0f, 1.0f}, {}},
};
const PhsPropDescriptor kBottleSet = {SHOOTOUT_SET_FILE, kBottleEntries, BOTTLES};

PhsPropSlot s_bottles[BOTTLES];
int32_t     s_loadStage;   // 0 the models, 1 the motion pack

PhsPropSlot *slotOf(int32_t set) { return set >= 1 && set <= int32_t(BOTTLES) ? &s_bottles[set - 1] : nullptr; }

// The bottle's own motion is entry set - 1 of the pack.
void follow(PhsPropSlot *slot, int32_t set, int32_t actor)
{
    phsPropAttach(slot, uint32_t(set - 1), actor, nullptr, nullptr, 0.0f, 0);
}

}  // namespace

int32_t phsShootoutPropsLoad()
{
    if (s_loadStage == 0) {
        if (!phsPropModelsLoadStep(s_bottles, &kBottleSet))
            return 0;
        phsPropMotionsLoad(SHOOTOUT_MOTION_FILE, 0);
        s_loadStage = 1;
        return 0;
    }
    // Ready, or nothing more is coming (a missing pack leaves the bottles
    // without motion; they still follow the hand).
    if (!phsPropMotionsReady() && !fsLoadAllIdle())
        return 0;
    s_loadStage = 0;
    return 1;
}

void phsShootoutPropAttach(int32_t set, int32_t actor)
{
    PhsPropSlot *slot = slotOf(set);
    if (!slot || !slot->instance || actor < 0 || actor > 22)
        return;
    slot->useCount = 0;
    follow(slot, set, actor);
}

void phsShootoutPropStep(int32_t set, int32_t actor)
{
    PhsPropSlot *slot = slotOf(set);
    if (slot && slot->instance && slot->useCount && actor >= 0 && actor <= 22)
        follow(slot, set, actor);
}

void phsShootoutPropsFree()
{
    phsPropModelsFree(s_bottles, &kBottleSet);
    s_loadStage = 0;
}

const PhsPropSlot *phsShootoutPropSlot(int32_t set) { return slotOf(set); }
