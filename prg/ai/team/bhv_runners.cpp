// The runners of the side in possession who play on the opponents' offside
// line: the wide support runners (9, 10) who wait on their flank for a cue
// and run down it, the central support runner (11) just short of the line,
// the lead striker (13) who picks a lane and stays onside by a margin that
// grows with the moment, and the strikers who hold the line (18), run in
// behind (21), drift into space (22), support on the line (23) and wait on
// the predicted line (30).
#include <cmath>

#include "prg/ai/onball/onball.h"
#include "prg/ai/team/att_slots.h"
#include "prg/ai/team/bhv_attack.h"
#include "prg/match/act/act.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/record/match_random.h"

using namespace atk;

// Steers attackers without the ball around the opponents' line, one player and one turn at a time.
// A handler first lets aiAttackingPlace or aiFormationPlace fill the shared tx() and tz() point,
// then overrides it according to aiStep, and finally passes it on with submit; a handler that ends
// its behaviour returns without submitting. The sign s makes s * x grow in the attacking
// direction, so one comparison serves both teams. The aiWork cells hold turn counts, lanes and
// remembered mates, and their meaning differs from handler to handler.
static bool laneOpen(const PlayerObject *p) { return aiLaneToGoalOpen(p) != 0; }
static int32_t band(const PlayerObject *p) { return cpuPlayDepthBand(p->id); }
// The wide, central and lead runners end on this test: whoever has the ball, or is his side's
// nearest man to it, stops being a runner.
static bool ownsOrChases(const PlayerObject *p)
{
    return matchState.ballOwnerId == p->id || aiNearestToBall(aiSide(p)) == p->id;
}
static int32_t angleToPoint(const PlayerObject *p, float x, float z) { return mtAngleTo(p->posX, p->posZ, x, z); }
// Team-mates within the limit in a cone around a direction.
static int32_t matesInCone(const PlayerObject *p, int32_t dir, int32_t window, uint32_t limit)
{
    // Callers pass a plain distance, and it is squared here for the count: 4096 becomes 16777216.
    return cpuCountPlayersInCone(p, dir, window, limit * limit, 2);
}
static float cornerDir(const PlayerObject *p, float s)
{
    return static_cast<float>(angleToPoint(p, s * 13465.0f, 8729.0f * sgn(p->posZ)));
}

// Mode 1 leaves the scratch point untouched unless he is beyond the line; mode 0, which the run in
// behind uses, always writes it.
void aiTurnBackPoint(int32_t mode, PlayerObject *p)
{
    float s = aiSign(p);
    if (mode == 1 && !(s * p->posX > s * oppLine(p)))
        return;
    // Subtracting 32768 reverses his aim and may go negative, so the mask brings the bearing back
    // into 0 to 65535.
    int32_t b = mtAngleTurnToward(p->aimDir - 32768, p->heading, 8192) & 0xffff;
    tx() = p->posX + static_cast<float>(mtCosMul(b, 1024));
    tz() = p->posZ + static_cast<float>(mtSinMul(b, 1024));
}

// ---------------------------------------------------------------------------
// 9 and 10: the wide support runners.

struct WideRun {
    PlayerObject *p;
    // Built afresh each turn, so nothing here lasts. s is the attack sign, F the flank (-1 for
    // behaviour 9, 1 for 10), P the line as oppLineAhead gives it for 50, and L the line as
    // oppLine gives it.
    float s, F, P, L;
};
// Multiplying by s keeps a runner on the same hand of his attack whichever way his team plays: for
// behaviour 9 and d = 7705, z is -7705 when s is 1 and 7705 when s is -1.
static float flank(const WideRun &w, float d) { return w.F * w.s * d; }
static bool cue(PlayerObject *p) { return aiPressTrigger(p, 1) == 1; }

static void wideBackOnside(WideRun &w)
{
    PlayerObject *p = w.p;
    tx() = w.P - w.s * 1024.0f;
    tz() = p->posZ;
    if (p->aiWork[1] != 0)
        return;
    // Without a cue he goes back to waiting. With one he runs again only once he is short of P;
    // until then the step stays and both tests are repeated every turn.
    if (!cue(p)) {
        p->aiStep = 1;
        p->aiWork[1] = 8;
    } else if (w.s * w.P > w.s * p->posX) {
        p->aiStep = 2;
        p->aiWork[1] = 8;
    }
}

// Two team-mates are enough to block the run, either ahead of him while he trails the ball by more
// than 2048, or in a wider cone towards the corner of his flank.
static bool wideBlocked(const WideRun &w)
{
    const PlayerObject *p = w.p;
    if (w.s * p->posX < w.s * ballObject.posX - 2048.0f && matesInCone(p, p->heading, 32, 4096) >= 2)
        return true;
    return matesInCone(p, static_cast<int32_t>(cornerDir(p, w.s)), 64, 4096) >= 2;
}

static void wideRun(WideRun &w)
{
    PlayerObject *p = w.p;
    float x = w.P;
    // He never aims more than 6732.5 from the ball: with s = 1, the ball at x 0 and P at 9000, x
    // becomes 6732.5.
    if (std::fabs(ballObject.posX - x) > 6732.5f)
        x = ballObject.posX + w.s * 6732.5f;
    // The point is held 320 short of the line, 7680 for a line at 8000. Only a man with an
    // opponent close and no open lane may aim past that.
    if (!(cpuOpponentWithin(p, 1536) && !laneOpen(p)) && w.s * x > w.s * w.L - 320.0f)
        x = w.L - w.s * 320.0f;
    tx() = x;
    tz() = flank(w, 7705.0f);
    keepClear(p, 1280.0f, p->aiWork[3]);
    if (p->aiWork[1] != 0)
        return;
    float dz = std::fabs(p->posZ - ballObject.posZ);
    // Being beyond the line is tested first, so getting back onside wins over every other change.
    // The timer test above gives each new run its 8 turns before any of these can fire.
    if (w.s * w.P < w.s * p->posX) {
        p->aiStep = 3;
        p->aiWork[1] = 8;
    } else if (w.s * ballObject.posX > 9241.0f || wideBlocked(w)) {
        p->aiStep = 5;
        // Lane 0 makes wideLanes pick a lane afresh instead of using a leftover one.
        p->aiWork[2] = 0;
        p->aiWork[1] = 8;
    } else if (dz > 8729.0f) {
        p->aiStep = 4;
        p->aiWork[1] = 8;
    } else if (p->ai.passGrade == 0 && p->speed == 0 && dz > 1024.0f && dz < 3072.0f) {
        p->aiStep = 6;
        p->aiWork[1] = 4;
    }
}

