// The keeper and the attacker: the yes/no tests on the attacker, the
// attacker's reaction to a diving keeper, the landing and get-up after a
// save, and the other keeper's set-piece reactions.
#include "tests/keeper/keeper_fixture.h"

#include "prg/motion/motion.h"
#include "prg/match/core/act_states.h"

using KeeperAttacker = KeeperMatch;

TEST_F(KeeperAttacker, FootDiveTestTable)
{
    PlayerObject *k = keeper();
    BallPath p;
    p.x = -12000.0f;
    ballPathSet(p);   // a ball on the ground
    struct Row { int a, work, speed, heading; int want; } rows[] = {
        {56, 100, 0, 0, 0},        // angle above 55
        {40, 2049, 0, 0, 0},       // 40 or more far out
        {7, 100, 0, 0, 0},         // below 8
        {30, 2561, 0, 0, 0},       // too far
        {24, 257, 0, 0, 1},        // wide enough and not on top of him
        {16, 1152, 0, 0, 1},       // low ball within 1152
        {10, 1280, 0, 0x8000, 0},  // nothing else holds: only beyond 1280
        {10, 1281, 0, 0x8000, 1},
        {10, 500, 2049, 0, 0},     // runs at the ball, but the ball is not ahead of him
        {10, 500, 2049, 0x4100, 1},  // the ball 63 off his run: within 64
        {10, 500, 2049, 0x4000, 0},  // 64 off: not within
    };
    for (const Row &r : rows) {
        k->keeper.stateWork = r.work;
        k->speed = r.speed;
        k->heading = static_cast<uint16_t>(r.heading);
        k->ballAngle = 0x8000;
        k->topSpeed = 8000;
        EXPECT_EQ(gkFootDiveTest(k, r.a, 0), r.want) << r.a << " " << r.work;
    }
    // From 1024 out, a ball above 144 x h / 183 (144 for 183 cm) refuses.
    p.y = -145.0f;
    ballPathSet(p);
    k->keeper.stateWork = 1024;
    EXPECT_EQ(gkFootDiveTest(k, 30, 0), 0);
    k->keeper.stateWork = 1023;
    EXPECT_EQ(gkFootDiveTest(k, 30, 0), 1);
}

TEST_F(KeeperAttacker, CommitTestByAttackerState)
{
    PlayerObject *k = keeper(), *a = player(14);
    BallPath p;
    p.x = -11000.0f;
    ballPathSet(p);
    ballPathTouch(10, 5, 0, 14);
    a->posX = -11000.0f + 300.0f;
    a->posZ = 0.0f;
    struct Row { int state, sub, angle; float dx; int want; } rows[] = {
        {4, 4, 0, 300, 1}, {4, 1, 0, 300, 0}, {4, 3, 0, 300, 0}, {4, 4, 0, 400, 0},
        {9, 3, 0, 300, 1}, {9, 2, 0, 300, 0},
        {33, 0, 16, 900, 1},                  // committed by the angle alone
        {31, 0, 0, 500, 1}, {31, 0, 0, 1100, 0},
        {2, 0, 0, 300, 0},                    // no cross: not committed
    };
    for (const Row &r : rows) {
        a->actState = static_cast<uint8_t>(r.state);
        a->actSub = static_cast<uint16_t>(r.sub);
        a->posX = -11000.0f + r.dx;
        EXPECT_EQ(gkCommitTest(a, k, r.angle), r.want) << r.state << "/" << r.sub << " " << r.dx;
    }
    // A cross counts once the touch counter has reached its kind.
    a->actState = ACT_ST_DRIBBLE;
    ballPathTouch(4, 4, 0, 14);
    EXPECT_EQ(gkCommitTest(a, k, 0), 1);
    ballPathTouch(3, 4, 0, 14);
    EXPECT_EQ(gkCommitTest(a, k, 0), 0);
}

