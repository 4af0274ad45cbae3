// The command list's display menu (see mf_display_menu.h).
#include "prg/matchflow/mf_display_menu.h"

#include "core/heap.h"
#include "prg/data/option_data.h"
#include "prg/hud/hud.h"
#include "prg/hud/hud_flow.h"
#include "prg/hud/hud_overlays.h"
#include "prg/match/core/records.h"
#include "prg/match/services/svc_net.h"
#include "prg/matchflow/mf_cmdlist.h"
#include "prg/matchflow/mf_menus.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/matchflow/mf_pause_pending.h"
#include "prg/matchflow/mf_pending.h"
#include "prg/ui/core/bind_input.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "snd/snd.h"

namespace {

// Shows a list of display settings over the command list and changes them live, so the effect is
// there before the user decides. mflDisplayMenuOpen picks a variant of the list from the game
// type, notes the starting values, binds the buttons and builds the sprites and texts. The
// handlers then alter a value and call draw to refresh the rows; back writes the starting values
// again, while decide stores the HUD options. Both only set the done flag, which the step task
// polls, and finish later frees the menu. There is one menu at a time, held in s_menu, which most
// helpers here read without a check.
enum : int32_t {
    ANIM_PANEL = 6,
    ANIM_ARROW = 7,
    ANIM_BAND = 9,
    SLOT_TITLE = 0,
    SLOT_FIRST_CAPTION = 1,
    SLOT_FIRST_VALUE = 7,
    BOX_FIRST_ROW = 20,
    BOX_FIRST_LEFT = 30,
    BOX_FIRST_RIGHT = 40,
    SPRITE_PANEL = 0,
    SPRITE_FIRST_BAND = 1,
    SPRITE_FIRST_LEFT = 7,
    SPRITE_FIRST_RIGHT = 13,
    ARROW_RIGHT = 1,
    BAND_PLAIN = 0,
    BAND_CURRENT = 1,
    PAL_CURRENT = 16,
    PAL_OTHER = 15,
    MARKER_MODES = 3,
    MARKER_STATES = 5,
    OPT_HUD_BYTE = 8,
    // The HUD option bits the rows and the marker mode read.
    BIT_MARKERS = 0,
    BIT_TEAM_NAMES = 2,
    BIT_CLOCK = 3,
    BIT_SCORE = 4,
    BIT_STATUS_ICONS = 5,
    BIT_PLACE = 6,
    BIT_PLACE_SIDE_CAMERA = 7,
    BIT_TEAM_BARS = 8,
    GAME_TRAINING = 5,
    TRAINING_KIND_LESSON_MATCH = 4,
};
constexpr MsgId MSG_ON = 0xc0016, MSG_OFF = 0xc0017;

// The rows of each variant: their count and the toggle of each row.
struct Variant {
    int32_t rows;
    int8_t toggle[MFL_DISPLAY_ROWS];
};
// The order follows the numbers mflDisplayMenuVariant returns, and the panel sprite's frame is
// chosen by the same number.
const Variant kVariants[MFL_DISPLAY_VARIANTS] = {
    {6, {0, 1, 2, 3, 4, 5}},
    {4, {0, 1, 2, 8, 0, 0}},
    {4, {0, 1, 6, 7, 0, 0}},
    {2, {0, 1, 0, 0, 0, 0}},
};

// Row 0's value by the marker state (0 off, 1 and 2 the places, 3 and 4
// the places with a camera kind of 9-11), and each toggle's caption.
const MsgId kMarkerCaptions[MARKER_STATES] = {0xf000f, 0xf0003, 0xf0004, 0xf0007, 0xf0005};
const MsgId kMarkerRowCaption = 0xf0001;
// Indexed by toggle. Entry 0 is unused because the marker row has its own caption, and toggles 5
// and 8 share one caption as they share one option bit.
const MsgId kToggleCaptions[9] = {0, 0xf0002, 0xf0009, 0xf000a, 0xf000b, 0xf000c, 0xf000d, 0xf000e, 0xf000c};

DisplayMenu *s_menu;

UiSprite *sprite(int32_t n) { return mflMenuSprite(&s_menu->sprites, n); }

}  // namespace

