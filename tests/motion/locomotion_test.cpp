// Locomotion: running to a point, stopping in the standing clip, speed caps,
// turns and body contact.
#include <gtest/gtest.h>

#include <cmath>

#include "motion_fixture.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/pose.h"
#include "prg/motion/motion_record.h"

namespace {

// Drives players through the locomotion calls frame by frame and checks speed, clip choice,
// turning and body contact. SetUp installs two small banks and puts each actor in the standing
// clip, and TearDown empties the shared clip table again. A running test asks motMovePlayer for a
// direction and speed, steps the clip, then lets moveStep turn speed and heading into a new
// position, which feeds the next frame's distance. The contact tests place players by hand and
// call the separation and countdown directly.
class Locomotion : public ::testing::Test {
protected:
    void SetUp() override
    {
        motTableResetForTests();
        installTestBank(0, {
            {0, 60, true, 0, 15, 0, 0},
            {2, 24, false, 0, 12, 0, 2, 6400},
            {19, 22, true, 0, 11, 0, 3, 8448},
            {56, 16, false, 1, 3, 2, 2, 3072},
            {183, 20, false, 1, 4, 3, 1, 1024},
            {284, 24, true, 0, 12, 0, 11, 2304},
            {288, 24, true, 0, 12, 0, 11, 2304},
            {540, 60, true, 0, 15, 0, 0},
        });
        installTestBank(1, {
            {600, 28, true, 0, 14, 0, 1, 4352},
            {808, 32, true, 0, 16, 0, 0, 1792},
        });
        motActorsCreate();
        motEnv = {};
        for (int i = 0; i < MOT_ACTOR_COUNT; i++) {
            motInstances[i].live = 1;
            motStart(&motInstances[i], MOT_ID_STAND, 0.0f);
        }
    }
    void TearDown() override { motTableResetForTests(); }

