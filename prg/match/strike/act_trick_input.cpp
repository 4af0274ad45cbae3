// Trick requests of a human ball holder: gestures of the second stick
// (rotation, forward, backward and sideways double flicks, flick-up) and
// double presses of two buttons, followed by small state machines in
// MatchState.trickInput and turned into request bits of the player's
// trickRequest word; actTrickFromRequest turns the first request into a
// trick (state 64) or a hurdle.
#include "prg/match/act/act.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/strike/act_trick.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/frame_rate.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/people/pads.h"
#include "prg/match/core/records.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

namespace {

// Bits of the trickRequest word. Several can be set at once, and actTrickFromRequest ranks them by
// the order of its tests, not by their value. REQ_NO_DIR is not among those it tests.
enum : uint32_t {
    REQ_NO_DIR = 0x01, REQ_DRAG = 0x02, REQ_HURDLE = 0x04, REQ_DRAG2 = 0x08, REQ_CARRY_FLICK = 0x10,
    REQ_TURN_LEFT = 0x20, REQ_TURN_RIGHT = 0x40, REQ_FLICK_KICK = 0x80, REQ_SLOW_BALL = 0x100, REQ_SIDE_CARRY = 0x200,
};
enum : uint32_t { HELD_STICK2 = 0x8000000 };

// The mask brings sums and differences computed in int32_t back to 16-bit angles, which wrap at
// 0x10000.
int32_t d8(int32_t a, int32_t b) { return mtAngleDiff8(a & 0xffff, b & 0xffff); }
// Returned by reference, so the callers set and clear bits directly in the player's own word.
uint32_t &requests(PlayerObject *p) { return reinterpret_cast<uint32_t &>(p->act.trickRequest); }
bool gateOption(const PlayerObject *p) { return actPadOptions(p)->option[4] != 0; }
// The trick window's length: a frameRate of 60 gives 30.
uint8_t halfRate() { return static_cast<uint8_t>(gameSettings.frameRate / 2); }

// The second stick may act: with the second-stick button held only when
// option byte 4 asks for it (which opens the trick window), without it when
// the option is off or the window is open.
bool gated(PlayerObject *p)
{
    if (p->inputHeld & HELD_STICK2) {
        if (!gateOption(p))
            return false;
        p->trickWindow = halfRate();
        return true;
    }
    return !gateOption(p) || p->trickWindow != 0;
}

// One double flick of the second stick toward a sector of the facing: first
// flick, release, second flick within 8 frames each.
void doubleFlick(PlayerObject *p, uint8_t &state, uint8_t &frames, int32_t R, bool (*inSector)(int32_t, bool),
                 uint32_t bit)
{
    int32_t d = d8(p->facing, p->stick2Angle);
    switch (state) {
    case 0:
        if (gated(p) && p->stick2Level != 0 && inSector(d, false)) {
            state = 1;
            frames = 8;
        }
        break;
    case 1:
        // The count drops before the release is tested, so a release on the eighth call still
        // moves on to state 2.
        if (frames)
            frames--;
        if (R == 0) {
            state = 2;
            frames = 8;
        } else if (frames == 0) {
            state = 0;
        }
        break;
    case 2:
        if (frames)
            frames--;
        // Tested before the expiry below, so a second flick on the last call counts. The state
        // does not change on success, so the bit may be set again on later calls until the count
        // runs out.
        if (R != 0 && inSector(d, true))
            requests(p) |= bit;
        if (frames == 0)
            state = 0;
        break;
    default:
        break;
    }
}
// The forward flick starts below 32 off the facing; the second one counts
// up to 32 inclusive.
bool forwardSector(int32_t d, bool second) { return second ? d <= 32 : d < 32; }
bool backwardSector(int32_t d, bool) { return d >= 96; }

// The stick must sweep an arc. It is anchored at a deflection of 4 or more, must be 32 to 64 away
// from that anchor within four calls, and then 56 to 80 away. Both distances are measured from the
// first angle, not from the previous frame, so they describe the whole sweep.
void rotation(PlayerObject *p, TrickInputState &g, int32_t R)
{
    int32_t d = d8(p->stick2Angle, g.spinStartAngle);
    if (g.spinState == 0) {
        if (gated(p) && p->stick2Level >= 4) {
            g.spinStartAngle = p->stick2Angle;
            g.spinState = 1;
            g.spinFrames = 4;
        }
    } else if (g.spinState == 1) {
        if (g.spinFrames != 0) {
            if (R >= 4 && d >= 32 && d <= 64) {
                g.spinState = 2;
                // The uint16_t difference wraps, so it tells the direction of the sweep: from
                // 0x4000 to 0x1000 gives 0x3000 and side 1, from 0x1000 to 0x4000 gives 0xd000 and
                // side 0.
                g.turnSide = static_cast<uint16_t>(g.spinStartAngle - p->stick2Angle) <= 0x8000 ? 1 : 0;
                g.spinFrames = 4;
            } else if (--g.spinFrames == 0) {
                g.spinState = 0;
            }
        }
    } else if (g.spinFrames != 0) {
        if (R >= 4 && d >= 56 && d <= 80)
            requests(p) |= REQ_CARRY_FLICK;
    } else {
        g.spinState = 0;
    }
}

// States 0 to 2 are a double flick to the side, with the first angle kept so that the second can
// be compared with it. State 3 is entered only from actTrickInputReset and watches the direction
// input instead of the second stick.
void sideways(PlayerObject *p, TrickInputState &g, int32_t R)
{
    int32_t d = d8(p->facing, p->stick2Angle);
    bool side = d >= 32 && d <= 96;
    switch (g.sideTapState) {
    case 0:
        if (R != 0 && side) {
            g.sideTapAngle = p->stick2Angle;
            g.sideTapState = 1;
            g.sideTapFrames = 8;
        }
        return;
    case 1:
        if (g.sideTapFrames)
            g.sideTapFrames--;
        if (R == 0) {
            g.sideTapState = 2;
            g.sideTapFrames = 8;
        } else if (g.sideTapFrames == 0) {
            g.sideTapState = 0;
        }
        return;
    case 2:
        if (g.sideTapFrames)
            g.sideTapFrames--;
        // The 48 limit keeps both flicks on one side: two flicks 32 off the facing on opposite
        // sides already lie 64 apart. A wrapped difference above 0x8000 means right, anything else
        // left.
        if (R != 0 && side && d8(p->stick2Angle, g.sideTapAngle) <= 48)
            requests(p) |= static_cast<uint16_t>(p->stick2Angle - p->facing) > 0x8000 ? REQ_TURN_RIGHT : REQ_TURN_LEFT;
        if (g.sideTapFrames == 0)
            g.sideTapState = 0;
        return;
    case 3:
        if (g.sideTapFrames)
            g.sideTapFrames--;
        // Here sideTapAngle holds the targetFacing stored by the reset, not a stick angle.
        if (matchState.curDirBits != 0 && d8(mtPlayerFacingOctant(p), g.sideTapAngle) <= 32)
            requests(p) |= REQ_SIDE_CARRY;
        if (g.sideTapFrames == 0)
            g.sideTapState = 0;
        return;
    default:
        return;
    }
}

void flickFire(PlayerObject *p, TrickInputState &g)
{
    requests(p) |= REQ_FLICK_KICK;
    g.flickState = 0;
    g.flickFrames = 0;
    // A flick kick leaves with a level of at least 2.
    if (p->act.flickLevel == 1)
        p->act.flickLevel = 2;
}

// The flick-up: the stick pulled back, then pushed forward; the highest
// deflection reached sets the flick kick's lift.
void flickUp(PlayerObject *p, TrickInputState &g, int32_t R)
{
    // Must come before the line below, which uses padSlot as an index.
    if (p->padSlot > 7)
        return;
    int32_t A = mtPadSticks.aux[p->padSlot].angle;
    int32_t l = p->stick2Level;
    switch (g.flickState) {
    case 0:
        // The angles 0xc000 and 0x4000 are compared with the pad's own stick angle, so back and
        // forward here do not depend on the player's facing, unlike the other flicks.
        if (matchState.ballOwnerId == p->id && R > 3 && d8(0xc000, A) <= 16) {
            g.flickState = 1;
            g.flickFrames = 20;
        }
        return;
    case 1:
        if (g.flickFrames == 0)
            return;
        // The allowed error shrinks as the deflection grows: level 1 may be 34 off straight
        // forward, level 8 only 20.
        if (ballObject.posY >= -42.0f && R != 0 && (18 - l) * 2 >= d8(0x4000, A)) {
            p->act.flickLevel = l;
            g.flickState = 2;
            g.flickFrames = 3;
        } else if (--g.flickFrames == 0) {
            g.flickState = 0;
        }
        return;
    case 2:
        if (g.flickFrames)
            g.flickFrames--;
        // While the level rises, the peak is raised and three more frames are granted; an equal
        // level waits for the count. A drop, a stick off the angle, level 8 as a new peak or the
        // end of the count fires. Levels 5, 7, 7, 6 fire on the 6 with flickLevel 7.
        if ((18 - l) * 2 >= d8(0x4000, A) && l >= p->act.flickLevel) {
            if (l > p->act.flickLevel) {
                p->act.flickLevel = l;
                g.flickFrames = 3;
                if (l != 8)
                    return;
            } else if (g.flickFrames != 0) {
                return;
            }
        }
        flickFire(p, g);
        return;
    default:
        return;
    }
}

// A double press of a button within 16 frames sets the bit; it is withdrawn
// when the window ends.
void doublePress(PlayerObject *p, uint8_t &state, uint8_t &frames, uint32_t button, uint32_t bit)
{
    if (!(p->inputHeld & 0x8000) && (p->inputPressed & button)) {
        if (state == 1) {
            requests(p) |= bit;
        } else {
            state = 1;
            frames = 16;
        }
    }
    if (frames != 0 && --frames == 0) {
        state = 0;
        requests(p) &= ~bit;
    }
}

// Does nothing unless this player is the recorded holder, so another player's hold on the ball is
// left alone.
void carryEnd(PlayerObject *p)
{
    if (matchState.ballHolderId == p->id) {
        matchState.ballHolderId = 0;
        ballObject.state = 1;
    }
}

// Clears only the bit being used; other requests stay set for a later call. The kind goes into
// kickKind, and actSub 0 starts state 64 from its beginning.
int32_t enterTrick(PlayerObject *p, uint32_t bit, int32_t kind, bool endCarry)
{
    requests(p) &= ~bit;
    if (endCarry)
        carryEnd(p);
    p->act.kickKind = static_cast<uint8_t>(kind);
    if (kind == 1)
        p->act.trickFrames = 0;
    p->actSub = 0;
    p->act.power = 0;
    p->actState = ACT_ST_TRICK;
    return 1;
}

}  // namespace

