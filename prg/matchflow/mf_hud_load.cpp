// The HUD load record and the HUD resource set (see mf_hud_load.h).
#include "prg/matchflow/mf_hud_load.h"

#include <cstring>

#include "core/heap.h"
#include "fs/loader.h"
#include "prg/hud/hud.h"
#include "prg/hud/hud_flow.h"
#include "prg/hud/hud_labels.h"
#include "prg/matchflow/mf_pending.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/screen/scr_start.h"
#include "prg/ui/text/font_table.h"
#include "prg/ui/text/msg_bank.h"

namespace {

// Loads what the HUD needs through two separate state machines, each advanced by repeated calls
// that return 0 until the work is finished. The load record brings in a font and a message bank
// just long enough to build the label sets. The resource set loads layouts, fonts and texts,
// builds labels and HUD from them, and later takes everything down in reverse order. Callers reach
// both through a table of function pointers that can be swapped.
enum : int32_t {
    STEP_START = 0,
    STEP_CLEAR = 1,
    STEP_ASK = 16,
    STEP_WAIT = 17,
    STEP_BUILD = 32,
    STEP_UNLOAD = 48,
    STEP_DONE = 80,
    HUD_FONT_ID = 23,
    HUD_MSG_GROUP = 10,
};

HudLoadRecord s_record;

}  // namespace

const HudLoadRecord *mflHudLoadRecord() { return &s_record; }

int32_t mflHudLoadRecordInit()
{
    // A load under way keeps its record; resetting it would lose the flags that say what to
    // unload.
    if (s_record.keep & MFL_HUD_KEEP_BUSY)
        return 0;
    // Assigning rather than or-ing also drops the font, bank and retry flags of the previous load.
    s_record.keep = MFL_HUD_KEEP_BUSY;
    s_record.step = STEP_START;
    s_record.font = HUD_FONT_ID;
    s_record.bank = uiLangMsgFile(HUD_MSG_GROUP);
    s_record.spare = 0;
    return 1;
}

// A font or bank loaded before the step stays loaded; one the step loaded
// goes once the label sets are baked.  When either is still missing after
// the loader went idle, the step starts again (a file the loader cannot
// read stops the program in the loader itself).
int32_t mflHudLoadStep()
{
    // The shortest full run takes four calls: the first falls through to STEP_ASK and requests the
    // files, the second finds them loaded, the third builds, the fourth unloads and returns 1.
    HudLoadRecord &r = s_record;
    bool retry = (r.keep & MFL_HUD_KEEP_RETRY) != 0;
    switch (r.step) {
    case STEP_START:
        // With the labels already built there is nothing to load, so the run ends on its first
        // call.
        if (mflNameLabelsBuilt()) {
            r.keep &= ~MFL_HUD_KEEP_BUSY;
            return 1;
        }
        [[fallthrough]];
    case STEP_CLEAR:
        r.keep &= ~(MFL_HUD_KEEP_FONT | MFL_HUD_KEEP_BANK);
        r.step = STEP_ASK;
        [[fallthrough]];
    case STEP_ASK:
        if (uiFontIsLoaded(r.font)) {
            if (!retry)
                r.keep |= MFL_HUD_KEEP_FONT;
        } else {
            uiFontLoadCur(r.font);
        }
        if (uiMsgFindBank(r.bank)) {
            if (!retry)
                r.keep |= MFL_HUD_KEEP_BANK;
        } else {
            uiMsgLoadCur(r.bank);
        }
        r.step = STEP_WAIT;
        return 0;
    case STEP_WAIT:
        // The loader has to be idle before the test below, or a file still on its way would count
        // as missing.
        if (!fsLoadAllIdle())
            return 0;
        if (uiFontIsLoaded(r.font) && uiMsgFindBank(r.bank)) {
            r.step = STEP_BUILD;
        } else {
            r.keep |= MFL_HUD_KEEP_RETRY;
            r.step = STEP_START;
        }
        return 0;
    case STEP_BUILD:
        hudLabelSetsBuild();
        r.step = STEP_UNLOAD;
        return 0;
    case STEP_UNLOAD:
        // A clear keep flag means the font was not marked as loaded beforehand, so it is unloaded
        // here.
        if (!(r.keep & MFL_HUD_KEEP_FONT))
            uiFontUnload(r.font);
        if (!(r.keep & MFL_HUD_KEEP_BANK))
            uiMsgUnload(r.bank);
        r.step = STEP_DONE;
        [[fallthrough]];
    case STEP_DONE:
        // Only now can mflHudLoadRecordInit start another run.
        r.keep &= ~MFL_HUD_KEEP_BUSY;
        return 1;
    default:
        return 0;
    }
}