// This step never changes aiStep, so he stays in it until aiWideRunner ends the behaviour.
static void wideInside(WideRun &w)
{
    PlayerObject *p = w.p;
    PlayerObject *o = ownerOrNull();
    float z = flank(w, 5160.0f);
    if (o && aiSide(o) == aiSide(p) && ownerFaces(o, p, 64))
        z = z * 1.25f;
    // This has the last word on z: with no opponent within 1792 he keeps his own z, even if the
    // owner faces him and the 5160 has just been widened to 6450.
    if (!cpuOpponentWithin(p, 1792))
        z = p->posZ;
    float x;
    if (gameSettings.matchType == 5) {
        // Two parts ball to one part front line: a ball at 3000 and a front at 9000 give 5000.
        x = (2.0f * ballObject.posX + matchState.shapeFrontX[aiSide(p)]) / 3.0f;
    } else {
        int32_t r = o ? o->facing : ballObject.direction;
        float c = static_cast<float>(actPositionClass(p));
        x = aiLerpTenth(ballObject.posX, w.L, mtAngleDiff8(p->aimDir, r) >= 32 ? 2.0f * c + 2.0f : 2.0f * c);
    }
    // In his own half he is not sent backwards: a point behind him is replaced by his own x, or by
    // 128 short of the line if he is already past it.
    if (cpuPlayInOwnHalf(p) && w.s * x < w.s * p->posX) {
        x = p->posX;
        if (w.s * x > w.s * w.L)
            x = w.L - w.s * 128.0f;
    }
    tx() = x;
    tz() = z;
}

static void wideLanes(WideRun &w)
{
    PlayerObject *p = w.p;
    bool sameSign = sgn(ballObject.posZ) == sgn(p->posZ);
    // Lane 0 only picks the lane; this turn keeps the attacking place and the
    // lane's point is taken from the next turn.
    if (p->aiWork[2] == 0) {
        p->aiWork[2] = sameSign ? 1 : 8;
        return;
    }
    PlayerObject *o = ownerOrNull();
    // Lane 8 is for a ball on the other side of the pitch. Once the ball is on his side and the
    // timer is out, lane 0 makes him choose again next turn.
    if (p->aiWork[2] == 8) {
        tx() = w.s * 9241.0f;
        tz() = flank(w, 2344.0f);
        if (p->aiWork[1] == 0 && sameSign) {
            p->aiWork[2] = 0;
            p->aiWork[1] = 8;
        }
        return;
    }
    tx() = w.s * 7705.0f;
    // Short of 9753 he trails the ball by 2048, so a ball at 9300 gives 7252. At 9753 both
    // formulas give 7705, so the point does not jump.
    if (w.s * ballObject.posX < 7705.0f + 2048.0f)
        tx() = ballObject.posX - w.s * 2048.0f;
    tz() = flank(w, p->aiWork[2] == 1 ? 5928.0f : 7720.0f);
    if (o && band(p) == 4 && !cpuOpponentWithin(o, 1536))
        tz() = flank(w, 2344.0f);
    if (p->aiWork[1] != 0)
        return;
    // The same 9241 brought him into this step from wideRun, so he goes back to running as soon as
    // the ball drops to it.
    if (w.s * ballObject.posX <= 9241.0f) {
        p->aiStep = 2;
        p->aiWork[2] = 0;
    } else if (o && cpuOpponentPressure(p, p->playerAngle[o->id], 24, p->playerDistSq[o->id]) != 1) {
        p->aiWork[2] = p->aiWork[2] == 1 ? 2 : 1;
        p->aiWork[1] = 8;
    }
}

static void aiWideRunner(PlayerObject *p, int32_t flankB)
{
    if (aiSkipThisFrame(p))
        return;
    uint8_t slot = flankB ? aiScratch.supportRunner2 : aiScratch.supportRunner1;
    // The slot is checked every turn, so giving it to another player is enough to retire this one.
    if (slot != p->id || ownsOrChases(p))
        return aiBehaviourEnd(p);
    WideRun w = {p, aiSign(p), flankB ? 1.0f : -1.0f, oppLineAhead(p, 50), oppLine(p)};
    // This point stands for steps 0 and 1, which set no target of their own; the other steps write
    // over it.
    aiAttackingPlace(p, 0);
    p->aiWork[0] += 1;
    lower(p->aiWork[1]);
    switch (p->aiStep) {
    case 0:
        p->aiWork[1] = 2;
        p->aiWork[3] = 0;
        p->aiStep = 1;
        if (cue(p)) {
            p->aiStep = 2;
            p->aiWork[1] = 8;
        }
        break;
    case 1:
        // A timer of 2 means the cue is asked for on every second turn of waiting.
        if (p->aiWork[1] == 0) {
            p->aiWork[1] = 2;
            if (cue(p)) {
                p->aiStep = 2;
                p->aiWork[1] = 8;
            }
        }
        break;
    case 2: wideRun(w); break;
    case 3: wideBackOnside(w); break;
    case 4: wideInside(w); break;
    case 5: wideLanes(w); break;
    case 6:
        tx() = p->posX - w.s * 1024.0f;
        tz() = p->posZ;
        // The timer is already zero here, so wideBackOnside decides on the next step at once and
        // also replaces the point just set.
        if (p->aiWork[1] == 0)
            wideBackOnside(w);
        break;
    default: break;
    }
    submit(p);
}

