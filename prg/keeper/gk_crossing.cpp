// The save choice: where the ball crosses the keeper's goal line (or where
// it is 12 frames on), and whether and how he saves it: a catching or
// collecting motion (state 135), a dive toward the crossing point (138) or a
// punch or tip over the bar (159).
#include "prg/keeper/gk_local.h"
#include <cmath>

#include "prg/match/ball/points.h"
#include "prg/match/core/act_states.h"

using namespace gk;

static int32_t horizon() { return F(12); }


// The keeper's side was not the one that kicked last.
static bool otherSideKicked(const PlayerObject *k) { return matchState.sideDefending[k->team & 1] != 0; }

// Enters a save state with the run planned and the crossing point as the
// meet point.
int32_t gk::gkSaveEnter(PlayerObject *k, uint8_t state, const GkCrossing &c, bool plan)
{
    if (plan)
        gkPlanSaveRun(k, horizon());
    k->keeper.meetX = static_cast<float>(trunc(c.bx));
    k->keeper.meetY = static_cast<float>(trunc(c.by));
    k->keeper.meetZ = static_cast<float>(trunc(c.bz));
    enter(k, state);
    return 1;
}

// ---------------------------------------------------------------------------
// Shared tests.

int32_t gkSaveKind(PlayerObject *keeper, int64_t dB)
{
    PlayerObject *k = keeper;
    int32_t n = horizon();
    int64_t P = opponentDistSqAt(k, n);
    float s = static_cast<float>(sideSign(k));
    // Result 2 comes first: an opponent will be within 512 units (0x40000 squared) and the point
    // 512 beyond the ball along the target facing is still well out from the goal line.
    if (gkOnSaveLine(k, dB) && P < 0x40000 &&
        s * (static_cast<float>(mtCosMul(k->targetFacing, 512)) + px(n)) > -9241.0f)
        return 2;
    if (ad(k->keeper.faceAngle, ballDir()) >= 96 && ad(opp(k)->facing, k->facing) >= 80 && P < 0x40000)
        return 2;
    // Result 1 is left for hard balls. At speed 0x7000 with tc() at 10, an opponent 1000 units
    // away gives 0 and one 2000 away gives 1, since 2359296 is 1536 squared.
    int32_t sp = ballSpeed();
    if (lastToucher() == k->id || sp < 0x5800 || (sp <= 0x8800 && tc() > 40) || (sp <= 0x7800 && P <= 2359296))
        return 0;
    return 1;
}

int32_t gkOnSaveLine(PlayerObject *keeper, int64_t d)
{
    PlayerObject *k = keeper;
    // Target facing, heading and body must all agree within 16, and the ball must be his or have
    // tc() above 24. Then either a distance over 176 (0x7900 is 176 squared) or enough running
    // speed will do.
    return ad(k->targetFacing, k->heading) <= 16 && ad(k->targetFacing, k->facing) <= 16 &&
                   (owner() == k->id || tc() > 24) && (d > 0x7900 || k->speed > tired(k, 5888))
               ? 1
               : 0;
}

int32_t gkSaveTimingOk(PlayerObject *keeper)
{
    if (owner() != 0)
        return 1;
    if (ballSpeed() < 0x5000)
        return tc() >= T(keeper, 19) ? 1 : 0;
    // diveMotion has to be picked before this call, because four of the motions need the longer
    // wait of 31 instead of 23.
    uint16_t m = keeper->keeper.diveMotion;
    int32_t base = m == 365 || m == 388 || m == 389 || m == 392 ? 31 : 23;
    return tc() >= T(keeper, base) ? 1 : 0;
}

// ---------------------------------------------------------------------------
// The dive and the tries.