// ---------------------------------------------------------------- the resource set

namespace {

enum : int32_t { DESCRIPTORS = 5, STAGES = 4, STAGE_DONE = 4, LOGO_COUNT = 18 };
// The policy picks the moment of unloading: KEEP_WHILE_BUILT goes in stage 3, right after the HUD
// is built, KEEP_UNTIL_RELEASE in mflHudResourcesRelease.
enum : uint16_t { KEEP_WHILE_BUILT = 0, KEEP_UNTIL_RELEASE = 1, KEEP_ALWAYS = 2 };

struct HudResourceDesc {
    int32_t kind;
    uint32_t id;
    uint32_t (*idFn)();
    uint8_t area;
    uint16_t keep;
};

uint32_t logoLayout() { return mflLogoLayout(mflLogoIndexFromMode()); }

// The logo layout has to stay the first layout here, since loadStage records the first one it
// finds.
const HudResourceDesc kDescriptors[DESCRIPTORS] = {
    {UI_RES_LAYOUT, 0, logoLayout, 4, KEEP_UNTIL_RELEASE},
    {UI_RES_LAYOUT, 0x1015C, nullptr, 4, KEEP_UNTIL_RELEASE},
    {UI_RES_LAYOUT, 0x1015B, nullptr, 4, KEEP_UNTIL_RELEASE},
    {UI_RES_FONT, 24, nullptr, 1, KEEP_WHILE_BUILT},
    {UI_RES_MSGFILE, 10, nullptr, 4, KEEP_UNTIL_RELEASE},
};

struct HudResourceSet {
    int32_t stageCounter[STAGES];   // stage 0's: a load is pending
    int32_t stage;
    const HudResourceDesc *table;
    int32_t count;
    uint32_t done;
    UiResourceEntry list[DESCRIPTORS];
    int32_t listCount;
    uint32_t recordedId;
};

HudResourceSet *s_set;

// An idFn takes precedence over the fixed id and is called anew for each list, so the logo layout
// follows the mode at that moment.
UiResourceEntry entryOf(const HudResourceDesc &d)
{
    UiResourceEntry e{};
    e.kind = d.kind;
    e.id = int32_t(d.idFn ? d.idFn() : d.id);
    e.area = int8_t(d.area);
    return e;
}

// The descriptors of a keep policy (or every one with all), as a list.
int32_t listOf(UiResourceEntry *out, bool all, uint16_t keep)
{
    // Table order is kept, and out needs room for DESCRIPTORS entries.
    int32_t n = 0;
    for (int32_t i = 0; i < s_set->count; i++)
        if (all || s_set->table[i].keep == keep)
            out[n++] = entryOf(s_set->table[i]);
    return n;
}

int32_t loadStage()
{
    HudResourceSet &s = *s_set;
    if ((s.done & MFL_HUD_RES_LOADED) && !(s.done & MFL_HUD_RES_RELOAD)) {
        s.stage = 1;
        return 0;
    }
    // A request is out: poll it, and move on only when the whole list is ready.
    if (s.stageCounter[0]) {
        if (!uiResSetReady(s.list, s.listCount))
            return 0;
        // After a reload the list holds just the font, no layout matches, and the id recorded by
        // the first load stays.
        for (int32_t i = 0; i < s.listCount; i++)
            if (s.list[i].kind == UI_RES_LAYOUT) {
                s.recordedId = uint32_t(s.list[i].id);
                break;
            }
        s.stageCounter[0] = 0;
        s.done |= MFL_HUD_RES_LOADED;
        s.stage = 1;
        return 0;
    }
    bool reload = (s.done & MFL_HUD_RES_RELOAD) != 0;
    // The first load takes all five descriptors; a reload takes only font 24, the one stage 3
    // unloaded.
    s.listCount = listOf(s.list, !reload, KEEP_WHILE_BUILT);
    uiResSetLoadNow(s.list, s.listCount);
    s.stageCounter[0] = 1;
    return 0;
}

}  // namespace

