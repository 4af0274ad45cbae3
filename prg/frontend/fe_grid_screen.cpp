// The team-select grid on the screen: the grid layout's sprites, both
// halves' emblem cells, the cursors with the cursor team's name, region
// marker and region icon, the category texts and arrows, the rating bars,
// and the grid's show modes.
#include "prg/frontend/fe_grid.h"

#include <cstdio>
#include <initializer_list>

#include "prg/data/fixture.h"
#include "prg/frontend/fe_hooks.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_ratings.h"
#include "prg/frontend/fe_resource.h"
#include "prg/frontend/fe_services.h"
#include "prg/match/core/records.h"
#include "prg/ui/screen/conv_uiw.h"
#include "prg/ui/screen/ovl_status.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "input/pad.h"

namespace {

// Names marked "+ side" hold side 0's index, with side 1 directly after it. Body boxes 0-129 are
// the cells, at 65 x side + cell; the arrows take two boxes a side, so side 1's are 217 and 218.
enum : int32_t {
    SPRITES = 22,
    TEXTS = 10,
    // Sprites of the grid layout, by the animation each shows.
    S_BODY = 0,                   // side 0's half and every box
    S_CURSOR = 1,                 // + side
    S_INFO = 3,                   // + side: the region marker
    S_REGION = 5,                 // + side: the region icon
    S_TEXTS = 7,
    S_BODY1 = 8,                  // side 1's half
    ANIM_BODY = 0,
    ANIM_CURSOR = 1,
    ANIM_INFO = 2,
    ANIM_REGION = 3,
    ANIM_TEXTS = 4,
    ANIM_BODY1 = 5,
    // Text slots of the text sprite.
    T_NAME = 0,                   // + side
    T_CATEGORY = 2,               // + side
    T_PAGE = 4,                   // + side
    BOX_REGION_ICON = 213,        // + side
    BOX_ARROWS = 215,             // + 2 side: left, right
    ICON_LEFT = 0,
    ICON_RIGHT = 1,
    EMBLEM_KIND = 1,              // the small emblem, the team's own
    EMBLEM_DEPTH = 2000,
    REGION_DEPTH = 1000,
    REGION_TRAINING = 7,
    COLOUR_TEXT = 0,              // white on the dark panels
    LAYOUT_NETWORK = 0x101d7,
    LAYOUT_LANGUAGE = 0x10101e0,  // member 1 of the language pack
    MSG_CATEGORY_NATIONS = 0x12c0009,
    MSG_CATEGORY_OTHERS = 0x12c000b,
    MSG_TITLE = 0x12c0004,
    HELP_GRID = 3,
    HELP_NET_DECIDED = 1,
    HELP_NET_CHOOSING = 16,
    HELP_NET_BOTH = 19,
    TEAM_MARKERLESS_A = 200,
    TEAM_MARKERLESS_B = 201,
    TEAM_STORED = 209,
    NATIONS_LAST = 63,
    CLUBS_A_LAST = 121,
    CLUBS_B_LAST = 179,
    OTHERS_LAST = 201,
};

// Screen state from feGridBuild to feGridFree. side1Shown is read by feGridEmblems and
// feGridPlaceCursor, so rebuilt cells and a moved marker stay hidden along with side 1.
struct GridScreen {
    UiLayout *layout;
    UiSprite *sprites[SPRITES];
    UiSpriteAttach *texts[TEXTS];
    uint8_t categoryLoaded[FE_GRID_CATEGORIES];
    uint8_t side1Shown;
    uint8_t built;
};
GridScreen s_grid;

bool networkActive() { return g_padNetHooks.isActive && g_padNetHooks.isActive(); }
bool training() { return gameSettings.matchType == FE_MATCH_TYPE_TRAINING; }

bool markerless(int32_t team) { return team == TEAM_MARKERLESS_A || team == TEAM_MARKERLESS_B || team == TEAM_STORED; }

UiSprite *spriteOf(int32_t anim, int32_t visible)
{
    UiSprite *s = uiwSpriteNew(s_grid.layout, anim, 0, UI_SPRITE_PLAYING, 0, uint8_t(visible));
    return s;
}

// Loads a category's emblems once; feGridFree clears the flags. The category must be 1-4, since it
// indexes both arrays. The ranges hold 64, 58, 58 and 22 teams and category 4 adds team 209, which
// makes 203 emblems, as many as FE_EMBLEM_TEXTURES.
void loadCategory(int32_t category)
{
    uint8_t &loaded = s_grid.categoryLoaded[category - 1];
    if (loaded)
        return;
    static const int16_t kRanges[FE_GRID_CATEGORIES][2] = {
        {0, NATIONS_LAST}, {NATIONS_LAST + 1, CLUBS_A_LAST}, {CLUBS_A_LAST + 1, CLUBS_B_LAST}, {CLUBS_B_LAST + 1, OTHERS_LAST}};
    for (int32_t t = kRanges[category - 1][0]; t <= kRanges[category - 1][1]; t++)
        feEmblemLoad(EMBLEM_KIND, t);
    if (category == FE_GRID_CATEGORIES)
        feEmblemLoad(EMBLEM_KIND, TEAM_STORED);
    loaded = 1;
}

void arrows(int32_t side, int32_t on)
{
    feIconSlotShow(2 * side + ICON_LEFT, on);
    feIconSlotShow(2 * side + ICON_RIGHT, on);
}

// Moves a sprite to a box of the body sprite and keeps its last two position values. Without a
// body sprite or that box it stays where it was.
void placeAt(UiSprite *s, int32_t box, float dy)
{
    float r[4];
    if (!s || !s_grid.sprites[S_BODY] || !uiwBoxRect(s_grid.sprites[S_BODY], r, uint16_t(box)))
        return;
    float pos[4];
    uiwSpriteGetPos(s, pos);
    uiwSpriteSetPos(s, UiwPos{r[0], r[1] + dy, pos[2], pos[3]});
}

// Empty cells stay hidden even when the half is switched on.
void setCellsVisible(int32_t side, int32_t on)
{
    for (int32_t c = 0; c < FE_GRID_CELLS; c++)
        feEmblemCellShow(side * FE_GRID_CELLS + c, on && g_feGrid[side][c].team != FE_GRID_EMPTY ? 1 : 0);
}

void sideSprites(int32_t side, int32_t on)
{
    uiwShow(s_grid.sprites[S_CURSOR + side], uint8_t(on));
    uiwShow(s_grid.sprites[S_INFO + side], uint8_t(on && !markerless(feGridCursorTeam(side))));
    uiwShow(s_grid.sprites[S_REGION + side], uint8_t(on));
}

}  // namespace

