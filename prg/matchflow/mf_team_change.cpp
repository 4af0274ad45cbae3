// The team change screen (see mf_team_change.h): two emblem grids of 13 x 5
// cells, one per side, the chosen teams' names and kit previews in the
// middle, then the kit stage.  The choosing is a small state machine per
// side; every drawing helper accepts a screen built without its layout (the
// tests run the handlers that way).
#include "prg/matchflow/mf_team_change.h"

#include <cstring>

#include "core/heap.h"
#include "core/random.h"
#include "prg/data/gamedb.h"
#include "prg/data/save_ctrl.h"
#include "prg/match/core/records.h"
#include "prg/match/people/match_setup.h"
#include "prg/match/services/svc_net.h"
#include "prg/matchflow/matchflow.h"
#include "prg/matchflow/mf_break.h"
#include "prg/matchflow/mf_menu_kit.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/matchflow/mf_pause_frame.h"
#include "prg/ui/core/bind_input.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/team/emb_set.h"
#include "prg/ui/team/flag_bank.h"
#include "prg/ui/team/kit_kit.h"
#include "prg/ui/text/msg_bank.h"
#include "snd/snd.h"

// Lets one or two controllers pick a team for each side and then a pair of kits, with the running
// state in one heap block that lives from create to destroy. The caller repeats mflTeamChangeStep:
// step 0 builds, 1 runs and polls a save load, 2 takes its result, 3 waits for the loading screen,
// and any other step destroys. Button handlers do the choosing: they change a side's state, rebind
// its controller and move the step through s_step. A confirmed end writes teams and kits to the
// match set-up and asks for a restart; otherwise the root list comes back.
MflTeamChangeHooks mflTeamChangeHooks;
// One flag per side, set when an edit team has been loaded for it. It lies outside Screen and so
// outlasts it: the next opening still offers the loaded team as a cell of its own.
uint8_t mflTeamChangeEditLoaded[2];

