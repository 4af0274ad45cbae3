// The replay control panel (see hud_replay_panel.h).
#include "prg/hud/hud_replay_panel.h"

#include <cstring>

#include "input/pad.h"
#include "prg/hud/hud.h"
#include "prg/match/core/records.h"
#include "prg/match/present/flags.h"
#include "prg/match/record/replay_ring.h"
#include "prg/ui/core/rs_state.h"
#include "prg/ui/screen/help_bar.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/sprite/spr_sprite.h"

// Turns the viewer's controller state into the look of the replay panel and into the RPP_RUNNING
// flag, all held in the single mflReplayPanel. Each frame mflReplayPanelStep works out which
// buttons changed, has mflReplayPanelMapButtons update the lit pictures and the flag, then redraws
// the bar and the blinking. mflReplayPanelCreate must have found the layout first, because without
// RPP_BUILT the frame step and the destroy call return at once. A hidden panel still tracks
// buttons but draws nothing.
ReplayPanel mflReplayPanel;

namespace {

enum : uint32_t {
    BTN_PLAY = 0x100000,
    BTN_PAUSE = 0x40000,
    BTN_LEFT = 0x8,
    BTN_RIGHT = 0x2,
    BTN_HOLD = 0x10000,
};
enum : int32_t {
    STOP_BYTE = 12,
    BLINK_CYCLE = 64,
    PLAY_STOPPED = 1,
    PLAY_RUNNING = 2,
    DIR_FORWARD = 0,
    DIR_BACKWARD = 1,
    HELP_DEPTH = 2501,
    LOADED_REPLAY_MODE = 10,
};
constexpr float BAR_DEPTH = -200.0f, BAR_Z = -150.0f;
const uint8_t kBarColour[4] = {200, 180, 30, 200};

// A held pad bit lights its pictures; a press of some also starts or stops
// the replay.
enum : uint8_t { RUN_KEEP = 0, RUN_SET = 1, RUN_CLEAR = 2 };
// The lit mask may name two pictures for one button: pad bit 0x200000 lights pictures 5 and 13
// together.
struct ButtonMap {
    uint32_t pad;
    uint32_t lit;
    uint8_t run;
};
const ButtonMap kButtons[] = {
    {BTN_PLAY, 1u << 0, RUN_SET},          {BTN_PAUSE, 1u << 1, RUN_CLEAR}, {0x200000, (1u << 5) | (1u << 13), RUN_KEEP},
    {0x800000, (1u << 4) | (1u << 12), RUN_KEEP}, {0x400000, 1u << 7, RUN_KEEP},  {0x1000000, 1u << 6, RUN_KEEP},
    {BTN_LEFT, 1u << 8, RUN_CLEAR},        {BTN_RIGHT, 1u << 10, RUN_KEEP}, {0x4, 1u << 11, RUN_KEEP},
    {0x1, 1u << 9, RUN_KEEP},
};

ReplayPanel &panel() { return mflReplayPanel; }

void setRunning(bool on)
{
    if (on)
        panel().state |= RPP_RUNNING;
    else
        panel().state &= uint8_t(~RPP_RUNNING);
}

// The replay frame counter is reduced to a ring position before the comparison, since clipEnd is a
// position within RPL_FRAMES.
bool atClipEnd() { return uint16_t(matchState.replayFrame % RPL_FRAMES) == rplCursor.clipEnd; }

}  // namespace