// Rebuilds one half from g_feGrid, so it has to follow a new fill of that half. It needs
// feGridBuild's body sprite, whose boxes give the places; without them the old cells are removed
// and none are made.
void feGridEmblems(int32_t side)
{
    side &= 1;
    int32_t category = g_feGridSide[side].category;
    if (category >= 1 && category <= FE_GRID_CATEGORIES)
        loadCategory(category);
    for (int32_t c = 0; c < FE_GRID_CELLS; c++) {
        int32_t cell = side * FE_GRID_CELLS + c;
        feEmblemCellRemove(cell);
        float r[4];
        if (!s_grid.sprites[S_BODY] || !uiwBoxRect(s_grid.sprites[S_BODY], r, uint16_t(cell)))
            continue;
        feEmblemCellCreate(cell, EMBLEM_KIND, g_feGrid[side][c].team, r[0] - 1.0f, r[1], EMBLEM_DEPTH);
        feEmblemCellTint(cell, g_feGrid[side][c].mark);
    }
    // Cells just made for side 1 must not show while that side is hidden.
    if (side == 1 && !s_grid.side1Shown)
        setCellsVisible(1, 0);
}

// Takes each cell's tint from its mark. On the network it also chooses the help bar: preset 19
// when both sides have decided, otherwise 1 or 16 by whether the station's own side has. The host
// owns side 0, the client side 1.
void feGridTints(int32_t side)
{
    side &= 1;
    for (int32_t c = 0; c < FE_GRID_CELLS; c++)
        feEmblemCellTint(side * FE_GRID_CELLS + c, g_feGrid[side][c].mark);
    if (!networkActive())
        return;
    int32_t own = g_padNetHooks.isHost && g_padNetHooks.isHost() ? 0 : 1;
    bool both = g_feGridSide[0].decided && g_feGridSide[1].decided;
    feSetHelpBarKind(both ? HELP_NET_BOTH : g_feGridSide[own].decided ? HELP_NET_DECIDED : HELP_NET_CHOOSING);
}