TEST_F(KeeperAttacker, ShotThreatNeedsAStrikeInItsWindow)
{
    PlayerObject *a = player(14);
    BallPath p;
    p.x = -11000.0f;
    ballPathSet(p);
    ballPathTouch(20, 5, 0, 14);
    a->posX = -11100.0f;
    a->ballDist = 100;
    uint16_t strike = 210;
    motStart(a->motion.get(), strike, 0.0f);
    float k = 2.0f * static_cast<float>(motGetClip(strike)->keyFrame);
    ASSERT_GT(k, 10.0f);
    a->motion->time = k - 1.0f;
    EXPECT_EQ(gkShotThreat(a, 0), 1);
    a->motion->time = k + 1.0f;
    EXPECT_EQ(gkShotThreat(a, 0), 0);
    a->motion->time = k - 1.0f;
    ballPathTouch(16, 11, 0, 14);   // a fresh deflection: nobody strikes
    EXPECT_EQ(gkShotThreat(a, 0), 0);
}

TEST_F(KeeperAttacker, MeetAttackerFarAwayDoesNothingCloseBringsHimDown)
{
    PlayerObject *k = keeper(), *a = player(14);
    BallPath p;
    p.x = -11000.0f;
    p.z = 2000.0f;
    ballPathSet(p);
    ballPathTouch(20, 5, 0, 14);
    gkMatch.contactX = -12900.0f;
    gkMatch.contactZ = 0.0f;
    matchState.padFocusId[1][0] = 14;
    a->posX = -12000.0f;
    a->posZ = 0.0f;
    a->actState = ACT_ST_DRIBBLE;
    EXPECT_EQ(gkMeetAttacker(k), 0);
    EXPECT_EQ(a->actState, 2);
    // Touching him, with the ball far off: either he falls or jumps (state
    // 18), or he is brought down and named.
    int named = 0, fell = 0;
    for (uint32_t seed = 1; seed <= 20; seed++) {
        mtRandomSeedSet(seed);
        a->posX = -12960.0f;
        a->facing = 0x8000;
        a->heading = 0x8000;
        a->actState = ACT_ST_DRIBBLE;
        int32_t id = gkMeetAttacker(k);
        if (id)
            named += id == 14;
        else
            fell += a->actState == ACT_ST_STUMBLE;
    }
    EXPECT_GT(named, 0);
    EXPECT_EQ(named + fell, 20);
    // A keeper holding the ball names nobody.
    matchState.ballHolderId = k->id;
    for (uint32_t seed = 1; seed <= 5; seed++) {
        mtRandomSeedSet(seed);
        EXPECT_EQ(gkMeetAttacker(k), 0);
    }
}

TEST_F(KeeperAttacker, LandingAndGetUpBySaveMotion)
{
    PlayerObject *k = keeper();
    BallPath p;
    p.x = -12000.0f;
    ballPathSet(p);
    ballPathTouch(20, 5, 0, 14);
    // Holding the ball after a low catch: 554, sub-state 133.
    matchState.ballHolderId = k->id;
    motStart(k->motion.get(), 399, 0.0f);
    gkLandFromDive(k);
    EXPECT_EQ(k->motion->motionId, 554);
    EXPECT_EQ(k->actState, 132);
    EXPECT_EQ(k->actSub, 133);
    EXPECT_EQ(k->bumped, 3);
    // Empty-handed after a full-stretch save: 555 or 556 (0x88 / 0x89).
    matchState.ballHolderId = 0;
    motStart(k->motion.get(), 914, 0.0f);
    gkLandFromDive(k);
    EXPECT_TRUE(k->motion->motionId == 555 || k->motion->motionId == 556) << k->motion->motionId;
    EXPECT_EQ(k->actSub, k->motion->motionId == 555 ? 0x88 : 0x89);
    // Get-up: a fast keeper out of a wide save runs on (544, 132/176); one
    // who touched the ball last does not.
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FREE_KICK);
    motStart(k->motion.get(), 914, 0.0f);
    k->speed = 4000;
    EXPECT_EQ(gkGetUpAfterSave(k), 1);
    EXPECT_EQ(k->motion->motionId, 544);
    EXPECT_EQ(k->actSub, 176);
    EXPECT_EQ(k->motionSpeed, 4000);
    motStart(k->motion.get(), 914, 0.0f);
    ballPathTouch(20, 5, 0, k->id);
    EXPECT_EQ(gkGetUpAfterSave(k), 0);
}

