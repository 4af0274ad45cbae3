// The workers the kicking and touching states call at the moment a player
// plays the ball: how fatigue, pressure, the pitch, the kicker's abilities
// and the ball's own pace change a kick and spread its direction and height;
// the window of directions a kick motion can send the ball to, the search
// for a free lane and the guard against kicks toward the own goal; the
// launch of the first-time kick of states 10 and 65; the dribble push; and
// what follows a touch (release of the gauge, the pending state, settling,
// running on).
#include <cstdlib>
#include <initializer_list>

#include "prg/match/act/act.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/strike/act_trick.h"
#include "prg/match/ball/ball.h"
#include "prg/match/services/ball_svc.h"
#include "prg/match/ball/boards.h"
#include "prg/match/ball/body.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/kick.h"
#include "prg/match/present/look.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/people/pads.h"
#include "prg/match/ball/points.h"
#include "prg/match/ball/predict.h"
#include "prg/match/core/records.h"
#include "prg/match/present/sound.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/core/training_flags.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

namespace {

int32_t tI(float v) { return static_cast<int32_t>(v); }
bool isIn(int32_t v, std::initializer_list<int> list)
{
    for (int x : list)
        if (v == x)
            return true;
    return false;
}
int32_t d8(int32_t a, int32_t b) { return mtAngleDiff8(a, b); }
// Sign applied to the sideways angles of a motion, so one table entry serves both the plain and
// the mirrored clip.
int32_t m1(const PlayerObject *p) { return p->motion->mirror ? -1 : 1; }
// 1 when a lies on the positive side of b.
int32_t sideOf(int32_t a, int32_t b) { return static_cast<uint16_t>(a - b) <= 0x8000 ? 1 : 0; }
bool weakerFoot(const PlayerObject *p)
{
    // Bit 21 of ability word 7 is compared with the mirror flag; the foot counts as weaker when
    // the two differ. actTryVolley reads the same bit as the default mirror of its volley.
    int32_t foot = (actAbilityWord(p, 7) >> 21) & 1;
    return (p->motion->mirror ? 1 : 0) != foot;
}
uint32_t distSqI(float x0, float z0, float x1, float z1)
{
    // Coordinates are cut to whole units before squaring. Callers compare with squared limits:
    // 4096 means 64 units.
    return static_cast<uint32_t>(mtDistSq(tI(x0), tI(z0), tI(x1), tI(z1)));
}
int32_t iabs(int32_t v) { return v < 0 ? -v : v; }

} // namespace

// ---------------------------------------------------------------------------
// Kick speed and error.

int32_t actKickSpeedAdjust(PlayerObject *p, int32_t dir, int32_t v)
{
    // A wet pitch only ever speeds the kick up, from 102 percent of v upward.
    if (ballPitchWet())
        v = v * (102 + mtRandom(3)) / 100;
    // 0xC400 is 224 units squared. Being bumped or crowded adds speed: a random percentage whose
    // bound shrinks with ability (s = 59 gives (99 - 59) / 10 = 4), then a flat 512 if he was
    // already the last toucher, or 1024 if the ball came from somebody else.
    if (p->bumped != 0 || actDistSqToOpposingNearest(p) < 0xC400u) {
        int32_t s = actAbility(p, 1, 18, 50);
        v = v * (100 + mtRandom((99 - s) / 10)) / 100;
        v += matchState.lastTouchers[0] == p->id ? 512 : 1024;
    }
    // Y grows downward, so this is a ball more than 52 units up; it loses a flat 256.
    if (ballObject.posY < -52.0f)
        v -= 256;
    // Rebound speed counts only for a ball that is not yet his. Callers that take ownership must
    // therefore do so after this call, as actDribbleKick and carryPush do.
    if (matchState.ballOwnerId != p->id && matchState.strikeDone == 0)
        v += actReboundSpeed(p, dir);
    return v;
}

int32_t actKickSpread(const PlayerObject *p, int32_t a)
{
    // The result is a size without a sign, at least half of the largest error. With s = 98 and a =
    // 400: k = 50, k * a / 200 = 100, e = 50, and the draw adds up to about as much again.
    int32_t s = actAbility(p, 5, 14, 40);
    int32_t k = (198 - s) / 2;
    int32_t e = ((k * a) / 200 * 5) / 10;
    return e + mtRandom(e);
}

int32_t actHalfSpread(int32_t a)
{
    // Lands between about 40 and 80 percent of a: a = 1000 gives b = 400 plus a draw bounded by
    // 400.
    int32_t b = ((a / 2) * 8) / 10;
    return b + mtRandom(b);
}

int32_t actElevationSpread(const PlayerObject *p, int32_t a, int32_t base)
{
    // D is a divisor, so a larger D means a smaller height error. It is chosen in whole steps by
    // motion, then held in 256ths so that the later factors can act on fractions; the last line
    // undoes that scale.
    uint16_t m = p->motion->motionId;
    int32_t D = base;
    int32_t tc = matchState.touchCount, bs = ballObject.speed;
    float vs = ballObject.vertSpeed;
    if (m == MOT_ID_TRAP_TURN)
        D = 8;
    else if (m == 780)
        D = 2;
    else if (m == 769)
        D = (tc >= 48 && bs < 0x3000 && vs > 0.0f && vs < 12032.0f) ? 4 : base;
    D = D * 256;
    if (p->bumped != 0)
        D = D * 7 / 10;
    // The raw error grows as ability falls. With a = 100 and s = 98: G = 25, so e is a fixed 25 /
    // 4 = 6 plus 2, with draws bounded by 20 and 12 on top. A D of 1024 then leaves a quarter of
    // it.
    int32_t s = actAbility(p, 5, 14, 40);
    int32_t G = (a * ((198 - s) / 2)) / 198;
    int32_t e = mtRandom(2 * a / 10);
    e += mtRandom(G / 2) + G / 4 + (100 - s) * a / 100;
    // A ball still moving fast soon after a touch is harder to strike, and the time this lasts
    // grows with its speed: at 16384 the limit is 4096 / 256 + 48 = 64 counts. The first case only
    // scales D; the other two replace it, dropping the motion and bump factors.
    if (bs > 0x3000 && tc < (bs - 0x3000) / 256 + 48) {
        if (tc >= 48 && vs > 3008.0f && mtRandomPercent(s - 70))
            D = D * 7 / 10;
        else if (tc >= 40 && bs <= (tc + 160) * 128)
            D = 448 + mtRandom(128);
        else
            D = 272 + mtRandom(48);
    }
    // The floor also keeps the division below from zero or a tiny divisor; the error is never
    // scaled above 256 / 320, or 80 percent.
    if (D < 320)
        D = 320;
    return e * 256 / D;
}

