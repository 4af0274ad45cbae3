// The setting list's screen objects: its sprites, label and value texts,
// the clip that cuts the scrolling body, the scroll bar, the arrows, the
// long-name box and the stadium preview.
#include "prg/frontend/fe_list.h"

#include <cstdio>
#include <initializer_list>

#include "prg/data/option_data.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_resource.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/fe_settings.h"
#include "prg/match/core/records.h"
#include "prg/ui/core/col_colour.h"
#include "prg/ui/screen/conv_uiw.h"
#include "prg/ui/screen/scr_clip.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/text/txt_object.h"
#include "core/heap.h"
#include "shell/shell_modes.h"

namespace {

// Builds, fills and frees the sprites and texts that show a SettingList. feListBuild creates them
// from a layout chosen by mode, and the refresh functions then set labels, values, colours and
// arrows. Positions come from shownRow, the cursor's place among the 14 visible rows, used both as
// a sprite frame and as an offset into box numbers. Label and value texts hang on the body sprite
// and scroll with it, while the bars and arrows follow the cursor by frame or box. The list's rows
// and rowCount must be filled before the build.
enum : int32_t {
    LIST_LAYOUT_FRONT_END = 0x101e0,   // member 0 of the language pack
    LIST_LAYOUT_OTHER = 0x101d1,
    SPRITE_BODY = 0,
    SPRITE_ARROWS = 1,                 // boxes 0-13 the values' places, 14-27 the boxed right arrow, 33-46 the long name's left
    SPRITE_BAR = 2,
    SPRITE_BAR_PULSE = 3,
    SPRITE_FRAME = 5,
    SPRITE_CLIP = 6,
    SPRITE_LONG_BOX = 7,
    SPRITE_LONG_BAR = 10,
    SPRITE_LONG_BAR_PULSE = 11,
    ANIM_BAR_CAREER = 8,               // the career's cursor bars (animations 8 and 9)
    ANIM_PREVIEW = 4,
    BOX_CLIP = 29,
    BOX_CLIP_END = 30,
    BOX_SCROLL = 31,
    BOX_PREVIEW = 28,
    BOX_BOXED_ARROW = 14,
    BOX_LONG_ARROW = 33,
    LABEL_ALIGN = 18,
    VALUE_ALIGN = 16,
    ICON_LEFT = 0,
    ICON_RIGHT = 1,
    COLOUR_NORMAL = 2,
    COLOUR_CURRENT = 3,
    COLOUR_LOCKED = 4,
    PLAY_STOPPED = 0,
    LANGUAGES_INDEXED = 5,
    MSG_RANDOM = 0x200b4,
    TITLE = 0x2008d,
    HELP_PRESET = 2,
};
constexpr float kBoxWidth = 204.0f;
constexpr float kLongNameWidth = 184.0f;
constexpr float kThumbShorter = 10.0f;

// A list drawn for each match type: the sprites' frame and the row that
// carries a long name (-1 none).
int32_t typeFrame(uint32_t type)
{
    switch (type) {
    case 1: return 1;
    case 2: return 2;
    case FE_MATCH_TYPE_CAREER: return 3;
    case FE_MATCH_TYPE_TRAINING: return 4;
    default: return 0;
    }
}

// These rows must match the ones where valueByType shows a name: the competition name in row 3 for
// type 1, the stadium in row 10 or 12 for the others.
int32_t longNameRow(uint32_t type)
{
    switch (type) {
    case 0:
    case FE_MATCH_TYPE_SHOOTOUT: return 12;
    case 1: return 3;
    case FE_MATCH_TYPE_TRAINING: return 10;
    default: return -1;
    }
}

int32_t panelOfType(uint32_t type)
{
    switch (type) {
    case 0: return FE_PANEL_MATCH_SETTINGS;
    case 1: return FE_PANEL_LEAGUE;
    case 2: return FE_PANEL_CUP;
    case FE_MATCH_TYPE_CAREER: return FE_PANEL_CAREER;
    case FE_MATCH_TYPE_TRAINING: return FE_PANEL_TRAINING;
    default: return -1;
    }
}

bool hasPreview(uint32_t type) { return type == 0 || type == FE_MATCH_TYPE_TRAINING || type == FE_MATCH_TYPE_SHOOTOUT; }

// The career's points of a competition class.
int32_t classPoints(int32_t cls)
{
    static const int32_t points[5] = {5000, 8000, 12000, 30000, 50000};
    return cls >= 0 && cls < 5 ? points[cls] : 10000;
}

UiSprite *sprite(const SettingList *list, int32_t n) { return list->sprites ? list->sprites[n] : nullptr; }
UiSpriteAttach *text(const SettingList *list, int32_t n) { return list->texts ? list->texts[n] : nullptr; }

UiText *textObject(const SettingList *list, int32_t n)
{
    UiSpriteAttach *a = text(list, n);
    return a ? uiSpriteAttachGetText(a) : nullptr;
}

float textWidth(const SettingList *list, int32_t n)
{
    UiText *t = textObject(list, n);
    // A missing text counts as width 0, so it is never treated as too long.
    return t ? uiTextGetWidth(t) : 0.0f;
}

// Cursor 16 with top row 3 gives 13, the last place. The result is 0-13 only while the scroll
// keeps the cursor on screen, and callers use it unchecked.
int32_t shownRow(const SettingList *list) { return list->cursor - int32_t(list->firstVisible); }

UiSprite *newSprite(UiLayout *layout, int32_t anim, int32_t frame, uint8_t play, uint8_t visible)
{
    return uiwSpriteNew(layout, anim, frame, play, 0, visible);
}

void showText(SettingList *list, int32_t n, const char *s)
{
    uiwTextSet(text(list, n), s);
    uiwTextShow(text(list, n), 1);
}

void showMsg(SettingList *list, int32_t n, uint32_t msg)
{
    uiwTextSetMsgFit(text(list, n), msg);
    uiwTextShow(text(list, n), 1);
}

void showNumber(SettingList *list, int32_t n, const char *format, int32_t a, int32_t b)
{
    char s[32];
    std::snprintf(s, sizeof s, format, a, b);
    showText(list, n, s);
}

void showStadium(SettingList *list, int32_t n, int32_t entry)
{
    const char *name = feStadiumName(feStadiumOfEntry(entry));
    if (name)
        showText(list, n, name);
    else
        showMsg(list, n, MSG_RANDOM);
}

// A value shown without a value table, by match type.
void valueByType(SettingList *list, int32_t row)
{
    const SettingRow &r = list->rows[row];
    int32_t n = FE_LIST_VALUE_TEXT + row, v = r.working;
    switch (gameSettings.matchType) {
    case 1:
        if (row == 3) {
            const char *name = optCompetitionUserName(v);
            showText(list, n, name ? name : "");
        } else if (row == 8) {
            showNumber(list, n, "%d", v, 0);
        } else if (row == 9) {
            // Users out of the teams in row 8, such as 3/20.
            showNumber(list, n, "%d/%d", v, list->rows[8].working);
        }
        return;
    case 2:
        if (row == 8)
            showNumber(list, n, "%d/%d", v, list->rows[7].working);
        else
            showNumber(list, n, "%d", v, 0);
        return;
    case FE_MATCH_TYPE_CAREER:
        if (row == 1)
            showNumber(list, FE_LIST_VALUE_TEXT + 1, "%d", classPoints(v), 0);
        return;
    case FE_MATCH_TYPE_TRAINING:
        if (row == 10)
            showStadium(list, n, v);
        else if (row == 5)
            showNumber(list, FE_LIST_VALUE_TEXT + 5, "%d", v, 0);
        return;
    default:
        // Row 14's highest value is the random choice, so only lower values are looked up as
        // referee numbers.
        if (row == 12)
            showStadium(list, n, v);
        else if (row == 14)
            showMsg(list, n, r.working == r.workingMaximum ? uint32_t(MSG_RANDOM) : feRefereeNameMsg(v));
        return;
    }
}

// The long name of the cursor row, null when the row has none.
const char *longName(const SettingList *list)
{
    int32_t row = list->cursor;
    uint32_t type = gameSettings.matchType;
    if (row != longNameRow(type))
        return nullptr;
    if (type == 1)
        return optCompetitionUserName(list->rows[row].working);
    return feStadiumName(feStadiumOfEntry(list->rows[row].working));
}

void showLongParts(SettingList *list, bool on)
{
    // The short and long sets exclude each other: the ordinary bars hide whenever the long box and
    // its bars show.
    uiwShow(sprite(list, SPRITE_BAR), on ? 0 : 1);
    uiwShow(sprite(list, SPRITE_BAR_PULSE), on ? 0 : 1);
    uiwShow(sprite(list, SPRITE_LONG_BOX), on ? 1 : 0);
    uiwShow(sprite(list, SPRITE_LONG_BAR), on ? 1 : 0);
    uiwShow(sprite(list, SPRITE_LONG_BAR_PULSE), on ? 1 : 0);
    uiwTextShow(text(list, FE_LIST_LONG_TEXT), on ? 1 : 0);
}

void attachTexts(SettingList *list)
{
    // Runs to 20 inclusive: 21 labels take indexes 0-20, 21 values take 21-41 and the long text
    // takes 42, which fills FE_LIST_TEXTS.
    for (int32_t i = 0; i <= FE_LIST_ROWS; i++) {
        UiSpriteAttach *label = uiSpriteAttachText(sprite(list, SPRITE_BODY), FE_LIST_LABEL_TEXT + i, "");
        uiwTextAlignH(label, LABEL_ALIGN);
        list->texts[FE_LIST_LABEL_TEXT + i] = label;
        list->texts[FE_LIST_VALUE_TEXT + i] = uiSpriteAttachText(sprite(list, SPRITE_BODY), FE_LIST_VALUE_TEXT + i, "");
    }
    // Attached to the box, not the body, so it does not scroll with the rows.
    UiSpriteAttach *longText = uiSpriteAttachText(sprite(list, SPRITE_LONG_BOX), FE_LIST_LONG_TEXT, "");
    uiwTextColor(longText, uiwColorValue(COLOUR_CURRENT));
    uiwTextShow(longText, 0);
    list->texts[FE_LIST_LONG_TEXT] = longText;
}

void scrollBarCreate(SettingList *list)
{
    // Fourteen rows or fewer need no bar, and the scrollBar flag is then not set, so feListDestroy
    // leaves the shared bar alone.
    if (list->rowCount <= float(FE_LIST_SHOWN))
        return;
    float box[4] = {0, 0, 0, 0};
    uiwBoxRect(sprite(list, SPRITE_CLIP), box, BOX_SCROLL);
    float depth = uiSpriteGetBoxDepth(sprite(list, SPRITE_CLIP), BOX_SCROLL);
    // The thumb takes the shown share of the track less 10: a track of 300 with 20 rows gives 300
    // * 14 / 20 - 10 = 200.
    feScrollBarCreate(box[0], box[1], depth, 0, box[3], box[3] * float(FE_LIST_SHOWN) / list->rowCount - kThumbShorter);
    list->scrollBar = 1;
}

}  // namespace

