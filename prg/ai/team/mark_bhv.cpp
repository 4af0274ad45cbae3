// The marker: the point where a player in the marking behaviour stands
// beside his man (goal-side by a distance that depends on the phase, drawn
// toward the cover line, following the man, the ball and his own
// qualities), the marking behaviour 39 itself with its hand-over test, the
// end of a marking job and the recovery run 40 back to his place.
#include <cmath>

#include "prg/ai/ai_local.h"
#include "prg/ai/counts.h"
#include "prg/ai/team/marking.h"
#include "prg/ai/team/team.h"
#include "prg/ai/zones.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/present/look.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/restart/restart.h"
#include "prg/match/services/svc_ai_support.h"

// Turns the opponent a marker is tied to into a running target, stage by stage, in the shared
// scratch target that the short accessors below open. aiMarkPositionUpdate smooths the distance,
// sets a base point from the man's position and run, and in play leans it toward the cover line
// and holds it at the defence line; it then clamps x and lets the marker's tiredness and position
// sense pull the point back. The stages read and overwrite the same two floats, so their order
// matters. bhvMarking drives this in play, uses simpler points at throw-ins and corners, and
// passes the result to the movement call. When a job ends, aiMarkingEnd usually hands the man to
// the recovery run, which a wait count limits.
static float &tx() { return aiScratch.scratchTargetX; }
static float &tz() { return aiScratch.scratchTargetZ; }
static PlayerObject *pl(int32_t id) { return &motPlayers[id]; }
// Zero counts as positive, so the result is never 0 and can serve as a side to stand on.
static float sgn(float v) { return v < 0.0f ? -1.0f : 1.0f; }
// An id above 22 reads entry 0 instead of running past the roles.
static int32_t role(uint8_t id) { return aiScratch.teamRole[id <= 22 ? id : 0]; }
static bool inPlay() { return mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY; }
static int32_t lineDiscipline(int32_t team) { return g_teamTactics[team & 1].teamLevelLive[2]; }
static float cosMul(int32_t a, int32_t r) { return static_cast<float>(mtCosMul(a, r)); }
static float sinMul(int32_t a, int32_t r) { return static_cast<float>(mtSinMul(a, r)); }

// ---------------------------------------------------------------------------
// The marking point.

int32_t aiMarkDistance(const PlayerObject *m, int32_t, const PlayerObject *t)
{
    float s = aiSign(m);
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE);
    int32_t d;
    if (phase == MT_PHASE_IN_PLAY) {
        bool settled = matchState.ballOwnerId != 0 || ballObject.contactKind == 1 ||
                       (ballObject.predY[0] > -256.0f && std::fabs(ballObject.vertSpeed) < 3008.0f);
        // While the ball is loose and not settled, the marker counts as upfield of his man 256
        // units sooner.
        float e = settled ? 0.0f : 256.0f;
        // A marker caught upfield of his man aims 2304 goal-side to get back; one already
        // goal-side needs only 768.
        d = s * m->posX + e > s * t->posX ? 2304 : 768;
        int32_t dz = aiAbsTrunc(m->posZ - t->posZ);
        // Being wide of the man adds depth: 1200 across adds 200, and 1600 adds 800.
        if (dz > 1536)
            d += dz / 2;
        else if (dz > 1024)
            d += dz / 6;
    } else if (phase == MT_PHASE_FREE_KICK || phase == MT_PHASE_THROW_IN) {
        d = 896;
        // A marker upfield of the ball drops off by half his distance from it on top of the 896.
        if (s * m->posX > s * ballObject.posX)
            d = aiAbsTrunc(ballObject.posX - m->posX) / 2 + 896;
    } else {
        d = 768;
    }
    // Close to halving: 768 becomes 448 and 2304 becomes 1216.
    if (cpuInDefenceZone(m))
        d = (d + 128) / 2;
    return d;
}