int32_t actKickBonusSpeed(const PlayerObject *p)
{
    // Meeting somebody else's ball with an opponent inside 256 units gives a large random bonus
    // whatever buttons are held, so this test must come before the exclusions below.
    if (matchState.lastTouchers[0] != p->id && actDistSqToOpposingNearest(p) < 0x10000u)
        return 3072 + mtRandom(2048);
    // An owned ball, these contact kinds, dribbling and a side marked as defending all cancel the
    // button bonus.
    uint16_t k = ballObject.contactKind;
    if (matchState.ballOwnerId != 0 || k == 10 || k == 11 || k == 15 || p->actState == ACT_ST_DRIBBLE ||
        matchState.sideDefending[p->team & 1] != 0)
        return 0;
    bool a = (p->inputHeld & ACT_IN_MOD_B) != 0, b = (p->inputHeld & ACT_IN_DASH) != 0;
    return a && b ? 3072 : (a || b ? 2048 : 0);
}

int32_t actMinKickSpeed(const PlayerObject *p, int32_t v)
{
    // A lower bound chosen by motion, never a cap: v = 15000 becomes 17408 in motion 248 but stays
    // 15000 in a motion outside the lists.
    uint16_t m = p->motion->motionId;
    int32_t floor = m == 9 ? 22528 : (isIn(m, {210, 248, MOT_ID_DEFAULT_SHOT, 978}) ? 17408 : 12288);
    return v > floor ? v : floor;
}

int32_t actCurlOffset(int32_t dir, int32_t amount)
{
    // A count of zero means no curl and would also divide by zero below.
    uint32_t t = ballObject.curveCount;
    if (t == 0)
        return dir;
    // The offset is inversely proportional to the count: amount 64 with a draw of 0 gives 64 * 896
    // / 128 = 448 for a count of 128, and twice that for 64. The product is divided as unsigned,
    // so amount must not be negative.
    int32_t c = static_cast<int32_t>(static_cast<uint32_t>(amount * (896 + mtRandom(64))) / t);
    return static_cast<uint16_t>(ballObject.curveSide ? dir - c : dir + c);
}

void actMarkKick() { mtBallSvc.cameraCueSet(8); }

// ---------------------------------------------------------------------------
// Kick direction.

namespace {

// The directions a motion can reach: K is the centre as an offset from the facing for the
// unmirrored clip, W the widest turn allowed to either side of it. Angles run 65536 to the circle.
struct KickWindow {
    int32_t K, W;
};

bool windowOf(uint16_t m, KickWindow *w)
{
    // Motion 242 as an example: facing 0 and unmirrored, the centre is 24576 and the reachable
    // range 18432 to 30720; mirrored, the centre wraps to 40960 and the range is 34816 to 47104.
    static const struct {
        std::initializer_list<int> motions;
        int32_t K, W;
    } table[] = {
        {{9, 11, 257}, 4096, 7168},
        {{10, 216, 220, 227, 232, 235, 236, 239, 248, 252, 253, 261, 875}, 6144, 6144},
        {{13, 14, 210, 215, 219, 226, 228, 230, 234, 238, 241, 246, 249, 251, 259, 260, 263, 265, 609, 737},
         2048,
         6144},
        {{212, 267, 488, 970}, 14336, 6144},
        {{213}, 2048, 7168},
        {{217, 676, 863}, 8192, 6144},
        {{218, 466, 805}, 2048, 10240},
        {{221, 240, 258}, 6144, 8192},
        {{222, 223, 224, 225, 237, 255, 256}, -6144, 6144},
        {{231}, 7168, 6144},
        {{233}, 10752, 6656},
        {{242}, 24576, 6144},
        {{244, 264}, 14336, 8192},
        {{247}, 10240, 5120},
        {{254}, -2048, 8192},
        {{262}, 10240, 8192},
        {{266}, 10240, 6144},
        {{451}, -10240, 4096},
        {{519, 960}, 20480, 4096},
        {{576}, -8192, 6144},
        {{674, 675, 677, 678, 766}, 0, 8192},
        {{865}, -4096, 10240},
    };
    for (const auto &e : table)
        if (isIn(m, e.motions)) {
            *w = {e.K, e.W};
            return true;
        }
    // No row matched and *w is left unset, so the caller has to fill in its own window.
    return false;
}

} // namespace

int32_t actClampKickDirection(const PlayerObject *p, int32_t dir)
{
    uint16_t m = p->motion->motionId;
    int32_t C;
    KickWindow w;
    // These two motions send the ball behind him, so the window is centred on the reverse of the
    // facing and needs no mirror sign.
    if (m == 180 || m == 181) {
        C = p->facing + 0x8000;
        w.W = 6144;
    } else if (m == 15 || m == 268) {
        // One-sided motions: the turn is first limited to W, then its size is laid on the side
        // given by the mirror flag, whichever side dir was on.
        int32_t W = m == 15 ? 19456 : 17920;
        int32_t c = mtAngleTurnToward(dir, p->facing, W);
        return static_cast<uint16_t>(p->facing + m1(p) * mtAngleDiff(p->facing, c));
    } else if (windowOf(m, &w)) {
        C = p->facing + m1(p) * w.K;
    } else {
        // Motions outside the table are sorted by their special action. Type 19, and types 0 to 2
        // outside a free kick, get a narrow window slightly to the kicking side; everything else
        // keeps dir unchanged.
        uint16_t type = motSpecialActionOf(m);   // MOT_ID_NONE for a motion without one
        bool plain = type == 19 ||
                     ((type == 0 || type == 1 || type == 2) && mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_FREE_KICK);
        if (!plain)
            return dir;
        C = p->facing + m1(p) * 2048;
        w.W = 6144;
    }
    return static_cast<uint16_t>(mtAngleTurnToward(dir, static_cast<uint16_t>(C), w.W));
}

