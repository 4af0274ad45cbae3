// The client's receivers of the host's restart messages: the goal
// demonstration, the actor snapshot at a period's end, the restart request,
// the throw-in / corner / goal-kick restart, the foul restart and the
// offside restart.  Each takes the host's seeds so that both stations draw
// alike through the scene that follows, and puts the client into the
// restart's phase.
#include "prg/match/ball/ball.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/core/aliases.h"
#include "prg/match/core/match.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/record/match_random.h"
#include "prg/match/record/stats.h"
#include "prg/match/rules/foul.h"
#include "prg/motion/motion.h"
#include "prg/net/net_match_layer.h"
#include "prg/net/net_match_wire_recv.h"
#include "prg/net/net_session.h"

namespace {

enum : int32_t { N = MOT_ACTOR_COUNT };

constexpr int32_t kBehaviourRestart = 55;   // the AI behaviour of every player at a restart
constexpr int32_t kReplayRing = 300;
constexpr float   kRestartXMax = 13337.0f;
constexpr int32_t kNone = 255;

// The HUD's out-of-play requests of the three restarts.
constexpr uint32_t kHudThrowIn = 0, kHudGoalKick = 1, kHudCorner = 2, kHudOffside = 3;

uint8_t phaseNow() { return mtPhaseGet(MT_LEVEL_PHASE); }

void statesTake(const int32_t *f)
{
    for (int32_t a = 0; a < N; a++) {
        motPlayers[a].actState = uint8_t(f[a]);
        motPlayers[a].actSub = uint16_t(f[N + a]);
        motPlayers[a].actPending = uint16_t(f[2 * N + a]);
    }
}

void motionWordsTake(const int32_t *f)
{
    for (int32_t a = 0; a < N; a++)
        motInstances[a].frameNo = int16_t(f[a]);
}

void behaviourAll()
{
    for (int32_t a = 0; a < N; a++)
        aiBehaviourChange(&motPlayers[a], kBehaviourRestart);
}

// The actor snapshot's arrays: x, z, target x, target z, facing, heading,
// dribble direction, speed, motion id (8), motion time (9), 16-bit value.
constexpr int32_t P_MOTION = 8, P_TIME = 9, P_VALUE = 10;

// Restarts every actor's motion at the snapshot's motion id and time.
void motionsRestart(const int32_t *places)
{
    for (int32_t a = 0; a < N; a++)
        mtNetActorMotionApply(a, places[P_MOTION * N + a], netFloat(places[P_TIME * N + a]), 1);
}

// For each side, the marked line-up slot's player takes its marker byte.
void markersTake(const int32_t *slots, const int32_t *markers)
{
    for (int32_t side = 0; side < 2; side++) {
        if (slots[side] == kNone)
            continue;
        for (int32_t a = 0; a < N; a++) {
            PlayerObject &p = motPlayers[a];
            if ((p.team & 1) == side && p.squadSlot == slots[side]) {
                p.actPending = uint16_t(markers[side]);
                break;
            }
        }
    }
}

// ---------------------------------------------------------------------------

// GOAL_DEMO fields.
enum { G_STEP, G_OWN_GOAL, G_GOLDEN, G_SCORER, G_SITUATION, G_POS, G_SEED = 8, G_STATES, G_COUNTER = 78, G_PLACES };

// The goal demonstration as it arrived, kept until this station's goal
// scene takes it.
NetMsg s_goalDemo;
bool   s_goalDemoKept;

int32_t onGoalDemo(const NetMsg &m)
{
    uint8_t ph = phaseNow();
    if (ph == MT_PHASE_GOAL || ph == MT_PHASE_PERIOD_END || ph == MT_PHASE_REPLAY || ph == MT_PHASE_HIGHLIGHTS)
        return -1;
    const int32_t *f = m.f;
    matchState.ownGoal = uint8_t(f[G_OWN_GOAL]);
    matchState.goldenGoalFlag = uint8_t(f[G_GOLDEN]);
    matchState.kickerId = uint8_t(f[G_SCORER]);
    matchStats.hdr.situation = uint8_t(f[G_SITUATION]);
    matchState.stoppageX = netFloat(f[G_POS]);
    matchState.stoppageY = netFloat(f[G_POS + 1]);
    matchState.stoppageZ = netFloat(f[G_POS + 2]);
    behaviourAll();
    uint16_t seed = uint16_t(f[G_SEED]);
    netMatch.sync.genState[0] = netMatch.sync.genBase[0] = seed;
    netMatch.sync.genDraws[0] = 0;
    netSession()->frameCounter = 0;
    mtRandomSeedSet(seed);
    statesTake(f + G_STATES);
    netSetOwnPhaseMark(MT_PHASE_GOAL);
    s_goalDemo = m;
    s_goalDemoKept = true;
    return 0;
}

int32_t onActorSync(const NetMsg &m)
{
    uint8_t ph = phaseNow();
    const int32_t *f = m.f;
    if (ph == MT_PHASE_PERIOD_END || ph == MT_PHASE_HIGHLIGHTS || gameSettings.currentPeriod > f[NET_AS_PERIOD])
        return -1;
    gameSettings.currentPeriod = uint8_t(f[NET_AS_PERIOD]);
    ballObject.direction = uint16_t(f[NET_AS_BALL_DIR]);
    // The restart wait: halted on the period's end.
    netPhaseSet(MT_PHASE_PERIOD_END);
    netEventRaise(netOwnId(), 5, 0);
    netMatch.sync.genState[0] = uint16_t(f[NET_AS_SEED]);
    statesTake(f + NET_AS_STATES);
    for (int32_t a = 0; a < N; a++)
        netAiTargetFromPosition(a);
    motionsRestart(f + NET_AS_PLACES);
    return 0;
}

int32_t onRestartRequest(const NetMsg &m)
{
    netRestartRequestReceive(uint16_t(m.f[NET_RR_SERIAL]), uint16_t(m.f[NET_RR_KIND]));
    return 0;
}

// Throw-ins, corners and goal kicks take their phase unless the client is
// already in it; from another restart's phase it first returns to play.
bool restartEnter(uint8_t target, bool fromSetPieces)
{
    uint8_t ph = phaseNow();
    if (ph == target)
        return false;
    if (ph == MT_PHASE_IN_PLAY)
        return true;
    if (!fromSetPieces)
        return false;
    netPhaseSet(MT_PHASE_IN_PLAY);
    return true;
}

// RESTART_SYNC fields.
enum { R_KIND, R_PENDING, R_FOUL, R_TOUCHERS, R_KICKER = 6, R_SECOND, R_SLOTS, R_MARKERS = 10, R_MOTION = 12,
       R_POS = 35, R_OUT_KIND = 38, R_HISTORY, R_HISTORY_NEXT, R_CUE, R_SECOND_GEN, R_FIRST_GEN };

int32_t onRestartSync(const NetMsg &m)
{
    const int32_t *f = m.f;
    uint8_t kind = uint8_t(f[R_KIND]);
    if (kind != MT_PHASE_THROW_IN && kind != MT_PHASE_CORNER && kind != MT_PHASE_GOAL_KICK)
        return -1;
    uint8_t ph = phaseNow();
    bool setPiece = ph >= MT_PHASE_FREE_KICK && ph <= MT_PHASE_CORNER;
    if (!restartEnter(kind, setPiece))
        return -1;
    mtStatsHoldRestartSet(1);
    matchState.pendingRestart = uint8_t(f[R_PENDING]);
    matchState.foulRestart = uint8_t(f[R_FOUL]);
    for (int32_t i = 0; i < 3; i++)
        matchState.lastTouchers[i] = uint8_t(f[R_TOUCHERS + i]);
    matchState.kickerId = uint8_t(f[R_KICKER]);
    matchState.secondActorId = uint8_t(f[R_SECOND]);
    markersTake(f + R_SLOTS, f + R_MARKERS);
    motionWordsTake(f + R_MOTION);
    matchState.stoppageX = netFloat(f[R_POS]);
    matchState.stoppageY = netFloat(f[R_POS + 1]);
    matchState.stoppageZ = netFloat(f[R_POS + 2]);
    // The host's ball record as its corner's set-up reads it: with its own,
    // which knows only the contacts it estimated, the client would decide
    // the near miss's replay alone.
    ballObject.lastOutKind = uint16_t(f[R_OUT_KIND]);
    uint32_t next = uint32_t(f[R_HISTORY_NEXT]);
    ballObject.contactKindHistory[0] = uint16_t(f[R_HISTORY]);
    ballObject.contactKindHistory[1] = uint16_t(next);
    ballObject.contactKindHistory[2] = uint16_t(next >> 16);
    matchState.restartCuePending = uint8_t(f[R_CUE]);
    uint16_t first = uint16_t(f[R_FIRST_GEN]);
    netSyncSeed(first, uint16_t(f[R_SECOND_GEN]));
    netReadyReset();
    mtReqHudValue(kind == MT_PHASE_THROW_IN ? kHudThrowIn : kind == MT_PHASE_CORNER ? kHudCorner : kHudGoalKick);
    behaviourAll();
    mtRandomSeedSet(first);
    mtReqHudFadeFinish();
    if (kind == MT_PHASE_CORNER)
        netSetOwnPhaseMark(MT_PHASE_CORNER);
    else
        netPhaseSet(kind);
    return 0;
}

// KICKOFF_SYNC fields (the match's foul restart).
enum { K_BYTE_A, K_BYTE_B, K_TAKER, K_SECOND, K_Z, K_X, K_FIRST_GEN, K_SECOND_GEN, K_SETUP, K_VALUE = 13,
       K_STATES, K_PLACES = 83, K_SLOTS = 336 };

int32_t onKickoffSync(const NetMsg &m)
{
    uint8_t ph = phaseNow();
    if (ph != MT_PHASE_IN_PLAY) {
        if (ph != MT_PHASE_THROW_IN && ph != MT_PHASE_CORNER && ph != MT_PHASE_GOAL_KICK)
            return -1;
        netPhaseSet(MT_PHASE_IN_PLAY);
    }
    const int32_t *f = m.f;
    matchState.foulKind = uint8_t(f[K_BYTE_A]);
    matchState.foulRestart = uint8_t(f[K_BYTE_B]);
    matchState.foulOffenderId = uint8_t(f[K_TAKER]);
    matchState.foulVictimId = uint8_t(f[K_SECOND]);
    matchState.stoppageZ = netFloat(f[K_Z]);
    matchState.stoppageX = netFloat(f[K_X]);
    matchState.foulTouchesCounted = uint8_t(f[K_SETUP]);
    matchState.foulSceneHold = uint8_t(f[K_SETUP + 1]);
    matchState.foulResumePhase = uint8_t(f[K_SETUP + 2]);
    matchState.injuryPending = uint8_t(f[K_SETUP + 3]);
    mtAdvantageWireApply(uint8_t(f[K_SETUP + 4]));
    matchState.kickerId = uint8_t(f[K_TAKER]);
    matchState.secondActorId = uint8_t(f[K_SECOND]);
    motionsRestart(f + K_PLACES);
    statesTake(f + K_STATES);
    motPlayers[f[K_SECOND] % N].turnStep = uint16_t(f[K_VALUE]);
    // The foul scene reads the offender's cautions and the free kick reads
    // whether it is direct: the host's call changed both before sending.
    mtFoulCardCount();
    mtFoulDirectSet();
    netReadyReset();
    uint16_t first = uint16_t(f[K_FIRST_GEN]);
    netSyncSeed(first, uint16_t(f[K_SECOND_GEN]));
    mtRandomSeedSet(first);
    // The foul phase runs on the client as on the host and leads on to the
    // free kick or penalty; the host ends its resends of this message only
    // once the client shows one of those phases.
    netSetOwnPhaseMark(MT_PHASE_FOUL);
    return 0;
}

// LINEUP_SYNC fields (the match's offside restart).
enum { L_SIDE, L_PASSER, L_BALL_STATE, L_PLAYER, L_WINDOW, L_HOST_REPLAY, L_HOST_LINEUP, L_KICKER, L_SECOND, L_X,
       L_Y, L_Z, L_HANDS, L_SLOTS, L_STATES = 17, L_MOTION = 86 };

int32_t onLineupSync(const NetMsg &m)
{
    if (phaseNow() != MT_PHASE_IN_PLAY)
        return -1;
    const int32_t *f = m.f;
    matchState.offsidePasserId = uint8_t(f[L_PASSER]);
    matchState.offsideBallState = f[L_BALL_STATE];
    matchState.offsidePlayerId = uint8_t(f[L_PLAYER]);
    matchState.offsideWindow = f[L_WINDOW];
    matchState.kickerId = uint8_t(f[L_KICKER]);
    matchState.secondActorId = uint8_t(f[L_SECOND]);
    matchState.offsideLineX = netFloat(f[L_X]);
    float x = netFloat(f[L_X]);
    matchState.stoppageX = x < -kRestartXMax ? -kRestartXMax : x > kRestartXMax ? kRestartXMax : x;
    matchState.stoppageY = netFloat(f[L_Y]);
    matchState.stoppageZ = netFloat(f[L_Z]);
    matchState.keeperHoldsBall = uint8_t(f[L_HANDS]);
    motionWordsTake(f + L_MOTION);
    for (int32_t a = 0; a < N; a++) {
        motPlayers[a].actSub = 0;
        motPlayers[a].actPending = uint16_t(f[L_STATES + 2 * N + a]);
    }
    mtReqHudValue(kHudOffside);
    matchState.offsideFrame = netLineupIndex(matchState.replayFrame, f[L_HOST_REPLAY], f[L_HOST_LINEUP]);
    matchState.stoppageFrames = (gameSettings.frameRate ? gameSettings.frameRate : 60) / 4;
    netReadyReset();
    netPhaseSet(MT_PHASE_OFFSIDE);
    return 0;
}

}  // namespace

