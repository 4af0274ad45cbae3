// 10,000 random kicks from random points, each stepped to rest with the goal
// frame and the boards as the ball update runs them: the ball never goes
// out through the boards or the stand behind them, only over their tops,
// never sinks below the ground and never becomes NaN; a ball that stays on
// the pitch side of the boards comes to rest.  A ball lofted over the stand
// has left the venue and ends its kick.  A ball behind the boards need not
// come to rest: the least speed of a gentle rebound carries it across the
// gap to the stand and back, or along the top of a board, for good.
#include <cmath>
#include <cstdlib>

#include "prg/match/ball/goalframe.h"
#include "prg/match/ball/kick.h"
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
    int32_t range(int32_t lo, int32_t hi)
    {
        return lo + static_cast<int32_t>(next(static_cast<uint32_t>(hi - lo + 1)));
    }
};

bool sound(const BallObject &b)
{
    const float v[] = {b.posX, b.posY, b.posZ, b.vertSpeed};
    for (float f : v)
        if (!std::isfinite(f))
            return false;
    return b.posY <= -28.0f;
}

// The walls of the venue where a ball centre meets them: the boards, and
// the stand behind them, along x (the ends) and z (the sides), each up to
// its top (y is negative upward).
struct Wall {
    const char *name;
    int   axis;      // 0 x, 2 z
    float line;
    float top;
    float span;      // half length along the other horizontal axis
};
const float R = SCN_BALL_RADIUS;
const Wall s_walls[] = {
    {"end boards", 0, SCN_BOARD_END_X - R, -SCN_BOARD_HEIGHT - R, SCN_BOARD_SIDE_Z + SCN_BOARD_THICK + R},
    {"side boards", 2, SCN_BOARD_SIDE_Z - R, -SCN_BOARD_HEIGHT - R, SCN_BOARD_END_X + SCN_BOARD_THICK + R},
    {"end stand", 0, SCN_STAND_END_X - R, -SCN_STAND_HEIGHT - R, SCN_STAND_SIDE_Z + SCN_STAND_DEPTH},
    {"side stand", 2, SCN_STAND_SIDE_Z - R, -SCN_STAND_HEIGHT - R, SCN_STAND_END_X + SCN_STAND_DEPTH},
};
// The contact point is computed, so it may lie a rounding step past the face.
constexpr float WALL_SLACK = 0.05f;

bool beyond(float v, const Wall &w) { return std::fabs(v) > w.line + WALL_SLACK; }

// The wall this frame's move went out through below its top (both ends of
// the move lower than the top and along the wall), or null.
const Wall *brokenWall(const BallObject &b)
{
    const float from[3] = {b.prevPosX, b.prevPosY, b.prevPosZ};
    const float to[3] = {b.posX, b.posY, b.posZ};
    for (const Wall &w : s_walls) {
        int along = 2 - w.axis;
        if (!beyond(from[w.axis], w) && beyond(to[w.axis], w) && from[1] > w.top && to[1] > w.top &&
            std::fabs(from[along]) < w.span && std::fabs(to[along]) < w.span)
            return &w;
    }
    return nullptr;
}

bool pastTheStand(const BallObject &b) { return beyond(b.posX, s_walls[2]) || beyond(b.posZ, s_walls[3]); }
bool pastTheBoards(const BallObject &b) { return beyond(b.posX, s_walls[0]) || beyond(b.posZ, s_walls[1]); }

}  // namespace

TEST_P(BallRateTest, RandomKicksStayInTheVenue)
{
    Lcg rng{GetParam() ? 99u : 7u};
    const int kicks = 5000;   // per frame rate: 10,000 in all
    const int maxFrames = 6000;
    long frames = 0;
    int moving = 0, overStand = 0, behindBoards = 0;
    for (int i = 0; i < kicks; i++) {
        matchState.ballHolderId = 0;
        ballObject.contactSkip = 0;
        ballObject.touchLock = 0;
        place(static_cast<float>(rng.range(-14000, 14000)),
              -28.0f - static_cast<float>(rng.next(4) == 0 ? rng.next(800) : 0),
              static_cast<float>(rng.range(-9400, 9400)));
        ballObject.curveCount = static_cast<uint16_t>(rng.next(3) == 0 ? rng.range(40, 300) : 0);
        ballObject.curveSide = static_cast<uint8_t>(rng.next(2));
        int32_t speed = rng.range(0, 48000);
        int32_t lift = rng.next(3) == 0 ? 0 : rng.range(-8, 80);
        int32_t spin = rng.range(-12000, 12000);
        ballObject.spin = spin;
        ballKick(actor(1 + static_cast<int>(rng.next(22))), static_cast<int32_t>(rng.next(65536)), speed, lift, 1);
        int f = 0;
        bool behind = false;
        for (; f < maxFrames && ballObject.state != BALL_REST; f++) {
            frame();
            ballGoalFrameCollide();
            ballBoardsCollide();
            if (ballObject.contactSkip)
                ballObject.contactSkip--;
            ASSERT_TRUE(sound(ballObject)) << "kick " << i << " frame " << f << ": " << ballObject.posX << " "
                                           << ballObject.posY << " " << ballObject.posZ;
            const Wall *w = brokenWall(ballObject);
            ASSERT_EQ(w, nullptr) << w->name << ", kick " << i << " frame " << f << ": " << ballObject.prevPosX << " "
                                  << ballObject.prevPosY << " " << ballObject.prevPosZ << " -> " << ballObject.posX
                                  << " " << ballObject.posY << " " << ballObject.posZ;
            if (pastTheStand(ballObject))
                break;
            behind = behind || pastTheBoards(ballObject);
        }
        if (pastTheStand(ballObject))
            overStand++;
        else if (behind)
            behindBoards++;
        else if (ballObject.state != BALL_REST)
            moving++;
        frames += f;
    }
    EXPECT_EQ(moving, 0);
    RecordProperty("frames", static_cast<int>(frames));
    RecordProperty("overTheStand", overStand);
    RecordProperty("behindTheBoards", behindBoards);
    EXPECT_LT(overStand + behindBoards, kicks / 4);
}
