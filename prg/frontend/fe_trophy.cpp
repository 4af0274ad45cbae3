// The trophy room: the nineteen trophies of the competitions stand in a
// cabinet of three shelves; earned ones are lit.  The cursor walks the
// shelves, the panel names the trophy, and for a stored win its winner and
// date; decide on a stored win asks for the highlight show of its final.
#include "prg/frontend/fe_trophy.h"

#include <cstdio>
#include <cstring>

#include "fs/loader.h"
#include "prg/data/fixture.h"
#include "prg/data/option_data.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_resource.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/front.h"
#include "prg/match/core/records.h"
#include "prg/matchflow/matchflow.h"
#include "prg/ui/screen/conv_uiw.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/venue/venue.h"
#include "snd/snd.h"

namespace {

enum : int32_t {
    RES_PACK_D = 68,              // language resource 'D'
    TEXTS = 5,
    TEXT_DATE = 0,
    TEXT_WINNER = 1,
    TEXT_LABEL = 2,
    TEXT_TITLE = 3,
    TEXT_DATE_LABEL = 4,
    RESOURCE_RELEASE = 3,
    RESOURCE_RELOAD = 2,
    PLAY_STOPPED = 0,
    NAME_KIND = 0,
    TEXT_SIZE = 32,
    STEP_START = 0,
    STEP_LAYOUT = 1,
    STEP_BUILD = 2,
    STEP_PACK = 3,
    STEP_MODELS = 4,
    STEP_UNCOVER = 5,
    STEP_CHOOSE = 6,
    STEP_COVER = 7,
    STEP_END = 8,
};
enum : uint32_t { TROPHY_LAYOUT = 0x101ea };
constexpr float kAngleStart = -180.0f;
constexpr float kAngleStep = 0.7f;
constexpr float kFullTurn = 360.0f;

struct Trophy {
    int32_t winKind;
    uint32_t title;               // a message id, or the renameable name n
    int32_t nameIndex;            // -1: the title is a message
    int32_t competitionKind;
    uint32_t matchType;
};
// The index is the trophy's place in the cabinet and its bit in the win word. winKind, which the
// stored wins go by, can differ from it: trophy 2 has kind 3 and trophy 13 has kind 14. Rows with
// a nameIndex of 0 to 6 leave title at 0, as titleDraw does not read it for them.
constexpr Trophy kTrophies[FE_TROPHIES] = {
    {0, 0x660001, -1, 9, 2},   {1, 0x660002, -1, 10, 2},  {3, 0x660003, -1, 2, 2},   {2, 0x660004, -1, 3, 2},
    {4, 0x660034, -1, 4, 2},   {12, 0x660007, -1, 5, 2},  {11, 0, 0, 12, 1},         {5, 0, 1, 14, 1},
    {6, 0, 2, 17, 1},          {7, 0, 3, 16, 1},          {8, 0, 4, 13, 1},          {9, 0, 5, 18, 1},
    {10, 0, 6, 15, 1},         {14, 0x66006f, -1, 23, 4}, {16, 0x660070, -1, 24, 4}, {13, 0x660071, -1, 19, 4},
    {15, 0x660072, -1, 20, 4}, {17, 0x660045, -1, 30, 4}, {18, 0x660046, -1, 29, 4},
};

struct TrophyScreen {
    FeTrophyState s;
    UiSprite *cabinet;
    UiSprite *slots[FE_TROPHIES];
    UiSpriteAttach *texts[TEXTS];
    int32_t shownCursor;          // the slot whose sprite shows the cursor
};
TrophyScreen s_tr;

FeTrophyState &st() { return s_tr.s; }

// A kind that is in no row falls back to trophy 0, so callers get a valid index. Kind 14 is found
// at index 13, which makes feTrophyCompetitionKind(14) answer 23.
int32_t trophyOfKind(int32_t kind)
{
    for (int32_t t = 0; t < FE_TROPHIES; t++)
        if (kTrophies[t].winKind == kind)
            return t;
    return 0;
}

// Without a shop record the word is 0: every slot is empty and the room loads no models.
uint32_t trophyWord()
{
    const OptShopRecord *shop = optShopRecord();
    return shop ? shop->competitionWins : 0;
}

void spritesFree()
{
    s_tr.cabinet = uiwSpriteFree(s_tr.cabinet);   // with its texts
    for (UiSprite *&sp : s_tr.slots)
        sp = uiwSpriteFree(sp);
    std::memset(s_tr.texts, 0, sizeof s_tr.texts);
}

// 0 when the layout is missing: the room leaves at once.
int32_t build()
{
    FeTrophyState &s = st();
    uint32_t word = trophyWord();
    // Bit t lights slot t: a word of 5 gives slots 0 and 2 frame 2 and the others frame 0. Sprite
    // 0 of the layout is the cabinet, which is why slot t is sprite t + 1 below.
    for (int32_t t = 0; t < FE_TROPHIES; t++)
        s.slotState[t] = word >> t & 1 ? FE_TROPHY_EARNED : FE_TROPHY_EMPTY;
    UiLayout *layout = uiwLayoutFind(TROPHY_LAYOUT);
    if (!layout)
        return 0;
    s_tr.cabinet = uiwSpriteNew(layout, 0, 0, PLAY_STOPPED, 0, 1);
    for (int32_t t = 0; t < FE_TROPHIES; t++)
        s_tr.slots[t] = uiwSpriteNew(layout, t + 1, s.slotState[t], PLAY_STOPPED, 0, 1);
    // Texts 2 and 4 are the labels their slots name.
    for (int32_t k = 0; k < TEXTS; k++)
        s_tr.texts[k] = k == TEXT_LABEL || k == TEXT_DATE_LABEL ? uiwAttachMsgText(s_tr.cabinet, k)
                                                                : uiSpriteAttachText(s_tr.cabinet, k, "");
    return s_tr.cabinet ? 1 : 0;
}

void titleDraw(const Trophy &tr)
{
    UiSpriteAttach *title = s_tr.texts[TEXT_TITLE];
    if (!title)
        return;
    if (tr.nameIndex < 0) {
        uiwTextSetMsgFit(title, tr.title);
    } else {
        const char *name = optCompetitionUserName(tr.nameIndex);
        uiwTextSet(title, name ? name : "");
    }
    uiwTextShow(title, 1);
}

void winDraw(const Trophy &tr)
{
    bool stored = optWinStored(tr.winKind) != 0;
    // The title is left out because titleDraw shows it for every trophy, won or not. The other
    // four texts appear and vanish together with a stored win.
    for (int32_t k = 0; k < TEXTS; k++)
        if (k != TEXT_TITLE)
            uiwTextShow(s_tr.texts[k], stored ? 1 : 0);
    if (!stored)
        return;
    char date[TEXT_SIZE];
    int32_t year = 0, month = 0, day = 0;
    optWinDate(tr.winKind, &year, &month, &day);
    std::snprintf(date, sizeof date, "%d/%02d/%02d", year, month, day);
    uiwTextSet(s_tr.texts[TEXT_DATE], date);
    const char *winner = optWinWinnerName(tr.winKind, NAME_KIND);
    uiwTextSet(s_tr.texts[TEXT_WINNER], winner ? winner : "");
}

// Both loads arrived: the camera, the lights and the drawing instance.  The
// cover comes off in the uncover step that follows either way.
int32_t modelsStep()
{
    FeTrophyState &s = st();
    if (!fsLoadAllIdle())
        return 0;
    if (feTrophyModelsReady() && feTrophyModelsShow()) {
        s.models = 1;
        s.angle = kAngleStart;
        feTrophyInfoDraw(1);
    } else {
        // A load was refused or the instance could not be made: models stays 0, so
        // feTrophyInfoDraw leaves the 3D side alone and only the sprites are shown.
        feTrophyModelsFree();
    }
    s.step = STEP_UNCOVER;
    return 0;
}

}  // namespace

