// Kicks and the touch record.
#include "prg/match/ball/kick.h"
#include "prg/match/ball/predict.h"
#include "prg/motion/actor.h"
#include "tests/match/ball_fixture.h"

// Each case starts from the same dirty match state, so the checks cover both the state the kick
// chooses and the leftovers it must clear. The choice depends on height, speed and lift together.
TEST_F(BallTest, KickStates)
{
    struct Case {
        const char *name;
        float   y;
        int32_t speed, lift;
        uint8_t state;
        bool    landing;
    };
    // With lift 0 the height decides. A still ball rests at y -35.9 but rolls at -36.0, so the
    // rest limit excludes -36. A moving ball still rolls at -36.0 and is in flight at -36.5. Any
    // lift in the table, up or down, means flight even from the ground at -28.
    const Case cases[] = {
        {"nothing on the ground", -28.0f, 0, 0, BALL_REST, false},
        {"ground pass", -28.0f, 15000, 0, BALL_ROLL, false},
        {"lofted", -28.0f, 15000, 30, BALL_FLIGHT, true},
        {"no lift in the air", -300.0f, 8000, 0, BALL_FLIGHT, true},
        {"speed 0 in the air", -300.0f, 0, 0, BALL_FLIGHT, true},
        {"driven down", -28.0f, 10000, -5, BALL_FLIGHT, true},
        {"still just above the ground", -35.9f, 0, 0, BALL_REST, false},
        {"still at the ground's edge rolls", -36.0f, 0, 0, BALL_ROLL, false},
        {"pass from the ground's edge", -36.0f, 15000, 0, BALL_ROLL, false},
        {"pass just off the ground", -36.5f, 15000, 0, BALL_FLIGHT, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        place(1000.0f, c.y, -2000.0f);
        motion(BALL_REST, 0, 0.0f);
        // These values are set to something the kick must overwrite. If they started at their
        // cleared values, a kick that left them alone would pass the checks below.
        matchState.ballOwnerId = 7;
        matchState.ballHolderId = 1;
        matchState.landingX = matchState.landingZ = 0;
        matchState.landingPubX = 0;
        ballObject.handFrames = 9;
        ballObject.contactSkip = 3;
        ballKick(actor(7), 0x2000, c.speed, c.lift, 1);
        EXPECT_EQ(ballObject.state, c.state);
        EXPECT_EQ(ballObject.speed, c.speed);
        // Up is negative, so lift 30 gives -5640 and the driven ball's lift -5 gives 940,
        // downwards.
        EXPECT_EQ(ballObject.vertSpeed, static_cast<float>(c.lift * -188));
        EXPECT_EQ(ballObject.direction, 0x2000);
        EXPECT_EQ(matchState.ballOwnerId, 0);
        EXPECT_EQ(matchState.ballHolderId, 0);
        EXPECT_EQ(matchState.landingPubX, BALL_NO_LANDING);
        EXPECT_EQ(ballObject.handFrames, 0);
        EXPECT_EQ(ballObject.contactSkip, 0);
        EXPECT_EQ(matchState.lastTouchers[0], 7);
        // Player 7 belongs to side 0, so the kicker's side is marked 0 and the other side 1.
        EXPECT_EQ(matchState.sideDefending[0], 0);
        EXPECT_EQ(matchState.sideDefending[1], 1);
        if (c.landing) {
            EXPECT_NE(matchState.landingX, BALL_NO_LANDING);
        }
        // The driven ball, lift -5, is checked only for having a landing point; its path is not
        // stepped.
        if (c.landing && c.lift >= 0) {
            // The landing point is where the stepped ball first touches the
            // ground (the search does not test its first step).
            const int32_t lx = matchState.landingX, lz = matchState.landingZ;
            int frames = 0;
            // The height after the first step is ignored because frames is still 0 in that test;
            // from the second step on, reaching y -28 ends the loop. The cap of 512 keeps a ball
            // that never lands from hanging the test.
            do
                frame();
            while ((frames++ < 1 || ballObject.posY != -28.0f) && frames < 512);
            // The landing point is held as whole units, so the stepped position is cut toward zero
            // the same way before comparing.
            EXPECT_EQ(lx, static_cast<int16_t>(static_cast<int32_t>(ballObject.posX)));
            EXPECT_EQ(lz, static_cast<int16_t>(static_cast<int32_t>(ballObject.posZ)));
            EXPECT_EQ(matchState.landingX, BALL_NO_LANDING);   // gone at the bounce
        } else if (c.state == BALL_ROLL) {
            EXPECT_EQ(matchState.landingX, BALL_NO_LANDING);
        }
    }
}

// A touch counts as new only when the player differs from the newest entry. The steps build on
// each other, so their order matters.
TEST_F(BallTest, TouchRecord)
{
    place(0.0f, -28.0f, 0.0f);
    ballKick(actor(5), 0, 1000, 0, 1);
    // Nonzero values show that a repeated touch leaves both alone, while the touch by player 16
    // further down resets them.
    matchState.touchRepeat = 2;
    matchState.touchFrames[0] = 40;
    // The same player again: no new toucher, the repeat count stays.
    ballKick(actor(5), 0, 1000, 0, 1);
    EXPECT_EQ(matchState.lastTouchers[0], 5);
    EXPECT_EQ(matchState.lastTouchers[1], MT_NO_ACTOR);
    EXPECT_EQ(matchState.touchRepeat, 2);
    EXPECT_EQ(matchState.touchFrames[0], 40u);
    // Another player: the history moves down and keeps the duration.
    matchState.setPieceFlagCopy = 1;
    // Player 16 is on the other side from player 5, so this kick also swaps the two sideDefending
    // flags.
    ballKick(actor(16), 0x8000, 1000, 0, 1);
    EXPECT_EQ(matchState.lastTouchers[0], 16);
    EXPECT_EQ(matchState.lastTouchers[1], 5);
    EXPECT_EQ(matchState.touchFrames[0], 0u);
    EXPECT_EQ(matchState.touchFrames[1], 40u);
    EXPECT_EQ(matchState.touchRepeat, 0);
    EXPECT_EQ(matchState.setPieceFlagCopy, 0);
    EXPECT_EQ(matchState.sideDefending[1], 0);
    EXPECT_EQ(matchState.sideDefending[0], 1);
    // Ten entries: the oldest drops.
    for (uint8_t id = 1; id <= MOT_SIDE0_LAST; id++)
        ballTouchRecord(id);
    // Ids 1 to 11 make eleven new touches for ten places, so 11 is newest, 2 is oldest, and 1 has
    // dropped out along with the earlier 16 and 5.
    EXPECT_EQ(matchState.lastTouchers[0], 11);
    EXPECT_EQ(matchState.lastTouchers[9], 2);
    ballTouchHistoryClear();
    for (uint8_t t : matchState.lastTouchers)
        EXPECT_EQ(t, MT_NO_ACTOR);
    matchState.touchRepeat = 3;
    // Saving moves the count: the 3 goes to the saved field and the running count restarts at 0.
    ballTouchRepeatSave();
    EXPECT_EQ(matchState.touchRepeatSaved, 3);
    EXPECT_EQ(matchState.touchRepeat, 0);
}

// Actor 0 still moves the ball, but leaves no toucher and keeps contact kind 7, although the last
// argument asks for the kind to be recorded.
TEST_F(BallTest, Actor0KicksWithoutATouch)
{
    ballObject.contactKind = 7;
    ballKick(actor(0), 0, 5000, 0, 1);
    EXPECT_EQ(matchState.lastTouchers[0], MT_NO_ACTOR);
    EXPECT_EQ(ballObject.contactKind, 7);
    EXPECT_EQ(ballObject.state, BALL_ROLL);
}

// A change of kind pushes the old kind together with its frame count, then restarts the count.
// Here kind 0 with 12 frames moves to entry 0, and 255 marks an empty entry.
TEST_F(BallTest, ContactKindHistory)
{
    ballContactHistoryClear();
    ballObject.contactKind = 0;
    ballObject.contactFrames = 12;
    ballContactKindSet(5);
    EXPECT_EQ(ballObject.contactKind, 5);
    EXPECT_EQ(ballObject.contactFrames, 0u);
    EXPECT_EQ(ballObject.contactKindHistory[0], 0);
    EXPECT_EQ(ballObject.contactFramesHistory[0], 12u);
    EXPECT_EQ(ballObject.contactKindHistory[1], 255);
    // The same kind again changes nothing.
    ballObject.contactFrames = 3;
    ballContactKindSet(5);
    EXPECT_EQ(ballObject.contactFrames, 3u);
    EXPECT_EQ(ballObject.contactKindHistory[0], 0);
    EXPECT_EQ(ballObject.contactKindHistory[1], 255);
    // A kick with recordKind sets kind 0; without it the kind stays.
    ballKick(actor(3), 0, 100, 0, 0);
    EXPECT_EQ(ballObject.contactKind, 5);
    ballKick(actor(3), 0, 100, 0, 1);
    EXPECT_EQ(ballObject.contactKind, 0);
    EXPECT_EQ(ballObject.contactKindHistory[0], 5);
}

// Spin is a quarter of the signed speed, cut toward zero, while the ball's speed is the magnitude.
// So -6 gives spin -1 and speed 6, where a right shift would give -2, and 20003 gives 5000.
TEST_F(BallTest, KickSpinAndLandingPublish)
{
    ballObject.curveCount = 90;
    ballKickSpin(actor(4), 0x4000, -6, 0);
    EXPECT_EQ(ballObject.spin, -1);
    EXPECT_EQ(ballObject.speed, 6);
    EXPECT_EQ(ballObject.curveCount, 0);
    ballKickSpin(actor(4), 0x4000, 20003, 0);
    EXPECT_EQ(ballObject.spin, 5000);

    // Static, so that the lambdas can write them without a capture.
    static int s_cue = -1, s_timer = -1;
    MtBallService svc{};
    svc.cameraCueSet = [](uint8_t c) { s_cue = c; };
    svc.cameraCueTimerSet = [](uint32_t t) { s_timer = t; };
    mtBallServiceSet(&svc);
    ballLandingPointPublish();   // after a ground kick: no landing point
    EXPECT_EQ(matchState.landingPubX, BALL_NO_LANDING);
    EXPECT_EQ(s_cue, 1);
    EXPECT_EQ(s_timer, 14);
    ballKick(actor(4), 0, 12000, 25, 1);
    // The kick itself sets cue 0, before anything is published. It also clears the published
    // point, so publishing has to come after the kick.
    EXPECT_EQ(s_cue, 0);
    ballLandingPointPublish();
    EXPECT_EQ(matchState.landingPubX, matchState.landingX);
    EXPECT_EQ(matchState.landingPubZ, matchState.landingZ);
    EXPECT_NE(matchState.landingPubX, BALL_NO_LANDING);
}

TEST_F(BallTest, BodyLevelsScaleWithHeight)
{
    static int32_t s_code;
    MtBallService svc{};
    svc.playerHeightCode = [](const PlayerObject *) { return s_code; };
    mtBallServiceSet(&svc);
    struct Case {
        int32_t code, k, level;
    };
    // Code 35 is the neutral height, where the level is just -k. Lower codes shrink it (64 becomes
    // 51 at code 0) and higher ones stretch it (528 becomes 608 at code 63). Levels are negative
    // because up is negative.
    const Case cases[] = {{35, 64, -64}, {35, 464, -464}, {0, 64, -51}, {63, 528, -608}, {0, 0, 0}};
    for (const Case &c : cases) {
        s_code = c.code;
        EXPECT_EQ(ballPlayerLevel(actor(2), c.k), c.level) << c.code << " " << c.k;
    }
}