static void bhvWideRunnerA(PlayerObject *p) { aiWideRunner(p, 0); }
static void bhvWideRunnerB(PlayerObject *p) { aiWideRunner(p, 1); }

// ---------------------------------------------------------------------------
// 11: the central support runner.

static void bhvCentreRunner(PlayerObject *p)
{
    if (aiSkipThisFrame(p))
        return;
    if (aiScratch.supportRunner3 != p->id || ownsOrChases(p))
        return aiBehaviourEnd(p);
    float s = aiSign(p);
    aiAttackingPlace(p, 0);
    lower(p->aiWork[1]);
    p->aiWork[0] += 1;
    bool runNow = false;
    if (p->aiStep == 0) {
        p->aiStep = 2;
        p->aiWork[1] = 4;
        runNow = true;
    } else if (p->aiStep == 1 && p->aiWork[1] == 0) {
        p->aiStep = 2;
        p->aiWork[1] = 4;
    } else if (p->aiStep == 2) {
        runNow = true;
    }
    if (runNow) {
        // The deeper the band, the nearer he plays to the middle: a z of 4000 becomes 2000, 1000,
        // 667 and 500 in bands 2 to 5.
        switch (band(p)) {
        case 2: tz() = tz() * 0.5f; break;
        case 3: tz() = tz() * 0.25f; break;
        case 4: tz() = tz() / 6.0f; break;
        case 5: tz() = tz() * 0.125f; break;
        default: break;
        }
        tx() = oppLineAhead(p, 50) - s * 128.0f;
        // Added after the narrowing, so his personal offset keeps its full size in every band.
        tz() = tz() + p->ai.aiOffsetZ;
    }
    submit(p);
}

// ---------------------------------------------------------------------------
// 13: the lead striker.

static bool ownerRunsOn(const PlayerObject *o) { return o && (aiF(o, 5, 27) || aiF(o, 5, 28)); }

// Lane 1 leads to lower z and lane 2 to higher z; lane 0 makes strikerPoint weave around his own
// z. 255 means not yet chosen.
static int32_t chooseLane(PlayerObject *p)
{
    int32_t a40 = aiS(p, 5, 0, 40);
    // A flagged man already wider than the ball on its side goes wider still: negative z gets lane
    // 1, positive z lane 2.
    if (aiF(p, 4, 28) && a40 <= 40 && sgn(p->posZ) == sgn(ballObject.posZ) &&
        std::fabs(p->posZ) > std::fabs(ballObject.posZ))
        return p->posZ < 0.0f ? 1 : 2;
    int32_t lane = 255;
    if (ownerRunsOn(ownerOrNull())) {
        // The flag and the ability both narrow the cone. With ability 40 it is 32 - 4 = 28 without
        // the flag and 16 - 4 = 12 with it.
        int32_t w = 16 * (2 - aiF(p, 4, 30)) - a40 / 10;
        if (!cpuOpponentWithin(p, 1536) && cpuOpponentPressure(p, p->aimDir, w, 4194304u) == 1)
            lane = 0;
        if (band(p) >= 3) {
            float lim = static_cast<float>(4392 - 16 * aiS(p, 0, 4, 20));
            if (std::fabs(tz()) > lim)
                tz() = lim * sgn(tz());
        }
    }
    if (lane != 255)
        return lane;
    if (!cpuOpponentWithin(p, 2048))
        return 0;
    if (matesInBox(p, p->posX, aiStepToward(0.0f, p->posZ, 2049.0f), 2048) == 0)
        return 0;
    // The higher z side is looked at first, so lane 2 wins when both sides are free; with
    // opponents on both sides he stays in lane 0.
    if (opponentsNear(p, p->posX, p->posZ + 1536.0f, 1536) == 0)
        return 2;
    return opponentsNear(p, p->posX, p->posZ - 1536.0f, 1536) == 0 ? 1 : 0;
}

static void strikerPoint(PlayerObject *p, float s)
{
    int32_t lane = p->aiWork[0];
    if (std::fabs(ballObject.posX) < 8473.0f) {
        // Ability and position class lengthen the lead over the ball: ability 20 and class 1 add
        // 16 * 100 = 1600 to the 2560, so he aims 4160 ahead of it.
        float x = ballObject.posX + s * 2560.0f +
                  s * 16.0f * static_cast<float>(aiS(p, 5, 0, 40) + 80 * actPositionClass(p));
        // A point behind him would turn him round, so he is carried on along his present movement
        // instead.
        if (s * x < s * p->posX)
            x = p->posX + 11.0f * p->velX;
        float z;
        if (lane == 1)
            z = p->posZ - 1024.0f;
        else if (lane == 2)
            z = p->posZ + 1024.0f;
        else if (std::fabs(p->posZ) < 939.0f)
            z = p->posZ + 768.0f * sgn(p->posZ);
        else
            z = p->posZ - 768.0f * sgn(p->posZ);
        tx() = x;
        tz() = z;
        limitAbs(tz(), 5160.0f);
        if (s * ballObject.posX > s * p->posX && std::fabs(p->posZ - ballObject.posZ) < 1536.0f)
            tx() = ballObject.posX + s * 512.0f;
    } else {
        tx() = s * 10521.0f;
        tz() = p->posZ * 2.0f / 3.0f;
    }
    // Keeps him out of the ball's own channel: with the ball at z 1000 and him at 1500, z becomes
    // 2536. It runs after the 5160 limit and may exceed it.
    if (std::fabs(p->posZ - ballObject.posZ) < 1664.0f)
        tz() = ballObject.posZ + 1536.0f * sgn(p->posZ - ballObject.posZ);
}