// Draws the target x toward the cover line by a percentage that eases from call to call.
void aiMarkCoverLean(PlayerObject *m, const PlayerObject *t)
{
    float s = aiSign(m);
    int32_t side = aiSide(m);
    float l = aiScratch.coverLineX[side];
    // The cover line is not followed deeper than 12057 toward his own goal.
    if (s * l < -12057.0f)
        l = -12057.0f * s;
    int32_t p = 0;
    if (role(t->id) == 3 || m->outfield < 10) {
        int32_t d = aiAbsTrunc(tx() - l);
        // The pull is 50 percent from 3072 away and rises to 114 on the line. The cap of 100 comes
        // after the band cuts, so band 2 on the line gets 85.
        p = d <= 3072 ? (3072 - d) / 48 + 50 : 50;
        switch (cpuPlayDepthBand(m->id)) {
        case 2: p = p * 3 / 4; break;
        case 3:
        case 4: p /= 2; break;
        case 5: p = 0; break;
        default: break;
        }
        // With a threat on and the line behind the point, only a quarter of the pull is left, so
        // he is not drawn off his man.
        if ((cpuSides.holderUnpressed[1 - side] || aiScratch.alertCount) && s * l < s * tx())
            p /= 4;
        p = p > 100 ? 100 : p;
    }
    // aiWork[5] holds the percentage between calls and moves at most 10 each time, so going from
    // 50 to 100 takes five calls. bhvMarking gives it its starting value.
    m->aiWork[5] = static_cast<int32_t>(aiStepToward(static_cast<float>(p), static_cast<float>(m->aiWork[5]), 10.0f));
    tx() = aiLerpPercent(tx(), l, static_cast<float>(m->aiWork[5]));
}

static void positionZ(const PlayerObject *m, int32_t band, const PlayerObject *t)
{
    float bz = ballObject.posZ;
    if (aiIsSupportRunner(t)) {
        // A support runner is met halfway to his target, with one percent toward the ball's side
        // for each 512 he is away from it.
        tz() = aiLerpPercent((t->targetZ + t->posZ) / 2.0f, 0.6667f * bz,
                             static_cast<float>(aiAbsTrunc(t->posZ - bz) / 512));
        return;
    }
    // Takes a sixteenth off the man's z, so the marker stands a little inside him.
    float z = aiStepToward(0.0f, t->posZ, static_cast<float>(aiAbsTrunc(t->posZ) / 16));
    if (std::fabs(bz - z) > 4364.5f)
        z = aiStepToward(0.0f, z, static_cast<float>(aiAbsTrunc(bz - z) / 8));
    // Deep bands throw away the inward pull and stand 512 to the ball's side of the man.
    if (band >= 4)
        z = t->posZ + 512.0f * sgn(bz - t->posZ);
    // When the man is far off the way he faces, he goes only halfway across. This replaces the
    // choices above, but the lead on the man's run below still applies.
    if (mtAngleDiff8(m->playerAngle[t->id], m->facing) > 80)
        z = (m->posZ + t->posZ) / 2.0f;
    z += 32.0f * t->velZ;
    z = (t->targetZ + z) / 2.0f;
    int32_t mz = aiAbsTrunc(m->posZ);
    // Applies only when he is moderately wide and the ball is nearer the middle than he is.
    if (mz > 1576 && mz < 5160 && aiAbsTrunc(bz) < mz)
        z = aiLerpTenth(z, 0.0f, 1.0f);
    if (band == 4 && m->aiBehaviour == 39 && m->aiStep == 6)
        z = aiLerpPercent(z, -0.5f * bz, 8.0f);
    tz() = z;
}