// Leaves everything hidden and marks the replay as running; mflReplayPanelShow must follow to make
// it visible. If the layout is not found, RPP_BUILT stays clear. A picture whose sprite could not
// be made stays null, and the loops over the sprites skip it.
void mflReplayPanelCreate()
{
    ReplayPanel &p = panel();
    p.state = uint8_t((p.state & ~(RPP_SHOWN | RPP_BUILT)) | RPP_RUNNING);
    p.layout = uiLayoutFind(RPP_LAYOUT);
    if (!p.layout)
        return;
    p.state |= RPP_BUILT;
    for (int32_t i = 0; i < RPP_PICTURES; i++) {
        UiSprite *s = uiSpriteCreate(p.layout);
        p.sprites[i] = s;
        if (!s)
            continue;
        uiSpriteSetAnim(s, i);
        uiSpriteSetLayer(s, HUD_QUEUE);
        uiSpriteGoToFrame(s, 0);
        uiSpriteSetPlayState(s, PLAY_STOPPED);
        uiSpriteSetVisible(s, 0);
    }
    float box0[4] = {0, 0, 0, 0}, box1[4] = {0, 0, 0, 0}, box2[4] = {0, 0, 0, 0};
    uiSpriteGetBoxRect(p.sprites[RPP_BAR_SPRITE], box0, 0);
    uiSpriteGetBoxRect(p.sprites[RPP_BAR_SPRITE], box1, 1);
    uiSpriteGetBoxRect(p.sprites[RPP_MARK_SPRITE], box2, 2);
    // Boxes 0 and 1 of the bar sprite serve as opposite corners of the track. With box 0 at x 100
    // and box 1 at x 400 the full width is 300.
    p.barWidth = box1[0] - box0[0];
    p.barHeight = box1[1] - box0[1];
    p.markOrigin[0] = box2[0];
    p.markOrigin[1] = box2[1];
    p.barGroup = uiGroupCreate();
    if (!p.barGroup)
        return;
    p.barGroup->kind = 0;
    const float offset[4] = {box0[0], box0[1], 0.0f, 1.0f};
    uiGroupSetOffset(p.barGroup, offset);
    uiGroupSetDepth(p.barGroup, BAR_DEPTH);
    uiGroupSetLayer(p.barGroup, HUD_QUEUE);
    uiGroupSetVisible(p.barGroup, 0);
    p.bar = uiGroupAddQuad(p.barGroup);
    if (!p.bar)
        return;
    uiQuadSetPivot(p.bar, 0);
    const float pos[4] = {0.0f, 0.0f, BAR_Z, 1.0f};
    uiQuadSetPos(p.bar, pos);
    // The bar starts with zero width and full height; mflReplayPanelBar later changes just the
    // width.
    uiQuadSetRect(p.bar, 0.0f, 0.0f, 0.0f, p.barHeight);
    uiQuadSetColor(p.bar, kBarColour);
    uiQuadSetVisible(p.bar, 0);
}

void mflReplayPanelShow(int32_t shown)
{
    ReplayPanel &p = panel();
    if (!p.layout) {
        p.state &= uint8_t(~(RPP_SHOWN | RPP_BUILT));
        return;
    }
    p.state |= RPP_BUILT;
    if (shown)
        p.state |= RPP_SHOWN;
    else
        p.state &= uint8_t(~RPP_SHOWN);
    // Showing also puts each picture back to its unlit first frame, so no blink from an earlier
    // showing is left over. Hiding leaves the animation state as it is.
    for (UiSprite *s : p.sprites) {
        if (!s)
            continue;
        if (shown) {
            uiSpriteGoToFrame(s, 0);
            uiSpriteSetPlayState(s, PLAY_STOPPED);
        }
        uiSpriteSetVisible(s, uint8_t(shown != 0));
    }
    if (p.barGroup)
        uiGroupSetVisible(p.barGroup, uint8_t(shown != 0));
    if (p.bar)
        uiQuadSetVisible(p.bar, uint8_t(shown != 0));
}

// Works on edges first: a changed bit that is now held is a press, a changed bit that is not held
// is a release. A press restarts the blink count, so mflReplayPanelAnimate starts its cycle from 0
// in the same step.
void mflReplayPanelMapButtons()
{
    ReplayPanel &p = panel();
    for (const ButtonMap &b : kButtons) {
        if (!(p.changed & b.pad))
            continue;
        if (p.held & b.pad) {
            p.lit |= b.lit;
            p.frames = 0;
            if (b.run != RUN_KEEP)
                setRunning(b.run == RUN_SET);
        } else {
            p.lit &= ~b.lit;
        }
    }
    // These level tests come after the table and the later one wins. With play and left both held,
    // the first sets running and the second clears it again.
    if ((p.held & BTN_PLAY) && !(p.held & BTN_PAUSE))
        setRunning(true);
    bool stepped = (p.held | p.changed) & BTN_RIGHT;
    if ((p.held & (BTN_PAUSE | BTN_LEFT)) || (p.changed & BTN_LEFT) || (stepped && (p.changed & BTN_PLAY)))
        setRunning(false);
}

void mflReplayPanelBar()
{
    ReplayPanel &p = panel();
    if (!p.bar)
        return;
    // Adding RPL_FRAMES before the modulo keeps the distance positive when the clip wraps round
    // the ring. With clipStart at RPL_FRAMES - 10 and the cursor at 5, done is 15.
    int32_t done = (int32_t(matchState.replayFrame % RPL_FRAMES) - int32_t(rplCursor.clipStart) + RPL_FRAMES) % RPL_FRAMES;
    uiQuadSetRect(p.bar, 0.0f, 0.0f, p.barWidth * float(done) / float(RPL_FRAMES), p.barHeight);
}

