// The per-frame update of the 23 actors, and the head-turn targets chosen at
// the start of every match frame.
#include <cmath>

#include "prg/match/core/actors.h"
#include "prg/match/core/actors_ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/people/pads.h"
#include "prg/match/standin/stand_states.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/actor.h"
#include "prg/motion/locomotion.h"

uint8_t mtRestartPlaced;

int32_t mtActorShown(const PlayerObject *player) { return player->motion->live != 0; }

void mtReceiverRemember()
{
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        uint8_t r = p->act.passReceiver;
        if (r >= 1 && r <= 22)
            p->match.lastReceiverId = r;
    }
}

// Perception of players 1-22: a full refresh for one player in eight each
// frame; keepers and the first focus player of each side keep their ball
// angle fresh in between.  While a throw-in, corner or goal kick is being
// placed everyone gets the restart refresh (mode 2).
static void perceptionStep()
{
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE);
    bool placing = (phase == MT_PHASE_THROW_IN || phase == MT_PHASE_CORNER || phase == MT_PHASE_GOAL_KICK) &&
                   mtRestartPlaced == 0;
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        if (placing) {
            mtActions.perceptionRefresh(p, 2);
        } else if (id % 8 == static_cast<int>(gameSettings.matchFrame % 8)) {
            mtActions.perceptionRefresh(p, 0);
        } else if (p->outfield == 0 || matchState.padFocusId[p->side ? 1 : 0][0] == id) {
            p->ballAngle = static_cast<uint16_t>(mtAngleTo(p->posX, p->posZ, mtBallX(), mtBallZ()));
        }
    }
}

void mtMatchUpdate()
{
    mtTeamAi.teamStep();
    mtPadAssign();
    mtReceiverRemember();
    perceptionStep();
    mtPuppetsTakeBack();
    for (int id = 0; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        if (mtActorShown(p))
            mtActionStateDispatch(p);
    }
    motContactCountdown();
    motSeparatePlayers();
}

// ---------------------------------------------------------------------------
// Look targets.

static bool lookState(uint8_t s) { return s <= 3 || s == 7 || s == 128 || s == 130; }

static bool ownerValid(uint8_t id) { return id >= 1 && id <= 22; }

// Sign that makes x grow toward the goal the side attacks.
static float attackSign(const PlayerObject *p) { return p->side ? -1.0f : 1.0f; }

static uint8_t otherSideFirstId(const PlayerObject *p) { return p->side ? 1 : 12; }

// The ball owner looks up the pitch: at the goal when he faces away from it,
// else at an opponent further up and well across the pitch.
static void lookOwner(PlayerObject *p, MotionInstance *mi)
{
    if (mtAngleDiff8(p->facing, mtBallGoalAngle()) > 48) {
        mi->lookCountdown = 30;
        mi->lookTarget = 31;
        return;
    }
    if (!mtFlow.playerLooksUpfield(p) || mtCpuAi.opponentWithin(p, 1536))
        return;
    float sign = attackSign(p);
    uint8_t first = otherSideFirstId(p);
    for (int k = 0; k < 10; k++) {
        const PlayerObject *o = &motPlayers[first + k];
        if (!mtActorShown(o) || o->id == mi->lookTarget)
            continue;
        if (o->posX * sign > p->posX * sign && std::abs(o->posZ - p->posZ) > 3072.0f) {
            mi->lookCountdown = 20;
            mi->lookTarget = o->id;
            return;
        }
    }
}

// A keeper watches the attackers coming at his goal.
static void lookKeeper(PlayerObject *p, MotionInstance *mi, int32_t mode)
{
    if (!(mtCpuAi.playDepthBand(255) == 4 || mode == 2))
        return;
    int32_t kind = mtBallContactKind();
    if (kind == 3)
        return;
    float px, py, pz;
    mtBallPredPoint(0, &px, &py, &pz);
    bool low = py > -256.0f && std::abs(mtBallVertSpeed()) < 3008.0f;
    if (!(ownerValid(matchState.ballOwnerId) || kind == 1 || low))
        return;
    mi->lookCountdown = 30;
    mi->lookTarget = 0;
    float sign = attackSign(p);
    uint8_t first = otherSideFirstId(p);
    for (int k = 0; k < 10; k++) {
        const PlayerObject *o = &motPlayers[first + k];
        if (!mtActorShown(o))
            continue;
        if (mi->lookTarget == 0) {
            mi->lookTarget = o->id;
        } else if (mtRandom(2) != 0 && o->posX * sign < -9241.0f && std::abs(o->posZ) < 2344.0f) {
            mi->lookTarget = o->id;
        }
    }
}

static void lookChoose(PlayerObject *p, MotionInstance *mi, int32_t mode)
{
    if (mtRandom(5) != 0 || !lookState(p->actState))
        return;
    if (mode == 1 && matchState.ballOwnerId == p->id)
        lookOwner(p, mi);
    if (mtRandom(5) != 0 || matchState.sideDefending[p->team & 1] != 1)
        return;
    if (p->aiPartnerId != 0) {
        mi->lookCountdown = 30;
        mi->lookTarget = p->aiPartnerId;
    } else if (p->outfield == 0) {
        lookKeeper(p, mi, mode);
    }
}

void mtLookTargetsUpdate()
{
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE);
    if (gameSettings.paused || phase == MT_PHASE_REPLAY || phase == MT_PHASE_HIGHLIGHTS)
        return;
    int32_t mode = 0;
    if (gameSettings.matchOption == 0 && mtPhaseGet(MT_LEVEL_SCENE) == MT_SCENE_MATCH) {
        if (phase == MT_PHASE_IN_PLAY)
            mode = 1;
        else if (phase == MT_PHASE_FREE_KICK || phase == MT_PHASE_CORNER)
            mode = 2;
    }
    for (int id = 0; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        MotionInstance *mi = p->motion.get();
        mi->lookRequest = 0;
        if (mode == 0 || !mtActorShown(p)) {
            mi->lookCountdown = 128;
            continue;
        }
        uint8_t c = mi->lookCountdown;
        if (c == 0) {
            mi->lookCountdown = 255;
        } else if (c < 128) {
            mi->lookCountdown = c - 1;
            mi->lookRequest = 2;
        } else if (c > 128) {
            mi->lookCountdown = c - 1;
        } else {
            lookChoose(p, mi, mode);
        }
    }
}
