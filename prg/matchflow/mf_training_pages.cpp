// The training rows of the command list (see mf_training_pages.h).  Both
// pages are built on the display menu's six-row panel.
#include "prg/matchflow/mf_training_pages.h"

#include <initializer_list>

#include "core/heap.h"
#include "prg/match/core/records.h"
#include "prg/match/record/replay_ring.h"
#include "prg/matchflow/mf_cmdlist.h"
#include "prg/matchflow/mf_display_menu.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/matchflow/mf_pause_pending.h"
#include "prg/matchflow/mf_screens.h"
#include "prg/ui/core/bind_input.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "snd/snd.h"

namespace {

// Each panel row r takes one entry from several parallel ranges: captions in slots 1-6, values in
// slots 7-12, bands in sprites 1-6, left arrows in 7-12 and right arrows in 13-18. Row 2 therefore
// uses slots 3 and 9 and sprites 3, 9 and 15. The ROW_ values number the settings, which differ
// from panel rows when the page starts at setting 1.
enum : int32_t {
    ROW_LEVEL = 0,
    ROW_SETTING0 = 1,
    ROW_SETTING1 = 2,
    ROW_SETTING2 = 3,
    ROW_TIME = 4,
    ROW_SETTING4 = 5,
    SLOT_TITLE = 0,
    SLOT_FIRST_CAPTION = 1,
    SLOT_FIRST_VALUE = 7,
    SPRITE_PANEL = 0,
    SPRITE_FIRST_BAND = 1,
    SPRITE_FIRST_LEFT = 7,
    SPRITE_FIRST_RIGHT = 13,
    ARROW_RIGHT = 1,
    BAND_PLAIN = 0,
    BAND_CURRENT = 1,
    PAL_CURRENT = 16,
    PAL_OTHER = 15,
    LEVEL_MAX = 4,
    UNLOCK_LEVEL = 6,
    HELD_BUTTON = 11,
    HELD_MODE = 2,
    HELD_STEP = 10,
    TRAINING_KIND_FREE = 0,
};
constexpr MsgId TITLE_SETTINGS = 0xd0025, TITLE_VARIANT = 0xd0005, MSG_LEVEL = 0xd0047, MSG_LEVEL_UNLOCKED = 0xd004c,
                MSG_ON = 0x6c000a, MSG_OFF = 0x6c000b, MSG_S2_ON = 0xd0042, MSG_S2_OFF = 0xd0041, MSG_S4_ON = 0xd001c,
                MSG_S4_OFF = 0xd001b;
// The rows' captions, and the variants' names.
const MsgId kRowCaptions[MFL_TRN_ROWS] = {0xd0026, 0xd0027, 0xd0028, 0xd0029, 0xd002a, 0xd002b};
const MsgId kVariantNames[MFL_TRN_VARIANTS] = {0xd0006, 0xd0007, 0xd0008, 0xd0009, 0xd000a};

// At most one of the two pages is open, because both opens refuse while mflSubMenu is set.
TrainingSettingsPage *s_settings;
TrainingVariantPage *s_variant;

bool trainingFree() { return gameSettings.trainingKind == TRAINING_KIND_FREE; }

// The command list ends, every binding of it but the running one released.
void listClose(int32_t keep)
{
    CommandList *l = mflCmdList();
    if (!l)
        return;
    l->result = 1;
    // The kept handle belongs to the command now running, whose UI_BIND_UNBIND_STOP answer removes
    // it. Passing -1 keeps none, for a caller that is not a button handler.
    mflMenuUnbindTable(l->listHandles, 4, keep);
    mflMenuUnbindTable(&l->decideHandle, 1, keep);
    mflMenuUnbindTable(&l->openHandle, 1, keep);
}

int32_t refused()
{
    sndPlay(SD_ERROR);
    return UI_BIND_CONSUME;
}

// The sprite list points into the page's own store, so the sprites must be destroyed before the
// page is freed.
void build(MenuSpriteList *list, UiSprite **store, MenuTextSlot *slots, MsgId title)
{
    *list = MenuSpriteList{0, MFL_TRN_SPRITES, store};
    mflMenuBuildElements(list, slots, nullptr, mflPause.menuLayout, mflDisplayRowsLayout(), MFL_DISPLAY_ELEMENTS);
    mflMenuTextSetMsg(&slots[SLOT_TITLE], title);
    for (int32_t r = 0; r < MFL_TRN_ROWS; r++)
        uiSpriteGoToFrame(mflMenuSprite(list, SPRITE_FIRST_RIGHT + r), ARROW_RIGHT);
}

// One row's look: shown or not, current or not, greyed or not.
void rowLook(MenuSpriteList *list, MenuTextSlot *slots, int32_t r, bool shown, bool current, bool grey)
{
    // A greyed row loses its band but keeps its texts. Grey also wins over current in the colour
    // choice below.
    uiSpriteSetVisible(mflMenuSprite(list, SPRITE_FIRST_BAND + r), uint8_t(shown && !grey));
    uiSpriteGoToFrame(mflMenuSprite(list, SPRITE_FIRST_BAND + r), int16_t(current ? BAND_CURRENT : BAND_PLAIN));
    int32_t colour = grey ? int32_t(MFL_PAL_REFUSED) : current ? int32_t(PAL_CURRENT) : int32_t(PAL_OTHER);
    for (int32_t slot : {SLOT_FIRST_CAPTION + r, SLOT_FIRST_VALUE + r}) {
        mflMenuTextShow(&slots[slot], shown ? 1 : 0);
        mflMenuTextSetColor(&slots[slot], colour);
    }
}

// ------------------------------------------------------------ settings page

int32_t settingGet(int32_t row)
{
    // Takes the setting's number, not the panel row; callers add firstRow first.
    switch (row) {
    case ROW_LEVEL: return trnGetGameOption1();
    case ROW_SETTING0: return trnGetSetting0();
    case ROW_SETTING1: return trnGetSetting1();
    case ROW_SETTING2: return trnGetSetting2();
    case ROW_TIME: return trnGetTime();
    case ROW_SETTING4: return trnGetSetting4();
    default: return 0;
    }
}

// The level and the time are narrowed here without a range check. mflTrnSettingsChange brings them
// into range before it calls.
void settingSet(int32_t row, int32_t v)
{
    switch (row) {
    case ROW_LEVEL: trnSetGameOption1(uint8_t(v)); break;
    case ROW_SETTING0: trnSetSetting0(v); break;
    case ROW_SETTING1: trnSetSetting1(v); break;
    case ROW_SETTING2: trnSetSetting2(v); break;
    case ROW_TIME: trnSetTime(uint16_t(v)); break;
    case ROW_SETTING4: trnSetSetting4(v); break;
    default: break;
    }
}

void settingsDraw()
{
    TrainingSettingsPage &p = *s_settings;
    int32_t level = trnGetGameOption1();
    bool unlocked = mflUnlockOwned(UNLOCK_LEVEL) != 0;
    for (int32_t r = 0; r < MFL_TRN_ROWS; r++) {
        // When firstRow is 1, panel row 0 shows setting 1 and panel row 5 would be setting 6,
        // which does not exist, so that row is hidden.
        int32_t row = r + p.firstRow;
        bool shown = row < MFL_TRN_ROWS, current = r == p.cursor, grey = r >= p.rowCount;
        rowLook(&p.sprites, p.slots, r, shown, current, grey);
        bool left = shown && current && !grey, right = left;
        // The level stops at both ends, so the arrow pointing past an end is hidden. The other
        // settings wrap or toggle and keep both arrows.
        if (row == ROW_LEVEL) {
            left = left && level > 0;
            right = right && level < mflTrnLevelMax();
        }
        uiSpriteSetVisible(mflMenuSprite(&p.sprites, SPRITE_FIRST_LEFT + r), uint8_t(left));
        uiSpriteSetVisible(mflMenuSprite(&p.sprites, SPRITE_FIRST_RIGHT + r), uint8_t(right));
        // This must come before the caption lookup, since a hidden row's number lies past the end
        // of kRowCaptions.
        if (!shown)
            continue;
        MenuTextSlot *value = &p.slots[SLOT_FIRST_VALUE + r];
        mflMenuTextSetMsg(&p.slots[SLOT_FIRST_CAPTION + r], kRowCaptions[row]);
        int32_t v = settingGet(row);
        switch (row) {
        // The level names are consecutive messages, with a separate run once the unlock is owned.
        // Level 3 is 0xd004a without it and 0xd004f with it.
        case ROW_LEVEL: mflMenuTextSetMsg(value, (unlocked ? MSG_LEVEL_UNLOCKED : MSG_LEVEL) + MsgId(v)); break;
        case ROW_SETTING2: mflMenuTextSetMsg(value, v ? MSG_S2_ON : MSG_S2_OFF); break;
        case ROW_TIME: {
            char text[MFL_FORMAT_MAX];
            mflFormatInt(text, sizeof text, "%3d", v);
            mflMenuTextSet(value, text);
            break;
        }
        case ROW_SETTING4: mflMenuTextSetMsg(value, v ? MSG_S4_ON : MSG_S4_OFF); break;
        default: mflMenuTextSetMsg(value, v ? MSG_ON : MSG_OFF); break;
        }
    }
}

void settingsUnbind(int32_t keep)
{
    // Every handle is forgotten afterwards, even the kept one, so the later call from
    // settingsFinish does not release a handle twice.
    mflMenuUnbindTable(s_settings->handles, MFL_TRN_HANDLERS, keep);
    for (int32_t &h : s_settings->handles)
        h = -1;
}

// Each change was written to the training as it was made, so deciding only has to close the page.
// settingsStep returns done and the task then ends.
int32_t settingsDecide(int32_t, int32_t, int32_t, int32_t id)
{
    settingsUnbind(id);
    s_settings->done = 1;
    sndPlay(SD_DECIDE);
    return UI_BIND_UNBIND_STOP;
}

// Undoes the changes by writing back the values stored at the open. All six are restored,
// including those the page did not offer.
int32_t settingsBack(int32_t, int32_t, int32_t, int32_t id)
{
    TrainingSettingsPage &p = *s_settings;
    trnSetGameOption1(p.savedLevel);
    trnSetSetting0(p.saved[0]);
    trnSetSetting1(p.saved[1]);
    trnSetSetting2(p.saved[2]);
    trnSetTime(p.savedTime);
    trnSetSetting4(p.saved4);
    settingsUnbind(id);
    p.done = 1;
    sndPlay(SD_CANCEL);
    return UI_BIND_UNBIND_STOP;
}

int32_t settingsMove(int32_t d)
{
    TrainingSettingsPage &p = *s_settings;
    if (p.rowCount > 1) {
        // Adding rowCount keeps the remainder from going negative: up from row 0 of 6 gives (0 - 1
        // + 6) % 6 = 5. Greyed rows lie at or beyond rowCount and are never reached.
        p.cursor = (p.cursor + d + p.rowCount) % p.rowCount;
        settingsDraw();
        sndPlay(SD_SELECT_01);
    }
    return UI_BIND_CONSUME;
}

int32_t settingsUp(int32_t, int32_t, int32_t, int32_t) { return settingsMove(-1); }
int32_t settingsDown(int32_t, int32_t, int32_t, int32_t) { return settingsMove(1); }

int32_t settingsLeft(int32_t, int32_t, int32_t, int32_t)
{
    mflTrnSettingsChange(-1);
    return UI_BIND_CONSUME;
}

int32_t settingsRight(int32_t, int32_t, int32_t, int32_t)
{
    mflTrnSettingsChange(1);
    return UI_BIND_CONSUME;
}

int32_t settingsHeld(int32_t, int32_t, int32_t, int32_t)
{
    if (s_settings)
        s_settings->heldNow = 1;
    return UI_BIND_CONSUME;
}

int32_t settingsStep(void *)
{
    TrainingSettingsPage *p = s_settings;
    if (!p)
        return 1;
    // The held handler only marks heldNow, and the mark becomes readable as heldLast at the next
    // step. A change between two steps therefore sees the same value whether it runs before or
    // after the held handler. The mark must be set again to last beyond one step.
    p->heldLast = p->heldNow;
    p->heldNow = 0;
    return p->done;
}

// Called at the task's end, or directly when no task could be created. settingsUnbind reads
// s_settings without a check, so the pointer is cleared only after it and after the free.
void settingsFinish(void *)
{
    TrainingSettingsPage *p = s_settings;
    if (!p)
        return;
    uiBindingsResume();
    mflMenuSpritesDestroy(&p->sprites);
    settingsUnbind(-1);
    if (mflSubMenu == p)
        mflSubMenu = nullptr;
    memFree(p);
    s_settings = nullptr;
    mflCmdListSubMenuEnded();
    mflCmdListSetActive(0);
}

// ------------------------------------------------------------ variant page

void variantDraw()
{
    TrainingVariantPage &p = *s_variant;
    for (int32_t r = 0; r < MFL_TRN_ROWS; r++) {
        // There are five variants on the six-row panel, so the last row stays hidden and has no
        // name to look up.
        bool shown = r < MFL_TRN_VARIANTS, current = r == p.current;
        rowLook(&p.sprites, p.slots, r, shown, current, false);
        uiSpriteSetVisible(mflMenuSprite(&p.sprites, SPRITE_FIRST_LEFT + r), 0);
        uiSpriteSetVisible(mflMenuSprite(&p.sprites, SPRITE_FIRST_RIGHT + r), 0);
        if (shown)
            mflMenuTextSetMsg(&p.slots[SLOT_FIRST_CAPTION + r], kVariantNames[r]);
        // rowLook shows the value text together with the caption, so hiding it has to come after
        // that call.
        mflMenuTextShow(&p.slots[SLOT_FIRST_VALUE + r], 0);
    }
}

// Only marks the page as done; variantStep frees it later. The handles are released now, so no
// further press can change the choice while the restart is still fading.
int32_t variantEnd(int32_t id, CueCode cue)
{
    TrainingVariantPage &p = *s_variant;
    sndPlay(cue);
    mflMenuUnbindTable(p.handles, MFL_TRN_VARIANT_HANDLERS, id);
    for (int32_t &h : p.handles)
        h = -1;
    p.done = 1;
    return UI_BIND_UNBIND_STOP;
}

int32_t variantDecide(int32_t, int32_t, int32_t, int32_t id) { return variantEnd(id, SD_DECIDE); }

int32_t variantBack(int32_t, int32_t, int32_t, int32_t id)
{
    // Making the two equal turns the cancel into the unchanged case of variantStep, which closes
    // the page without a restart.
    s_variant->saved = s_variant->current;
    return variantEnd(id, SD_CANCEL);
}

int32_t variantMove(int32_t d)
{
    TrainingVariantPage &p = *s_variant;
    // The step must not be negative here, since the remainder would become a negative index. Up
    // therefore passes 4 instead of -1: from variant 0 it gives (0 + 4) % 5 = 4.
    p.current = (p.current + d) % MFL_TRN_VARIANTS;
    sndPlay(SD_SELECT_01);
    variantDraw();
    return UI_BIND_CONSUME;
}

int32_t variantUp(int32_t, int32_t, int32_t, int32_t) { return variantMove(MFL_TRN_VARIANTS - 1); }
int32_t variantDown(int32_t, int32_t, int32_t, int32_t) { return variantMove(1); }

// Needs an open page, as there is no null check. It clears s_variant, so a caller's own pointer to
// the page is dead afterwards.
void variantFree()
{
    TrainingVariantPage *p = s_variant;
    mflMenuSpritesDestroy(&p->sprites);
    mflMenuUnbindTable(p->handles, MFL_TRN_VARIANT_HANDLERS, -1);
    if (mflSubMenu == p)
        mflSubMenu = nullptr;
    memFree(p);
    s_variant = nullptr;
    uiBindingsResume();
    mflCmdListSubMenuEnded();
    mflCmdListSetActive(0);
}

// Nothing until decided; the same variant just closes, another restarts
// the training situation (after its fade) and closes the list.
int32_t variantStep(void *)
{
    TrainingVariantPage *p = s_variant;
    if (!p)
        return 1;
    if (!p->done)
        return 0;
    if (p->current == p->saved) {
        variantFree();
        return 1;
    }
    // Asked again each frame until it answers nonzero. The page stays in memory meanwhile, because
    // p->current is read on each try.
    if (!trnRestartVariant(p->current))
        return 0;
    // The page goes first, which hands control back to the command list, and then the list itself
    // is ended. No button handler is running here, so listClose gets -1 and releases all the
    // list's handles.
    variantFree();
    trnRestartFlagSet();
    listClose(-1);
    return 1;
}

}  // namespace

