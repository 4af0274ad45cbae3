// Action state 54: the penalty kick, in a match (phase 24) and in the
// shoot-out (phase 8).  The taker waits for the scene, then for his aim and
// kick (a controller's direction and kick button, or the computer's draw
// after a delay), picks the spot in the chosen zone of the goal, runs up,
// picks the striking motion by how far he must turn, strikes at the
// motion's contact frame and then returns to play or walks back.  The
// opposing keeper enters sub-states 16-22 so that his stance motion ends or
// loops in step with the kick.
#include <cmath>
#include <cstdlib>

#include "prg/match/present/flags.h"
#include "prg/match/ball/kick.h"
#include "prg/match/present/look.h"
#include "prg/match/restart/restart.h"
#include "prg/match/restart/setpiece.h"
#include "prg/match/present/sound.h"
#include "prg/match/people/squad.h"
#include "prg/match/state/st_ball.h"
#include "prg/match/state_kick/st_kick.h"
#include "prg/match/state/st_setpiece.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_net.h"
#include "prg/match/netplay/net_sync.h"
#include "prg/match/people/pads.h"
#include "prg/motion/locomotion.h"
#include "prg/match/core/act_states.h"

using namespace stb;

namespace {

enum : uint16_t { PK_WAIT_SCENE = 0, PK_WAIT_KICK = 1, PK_STRIKE = 2, PK_AFTER = 3, PK_WALK_BACK = 4, PK_SETTLE = 5,
                  PK_RUN_UP = 6 };

bool shootout() { return mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_SHOOTOUT; }
bool playOn() { return mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY; }
int32_t pkSign(const PlayerObject *p) { return shootout() || p->side != 0 ? -1 : 1; }
int32_t fr() { return gameSettings.frameRate; }
MotionInstance *pkMo(PlayerObject *p) { return p->motion.get(); }
// The clip drives the actor: it plays on and moves him at its own speed.
void driveActor(PlayerObject *p)
{
    motStepForward(p->motion.get());
    motDriveActor(p);
    mtPlayerMoveStep(p);
}
bool lastToucher(const PlayerObject *p) { return matchState.lastTouchers[0] == p->id; }
// Ability word 3 (counted from 0), bits 14-20, floor 30.
int32_t finishing(const PlayerObject *p) { return actAbility(p, 4, 14, 30); }
uint16_t keyOf(uint16_t motion) { return motGetClip(motion)->keyFrame; }

// Step 2 of the wait: a pending injury holds the kick's notice.
void injuryWait(PlayerObject *p)
{
    if (!matchState.injuryPending)
        return;
    const MatchPlayerRecord *rec =
        &mtPlayerRecords[matchState.injuredTeam & 1][matchState.injuredSlot & (MT_SQUAD_SLOTS - 1)];
    int32_t cls = mtInjuryClass(rec);
    if (cls == 2 || rec->injured) {
        bool pad = p->cpuCapable == 0;
        if (matchState.stoppageFrames > (pad ? 3 * fr() : fr()) || (pad && (p->inputHeld & MT_PAD_DIR_MASK))) {
            mtReqChargeEnd(0);   // takes the injury message off the timed message panel
            matchState.injuryPending = 0;
        }
    } else if (cls != 0) {
        matchState.injuryPending = 0;
    }
}

// The computer's aim: direction bits by a draw of ten.
void computerAim(PlayerObject *p)
{
    static const uint8_t kBits[10] = {6, 6, 2, 2, 12, 12, 8, 8, 4, 0};
    p->inputHeld = (p->inputHeld & ~MT_PAD_DIR_MASK) | kBits[mtRandom(10)];
    p->inputPressed = 0x40;
}

struct PkAim {
    int32_t zone, power, z, placed;
};

// The zone, power class and target z of direction bits d (step 6).
PkAim aimFor(PlayerObject *p, int32_t d)
{
    int32_t u = pkSign(p);
    PkAim a{};
    matchState.penaltyReadable = 0;
    switch (d) {
    case 2:
    case 8: {
        a.zone = d == 2 ? 2 : 0;
        matchState.penaltyAimZone = uint8_t(a.zone);
        int32_t s = d == 2 ? u : -u;
        a.power = 19;
        if (actPenaltyPlacedWell(p)) {
            if (mtRandom(2) == 0) {
                a.power = 20 + mtRandom(4);
                a.z = s * (640 + mtRandomSigned(64));
            } else {
                a.z = s * (835 + mtRandom(256));
            }
        } else {
            a.z = s * (640 + mtRandomSigned(64));
            matchState.penaltyReadable = 1;
        }
        break;
    }
    case 12:
    case 6: {
        a.zone = d == 12 ? 3 : 5;
        matchState.penaltyAimZone = uint8_t(a.zone);
        int32_t s = d == 12 ? -u : u;
        a.power = 6;
        a.placed = 2;
        if (actPenaltyPlacedWell(p)) {
            a.z = s * (899 + mtRandom(256));
        } else {
            a.z = s * (640 + mtRandomSigned(64));
            matchState.penaltyReadable = 1;
        }
        break;
    }
    case 4:
        a.zone = 4;
        a.power = 6;
        a.placed = 2;
        a.z = mtRandomSigned(128);
        break;
    default:
        a.zone = 1;
        matchState.penaltyAimZone = 1;
        a.power = actPenaltyPlacedWell(p) ? 25 + mtRandom(4) : 16;
        a.z = mtRandomSigned(64);
        break;
    }
    matchState.penaltyAimZone = uint8_t(a.zone);
    return a;
}

uint16_t runUpMotion(const PlayerObject *p)
{
    uint8_t style = p->match.setPieceStyle;
    if (style == 1)
        return motSpecialMotionFor(55);
    if (style == 2)
        return motSpecialMotionFor(54);
    return motSpecialMotionFor(p->act.word2 == 2 ? 27 : 26);
}

// Sub-state 1: the wait for the aim and the kick.
void waitKick(PlayerObject *p)
{
    int32_t side = p->side ? 1 : 0;
    uint8_t keeper = mtOtherTeamFirstId(p->id);
    matchState.padFocusId[side][0] = p->id;
    mtPlayerMotionFlagSet(p->id, 2);
    mtPlayerMotionParamSet(p->id, keeper);
    motStepForward(pkMo(p));
    motLoopCycle(pkMo(p));
    matchState.stoppageFrames += 1;
    bool network = mtNet.isActive() != 0;
    if (!network)
        mtPlayerReadPad(p);
    injuryWait(p);
    if (p->cpuCapable != 0 && matchState.stoppageFrames >= 2 * (3 * fr() / 2))
        computerAim(p);
    // In a network game the host reads the pad here, after the injury wait,
    // and the peers' buttons come last, over the computer's draw; the wait
    // counter stays at 0 so only the button starts the kick.
    int32_t net = 0;
    if (network) {
        if (mtNet.isHost() != 0)
            mtPlayerReadPad(p);
        net = netSetPieceButtons(p);
        // In the shoot-out the kick is held until the network step is the
        // run-up's (5), as when the peers are not ready.
        if (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_SHOOTOUT && netMatch.sync.localStep != 5) {
            mtPadInputClear();
            net = 2;
        }
    }
    if (net != 0) {
        if (net == 2) {
            p->inputHeld = 0;
            p->inputPressed = 0;
        }
        matchState.stoppageFrames = 0;
    }
    if (!(p->inputPressed & 0x40) && matchState.stoppageFrames <= 5 * fr())
        return;
    PkAim a = aimFor(p, int32_t(p->inputHeld & 0xe));
    p->act.power = uint8_t(a.power);
    p->act.word2 = a.placed;
    p->act.power = uint8_t(p->act.power + mtRandom((99 - finishing(p)) / 40));
    int32_t u = pkSign(p);
    p->act.scratchAngleA = uint16_t(mtAngleTo(ballObject.posX, ballObject.posZ, 13465.0f * float(u), float(a.z)));
    matchState.penaltyStarted = 1;
    matchState.stoppageFrames = 0;
    start(p, runUpMotion(p), 0.0f, 4);
    actPenaltyKeeperReact(p);
    p->heading = p->facing;
    p->actSub = PK_RUN_UP;
    if (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_PENALTY)
        mtCam.shotCueSet(2);
}

// The striking motion by the turn from the facing to the kick direction.
uint16_t strikeMotion(const PlayerObject *p)
{
    int32_t v = d16(p->facing, p->act.scratchAngleA);
    if (p->act.word2 == 0)
        return v < 5120 ? MOT_ID_DEFAULT_SHOT : v < 9216 ? 257 : 258;
    return v < 5120 ? 226 : v < 9216 ? 227 : motSpecialMotionFor(25);
}

// Sub-state 6: the run-up.
void runUp(PlayerObject *p)
{
    MotionInstance *mi = pkMo(p);
    uint16_t action = motSpecialActionOf(mi->motionId);
    // The run-up step sets his speed; a clip-driven run-up (action 55) is
    // stepped here as well.  He moves here.
    if (action == 55)
        motStepForward(mi);
    mtSetPieceRunUp(p);
    mtPlayerMoveStep(p);
    if (action != 55 && action != 56 && distSqTo(p, ballObject.posX, ballObject.posZ) <= 172032u)
        mtKeeper.penaltyReadyReact(p->id);
    uint16_t t = strikeMotion(p);
    int32_t w = 2 * int32_t(keyOf(t));
    if (action == 55) {
        float mark = motRecTime(mi->record.syncStart);
        if (mi->time >= mark - 8.0f)
            mtKeeper.penaltyReadyReact(p->id);
        if (mi->time < mark)
            return;
        mtSetPieceBoxRun(p);
        // The frames left to the strike run from the clip's own time, not
        // its whole frames: at 50 Hz the time stands between them.
        actAimContactAtBall(p, p->facing, 0, actFramesForSpeed(float(keyT(p)) - mi->time), 0);
        matchState.contactHalfFrame = uint16_t(2 * (mi->record.keyFrame & 0xff) + 1);
        p->actSub = PK_STRIKE;
        return;
    }
    if (!finished(p))
        return;
    if (action == 54)
        mtSetPieceBoxRun(p);
    int32_t o = p->facing;
    if (t == motSpecialMotionFor(25)) {
        p->turnStep = uint16_t(actClipTurnPerFrame(t, 45));
        o = p->facing + sense(p) * int16_t(p->turnStep) * w;
    }
    p->targetFacing = uint16_t(o);
    start(p, t, 0.0f, w - 4);
    actAimContactAtBall(p, uint16_t(o), 0, w, 0);
    matchState.contactHalfFrame = uint16_t(w + 1);
    p->actSub = PK_STRIKE;
}

// The kick itself, at the contact frame.
void strike(PlayerObject *p)
{
    mtSetPieceBoxRun(p);
    int32_t e = mtRandom(finishing(p) * p->kickBoost / 700);
    p->act.word4 = 1;
    int32_t power = p->act.power >= 16 ? 272 : 248;
    ballKickSpin(p, p->act.scratchAngleA, p->kickBoost * power / 256 - e, 2 * p->act.power);
    uint16_t off = uint16_t(ballObject.direction - p->facing);
    ballObject.curveSide = off <= 0x8000 ? 1 : 0;
    // The angle in 256ths of a turn: the count stays within 129-192 frames.
    ballObject.curveCount = uint16_t(192 - d8(ballObject.direction, p->facing) / 4 - mtRandom(32));
    ballObject.touchLock = 4;
    ballContactKindSet(9);
    ballTouchHistoryClear();
    ballTouchRecord(p->id);
    ballObject.spin = -mtRandom(1536);
    mtKeeper.penaltyDiveSetup();
    mtEffectCue(2);
    p->ballTouchState = 3;
    if (shootout())
        return;
    actSendChasers(p, 2, 0, float(matchState.landingX), float(matchState.landingZ));
    mtCam.shotCueSet(3);
    matchState.lastActionCode = 15;
    int32_t o = p->side ? 0 : 1;
    mtTeamAi.nearestTwoToPoint(o, p->posX, p->posZ, 0);
    matchState.padFocusId[o][0] = matchState.sideChasers[o][0];
    matchState.padFocusId[o][1] = matchState.sideChasers[o][1];
    for (int i = 0; i < 2; i++) {
        uint8_t id = matchState.sideChasers[o][i];
        if (id == 0 || id >= MOT_ACTOR_COUNT || motPlayers[id].actState != ACT_ST_RUN_IN)
            continue;
        PlayerObject *c = &motPlayers[id];
        mtPadSwitchPlayer(c, 1);
        enter(c, ACT_ST_LOOSE_BALL, 0);
        c->act.chaseEntry = 48;
        break;
    }
    mtPlayersResetForRestart();
    mtCam.cueBytesClear();
}

// The shoot-out taker's turn away once the follow-through ends.
void shootoutTurnAway(PlayerObject *p)
{
    if (!mtKickContactReached(p) || mid(p) != 226)
        return;
    // A keeper who takes a kick turns by his team's side: he takes the side
    // of his team-mate with the next id.
    if (motIsKeeperId(p->id))
        p->side = motPlayers[p->id + 1].side;
    bool away = (p->side == 0 && !pkMo(p)->mirror) || (p->side == 1 && pkMo(p)->mirror);
    if (!away)
        return;
    matchState.penaltySwayX = mtRandomSigned(128);
    matchState.penaltySwayZ = 0;
    enter(p, ACT_ST_SHOOTOUT_AFTER_KICK, 7);
    uint16_t m = (mtRandom(1000) & 1) ? MOT_ID_SPECIAL_CYCLE : MOT_ID_SUB_WALK_LONG;
    motBlendToFlip(pkMo(p), m, 0.0f, 16);
    p->act.stateCount = 0;
    matchState.stoppageFrames = 0;
}

// Sub-states 2 and 3: the strike and after.
void strikeAndAfter(PlayerObject *p)
{
    driveActor(p);
    mtPlayerMotionFlagSet(p->id, 1);
    if (motIsAtFrame(pkMo(p), float(matchState.contactHalfFrame)))
        strike(p);
    if (shootout()) {
        shootoutTurnAway(p);
        if (p->actState != ACT_ST_PENALTY_KICK)
            return;
    }
    if (finished(p)) {
        if (shootout()) {
            motBlendTo(pkMo(p), MOT_ID_REST, 0.0f, 8);
            p->actSub = PK_WALK_BACK;
            p->act.stateCount = 0;
            matchState.stoppageFrames = 0;
        } else if (lastToucher(p) && playOn()) {
            p->actSub = PK_SETTLE;
        } else {
            if (mid(p) == 226) {
                start(p, MOT_ID_STOP_STRAIGHT, 8.0f, 8);
                enter(p, ACT_ST_FREE_RUN, 24);
            } else {
                motBlendTo(pkMo(p), MOT_ID_REST, 0.0f, 8);
                enter(p, ACT_ST_STAND, 0);
            }
            actSetTargetClamped(p, ballObject.predX[0], ballObject.predZ[0]);
        }
        return;
    }
    if (playOn() && !lastToucher(p) && tm(p) >= 30 && actMayBreakToBall(p))
        actGoForLooseBall(p);
}

// Sub-state 4: the shoot-out taker's walk back.
void walkBack(PlayerObject *p)
{
    MotionInstance *mi = pkMo(p);
    motStepForward(mi);
    motReduceSpeed(p, 1024);
    matchState.stoppageFrames += 1;
    if (mtPhaseGet(MT_LEVEL_STEP) == 5)
        mtPhaseSet(MT_LEVEL_STEP, 6);
    if (matchState.stoppageFrames <= 2 * fr() && std::fabs(ballObject.posZ) <= 1091.0f &&
        (ballObject.contactKind == 11 || ballObject.contactKind == 13) && matchState.pendingStop == 0x7fff &&
        d8(ballObject.direction, mtAngleTo(ballObject.posX, ballObject.posZ, 0.0f, 0.0f)) > 47)
        return;
    uint8_t step = matchState.shootoutStep;
    if (step == 1) {
        if (mi->motionId != 0 && !finished(p) && matchState.stoppageFrames <= 2 * fr()) {
            motLoopCycle(mi);
            return;
        }
        int32_t decided = mtShootoutDecided();
        if (!phsShootoutTakerExit(p, decided))
            return;
        matchState.stoppageFrames = 0;
    } else if (step != 0 && step != 255) {
        motLoopCycle(mi);
        return;
    } else if (step == 255) {
        if (matchState.stoppageFrames <= 6 * fr())
            return;
        matchState.shootoutStep = 0;
        mtShootoutKickReset();
    }
    p->act.stateCount = 255;
    p->runGait = 0;
    p->targetFacing = uint16_t(angleTo(p, 0.0f, 0.0f));
    if (phsShootoutKickerReact(p)) {
        enter(p, ACT_ST_SHOOTOUT_AFTER_KICK, 5);
        matchState.stoppageFrames = 0;
        return;
    }
    // Once the walk has started the cycle mover keeps its step code.
    bool started = p->moveStep != 0;
    if (matchState.stoppageFrames > fr() && (mi->motionId == MOT_ID_STEP_BACK || mi->motionId == 0 || started)) {
        uint16_t before = mi->motionId;
        phsShootoutWalkTarget(p);
        actCycleMoveStep(p, p->targetFacing);
        if (mi->motionId != before)
            motBlendSelf(mi, 8);
    }
}

// Sub-state 5: the taker after a kick that stayed his.
void settle(PlayerObject *p)
{
    motStepForward(pkMo(p));
    if (p->cpuCapable == 0)
        mtPadSwitchPlayer(p, 2);
    if (!lastToucher(p) || !playOn()) {
        enter(p, ACT_ST_STAND, 0);
        return;
    }
    if (p->speed == 0)
        actTurnToFace(p, p->ballAngle);
}

// The keeper's sub-states 16-22.
void keeperSub(PlayerObject *k)
{
    MotionInstance *mi = pkMo(k);
    motStepForward(mi);
    switch (k->actSub) {
    case 16:
        motLoopCycle(mi);
        motApplyMotionSpeed(k);
        // Both sides kick at one goal: whoever's keeper stands in it
        // defends it as side 0 would.
        if (matchState.oneGoalShootout) {
            k->side = 0;
            k->aimDir = 0;
        }
        break;
    case 17:
        if (finished(k)) {
            motStart(mi, MOT_ID_STAND_BRAKING_TARGET, 0.0f);
            k->actSub = 18;
        } else {
            motApplyMotionSpeed(k);
        }
        break;
    case 18: motReduceSpeed(k, 1024); break;
    case 19:
    case 21:
        motApplyMotionSpeed(k);
        motLoopCycle(mi);
        break;
    default:
        motApplyMotionSpeed(k);
        if (finished(k)) {
            motStart(mi, motSpecialMotionFor(47), 0.0f);
            k->actSub = 18;
        }
        break;
    }
}

}  // namespace

