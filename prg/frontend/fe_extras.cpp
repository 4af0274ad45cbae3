// The extras list: five entries, two of them bought in the points shop.
// Each entry runs its screen from here and the list comes back after it;
// leaving goes back to the main menu (or, after a replay, on to the match
// start).
#include "prg/frontend/fe_extras.h"

#include <cstring>

#include "prg/frontend/fe_extras_local.h"
#include "prg/frontend/fe_hooks.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_resource.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/fe_trophy.h"
#include "prg/frontend/fe_unlock.h"
#include "prg/match/core/records.h"
#include "prg/ui/core/col_colour.h"
#include "prg/ui/screen/conv_uiw.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "snd/snd.h"

namespace {

enum : int32_t {
    SPRITES = 5,
    TEXTS = 6,
    SPRITE_LIST = 0,
    SPRITE_BAR = 1,
    SPRITE_EDGE = 2,
    ANIM_BAR = 3,
    ANIM_EDGE = 4,
    BOX_ARROW_UP = 10,
    BOX_ARROW_DOWN = 11,
    ROWS_MIN = 3,                 // rows of list variant 0
    BACKGROUND_KIND = 2,
    HELP_NONE = 20,
    COLOUR_NORMAL = 2,
    COLOUR_CURRENT = 3,
    COLOUR_OFF = 4,
    COLOUR_MODE_PULSE = 1,
    PLAY_STOPPED = 0,
    PICTURE_BACK = 20169,
    PICTURE_REPLAY = 1,
    TITLE = 0x7001f,
    REDRAW_TEXTS = 2,             // redraw bit 1
    ANSWER_CANCEL = 1,
    ANSWER_OK = 2,
    SAVE_LEAVE = 2,
    STEP_STOP = 0,
    STEP_WAIT = 1,
    STEP_CREATE = 2,
    STEP_UNCOVER = 3,
    STEP_ANSWER = 5,
};
constexpr uint32_t kTexts[FE_EXTRAS_ENTRIES] = {0x70009, 0x70002, 0x7000a, 0x70006, 0x70003};
constexpr uint32_t kTickers[FE_EXTRAS_ENTRIES] = {0xce001f, 0xce0002, 0xce0020, 0xce0005, 0xce001b};
// Entries 0-4 write text slots 0, 1, 2, 4 and 5.
constexpr int32_t kTextSlot[FE_EXTRAS_ENTRIES] = {0, 1, 2, 4, 5};

// The step in s says which part of the screen runs, and answer carries the player's choice from
// the input step to the answer step. A subStep of 0 means the chosen entry has not done its
// one-time start yet. The text attachments belong to the list sprite, so their pointers must be
// dropped whenever that sprite is freed.
struct ExtrasScreen {
    FeExtrasState s;
    UiSprite *sprites[SPRITES];
    UiSpriteAttach *texts[TEXTS];
    int32_t answer;
    uint32_t redraw;
};
ExtrasScreen s_ex;

FeExtrasState &st() { return s_ex.s; }

// A hook that is not set counts as finished, so its entry returns to the list instead of waiting
// for ever.
int32_t runHook(int32_t (*hook)()) { return hook ? hook() : 1; }

// The list's rows: each variant shows one more.  With the tour locked the
// credits and the music player move up a row into its place.
int32_t rowsShown() { return ROWS_MIN + st().variant; }
bool tourLocked() { return st().disabled[FE_EXTRAS_TOUR] != 0; }
// With the tour locked, entry 3 is in row 2 and entry 4 in row 3; entries 0 and 1 keep their rows.
int32_t rowOfEntry(int32_t e) { return tourLocked() && e > FE_EXTRAS_TOUR ? e - 1 : e; }
// The inverse of rowOfEntry, but with the tour locked row 4 gives 5, which is no entry. Callers
// must check the result before indexing with it.
int32_t entryOfRow(int32_t r) { return tourLocked() && r >= FE_EXTRAS_TOUR ? r + 1 : r; }

void ticker() { feTicker(int32_t(kTickers[st().entry % FE_EXTRAS_ENTRIES])); }

void textsDraw()
{
    // Text slot k holds entry k's text, shown in row k.
    for (int32_t k = 0; k < FE_EXTRAS_ENTRIES; k++) {
        UiSpriteAttach *t = s_ex.texts[kTextSlot[k]];
        if (!t)
            continue;
        // Both tests are needed. With only the music player locked, texts[4] is still set, but the
        // list has four rows, so row 4 is hidden by the row count.
        bool shown = st().texts[k] != 0 && k < rowsShown();
        uiwTextShow(t, shown ? 1 : 0);
        if (shown)
            uiwTextSetMsgFit(t, st().texts[k]);
    }
}

void cursorDraw()
{
    // These sprites are created stopped, and their frame number is the row the cursor marks.
    uiwSetFrame(s_ex.sprites[SPRITE_BAR], rowOfEntry(st().entry));
    uiwSetFrame(s_ex.sprites[SPRITE_EDGE], rowOfEntry(st().entry));
}

void stopExtrasMusic() { sndStop(FE_STREAM_EXTRAS); }

bool replayType() { return gameSettings.matchType == FE_MATCH_TYPE_REPLAY; }

// One entry's screen after OK; 1 once the list has its next step.
void runEntry()
{
    // A reference, so setting sub moves the saved state on. While it is 0 the entry retries its
    // start on each frame; the frame that succeeds goes straight on to the entry's own step.
    int32_t &sub = st().subStep;
    switch (st().entry) {
    case FE_EXTRAS_TROPHIES:
        if (sub == 0) {
            if (!uiCoverScreen(PICTURE_BACK))
                return;
            // The list is freed here, so this entry has to come back through STEP_CREATE. The save
            // entry keeps its sprites and needs only a refresh and an uncover.
            feExtrasClose();
            feTicker(0);
            feSetHelpBarKind(HELP_NONE);
            sub = 1;
        }
        if (runHook(g_feSetupHooks.extrasTrophyRoom) == 1)
            st().step = STEP_CREATE, sub = 0;
        return;
    case FE_EXTRAS_SAVE: {
        if (sub == 0) {
            if (!uiCoverScreen(PICTURE_BACK))
                return;
            feTicker(0);
            feSetHelpBarKind(HELP_NONE);
            sub = 1;
        }
        int32_t r = runHook(g_feSetupHooks.extrasSaveStep);
        if (r == SAVE_LEAVE) {
            // The music must be stopped before the leave step, which waits until that stream is
            // idle.
            stopExtrasMusic();
            st().step = FE_EXTRAS_STEP_LEAVE, sub = 0;
        } else if (r == 1) {
            ticker();
            feExtrasRefresh();
            // Ends the replay case: a later exit from the list then goes to the main menu. On
            // SAVE_LEAVE the match type is kept, so leave can still go on to the match start.
            gameSettings.matchType = FE_MATCH_TYPE_OPTIONS;
            st().step = STEP_UNCOVER, sub = 0;
        }
        return;
    }
    case FE_EXTRAS_TOUR:
        if (sub == 0) {
            if (!uiLoadingEnd(0))
                return;
            feTicker(0);
            feSetHelpBarKind(HELP_NONE);
            feBackgroundRelease();
            feExtrasClose();
            sub = 1;
        }
        // The tour writes the list's next step when it has finished.
        feStadiumTour(&st().step);
        // Any step other than STEP_ANSWER means the tour has handed back. Clearing subStep then
        // lets the next chosen entry do its one-time start.
        if (st().step != STEP_ANSWER)
            sub = 0;
        return;
    case FE_EXTRAS_CREDITS:
        if (sub == 0) {
            if (!uiCoverScreen(PICTURE_BACK))
                return;
            // STEP_CREATE starts this music again when the credits are over.
            stopExtrasMusic();
            feTicker(0);
            feSetHelpBarKind(HELP_NONE);
            feExtrasClose();
            sub = 1;
        }
        if (runHook(g_feSetupHooks.extrasCredits) == 1)
            st().step = STEP_CREATE, sub = 0;
        return;
    default:
        // The music player runs with the list still on screen, so nothing is covered or closed.
        // The texts lose the cursor colour while it runs, and feExtrasRefresh gives it back
        // afterwards.
        if (sub == 0) {
            for (int32_t slot : kTextSlot)
                uiwTextColor(s_ex.texts[slot], uiwColorValue(COLOUR_NORMAL));
            stopExtrasMusic();
            sub = 1;
        }
        if (runHook(g_feSetupHooks.extrasMusicPlayer) == 1) {
            feExtrasRefresh();
            st().step = FE_EXTRAS_STEP_INPUT, sub = 0;
        }
        return;
    }
}

void leave()
{
    // Both waits are repeated on each frame until they pass; nothing is freed before the screen is
    // covered.
    if (!sndStreamIdle(FE_STREAM_EXTRAS))
        return;
    if (!uiCoverScreen(replayType() ? PICTURE_REPLAY : PICTURE_BACK))
        return;
    feExtrasClose();
    if (replayType()) {
        feSetModeState(FE_STATE_MATCH_START);
    } else {
        sndPlay(FE_STREAM_MENU);
        feMainMenuReset();
    }
    // The next visit starts with the cursor at the top and the step that stops the menu music.
    st().entry = 0;
    st().step = STEP_STOP;
}

}  // namespace

