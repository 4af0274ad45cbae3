// The chaser update of the team step: each side's first and second man to
// the ball, by the rule that fits the ball (owned, in flight, loose with or
// without a landing point), the defending chaser choice while the other
// team owns the ball, the chase grades that keep defenders on their men,
// and the two tests that hand the first chaser's role on and let a second
// man press.
#include <climits>
#include <cmath>
#include <cstdlib>

#include "prg/ai/ai_local.h"
#include "prg/ai/counts.h"
#include "prg/match/act/act_orders.h"
#include "prg/ai/team/nearest.h"
#include "prg/ai/team/team.h"
#include "prg/ai/zones.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/points.h"
#include "prg/match/core/match.h"
#include "prg/match/people/pads.h"
#include "prg/match/services/svc_ai_support.h"

static const uint8_t kNone = MT_NO_ACTOR;

// A man with cpuCapable 1 does not count as led, whatever his pad level says.
bool aiPadLed(const PlayerObject *p) { return aiPadSlotLevel(p) == 1 && p->cpuCapable != 1; }

bool aiPadHoldRunning(const PlayerObject *p)
{
    if (p->cpuCapable == 0)
        return false;
    // The first slot that names him decides, and a man whom no slot names has no hold running.
    for (const PadSlot &slot : mtPadSlots)
        if (slot.actor == p->id)
            return slot.switchHold != 0;
    return false;
}

static bool active(const PlayerObject *p) { return aiMotionLive(p); }
static bool training() { return gameSettings.matchType == 5; }
static int32_t sideSignOf(int32_t side) { return side ? -1 : 1; }
static PlayerObject *actor(uint8_t id) { return aiPlayerOr1(id); }
static int64_t distSq(float ax, float az, float bx, float bz)
{
    // Coordinates are cut to whole numbers before squaring, and the 64-bit result leaves room for
    // the weights added later.
    return mtDistSq(static_cast<int32_t>(ax), static_cast<int32_t>(az), static_cast<int32_t>(bx),
                    static_cast<int32_t>(bz));
}
static int32_t ownGoalAngleFromBall(int32_t side)
{
    // The minus sign picks the goal his side defends, at the far end from the one it attacks.
    return mtAngleTo(ballObject.posX, ballObject.posZ, -13465.0f * static_cast<float>(sideSignOf(side)), 0.0f);
}
static int32_t teamOfSide(int32_t side) { return aiTeam(&motPlayers[aiFirstIdOfSide(side)]); }
// The flag is kept by team and not by side, so the side is first turned into its team.
static int32_t outOfPossession(int32_t side) { return matchState.sideDefending[teamOfSide(side)]; }

// The state-255 rule of training over the ten outfield players.
static bool outOfDrill(int32_t firstId, const PlayerObject *p)
{
    if (!training() || p->actState != ACT_ST_OFF_PITCH)
        return false;
    // A man off the pitch is left out only while some active teammate is still on it; if all are
    // off, nobody is excluded and the search keeps its candidates.
    for (int id = firstId; id < firstId + 10; id++)
        if (active(&motPlayers[id]) && motPlayers[id].actState != ACT_ST_OFF_PITCH)
            return true;
    return false;
}

static void chasersWrite(int32_t side, uint8_t first, uint8_t second)
{
    // Slot 0 is the first chaser and slot 1 the second; each is stored only when it changes.
    uint8_t *c = matchState.padFocusId[side];
    if (c[0] != first)
        c[0] = first;
    if (c[1] != second)
        c[1] = second;
}

// ---------------------------------------------------------------------------
// Chase grades.

static uint8_t marked(const PlayerObject *p) { return p->aiPartnerId; }
// The bound keeps ids above 22, which name no player here, from reading past the roles.
static int32_t roleOf(uint8_t id) { return id <= 22 ? aiScratch.teamRole[id] : 0; }
static bool isSupportRunner12(uint8_t id)
{
    // An id of 0 means no partner and must not match a runner slot that is itself 0.
    return id && (id == aiScratch.supportRunner1 || id == aiScratch.supportRunner2);
}

static bool threat(const PlayerObject *p)
{
    bool alert = aiScratch.alertLatch || aiScratch.alertCount || cpuSides.holderUnpressed[aiSide(p)];
    return alert && cpuPlayInOwnHalf(p);
}

static bool outnumbered(const PlayerObject *p)
{
    int32_t side = aiSide(p), other = 1 - side, att = 0, def = 0;
    int32_t of = aiFirstIdOfSide(other), mf = aiFirstIdOfSide(side);
    // Opponents with a role of 3 or more count as attackers, with no test for being active.
    for (int id = of; id < of + 11; id++)
        att += aiScratch.teamRole[id] >= 3 ? 1 : 0;
    float s = aiSign(p);
    for (int id = mf + 1; id < mf + 11; id++) {
        const PlayerObject *q = &motPlayers[id];
        // Defenders are active outfield men nearer their own goal than the ball; the first chaser
        // is not counted, as he is busy with the ball.
        if (id != aiNearestToBall(side) && active(q) && s * q->posX < s * ballObject.posX)
            def++;
    }
    // Equal numbers count as outnumbered: two against two is already true.
    return att >= def;
}