// The title, six captions, six values, six row boxes, six row bands, six
// left and six right arrows.
const MenuElementDesc *mflDisplayRowsLayout()
{
    static MenuElementDesc d[MFL_DISPLAY_ELEMENTS];
    static bool made;
    if (!made) {
        int32_t n = 0;
        d[n++] = {ANIM_PANEL, MFL_EL_TEXT_WHITE, SLOT_TITLE};
        for (int32_t r = 0; r < MFL_DISPLAY_ROWS; r++)
            d[n++] = {ANIM_PANEL, MFL_EL_TEXT, int16_t(SLOT_FIRST_CAPTION + r)};
        for (int32_t r = 0; r < MFL_DISPLAY_ROWS; r++)
            d[n++] = {ANIM_PANEL, MFL_EL_TEXT, int16_t(SLOT_FIRST_VALUE + r)};
        for (int32_t r = 0; r < MFL_DISPLAY_ROWS; r++)
            d[n++] = {ANIM_PANEL, MFL_EL_BOX, int16_t(BOX_FIRST_ROW + r)};
        // The bands first: the arrows are drawn over them.
        for (int32_t r = 0; r < MFL_DISPLAY_ROWS; r++)
            d[n++] = {ANIM_BAND, MFL_EL_SPRITE, int16_t(BOX_FIRST_ROW + r)};
        for (int32_t r = 0; r < MFL_DISPLAY_ROWS; r++)
            d[n++] = {ANIM_ARROW, MFL_EL_SPRITE, int16_t(BOX_FIRST_LEFT + r)};
        for (int32_t r = 0; r < MFL_DISPLAY_ROWS; r++)
            d[n++] = {ANIM_ARROW, MFL_EL_SPRITE, int16_t(BOX_FIRST_RIGHT + r)};
        made = true;
    }
    return d;
}