void feExtrasEntriesSet(FeExtrasState *s)
{
    bool music = feIsUnlocked(FE_UNLOCK_MUSIC_PLAYER) != 0, tour = feIsUnlocked(FE_UNLOCK_STADIUM_TOUR) != 0;
    std::memcpy(s->texts, kTexts, sizeof s->texts);
    // Closes the gap the tour leaves: the credits text moves to index 2, the music player's to 3,
    // and 4 becomes empty. After this texts goes by row, while disabled below still goes by entry.
    if (!tour)
        s->texts[2] = kTexts[3], s->texts[3] = kTexts[4], s->texts[4] = 0;
    std::memset(s->disabled, 0, sizeof s->disabled);
    s->disabled[FE_EXTRAS_MUSIC] = music ? 0 : 1;
    s->disabled[FE_EXTRAS_TOUR] = tour ? 0 : 1;
    // Both unlocked gives 2, one locked gives 1 and both locked gives 0, so the list has five,
    // four or three rows.
    s->variant = 2 - (music ? 0 : 1) - (tour ? 0 : 1);
}

int32_t feExtrasStep(const FeExtrasState &s, int32_t entry, int32_t dir)
{
    int32_t e = entry;
    for (int32_t n = 0; n < FE_EXTRAS_ENTRIES; n++) {
        // Adding the entry count keeps the remainder from going negative. Up from entry 0 gives (0
        // - 1 + 5) % 5 = 4; if the music player is locked the loop goes on to 3.
        e = (e + dir + FE_EXTRAS_ENTRIES) % FE_EXTRAS_ENTRIES;
        if (!s.disabled[e])
            return e;
    }
    return entry;
}