// Nobody of the side is placed on the line from (x, z) along c (the team
// AI's chaser search, heading tolerance 8, within 1536 units).
static bool laneClear(int32_t side, float x, float z, int32_t c)
{
    // The search leaves its answer in matchState.sideChasers, which is read straight back. Each
    // probe thus overwrites that side's chaser entry, so values read from it before a lane search
    // do not hold afterwards.
    mtTeamAi.findChasers(side, x, z, c, 8, 0x240000u);
    return matchState.sideChasers[side][0] == MT_NO_ACTOR;
}

int32_t actFreeKickDirection(PlayerObject *p, int32_t a)
{
    uint16_t m = p->motion->motionId;
    // Normally both sides of the wanted direction are tried. A slide, or a direction 32 or more
    // off the facing, is searched one way only.
    bool both = !(m == MOT_ID_SLIDE_LONG || m == MOT_ID_SLIDE_STRAIGHT || m == MOT_ID_SLIDE_LOOSE_BALL ||
                  d8(p->facing, a) >= 32);
    int32_t b = sideOf(a, p->facing);
    int32_t c = a;
    // Lanes start where the ball is predicted to be at entry 8, not where it is now.
    float x = ballObject.predX[8], z = ballObject.predZ[8];
    for (int32_t k = 0; k < 32; k++) {
        if (k > 0) {
            if (both) {
                // Two-sided order of offsets: 0, +768, -768, +1536, -1536 and so on, so the first
                // clear lane found is among the closest to a.
                int32_t step = 768 * ((k + 1) / 2);
                c = (k & 1) ? a + step : a - step;
            } else {
                // b is 1 when a lies on the positive side of the facing, so the steps go back
                // toward the facing first.
                c += b ? -768 : 768;
            }
            c = static_cast<uint16_t>(c);
        }
        // Players of both sides block a lane, team-mates as well as opponents.
        if (laneClear(p->side & 1, x, z, c) && laneClear((p->side & 1) ^ 1, x, z, c))
            return c;
    }
    // With no clear lane in 32 tries the last one tried is returned, not the wanted direction: a +
    // 12288 in the two-sided search.
    return c;
}

int32_t actAvoidOwnGoalDir(const PlayerObject *p, int32_t a)
{
    // 4096 units squared; farther than that from his own goal the direction passes untouched.
    if (actDistSqToOwnGoal(p) > 0x1000000u)
        return a;
    int32_t g = static_cast<int32_t>(actBallAngleToOwnGoal(p));
    // Both the kick and the facing must be clear of the goal, since the motion limits the kick to
    // directions around the facing.
    if (d8(a, g) > 48 && d8(p->facing, g) > 48)
        return a;
    // The goals lie along X, so 0x4000 and 0xC000 point at the two touchlines. The result is built
    // from the facing and drops a: facing 0x7000 turns by 0x2000 toward 0x4000 and gives 0x5000.
    int32_t to = p->facing < 0x8000 ? 0x4000 : 0xC000;
    return static_cast<uint16_t>(mtAngleTurnToward(to, p->facing, 8192));
}

float actFreestZ(const PlayerObject *p, float x, float z)
{
    static const float offsets[5] = {-1024.0f, -512.0f, 0.0f, 512.0f, 1024.0f};
    float best = z;
    uint32_t bestD = 0;
    bool found = false;
    for (float o : offsets) {
        float c = z + o;
        // Candidates too far across the pitch are dropped; if every candidate is dropped the
        // caller's own z comes back.
        if (iabs(tI(c)) > 8729)
            continue;
        uint32_t d = actNearestOpponentDistSqAt(p, x, c);
        if (d > 0x400000u)
            continue;
        // The strict comparison keeps the earlier candidate, the one with the lower z, on a tie.
        if (!found || d > bestD) {
            best = c;
            bestD = d;
            found = true;
        }
    }
    return best;
}

// ---------------------------------------------------------------------------
// The first-time kick launch of states 10 and 65.

namespace {

int32_t drawTuning(const PlayerObject *p, int32_t K)
{
    // The farther the kick is from the facing, the wider the draw and the lower the value tends to
    // be. A draw of 32 gives n = 160, and with a divisor of 20 the result is 80; the largest
    // possible is 1920 / 15 = 128.
    int32_t n = 192 - mtRandom(d8(p->facing, K) / 4 + 64);
    return 10 * n / (15 + mtRandom(6));
}

} // namespace

