// The network client's own player: his controller is read locally every
// frame, the kick power charges and the pad vibrates on the client, set-piece
// aims are steered locally and reported to the host, and his on-ball action
// choice goes to the host in the pad report.  The client always plays team
// 1.  Because the client never runs the in-play contacts, it estimates ball
// contacts from the received states to record the contact kind and play the
// effect cue.
#include "prg/match/act/act.h"
#include "prg/match/act/act_orders.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/ball/ball.h"
#include "prg/match/services/ball_svc.h"
#include "prg/match/present/camera.h"
#include "prg/match/present/fade.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/kick.h"
#include "prg/match/core/match.h"
#include "prg/match/standin/net_pending.h"
#include "prg/match/netplay/net_sync.h"
#include "prg/match/people/pads.h"
#include "prg/match/restart/setpiece.h"
#include "prg/match/present/sound.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_net.h"
#include "prg/motion/actor.h"

// The pad slot of this machine (its peer id minus 1) and its actor.
static uint8_t localSlot() { return uint8_t((mtNet.localNode() - 1) & (MT_PAD_SLOTS - 1)); }

static PlayerObject *localPlayer()
{
    uint8_t a = mtPadSlots[localSlot()].actor;
    return a < MOT_ACTOR_COUNT ? &motPlayers[a] : nullptr;
}

// Ports 0 to 7 are read. A higher port marks the player with cpuCapable 2 instead, and while
// lineupChanged is set such a frame counts as stoppage.
void mtNetLocalPadRead(PlayerObject *player, int32_t actorId)
{
    if (!player || actorId != player->id)
        return;
    uint8_t port = mtPadSlots[localSlot()].port;
    player->padSlot = port;
    if (port > 7) {
        player->cpuCapable = 2;
        if (gameSettings.lineupChanged)
            matchState.stoppageFrames += 1;
        return;
    }
    mtPlayerReadPadInput(player);
    player->cpuCapable = 0;
}

// The pad is read first, so the action word is taken after this frame's input. While padWord still
// holds a word no new one is chosen, and the earlier choice is not overwritten.
void mtNetLocalActionReport(PlayerObject *player, int32_t actorId)
{
    mtNetLocalPadRead(player, actorId);
    NetLocal &l = netMatch.local;
    if (l.padWord != 0)
        return;
    if (player->act.kickKind == 0 && matchState.ballOwnerId != 0) {
        // 0x2FE keeps bits 1 to 7 and bit 9. Player and report get the same word, so the client
        // acts on what the host is told. If nothing is left after masking, both stay empty.
        uint16_t w = uint16_t(actHumanActionWord(player) & 0x2FE);
        player->act.kickKind = w;
        l.padWord = w;
    } else {
        actHumanActionClear(player);
    }
}

// Charge modes: 0 kick buttons, 1 the shot button, 2 the option test, 3 none.
static int32_t chargeMode(const PlayerObject &p)
{
    // State or pending action is enough and the first match wins: ACT_ST_PASS with 4 pending gives
    // mode 1, not 0.
    uint8_t s = p.actState, q = uint8_t(p.actPending);
    if (s == ACT_ST_SHOOT || q == 4)
        return 1;
    if (s == ACT_ST_PASS || q == 8)
        return 0;
    if (s == ACT_ST_KICK || q == 5)
        return 2;
    return 3;
}

void mtNetLocalPlayerInPlay()
{
    PlayerObject *p = localPlayer();
    // A client that cannot charge now clears the power of actors 1 and up, so no old charge is
    // left for a later kick.
    if (!p || p->team != 1 || netMatch.sync.netPaused) {
        for (int a = 1; a < MOT_ACTOR_COUNT; a++)
            motPlayers[a].match.kickPower = 0;
        return;
    }
    mtNetLocalActionReport(p, p->id);
    // The stored byte gains at most 1 a frame and is held at 16 below. Releasing the buttons
    // clears it in mode 0, while modes 1 and 2 keep what was charged.
    uint8_t &power = p->match.kickPower;
    switch (chargeMode(*p)) {
    case 0:
        if ((p->inputHeld & 0x10) || actKickButtonHeld(p) || actSetPieceButtonHeld(p))
            power++;
        else
            power = 0;
        break;
    case 1:
        if (p->inputHeld & 0x40)
            power++;
        break;
    case 2:
        if (actPadOptionRequest(p))
            power++;
        break;
    default:
        power = 0;
        break;
    }
    if (power > 16)
        power = 16;
    actPadRumble(p, power);
}

