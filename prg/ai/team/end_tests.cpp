// When a task behaviour has run its course, whether the team evaluations may
// hand out tasks at all (the open-play gate), a man-marking defender's step
// up to the line, and whether a team-mate is free to take over a press.
#include <cmath>
#include <cstdlib>

#include "prg/ai/ai_local.h"
#include "prg/ai/counts.h"
#include "prg/ai/ai_pending.h"
#include "prg/ai/team/marking.h"
#include "prg/ai/team/team.h"
#include "prg/ai/zones.h"
#include "prg/match/act/act.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/services/svc_ai_support.h"

// Answers yes-or-no questions for the team evaluations and the task behaviours, reading the match
// state, the AI scratch and the players. Only the gate below and the line step-up test can be
// asked without a running task; aiBehaviourEndTest picks the test for a behaviour number, and 0
// means go on. Multiplying an x by the side's sign makes it grow toward the goal that side
// attacks, so one comparison serves both teams. The step-up test feeds behaviours 43 and 44, and
// aiCanStepIn lets behaviour 51 give way to a better placed team-mate.
int32_t aiOpenPlayGate()
{
    return matchState.sideDefending[0] != matchState.sideDefending[1] && !matchState.keeperHoldsBall &&
           mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY && aiScratch.tacticsTicks >= 16;
}

static int32_t positionClass(const PlayerObject *p) { return mtAiSup.positionClassOrTactic(p, 0); }

// Tells whether m can leave what he is doing to take over a press. The man nearest the ball is
// refused, and so is anyone not plainly running to a target.
int32_t aiCanStepIn(const PlayerObject *m)
{
    int32_t side = aiSide(m);
    if (m->outfield > 7 || m->id == aiNearestToBall(side) || m->actState != ACT_ST_RUN_TO_TARGET)
        return 0;
    if (m->aiBehaviour == 39) {
        // The marked id is checked against 1 to 22 before it indexes teamRole. A man marking an
        // opponent of role 2 or 3 stays with him.
        uint8_t t = static_cast<uint8_t>(m->aiWork[2]);
        if (t >= 1 && t <= 22 && aiOnOtherSides(m->id, t) == 1 &&
            (aiScratch.teamRole[t] == 2 || aiScratch.teamRole[t] == 3))
            return 0;
    }
    if (aiBehaviourClass(m) != 0 || std::fabs(m->posZ - ballObject.posZ) > 8729.0f)
        return 0;
    return m->aiBehaviour != 45 && m->aiBehaviour != 48;
}

// Opponents free to run at the line: unmarked, not their nearest, level
// with or behind the mid line, and in the attack line or near the back line.
static int32_t freeRunners(const PlayerObject *p, float s, float mid, float back)
{
    int32_t first = mtOtherTeamFirstId(p->id), n = 0;
    uint8_t oppNearest = aiNearestToBall(1 - aiSide(p));
    // Starting at first + 1 leaves out the first man of the other side.
    for (int id = first + 1; id <= first + 10; id++) {
        const PlayerObject *q = &motPlayers[id];
        if (!aiMotionLive(q) || id == oppNearest || q->ai.markedById != 0 || s * q->posX > s * mid)
            continue;
        // Role 3 counts at any depth up to the mid line. Others must be no more than 3072 ahead of
        // the back line: with the line at -6000, -3000 counts and -2900 does not.
        if (aiScratch.teamRole[id] == 3 || s * q->posX <= s * back + 3072.0f)
            n++;
    }
    return n;
}

// Returns 0 for no step up, 1 when he may go, and 2 when he may go from more than 3072 off the
// defence line.
int32_t aiLineStepUp(PlayerObject *p)
{
    if (aiMarkingSystem(aiTeam(p)) != 2 || !aiUrgeRoll(p) || !aiOpenPlayGate() || actIsBusy(p) ||
        p->actState == ACT_ST_SUPPORT_RUN)
        return 0;
    // A loose ball passes this test; a ball owned while his side is not out of possession does
    // not.
    if (matchState.ballOwnerId != 0 && !aiOutOfPossession(p))
        return 0;
    int32_t side = aiSide(p);
    float s = aiSign(p), back = matchState.defenceLineX[side], mid = matchState.shapeLineX[side];
    float gap = std::fabs(p->posX - back);
    // A man with outfield below 10 who is already near the line goes without the counts below.
    if (gap < 2048.0f && p->outfield < 10)
        return 1;
    int32_t a = freeRunners(p, s, mid, back);
    int32_t band = cpuPlayDepthBand(p->id);
    // The search radius is his own gap, but at least 1536, 2048 or 2560 by depth band. A gap of
    // 1800 in band 3 searches 2048.
    float r = gap, least = band == 3 ? 2048.0f : band >= 4 ? 2560.0f : 1536.0f;
    r = r < least ? least : r;
    int32_t first = aiFirstIdOfSide(side), b = 0;
    for (int id = first; id < first + 11; id++) {
        const PlayerObject *q = &motPlayers[id];
        // Counts team-mates in behaviour 43 who are nearer the line than he is, and so come before
        // him for the free runners.
        if (q != p && aiMotionLive(q) && q->aiBehaviour == 43 && std::fabs(back - q->posX) < r)
            b++;
    }
    if (s * p->posX > s * mid)
        return 0;
    // One extra place for a man already in 43, so he is not dropped as soon as the numbers are
    // level.
    if (p->aiBehaviour == 43)
        a++;
    if ((p->outfield < 22 || aiCountBehaviour(side, 43) <= a) && b <= a)
        return 1 + (gap > 3072.0f ? 1 : 0);
    return 0;
}