namespace {

// The clearance's direction: the free-kick direction spread by skill, foot
// and pressure, turned to a safe side when no chaser is near.
int32_t clearanceDirection(PlayerObject *p, int32_t tired, bool weak, int32_t pressed)
{
    int32_t kd = p->act.ftKickDir & 0xffff;
    // The search for a free lane may move the kick by at most 4096 from the wanted direction.
    int32_t g = mtAngleTurnToward(actFreeKickDirection(p, kd), kd, 4096);

    // E is itself a draw and is drawn from again below, which makes small errors commoner than
    // large ones. The first bound is 512 at ability 99 and 1512 at ability 59.
    int32_t E = mtRandom(2987 - 25 * actAbility(p, 3, 21, 40));
    if (weak)
        E += actAbilityExtra(p, 2048);
    if (pressed)
        E += 2048;
    // A fast runner kicking well off his run usually errs only toward his heading, as if his
    // momentum dragged the ball along; tiredness lowers the speed at which this starts. Otherwise
    // the error goes either way.
    if (p->speed > 6400 - tired && mtRandom(4) != 0 && d8(g, p->heading) >= 32) {
        int32_t r = mtRandom(E);
        g = sideOf(g, p->heading) ? g - r : g + r;
    } else {
        g += mtRandomSigned(E);
    }
    g = static_cast<uint16_t>(g);
    // 0x19000 is 320 units squared: only with that much room is the direction handed over for a
    // safer one.
    if (actDistSqToOpponentChaser(p) >= 0x19000u)
        g = actSafeClearDir(p, g);
    return g;
}

// The clearance's length L and lift I: a kick worth less off the weak foot,
// after a bump, off a slow start or a turn, and the nearer his own goal.
void clearanceLengthAndLift(PlayerObject *p, int32_t tired, bool weak, int32_t g, int32_t &L, int32_t &I)
{
    int32_t V = mtRandom(3584) + p->kickBoost * 86 / 100;
    // F is the kick's worth in 256ths, cut step by step and then applied to both length and lift.
    // A turn of 48 since the start of the kick leaves 248.
    int32_t F = 256 - d8(p->act.ftStartFacing, g) / 6;
    if (weak)
        F -= actAbilityExtra(p, 8);
    if (p->bumped != 0)
        F -= 8 + mtRandom(16);
    // A slow start costs a flat 8 but halves the penalty for kicking off the heading: at a
    // difference of 64 the slow player loses 12 and the fast one 8.
    if (p->act.ftStartSpeed < 4352 - tired)
        F -= 8 + d8(g, p->heading) / 16;
    else
        F -= d8(g, p->heading) / 8;
    if (matchState.ballOwnerId == 0 && iabs(tI(ballObject.vertSpeed)) > 4512)
        F = F * 208 / 256;
    L = F * V / 256;
    float ownX = p->side ? 13465.0f : -13465.0f;
    int32_t G = iabs(tI(p->posX - ownX));
    // The factor is 1 / (2 * 13465), so the deduction grows with the distance from his own goal
    // line: nothing on the line, and at least 2560 at the halfway line.
    L = tI(static_cast<float>(L) - static_cast<float>(G * (5120 + mtRandom(1024))) * 0.000037133308f);
    // r trades length for height: each unit adds one to the lift and costs around 188 of length,
    // so r = 10 takes roughly 1880.
    int32_t r = mtRandom(24);
    I = F * (61 + mtRandom(12)) / 256 + r;
    L -= r * (188 + mtRandomSigned(64));
}

// The kicking motion's own clearance: the hooked and volleyed clearances
// trade length for direction or lift.
void clearanceByMotion(PlayerObject *p, int32_t tired, int32_t pressed, int32_t &K, int32_t &L, int32_t &I)
{
    uint16_t m = p->motion->motionId;
    // 0x14400 is 288 units squared. A fast start sets this flag too, even with no chaser close.
    bool chaserNear = actDistSqToOpponentChaser(p) < 0x14400u || p->act.ftStartSpeed > 6400 - tired;
    if ((m == 10 || m == 247) && chaserNear) {
        K = mtAngleTurnToward(K, p->facing, 10240 + mtRandom(4096));
        L = L * (m == 10 ? 92 : 90) / 100;
    } else if (m == 242) {
        I = I * 12 / 10;
        L = L * 75 / 100;
    } else if (m == 451 || m == 675 || m == 676) {
        // These motions replace length and lift outright, so the weak-foot, bump and turn
        // penalties worked out before no longer count; only pressure is applied again.
        L = mtRandom(6144) + p->speed * 11 / 10 + 10240;
        I = 18 + mtRandom(13);
        if (pressed) L = L * 90 / 100;
    } else if (m == 674) {
        L = mtRandom(6144) + p->speed * 12 / 10 + 11264;
        I = 20 + mtRandom(16);
        if (pressed) L = L * 90 / 100;
    } else if (m == 677 || m == 678) {
        L = mtRandom(6144) + p->speed * 12 / 10 + 9216;
        I = 20 + mtRandom(16);
        // Y grows downward, so R is positive when the ball is above the contact point. R = 40 adds
        // 20 to the lift and takes 3760 off the length; a ball below the point only loses lift.
        int32_t R = tI(matchState.contactPointY - ballObject.predY[0]);
        I += R / 2;
        if (R > 0)
            L += R * -188 / 2;
        if (pressed) L = L * 90 / 100;
    } else if (m == 969 || m == 970) {
        L = L * 92 / 100;
    }
}

// A clearance struck behind him or off the contact point loses lift and
// length and turns toward the ball's line.
void clearanceOffContact(PlayerObject *p, int32_t &K, int32_t &L, int32_t &I)
{
    if (p->act.ftClearBehind) {
        I = I * (1 + mtRandom(3)) / 10;
        L = L * 9 / 10;
    }
    // More than 32 units between the contact point and the ball counts as a poor contact.
    if (matchState.contactDistSq > 1024u) {
        int32_t Y = mtAngleTo(matchState.contactPointX, matchState.contactPointZ, ballObject.predX[0],
                              ballObject.predZ[0]);
        // The order matters: K is first held to a quarter turn around the line to the ball, then
        // to 0x3000 around the facing, so the limit by the facing has the last word.
        K = mtAngleTurnToward(K, Y, 0x4000);
        K = mtAngleTurnToward(K, p->facing, 0x3000);
        int32_t f = 192 + mtRandom(32);
        I = I * f / 288;
        L = L * f / 256;
    }
}

// The struck speed S and lift X: a miskick slices off the side of the foot,
// a clean kick keeps its tuning.
void clearanceStrike(PlayerObject *p, bool miskick, int32_t &K, int32_t L, int32_t I, int32_t &S, int32_t &X)
{
    if (miskick) {
        // Overwrites the ordinary spin that actClearanceKick has just set, so that assignment must
        // stay ahead of this call.
        ballObject.spin = -4096 - L / 8 - mtRandom(1536);
        S = L * 7 / 10;
        X = I * 7 / 8;
        int32_t toBall = mtAngleTo(p->posX, p->posZ, ballObject.predX[0], ballObject.predZ[0]);
        // The ball curls according to the side of him it lies on. Only side 1 also redraws the
        // curl and turns the kick; side 0 keeps the count drawn earlier.
        ballObject.curveSide = static_cast<uint8_t>(sideOf(toBall, p->facing));
        if (ballObject.curveSide == 1) {
            int32_t t = drawTuning(p, K);
            if (t > 128) t = 0;
            else if (t < 32) t = 32;
            ballObject.curveCount = static_cast<uint16_t>(t);
            // The extra turn shrinks as the curl count grows: 9728 at 32, 4864 at 80 and 0 at 128.
            if (t != 0)
                K += ((32 - t) * 304 / 96 + 304) * 32;
        }
    } else {
        // The tuning is held to 192 to 256 and stored back, so a clean kick keeps 75 to 100
        // percent of its length and lift: L = 20000 at 192 gives 15000.
        int32_t t = p->act.ftKickTuning;
        if (t < 192) t = 192;
        if (t > 256) t = 256;
        p->act.ftKickTuning = t;
        S = L * t / 256;
        X = I * t / 256;
    }
    // Applies to clean kicks and miskicks alike, after all factors.
    if (S < 10240) S = 10240;
    if (S > 40960) S = 40960;
}

// After the kick: the ball's state, the touch count and the chasers sent.
void clearanceFollowUp(PlayerObject *p, int32_t X)
{
    ballObject.state = 4;
    ballObject.contactSkip = 1;
    ballContactKindSet(2);
    // The count restarts at or below zero, and lower still while strikeDone is under 2.
    // actTryVolley refuses while strikeDone is at most 1 and the count has not passed 16, so this
    // start also delays the next volley.
    matchState.touchCount = static_cast<int16_t>(-mtRandom(8));
    if (matchState.strikeDone < 2)
        matchState.touchCount = static_cast<int16_t>(matchState.touchCount + mtRandom(4) - 4);
    p->ballTouchState = 3;
    if (X > 56)
        ballLandingPointPublish();
    ballPredictUntil(-640, 2);
    // In this training mode no chasers are sent and no offside is marked; only the effect cue
    // plays.
    if (mtTrainingKind0Variant1()) {
        mtEffectCue(2);
        return;
    }
    // After a high kick the players run to the reach point, after a lower one to the landing
    // point.
    if (X > 48)
        actSendChasers(p, 1, 1, actReachX(), actReachZ());
    else
        actSendChasers(p, 1, 1, static_cast<float>(matchState.landingX), static_cast<float>(matchState.landingZ));
    actOffsideMarkOnPass(p);
    mtEffectCue(2);
}

} // namespace

