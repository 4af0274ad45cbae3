// The network prompt panel and the restart wait indicator (see mf_net.h).
// While a network pause runs the panel shows both players the peers' names
// on the overlay status panel's two lines, the countdown in seconds and,
// by the prompt kind, a two-option question, a message or nothing.  The
// indicator shows during a network restart which side the match waits for.
#include <cstring>

#include "core/heap.h"
#include "prg/hud/hud.h"
#include "prg/hud/hud_flow.h"
#include "prg/hud/hud_kit.h"
#include "prg/hud/hud_pending.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/people/pads.h"
#include "prg/match/present/flags.h"
#include "prg/match/restart/setpiece.h"
#include "prg/matchflow/mf_net.h"
#include "prg/matchflow/mf_pending.h"
#include "prg/motion/actor.h"
#include "prg/ui/core/bind_input.h"
#include "prg/ui/screen/ovl_status.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/text/msg_bank.h"
#include "snd/snd.h"

// The record of the running network pause, which the code here reads and does not write. The
// countdown is in frames and is divided by fps() to get seconds; ready steers the restart
// indicator, while quit and pending are looked at by mflNetPanelUpdate().
MflNetPause mflNetPause;

namespace {
// Borrowed and not freed here; it is null until mflNetSessionSet() is called.
const MflNetSession *s_session;
}  // namespace

void mflNetSessionSet(const MflNetSession *session) { s_session = session; }
// The code below uses the result without a null test, so one of the two sources has to give a
// session before a panel or an indicator is created.
const MflNetSession *mflNetSession() { return s_session ? s_session : mflNetSessionPending(); }