// The qualifying test's draw is made every time the test is reached, also
// when a flag already qualifies him or the other half of its rule fails.
static bool strikerQualifies(const PlayerObject *p)
{
    bool lucky = mtRandom(100 - aiS(p, 5, 0, 40)) < 10;
    return aiF(p, 4, 30) || aiF(p, 8, 19) || lucky;
}

// The result is how far past the line his target may lie; a negative one holds him short of it. In
// band 3, with all three bonuses below, it comes to 256 + 512 + 512 + 2048 = 3328.
static int32_t strikerMargin(PlayerObject *p, float s, float L)
{
    int32_t b = band(p);
    int32_t g = b <= 2 ? 512 : b == 3 ? 256 : 0;
    if (std::fabs(p->posX) > 9241.0f || ballComing(p, 32))
        g = 0;
    uint16_t k = ballObject.contactKind;
    if ((k == 2 || k == 8) && std::fabs(ballObject.posX) < 9241.0f && mtAngleDiff8(ballObject.direction, p->aimDir) > 80)
        g = -512;
    const PlayerObject *o = ownerOrNull();
    // Leaving here skips both qualifying draws, so random numbers are used only while somebody
    // owns the ball.
    if (!o)
        return g;
    if (ownerRunsOn(o))
        g += 512;
    // The two calls draw separately, so luck may grant one bonus and refuse the other.
    bool beyond = strikerQualifies(p);
    if (s * p->posX > s * L && beyond)
        g += 512;
    bool near = strikerQualifies(p);
    if (cpuSides.holderUnpressed[aiSide(p)] || (std::fabs(p->posX - ballObject.posX) < 3072.0f && near))
        g += 2048;
    return g;
}

static void strikerLane(PlayerObject *p, float s, float L)
{
    // A lane lasts 6 turns. Setting 255 makes the test below choose again on this same turn.
    if (p->aiWork[3] == 0) {
        p->aiWork[0] = 255;
        p->aiWork[3] = 6;
    }
    if (p->aiWork[0] == 255)
        p->aiWork[0] = chooseLane(p);
    strikerPoint(p, s);
    float g = static_cast<float>(strikerMargin(p, s, L));
    // The clamp needs the point from strikerPoint and the margin, so it follows both. The z
    // changes below do not affect it.
    if (s * tx() > s * L + g)
        tx() = L + s * g;
    const PlayerObject *o = ownerOrNull();
    uint8_t m = p->ai.markedById;
    // Ids run from 1 to 22, and anything else means there is no marker to look up. He moves 1536
    // off the marker, on the side where he already is.
    if (m >= 1 && m <= 22 && ownerFaces(o, p, 40) && p->playerDistSq[m] < 1024u * 1024u)
        tz() = pl(m)->posZ + 1536.0f * sgn(p->posZ - pl(m)->posZ);
    // The cross draw is made on every turn that gets here, owner or not.
    bool toMiddle = mtRandom(10 - aiS(p, 0, 4, 20) / 10) == 0;
    if (o && o->actState == ACT_ST_CROSS && toMiddle)
        tz() = 0.0f;
    if (aiScratch.roleSlot13 != p->id || p->aiWork[1] > 24)
        p->aiStep = 2;
    else
        keepClear(p, 1280.0f, p->aiWork[4]);
}

static bool strikerDash(PlayerObject *p, float s, float L)
{
    if (std::fabs(ballObject.posX) < 8473.0f) {
        tx() = ballObject.posX + s * 2560.0f;
        if (std::fabs(p->posZ - ballObject.posZ) < 1024.0f + 8.0f * aiS(p, 0, 4, 20) && ballComing(p, 48)) {
            p->ai.aiWaitCount2 = 1;
            tx() = L + s * 128.0f;
        }
    } else {
        tx() = s * 10521.0f;
    }
    tz() = p->posZ;
    // 16777216 is 4096 squared. aiWork[1] runs on from step 1, so a dash begun at turn 5 can last
    // until turn 16, while one begun after turn 24 ends on its first turn.
    if (p->ballDistSq > 16777216u || p->aiWork[1] >= 16) {
        aiBehaviourEnd(p);
        // False tells the caller that the behaviour has ended and that nothing may be submitted.
        return false;
    }
    return true;
}

static void offsideGuard(PlayerObject *p, float s, float L)
{
    float t = cpuOpponentWithin(p, 2048) && !aiF(p, 8, 19) ? 0.0f : 128.0f;
    // With s = 1 and the line at 9000 the guard trips past 8856, or past 8984 when an opponent is
    // near and the flag is clear. The count of 4 holds it for three more turns after he has
    // dropped back.
    if (s * p->posX + t + 16.0f > s * L)
        p->aiWork[2] = 4;
    else
        lower(p->aiWork[2]);
    if (p->aiWork[2] == 0)
        return;
    float x = L - s * 128.0f;
    // The usual point is 128 short of the line. A man already within 256 of it is sent to 256
    // short, so he keeps moving back.
    tx() = std::fabs(p->posX - x) < 256.0f ? L - s * 256.0f : x;
    p->ai.aiWaitCount2 = 1;
}