namespace {

enum : int32_t {
    BONUS_FIRST = 57,
    BONUS_LAST = 63,
    EMBLEM_TEXTURES = 207,
    EMBLEM_FORM = 1,
    EMBLEM_TAG = 1,
    FLAG_FORM = 2,
    GRID_Z = 0,                   // the small emblems
    FLAG_Z = 2,                   // the large one on the frame's flag
    TEAM_NAME_KIND = 0,           // the full name
    NO_FLAG = 0xffff,
    MENU_HEAP_AREA = 11,
    // The game modes that offer the screen.
    MODE_MATCH = 0,
    MODE_SHOOTOUT = 7,
    MODE_DEBUG = 8,
    // Palette entries.
    PAL_PLAIN = 0,
    PAL_CHOSEN = 12,
    PAL_MARK = 2,
    // The screen's animations of layout 65888.
    ANIM_PANEL = 0,
    ANIM_KITS = 1,
    ANIM_GRID = 2,
    ANIM_CURSOR = 3,
    // Sprites in build order, and the slots the descriptors write.
    SPRITE_PANEL = 0,
    SPRITE_KITS = 1,
    SPRITE_GRID = 2,
    SPRITE_CURSOR = 3,            // + side
    SPRITES = 5,
    SLOT_PREVIEW = 0,             // + side
    SLOT_MARKER = 2,              // + side
    SLOT_NAME = 4,                // + side
    SLOT_TITLE = 6,               // + side
    SLOT_KIT = 8,                 // + side
    SLOT_COUNTER = 10,
    SLOT_CELL = 11,               // + 65 side + cell
    SLOTS = SLOT_CELL + 2 * MFL_TC_CELLS,
    BOX_CELL = 8,                 // the grid sprite's box of side 0's cell 0
    ELEMENTS = 13 + 2 * MFL_TC_CELLS,
    HANDLERS = MFL_TC_HANDLERS,
    // Result of a handler that rebound its controller (this handler goes).
    REBOUND = UI_BIND_UNBIND_STOP,
};
constexpr MsgId TITLE_FIRST = 0xa00b0, TITLE_OTHER = 0xa00b1, EDIT_TEAM_NAME = 0x3b0011, KIT_NAME = 0x6b0005,
                KIT_COUNTER = 0xa0070, HEADING = 0xa005e;
const MflHelpPair kHelp[3] = {{5, 0x6c0024}, {6, 0x6c0029}, {11, 0x6c003a}};

// The cells hold team ids row by row, negative for an empty cell: column 11 of row 4 is cell 4 *
// 13 + 11 = 63. While placed is 0, the next gridFill looks up the side's team and puts the cursor
// on it; afterwards the cursor keeps its place when the category changes.
struct Grid {
    uint8_t category, column, row, placed;
    int16_t cells[MFL_TC_CELLS];
};

// Created by memAlloc and memset and released by memFree, so no constructor or destructor runs:
// keep the members plain data for which all zeroes is a valid start. The handles are the exception
// and are set to -1 by hand.
struct Screen {
    uint8_t state[2];
    uint16_t team[2];
    uint16_t flagShown[2];
    Grid grid[2];
    uint8_t kit[2];
    int32_t controller[2];
    int32_t handles[2][HANDLERS];
    // The sound a handler asks for. The next mflTeamChangeStep plays it once and clears it; a
    // second press before that step replaces it.
    CueCode cue;
    uint8_t confirmed;
    uint8_t loading;              // an edit-team load runs
    uint8_t visible[SPRITES];     // saved around a load
    UiLayout *layout;
    UiEmblemSet *emblems;
    MenuSpriteList sprites;
    UiSprite *store[SPRITES];
    MenuTextSlot slots[SLOTS];
};
Screen *s_tc;
// The caller's step variable, stored again at each mflTeamChangeStep so that handlers can move it
// on. It is null until the first step, and the handlers test for that.
int32_t *s_step;
uint8_t s_teamChanged;
uint8_t s_loadedRes;
enum : uint8_t { LOADED_FLAGS = 1, LOADED_PACK = 2, LOADED_LAYOUT = 4 };

// ------------------------------------------------------------ descriptors

struct Elements {
    MenuElementDesc d[ELEMENTS];
};
// The order here fixes the SLOT_ numbers: entries 0-1 are the previews, 2-3 the markers, 4-7 names
// and titles, 8-10 the kit texts, and 11-140 the cells of both grids. The two cursors come last,
// past the slots. An entry added or moved needs the SLOT_ values and ELEMENTS changed with it.
Elements elements()
{
    Elements e{};
    int32_t n = 0;
    auto add = [&](uint8_t anim, uint8_t kind, int16_t id) { e.d[n++] = MenuElementDesc{anim, kind, id}; };
    add(ANIM_PANEL, MFL_EL_QUAD_TEXTURED, 0);
    add(ANIM_PANEL, MFL_EL_QUAD_TEXTURED, 1);
    add(ANIM_PANEL, MFL_EL_QUAD, 2);
    add(ANIM_PANEL, MFL_EL_QUAD, 3);
    for (int16_t t = 4; t < 8; t++)
        add(ANIM_PANEL, MFL_EL_TEXT, t);
    for (int16_t t = 12; t < 15; t++)
        add(ANIM_KITS, MFL_EL_TEXT, t);
    for (int16_t b = 0; b < 2 * MFL_TC_CELLS; b++)
        add(ANIM_GRID, MFL_EL_QUAD_TEXTURED, int16_t(BOX_CELL + b));
    add(ANIM_CURSOR, MFL_EL_SPRITE, MFL_EL_NONE);
    add(ANIM_CURSOR, MFL_EL_SPRITE, MFL_EL_NONE);
    return e;
}

// ------------------------------------------------------------ small helpers

int32_t other(int32_t side) { return 1 - side; }

bool isTeam(int32_t id) { return id >= 0; }

UiSprite *sprite(int32_t n) { return s_tc ? mflMenuSprite(&s_tc->sprites, n) : nullptr; }

MenuTextSlot *slot(int32_t n) { return s_tc && n >= 0 && n < SLOTS ? &s_tc->slots[n] : nullptr; }

UiQuad *cellQuad(int32_t side, int32_t cell)
{
    MenuTextSlot *s = slot(SLOT_CELL + MFL_TC_CELLS * side + cell);
    return s ? s->quad : nullptr;
}

void show(UiSprite *s, int32_t on)
{
    if (s)
        uiSpriteSetVisible(s, uint8_t(on ? 1 : 0));
}

void showQuad(UiQuad *q, int32_t on)
{
    if (q)
        uiQuadSetVisible(q, uint8_t(on ? 1 : 0));
}

// The grid a side's controller moves: its own, or the other side's while
// it chooses for the computer.
int32_t gridSideOf(int32_t side) { return s_tc->state[side] == MFL_TC_CHOOSING_OTHER ? other(side) : side; }

int32_t cursorCell(const Grid &g) { return g.row * MFL_TC_COLUMNS + g.column; }

// A controller that neither side holds gives -1, and the callers then ignore the press.
int32_t sideOfController(int32_t controller)
{
    for (int32_t side = 0; side < 2; side++)
        if (s_tc->controller[side] == controller)
            return side;
    // A handler called without a binding (tests) acts for side 0.
    return controller < 0 ? 0 : -1;
}

// ------------------------------------------------------------ drawing

void cellColour(int32_t side, int32_t cell, int32_t palette)
{
    if (UiQuad *q = cellQuad(side, cell))
        uiQuadSetColor(q, mflMenuPalette[palette]);
}

void cellDraw(int32_t side, int32_t cell)
{
    UiQuad *q = cellQuad(side, cell);
    if (!q)
        return;
    int32_t team = s_tc->grid[side].cells[cell];
    // Without an emblem set, as between emblemsFree and the next emblemsLoad, a redraw hides the
    // cell.
    if (!isTeam(team) || !s_tc->emblems) {
        uiQuadSetVisible(q, 0);
        return;
    }
    const float *uv = nullptr;
    float size[2] = {0, 0};
    UiTexRef *tex = uiEmblemGetTeamTexture(s_tc->emblems, GRID_Z, team, &uv, size);
    uiQuadSetTexture(q, tex);
    if (tex && uv)
        uiQuadSetUvNormalized(q, uv);
    uiQuadSetRect(q, 0.0f, 0.0f, size[0], size[1]);
    uiQuadSetColor(q, mflMenuPalette[PAL_PLAIN]);
    uiQuadSetVisible(q, 1);
}

void cursorPlace(int32_t side)
{
    float r[4] = {0, 0, 0, 0};
    UiSprite *grid = sprite(SPRITE_GRID);
    // The sprite's boxes and the text slots count the same cells from different starts. Cell 3 of
    // side 1 is box 8 + 65 + 3 = 76 but slot 11 + 65 + 3 = 79.
    int32_t box = BOX_CELL + MFL_TC_CELLS * side + cursorCell(s_tc->grid[side]);
    if (grid && uiSpriteGetBoxRect(grid, r, uint16_t(box)))
        mflMenuSpriteMoveTo(sprite(SPRITE_CURSOR + side), r[0], r[1]);
}

void kitPreview(int32_t side)
{
    MenuTextSlot *s = slot(SLOT_PREVIEW + side);
    if (!s || !s->quad)
        return;
    int32_t team = s_tc->team[side];
    bool drawn = (team >= 0 && team <= MFL_TC_LAST_TEAM) || team == MFL_TC_LOADED_HOME ||
                 team == MFL_TC_LOADED_HOME + 1;
    if (!drawn) {
        uiQuadSetVisible(s->quad, 0);
        return;
    }
    // The preview reads the side's team from the match set-up.
    uint16_t kept = matchSetup.teamId[side];
    matchSetup.teamId[side] = uint16_t(team);
    uiKitSetPreviewQuadA(s->quad, team, side, s_tc->kit[side]);
    uiQuadSetColor(s->quad, mflMenuPalette[PAL_PLAIN]);
    // Put back straight after the preview is set, so looking at a team does not change the match's
    // own.
    matchSetup.teamId[side] = kept;
    uiQuadSetVisible(s->quad, 1);
}

// The chosen team on the info frame's waving flag: its large emblem, or
// the kit-colour flag when the flag bank has none; the edit team and empty
// cells show none.
void flagShow(int32_t side)
{
    Screen &s = *s_tc;
    int32_t team = s.team[side];
    // flagShown both tells that there is nothing to do and names the emblem to release below, so
    // it must change together with what is loaded under FLAG_Z.
    if (s.flagShown[side] == team)
        return;
    if (s.flagShown[side] != NO_FLAG && s.emblems) {
        // The set has one current form, which the grid's emblems need as EMBLEM_FORM. It is
        // switched for the flag's emblem and then put back, otherwise later grid calls would work
        // in the flag's form.
        int32_t form = uiEmblemSetSetForm(s.emblems, FLAG_FORM);
        uiEmblemReleaseTeam(s.emblems, FLAG_Z, s.flagShown[side]);
        uiEmblemSetSetForm(s.emblems, form);
    }
    s.flagShown[side] = NO_FLAG;
    mflPauseFlagsClear(side);
    if (!isTeam(team) || team == MFL_TC_EDIT_TEAM)
        return;
    uint32_t key = 0;
    if (s.emblems) {
        int32_t form = uiEmblemSetSetForm(s.emblems, FLAG_FORM);
        uiEmblemLoadTeam(s.emblems, FLAG_Z, team);
        key = uiEmblemGetTeamTexKey(s.emblems, FLAG_Z, team, nullptr);
        uiEmblemSetSetForm(s.emblems, form);
    }
    uint32_t id = side ? MFL_FLAG_TEXTURE_AWAY : MFL_FLAG_TEXTURE_HOME;
    UiTexRef *tex = key ? uiTexDuplicate(key, id) : nullptr;
    mflPauseFlagsSet(side, tex ? tex : mflPauseFlagTextureFor(side, team));
    s.flagShown[side] = uint16_t(team);
}

void nameShow(int32_t side)
{
    MenuTextSlot *s = slot(SLOT_NAME + side);
    int32_t team = s_tc->team[side];
    if (team == MFL_TC_EDIT_TEAM)
        mflMenuTextSetMsg(s, EDIT_TEAM_NAME);
    else
        mflMenuTextSet(s, isTeam(team) ? dbTeamName(team, TEAM_NAME_KIND) : "");
    mflMenuTextSetColor(s, side ? MFL_PAL_AWAY : MFL_PAL_HOME);
}

void kitTexts()
{
    Screen &s = *s_tc;
    for (int32_t side = 0; side < 2; side++)
        mflMenuTextSetMsg(slot(SLOT_KIT + side), KIT_NAME + s.kit[side]);
    mflMenuTextSetMsg(slot(SLOT_COUNTER), KIT_COUNTER);
    // Two kits a side make four pairs, counted 1 to 4: home kit 1 with away kit 0 shows 1 * 2 + 0
    // + 1 = 3.
    mflMenuTextFormatInto(slot(SLOT_COUNTER), s.kit[0] * 2 + s.kit[1] + 1);
    kitPreview(0);
    kitPreview(1);
}

void markerShow(int32_t side, int32_t on)
{
    if (MenuTextSlot *s = slot(SLOT_MARKER + side))
        showQuad(s->quad, on);
}

// ------------------------------------------------------------ emblems

void emblemsLoad()
{
    Screen &s = *s_tc;
    // Runs at the opening and again after a save load, for which the set was freed, so a new set
    // is made and filled from the start. The loaded teams' emblems depend on
    // mflTeamChangeEditLoaded, which has to be set before the call.
    if (!s.emblems)
        s.emblems = uiEmblemSetCreate(EMBLEM_TEXTURES);
    if (!s.emblems)
        return;
    uiEmblemSetSetForm(s.emblems, EMBLEM_FORM);
    uiEmblemSetSetTag(s.emblems, EMBLEM_TAG);
    for (int32_t team = 0; team <= MFL_TC_LAST_TEAM; team++)
        uiEmblemLoadTeam(s.emblems, GRID_Z, team);
    for (int32_t side = 0; side < 2; side++)
        if (mflTeamChangeEditLoaded[side])
            uiEmblemLoadTeam(s.emblems, GRID_Z, MFL_TC_LOADED_HOME + side);
    uiEmblemLoadTeam(s.emblems, GRID_Z, MFL_TC_EDIT_TEAM);
}

// The flags' emblems and the grid's go; the flags are hidden.
void emblemsFree()
{
    Screen &s = *s_tc;
    for (int32_t side = 0; side < 2; side++) {
        mflPauseFlagsClear(side);
        s.flagShown[side] = NO_FLAG;
    }
    if (s.emblems)
        uiEmblemSetFree(s.emblems);
    s.emblems = nullptr;
}

// ------------------------------------------------------------ the grids

void gridFill(int32_t side, int32_t category)
{
    Screen &s = *s_tc;
    Grid &g = s.grid[side];
    // Filling needs the emblems loaded, since it draws each cell at once. It leaves the side's
    // team alone; the callers that let a cursor choose run moved afterwards to take over the team
    // under it.
    g.category = uint8_t(category);
    mflTeamChangeCells(side, category, g.cells);
    mflMenuTextSetMsg(slot(SLOT_TITLE + side), category == 0 ? TITLE_FIRST : TITLE_OTHER);
    for (int32_t c = 0; c < MFL_TC_CELLS; c++)
        cellDraw(side, c);
    // The team is looked up only when placed is 0. If it is not in this category, the column and
    // row stay as they were.
    if (!g.placed) {
        for (int32_t c = 0; c < MFL_TC_CELLS; c++)
            if (g.cells[c] == s.team[side]) {
                g.column = uint8_t(c % MFL_TC_COLUMNS);
                g.row = uint8_t(c / MFL_TC_COLUMNS);
                break;
            }
        g.placed = 1;
    }
    // The cursor may not rest on an empty cell, so it climbs its column, wrapping from the top row
    // to the bottom. In category 0, cell 64 is past the last team: column 12 of row 4 moves to row
    // 3, cell 51. The count of rows ends the loop if the whole column is empty.
    for (int32_t k = 0; k < MFL_TC_ROWS && !isTeam(g.cells[cursorCell(g)]); k++)
        g.row = uint8_t((g.row + MFL_TC_ROWS - 1) % MFL_TC_ROWS);
}

// After every move: the grid side's team is the cursor's cell.
void moved(int32_t side)
{
    Screen &s = *s_tc;
    const Grid &g = s.grid[side];
    int32_t id = g.cells[cursorCell(g)];
    // On an empty cell the side keeps its last team; a negative id must not reach the unsigned
    // field.
    if (isTeam(id))
        s.team[side] = uint16_t(id);
    cursorPlace(side);
    nameShow(side);
    kitPreview(side);
    flagShow(side);
}

// Steps in one direction until a cell holds a team, wrapping at the edges: right from column 12
// gives (12 + 1 + 13) % 13 = 0, and adding the width first keeps a step left from column 0 from
// going negative. If the line has no other team the cursor comes back to where it was. The cell
// count bounds the loop even on an empty grid.
void gridMove(int32_t side, int32_t dx, int32_t dy)
{
    Grid &g = s_tc->grid[side];
    for (int32_t k = 0; k < MFL_TC_CELLS; k++) {
        g.column = uint8_t((g.column + dx + MFL_TC_COLUMNS) % MFL_TC_COLUMNS);
        g.row = uint8_t((g.row + dy + MFL_TC_ROWS) % MFL_TC_ROWS);
        if (isTeam(g.cells[cursorCell(g)]))
            break;
    }
    s_tc->cue = SD_SELECT_01;
    moved(side);
}

// ------------------------------------------------------------ bindings

int32_t onDecide(int32_t, int32_t, int32_t, int32_t);
int32_t onBack(int32_t, int32_t, int32_t, int32_t);
int32_t onUp(int32_t, int32_t, int32_t, int32_t);
int32_t onDown(int32_t, int32_t, int32_t, int32_t);
int32_t onLeft(int32_t, int32_t, int32_t, int32_t);
int32_t onRight(int32_t, int32_t, int32_t, int32_t);
int32_t onPrevCategory(int32_t, int32_t, int32_t, int32_t);
int32_t onNextCategory(int32_t, int32_t, int32_t, int32_t);
int32_t onRandom(int32_t, int32_t, int32_t, int32_t);
int32_t onConfirm(int32_t, int32_t, int32_t, int32_t);
int32_t onKitBack(int32_t, int32_t, int32_t, int32_t);
int32_t onKitLeft(int32_t, int32_t, int32_t, int32_t);
int32_t onKitRight(int32_t, int32_t, int32_t, int32_t);

// An index means the same button in all three tables, which is the handler number
// mflTeamChangePress takes. A waiting side has back alone, so its cursor cannot leave the team it
// chose.
const MflMenuHandler kChoose[HANDLERS] = {onDecide, onBack, onUp, onDown, onLeft, onRight,
                                          onPrevCategory, onNextCategory, onRandom};
const MflMenuHandler kWait[HANDLERS] = {nullptr, onBack};
const MflMenuHandler kKits[HANDLERS] = {onConfirm, onKitBack, nullptr, nullptr, onKitLeft, onKitRight};

// The handler that runs now (keep) is left to its own result.
void unbindSide(int32_t side, int32_t keep)
{
    mflMenuUnbindTable(s_tc->handles[side], HANDLERS, keep);
    // The kept handle is forgotten as well. Its binding goes when the running handler returns
    // REBOUND, so a handler that passes its own id down here must return that and not
    // UI_BIND_CONSUME.
    for (int32_t &h : s_tc->handles[side])
        h = -1;
}

void unbindAll(int32_t keep)
{
    unbindSide(0, keep);
    unbindSide(1, keep);
}

// The old bindings go first, so a side never holds two tables at once. A side without a controller
// is left with none.
void bindSide(int32_t side, const MflMenuHandler *table, int32_t keep)
{
    unbindSide(side, keep);
    if (s_tc->controller[side] >= 0)
        mflMenuBindTable(s_tc->controller[side], s_tc->handles[side], table, HANDLERS);
}

// ------------------------------------------------------------ choosing

void beginChoosing(int32_t side, int32_t keep)
{
    Screen &s = *s_tc;
    s.state[side] = MFL_TC_CHOOSING;
    bindSide(side, kChoose, keep);
    // Takes back the colour markChosen gave. This works because the cursor has not moved since: a
    // waiting side has no move buttons, and a side choosing for the computer moves the other grid.
    cellColour(side, cursorCell(s.grid[side]), PAL_PLAIN);
    markerShow(side, 0);
    show(sprite(SPRITE_CURSOR + side), 1);
    moved(side);
}

// Starts the choice from the teams now in s.team, at the opening and after a load that failed.
// Both grids are filled before any side begins, because beginChoosing takes its team from the
// cursor's cell. Two humans choose at the same time. With one, the other side is marked
// MFL_TC_NO_HUMAN, and onDecide later hands its grid to that same controller.
void startChoosing(int32_t keep)
{
    Screen &s = *s_tc;
    unbindAll(keep);
    for (int32_t side = 0; side < 2; side++) {
        gridFill(side, mflTeamCategory(s.team[side]));
        if (s.controller[side] < 0)
            s.state[side] = MFL_TC_NO_HUMAN;
        s.kit[side] = 0;
        markerShow(side, 0);
        show(sprite(SPRITE_CURSOR + side), 0);
        cursorPlace(side);
        nameShow(side);
        kitPreview(side);
        flagShow(side);
    }
    mflPauseHelpBar(kHelp, 3);
    show(sprite(SPRITE_KITS), 0);
    if (UiSprite *panel = sprite(SPRITE_PANEL))
        uiSpriteSetFrame(panel, 0);
    if (mflBonusTeamIsClosed(s.team[0])) {
        // Nothing is chosen while side 0 plays a closed bonus team; back
        // still leaves the screen.
        for (int32_t side = 0; side < 2; side++)
            if (s.controller[side] >= 0) {
                s.state[side] = MFL_TC_WAITING;
                bindSide(side, kWait, keep);
            }
        return;
    }
    if (s.controller[0] >= 0) {
        beginChoosing(0, keep);
        if (s.controller[1] >= 0)
            beginChoosing(1, keep);
    } else {
        beginChoosing(1, keep);
    }
}

// ------------------------------------------------------------ kits

void kitStage(int32_t keep)
{
    // Each human side gets the kit buttons, and they all act on the shared pair: either side may
    // step it or confirm.
    Screen &s = *s_tc;
    unbindAll(keep);
    for (int32_t side = 0; side < 2; side++)
        if (s.controller[side] >= 0) {
            s.state[side] = MFL_TC_KITS;
            bindSide(side, kKits, keep);
        }
    mflPauseHelpBar(kHelp, 2);
    // The front end's kit rule reads the match set-up's teams.
    uint16_t teams[2] = {matchSetup.teamId[0], matchSetup.teamId[1]};
    uint8_t kits[2] = {gameSettings.kitChoice[0], gameSettings.kitChoice[1]};
    matchSetup.teamId[0] = s.team[0];
    matchSetup.teamId[1] = s.team[1];
    if (mflTeamChangeHooks.defaultKits)
        mflTeamChangeHooks.defaultKits();
    // The set-up and the settings are lent to the hook for the length of the call. Its kits are
    // read out, cut to 0 or 1, and the old values put back, so the match keeps its own kits until
    // destroy stores confirmed ones. With no hook the current kit choice is the start.
    for (int32_t side = 0; side < 2; side++) {
        s.kit[side] = uint8_t(gameSettings.kitChoice[side] & 1);
        matchSetup.teamId[side] = teams[side];
        gameSettings.kitChoice[side] = kits[side];
    }
    show(sprite(SPRITE_KITS), 1);
    if (UiSprite *panel = sprite(SPRITE_PANEL))
        uiSpriteSetFrame(panel, 1);
    kitTexts();
}

void kitStep(int32_t d)
{
    Screen &s = *s_tc;
    // Treats both kits as one number from 0 to 3, home in the high bit. From home 0, away 1, a
    // step right gives 2, which is home 1, away 0; a step left from 0 wraps to 3, both second
    // kits. Adding 4 keeps the remainder from being negative.
    int32_t combined = (s.kit[0] * 2 + s.kit[1] + d + 4) % 4;
    s.kit[0] = uint8_t(combined >> 1);
    s.kit[1] = uint8_t(combined & 1);
    s.cue = SD_SELECT_02;
    kitTexts();
}

// ------------------------------------------------------------ the edit-team load

void loadEnded(int32_t result)
{
    // Undoes editLoad first, sprites and then bindings, since both ways on from here bind buttons
    // and set sprites anew. They pass -1 because no handler has a binding to keep: editLoad has
    // already dropped them all.
    Screen &s = *s_tc;
    s.loading = 0;
    for (int32_t n = 0; n < SPRITES; n++)
        show(sprite(n), s.visible[n]);
    uiBindingsResume();
    if (result == SAV_RESULT_LOADED) {
        // The order counts. The flags come first because emblemsLoad and the cell lists read them,
        // and the emblems come before gridFill, which draws them. Clearing placed then makes the
        // cursor look up the loaded team's own cell; otherwise it would stay on the edit team's.
        for (int32_t side = 0; side < 2; side++)
            if (s.team[side] == MFL_TC_EDIT_TEAM) {
                s.team[side] = uint16_t(MFL_TC_LOADED_HOME + side);
                matchSetup.teamId[side] = s.team[side];
                mflTeamChangeEditLoaded[side] = 1;
            }
        emblemsLoad();
        for (int32_t side = 0; side < 2; side++) {
            s.grid[side].placed = 0;
            gridFill(side, mflTeamCategory(s.team[side]));
            cellColour(side, cursorCell(s.grid[side]), PAL_CHOSEN);
            cursorPlace(side);
            nameShow(side);
            flagShow(side);
        }
        kitStage(-1);
        return;
    }
    emblemsLoad();
    startChoosing(-1);
}

void editLoad(int32_t keep)
{
    Screen &s = *s_tc;
    unbindAll(keep);
    // The visibility is noted before hiding, because the cursors and the kit sprite differ by
    // state and loadEnded has to bring back just those that were shown.
    for (int32_t n = 0; n < SPRITES; n++) {
        UiSprite *sp = sprite(n);
        s.visible[n] = sp ? uiSpriteGetVisible(sp) : 0;
        show(sp, 0);
    }
    uiBindingsSuspend();
    // Side 0's controller runs the load when there is one, otherwise side 1's, otherwise port 0.
    int32_t port = s.controller[0] >= 0 ? s.controller[0] : s.controller[1] >= 0 ? s.controller[1] : 0;
    emblemsFree();
    // A refused start is a refused load: both sides choose again.
    if (!savOpStart(mflTeamChangeLoadOp(s.team[0], s.team[1]), port)) {
        loadEnded(SAV_RESULT_NONE);
        return;
    }
    // Set only once the operation has started: step 1 polls it while this is set, and destroy uses
    // it to know that the bindings are still suspended.
    s.loading = 1;
}

// One edit team among the two is enough to need a load before the kits.
void bothChosen(int32_t keep)
{
    Screen &s = *s_tc;
    if (s.team[0] != MFL_TC_EDIT_TEAM && s.team[1] != MFL_TC_EDIT_TEAM)
        kitStage(keep);
    else
        editLoad(keep);
}

void markChosen(int32_t gridSide)
{
    cellColour(gridSide, cursorCell(s_tc->grid[gridSide]), PAL_CHOSEN);
    markerShow(gridSide, 1);
}

// ------------------------------------------------------------ handlers

int32_t onDecide(int32_t controller, int32_t, int32_t, int32_t id)
{
    if (!s_tc)
        return UI_BIND_CONSUME;
    Screen &s = *s_tc;
    int32_t side = sideOfController(controller);
    if (side < 0)
        return UI_BIND_CONSUME;
    int32_t o = other(side);
    s.cue = SD_DECIDE;
    // The human's own team was marked earlier, so this press settles the computer's and both are
    // chosen.
    if (s.state[side] == MFL_TC_CHOOSING_OTHER) {
        markChosen(o);
        bothChosen(id);
        return REBOUND;
    }
    if (s.state[side] != MFL_TC_CHOOSING)
        return UI_BIND_CONSUME;
    markChosen(side);
    // The other side's state decides what follows. No human there: this controller goes on to that
    // grid with the same bindings, hence UI_BIND_CONSUME. Still choosing: this side waits with
    // back alone. Already waiting: both teams are settled and the kits or the load follow.
    switch (s.state[o]) {
    case MFL_TC_NO_HUMAN:
        s.state[side] = MFL_TC_CHOOSING_OTHER;
        // The other grid may have another category or cursor by now, so its team is looked up
        // again.
        s.grid[o].placed = 0;
        gridFill(o, mflTeamCategory(s.team[o]));
        cellColour(o, cursorCell(s.grid[o]), PAL_PLAIN);
        markerShow(o, 0);
        show(sprite(SPRITE_CURSOR + o), 1);
        moved(o);
        return UI_BIND_CONSUME;
    case MFL_TC_CHOOSING:
        s.state[side] = MFL_TC_WAITING;
        show(sprite(SPRITE_CURSOR + side), 0);
        bindSide(side, kWait, id);
        return REBOUND;
    case MFL_TC_WAITING:
        bothChosen(id);
        return REBOUND;
    default:
        return UI_BIND_CONSUME;
    }
}

// Asks for the end by moving the step; the screen is not destroyed inside a handler, where its
// data is still in use. With confirmed still 0, destroy returns to the root list.
void leave()
{
    if (s_step)
        *s_step = 4;
}

int32_t onBack(int32_t controller, int32_t, int32_t, int32_t id)
{
    if (!s_tc)
        return UI_BIND_CONSUME;
    Screen &s = *s_tc;
    int32_t side = sideOfController(controller);
    if (side < 0)
        return UI_BIND_CONSUME;
    s.cue = SD_CANCEL;
    if (s.state[side] == MFL_TC_CHOOSING || mflBonusTeamIsClosed(s.team[side])) {
        leave();
        return UI_BIND_CONSUME;
    }
    // Back from the computer's side hides that grid's cursor and marker, and the human chooses the
    // own team again.
    if (s.state[side] == MFL_TC_CHOOSING_OTHER) {
        int32_t o = other(side);
        show(sprite(SPRITE_CURSOR + o), 0);
        markerShow(o, 0);
    }
    beginChoosing(side, id);
    return REBOUND;
}

int32_t move(int32_t controller, int32_t dx, int32_t dy)
{
    if (!s_tc)
        return UI_BIND_CONSUME;
    int32_t side = sideOfController(controller);
    if (side >= 0 && (s_tc->state[side] == MFL_TC_CHOOSING || s_tc->state[side] == MFL_TC_CHOOSING_OTHER))
        gridMove(gridSideOf(side), dx, dy);
    return UI_BIND_CONSUME;
}

int32_t onUp(int32_t c, int32_t, int32_t, int32_t) { return move(c, 0, -1); }
int32_t onDown(int32_t c, int32_t, int32_t, int32_t) { return move(c, 0, 1); }
int32_t onLeft(int32_t c, int32_t, int32_t, int32_t) { return move(c, -1, 0); }
int32_t onRight(int32_t c, int32_t, int32_t, int32_t) { return move(c, 1, 0); }

int32_t category(int32_t controller, int32_t d)
{
    if (!s_tc)
        return UI_BIND_CONSUME;
    int32_t side = sideOfController(controller);
    if (side < 0 || (s_tc->state[side] != MFL_TC_CHOOSING && s_tc->state[side] != MFL_TC_CHOOSING_OTHER))
        return UI_BIND_CONSUME;
    int32_t g = gridSideOf(side);
    // The cursor keeps its column and row in the new category unless that cell is empty, when
    // gridFill moves it up. The call to moved below then makes the team under it the side's
    // choice.
    gridFill(g, (s_tc->grid[g].category + d + MFL_TC_CATEGORIES) % MFL_TC_CATEGORIES);
    s_tc->cue = SD_SELECT_01;
    moved(g);
    return UI_BIND_CONSUME;
}

int32_t onPrevCategory(int32_t c, int32_t, int32_t, int32_t) { return category(c, -1); }
int32_t onNextCategory(int32_t c, int32_t, int32_t, int32_t) { return category(c, 1); }

int32_t onRandom(int32_t controller, int32_t, int32_t, int32_t)
{
    if (!s_tc)
        return UI_BIND_CONSUME;
    int32_t side = sideOfController(controller);
    if (side < 0 || (s_tc->state[side] != MFL_TC_CHOOSING && s_tc->state[side] != MFL_TC_CHOOSING_OTHER))
        return UI_BIND_CONSUME;
    Grid &g = s_tc->grid[gridSideOf(side)];
    bool any = false;
    for (int16_t id : g.cells)
        any = any || (isTeam(id) && id != MFL_TC_EDIT_TEAM);
    // The draw below repeats until it hits a usable team, so it would never end on a grid that
    // holds none. The edit team does not count, since it is never drawn.
    if (!any)
        return UI_BIND_CONSUME;
    int32_t cell;
    do
        cell = sysRandomBelow(MFL_TC_CELLS);
    while (!isTeam(g.cells[cell]) || g.cells[cell] == MFL_TC_EDIT_TEAM);
    g.column = uint8_t(cell % MFL_TC_COLUMNS);
    g.row = uint8_t(cell / MFL_TC_COLUMNS);
    s_tc->cue = SD_SELECT_01;
    moved(gridSideOf(side));
    return UI_BIND_CONSUME;
}

int32_t onConfirm(int32_t, int32_t, int32_t, int32_t)
{
    if (!s_tc)
        return UI_BIND_CONSUME;
    s_tc->cue = SD_DECIDE;
    // destroy reads this to tell a confirmed end from a cancelled one. Step 3 follows, and not 4,
    // so that the loading screen is down before the screen goes.
    s_tc->confirmed = 1;
    mflPause.menuPending = 2;
    if (s_step)
        *s_step = 3;
    return UI_BIND_CONSUME;
}

// Back from the kits: this side chooses its team again; the other side
// keeps its choice and waits.
int32_t onKitBack(int32_t controller, int32_t, int32_t, int32_t id)
{
    if (!s_tc)
        return UI_BIND_CONSUME;
    Screen &s = *s_tc;
    int32_t side = sideOfController(controller);
    if (side < 0)
        return UI_BIND_CONSUME;
    int32_t o = other(side);
    s.cue = SD_CANCEL;
    // Both sides lose their kit buttons before either gets its next table, and this handler's own
    // binding goes with REBOUND.
    unbindAll(id);
    show(sprite(SPRITE_KITS), 0);
    if (UiSprite *panel = sprite(SPRITE_PANEL))
        uiSpriteSetFrame(panel, 0);
    mflPauseHelpBar(kHelp, 3);
    s.kit[0] = s.kit[1] = 0;
    kitPreview(0);
    kitPreview(1);
    if (s.controller[o] >= 0) {
        // The other human counts as having chosen, so this side's next decide leads straight on.
        // From the wait that side can still press back to choose again.
        s.state[o] = MFL_TC_WAITING;
        bindSide(o, kWait, id);
    } else {
        s.state[o] = MFL_TC_NO_HUMAN;
    }
    beginChoosing(side, id);
    return REBOUND;
}

int32_t onKitLeft(int32_t, int32_t, int32_t, int32_t)
{
    if (s_tc)
        kitStep(-1);
    return UI_BIND_CONSUME;
}

int32_t onKitRight(int32_t, int32_t, int32_t, int32_t)
{
    if (s_tc)
        kitStep(1);
    return UI_BIND_CONSUME;
}

// ------------------------------------------------------------ create and destroy

}  // namespace