namespace {

enum : uint32_t { NET_LAYOUT = 0x1015C, SD_CURSOR = 0x8c008002 };
enum : int32_t {
    SPRITES = 5,
    SPRITE_COUNT_BOX = 1,
    SPRITE_PANEL = 2,
    SPRITE_PROMPT = 3,
    TEXTS = 10,
    SLOT_FIRST = 119,
    TEXT_TITLE = 0,
    TEXT_LABEL = 1,
    TEXT_OPTION_A = 2,
    TEXT_OPTION_B = 3,
    BOX_COUNT = 193,
    BOX_CURSOR = 200,
    LINE_SLOT = 2,
    LAYER = 3,
    TEN = 10,
};
constexpr float kLine0Depth = -199.0f, kLine1Depth = -190.0f;
// Indexed by the SPRITE_ constants: the count box takes animation 21, the panel 23 and the prompt
// 24.
const int32_t kAnims[SPRITES] = {0, 21, 23, 24, 25};

struct PromptState {
    int32_t kind;
    // 1 from creation until the panel opens and again after it closes. Input is ignored meanwhile,
    // and mflNetPanelDestroy() frees the panel in this state alone.
    int32_t inactive;
    int32_t lastButton;
    int32_t result;
    // The countdown, in frames, when it was last shown or noted; mflNetPanelUpdate() measures the
    // elapsed second from it.
    int32_t shownFrames;
    uint8_t localSide;
    // Set once the peer's line is on alert, so that the update does not raise it again.
    uint8_t alert;
};

// Lives from mflNetPanelCreate() to mflNetPanelDestroy() and owns its state, a separate
// allocation. Both start zeroed.
struct Panel {
    HudSpriteGroup *sprites;
    HudGroup *texts;
    UiSpriteAttach *cursors;
    int32_t option;
    PromptState *state;
};
Panel *s_panel;

// A frame rate of 0 counts as 60, which keeps the divisions by fps() from dividing by zero.
int32_t fps() { return gameSettings.frameRate ? gameSettings.frameRate : 60; }
const char *msg(uint32_t id) { return uiMsgGetText(MsgId(id)); }
// Null without a panel, so callers can test this one result.
UiSprite *sprite(int32_t i) { return s_panel ? hudSpriteGroupSprite(s_panel->sprites, i) : nullptr; }

void text(int32_t k, const char *s)
{
    UiSpriteAttach *a = hudGroupElement(s_panel->texts, k);
    // A null or empty string becomes one space, so the element gets at least one character.
    hudElementTextSet(a, s && *s ? s : " ");
    hudElementTextSetVisible(a, 1);
}

// Two texts in a message used as a format: its first two "%s" take them,
// every other '%' is text (the message comes from a file).
void formatTwo(char *out, uint32_t size, const char *format, const char *a, const char *b)
{
    // One byte is held back for the terminator, which is written in any case: size must be at
    // least 1, and text that is too long is cut.
    uint32_t o = 0;
    int32_t used = 0;
    for (const char *p = format ? format : ""; *p && o + 1 < size; p++) {
        if (p[0] == '%' && p[1] == 's' && used < 2) {
            // The first "%s" finds used at 0 and takes a, the second takes b: "%s-%s" with "X" and
            // "Y" gives "X-Y". A null argument adds nothing, and a third "%s" is copied as it
            // stands.
            for (const char *c = used++ ? b : a; c && *c && o + 1 < size; c++)
                out[o++] = *c;
            // Moves onto the 's'; the loop's own step then passes it.
            p++;
            continue;
        }
        out[o++] = *p;
    }
    out[o] = '\0';
}

void cursors(int32_t show)
{
    // Cursor i is fitted to box 200 + i, so the option number decides the box. Both are fitted
    // again even when hidden, and with show 0 neither is visible.
    for (int32_t i = 0; i < 2; i++)
        if (UiQuad *q = hudAttachedQuad(s_panel->cursors, i)) {
            hudQuadFitBox(q, sprite(SPRITE_PANEL), BOX_CURSOR + i, BOX_CURSOR, nullptr);
            uiQuadSetVisible(q, uint8_t(show && s_panel->option == i));
        }
}

void panelVisible(int32_t b)
{
    // The prompt sprite stays hidden even when the panel is shown; openSetPiece() turns it on
    // itself.
    for (int32_t i = 0; i < SPRITES; i++)
        if (UiSprite *sp = sprite(i))
            uiSpriteSetVisible(sp, uint8_t(b && i != SPRITE_PROMPT));
    for (int32_t k = 0; k < TEXTS; k++)
        hudElementTextSetVisible(hudGroupElement(s_panel->texts, k), b);
    // Hiding takes the cursors along, but showing does not bring them back: that is left to the
    // opener of the kind.
    if (!b)
        cursors(0);
}

// The peer's line: line 1 on the host that plays side 0, else line 0.
void peerLineAlert(int32_t on)
{
    const MflNetSession *s = mflNetSession();
    bool line1 = s->isHost() && s_panel->state->localSide == 0;
    if (line1)
        uiStatusSetLine1Alert(on);
    else
        uiStatusSetLine0Alert(on);
    s_panel->state->alert = uint8_t(on != 0);
}

void countShow()
{
    // Noting the frames together with the number shown starts the next second from here.
    s_panel->state->shownFrames = mflNetPause.countdown;
    // Whole seconds, rounded down: 150 frames at 60 a second show 2.
    uiStatusSetCount(mflNetPause.countdown / fps());
    uiStatusShowCount(1);
}

void linesOff()
{
    // Clears the status panel alone; the caller that goes on using the state must reset its alert
    // flag itself.
    uiStatusShowCount(0);
    uiStatusShowLine0(0);
    uiStatusShowLine1(0);
    uiStatusSetLine0Alert(0);
    uiStatusSetLine1Alert(0);
}

// ---------------------------------------------------------------- the kinds

void openQuestion()
{
    text(TEXT_TITLE, msg(0x1fa0003));
    char label[64];
    hudFormatNumber(label, sizeof label, msg(0x1f90006), mflNetSession()->localNode());
    text(TEXT_LABEL, label);
    // The first option's wording comes with the pause, while the second is fixed.
    text(TEXT_OPTION_A, msg(mflNetPause.message));
    text(TEXT_OPTION_B, msg(0x1f90005));
    // Set before cursors(1), which reads the option to decide which cursor shows.
    s_panel->option = 0;
    cursors(1);
}

void openWait()
{
    // This kind takes no answer: mflNetPanelInput() gives 0 for it.
    text(TEXT_TITLE, msg(0x1fa0002));
    cursors(0);
    peerLineAlert(1);
}

void openSetPiece()
{
    panelVisible(0);
    if (!mflNetPause.setPieceMode) {
        // Without set piece mode no prompt sprite is shown and the phase is not asked; the
        // countdown goes to slot 3.
        uiStatusSetCountSlot(3);
        return;
    }
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE);
    if (UiSprite *sp = sprite(SPRITE_PROMPT)) {
        // The sprite has one frame for a throw-in and one for the other restarts, and the count's
        // slot below follows the same choice, 5 or 4.
        hudSpriteGoToFrame(sp, phase == MT_PHASE_THROW_IN ? 1 : 0);
        uiSpriteSetVisible(sp, 1);
    }
    uiStatusSetCountSlot(phase == MT_PHASE_THROW_IN ? 5 : 4);
}

