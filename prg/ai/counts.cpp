// Counting and geometry tests shared by the team and on-ball AI.
#include "prg/ai/counts.h"

#include <cmath>

#include "prg/ai/ai_local.h"
#include "prg/ai/team/team.h"
#include "prg/ai/zones.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/record/match_random.h"
#include "prg/match/people/pads.h"
#include "prg/match/core/training_flags.h"
#include "prg/match/core/act_states.h"

// Answers small questions about the players by walking the match records afresh on each call. A
// side number and an id range are separate things: the side of player 1 decides whether a side
// holds ids 1-11 or 12-22, so the loops start from aiFirstIdOfSide or, for opponents,
// mtOtherTeamFirstId. Loops that start at first + 1 leave out the side's first id, the keeper.
// Positions are mostly multiplied by the side's sign, so that larger means nearer the goal that
// side attacks and one comparison serves both directions.
int32_t aiFirstIdOfSide(int32_t side) { return aiSide(&motPlayers[1]) == (side ? 1 : 0) ? 1 : 12; }

static bool live(const PlayerObject *p) { return aiMotionLive(p); }

// There is no live test here, so a player who is out of the game still counts while his record
// keeps the code.
int32_t aiCountBehaviour(int32_t side, int32_t code)
{
    int32_t first = aiFirstIdOfSide(side), n = 0;
    for (int id = first; id < first + 11; id++)
        n += motPlayers[id].aiBehaviour == code ? 1 : 0;
    return n;
}

// The lowest id wins when several match. Ids begin at 1, which leaves 0 free for none.
uint8_t aiFirstWithBehaviour(int32_t side, int32_t code)
{
    int32_t first = aiFirstIdOfSide(side);
    for (int id = first; id < first + 11; id++)
        if (motPlayers[id].aiBehaviour == code)
            return static_cast<uint8_t>(id);
    return 0;
}

int32_t aiBehaviourClassOf(int32_t b)
{
    if (b == 1 || b == 2 || b == 6 || b == 13 || (b >= 15 && b <= 26) || b == 28 || b == 32)
        return 2;
    return b >= 9 && b <= 11 ? 1 : 0;
}

int32_t aiBehaviourClass(const PlayerObject *p) { return aiBehaviourClassOf(p->aiBehaviour); }

// The argument packs two things: a = 18 gives 18 & 15 = 2, so it counts class 2 and also applies
// the line test. The player himself is not left out.
int32_t aiCountClassAhead(const PlayerObject *p, int32_t a)
{
    int32_t side = aiSide(p), first = aiFirstIdOfSide(side), n = 0;
    float s = aiSign(p), mid = s * matchState.shapeLineX[side];
    for (int id = first; id < first + 11; id++) {
        const PlayerObject *q = &motPlayers[id];
        if (!live(q) || aiBehaviourClass(q) != (a & 15))
            continue;
        if (a >= 16 && s * q->posX < mid)
            continue;
        n++;
    }
    return n;
}

// Behaviour 8 is busy only once its first work value is non-zero; the five listed codes are never
// busy.
int32_t aiBehaviourBusy(const PlayerObject *p)
{
    uint8_t b = p->aiBehaviour;
    if (b == 24 || b == 25 || b == 36 || b == 42 || b == 46)
        return 0;
    return b == 8 && p->aiWork[0] == 0 ? 0 : 1;
}

int32_t aiInHoldState(const PlayerObject *p)
{
    return p->actState == ACT_ST_KICK && (p->actSub == 129 || p->actSub == 130);
}

int32_t aiIsSupportRunner(const PlayerObject *p)
{
    const AiScratch &s = aiScratch;
    return p->id == s.supportRunner1 || p->id == s.supportRunner2 || p->id == s.supportRunner3;
}

// Only the id ranges are compared, no records. Only a is tested for 0; a zero b falls in the low
// range, so (5, 0) gives 0 and (15, 0) gives 1.
uint8_t aiOnOtherSides(uint8_t a, uint8_t b)
{
    if (a == 0)
        return 255;
    return (a <= 11) != (b <= 11) ? 1 : 0;
}

int32_t aiPadSlotLevel(const PlayerObject *p)
{
    for (const PadSlot &slot : mtPadSlots)
        if (slot.actor == p->id)
            return slot.switchStyle == 0 ? 2 : 1;
    return 0;
}

