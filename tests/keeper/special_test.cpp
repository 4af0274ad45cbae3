// The keeper's special situations: the answer to a penalty kick, the kick
// out of the hands, the rush and the run-out with the rising after it, and
// the body contact a run-out landing feels.
#include "tests/keeper/keeper_fixture.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "prg/keeper/gk_local.h"
#include "prg/match/ball/body.h"
#include "prg/match/restart/restart.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"
#include "prg/match/core/act_states.h"

using KeeperSpecial = KeeperMatch;

namespace {

// The ball lying still on the centre spot: far from any keeper's reach.
void ballStillOnCentreSpot()
{
    ballPathAt(0.0f, -28.0f, 0.0f, 0);
}

// What the answer to a penalty should be, replayed on a fresh seed in the
// order the draws are made: the computer's code, the guess (only when the
// zone does not answer the code), the branch's own draw.
struct PenaltyAnswer {
    uint8_t state;
    uint16_t sub;
    int32_t speed = -1;        // the quick step's speed
    int32_t reactFrames = -1;
    int32_t touchCount = -1;
};

PenaltyAnswer spExpected(uint32_t seed, bool computer, uint32_t padCode, int zone, int side, int reactF)
{
    static const uint8_t codes[9] = {12, 12, 6, 6, 8, 8, 2, 2, 0};
    mtRandomSeedSet(seed);
    uint32_t d = (computer ? codes[mtRandom(9)] : padCode) & 0xe;
    struct Row {
        uint32_t code;
        int answers, lungeZone;
        bool high;
    };
    static const Row rows[] = {{2, 2, 5, true}, {6, 5, 2, false}, {8, 0, 3, true}, {12, 3, 0, false}};
    for (const Row &r : rows) {
        if (r.code != d)
            continue;
        if (zone == r.answers || mtRandom(3) == 0) {
            if (r.high)
                return {142, 0, -1, d == 2 ? 2 : 4, 4};
            int32_t draw = mtRandom(d == 6 ? 3 : 5);
            return {143, 0, -1, 255, reactF - side - draw};
        }
        if (zone == r.lungeZone)
            return {147, 144, -1, mtRandom(3) + side + 4, 255};
        return {147, 0, 3584 + mtRandom(512), 255, 255};
    }
    if (zone == 1 || zone == 4)
        return {137, 240, -1, 255, 255};
    return {150, 0, -1, 255, side};
}

// The keeper facing a penalty: the set piece names him, he stands on his
// line in the penalty stance.
PlayerObject *spPenaltyKeeper(PlayerObject *k, bool computer, uint32_t padCode, int zone)
{
    matchState.secondActorId = k->id;
    matchState.penaltyAimZone = static_cast<uint8_t>(zone);
    matchState.penaltyKeeperDive = 1;
    k->actState = ACT_ST_PENALTY_WAIT;
    k->actSub = 0;
    k->cpuCapable = computer ? 2 : 0;
    k->inputHeld = padCode;
    ballObject.contactKind = 9;
    return k;
}

}  // namespace

TEST_F(KeeperSpecial, PenaltyAnswerFollowsCodeZoneAndDraws)
{
    PlayerObject *k = keeper();
    int reactF = actFramesForSpeed(18 - gk::reactionAbility(k) / 20);
    const uint32_t padCodes[] = {0, 2, 4, 6, 8, 10, 12, 14};
    for (int computer = 0; computer < 2; computer++) {
        for (uint32_t code : padCodes) {
            if (computer && code != 0)
                continue;
            for (int zone = 0; zone < 6; zone++) {
                for (uint32_t seed = 1; seed <= 12; seed++) {
                    PenaltyAnswer want = spExpected(seed, computer, code, zone, k->side, reactF);
                    spPenaltyKeeper(k, computer, code, zone);
                    mtRandomSeedSet(seed);
                    gkPenaltyDiveSetup();
                    SCOPED_TRACE(::testing::Message() << "computer " << computer << " code " << code << " zone " << zone
                                                      << " seed " << seed);
                    ASSERT_EQ(k->actState, want.state);
                    EXPECT_EQ(k->actSub, want.sub);
                    if (want.speed >= 0) {
                        EXPECT_EQ(k->speed, want.speed);
                    }
                    EXPECT_EQ(k->keeper.reactFrames, want.reactFrames);
                    EXPECT_EQ(matchState.touchCount, want.touchCount);
                    // A keeper code that answers the zone goes the ball's way.
                    bool answers = (code == 2 && zone == 2) || (code == 6 && zone == 5) || (code == 8 && zone == 0) ||
                                   (code == 12 && zone == 3);
                    if (!computer && answers) {
                        EXPECT_TRUE(k->actState == ACT_ST_GK_DIVE || k->actState == ACT_ST_GK_DIVE_CAPPED);
                        EXPECT_EQ(k->keeper.meetZ < 0.0f, code == 2 || code == 6);
                    }
                    if (k->actState == ACT_ST_GK_DIVE || k->actState == ACT_ST_GK_DIVE_CAPPED) {
                        EXPECT_EQ(matchState.penaltyKeeperDive, 0);
                    }
                }
            }
        }
    }
}

TEST_F(KeeperSpecial, PenaltyAnswerEdges)
{
    PlayerObject *k = keeper();
    // Code 2 against zone 2: the high dive, 2 frames of reaction.
    spPenaltyKeeper(k, false, 2, 2);
    gkPenaltyDiveSetup();
    EXPECT_EQ(k->actState, 142);
    EXPECT_EQ(k->keeper.reactFrames, 2);
    EXPECT_EQ(gkPenaltyPadBits(), 2);

    // A computer draw of 8 is code 0: zones 1 and 4 set the reaction save,
    // the others the stand.
    uint32_t seed = 1;
    for (;; seed++) {
        mtRandomSeedSet(seed);
        if (mtRandom(9) == 8)
            break;
    }
    for (int zone = 0; zone < 6; zone++) {
        spPenaltyKeeper(k, true, 0, zone);
        mtRandomSeedSet(seed);
        gkPenaltyDiveSetup();
        bool reacts = zone == 1 || zone == 4;
        EXPECT_EQ(k->actState, reacts ? 137 : 150) << zone;
        EXPECT_EQ(k->actSub, reacts ? 240 : 0) << zone;
        EXPECT_EQ(k->keeper.meetX, std::trunc(k->posX)) << zone;
    }

    // In the shoot-out the side-1 keeper faces 0 and dives as a side-0 keeper.
    PlayerObject *away = player(12);
    away->posX = 13000.0f;
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_SHOOTOUT);
    spPenaltyKeeper(away, false, 2, 2);
    gkPenaltyDiveSetup();
    EXPECT_EQ(away->targetFacing, 0);
    EXPECT_EQ(away->keeper.meetZ, -768.0f);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_PENALTY);
    spPenaltyKeeper(away, false, 2, 2);
    gkPenaltyDiveSetup();
    EXPECT_EQ(away->targetFacing, away->aimDir);
    EXPECT_EQ(away->keeper.meetZ, 768.0f);

    // A keeper without an action state is left alone.
    spPenaltyKeeper(k, false, 2, 2);
    k->actState = ACT_ST_OFF_PITCH;
    matchState.touchCount = 77;
    gkPenaltyDiveSetup();
    EXPECT_EQ(k->actState, 255);
    EXPECT_EQ(matchState.touchCount, 77);
}

