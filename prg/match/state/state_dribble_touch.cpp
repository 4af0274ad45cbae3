// The touch slots of the dribble's special moves: for each sub-state the
// speed, direction, lift, spin and hold of the one touch at its contact, and
// the turn that follows it.
#include "prg/match/ball/kick.h"
#include "prg/match/ball/points.h"
#include "prg/match/ball/predict.h"
#include "prg/match/state/st_ball.h"
#include "prg/match/state/st_dribble.h"
#include "prg/match/core/act_states.h"

using namespace stb;

namespace {

// These blends lean on the player's rated speed so that a slow or fast moment changes the touch
// only a little. With speed 200 and runSpeed 300, five gives 280 and mix gives 275; ten takes nine
// tenths of topSpeed.
int32_t five(const PlayerObject *p) { return (p->speed + 4 * p->runSpeed) / 5; }
int32_t mix(const PlayerObject *p) { return (3 * p->runSpeed + p->speed) / 4; }
int32_t ten(const PlayerObject *p) { return (9 * p->topSpeed + p->speed) / 10; }
// Both extras draw, as the kick's speed adjustment may: a touch's speed
// adds them one statement at a time (adjustment, extra, dash), since the
// operands of one sum may be evaluated in any order.
int32_t bonus(const PlayerObject *p) { return actPressureKickExtra(p); }
int32_t dashBonus(const PlayerObject *p) { return actKickBonusSpeed(p); }
int32_t presses(const PlayerObject *p) { return p->act.touchPresses; }
// Frames until shortly before the motion's end at its present rate. Late in a motion the count can
// fall to zero or below, so the users put a floor under it before dividing.
int32_t framesLeft(const PlayerObject *p) { return actFramesAtMotionRate(p, lengthOf(p) - tm(p) - 2); }
uint16_t spread(const PlayerObject *p, int32_t n)
{
    // The turn per frame that closes the gap between facing and target in n frames: 8192 over 16
    // frames is 512. The floor of 1 avoids a division by zero and makes the whole turn in one
    // step.
    return static_cast<uint16_t>(d16(p->facing, p->targetFacing) / (n < 1 ? 1 : n));
}
// Wraps the sum into a 16-bit angle: 65000 + 1024 gives 488, and 100 - 1024 gives 64612.
int32_t rot(int32_t a, int32_t n) { return static_cast<uint16_t>(a + n); }
bool held(const PlayerObject *p, uint32_t bit) { return (p->inputHeld & bit) != 0; }
// The touch's lift, drawn once its speed (and the speed's random extras) is
// known: the match's one random channel is read in that order.
int32_t lift(PlayerObject *p) { return actTouchLift(p); }

// The kick of a touch slot, set up by sub-state, and the turn that follows it.
struct SlotKick {
    int32_t C, s, P, K;
    uint16_t m;
    Touch t;
    // Set by touches that also clear the player's ballTouchState, which is done after the ball has
    // been struck and settled.
    bool markZero;
    int32_t turnAfter;   // 1 actTurnRateToAngle(targetFacing), 0 none, 2 set below
};

// The knock-ons, drags and feint touches (24-57).
bool setKnockOnAndDragTouch(PlayerObject *p, int32_t sub, SlotKick &st)
{
    int32_t C = st.C, s = st.s, P = st.P;
    uint16_t m = st.m;
    Touch &t = st.t;
    bool &markZero = st.markZero;
    int32_t &turnAfter = st.turnAfter;
    switch (sub) {
    case 24: case 25:
        t.dir = p->act.dribbleDirAlt;
        // 24 comes out 128 faster than 25 before the adjustment, twice the gap between 1315 and
        // 1251. ACT_IN_MOD_B adds a further 5120. The adjustment is made for targetFacing, though
        // the ball leaves along dribbleDirAlt.
        t.speed = actKickSpeedAdjust(p, p->targetFacing,
                                     ten(p) + 2 * ((sub == 24 ? 1315 : 1251) - C) + (held(p, ACT_IN_MOD_B) ? 5120 : 0));
        t.adjustFirst = true;
        t.lift = lift(p) + 4;
        t.hold = 8;
        break;
    case 36:
        t.dir = rot(p->targetFacing, 1024 * s);
        t.speed = p->runSpeed - 3 * C + 512 * P + bonus(p) + 2857;
        t.lift = lift(p);
        t.setState = false;
        t.hold = 8;
        turnAfter = 2;
        break;
    case 37:
        t.dir = rot(p->targetFacing, 1024 * s);
        t.speed = 384 * P - 3 * C + 3369 + bonus(p) + p->runSpeed;
        t.lift = lift(p);
        t.hold = 8;
        turnAfter = 2;
        break;
    case 40:
        t.dir = p->targetFacing = p->act.dribbleDir;
        // Built in three statements to fix the order of the random draws: adjustment, extra, dash
        // bonus, and then the lift. Joining them into one sum could change the order and with it
        // later results of the match.
        t.speed = actKickSpeedAdjust(p, t.dir, mix(p) + 3 * (611 - C));
        t.speed += bonus(p);
        t.speed += 512 * P + dashBonus(p) + (m == 85 ? 0 : 512);
        t.lift = lift(p);
        t.adjustFirst = markZero = true;
        break;
    case 41:
        t.speed = actKickSpeedAdjust(p, t.dir, mix(p) - 3 * (C + 925));
        t.speed += bonus(p);
        t.speed += 512 * P + dashBonus(p) + 512;
        t.lift = lift(p);
        t.adjustFirst = markZero = true;
        break;
    case 44:
        // The speed is adjusted for targetFacing, while the ball leaves along dribbleDir, set a
        // few lines down.
        t.speed = actKickSpeedAdjust(p, p->targetFacing, mix(p) - 3 * C + 1321);
        t.speed += bonus(p);
        t.speed += 512 * P + dashBonus(p) + 1280;
        t.lift = lift(p);
        t.dir = p->act.dribbleDir;
        t.adjustFirst = markZero = true;
        break;
    case 48: {
        bool listed = m == 77 || m == 80;
        if (!listed)
            t.dir = rot(p->targetFacing, -4096 * s);
        int32_t base = five(p) + 3 * (227 - C) + (listed ? 1024 : 0) + (m == 80 ? 512 : 0);
        t.speed = actKickSpeedAdjust(p, t.dir, base);
        t.speed += bonus(p) + 256 * P;
        t.lift = lift(p);
        // Motions 77 and 80 have a lowest speed that drops with tiredness: at 76 it is 500 * 12 =
        // 6000. The cost of the lift comes off afterwards, so a lift of 4 takes 752 and can leave
        // 5248, below that floor.
        if (listed && t.speed < (576 - p->tiredness) * 12)
            t.speed = (576 - p->tiredness) * 12;
        if (t.lift > 0)
            t.speed -= 188 * t.lift;
        t.adjustFirst = markZero = true;
        break;
    }
    case 49:
        t.speed = actKickSpeedAdjust(p, p->targetFacing, five(p) - 3 * C - 1367);
        t.lift = lift(p) + 2;
        t.spin = -2048 - 7 * C;
        t.adjustFirst = markZero = true;
        break;
    case 50: {
        // The wide motions send the ball 16384, a quarter turn, to one side of the facing. The
        // others send it 8192, an eighth of a turn, to the opposite side.
        bool wide = m == 211 || m == 486 || m == 955;
        t.dir = wide ? rot(p->facing, 16384 * s) : rot(p->facing, -8192 * s);
        t.speed = actKickSpeedAdjust(p, t.dir, (m == 486 || m == 955) ? 1536 : 2048);
        t.speed += bonus(p) + 256 * P;
        t.lift = lift(p);
        if (t.lift > 0)
            t.speed -= 188 * t.lift;
        t.adjustFirst = markZero = true;
        break;
    }
    case 52:
        if (m == 976)
            t.dir = rot(p->targetFacing, -4096 * s);
        // dir starts out as targetFacing, so this changes the aim only for motion 976, where the
        // player then turns along the ball's path too.
        p->targetFacing = static_cast<uint16_t>(t.dir);
        t.speed = actKickSpeedAdjust(p, t.dir, m == 976 ? five(p) - 3 * C - 343 : five(p) + 3 * (739 - C));
        t.speed += bonus(p);
        t.speed += 256 * P + dashBonus(p);
        t.lift = lift(p);
        t.adjustFirst = markZero = true;
        break;
    case 57:
        // The aim is stored before turnAfterSlotTouch swings targetFacing to one side; the end of
        // the move turns the facing back to it.
        p->act.dribbleDir = p->targetFacing;
        t.speed = actKickSpeedAdjust(p, t.dir, p->runSpeed + 256 * P - 3 * C + bonus(p) - 215);
        t.lift = lift(p);
        t.adjustFirst = true;
        t.hold = 8;
        break;
    default:
        return false;
    }
    return true;
}

// The carries past, shoulder runs and flicks (60-89).
bool setCarryAndFlickTouch(PlayerObject *p, int32_t sub, SlotKick &st)
{
    int32_t C = st.C, s = st.s, P = st.P, K = st.K;
    uint16_t m = st.m;
    Touch &t = st.t;
    bool &markZero = st.markZero;
    int32_t &turnAfter = st.turnAfter;
    switch (sub) {
    case 60:
        t.speed = actKickSpeedAdjust(p, t.dir, five(p) - 3 * C + 1193);
        t.speed += bonus(p) + 512 * P;
        t.lift = lift(p);
        t.setState = false;
        t.adjustFirst = markZero = true;
        turnAfter = 2;
        break;
    case 64:
        t.dir = p->targetFacing = p->act.dribbleDir;
        t.speed = K + (m == 60 ? 2048 : 3072) + 256 * P;
        t.lift = lift(p);
        t.hold = 16;
        t.age = -8;
        break;
    case 68:
        t.dir = p->targetFacing = p->act.dribbleDir;
        t.speed = five(p) + 3 * (611 - C) + K + 256 * P;
        // Writes the foot's contact point for this motion into matchState, where the height test
        // below reads it. If the ball's predicted Y is more than 16 below that value, the lift is
        // 6 plus a draw and each unit costs 47 of speed, so a lift of 8 costs 376. Otherwise the
        // usual lift is used at no cost.
        mtMotionContactPoint(p, m, tm(p), p->facing, p->motion->mirror);
        if (ballObject.predY[0] < matchState.contactPointY - 16.0f) {
            t.lift = 6 + mtRandom(4);
            t.speed -= 47 * t.lift;
        } else {
            t.lift = lift(p);
        }
        t.hold = 16;
        t.age = -2;
        break;
    case 69:
        t.dir = p->targetFacing = p->act.dribbleDir;
        // Starts at 3072 with no presses and gains 256 for each one. This touch has no lift and so
        // makes no lift draw.
        t.speed = 256 * (P + 12) + K;
        t.lift = 0;
        t.spin = -2048 - 7 * C;
        t.ground = true;
        t.hold = 16;
        t.age = -4;
        break;
    case 80:
        t.dir = p->targetFacing = p->act.dribbleDir;
        t.speed = actKickSpeedAdjust(p, t.dir, 2304) + K + 256 * P;
        t.lift = lift(p);
        t.plain = true;
        t.spin = kKeepSpin;
        t.hold = 8;
        t.age = -8;
        break;
    case 81:
        // Turns the aim itself by 4608, about 25 degrees, so ball and player share the new
        // direction. The player then reaches it the long way round, as worked out in
        // turnAfterSlotTouch.
        t.dir = p->targetFacing = rot(p->targetFacing, 4608 * s);
        t.speed = actKickSpeedAdjust(p, t.dir, five(p) - 3 * C - 1751) + 2560;
        t.adjustFirst = true;
        t.lift = 40 + mtRandomSigned(4);
        t.spin = kKeepSpin;
        t.hold = 8;
        t.age = -2;
        turnAfter = 2;
        break;
    case 82:
        t.dir = p->act.dribbleDir;
        t.speed = 256;
        t.lift = lift(p);
        t.spin = kKeepSpin;
        t.hold = 8;
        t.age = -8;
        break;
    case 88:
        t.dir = p->targetFacing;
        t.speed = bonus(p);
        // The dash bonus counts only when there were no touch presses, so the two do not add up.
        // 89 and 216 keep the same rule.
        t.speed += 384 * (P + 8) + (m == 843 ? 512 : 0) + (P == 0 ? dashBonus(p) : 0);
        t.lift = lift(p);
        t.lift = t.lift > 2 ? t.lift : 2;
        t.ground = true;
        t.hold = 8;
        t.age = -8;
        turnAfter = 0;   // at the contact frame, by the caller
        break;
    case 89:
        t.dir = p->targetFacing = p->act.dribbleDir;
        t.speed = 3 * (128 * P - C) + p->runSpeed + bonus(p) - 215;
        t.speed += P == 0 ? dashBonus(p) : 0;
        t.lift = lift(p);
        t.spin = -2048 - 7 * C;
        t.hold = 8;
        t.age = -2;
        break;
    default:
        return false;
    }
    return true;
}

// The turns away and the runs on with the ball (96-216).
void setTurnAwayTouch(PlayerObject *p, int32_t sub, SlotKick &st)
{
    int32_t C = st.C, s = st.s, P = st.P, K = st.K;
    uint16_t m = st.m;
    Touch &t = st.t;
    bool &markZero = st.markZero;
    int32_t &turnAfter = st.turnAfter;
    switch (sub) {
    case 96:
        t.dir = p->targetFacing = p->act.dribbleDir;
        t.speed = actKickSpeedAdjust(p, t.dir, 2048) + K;
        t.lift = lift(p);
        t.plain = true;
        t.setState = false;
        t.age = -4;
        break;
    case 104:
        t.dir = p->targetFacing = p->act.dribbleDir;
        t.speed = actKickSpeedAdjust(p, t.dir, 2048);
        t.lift = lift(p);
        t.plain = true;
        t.setState = false;
        t.spin = kKeepSpin;
        t.age = -2;
        turnAfter = 2;
        break;
    case 112: case 116:
        // 112 and 116 are mirror images: 15360, about 84 degrees, to one side of the facing or the
        // other.
        t.dir = rot(p->facing, (sub == 112 ? 15360 : -15360) * s);
        t.speed = actKickSpeedAdjust(p, t.dir, mix(p) - 3 * C - 215);
        t.speed += bonus(p) + (sub == 116 ? 256 : 0);
        t.lift = lift(p);
        t.adjustFirst = markZero = true;
        turnAfter = 0;
        break;
    case 176:
        t.dir = rot(p->targetFacing, -1536 * s);
        t.speed = 512 * P + p->runSpeed - 3 * C + bonus(p) - 727;
        t.lift = lift(p);
        t.setState = false;
        t.hold = 8;
        break;
    case 213:
        // The pressure extra is part of the adjustment's argument, so it is drawn before the
        // adjustment here, the reverse of the touches that add it in a later statement. 57 does
        // the same.
        t.speed = actKickSpeedAdjust(p, t.dir, 512 * P + p->runSpeed - 3 * C + bonus(p) + 809);
        t.lift = lift(p);
        t.adjustFirst = true;
        t.hold = 8;
        break;
    default:  // 216
        t.dir = p->targetFacing = p->act.dribbleDir;
        t.speed = 3 * (128 * P - C) + p->runSpeed + bonus(p) - 215;
        t.speed += (P == 0 ? dashBonus(p) : 0) - (m == 627 ? 512 : 0);
        t.lift = lift(p);
        t.hold = 8;
        t.age = -2;
        if (m == 627)
            turnAfter = 2;
        break;
    }
}

// The random spin terms and touch ages, drawn once the kick is made: the
// touch's compensation and speed adjustment read the match's random
// channel before them.
void slotSettleDraws(int32_t sub, uint16_t m, Touch &t)
{
    // Values set here come after touchStrike and are read by touchSettle. The strike itself still
    // saw the spin and age that the setup left in place.
    switch (sub) {
    case 36: case 37: case 176:
        t.age = -2 - mtRandom(4);
        break;
    case 48:
        // Half of a draw-dependent spin: a draw of 500 gives -3572 / 2 = -1786. Motions 77 and 80
        // keep the default spin and make no draw.
        if (m != 77 && m != 80)
            t.spin = (-3072 - mtRandom(1024)) / 2;
        break;
    case 50: case 68:
        t.spin = -3072 - mtRandom(1024);
        break;
    case 57:
        t.age = -mtRandom(4);
        break;
    case 60:
        t.spin = mtRandom(32) - 128;
        break;
    case 213:
        t.spin = -2048 - mtRandom(1024);
        t.age = -mtRandom(4);
        break;
    default:
        break;
    }
}

// The turn after the kick: most moves turn to the new aim, some spread the
// turn over the frames left.
void turnAfterSlotTouch(PlayerObject *p, int32_t sub, const SlotKick &st)
{
    int32_t s = st.s;
    uint16_t m = st.m;
    const Touch &t = st.t;
    int32_t turnAfter = st.turnAfter;
    switch (sub) {
    case 24: case 25:   // the knock-on keeps its turn step: only the aim moves
        p->targetFacing = p->act.dribbleDirAlt;
        return;
    case 57:
        p->targetFacing = static_cast<uint16_t>(p->targetFacing + (m == 628 ? -1536 : 1536) * s);
        break;
    case 80: case 82:
        // The turn rate is taken from dribbleDir directly. For 82 targetFacing keeps its old
        // value, since its setup aims only the ball.
        actTurnRateToAngle(p, p->act.dribbleDir);
        return;
    case 81: {
        int32_t n = framesLeft(p);
        // The long way round to the ball's direction. With facing 0 and direction 8192, the
        // half-turned facing is 24576 away, and adding 32768 gives 57344, the full circle less
        // 8192. Over 28 frames that is 2048 a frame. The floor of 2 matters: a full 65536 in one
        // frame would wrap to 0 in 16 bits.
        int32_t d = d16(static_cast<uint16_t>(p->facing + 32768), t.dir) + 32768;
        p->turnStep = static_cast<uint16_t>(d / (n < 2 ? 2 : n));
        return;
    }
    case 176:
        p->targetFacing = p->act.dribbleDir;
        break;
    case 216:
        if (m == 627) {
            int32_t n = framesLeft(p);
            // A fixed turn of 40960, or 225 degrees, whatever the present gap to the target: 2048
            // a frame over 20 frames.
            p->turnStep = static_cast<uint16_t>(40960 / (n < 1 ? 1 : n));
            return;
        }
        break;
    default:
        break;
    }
    if (turnAfter == 2)
        p->turnStep = spread(p, framesLeft(p));
    else if (turnAfter == 1)
        actTurnRateToAngle(p, p->targetFacing);
    // 213 turns at seven tenths of the rate just set, 1000 becoming 700, so this has to follow the
    // choice above.
    if (sub == 213)
        p->turnStep = static_cast<uint16_t>(p->turnStep * 7 / 10);
}

}  // namespace