void actClearanceKick(PlayerObject *p)
{
    int32_t tired = 12 * p->tiredness;
    bool weak = weakerFoot(p);
    int32_t pressed = actUnderPressure(p);
    int32_t g = clearanceDirection(p, tired, weak, pressed);
    int32_t L = 0, I = 0;
    clearanceLengthAndLift(p, tired, weak, g, L, I);

    // Curl side and count are both taken from K, so the direction has to be limited to the
    // motion's window first.
    int32_t K = actClampKickDirection(p, g);
    ballObject.curveSide = static_cast<uint8_t>((p->motion->record.recordFlags & 0x2) ? p->motion->mirror
                                                                                       : sideOf(K, p->facing));
    ballObject.curveCount = static_cast<uint16_t>(drawTuning(p, K));
    // The ball is set to its predicted height before the miskick test below reads posY.
    ballObject.posY = ballObject.predY[0];

    clearanceByMotion(p, tired, pressed, K, L, I);
    // A loose ball met nearly straight ahead, either slow or crossing his run, adds his own pace
    // to the kick: speed 3000 and ball speed 4096 give 3512, just under the cap of 3584.
    if (matchState.ballOwnerId == 0 && d8(K, p->facing) <= 64 &&
        (d8(p->heading, ballObject.direction) >= 80 || ballObject.speed < 4096)) {
        int32_t bonus = p->speed + ballObject.speed / 8;
        L += bonus < 3584 ? bonus : 3584;
    }
    // Two draws must both succeed, so at ability 59 the chance is about 40 percent of 5, or 2
    // percent. Even then the ball must be over 56 units up and the chaser within 512 units and in
    // front of him.
    bool miskick = mtRandomPercent(99 - actAbility(p, 3, 21, 40)) && mtRandom(100) < 5 && ballObject.posY < -56.0f &&
                   actDistSqToOpponentChaser(p) < 0x40000u &&
                   d8(p->facing, static_cast<int32_t>(actAngleToOpponentChaser(p))) < 57;
    clearanceOffContact(p, K, L, I);
    ballObject.spin = -3072 - mtRandom(1024);
    int32_t S, X;
    clearanceStrike(p, miskick, K, L, I, S, X);
    // K may have left the 16-bit range through the additions above, so it is wrapped here.
    ballKick(p, static_cast<uint16_t>(K), S, X, 0);
    clearanceFollowUp(p, X);
}

// ---------------------------------------------------------------------------
// The dribble push.

void actDribbleKick(PlayerObject *p, int32_t a)
{
    uint16_t m = p->motion->motionId;
    if (m == 688 || (m >= 706 && m <= 708) || ballObject.contactSkip != 0)
        return;
    // Within 64 units the touch always counts; beyond that the ball has to meet his body, or
    // nothing happens.
    if (distSqI(p->posX, p->posZ, ballObject.predX[0], ballObject.predZ[0]) > 4096u &&
        ballBodyHit(p, 24, p->facing, 0, 0, 255) == 0)
        return;
    int32_t d, e = 0;
    // Motion 79 plays exactly along a with extra speed, motions 681 to 686 keep the ball's own
    // line, and the others turn from a toward the wanted way by at most 4096.
    if (m == 79) {
        d = a;
        e = 512;
    } else if ((m >= 681 && m <= 686) || m == 688) {
        d = ballObject.direction;
    } else {
        int32_t want = matchState.curDirBits != 0 ? mtPlayerFacingOctant(p) : ballObject.direction;
        d = mtAngleTurnToward(want, a, 4096);
    }
    int32_t s1 = actAbility(p, 2, 21, 40), s2 = actAbility(p, 3, 0, 40);
    // With speed 4000, runSpeed 4400, s1 = 80 and s2 = 60 the base is 4200 + 2 * 1260 = 6720: the
    // push outruns him a little, and less so with a higher s1.
    int32_t v = actKickSpeedAdjust(p, d, e + (p->speed + p->runSpeed) / 2 + (s2 - s1 + 1280) * 2);
    // The limit scales with his height, 144 units for a player of 183 cm; a ball above it gets
    // only 70 percent of the push.
    if (ballObject.posY < static_cast<float>(-144 * actHeightCm(p) / 183))
        v = v * 7 / 10;
    ballKickSpin(p, d, v, tI(ballObject.vertSpeed * -0.005319149f));
    matchState.ballOwnerId = p->id;
    ballPredictPath(24);
    // While this is non-zero a further call returns at once, so one touch cannot push the ball
    // twice.
    ballObject.contactSkip = 2;
    ballObject.spin = -3072 - mtRandom(1024);
}

