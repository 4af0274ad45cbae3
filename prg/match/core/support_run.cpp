// Action state 69: a team-mate of a player who passes, crosses or chases the
// ball runs to a support point near him (or along his run) and waits there
// facing the ball until play moves on.
#include "prg/match/act/act.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/core/core_states.h"
#include "prg/match/present/look.h"
#include "prg/match/core/match.h"
#include "prg/match/people/pads.h"
#include "prg/match/core/records.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/locomotion.h"

namespace {

// Each call turns the team-mate's situation into one aim, filled in by one of three functions
// chosen by yieldMode, then limits it to the pitch and stores it as the player's target. A small
// machine in actSub starts the wait timer, runs him to the target and brakes, then keeps him
// turned to the ball until the target drifts away. The exits are tested around that movement, and
// waitingChecks comes last because the earlier exits return before it. The aim functions also
// write to the player, so they must run before yieldMode and the target are read again.
struct SupportAim {
    float   x, z;       // the target point P
    int32_t face;       // the face angle F
    bool    skipWait;   // the waiting checks are skipped this frame
};

bool supportOwned() { return matchState.ballOwnerId != 0; }

// Modes 1, 3 and 4: behind, left or right of the anchor.
void anchoredAim(PlayerObject *p, const PlayerObject *t, SupportAim &a)
{
    // When no new plan can be loaded, the yield point stored earlier stays in use as the anchor.
    if (actLoadReachPlan(const_cast<PlayerObject *>(t), p)) {
        p->act.yieldPointX = actReachX();
        p->act.yieldPointZ = actReachZ();
    }
    float ax = p->act.yieldPointX, az = p->act.yieldPointZ;
    a.face = mtAngleTo(p->posX, p->posZ, ax, az) + 32768;
    if (p->act.yieldMode == 3)
        a.face = t->heading - 16384;
    else if (p->act.yieldMode == 4)
        a.face = t->heading + 16384;
    float r = mtSqrt(csDistSqTo(p, ax, az));
    // The distance is kept but never below 1280. In mode 1 the face points from the anchor to him,
    // so at 800 away the target lies 480 behind him, and beyond 1280 it is about where he already
    // stands.
    if (r < 1280.0f)
        r = 1280.0f;
    int32_t ri = int32_t(r);
    a.x = ax + float(mtCosMul(a.face, ri));
    a.z = az + float(mtSinMul(a.face, ri));
    // This takes effect within the same frame: the caller tests the field again, finds 0, and
    // keeps the face worked out here instead of the direction to the target.
    if (supportOwned())
        p->act.yieldMode = 0;
}

// Mode 2: along the team-mate's run.
void alongRun(PlayerObject *p, const PlayerObject *t, SupportAim &a)
{
    int32_t h = t->playerAngle[p->id];
    int32_t m = mtCpuAi.moveAngle(p);
    int32_t d = p->act.yieldAngle;
    // The stored angle is bent toward his heading only when he runs faster than 4096 and the two
    // angles differ by less than 32 steps of 256, or 45 degrees.
    if (!(p->speed <= 4096 || mtAngleDiff(h, m) / 256 > 31))
        d = mtAngleTurnToward(d, p->heading, 8192);
    float r = mtSqrt(csDistSqTo(p, t->posX, t->posZ));
    if (r < 1280.0f)
        r = 1280.0f;
    int32_t ri = int32_t(r);
    a.x = t->posX + float(mtCosMul(d, ri));
    a.z = t->posZ + float(mtSinMul(d, ri));
    a.face = d;
}

// Mode 0: the AI's support spot, faced as the play asks.
void supportSpot(PlayerObject *p, const PlayerObject *t, SupportAim &a)
{
    // The target fields read next are the result of this call, so the order matters.
    mtTeamAi.supportSpot(p, t->id);
    a.x = p->targetX;
    a.z = p->targetZ;
    // With no owner and the ball moving almost straight at him, more than 111 of the 128 steps
    // away from his own line to it, the face is built from the ball's direction.
    if (!supportOwned() && !csWithin(ballObject.direction, p->ballAngle, 111))
        a.face = mtAngleTurnToward(ballObject.direction, p->ballAngle, 16384) + 32768;
    else
        a.face = mtAngleTo(p->posX, p->posZ, a.x, a.z);
    int32_t h = t->playerAngle[p->id];
    int32_t m = mtCpuAi.moveAngle(t);
    bool near = p->ballDistSq < 1024u * 1024u;
    if (mtAngleDiff(h, m) / 256 < 33) {
        a.face = mtAngleTurnToward(a.face, h, 16384);
        if (p->speed > csTired(p, 4352) && !csWithin(a.face, p->heading, 79))
            a.face = mtAngleTurnToward(a.face, p->heading, 16384);
        a.skipWait = near;
    } else if (near) {
        // Both sides of this angle are taken 8 steps ahead; a velX of 30 moves his own point by
        // 240. Adding 32768 then faces him away from the ball.
        float px = p->posX + 8.0f * p->velX, pz = p->posZ + 8.0f * p->velZ;
        a.face = mtAngleTo(px, pz, csAheadX(8), csAheadZ(8)) + 32768;
        a.face = mtAngleTurnToward(a.face, ballObject.direction - 32768, 20480);
        a.skipWait = true;
    } else if (!csWithin(h, t->facing, 55) && csDistSqTo(p, t->posX, t->posZ) > 1024.0f * 1024.0f) {
        a.x = p->posX + 4.0f * p->velX;
        a.z = p->posZ + 4.0f * p->velZ;
        a.face = p->heading;
    }
}

// Four angles all within 32 x 256 of each other, pair by pair.
bool allWithin32(int32_t a, int32_t b, int32_t c, int32_t d)
{
    // All six pairs are needed, because closeness does not carry over: 0, 30 and 60 steps are near
    // in turn, yet the ends are 60 apart.
    return csWithin(a, b, 32) && csWithin(a, c, 32) && csWithin(a, d, 32) && csWithin(b, c, 32) &&
           csWithin(b, d, 32) && csWithin(c, d, 32);
}

bool isFocus(const PlayerObject *t, int32_t side, int32_t n)
{
    for (int32_t i = 0; i < n; i++)
        if (matchState.padFocusId[side][i] == t->id)
            return true;
    return false;
}

// The waiting checks: he goes back to normal play once the team-mate has
// moved on.
void waitingChecks(PlayerObject *p, const PlayerObject *t)
{
    int32_t side = p->side ? 1 : 0;
    bool first = mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY && matchState.padFocusId[side][0] == t->id &&
                 !supportOwned() && matchState.contactCorrection > 2;
    if (first || t->actState == uint8_t(p->act.yieldFromState)) {
        float d2 = csDistSqTo(p, t->posX, t->posZ);
        bool close = d2 <= 1024.0f * 1024.0f;
        bool coming = csWithin(ballObject.direction, p->ballAngle + 32768, 48);
        if (close || coming) {
            // At frameRate 60 a team-mate nearer than 1024 sets the timer to 15. That is under the
            // limit of 16 below, so once he leaves the remembered state the wait ends at once.
            if ((isFocus(t, 0, 2) || isFocus(t, 1, 2)) && !supportOwned())
                p->waitFrames =
                    d2 < 1024.0f * 1024.0f ? uint8_t(gameSettings.frameRate / 4) : uint8_t(p->waitFrames + 1);
        } else if (p->waitFrames == 0) {
            csEnter(p, ACT_ST_RUN_TO_TARGET, 0);
            p->match.quickResume = 0;
        }
    } else if (p->waitFrames <= 16) {
        csEnter(p, ACT_ST_RUN_TO_TARGET, 0);
        p->match.quickResume = 0;
    }
}

}  // namespace