namespace {

bool sideCamera() { return mflCameraKind9To11() != 0; }

// Reads a row in one common form, 0 or 1 for a toggle and 0 to 2 for the marker row, so that
// opening can save the values and back can restore them through rowValueSet.
int32_t rowValue(int32_t row)
{
    int32_t toggle = mflDisplayRowToggle(s_menu->variant, row);
    return toggle ? mflDisplayToggleGet(toggle) : mflMarkerModeGet();
}

void rowValueSet(int32_t row, int32_t v)
{
    int32_t toggle = mflDisplayRowToggle(s_menu->variant, row);
    if (toggle)
        mflDisplayToggleSet(toggle, v);
    else
        mflMarkerModeSet(v);
}

// Refreshes the whole menu from the current settings instead of tracking what changed. All six
// rows exist in the layout, so those beyond the variant's count must be hidden here.
void draw()
{
    DisplayMenu &m = *s_menu;
    uiSpriteGoToFrame(sprite(SPRITE_PANEL), int16_t(m.variant));
    for (int32_t r = 0; r < MFL_DISPLAY_ROWS; r++) {
        MenuTextSlot *caption = &m.slots[SLOT_FIRST_CAPTION + r];
        MenuTextSlot *value = &m.slots[SLOT_FIRST_VALUE + r];
        bool present = r < m.rowCount, current = r == m.row;
        mflMenuTextShow(caption, present ? 1 : 0);
        mflMenuTextShow(value, present ? 1 : 0);
        uiSpriteSetVisible(sprite(SPRITE_FIRST_LEFT + r), uint8_t(present && current));
        uiSpriteSetVisible(sprite(SPRITE_FIRST_RIGHT + r), uint8_t(present && current));
        uiSpriteSetVisible(sprite(SPRITE_FIRST_BAND + r), uint8_t(present));
        uiSpriteGoToFrame(sprite(SPRITE_FIRST_BAND + r), int16_t(current ? BAND_CURRENT : BAND_PLAIN));
        // An absent row has no toggle of its own: the lookup would answer 0 and treat it as a
        // second marker row.
        if (!present)
            continue;
        int32_t toggle = mflDisplayRowToggle(m.variant, r);
        if (toggle) {
            mflMenuTextSetMsg(caption, kToggleCaptions[toggle]);
            mflMenuTextSetMsg(value, mflDisplayToggleGet(toggle) ? MSG_ON : MSG_OFF);
        } else {
            int32_t mode = mflMarkerModeGet();
            mflMenuTextSetMsg(caption, kMarkerRowCaption);
            // Modes 1 and 2 use captions 1 and 2, or 3 and 4 with a side camera; off is caption 0
            // for both, so the offset must not be added to it.
            mflMenuTextSetMsg(value, kMarkerCaptions[mode == 0 ? 0 : mode + (sideCamera() ? 2 : 0)]);
        }
        mflMenuTextSetColor(caption, current ? PAL_CURRENT : PAL_OTHER);
        mflMenuTextSetColor(value, current ? PAL_CURRENT : PAL_OTHER);
    }
}

// Runs inside a button callback, so the menu is not freed here. The pressed button's binding is
// kept from the table unbind and removed by the return value instead.
int32_t end(int32_t id, CueCode cue)
{
    DisplayMenu &m = *s_menu;
    mflMenuUnbindTable(m.handles, MFL_DISPLAY_HANDLERS, id);
    // Leaves nothing for the second unbind in finish to remove.
    for (int32_t &h : m.handles)
        h = -1;
    m.done = 1;
    sndPlay(cue);
    return UI_BIND_UNBIND_STOP;
}

int32_t onDecide(int32_t, int32_t, int32_t, int32_t id)
{
    // The settings themselves are already in force; this only copies them to the option data,
    // which is left alone during a network match.
    if (!mtNet.isActive())
        if (uint8_t *d = optDisplayOptions())
            d[OPT_HUD_BYTE] = gameSettings.hudOptionBits[0];
    return end(id, SD_DECIDE);
}

int32_t onBack(int32_t, int32_t, int32_t, int32_t id)
{
    // Goes through the variant's own rows, so settings that this menu did not show are not
    // written.
    for (int32_t r = 0; r < s_menu->rowCount; r++)
        rowValueSet(r, s_menu->start[r]);
    return end(id, SD_CANCEL);
}

int32_t markerStep(int32_t d)
{
    // Adding the mode count keeps the remainder from going negative: left from mode 0 gives (0 - 1
    // + 3) % 3 = 2.
    mflMarkerModeSet((mflMarkerModeGet() + d + MARKER_MODES) % MARKER_MODES);
    sndPlay(SD_SELECT_02);
    draw();
    return UI_BIND_CONSUME;
}

int32_t onMarkerLeft(int32_t, int32_t, int32_t, int32_t) { return markerStep(-1); }
int32_t onMarkerRight(int32_t, int32_t, int32_t, int32_t) { return markerStep(1); }

// Serves left and right alike, since a setting with two values flips either way.
int32_t onToggle(int32_t, int32_t, int32_t, int32_t)
{
    int32_t toggle = mflDisplayRowToggle(s_menu->variant, s_menu->row);
    mflDisplayToggleSet(toggle, !mflDisplayToggleGet(toggle));
    sndPlay(SD_SELECT_02);
    draw();
    return UI_BIND_CONSUME;
}

// Left and right take the current row's handlers.
void bindSides()
{
    DisplayMenu &m = *s_menu;
    // Relies on left and right being neighbouring slots of the table. It runs on opening and from
    // up and down, not from a left or right press, so it does not unbind the button being handled.
    mflMenuUnbindTable(&m.handles[MFL_BTN_LEFT], 2, -1);
    bool marker = mflDisplayRowToggle(m.variant, m.row) == 0;
    const MflMenuHandler handlers[MFL_DISPLAY_HANDLERS] = {
        nullptr, nullptr, nullptr, nullptr, marker ? onMarkerLeft : onToggle, marker ? onMarkerRight : onToggle};
    // A separate table, because only two of its entries are wanted: binding straight into the
    // menu's own would disturb the handles of the other four buttons.
    int32_t handles[MFL_DISPLAY_HANDLERS];
    mflMenuBindTable(m.controller, handles, handlers, MFL_DISPLAY_HANDLERS);
    m.handles[MFL_BTN_LEFT] = handles[MFL_BTN_LEFT];
    m.handles[MFL_BTN_RIGHT] = handles[MFL_BTN_RIGHT];
}

int32_t move(int32_t d)
{
    DisplayMenu &m = *s_menu;
    // Wraps at both ends: with 4 rows, up from row 0 gives (0 - 1 + 4) % 4 = 3. The row count is
    // at least 2, so the division is defined.
    m.row = (m.row + d + m.rowCount) % m.rowCount;
    // The new row may be of the other kind, marker or toggle, so the side buttons must be bound
    // again after the row has changed.
    bindSides();
    sndPlay(SD_SELECT_01);
    draw();
    return UI_BIND_CONSUME;
}

int32_t onUp(int32_t, int32_t, int32_t, int32_t) { return move(-1); }
int32_t onDown(int32_t, int32_t, int32_t, int32_t) { return move(1); }

int32_t step(void *) { return s_menu ? s_menu->done : 1; }

// Undoes what opening did. It also serves as the way out when no task could be created, so it must
// cope with a menu that was never stepped.
void finish(void *)
{
    DisplayMenu *m = s_menu;
    if (!m)
        return;
    uiBindingsResume();
    // The sprite list points into the menu's own block, so the sprites must go before that block
    // is freed.
    mflMenuSpritesDestroy(&m->sprites);
    mflMenuUnbindTable(m->handles, MFL_DISPLAY_HANDLERS, -1);
    if (mflSubMenu == m)
        mflSubMenu = nullptr;
    memFree(m);
    s_menu = nullptr;
    // The command list is told last, when s_menu is already null and a new menu could be opened.
    mflCmdListSubMenuEnded();
    mflCmdListSetActive(0);
}

}  // namespace