// A dive that answers the kicker's zone meets the ball 768 to his side; the
// high dive to the unmirrored side (code 8) 752.
TEST_F(KeeperSpecial, PenaltyDiveMeetsTheBallAtItsWidth)
{
    PlayerObject *k = keeper();
    struct Case {
        uint32_t code;
        int zone;
        float meetZ;
    } cases[] = {{2, 2, -768.0f}, {6, 5, -768.0f}, {8, 0, 752.0f}, {12, 3, 768.0f}};
    for (const Case &c : cases) {
        spPenaltyKeeper(k, false, c.code, c.zone);
        gkPenaltyDiveSetup();
        EXPECT_EQ(k->keeper.meetZ, c.meetZ) << "code " << c.code;
    }
}

// A keeper who neither reads the zone nor guesses (the guess draw fails)
// lunges for the zone beside his code's, else steps quickly his code's way.
// For each keeper side (I = +1, -1) and each code: the way he moves, where
// and with what motion a lunge meets the ball, and whether the kick's
// keeper-dive byte is cleared; what a set-up does not name stays as it was.
TEST_F(KeeperSpecial, PenaltyStepAndLungeSetUpTheirOwnFields)
{
    uint32_t seed = 1;   // the first draw (the guess) misses
    for (;; seed++) {
        mtRandomSeedSet(seed);
        if (mtRandom(3) != 0)
            break;
    }
    const uint16_t f = 0x1000, kept = 0x0777;
    const float keptY = -77.0f, keptZ = 55.0f;
    const uint16_t keptMotion = 1, special = gk::specialMotion(51, 444);
    struct Row {
        uint32_t code;
        int zone;
        uint16_t sub;
        int heading;   // 1: a fixed way, -1: his facing turned, -2: kept
        int offset;    // his facing's way: heading = f + offset
        int fixedSign; // the fixed way: heading = (2 + fixedSign x I) x 0x4000
        bool lungeY;   // meetY -32
        int meetZ;     // x I; 0: kept
        uint16_t motion;   // 0: kept
        bool facesHeading; // targetFacing = f
        int keeperDive;
    } rows[] = {
        {2, 0, 0, 1, 0, -1, false, 0, 0, false, 1},      {8, 1, 0, 1, 0, 1, false, 0, 0, false, 1},
        {6, 0, 0, -1, 0x4000, 0, false, 0, 0, false, 1}, {12, 1, 0, -1, -0x4000, 0, false, 0, 0, false, 1},
        {2, 5, 144, -2, 0, 0, false, -512, special, false, 0}, {8, 3, 144, -2, 0, 0, false, 512, special, false, 0},
        {6, 2, 144, -2, 0, 0, false, -512, 446, false, 1},     {12, 0, 144, -2, 0, 0, true, 512, 446, true, 1},
    };
    for (int id : {1, 12}) {
        PlayerObject *k = player(id);
        if (id == 12)
            k->posX = 13000.0f;
        const int I = k->side ? -1 : 1;
        for (const Row &r : rows) {
            spPenaltyKeeper(k, false, r.code, r.zone);
            k->facing = f;
            k->heading = kept;
            k->keeper.meetY = keptY;
            k->keeper.meetZ = keptZ;
            k->keeper.diveMotion = keptMotion;
            mtRandomSeedSet(seed);
            gkPenaltyDiveSetup();
            SCOPED_TRACE(::testing::Message() << "keeper " << id << " code " << r.code << " zone " << r.zone);
            ASSERT_EQ(k->actState, ACT_ST_GK_SIDE_STEP);
            EXPECT_EQ(k->actSub, r.sub);
            int want = r.heading == -2   ? kept
                       : r.heading == -1 ? (f + r.offset) & 0xffff
                                         : ((2 + r.fixedSign * I) * 0x4000) & 0xffff;
            EXPECT_EQ(k->heading, want);
            EXPECT_EQ(k->keeper.meetY, r.lungeY ? -32.0f : keptY);
            EXPECT_EQ(k->keeper.meetZ, r.meetZ ? static_cast<float>(r.meetZ * I) : keptZ);
            EXPECT_EQ(k->keeper.diveMotion, r.motion ? r.motion : keptMotion);
            EXPECT_EQ(k->targetFacing, r.facesHeading ? f : k->aimDir);
            EXPECT_EQ(matchState.penaltyKeeperDive, r.keeperDive);
        }
    }
}

// The side-step dive waits in its set-up while the touch counter is below
// his reaction threshold F(31 - R / 20) and his reaction frames run; at the
// threshold, or with the frames run out, the dive starts (sub-state 129).
TEST_F(KeeperSpecial, SideStepDiveWaitsForTheReactionThresholdAndFrames)
{
    PlayerObject *k = keeper();
    const int thr = actFramesForSpeed(31 - gk::reactionAbility(k) / 20);
    struct Row {
        int touchCount, reactFrames;
        uint16_t sub;
    } rows[] = {{thr - 1, 3, 128}, {thr - 1, 0, 129}, {thr, 3, 129}, {thr + 1, 1, 129}};
    for (const Row &r : rows) {
        ballObject.contactKind = 9;   // the wait holds him near his meet point
        k->keeper.meetX = k->posX + 60.0f;
        k->keeper.meetZ = k->posZ;
        k->keeper.diveMotion = 445;
        k->keeper.reactFrames = static_cast<uint8_t>(r.reactFrames);
        matchState.touchCount = static_cast<int16_t>(r.touchCount);
        gk::enter(k, ACT_ST_GK_SIDE_STEP, 128);
        gkState147(k);
        EXPECT_EQ(k->actSub, r.sub) << "touch count " << r.touchCount << " frames " << r.reactFrames;
        if (r.sub == 129) {
            EXPECT_EQ(k->motion->motionId, 445);
        }
    }
}