void feTrophyInfoDraw(int32_t first)
{
    FeTrophyState &s = st();
    int32_t t = s.cursor;
    // The previous slot drops back to its plain frame only when the cursor has moved; -1 means no
    // slot was marked yet. The selected frame is the state + 1, so an earned slot goes from 2 to 3
    // and an empty one from 0 to 1.
    if (!first && s_tr.shownCursor != t && s_tr.shownCursor >= 0 && s_tr.slots[s_tr.shownCursor])
        uiwSetFrame(s_tr.slots[s_tr.shownCursor], s.slotState[s_tr.shownCursor]);
    if (s_tr.slots[t])
        uiwSetFrame(s_tr.slots[t], s.slotState[t] + 1);
    s_tr.shownCursor = t;
    winDraw(kTrophies[t]);
    titleDraw(kTrophies[t]);
    if (s.models)
        feTrophyModelsView(t, s.slotState[t] == FE_TROPHY_EARNED, s.angle);
}

// A jump to the facing shelf and back returns to the same trophy: 4 goes to 4 + 13 = 17, and 17 to
// 17 - 13 = 4. Trophies 9-15 come back unchanged.
int32_t feTrophyShelfMove(int32_t t)
{
    if (t <= 2)
        return t + 6;
    if (t <= 5)
        return t + 13;
    if (t <= 8)
        return t - 6;
    if (t >= 16)
        return t - 13;
    return t;
}

int32_t feTrophyWinKind(int32_t t) { return kTrophies[t % FE_TROPHIES].winKind; }