TrainingSettingsPage *mflTrnSettings() { return s_settings; }
TrainingVariantPage *mflTrnVariant() { return s_variant; }
// The highest level is 5 with the unlock and 4 without; both the arrows and the clamp use this
// value.
int32_t mflTrnLevelMax() { return mflUnlockOwned(UNLOCK_LEVEL) ? LEVEL_MAX + 1 : LEVEL_MAX; }

int32_t mflTrnFlagCmdAvailable() { return rplHasPreviousFrame() && gameSettings.trainingVariant == 0 ? 1 : 0; }

int32_t mflTrnMatchFlagCmdAvailable()
{
    return trnPauseReplayKept() && mflTrnFlagCmdAvailable() && trnEntryListHasWord() ? 1 : 0;
}

int32_t mflTrnSettingsAvailable()
{
    // Refused in one case only: this menu kind with a variant other than 0. Other kinds may open
    // the page during a variant, but then just its first row can be changed.
    return mflMenuKind() == MFL_MENU_FREE_TRAINING_1 && gameSettings.trainingVariant != 0 ? 0 : 1;
}

int32_t mflTrnFlagCmd(int32_t, int32_t, int32_t, int32_t id)
{
    if (!mflTrnFlagCmdAvailable())
        return refused();
    sndPlay(SD_DECIDE);
    trnEntryListFlagSet();
    listClose(id);
    return UI_BIND_UNBIND_STOP;
}

