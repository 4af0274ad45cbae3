// Quit, the league plan and the game-speed toggle of the command list
// (see mf_commands.h).
#include "prg/matchflow/mf_commands.h"

#include "core/heap.h"
#include "prg/data/option_data.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_net.h"
#include "prg/matchflow/mf_cmdlist.h"
#include "prg/matchflow/mf_menu_kit.h"
#include "prg/matchflow/mf_net_end.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/matchflow/mf_pause_pending.h"
#include "prg/ui/core/bind_input.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "snd/snd.h"

namespace {

constexpr MsgId QUIT_LEAGUE_BIT = 0xc0038, QUIT_PLAIN = 0xc0039, QUIT_TRAINING = 0xd0046, LEAGUE_PLAN_ASK = 0xc003a,
                LEAGUE_PLAN_DONE = 0xc003b, SPEED_TEXT = 0xc001f;
constexpr CueCode DRILL_LEFT = 0x82000002;
enum : int32_t { QUIT_OPTION_BIT = 11, SPEED_DISPLAY_BYTE = 3 };

// The list is inactive while a command's dialog is up, and the dialog is
// its sub-menu.
void subMenuOpen(ConfirmDialog *d)
{
    // From here until subMenuEnd, the list's cursor stands still and mflSubMenu points at the
    // dialog.
    mflSubMenu = d;
    mflCmdListSetActive(1);
}

void subMenuEnd()
{
    mflSubMenu = nullptr;
    mflCmdListSetActive(0);
}

// ------------------------------------------------------------ quit

int32_t quitYes(ConfirmDialog *d)
{
    sndPlay(SD_DECIDE);
    // Recorded in the dialog before it closes, because quitEnd decides by this flag. quitNo leaves
    // it at 0.
    d->saidYes = 1;
    mflConfirmClose(d, -1);
    gameSettings.playRunning = 0;
    gameSettings.leaveToFrontEnd = 1;
    return UI_BIND_UNBIND_STOP;
}

int32_t quitNo(ConfirmDialog *d)
{
    sndPlay(SD_CANCEL);
    d->answer = 1;
    mflConfirmClose(d, -1);
    return UI_BIND_UNBIND_STOP;
}

// The answer is copied out first, since the dialog is gone after mflConfirmDestroy. Both answers
// give the list back, and a no stops there. Nothing is resumed here because mflQuitOpen suspends
// no bindings, unlike the league plan.
void quitEnd(ConfirmDialog *d, int32_t)
{
    bool yes = d->saidYes != 0;
    mflConfirmDestroy(d);
    subMenuEnd();
    if (!yes)
        return;
    gameSettings.matchEndRequest = 1;
    // A network match quit here ends the session's match frames as well.
    if (mtNet.isActive())
        mflNetMatchOver();
    uint8_t kind = mflPause.menuKind[1];
    if (kind == MFL_MENU_TRAINING_12 || kind == MFL_MENU_TRAINING_4 || kind == MFL_MENU_TRAINING_5 ||
        kind == MFL_MENU_TRAINING_3) {
        // Training kind 5 reports 2 and the other three kinds report 3.
        trnDrillTell(kind == MFL_MENU_TRAINING_5 ? 2 : 3);
        trnDrillSoundsStop();
    }
    sndPlay(DRILL_LEFT);
    // Setting the result ends the list through its normal step, as mflCmdListResume does, but
    // without the pause sound. The list is looked up again because it may not be open.
    if (CommandList *l = mflCmdList())
        l->result = 1;
}

// ------------------------------------------------------------ league plan

int32_t planAnswer(ConfirmDialog *d, bool yes)
{
    // Both answers share this path and differ in the sound and in the flag that planEnd reads.
    sndPlay(yes ? SD_DECIDE : SD_CANCEL);
    d->saidYes = yes ? 1 : 0;
    mflConfirmClose(d, -1);
    return UI_BIND_UNBIND_STOP;
}

int32_t planYes(ConfirmDialog *d) { return planAnswer(d, true); }
int32_t planNo(ConfirmDialog *d) { return planAnswer(d, false); }

// Releases the suspension made in mflLeaguePlanOpen, which has lasted through both dialogs.
void planDoneEnd(ConfirmDialog *d, int32_t)
{
    mflConfirmDestroy(d);
    subMenuEnd();
    uiBindingsResume();
}

// A no ends the sub-menu and resumes the bindings at once. A yes stores the plan and opens a
// second dialog, leaving the bindings suspended until planDoneEnd. Each way out must resume
// exactly once.
void planEnd(ConfirmDialog *d, int32_t)
{
    bool yes = d->saidYes != 0;
    mflConfirmDestroy(d);
    if (!yes) {
        subMenuEnd();
        uiBindingsResume();
        return;
    }
    // The side of the first human controller (the second when the first
    // side byte is unset).
    int32_t side = gameSettings.sideController[0] <= 7 ? mflControllerSideOf(gameSettings.sideController[0]) : -1;
    // Also reached when the controller was valid but has no side. The choice is then 0 if side 0
    // has a controller, else 1.
    if (side < 0)
        side = mflSideController(0) >= 0 ? 0 : 1;
    carLeaguePlanStore(side);
    subMenuOpen(mflConfirmOpen(LEAGUE_PLAN_DONE, nullptr, nullptr, planDoneEnd));
}

// ------------------------------------------------------------ game speed

enum : int32_t { SPEED_ELEMENTS = 6, SPEED_SPRITES = 4, ANIM_SPEED = 3, SLOT_VALUE = 1 };

// One block holds the panel's sprite store, text slots and handles. value is a working copy,
// written to the settings by speedDecide alone, so going back drops it.
struct SpeedPanel {
    MenuSpriteList sprites;
    UiSprite *store[SPEED_SPRITES];
    MenuTextSlot slots[SPEED_ELEMENTS];
    int32_t handles[6];
    uint8_t value;
};
SpeedPanel *s_speed;

// Chooses where the speed lives: the training option or the match setup. Opening and deciding must
// both use it, or they would read one place and write the other.
bool training() { return gameSettings.matchType == 5; }

void speedShow()
{
    // The two texts are consecutive ids: value 0 shows 0xc001f and value 1 shows 0xc0020, so value
    // must stay 0 or 1.
    if (s_speed)
        mflMenuTextSetMsg(&s_speed->slots[SLOT_VALUE], SPEED_TEXT + s_speed->value);
}

// Shared ending of decide and back. The handles and sprites are in the block, so they are released
// before it is freed. id is the binding now running, left for its own return code to remove.
void speedEnd(int32_t id)
{
    if (!s_speed)
        return;
    mflMenuUnbindTable(s_speed->handles, 6, id);
    mflMenuSpritesDestroy(&s_speed->sprites);
    memFree(s_speed);
    s_speed = nullptr;
    mflSubMenu = nullptr;
    uiBindingsResume();
    mflCmdListSetActive(0);
}

int32_t speedDecide(int32_t, int32_t, int32_t, int32_t id)
{
    if (!s_speed)
        return UI_BIND_UNBIND_STOP;
    // The value must be stored before speedEnd, which frees the panel. Outside training it goes
    // both to this match's setup and to the display options.
    if (training()) {
        trnSpeedOptionSet(s_speed->value);
    } else {
        matchSetup.fastPlay = s_speed->value;
        optDisplayOptions()[SPEED_DISPLAY_BYTE] = s_speed->value;
    }
    // The shell applies the frame interval the new speed chooses.
    mtFrameIntervalRequest();
    sndPlay(SD_DECIDE);
    speedEnd(id);
    return UI_BIND_UNBIND_STOP;
}

int32_t speedBack(int32_t, int32_t, int32_t, int32_t id)
{
    sndPlay(SD_CANCEL);
    speedEnd(id);
    return UI_BIND_UNBIND_STOP;
}

int32_t speedFlip(int32_t, int32_t, int32_t, int32_t)
{
    if (!s_speed)
        return UI_BIND_CONSUME;
    // Toggles between 0 and 1, so both directions can share this handler.
    s_speed->value ^= 1;
    sndPlay(SD_SELECT_02);
    speedShow();
    return UI_BIND_CONSUME;
}

}  // namespace