// Shapes the point for a man whose role is not 3. It reads the x and z already in the scratch
// target, so the caller must set both first.
static void supportRole(const PlayerObject *m, const PlayerObject *t, float s)
{
    int32_t side = aiSide(m);
    float x = tx();
    if (aiIsSupportRunner(t)) {
        float c = aiScratch.coverLineX[side];
        // Against a support runner the point is not left deeper than the cover line, except by the
        // step that follows a run at goal.
        if (s * x < s * c)
            x = c;
        if (s * t->velX < 0.0f && s * (t->targetX - t->posX) < 0.0f && s * t->targetX < s * x)
            x = aiLerpTenth(x, t->targetX, 3.0f);
    } else if (s * t->posX <= s * t->targetX) {
        // Here x is built afresh from the man's position, so the mark distance no longer counts.
        // He stands 256 goal-side.
        x = t->posX - 256.0f * s;
    } else {
        // For a man heading at goal, the point goes 1024 along his run and then 256 beyond it.
        x = aiStepToward(t->targetX, t->posX, 1024.0f) - 256.0f * s;
    }
    float bz = ballObject.posZ;
    tz() = aiLerpPercent(tz(), 0.75f * bz, static_cast<float>(aiAbsTrunc(t->posZ - bz) / 1024 + 5));
    if (s * t->velX < 0.0f)
        x += 48.0f * t->velX;
    float bl = matchState.defenceLineX[side];
    // With no alert and the holder pressed, he stays at least 256 upfield of the defence line,
    // which overrides the lead added just above.
    if (!aiScratch.alertLatch && !cpuSides.holderUnpressed[1 - side] && s * x < s * bl + 256.0f)
        x = bl + 256.0f * s;
    tx() = x;
}

// Keeps the marker on the defence line and lets a man who has run behind it go.
static void backLineHold(const PlayerObject *m, int32_t band, const PlayerObject *t, float s)
{
    int32_t side = aiSide(m);
    float bl = matchState.defenceLineX[side];
    if (cpuSides.holderUnpressed[1 - side] || band > 3 || !(s * tx() < s * bl))
        return;
    int32_t ld = lineDiscipline(aiTeam(m));
    // Level 0 lets go soonest, once the man is 64 behind the line. At level 2 a man 1000 behind is
    // still followed, because 1280 is needed.
    float margin = ld == 0 ? 64.0f : ld == 2 ? 1280.0f : 384.0f;
    int32_t reach = ld == 0 ? 1024 : ld == 2 ? 3072 : 1536;
    if (s * t->posX < s * bl - margin && aiAbsTrunc(m->posX - ballObject.posX) > reach)
        tx() = bl;
}

static void clampX(float s)
{
    int32_t b = aiAbsTrunc(ballObject.posX);
    if (inPlay() && b > 12057) {
        // With the ball beyond 12057 the limit moves halfway out to it: a ball at 13057 allows
        // 12557.
        float lim = static_cast<float>(b + 12057) / 2.0f;
        if (std::fabs(tx()) > lim)
            tx() = -s * lim;
        return;
    }
    if (std::fabs(tx()) > 12057.0f)
        tx() = -12057.0f * s;
}

// Builds the base point and runs the shaping stages on it. The mark distance must already be up to
// date in m->ai.markDistance.
void aiMarkPositionTarget(PlayerObject *m, int32_t band, const PlayerObject *t)
{
    float s = aiSign(m);
    // In play the man's run target guides the point; at a restart only where he stands counts.
    float g = static_cast<float>(static_cast<int16_t>(static_cast<int32_t>(inPlay() ? t->targetX : t->posX)));
    float md = s * static_cast<float>(m->ai.markDistance);
    if (s * t->posX <= s * t->targetX)
        tx() = (7.0f * t->posX + g) / 8.0f - md;
    else
        tx() = (3.0f * g + t->posX) / 4.0f - md;
    if (s * t->velX < 0.0f)
        tx() += 10.0f * t->velX;
    if (m->aiBehaviour == 39 && m->aiStep == 6)
        tx() = (7.0f * t->posX + g) / 8.0f + 256.0f * s;
    if (role(t->id) != 3) {
        tz() = t->posZ + 32.0f * t->velZ;
        supportRole(m, t, s);
    } else {
        positionZ(m, band, t);
    }
    if (inPlay()) {
        // The line hold comes after the lean, so it has the last word on depth before the clamp.
        // Both are skipped at restarts.
        aiMarkCoverLean(m, t);
        backLineHold(m, band, t, s);
    }
    clampX(s);
}