int32_t mflTrnMatchFlagCmd(int32_t, int32_t, int32_t, int32_t id)
{
    if (!mflTrnMatchFlagCmdAvailable())
        return refused();
    sndPlay(SD_DECIDE);
    // Other training kinds still close the list and clear the kept replay, but set no match flag.
    if (trainingFree())
        trnMatchFlagSet();
    listClose(id);
    trnPauseReplayKeptClear();
    return UI_BIND_UNBIND_STOP;
}

// Changes the setting under the cursor and applies it at once. The level clamps, the time wraps
// round, and the remaining settings toggle whichever direction was pressed.
void mflTrnSettingsChange(int32_t step)
{
    TrainingSettingsPage *p = s_settings;
    if (!p)
        return;
    int32_t row = p->cursor + p->firstRow;
    int32_t was = settingGet(row), now = was;
    switch (row) {
    case ROW_LEVEL:
        // Clamped to 0 and the current maximum. Left at level 0 gives 0 again, so nothing is
        // written and no cue plays.
        now = was + step < 0 ? 0 : was + step > mflTrnLevelMax() ? mflTrnLevelMax() : was + step;
        break;
    case ROW_TIME:
        // The time runs from 1 to MFL_TRN_TIME_MAX, so it is shifted to start at 0, wrapped and
        // shifted back. Left at 1 gives the maximum. With the button held the step is 10, so left
        // at 3 gives the maximum minus 7. Adding the maximum keeps the sum from going negative,
        // which requires it to be at least 10.
        now = ((was - 1 + step * (p->heldLast ? HELD_STEP : 1) + MFL_TRN_TIME_MAX) % MFL_TRN_TIME_MAX) + 1;
        break;
    default: now = was ? 0 : 1; break;
    }
    if (now != was) {
        settingSet(row, now);
        sndPlay(SD_SELECT_02);
    }
    settingsDraw();
}