void openTrouble()
{
    text(TEXT_TITLE, msg(0x1fa0002));
    char line[128];
    // The template is itself a message, hence formatTwo() and not a printf call, which would act
    // on any other '%' in it.
    formatTwo(line, sizeof line, msg(0x670013), msg(0x670029), msg(0x6c003f));
    text(TEXT_LABEL, line);
    cursors(0);
    // The countdown is placed by a box of the count sprite here, not by a slot number as in
    // openSetPiece().
    mflStatusCountToBox(sprite(SPRITE_COUNT_BOX), BOX_COUNT);
}

// 0 keeps the question open, 1 means the first option was confirmed, and 2 means the second option
// or a cancel.
int32_t questionInput(int32_t button)
{
    int32_t before = s_panel->option;
    switch (button) {
    case 0:
        // Confirming option 0 makes no sound here; confirming option 1 sounds and answers just as
        // button 1 does.
        if (s_panel->option == 0)
            return 1;
        sndPlay(SD_CANCEL);
        return 2;
    case 1: sndPlay(SD_CANCEL); return 2;
    case 2: s_panel->option = 0; break;
    case 3: s_panel->option = 1; break;
    default: return 0;
    }
    // Pressing towards the option already chosen makes no sound.
    if (s_panel->option != before)
        sndPlay(SD_CURSOR);
    cursors(1);
    return 0;
}

int32_t troubleInput(int32_t button)
{
    if (button != 1)
        return 0;
    // Reset so that mflNetPanelOption() reads 0 after this answer.
    s_panel->option = 0;
    return 1;
}

}  // namespace

// ---------------------------------------------------------------- panel