// The two modes split the stick between them: for the same option, button and window, at most one
// returns a level. With the option off, strict needs the button held and the other mode needs it
// released. With the option on, strict needs both button and window inactive. Only the non-strict
// mode reopens the window.
int32_t actSecondStickRequest(PlayerObject *p, int32_t strict)
{
    bool opt = gateOption(p);
    bool button = (p->inputHeld & HELD_STICK2) != 0;
    if (strict) {
        if (opt && p->trickWindow)
            return 0;
        if (button)
            return opt ? 0 : p->stick2Level;
        return opt ? p->stick2Level : 0;
    }
    if (button) {
        if (!opt)
            return 0;
        p->trickWindow = halfRate();
        return p->stick2Level;
    }
    return !opt || p->trickWindow ? p->stick2Level : 0;
}

void actTrickInput(PlayerObject *p)
{
    TrickInputState &g = matchState.trickInput;
    if (matchState.curDirBits == 0) {
        g.noDirFrames++;
        // Four calls in a row without a direction are needed, except in the run-onto-ball motion,
        // where the first one is enough.
        if (p->motion->motionId == MOT_ID_RUN_ONTO_BALL || g.noDirFrames >= 4)
            requests(p) |= REQ_NO_DIR;
    } else {
        g.noDirFrames = 0;
        requests(p) &= ~REQ_NO_DIR;
    }
    if (!(p->inputHeld & 0x8000) && (p->inputPressed & ACT_IN_MOD_B) && actSlideTackleNear(p))
        requests(p) |= REQ_HURDLE;
    // Zero when the stick is released but also when it is gated off, so the trackers below treat a
    // closing gate as a release.
    int32_t R = actSecondStickRequest(p, 0);
    rotation(p, g, R);
    doubleFlick(p, g.fwdTapState, g.fwdTapFrames, R, forwardSector, REQ_DRAG);
    doubleFlick(p, g.backTapState, g.backTapFrames, R, backwardSector, REQ_DRAG2);
    sideways(p, g, R);
    flickUp(p, g, R);
    doublePress(p, g.tapAState, g.tapAFrames, ACT_IN_MOD_A, REQ_DRAG);
    // 82944 is 288 squared, to match the squared distance.
    if (p->speed < 1024 && p->ballDistSq < 82944 && ballObject.speed < 512 &&
        (p->inputHeld & (ACT_IN_MOD_A | ACT_IN_DASH)) == (ACT_IN_MOD_A | ACT_IN_DASH))
        requests(p) |= REQ_SLOW_BALL;
    doublePress(p, g.tapBState, g.tapBFrames, ACT_IN_MOD_B, REQ_DRAG2);
}

