// The contact checks of a player moving with speed: a runner bumps the
// nearest team-mate and opponent in front of him (a fast opponent checks
// him back), and a tackle or shoulder motion that reaches the opponent in
// front knocks him and asks the referee.
#include "prg/match/act/act.h"
#include "prg/match/act/act_body.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/core/actors.h"
#include "prg/match/ball/ball.h"
#include "prg/match/rules/foul.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/ball/points.h"
#include "prg/match/core/records.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/core/training_flags.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/motion/motion_record.h"

namespace {

int32_t bcTrunc(float v) { return static_cast<int32_t>(v); }
int32_t bcDistTo(float x1, float z1, float x2, float z2) { return bcTrunc(mtSqrt(mtDistSqF(x1, z1, x2, z2))); }
int32_t bcAngleDiffTo(const PlayerObject *p, const PlayerObject *q)
{
    return mtAngleDiff8(mtAngleTo(p->posX, p->posZ, q->posX, q->posZ), p->facing);
}
PlayerObject *bcFirstOf(int32_t side) { return actPlayerById(matchState.sideChasers[side][0]); }
// Squared distance between two points taken at whole units.
uint32_t bcDistSq(float x1, float z1, float x2, float z2)
{
    return static_cast<uint32_t>(mtDistSq(bcTrunc(x1), bcTrunc(z1), bcTrunc(x2), bcTrunc(z2)));
}
uint32_t bcDistSqToPred0(float x, float z) { return bcDistSq(x, z, ballObject.predX[0], ballObject.predZ[0]); }

// Reach of the tackle motion against O (0 = no tackle), and its timing
// window t (-1 = none).
int32_t bcReach(const PlayerObject *p, const PlayerObject *o, int32_t *t)
{
    uint16_t m = p->motion->motionId;
    float time = p->motion->time;
    *t = -1;
    switch (m) {
    case 4: case 5: case 6: case 7: case 136: case 155: case 156: case 157:
        if (mtAngleDiff8(p->facing, o->facing) <= 32)
            return 0;
        return mtRandom(3) == 0 ? 192 : 0;
    case 617:
        if (time > 40.0f)
            return 0;
        *t = 9;
        return 256;
    case MOT_ID_SLIDE_LOOSE_BALL: *t = 9; return 256;
    case 164: return 256;
    case MOT_ID_SLIDE_LONG: case MOT_ID_SLIDE_LONG_TURNED: *t = 3; return 256;
    case MOT_ID_SLIDE_STRAIGHT: case MOT_ID_SLIDE_STRAIGHT_TURNED: case MOT_ID_SLIDE_HIGH_BALL: *t = 2; return 256;
    case MOT_ID_SLIDE_ACROSS: case MOT_ID_SLIDE_ACROSS_ON: *t = 10; return 128;
    case MOT_ID_SLIDE_FROM_SIDE: return 128;
    default: return 0;
    }
}

}  // namespace

void actBodyContactCheck(PlayerObject *p)
{
    if (p->speed < 1024)
        return;
    int32_t own = p->side ? 1 : 0;
    // Both bumps measure to the shared contact point as it stands when they
    // are tested: knocking the team-mate records the contact, which puts the
    // runner's leg bones there, and the opponent is then measured to that.
    mtTeamAi.nearestTwoToPoint(own, p->posX, p->posZ, 1);
    PlayerObject *t = bcFirstOf(own);
    if (t != p) {
        int32_t a = bcAngleDiffTo(p, t);
        if (a <= 96 && !actIgnoresBallHit(t) && a <= 64 &&
            bcDistTo(t->posX, t->posZ, matchState.contactPointX, matchState.contactPointZ) < 128)
            actKnockByBody(p, t, 2);
    }
    mtTeamAi.nearestTwoToPoint(own ^ 1, p->posX, p->posZ, 1);
    PlayerObject *o = bcFirstOf(own ^ 1);
    int32_t a = bcAngleDiffTo(p, o);
    if (a > 95 || actIgnoresBallHit(o) || a > 64 ||
        bcDistTo(o->posX, o->posZ, matchState.contactPointX, matchState.contactPointZ) > 127)
        return;
    actKnockByBody(p, o, 2);
    if (o->speed > 4352 - 12 * p->tiredness) {
        uint16_t m = p->motion->motionId;
        // A shoulder motion guards him up to its recover clip time (the
        // record byte converted once).
        float rec = motRecTime(p->motion->record.recoverAt);
        bool guarded = (m >= 910 && m <= 912) || (m >= MOT_ID_GK_LONG_SLIDE && m <= MOT_ID_GK_LAND_EMPTY &&
                                                  (p->motion->record.recoverAt == 0 || p->motion->time <= rec));
        if (!guarded)
            actTackleImpact(o, p, 2);
    }
}

void actTackleContactCheck(PlayerObject *p)
{
    if (p->speed < 1024)
        return;
    int32_t other = p->side ? 0 : 1;
    mtTeamAi.nearestTwoFiltered(other, p->posX, p->posZ, 1, 0);
    PlayerObject *o = bcFirstOf(other);
    if (actIgnoresBallHit(o))
        return;
    int32_t h = bcAngleDiffTo(p, o);
    if (h > 95)
        return;
    int32_t t;
    int32_t R = bcReach(p, o, &t);
    if (R == 0)
        return;
    uint16_t m = p->motion->motionId;
    int32_t M = 0;
    if (t >= 0) {
        if (p->motion->time <= static_cast<float>(t))
            return;
        mtMotionContactPoint(p, m, bcTrunc(p->motion->time), p->facing, p->motion->mirror);
        if (bcDistSqToPred0(p->posX, p->posZ) > 0x3ffffu)
            M = 1;
        else
            M = bcDistSq(o->posX, o->posZ, matchState.contactPointX, matchState.contactPointZ) < 0x4000u ? 1 : 0;
    }
    if (h > 64 || bcDistTo(p->posX, p->posZ, o->posX, o->posZ) >= R - h)
        return;
    if (matchState.lastTouchers[0] == p->id)
        return;
    actKnockByBody(p, o, 2);
    mtMotionContactPoint(p, m, bcTrunc(p->motion->time), p->facing, p->motion->mirror);
    if (matchState.pendingStop != FOUL_NONE || mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY)
        return;
    if (m == 617 && mtCpuAi.inPenaltyAreaOf(p, other))
        return;
    if ((p->speed <= 3328 && ballObject.contactKind != 0) || h > 48)
        return;
    if (bcDistSqToPred0(matchState.contactPointX, matchState.contactPointZ) < 16384u)
        return;
    matchState.judgingContact = 1;
    ActFoul f = actJudgeFoul(p, o);
    matchState.judgingContact = 0;
    if (f.severity == 0 && M == 1)
        f = {0, 1};
    if (gameSettings.matchType == 5 && !mtTrainingSceneSpecial())
        return;
    if (f.severity != 0)
        actRecordFoul(p, o, f.kind, M == 1 ? f.severity : 1);
}