static bool ballNear(const PlayerObject *p, int32_t band)
{
    int32_t side = aiSide(p);
    bool alert = cpuSides.holderUnpressed[side] || (aiScratch.alertLatch && band >= 3);
    float s = aiSign(p);
    // The ball may be at most 512 ahead of the first chaser. With sign 1 and the chaser at -3000,
    // x must be below -2488.
    return alert && s * ballObject.posX < s * actor(aiNearestToBall(side))->posX + 512.0f;
}

static int32_t gradeMode0(const PlayerObject *p, int32_t band)
{
    // A partner id of 0 means he marks nobody.
    uint8_t f = p->outfield, m = marked(p);
    uint8_t oppFirst = aiNearestToBall(1 - aiSide(p));
    switch (band) {
    case 0:
    case 1:
        if (f >= 1 && f <= 9)
            return m == 0 || m == oppFirst ? 1 : 0;
        if (f >= 22) {
            int32_t ax = aiAbsTrunc(p->posX);
            return ax > 1536 && ax < 2048 ? 0 : 3;
        }
        return 3;
    case 2:
        if (f >= 22 && f <= 26)
            return 1;
        if (f >= 27)
            return 0;
        if (f >= 1 && f <= 9)
            return 1;
        if (f >= 10 && f <= 14 && m)
            return roleOf(m) == 3 || isSupportRunner12(m) ? 0 : 1;
        return 3;
    case 3:
        // Men who mark are held to their mark here; for codes 8 to 14 that is lifted under threat,
        // when the ball matters more.
        if (m && (f < 8 || (f < 15 && !threat(p))))
            return m == oppFirst ? 1 : 0;
        return 3;
    default: return 3;
    }
}

static int32_t gradeMode1(const PlayerObject *p, int32_t band)
{
    // Grade 3 costs nothing in gradeAdd; it is lowered only for a man whom a fast or alarming ball
    // has passed by more than 256 on the way to his goal.
    int32_t r = 3;
    float s = aiSign(p);
    uint8_t f = p->outfield;
    if ((ballObject.speed > 4096 || aiScratch.alertCount) && s * ballObject.posX + 256.0f < s * p->posX) {
        switch (band) {
        case 0:
        case 1: r = f < 22 ? 0 : f <= 26 ? 1 : (s * ballObject.posX < 0.0f ? 0 : 1); break;
        case 2: r = 1; break;
        case 3: r = cpuSides.holderUnpressed[aiSide(p)] == 0 ? 2 : 1; break;
        default: r = 2; break;
        }
    }
    if (cpuPlayInOwnHalf(p) && f >= 27 && mtAiSup.positionClassOrTactic(p, 1) != 0)
        r += 16;
    return r;
}

// Only a man with code 22 or more who is not a chaser pays the small cost of grade 2.
static int32_t gradeFinal(const PlayerObject *p, bool chaser) { return !chaser && p->outfield >= 22 ? 2 : 3; }

static int32_t gradeMode2(const PlayerObject *p, int32_t band)
{
    int32_t side = aiSide(p);
    float s = aiSign(p);
    uint8_t f = p->outfield, m = marked(p);
    const PlayerObject *mp = actor(m);
    const PlayerObject *oppFirst = actor(aiNearestToBall(1 - side));
    bool chaser = p->id == aiNearestToBall(side) || p->id == aiSecondToBall(side);
    int32_t toGoal = ownGoalAngleFromBall(side);
    // A man marking a role 3 opponent is kept on him, unless he is the second chaser himself or
    // the band is 5.
    if (m && band != 5 && p->id != aiSecondToBall(side) && roleOf(m) == 3) {
        if (band == 4 && mtAngleDiff8(oppFirst->facing, toGoal) > 24 && aiAbsTrunc(ballObject.posX) < 9241)
            return 0;
        // In band 4 the opposing first chaser is compared with the ball, elsewhere the marked man.
        // If that man is nearer the goal than the ball, leaving the mark gets the heaviest cost.
        const PlayerObject *c = band == 4 ? oppFirst : mp;
        if (s * c->posX < s * ballObject.posX)
            return 0;
    }
    bool unpressed = cpuSides.holderUnpressed[side] != 0;
    switch (band) {
    case 0:
    case 1:
        // Codes 8 to 21 get no grade from these two tests and fall through to the marking tests of
        // band 2, then to those of band 3.
        if (f >= 27)
            return 1;
        if ((f >= 22 && f <= 26) || f < 8)
            return 2;
        [[fallthrough]];
    case 2:
        if (band <= 2 && m && !unpressed && !aiScratch.alertLatch) {
            if (roleOf(m) == 3)
                return 1;
            if (isSupportRunner12(m))
                return 2;
        }
        [[fallthrough]];
    case 3:
        if (f >= 27)
            return 2;
        // The mark weighs again when his side is outnumbered with the ball not near the chaser, or
        // when his mark mode is 3.
        if (((!ballNear(p, band) && outnumbered(p)) || p->ai.markMode == 3) && m) {
            if (roleOf(m) == 3)
                return 1;
            if (isSupportRunner12(m))
                return 2;
        }
        if (threat(p) || aiScratch.ballBehindChasers)
            return 3;
        // Grade 4 adds nothing in chooseSecondDefender, just like 3.
        return chaser ? 4 : gradeFinal(p, chaser);
    case 4: {
        if (m) {
            int64_t k = distSq(ballObject.posX, ballObject.posZ, -13465.0f * s, 0.0f);
            // The line he may not be ahead of shifts with width. With sign 1, the ball at x -10000
            // and z 3200 and him at z 0, it is -10000 + 200 + 512 - 200 = -9488.
            float lead = s * ballObject.posX + std::abs(ballObject.posZ) / 16.0f + 512.0f -
                         std::abs(p->posZ - ballObject.posZ) / 16.0f;
            if (roleOf(m) == 3 || (k < p->ownGoalDistSq && k < p->ballDistSq) || s * p->posX > lead) {
                if (!unpressed)
                    return 1;
                // With the ball moving within 32 of the goal's direction he is held to his man by
                // grade 0, otherwise by 1.
                return mtAngleDiff8(ballObject.direction, toGoal) <= 32 ? 0 : 1;
            }
        }
        if (f <= 7 && aiAbsTrunc(ballObject.posZ) > 5160)
            return 1;
        return gradeFinal(p, chaser);
    }
    default:
        // Near either goal line at entry 8 he pays nothing, whatever his code.
        if (aiAbsTrunc(ballObject.predX[8]) > 8217)
            return 3;
        return gradeFinal(p, chaser);
    }
}