DisplayMenu *mflDisplayMenu() { return s_menu; }

// The lesson match test comes before the sub-mode tests, so training kind 4 gives variant 1 even
// in sub-mode 2. A training sub-mode not named here, such as 1, falls back to variant 0.
int32_t mflDisplayMenuVariant()
{
    if (gameSettings.matchType != GAME_TRAINING)
        return 0;
    int32_t sub = trnGetSubMode();
    if (sub == 0 || gameSettings.trainingKind == TRAINING_KIND_LESSON_MATCH)
        return 1;
    if (sub == 2)
        return 2;
    return sub >= 3 && sub <= 5 ? 3 : 0;
}

int32_t mflDisplayRowToggle(int32_t variant, int32_t row)
{
    // A bad variant or row answers 0, the same as the marker row, so callers that care must check
    // the row first.
    if (variant < 0 || variant >= MFL_DISPLAY_VARIANTS || row < 0 || row >= kVariants[variant].rows)
        return 0;
    return kVariants[variant].toggle[row];
}

int32_t mflDisplayToggleGet(int32_t toggle)
{
    switch (toggle) {
    case 1: return hudOptionBit(BIT_TEAM_NAMES);
    case 2: return hudOptionBit(BIT_TEAM_BARS);
    case 3: return hudOptionBit(BIT_CLOCK);
    case 4: return hudOptionBit(BIT_SCORE);
    case 5:
    case 8: return hudOptionBit(BIT_STATUS_ICONS);
    case 6: {
        const CommandList *l = mflCmdList();
        // Any non-zero value reads as on, and a missing command list as off.
        return l && l->savedTrainingValue ? 1 : 0;
    }
    case 7: return trnRecordSecondValue() ? 1 : 0;
    default: return 0;
    }
}