// The side-step dive 445 at speed turns him at once an eighth of a turn off
// his move direction only while his heading lies within 16 of it; 16 off he
// turns toward a quarter off the meet point by at most 0x1800.
TEST_F(KeeperSpecial, SideStepDiveTurnsAtOnceOnlyWithinSixteenOfHisRun)
{
    PlayerObject *k = keeper();
    const int thr = actFramesForSpeed(31 - gk::reactionAbility(k) / 20);
    struct Row {
        int32_t off;   // 1/256 turns between heading and move direction
        bool atOnce;
    } rows[] = {{15, true}, {16, false}};
    for (const Row &r : rows) {
        ballObject.contactKind = 9;
        k->keeper.meetX = k->posX + 60.0f;
        k->keeper.meetZ = k->posZ;
        k->keeper.diveMotion = 445;
        k->keeper.reactFrames = 0;
        matchState.touchCount = static_cast<int16_t>(thr);
        k->speed = 5000;
        k->heading = 0;
        k->facing = static_cast<uint16_t>(r.off * 256 + 128);
        gk::enter(k, ACT_ST_GK_SIDE_STEP, 128);
        gkState147(k);
        ASSERT_EQ(k->actSub, 129);
        EXPECT_EQ(k->facing == 0x2000 || k->facing == 0xE000, r.atOnce) << r.off << " off, facing " << k->facing;
    }
}

TEST_F(KeeperSpecial, PenaltyLungeUsesActionFiftyTwoOutsidePlayUnlessTheRollSucceeds)
{
    PlayerObject *k = keeper();
    mtTakerMotionsLoad(motGetMotionSetFile(60));   // the penalty pack
    ASSERT_NE(motSpecialMotionFor(52), MOT_ID_NONE);
    ASSERT_NE(motSpecialMotionFor(53), MOT_ID_NONE);
    setAbility(k, 2, 14, 127);   // a keeper who reads penalties well
    // Action 53 quickens the lunge by 512; action 52 sets the 910 turn.
    auto lunge = [&](int ph, uint8_t bits, uint32_t seed) {
        mtPhaseSet(MT_LEVEL_PHASE, ph);
        gkMatch.penaltyPadBits = bits;
        ballObject.contactKind = 9;
        k->keeper.diveSide = 0;
        k->speed = 1000;
        k->turnStep = 0;
        gk::enter(k, ACT_ST_GK_SIDE_STEP, 0);
        mtRandomSeedSet(seed);
        gkState147(k);
        return k->turnStep == 910 ? 52 : k->motionSpeed == 1512 ? 53 : 0;
    };
    int seen52 = 0, seen53 = 0;
    for (uint32_t seed = 1; seed <= 60; seed++) {
        EXPECT_EQ(lunge(MT_PHASE_IN_PLAY, 6, seed), 53) << seed;
        int a = lunge(MT_PHASE_PENALTY, 12, seed * 2654435761u);
        EXPECT_TRUE(a == 52 || a == 53) << seed;
        seen52 += a == 52;
        seen53 += a == 53;
    }
    EXPECT_GT(seen52, 30);
    EXPECT_GT(seen53, 0);
    // Other direction bits: the step 924, quickened.
    EXPECT_EQ(lunge(MT_PHASE_PENALTY, 4, 1), 53);
    EXPECT_EQ(k->motion->motionId, 924);
}

namespace {

// The keeper holding the ball at x, ready to kick it out of his hands.
void spHoldAt(PlayerObject *k, float x, bool bit5)
{
    k->posX = x;
    k->posZ = 300.0f;
    k->facing = k->heading = k->targetFacing = k->aimDir;
    ballObject.posX = x;
    ballObject.posY = -100.0f;
    ballObject.posZ = 300.0f;
    ballObject.speed = 0;
    ballObject.state = 3;
    matchState.ballHolderId = k->id;
    matchState.ballOwnerId = k->id;
    uint32_t &w = g_keeperTestWords[k->id][8];
    w = bit5 ? (w | 0x20u) : (w & ~0x20u);
    motStart(k->motion.get(), MOT_ID_GK_HOLD_BALL, 0.0f);
    gk::enter(k, ACT_ST_GK_KICK_OUT, 0);
}

struct KickResult {
    uint16_t sub, motion;
    int32_t speed, landingX, direction;
    float vert;
    uint8_t state;
};

// Runs state 148 until the ball leaves the hands (or 200 frames).
KickResult spKick(PlayerObject *k, float x, bool bit5, uint32_t seed)
{
    spHoldAt(k, x, bit5);
    mtRandomSeedSet(seed);
    gkState148(k);
    KickResult r{k->actSub, k->motion->motionId, 0, 0, 0, 0.0f, 0};
    for (int f = 0; f < 200 && matchState.ballHolderId == k->id; f++)
        gkState148(k);
    r.speed = ballObject.speed;
    r.landingX = matchState.landingX;
    r.direction = ballObject.direction;
    r.vert = ballObject.vertSpeed;
    for (int f = 0; f < 200 && k->actState == ACT_ST_GK_KICK_OUT; f++)
        gkState148(k);
    r.state = k->actState;
    return r;
}

}  // namespace

TEST_F(KeeperSpecial, KickOutOfTheHandsByPlaceAndRecord)
{
    PlayerObject *k = keeper();
    setAbility(k, 4, 7, 65);   // a mid-ability kicker
    const struct {
        float x;
        bool bit5;
        uint16_t sub, motion;
        bool retaken;
    } cases[] = {
        {-13000.0f, true, 16, 937, true},   {-10009.0f, false, 32, 429, true},
        {-10008.0f, true, 128, 938, false}, {-9500.0f, false, 145, 428, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.motion);
        // The clip reaches its kick frame.
        float kickFrame = c.motion == 937 || c.motion == 429 ? 78.0f : c.motion == 938 ? 46.0f : 40.0f;
        EXPECT_GT(static_cast<float>(motFrameCount(c.motion)), kickFrame);
        spHoldAt(k, c.x, c.bit5);
        k->waitFrames = 0;
        matchState.ballHolderId = 0;
        gkState148(k);
        EXPECT_EQ(k->actSub, c.sub);
        EXPECT_EQ(k->motion->motionId, c.motion);
        EXPECT_EQ(matchState.ballHolderId == k->id, c.retaken);
        EXPECT_EQ(k->waitFrames != 0, !c.retaken);

        KickResult r = spKick(k, c.x, c.bit5, 7);
        EXPECT_NE(matchState.ballHolderId, k->id);
        EXPECT_GT(r.landingX, 0) << "the kick lands beyond halfway";
        EXPECT_EQ(r.state, 130);
        EXPECT_EQ(ballObject.contactKind, 7);
    }
}