static int32_t gradeMode3(const PlayerObject *p, int32_t band)
{
    uint8_t f = p->outfield;
    // In band 4 only codes up to 7 pay, and only with the ball wider than 4648.
    if (band == 4)
        return f > 7 || aiAbsTrunc(ballObject.posZ) <= 4648 ? 3 : 0;
    int32_t code = mtAiSup.positionCode(p);
    // The codes 0, 3 and 7 cost him by how deep play is; 1, 2 and 8 cost nothing; what other codes
    // cost depends on the range his outfield code is in.
    bool central = code == 0 || code == 3 || code == 7;
    bool free = code == 1 || code == 2 || code == 8;
    if (f >= 20 && f <= 21) {
        if (central)
            return cpuPlayInDefenceBand2(p) ? 2 : 3;
        return free ? 3 : (cpuPlayInDefenceBand1(p) ? 2 : 3);
    }
    if (f >= 22 && f <= 26) {
        if (central)
            return cpuPlayInDefenceBand1(p) ? 2 : 3;
        return free ? 3 : 1;
    }
    if (f >= 27 && f <= 33) {
        if (central)
            return cpuPlayInOwnHalf(p) ? 2 : 3;
        return free ? 3 : 1;
    }
    return 3;
}

int32_t aiChaseGrade(const PlayerObject *player, int32_t mode)
{
    // The band is taken for the player himself. A lower grade means a higher cost in the choosers,
    // and modes other than 0 to 2 go to mode 3.
    int32_t band = cpuPlayDepthBand(player->id);
    switch (mode) {
    case 0: return gradeMode0(player, band);
    case 1: return gradeMode1(player, band);
    case 2: return gradeMode2(player, band);
    default: return gradeMode3(player, band);
    }
}

// ---------------------------------------------------------------------------
// Hand-over and press entry.

static int32_t topSpeed(const PlayerObject *p) { return 6400 - 12 * p->tiredness; }

// Cover counted near the ball: the covering half-width widens by one unit
// for every eight of the ball's x (measured with its sign).
static int32_t coverCount(const PlayerObject *p, float l, float h)
{
    float s = aiSign(p);
    // With l and h 200 apart and the ball at x -8000, the half-width is 400 + 2048 - 1000 = 1448.
    float w = 2.0f * std::abs(l - h) + 2048.0f + ballObject.posX / 8.0f;
    int32_t first = aiFirstIdOfSide(aiSide(p)), n = 0;
    for (int id = first + 1; id < first + 11; id++) {
        const PlayerObject *q = &motPlayers[id];
        if (q == p || !active(q))
            continue;
        // He also counts when up to 512 ahead of the ball, so men almost level still serve as
        // cover.
        if (std::abs(ballObject.posZ - q->posZ) <= w && s * q->posX <= s * ballObject.posX + 512.0f)
            n++;
    }
    return n;
}