// Places a side's cursor, region marker and region icon for its cursor team. Only the marker's
// visibility is set here; the other two are left to feGridShowCursor and feGridShowSide1.
void feGridPlaceCursor(int32_t side)
{
    side &= 1;
    int32_t team = feGridCursorTeam(side);
    placeAt(s_grid.sprites[S_CURSOR + side], side * FE_GRID_CELLS + g_feGridSide[side].cursor, side ? -1.0f : 0.0f);
    UiSprite *info = s_grid.sprites[S_INFO + side];
    placeAt(info, feGridRegionBox(team), 0.0f);
    bool shown = side == 0 || s_grid.side1Shown;
    uiwShow(info, uint8_t(shown && !markerless(team)));
    UiSprite *region = s_grid.sprites[S_REGION + side];
    // In training side 1 gets frame 7 whatever its cursor team is.
    uiwSetFrame(region, side == 1 && training() ? REGION_TRAINING : feTeamRegion(team));
    placeAt(region, BOX_REGION_ICON + side, 0.0f);
}

// Side 0's region icon is left as it is; only side 1's follows the switch.
void feGridShowCursor(int32_t side, int32_t on)
{
    side &= 1;
    uiwShow(s_grid.sprites[S_CURSOR + side], uint8_t(on));
    uiwShow(s_grid.sprites[S_INFO + side], uint8_t(on && !markerless(feGridCursorTeam(side))));
    arrows(side, on);
    if (side == 1)
        uiwShow(s_grid.sprites[S_REGION + 1], uint8_t(on));
}

void feGridShowSide1(int32_t on)
{
    // Set before feGridPlaceCursor runs below, which reads it and would otherwise keep the marker
    // hidden.
    s_grid.side1Shown = uint8_t(on ? 1 : 0);
    uiwShow(s_grid.sprites[S_BODY1], s_grid.side1Shown);
    sideSprites(1, on);
    arrows(1, on);
    uiwTextShow(s_grid.texts[T_NAME + 1], s_grid.side1Shown);
    uiwTextShow(s_grid.texts[T_CATEGORY + 1], s_grid.side1Shown);
    uiwTextShow(s_grid.texts[T_PAGE + 1], s_grid.side1Shown);
    setCellsVisible(1, on);
    if (on)
        feGridPlaceCursor(1);
    feRatingBarsShowSecond(on);
}

void feGridCategoryTexts()
{
    // Category 1 has its own message; 2 to 4 share the other one.
    for (int32_t side = 0; side < 2; side++)
        uiwTextSetMsgFit(s_grid.texts[T_CATEGORY + side],
                         g_feGridSide[side].category == 1 ? MSG_CATEGORY_NATIONS : MSG_CATEGORY_OTHERS);
}

void feGridPageTexts()
{
    for (int32_t side = 0; side < 2; side++) {
        char page[16];
        std::snprintf(page, sizeof page, "%d/%d", int32_t(g_feGridSide[side].category), int32_t(FE_GRID_CATEGORIES));
        uiwTextSet(s_grid.texts[T_PAGE + side], page);
    }
}

// Mode 0 greys the grid and takes the cursors away, mode 1 opens it for choosing, and any other
// value creates the panel with side 1 hidden. Each returns 1.
int32_t feGridShow(int32_t mode)
{
    switch (mode) {
    case 0:
        // All 130 cells are tinted grey here, while their marks in g_feGrid stay as they are.
        for (int32_t side = 0; side < 2; side++) {
            feGridShowCursor(side, 0);
            for (int32_t c = 0; c < FE_GRID_CELLS; c++)
                feEmblemCellTint(side * FE_GRID_CELLS + c, 1);
        }
        if (!training())
            g_feSetupHooks.lineupScenesSetup();
        return 1;
    case 1:
        for (int32_t side = 0; side < 2; side++) {
            for (FeGridCell &c : g_feGrid[side])
                c.mark = 0;
            feGridShowCursor(side, 1);
            feGridTints(side);
        }
        // Comes after feGridShowCursor, which has just switched side 1's sprites on; in training
        // they must go off again.
        feGridShowSide1(training() ? 0 : 1);
        // feGridShowSide1 judges side 1's marker by its cursor team. Here the teams of the match
        // set-up decide, so this loop must stay after it.
        for (int32_t side = 0; side < 2; side++)
            if (markerless(matchSetup.teamId[side]))
                uiwShow(s_grid.sprites[S_INFO + side], 0);
        // Replaces the preset that feGridTints chose above in a network game.
        feSetHelpBarKind(HELP_GRID);
        feSetHeaderForMode(MSG_TITLE);
        // Values 4 and 8 are bits 2 and 3, the cursor redraws of both sides.
        g_feRedrawBits = feAddBits(g_feRedrawBits, 4u);
        g_feRedrawBits = feAddBits(g_feRedrawBits, 8u);
        return 1;
    default:
        fePanelCreate(FE_PANEL_TEAM_SELECT);
        feGridShowCursor(0, 0);
        feGridShowSide1(0);
        feGridPageTexts();
        feGridCategoryTexts();
        // Drops every redraw still pending, including those asked for before this call.
        g_feRedrawBits = 0;
        return 1;
    }
}

