// The controller set-up screen (panel 1) and its runner: a row per port
// with the port's side icon between the home and away columns, the
// player's level and switch and the profile choice, the cursor of
// controller 0, and the team-plan hand-off before a match.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "prg/data/option_data.h"
#include "prg/frontend/fe_controllers.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_resource.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/fe_unlock.h"
#include "prg/match/core/records.h"
#include "prg/ui/core/col_colour.h"
#include "prg/ui/screen/conv_uiw.h"
#include "prg/ui/screen/info_window.h"
#include "prg/ui/screen/scr_header.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/text/msg_bank.h"
#include "input/pad.h"
#include "shell/shell_modes.h"
#include "snd/snd.h"

namespace {

// Player icons run from 9 upwards by port, and 17 is the next animation, so there is room for
// eight ports: port 7 uses 16.
enum : int32_t {
    ROWS = FE_CONTROLLER_ROWS,
    LAYOUT_FRONT_END = 0xe0101e0,   // member 14 of the language pack
    LAYOUT_OTHER = 0x101d5,
    BACKGROUND_MATCH = 4,
    ANIM_ROW = 0,
    ANIM_PORT_ICON = 9,             // + port: a player's icon
    ANIM_NO_PORT = 17,
    ANIM_MANAGER = 18,
    ANIM_OFF_SIDE = 19,
    ANIM_CURSOR = 20,
    BOX_HOME = 56,
    BOX_CENTRE = 57,
    BOX_AWAY = 58,
    SLOT_NAME = 0,
    SLOT_LEVEL = 1,
    SLOT_SWITCH = 2,
    SLOT_PROFILE = 3,
    TEXTS = 4,
    TITLE = 0x10005,
    TICKER = 0xc9000a,
    MSG_LEVEL_FIXED = 0x1000a,
    MSG_LEVEL_ONE = 0x6c0016,
    MSG_LEVEL = 0x6c0018,
    MSG_LEVEL_NUMBER = 0x10016,     // + level 2-9
    MSG_SWITCH_ON = 0x6c000e,
    MSG_SWITCH_OFF = 0x6c000f,
    MSG_PROFILE_NONE = 0x6c0038,
    MSG_PROFILE_2 = 0x1000b,
    MSG_PROFILE_3 = 0x1000c,
    HELP_INFO = 15,
    HELP_PLAIN = 4,
    HELP_TEAM_PLAN = 5,
    COLOUR_NORMAL = 2,
    COLOUR_CURRENT = 3,
    COLOUR_OFF = 4,
    PICTURE_MENU = 20169,
    PICTURE_MATCH = 20199,
    PICTURE_FADE = 0,
    PLAY_STOPPED = 0,
    ACT_TEAM_PLAN = 4,
    UNLOCK_TRAINING_THIRD = 0,
    // The runner's steps.
    STEP_CREATE = 0,
    STEP_OPEN = 1,
    STEP_RUN = 2,
    STEP_PLAN_COVER = 5,
    STEP_PLAN = 6,
    STEP_LAST_PLAN_COVER = 7,
    STEP_LAST_PLAN = 8,
    STEP_LEAVE = 10,
    STEP_CLOSE = 11,
};

constexpr float kArrowGap = 24.0f;   // the arrows beside a side icon

// State that lasts between calls. The sprite pointers are null until the layout has been found,
// and zero in `step` is STEP_CREATE, so a cleared struct starts the screen afresh.
struct ControllerScreen {
    UiSprite *rows[ROWS];
    UiSprite *icons[ROWS];
    UiSprite *cursor;
    UiSpriteAttach *texts[ROWS][TEXTS];
    int32_t step;
    int32_t result;
};
ControllerScreen s_screen;

ControllerRow &row(int32_t k) { return g_feControllers.rows[k]; }

bool inMode(int32_t m) { return sysModeGet(0) == m; }

uint32_t screenLayout()
{
    return inMode(SYS_MODE_SELECT) ? feLanguageId(LAYOUT_FRONT_END) : uint32_t(LAYOUT_OTHER);
}

bool playerOfLevelZero()
{
    for (const ControllerRow &r : g_feControllers.rows)
        if (std::abs(r.side) == FE_SIDE_PLAYER && r.level == 0)
            return true;
    return false;
}

// Must run before the rows' connection functions, which read the mask it stores.
void connectedRead()
{
    padPortMask();
    g_feControllers.connectedMask = padConnectedMask();
}

int32_t iconAnim(int32_t k, int8_t side)
{
    switch (std::abs(side)) {
    case FE_SIDE_PLAYER: return ANIM_PORT_ICON + k;
    case FE_SIDE_NO_PORT:
    case FE_SIDE_UNPLUGGED_KEPT: return ANIM_NO_PORT;
    case FE_SIDE_MANAGER: return ANIM_MANAGER;
    default: return ANIM_OFF_SIDE;
    }
}

int32_t iconBox(int8_t side)
{
    // The unplugged code is tested by name before the sign, which would otherwise put it in a side
    // column.
    if (side == FE_SIDE_UNPLUGGED || side == 0)
        return BOX_CENTRE;
    return side < 0 ? BOX_HOME : BOX_AWAY;
}

void setMsg(UiSpriteAttach *t, uint32_t msg) { uiwTextSetMsgFit(t, msg); }

// Level and switch appear only for players; for other rows both texts are hidden and left as they
// were.
void levelText(int32_t k)
{
    const ControllerRow &r = row(k);
    UiSpriteAttach *t = s_screen.texts[k][SLOT_LEVEL];
    bool player = std::abs(r.side) == FE_SIDE_PLAYER;
    uiwTextShow(t, player ? 1 : 0);
    uiwTextShow(s_screen.texts[k][SLOT_SWITCH], player ? 1 : 0);
    if (!player)
        return;
    if (r.level == 0) {
        setMsg(t, MSG_LEVEL_FIXED);
    } else if (r.level == 1) {
        setMsg(t, MSG_LEVEL_ONE);
    } else {
        // From level 2 on, the text is a word plus a number message found by offset: level 3 uses
        // 0x10016 + 3 = 0x10019. A missing message counts as empty text, and an overlong result is
        // cut to fit the buffer.
        const char *a = uiMsgGetText(MSG_LEVEL), *b = uiMsgGetText(MSG_LEVEL_NUMBER + r.level);
        char s[96];
        std::snprintf(s, sizeof s, "%s %s", a ? a : "", b ? b : "");
        uiwTextSet(t, s);
    }
    setMsg(s_screen.texts[k][SLOT_SWITCH], r.switchOn ? MSG_SWITCH_ON : MSG_SWITCH_OFF);
    uiwTextColor(t, uiwColorValue(COLOUR_NORMAL));
    uiwTextColor(s_screen.texts[k][SLOT_SWITCH], uiwColorValue(COLOUR_NORMAL));
}

// Choice 1 shows the row's own name as the profile, and any value above 2 shows the last message.
// The choice changes colour while it is being edited.
void nameTexts(int32_t k)
{
    const ControllerRow &r = row(k);
    uiwTextSet(s_screen.texts[k][SLOT_NAME], r.name);
    UiSpriteAttach *p = s_screen.texts[k][SLOT_PROFILE];
    switch (r.profileChoice) {
    case 0: setMsg(p, MSG_PROFILE_NONE); break;
    case 1: uiwTextSet(p, r.name); break;
    case 2: setMsg(p, MSG_PROFILE_2); break;
    default: setMsg(p, MSG_PROFILE_3); break;
    }
    uiwTextColor(p, uiwColorValue(r.edit ? COLOUR_CURRENT : COLOUR_NORMAL));
}

void sideIcon(int32_t k)
{
    const ControllerRow &r = row(k);
    UiSprite *icon = s_screen.icons[k];
    if (!icon || !s_screen.rows[k])
        return;
    uiSpriteSetAnim(icon, iconAnim(k, r.side));
    uiwPlaceAtBox(s_screen.rows[k], uint16_t(iconBox(r.side)), icon);
    bool unplugged = r.side == FE_SIDE_UNPLUGGED || std::abs(r.side) == FE_SIDE_UNPLUGGED_KEPT;
    uiwTextColor(s_screen.texts[k][SLOT_NAME], uiwColorValue(unplugged ? COLOUR_OFF : COLOUR_NORMAL));
    // The arrows show the ways the row can move.
    bool movable = !unplugged && !g_feControllers.sideLock;
    float box[4] = {0, 0, 0, 0};
    uiwBoxRect(s_screen.rows[k], box, uint16_t(iconBox(r.side)));
    // Slot k holds the left arrow and k + ROWS the right one, as objectsCreate() made them. With
    // the box at x = 300 they stand at 276 and 324.
    feIconSlotPlace(k, box[0] - kArrowGap, box[1]);
    feIconSlotPlace(k + ROWS, box[0] + kArrowGap, box[1]);
    feIconSlotShow(k, movable ? 1 : 0);
    feIconSlotShow(k + ROWS, movable ? 1 : 0);
}

void cursorPlace() { uiwSetFrame(s_screen.cursor, g_feControllers.selected); }

// Chosen anew on each update, since the info window, a side or a level may have changed. The
// team-plan help needs a fixed player and never appears on the select screen.
void helpBar()
{
    if (uiInfoWinIsOpen())
        feSetHelpBarKind(HELP_INFO);
    else if (inMode(SYS_MODE_SELECT))
        feSetHelpBarKind(HELP_PLAIN);
    else
        feSetHelpBarKind(playerOfLevelZero() ? HELP_TEAM_PLAN : HELP_PLAIN);
}

void objectsCreate()
{
    UiLayout *layout = uiwLayoutFind(screenLayout());
    // Without a layout the sprite pointers stay as they are, and screenUpdate() ends its row loop
    // at the first null row.
    if (!layout)
        return;
    for (int32_t k = 0; k < ROWS; k++) {
        UiSprite *r = uiwSpriteNew(layout, ANIM_ROW, k, PLAY_STOPPED, 0, 1);
        s_screen.rows[k] = r;
        s_screen.icons[k] = uiwSpriteNew(layout, ANIM_OFF_SIDE, 0, UI_SPRITE_PLAYING, 0, 1);
        for (int32_t t = 0; t < TEXTS; t++)
            s_screen.texts[k][t] = uiSpriteAttachText(r, t, "");
        feIconSlotCreate(k, 0);
        feIconSlotCreate(k + ROWS, 1);
    }
    s_screen.cursor = uiwSpriteNew(layout, ANIM_CURSOR, 0, PLAY_STOPPED, 0, 1);
    uiwSpriteColorMode(s_screen.cursor, 1);
    feSetHeaderForMode(TITLE);
    helpBar();
}

void objectsFree()
{
    for (int32_t k = 0; k < ROWS; k++) {
        s_screen.rows[k] = uiwSpriteFree(s_screen.rows[k]);   // with their texts
        s_screen.icons[k] = uiwSpriteFree(s_screen.icons[k]);
        // The texts go with their row sprite, so the pointers must be cleared or they would refer
        // to freed objects.
        std::memset(s_screen.texts[k], 0, sizeof s_screen.texts[k]);
    }
    s_screen.cursor = uiwSpriteFree(s_screen.cursor);
}

// The order matters: connections are settled first, then the match-type rules, then the profiles
// are read, and only then are the codes saved for a cancel.
int32_t screenCreate(int32_t)
{
    FeControllerSetup &c = g_feControllers;
    c.selected = 0;
    for (int32_t k = 0; k < ROWS; k++) {
        row(k).edit = 0;
        // The row number serves as the name for rows without a profile; feLoadProfiles() replaces
        // it for the others.
        std::snprintf(row(k).name, sizeof row(k).name, "%d", int(k + 1));
        feRowConnectRefresh(k);
    }
    uint32_t type = gameSettings.matchType;
    if (type == 1 || type == 2 || type == FE_MATCH_TYPE_CAREER)
        feNormaliseSides(-1, row(0).side);
    else if (type == FE_MATCH_TYPE_TRAINING)
        feNormaliseTrainingSides(-1, row(0).side);
    feLoadProfiles();
    // Follows the loading, which would otherwise bring a stored level 0 back.
    for (int32_t k = 0; k < ROWS; k++)
        if (c.levelFloor && row(k).level == 0)
            row(k).level = 1;
    // Saved after the rules have corrected the codes, so cancelling returns to sides allowed for
    // this match type.
    feSaveSideCodes();
    feTicker(int32_t(TICKER));
    feTicker(1);
    if (!inMode(SYS_MODE_SELECT) && !inMode(SYS_MODE_PRE_MATCH))
        feBackgroundSet(BACKGROUND_MATCH);
    objectsCreate();
    // Everything is marked for drawing because the new sprites and texts are still empty.
    c.redraw = FE_CTRL_REDRAW_ICONS | FE_CTRL_REDRAW_TEXTS | FE_CTRL_REDRAW_CURSOR | FE_CTRL_REDRAW_NAMES;
    return 0;
}

// Connection changes are handled before drawing, so a plugged or pulled controller shows at once.
// Input is read after this in the runner's step, so its redraw bits wait for the next update.
int32_t screenUpdate(int32_t)
{
    FeControllerSetup &c = g_feControllers;
    connectedRead();
    for (int32_t k = 0; k < ROWS; k++)
        feRowConnectState(k);
    for (int32_t k = 0; k < ROWS && s_screen.rows[k]; k++) {
        if (c.redraw & FE_CTRL_REDRAW_ICONS)
            sideIcon(k);
        if (c.redraw & FE_CTRL_REDRAW_TEXTS)
            levelText(k);
        if (c.redraw & FE_CTRL_REDRAW_NAMES)
            nameTexts(k);
    }
    if (c.redraw & FE_CTRL_REDRAW_CURSOR)
        cursorPlace();
    uint8_t pulse[4];
    uiGetPulseColor(pulse);
    uiwSpriteColor(s_screen.cursor, pulse);
    helpBar();
    c.redraw = 0;
    return 0;
}

int32_t screenOpening(int32_t) { return uiUncoverScreen() ? 2 : 0; }

int32_t screenClose(int32_t)
{
    FeControllerSetup &c = g_feControllers;
    if (!inMode(SYS_MODE_SELECT)) {
        uiScreenHeaderDestroy();
        if (!inMode(SYS_MODE_PRE_MATCH))
            feBackgroundRelease();
        feSetHelpBarKind(FE_HELP_DESTROY);
    }
    g_fePanelResult = int8_t(s_screen.result);
    objectsFree();
    // Deciding applies the rows; other results put the saved side codes back. A team-plan hand-off
    // sets the result to 2 beforehand so that its choices survive the closing.
    if (s_screen.result == 2) {
        feApplyControllerChoices();
    } else {
        for (int32_t k = 0; k < ROWS; k++) {
            ControllerRow &r = row(k);
            int8_t saved = c.savedSides[k];
            bool offNow = r.side == FE_SIDE_UNPLUGGED || std::abs(r.side) == FE_SIDE_UNPLUGGED_KEPT;
            // A controller plugged in while the screen was open must not get an unplugged code
            // back: plain unplugged becomes no side, and a kept code becomes a slot without a port
            // on the same side.
            if (!offNow)
                saved = saved == FE_SIDE_UNPLUGGED              ? int8_t(FE_SIDE_NONE)
                        : saved == FE_SIDE_UNPLUGGED_KEPT       ? int8_t(FE_SIDE_NO_PORT)
                        : saved == -FE_SIDE_UNPLUGGED_KEPT      ? int8_t(-FE_SIDE_NO_PORT)
                                                                : saved;
            r.side = saved;
            // The profile choice is stored even on cancel. Levels and switches are not, and the
            // next screenCreate() reads them from the profile again.
            if (uint8_t *p = optUserProfile(k))
                p[FE_PROFILE_CHOICE] = r.profileChoice;
        }
    }
    feIconSlotsFree();
    // Both restrictions last for one showing and have to be set again before the next.
    c.sideLock = 0;
    c.levelFloor = 0;
    return 1;
}

int32_t screenRun(int32_t) { return feControllerScreenInput(); }

// The cover when the screen is left with `result`; 1 once covered.
int32_t coverForResult(int32_t result)
{
    bool frontEnd = inMode(SYS_MODE_SELECT);
    if (gameSettings.matchType == FE_MATCH_TYPE_TRAINING) {
        if (!frontEnd)
            return uiCoverScreen(PICTURE_FADE);
        int32_t sub = g_feMainMenu.subItem;
        // In training, deciding on one of these items ends with a loading picture, item 3 only
        // once it is unlocked; other cases get the plain menu cover.
        if (result == 2 && (sub == 1 || sub == 2 || (sub == 3 && feIsUnlocked(UNLOCK_TRAINING_THIRD))))
            return uiLoadingEndWithPicture(0, PICTURE_MENU);
        return uiCoverScreen(PICTURE_MENU);
    }
    if (frontEnd)
        return uiCoverScreen(PICTURE_MENU);
    return uiCoverScreen(inMode(SYS_MODE_PRE_MATCH) ? PICTURE_MATCH : PICTURE_FADE);
}

int32_t coverForPlan()
{
    return uiCoverScreen(inMode(SYS_MODE_PRE_MATCH) ? feBackgroundPicture() : PICTURE_FADE);
}

// Any controller may ask, not just the screen's owner, but not on the select screen or while the
// info window is open.
bool teamPlanAsked()
{
    if (inMode(SYS_MODE_SELECT) || uiInfoWinIsOpen())
        return false;
    for (int32_t k = 0; k < ROWS; k++)
        if (g_feInput.action[k] == ACT_TEAM_PLAN)
            return true;
    return false;
}

}  // namespace

