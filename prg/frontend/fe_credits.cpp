// The staff credits: 24 blocks of text rise from the bottom of the screen
// over their own tune, one after another; the roll ends when the last block
// has left the top, or at once on decide or cancel.
#include "prg/frontend/fe_extras_screens.h"

#include <cstring>

#include "fs/loader.h"
#include "prg/frontend/fe_extras_local.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/front.h"
#include "prg/ui/screen/conv_uiw.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/text/font_table.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/text/txt_object.h"
#include "snd/snd.h"

namespace {

// Plays the roll as a step machine: feStaffCredits does one step a frame and returns 0 until the
// closing step returns 1. Loading waits for the loader, building makes a base sprite and the first
// block, and the roll starts once the screen is uncovered and the tune's stream is idle. The base
// sprite supplies the boxes that give the start line and each block's height, so it must exist
// before any block is made. All state sits in s_cr, and the last step sets it back to loading for
// another visit.
enum : int32_t {
    RES_PACK_C = 67,              // language resource 'C'
    FONT_ROLL = 7,
    BACKGROUND_ROLL = 3,
    BACKGROUND_MENU = 2,
    PICTURE_COVER = 20193,
    SCREEN_HALF_H = 448 / 2,
    OFF_TOP_MARGIN = 10,
    BOX_START = 0,
    PLAY_STOPPED = 0,
    STEP_LOAD = 0,
    STEP_BUILD = 1,
    STEP_MUSIC = 2,
    STEP_ROLL = 3,
    STEP_END = 4,
};
enum : uint32_t { STREAM_ROLL = 0x9a040400 };
// Distance per call, not per second: crossing the 448 units of the screen takes 280 calls.
constexpr float kScrollSpeed = 1.6f;

struct CreditsScreen {
    FeCreditsState s;
    UiSprite *base;
    UiSprite *blocks[FE_CREDITS_BLOCKS];
};
CreditsScreen s_cr;

FeCreditsState &st() { return s_cr.s; }

// Box 0 of the base sprite is the start line and block n measures itself by box n + 2, so block 0
// uses box 2. Without a base sprite or box the height is 0.
float boxHeight(int32_t n)
{
    float r[4] = {0, 0, 0, 0};
    return s_cr.base && uiwBoxRect(s_cr.base, r, uint16_t(n + 2)) ? r[3] : 0.0f;
}

// Positions count from the screen's centre and shrink upwards, so the fallback of 224 is the
// bottom edge.
float startLine()
{
    float r[4] = {0, 0, 0, 0};
    return s_cr.base && uiwBoxRect(s_cr.base, r, BOX_START) ? r[1] : float(SCREEN_HALF_H);
}

void blockPlace(int32_t n) { uiwSpriteSetPos(s_cr.blocks[n], {0.0f, st().y[n], 0.0f, 1.0f}); }

// Block n at the start line with its texts, centred on the screen.
void blockMake(int32_t n)
{
    FeCreditsState &s = st();
    // Set before the layout is looked up, so a block without a sprite still scrolls and lets the
    // next one follow. Blocks must be made in order, since `made` becomes n + 1.
    s.y[n] = startLine();
    s.live[n] = 1;
    s.made = n + 1;
    UiLayout *layout = uiwLayoutFind(FE_CREDITS_LAYOUT);
    if (!layout)
        return;
    s_cr.blocks[n] = uiwSpriteNew(layout, n + 1, 0, PLAY_STOPPED, 0, 1);
    for (int32_t t = kFeCreditsBlocks[n].first; t <= kFeCreditsBlocks[n].last; t++)
        uiwTextAlignH(uiwAttachMsgText(s_cr.blocks[n], t), TXT_ALIGN_CENTRE);
    blockPlace(n);
}

void blockFree(int32_t n)
{
    s_cr.blocks[n] = uiwSpriteFree(s_cr.blocks[n]);   // with its texts
    st().live[n] = 0;
}

void blocksFree()
{
    for (int32_t n = 0; n < FE_CREDITS_BLOCKS; n++)
        blockFree(n);
    s_cr.base = uiwSpriteFree(s_cr.base);
}

void load()
{
    FeCreditsState &s = st();
    if (s.subStep == 0) {
        uiMsgLoadCur(frontLangMsgFile(FE_CREDITS_MSG_FILE));
        uiTexPackLoadCur(frontLangResourceId(RES_PACK_C));
        uiFontLoadCur(FONT_ROLL);
        s.subStep = 1;
    } else if (s.subStep == 1 && fsLoadAllIdle()) {
        // The layouts are requested only after the messages, texture pack and font have finished
        // loading.
        uiLayoutLoadCur(FE_CREDITS_LAYOUT, nullptr);
        uiLayoutLoadCur(FE_CREDITS_BACK_LAYOUT, nullptr);
        s.subStep = 2;
    } else if (s.subStep == 2 && fsLoadAllIdle()) {
        s.step = STEP_BUILD, s.subStep = 0;
    }
}

void build()
{
    if (UiLayout *layout = uiwLayoutFind(FE_CREDITS_LAYOUT))
        s_cr.base = uiwSpriteNew(layout, 0, 0, PLAY_STOPPED, 0, 1);
    // The list's background gives way to the roll's own.
    feBackgroundRelease();
    feBackgroundSet(BACKGROUND_ROLL);
    // Needs the base sprite made above, because the block's start line is read from it.
    blockMake(0);
    st().step = STEP_MUSIC;
}

// 1 once everything is unloaded and the menu's tune plays again.
int32_t end()
{
    FeCreditsState &s = st();
    switch (s.subStep) {
    case 0:
        sndStop(STREAM_ROLL);
        blocksFree();
        s.subStep = 1;
        return 0;
    case 1:
        if (sndStreamIdle(STREAM_ROLL))
            s.subStep = 2;
        return 0;
    default:
        // The background swap and the unloads wait until the cover is up. The sprites that use
        // these resources were already freed in sub-step 0.
        if (!uiCoverScreen(PICTURE_COVER))
            return 0;
        feSetHelpBarKind(FE_HELP_MENU);
        feBackgroundRelease();
        feBackgroundSet(BACKGROUND_MENU);
        uiMsgUnload(frontLangMsgFile(FE_CREDITS_MSG_FILE));
        uiTexPackUnload(frontLangResourceId(RES_PACK_C));
        uiLayoutUnload(FE_CREDITS_LAYOUT);
        uiLayoutUnload(FE_CREDITS_BACK_LAYOUT);
        uiFontUnload(FONT_ROLL);
        sndPlay(FE_STREAM_EXTRAS);
        s.step = STEP_LOAD, s.subStep = 0;
        return 1;
    }
}

}  // namespace