static void bhvLeadStriker(PlayerObject *p)
{
    if (aiSkipThisFrame(p))
        return;
    if (ownsOrChases(p))
        return aiBehaviourEnd(p);
    float s = aiSign(p), L = oppLine(p);
    p->aiWork[1] += 1;
    lower(p->aiWork[3]);
    aiAttackingPlace(p, 0);
    // The entry step only sets him up: the lane runs from the next turn and
    // this turn hands the attacking place through the offside guard.
    if (p->aiStep == 0) {
        p->aiStep = 1;
        p->aiWork[0] = 255;
        p->aiWork[1] = p->aiWork[2] = 0;
        p->aiWork[3] = 6;
        p->aiWork[4] = 0;
    } else if (p->aiStep == 1) {
        strikerLane(p, s, L);
    } else if (p->aiStep == 2 && !strikerDash(p, s, L)) {
        return;
    }
    // The guard runs after the lane and dash code, so its x replaces whatever margin they allowed.
    offsideGuard(p, s, L);
    limitAbs(tx(), 10649.0f);
    submit(p);
}

// ---------------------------------------------------------------------------
// 18: holding on the line.

static void lineHoldMode(PlayerObject *p)
{
    float s = aiSign(p);
    // A man beyond the line gets step 2 whatever the crowd around him. Otherwise step 1 keeps his
    // z and step 4 shifts it, and either of the two tests below is enough for step 4.
    if (s * p->posX > s * oppLine(p)) {
        p->aiStep = 2;
        return;
    }
    p->aiStep = 1;
    if (matesInBox(p, p->posX, aiStepToward(0.0f, p->posZ, 1536.0f), 1408) == 0)
        p->aiStep = 4;
    if (std::fabs(p->posZ) > 4136.0f && matesInCone(p, static_cast<int32_t>(cornerDir(p, s)), 32, 8729) >= 2)
        p->aiStep = 4;
}

static void lineHoldPoint(PlayerObject *p, float s)
{
    float l44 = oppLineAhead(p, 44);
    int32_t v = aiS(p, 0, 4, 20);
    // Ability brings the cautious zone forward: with a value of 20 it begins at 9161 instead of
    // 9241. Within it he stays 256 short of the line; before it he aims 512 past it.
    if (4.0f * static_cast<float>(v) + s * p->posX > 9241.0f) {
        tx() = l44 - s * 256.0f;
    } else {
        tx() = l44 + s * 512.0f;
        if (matchState.ballOwnerId == 0 && laneOpen(p))
            tx() = aiF(p, 8, 19) ? l44 - s * 192.0f : l44;
    }
    if (p->aiStep == 4) {
        tz() = aiStepToward(0.0f, p->posZ, 1536.0f);
        if (matesInBox(p, p->posX, tz(), 1408) != 0)
            tz() = aiStepToward(0.0f, p->posZ, 768.0f);
    } else {
        tz() = p->posZ;
    }
    if (band(p) >= 4)
        tz() = tz() * 0.8f;
    if (std::fabs(tz()) > 5160.0f)
        tz() = aiLerpTenth(tz(), 5160.0f * sgn(tz()), 8.0f);
    // The mode is looked at again on every second turn, after the point is set, so a new step
    // shows in the target from the next turn.
    if (p->aiWork[1] == 0) {
        p->aiWork[1] = 2;
        lineHoldMode(p);
    }
}

static void bhvLineHold(PlayerObject *p)
{
    if (aiSkipThisFrame(p))
        return;
    float s = aiSign(p), L = oppLine(p);
    int32_t side = aiSide(p);
    aiAttackingPlace(p, 0);
    p->aiWork[0] += 1;
    lower(p->aiWork[1]);
    if (p->aiStep == 0) {
        p->aiWork[0] = p->aiWork[2] = 0;
        p->aiWork[1] = 4;
        // This picks the working step at once, so unlike most entry steps here it already moves
        // him on this turn.
        lineHoldMode(p);
    }
    // Step 5 can interrupt any of the holding steps, but only while the contact kind is 3 and he
    // is near the shape edge on the ball's side.
    if (p->aiStep >= 1 && p->aiStep <= 4 && ballObject.contactKind == 3 &&
        s * p->posX > s * matchState.shapeLineX[side]) {
        float e = ballObject.posZ >= 0.0f ? aiScratch.shapeLowZ[side] : aiScratch.shapeHighZ[side];
        if (std::fabs(p->posZ - e) < 2816.0f)
            p->aiStep = 5;
    }
    if (p->aiStep == 1 || p->aiStep == 4) {
        lineHoldPoint(p, s);
    } else if (p->aiStep == 2) {
        tx() = oppLineAhead(p, 22) - s * 512.0f;
        tz() = p->posZ;
        if (p->aiWork[1] == 0) {
            p->aiWork[1] = 2;
            if (s * p->posX < s * L) {
                p->aiStep = 1;
                p->aiWork[1] = 4;
            }
        }
    } else if (p->aiStep == 5 && ballObject.contactKind == 3) {
        // The scratch position is read only after the plan has loaded. Otherwise he heads for the
        // landing x, out on his own side of the pitch.
        if (actLoadReachPlan(p, p)) {
            tx() = ballObject.scratch.posX;
            tz() = ballObject.scratch.posZ;
        } else {
            tx() = static_cast<float>(matchState.landingX);
            tz() = 8729.0f * sgn(p->posZ);
        }
    }
    if ((p->aiWork[1] == 0 && aiOutOfPossession(p)) || p->aiWork[0] >= 17)
        return aiBehaviourEnd(p);
    // While the ball travels well away from his aim he may not aim past the line. This follows the
    // steps because several of them place the point beyond it.
    if (mtAngleDiff8(p->aimDir, ballObject.direction) >= 81 && s * tx() > s * L)
        tx() = L;
    keepClear(p, p->ai.arcRunStage ? 2048.0f : 1280.0f, p->aiWork[2]);
    submit(p);
}

// ---------------------------------------------------------------------------
// 21: the run in behind.