// The touch of sub-state `sub` at its contact; the kind and the frame are
// tested by the caller.  Returns after the kick and the turn.
void actDribbleSlotTouch(PlayerObject *p, int32_t sub)
{
    // Collects what the cases share before one of them changes the player. The direction defaults
    // to the present targetFacing and the turn to the ordinary one, so a case writes only what
    // differs.
    SlotKick st{ctl(p), sense(p), presses(p), kickBonus(p), mid(p), Touch{0, p->targetFacing, 0}, false, 1};
    st.t.spin = -1536 - 7 * st.C;
    st.t.hold = -1;
    // The groups are tried in turn and stop at the first that knows sub. The last has no failure
    // result: its default case is the touch of 216, so a sub-state unknown to all three would get
    // that one.
    if (!setKnockOnAndDragTouch(p, sub, st) && !setCarryAndFlickTouch(p, sub, st))
        setTurnAwayTouch(p, sub, st);
    // Strike, late draws, settle: keep this order. Moving the draws ahead of the strike would
    // shift the shared random channel for what the strike reads from it, and moving them after the
    // settle would leave their spin and age unused.
    touchStrike(p, st.t);
    slotSettleDraws(sub, st.m, st.t);
    touchSettle(st.t);
    if (sub == 88)
        ballPredictPath(24);
    if (st.markZero)
        p->ballTouchState = 0;
    // Comes last because the spread turns read the aim and direction fixed by the setup.
    turnAfterSlotTouch(p, sub, st);
}
