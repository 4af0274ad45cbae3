// The pre-match menu's screen: the layout's six sprites, the team names
// and emblems, the competition's title, the row texts with the
// short-loading option's value and its arrows, the colours, the cursor
// bars and the ticker.
#include "prg/frontend/fe_prematch.h"

#include <initializer_list>

#include "prg/data/option_data.h"
#include "prg/frontend/fe_grid.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_question.h"
#include "prg/frontend/fe_services.h"
#include "prg/match/core/records.h"
#include "prg/ui/core/col_colour.h"
#include "prg/ui/screen/conv_uiw.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/text/txt_object.h"

namespace {

enum : int32_t {
    LAYOUT_VS = 0x10101e6,   // member 1 of the menu layout pack
    SPRITES = 6,
    S_BAR = 0,
    S_EDGE = 1,
    S_STRIP = 2,
    S_PANEL = 3,
    S_ROWS = 4,
    S_EMBLEMS = 5,
    TEXTS = 12,
    T_OPTION = 0,
    T_HOME = 1,
    T_TITLE = 3,
    T_ROW = 4,
    SLOT_OPTION = 8,         // the option's value in the row list
    SLOT_TITLE = 2,          // of the strip
    BOX_PICTURE = 2,         // of the team panel: the competition's picture
    BOX_ORIGIN = 5,          // of the row list: the first row's bar
    BOX_EMBLEM = 6,          // + side, of the emblem frame
    ROW_STEP = 22,
    STRIP_STANDARD = 1,
    LIST_SHORT = 1,          // the row list's frame without the store row
    COLOUR_ROW = 2,
    COLOUR_CURRENT = 3,
    COLOUR_GREY = 4,
    COLOUR_MODE_PULSE = 1,
    STOPPED = 0,
    EMBLEM_KIND = 1,
    EMBLEM_CELL = 131,       // + side: the shared cells' pair group
    EMBLEM_DEPTH = 1000,
    ARROW_LEFT = 0,
    ARROW_RIGHT = 1,
    SHORT_LOADING_OPTION = 15,
    NONE = -1,
};
constexpr uint32_t kRowsFull[FE_VS_ROWS] = {0xc0002, 0xc0004, 0xc0006, 0xc000b,
                                            0xc0019, 0xc001a, 0xc001b, 0xc0018};
constexpr uint32_t kRowsShort[FE_VS_ROWS - 1] = {0xc0002, 0xc0004, 0xc000b, 0xc0019,
                                                 0xc001a, 0xc001b, 0xc0018};
constexpr uint32_t kRowHelp[FE_VS_ROWS] = {0xcf0010, 0xcf0002, 0xcf0003, 0xcf0007,
                                           0xcf000a, 0xcf000d, 0xcf0009, 0xcf000f};
constexpr uint32_t kOptionOn = 0x6c000e, kOptionOff = 0x6c000f;
// The title of the competitions the front end plays without the career
// engine: the single match and the shoot-out.
constexpr uint32_t kTitleMatch = 0xc0044, kTitleShootout = 0xc0045;
// Their picture, the exhibition emblem of the competition texture pack.
constexpr uint32_t kPictureExhibition = 20200;
constexpr float kPictureW = 109.0f, kPictureH = 128.0f;

struct VsSprites {
    UiSprite *sprites[SPRITES];
    UiSpriteAttach *texts[TEXTS];
    int32_t emblemTeams[2];   // the teams whose emblems the screen loaded
    int32_t emblemSet;        // the screen made the shared emblem set
    int32_t textsIn;          // the rows' texts were there when written
    UiGroup *picture;         // the competition's picture, when it has one
};
VsSprites s_vs = {{}, {}, {NONE, NONE}, 0, 0, nullptr};

FeVsMenu &vs() { return g_feVsMenu; }

bool storeRowShown() { return vs().list[2 + FE_VS_STORE_PLAN] == 0; }

int32_t shownRows() { return storeRowShown() ? FE_VS_ROWS : FE_VS_ROWS - 1; }

UiSprite *sprite(int32_t anim, uint8_t play)
{
    UiLayout *layout = uiwLayoutFind(uint32_t(LAYOUT_VS));
    return layout ? uiwSpriteNew(layout, anim, 0, play, 0, 1) : nullptr;
}

UiSpriteAttach *attach(int32_t sprite, int32_t slot)
{
    UiSprite *s = s_vs.sprites[sprite];
    return s ? uiSpriteAttachText(s, slot, "") : nullptr;
}

void colour(UiSpriteAttach *t, int32_t n) { uiwTextColor(t, uiwColorValue(n)); }

void rowTexts()
{
    const uint32_t *ids = storeRowShown() ? kRowsFull : kRowsShort;
    for (int32_t p = 0; p < shownRows(); p++)
        uiwTextSetMsgFit(s_vs.texts[T_ROW + p], ids[p]);
    uiwTextShow(s_vs.texts[int32_t(T_ROW) + FE_VS_ROWS - 1], storeRowShown() ? 1 : 0);
    s_vs.textsIn = uiMsgGetText(kRowsFull[FE_VS_KICK_OFF]) ? 1 : 0;
}

// The title of the competition; the career's artwork and its other titles
// come with the career engine.
void competitionTitle()
{
    uint32_t id = gameSettings.matchType == 0                          ? kTitleMatch
                  : gameSettings.matchType == FE_MATCH_TYPE_SHOOTOUT ? kTitleShootout
                                                                      : 0;
    uiwTextSetMsgFit(s_vs.texts[T_TITLE], id);
}

// The competition's picture stands in the team panel's picture box.
void competitionPicture()
{
    bool exhibition = gameSettings.matchType == 0 || gameSettings.matchType == FE_MATCH_TYPE_SHOOTOUT;
    UiSprite *panel = s_vs.sprites[S_PANEL];
    UiTexRef *tex = exhibition ? uiTexFind(kPictureExhibition) : nullptr;
    float r[4];
    if (!tex || !panel || !uiwBoxRect(panel, r, uint16_t(BOX_PICTURE)))
        return;
    UiGroup *g = uiGroupCreate();
    g->kind = UI_GROUP_TEXTURED;
    UiQuad *q = uiGroupAddQuad(g);
    uiGroupSetDepth(g, uiSpriteGetBoxDepth(panel, uint16_t(BOX_PICTURE)));
    uiQuadSetTexture(q, tex);
    uiQuadSetRect(q, r[0], r[1], kPictureW, kPictureH);
    uiQuadSetVisible(q, 1);
    s_vs.picture = g;
}

void emblems()
{
    UiSprite *frame = s_vs.sprites[S_EMBLEMS];
    s_vs.emblemSet = feEmblemSetExists() ? 0 : 1;
    for (int32_t side = 0; side < 2; side++) {
        int32_t team = matchSetup.teamId[side];
        feEmblemLoad(EMBLEM_KIND, team);
        s_vs.emblemTeams[side] = team;
        float r[4];
        if (frame && uiwBoxRect(frame, r, uint16_t(BOX_EMBLEM + side)))
            feEmblemPairCellCreate(EMBLEM_CELL + side, EMBLEM_KIND, team, r[0], r[1], EMBLEM_DEPTH);
    }
}

void emblemsFree()
{
    feEmblemPairFree();
    for (int32_t side = 0; side < 2; side++)
        if (s_vs.emblemTeams[side] != NONE)
            feEmblemRelease(EMBLEM_KIND, s_vs.emblemTeams[side]);
    // A set the screen made goes with it: the line-up scene's memory,
    // where it was made, goes after the menu.
    if (s_vs.emblemSet)
        feEmblemSetFree();
}

void placeBars(int32_t place)
{
    float r[4];
    if (!s_vs.sprites[S_ROWS] || !uiwBoxRect(s_vs.sprites[S_ROWS], r, uint16_t(BOX_ORIGIN)))
        return;
    for (int32_t s : {S_BAR, S_EDGE}) {
        if (!s_vs.sprites[s])
            continue;
        float pos[4];
        uiwSpriteGetPos(s_vs.sprites[s], pos);
        uiwSpriteSetPos(s_vs.sprites[s], UiwPos{r[0], r[1] + float(place * ROW_STEP), pos[2], pos[3]});
    }
}

// The arrows stand beside the option's value in the eight-row list; the
// shorter list moves them up with its row.
void arrows(bool on)
{
    UiSprite *strip = s_vs.sprites[S_STRIP];
    float r[4];
    int32_t lift = (feVsRowPlace(FE_VS_SHORT_LOADING) - FE_VS_SHORT_LOADING) * ROW_STEP;
    for (int32_t a : {ARROW_LEFT, ARROW_RIGHT})
        if (strip && uiwBoxRect(strip, r, uint16_t(a)))
            feIconSlotPlace(a, r[0], r[1] + float(lift));
    feIconSlotShow(ARROW_LEFT, on ? 1 : 0);
    feIconSlotShow(ARROW_RIGHT, on ? 1 : 0);
}

}  // namespace

