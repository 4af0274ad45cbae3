// Action state 21: the run into the box when a set piece or a penalty is
// struck.  The player stands a random while (longer while the man he marks
// has not gone), then runs at the goal line of the half he stands in: a
// fast stretch, a steady stretch, then on toward the run's goal point, until he
// passes where the kick lands, reaches his depth or his timer runs out.
#include <cmath>
#include <cstdlib>

#include "prg/match/core/ai_support.h"
#include "prg/match/state/st_ball.h"
#include "prg/match/state/st_setpiece.h"
#include "prg/motion/locomotion.h"
#include "prg/match/core/act_states.h"

using namespace stb;

namespace {

int32_t sideSign(const PlayerObject *p) { return p->side ? -1 : 1; }
bool afterPenalty() { return matchState.pendingRestart == 3; }
// The kick sets the per-team flag: 1 for the team that did not kick last.
bool othersPlayedLast(const PlayerObject *p) { return matchState.sideDefending[p->team & 1] != 0; }
int32_t positioning(const PlayerObject *p) { return actAbility(p, 1, 11, 20); }
bool keenRunner(const PlayerObject *p) { return ((actAbilityWord(p, 8) >> 3) & 1) != 0; }
const PlayerObject *marked(const PlayerObject *p) { return p->aiPartnerId ? actPlayerById(p->aiPartnerId) : nullptr; }
float ax(float v) { return std::fabs(v); }

void runInStart(PlayerObject *p)
{
    actTurnToFace(p, p->ballAngle);
    if (!afterPenalty())
        p->waitFrames = uint8_t(mtRandom(48));
    else if (othersPlayedLast(p))
        p->waitFrames = uint8_t(mtRandom(16));
    else
        p->waitFrames = uint8_t(mtRandom(32) + 2);
    p->actSub = 1;
}

void runInWait(PlayerObject *p)
{
    actStopMotion(p, 0);
    int32_t s = sideSign(p);
    const PlayerObject *m = marked(p);
    if (m) {
        float lead = float(2 * positioning(p)) + (float(s) * m->posX - 1024.0f) + (keenRunner(p) ? 50.0f : 0.0f);
        if (lead > float(s) * p->posX && (gameSettings.matchFrame & 31) != (uint32_t(p->id) & 31))
            p->waitFrames = uint8_t(p->waitFrames + 1);
        int32_t w = positioning(p) + (keenRunner(p) ? 25 : 0);
        if (m->speed != 0 && m->actState == ACT_ST_RUN_IN && m->actSub > 1 &&
            ax(p->posX - m->posX) < float(2 * w + 512))
            p->waitFrames = uint8_t(p->waitFrames * 3 / 4);
    }
    if (p->waitFrames != 0)
        return;
    int32_t fr = gameSettings.frameRate;
    p->waitFrames = uint8_t(fr / 2 + mtRandom(fr / 2));
    int32_t run = mtRandom(8) + 20;
    if (othersPlayedLast(p))
        run += d8(ballObject.direction, p->aimDir) / 8;
    p->act.scratchByteD = uint8_t(run);
    p->runGait = mtRandom(2) ? 4 : 3;
    p->act.scratchByteE = uint8_t(mtRandom(actAbility(p, 2, 14, 50)));
    float e = std::sqrt(float(distSqTo(p, ballObject.posX, ballObject.posZ)));
    if (e > 8192.0f)
        e -= 8192.0f;
    int32_t depth = 12057 - tI(e) / 4;
    int32_t least = tI(ax(p->posX)) + 1024;
    p->act.word1 = depth > least ? depth : least;
    p->actSub = 2;
}

void runInRun(PlayerObject *p)
{
    actTargetAheadClamped(p);
    const PlayerObject *m = marked(p);
    float gx = 13465.0f * (p->posX < 0.0f ? -1.0f : 1.0f);
    float gz = 0.0f;
    if (!afterPenalty())
        gz = m ? aiLerpPercent(p->posZ, m->posZ, float(positioning(p))) : p->posZ;
    actReachPointSet(gx, ballObject.scratch.posY, gz);
    int32_t b = angleToPred(p, 0);
    int32_t g = angleTo(p, gx, gz);
    int32_t t = p->tiredness;
    if (p->act.scratchByteD != 0) {
        p->act.scratchByteD -= 1;
        if (p->runGait == 4)
            actRunStep(p, g, b, 4352 - 12 * t, 1024);
        else
            actRunStepFast(p, g, b, 6400 - 12 * t, 1024);
    } else if (p->act.scratchByteE != 0) {
        p->act.scratchByteE -= 1;
        motMovePlayer(p, uint16_t(g), uint16_t(b), 6400 - 12 * t, 1024);
    } else {
        actRunToBallPoint(p, p->topSpeed, 1, 0);
    }
    // An owned ball at rest in ball state 0 (stopped) holds the timer; a ball
    // in a keeper's hands (state 3) or just touched on (state 4) does not.
    if (matchState.ballOwnerId != 0 && ballObject.state == 0)
        p->waitFrames = uint8_t(p->waitFrames + 1);
    if (ballObject.contactKind == 1 && p->waitFrames > 0)
        p->waitFrames -= 1;
    if (m) {
        int32_t s = sideSign(p);
        bool drop[4] = {m->actState == ACT_ST_RUN_TO_TARGET, m->speed == 0,
                        float(s) * p->posX < float(s) * m->posX - 768.0f, ax(p->posX) > 12057.0f};
        for (bool d : drop)
            if (d && p->waitFrames > 0)
                p->waitFrames -= 1;
    }
    if (ax(float(matchState.landingX)) < ax(p->posX) || p->waitFrames == 0 || float(p->act.word1) < ax(p->posX))
        enter(p, ACT_ST_RUN_TO_TARGET, 0);
}

}  // namespace

void actStateRunIn(PlayerObject *p)
{
    motStepForward(p->motion.get());
    switch (p->actSub) {
    case 0: runInStart(p); break;
    case 1: runInWait(p); break;
    case 2: runInRun(p); break;
    default: enter(p, ACT_ST_RUN_TO_TARGET, 0); break;
    }
    mtPlayerMoveStep(p);
    actTargetAheadClamped(p);
}