void aiChaserSwapTest(PlayerObject *p)
{
    uint8_t oid = matchState.ballOwnerId;
    // Only ids 1 to 22 are real owners; the check comes before the id is used as an index.
    if (oid == 0 || oid > 22)
        return;
    const PlayerObject *o = &motPlayers[oid];
    float s = aiSign(p);
    bool f = cpuSides.holderUnpressed[aiSide(o)] != 0 || (aiScratch.alertLatch && o->speed > topSpeed(p));
    // Both men are compared where they will be in 32 steps, so a chaser who is being outrun shows
    // as beaten early.
    float h = o->posX + 32.0f * o->velX, l = p->posX + 32.0f * p->velX;
    // He keeps the role while he is on the goal side, up to 256 past the owner, and nearer the
    // middle than the ball, unless the owner is unpressed or too fast for him.
    if (!f && std::abs(ballObject.posZ) > std::abs(p->posZ) && s * l < s * h + 256.0f)
        return;
    int32_t b = cpuPlayDepthBand(p->id);
    if (b < 1 || b > 5)
        return;
    if (b >= 4 && std::abs(h) > 9241.0f && std::abs(l) > 8729.0f)
        return;
    // P's angle to O as perception last cached it, like the other per-actor reads.
    int32_t toO = p->playerAngle[o->id];
    // The owner faces where he means to go and also away from the chaser, so the chaser is running
    // behind him.
    bool g = mtAngleDiff8(o->facing, o->aimDir) < 48 && mtAngleDiff8(o->facing, toO) < 48;
    if (aiScratch.alertLatch) {
        // Under the alert latch a chaser who is far off and moving away from the ball's direction
        // is enough. The squared limits are those of 1536, 768, 2304 and 1024.
        int32_t dd = mtAngleDiff8(p->ballAngle, p->aimDir);
        uint32_t bd = p->ballDistSq;
        if (b == 5 && ((bd > 2359296u && dd > 32) || (bd > 589824u && dd > 64)))
            g = true;
        if (bd > 5308416u && dd > 72)
            g = true;
        if (p->outfield >= 27 && bd > 1048576u && s * l - 256.0f > s * h)
            g = true;
    }
    if (!g)
        return;
    int32_t a = coverCount(p, l, h);
    // Early in the spell one covering man is discounted, so the role is handed on less readily.
    if (aiScratch.tacticsTicks < 16 && a != 0)
        a -= 1;
    // The deeper bands ask for less cover: three men in band 1, two in band 2, one from 3 on. In
    // band 2 at tick 10, two men count as one and the swap does not come.
    bool raise = (b == 1 && a >= 3) || (b == 2 && a >= 2) || ((b == 3 || b == 5) && a >= 1) ||
                 (b == 4 && a >= 1 && o->attackGoalDistSq < p->ownGoalDistSq);
    if (raise)
        aiScratch.chaserSwapPending = 1;
}

int32_t aiPressEntryTest(PlayerObject *p)
{
    float s = aiSign(p);
    int32_t side = aiSide(p);
    // With the ball expected in the half his side attacks there is no second presser.
    if (s * aiScratch.ballExpectX > 0.0f)
        return 0;
    int32_t band = cpuPlayDepthBand(p->id);
    // These refusals spare a man already in behaviour 41, so a ball that comes loose does not end
    // his press by itself.
    if (p->aiBehaviour != 41 && matchState.ballOwnerId == 0) {
        if (ballObject.contactKind == 2 || ballObject.contactKind == 3)
            return 0;
        if (band == 4 && std::fabs(ballObject.posZ) > 5160.0f)
            return 0;
    }
    if (p->cpuCapable == 1 && matchSetup.cpuLevel <= 1)
        return 0;
    if (!cpuPlayInOwnHalf(p))
        return 0;
    uint8_t oppUnpressed = cpuSides.holderUnpressed[1 - side];
    if (band <= 1)
        return 0;
    if (band == 5)
        return 1;
    if (band == 4) {
        const PlayerObject *k = &motPlayers[aiFirstIdOfSide(side)];
        // Both counts use the same cone and differ only in the last argument. Equal numbers
        // refuse: two opponents and two of his own give 0.
        int32_t opp = cpuCountPlayersInCone(k, k->attackGoalAngle, 24, 37748736u, 0);
        int32_t own = cpuCountPlayersInCone(k, k->attackGoalAngle, 24, 37748736u, 2);
        if (opp >= own)
            return 0;
        // A man already out of the plain run is let go on, so that the wide-ball test does not cut
        // off a challenge.
        if (p->actState != ACT_ST_RUN_TO_TARGET)
            return 1;
        if (std::fabs(ballObject.posZ) > 5160.0f && oppUnpressed == 0)
            return 0;
    }
    if (p->actState != ACT_ST_RUN_TO_TARGET || oppUnpressed || (aiScratch.alertLatch && band >= 3))
        return 1;
    if (p->aiBehaviour == 39)
        return p->aiPartnerId == aiNearestToBall(side) ? 1 : 0;
    return aiScratch.markSituation == 2 ? 1 : 0;
}

// ---------------------------------------------------------------------------
// The defending chaser choice.

static int64_t gradeAdd(int32_t g, int64_t a0, int64_t a1, int64_t a2)
{
    // Masking drops the flag of 16, so 17 costs the same as 1; grades of 3 and more cost nothing.
    g &= 15;
    return g == 0 ? a0 : g == 1 ? a1 : g == 2 ? a2 : 0;
}