static int32_t endTest48(PlayerObject *p, int32_t band)
{
    if (band >= 4)
        return 1;
    int32_t other = 1 - aiSide(p);
    // Either the other side's holder is unpressed or the alert latch is set.
    bool pressing = cpuSides.holderUnpressed[other] || aiScratch.alertLatch;
    // Asked before he is in 48, this works as an entry test: 0 only when his side is out of
    // possession and the condition above holds.
    if (p->aiBehaviour != 48)
        return !aiOutOfPossession(p) ? 1 : pressing ? 0 : 1;
    int32_t k = p->aiWork[1];
    float s = aiSign(p);
    // Below 8 he stays whatever happens. From 8 to 16 he stays while the threat lasts, and at 17
    // he ends.
    if (k < 8)
        return 0;
    // Ends when he is far from the line and the ball is more than 2048 nearer his own goal than he
    // is.
    if (std::fabs(p->posX - matchState.defenceLineX[aiSide(p)]) > 2048.0f &&
        s * ballObject.posX < s * p->posX - 2048.0f)
        return 1;
    if (!pressing)
        return 1;
    return k > 16 ? 1 : 0;
}

static int32_t endTest51(PlayerObject *p, int32_t band)
{
    int32_t side = aiSide(p);
    uint8_t n1 = aiNearestToBall(side), n2 = aiSecondToBall(side);
    auto away = [](uint8_t id) {
        const PlayerObject *q = aiPlayerOr1(id);
        return mtAngleDiff8(q->ballAngle, q->ownGoalAngle) > 80;
    };
    // Both men nearest the ball have it in a widely different direction from their own goal, so a
    // third presser is not needed.
    if (p->id != n1 && p->id != n2 && away(n1) && away(n2))
        return 1;
    if (aiScratch.markSituation == 0)
        return 1;
    if (aiNearestToBall(1 - side) != MT_NO_ACTOR) {
        int32_t first = aiFirstIdOfSide(side);
        for (int id = first + 1; id < first + 11; id++) {
            const PlayerObject *m = &motPlayers[id];
            if (m == p || id == n1 || id == n2 || m->actState != ACT_ST_RUN_TO_TARGET || m->aiPartnerId != 0)
                continue;
            // The comparison is strict, so with equal keys the present man keeps the job.
            if (aiPressKey(m) < aiPressKey(p) && aiCanStepIn(m))
                return 1;
        }
    }
    return band >= 4 ? 1 : 0;
}

static int32_t endTest52(const PlayerObject *p)
{
    // The test reads the first man of the side; p only supplies the side.
    const PlayerObject *k = &motPlayers[aiFirstIdOfSide(aiSide(p))];
    float kx = aiSign(p) * k->posX, kz = std::fabs(k->posZ);
    // Standing still he counts as back from -6732.5; while moving he must be beyond -9241.
    if (kx < -6732.5f && k->speed == 0 && kz < 2344.0f)
        return 1;
    if (kx < -9241.0f && kz < 2344.0f)
        return 1;
    return !aiOutOfPossession(p) && kx < 0.0f ? 1 : 0;
}

static bool holdStateFreeOpponent(const PlayerObject *p)
{
    int32_t first = mtOtherTeamFirstId(p->id);
    // All eleven ids are searched, unlike freeRunners.
    for (int id = first; id < first + 11; id++)
        if (aiInHoldState(&motPlayers[id]) && motPlayers[id].ai.markedById == 0)
            return true;
    return false;
}

// Returns 0 to go on, 1 to end and, from 43 and 44 only, 2 when the distance suits the other kind
// of step.
int32_t aiBehaviourEndTest(PlayerObject *p, int32_t behaviour)
{
    int32_t band = cpuPlayDepthBand(p->id);
    float s = aiSign(p);
    bool out = aiOutOfPossession(p) != 0;
    float az = std::fabs(p->posZ);
    switch (behaviour) {
    case 17:
        return matchState.ballOwnerId == 0 || cpuSides.holderUnpressed[aiSide(p)] || (band == 4 && az < 2344.0f) || out;
    case 21:
        // Losing the ball is not enough by itself: he must also be of class 0, in his own half, or
        // behind the ball.
        return out && (positionClass(p) == 0 || cpuPlayInOwnHalf(p) || s * ballObject.posX > s * p->posX);
    case 22: return band == 4 || az > 5160.0f || out;
    case 23: return std::fabs(p->posZ - ballObject.posZ) > 5819.33f || band >= 4;
    case 28: return out && (positionClass(p) == 0 || cpuPlayInOwnHalf(p));
    case 30: return out || cpuPlayInOwnHalf(p) || aiScratch.playTicks > 32;
    case 43: {
        // At a gap of 4000 the step-up test gives 2, so 43 asks for a change while 44 goes on. At
        // 2500 it is the other way round.
        int32_t k = aiLineStepUp(p);
        return k == 0 ? 1 : k == 2 ? 2 : 0;
    }
    case 44: {
        int32_t k = aiLineStepUp(p);
        return k == 0 ? 1 : k == 1 ? 2 : 0;
    }
    case 47:
        // Holds until the count in aiWork[0] passes 16, whatever the alert says.
        if (p->aiWork[0] <= 16)
            return 0;
        return aiScratch.alertCount == 0 || band >= 4;
    case 48: return endTest48(p, band);
    case 50: return !holdStateFreeOpponent(p);
    case 51: return endTest51(p, band);
    case 52: return endTest52(p);
    default: return 0;
    }
}