int32_t mflNetPanelCreate()
{
    // 1 means the step is finished, not that a panel exists: a failed allocation returns it too.
    // mflNetPanelExists() tells the two apart.
    if (s_panel)
        return 1;
    s_panel = static_cast<Panel *>(memCalloc(1, sizeof(Panel)));
    if (!s_panel)
        return 1;
    s_panel->state = static_cast<PromptState *>(memCalloc(1, sizeof(PromptState)));
    s_panel->sprites = hudSpriteGroupCreate(NET_LAYOUT, kAnims, SPRITES);
    for (int32_t i = 0; i < SPRITES; i++)
        if (UiSprite *sp = sprite(i))
            uiSpriteSetLayer(sp, LAYER);
    s_panel->texts = hudGroupCreate(TEXTS);
    HudTextFill fills[TEXTS];
    // Text k sits in slot 119 + k, so the ten texts use slots 119 to 128. They get no string yet;
    // the openers write those they need.
    for (int32_t k = 0; k < TEXTS; k++)
        fills[k] = {k, nullptr, SLOT_FIRST + k};
    hudFillTexts(s_panel->texts, sprite(SPRITE_PANEL), fills, TEXTS);
    s_panel->cursors = hudAttachQuadGroup(sprite(SPRITE_PANEL), BOX_CURSOR, 2);
    // Has to follow the making of the sprites, texts and cursors, since it touches all of them.
    panelVisible(0);
    const MflNetSession *s = mflNetSession();
    PromptState &st = *s_panel->state;
    // The panel is created closed; mflNetPanelOpen() clears this.
    st.inactive = 1;
    st.localSide = s->localSide();
    st.shownFrames = mflNetPause.countdown;
    uiStatusSetCount(mflNetPause.countdown / fps());
    uiStatusSetCountLayer(LAYER);
    const char *host = s->peerName(1), *client = s->peerName(0);
    uiStatusSetLine0(st.localSide ? client : host);
    uiStatusSetLine1(st.localSide ? host : client);
    uiStatusSetLine0Depth(kLine0Depth);
    uiStatusSetLine1Depth(kLine1Depth);
    uiStatusSetLine0Slot(LINE_SLOT);
    uiStatusSetLine1Slot(LINE_SLOT);
    uiStatusSetLine0Layer(LAYER);
    uiStatusSetLine1Layer(LAYER);
    uiStatusSetLine0Alert(0);
    uiStatusSetLine1Alert(0);
    uiStatusShowLine0(1);
    uiStatusShowLine1(1);
    // In set piece mode the restart indicator is finished for good; otherwise it is hidden, and
    // mflNetPanelDestroy() turns it on again.
    if (mflNetPause.setPieceMode)
        mflNetWaitEnd();
    else
        mflNetWaitOff();
    return 1;
}

int32_t mflNetPanelOpen(int32_t first, int32_t kind)
{
    if (!s_panel)
        return MFL_PROMPT_OVER;
    PromptState &st = *s_panel->state;
    // A first call ignores kind and opens what the state holds, which is 0 on a new panel.
    if (!first)
        st.kind = kind;
    st.inactive = 0;
    st.result = 0;
    // Comes before the opener, which then adjusts sprites and cursors for its own kind.
    panelVisible(st.kind != MFL_PROMPT_SET_PIECE);
    switch (st.kind) {
    case MFL_PROMPT_QUESTION: openQuestion(); break;
    case MFL_PROMPT_WAIT: openWait(); break;
    case MFL_PROMPT_SET_PIECE: openSetPiece(); break;
    case MFL_PROMPT_TROUBLE: openTrouble(); break;
    default: break;
    }
    // Follows the opener, which may have chosen another place for the count.
    countShow();
    return MFL_PROMPT_OVER;
}

int32_t mflNetPanelUpdate(int32_t event, int32_t message)
{
    if (!s_panel)
        return 0;
    PromptState &st = *s_panel->state;
    // On quit the status lines go, but the panel's own sprites stay until it is closed. The 0 does
    // not report the prompt as over.
    if (mflNetPause.quit) {
        linesOff();
        st.alert = 0;
        return 0;
    }
    // A jump of ten seconds or more (a reset) is not shown, only noted.
    int32_t passed = st.shownFrames - int32_t(mflNetPause.countdown);
    // At 60 frames a second this is a drop of 600 frames or more, or a countdown that went up. The
    // number on screen stays until a further second has run down.
    if (passed >= TEN * fps() || passed < 0) {
        st.shownFrames = mflNetPause.countdown;
    } else if (passed >= fps()) {
        // With 600 noted and the countdown now at 540, 60 frames have passed and the count becomes
        // 9.
        st.shownFrames = mflNetPause.countdown;
        uiStatusSetCount(mflNetPause.countdown / fps());
    }
    // The alert flag limits this to once, however often the event comes.
    if (event == 2 && message != 1 && !st.alert)
        peerLineAlert(1);
    // A set piece prompt ends by itself when nothing is pending; the other kinds do not end from
    // here.
    if (st.kind == MFL_PROMPT_SET_PIECE && mflNetPause.pending == 0)
        return MFL_PROMPT_OVER;
    return 0;
}

