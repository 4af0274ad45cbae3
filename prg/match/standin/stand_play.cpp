// Stand-ins for the player action states (the states that play the ball and
// move off the ball) and for their routines that the player actions call.
// The real subsystem installs its handlers over these and deletes a
// routine's stand-in when it builds the routine.
#include <algorithm>

#include "prg/match/act/act.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/core/actors.h"
#include "prg/match/ball/ball.h"
#include "prg/match/rules/foul.h"
#include "prg/match/core/geometry.h"
#include "prg/match/rules/inplay.h"
#include "prg/match/ball/kick.h"
#include "prg/match/restart/kickoff.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/core/records.h"
#include "prg/match/restart/restart.h"
#include "prg/match/restart/restart_phases.h"
#include "prg/match/standin/stand_states.h"
#include "prg/match/state_kick/st_first.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

// The runner's acting puppets have a state code of their own, so that the
// built states that send a player after the ball reach the real chase: a
// ball arriving at a puppet is struck first time, otherwise the acting model
// plays his role.
static void actStatePuppet(PlayerObject *player)
{
    mtStandNote(MT_FAMILY_PLAY, "actStatePuppet", player);
    if (actTryFirstTimeStrike(player))
        return;
    mtPuppetAct(player);
}

void mtStandPlayInstall()
{
    static const struct {
        uint8_t         code;
        MtActionStateFn fn;
    } table[] = {
        {MT_PUPPET_STATE, actStatePuppet},
    };
    for (const auto &e : table)
        mtActionStateSet(e.code, e.fn);
}

// ---------------------------------------------------------------------------
// Acting puppets: until the action states and the AI land, the players of
// open play act out a rough game.  Each side's nearest player runs for the
// ball, the others hold their formation points of the 4-4-2,
// shifted with the ball (state 1).  The owner (state 2) runs at the goal he
// attacks and, after a drawn delay, shoots when inside the shooting range
// or passes to his most advanced team-mate, each with a drawn spread.  A
// player who reaches an opposing owner may, by a drawn chance, commit a
// foul as the tackle code's foul detection would.  The reception, the body
// contacts and the referee's decision are the real ones; every draw is on
// the match channel.  Per-player scratch lives in PlayerObject.aiWork: [0]
// the owner's delay, [1] the tackle pause, [2] the frames spent in a
// reaction state.

static bool s_acting;


void mtStandPuppetsActing(int32_t on) { s_acting = on != 0; }

enum : int32_t {
    PUPPET_DELAY_MIN = 20,       // frames the owner runs before he plays the ball
    PUPPET_DELAY_SPAN = 60,
    PUPPET_SHOT_RANGE = 4800,    // distance to the goal within which he shoots
    PUPPET_TACKLE_REACH = 96,    // distance to an owner at which a foul can happen
    PUPPET_FOUL_PERCENT = 4,     // chance of a foul per frame in tackle reach
    PUPPET_TACKLE_PAUSE = 30,
    PUPPET_REACT_FRAMES = 24,    // frames in a stumble or strike before play resumes
};

static float attackSign(const PlayerObject *p) { return p->side ? -1.0f : 1.0f; }

static bool puppetOwns(const PlayerObject *p) { return matchState.ballOwnerId == p->id; }

static void stateSet(PlayerObject *p, uint8_t state)
{
    if (p->actState != state) {
        p->actState = state;
        p->actSub = 0;
    }
}

// The formation point of his line-up slot, moved up and across with the
// ball.  The shape is drawn for the side attacking +x; the other side turns
// it half round (both axes), so each keeps his flank relative to the way
// his side plays.
static void formationTarget(PlayerObject *p)
{
    float s = attackSign(p);
    float hx, hz;
    cpuRestartShapePoint(p->id, &hx, &hz);
    hx *= s;
    hz *= s;
    p->targetX = hx * 0.6f + ballObject.posX * 0.5f;
    p->targetZ = hz * 0.8f + ballObject.posZ * 0.3f;
}

