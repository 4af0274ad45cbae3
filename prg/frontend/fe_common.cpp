// The front end's common screen set and its numbered resource steps: the
// menu pack and motions that survive the main menu's sub-screens, and the
// competition texture pack preloaded while a save screen runs.
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_kits.h"

#include "prg/frontend/fe_resource.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/front.h"
#include "prg/match/core/records.h"
#include "prg/motion/motion.h"
#include "prg/ui/screen/scr_header.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/team/flag_bank.h"
#include "prg/ui/text/msg_bank.h"
#include "core/heap.h"
#include "core/modslot.h"
#include "fs/loader.h"

namespace {

enum : int32_t {
    GROUP_MENU = 0,
    GROUP_MOTION = 1,
    GROUP_CAREER = 2,
    GROUP_LEAGUE = 3,
    GROUP_CUP = 4,
    GROUPS = 5,
    MOTION_BANK_MENU = 1,
    MOTION_BANK_COMP = 2,
    AREA_HEAP = 1,
    AREA_COMP = 9,
    AREA_COMP_SECOND = 11,
    MODULE_MENU = 8,
    MODULE_CAREER = 23,
    MODULE_COMP = 22,
    SLOT_MOTION = 1,
    SLOT_MENU = 5,
    SLOT_COMP = 7,
    TITLE_ICON = 0,
};

int32_t s_commonLoaded;
uint8_t s_commonStep;
int32_t s_flags[GROUPS];
uint32_t s_compPack;   // the competition pack being preloaded

// The competition packs by load kind: the group, the module and the
// pack's language resource by match type.
struct CompPreload {
    int32_t loadKind, group, module;
};
const CompPreload kPreloads[3] = {
    {5, GROUP_CAREER, MODULE_CAREER},
    {3, GROUP_LEAGUE, MODULE_COMP},
    {2, GROUP_CUP, MODULE_COMP},
};

int32_t compPackResource()
{
    switch (gameSettings.matchType) {
    case 1: return 39;
    case 2: return 37;
    case 4: return 41;
    default: return -1;
    }
}

void menuPackLoad()
{
    if (s_flags[GROUP_MENU])
        return;
    // A release left with item 0 and match type 0 keeps the pack registered
    // while clearing the flag; loading it again would add a second record
    // that the one unload never frees. Other callers pair their loads and
    // unloads, so the skip lives here rather than in the loader.
    uint32_t pack = frontLangResourceId(FE_RES_MENU_PACK);
    if (!uiTexPackFind(pack))
        uiTexPackLoadCur(pack);
    uiMsgLoadCur(frontLangMsgFile(FE_MSG_FRONT));
    uiLayoutPackLoadCur(FE_LAYOUT_MENU_PACK);
    sysModuleActivate(MODULE_MENU);
    s_flags[GROUP_MENU] = 1;
}

void menuPackFree()
{
    uiTexPackUnload(frontLangResourceId(FE_RES_MENU_PACK));
    uiMsgUnload(frontLangMsgFile(FE_MSG_FRONT));
    uiLayoutPackUnload(FE_LAYOUT_MENU_PACK);
}

void menuPackUnload()
{
    if (!s_flags[GROUP_MENU])
        return;
    menuPackFree();
    sysSlotClear(SLOT_MENU);
    s_flags[GROUP_MENU] = 0;
}

int32_t motionRelease()
{
    if (!s_flags[GROUP_MOTION])
        return 1;
    if (fsLoadIsDone(FE_MOTION_MENU_FILE))
        motFreeBank(MOTION_BANK_MENU);
    else if (!fsLoadCancel(FE_MOTION_MENU_FILE))
        return 0;
    sysSlotClear(SLOT_MOTION);
    s_flags[GROUP_MOTION] = 0;
    return 1;
}

// The save step asks for the preload every frame while its operation runs;
// once started it is left alone, or each frame would destroy area 9 under
// the load it started and queue the pack again.
void compPreload(const CompPreload &p)
{
    int32_t resource = compPackResource();
    if (s_flags[p.group] || g_feSaveOp != p.loadKind || g_feMainMenu.subItem != 1 || !g_feModeHooks.saveReady() ||
        resource < 0)
        return;
    if (memAreaExists(AREA_COMP))
        memAreaDestroy(AREA_COMP);
    else
        motFreeBank(MOTION_BANK_COMP);
    memAreaCreateClosed(AREA_COMP);
    const UiAreaPair areas = {AREA_COMP_SECOND, AREA_COMP};
    s_compPack = frontLangResourceId(resource);
    uiTexPackLoad(s_compPack, &areas);
    sysModuleActivate(p.module);
    s_flags[p.group] = 1;
}

int32_t compRelease(int32_t group)
{
    if (!s_flags[group])
        return 1;
    if (!fsLoadIsDone(s_compPack) && !fsLoadCancel(s_compPack))
        return 0;
    uiTexPackUnload(s_compPack);
    sysSlotClear(SLOT_COMP);
    memAreaDestroy(AREA_COMP);
    s_flags[group] = 0;
    return 1;
}

// The flag banks leave the menu's areas for the heap, so they outlive the
// front end.  The area move frees the new block when the move is refused.
void flagBanksToHeap()
{
    static const int32_t kBanks[2] = {2, 1};
    for (int32_t bank : kBanks)
        if (uiFlagBankIsLoaded(bank))
            uiFlagBankMoveToArea(bank, AREA_HEAP);
}

}  // namespace