void mflDisplayToggleSet(int32_t toggle, int32_t on)
{
    int32_t v = on ? 1 : 0;
    switch (toggle) {
    case 1: mflHudOptTeamNames(v); break;
    case 2: mflHudOptTeamBars(v); break;
    case 3: mflHudOptClockB(v); break;
    case 4: mflHudOptClockA(v); break;
    case 5:
    case 8: mflHudOptStatusIcons(v); break;
    case 6:
        if (CommandList *l = mflCmdList())
            l->savedTrainingValue = uint32_t(v);
        break;
    case 7: trnRecordSecondValueSet(v); break;
    default: break;
    }
}

int32_t mflMarkerModeGet()
{
    if (!hudOptionBit(BIT_MARKERS))
        return 0;
    // The place is kept in two bits, one for the side camera and one for the others, so the mode
    // can read differently after a camera change. With markers on, a clear bit is mode 1 and a set
    // bit mode 2.
    return hudOptionBit(sideCamera() ? BIT_PLACE_SIDE_CAMERA : BIT_PLACE) ? 2 : 1;
}

void mflMarkerModeSet(int32_t mode)
{
    if (mode == 0) {
        mflHudOptRadarOpaque(0);
        hudRadarSetModeHigh(sideCamera() ? 1 : 0);
        return;
    }
    mflHudOptRadarOpaque(1);
    // The place setters take 0 or 1, hence mode 1 passes 0 and mode 2 passes 1. Only the bit of
    // the current camera group is written.
    if (sideCamera())
        mflHudOptRadarModeB(mode - 1);
    else
        mflHudOptRadarModeA(mode - 1);
}

int32_t mflDisplayMenuOpen(int32_t controller, int32_t, int32_t, int32_t)
{
    // Refused while another menu is pending or open. The press is still consumed.
    if (mflPause.menuPending || s_menu || mflSubMenu) {
        sndPlay(SD_ERROR);
        return UI_BIND_CONSUME;
    }
    auto *m = static_cast<DisplayMenu *>(memCalloc(1, sizeof(DisplayMenu)));
    if (!m) {
        sndPlay(SD_ERROR);
        return UI_BIND_CONSUME;
    }
    s_menu = m;
    mflSubMenu = m;
    m->controller = controller;
    m->variant = mflDisplayMenuVariant();
    m->rowCount = kVariants[m->variant].rows;
    // Needs s_menu, the variant and the row count set first, as rowValue reads the row's toggle
    // through them.
    for (int32_t r = 0; r < m->rowCount; r++)
        m->start[r] = rowValue(r);
    mflCmdListSetActive(1);
    uiBindingsSuspend();
    sndPlay(SD_DECIDE);
    for (int32_t &h : m->handles)
        h = -1;
    static const MflMenuHandler kHandlers[4] = {onDecide, onBack, onUp, onDown};
    mflMenuBindTable(controller, m->handles, kHandlers, 4);
    bindSides();
    m->sprites = MenuSpriteList{0, MFL_DISPLAY_SPRITES, m->spriteStore};
    mflMenuBuildElements(&m->sprites, m->slots, nullptr, mflPause.menuLayout, mflDisplayRowsLayout(), MFL_DISPLAY_ELEMENTS);
    // Left and right arrows share one animation and differ by frame, so the right ones are turned
    // once here; draw only shows or hides them.
    for (int32_t r = 0; r < MFL_DISPLAY_ROWS; r++)
        uiSpriteGoToFrame(sprite(SPRITE_FIRST_RIGHT + r), ARROW_RIGHT);
    draw();
    m->task = mflMenuStepTaskCreate(step, finish, nullptr);
    // Without a task nothing would poll the done flag, so the menu is taken down at once and the
    // suspended bindings come back.
    if (!m->task)
        finish(nullptr);
    return UI_BIND_CONSUME;
}