void feExtrasCreate()
{
    // Comes first because the variant it sets picks the list sprite's animation below. It also
    // brings in entries unlocked since the last visit.
    feExtrasEntriesSet(&st());
    for (UiSprite *&sp : s_ex.sprites)
        sp = uiwSpriteFree(sp);
    // These pointed into the list sprite just freed.
    std::memset(s_ex.texts, 0, sizeof s_ex.texts);
    feBackgroundRelease();
    feBackgroundSet(BACKGROUND_KIND);
    if (UiLayout *layout = uiwLayoutFind(feLanguageId(FE_EXTRAS_LAYOUT))) {
        s_ex.sprites[SPRITE_LIST] = uiwSpriteNew(layout, st().variant, 0, PLAY_STOPPED, 0, 1);
        s_ex.sprites[SPRITE_BAR] = uiwSpriteNew(layout, ANIM_BAR, 0, PLAY_STOPPED, 0, 1);
        s_ex.sprites[SPRITE_EDGE] = uiwSpriteNew(layout, ANIM_EDGE, 0, PLAY_STOPPED, 0, 1);
        uiwSpriteColorMode(s_ex.sprites[SPRITE_EDGE], COLOUR_MODE_PULSE);
        for (int32_t t = 0; t < TEXTS; t++)
            s_ex.texts[t] = uiSpriteAttachText(s_ex.sprites[SPRITE_LIST], t, "");
    }
    // The arrows take their places from boxes of the list sprite, so it has to exist by now.
    feIconSlotCreateAtBox(0, 0, s_ex.sprites[SPRITE_LIST], BOX_ARROW_UP);
    feIconSlotCreateAtBox(1, 1, s_ex.sprites[SPRITE_LIST], BOX_ARROW_DOWN);
    feSetHelpBarKind(FE_HELP_MENU);
    feSetHeaderForMode(TITLE);
    ticker();
    textsDraw();
    cursorDraw();
    // textsDraw sets only the words, so the colours are left to the next feExtrasUpdate.
    s_ex.redraw |= REDRAW_TEXTS;
}