int32_t mflTrnSettingsOpen(int32_t controller, int32_t, int32_t, int32_t)
{
    if (!mflTrnSettingsAvailable() || s_settings || mflSubMenu)
        return refused();
    auto *p = static_cast<TrainingSettingsPage *>(memCalloc(1, sizeof(TrainingSettingsPage)));
    if (!p)
        return refused();
    // The list rests under the page while it is open.
    mflCmdListSetActive(1);
    uiBindingsSuspend();
    sndPlay(SD_DECIDE);
    s_settings = p;
    mflSubMenu = p;
    p->controller = controller;
    // These copies are what settingsBack restores, so they must be taken before the first change
    // can be made.
    p->savedLevel = uint8_t(trnGetGameOption1());
    p->saved[0] = trnGetSetting0();
    p->saved[1] = trnGetSetting1();
    p->saved[2] = trnGetSetting2();
    p->savedTime = uint16_t(trnGetTime());
    p->saved4 = trnGetSetting4();
    // The zeroed memory would read as handle 0; -1 is the mark for no binding.
    for (int32_t &h : p->handles)
        h = -1;
    static const MflMenuHandler kHandlers[6] = {settingsDecide, settingsBack, settingsUp,
                                                settingsDown,   settingsLeft, settingsRight};
    // The page listens to the controller that opened the pause, not to the one passed in. The six
    // table handlers fill entries 0-5 and the held button takes entry 6.
    mflMenuBindTable(gameSettings.pauseOpener, p->handles, kHandlers, 6);
    p->handles[6] = uiBindButton(gameSettings.pauseOpener, HELD_BUTTON, HELD_MODE, settingsHeld);
    // Only this kind shows the level. It gets six rows from setting 0, while other kinds get five
    // rows from setting 1. rowCount below depends on this value.
    p->firstRow = mflMenuKind() == MFL_MENU_FREE_TRAINING ? 0 : 1;
    build(&p->sprites, p->spriteStore, p->slots, TITLE_SETTINGS);
    // A training variant keeps only the first row open.
    p->rowCount = gameSettings.trainingVariant ? 1 : MFL_TRN_ROWS - p->firstRow;
    p->task = mflMenuStepTaskCreate(settingsStep, settingsFinish, nullptr);
    // Drawing reads s_settings, so it must come before the failure path, which frees the page.
    settingsDraw();
    if (!p->task)
        settingsFinish(nullptr);
    return UI_BIND_CONSUME;
}