// The lean of the marker's own judgement: random draws by tiredness and
// quality pull the point toward his own z, and a poor sense of position
// holds him where he is.
static int32_t leanWeight(const PlayerObject *m, int32_t t, int32_t f)
{
    // The better the combined quality, the smaller the random r, and so the later tiredness lowers
    // the weight.
    int32_t q = aiS(m, 5, 7, 60);
    if (m->squadSlot == g_teamSheet[aiTeam(m)].captainSlot)
        q += 10;
    q = (q > 99 ? 99 : q) + aiS(m, 0, 11, 20) / 4;
    int32_t r;
    switch (q / 10) {
    case 2:
    case 3:
    case 4: r = mtRandom(3); break;
    case 5:
    case 6:
    case 7: r = mtRandom(2); break;
    case 8:
    case 9: r = mtRandom(4) == 0 ? 1 : 0; break;
    default: r = mtRandom(3) + 1; break;
    }
    // The result is in tenths of the way to the point. With f at 40 and r at 2, tiredness below 18
    // gives 5, below 28 gives 4, and from there 3.
    if (t < f / 2 - r)
        return 5;
    if (t < f * 3 / 4 - r)
        return 4;
    return 3;
}

// Spoils the ideal point by what the marker can manage. It pulls mostly on z, and x changes only
// in the final hold.
void aiMarkSideAdjust(PlayerObject *m, const PlayerObject *t)
{
    int32_t tired = m->tiredness, f = actFramesForSpeed(20);
    float mz = m->posZ;
    if (tired < f * 3 / 4) {
        if (tired < f / 2) {
            // A fresh marker seldom errs: a quality value of 50 without the flag draws from 16
            // numbers, and only two of them move the point.
            int32_t r = mtRandom(aiS(m, 0, 11, 20) / 5 + 6 + 4 * aiF(m, 7, 3));
            if (r == 0)
                tz() = (mz + tz()) / 2.0f;
            else if (r == 1)
                tz() = (2.0f * tz() + mz) / 3.0f;
        } else {
            int32_t r = mtRandom(6);
            if (r == 0 || r == 2)
                tz() = (mz + tz()) / 2.0f;
        }
    } else {
        // When most tired, four draws in six move him, and two of those leave two thirds of the
        // weight on his own z.
        int32_t r = mtRandom(6);
        if (r == 0 || r == 2)
            tz() = (mz + tz()) / 2.0f;
        else if (r == 1 || r == 3)
            tz() = (2.0f * mz + tz()) / 3.0f;
    }
    float bz = ballObject.posZ;
    // Applies only while he is closer to the ball across the pitch than his man is, and changes z
    // only if the man is well off his facing.
    if (aiAbsTrunc(mz - bz) < aiAbsTrunc(t->posZ - bz)) {
        bool turned = mtAngleDiff8(m->facing, m->playerAngle[t->id]) >= 64;
        if ((aiF(m, 7, 3) && mtRandom(5) != 0) ||
            (mtPlayerMotionFlagGet(m->id) == 2 && mtPlayerMotionParamGet(m->id) == m->aiPartnerId)) {
            // The flag or the matching motion settles the weight at half and skips the draw that
            // leanWeight makes.
            if (turned)
                tz() = aiLerpTenth(mz, tz(), 5.0f);
        } else if (turned) {
            tz() = aiLerpTenth(mz, tz(), static_cast<float>(leanWeight(m, tired, f)));
        }
    }
    // Ratings below 10 go two tenths of the way, below 30 four tenths and below 50 six tenths;
    // from 50 the point stands.
    int32_t sense = m->ai.positionSense / 10;
    if (sense == 0)
        tz() = aiLerpTenth(mz, tz(), 2.0f);
    else if (sense <= 2)
        tz() = aiLerpTenth(mz, tz(), 4.0f);
    else if (sense <= 4)
        tz() = aiLerpTenth(mz, tz(), 6.0f);
    // A rating of 70 or more reaches 100 percent and does not hesitate. On failure each axis is
    // held separately, and only if the move was under 768.
    if (!mtRandomPercent(static_cast<int16_t>(m->ai.positionSense + 30))) {
        if (aiAbsTrunc(mz - tz()) < 768)
            tz() = mz;
        if (aiAbsTrunc(m->posX - tx()) < 768)
            tx() = m->posX;
    }
}

