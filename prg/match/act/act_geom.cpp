// Side-aware measurements from a player: goals, the opposing chaser, the
// nearest opponents, the opposing keeper and the side's forward line.
// Distances are squared distances of positions truncated to whole units.
#include "prg/match/act/act.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/records.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/actor.h"

// Takes its measurements from one player's point of view, using his side to choose both the sign
// of a goal's x and the block of motPlayers that holds his opponents. Side 0 attacks the goal at
// positive x and fills slots 1 to 11; the other side is its mirror image and fills 12 to 22.
// Opponents are found through id pairs in matchState: padFocusId is only read here, while the
// nearest-opponent searches refresh sideChasers. Asking for a nearest opponent therefore changes
// shared state, even though the player passed in is const.
enum : int32_t { ACT_GOAL_X = 13465 };

// Turns an id into a slot without ever returning null: MT_NO_ACTOR yields slot 1 and larger ids
// wrap round. A caller that must tell nobody from somebody has to test the id itself.
PlayerObject *actPlayerById(uint32_t id)
{
    if (id == MT_NO_ACTOR)
        return &motPlayers[1];
    return &motPlayers[id % MOT_ACTOR_COUNT];
}

static int32_t sideSign(const PlayerObject *p) { return p->side ? -1 : 1; }
static int32_t otherSide(const PlayerObject *p) { return p->side ? 0 : 1; }

// Fractions are dropped toward zero before the subtraction, so 10.9 and -10.9 count as 10 and -10.
static uint32_t distSq(float x0, float z0, float x1, float z1)
{
    return static_cast<uint32_t>(mtDistSq(static_cast<int32_t>(x0), static_cast<int32_t>(z0),
                                          static_cast<int32_t>(x1), static_cast<int32_t>(z1)));
}

static uint32_t distSqTo(const PlayerObject *a, const PlayerObject *b)
{
    return distSq(a->posX, a->posZ, b->posX, b->posZ);
}

uint32_t actDistSqToAttackedGoal(const PlayerObject *player)
{
    return distSq(player->posX, player->posZ, static_cast<float>(ACT_GOAL_X * sideSign(player)), 0.0f);
}

uint32_t actDistSqToOwnGoal(const PlayerObject *player)
{
    return distSq(player->posX, player->posZ, static_cast<float>(-ACT_GOAL_X * sideSign(player)), 0.0f);
}

uint32_t actAngleToAttackedGoal(const PlayerObject *player)
{
    return static_cast<uint32_t>(
        mtAngleTo(player->posX, player->posZ, static_cast<float>(ACT_GOAL_X * sideSign(player)), 0.0f));
}

// Measured from the ball; the player only supplies the side.
uint32_t actBallAngleToOwnGoal(const PlayerObject *player)
{
    return static_cast<uint32_t>(
        mtAngleTo(ballObject.posX, ballObject.posZ, static_cast<float>(-ACT_GOAL_X * sideSign(player)), 0.0f));
}

// The first slot of each side: 1 for side 0, 12 for the other.
static const PlayerObject *opposingKeeper(const PlayerObject *player) { return &motPlayers[player->side ? 1 : 12]; }

uint32_t actDistSqToOpposingKeeper(const PlayerObject *player) { return distSqTo(player, opposingKeeper(player)); }

uint32_t actDistSqToKeeperOrGoal(const PlayerObject *player)
{
    uint32_t keeper = actDistSqToOpposingKeeper(player);
    uint32_t goal = actDistSqToAttackedGoal(player);
    return keeper < goal ? keeper : goal;
}

// The other side's player nearest to the ball; the second nearest while
// the nearest is knocked off balance.
static const PlayerObject *opponentChaser(const PlayerObject *player)
{
    // Only the first of the pair is tested for being knocked; the second is taken as he is.
    const uint8_t *pair = matchState.padFocusId[otherSide(player)];
    const PlayerObject *c = actPlayerById(pair[0]);
    if (c->actState == ACT_ST_KNOCKED)
        c = actPlayerById(pair[1]);
    return c;
}

uint32_t actDistSqToOpponentChaser(const PlayerObject *player) { return distSqTo(player, opponentChaser(player)); }

// Unlike actDistSqToOpponentChaser, this keeps the first of the pair even while he is knocked.
uint32_t actDistSqToOpposingNearest(const PlayerObject *player)
{
    return distSqTo(player, actPlayerById(matchState.padFocusId[otherSide(player)][0]));
}

uint32_t actAngleToOpponentChaser(const PlayerObject *player)
{
    const PlayerObject *c = opponentChaser(player);
    return static_cast<uint32_t>(mtAngleTo(player->posX, player->posZ, c->posX, c->posZ));
}

// Compares where the ball is predicted to be with where the chaser gets in n frames at his present
// velocity. A chaser already striking is judged 2 frames ahead, whatever n was asked.
uint32_t actChaserBallGapSq(const PlayerObject *player, int32_t n)
{
    const PlayerObject *c = opponentChaser(player);
    if (c->actState == ACT_ST_STRIKE)
        n = 2;
    int32_t k = ballPredIndex(n);
    float f = static_cast<float>(n);
    return distSq(ballObject.predX[k], ballObject.predZ[k], c->posX + f * c->velX, c->posZ + f * c->velZ);
}

