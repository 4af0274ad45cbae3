// The defensive wall at a free kick.
#include "prg/match/restart/wall.h"

#include <cmath>
#include <utility>

#include "prg/match/core/actors.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/present/look.h"
#include "prg/match/core/match.h"
#include "prg/match/core/match_queries.h"
#include "prg/match/record/match_random.h"
#include "prg/match/people/pads.h"
#include "prg/match/restart/restart.h"
#include "prg/match/restart/setpiece.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_net.h"
#include "prg/match/core/training_flags.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

WallState mtWall;

enum : uint8_t { SUB_ENTER = 2 };
enum : uint16_t { LOOP_A = 28, ENTRY_A = 29, LOOP_B = 32, ENTRY_B = 33 };
enum : uint32_t { PRESS_CHARGE = 0x100, PRESS_HOLD = 0x200, PRESS_JUMP = 0x400 };

static float ownGoalX(const PlayerObject *p) { return p->side ? 13465.0f : -13465.0f; }

void mtWallEnter(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    uint16_t entry = motSpecialActionOf(mi->motionId) == LOOP_B ? ENTRY_B : ENTRY_A;
    uint16_t id = mtTakerMotion(entry);
    motBlendTo(mi, id, 0.0f, 4);
    motSetSpeedPercent(mi, mtRandom(10));   // 100-109 % of the clip's rate
    // The distance keeps its fraction: only the wait is truncated.
    float d = mtSqrt(mtDistSqF(ballObject.posX, ballObject.posZ, ownGoalX(p), 0.0f));
    int32_t wait = d < 7681.0f ? int32_t((7680.0f - d) / 384.0f) : 0;
    p->waitFrames = uint8_t(wait + mtRandom(4));
    p->moveStep = 0;
    p->actState = ACT_ST_WALL;
    p->actSub = SUB_ENTER;
}

// The idle countdown of a wall member lives in his state's step count.
static uint8_t &idleCount(PlayerObject *p) { return p->act.stateCount; }

static int32_t playersInLoop(uint16_t loop)
{
    int32_t n = 0;
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        n += motSpecialActionOf(motPlayers[id].motion->motionId) == loop;
    return n;
}

static void startLoop(PlayerObject *p, uint16_t loop, bool drawMirror)
{
    MotionInstance *mi = p->motion.get();
    idleCount(p) = uint8_t(loop == LOOP_B ? 32 + mtRandom(128) : 48 + mtRandom(160));
    motStart(mi, mtTakerMotion(loop), 0.0f);
    if (drawMirror)
        mi->mirror = uint8_t(mtRandom(2));
}

void mtWallIdleMotion(PlayerObject *p, int32_t force)
{
    MotionInstance *mi = p->motion.get();
    uint16_t cur = motSpecialActionOf(mi->motionId);
    if (int32_t(mi->time) == 0 && (cur == ENTRY_A || cur == ENTRY_B)) {
        startLoop(p, cur == ENTRY_A ? LOOP_A : LOOP_B, false);
        return;
    }
    if (!force && (cur == LOOP_A || cur == LOOP_B))
        return;
    // The livelier loop only for a strong computer, and for at most two
    // players at a time.
    bool lively = mtTeamAi.aiLevel() >= 3 && playersInLoop(LOOP_B) < 2 && mtRandom(100) > 60;
    startLoop(p, lively ? LOOP_B : LOOP_A, true);
}

// Now and then a member glances at another one, unless one of them is
// already glancing.
static void wallGlance(PlayerObject *p)
{
    uint8_t others[MOT_ACTOR_COUNT - 1];
    int32_t n = mtWallMembers(p, others);
    if (n < 2)
        return;
    for (int32_t i = 0; i < n; i++)
        if (mtPlayerMotionFlagGet(others[i]) == 2)
            return;
    if (mtRandom(100) < 30)
        mtPlayerMotionParamSet(p->id, others[mtRandom(n)]);
}