// Does nothing for an id outside 1 to 22 or a man not live, so the scratch target keeps what the
// caller put there.
void aiMarkPositionUpdate(PlayerObject *m, uint8_t targetId)
{
    const PlayerObject *t = pl(targetId);
    if (targetId < 1 || targetId > 22 || !aiMotionLive(t))
        return;
    int32_t band = cpuPlayDepthBand(m->id);
    int32_t d = aiMarkDistance(m, band, t);
    // Averaging with the old distance smooths jumps: from 768 toward 2304 it goes 1536, 1920,
    // 2112.
    m->ai.markDistance = static_cast<int16_t>((m->ai.markDistance + d) / 2);
    aiMarkPositionTarget(m, band, t);
    aiMarkSideAdjust(m, t);
}

// Tells whether team-mates with outfield below 10 already cover the space around m, so that he can
// give up his man.
int32_t aiMarkersCrowded(const PlayerObject *m)
{
    // The flag of the side in possession as the possession selector names it:
    // the other side while he defends, his own once his team has won the ball
    // back, and by the ball's half while neither team has it (after a touch).
    int32_t side = aiSide(m);
    if (cpuSides.holderUnpressed[aiSide(aiSideFirstPlayer(0))])
        return 0;
    bool deep = cpuPlayDepthBand(m->id) >= 4;
    // Squared before use because playerDistSq holds squares. The ranges halve in the deep bands.
    uint32_t nearD = deep ? 1280u : 2560u, midD = deep ? 2048u : 4096u;
    float s = aiSign(m);
    int32_t first = aiFirstIdOfSide(side) + 1, a = 0, b = 0;
    for (int id = first; id < first + 10; id++) {
        const PlayerObject *q = pl(id);
        if (q == m || !aiMotionLive(q) || q->outfield >= 10 || !(s * q->posX < s * m->posX + 2048.0f) ||
            (q->aiBehaviour != 36 && q->aiBehaviour != 42))
            continue;
        uint32_t d = m->playerDistSq[id];
        a += d < nearD * nearD;
        b += d < midD * midD;
    }
    // One team-mate inside the near range is enough; otherwise it takes two inside the middle
    // range.
    return b > 1 || (a && b);
}

// ---------------------------------------------------------------------------
// The end of a marking job and the hand-over test.

void aiMarkingEnd(PlayerObject *p, int32_t runOn)
{
    float s = aiSign(p);
    float x = p->targetX, z = p->targetZ;
    int32_t side = aiSide(p);
    uint8_t t = p->aiPartnerId;
    // Rather than head upfield for the old target, he runs on for a moment at his present
    // velocity. This is not done when his man is one of the two opponents nearest the ball.
    if (runOn && s * x > s * p->posX && t != aiNearestToBall(1 - side) && t != aiSecondToBall(1 - side) &&
        (aiOutOfPossession(p) == 0 || (t != 0 && role(t) != 3))) {
        x = p->posX + 11.0f * p->velX;
        z = p->posZ + 11.0f * p->velZ;
    }
    uint8_t b = p->aiBehaviour;
    // These behaviours go on; only the partner is dropped, and only with a mark mode of 0 or 1.
    if (b == 14 || b == 37 || b == 38 || b == 41) {
        if (p->ai.markMode <= 1) {
            p->aiPartnerId = 0;
            p->ai.aiWaitCount = 1;
        }
    } else if ((b >= 15 && b <= 36) || b == 39 || b == 40) {
        p->aiPartnerId = 0;
        uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE);
        // A restart sends him to that restart's behaviour; in any other phase he starts the
        // recovery run.
        aiSetBehaviour(p, phase == MT_PHASE_FREE_KICK  ? 2
                          : phase == MT_PHASE_THROW_IN ? 3
                          : phase == MT_PHASE_CORNER   ? 1
                                                       : 40);
        if (p->ai.markMode <= 1)
            p->ai.aiWaitCount = p->outfield <= 9 ? 1 : p->outfield > 21 ? 4 : 2;
    }
    aiMoveTarget(p, x, z);
}

// Groups the outfield numbers into four lines, from 0 for the rearmost to 3.
static int32_t lineOf(uint8_t f) { return f <= 9 ? 0 : f <= 14 ? 1 : f <= 21 ? 2 : 3; }
static int32_t sx(float s, float x) { return static_cast<int32_t>(s * x); }