// The option bit matters only in a league or a cup: set gives 0xc0038, clear gives 0xc0039. Other
// kinds ignore it.
MsgId mflQuitQuestion(uint8_t menuKind, int32_t optionBit11)
{
    if (menuKind == MFL_MENU_LEAGUE || menuKind == MFL_MENU_CUP)
        return optionBit11 ? QUIT_LEAGUE_BIT : QUIT_PLAIN;
    if (menuKind == MFL_MENU_FREE_TRAINING_1 || menuKind == MFL_MENU_TRAINING_5)
        return QUIT_TRAINING;
    return QUIT_PLAIN;
}

int32_t mflQuitOpen(int32_t, int32_t, int32_t, int32_t)
{
    sndPlay(SD_DECIDE);
    MsgId q = mflQuitQuestion(mflPause.menuKind[1], carCompetitionOptionBit(QUIT_OPTION_BIT));
    subMenuOpen(mflConfirmOpen(q, quitYes, quitNo, quitEnd));
    return UI_BIND_CONSUME;
}

int32_t mflLeaguePlanOpen(int32_t, int32_t, int32_t, int32_t)
{
    // The menu kind is checked here as well as by the row table, so a call from another kind
    // sounds the error and opens nothing.
    if (mflPause.menuKind[1] != MFL_MENU_LEAGUE) {
        sndPlay(SD_ERROR);
        return UI_BIND_CONSUME;
    }
    uiBindingsSuspend();
    sndPlay(SD_DECIDE);
    subMenuOpen(mflConfirmOpen(LEAGUE_PLAN_ASK, planYes, planNo, planEnd));
    return UI_BIND_CONSUME;
}