// The live outfield players of the id's side with a position in [lo, hi],
// with nearLine only those within 6144 of the line x.
static int32_t countByPosition(const PlayerObject *p, int32_t lo, int32_t hi, int32_t nearLine, float line)
{
    int32_t first = aiFirstIdOfSide(aiSide(p)), n = 0;
    for (int id = first + 1; id < first + 11; id++) {
        const PlayerObject *q = &motPlayers[id];
        if (!live(q) || q->outfield < lo || q->outfield > hi)
            continue;
        if (nearLine && aiAbsTrunc(q->posX - line) > 6144)
            continue;
        n++;
    }
    return n;
}

int32_t aiCountForwards(const PlayerObject *p, int32_t nearLine)
{
    // Forwards are measured against the other side's defence line, backs against their own.
    return countByPosition(p, 27, 255, nearLine, matchState.defenceLineX[1 - aiSide(p)]);
}

int32_t aiCountBacks(const PlayerObject *p, int32_t nearLine)
{
    return countByPosition(p, 0, 9, nearLine, matchState.defenceLineX[aiSide(p)]);
}

int32_t aiCountMatesInAttackBox(const PlayerObject *p, int32_t mode)
{
    float s = aiSign(p);
    int32_t toGoal = mtAngleTo(p->posX, p->posZ, 12057.0f * s, 0.0f);
    if (cpuCountPlayersInCone(p, toGoal, 32, 181306224u, 2) == 0)
        return 0;
    const PlayerObject *keeper = &motPlayers[mtOtherTeamFirstId(p->id)];
    int32_t first = aiFirstIdOfSide(aiSide(p)), n = 0;
    bool pPositive = p->posZ >= 0.0f;
    for (int id = first + 1; id < first + 11; id++) {
        const PlayerObject *q = &motPlayers[id];
        if (q == p || !live(q))
            continue;
        if (aiAbsTrunc(q->posX) < 8217 || aiAbsTrunc(q->posZ) >= 4904)
            continue;
        // On his own side of the middle the mate's width is taken as it
        // is, against 2856 and against the holder's whole width.
        float qz = std::fabs(q->posZ);
        // With the holder at z 2000, a mate at 1500 passes and one at 2500 is dropped as wider
        // than the holder. A mate at -2500 is on the other half, where only the 4904 limit
        // applies.
        if ((q->posZ >= 0.0f) == pPositive && (qz > 2856.0f || static_cast<float>(aiAbsTrunc(p->posZ)) < qz))
            continue;
        if (mode == 1 && q->speed > 5376 && mtAngleDiff(keeper->aimDir, cpuPlayerMoveAngle(q)) < 0x4000)
            continue;
        // The depth test above used the absolute x and so accepts both ends of the pitch; the sign
        // keeps only the attacked end.
        if (s * q->posX > 0.0f)
            n++;
    }
    return n;
}

int32_t aiLaneToGoalOpen(const PlayerObject *p)
{
    int32_t band = cpuPlayDepthBand(p->id);
    int32_t w = band == 2 ? 16 : band == 3 ? 18 : band >= 4 ? 20 : 14;
    // The blocked angle widens by 1 for each full 1024 between the player and his side's front
    // line: band 3 at 4096 gives 18 + 4 = 22.
    w += aiAbsTrunc(matchState.shapeFrontX[aiSide(p)] - p->posX) / 1024;
    float s = aiSign(p);
    if (s * p->posX < 0.0f)
        return 0;
    // The aim point slides with the player's width: from z 0 it is the goal's centre, from z 8729
    // it is z 2344.
    int32_t g = mtAngleTo(p->posX, p->posZ, 13465.0f * s, p->posZ * 2344.0f / 8729.0f);
    int32_t first = mtOtherTeamFirstId(p->id);
    for (int id = first + 1; id < first + 11; id++) {
        const PlayerObject *q = &motPlayers[id];
        if (!live(q) || s * q->posX < s * p->posX - 1024.0f)
            continue;
        uint32_t d = p->playerDistSq[id];
        // The limits are squared distances: an opponent nearer than 1536 blocks 8 more, one nearer
        // than 2048 blocks 6 more.
        int32_t e = d < 0x240000u ? 8 : d < 0x400000u ? 6 : 0;
        if (mtAngleDiff8(g, p->playerAngle[id]) < w + e)
            return 0;
    }
    return 1;
}

int32_t aiNearShapeEdge(const PlayerObject *p, int32_t a)
{
    // The argument counts steps of 256, so 4 means nearer than 1024.
    return aiAbsTrunc(matchState.shapeFrontX[aiSide(p)] - p->posX) < a * 256;
}