// Every kick out of the hands but the short volley clears the offside
// tracking; the drop-kicks curl by 65-128, the volleys by 97-144.
TEST_F(KeeperSpecial, KickOutClearsTheOffsideTrackingButTheShortVolley)
{
    PlayerObject *k = keeper();
    setAbility(k, 4, 7, 65);
    const struct {
        float x;
        bool bit5;
        uint16_t sub;
        bool drop;
    } cases[] = {{-13000.0f, true, 16, true}, {-13000.0f, false, 32, false}, {-9500.0f, true, 128, true},
                 {-9500.0f, false, 145, false}};
    for (const auto &c : cases) {
        for (uint32_t seed : {3u, 4u, 5u}) {
            matchState.offsideMask = 5;
            matchState.offsideSide = 0;
            matchState.offsideWindow = 100;
            KickResult r = spKick(k, c.x, c.bit5, seed);
            ASSERT_EQ(r.sub, c.sub);
            bool kept = c.sub == 145;
            EXPECT_EQ(matchState.offsideMask, kept ? 5u : 0u) << c.sub;
            EXPECT_EQ(matchState.offsideSide, kept ? 0 : 255) << c.sub;
            EXPECT_EQ(matchState.offsideWindow, kept ? 100 : 0x7fff) << c.sub;
            int32_t curl = ballObject.curveCount;
            EXPECT_GE(curl, c.drop ? 65 : 97) << c.sub;
            EXPECT_LE(curl, c.drop ? 128 : 144) << c.sub;
        }
    }
}

// The lift each form draws, read back from the kick's vertical speed (lift
// x -188): the drop-kicks 56 + two draws below 8, or below 16 and 8 for the
// short one; the volleys twice 44 + draws below 4 and 8.  Enough seeds reach
// both ends of every range.
TEST_F(KeeperSpecial, KickOutLiftsSpanTheirDrawnRanges)
{
    PlayerObject *k = keeper();
    setAbility(k, 4, 7, 65);
    g_keeperTestWords[k->id][8] &= ~(1u << 30);
    k->keeper.diveMotion = 0;
    const struct {
        float x;
        bool bit5;
        uint16_t sub;
        int32_t lo, hi;
    } cases[] = {{-13000.0f, true, 16, 56, 70}, {-13000.0f, false, 32, 88, 108}, {-9500.0f, true, 128, 56, 78},
                 {-9500.0f, false, 145, 88, 108}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sub);
        int32_t lo = 1000, hi = -1000;
        for (uint32_t seed = 1; seed <= 600; seed++) {
            KickResult r = spKick(k, c.x, c.bit5, seed);
            ASSERT_EQ(r.sub, c.sub);
            int32_t lift = static_cast<int32_t>(-r.vert) / 188;
            ASSERT_EQ(static_cast<float>(lift * -188), r.vert);
            lo = std::min(lo, lift);
            hi = std::max(hi, lift);
        }
        EXPECT_EQ(lo, c.lo);
        EXPECT_EQ(hi, c.hi);
    }
}

// A volley turns the ball's speed before the kick into back-spin: a sixth of
// it, and 7/10 of that unless the near-goal volley switched to the drop-kick
// clip 937.
TEST_F(KeeperSpecial, VolleySpinFromTheBallsSpeedBeforeTheKick)
{
    PlayerObject *k = keeper();
    setAbility(k, 4, 7, 65);
    const struct {
        float x;
        uint16_t diveMotion, sub, motion;
        int32_t spin;
    } cases[] = {{-13000.0f, 0, 32, 429, -700}, {-13000.0f, 937, 32, 937, -1000}, {-9500.0f, 0, 145, 428, -700}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.motion);
        spHoldAt(k, c.x, false);
        k->keeper.diveMotion = c.diveMotion;
        gkState148(k);
        ASSERT_EQ(k->actSub, c.sub);
        ballObject.speed = 6000;
        for (int f = 0; f < 200 && matchState.ballHolderId == k->id; f++)
            gkState148(k);
        EXPECT_EQ(k->motion->motionId, c.motion);
        EXPECT_EQ(ballObject.spin, c.spin);
    }
    k->keeper.diveMotion = 0;
}

TEST_F(KeeperSpecial, KickPowerBelowEightyKicksWithTheBaseValues)
{
    PlayerObject *k = keeper();
    for (bool bit5 : {true, false}) {
        for (float x : {-13000.0f, -9500.0f}) {
            setAbility(k, 4, 7, 0);
            KickResult base = spKick(k, x, bit5, 11);
            setAbility(k, 4, 7, 85);   // scaled 78
            KickResult weak = spKick(k, x, bit5, 11);
            setAbility(k, 4, 7, 127);
            KickResult strong = spKick(k, x, bit5, 11);
            EXPECT_EQ(weak.speed, base.speed) << x << bit5;
            EXPECT_EQ(weak.vert, base.vert) << x << bit5;
            EXPECT_NE(strong.speed, base.speed) << x << bit5;
        }
    }
}

TEST_F(KeeperSpecial, GoalPhaseKickIsSlowerLowerStraightAndJoinsTheScene)
{
    PlayerObject *k = keeper();
    setAbility(k, 4, 7, 65);
    KickResult play = spKick(k, -13000.0f, false, 5);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_GOAL);
    KickResult goal = spKick(k, -13000.0f, false, 5);
    EXPECT_LT(goal.speed, play.speed);
    EXPECT_GT(goal.vert, play.vert);   // lifts are negative: less lift is greater
    EXPECT_LE(gk::ad(goal.direction, k->targetFacing), 2);
    EXPECT_EQ(goal.state, 51);
}

namespace {

// The keeper rushing: state 157 sub-state 1 toward the stand point (x, z),
// the ball far up the pitch and nobody to meet.
void spRushTo(PlayerObject *k, float x, float z)
{
    ballPathAt(0.0f, -28.0f, 3000.0f, 0);
    ballObject.scratch.posX = x;
    ballObject.scratch.posZ = z;
    k->keeper.standX = x;
    k->keeper.standZ = z;
    k->keeper.stateCountdown = 0;
    k->kickFollowFrames = 0;
    k->inputHeld = 0;
    k->cpuCapable = 2;
    matchState.touchCount = 40;
    gk::enter(k, ACT_ST_GK_RUSH, 1);
}

}  // namespace