// The first chaser: the nearest by distance to the ball, weighed by the
// ball's width, his chase grade and whether he chases already.
static uint8_t chooseFirstDefender(int32_t firstId, int32_t side, uint8_t curFirst, uint8_t curSecond, bool swap,
                                   const PlayerObject *owner)
{
    uint8_t first = kNone;
    int64_t best = LLONG_MAX;
    for (int id = firstId; id < firstId + 10; id++) {
        PlayerObject *p = &motPlayers[id];
        if (!active(p) || outOfDrill(firstId, p))
            continue;
        int64_t w = p->ballDist;
        if (aiPadLed(p)) {
            // Dividing by 256 puts a led man ahead of nearly anybody, and he skips the state, swap
            // and grade tests below.
            w /= 256;
        } else {
            uint8_t st = p->actState;
            if (st == ACT_ST_KNOCKED || st == ACT_ST_DOWN || st == ACT_ST_TACKLED || st == ACT_ST_SETTLE ||
                st == ACT_ST_INJURED)
                continue;
            // On a swap the present first is out and the second is set back by 1536, so a third
            // man can win the role.
            if (swap && id == curFirst)
                continue;
            if (swap && id == curSecond)
                w += 1536;
            w += static_cast<int64_t>(std::abs(ballObject.posZ - p->posZ) / 2.0f);
            w += gradeAdd(aiChaseGrade(p, 1), 8192, 3072, 1536);
            if (id == curFirst) {
                // The present first is favoured so that the role does not change hands on small
                // differences: 2400 falls to 800, and to 200 if he is also nearer the ball than
                // the owner.
                if (aiDeepCoverCheck(p) != 1)
                    w /= 3;
                if (p->ballDist < owner->ballDist)
                    w /= 4;
            } else if (matchSetup.cpuLevel >= 2 && cpuSides.holderUnpressed[side] == 0) {
                int32_t g = aiChaseGrade(p, 0);
                // On a swap the marking grades weigh far less, 1024 against 8192, so that markers
                // are free to take over.
                w += swap ? gradeAdd(g, 1024, 512, 256) : gradeAdd(g, 8192, 3072, 1536);
            }
        }
        // The strict test leaves a tie to the lower id; a value must be smaller to win.
        if (w < best) {
            best = w;
            first = static_cast<uint8_t>(id);
        }
    }
    return first;
}

// The second chaser: near the ball and on the line to his own goal, keeping
// the old one in a tie.
static uint8_t chooseSecondDefender(int32_t firstId, uint8_t first, uint8_t curSecond, int32_t band, int32_t toGoal,
                                    bool keepSecond)
{
    uint8_t second = kNone;
    int64_t bestV = LLONG_MAX;
    for (int id = firstId; id < firstId + 10; id++) {
        PlayerObject *p = &motPlayers[id];
        if (id == first || !active(p) || outOfDrill(firstId, p))
            continue;
        uint8_t st = p->actState;
        int64_t r = p->ballDist;
        // Men sliding or on the ground are not excluded as for the first chaser, only set back by
        // 8192, so they can still be taken when nobody better is there.
        if (st == ACT_ST_SLIDE || st == ACT_ST_KNOCKED || st == ACT_ST_DOWN || st == ACT_ST_TACKLED ||
            st == ACT_ST_SETTLE || st == ACT_ST_SLIDE_AT_CHASER || st == ACT_ST_SLIDE_REACH || st == ACT_ST_INJURED)
            r += 8192;
        // The angle at the ball between his own goal and the man: 0 means he stands right on the
        // line to goal.
        int32_t ang = mtAngleDiff8(toGoal, mtAngleTo(ballObject.posX, ballObject.posZ, p->posX, p->posZ));
        int32_t g = aiChaseGrade(p, 2);
        int64_t v = g == 0 ? r + 8192 : g == 1 ? r + 3072 : g == 2 ? r + 1536 : r;
        if (g == 3 && band == 5)
            v = aiChaseValueScale(static_cast<uint16_t>(ang), static_cast<uint32_t>(r), p);
        bool old = id == curSecond;
        // On two frames of every 20 the old second loses this halving, which gives the others a
        // fair chance at his place.
        if (old && gameSettings.matchFrame % 20 >= 2)
            v /= 2;
        // Near the line the value falls to between half and all of itself: 640 at angle 16 becomes
        // 320 + 160 = 480.
        if ((old || v < 768) && ang < 32)
            v = v / 2 + (v / 2) * ang / 32;
        if (!old)
            v += gradeAdd(aiChaseGrade(p, 3), 8192, 3072, 1024);
        // A second chaser in a challenge away from the ball: every candidate
        // is weighed by his plain distance.
        if (keepSecond)
            v = r;
        // Unlike the first chaser's test this one accepts equality, so the later id wins a tie.
        if (v <= bestV) {
            bestV = v;
            second = static_cast<uint8_t>(id);
        }
    }
    return second;
}

