// The points shop's host, sub-screen 5 of the options item: it opens the
// shop, runs its input every frame until the player leaves, then stores
// the switches (only when leaving by the leave row), saves the option file
// when anything changed (purchases stay made whichever way the player
// left) and brings the main menu back.
#include "prg/frontend/fe_shop_local.h"

#include "prg/data/option_data.h"
#include "prg/data/save_ctrl.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_options.h"
#include "prg/frontend/fe_services.h"
#include "prg/ui/screen/scr_loading.h"

namespace {

enum : int32_t {
    SEQ_OPEN = 0,
    SEQ_UNCOVER = 1,
    SEQ_RUN = 2,
    SEQ_CLOSE = 3,
    CLOSE_SAVE = 0,
    CLOSE_COVER = 1,
    ANSWER_STORE = 2,
    PICTURE_MENU = 20169,
};

// The working switches into the shop record; a change marks the option data.
void storeSwitches()
{
    OptShopRecord *shop = optShopRecord();
    const FeShopState &s = shopState();
    if (!shop || (shop->switchA == s.switchA && shop->switchB == s.switchB))
        return;
    shop->switchA = s.switchA;
    shop->switchB = s.switchB;
    savMarkOptionsChanged(SAV_CHANGED_OPTIONS);
}

}  // namespace

int32_t feShopClosing()
{
    ShopScreen &sh = g_shop;
    switch (sh.closeStep) {
    case CLOSE_SAVE:
        if (sh.answer == ANSWER_STORE) {
            storeSwitches();
            sh.answer = 0;   // stored once, however long the save runs
        }
        if (!feOptionSaveStep(g_feInput.controller))
            return 0;
        feTicker(0);
        sh.closeStep = CLOSE_COVER;
        return 0;
    default:
        if (!uiCoverScreen(PICTURE_MENU))
            return 0;
        feShopFree();
        feMainMenuReset();
        sh.closeStep = CLOSE_SAVE;
        return 1;
    }
}

int32_t feShopScreen()
{
    ShopScreen &sh = g_shop;
    switch (sh.seqStep) {
    case SEQ_OPEN:
        feShopInit();
        feShopBuild();
        feShopRedraw();
        sh.seqStep = SEQ_UNCOVER;
        return 0;
    case SEQ_UNCOVER:
        feShopRedraw();
        if (uiUncoverScreen())
            sh.seqStep = SEQ_RUN;
        return 0;
    case SEQ_RUN: {
        feShopRedraw();
        int32_t answer = feShopInput();
        if (answer) {
            g_fePanelResult = int8_t(answer);
            sh.answer = answer;
            sh.seqStep = SEQ_CLOSE;
        }
        return 0;
    }
    default:
        if (!feShopClosing())
            return 0;
        sh.seqStep = SEQ_OPEN;
        return 1;
    }
}

void feShopReset()
{
    feShopFree();
    g_shop = ShopScreen{};
}