uint32_t actNearestOpponentDistSqAt(const PlayerObject *player, float x, float z)
{
    int32_t other = otherSide(player);
    // The search has to run first, because it refreshes the sideChasers entry read next.
    mtTeamAi.nearestTwoToPoint(other, x, z, 1);
    const PlayerObject *o = actPlayerById(matchState.sideChasers[other][0]);
    return distSq(o->posX, o->posZ, x, z);
}

uint32_t actNearestOpponentDistSq(const PlayerObject *player)
{
    return actNearestOpponentDistSqAt(player, player->posX, player->posZ);
}

// The opponents' own search: each live opponent farther than 1024 from the
// player is measured 4 frames ahead of where he stands.  A pair found
// earlier stays when nobody qualifies.
uint32_t actNearestOpponentsAheadAt(const PlayerObject *player, float x, float z)
{
    uint8_t *pair = matchState.sideChasers[otherSide(player)];
    int32_t best = 0x7fffffff, second = 0x7fffffff;
    int first = player->side ? 1 : 12;
    for (int k = 0; k < 11; k++) {
        const PlayerObject *o = &motPlayers[first + k];
        if (!o->motion->live || o->actState == ACT_ST_TACKLED || o->actState == ACT_ST_WALL)
            continue;
        if (distSqTo(player, o) <= 0x100000)
            continue;
        int32_t d = static_cast<int32_t>(distSq(o->posX + 4.0f * o->velX, o->posZ + 4.0f * o->velZ, x, z));
        // Keeps the two smallest distances in one pass. With best 500 and second 900, a distance
        // of 400 makes them 400 and 500, and the former first id moves to second place. On a tie
        // the later slot wins.
        if (d <= best) {
            pair[1] = pair[0];
            pair[0] = o->id;
            second = best;
            best = d;
        } else if (d <= second) {
            pair[1] = o->id;
            second = d;
        }
    }
    // The look-ahead only ranks the opponents; the distance returned is from where the chosen one
    // stands now.
    const PlayerObject *q = actPlayerById(pair[0]);
    return distSq(q->posX, q->posZ, x, z);
}

// Gives 0 to 10 within a side: id 14 of the second side is 2.
int32_t actIndexInSide(const PlayerObject *player) { return player->id - (player->side ? 12 : 1); }

int16_t actForwardLine(const PlayerObject *player)
{
    // Multiplying x by the sign makes larger mean further forward for both sides, so one maximum
    // search serves both. The loop starts after the side's first slot and from the side's own goal
    // line.
    float s = static_cast<float>(sideSign(player));
    int16_t e = -ACT_GOAL_X;
    int first = player->side ? 12 : 1;
    for (int id = first + 1; id <= first + 10; id++) {
        const PlayerObject *m = &motPlayers[id];
        if (m == player || !m->motion->live)
            continue;
        float x = s * m->posX;
        if (x > static_cast<float>(e))
            e = static_cast<int16_t>(static_cast<int32_t>(x));
    }
    // The line is never more than 2048 behind the player. For the second side, with the foremost
    // team-mate at -6000 and the player at -9000, the values are 6000 and 6952, so 6952 wins and
    // goes back to pitch coordinates as -6952.
    float own = s * player->posX - 2048.0f;
    float line = static_cast<float>(e) < own ? own : static_cast<float>(e);
    return static_cast<int16_t>(static_cast<int32_t>(s * line));
}

int32_t actOpponentCutsLane(const PlayerObject *player)
{
    const PlayerObject *q = actPlayerById(matchState.padFocusId[otherSide(player)][0]);
    int32_t d = mtAngleTo(player->posX, player->posZ, q->posX, q->posZ);
    // Aim, ball and opponent must all lie within 32 of one another, otherwise he is not in the
    // lane.
    if (mtAngleDiff8(player->aimDir, d) > 32 || mtAngleDiff8(player->ballAngle, d) > 32 ||
        mtAngleDiff8(player->ballAngle, player->aimDir) > 32)
        return 0;
    // Both sides of the test look 12 frames ahead; 0x90000 is 768 squared.
    return distSq(q->posX + 12.0f * q->velX, q->posZ + 12.0f * q->velZ, ballObject.predX[12], ballObject.predZ[12]) <=
                   0x90000
               ? 1
               : 0;
}

// Packs the quotient in the low 16 bits and the remainder in the high 16: 1000 by 7 gives 142 low
// and 6 high. A divisor below 1 returns the low half of a with no remainder.
uint32_t actDivRem(int32_t a, int32_t b)
{
    if (b < 1)
        return static_cast<uint16_t>(a);
    return static_cast<uint16_t>(a / b) | static_cast<uint32_t>(static_cast<uint16_t>(a % b)) << 16;
}

// Divides only when b exceeds c, so the divisor is at least 1: 900 with 12 and 3 gives 100.
int32_t actDivIfGap(int32_t a, int32_t b, int32_t c) { return c < b ? a / (b - c) : a; }