// The functions are matched to the table's fields by position, so their order must follow
// FePanelOps.
const FePanelOps g_feControllerPanelOps = {screenCreate, screenUpdate, screenOpening, screenClose, screenRun};

// Called again and again until it returns nonzero: 1 for cancel, 2 for decide. Each call does one
// step and keeps its place in s_screen. The usual path is create, open, run, leave, close; a team
// plan either interrupts the run and comes back to the screen, or follows the decision as the last
// thing before the result is returned.
int32_t feRunControllerScreen()
{
    ControllerScreen &s = s_screen;
    switch (s.step) {
    case STEP_CREATE:
        connectedRead();
        fePanelCreate(FE_PANEL_CONTROLLERS);
        s.step = STEP_OPEN;
        return 0;
    case STEP_OPEN:
        fePanelUpdate(FE_PANEL_CONTROLLERS);
        if (fePanelOpening(FE_PANEL_CONTROLLERS) != 0)
            s.step = STEP_RUN;
        return 0;
    case STEP_RUN: {
        fePanelUpdate(FE_PANEL_CONTROLLERS);
        int32_t r = fePanelRun(FE_PANEL_CONTROLLERS);
        if (r == 1 || r == 2) {
            s.result = r;
            s.step = STEP_LEAVE;
        } else if (teamPlanAsked()) {
            feUpdateHumanOnSide();
            feControllerSnapshot();
            // Without a human on a side there is nobody to make a plan, so the request is ignored
            // and the screen runs on.
            if (feHumanOnSide()) {
                sndPlay(SD_DECIDE);
                feApplyControllerChoices();
                feUnbindMenuButtons();
                // Makes screenClose() apply the choices; any other result would restore the codes
                // from before the screen.
                s.result = 2;
                s.step = STEP_PLAN_COVER;
            }
        }
        return 0;
    }
    case STEP_PLAN_COVER:
    case STEP_LAST_PLAN_COVER:
        feTicker(0);
        if (coverForPlan()) {
            fePanelClosing(FE_PANEL_CONTROLLERS);
            // Both plan paths share the cover and the session; the step number remembers which one
            // is under way. The first re-creates the screen afterwards, the last returns the
            // result.
            s.step = s.step == STEP_PLAN_COVER ? STEP_PLAN : STEP_LAST_PLAN;
        }
        return 0;
    case STEP_PLAN:
    case STEP_LAST_PLAN:
        if (feTeamPlanSession() != 1)
            return 0;
        feBindMenuButtons();
        // Applied once more after the session, before the screen is rebuilt or the result handed
        // back.
        feApplyControllerChoices();
        if (s.step == STEP_PLAN) {
            s.step = STEP_CREATE;
            return 0;
        }
        s.step = STEP_CREATE;
        return s.result;
    case STEP_LEAVE:
        feControllerCheckChange();
        // The closing plan is only for a decision outside the select screen; cancelling goes
        // straight to the normal close.
        if (s.result == 2 && !inMode(SYS_MODE_SELECT) && feNeedsTeamPlan()) {
            feUnbindMenuButtons();
            s.step = STEP_LAST_PLAN_COVER;
            return 0;
        }
        feTicker(0);
        s.step = STEP_CLOSE;
        return 0;
    default:
        // The panel is not closed until the cover is complete, so its objects do not vanish in
        // view. The step stays the same until both report done.
        if (!coverForResult(s.result) || fePanelClosing(FE_PANEL_CONTROLLERS) != 1)
            return 0;
        s.step = STEP_CREATE;
        return s.result;
    }
}

// The sprites are freed first, because clearing the struct would lose the only pointers to them
// here.
void feControllerScreenReset()
{
    objectsFree();
    s_screen = ControllerScreen{};
}