int32_t feVsRowPlace(int32_t row) { return !storeRowShown() && row > FE_VS_STORE_PLAN ? row - 1 : row; }

void feVsScreenBuild()
{
    s_vs = VsSprites{{}, {}, {NONE, NONE}, 0, 0, nullptr};
    UiSprite **s = s_vs.sprites;
    s[S_BAR] = sprite(S_BAR, STOPPED);
    s[S_EDGE] = sprite(S_EDGE, STOPPED);
    s[S_STRIP] = sprite(S_STRIP, STOPPED);
    s[S_PANEL] = sprite(S_PANEL, STOPPED);
    s[S_ROWS] = sprite(S_ROWS, STOPPED);
    s[S_EMBLEMS] = sprite(S_EMBLEMS, STOPPED);
    uiwSpriteColorMode(s[S_BAR], COLOUR_MODE_PULSE);
    uiwSpriteColorMode(s[S_EDGE], COLOUR_MODE_PULSE);
    // The rows' slots follow the list's frame: set before the texts.
    uiwSetFrame(s[S_ROWS], storeRowShown() ? 0 : LIST_SHORT);
    uiwSetFrame(s[S_STRIP], STRIP_STANDARD);
    s_vs.texts[T_OPTION] = attach(S_ROWS, SLOT_OPTION);
    for (int32_t side = 0; side < 2; side++)
        s_vs.texts[T_HOME + side] = attach(S_STRIP, side);
    s_vs.texts[T_TITLE] = attach(S_STRIP, SLOT_TITLE);
    for (int32_t p = 0; p < FE_VS_ROWS; p++)
        s_vs.texts[T_ROW + p] = attach(S_ROWS, p);
    feSetHelpBarKind(0);
    for (int32_t side = 0; side < 2; side++) {
        feSetTeamNameText(matchSetup.teamId[side], s_vs.texts[T_HOME + side]);
        uiwTextAlignH(s_vs.texts[T_HOME + side], uint8_t(TXT_ALIGN_CENTRE | TXT_ALIGN_FIT));
    }
    rowTexts();
    competitionTitle();
    competitionPicture();
    feIconSlotCreate(ARROW_LEFT, ARROW_LEFT);
    feIconSlotCreate(ARROW_RIGHT, ARROW_RIGHT);
    emblems();
    vs().redraw |= 3;
    vs().built = 1;
}