void gkDiveEnter(PlayerObject *keeper, int32_t angB, float bx, float by, float bz)
{
    PlayerObject *k = keeper;
    // The cast wraps the difference into one turn: angB 0x1000 against a view of 0xF000 gives
    // 0x2000, so the side is 1. The target facing then becomes 0xD000, a quarter turn from the
    // crossing point.
    k->keeper.diveSide = static_cast<uint16_t>(angB - k->keeper.faceAngle) <= 0x8000 ? 1 : 0;
    k->targetFacing = static_cast<uint16_t>(k->keeper.diveSide ? angB - 0x4000 : angB + 0x4000);
    k->keeper.meetX = static_cast<float>(trunc(bx));
    k->keeper.meetY = static_cast<float>(trunc(by));
    k->keeper.meetZ = static_cast<float>(trunc(bz));
    k->keeper.reactFrames = static_cast<uint8_t>(gkReactionDelay(k));
    // The dive state reads 1 here as a demand for a parry, so a value left from an earlier action
    // must be cleared before entering.
    k->keeper.throwTarget = 0;
    enter(k, ACT_ST_GK_DIVE_TO_LINE);
}

int32_t gkTryCollectLow(PlayerObject *keeper, const GkCrossing &c)
{
    PlayerObject *k = keeper;
    PlayerObject *o = opp(k);
    if (owner() == 0 && tc() < T(k, 23))
        return 0;
    if (owner() != 0 && actLastTouchNotOwnSide(k) == 1 && distSqTo(o, px(0), pz(0)) < 0x14400)
        return 0;
    if (k->keeper.stateWork > 288) {
        if (otherSideKicked(k) && owner() != 0)
            return 0;
        if (ballSpeed() < 0x3000 && distSqTo(o, px(0), pz(0)) < 0x40000)
            return 0;
        // The opponent's squared distance must exceed his by 0x10000. If he is 200 away, the sum
        // is 105536, so the opponent has to be about 325 away or more.
        if (c.dB + 0x10000 > distSqTo(o, c.bx, c.bz))
            return 0;
    }
    int32_t mirror = k->motion->mirror;
    // The latest contact is tried first, then earlier ones down to 6, and the first motion whose
    // hands reach the ball ends the search. The facing is set anew for each lead.
    for (int32_t f = 12; f >= 6; f--) {
        int32_t m = F(f);
        gkSaveFacing(k, m);
        bool reached = false;
        if (gkOnSaveLine(k, c.dB)) {
            if (!gkPickStepSaveMotion(k, c.by, m))
                continue;
            reached = gkSaveMotionReaches(k, m, mirror);
        } else {
            // Wipes the pick of the previous round, since gkSaveTimingOk and the comparison below
            // both read diveMotion.
            k->keeper.diveMotion = 255;
            gkPickSaveMotion(k, m, 1);
            if (!gkSaveTimingOk(k))
                continue;
            uint16_t motion = k->keeper.diveMotion;
            if (motion == 390)
                mirror = static_cast<uint16_t>(c.angB - k->keeper.faceAngle) <= 0x8000 ? 1 : 0;
            else
                mirror = actMotionMirrorCloser(k, motion, 12, k->targetFacing, m);
            reached = gkSaveMotionReaches(k, m, mirror);
            if (!reached) {
                // The second kind of pick is tested only if it yields a different motion, and it
                // keeps the mirroring chosen for the first.
                gkPickSaveMotion(k, m, 0);
                reached = k->keeper.diveMotion != motion && gkSaveMotionReaches(k, m, mirror);
            }
        }
        if (!reached)
            continue;
        contactPoint(k, k->keeper.diveMotion, 12, k->targetFacing, mirror);
        k->keeper.diveSide = static_cast<uint8_t>(mirror);
        return gkSaveEnter(k, ACT_ST_GK_CATCH, c, true);
    }
    return 0;
}