void feTrophyChoose()
{
    FeTrophyState &s = st();
    int32_t c = g_feInput.controller % FE_CONTROLLERS;
    int32_t move = g_feInput.listMove[c];
    // Up and down win over left and right when both are pressed. Left and right walk all nineteen
    // in index order across the shelves, wrapping from 0 to 18 and from 18 to 0.
    if (move & (FE_MOVE_UP | FE_MOVE_DOWN)) {
        s.cursor = feTrophyShelfMove(s.cursor);
        sndPlay(SD_SELECT_01);
    } else if (move & FE_MOVE_LEFT) {
        s.cursor = s.cursor == 0 ? FE_TROPHIES - 1 : s.cursor - 1;
        sndPlay(SD_SELECT_01);
    } else if (move & FE_MOVE_RIGHT) {
        s.cursor = s.cursor == FE_TROPHIES - 1 ? 0 : s.cursor + 1;
        sndPlay(SD_SELECT_01);
    }
    int32_t action = g_feInput.action[c];
    // Uses the cursor as just moved. A trophy without a stored win ignores decide, with no sound
    // and no step change.
    if (action == FE_ACT_DECIDE && optWinStored(feTrophyWinKind(s.cursor))) {
        s.highlight = 1;
        feMainMenuReturnSet(1);
        sndPlay(SD_DECIDE);
        s.step = STEP_COVER;
    }
    feTrophyInfoDraw(0);
    // The draw above used the old angle. From -180 it takes about 772 calls of 0.7 to reach 360;
    // subtracting the full turn rather than setting 0 keeps the remainder, so the turn does not
    // jerk.
    s.angle += kAngleStep;
    if (s.angle >= kFullTurn)
        s.angle -= kFullTurn;
    if (action == FE_ACT_CANCEL) {
        sndPlay(SD_CANCEL);
        s.step = STEP_COVER;
    }
}

int32_t feTrophyCompetitionKind(int32_t kind) { return kTrophies[trophyOfKind(kind)].competitionKind; }

// Answers 0 until the last step has cleaned up, then 1 once, with the step back at its start so
// that the next call opens the room anew.
int32_t feTrophyRoom()
{
    FeTrophyState &s = st();
    switch (s.step) {
    case STEP_START:
        if (!fsLoadAllIdle() || feMenuResourceStep(RESOURCE_RELEASE) != 1)
            return 0;
        s.hasTrophies = trophyWord() != 0;
        uiTexPackLoadCur(frontLangResourceId(RES_PACK_D));
        s.step = STEP_LAYOUT;
        return 0;
    case STEP_LAYOUT:
        if (fsLoadAllIdle()) {
            uiLayoutLoadCur(TROPHY_LAYOUT, nullptr);
            s.step = STEP_BUILD;
        }
        return 0;
    case STEP_BUILD:
        if (!fsLoadAllIdle())
            return 0;
        if (!build()) {
            s.step = STEP_END;
            return 0;
        }
        s_tr.shownCursor = -1;
        s.angle = kAngleStart;
        feTrophyInfoDraw(1);
        if (s.hasTrophies)
            feTrophyModelsLoad();
        // With no trophy earned the model steps are skipped; hasTrophies, read once at the start,
        // also decides whether the end has models to hide and free.
        s.step = s.hasTrophies ? STEP_PACK : STEP_UNCOVER;
        return 0;
    case STEP_PACK:
        if (!fsLoadAllIdle())
            return 0;
        // Without the trophies the room runs with its flat cabinet.
        if (feTrophyImagesReady()) {
            feTrophyPackLoad();
            s.step = STEP_MODELS;
        } else {
            feTrophyModelsFree();
            s.step = STEP_UNCOVER;
        }
        return 0;
    case STEP_MODELS: return modelsStep();
    case STEP_UNCOVER:
        if (uiUncoverScreen()) {
            feTrophyInfoDraw(1);
            s.step = STEP_CHOOSE;
        }
        return 0;
    case STEP_CHOOSE: feTrophyChoose(); return 0;
    case STEP_COVER:
        // The models are hidden only once the screen is covered, so their camera and lights do not
        // change in view. Hiding hangs on hasTrophies, not models, because a feTrophyModelsShow
        // that failed to make its instance has already changed both.
        if (s.highlight ? uiLoadingEnd(0) : uiCoverScreen(feBackgroundPicture())) {
            if (s.hasTrophies)
                feTrophyModelsHide();
            s.step = STEP_END;
        }
        return 0;
    default:
        // Repeated until the loads are gone; nothing below has run before that, so each release
        // happens once.
        if (s.hasTrophies && !feTrophyModelsFree())
            return 0;
        s.models = 0;
        spritesFree();
        uiLayoutUnload(TROPHY_LAYOUT);
        uiTexPackUnload(frontLangResourceId(RES_PACK_D));
        feMenuResourceStep(RESOURCE_RELOAD);
        // The cursor is kept for the highlight show, so the room opens again on the same trophy;
        // otherwise it starts at 0.
        if (s.highlight) {
            feHighlightShowPrepare(feTrophyWinKind(s.cursor));
            feSetModeState(FE_STATE_ENDING);
        } else {
            s.cursor = 0;
        }
        s.highlight = 0;
        s.step = STEP_START;
        return 1;
    }
}

const FeTrophyState &feTrophyState() { return s_tr.s; }

void feTrophyReset()
{
    feTrophyModelsReset();
    feHighlightReset();
    spritesFree();
    // Comes last, after spritesFree has used the pointers. shownCursor becomes 0 here, but the
    // build step sets it to -1 before drawing.
    std::memset(&s_tr, 0, sizeof s_tr);
}