int32_t mflNetPanelInput(int32_t, int32_t button)
{
    if (!s_panel || s_panel->state->inactive)
        return 0;
    PromptState &st = *s_panel->state;
    st.lastButton = button;
    int32_t r = st.kind == MFL_PROMPT_QUESTION ? questionInput(button)
                : st.kind == MFL_PROMPT_TROUBLE ? troubleInput(button)
                                                 : 0;
    st.result = r;
    return r;
}

int32_t mflNetPanelClose()
{
    if (!s_panel)
        return MFL_PROMPT_OVER;
    PromptState &st = *s_panel->state;
    // A panel already closed is not hidden again, except for the set piece kind.
    if (!st.inactive || st.kind == MFL_PROMPT_SET_PIECE)
        panelVisible(0);
    if (UiSprite *sp = sprite(SPRITE_PROMPT))
        uiSpriteSetVisible(sp, 0);
    // The names and their alerts stay on the status panel; linesOff() removes them at destruction.
    uiStatusShowCount(0);
    st.inactive = 1;
    return MFL_PROMPT_OVER;
}

int32_t mflNetPanelDestroy()
{
    if (!s_panel)
        return 1;
    linesOff();
    // An open panel needs two calls: the first closes it and returns 0, the next frees it and
    // returns 1. The caller has to repeat until it gets 1.
    if (!s_panel->state->inactive) {
        mflNetPanelClose();
        return 0;
    }
    // Brings back the indicator that mflNetPanelCreate() hid. It has no visible effect once the
    // indicator has ended.
    mflNetWaitOn();
    hudGroupDestroy(s_panel->texts);
    hudSpriteGroupDestroy(s_panel->sprites);
    // The state goes first, because the panel holds the pointer to it.
    memFree(s_panel->state);
    memFree(s_panel);
    s_panel = nullptr;
    return 1;
}

int32_t mflNetPanelExists() { return s_panel != nullptr; }
// 0 also stands for no panel, here and in mflNetPanelOption().
int32_t mflNetPanelKind() { return s_panel ? s_panel->state->kind : 0; }
int32_t mflNetPanelOption() { return s_panel ? s_panel->option : 0; }
int32_t mflNetPanelActive() { return s_panel && !s_panel->state->inactive; }

// ---------------------------------------------------------------- restart wait indicator

namespace {

enum : int32_t { WAIT_BUTTON = 14, STATE_RUN_UP = 47, STATE_TAKE = 48, RUN_UP_DONE = 10 };

struct Wait {
    int32_t binding;
    int32_t side;
    int32_t waiting;
    int32_t showSide;
    // 0 or 1 while ready, 2 or 3 while not; the odd values belong to the goal kick.
    int32_t value;
    // Once set it stays set for the life of the object, and post() then asks for the indicator to
    // be off.
    int32_t ended;
    int32_t callback;
    // Hiding that can be undone: mflNetWaitOn() sets it again.
    int32_t shown;
};
Wait *s_wait;

int32_t waitCallback()
{
    // The test covers a call that arrives after mflNetWaitFinish() has freed the object.
    if (s_wait)
        s_wait->ended = 1;
    return 1;
}

void post(int32_t side)
{
    // One request serves for showing and hiding; the first argument is true only while shown is
    // set and ended is not.
    mtReqStatusIndicator(s_wait->shown && !s_wait->ended, side, s_wait->showSide, uint32_t(s_wait->value));
}

int32_t waitButton(int32_t, int32_t, int32_t, int32_t)
{
    // Posts the opposite side without storing it, so the next post() from elsewhere goes back to
    // s_wait->side. Nothing happens once ready is set.
    if (s_wait && !mflNetPause.ready)
        post(s_wait->side ^ 1);
    return 1;
}

bool restartPhase(uint8_t p)
{
    return p == MT_PHASE_FREE_KICK || p == MT_PHASE_THROW_IN || p == MT_PHASE_CORNER || p == MT_PHASE_GOAL_KICK ||
           p == MT_PHASE_PENALTY;
}

// The local peer's player has taken the restart: a kick's run-up past its
// tenth frame, or one of the taking moves.
bool taken()
{
    int32_t slot = mflNetSession()->isHost() ? 0 : 1;
    uint8_t id = mtPadSlots[slot].actor;
    // The id indexes motPlayers, so a pad slot without a valid actor must stop here.
    if (id >= MOT_ACTOR_COUNT)
        return false;
    const PlayerObject &p = motPlayers[id];
    if (p.actState == STATE_RUN_UP)
        return p.actSub > RUN_UP_DONE;
    if (p.actState != STATE_TAKE)
        return false;
    return p.actSub == 7 || p.actSub == 8 || p.actSub == 16 || p.actSub == 17 || p.actSub == 55;
}

}  // namespace