// The lane probe of a crowded runner, counted among the players of the
// side that crowds him.
static void probeLane(PlayerObject *p, float s, int32_t side)
{
    float x = p->posX + s * 512.0f;
    // With nobody near the point ahead, the lane the caller has set, straight on, is kept.
    // Otherwise lower z is tried before higher z.
    if (cpuCountPlayersNear(side, x, p->posZ, 1536) == 0)
        return;
    if (cpuCountPlayersNear(side, x, p->posZ - 1536.0f, 1280) == 0)
        p->aiWork[2] = 1;
    else if (cpuCountPlayersNear(side, x, p->posZ + 1536.0f, 1280) == 0)
        p->aiWork[2] = 2;
    else
        p->aiWork[2] = 0;
}

static void runBehindStart(PlayerObject *p, float s, float L)
{
    tx() = L + s * 1024.0f;
    tz() = aiLerpTenth(tz(), p->posZ, 5.0f);
    // Used if nobody crowds him: lane 1 for positive z and lane 2 for negative, both leading to
    // the middle.
    p->aiWork[2] = p->posZ > 0.0f ? 1 : 2;
    // Team-mates first, then opponents: a crowd of opponents has the last
    // word on the lane.
    const bool crowded[2] = {matesInBox(p, p->posX, p->posZ, 1536) >= 2,
                             opponentsNear(p, p->posX, p->posZ, 1536) >= 1};
    for (int k = 0; k < 2; k++) {
        if (!crowded[k])
            continue;
        p->aiStep = 2;
        p->aiWork[1] = 6;
        p->aiWork[2] = 0;
        probeLane(p, s, k == 0 ? aiSide(p) : 1 - aiSide(p));
    }
    // A crowd has just set this timer to 6, so the test also keeps step 2 from being overwritten
    // by step 3 below.
    if (p->aiWork[1] != 0)
        return;
    float tdist = std::sqrt(mtDistSqF(p->posX, p->posZ, tx(), tz()));
    // He runs on only while he is moving, has 512 or more to go to the target and is at least 512
    // short of the line; failing one of these turns him back.
    bool keepsGoing = s * p->posX <= s * L - 512.0f && p->speed != 0 && tdist >= 512.0f;
    if (!keepsGoing) {
        p->aiStep = 3;
        p->aiWork[1] = 6;
    }
}

static void runBehindSidestep(PlayerObject *p, float s, float L)
{
    tx() = L + s * 1024.0f;
    int32_t lane = p->aiWork[2];
    // An open lane to goal cancels the sidestep, and he goes straight on.
    float step = laneOpen(p) ? 0.0f : 1024.0f;
    tz() = lane == 1 ? p->posZ - step : lane == 2 ? p->posZ + step : p->posZ;
    // Keeps his line clear of the ball's: with the ball at z 0, a z of 400 becomes 1280.
    if (std::fabs(tz() - ballObject.posZ) < 1536.0f)
        tz() = ballObject.posZ + 1280.0f * sgn(tz() - ballObject.posZ);
    if (p->aiWork[1] != 0)
        return;
    if ((lane == 1 || lane == 2) &&
        (std::fabs(p->posZ - ballObject.posZ) > 2909.6667f || std::fabs(p->posX - ballObject.posX) < 2048.0f))
        p->aiWork[2] = 0;
    p->aiWork[1] = 4;
    // The cases go by urgency: a ball on its way, then being beyond the line, then shaking off a
    // marker level with him by swapping lanes. The 4 turns set above stand unless he has to turn
    // back, which takes 6.
    if (ballComing(p, 32) && std::fabs(ballObject.posZ - p->posZ) < 4096.0f && !laneOpen(p)) {
        p->aiStep = 4;
    } else if (s * p->posX > s * L) {
        p->aiStep = 3;
        p->aiWork[1] = 6;
    } else if (band(p) == 4) {
        uint8_t m = p->ai.markedById;
        if (m >= 1 && m <= 22 && std::fabs(pl(m)->posZ - p->posZ) < 256.0f)
            p->aiWork[2] = p->aiWork[2] == 1 ? 2 : p->aiWork[2] == 2 ? 1 : p->posZ > 0.0f ? 1 : 2;
    }
}

static void bhvRunInBehind(PlayerObject *p)
{
    if (aiSkipThisFrame(p))
        return;
    float s = aiSign(p), L = oppLine(p);
    lower(p->aiWork[1]);
    p->aiWork[0] += 1;
    aiAttackingPlace(p, 0);
    if (p->aiStep == 0) {
        p->aiWork[1] = 6;
        p->aiWork[0] = p->aiWork[3] = 0;
        p->aiStep = 1;
    }
    switch (p->aiStep) {
    case 1: runBehindStart(p, s, L); break;
    case 2: runBehindSidestep(p, s, L); break;
    case 3:
        aiTurnBackPoint(0, p);
        // He must be onside and have used up his turns before he starts a new run.
        if (s * p->posX < s * L && p->aiWork[1] == 0) {
            p->aiStep = 1;
            p->aiWork[1] = 6;
        }
        break;
    case 4: {
        tx() = L + s * 1024.0f;
        float dz = p->posZ - ballObject.posZ;
        // Near the ball's z he moves 1024 away from it; from 3584 on he keeps his own.
        tz() = std::fabs(dz) >= 3584.0f ? p->posZ : p->posZ + 1024.0f * sgn(dz);
        if (p->aiWork[1] == 0) {
            p->aiStep = 1;
            p->aiWork[1] = 6;
        }
        break;
    }
    default: break;
    }
    keepClear(p, 1536.0f, p->aiWork[3]);
    if (p->aiWork[0] >= 24)
        return aiBehaviourEnd(p);
    limitAbs(tx(), 10649.0f);
    // The general end test is not asked during the first 8 turns, which gives the run time to
    // develop; the cap of 24 turns above applies regardless.
    if (p->aiWork[0] > 8 && aiBehaviourEndTest(p, 21))
        return aiBehaviourEnd(p);
    submit(p);
}

// ---------------------------------------------------------------------------
// 22: seeking space.