void mtWallIdleStep(PlayerObject *p)
{
    if (mtNet.isActive())
        return;
    uint8_t &count = idleCount(p);
    if (count > 0) {
        count -= 1;
        if (count == 0)
            mtPlayerMotionFlagSet(p->id, 1);
        return;
    }
    MotionInstance *mi = p->motion.get();
    uint16_t cur = motSpecialActionOf(mi->motionId);
    if (cur != LOOP_A && cur != LOOP_B) {
        mtWallIdleMotion(p, 0);
        return;
    }
    bool a = cur == LOOP_A;
    motSetSpeedPercent(mi, mtRandomSigned(a ? 4 : 6));
    motStepForward(mi);
    if (mi->time < (a ? 20.0f : 34.0f))
        return;
    mi->time = 0.0f;
    count = uint8_t(a ? 48 + mtRandom(160) : 32 + mtRandom(128));
    wallGlance(p);
}

int32_t mtWallMembers(const PlayerObject *player, uint8_t out[MOT_ACTOR_COUNT - 1])
{
    int32_t n = 0;
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        if (id != player->id && motPlayers[id].actState == ACT_ST_WALL)
            out[n++] = uint8_t(id);
    return n;
}

int32_t mtWallCountSub(uint16_t subState)
{
    int32_t n = 0;
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        n += motPlayers[id].actState == ACT_ST_WALL && motPlayers[id].actSub == subState;
    return n;
}

// The wall record holds five places: a sixth and later member leaves the
// wall (free state 7) instead of running past the record.
void mtWallSort()
{
    uint8_t first = mtOtherTeamFirstId(matchState.kickerId);
    uint8_t ids[11];
    float z[11];
    int n = 0;
    for (int i = 0; i < 11; i++) {
        PlayerObject *p = &motPlayers[first + i];
        if (p->actState != ACT_ST_WALL)
            continue;
        if (n == MT_WALL_PLACES) {
            p->actState = ACT_ST_RUN_TO_TARGET;
            p->actSub = 0;
            continue;
        }
        ids[n] = p->id;
        z[n] = p->posZ;
        n++;
    }
    if (n == 0)
        return;
    // An exchange sort that starts again from the front after every
    // exchange; equal z keep their order.
    for (int i = 0; i + 1 < n;) {
        if (z[i] < z[i + 1]) {
            std::swap(z[i], z[i + 1]);
            std::swap(ids[i], ids[i + 1]);
            i = 0;
        } else {
            i++;
        }
    }
    for (int i = 0; i < MT_WALL_PLACES; i++)
        mtWall.wallOrder[i] = i < n ? ids[i] : 255;
    mtWall.wallCount = uint8_t(n);
}

static int32_t sideInWall(uint8_t first)
{
    int32_t n = 0;
    for (int i = 0; i < 11; i++)
        n += motPlayers[first + i].actState == ACT_ST_WALL;
    return n;
}

void mtWallCpuChoice(PlayerObject *p)
{
    p->inputPressed = 0;
    if (gameSettings.matchType == 5) {
        if (mtTrainingKindIs1()) {
            p->inputPressed = PRESS_JUMP;
            return;
        }
        if (!mtTrainingKindIs4())
            return;
    }
    const PlayerObject *taker = &motPlayers[matchState.kickerId < MOT_ACTOR_COUNT ? matchState.kickerId : 1];
    uint8_t style = taker->match.setPieceStyle;
    if (style >= 2 && style <= 4 && mtRandom(100) < 80) {
        p->inputPressed = PRESS_JUMP;
        return;
    }
    if (sideInWall(p->side ? 12 : 1) < 3)
        return;
    float d2 = mtDistSqF(ballObject.posX, ballObject.posZ, ownGoalX(p), 0.0f);
    int32_t chance = d2 < 5888.0f * 5888.0f ? 14 : 8;
    if (mtRandom(100) < chance)
        p->inputPressed = PRESS_CHARGE;
}

static uint8_t reactionOf(uint32_t w) { return w & PRESS_CHARGE ? 3 : w & PRESS_JUMP ? 1 : w & PRESS_HOLD ? 2 : 0; }