// Only four points of the 64-frame cycle touch a lit picture: it plays forward from 0, is set to
// frame 1 at 1, turns backward from frame 2 at 31 and is set to frame 1 at 32. A picture lit at
// count 10 without a new press therefore waits until 31 to move.
void mflReplayPanelAnimate()
{
    ReplayPanel &p = panel();
    // The 16-bit counter wraps at 65536, a multiple of 64, so the cycle runs on without a jump.
    int32_t t = p.frames % BLINK_CYCLE;
    for (int32_t i = 0; i < RPP_PICTURES; i++) {
        UiSprite *s = p.sprites[i];
        if (!s)
            continue;
        if (!(p.lit & (1u << i))) {
            uiSpriteGoToFrame(s, 0);
            uiSpriteSetPlayState(s, PLAY_STOPPED);
            continue;
        }
        if (t == 0) {
            uiSpriteSetDirection(s, DIR_FORWARD);
            uiSpriteGoToFrame(s, 0);
        } else if (t == 1 || t == BLINK_CYCLE / 2) {
            uiSpriteGoToFrame(s, 1);
        } else if (t == BLINK_CYCLE / 2 - 1) {
            uiSpriteSetDirection(s, DIR_BACKWARD);
            uiSpriteGoToFrame(s, 2);
        } else {
            continue;
        }
        uiSpriteSetPlayState(s, PLAY_RUNNING);
    }
}

void mflReplayPanelFrame(int32_t controller)
{
    if (panel().state & RPP_BUILT)
        mflReplayPanelStep(padGetHeld(controller), padByteHeld(controller, STOP_BYTE));
}

void mflReplayPanelStep(uint32_t held, int32_t stopHeld)
{
    ReplayPanel &p = panel();
    if (!(p.state & RPP_BUILT))
        return;
    // Counted before the buttons are mapped, so a press in this step leaves the count at exactly 0
    // for the animation.
    p.frames++;
    p.changed = held ^ p.held;
    p.held = held;
    mflReplayPanelMapButtons();
    // While this button is held the pictures and the bar freeze, but the button state above is
    // already up to date, so no press or release is missed.
    if (held & BTN_HOLD)
        return;
    if (!(p.state & RPP_SHOWN))
        return;
    // Tested after the buttons, so reaching the clip's end stops the replay even while play is
    // held.
    if (stopHeld || atClipEnd())
        setRunning(false);
    // Exactly one picture of the pair is lit, taken from the final running state of this step.
    p.lit &= ~((1u << RPP_PLAY_PICTURE) | (1u << RPP_PAUSE_PICTURE));
    p.lit |= 1u << (p.state & RPP_RUNNING ? RPP_PLAY_PICTURE : RPP_PAUSE_PICTURE);
    mflReplayPanelBar();
    mflReplayPanelAnimate();
}

void mflReplayPanelHelp(int32_t on)
{
    if (!on) {
        uiHelpBarHide();
        return;
    }
    bool hideFirst = gameSettings.matchType == LOADED_REPLAY_MODE;
    uiHelpBarSetSixIds(hideFirst ? -1 : 0x100f8, -1, 0x100fa, -1, 0x100fc, 0x100fe);
    uiHelpBarSetDepth(float(HELP_DEPTH));
    uiHelpBarSetLayer(HUD_QUEUE);
    // The bar is filled in first and hidden again if the info panel is not up.
    if (!mtReqInfoPanelShown())
        uiHelpBarHide();
}

void mflReplayPanelDestroy()
{
    ReplayPanel &p = panel();
    if (!(p.state & RPP_BUILT))
        return;
    p.state &= uint8_t(~(RPP_SHOWN | RPP_BUILT));
    if (p.barGroup)
        uiGroupDestroy(p.barGroup);
    // The bar quad was added to this group, so its pointer is dropped along with the group's.
    p.barGroup = nullptr;
    p.bar = nullptr;
    p.layout = nullptr;
    for (UiSprite *&s : p.sprites) {
        uiSpriteDestroy(s);
        s = nullptr;
    }
}

// The order matters: creating first would overwrite the old sprite and group pointers before they
// were destroyed. The new panel starts out running.
void mflReplayPanelRebuild(int32_t shown)
{
    mflReplayPanelDestroy();
    mflReplayPanelCreate();
    mflReplayPanelShow(shown);
}