static int32_t spaceSide(const PlayerObject *p, float s)
{
    int32_t code = mtAiSup.positionCode(p);
    if (code >= 2 && code <= 4)
        return 8192;
    if (code >= 6 && code <= 8)
        return -8192;
    // With s = 1 and a positive z this gives -8192, which bhvSpaceSeeker turns into step 2 and a
    // drift to higher z.
    return static_cast<int32_t>(-8192.0f * sgn(p->posZ) * s);
}

// A team-mate within 2048 in a cone of 32 around dir, seen from 512 behind
// him: the cone count taken from that point, its window widened for near
// team-mates as every cone count's is.
static bool mateInConeBehind(PlayerObject *p, float s, int32_t dir)
{
    float x = p->posX - s * 512.0f, z = p->posZ;
    int32_t first = aiFirstIdOfSide(aiSide(p));
    for (int id = first; id < first + 11; id++) {
        const PlayerObject *q = pl(id);
        if (q == p || !aiMotionLive(q))
            continue;
        int64_t d = mtDistSq(static_cast<int32_t>(x), static_cast<int32_t>(z), static_cast<int32_t>(q->posX),
                             static_cast<int32_t>(q->posZ));
        if (d < 2048 * 2048 &&
            mtAngleDiff8(dir, mtAngleTo(x, z, q->posX, q->posZ)) < 32 + cpuConeWiden(static_cast<uint32_t>(d)))
            return true;
    }
    return false;
}

static void seekSpaceDrift(PlayerObject *p, float s, float sign, int32_t firstDir, int32_t firstStep)
{
    tz() = p->posZ + sign * s * 1536.0f;
    // Pressure ahead cancels the drift for this turn, but the crowd test below may still change
    // the step.
    if (cpuOpponentPressure(p, p->aimDir, 24, 4194304u) == 1)
        tz() = p->posZ;
    if (matesInBox(p, p->posX, p->posZ, 1536) >= 2) {
        if (mateInConeBehind(p, s, p->aimDir + firstDir))
            p->aiStep = static_cast<uint8_t>(firstStep);
        else if (mateInConeBehind(p, s, p->aimDir - firstDir))
            p->aiStep = static_cast<uint8_t>(firstStep == 4 ? 5 : 4);
    }
}

static void seekSpaceWide(PlayerObject *p, float s, float sign, int32_t otherStep, bool swap)
{
    tx() = oppLineAhead(p, 22) - s * 128.0f;
    tz() = p->posZ + sign * s * 1536.0f;
    if (band(p) == 5 && swap && p->ai.arcRunStage)
        p->aiStep = static_cast<uint8_t>(otherStep);
    float px = aiStepToward(tx(), p->posX, 1535.0f);
    // He drifts sideways only to leave a crowd; with fewer than two mates around the probed point
    // he keeps his z.
    if (matesInBox(p, px, p->posZ, 1536) < 2)
        tz() = p->posZ;
}

static void bhvSpaceSeeker(PlayerObject *p)
{
    if (aiSkipThisFrame(p))
        return;
    float s = aiSign(p);
    int32_t d = spaceSide(p, s);
    aiFormationPlace(p);
    float l44 = oppLineAhead(p, 44);
    tx() = l44 - s * 128.0f;
    // High up the pitch, with the ball travelling away from his aim, he waits 512 short of the
    // line instead of 128.
    if (std::fabs(p->posX) > 9241.0f && mtAngleDiff8(ballObject.direction, p->aimDir) > 80)
        tx() = l44 - s * 512.0f;
    p->aiWork[0] += 1;
    switch (p->aiStep) {
    case 0:   // the entry step chooses step 1, which runs from the next turn
        p->aiWork[0] = p->aiWork[1] = 0;
        p->aiStep = 1;
        break;
    case 1:
        // He waits in step 1 until there is pressure on either diagonal; then both the sidestep
        // and the new step are set on this turn.
        if (cpuOpponentPressure(p, p->aimDir + d, 24, 4194304u) == 1 ||
            cpuOpponentPressure(p, p->aimDir - d, 24, 4194304u) == 1) {
            if (d == 8192) {
                tz() = p->posZ - s * 1536.0f;
                p->aiStep = 3;
            } else {
                tz() = p->posZ + s * 1536.0f;
                p->aiStep = 2;
            }
        }
        break;
    case 2: seekSpaceDrift(p, s, 1.0f, -8192, 4); break;
    case 3: seekSpaceDrift(p, s, -1.0f, 8192, 5); break;
    // Step 4 moves towards higher s * z. Lying lower than the ball there means closing in on it,
    // which is what permits the change to step 5; step 5 mirrors this.
    case 4: seekSpaceWide(p, s, 1.0f, 5, s * p->posZ < s * ballObject.posZ); break;
    case 5: seekSpaceWide(p, s, -1.0f, 4, s * p->posZ > s * ballObject.posZ); break;
    default: break;
    }
    keepClear(p, 1280.0f, p->aiWork[1]);
    // After 15 turns a closed lane to goal is enough to end the search; the general end test may
    // end it on any turn.
    if ((p->aiWork[0] > 15 && !laneOpen(p)) || aiBehaviourEndTest(p, 22))
        return aiBehaviourEnd(p);
    submit(p);
}

// ---------------------------------------------------------------------------
// 23: support on the line.