namespace {

bool motionIn(uint16_t m, std::initializer_list<uint16_t> list)
{
    for (uint16_t v : list)
        if (m == v)
            return true;
    return false;
}

bool ownsBall(const PlayerObject *p) { return matchState.ballOwnerId == p->id; }

// The run-with-ball clip of the player's carry style (bits 0-1 of the
// ninth ability word).
uint16_t carryMotion(const PlayerObject *p)
{
    switch (actAbilityWord(p, 9) & 3u) {
    case 2: return MOT_ID_CARRY_STYLE_B;
    case 3: return MOT_ID_CARRY_STYLE_A;
    default: return MOT_ID_RUN_WITH_BALL;
    }
}

// From a stand, a barge or a touch clip into the run-with-ball clip.
void carryStart(PlayerObject *p, int32_t enter)
{
    MotionInstance *mi = p->motion.get();
    // The faster he moves, the later the clip is entered.
    float t = p->speed > 3072 ? 10.0f : p->speed > 1536 ? 5.0f : 0.0f;
    motStart(mi, carryMotion(p), t);
    motBlendSelf(mi, 4);
    // He is turned to the ball first, because the target point 512 units ahead is measured along
    // the new facing.
    p->heading = p->facing = p->ballAngle;
    if (enter) {
        p->ballTouchState = 0;
        p->actSub = 55;
    }
    p->targetX = p->posX + static_cast<float>(mtCosMul(p->facing, 512));
    p->targetZ = p->posZ + static_cast<float>(mtSinMul(p->facing, 512));
}

// The run-with-ball clips: the ball is pushed on along the facing (a keeper
// holding it in his hands plays it down and on).
void carryPush(PlayerObject *p, int32_t enter)
{
    MotionInstance *mi = p->motion.get();
    // A clip that already suits running with the ball is left alone; any other is swapped at its
    // current time so the stride does not restart.
    if (!motionIn(mi->motionId, {MOT_ID_ACCELERATE_ONTO_BALL, MOT_ID_TURN_TO_RECEIVE, 110, MOT_ID_RUN_CYCLE,
                                 MOT_ID_RUN_WITH_BALL, MOT_ID_CARRY_STYLE_A, MOT_ID_CARRY_STYLE_B}))
        motChangeSynced(mi, MOT_ID_RUN_WITH_BALL, mi->time);
    mtPlayerMotionFlagSet(p->id, 0);
    p->heading = p->facing;
    int32_t k = p->facing;
    // Below the speed limit the push may bend up to 2048 toward the octant he faces; at full pace
    // it goes straight along the facing.
    if (p->speed <= 6400 - 12 * p->tiredness)
        k = mtAngleTurnToward(mtPlayerFacingOctant(p), k, 2048);
    k &= 0xffff;
    int32_t s1 = actAbility(p, 2, 21, 40), s2 = actAbility(p, 3, 0, 40);
    // The same base as in actDribbleKick at 80 percent: 6720 becomes 5376.
    int32_t v = ((p->speed + p->runSpeed) / 2 + 2 * (1280 - s1 + s2)) * 8 / 10;
    int32_t l = actKickSpeedAdjust(p, k, v);
    if (distSqI(p->posX, p->posZ, ballObject.posX, ballObject.posZ) < 4096u)
        l += 1024;
    // Only the holder actually plays the ball. Anyone else just gets the clip and the wait, and
    // the ownership set here decides the sub-state below.
    if (matchState.ballHolderId == p->id) {
        ballKickSpin(p, k, l, tI(ballObject.vertSpeed * -0.0013297872f));
        matchState.ballOwnerId = p->id;
        ballObject.touchLock = 6;
        matchState.touchCount = 0;
    }
    p->waitFrames = 5;
    if (!enter)
        return;
    if (!ownsBall(p)) {
        p->actSub = 0;
    } else if (mi->motionId == MOT_ID_ACCELERATE_ONTO_BALL) {
        actTrickInputReset(p);
        p->act.shotMemoryFrames = 0;
        p->actSub = 64;
    } else {
        p->actSub = 18;
    }
}

}  // namespace

void actKeeperHoldStep(PlayerObject *p, int32_t enter)
{
    MotionInstance *mi = p->motion.get();
    if (enter) {
        p->actState = ACT_ST_FREE_RUN;
        // A slow entry is put into the step-back clip first; the motion id is read only
        // afterwards, so the branches below judge the new clip.
        if (mi->motionId != MOT_ID_RUN_WITH_BALL && p->speed < 1024) {
            motStart(mi, MOT_ID_STEP_BACK, 0.0f);
            motBlendSelf(mi, 4);
        }
    }
    uint16_t m = mi->motionId;
    if (m == 53) {
        motStart(mi, MOT_ID_RUN_WITH_BALL, 10.0f);
        // Clip 53 goes over to the opposite foot, hence the flipped mirror flag.
        mi->mirror ^= 1;
        motBlendSelf(mi, 6);
        if (enter) {
            if (ownsBall(p)) {
                p->ballTouchState = 0;
                p->actSub = 55;
            } else {
                p->actSub = 0;
            }
        }
        return;
    }
    if (motionIn(m, {0, 103, MOT_ID_STEP_BACK, MOT_ID_STAND, 689})) {
        carryStart(p, enter);
        return;
    }
    carryPush(p, enter);
}

// ---------------------------------------------------------------------------
// After a touch.