// A full turn is 65536 units: 70000 becomes 4464 and -100 becomes 65436. The upper end is
// inclusive, so 65536 stays; mtNetSetPieceAimAdjust masks to 16 bits afterwards.
int32_t mtNetAngleWrap(int32_t value)
{
    while (value > 65536)
        value -= 65536;
    while (value < 0)
        value += 65536;
    return value;
}

// Moves the aim by step units a frame and leaves it in aimReport for sendAimReport. Until the fade
// has cleared, both keep their last values. Opposite directions held together cancel out.
void mtNetSetPieceAimAdjust(PlayerObject *player, int32_t step, int32_t range)
{
    if (mtFadeScreenClear() == 0)
        return;
    int32_t v = player->match.kickAim;
    if (player->inputHeld & 0x8)
        v += step;
    if (player->inputHeld & 0x2)
        v -= step;
    v = mtNetAngleWrap(v);
    v = mtAngleTurnToward(v, player->targetFacing, range) & 0xFFFF;
    player->match.kickAim = v;
    netMatch.local.aimReport = uint16_t(v);
}

// The power grows by (matchFrame / 2) % 2: nothing on frames 0 and 1, 1 on frames 2 and 3, so 16
// takes about 32 held frames. eventFlag11 is raised even without a button; contactGuess reads it
// for the set-piece camera cue.
static void powerSteps(PlayerObject *k)
{
    netMatch.sync.eventFlag11 = 1;
    if (k->inputHeld & ((1u << 6) | (1u << 4) | (1u << 27)))
        k->match.kickPower = uint8_t(k->match.kickPower + (gameSettings.matchFrame / 2) % 2);
}

// Follows the kicker whichever team he plays for; only the pad read needs team 1 and no network
// pause. The phase's own handler has already run, so the states tested here are this frame's.
void mtNetLocalPlayerSetPiece()
{
    uint8_t kid = matchState.kickerId;
    if (kid >= MOT_ACTOR_COUNT)
        return;
    PlayerObject *k = &motPlayers[kid];
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE);
    bool twoMan = phase == MT_PHASE_FREE_KICK && mtSetPiece.prompt != 0;
    netMatch.local.twoMan = twoMan;
    if (phase == MT_PHASE_PENALTY && k->actState == ACT_ST_PENALTY_KICK && k->actSub == 6)
        mtCam.shotCueSet(2);
    if (k->team == 1 && !netMatch.sync.netPaused)
        mtNetLocalPadRead(k, kid);
    uint8_t second = matchState.secondActorId;
    // The copy comes before powerSteps, so the second taker's power follows the kicker's one frame
    // behind.
    if (twoMan && second < MOT_ACTOR_COUNT && motPlayers[second].actState == ACT_ST_SET_PIECE_TAKER)
        motPlayers[second].match.kickPower = k->match.kickPower;
    switch (k->actState) {
    case ACT_ST_GOAL_KICK:
        if (k->actSub == 1)
            mtNetSetPieceAimAdjust(k, 128, 4096);
        break;
    case ACT_ST_CORNER_TAKER:
        if (k->actSub == 1)
            mtNetSetPieceAimAdjust(k, 64, 2048);
        break;
    case ACT_ST_SET_PIECE_TAKER:
        switch (k->actSub) {
        case 1: mtNetSetPieceAimAdjust(k, 64, 6144); break;
        case 3: case 4: case 7: case 8: case 16: case 17: case 55: powerSteps(k); break;
        case 32: netMatch.sync.eventFlag11 = 1; break;
        default: break;
        }
        if (k->match.kickPower > 16)
            k->match.kickPower = 16;
        break;
    case ACT_ST_PENALTY_KICK:
        if (k->actSub == 6)
            mtCam.shotCueSet(2);
        break;
    default:
        k->match.kickPower = 0;
        break;
    }
    actPadRumble(k, k->match.kickPower);
}