// The side's nearest shown outfield player to the ball.
static uint8_t sideNearest(int32_t side)
{
    uint8_t best = MT_NO_ACTOR;
    float bestD = 0.0f;
    int first = side ? 13 : 2;
    for (int id = first; id < first + 10; id++) {
        const PlayerObject *p = &motPlayers[id];
        if (!mtActorShown(p))
            continue;
        float d = mtDistSqF(p->posX, p->posZ, ballObject.posX, ballObject.posZ);
        if (best == MT_NO_ACTOR || d < bestD) {
            best = p->id;
            bestD = d;
        }
    }
    return best;
}

static uint8_t mostAdvancedMate(const PlayerObject *p)
{
    uint8_t best = MT_NO_ACTOR;
    float bestX = 0.0f, s = attackSign(p);
    int first = p->side ? 13 : 2;
    for (int id = first; id < first + 10; id++) {
        const PlayerObject *o = &motPlayers[id];
        if (o->id == p->id || !mtActorShown(o))
            continue;
        if (best == MT_NO_ACTOR || s * o->posX > bestX) {
            best = o->id;
            bestX = s * o->posX;
        }
    }
    return best;
}

// The kick marks the ball as the kick states do: 1 a pass, 2 a lofted
// ball, 4 a shot.
static void puppetKick(PlayerObject *p, int32_t dir, int32_t speed, int32_t lift, int32_t kind)
{
    ballKick(p, dir & 0xffff, speed, lift, 1);
    ballContactKindSet(kind);
    ballObject.touchLock = 8;
    p->ballTouchState = 0;
    p->aiWork[1] = PUPPET_TACKLE_PAUSE;
    stateSet(p, MT_PUPPET_STATE);
    formationTarget(p);
}

// The owner: on toward the goal, then the shot or the pass.
static void puppetOwner(PlayerObject *p)
{
    float s = attackSign(p);
    float gx = s * 13465.0f;
    stateSet(p, MT_PUPPET_STATE);
    p->ballTouchState = 1;
    p->targetX = gx;
    p->targetZ = 0.0f;
    if (p->aiWork[0] <= 0) {
        // His first frame with the ball: a touch that makes a marked offside count.
        if (mtOffsideInvolved(p))
            return;
        p->aiWork[0] = PUPPET_DELAY_MIN + mtRandom(PUPPET_DELAY_SPAN);
    }
    if (--p->aiWork[0] > 0)
        return;
    float d2 = mtDistSqF(p->posX, p->posZ, gx, 0.0f);
    float range = static_cast<float>(PUPPET_SHOT_RANGE);
    if (d2 < range * range) {
        int32_t aim = mtAngleTo(ballObject.posX, ballObject.posZ, gx, 0.0f) + mtRandomSigned(1536);
        int32_t speed = 18000 + mtRandom(6000);
        puppetKick(p, aim, speed, mtRandom(10), 4);
        mtOffsideMarkOnPass(p);
        return;
    }
    uint8_t mate = mostAdvancedMate(p);
    if (mate == MT_NO_ACTOR)
        return;
    const PlayerObject *r = &motPlayers[mate];
    int32_t aim = mtAngleTo(ballObject.posX, ballObject.posZ, r->posX, r->posZ) + mtRandomSigned(768);
    int32_t dist = static_cast<int32_t>(mtSqrt(mtDistSqF(ballObject.posX, ballObject.posZ, r->posX, r->posZ)));
    int32_t speed = std::min(std::max(dist * 2 + 4096, 6144), 20480);
    p->act.passReceiver = mate;
    int32_t lift = dist > 3000 ? 4 + mtRandom(6) : 0;
    puppetKick(p, aim, speed, lift, lift ? 2 : 1);
    mtOffsidePass(p, mate, r->posX, r->posZ);
}