int32_t mflTeamChangeCreate(UiLayout *layout)
{
    // An open screen is kept and reported as success. A failed allocation returns 0, and the step
    // then stays at 0 and tries again next time.
    if (s_tc)
        return 1;
    s_tc = static_cast<Screen *>(memAlloc(sizeof(Screen)));
    if (!s_tc)
        return 0;
    std::memset(s_tc, 0, sizeof(Screen));
    Screen &s = *s_tc;
    s.layout = layout;
    for (auto &side : s.handles)
        for (int32_t &h : side)
            h = -1;
    mflPauseFramePanel(-1);
    s.sprites = MenuSpriteList{0, SPRITES, s.store};
    static const Elements kElements = elements();
    mflMenuBuildElements(&s.sprites, s.slots, nullptr, layout, kElements.d, ELEMENTS);
    for (int32_t side = 0; side < 2; side++) {
        s.team[side] = matchSetup.teamId[side];
        s.flagShown[side] = NO_FLAG;
        s.controller[side] = mflSideController(side);
    }
    // With no human on either side, controller 0 acts for side 0, otherwise no button could choose
    // or leave.
    if (s.controller[0] < 0 && s.controller[1] < 0)
        s.controller[0] = 0;
    for (int32_t side = 0; side < 2; side++) {
        s.state[side] = s.controller[side] >= 0 ? MFL_TC_CHOOSING : MFL_TC_NO_HUMAN;
        if (MenuTextSlot *p = slot(SLOT_PREVIEW + side))
            showQuad(p->quad, 0);
        if (MenuTextSlot *m = slot(SLOT_MARKER + side))
            if (m->quad)
                uiQuadSetColor(m->quad, mflMenuPalette[PAL_MARK]);
        mflMenuTextSetColor(slot(SLOT_NAME + side), side ? MFL_PAL_AWAY : MFL_PAL_HOME);
    }
    mflPauseHeading(0, HEADING);
    // The emblems have to be there before startChoosing, which fills and draws the grids.
    emblemsLoad();
    startChoosing(-1);
    return 1;
}

