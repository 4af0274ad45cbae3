// The look-ahead grades: every team-mate of a player graded 0-9 as a pass
// option for him, from positions a few frames ahead and the opponents near
// each pass lane.  9, 6, 3 lie straight along his run, 8, 5, 2 at an angle,
// 7, 4, 1 wide or backward; each lane doubt takes off 3, and 0 is no pass.
// The side's passEvalId names whose grading is current.
#include "prg/ai/onball/onball_local.h"
#include "prg/ai/zones.h"
#include "prg/match/act/act.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/record/match_random.h"

namespace {

// One opposing outfield player as seen from the passer's look-ahead position. cpuGradePassOptions
// fills ten of these once, and sweepOne then tests each against every lane. When live is false,
// dist and angle are left unset and must not be read.
struct Opponent {
    bool    live;
    int32_t dist;    // D, truncated
    int32_t angle;   // B
};

// Lane tolerance (256ths) by pass length, linear between the points.
int32_t laneTolerance(int32_t len)
{
    static const int32_t px[] = {0, 2048, 3072, 4096, 6144};
    static const int32_t pk[] = {40, 30, 22, 18, 7};
    if (len >= 6144)
        return 8;
    for (int i = 0; i < 4; i++)
        if (len < px[i + 1]) {
            int32_t pct = (len - px[i]) * 100 / (px[i + 1] - px[i]);
            return static_cast<int32_t>(aiLerpPercent(static_cast<float>(pk[i]), static_cast<float>(pk[i + 1]),
                                                      static_cast<float>(pct)));
        }
    return 8;
}

// A man waiting for a pass is judged at about the time it arrives: a countdown of 10 gives 14
// frames, and 30 is capped at 24.
int32_t lookAheadFrames(const PlayerObject *p)
{
    if (p->actState == ACT_ST_DRIBBLE || p->actState == ACT_ST_STRIKE)
        return 8;
    if (p->actState == ACT_ST_MEET_PASS) {
        int32_t n = ballObject.kindCountdown + 4;
        return n > 24 ? 24 : n;
    }
    return 4;
}

// Steps of 3 keep the direction class, grade % 3. Grades 1 and 2 stay put, so repeated doubts can
// bring 9 down to 0 but leave 8 at 2 and 7 at 1.
void downgrade(int32_t &grade)
{
    if (grade >= 3)
        grade -= 3;
}

// One opponent against the lane to a team-mate (pass angle a, length l).
void sweepOne(int32_t &grade, const Opponent &o, int32_t a, int32_t l, int32_t s, int32_t c, bool misread)
{
    int32_t e = mtAngleDiff8(a, o.angle);
    int32_t d = o.dist;
    // An opponent almost on the line, up to 192 beyond the mate, kills the pass. A misread skips
    // only this rule; the distance bands below still count him.
    if (!misread && d < l + 192 && e < 8) {
        grade = 0;
        return;
    }
    int32_t full = mtAngleDiff(a, o.angle);
    // Angled and wide passes have extra limits on close opponents, in 65536ths of a turn. For a
    // wide pass one within 1024 and less than 0x3000 off the lane, or within 512 and less than
    // 0x4800, is enough.
    switch (grade % 3) {
    case 1:
        if ((d < 1024 && full < 0x3000) || (d < 512 && full < 0x4800)) {
            grade = 0;
            return;
        }
        break;
    case 2:
        if (d < 768 && full < 0x3000) {
            grade = 0;
            return;
        }
        break;
    default: break;
    }
    // Only the first matching distance band applies. With s 30, c 0, l 4000 and d 2000, an angle
    // up to 15 gives 0, up to 24 takes off two steps and up to 36 one. A higher c widens the
    // one-step zones and makes the last band reach farther past the mate.
    if (d < 1024) {
        if (e <= s)
            grade = 0;
        else if (e <= s * 12 / 10) {
            downgrade(grade);
            downgrade(grade);
        }
    } else if (d < l * 3 / 4) {
        if (e <= s * 5 / 10)
            grade = 0;
        else if (e <= s * 8 / 10) {
            downgrade(grade);
            downgrade(grade);
        } else if (e <= s * 12 / 10 + 2 * c)
            downgrade(grade);
    } else if (d < 384 * c + l + 512) {
        if (e <= s * 5 / 10) {
            downgrade(grade);
            downgrade(grade);
        } else if (e <= s * 9 / 10 + 4 * c)
            downgrade(grade);
    }
}

}  // namespace