int32_t feMenuResourceStep(int32_t n)
{
    switch (n) {
    case 0: menuPackLoad(); return 1;
    case 1: menuPackUnload(); return 1;
    case 2:
        if (s_flags[GROUP_MENU] && !s_flags[GROUP_MOTION]) {
            motLoadBank(MOTION_BANK_MENU);   // its file is FE_MOTION_MENU_FILE
            s_flags[GROUP_MOTION] = 1;
        }
        return 1;
    case 3: return motionRelease();
    case 4: case 6: case 8: compPreload(kPreloads[(n - 4) / 2]); return 1;
    case 5: case 7: case 9: return compRelease(kPreloads[(n - 5) / 2].group);
    case 10:
        for (int32_t &f : s_flags)
            f = 0;
        return 1;
    default: return 1;
    }
}

void feMenuPackRelease()
{
    if (s_flags[GROUP_MENU] || !uiTexPackFind(frontLangResourceId(FE_RES_MENU_PACK)))
        return;
    menuPackFree();
}

int32_t feMenuResourceFlag(int32_t group) { return group >= 0 && group < GROUPS ? s_flags[group] : 0; }

int32_t feCommonLoad()
{
    if (s_commonLoaded)
        return 1;
    switch (s_commonStep) {
    case 0:
        feMenuResourcesLoad();
        feSceneLightsReset();
        s_commonStep = 1;
        return 0;
    case 1:
        if (fsLoadAllIdle())
            s_commonStep = 2;
        return 0;
    default:
        flagBanksToHeap();
        feBackgroundSet(1);
        uiScreenHeaderSet(TITLE_ICON, 0, int32_t(FE_TITLE_MSG), 1, 1);
        feKitPreviewFlagClear(0);
        feKitPreviewFlagClear(1);
        s_commonLoaded = 1;
        s_commonStep = 0;
        return 1;
    }
}

int32_t feCommonRelease()
{
    if (!s_commonLoaded)
        return 1;
    feBackgroundRelease();
    feUnbindMenuButtons();
    uiScreenHeaderDestroy();
    feMenuResourcesRelease();
    feTicker(0);
    feSceneLightsRelease();
    if (g_feMainMenu.item != 0 || gameSettings.matchType != 0) {
        feMenuResourceStep(1);
        feSetHelpBarKind(FE_HELP_DESTROY);
    }
    feMenuResourceStep(10);
    s_commonLoaded = 0;
    return 1;
}

int32_t feCommonLoaded() { return s_commonLoaded; }

void feCommonReset()
{
    s_commonLoaded = 0;
    s_commonStep = 0;
    for (int32_t &f : s_flags)
        f = 0;
}