void aiChaserChooseDefending(int32_t firstId)
{
    AiScratch &a = aiScratch;
    int32_t side = aiSide(&motPlayers[firstId]);
    float s = static_cast<float>(sideSignOf(side));
    uint8_t curFirst = aiNearestToBall(side), curSecond = aiSecondToBall(side);
    a.ballBehindChasers = 0;
    // The hand-over is tested on two frames of every 20, and only for a first chaser in behaviour
    // 37.
    if (gameSettings.matchFrame % 20 < 2 && actor(curFirst)->aiBehaviour == 37 && motPlayers[firstId].cpuCapable == 1)
        aiChaserSwapTest(actor(curFirst));
    bool keepSecond = false;
    if (curSecond <= 22 && motPlayers[curSecond].actState == ACT_ST_PRESS_HOLDER) {
        const PlayerObject *q = &motPlayers[curSecond];
        int64_t da = distSq(q->posX, q->posZ, ballObject.predX[0], ballObject.predZ[0]);
        int64_t db = distSq(q->posX, q->posZ, actor(curFirst)->posX, actor(curFirst)->posZ);
        // The second is away from the ball when he is over 1024 from it, or over 512 from it while
        // within 512 of the first chaser. The limits are squared.
        keepSecond = (db <= 262144 && da > 262144) || da > 1048576;
    }
    // Read after the swap test, so a request made on this frame already counts.
    bool swap = a.chaserSwapPending != 0;
    const PlayerObject *owner = actor(matchState.ballOwnerId);

    uint8_t first = chooseFirstDefender(firstId, side, curFirst, curSecond, swap, owner);
    if (first == kNone)
        first = curFirst;
    // The bound keeps the keeper and empty slots from indexing the timers, which cover the ten
    // outfield men.
    if (first != curFirst && curFirst >= firstId && curFirst < firstId + 10)
        a.chaserReleaseTimer[side][curFirst - firstId] = 16;

    int32_t band = cpuPlayDepthBand(firstId);
    bool wide = aiAbsTrunc(ballObject.posZ) > 5160 ||
                (cpuSides.holderUnpressed[side] && cpuPlayInDefenceBand1(&motPlayers[firstId]));
    // This must be settled before the second is chosen, because gradeMode2 reads the flag. It
    // therefore looks at the new first and the old second.
    if (wide && (band == 2 || band == 3 || band == 5) && s * actor(first)->posX > s * ballObject.posX &&
        s * actor(curSecond)->posX > s * ballObject.posX)
        a.ballBehindChasers = 1;

    int32_t toGoal = ownGoalAngleFromBall(side);
    uint8_t second = chooseSecondDefender(firstId, first, curSecond, band, toGoal, keepSecond);
    // In training the old second stays when no candidate is left.
    if (second == kNone && training()) {
        chasersWrite(side, first, curSecond);
        return;
    }
    chasersWrite(side, first, second);
    a.chaserSwapPending = 0;
}

// ---------------------------------------------------------------------------
// The chaser update.

struct Chase {
    int32_t side, firstId, sideFirst;
    // The chasers as they were when the update began, so that the rules can favour them whatever
    // is written later.
    uint8_t cur0, cur1;
    bool    withKeeper;
};

static bool inRange(const Chase &c, int32_t id)
{
    // sideFirst is the keeper's id and firstId the outfield man after him, so the range holds
    // eleven or ten ids.
    int32_t lo = c.withKeeper ? c.sideFirst : c.firstId;
    return id >= lo && id < c.firstId + 10;
}

// The state-255 rule of training over the rule's own range, the keeper
// included when the range takes him: a player left out of the drill is no
// candidate while anybody of the range is active and in the drill.
static bool outOfDrillIn(const Chase &c, const PlayerObject *p)
{
    if (!training() || p->actState != ACT_ST_OFF_PITCH)
        return false;
    for (int id = c.sideFirst; id < c.firstId + 10; id++)
        if (inRange(c, id) && active(&motPlayers[id]) && motPlayers[id].actState != ACT_ST_OFF_PITCH)
            return true;
    return false;
}

static void goalLane(const Chase &c)
{
    if (!outOfPossession(c.side)) {
        matchState.noChaserFound[c.side] = 0;
        return;
    }
    int32_t dir = ownGoalAngleFromBall(c.side);
    uint8_t f = aiFindChasers(c.side, ballObject.predX[2], ballObject.predZ[2], dir, 32, 181306224u);
    // The keeper alone in the lane counts as nobody found.
    matchState.noChaserFound[c.side] = f == kNone || f == c.sideFirst ? 1 : 0;
}

// The reach rule: the base value is his distance to the ball (0 for the
// owner); the earlier of equal players keeps a slot.
static void reachRule(const Chase &c)
{
    uint8_t first = c.cur0, second = c.cur1;
    // The slots start with the old chasers but at the highest value, so any candidate replaces
    // them and without candidates they stay.
    int64_t best1 = INT_MAX, best2 = INT_MAX, firstSecondValue = INT_MAX;
    for (int id = c.sideFirst; id < c.firstId + 10; id++) {
        PlayerObject *p = &motPlayers[id];
        if (!inRange(c, id) || !active(p) || outOfDrillIn(c, p))
            continue;
        int64_t base = id == matchState.ballOwnerId ? 0 : p->ballDist;
        if (aiPadLed(p))
            base /= 256;
        // A running pad hold works against the first slot only; his second value stays plain.
        int64_t v1 = base + (aiPadHoldRunning(p) ? 4096 : 0), v2 = base;
        if (v1 < best1) {
            // The man pushed out of first competes for second with his own v2. With 100 first and
            // then 50, the second man leads and the first becomes second.
            if (firstSecondValue < best2) {
                second = first;
                best2 = firstSecondValue;
            }
            first = static_cast<uint8_t>(id);
            best1 = v1;
            firstSecondValue = v2;
        } else if (v2 < best2) {
            second = static_cast<uint8_t>(id);
            best2 = v2;
        }
    }
    chasersWrite(c.side, first, second);
}

