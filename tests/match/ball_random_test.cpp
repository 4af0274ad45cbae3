// 10,000 random kicks from random points, each stepped to rest with the goal
// frame and the boards as the ball update runs them: the ball never leaves
// the venue, never sinks below the ground and never becomes NaN.
#include <cmath>
#include <cstdlib>

#include "prg/match/goalframe.h"
#include "prg/match/kick.h"
#include "tests/match/ball_fixture.h"

namespace {

// A small generator of our own, so that the test does not move the match's
// random sequence or depend on the library's.
struct Lcg {
    uint32_t s;
    uint32_t next(uint32_t n)
    {
        s = s * 1664525u + 1013904223u;
        return static_cast<uint32_t>((static_cast<uint64_t>(s >> 8) * n) >> 24);
    }
    int32_t range(int32_t lo, int32_t hi) { return lo + static_cast<int32_t>(next(static_cast<uint32_t>(hi - lo + 1))); }
};

bool sound(const BallObject &b)
{
    const float v[] = {b.posX, b.posY, b.posZ, b.vertSpeed};
    for (float f : v)
        if (!std::isfinite(f))
            return false;
    return std::fabs(b.posX) <= 14300.0f && std::fabs(b.posZ) <= 9600.0f && b.posY <= -28.0f;
}

}  // namespace

TEST_P(BallRateTest, RandomKicksStayInTheVenue)
{
    Lcg rng{GetParam() ? 99u : 7u};
    const int kicks = 5000;   // per frame rate: 10,000 in all
    const int maxFrames = 6000;
    long frames = 0;
    int moving = 0;
    for (int i = 0; i < kicks; i++) {
        matchState.ballHolderId = 0;
        ballObject.contactSkip = 0;
        ballObject.touchLock = 0;
        place(static_cast<float>(rng.range(-14000, 14000)), -28.0f - static_cast<float>(rng.next(4) == 0 ? rng.next(800) : 0),
              static_cast<float>(rng.range(-9400, 9400)));
        ballObject.curveCount = static_cast<uint16_t>(rng.next(3) == 0 ? rng.range(40, 300) : 0);
        ballObject.curveSide = static_cast<uint8_t>(rng.next(2));
        int32_t speed = rng.range(0, 48000);
        int32_t lift = rng.next(3) == 0 ? 0 : rng.range(-8, 80);
        int32_t spin = rng.range(-12000, 12000);
        ballObject.spin = spin;
        ballKick(actor(1 + static_cast<int>(rng.next(22))), static_cast<int32_t>(rng.next(65536)), speed, lift, 1);
        int f = 0;
        for (; f < maxFrames && ballObject.state != BALL_REST; f++) {
            frame();
            ballGoalFrameCollide();
            ballBoardsCollide();
            if (ballObject.contactSkip)
                ballObject.contactSkip--;
            ASSERT_TRUE(sound(ballObject)) << "kick " << i << " frame " << f << ": " << ballObject.posX << " "
                                           << ballObject.posY << " " << ballObject.posZ;
        }
        if (ballObject.state != BALL_REST)
            moving++;
        frames += f;
    }
    EXPECT_EQ(moving, 0);
    RecordProperty("frames", static_cast<int>(frames));
}