TEST_F(KeeperSpecial, RushEndsNearItsTargetAndStaysInsideTheGoal)
{
    PlayerObject *k = keeper();
    // Close to the target with nobody to meet: back in the ready stance
    // within 8 frames, whatever the frame counter.
    for (uint32_t frame = 0; frame < 8; frame++) {
        spRushTo(k, k->posX + 150.0f, k->posZ);
        gameSettings.matchFrame = frame;
        int n = 0;
        for (; n < 8 && k->actState == ACT_ST_GK_RUSH; n++) {
            gkState157(k);
            gameSettings.matchFrame++;
            ballObject.scratch.posX = k->keeper.standX;
            ballObject.scratch.posZ = k->keeper.standZ;
        }
        EXPECT_EQ(k->actState, 130) << frame;
    }

    // Behind his goal line the run's target stays within |z| 683.
    k->posX = -13500.0f;
    k->posZ = 500.0f;
    spRushTo(k, -13400.0f, 2500.0f);
    gkState157(k);
    EXPECT_LE(std::fabs(k->keeper.standZ), 683.0f);
    EXPECT_LE(std::fabs(k->targetZ), 683.0f);

    // A ball rolling out behind the goal stops the chase.
    k->posX = -12000.0f;
    k->posZ = 0.0f;
    spRushTo(k, -12500.0f, 0.0f);
    BallPath out;
    out.x = -12800.0f;
    out.y = -28.0f;
    out.vx = -60.0f;
    ballPathSet(out);
    k->kickFollowFrames = 20;
    k->keeper.stateCount = 0;
    gkState157(k);
    EXPECT_EQ(k->actState, 24);
    EXPECT_EQ(k->kickFollowFrames, 128);
}

TEST_F(KeeperSpecial, RunOutSlideNeverMeetsTheBallInTheAir)
{
    PlayerObject *k = keeper();
    ballStillOnCentreSpot();
    k->keeper.diveMotion = MOT_ID_GK_LONG_SLIDE;
    k->keeper.throwTarget = 0;
    motStart(k->motion.get(), MOT_ID_GK_LONG_SLIDE, 0.0f);
    gk::enter(k, ACT_ST_GK_RUN_OUT, 0);
    bool sawMeet = false;
    for (int f = 0; f < 400 && k->actState == ACT_ST_GK_RUN_OUT; f++) {
        sawMeet = sawMeet || (k->actSub >= 2 && k->actSub <= 4);
        gkState145(k);
    }
    EXPECT_FALSE(sawMeet);
    EXPECT_EQ(k->actState, 130);
}

// His own touch is always taken in the hands, even off a fast ball
// (0x3000) early in the touch, which his hands fail on when another
// player touched it last.
TEST_F(KeeperSpecial, RunOutTakesHisOwnTouchInTheHands)
{
    PlayerObject *k = keeper();
    setAbility(k, 12, 0, 0);   // hands that often fail
    struct Row {
        int32_t speed;
        uint8_t toucher;
        int     held;
    };
    for (const Row &r : {Row{0x2000, k->id, 20}, Row{0x3000, k->id, 20}, Row{0x3000, 20, 0}}) {
        int held = 0;
        for (uint32_t seed = 1; seed <= 20; seed++) {
            matchState.ballHolderId = 0;
            matchState.ballOwnerId = 0;
            matchState.lastTouchers[0] = r.toucher;
            matchState.touchCount = 20;
            k->keeper.throwTarget = 0;
            k->keeper.diveMotion = MOT_ID_GK_LAND_HOLDING;
            MotionInstance *mi = k->motion.get();
            motStart(mi, MOT_ID_GK_LAND_HOLDING, 16.0f);
            gk::enter(k, ACT_ST_GK_RUN_OUT, 3);
            // The ball where his hands will be after the step.
            MotionInstance saved = *mi;
            motStepForward(mi);
            gk::handPoint(k);
            *mi = saved;
            ballPathAtContactPoint(r.speed);
            mtRandomSeedSet(seed * 2654435761u);
            gkState145(k);
            held += matchState.ballHolderId == k->id;
        }
        EXPECT_EQ(held, r.held) << "speed " << r.speed << ", last toucher " << int(r.toucher);
    }
}

TEST_F(KeeperSpecial, RisingWithTheBallKicksItOutDuringALiveShootOutKick)
{
    PlayerObject *k = keeper();
    for (int live = 0; live < 2; live++) {
        gkMatch.shootoutKeeperLive = static_cast<uint8_t>(live);
        matchState.ballHolderId = k->id;
        MotionInstance *mi = k->motion.get();
        motStart(mi, MOT_ID_GK_RISE_WITH_BALL, static_cast<float>(motFrameCount(MOT_ID_GK_RISE_WITH_BALL)) - 0.5f);
        gk::enter(k, ACT_ST_GK_RISE_WITH_BALL, 1);
        for (int f = 0; f < 10 && k->actState == ACT_ST_GK_RISE_WITH_BALL; f++)
            gkState133(k);
        EXPECT_EQ(k->actState, live ? 148 : 129) << live;
    }
    // Without the ball he passes on to state 134 at once.
    matchState.ballHolderId = 0;
    gk::enter(k, ACT_ST_GK_RISE_WITH_BALL, 0);
    gkState133(k);
    EXPECT_EQ(k->actState, 134);
}

TEST_F(KeeperSpecial, DownKeeperHandsOverToTheGetUpWhenPlayStopsEarly)
{
    PlayerObject *k = keeper();
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_PENALTY);   // play has stopped
    for (float t : {4.0f, 16.0f, 17.0f}) {
        SCOPED_TRACE(t);
        MotionInstance *mi = k->motion.get();
        motStart(mi, MOT_ID_SETTLE_TO_STAND, t);
        mi->mirror = 0;
        gk::enter(k, ACT_ST_GK_GET_UP_TO_BALL, 1);
        k->speed = 2048;
        k->keeper.reactFrames = 0;
        k->bumped = 0;
        gkState156(k);
        bool early = t <= 16.0f;
        EXPECT_EQ(k->actState, early ? 158 : 156);
        if (early) {
            EXPECT_EQ(k->motion->motionId, 570);
            EXPECT_EQ(k->motion->mirror, 1);
            EXPECT_EQ(k->speed, 2048) << "the speed is not lowered on the hand-over frame";
        }
        // The frame's tail runs on every path.
        EXPECT_EQ(k->keeper.reactFrames, 3);
        EXPECT_EQ(k->bumped, 3);
    }
}