// Steps 5 and 6 of the hand-over test for a team-mate m marking t in
// behaviour 39: 1 he keeps t, 0 m is passed over.
static int32_t duplicateByPlace(const PlayerObject *p, const PlayerObject *m, const PlayerObject *t, float s)
{
    // The width allowed grows with p's own distance from the middle: at z 3000 it is 2048 + 500.
    int32_t pz6 = aiAbsTrunc(p->posZ) / 6;
    int32_t mzT = aiAbsTrunc(m->posZ - t->posZ);
    // Here m is in good position, so he keeps the man unless p is also in place, has his home
    // nearer on both axes and belongs to the same group of lines.
    if (sx(s, m->posX) < sx(s, t->posX) + 1024 && mzT < pz6 + 2048) {
        bool oneBack = (p->outfield <= 9) != (m->outfield <= 9);
        return sx(s, p->posX) >= sx(s, t->posX) + 1024 || aiAbsTrunc(p->posZ - t->posZ) >= pz6 + 2048 ||
               aiAbsTrunc(p->ai.homeZ - t->posZ) >= aiAbsTrunc(m->ai.homeZ - t->posZ) ||
               aiAbsTrunc(p->ai.homeX - t->posX) >= aiAbsTrunc(m->ai.homeX - t->posX) || oneBack;
    }
    // A back-line player is not put off by a team-mate who is out of place.
    if (p->outfield < 10)
        return 0;
    int32_t c = mtAiSup.positionClassOrTactic(m, 1);
    // The allowance grows with m's class: class 2 may be up to 1536 upfield of the man and 2560
    // across from him.
    if (sx(s, t->posX) + 512 * c + 512 > sx(s, m->posX) && mzT < (c + 3) * 512)
        return m->outfield <= 9 || sx(s, p->posX) + 1024 > sx(s, m->posX);
    return 0;
}