uint32_t feListLayout()
{
    return sysModeGet(0) == SYS_MODE_SELECT ? feLanguageId(LIST_LAYOUT_FRONT_END) : uint32_t(LIST_LAYOUT_OTHER);
}

void feListBuild(const uint32_t *labels, SettingList *list)
{
    UiLayout *layout = uiwLayoutFind(feListLayout());
    uint32_t type = gameSettings.matchType;
    // Overwrites both pointers, so a list that is already built must be destroyed first.
    uiwCalloc(reinterpret_cast<void **>(&list->sprites), FE_LIST_SPRITES, sizeof(UiSprite *));
    uiwCalloc(reinterpret_cast<void **>(&list->texts), FE_LIST_TEXTS, sizeof(UiSpriteAttach *));
    // On failure the list ends with null arrays; the label, colour and value functions return at
    // once when they find the texts array null.
    if (!layout || !list->sprites || !list->texts) {
        feListDestroy(list);
        return;
    }
    int32_t f = typeFrame(type);
    // The pulsing bar is the animation after the plain one: 2 and 3, or 8 and 9 in the career. The
    // slots in the sprite array stay 2 and 3, so the other functions need not tell the two cases
    // apart.
    int32_t bars = type == FE_MATCH_TYPE_CAREER ? ANIM_BAR_CAREER : SPRITE_BAR;
    UiSprite **s = list->sprites;
    s[SPRITE_BODY] = newSprite(layout, SPRITE_BODY, f, PLAY_STOPPED, 1);
    s[SPRITE_ARROWS] = newSprite(layout, SPRITE_ARROWS, f, PLAY_STOPPED, 1);
    s[SPRITE_FRAME] = newSprite(layout, SPRITE_FRAME, f, PLAY_STOPPED, 1);
    s[SPRITE_BAR] = newSprite(layout, bars, 0, PLAY_STOPPED, 1);
    s[SPRITE_BAR_PULSE] = newSprite(layout, bars + 1, 0, PLAY_STOPPED, 1);
    s[SPRITE_LONG_BAR] = newSprite(layout, SPRITE_LONG_BAR, 0, PLAY_STOPPED, 0);
    s[SPRITE_LONG_BAR_PULSE] = newSprite(layout, SPRITE_LONG_BAR_PULSE, 0, PLAY_STOPPED, 0);
    s[SPRITE_CLIP] = newSprite(layout, SPRITE_CLIP, 0, UI_SPRITE_PLAYING, 1);
    s[SPRITE_LONG_BOX] = newSprite(layout, SPRITE_LONG_BOX, 0, PLAY_STOPPED, 0);
    uiwSpriteColorMode(s[SPRITE_BAR_PULSE], 1);
    uiwSpriteColorMode(s[SPRITE_LONG_BAR_PULSE], 1);
    // The sprites have to exist by now: the texts attach to the body and the long box, and the
    // clip and scroll bar read boxes of the clip sprite.
    attachTexts(list);
    list->clip = uiClipFromSpriteBox(s[SPRITE_CLIP], SPRITE_CLIP, BOX_CLIP, BOX_CLIP_END);
    scrollBarCreate(list);
    feIconSlotCreate(ICON_LEFT, 0);
    feIconSlotCreate(ICON_RIGHT, 1);
    feListLabels(labels, list);
    if (sysModeGet(0) == SYS_MODE_SELECT)
        feListPreview(s, list, 0, FE_PREVIEW_CREATE, 0);
    feSetHeaderForMode(TITLE);
    feSetHelpBarKind(HELP_PRESET);
    g_feRedrawBits = feAddBits(g_feRedrawBits, 4);
    g_feRedrawBits = feAddBits(g_feRedrawBits, 2);
    g_feRedrawBits = feAddBits(g_feRedrawBits, 1);
    if (int32_t panel = panelOfType(type); panel >= 0)
        fePanelUpdate(panel);
    feListFitValues(list);
}

