// Match geometry: table sine/cosine, arctangent, angle differences, turns,
// wrapping, distances and the one-frame move.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "prg/match/core/geometry.h"
#include "prg/match/core/records.h"
#include "prg/motion/actor.h"

TEST(Geometry, SineAndCosineProducts)
{
    struct Case { int32_t angle, v, sinMul, cosMul; };
    const Case cases[] = {
        {0x0000, 4096, 0, 4096},
        {0x4000, 4096, -4096, 0},      // toward -z
        {0x8000, 4096, 0, -4096},
        {0xC000, 4096, 4096, 0},
        {0x2000, 4096, -2896, 2896},   // 45 degrees, table truncated toward zero
        {0x14000, 4096, -4096, 0},     // only the low 16 bits of the angle count
        {-0x4000, 4096, 4096, 0},
        {0x4000, -100, 100, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(mtSinMul(c.angle, c.v), c.sinMul) << std::hex << c.angle;
        EXPECT_EQ(mtCosMul(c.angle, c.v), c.cosMul) << std::hex << c.angle;
    }
    // Arithmetic shift of a negative product rounds toward minus infinity.
    EXPECT_EQ(mtSinMul(0x0080, 1), -1);
}

TEST(Geometry, Atan2Octants)
{
    struct Case { int32_t y, x, angle; };
    const Case cases[] = {
        {1, 1, 8192}, {0, 5, 0}, {5, 0, 16384}, {0, -5, 32768}, {-1, 1, 57344}, {0, 0, 0},
        {-5, 0, 49152}, {1, -1, 24576}, {-1, -1, 40960},
        // Octant edges: |y| > |x| picks the steep octant; equality the flat one.
        {2, 1, 0x4000 - 4832}, {1, 2, 4832}, {-2, -1, 0xc000 - 4832},
        // Large values are halved until the index fits, without overflow.
        {INT32_MIN, INT32_MIN, 40960}, {INT32_MAX, INT32_MAX, 8192}, {INT32_MIN, 0, 49152},
    };
    for (const Case &c : cases)
        EXPECT_EQ(mtAtan2(c.y, c.x), c.angle) << c.y << "," << c.x;
}

TEST(Geometry, AngleToTruncatesDifferences)
{
    EXPECT_EQ(mtAngleTo(0, 0, 0, -100), 16384);
    EXPECT_EQ(mtAngleTo(0, 0, 100, 0), 0);
    EXPECT_EQ(mtAngleTo(10, 10, 10, 110), 49152);
    // Differences below one unit truncate to (0, 0).
    EXPECT_EQ(mtAngleTo(0.0f, 0.0f, 0.9f, -0.9f), 0);
}

TEST(Geometry, AngleDifferences)
{
    struct Case { int32_t a, b, diff, diff8; };
    const Case cases[] = {
        {0x100, 0xff00, 0x200, 2}, {0, 0x8000, 0x8000, 128}, {0x8000, 0, 0x8000, 128},
        {0, 0x8001, 0x7fff, 127}, {5, 5, 0, 0}, {0x10005, 5, 0, 0}, {0xffff, 0, 1, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(mtAngleDiff(c.a, c.b), c.diff) << std::hex << c.a << " " << c.b;
        EXPECT_EQ(mtAngleDiff8(c.a, c.b), c.diff8) << std::hex << c.a << " " << c.b;
    }
}

TEST(Geometry, TurnsTowardATarget)
{
    EXPECT_EQ(mtAngleTurnToward(0x1000, 0, 0x400), 0x400);
    EXPECT_EQ(mtAngleTurnToward(0x1000, 0x0e00, 0x400), 0x1000);     // within the step: target
    EXPECT_EQ(mtAngleTurnToward(0xf000, 0, 0x400) & 0xffff, 0xfc00);  // the short way, through 0
    // A target exactly half a turn away is turned toward the smaller angles.
    EXPECT_EQ(mtAngleTurnToward(0x9000, 0x1000, 0x400) & 0xffff, 0x0c00);
    EXPECT_EQ(mtAngleStepToward(0x9000, 0x1000, 0x100, 0x800) & 0xffff, 0x0f00);
    EXPECT_EQ(mtAngleTurnToward(0x1000, 0x1000, 0), 0x1000);
    // Only the low 16 bits of the step are compared.
    EXPECT_EQ(mtAngleTurnToward(0x1000, 0, 0x10400), 0x10400);
    EXPECT_EQ(mtAngleTurnToward8(0x1000, 0, 4), 0x400);

    EXPECT_EQ(mtAngleStepToward(0x1000, 0, 0x100, 0x800), 0x100);
    EXPECT_EQ(mtAngleStepToward(0x0800, 0, 0x100, 0x800), 0);         // inside the dead zone
    EXPECT_EQ(mtAngleStepToward(0xf000, 0, 0x100, 0x800) & 0xffff, 0xff00);

    EXPECT_EQ(mtAngleClampAround(0x1100, 0x1000, 0x200, 0), 0x1100);
    EXPECT_EQ(mtAngleClampAround(0x3000, 0x1000, 0x200, 0), 0x1200);
    EXPECT_EQ(mtAngleClampAround(0x3000, 0x1000, 0x200, 1), 0x0e00);
}

// A plain limit about a centre brings an angle beyond it back to the edge on
// the angle's own side, across the wrap too.
TEST(Geometry, LimitAroundKeepsTheSide)
{
    const struct {
        int32_t angle, centre, deviation, want;
    } rows[] = {
        {0x1100, 0x1000, 0x200, 0x1100},   // inside
        {0x3000, 0x1000, 0x200, 0x1200},   // beyond, plus side
        {0xf000, 0x1000, 0x200, 0x0e00},   // beyond, minus side
        {0x0100, 0xf000, 0x2000, 0x0100},  // inside across the wrap
        {0x4000, 0xf000, 0x2000, 0x11000}, // beyond, plus side across the wrap
        {0xc000, 0x1000, 0x2000, -0x1000}, // beyond, minus side across the wrap
        {0x9000, 0x1000, 0x2000, -0x1000}, // half a turn off: the minus side
    };
    for (const auto &r : rows)
        EXPECT_EQ(mtAngleLimitAround(r.angle, r.centre, r.deviation), r.want)
            << std::hex << r.angle << " about " << r.centre << " within " << r.deviation;
}

// Keeping away from a centre pushes an angle that is too close out to the
// edge on its own side; one already far enough stays.
TEST(Geometry, KeepAwayPushesOutOnItsOwnSide)
{
    const struct {
        int32_t angle, centre, gap, want;
    } rows[] = {
        {0x1100, 0x1000, 0x400, 0x1400},   // too close, plus side
        {0x0f00, 0x1000, 0x400, 0x0c00},   // too close, minus side
        {0x1000, 0x1000, 0x400, 0x1400},   // on the centre: plus side
        {0x1400, 0x1000, 0x400, 0x1400},   // exactly the gap: stays
        {0x3000, 0x1000, 0x400, 0x3000},   // far enough: stays
        {0xff00, 0x0100, 0x800, -0x0700},  // too close, minus side across the wrap
        {0x0100, 0xff00, 0x800, 0x10700},  // too close, plus side across the wrap
    };
    for (const auto &r : rows)
        EXPECT_EQ(mtAngleKeepAway(r.angle, r.centre, r.gap), r.want)
            << std::hex << r.angle << " from " << r.centre << " by " << r.gap;
}

TEST(Geometry, WrapPi)
{
    const float pi = 3.14159265358979f;
    EXPECT_FLOAT_EQ(mtAngleWrapPi(pi), pi);
    EXPECT_FLOAT_EQ(mtAngleWrapPi(3 * pi / 2), -pi / 2);
    EXPECT_FLOAT_EQ(mtAngleWrapPi(-3 * pi / 2), pi / 2);
    EXPECT_FLOAT_EQ(mtAngleWrapPi(0.0f), 0.0f);
    EXPECT_NEAR(mtAngleWrapPi(5 * pi), pi, 1e-5f);
}

TEST(Geometry, DistancesDoNotOverflow)
{
    EXPECT_EQ(mtDistSq(0, 0, 3, 4), 25);
    // A player parked at x = 32767 against the far touchline corner.
    EXPECT_EQ(mtDistSq(32767, 0, -13465, -9000), int64_t(46232) * 46232 + int64_t(9000) * 9000);
    EXPECT_FLOAT_EQ(mtDistSqF(1.5f, 0, 0, 2), 6.25f);
}

TEST(Geometry, Normalise)
{
    float zero[3] = {0, 0, 0}, out[3] = {7, 7, 7};
    EXPECT_EQ(mtVec3Normalize(out, zero), 0.0f);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(out[1], 0.0f);
    EXPECT_EQ(out[2], 0.0f);

    float v[3] = {3, 0, 4};
    EXPECT_FLOAT_EQ(mtVec3Normalize(out, v), 5.0f);
    EXPECT_FLOAT_EQ(out[0], 0.6f);
    EXPECT_FLOAT_EQ(out[2], 0.8f);

    // Components too small to square give a zero length, not a division by 0.
    float tiny[2] = {1e-30f, 0}, out2[2] = {7, 7};
    EXPECT_EQ(mtVec2Normalize(out2, tiny), 0.0f);
    EXPECT_EQ(out2[0], 0.0f);
}

TEST(Geometry, PlayerMoveStep)
{
    gameSettings.speedDivisor = 256.0f;
    PlayerObject p;
    std::memset(&p, 0, sizeof p);
    p.posX = 100;
    p.posZ = 50;
    p.velX = 9;
    p.velZ = 9;

    mtPlayerMoveStep(&p);  // speed 0: stands, velocity cleared
    EXPECT_EQ(p.velX, 0.0f);
    EXPECT_EQ(p.velZ, 0.0f);
    EXPECT_EQ(p.posX, 100.0f);

    p.facing = 0x4000;     // toward -z
    mtPlayerMoveAlongFacing(&p, 512);
    EXPECT_EQ(p.heading, 0x4000);
    EXPECT_FLOAT_EQ(p.velZ, -2.0f);
    EXPECT_FLOAT_EQ(p.posZ, 48.0f);
    EXPECT_FLOAT_EQ(p.posX, 100.0f);

    gameSettings.speedDivisor = 213.0f;  // 50 Hz: a longer step
    p.heading = 0;
    mtPlayerMoveStep(&p);
    EXPECT_FLOAT_EQ(p.velX, 512.0f / 213.0f);
}