// Rewrites passGrade for the whole side, the passer included, who gets 0. Passer, mates and
// opponents are all moved ahead by the same number of frames before angles and lengths are taken.
void cpuGradePassOptions(PlayerObject *player)
{
    int32_t side = aiSide(player);
    float s = aiSign(player);
    aiScratch.passEvalId[side] = player->id;
    int32_t n = lookAheadFrames(player);
    float fn = static_cast<float>(n);
    float px = player->posX + fn * player->velX, pz = player->posZ + fn * player->velZ;
    int32_t m = cpuPlayerMoveAngle(player);
    int32_t v = aiS(player, 2, 7, 30);

    bool misread = false;
    if (cpuPlayInDefenceBand1(player) == 0) {
        mtRandomPercent(static_cast<int16_t>(v));   // drawn, without effect
        if (cpuPlayInAttackBand1(player) == 1 && aiAbsTrunc(player->posX) < 9241)
            misread = mtRandomPercent(static_cast<int16_t>(v)) == 0;
    }

    Opponent opp[10];
    int32_t other = cpuFirstOfOther(player);
    for (int i = 0; i < 10; i++) {
        const PlayerObject *q = &motPlayers[other + 1 + i];
        opp[i].live = aiMotionLive(q);
        if (!opp[i].live)
            continue;
        float qx = q->posX + fn * q->velX, qz = q->posZ + fn * q->velZ;
        opp[i].angle = mtAngleTo(px, pz, qx, qz);
        opp[i].dist = static_cast<int32_t>(mtSqrt(mtDistSqF(px, pz, qx, qz)));
    }

    bool band1 = cpuPlayInDefenceBand1(player), band2 = cpuPlayInDefenceBand2(player);
    bool band3 = cpuPlayInDefenceBand3(player), ownHalf = cpuPlayInOwnHalf(player);
    // In these cases mates beyond the opponents' defence line are dropped, judged by where they
    // stand now, not by the look-ahead place.
    bool beyondCut = cpuHolderUnpressed(player) || aiScratch.alertLatch;
    float oppLine = s * matchState.defenceLineX[side ^ 1];
    int32_t first = cpuFirstOfSide(player);
    for (int32_t id = first; id <= first + 10; id++) {
        PlayerObject *t = &motPlayers[id];
        int32_t grade = 0;
        // The loop runs once; each break leaves the grade at 0, which is still stored, so no old
        // grade survives.
        do {
            if (!aiMotionLive(t) || t == player || (t->actState != ACT_ST_GK_READY && actIgnoresBallHit(t) == 1))
                break;
            if (beyondCut && s * t->posX > oppLine)
                break;
            if (aiAbsTrunc(t->posZ) > 8729)
                break;
            float rx = t->posX + fn * t->velX, rz = t->posZ + fn * t->velZ;
            int32_t a = mtAngleTo(px, pz, rx, rz);
            int32_t l = static_cast<int32_t>(mtSqrt(mtDistSqF(px, pz, rx, rz)));
            int32_t k = laneTolerance(l);
            // Low ability widens the tolerance and so makes lanes look riskier: v at 24 gives a
            // factor of 15 tenths, turning 26 into 39. From 45 up the factor stays at 10 and
            // changes nothing.
            int32_t f = (99 - v) / 5;
            k = k * (f > 10 ? f : 10) / 10;
            int32_t toPlay = mtAngleDiff8(a, player->aimDir);
            int32_t c = (band2 || toPlay > 68 || (ownHalf && toPlay > 40)) ? 1 : 0;
            if (band3)
                c = 2;
            int64_t l2 = static_cast<int64_t>(l) * l;
            // Passes must be between 1536 and 8192 long; in the first defence band the minimum
            // rises to about 1717.
            if (l2 > 8192LL * 8192 || l2 < (band1 ? 2949120LL : 1536LL * 1536))
                break;
            if (t->outfield != 0 && aiAbsTrunc(t->posX) > 12057)
                break;
            int32_t d = mtAngleDiff8(m, a), margin;
            if (d < 24) {
                grade = 9;
                margin = 0;
            } else if (d < 48) {
                grade = 9;
                margin = 2;
            } else if (d < 80) {
                grade = 8;
                margin = 4;
            } else {
                grade = 7;
                margin = 8;
            }
            // In his own half a ball played back or barely forward needs a clearer lane: 16 more
            // if the mate is behind, 8 if less than 1280 ahead, 4 if less than 2560.
            if (ownHalf) {
                float pp = s * player->posX, tt = s * t->posX;
                if (pp > tt)
                    margin += 16;
                else if (pp > tt - 1280.0f)
                    margin += 8;
                else if (pp > tt - 2560.0f)
                    margin += 4;
            }
            // Doubts add up over the opponents, so two who each cost one step turn 9 into 3. The
            // sweep stops once the grade is 0.
            for (int i = 0; i < 10 && grade != 0; i++)
                if (opp[i].live)
                    sweepOne(grade, opp[i], a, l, margin + k, c, misread);
        } while (false);
        t->ai.passGrade = static_cast<uint8_t>(grade);
    }
}