// Does not free the stadium preview: the owner has to send FE_PREVIEW_DESTROY as well. The sprites
// go before the array that holds their pointers, and the shared scroll bar is released only if
// this list created it.
void feListDestroy(SettingList *list)
{
    if (list->clip)
        uiClipFree(list->clip);
    list->clip = nullptr;
    if (list->sprites)
        for (int32_t i = 0; i < FE_LIST_SPRITES; i++)
            list->sprites[i] = uiwSpriteFree(list->sprites[i]);   // with their texts
    memFree(list->sprites);
    memFree(list->texts);
    list->sprites = nullptr;
    list->texts = nullptr;
    if (list->scrollBar)
        feScrollBarDestroy();
    list->scrollBar = 0;
    feTicker(0);
    feIconSlotFree(ICON_LEFT);
    feIconSlotFree(ICON_RIGHT);
}

void feListLabels(const uint32_t *labels, SettingList *list)
{
    if (!list->texts)
        return;
    // All labels are hidden first so that a row no longer visible loses its old label. The second
    // loop starts at 1, which leaves the heading row without one.
    for (int32_t i = 0; i < FE_LIST_ROWS; i++)
        uiwTextShow(text(list, FE_LIST_LABEL_TEXT + i), 0);
    for (int32_t i = 1; i < FE_LIST_ROWS; i++)
        if (list->rows[i].visible)
            showMsg(list, FE_LIST_LABEL_TEXT + i, labels[i]);
}