void actStateSupportRun(PlayerObject *p)
{
    // Without a team-mate to yield to, player 1 is looked up so that t still refers to a player.
    uint8_t tid = p->act.yieldTo == MT_NO_ACTOR ? 1 : p->act.yieldTo;
    const PlayerObject *t = actPlayerById(tid);
    mtPlayerMotionFlagSet(p->id, 1);
    actStaminaAdd(p, -200);
    SupportAim a{p->targetX, p->targetZ, p->ballAngle, false};
    int32_t mode = p->act.yieldMode;
    if (mode == 1 || mode == 3 || mode == 4)
        anchoredAim(p, t, a);
    else if (mode == 2)
        alongRun(p, t, a);
    else
        supportSpot(p, t, a);
    // The limit of 13465 stays 25 short of the goal line at 13490. The direction to the target is
    // measured after this, so it fits the limited point.
    a.x = a.x > 13465.0f ? 13465.0f : (a.x < -13465.0f ? -13465.0f : a.x);
    a.z = a.z > 8729.0f ? 8729.0f : (a.z < -8729.0f ? -8729.0f : a.z);
    p->targetX = a.x;
    p->targetZ = a.z;
    int32_t toP = mtAngleTo(p->posX, p->posZ, a.x, a.z);
    if (p->act.yieldMode != 0)
        a.face = toP;
    motStepForward(p->motion.get());
    int32_t side = p->side ? 1 : 0;
    if ((supportOwned() && matchState.sideDefending[p->team & 1] == 1) || !isFocus(t, side, 2)) {
        csEnter(p, ACT_ST_RUN_TO_TARGET, 0);
        mtPlayerMoveStep(p);
        return;
    }
    int32_t L = int32_t(mtSqrt(csDistSqTo(p, a.x, a.z)));
    // Crowding lengthens the distance: with two or more players counted near him, 300 becomes 556,
    // which is over 384 and sends a standing player running again.
    if (L > 256 && mtCpuAi.countPlayersNear(side, p->posX, p->posZ, 1024) >= 2)
        L += 256;
    if (p->actSub == 0) {
        p->waitFrames = uint8_t(gameSettings.frameRate);
        p->actSub = 1;
    } else if (p->actSub == 1) {
        if (!actArrivedAtTarget(p, L, 80)) {
            int32_t dir = p->act.yieldMode != 0 ? toP : a.face;
            int32_t face = p->ballAngle;
            if (csWithin(p->facing, p->heading, 31))
                face = mtAngleTurnToward(face, p->heading, 8192);
            actRunStep(p, dir, face, L * int32_t(gameSettings.speedDivisor), L);
        } else if (actBrakeStep(p, 0)) {
            actTurnInPlace(p, p->ballAngle, 1);
            p->actSub = 2;
        }
    } else if (p->actSub == 2) {
        if (actBrakeStep(p, 0)) {
            actTurnInPlace(p, p->ballAngle, 1);
            // He stops on the arrival test given 80 but restarts only beyond 384, so small shifts
            // of the target do not make him stop and start.
            if (L > 384)
                p->actSub = 1;
        }
    }
    mtPlayerMoveStep(p);
    if (mtPlayerIsHumanOrNearest(p)) {
        csEnter(p, ACT_ST_FREE_RUN, 0);
        return;
    }
    // A zero timer lets waitingChecks release him in this same call, unless the team-mate's state
    // still holds him there.
    if (mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY || matchState.lastTouchers[0] == p->id)
        p->waitFrames = 0;
    if (p->speed > csTired(p, 6400) && allWithin32(p->facing, p->heading, t->facing, t->heading)) {
        csEnter(p, ACT_ST_SETTLE, 0);
        return;
    }
    if (!a.skipWait)
        waitingChecks(p, t);
}