// A low pick-up that has the ball in his hands stands still for 15 frames
// of its last stretch, then plays to its end and holds the ball.
TEST_F(KeeperSpecial, LowPickUpWithTheBallStandsStillThenHolds)
{
    PlayerObject *k = keeper();
    MotionInstance *mi = k->motion.get();
    ballPathAt(k->posX + 40.0f, -100.0f, 0.0f, 0);
    ballPathTouch(40, 5, 0, 20);
    motStart(mi, 364, 21.0f);
    gk::enter(k, ACT_ST_GK_PICK_UP, 3);
    k->keeper.holdStill = 0;
    k->speed = 1500;
    gkTakeBallInHands(k);
    ASSERT_EQ(matchState.ballHolderId, k->id);
    int still = 0;
    for (int f = 0; f < 400 && k->actState == ACT_ST_GK_PICK_UP; f++) {
        float before = mi->time;
        gkState136(k);
        if (mi->time == before) {
            still++;
            EXPECT_EQ(k->speed, 0);
        }
    }
    EXPECT_EQ(still, 15);
    EXPECT_EQ(k->actState, 129);
    EXPECT_EQ(mi->motionId, 356);
    EXPECT_EQ(mi->time, static_cast<float>(motFrameCount(MOT_ID_GK_HOLD_BALL)));
}

// The low pick-up takes a ball at his hands only while its motion time lies
// strictly between 10 and 33.
TEST_F(KeeperSpecial, LowPickUpTakesTheBallOnlyInItsHandsWindow)
{
    const struct {
        float time;
        bool takes;
    } cases[] = {{10.0f, false}, {10.5f, true}, {20.0f, true}, {32.5f, true}, {33.0f, false}};
    for (const auto &c : cases) {
        SetUp();
        PlayerObject *k = keeper();
        MotionInstance *mi = k->motion.get();
        motStart(mi, 363, 0.0f);
        mi->time = mi->prevTime = c.time;
        gk::enter(k, ACT_ST_GK_PICK_UP, 4);   // past the pick-up's steps: its hands test only
        k->speed = 0;
        gk::handPoint(k);
        ballPathAtContactPoint(0);
        ballPathTouch(40, 5, 0, 20);
        gkState136(k);
        EXPECT_EQ(matchState.ballHolderId == k->id, c.takes) << "time " << c.time;
    }
}

// Getting up while a cross is in the air he waits in 835 for 2 to 3 seconds
// of frames; without a cross he gets up at once.
TEST_F(KeeperSpecial, GetUpWaitsOutACrossInItsOwnMotion)
{
    PlayerObject *k = keeper();
    MotionInstance *mi = k->motion.get();
    int32_t fps = gameSettings.frameRate;
    for (int kind : {4, 0}) {
        ballPathAt(0.0f, -300.0f, 0.0f, 0x2000);
        ballObject.contactKind = static_cast<uint8_t>(kind);
        motStart(mi, MOT_ID_GK_TURNING_RUN_STEP, 0.0f);
        gk::enter(k, ACT_ST_GK_GET_UP_TURN, 0);
        k->keeper.reactFrames = 0;
        gkState158(k);
        if (kind != 4) {
            EXPECT_NE(mi->motionId, 835);
            EXPECT_TRUE(k->actSub == 1 || k->actSub == 8) << k->actSub;
            continue;
        }
        EXPECT_EQ(mi->motionId, 835);
        EXPECT_EQ(k->actSub, 4);
        EXPECT_GE(k->keeper.reactFrames, 2 * fps);
        EXPECT_LT(k->keeper.reactFrames, 3 * fps);
        gkState158(k);
        EXPECT_EQ(k->actSub, 4) << "still waiting";
        k->keeper.reactFrames = 0;
        gkState158(k);
        EXPECT_TRUE(k->actSub == 1 || k->actSub == 8) << k->actSub;
    }
}

// The keeper's body contact is the separation's mark on any touching pair:
// pressed by an attacker he lands from a run-out braking to 85 % a frame,
// with no contact to 92 %.  Apart again, the mark runs out one a frame.
TEST_F(KeeperSpecial, RunOutLandingFeelsAPressingPlayerUntilTheContactRunsOut)
{
    PlayerObject *k = keeper();
    ballStillOnCentreSpot();
    k->keeper.throwTarget = 1;
    MotionInstance *mi = k->motion.get();
    motStart(mi, MOT_ID_GK_GET_UP_AFTER_SAVE, 4.0f);
    gk::enter(k, ACT_ST_GK_RUN_OUT, 4);
    k->bumped = 0;
    PlayerObject *o = player(20);
    o->posX = k->posX + 60.0f;
    o->posZ = k->posZ;
    motSeparatePlayers();
    EXPECT_EQ(o->bumped, 3);
    ASSERT_EQ(k->bumped, 3);
    k->speed = 10000;
    gkState145(k);
    ASSERT_EQ(k->actState, 145);
    EXPECT_EQ(k->speed, 8500);

    o->posX = 0.0f;
    for (uint8_t want : {2, 1, 0, 0}) {
        motContactCountdown();
        motSeparatePlayers();
        EXPECT_EQ(k->bumped, want);
    }
    k->speed = 10000;
    gkState145(k);
    ASSERT_EQ(k->actState, 145);
    EXPECT_EQ(k->speed, 9200);
}

// The run-out meets an attacker touching him from time 12 to time 19 of his
// motion: at 19.5 the window is over although its whole frame is still 19.
// Met, the attacker falls, jumps or is named; missed, he dribbles on.
TEST_F(KeeperSpecial, RunOutMeetsAnAttackerOnlyFromTime12To19)
{
    PlayerObject *k = keeper(), *a = player(14);
    for (auto [time, met] : {std::pair{11.5f, false}, std::pair{12.0f, true}, std::pair{19.0f, true},
                             std::pair{19.5f, false}}) {
        int touched = 0;
        for (uint32_t seed = 1; seed <= 10; seed++) {
            BallPath p;
            p.x = -11000.0f;
            p.z = 2000.0f;
            ballPathSet(p);
            ballPathTouch(20, 5, 0, 14);
            matchState.padFocusId[1][0] = 14;
            motStart(k->motion.get(), MOT_ID_GK_LAND_HOLDING, time);
            gk::enter(k, ACT_ST_GK_RUN_OUT, 6);   // the frame's tail alone
            k->keeper.throwTarget = 1;
            gkMatch.contactX = k->posX;
            gkMatch.contactZ = k->posZ;
            a->posX = k->posX + 60.0f;
            a->posZ = k->posZ;
            a->facing = a->heading = 0x8000;
            a->actState = ACT_ST_DRIBBLE;
            mtRandomSeedSet(seed);
            gkState145(k);
            touched += a->actState != ACT_ST_DRIBBLE;
        }
        if (met)
            EXPECT_GT(touched, 0) << "time " << time;
        else
            EXPECT_EQ(touched, 0) << "time " << time;
    }
}