int32_t mflTrnVariantOpen(int32_t, int32_t, int32_t, int32_t)
{
    if (s_variant || mflSubMenu)
        return refused();
    auto *p = static_cast<TrainingVariantPage *>(memCalloc(1, sizeof(TrainingVariantPage)));
    if (!p)
        return refused();
    mflCmdListSetActive(1);
    uiBindingsSuspend();
    s_variant = p;
    mflSubMenu = p;
    sndPlay(SD_DECIDE);
    // The remainder keeps the start inside the name table. Both fields begin equal, so deciding
    // without moving simply closes the page.
    p->current = p->saved = int32_t(gameSettings.trainingVariant % MFL_TRN_VARIANTS);
    for (int32_t &h : p->handles)
        h = -1;
    static const MflMenuHandler kHandlers[MFL_TRN_VARIANT_HANDLERS] = {variantDecide, variantBack, variantUp,
                                                                       variantDown};
    mflMenuBindTable(gameSettings.pauseOpener, p->handles, kHandlers, MFL_TRN_VARIANT_HANDLERS);
    build(&p->sprites, p->spriteStore, p->slots, TITLE_VARIANT);
    // The end callback is empty because variantStep frees the page itself before it returns 1.
    p->task = mflMenuStepTaskCreate(variantStep, [](void *) {}, nullptr);
    variantDraw();
    if (!p->task)
        variantFree();
    return UI_BIND_CONSUME;
}