void actReleaseAfterTouch(PlayerObject *p)
{
    p->act.power = 0;
    // Meeting a pass and striking keep whatever state is already pending.
    if (p->actState != ACT_ST_MEET_PASS && p->actState != ACT_ST_STRIKE)
        p->actPending = ACT_NO_STATE;
    p->act.shotMemoryFrames = (matchState.curDirBits != 0 && (p->inputHeld & ACT_IN_MOD_B)) ? 8 : 0;
    // The id test stops a player with id 0 from matching a ball that nobody holds.
    if (matchState.ballHolderId == p->id && p->id != 0) {
        ballObject.state = 0;
        ballPredictPath(24);
        ballObject.touchLock = 2;
    }
}

void actSetPendingAfterTouch(PlayerObject *p)
{
    switch (p->actState) {
    case ACT_ST_DRIBBLE: case ACT_ST_MEET_PASS: case ACT_ST_STRIKE: case ACT_ST_LOOSE_BALL:
        // A state already waiting is kept, and in that case power and the ball are left alone too.
        if (p->actPending == ACT_NO_STATE)
            actReleaseAfterTouch(p);
        break;
    case ACT_ST_CROSS: case ACT_ST_FIRST_TIME: case ACT_ST_KEEPER_FIRST_TIME:
        p->act.power = 0;
        p->actPending = p->actState;
        break;
    // Unlike the group above, these keep the power already gathered.
    case ACT_ST_SHOOT: case ACT_ST_KICK: case ACT_ST_LOFT: case ACT_ST_PASS:
        p->actPending = p->actState;
        break;
    case ACT_ST_HEADER:
        p->act.power = 0;
        // Beyond 4096 into the attacked half, the place taken to its fraction.
        p->actPending = (p->side ? -p->posX : p->posX) > 4096.0f ? ACT_ST_CROSS : ACT_ST_FIRST_TIME;
        break;
    default:
        p->act.power = 0;
        p->actPending = ACT_NO_STATE;
        actReleaseAfterTouch(p);
        break;
    }
}

void actKeeperTakeBall(PlayerObject *p)
{
    // In these phases nothing is recorded and the ball does not change hands.
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE);
    if (phase == MT_PHASE_CORNER || phase == MT_PHASE_GOAL || phase == MT_PHASE_GOAL_KICK)
        return;
    ballTouchRecord(p->id);
    matchState.catchingKeeper = p->id;
    matchState.ballHolderId = p->id;
    ballObject.state = 3;
}

int32_t actSettleAfterMotion(PlayerObject *p)
{
    MotionInstance *m = p->motion.get();
    if (!motIsFinished(m))
        return 0;
    // Returns 1 only on the step where the clip ends. If the chained clip is a stand he is stopped
    // as well; otherwise he settles with his speed kept.
    motChainNextBlend(m);
    if (m->motionId != 0 && m->motionId != MOT_ID_STAND) {
        p->actSub = 16;
    } else {
        p->speed = 0;
        p->actSub = 0;
    }
    p->actState = ACT_ST_SETTLE;
    return 1;
}

void actEndIntoRun(PlayerObject *p, int32_t phase)
{
    MotionInstance *m = p->motion.get();
    p->act.steerDir = p->facing;
    p->heading = p->facing;
    if (p->actPending == ACT_NO_STATE) {
        // With no direction held, motion 756 ends in a stand instead of a run.
        if (matchState.curDirBits == 0 && m->motionId == 756) {
            motStart(m, MOT_ID_REST, 0.0f);
            motBlendSelf(m, 6);
            p->actState = ACT_ST_STAND;
            p->actSub = 0;
            return;
        }
        motStartAtPhase(m, MOT_ID_RUN_WITH_BALL, phase);
        p->waitFrames = 3;
        p->actState = ACT_ST_FREE_RUN;
        // Sub-state 18, which carryPush also uses for an owner, is only for the last toucher.
        p->actSub = matchState.lastTouchers[0] == p->id ? 18 : 0;
    } else {
        motStartAtPhase(m, MOT_ID_RUN_WITH_BALL, phase);
        actResumePendingState(p);
    }
    motBlendSelf(m, 6);
}

// ---------------------------------------------------------------------------
// The lift of a dribble touch.

int32_t actTouchLift(PlayerObject *p)
{
    const BallObject &b = ballObject;
    uint16_t m = p->motion->motionId;
    int32_t push = actAbility(p, 5, 14, 40);
    int32_t lift;
    // For these motions the lift comes from the ball's height: predY = -160 with k = 16 gives -10
    // - 4 = -14.
    if (isIn(m, {63, 75, 76, 87})) {
        // A rising ball the player fails to calm keeps part of its rise,
        // beyond the usual bounds.
        if (b.vertSpeed < 0.0f && !mtRandomPercent(static_cast<int16_t>(actAbility(p, 2, 21, 40))))
            return mtRandom(tI(b.vertSpeed * 0.0037234044f));
        int32_t k = 16 - mtRandom(push / 12);
        lift = tI(b.predY[0] / static_cast<float>(k) - 4.0f);
    } else {
        bool owner = matchState.ballOwnerId == p->id;
        // An owner never fails the control draw; others succeed with their ability as the
        // percentage.
        bool good = owner || mtRandomPercent(static_cast<int16_t>(push));
        if (!good) {
            // A failed touch answers the ball's vertical speed twice as strongly as a good one: at
            // 4000 the lift is -8 here and -3 in the last branch.
            lift = tI(2.0f - b.vertSpeed * 0.0026595744f);
        } else if (b.predY[0] < static_cast<float>(-48 * actHeightCm(p) / 183)) {
            int32_t k = 16 - mtRandom(push / 12);
            lift = tI(-2.0f - b.predY[0] / static_cast<float>(k));
        } else {
            lift = tI(2.0f - b.vertSpeed * 0.0013297872f);
        }
        // A ball that is not his gains lift with the angle between its path and his facing, 4 at a
        // difference of 64.
        if (!owner)
            lift += d8(p->facing, b.direction) / 16;
    }
    return lift < -24 ? -24 : lift > 24 ? 24 : lift;
}

// ---------------------------------------------------------------------------
// The volley choice.