void actStatePenaltyKick(PlayerObject *p)
{
    switch (p->actSub) {
    case PK_WAIT_SCENE:
        if (mtCam.shotCueGet() != 0) {
            matchState.stoppageFrames = 0;
            p->ballTouchState = 0;
            p->actSub = PK_WAIT_KICK;
        }
        break;
    case PK_WAIT_KICK: waitKick(p); return;
    case PK_RUN_UP: runUp(p); return;
    case PK_STRIKE:
    case PK_AFTER: strikeAndAfter(p); return;
    case PK_WALK_BACK: walkBack(p); break;
    case PK_SETTLE: settle(p); break;
    case 16: case 17: case 18: case 19: case 20: case 21: case 22: keeperSub(p); break;
    default: break;
    }
    mtPlayerMoveStep(p);
}

int32_t actPenaltyPlacedWell(PlayerObject *p)
{
    int32_t zone = matchState.penaltyAimZone;
    if (zone == 0 || zone == 2) {
        bool first = mtRandom(100) < finishing(p);
        bool second = mtRandom(100) < actAbility(p, 5, 14, 40);
        return !first || !second ? 1 : 0;
    }
    int32_t a = finishing(p);
    int32_t bit = int32_t((actAbilityWord(p, 6) >> 29) & 1);
    return mtRandom(5 * bit - (99 - a) / 10 + 8) == 2 ? 1 : 0;
}

void actPenaltyKeeperReact(PlayerObject *taker)
{
    PlayerObject *k = actPlayerById(mtOtherTeamFirstId(taker->id));
    MotionInstance *mi = k->motion.get();
    uint16_t action = motSpecialActionOf(mi->motionId);
    if (action != 49 && action != 50)
        return;
    float commit = motRecTime(mi->record.recoverAt);
    if (mi->time < commit) {
        mi->time = commit;
        motBlendSelf(mi, 4);
    }
    if (action == 49) {
        mi->rate = motGetClipRate(mi->motionId) * 0.8f;
        enter(k, ACT_ST_PENALTY_KICK, 20);
    } else {
        enter(k, ACT_ST_PENALTY_KICK, 19);
    }
}