// Meeting the ball past time 18 he brakes the other way round from the
// landing: to 92 % a frame with the contact mark set, to 85 % without it.
TEST_F(KeeperSpecial, RunOutMeetingTheBallBrakesByTheContactMark)
{
    PlayerObject *k = keeper();
    ballStillOnCentreSpot();
    for (auto [mark, want] : {std::pair{3, 9200}, std::pair{0, 8500}}) {
        k->keeper.throwTarget = 1;
        k->keeper.diveMotion = MOT_ID_GK_LAND_HOLDING;
        motStart(k->motion.get(), MOT_ID_GK_LAND_HOLDING, 18.0f);
        gk::enter(k, ACT_ST_GK_RUN_OUT, 3);
        k->bumped = static_cast<uint8_t>(mark);
        k->speed = 10000;
        gkState145(k);
        ASSERT_EQ(k->actState, 145);
        EXPECT_EQ(k->speed, want) << "contact mark " << mark;
    }
}

// After a penalty kick he walks to his meet point beside him with his face
// still on the kick: the run step takes his facing as its face, so he steps
// across instead of turning square to his walk, and stops within 128 of the
// point.
TEST_F(KeeperSpecial, AfterAPenaltyKickHeGoesToHisMeetPointStillFacingTheKick)
{
    PlayerObject *k = keeper();
    ballObject.contactKind = 9;
    motStart(k->motion.get(), MOT_ID_KEEPER_STAND, 0.0f);
    for (float side : {1.0f, -1.0f}) {
        k->posX = -13000.0f;
        k->posZ = 0.0f;
        k->speed = 0;
        k->facing = k->heading = 0;   // toward the kick
        k->keeper.meetX = -13000.0f;
        k->keeper.meetZ = 900.0f * side;
        int32_t worst = 0, frames = 0;
        for (; frames < 240 && mtDistSqF(k->posX, k->posZ, k->keeper.meetX, k->keeper.meetZ) >= 16384.0f; frames++) {
            gkFinishAction(k);
            worst = std::max(worst, mtAngleDiff8(k->facing, 0));
        }
        EXPECT_LT(frames, 240) << "side " << side << ": never reached his meet point";
        EXPECT_LE(worst, 16) << "side " << side << ": turned away from the kick";
        float x = k->posX, z = k->posZ;
        gkFinishAction(k);
        EXPECT_EQ(k->posX, x) << "at his meet point he stays";
        EXPECT_EQ(k->posZ, z);
    }
}

namespace {

// The point set the first body test of the frame asked for; -1: none ran.
int32_t g_firstBodySet = -1;

int32_t recordBodySet(const PlayerObject *player, int32_t partCount)
{
    if (g_firstBodySet < 0)
        g_firstBodySet = partCount;
    return ballBodyHitMargin(player, partCount);
}

// One run-out tail frame on a slow loose ball at his body; the point set
// his body test used, or -1 when he made none.
int32_t runOutTailBodySet(PlayerObject *k, float time, uint8_t owner, int16_t touches, uint8_t throwMark)
{
    MtKeeperService saved = mtKeeper;
    mtKeeper.bodyHitMargin = recordBodySet;
    g_firstBodySet = -1;
    ballPathAt(k->posX + 40.0f, -100.0f, k->posZ, 512);
    ballPathTouch(touches, 5, 0, 20);
    matchState.ballHolderId = 0;
    matchState.ballOwnerId = owner;
    motStart(k->motion.get(), MOT_ID_GK_LAND_HOLDING, time);
    gk::enter(k, ACT_ST_GK_RUN_OUT, 6);   // the frame's tail alone
    k->keeper.throwTarget = throwMark;
    k->targetFacing = ballObject.direction;   // facing the ball's way: the hand set
    mtRandomSeedSet(7);
    gkState145(k);
    mtKeeper = saved;
    return g_firstBodySet;
}

// One low pick-up tail frame (past its steps) at `time` of motion 363 on a
// slow loose ball at his body last touched by `toucher`; whether his body
// test ran.
bool pickUpTailBodyTestRuns(PlayerObject *k, float time, uint8_t toucher, int16_t touches)
{
    MtKeeperService saved = mtKeeper;
    mtKeeper.bodyHitMargin = recordBodySet;
    g_firstBodySet = -1;
    ballPathAt(k->posX + 40.0f, -100.0f, k->posZ, 512);
    ballPathTouch(touches, 5, 0, toucher);
    matchState.ballHolderId = 0;
    matchState.ballOwnerId = 0;
    motStart(k->motion.get(), 363, 0.0f);
    k->motion->time = k->motion->prevTime = time;
    gk::enter(k, ACT_ST_GK_PICK_UP, 4);
    k->speed = 0;
    gkState136(k);
    mtKeeper = saved;
    return g_firstBodySet >= 0;
}

}  // namespace

// Without the mark and on a slow ball he feels the ball with his body only
// from whole frame 18 of his motion on.  Facing the ball's way he feels it
// with his hands, unless nobody owns it early in the touch (count below
// 17): then with his whole body.
TEST_F(KeeperSpecial, RunOutTailBodyTestFromFrame18AndItsPointSet)
{
    PlayerObject *k = keeper();
    struct Row {
        float time;
        uint8_t owner;
        int16_t touches;
        uint8_t mark;
        int32_t set;
    };
    for (const Row &r : {Row{17.5f, 20, 30, 0, -1}, Row{18.0f, 20, 30, 0, BODY_SET_HAND},
                         Row{14.0f, 0, 10, 1, BODY_SET_ALL}, Row{14.0f, 20, 10, 1, BODY_SET_HAND},
                         Row{14.0f, 0, 17, 1, BODY_SET_HAND}}) {
        EXPECT_EQ(runOutTailBodySet(k, r.time, r.owner, r.touches, r.mark), r.set)
            << "time " << r.time << ", owner " << int(r.owner) << ", touches " << r.touches;
    }
}

// The low pick-up's body test waits for frame F(12) of its motion when he
// touched the ball last or the touch is older than 16 frames; otherwise it
// runs from the start.
TEST_F(KeeperSpecial, LowPickUpBodyTestWaitsEarlyForHisOwnOrAnOldTouch)
{
    PlayerObject *k = keeper();
    const int32_t f12 = actFramesForSpeed(12);
    struct Row {
        float time;
        uint8_t toucher;
        int16_t touches;
        bool runs;
    };
    for (const Row &r : {Row{5.0f, 20, 16, true}, Row{5.0f, 20, 17, false}, Row{5.0f, 1, 5, false},
                         Row{static_cast<float>(f12) - 0.5f, 20, 17, false}, Row{static_cast<float>(f12), 20, 17, true}}) {
        EXPECT_EQ(pickUpTailBodyTestRuns(k, r.time, r.toucher, r.touches), r.runs)
            << "time " << r.time << ", toucher " << int(r.toucher) << ", touches " << r.touches;
    }
}