TEST_F(KeeperAttacker, GetUpAfterAMiddleSaveInPlayNeedsTheRunAlongHisHeading)
{
    // After 421 or 919, fast, in play: he runs on (545, sub-state 192, his
    // heading 1024 to the hand side) when he moves within 32 of his heading
    // and watches more than 80 off his attack direction.
    PlayerObject *k = keeper();
    BallPath p;
    p.x = -12000.0f;
    ballPathSet(p);
    ballPathTouch(20, 5, 0, 14);
    const struct { uint16_t motion; int move, face; int want; } rows[] = {
        {421, 0, 0x8000, 1},        // straight on
        {919, 31 * 256, 0x8000, 1}, // 31 off: still within
        {421, 32 * 256, 0x8000, 0}, // 32 off: not within
        {421, 0xC000, 0x8000, 0},   // moving to the hand side (a quarter off)
        {919, 0x4000, 0x8000, 0},
        {421, 0, 80 * 256, 0},      // watching only 80 off
        {421, 0, 81 * 256, 1},
    };
    for (const auto &r : rows) {
        motStart(k->motion.get(), r.motion, 0.0f);
        k->motion->mirror = 0;
        k->actState = ACT_ST_GK_READY;
        k->speed = 4000;
        k->facing = 0x1000;
        k->heading = static_cast<uint16_t>(0x1000 + r.move);
        k->aimDir = 0x1000;
        k->keeper.faceAngle = static_cast<uint16_t>(0x1000 + r.face);
        EXPECT_EQ(gkGetUpAfterSave(k), r.want) << r.motion << " " << r.move << " " << r.face;
        if (r.want) {
            EXPECT_EQ(k->motion->motionId, 545);
            EXPECT_EQ(k->actState, 132);
            EXPECT_EQ(k->actSub, 192);
            EXPECT_EQ(k->facing, 0x1000 - 1024);
        }
    }
}

TEST_F(KeeperAttacker, EmptyHandedLandingWithoutASitDownTurnsIn561)
{
    // A plain save (not a high, wide or middle one), the keeper too slow to
    // run on, away from the post, the ball fast and neither ahead of him nor
    // running his way: he sits down (560, sub-state 4) or lands with a turn
    // (561, sub-state 8, turn step 455).  In play, with somebody else's touch
    // last, he never sits down.
    PlayerObject *k = keeper();
    BallPath p;
    p.x = -13000.0f;
    p.z = 3000.0f;
    p.vz = -30.0f;   // direction 0x4000: 64 off his attack direction
    p.speed = 8000;
    ballPathSet(p);
    ballPathTouch(20, 5, 0, 14);
    int sat = 0, turned = 0;
    for (int phase : {MT_PHASE_IN_PLAY, MT_PHASE_FREE_KICK}) {
        mtPhaseSet(MT_LEVEL_PHASE, phase);
        for (uint32_t seed = 1; seed <= 12; seed++) {
            mtRandomSeedSet(seed);
            motStart(k->motion.get(), 365, 0.0f);
            k->speed = 2000;
            k->facing = 0;
            k->heading = 0;
            k->aimDir = 0;
            k->turnStep = 0;
            k->ballAngle = 0xC000;
            gkLandFromDive(k);
            EXPECT_EQ(k->actState, 132);
            uint16_t m = k->motion->motionId;
            if (m == 560) {
                sat++;
                EXPECT_EQ(k->actSub, 4) << seed;
                EXPECT_NE(phase, MT_PHASE_IN_PLAY) << seed;
            } else {
                turned++;
                EXPECT_EQ(m, 561) << seed;
                EXPECT_EQ(k->actSub, 8) << seed;
                EXPECT_EQ(k->turnStep, 455) << seed;
            }
        }
    }
    EXPECT_GT(sat, 0);
    EXPECT_GT(turned, 12);
}

TEST_F(KeeperAttacker, OtherKeeperStepsForTheFreeKick)
{
    PlayerObject *taker = player(14), *k = keeper();
    ASSERT_NE(taker->side, k->side);
    motStart(k->motion.get(), MOT_ID_REST, 0.0f);
    k->actState = ACT_ST_GK_READY;
    gkOtherKeeperSteps(taker->id);
    EXPECT_EQ(k->motion->motionId, 430);
    EXPECT_EQ(k->actState, 157);
    EXPECT_EQ(k->actSub, 144);
    EXPECT_EQ(k->speed, 1536);
    k->actState = ACT_ST_GK_READY;
    gkOtherKeeperSteps(taker->id);   // already stepping: left alone
    EXPECT_EQ(k->actState, 130);
}