void feListColours(SettingList *list)
{
    if (!list->texts)
        return;
    for (int32_t i = 0; i < FE_LIST_ROWS; i++) {
        const SettingRow &r = list->rows[i];
        int32_t colour = i == list->cursor ? COLOUR_CURRENT : COLOUR_NORMAL;
        // Locked wins over the cursor colour, so a locked row stays grey even with the cursor on
        // it.
        if (r.visible && r.locked)
            colour = COLOUR_LOCKED;
        uiwTextColor(text(list, FE_LIST_LABEL_TEXT + i), uiwColorValue(colour));
        if (r.visible)
            uiwTextColor(text(list, FE_LIST_VALUE_TEXT + i), uiwColorValue(colour));
    }
}

void feListRefreshMarks(SettingList *list)
{
    // The bars have a frame for each place on screen, so this must run again after the cursor or
    // the top row has changed.
    for (int32_t n : {SPRITE_BAR, SPRITE_BAR_PULSE, SPRITE_LONG_BAR, SPRITE_LONG_BAR_PULSE})
        uiwSetFrame(sprite(list, n), shownRow(list));
    feListColours(list);
}

void feListArrows(SettingList *list)
{
    int32_t row = list->cursor;
    if (row < 0 || row >= FE_LIST_ROWS)
        return;
    const SettingRow &r = list->rows[row];
    // The arrows are placed first and hidden afterwards, so a hide below has the last word.
    if (r.visible)
        feIconSlotsAroundText(ICON_LEFT, ICON_RIGHT, sprite(list, SPRITE_ARROWS), shownRow(list),
                              text(list, FE_LIST_VALUE_TEXT + row), 0);
    // A row that wraps keeps both arrows at its bounds, as a step from there still changes the
    // value.
    if (!r.wrap) {
        if (r.working <= r.workingMinimum)
            feIconSlotShow(ICON_LEFT, 0);
        if (r.working >= r.workingMaximum)
            feIconSlotShow(ICON_RIGHT, 0);
    }
    if (r.locked || row == 0) {
        feIconSlotShow(ICON_LEFT, 0);
        feIconSlotShow(ICON_RIGHT, 0);
    }
}