// Returns 1 when a team-mate already tied to the same opponent has the better claim, so that p
// should let him go.
int32_t aiMarkDuplicateTest(PlayerObject *p, uint8_t id)
{
    const PlayerObject *t = pl(id);
    float s = aiSign(p);
    int32_t first = aiFirstIdOfSide(aiSide(p)) + 1;
    bool pStep5 = p->aiBehaviour == 39 && p->aiStep == 5;
    for (int k = first; k < first + 10; k++) {
        const PlayerObject *m = pl(k);
        if (m == p || !aiMotionLive(m) || m->aiPartnerId != id)
            continue;
        // A step 5 marker comes first. Between two of them, this line gives way only to the lower
        // outfield number.
        if (m->aiBehaviour == 39 && m->aiStep == 5 && !(pStep5 && m->outfield >= p->outfield))
            return 1;
        if (m->ai.markMode <= 1) {
            // With a mark mode of 0 or 1, a team-mate from a line farther forward has no claim
            // against p.
            if (lineOf(m->outfield) > lineOf(p->outfield))
                continue;
        } else if (s * t->posX > s * m->posX && aiAbsTrunc(m->posZ - t->posZ) < aiAbsTrunc(p->posZ) / 6 + 1536) {
            return 1;
        }
        if (m->aiBehaviour != 39)
            continue;
        // With the man already behind the defence line, the team-mate on him keeps him without
        // comparing places.
        if (sx(s, t->posX) < sx(s, matchState.defenceLineX[aiSide(p)]) || m->aiStep == 5 || m->aiStep == 9)
            return 1;
        if (duplicateByPlace(p, m, t, s))
            return 1;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Behaviour 39: marking.

// The re-examination once the hold has run out: 1 ends the job.
static bool markingEnds(PlayerObject *p, uint8_t t, bool strict)
{
    if (p->aiPartnerId == 0 || aiPlayerEngaged(pl(t)))
        return true;
    // Having the ball ends the marking of roles 1 and 2 even for a strict marker, but not that of
    // role 3.
    bool possession = aiOutOfPossession(p) == 0;
    switch (role(t)) {
    case 0: return true;
    case 1:
        if (possession)
            return true;
        if (strict)
            return false;
        // Role 1 is also dropped in the deep bands, while role 2 is dropped only by the back line.
        if (cpuPlayDepthBand(p->id) >= 4 || p->outfield <= 9)
            return true;
        break;
    case 2:
        if (possession)
            return true;
        if (strict)
            return false;
        if (p->outfield <= 9)
            return true;
        break;
    case 3:
        if (strict)
            return false;
        if (p->outfield >= 10 && p->ai.markAssignKind != 1 && aiMarkersCrowded(p))
            return true;
        break;
    default:
        if (strict)
            return false;
        break;
    }
    return aiMarkDuplicateTest(p, t) == 1;
}

static void holdLower(PlayerObject *p, int32_t n)
{
    p->aiWork[1] -= n;
    // The floor matters: the re-examination waits for exactly 0, and a negative count would keep
    // falling past it.
    if (p->aiWork[1] < 0)
        p->aiWork[1] = 0;
}

// Open-play marking; false when the job ended.
static bool openPlayMarking(PlayerObject *p)
{
    bool strict = p->ai.markMode == 2 || p->ai.markMode == 3 || (p->aiStep >= 5 && p->aiStep <= 7);
    // The man followed is kept in aiWork[2] and may lag behind aiPartnerId until the hold has
    // nearly run out.
    uint8_t t = static_cast<uint8_t>(p->aiWork[2]);
    if (t == 0) {
        aiMarkingEnd(p, 1);
        return false;
    }
    // A new partner is taken up only at a hold of 2 or less, and then gets a fresh hold of 4. This
    // stops him switching back and forth.
    if (p->aiWork[1] <= 2 && p->aiPartnerId != 0 && p->aiPartnerId != t) {
        p->aiWork[2] = p->aiPartnerId;
        p->aiWork[1] = 4;
        t = p->aiPartnerId;
    }
    if (aiOutOfPossession(p) == 0) {
        if (p->outfield >= 10) {
            int32_t c = mtAiSup.positionClassOrTactic(p, 0);
            // With the ball won, the hold drains faster. From 4, the normal step, class 2 and an
            // owned ball take 1, 2 and 1, so he is re-examined in the same run.
            holdLower(p, c == 1 ? 1 : c == 2 ? 2 : 0);
        }
        if (matchState.ballOwnerId != 0)
            holdLower(p, 1);
    }
    // If he passes, the hold stays at 0 and he is examined again on each later run until a new
    // partner resets it.
    if (p->aiWork[1] == 0 && markingEnds(p, t, strict)) {
        aiMarkingEnd(p, 1);
        return false;
    }
    // His defending place goes into the scratch target first, as the point to use if the update
    // refuses the man.
    aiDefendingPlace(p, 0);
    aiMarkPositionUpdate(p, t);
    return true;
}

// Goal-side of his man at a throw-in, farther off when the throw is deep in
// the half he attacks and when the man is running.
static bool throwInMarking(PlayerObject *p)
{
    if (mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_THROW_IN) {
        // Once the throw is over he goes to open-play marking, but this run hands on no target.
        p->aiStep = 1;
        return false;
    }
    uint8_t id = p->aiPartnerId;
    if (id == 0) {
        aiMarkingEnd(p, 1);
        return false;
    }
    const PlayerObject *t = pl(id);
    // The direction is toward the goal the opponent attacks, which is the marker's own.
    int32_t a = mtAngleTo(t->posX, t->posZ, 13465.0f * aiSign(t), 0.0f);
    float rx, rz;
    mtRestartSpot(&rx, &rz, matchState.kickerId);
    int32_t r = aiSign(p) * rx > 6160.67f ? 640 : 384;
    // A man moving at speed 800 adds 100 to the distance.
    r = static_cast<int16_t>(r + t->speed / 8);
    tx() = t->posX + cosMul(a, r);
    tz() = t->posZ + sinMul(a, r);
    return true;
}

static bool cornerMarking(PlayerObject *p)
{
    if (mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_CORNER) {
        p->aiStep = 1;
        return false;
    }
    uint8_t id = p->aiPartnerId;
    const PlayerObject *t = pl(id);
    // The test for id 0 comes first, so no partner's position is read when there is none. Outfield
    // numbers below 3 do not follow a man past 10649.
    if (id == 0 || (p->outfield < 3 && std::fabs(t->posX) > 10649.0f)) {
        aiMarkingEnd(p, 1);
        return false;
    }
    if (std::fabs(t->posX) > 9241.0f) {
        // Near the goal line he stands on the ball's side of the man and then 256 farther from the
        // middle, instead of goal-side.
        int32_t a = mtAngleTo(t->posX, t->posZ, ballObject.posX, ballObject.posZ);
        tx() = t->posX + cosMul(a, 160);
        tz() = t->posZ + sinMul(a, 160);
        tz() += 256.0f * sgn(tz());
    } else {
        int32_t a = mtAngleTo(t->posX, t->posZ, 13465.0f * aiSign(t), 0.0f);
        tx() = t->posX + cosMul(a, 256);
        tz() = t->posZ + sinMul(a, 256);
    }
    return true;
}

// Runs the steps of the marking job: 1 and 5 for open play, 2 for a throw-in, 3 for a corner. Step
// 0 sets the work values and deliberately leaves aiWork[2] alone, since it already names the man.
static void bhvMarking(PlayerObject *p)
{
    if (aiSkipThisFrame(p))
        return;
    // The man nearest the ball has other work, and so has one guarding a post.
    if (aiNearestToBall(aiSide(p)) == p->id || p->actState == ACT_ST_GUARD_POST) {
        aiMarkingEnd(p, 1);
        return;
    }
    p->aiWork[0] += 1;
    if (p->aiWork[1])
        p->aiWork[1] -= 1;
    if (p->aiStep == 0) {
        p->aiWork[0] = 0;
        p->aiWork[1] = 4;
        p->aiWork[3] = p->aiWork[4] = 0;
        // The lean starts at 40 plus half the quality, so a value of 80 starts at 80 percent.
        int32_t tight = aiS(p, 0, 11, 20) / 2 + 40;
        p->aiWork[5] = tight > 100 ? 100 : tight;
        if (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_THROW_IN) {
            p->aiStep = 2;
            // The throw-in point is first worked out on the next run; this one gives no target.
            return;
        }
        p->aiStep = p->ai.markAssignKind == 1 ? 5 : 1;
    } else if (p->aiStep == 5 && p->ai.markAssignKind != 1) {
        // Losing the special assignment turns a step 5 marker into an ordinary one, open to all
        // the end tests.
        p->aiStep = 1;
    }
    bool handOn = true;
    switch (p->aiStep) {
    case 1:
    case 5: handOn = openPlayMarking(p); break;
    case 2: handOn = throwInMarking(p); break;
    case 3: handOn = cornerMarking(p); break;
    default: break;   // no new point: the last scratch target is handed on
    }
    if (!handOn)
        return;
    if (inPlay())
        aiMoveTarget(p, tx(), tz());
    else
        aiMoveTargetRestart(p, tx(), tz());
}

// ---------------------------------------------------------------------------
// Behaviour 40: the recovery run back to his defending place.

static void bhvRecovery(PlayerObject *p)
{
    if (aiSkipThisFrame(p))
        return;
    // The run ends when his side is no longer out of possession or when the wait count has run
    // down.
    if (aiOutOfPossession(p) != 1 || p->ai.aiWaitCount == 0) {
        aiBehaviourEnd(p);
        return;
    }
    // Under threat he keeps running the way he is already going, 64 times his velocity ahead,
    // instead of turning back to his place.
    if (aiScratch.alertLatch || cpuSides.holderUnpressed[1 - aiSide(p)]) {
        tx() = p->posX + 64.0f * p->velX;
        tz() = p->posZ + 64.0f * p->velZ;
    } else {
        aiDefendingPlace(p, 0);
    }
    aiMoveTarget(p, tx(), tz());
}

// Must run before a player is dispatched in 39 or 40; with an empty entry the dispatcher puts him
// back to behaviour 0.
void aiMarkBehavioursInstall()
{
    aiBehaviourTable[39] = bhvMarking;
    aiBehaviourTable[40] = bhvRecovery;
}