namespace {

int32_t destroy()
{
    Screen &s = *s_tc;
    int32_t confirmed = s.confirmed;
    if (confirmed) {
        s_teamChanged = 1;
        // The chosen teams and kits are stored here. s_teamChanged outlives the screen and stays
        // set until mflTeamChangeFlagClear.
        for (int32_t side = 0; side < 2; side++) {
            matchSetup.teamId[side] = s.team[side];
            gameSettings.kitChoice[side] = s.kit[side];
        }
        emblemsFree();
    } else {
        // emblemsFree also clears both flags, so the flags of the match's teams can be put up only
        // after it.
        emblemsFree();
        for (int32_t side = 0; side < 2; side++)
            mflPauseFlagsSet(side, mflPauseFlagTextureFor(side, matchSetup.teamId[side]));
    }
    unbindAll(-1);
    // An end during a load would otherwise leave the bindings suspended, as loadEnded no longer
    // runs.
    if (s.loading)
        uiBindingsResume();
    mflMenuSpritesDestroy(&s.sprites);
    memFree(s_tc);
    s_tc = nullptr;
    // The score panel as the frame built it.
    mflPauseFramePanel(mflPauseScoreFrame());
    return confirmed ? MFL_SCREEN_RESTART : MFL_SCREEN_ROOT;
}

}  // namespace