// The first match wins, so the order of the tests is the priority. With 0x22 set, the drag starts
// and the left turn bit 0x20 remains. The flick kick and the turns keep the carry; the other
// tricks started here end it first.
int32_t actTrickFromRequest(PlayerObject *p)
{
    uint32_t r = requests(p);
    if (r & REQ_FLICK_KICK)
        return enterTrick(p, REQ_FLICK_KICK, 4, false);
    if (r & REQ_CARRY_FLICK)
        return enterTrick(p, REQ_CARRY_FLICK, 3, true);
    if (r & REQ_DRAG)
        return enterTrick(p, REQ_DRAG, 0, true);
    if (r & REQ_SIDE_CARRY) {
        requests(p) &= ~REQ_SIDE_CARRY;
        carryEnd(p);
        // This trick starts its motion here and enters state 64 at sub-state 7, so it does not go
        // through enterTrick, which would set sub-state 0.
        motStart(p->motion.get(), MOT_ID_TRICK_CARRY, 0.0f);
        p->motion->mirror = static_cast<uint16_t>(p->targetFacing - p->facing) <= 0x8000 ? 1 : 0;
        motBlendSelf(p->motion.get(), 4);
        p->act.power = 0;
        p->actState = ACT_ST_TRICK;
        p->actSub = 7;
        return 1;
    }
    if (r & REQ_SLOW_BALL)
        return enterTrick(p, REQ_SLOW_BALL, 5, true);
    if (r & REQ_DRAG2)
        return enterTrick(p, REQ_DRAG2, 2, true);
    if (r & REQ_HURDLE) {
        requests(p) &= ~REQ_HURDLE;
        actTrickHurdle(p);
        return 1;
    }
    if (r & (REQ_TURN_LEFT | REQ_TURN_RIGHT)) {
        // Left wins when both turn bits are set, and the right one stays pending.
        uint32_t bit = (r & REQ_TURN_LEFT) ? REQ_TURN_LEFT : REQ_TURN_RIGHT;
        p->act.trickSide = bit == REQ_TURN_RIGHT ? 1 : 0;
        return enterTrick(p, bit, 1, false);
    }
    return 0;
}