void feVsScreenDestroy()
{
    feQuestionClose();
    feVsQuestionsForget();
    feIconSlotFree(ARROW_LEFT);
    feIconSlotFree(ARROW_RIGHT);
    emblemsFree();
    if (s_vs.picture)
        uiGroupDestroy(s_vs.picture);
    for (UiSprite *&sp : s_vs.sprites)
        sp = sp ? uiwSpriteFree(sp) : nullptr;
    // The background goes with the screen (it lives in the line-up scene's
    // memory, which the scene frees after the menu), but for a row's option
    // screen, which covers it and builds the screen again over it.
    if (vs().subStep != FE_VS_SUB_ACTION || vs().list[0] == FE_VS_TEAM_PLAN)
        feBackgroundRelease();
    s_vs = VsSprites{{}, {}, {NONE, NONE}, 0, 0, nullptr};
    vs().built = 0;
}

void feVsScreenUpdate()
{
    if (!s_vs.sprites[S_ROWS])
        return;
    int32_t row = vs().list[0] % FE_VS_ROWS;
    bool option = row == FE_VS_SHORT_LOADING;
    colour(s_vs.texts[T_OPTION], option ? COLOUR_CURRENT : COLOUR_ROW);
    arrows(option);
    for (int32_t p = 0; p < shownRows(); p++)
        colour(s_vs.texts[T_ROW + p], COLOUR_ROW);
    if (vs().noHuman)
        colour(s_vs.texts[T_ROW + feVsRowPlace(FE_VS_TEAM_PLAN)], COLOUR_GREY);
    colour(s_vs.texts[T_ROW + feVsRowPlace(row)], COLOUR_CURRENT);
    placeBars(feVsRowPlace(row));
    feTicker(int32_t(kRowHelp[row]));
}

void feVsOptionText()
{
    const uint8_t *o = optGameOptions();
    uiwTextSetMsgFit(s_vs.texts[T_OPTION], o && o[SHORT_LOADING_OPTION] ? kOptionOn : kOptionOff);
}

void feVsCursorPulse()
{
    uint8_t pulse[4];
    uiGetPulseColor(pulse);
    uiwSpriteColor(s_vs.sprites[S_BAR], pulse);
    uiwSpriteColor(s_vs.sprites[S_EDGE], pulse);
}

// The line-up scene loads the in-match menus' texts while the menu may
// already be up: the rows are written again once the texts are in.
int32_t feVsScreenTextsArrived()
{
    if (!s_vs.sprites[S_ROWS] || s_vs.textsIn || !uiMsgGetText(kRowsFull[FE_VS_KICK_OFF]))
        return 0;
    rowTexts();
    competitionTitle();
    return 1;
}

UiSpriteAttach *feVsScreenText(int32_t i) { return i >= 0 && i < TEXTS ? s_vs.texts[i] : nullptr; }

UiSprite *feVsScreenSprite(int32_t i) { return i >= 0 && i < SPRITES ? s_vs.sprites[i] : nullptr; }