int32_t actPickVolleyMotion(PlayerObject *p, int32_t n)
{
    uint16_t best = 0;
    int32_t bestD = 0;
    for (uint16_t m : {674, 678, 677}) {
        // Each probe overwrites matchState.contactPointY, so after the loop it holds the height of
        // 677, the last one tried, whichever motion is returned. On a tie the earlier motion wins.
        mtMotionContactHeight(p, m, 0);
        int32_t d = iabs(tI(static_cast<float>(tI(matchState.contactPointY)) - ballObject.predY[n]));
        if (best == 0 || d < bestD) {
            best = m;
            bestD = d;
        }
    }
    return best;
}

namespace {

// Whether the point l (toward frame g) points into the player's own goal
// while he stands within 6144 of it.
bool volleyTowardOwnGoal(const PlayerObject *p, int32_t l)
{
    if (actDistSqToOwnGoal(p) >= 0x2400000u)
        return false;
    float gx = static_cast<float>(-13465 * (p->side ? -1 : 1));
    int32_t u = mtAngleTo(p->posX, p->posZ, gx, 0.0f);
    int32_t u1 = mtAngleTo(p->posX, p->posZ, gx, 1024.0f);
    return d8(u, l) <= d8(u, u1);
}

} // namespace

int32_t actTryVolley(PlayerObject *p, int32_t, int32_t a, int32_t b, int32_t force)
{
    const BallObject &ball = ballObject;
    int32_t t = 12 * p->tiredness;
    if (matchState.strikeDone <= 1 && matchState.touchCount <= 16)
        return 0;
    if (ball.speed < 4352 - t && d8(a, ball.direction) >= 72)
        return 0;
    float M = actContactRate(p);
    // Three attempts, with contact on clip frame 6, 8 or 10 and the clip entered at frame 4, 2 or
    // 0. A continue moves on to the later contact; a return gives up the volley altogether.
    for (int32_t i = 6, e = 4; i <= 10; i += 2, e -= 2) {
        int32_t g = actMotionFrames(static_cast<float>(i), M);
        // Frame g + 1 is read as well, so g has to stop one short of the last prediction.
        if (g > BALL_PRED_FRAMES - 2)
            g = BALL_PRED_FRAMES - 2;
        int32_t l = mtAngleTo(p->posX, p->posZ, ball.predX[g], ball.predZ[g]);
        int32_t l1 = mtAngleTo(p->posX, p->posZ, ball.predX[g + 1], ball.predZ[g + 1]);
        if (ball.predY[g] < -384.0f || volleyTowardOwnGoal(p, l))
            continue;
        int32_t x = d8(l, p->facing);
        // A fast runner needs the ball within 16 of his facing, and from 8 on he also passes if it
        // is still swinging in toward his facing. A slower one may be up to 32 off.
        bool wide = p->speed > 5888 - t ? (x >= 16 || (x >= 8 && x > d8(l1, p->facing))) : x >= 32;
        if (wide || actBallBlocked(p, 1))
            continue;
        float gx = ball.predX[g], gz = ball.predZ[g];
        uint32_t w = actNearestOpponentDistSqAt(p, gx, gz);
        // Zero stands for immediate pressure: it skips the plenty-of-room exit just below and
        // satisfies the pressure test further down.
        if (actBallComesToFeet(p, a, g))
            w = 0;
        // With every opponent over 512 units from the meeting point and the player nearer to it
        // than they are, there is no need to hurry a volley.
        if (w > 0x40000u && distSqI(p->posX, p->posZ, gx, gz) < w)
            return 0;
        if (actBallPointContested(p, g, 0x9000))
            return 0;
        // Unless forced, a ball more than 64 units above the contact height of 677 is left for a
        // later attempt.
        if (!force) {
            mtMotionContactHeight(p, 677, 0);
            if (matchState.contactPointY - 64.0f > ball.predY[g])
                continue;
        }
        uint16_t E = static_cast<uint16_t>(actPickVolleyMotion(p, g));
        if (E == 674)
            continue;
        int32_t f = static_cast<int32_t>((actAbilityWord(p, 7) >> 21) & 1u);
        // A target well off the line to the ball needs a turning volley. The side of the target
        // sets the mirror, and the facing aimed for is moved from the ball's line by the turn the
        // clip makes before contact.
        if (d8(l, b) >= 32) {
            f = sideOf(b, l);
            E = E == 678 ? 451 : 953;
            int32_t turn = actTurnToContact(E, 45);
            l = f == 1 ? l + turn : l - turn;
        }
        if (!actPlanContactMotion(p, E, f, e, g, static_cast<uint16_t>(l), p->speed * 95 / 100, M))
            continue;
        // The speed he may carry into the volley, between 3072 and 6912 less fatigue.
        int32_t H = p->speed < 6912 - t ? p->speed : 6912 - t;
        if (H < 3072)
            H = 3072;
        // Read right after actPlanContactMotion, whose successful plan it belongs to.
        int32_t ps = matchState.planSpeed;
        if (ps > 0x3000 || (d8(l, ball.direction) >= 64 && ps > H))
            continue;
        bool fastCross = ball.predSpeed[g] >= 0x2000 && matchState.ballOwnerId != p->id && d8(a, ball.direction) > 32;
        // A plan needing more than H is accepted only for a fast ball crossing from somebody else
        // or with an opponent within 224 units.
        if (!(fastCross || w <= 0xC400u || ps <= H))
            continue;
        MotionInstance *mi = p->motion.get();
        motStart(mi, E, static_cast<float>(e));
        mi->rate = actFramesToContactPer(p, g);
        mi->mirror = static_cast<uint8_t>(f);
        actAimContactAtBall(p, static_cast<uint16_t>(l), 0, g, 0);
        // Speeds are only ever lowered to H; a slower player is not sped up.
        if (p->speed > H)
            p->speed = H;
        if (p->motionSpeed > H)
            p->motionSpeed = H;
        p->targetFacing = static_cast<uint16_t>(l);
        // The turn is divided over the g frames left, so that he faces l when the ball arrives.
        p->turnStep = static_cast<uint16_t>(actHeadingDiffDiv(p, static_cast<uint16_t>(l), g));
        motBlendSelf(mi, 6);
        return 1;
    }
    return 0;
}