int32_t actTrickInputReset(PlayerObject *p)
{
    TrickInputState &g = matchState.trickInput;
    requests(p) = 0;
    g.noDirFrames = g.tapAState = g.tapAFrames = g.tapBState = g.tapBFrames = 0;
    // The frame counts of the stick trackers need no clearing here, as each is loaded again when
    // its tracker leaves state 0.
    g.spinState = 0;
    g.fwdTapState = g.backTapState = g.sideTapState = 0;
    g.flickState = g.flickFrames = 0;
    p->trickWindow = 0;
    uint16_t m = p->motion->motionId;
    // Must follow the clearing above, which would otherwise wipe the armed state 3. It gives the
    // player eight calls to hold a direction near his targetFacing for the side carry.
    if (m == 633 || m == 634) {
        g.sideTapState = 3;
        g.sideTapFrames = 8;
        g.sideTapAngle = p->targetFacing;
    }
    return 0;
}

// The ball holder's trick step of the choosers: the gestures of this frame,
// then the first request turned into a trick.
int32_t actTrickInputStep(PlayerObject *p)
{
    // Gestures are read first, so a request completed in this frame can start its trick in the
    // same frame.
    actTrickInput(p);
    return actTrickFromRequest(p);
}

void actTrickFollowUp(PlayerObject *p) { actTrickInputReset(p); }