static int32_t forwardRunWithSign(const PlayerObject *p, float s)
{
    if (cpuPlayInAttackBand1(p) || aiOutOfPossession(p))
        return 0;
    // A player more than 2048 behind the ball fails. With sign -1, ball x -3000 and player x -900,
    // 900 is below 3000 - 2048 = 952.
    if (s * p->posX < s * ballObject.posX - 2048.0f)
        return 0;
    return aiBehaviourClass(p) == 0 ? 1 : 0;
}

// Inside a behaviour the sign is that of the player whose behaviour runs.
int32_t aiForwardRunTest(const PlayerObject *p) { return forwardRunWithSign(p, aiScratch.sideSignScratch); }

// From the team step no behaviour runs and the scratch sign is left over
// from whichever player ran last, possibly of the other side: the test
// then reads the player's own sign.
int32_t aiForwardRunTestOwnSign(const PlayerObject *p) { return forwardRunWithSign(p, aiSign(p)); }

float aiPredictedLastLine(int32_t side, int32_t n)
{
    bool training = gameSettings.matchType == 5;
    if (side == 1 && training && !mtTrainingSceneSpecial())
        return matchState.shapeFrontX[0] + 1024.0f;
    float s = side ? -1.0f : 1.0f;
    int32_t first = aiFirstIdOfSide(side), count = 0;
    float best = 0.0f, second = 0.0f;   // side-relative, deepest first
    for (int id = first; id < first + 11; id++) {
        const PlayerObject *q = &motPlayers[id];
        if (!live(q) || q->actState == ACT_ST_OFF_PITCH)
            continue;
        // A velocity toward his own goal counts half.
        bool back = side ? q->velX >= 0.0f : q->velX < 0.0f;
        // For side 0 and n = 10, a player at -8000 with velocity -40 is put at -8200, and with
        // velocity 40 at -7600.
        float x = s * (q->posX + static_cast<float>(n) * (back ? q->velX * 0.5f : q->velX));
        if (count == 0 || x < best) {
            second = best;
            best = x;
        } else if (count == 1 || x < second) {
            // After the first player, second still holds the starting 0. The count == 1 test lets
            // the next player replace it, so 2000 then 3000 gives 3000 and not 0.
            second = x;
        }
        count++;
    }
    // These fallbacks are already pitch coordinates and so skip the multiplication by the sign.
    if (count == 0)
        return side ? matchState.shapeFrontX[0] + 1024.0f : 13465.0f;
    return s * (count == 1 ? best : second);
}

int32_t aiRunHoldsPace(const PlayerObject *p, uint32_t d)
{
    // The limit is 512 squared; nearer than that, no run holds its pace.
    if (d < 0x40000u)
        return 0;
    return p->aiPartnerId != 0 || p->ai.arcRunStage != 0 || p->aiRunMode >= 5;
}

int32_t aiUrgeRoll(const PlayerObject *p)
{
    // Below 2 no random number is drawn, so adding or moving a draw here would shift the match's
    // random sequence.
    if (p->ai.positionSense < 2)
        return 0;
    return mtRandomPercent(static_cast<int16_t>(p->ai.positionSense + 20));
}

int32_t aiGridCountAhead(const PlayerObject *p)
{
    int32_t other = 1 - aiSide(p), n = 0;
    int32_t col = static_cast<uint8_t>(p->ai.gridCol), row = p->ai.gridRow;
    int32_t step = p->side ? -1 : 1;
    for (int r = row - 1; r <= row + 1; r++)
        for (int k = 0; k < 3; k++) {
            // Three columns are read in the direction of play: from column 4, side 0 reads 4, 5, 6
            // and side 1 reads 5, 4, 3.
            int32_t c = col + step * k + (p->side ? 1 : 0);
            // An index below 0 wraps to 255 and counts nothing.
            n += aiGridCount(c & 0xff, r & 0xff, other);
        }
    return n;
}

void aiBendTargetAtSpeed(PlayerObject *p)
{
    // Tiredness lowers the speed needed: at 50 the limit is 6400 - 600 = 5800.
    if (p->speed < 6400 - 12 * p->tiredness)
        return;
    int32_t a = mtAngleTo(p->posX, p->posZ, p->targetX, p->targetZ);
    int32_t b = mtAngleTurnToward(a, p->heading, 8192);
    int32_t r = static_cast<int32_t>(std::sqrt(mtDistSqF(p->posX, p->posZ, p->targetX, p->targetZ)));
    // The distance is kept and only the direction changes, so the new target lies as far from the
    // player as the old one until the clamp.
    aiSetTargetClamped(p, p->posX + static_cast<float>(mtCosMul(b, r)), p->posZ + static_cast<float>(mtSinMul(b, r)));
}