int32_t mflGameSpeedToggleOpen(int32_t, int32_t, int32_t, int32_t)
{
    // An open panel is refused too, since a second allocation would overwrite the pointer to the
    // first.
    if (s_speed || !mflCmdListUnlocked()) {
        sndPlay(SD_ERROR);
        return UI_BIND_CONSUME;
    }
    s_speed = static_cast<SpeedPanel *>(memCalloc(1, sizeof(SpeedPanel)));
    // Leaves before the list is stopped or bindings are suspended, so a failed allocation has
    // nothing to undo.
    if (!s_speed)
        return UI_BIND_CONSUME;
    mflCmdListSetActive(1);
    // Comes before the panel binds its own buttons below, so that the suspension covers the list's
    // bindings and not the new ones.
    uiBindingsSuspend();
    sndPlay(SD_DECIDE);
    mflSubMenu = s_speed;
    // The two texts come first, which puts the value text at slots[1]; SLOT_VALUE serves both as
    // its place in the animation and as its slot index.
    static const MenuElementDesc kDesc[SPEED_ELEMENTS] = {
        {ANIM_SPEED, MFL_EL_TEXT_WHITE, 0}, {ANIM_SPEED, MFL_EL_TEXT, SLOT_VALUE}, {ANIM_SPEED, MFL_EL_BOX, 0},
        {ANIM_SPEED, MFL_EL_BOX, 1},       {ANIM_SPEED, MFL_EL_QUAD, 2},           {ANIM_SPEED, MFL_EL_BOX, 3},
    };
    s_speed->sprites = MenuSpriteList{0, SPEED_SPRITES, s_speed->store};
    mflMenuBuildElements(&s_speed->sprites, s_speed->slots, nullptr, mflPause.menuLayout, kDesc, SPEED_ELEMENTS);
    // The mask keeps a stored value within the two choices: 3, for instance, becomes 1.
    s_speed->value = uint8_t((training() ? trnSpeedOption() : matchSetup.fastPlay) & 1);
    speedShow();
    static const MflMenuHandler kHandlers[6] = {speedDecide, speedBack, nullptr, nullptr, speedFlip, speedFlip};
    // An opener above 7, such as 255 for none, falls back to controller 0 so that the panel can
    // still be closed.
    int32_t c = gameSettings.pauseOpener <= 7 ? gameSettings.pauseOpener : 0;
    mflMenuBindTable(c, s_speed->handles, kHandlers, 6);
    return UI_BIND_CONSUME;
}