// ------------------------------------------------------------ the rules

int32_t mflTeamCategory(int32_t team)
{
    // These bounds must agree with the runs in mflTeamChangeCells: 63 is category 0, 64 and 121
    // category 1, 122 and 179 category 2, 180 category 3. Otherwise gridFill would open a category
    // without the side's team and could not place the cursor on it.
    if (team < 64)
        return 0;
    if (team <= 121)
        return 1;
    return team <= 179 ? 2 : 3;
}

int32_t mflBonusTeamIsClosed(int32_t team)
{
    if (team < BONUS_FIRST || team > BONUS_LAST)
        return 0;
    // Without a hook, teams 57-63 all count as closed; with one, a team is open when the hook
    // answers nonzero.
    return mflTeamChangeHooks.bonusTeamOpen && mflTeamChangeHooks.bonusTeamOpen(team) ? 0 : 1;
}

int32_t mflBonusTeamClosed(int32_t side)
{
    return side == 0 || side == 1 ? mflBonusTeamIsClosed(matchSetup.teamId[side]) : 0;
}

void mflTeamChangeCells(int32_t side, int32_t category, int16_t out[MFL_TC_CELLS])
{
    for (int32_t c = 0; c < MFL_TC_CELLS; c++)
        out[c] = int16_t(MFL_TC_EMPTY);
    int32_t n = 0;
    // A closed bonus team leaves its cell empty and the ones after it do not move up, so in
    // category 0 a team's cell is its id. Cells beyond the last team keep the empty value set
    // above.
    auto run = [&](int32_t first, int32_t last) {
        for (int32_t id = first; id <= last && n < MFL_TC_CELLS; id++)
            out[n++] = int16_t(mflBonusTeamIsClosed(id) ? MFL_TC_EMPTY : id);
    };
    switch (category) {
    case 0: run(0, 63); break;
    case 1: run(64, 121); break;
    case 2:
        run(122, 141);
        run(142, 159);
        // Leaves cells 38 and 39 empty after the first 20 + 18 teams, so team 160 starts at cell
        // 40.
        n += 2;
        run(160, 179);
        break;
    default:
        run(180, MFL_TC_LAST_TEAM);
        out[n++] = int16_t(MFL_TC_EDIT_TEAM);
        if ((side == 0 || side == 1) && mflTeamChangeEditLoaded[side])
            out[n++] = int16_t(MFL_TC_LOADED_HOME + side);
        break;
    }
}