// A chaser who reaches an opposing owner may foul him.
static void puppetTackle(PlayerObject *p)
{
    uint8_t owner = matchState.ballOwnerId;
    if (owner < 1 || owner > 22 || (motPlayers[owner].side & 1) == (p->side & 1) || p->aiWork[1] > 0 ||
        matchState.pendingStop != 0x7fff || matchState.advantageTrack.active)
        return;
    const PlayerObject *o = &motPlayers[owner];
    float reach = static_cast<float>(PUPPET_TACKLE_REACH);
    if (mtDistSqF(p->posX, p->posZ, o->posX, o->posZ) > reach * reach)
        return;
    p->aiWork[1] = PUPPET_TACKLE_PAUSE;
    if (mtRandom(100) >= PUPPET_FOUL_PERCENT)
        return;
    int32_t r = mtRandom(100);
    uint8_t kind = r < 70 ? 1 : r < 90 ? 2 : r < 98 ? 3 : 4;
    bool inArea = mtInPenaltyArea(o->posX, o->posZ) == static_cast<int32_t>(attackSign(o));
    mtFoulRecord(p->id, o->id, kind, inArea ? 3 : 1, o->posX, o->posZ, 8 + mtRandom(24));
}

// The puppets slide between their targets and start no clip of their own.
// A state they take a player back from can leave its one-shot clip run out
// on him: the close strike ends into free running with its clip finished,
// counting on free running to start the run, and the puppets take the free
// runner back before his state has a frame.  Such a clip would stay on him
// for the rest of play; he takes up the standing clip instead.  So does a
// waiting idle of the set-piece pack that a restart left looping on him
// (the run state in play fades such a clip out): left on, it would hold the
// next restart's taker preparation, which waits while one plays.
static void puppetClipRestart(PlayerObject *p)
{
    MotionInstance *m = p->motion.get();
    bool special = m->motionId >= MT_SPECIAL_MOTION_FIRST && m->motionId <= MT_SPECIAL_MOTION_LAST;
    if (m->live && (motIsFinished(m) || special))
        motStart(m, MOT_ID_REST, 0.0f);
}

// Computer players whom the built open-play states took over (free
// running, the dribble, the dash, the run to a target) act again.  The
// actor update asks for this before it dispatches anyone, so the puppets
// take play back after a restart even when every player is in a built state
// (covering, running to a target) and none in a puppet's own.
void mtPuppetsTakeBack()
{
    if (!s_acting || mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY)
        return;
    for (int id = 2; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *o = &motPlayers[id];
        uint8_t st = o->actState;
        if (id != 12 && o->cpuCapable != 0 &&
            (st == ACT_ST_FREE_RUN || st == ACT_ST_DRIBBLE || st == ACT_ST_DASH || st == ACT_ST_RUN_TO_TARGET))
            stateSet(o, MT_PUPPET_STATE);
    }
}

// One frame of an acting puppet: his role (owner, his side's chaser or a
// formation player), then the step toward his target.
void mtPuppetAct(PlayerObject *p)
{
    if (!s_acting || mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY || motIsKeeperId(p->id)) {
        mtPuppetStep(p);
        return;
    }
    mtPuppetsTakeBack();
    if (p->aiWork[1] > 0)
        p->aiWork[1] -= 1;
    uint8_t s = p->actState;
    if ((s == ACT_ST_STRIKE || s == ACT_ST_KNOCKED || s == ACT_ST_TACKLED || s == ACT_ST_SETTLE) && !puppetOwns(p) &&
        ++p->aiWork[2] < PUPPET_REACT_FRAMES) {
        p->speed = 0;
        return;
    }
    p->aiWork[2] = 0;
    puppetClipRestart(p);
    if (puppetOwns(p)) {
        puppetOwner(p);
        if (puppetOwns(p))
            mtPuppetStep(p);
        return;
    }
    p->aiWork[0] = 0;
    p->ballTouchState = 1;
    uint8_t owner = matchState.ballOwnerId;
    bool ownSideHas = owner >= 1 && owner <= 22 && (motPlayers[owner].side & 1) == (p->side & 1);
    if (sideNearest(p->side & 1) == p->id && !ownSideHas && !matchState.keeperHoldsBall) {
        stateSet(p, MT_PUPPET_STATE);
        p->targetX = ballObject.predX[0];
        p->targetZ = ballObject.predZ[0];
        puppetTackle(p);
    } else {
        stateSet(p, MT_PUPPET_STATE);
        formationTarget(p);
    }
    mtPuppetStep(p);
}

int32_t mtStandPuppetsActingOn() { return s_acting ? 1 : 0; }