// The two move-direction tests shared by the dives.
static bool runsOffLine(const PlayerObject *k, const GkCrossing &c)
{
    // At speed, a run across the crossing direction rules a dive out. At higher speed a smaller
    // deviation does too, if his heading fits c.angF better.
    int32_t d = ad(k->heading, c.angB);
    if (k->speed > 2048 && d >= 80)
        return true;
    return k->speed > tired(k, 4352) && d > 4 && c.aF > 44 && d > ad(k->heading, c.angF);
}

int32_t gkTryDiveMid(PlayerObject *keeper, const GkCrossing &c)
{
    PlayerObject *k = keeper;
    if (motionOf(k) == 306)
        return 0;
    // Too close is refused outright. Too far is refused only if the point also lies beyond c.Rb
    // and c.a18 is 48 or more.
    if ((c.dB > Q(k, 480, 180) && c.dB > c.Rb && c.a18 >= 48) || c.dB < Q(k, 224, 180))
        return 0;
    if (owner() == 0 && (tc() < T(k, 14) || (tc() < T(k, 19) && c.dB < Q(k, 384, 183))))
        return 0;
    if (ad(k->facing, k->keeper.faceAngle) >= 64 || (c.absFx < 13401 && c.aB > 64))
        return 0;
    if (runsOffLine(k, c))
        return 0;
    // Returns 1 from the ready stance or rush without starting a dive, so a caller must not take 1
    // to mean that the state has changed.
    if (c.aB > 64 && tc() < T(k, 18))
        return k->actState == ACT_ST_GK_READY || k->actState == ACT_ST_GK_RUSH ? 1 : 0;
    if (c.aB < 40 && (owner() == k->id || c.dB > 0x9000))
        return 0;
    if (c.dB > c.Rb) {
        if (ballObject.contactKind == 13 && k->keeper.stateCount == 0)
            return 0;
    } else if (owner() == 0 && tc() < T(k, 15)) {
        return 0;
    }
    gkDiveEnter(k, c.angB, c.bx, c.by, c.bz);
    return 1;
}

int32_t gkTryDiveHigh(PlayerObject *keeper, const GkCrossing &c)
{
    PlayerObject *k = keeper;
    int32_t n = horizon();
    int32_t h = gkHeightCm(k);
    // stateCount holds gkShotOnGoal's answer, so a high ball that is not on goal is left alone.
    if (motionOf(k) == 306 || (k->keeper.stateCount == 0 && c.by < static_cast<float>(Y(k, 600, 183))))
        return 0;
    // Above 640 units he does not dive at all; beyond either goal line the ceiling drops to 624.
    if (py(n) < -640.0f || (py(n) < -624.0f && std::fabs(px(n)) > 13465.0f))
        return 0;
    // For a keeper of 183 cm this limit is -632, and it moves up with his height.
    if (c.aF >= 44 && c.absFx < 13401 && c.by < static_cast<float>(-32 - (600 * h / 183)))
        return 0;
    if (c.dB < Q(k, 224, 180) || (c.dB > Q(k, 480, 180) && c.dB >= c.Rb && c.a18 >= 48))
        return 0;
    if (owner() == 0 && (tc() < T(k, 15) || (tc() < T(k, 19) && c.dB < Q(k, 384, 183))))
        return 0;
    if (ad(k->facing, k->keeper.faceAngle) >= 64 || (c.aB < 40 && (owner() == k->id || c.dB > 0x9000)))
        return 0;
    if (runsOffLine(k, c) || (c.absFx < 13401 && c.aB > 64))
        return 0;
    if (static_cast<float>(sideSign(k)) * px(n + 1) < 13465.0f && c.aF > 54 &&
        (tc() < T(k, 18) || c.by < static_cast<float>(Y(k, 608, 180))))
        return 0;
    if (ad(k->keeper.faceAngle, ballDir()) <= 48 && c.by < -624.0f)
        return 0;
    // Changed only after every refusal has been passed, so a failed try leaves approachMode
    // untouched.
    k->keeper.approachMode = 0;
    gkDiveEnter(k, c.angB, c.bx, c.by, c.bz);
    return 1;
}