void mtWallReactions(const PlayerObject *taker)
{
    if (taker->match.setPieceKind != 0)
        return;
    mtWall.wallReady = 255;
    uint8_t first = mtOtherTeamFirstId(matchState.kickerId);
    int32_t chargers = 0;
    uint8_t outsideReaction = 255, outsideStyle = 1;
    for (int i = 0; i < 11; i++) {
        PlayerObject *p = &motPlayers[first + i];
        if (!mtPlayerHasPad(p))
            continue;
        mtPlayerReadPad(p);
        uint32_t w = p->inputPressed;
        uint8_t r = reactionOf(w), style = w & PRESS_HOLD ? 2 : 1;
        if (p->actState == ACT_ST_WALL) {
            mtWall.wallJumped = 1;
            p->match.wallReaction = r;
            p->match.setPieceKind = 1;
            if (r != 0) {
                mtWall.wallReady = r;
                mtWall.wallActive = style;
            }
            chargers += r == 3;
        } else if (r != 0) {
            outsideReaction = r;
            outsideStyle = style;
        }
    }
    if (mtWall.wallReady == 255 && outsideReaction != 255) {
        mtWall.wallReady = outsideReaction;
        mtWall.wallActive = outsideStyle;
        mtWall.wallJumped = 1;
    }
    for (int i = 0; i < 11; i++) {
        PlayerObject *p = &motPlayers[first + i];
        if (p->actState != ACT_ST_WALL || p->match.setPieceKind != 0 || mtPlayerHasPad(p))
            continue;
        p->match.setPieceKind = 1;
        if (!mtWall.wallJumped) {
            mtWallCpuChoice(p);
            p->match.wallReaction = reactionOf(p->inputPressed);
            continue;
        }
        p->match.wallReaction = mtWallHumanReaction(&chargers);
    }
}

// A computer member copies the human reaction; he joins a human charge only
// while fewer members charge than 1 + mtRandom(2) drawn for him (so never
// more than two), else he takes the human style.  A controlled member who
// has pressed nothing yet leaves the human reaction at 255 (none), which is
// no reaction a member can carry out: the computer members then take the
// human style as well (1, a jump, unless a hold was pressed).
uint8_t mtWallHumanReaction(int32_t *chargers)
{
    uint8_t r = mtWall.wallReady;
    if (r == 3) {
        if (*chargers < 1 + mtRandom(2)) {
            *chargers += 1;
            return 3;
        }
        return mtWall.wallActive;
    }
    return r == 255 ? mtWall.wallActive : r;
}

// 0 for a player left out of a training drill's participant list (kind 0,
// kind 2, and kind 1 in situations 5 and 6 keep one); 1 everywhere else.
int32_t mtWallTakesPart(const PlayerObject *player) { return mtPlayerTakesPart(player) ? 1 : 0; }

// Whether the taker's kick breaks the wall: 255 when the set piece was
// interrupted before a kick motion, 1 when the wall breaks (secondPending
// and partnerLookPending are cleared), else 0.
int32_t mtWallBreakTest()
{
    uint8_t kid = matchState.kickerId;
    if (kid < 1 || kid >= MOT_ACTOR_COUNT)
        return 0;
    const PlayerObject *t = &motPlayers[kid];
    const MotionInstance *mi = t->motion.get();
    uint8_t kind = motRecKind(mi->record);
    float d2 = mtDistSqF(ballObject.predX[0], ballObject.predZ[0], t->posX, t->posZ);
    bool brk = false;
    if (kind != 3 && kind != 4) {
        if (mtSetPieceInterrupted())
            return 255;
    } else if (mi->record.keyFrame != 0) {
        brk = mi->time >= float(2 * int32_t(mi->record.keyFrame) - 16);
    } else {
        brk = d2 <= 25600.0f;
    }
    int32_t r = 0;
    if (t->match.setPieceStyle == 2)
        r = t->speed / 24 + 256;
    else if (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY)
        r = t->speed / 40 + 192;
    if (r > 0 && d2 <= float(r) * float(r))
        brk = true;
    if (!brk)
        return 0;
    mtSetPiece.secondPending = 0;
    mtSetPiece.partnerLookPending = 0;
    return 1;
}