static int64_t flightGradeAdd(int32_t g, bool second)
{
    // These are the squares of 8192, 3072 and 1536, the costs of gradeAdd, because flightRule
    // weighs squared distances. The flagged 17 and 18 cost more for the second slot than for the
    // first.
    switch (g) {
    case 0:
    case 16: return 67108864;
    case 1: return 9437184;
    case 2: return 2359296;
    case 17: return second ? 67108864 : 9437184;
    case 18: return second ? 67108864 : 2359296;
    default: return 0;
    }
}

static void flightRule(const Chase &c)
{
    if (matchState.touchCount < 2)
        return;
    bool aimed = ballObject.kindCountdown > 1;
    // While the countdown runs above 1 the men are measured to the restart's aim point, after that
    // to the ball's next entry.
    float tx = aimed ? static_cast<float>(static_cast<int16_t>(matchState.restartAimX)) : ballObject.predX[0];
    float tz = aimed ? static_cast<float>(static_cast<int16_t>(matchState.restartAimZ)) : ballObject.predZ[0];
    bool defending = outOfPossession(c.side) != 0;
    uint8_t first = kNone, second = kNone, prevSecond = kNone;
    int64_t best1 = LLONG_MAX, best2 = LLONG_MAX;
    for (int id = c.sideFirst; id < c.firstId + 10; id++) {
        PlayerObject *p = &motPlayers[id];
        if (!inRange(c, id) || !active(p) || outOfDrillIn(c, p))
            continue;
        int64_t d = distSq(p->posX, p->posZ, tx, tz), v1, v2;
        // A man already meeting the pass gets 0, ahead of all distances.
        if (p->actState == ACT_ST_MEET_PASS) {
            v1 = v2 = 0;
        } else if (aiPadLed(p)) {
            v1 = v2 = d / 65536;
        } else {
            // After touch 32 only led men and a man meeting the pass can change the slots; without
            // either the function leaves them alone.
            if (matchState.touchCount > 32)
                continue;
            v1 = v2 = d;
            // Anybody but the present first is set back by the square of 3072 or 2048, which
            // steadies the role.
            if (id != c.cur0)
                v1 += aimed ? 9437184 : 4194304;
            if (defending) {
                int32_t g = aiChaseGrade(p, 1);
                v1 += flightGradeAdd(g, false);
                v2 += flightGradeAdd(g, true);
            }
            if (ballObject.kindCountdown < 16) {
                if (id == c.cur0) {
                    v1 /= 16;
                    v2 /= 16;
                } else if (id == c.cur1) {
                    v2 /= 16;
                }
            }
        }
        if (aiPadHoldRunning(p))
            v1 += 16777216;
        if (v1 <= best1) {
            best1 = v1;
            first = static_cast<uint8_t>(id);
        }
        if (v2 <= best2) {
            prevSecond = second;
            best2 = v2;
            second = static_cast<uint8_t>(id);
        }
    }
    if (first == kNone)
        return;
    // One man may lead both lists. The second he displaced then takes the slot, or failing that an
    // old chaser.
    if (first == second) {
        second = prevSecond;
        if (second == kNone || second == first)
            second = c.cur0 != first ? c.cur0 : c.cur1;
    }
    chasersWrite(c.side, first, second);
}

static void landingRule(const Chase &c, float lx, float lz)
{
    uint8_t led[11];
    int32_t n = 0;
    for (int id = c.sideFirst; id < c.firstId + 10; id++)
        if (inRange(c, id) && active(&motPlayers[id]) && aiPadLed(&motPlayers[id]))
            led[n++] = static_cast<uint8_t>(id);
    if (n == 0) {
        // Only a lone chaser who is a player gets a second; with no chaser
        // at all (both slots empty) there is nobody whose side to search.
        if (c.cur0 != c.cur1 || c.cur0 < 1 || c.cur0 > 22)
            return;
        int32_t side = aiSide(actor(c.cur0));
        aiNearestTwoFiltered(side, lx, lz, 0, 1);
        const uint8_t *pair = matchState.sideChasers[side];
        // The first of the found pair who is not the chaser himself; if both are, he fills both
        // slots again.
        uint8_t second = pair[0] != c.cur0 ? pair[0] : pair[1] != c.cur0 ? pair[1] : c.cur0;
        chasersWrite(c.side, c.cur0, second);
        return;
    }
    if (n == 1) {
        // The led man takes the first slot and the old first moves to second; when he is first
        // already, nothing changes.
        if (led[0] != c.cur0)
            chasersWrite(c.side, led[0], c.cur0);
        return;
    }
    uint8_t a = kNone, b = kNone;
    int64_t va = LLONG_MAX, vb = LLONG_MAX;
    for (int32_t k = 0; k < n; k++) {
        const PlayerObject *p = &motPlayers[led[k]];
        // The division lets close distances tie: squares of 70000 and 120000 both give 1, and the
        // later id then goes first.
        int64_t d = distSq(p->posX, p->posZ, lx, lz) / 65536;
        if (d <= va) {
            b = a;
            vb = va;
            a = led[k];
            va = d;
        } else if (d <= vb) {
            b = led[k];
            vb = d;
        }
    }
    chasersWrite(c.side, a, b);
}