int32_t mflNetWaitStart()
{
    if (s_wait)
        return 1;
    s_wait = static_cast<Wait *>(memCalloc(1, sizeof(Wait)));
    if (!s_wait)
        return 1;
    const MflNetSession *s = mflNetSession();
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE);
    // The exclusive or flips the local side on the host: localSide 0 gives 1 there, and 0 on the
    // other peer.
    s_wait->side = (s->isHost() ? 1 : 0) ^ s->localSide();
    s_wait->showSide = phase == MT_PHASE_FREE_KICK && mtFreeKickKickerInAttackingHalf() ? 0 : 1;
    // The not-ready value is 2 above the ready one, 1 and 3 for a goal kick, 0 and 2 otherwise;
    // mflNetWaitStep() relies on that distance.
    if (phase == MT_PHASE_GOAL_KICK)
        s_wait->value = mflNetPause.ready ? 1 : 3;
    else
        s_wait->value = mflNetPause.ready ? 0 : 2;
    // Must be set before the post below, because the zeroed object would ask for a hidden
    // indicator.
    s_wait->shown = 1;
    s_wait->callback = s->frameCallbackAdd(waitCallback);
    post(s_wait->side);
    s_wait->binding = uiBindButton(0, WAIT_BUTTON, 0, waitButton);
    return 1;
}

int32_t mflNetWaitStep()
{
    if (!s_wait)
        return 1;
    // Play has left the restart. Nothing is posted here; mflNetWaitFinish() does that.
    if (!restartPhase(mtPhaseGet(MT_LEVEL_PHASE))) {
        s_wait->ended = 1;
        return 1;
    }
    // Taking the restart hides the indicator but does not end the wait.
    if (taken())
        s_wait->shown = 0;
    // From the first step on this follows ready and replaces the choice made at the start.
    s_wait->showSide = mflNetPause.ready;
    // Asks again if the indicator has gone off while it should still show.
    if (!mtReqStatusIndicatorOn() && s_wait->shown && !s_wait->ended)
        post(s_wait->side);
    // Ready is no longer set: 0 becomes 2 and 1 becomes 3. The test on 1 lets this happen once, as
    // nothing lowers the value again.
    if (!mflNetPause.ready && s_wait->value <= 1) {
        s_wait->value += 2;
        post(s_wait->side);
    }
    return s_wait->ended;
}

int32_t mflNetWaitFinish()
{
    if (!s_wait)
        return 1;
    if (!s_wait->ended)
        mflNetSession()->frameCallbackCancel(s_wait->callback);
    // Must come before memFree(), since post() reads the object. After an end this is the request
    // that takes the indicator down.
    post(s_wait->side);
    uiUnbind(s_wait->binding);
    memFree(s_wait);
    s_wait = nullptr;
    return 1;
}

void mflNetWaitOn()
{
    if (!s_wait)
        return;
    s_wait->shown = 1;
    post(s_wait->side);
}

void mflNetWaitOff()
{
    if (!s_wait)
        return;
    s_wait->shown = 0;
    post(s_wait->side);
}

void mflNetWaitEnd()
{
    // Marks the end without posting; the change reaches the screen with the next post().
    if (s_wait)
        s_wait->ended = 1;
}

// -1 means no indicator; real values run from 0 to 3.
int32_t mflNetWaitValue() { return s_wait ? s_wait->value : -1; }
int32_t mflNetWaitExists() { return s_wait != nullptr; }