int32_t mtNetNearestActorToBall(float x, float z)
{
    // 2000 squared. When no live actor is nearer than that the result stays 1, whether or not
    // actor 1 is live. Equal distances keep the lower id.
    float best = 4000000.0f;
    int32_t id = 1;
    for (int a = 1; a < MOT_ACTOR_COUNT; a++) {
        if (!motInstances[a].live)
            continue;
        float dx = motPlayers[a].posX - x, dz = motPlayers[a].posZ - z;
        float d = dx * dx + dz * dz;
        if (d < best) {
            best = d;
            id = a;
        }
    }
    return id;
}

// Contact kind (0 none) and effect cue of an estimated contact by state;
// cue 0: no contact.
struct ContactGuess {
    // A cue below 0 makes mtNetContactEstimate stop before it records the contact, so the repeat
    // window does not cover it.
    int32_t kind, cue;
    bool kicker;
};

// More than a lookup: with eventFlag11 raised, a set-piece taker also starts a camera cue. The
// caller must reset cue and timer before this call, or it would wipe out what is set here.
static ContactGuess contactGuess(PlayerObject &c)
{
    uint8_t s = c.actState;
    switch (s) {
    case ACT_ST_PASS: case ACT_ST_FIRST_TIME: case ACT_ST_HEADER: return {2, 2, false};
    case ACT_ST_CROSS: return {3, 2, false};
    case ACT_ST_SLIDE: return {10, 2, false};
    case ACT_ST_SIDE_VOLLEY: case ACT_ST_JUMPING_VOLLEY: case ACT_ST_OVERHEAD_KICK: case ACT_ST_ONE_TOUCH: {
        // The sign flips for the other side, so one test serves both: there a ball at -300 gives
        // 300 and counts as kind 4.
        float signedX = c.side == 0 ? ballObject.posX : -ballObject.posX;
        return signedX > 0.0f ? ContactGuess{4, 2, true} : ContactGuess{0, 2, false};
    }
    case ACT_ST_SHOOT: case ACT_ST_DROP_VOLLEY: return {4, 2, true};
    case ACT_ST_RUN_ON: return {8, 3, false};
    case ACT_ST_KICK:
    case ACT_ST_LOFT:
    case ACT_ST_HIGH_BALL:
    case ACT_ST_HIGH_BALL_CLEAR:
    case ACT_ST_KICKOFF: return {0, 3, false};
    case ACT_ST_THROW_IN: return {6, -1, false};   // the kind alone
    case ACT_ST_GOAL_KICK: case ACT_ST_CORNER_TAKER: case ACT_ST_SET_PIECE_TAKER:
        if (netMatch.sync.eventFlag11) {
            mtCameraModeRequest(MT_CAM_MODE_STANDARD);
            netMatch.local.cueTimer = uint8_t(6.0f * mtBallSvc.netPaceFactor());
            mtBallSvc.cameraCueTimerSet(netMatch.local.cueTimer);
            mtBallSvc.cameraCueSet(1);
        }
        return {0, 2, false};
    case ACT_ST_RUN_ON_SHOT:
    case ACT_ST_RUN_ON_CLEAR:
    case ACT_ST_HIGH_STRIKE:
    case ACT_ST_HIGH_STRIKE_LEAP:
    case ACT_ST_GK_KICK_OUT: return {0, 2, false};
    case ACT_ST_PENALTY_KICK: return {9, 2, false};
    default: {
        // Halving drops the lowest bit, so kindFlags 6 to 9 give cue 2 and 18 to 21 give cue 3.
        int32_t cls = c.motion->record.kindFlags / 2;
        if (cls == 3 || cls == 4)
            return {0, 2, false};
        if (cls == 9 || cls == 10)
            return {0, 3, false};
        return {0, -1, false};
    }
    }
}