// Makes the grid's sprites, texts, arrows and rating bars, but no emblem cells; those come from
// feGridEmblems. When no layout is found it returns early and feGridBuilt stays 0.
void feGridBuild()
{
    // Building over a built grid would lose the pointers to its sprites.
    if (s_grid.built)
        feGridFree();
    s_grid.layout = uiLayoutFind(networkActive() ? uint32_t(LAYOUT_NETWORK) : feLanguageId(LAYOUT_LANGUAGE));
    if (!s_grid.layout)
        return;
    uiLayoutBindTextures(s_grid.layout);
    UiSprite **s = s_grid.sprites;
    s[S_BODY] = spriteOf(ANIM_BODY, 1);
    s[S_BODY1] = spriteOf(ANIM_BODY1, 1);
    s[S_TEXTS] = spriteOf(ANIM_TEXTS, 1);
    for (int32_t side = 0; side < 2; side++) {
        s[S_CURSOR + side] = spriteOf(ANIM_CURSOR, 1);
        s[S_INFO + side] = spriteOf(ANIM_INFO, 1);
        s[S_REGION + side] = spriteOf(ANIM_REGION, 1);
        // Taken out of the playing state, as feGridPlaceCursor picks its frame by region.
        uiwSetPlayState(s[S_REGION + side], 0);
        uiSpriteSetDepth(s[S_REGION + side], REGION_DEPTH);
        for (int32_t t : {T_NAME, T_CATEGORY, T_PAGE}) {
            s_grid.texts[t + side] = uiwAttachMsgText(s[S_TEXTS], t + side);
            uiwTextColor(s_grid.texts[t + side], uiwColorValue(COLOUR_TEXT));
        }
        feSetTeamNameText(feGridCursorTeam(side), s_grid.texts[T_NAME + side]);
        feIconSlotCreateAtBox(2 * side + ICON_LEFT, ICON_LEFT, s[S_BODY], BOX_ARROWS + 2 * side);
        feIconSlotCreateAtBox(2 * side + ICON_RIGHT, ICON_RIGHT, s[S_BODY], BOX_ARROWS + 2 * side + 1);
    }
    // Has to be 1 before feGridPlaceCursor, which would otherwise hide side 1's marker; training
    // hides the whole side at the end.
    s_grid.side1Shown = 1;
    feRatingBarsCreate(FE_BARS_BOTH, 0);
    for (int32_t side = 0; side < 2; side++) {
        feGridTints(side);
        feGridPlaceCursor(side);
    }
    feGridCategoryTexts();
    feGridPageTexts();
    if (networkActive())
        uiStatusStart();
    s_grid.built = 1;
    if (training())
        feGridShowSide1(0);
}

// Releases teams 0-201 and 209 whichever categories were loaded, and clears the flags so that the
// next feGridEmblems loads again. The text pointers are only forgotten, not freed one by one.
void feGridFree()
{
    for (int32_t t = 0; t <= OTHERS_LAST; t++)
        feEmblemRelease(EMBLEM_KIND, t);
    feEmblemRelease(EMBLEM_KIND, TEAM_STORED);
    feEmblemSetFree();
    for (uint8_t &f : s_grid.categoryLoaded)
        f = 0;
    for (UiSprite *&sp : s_grid.sprites)
        sp = sp ? uiwSpriteFree(sp) : nullptr;
    for (UiSpriteAttach *&t : s_grid.texts)
        t = nullptr;
    feRatingBarsDestroy();
    feIconSlotsFree();
    s_grid = GridScreen{};
}

int32_t feGridBuilt() { return s_grid.built; }

// The name text of a side (the panel's update sets it).
UiSpriteAttach *feGridNameText(int32_t side) { return s_grid.texts[T_NAME + (side & 1)]; }

// Resets the grid's data and input steps, not its screen, which needs feGridFree. Both sides start
// undecided at cell 0 of category 1.
void feGridReset()
{
    feGridInputReset();
    for (int32_t side = 0; side < 2; side++) {
        feGridClear(side);
        g_feGridSide[side] = FeGridSide{0, 0, 1, 0};
    }
    g_feTeamSelectNet = FeTeamSelectNet{{0, 0}, -1, -1, -1, {0, 0}, {-1, -1}, 0, 0};
}