// The goal scene's start on this station takes the kept goal
// demonstration once: the ball's touch counter, the own event 3, the match
// seed, and every actor's place, target, facing, heading, target facing,
// speed, run step and motion; then every actor looks round afresh.
void netGoalDemoDrop() { s_goalDemoKept = false; }

void netGoalDemoTake()
{
    if (!s_goalDemoKept)
        return;
    s_goalDemoKept = false;
    const int32_t *f = s_goalDemo.f;
    matchState.touchCount = int16_t(uint16_t(f[G_COUNTER]));
    netEventFlagSet(0, netOwnId(), 3, 0);
    mtRandomSeedSet(uint16_t(f[G_SEED]));
    const int32_t *pl = f + G_PLACES;
    for (int32_t a = 0; a < N; a++) {
        PlayerObject &p = motPlayers[a];
        p.posX = netFloat(pl[a]);
        p.posZ = netFloat(pl[N + a]);
        p.targetX = netFloat(pl[2 * N + a]);
        p.targetZ = netFloat(pl[3 * N + a]);
        p.facing = uint16_t(pl[4 * N + a]);
        p.heading = uint16_t(pl[5 * N + a]);
        p.targetFacing = uint16_t(pl[6 * N + a]);
        p.speed = pl[7 * N + a];
        p.moveStep = uint16_t(pl[P_VALUE * N + a]);
        // A motion id or time the motion table cannot take leaves the
        // actor's motion as it is.
        int32_t id = pl[P_MOTION * N + a];
        float t = netFloat(pl[P_TIME * N + a]);
        if (id >= 0 && id < MOT_ID_COUNT && t >= 0.0f && t < 32768.0f) {
            motStart(&motInstances[a], uint16_t(id), float(int32_t(t)));
            motInstances[a].time = t;
        }
    }
    for (int32_t a = 0; a < N; a++)
        actPerceptionRefresh(&motPlayers[a], 1);
}

int32_t netLineupIndex(int32_t own, int32_t host, int32_t lineup)
{
    int32_t v = (own - host + lineup + kReplayRing) % kReplayRing;
    return v < 0 ? v + kReplayRing : v;
}

int32_t netWireOnHostMessage(const NetMsg &m)
{
    switch (m.type) {
    case NET_MSG_GOAL_DEMO: return onGoalDemo(m);
    case NET_MSG_ACTOR_SYNC: return onActorSync(m);
    case NET_MSG_RESTART_REQUEST: return onRestartRequest(m);
    case NET_MSG_RESTART: return onRestartSync(m);
    case NET_MSG_FOUL_RESTART: return onKickoffSync(m);
    case NET_MSG_OFFSIDE_RESTART: return onLineupSync(m);
    default: return netWireOnStateMessage(m);
    }
}