// Picks the load by the kind of each side's team: 2 for the edit team, 1 for other ids above 56, 0
// for the rest. Home edit team against team 10 is kOps[2][0] = 34, team 60 against the edit team
// is 36, and two edit teams give 33. Pairs without an edit team give 0, but bothChosen does not
// ask for those.
int32_t mflTeamChangeLoadOp(int32_t home, int32_t away)
{
    auto kind = [](int32_t team) { return team == MFL_TC_EDIT_TEAM ? 2 : team > 56 ? 1 : 0; };
    static const int32_t kOps[3][3] = {{0, 0, 37}, {0, 0, 36}, {34, 35, 33}};
    return kOps[kind(home)][kind(away)];
}

// Offered in the three listed modes, once the match has finished and while no network match is
// active.
int32_t mflTeamChangeAvailable()
{
    uint8_t mode = gameSettings.matchType;
    if (mode != MODE_MATCH && mode != MODE_SHOOTOUT && mode != MODE_DEBUG)
        return 0;
    return !mtNet.isActive() && mflMatchFinished() ? 1 : 0;
}

void mflTeamChangeLoadRes()
{
    // Forgets what an earlier call loaded, so each load needs its release before the next one: a
    // second call would find everything present, note nothing, and the release would then unload
    // nothing.
    s_loadedRes = 0;
    const int32_t areas[2] = {MENU_HEAP_AREA, MENU_HEAP_AREA};
    if (!uiFlagBankIsLoaded(MFL_TC_FLAG_BANK)) {
        uiFlagBankLoadCur(MFL_TC_FLAG_BANK);
        s_loadedRes |= LOADED_FLAGS;
    }
    uint32_t pack = uiLangResourceId(MFL_TC_TEXPACK);
    // Noted only when this call really loaded the pack. One that was there before belongs to
    // someone else and must survive the release.
    if (!uiTexPackFind(pack) && uiTexPackLoadCur(pack))
        s_loadedRes |= LOADED_PACK;
    if (!uiLayoutFind(MFL_TC_LAYOUT) && uiLayoutLoad(MFL_TC_LAYOUT, areas, nullptr))
        s_loadedRes |= LOADED_LAYOUT;
}