// Moves the live blocks, frees those that have left and makes at most one new block a call; gives
// 1 when the last block is freed. At least one block must have been made, or the newest index
// would be -1.
int32_t feCreditsScroll()
{
    FeCreditsState &s = st();
    for (int32_t n = 0; n < s.made; n++) {
        if (!s.live[n])
            continue;
        s.y[n] -= kScrollSpeed;
        // y is the block's top edge. A block 40 high is freed once y is below -224 - 40 - 10 =
        // -274, when its bottom edge is more than 10 above the screen.
        if (s.y[n] < float(-SCREEN_HALF_H) - boxHeight(n) - float(OFF_TOP_MARGIN)) {
            blockFree(n);
            if (n == FE_CREDITS_BLOCKS - 1)
                return 1;
            continue;
        }
        if (s_cr.blocks[n])
            blockPlace(n);
    }
    int32_t newest = s.made - 1;
    // The next block waits until the newest is wholly above the bottom edge: with a height of 40,
    // until y is below 224 - 40 = 184.
    if (s.made < FE_CREDITS_BLOCKS && s.y[newest] < float(SCREEN_HALF_H) - boxHeight(newest))
        blockMake(s.made);
    return 0;
}

int32_t feStaffCredits()
{
    FeCreditsState &s = st();
    switch (s.step) {
    case STEP_LOAD: load(); return 0;
    case STEP_BUILD: build(); return 0;
    case STEP_MUSIC:
        // The stream is checked only once the uncover reports done. The first block stays at its
        // start line until the tune begins.
        if (uiUncoverScreen() && sndStreamIdle(STREAM_ROLL)) {
            sndPlay(STREAM_ROLL);
            s.step = STEP_ROLL;
        }
        return 0;
    case STEP_ROLL: {
        int32_t action = g_feInput.action[g_feInput.controller % FE_CONTROLLERS];
        // Both buttons end the roll and differ only in their sound. The blocks do not move on that
        // frame.
        if (action == FE_ACT_DECIDE || action == FE_ACT_CANCEL) {
            sndPlay(action == FE_ACT_DECIDE ? SD_DECIDE : SD_CANCEL);
            s.step = STEP_END, s.subStep = 0;
        } else if (feCreditsScroll()) {
            s.step = STEP_END, s.subStep = 0;
        }
        return 0;
    }
    default: return end();
    }
}

const FeCreditsState &feCreditsState() { return s_cr.s; }

void feCreditsReset()
{
    // The sprites go first, because clearing the record wipes the pointers to them. Zero is also
    // the loading step, so the next run starts from the beginning.
    blocksFree();
    std::memset(&s_cr, 0, sizeof s_cr);
}