static bool inNearBallPair(int32_t side, int32_t id)
{
    const uint8_t *g = matchState.nearBallGroup[side];
    return g[0] == id || g[1] == id;
}

static const int64_t kHoldBack = 76195440;

// A player in state 16 whose head (bone 16) is less than 256 above the
// ground is left out, looked at on two frames of every 60.
static bool downOnPitch(const PlayerObject *p)
{
    // The order matters: the bone call leaves its position in the contact point, which is read
    // only after the call has succeeded.
    return p->actState == ACT_ST_KNOCKED && gameSettings.matchFrame % 60 < 2 && mtPlayerBonePosition(p, 16) &&
           matchState.contactPointY > -256.0f;
}

static void looseRule(const Chase &c)
{
    float tx = ballObject.predX[5], tz = ballObject.predZ[5];
    uint8_t oppFirst = aiNearestToBall(1 - c.side);
    uint8_t first = kNone, second = kNone;
    int64_t best1 = LLONG_MAX, best2 = LLONG_MAX;
    for (int id = c.sideFirst; id < c.firstId + 10; id++) {
        PlayerObject *p = &motPlayers[id];
        if (!inRange(c, id) || !active(p) || outOfDrillIn(c, p))
            continue;
        // All weights below are on squared distance to the sixth predicted entry.
        int64_t d = distSq(p->posX, p->posZ, tx, tz);
        uint8_t st = p->actState;
        if (aiPadLed(p)) {
            d /= 65536;
        } else {
            // A man who is down stays a candidate if he belongs to the near-ball pair.
            if (st == ACT_ST_TACKLED || st == ACT_ST_INJURED || (st == ACT_ST_DOWN && !inNearBallPair(c.side, id)) ||
                downOnPitch(p))
                continue;
            if (st == ACT_ST_PRESS || st == ACT_ST_COVER || st == ACT_ST_LOOSE_BALL || st == ACT_ST_HIGH_BALL_CLEAR ||
                st == ACT_ST_RUN_ON_CLEAR || st == ACT_ST_HEADER)
                d /= 4096;
            if (aiScratch.tacticsTicks < 8 && p->outfield >= 27)
                d += 16777216;
            int32_t band = cpuPlayDepthBand(p->id);
            uint8_t m = p->aiPartnerId;
            bool marksOther = m != 0 && m != oppFirst;
            bool unpressed = cpuSides.holderUnpressed[c.side] != 0;
            if (marksOther && p->outfield >= 1 && p->outfield <= 9 &&
                (band <= 1 || ((band == 2 || band == 3) && !unpressed)))
                d = kHoldBack;
            if (marksOther && roleOf(m) == 3 && !unpressed)
                d = kHoldBack;
            if (id != c.cur0)
                d += 4194304;
        }
        // A man with a running pad hold cannot become first but may still take second.
        if (d <= best1 && !aiPadHoldRunning(p)) {
            second = first;
            best2 = best1;
            first = static_cast<uint8_t>(id);
            best1 = d;
        } else if (d <= best2) {
            second = static_cast<uint8_t>(id);
            best2 = d;
        }
    }
    if (first == kNone)
        return;
    // With no separate second, the old chaser who is not the new first fills the slot.
    if (first == second || second == kNone)
        second = first == c.cur0 ? c.cur1 : c.cur0;
    chasersWrite(c.side, first, second);
}

void aiChaserUpdate(int32_t firstId)
{
    if (mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY)
        return;
    Chase c;
    c.side = aiSide(&motPlayers[firstId]);
    c.firstId = firstId;
    c.sideFirst = firstId - 1;
    c.cur0 = aiNearestToBall(c.side);
    c.cur1 = aiSecondToBall(c.side);
    const PlayerObject *keeper = &motPlayers[c.sideFirst];
    // The keeper is a candidate only when he owns the ball, is meeting a pass or is first chaser
    // already.
    c.withKeeper = matchState.ballOwnerId == keeper->id || keeper->actState == ACT_ST_MEET_PASS || c.cur0 == keeper->id;
    goalLane(c);
    if (matchState.ballOwnerId != 0) {
        // With the ball in a keeper's hands even the defending side uses the plain reach rule,
        // since there is nobody to challenge.
        if (!matchState.keeperHoldsBall && outOfPossession(c.side))
            aiChaserChooseDefending(firstId);
        else
            reachRule(c);
        return;
    }
    // Kind 1 is tested before the landing point, so a pass in flight follows its own rule even
    // when a landing point is known.
    if (ballObject.contactKind == 1) {
        flightRule(c);
        return;
    }
    int32_t lx = static_cast<int16_t>(matchState.landingPubX);
    if (lx != 0x7fff) {
        landingRule(c, static_cast<float>(lx), static_cast<float>(static_cast<int16_t>(matchState.landingPubZ)));
        return;
    }
    looseRule(c);
}