// Only what the screen loaded itself goes; the flag bank stays unless the
// area is 0.
void mflTeamChangeReleaseRes(int32_t area)
{
    if ((s_loadedRes & LOADED_FLAGS) && area == 0)
        uiFlagBankUnload(MFL_TC_FLAG_BANK);
    if (s_loadedRes & LOADED_PACK)
        uiTexPackUnload(uiLangResourceId(MFL_TC_TEXPACK));
    if (s_loadedRes & LOADED_LAYOUT)
        uiLayoutUnload(MFL_TC_LAYOUT);
    s_loadedRes = 0;
}

int32_t mflTeamChangeStep(int32_t *step)
{
    s_step = step;
    // Played before the switch, so the sound of the press that ended the screen is still heard:
    // destroy frees the block that holds it.
    if (s_tc && s_tc->cue) {
        sndPlay(s_tc->cue);
        s_tc->cue = 0;
    }
    switch (*step) {
    case 0:
        // Until the layout is found the step stays 0 and the search repeats on the next call.
        if (UiLayout *layout = uiLayoutFind(MFL_TC_LAYOUT))
            if (mflTeamChangeCreate(layout))
                *step = 1;
        return MFL_SCREEN_STAY;
    case 1:
        // Apart from a running load there is nothing to do here; the bound handlers do the
        // choosing.
        if (s_tc && s_tc->loading && savOpRun())
            *step = 2;
        return MFL_SCREEN_STAY;
    case 2:
        // loadEnded goes on to the kits or back to the choice, and either way the screen runs on
        // in step 1.
        loadEnded(savGetResult());
        *step = 1;
        return MFL_SCREEN_STAY;
    case 3:
        // The loading screen that stands behind the break is taken down
        // first, as the root list does before it ends the menu.
        if (!uiLoadingIsRunning() || uiLoadingEnd(0))
            *step = 4;
        return MFL_SCREEN_STAY;
    default:
        // destroy needs an open screen; if none was ever built, the answer is simply the root
        // list.
        return s_tc ? destroy() : MFL_SCREEN_ROOT;
    }
}