    // The match's movement step, as the states end their frame.
    static void moveStep(PlayerObject *p)
    {
        // speed is a whole number in finer units; the divisor turns it into distance per frame.
        float v = float(p->speed) / MOT_SPEED_DIVISOR;
        p->velX = motCos16(p->heading) * v;
        // The minus sign makes heading 16384 point along -z, while heading 0 points along +x.
        // angleTo negates z in the same way, and the two must agree or a player would run away
        // from his target.
        p->velZ = -motSin16(p->heading) * v;
        p->posX += p->velX;
        p->posZ += p->velZ;
    }
    static uint16_t angleTo(const PlayerObject *p, float x, float z)
    {
        double a = std::atan2(-(z - p->posZ), x - p->posX);
        // Goes through a signed integer so that negative angles wrap. For a target at (-1400,
        // 1400) from the origin the angle is -135 degrees, -24576, which becomes 40960.
        return uint16_t(int32_t(std::lround(a * 32768.0 / 3.14159265358979)));
    }
};

TEST_F(Locomotion, RunsToAPointAndStops)
{
    struct Case { float tx, tz; uint8_t tiredness; uint16_t facing; };
    // The first player already faces his target, the second has to come round 135 degrees, and the
    // third 90 degrees while fully tired.
    const Case cases[] = {{2000, 0, 0, 0}, {-1400, 1400, 40, 0}, {0, -2000, 100, 32768}};
    for (const Case &c : cases) {
        PlayerObject *p = &motPlayers[5];
        // The same player serves each case, so position, speed, angles and clip are set afresh.
        p->posX = p->posZ = 0;
        p->speed = 0;
        p->tiredness = c.tiredness;
        p->facing = p->heading = c.facing;
        motStart(p->motion.get(), MOT_ID_STAND, 0.0f);
        int32_t cap = motFullSpeed(p);
        int arrived = -1;
        int32_t peak = 0;
        for (int f = 0; f < 200; f++) {
            float dx = c.tx - p->posX, dz = c.tz - p->posZ;
            int32_t dist = int32_t(std::sqrt(dx * dx + dz * dz));
            uint16_t dir = angleTo(p, c.tx, c.tz);
            // The remaining distance is passed anew each frame, which is what lets the player
            // brake in time. He asks for 6400, but his tiredness may hold him to a lower cap.
            motMovePlayer(p, dir, dir, 6400, dist);
            motStepForward(p->motion.get());
            moveStep(p);
            peak = std::max(peak, p->speed);
            // Notes just the first stop. The loop still runs its 200 frames, so the checks below
            // also show that he stays there in the standing clip.
            if (arrived < 0 && dist < 24 && p->speed == 0)
                arrived = f;
        }
        SCOPED_TRACE(testing::Message() << "target " << c.tx << "," << c.tz);
        EXPECT_GE(arrived, 0);
        EXPECT_LE(arrived, 120);
        EXPECT_LE(peak, cap);
        // Without a lower bound, a player who crept to the point would pass too.
        EXPECT_GT(peak, cap * 9 / 10);
        EXPECT_EQ(p->motion->motionId, 540);
        EXPECT_LT(std::hypot(c.tx - p->posX, c.tz - p->posZ), 24.0);
    }
}

TEST_F(Locomotion, ClipFollowsSpeedAndAngle)
{
    PlayerObject *p = &motPlayers[7];
    // The offset is facing relative to a heading of 0: 60 * 256 is about 84 degrees to one side,
    // -100 * 256 about 141 degrees to the other. At the same speed of 3000 the side decides
    // between clips 288 and 284.
    const struct { int32_t speed; int16_t off; uint16_t clip; } cases[] = {
        {0, 0, 540}, {1500, 0, 808}, {3500, 0, 600}, {6000, 0, 2}, {3000, 60 * 256, 288}, {3000, -100 * 256, 284},
    };
    for (const auto &c : cases) {
        p->speed = c.speed;
        p->facing = uint16_t(c.off);
        // Ask for the speed it already has so the clip choice sees it.
        motMovePlayer(p, 0, uint16_t(c.off), c.speed, 5000);
        EXPECT_EQ(p->motion->motionId, c.clip) << c.speed << " " << c.off;
    }
}

TEST_F(Locomotion, SpeedApproach)
{
    PlayerObject *p = &motPlayers[2];
    p->tiredness = 50;   // full speed 5800
    p->speed = 0;
    motApproachSpeed(p, 6000, 8);
    // One step is the full speed divided by the last argument: 5800 / 8 = 725.
    EXPECT_EQ(p->speed, 725);
    p->speed = 6000;
    motApproachSpeed(p, 0, 8);   // falls even toward 0
    EXPECT_LT(p->speed, 6000);
    p->speed = 6000;
    motApproachSpeed(p, 5000, 2);   // never below the target
    EXPECT_EQ(p->speed, 5000);
    p->speed = 5700;
    motApproachSpeed(p, 9000, 8);   // never past the target either
    // 5700 + 725 = 6425. Full speed sets the size of the step here, not a ceiling, since the
    // result is above 5800.
    EXPECT_EQ(p->speed, 6425);
    motApproachSpeed(p, 6500, 8);
    // Another 725 would give 7150, so the speed is held at the target.
    EXPECT_EQ(p->speed, 6500);
    motReduceSpeedAndFace(p, 100000);
    EXPECT_EQ(p->speed, 0);
    EXPECT_EQ(p->heading, p->facing);
}

TEST_F(Locomotion, TurnsByMotion)
{
    PlayerObject *p = &motPlayers[4];
    p->facing = 0;
    motStart(p->motion.get(), MOT_ID_RUN_PIVOT, 0.0f);
    EXPECT_TRUE(motTurnInPlace(p));
    // One call turns by 7168, about 39 degrees, and the mirrored motion turns the same amount
    // back.
    EXPECT_EQ(p->facing, 7168);
    p->motion->mirror = 1;
    EXPECT_TRUE(motTurnInPlace(p));
    EXPECT_EQ(p->facing, 0);
    // Out of a turn-on-the-spot motion it turns nothing.
    motStart(p->motion.get(), 292, 0.0f);
    p->targetFacing = 0x4000;
    p->turnStep = 4096;
    EXPECT_FALSE(motTurnInPlace(p));
    EXPECT_EQ(p->facing, 0);
    EXPECT_TRUE(motTurnForMotion(p, MOT_ID_STEP_AWAY, 30000));
    // A single call makes a quarter turn: more than turnStep, and not as far as the 30000 passed
    // in.
    EXPECT_EQ(p->facing, 16384);
    EXPECT_FALSE(motTurnForMotion(p, MOT_ID_GOAL_STAND_RUN, 16384));
}

TEST_F(Locomotion, SeparationPushesPairsApart)
{
    // Spreads the actors 1000 apart so that no pair touches except those placed below.
    for (int i = 1; i < MOT_ACTOR_COUNT; i++) {
        motPlayers[i].posX = float(i) * 1000.0f;
        motPlayers[i].posZ = 0;
    }
    PlayerObject *a = &motPlayers[3], *b = &motPlayers[15], *c = &motPlayers[16];
    a->posX = 100;  a->posZ = 100;
    b->posX = 150;  b->posZ = 100;   // 50 apart
    c->posX = -500; c->posZ = -500;
    motPlayers[17].posX = -500; motPlayers[17].posZ = -500;   // on the same spot
    // Contact is worked out pair by pair, so it is given a few passes to settle.
    for (int i = 0; i < 4; i++)
        motSeparatePlayers();
    EXPECT_NEAR(std::hypot(b->posX - a->posX, b->posZ - a->posZ), 136.0, 0.5);
    // The pair lacks 136 - 50 = 86, or 43 each, which puts them at x 57 and 193, still adding up
    // to 250.
    EXPECT_NEAR(a->posX + b->posX, 250.0, 0.01);   // both moved, the middle stays
    EXPECT_EQ(a->bumped, 3);
    EXPECT_EQ(b->bumped, 3);
    // Two players on one spot have no direction between them, yet they must still be parted to the
    // full distance.
    EXPECT_NEAR(std::hypot(motPlayers[17].posX - c->posX, motPlayers[17].posZ - c->posZ), 136.0, 0.5);
    EXPECT_EQ(motPlayers[9].bumped, 0);
    // A scripted actor marked 255 is left out.
    motPlayers[9].posX = a->posX + 10;
    motPlayers[9].posZ = a->posZ;
    motPlayers[9].bumped = 255;
    float before = motPlayers[9].posX;
    motSeparatePlayers();
    EXPECT_EQ(motPlayers[9].posX, before);
}


// After a contact the mark runs out one a frame: three frames after the last
// touch the player no longer counts as pressed.  Held contact keeps it at 3;
// the scripted mark 255 and a player not shown keep theirs.
TEST_F(Locomotion, ContactMarkRunsOutAfterTheContact)
{
    for (int i = 1; i < MOT_ACTOR_COUNT; i++) {
        motPlayers[i].posX = float(i) * 1000.0f;
        motPlayers[i].posZ = 0;
    }
    PlayerObject *a = &motPlayers[3], *b = &motPlayers[4];
    a->posX = 0;
    b->posX = 50;
    // The countdown goes first and the contact then sets the mark to 3. The other way round, a
    // held contact would read 2.
    motContactCountdown();
    motSeparatePlayers();
    EXPECT_EQ(a->bumped, 3);
    // Held together for a frame: the mark is set again.
    b->posX = a->posX + 50;
    motContactCountdown();
    motSeparatePlayers();
    EXPECT_EQ(a->bumped, 3);
    // Apart: 2, 1, 0, and 0 stays.
    b->posX = -5000.0f;
    for (uint8_t want : {2, 1, 0, 0}) {
        motContactCountdown();
        motSeparatePlayers();
        EXPECT_EQ(a->bumped, want);
        EXPECT_EQ(b->bumped, want);
    }
    motPlayers[9].bumped = 255;
    motPlayers[10].bumped = 3;
    // An instance that is not live is passed over, so its mark stays at 3.
    motInstances[10].live = 0;
    motContactCountdown();
    EXPECT_EQ(motPlayers[9].bumped, 255);
    EXPECT_EQ(motPlayers[10].bumped, 3);
}

}  // namespace