static void bhvLineSupport(PlayerObject *p)
{
    if (aiSkipThisFrame(p))
        return;
    // Losing possession is not enough to end this: he leaves only if he is not urged to attack and
    // is either the nearest man to the ball or not allowed to stay forward.
    if (aiUrgeAttack(p) == 0 && aiOutOfPossession(p) &&
        (aiNearestToBall(aiSide(p)) == p->id || aiForwardMayStay(p) == 0))
        return aiBehaviourEnd(p);
    float s = aiSign(p), L = oppLine(p);
    p->aiWork[1] += 1;
    aiAttackingPlace(p, 0);
    lower(p->aiWork[4]);
    if (p->aiStep == 0) {
        p->aiWork[0] = p->aiWork[1] = p->aiWork[2] = p->aiWork[3] = 0;
        p->aiWork[4] = 8;
        p->aiStep = 1;   // step 1 runs from the next turn
    } else if (p->aiStep == 1 || p->aiStep == 2) {
        tx() = L - s * 1024.0f;
        // He stays within 1792 of the ball's z to remain reachable: with the ball at 0, a z of
        // 3000 becomes 1792.
        if (std::fabs(tz() - ballObject.posZ) > 1792.0f)
            tz() = ballObject.posZ + 1792.0f * sgn(tz() - ballObject.posZ);
        limitAbs(tz(), 5160.0f);
        if (p->aiStep == 2) {
            // Step 2 drops between line and ball: 9000 and 5000 give 7000 - 1024 = 5976.
            tx() = (L + ballObject.posX) / 2.0f - s * 1024.0f;
            if (s * tx() > 9241.0f)
                tx() = s * 9241.0f;
        }
        keepClear(p, 1280.0f, p->aiWork[3]);
        if (p->aiWork[4] == 0) {
            p->aiWork[4] = 8;
            // Every 8 turns he chooses again: the forward spot if the lane, role and distance
            // allow it, otherwise step 1, or the deeper step 2 when two or more mates are close.
            // Step 3 has no way back.
            if (laneOpen(p) && aiScratch.teamRole[p->id] == 3 && std::fabs(p->posX - ballObject.posX) < 3072.0f)
                p->aiStep = 3;
            else
                p->aiStep = matesInBox(p, p->posX, p->posZ, 2048) < 2 ? 1 : 2;
        }
    } else if (p->aiStep == 3) {
        tx() = oppLineAhead(p, 22) - s * 128.0f;
        tz() = p->posZ;
        if (std::fabs(tz() - ballObject.posZ) > 1536.0f)
            tz() = ballObject.posZ + 1664.0f * sgn(tz() - ballObject.posZ);
    }
    if (aiBehaviourEndTest(p, 23))
        return aiBehaviourEnd(p);
    submit(p);
}

// ---------------------------------------------------------------------------
// 30: the striker on the predicted line.

static void offsideStrikerLine(PlayerObject *p, float s, float L)
{
    int32_t v = aiS(p, 5, 0, 40);
    float l22 = oppLineAhead(p, 22);
    tx() = l22 + s * 2048.0f;
    if (std::fabs(tx() - ballObject.posX) < 2560.0f)
        tx() = ballObject.posX + s * 2560.0f;
    // Ability lets him stand closer to the line: 1024 short at 0, 904 short at 40.
    float e = static_cast<float>(1024 - 3 * v);
    if (s * p->posX > s * L - e)
        tx() = L - s * e;
    tz() = aiLerpTenth(p->posZ, tz(), 5.0f);
    if (std::fabs(p->posZ - ballObject.posZ) < 1536.0f)
        tz() = ballObject.posZ + 1408.0f * sgn(p->posZ - ballObject.posZ);
    limitAbs(tx(), 11801.0f);
    int32_t e2 = 0;
    // Extra room under close marking, smaller with either flag: for ability 40 it is 76, 152 or
    // 244.
    if (band(p) == 4 && cpuOpponentWithin(p, 2048) && !laneOpen(p))
        e2 = aiF(p, 4, 30) ? 116 - v : aiF(p, 4, 31) ? 232 - 2 * v : 364 - 3 * v;
    // This comes after the other x rules and overrides them: with 244 of extra room he is sent 372
    // short of the predicted line.
    if (s * p->posX > s * l22 - static_cast<float>(e2))
        tx() = l22 - s * static_cast<float>(e2 + 128);
    if (p->aiWork[1] == 0 && s * p->posX > s * l22) {
        p->aiStep = 2;
        p->aiWork[1] = 4;
    }
}

static void bhvOffsideStriker(PlayerObject *p)
{
    if (aiSkipThisFrame(p))
        return;
    float s = aiSign(p), L = oppLine(p);
    lower(p->aiWork[1]);
    p->aiWork[0] += 1;
    aiFormationPlace(p);
    if (p->aiStep == 0) {
        p->aiWork[0] = 0;
        p->aiStep = 1;   // step 1 runs from the next turn
        p->aiWork[1] = 2;
    } else if (p->aiStep == 1) {
        offsideStrikerLine(p, s, L);
    } else if (p->aiStep == 2) {
        tz() = p->posZ;
        tx() = oppLineAhead(p, 44) - s * 1024.0f;
        // He entered this step by passing the predicted line, but he leaves it by being short of
        // the present one.
        if (p->aiWork[1] == 0 && s * p->posX < s * L) {
            p->aiStep = 1;
            p->aiWork[1] = 2;
        }
    }
    if (p->aiWork[0] > 8 && aiBehaviourEndTest(p, 30))
        return aiBehaviourEnd(p);
    submit(p);
}

// The index must match the number a handler passes to aiBehaviourEndTest, as 21, 22, 23 and 30 do,
// so change both together.
void aiRunnerBehavioursInstall()
{
    aiBehaviourTable[9] = bhvWideRunnerA;
    aiBehaviourTable[10] = bhvWideRunnerB;
    aiBehaviourTable[11] = bhvCentreRunner;
    aiBehaviourTable[13] = bhvLeadStriker;
    aiBehaviourTable[18] = bhvLineHold;
    aiBehaviourTable[21] = bhvRunInBehind;
    aiBehaviourTable[22] = bhvSpaceSeeker;
    aiBehaviourTable[23] = bhvLineSupport;
    aiBehaviourTable[30] = bhvOffsideStriker;
}