void feExtrasUpdate()
{
    if (s_ex.redraw & REDRAW_TEXTS) {
        for (int32_t r = 0; r < FE_EXTRAS_ENTRIES; r++) {
            int32_t e = entryOfRow(r);
            // The range test must come before disabled is read: with the tour locked, row 4 maps
            // to entry 5, one past the array.
            int32_t colour = e >= FE_EXTRAS_ENTRIES || st().disabled[e] ? COLOUR_OFF
                             : e == st().entry                       ? COLOUR_CURRENT
                                                                      : COLOUR_NORMAL;
            uiwTextColor(s_ex.texts[kTextSlot[r]], uiwColorValue(colour));
        }
        cursorDraw();
    }
    s_ex.redraw = 0;
    uint8_t pulse[4];
    uiGetPulseColor(pulse);
    // Runs on each update, outside the redraw test, because the pulse colour changes while the
    // list stands still.
    uiwSpriteColor(s_ex.sprites[SPRITE_EDGE], pulse);
}

int32_t feExtrasInput()
{
    int32_t c = g_feInput.controller % FE_CONTROLLERS;
    int32_t move = g_feInput.listMove[c];
    // A move wins over a button pressed in the same frame, and up wins if both directions are set.
    if (move & (FE_MOVE_UP | FE_MOVE_DOWN)) {
        int32_t e = feExtrasStep(st(), st().entry, move & FE_MOVE_UP ? -1 : 1);
        if (e != st().entry) {
            st().entry = e;
            sndPlay(SD_SELECT_01);
            ticker();
            s_ex.redraw |= REDRAW_TEXTS;
        }
        return 0;
    }
    if (g_feInput.action[c] == FE_ACT_DECIDE) {
        sndPlay(SD_DECIDE);
        return ANSWER_OK;
    }
    if (g_feInput.action[c] == FE_ACT_CANCEL) {
        sndPlay(SD_CANCEL);
        return ANSWER_CANCEL;
    }
    return 0;
}

// For entries that left the sprites alive. Calling the update here puts the colours right at once,
// before the screen step next runs.
void feExtrasRefresh()
{
    textsDraw();
    s_ex.redraw |= REDRAW_TEXTS;
    feExtrasUpdate();
}

void feExtrasClose()
{
    for (UiSprite *&sp : s_ex.sprites)
        sp = uiwSpriteFree(sp);   // with their texts
    std::memset(s_ex.texts, 0, sizeof s_ex.texts);
    feIconSlotsFree();
}

int32_t feExtrasScreen()
{
    FeExtrasState &s = st();
    switch (s.step) {
    case STEP_STOP:
        sndStop(FE_STREAM_MENU);
        s.step = STEP_WAIT;
        return 0;
    // The extras music waits until the menu stream has fallen idle.
    case STEP_WAIT:
        if (sndStreamIdle(FE_STREAM_MENU))
            s.step = STEP_CREATE;
        return 0;
    case STEP_CREATE:
        feExtrasCreate();
        feExtrasUpdate();
        sndPlay(FE_STREAM_EXTRAS);
        s.step = STEP_UNCOVER;
        // Coming back to the trophy room skips the uncover and the input: the answer is filled in
        // as if the player had confirmed that entry. The flag is cleared so this happens once.
        if (feMainMenuReturnGet() == 1) {
            feMainMenuReturnSet(0);
            feHighlightShowRestore();
            s.entry = FE_EXTRAS_TROPHIES, s_ex.answer = ANSWER_OK, s.step = STEP_ANSWER;
        } else if (replayType()) {
            s.entry = FE_EXTRAS_SAVE, s_ex.answer = ANSWER_OK, s.step = STEP_ANSWER;
        }
        return 0;
    case STEP_UNCOVER:
        feExtrasUpdate();
        if (uiUncoverScreen())
            s.step = FE_EXTRAS_STEP_INPUT;
        return 0;
    case FE_EXTRAS_STEP_INPUT: {
        feExtrasUpdate();
        int32_t answer = feExtrasInput();
        if (answer) {
            s_ex.answer = answer;
            g_fePanelResult = int8_t(answer);
            s.step = STEP_ANSWER;
        }
        return 0;
    }
    case STEP_ANSWER:
        if (s_ex.answer == ANSWER_OK) {
            runEntry();
        } else {
            stopExtrasMusic();
            s.step = FE_EXTRAS_STEP_LEAVE;
        }
        return 0;
    case FE_EXTRAS_STEP_LEAVE: leave(); return 0;
    // An unknown step starts the screen over.
    default: s.step = STEP_STOP; return 0;
    }
}

const FeExtrasState &feExtrasState() { return s_ex.s; }

void feExtrasReset()
{
    // Has to come before the memset, which would wipe the sprite pointers while the sprites still
    // live.
    feExtrasClose();
    std::memset(&s_ex, 0, sizeof s_ex);
    feTourReset();
    feTrophyReset();
    feCreditsReset();
    feMusicReset();
    feExtrasSaveReset();
}