// Down with the ball in play, he gets up toward it: the turn step by how
// far his watch direction lies off his heading (1280 from 0x5000, an eighth
// of it from 0x2800, else 2048), the motion's mirror flipped and the facing
// to take the ball's point 20 frames on.
TEST_F(KeeperSpecial, DownKeeperGetsUpTowardTheBallWithATurnStepByHowFarHeTurns)
{
    PlayerObject *k = keeper();
    const struct {
        int32_t off, step;
    } rows[] = {{0x5000, 1280}, {0x4ff8, 0x4ff8 / 8}, {0x2800, 0x2800 / 8}, {0x27ff, 2048}, {0, 2048}};
    for (const auto &r : rows) {
        SetUp();
        BallPath p;   // rolling across his area
        p.x = -11000.0f;
        p.z = 3000.0f;
        p.vz = -40.0f;
        ballPathSet(p);
        ballPathTouch(40, 5, 0, 20);
        MotionInstance *mi = k->motion.get();
        motStart(mi, MOT_ID_SETTLE_TO_STAND, 0.0f);
        mi->mirror = 0;
        gk::enter(k, ACT_ST_GK_GET_UP_TO_BALL, 0);
        k->facing = 0x1000;
        k->keeper.faceAngle = static_cast<uint16_t>(0x1000 + r.off);
        gkState156(k);
        EXPECT_EQ(k->actSub, 48) << r.off;
        EXPECT_EQ(k->turnStep, r.step) << r.off;
        EXPECT_EQ(mi->mirror, 1) << r.off;
        EXPECT_EQ(k->targetFacing, static_cast<uint16_t>(mtAngleTo(k->posX, k->posZ, ballObject.predX[20], ballObject.predZ[20])))
            << r.off;
    }
}

// The run-out's stages change on the motion's time: the take-off at time 9
// (to the long slide for motion 928), the flight at 13 (clearing the contact
// mark); and the rising keeper without the ball hands over to state 134 at
// frame 12 of his motion (a frame cue, met from half a step before it).
// Each row starts just before or just past its threshold after one frame's
// step.
TEST_F(KeeperSpecial, RunOutStagesChangeOnTheMotionsTime)
{
    PlayerObject *k = keeper();
    ballStillOnCentreSpot();
    struct Row {
        uint8_t  state;
        uint16_t sub, motion;
        float    at, past;   // threshold, and how far past it the step ends
        uint8_t  wantState;
        uint16_t wantSub;
    };
    const Row rows[] = {
        {145, 1, MOT_ID_GK_LAND_HOLDING, 9.0f, -0.05f, 145, 1},
        {145, 1, MOT_ID_GK_LAND_HOLDING, 9.0f, 0.05f, 145, 2},
        {145, 1, MOT_ID_GK_LONG_SLIDE, 9.0f, 0.05f, 145, 5},
        {145, 2, MOT_ID_GK_LAND_HOLDING, 13.0f, -0.05f, 145, 2},
        {145, 2, MOT_ID_GK_LAND_HOLDING, 13.0f, 0.05f, 145, 3},
        {133, 1, MOT_ID_GK_RISE_WITH_BALL, 12.0f, -0.05f, 133, 1},
        {133, 1, MOT_ID_GK_RISE_WITH_BALL, 12.0f, 0.05f, 134, 0},
    };
    for (const Row &r : rows) {
        matchState.ballHolderId = 0;
        k->keeper.throwTarget = 1;
        k->keeper.diveMotion = r.motion;
        k->bumped = 3;
        MotionInstance *mi = k->motion.get();
        motStart(mi, r.motion, 0.0f);
        MotionInstance probe = *mi;
        motStepForward(&probe);
        const float step = probe.time;
        const float cue = r.state == 133 ? step / 2.0f : 0.0f;
        motStart(mi, r.motion, r.at - cue + r.past - step);
        gk::enter(k, r.state, r.sub);
        if (r.state == 145)
            gkState145(k);
        else
            gkState133(k);
        EXPECT_EQ(k->actState, r.wantState) << "motion " << r.motion << " past " << r.at + r.past;
        EXPECT_EQ(k->actSub, r.wantSub) << "motion " << r.motion << " past " << r.at + r.past;
        if (r.wantSub == 3) {
            EXPECT_EQ(k->bumped, 0) << "the flight's end clears the contact mark";
        }
    }
}

// The long slide brakes to 95 % a frame; the landing of motions 524 and 930
// from twice the key frame runs at the motion's own speed only inside the
// box |x| >= 9497, |z| <= 4904, and elsewhere brakes by the contact mark.
TEST_F(KeeperSpecial, RunOutSpeedBySlideAndLandingPlace)
{
    PlayerObject *k = keeper();
    ballStillOnCentreSpot();
    struct Row {
        uint16_t sub, motion;
        float    x, z;
        int32_t  want;
    };
    const Row rows[] = {
        {5, MOT_ID_GK_LONG_SLIDE, -12000.0f, 0.0f, 9500},
        {4, MOT_ID_GK_LAND_HOLDING, -9497.5f, 4904.5f, 5000},
        {4, MOT_ID_GK_LAND_HOLDING, 9497.0f, -4904.0f, 5000},
        {4, MOT_ID_GK_QUIET_RUN_OUT, -12000.0f, 0.0f, 5000},
        {4, MOT_ID_GK_LAND_HOLDING, -9496.5f, 0.0f, 9200},
        {4, MOT_ID_GK_LAND_HOLDING, -12000.0f, 4905.0f, 9200},
        {4, MOT_ID_GK_LAND_HOLDING, -12000.0f, -4905.0f, 9200},
    };
    for (const Row &r : rows) {
        matchState.ballHolderId = 0;
        k->keeper.throwTarget = 1;
        k->keeper.diveMotion = r.motion;
        k->bumped = 0;
        MotionInstance *mi = k->motion.get();
        motStart(mi, r.motion, 10.0f);
        if (r.sub == 4)
            motStart(mi, r.motion, 2.0f * static_cast<float>(mi->record.keyFrame) + 20.0f);
        gk::enter(k, ACT_ST_GK_RUN_OUT, r.sub);
        k->posX = r.x;
        k->posZ = r.z;
        k->speed = 10000;
        k->motionSpeed = 5000;
        gkState145(k);
        EXPECT_EQ(k->speed, r.want) << "motion " << r.motion << " at " << r.x << ", " << r.z;
    }
}