void feListArrowsBlink()
{
    // A hidden arrow keeps the other's animation, so both blink together.
    if (!feIconSlotVisible(ICON_LEFT))
        feIconSlotCopyFrame(ICON_LEFT, ICON_RIGHT);
    if (!feIconSlotVisible(ICON_RIGHT))
        feIconSlotCopyFrame(ICON_RIGHT, ICON_LEFT);
}

void feListFrameEnd(SettingList *list)
{
    if (list->sprites) {
        uint8_t pulse[4];
        uiGetPulseColor(pulse);
        uiwSpriteColor(list->sprites[SPRITE_BAR_PULSE], pulse);
        uiwSpriteColor(list->sprites[SPRITE_LONG_BAR_PULSE], pulse);
    }
    feListScroll(list);
    feListArrowsBlink();
}

void feListValueTexts(const FeListValueTable *tables, SettingList *list)
{
    if (!list->texts)
        return;
    // Hiding the texts first clears the values of rows that are no longer visible or that
    // valueByType has no text for.
    for (int32_t i = 0; i < FE_LIST_ROWS; i++)
        uiwTextShow(text(list, FE_LIST_VALUE_TEXT + i), 0);
    for (int32_t j = 0; j < FE_LIST_ROWS; j++) {
        const SettingRow &r = list->rows[j];
        if (!r.visible)
            continue;
        // The working value is used as an index without a check, so a table needs an entry for
        // every value between the row's working bounds.
        if (tables && tables[j])
            showMsg(list, FE_LIST_VALUE_TEXT + j, tables[j][r.working]);
        else
            valueByType(list, j);
    }
    feListColours(list);
    feListFitValues(list);
}