uint32_t mflLogoLayout(int32_t logoIndex)
{
    // Index 0 and anything outside 1-17 share 0x10157, which lies between the two runs: 1-14 give
    // 0x10149-0x10156, 15-17 give 0x10158-0x1015A.
    if (logoIndex <= 0 || logoIndex >= LOGO_COUNT)
        return 0x10157;
    if (logoIndex <= 14)
        return 0x10149 + uint32_t(logoIndex - 1);
    return 0x10158 + uint32_t(logoIndex - 15);
}

void mflHudResourcesCreate()
{
    if (s_set)
        return;
    // Zeroed memory is the start state: stage 0, no load pending, no done flags. If the allocation
    // fails, the next step call tries again.
    s_set = static_cast<HudResourceSet *>(memCalloc(1, sizeof(HudResourceSet)));
    if (!s_set)
        return;
    s_set->table = kDescriptors;
    s_set->count = DESCRIPTORS;
}

int32_t mflHudResourcesStep()
{
    if (!s_set) {
        mflHudResourcesCreate();
        return 0;
    }
    HudResourceSet &s = *s_set;
    UiResourceEntry release[DESCRIPTORS];
    switch (s.stage) {
    case 0: return loadStage();
    case 1:
        hudLabelSetsBuildAll();
        s.done |= MFL_HUD_RES_LABELS;
        s.stage = 2;
        return 0;
    case 2:
        hudLayoutIdSet(s.recordedId);
        hudReset();
        hudShowAll(0);
        s.done |= MFL_HUD_RES_BUILT;
        s.stage = 3;
        return 0;
    case 3:
        uiResSetUnloadNow(release, listOf(release, false, KEEP_WHILE_BUILT));
        // Tells loadStage to fetch the font again should the set return to stage 0.
        s.done |= MFL_HUD_RES_RELOAD;
        s.stage = STAGE_DONE;
        return 0;
    case STAGE_DONE: return 1;
    default:
        s.stage = 0;
        return 0;
    }
}

int32_t mflHudResourcesRelease()
{
    if (!s_set)
        return 1;
    HudResourceSet &s = *s_set;
    // A pending load is stepped to its end before anything is taken down. STAGE_DONE lies past the
    // array, so it reads counter 0.
    if (s.stageCounter[s.stage < STAGES ? s.stage : 0]) {
        mflHudResourcesStep();
        return 0;
    }
    // From a finished set, release takes three calls: the HUD, then the labels, then the resources
    // and the set itself.
    if (s.done & MFL_HUD_RES_BUILT) {
        hudDestroy();
        s.done &= ~MFL_HUD_RES_BUILT;
        s.stageCounter[2] = 0;
        s.stage = 2;
        return 0;
    }
    if (s.done & MFL_HUD_RES_LABELS) {
        hudLabelSetsFree();
        s.done &= ~MFL_HUD_RES_LABELS;
        s.stage = 0;
        return 0;
    }
    if (s.done & MFL_HUD_RES_LOADED) {
        UiResourceEntry release[DESCRIPTORS];
        uiResSetUnloadNow(release, listOf(release, false, KEEP_UNTIL_RELEASE));
        s.done &= ~(MFL_HUD_RES_LOADED | MFL_HUD_RES_RELOAD);
    }
    memFree(s_set);
    s_set = nullptr;
    hudLayoutIdSet(0);
    return 1;
}

uint32_t mflHudResourceValue() { return s_set ? s_set->recordedId : 0; }
uint32_t mflHudResourceFlags() { return s_set ? s_set->done : 0; }
int32_t mflHudResourceStage() { return s_set ? s_set->stage : -1; }

// ---------------------------------------------------------------- the table

namespace {
const MflHudLoaders kReal = {mflHudLoadRecordInit, mflHudLoadStep, mflHudResourcesCreate, mflHudResourcesStep,
                             mflHudResourcesRelease};
const MflHudLoaders *s_loaders;
}  // namespace

const MflHudLoaders *mflHudLoadersReal() { return &kReal; }
// The pointer is kept, not the table's contents, so the table must outlive its use.
void mflHudLoadersInstall(const MflHudLoaders *loaders) { s_loaders = loaders; }
const MflHudLoaders *mflHudLoaders() { return s_loaders ? s_loaders : mflHudLoadersPending(); }
