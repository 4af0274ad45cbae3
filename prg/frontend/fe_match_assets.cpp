// The assets the match screens share with the front end: seven fonts, the
// two flag banks and both teams' kit textures, one step per call (the
// caller polls the loader), and their release when a screen is left.
#include "prg/frontend/fe_kits.h"

#include "core/heap.h"
#include "fs/loader.h"
#include "prg/data/fixture.h"
#include "prg/frontend/fe_mode.h"
#include "prg/match/core/records.h"
#include "prg/model/mdl_tex.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/team/flag_bank.h"
#include "prg/ui/team/kit_kit.h"
#include "prg/ui/text/font_table.h"

namespace {

enum : int32_t {
    AREA_MAIN = 1,
    AREA_BORROWED = 15,
    BANK_NATIONS = 1,
    BANK_CLUBS = 2,
    LAST_FONT = 22,
    PARTS = 2,
    AREA_RESTART = 11,   // the shoot-out restart's banks and fonts
    MENU_GROUP = 0,      // the menus' pack, texts and layouts
};
const int32_t kFonts[] = {10, 11, 12, 15, 16, 21, 22};

const UiAreaPair kRestartBankAreas{AREA_RESTART, AREA_RESTART};
const FontLoadAreas kRestartFontAreas{AREA_RESTART, AREA_RESTART};

void kitsLoad()
{
    for (int32_t part = 0; part < PARTS; part++)
        for (int32_t side = 0; side < 2; side++)
            uiKitLoadTextures(matchSetup.teamId[side], gameSettings.kitChoice[side] & 1, part, side);
}

bool homeKitsLoaded() { return uiKitSlotHolds(matchSetup.teamId[0], 0) != 0; }

void flagBanksStep()
{
    bool career = gameSettings.matchType == FE_MATCH_TYPE_CAREER;
    if (uiFlagBankIsLoaded(BANK_CLUBS)) {
        uiFlagBankMoveToArea(BANK_CLUBS, AREA_BORROWED);
    } else if (career || !homeKitsLoaded()) {
        const UiAreaPair areas{AREA_MAIN, AREA_BORROWED};
        uiFlagBankLoad(BANK_CLUBS, &areas);
    }
    if (uiFlagBankIsLoaded(BANK_NATIONS))
        uiFlagBankMoveToArea(BANK_NATIONS, AREA_MAIN);
    else if (!career)
        uiFlagBankLoad(BANK_NATIONS, nullptr);
}

}  // namespace

void feMatchAssets(int32_t step)
{
    switch (step) {
    case 0:
        if (!homeKitsLoaded() && !uiFontIsLoaded(LAST_FONT))
            for (int32_t f : kFonts)
                uiFontLoadCur(f);
        memReleaseArea15();
        memArea15Create();
        flagBanksStep();
        return;
    case 1:
        if (homeKitsLoaded())
            return;
        kitsLoad();
        return;
    case 2:
        for (int32_t f : kFonts)
            uiFontUnload(f);
        return;
    case 3:
        uiKitReleaseTextures(0);
        uiKitReleaseTextures(1);
        return;
    default:
        return;
    }
}

void feReleaseMatchAssets()
{
    // The loader keeps one queue: every queued load goes.
    fsLoadCancelQueued();
    mdlResetKitCache();
    uiKitReleaseTextures(0);
    uiKitReleaseTextures(1);
    feKitPreviewFlagClear(0);
    feKitPreviewFlagClear(1);
}

int32_t feReleaseMatchAssetsCallback()
{
    feReleaseMatchAssets();
    return 1;
}

void feRestartResourcesLoad(int32_t shootout)
{
    if (!shootout) {
        uiFlagBankLoad(BANK_NATIONS, nullptr);
        feMenuResourceStep(MENU_GROUP);
        return;
    }
    // Made again only when absent: a live area made again would lose
    // what it holds.
    if (!memAreaExists(AREA_RESTART))
        memAreaCreate(AREA_RESTART);
    uiFlagBankLoad(BANK_NATIONS, &kRestartBankAreas);
    uiFlagBankLoad(BANK_CLUBS, &kRestartBankAreas);
    for (int32_t f : kFonts)
        uiFontLoad(f, &kRestartFontAreas);
}

void feShootoutKitsLoad()
{
    kitsLoad();
    uiFlagBankUnload(BANK_NATIONS);
    uiFlagBankUnload(BANK_CLUBS);
    for (int32_t f : kFonts)
        uiFontUnload(f);
    memAreaDestroy(AREA_RESTART);
}
