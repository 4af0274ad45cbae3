// The judge of a shoot-out kick: goal, or no goal once the ball can no
// longer go in.
#include <cmath>

#include "prg/match/ball/ball.h"
#include "prg/match/present/flags.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/goalline.h"
#include "prg/match/core/records.h"
#include "prg/match/rules/shootout.h"
#include "prg/motion/actor.h"

void mtShootoutJudge()
{
    ShootoutState &s = mtShootout;
    const BallObject &b = ballObject;
    int32_t ax = int32_t(std::fabs(b.posX));
    int32_t az = int32_t(std::fabs(b.posZ));
    int32_t goalDir = b.posX > 0.0f ? 0 : 0x8000;
    bool headsForGoal = mtAngleDiff8(b.direction, goalDir) <= 68;
    const PlayerObject *t = &motPlayers[s.takerId >= 1 && s.takerId <= 22 ? s.takerId : 1];
    // The ball counts as struck once the strike gave it a contact kind
    // (the kick set-up cleared it).
    bool struck = t->act.kickKind != 0 || b.contactKind != 0;
    if (struck) {
        if (matchState.keeperHoldsBall || (ax <= 13465 && b.speed == 0) ||
            (!headsForGoal && ax <= 12697 && matchState.contactCorrection > 10) || az >= 991)
            s.result = 0;
        else if (s.flightFrames >= uint16_t(gameSettings.frameRate * 7))
            s.result = 0;
        else
            s.flightFrames += 1;
    }
    if (ballGoalLineCross()) {
        s.result = ballCrossedGoalMouth() ? 1 : 0;
        mtReqShootoutSide(s.result);
        return;
    }
    if (s.result <= 1)
        mtReqShootoutSide(s.result);
}