// Runs last in the client's phase step. It picks a likely toucher, checks that he is near the
// ball, drops repeats and lets contactGuess name the contact from his state.
void mtNetContactEstimate()
{
    if (netMatch.sync.netPaused)
        return;
    NetLocal &l = netMatch.local;
    if (l.cueTimer > 0) {
        l.cueTimer--;
        mtBallSvc.cameraCueTimerSet(l.cueTimer);
    }
    l.cue = mtCam.cueGet();
    if (netMatch.ball.contactClass == 0)
        return;
    int32_t cand;
    if (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY) {
        // The holder id is what the host sends; the client runs no catch of
        // its own, so the catching keeper's byte is stale here.
        if (matchState.keeperHoldsBall && matchState.ballHolderId >= 1 && matchState.ballHolderId < MOT_ACTOR_COUNT)
            cand = matchState.ballHolderId;
        else if (matchState.ballOwnerId != 0 && matchState.ballOwnerId < MOT_ACTOR_COUNT)
            cand = matchState.ballOwnerId;
        else
            cand = mtNetNearestActorToBall(ballObject.prevPosX, ballObject.prevPosZ);
    } else {
        cand = matchState.kickerId;
    }
    if (cand < 0 || cand >= MOT_ACTOR_COUNT)
        return;
    PlayerObject &c = motPlayers[cand];
    // Measured from the ball's previous position and limited to 224 units, 50176 being 224
    // squared: offsets of 200 and 100 give 50000 and pass.
    float dx = c.posX - ballObject.prevPosX, dz = c.posZ - ballObject.prevPosZ;
    if (dx * dx + dz * dz > 50176.0f)
        return;
    // A third of a second. At 60 frames a second a contact from frame 100 is a repeat up to frame
    // 119; another actor or state counts as new at once.
    uint32_t window = gameSettings.frameRate / 3;
    if (l.contactValid && l.contactActor == cand && l.contactState == c.actState &&
        gameSettings.matchFrame - l.contactFrame < window)
        return;
    mtBallSvc.cameraCueSet(0);
    l.cueTimer = 16;
    mtBallSvc.cameraCueTimerSet(l.cueTimer);
    ContactGuess g = contactGuess(c);
    if (g.kind != 0)
        ballContactKindSet(g.kind);
    if (g.kicker)
        matchState.kickerId = uint8_t(cand);
    if (g.cue < 0)
        return;
    l.contactValid = 1;
    l.contactActor = uint8_t(cand);
    l.contactState = c.actState;
    l.contactFrame = gameSettings.matchFrame;
    l.cue = mtCam.cueGet();
    if (g.cue > 0)
        mtEffectCue(g.cue);
}

// Pad slot 1 belongs to peer 2. A word already in kickKind stays, so a repeated report cannot
// replace a choice still waiting.
void mtNetApplyActionWordToSlot(uint16_t word)
{
    uint8_t a = mtPadSlots[1].actor;
    if (a >= MOT_ACTOR_COUNT)
        return;
    PlayerObject &p = motPlayers[a];
    if (p.team == 1 && p.act.kickKind == 0)
        p.act.kickKind = word;
}

// Returns 1 for a refused report and 0 for an accepted one. A word of 0 is accepted without
// effect, and 0 also comes back when the slot does not take the word.
int32_t mtNetApplyActionWord(const NetMsg *report)
{
    if (report->count != mtNetMsgFieldCount(NET_MSG_PAD_REPORT, 1))
        return 1;
    // Tested before the cast to 16 bits, which would turn 0x10000 into 0.
    if (report->f[1] < 0 || report->f[1] > 0xFFFF)
        return 1;
    if (report->f[1] != 0)
        mtNetApplyActionWordToSlot(uint16_t(report->f[1]));
    return 0;
}