void feListFitValues(SettingList *list)
{
    if (!list->texts)
        return;
    int32_t longRow = longNameRow(gameSettings.matchType);
    bool cursorBoxed = false;
    // Stops before the long-name row, which feListLongName handles, and so leaves the rows below
    // it unfitted too; for type 1 only rows 0-2 are looked at. Without such a row (-1) all twenty
    // are.
    for (int32_t j = 0; j < FE_LIST_ROWS && (longRow < 0 || j < longRow); j++) {
        UiText *t = textObject(list, FE_LIST_VALUE_TEXT + j);
        if (!t || uiTextGetWidth(t) <= kBoxWidth)
            continue;
        uiwTextSetBox(text(list, FE_LIST_VALUE_TEXT + j), kBoxWidth, uiTextGetHeight(t));
        uiwTextAlignH(text(list, FE_LIST_VALUE_TEXT + j), VALUE_ALIGN);
        cursorBoxed = cursorBoxed || j == list->cursor;
    }
    // Only the right arrow moves, to the box for the cursor's place: place 5 uses box 19.
    if (cursorBoxed)
        feIconSlotPlaceAtBox(ICON_RIGHT, sprite(list, SPRITE_ARROWS), BOX_BOXED_ARROW + shownRow(list));
    if (list->cursor == 0) {
        feIconSlotShow(ICON_LEFT, 0);
        feIconSlotShow(ICON_RIGHT, 0);
    }
}

void feListLongName(SettingList *list)
{
    if (!list->texts)
        return;
    const char *name = longName(list);
    // The width is that of the value text already set, so feListValueTexts has to run first. At
    // 184 or less the ordinary bars come back.
    if (!name || textWidth(list, FE_LIST_VALUE_TEXT + list->cursor) <= kLongNameWidth) {
        showLongParts(list, false);
        return;
    }
    uiwTextSet(text(list, FE_LIST_LONG_TEXT), name);
    showLongParts(list, true);
    uiwSetFrame(sprite(list, SPRITE_LONG_BOX), shownRow(list));
    // The box numbers run parallel to the place on screen: place 5 uses box 38 for the left arrow
    // and 19 for the right.
    feIconSlotPlaceAtBox(ICON_LEFT, sprite(list, SPRITE_ARROWS), BOX_LONG_ARROW + shownRow(list));
    feIconSlotPlaceAtBox(ICON_RIGHT, sprite(list, SPRITE_ARROWS), BOX_BOXED_ARROW + shownRow(list));
}

void feListPreview(UiSprite **sprites, SettingList *list, int32_t entry, int32_t command, int32_t frame)
{
    (void)sprites;
    // Applies to every command, destroy included, so the preview must be destroyed while matchType
    // is still one of these types.
    if (!hasPreview(gameSettings.matchType))
        return;
    FeListPreview &p = list->preview;
    switch (command) {
    case FE_PREVIEW_CREATE: {
        if (p.group)
            return;
        p.group = uiGroupCreate();
        p.group->kind = UI_GROUP_TEXTURED;
        p.quad = uiGroupAddQuad(p.group);
        p.sprite = newSprite(uiwLayoutFind(feListLayout()), ANIM_PREVIEW, 0, PLAY_STOPPED, 0);
        uiGroupSetVisible(p.group, 0);
        return;
    }
    case FE_PREVIEW_SHOW: {
        if (!p.group || entry < 0 || entry >= FE_STADIUM_ENTRIES)
            return;
        // The frame is set before the box is read, so that the picture's place and depth belong to
        // that frame.
        uiwSetFrame(p.sprite, frame);
        uiwShow(p.sprite, 1);
        float box[4] = {0, 0, 0, 0};
        uiwBoxRect(p.sprite, box, BOX_PREVIEW);
        uiGroupSetDepth(p.group, uiSpriteGetBoxDepth(p.sprite, BOX_PREVIEW));
        uiQuadSetTexture(p.quad, uiTexFind(g_feStadiums[entry].texture));   // whole picture
        uiQuadSetRect(p.quad, box[0], box[1], box[2], box[3]);
        uiQuadSetVisible(p.quad, 1);
        uiGroupSetVisible(p.group, 1);
        return;
    }
    case FE_PREVIEW_HIDE:
        // Hiding keeps the objects, so the next show needs no create.
        if (p.group)
            uiGroupSetVisible(p.group, 0);
        uiwShow(p.sprite, 0);
        return;
    // Takes FE_PREVIEW_DESTROY and any unlisted command. Clearing the struct lets a later create
    // start anew, since create tests the group pointer.
    default:
        if (p.group)
            uiGroupDestroy(p.group);
        p.sprite = uiwSpriteFree(p.sprite);
        p = FeListPreview{};
        return;
    }
}