int32_t mflTeamChangeDone() { return s_teamChanged; }
void    mflTeamChangeFlagClear() { s_teamChanged = 0; }

// Calls the plans hook if one is set, and does nothing otherwise.
void mflApplyStoredPlans()
{
    if (mflFixturePlans)
        mflFixturePlans();
}

int32_t mflTeamChangeOpen() { return s_tc ? 1 : 0; }

int32_t mflTeamChangeSideState(int32_t side) { return s_tc && (side == 0 || side == 1) ? s_tc->state[side] : -1; }

int32_t mflTeamChangeTeam(int32_t side) { return s_tc && (side == 0 || side == 1) ? s_tc->team[side] : -1; }

int32_t mflTeamChangeCursor(int32_t side, int32_t *category, int32_t *column, int32_t *row)
{
    if (!s_tc || (side != 0 && side != 1))
        return 0;
    const Grid &g = s_tc->grid[side];
    if (category)
        *category = g.category;
    if (column)
        *column = g.column;
    if (row)
        *row = g.row;
    return 1;
}

int32_t mflTeamChangeKit(int32_t side) { return s_tc && (side == 0 || side == 1) ? s_tc->kit[side] : -1; }

// Runs a handler as a button press would, choosing the table by the side's state: in the kit
// stage, numbers without a kit action give 0. The id passed is -1, which names no running binding,
// so a handler that rebinds removes every old handle itself.
int32_t mflTeamChangePress(int32_t controller, int32_t handler)
{
    static const MflMenuHandler kAll[] = {onDecide, onBack, onUp, onDown, onLeft, onRight,
                                          onPrevCategory, onNextCategory, onRandom};
    if (!s_tc || handler < 0 || handler > MFL_TC_RANDOM)
        return 0;
    int32_t side = sideOfController(controller);
    bool kits = side >= 0 && s_tc->state[side] == MFL_TC_KITS;
    if (kits) {
        static const MflMenuHandler kKitAll[] = {onConfirm, onKitBack, nullptr, nullptr, onKitLeft, onKitRight};
        if (handler > MFL_TC_RIGHT || !kKitAll[handler])
            return 0;
        return kKitAll[handler](controller, 0, 0, -1);
    }
    return kAll[handler](controller, 0, 0, -1);
}
