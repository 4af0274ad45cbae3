// The ball against the goal frames, corner flags and the nets' rear posts.
#include "prg/match/ball/goalframe.h"

#include <cmath>
#include <cstdlib>

#include "prg/match/ball/ball.h"
#include "prg/match/services/ball_svc.h"
#include "prg/match/present/fade.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/kick.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/match/present/sound.h"

// Finds where the ball's move of one frame first meets a post, crossbar, corner flag or rear post,
// and rewrites its position, heading and speed for the bounce. ballGoalFrameCollide walks the
// path, ballGoalFrameTest classifies its points, and one handler runs for the first hit. Post and
// bar hits use ballReflect twice, in plan and in a vertical plane, then ballFrameHitFinish; flag
// and rear-post hits turn the heading partly at random. ballUpdate must store the previous
// position before it moves the ball.
enum : int32_t {
    GF_START_X   = 13398,   // tests begin here
    GF_POST_X    = 13440,
    GF_POST_Z    = 951,
    GF_BAR_Y     = -640,
    GF_BAR_END_Z = 991,
    GF_FLAG_X    = 13465,
    GF_FLAG_Z    = 8729,
    GF_REAR_X    = 14200,
    GF_REAR_Z    = 1112,
    GF_SUBSTEPS  = 128,
};

static int32_t trunc32(float v) { return static_cast<int32_t>(v); }
static float   signOf(float v) { return v < 0.0f ? -1.0f : 1.0f; }
static int16_t s16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }
static int32_t u16(int32_t v) { return v & 0xffff; }

// Callers pass the direction reversed, pointing back along the incoming path. At speed 10000
// without push, a head-on hit leaves along the normal at about 6000, while a ball running along
// the surface keeps its speed.
void ballReflect(int32_t N, int32_t *speed, int32_t *direction, int32_t push)
{
    int32_t S = *speed;
    int32_t D = u16(*direction);
    N = u16(N);
    bool turned = false;
    if (std::abs(N - D) > 0x8000) {
        D = u16(D + 0x8000);
        N = u16(N + 0x8000);
        turned = true;
    }
    int32_t c = u16(D - N + 0x4000);
    // 0x15000 is 7 * 0x3000, so there is no jump at 12288: a speed of 22288 becomes 7000 + 12288 =
    // 19288.
    if (S > 12287)
        S = (7 * S - 0x15000) / 10 + 0x3000;
    int32_t l = mtCosMul(c, S);
    int32_t g = mtSinMul(c, S);
    float h = static_cast<float>(push * 160) + static_cast<float>(g) * 0.6f;
    int32_t m = mtAtan2(-trunc32(h), -l);
    if (turned)
        N = u16(N - 0x8000);
    *direction = u16(m + N - 0x4000);
    float lf = static_cast<float>(l);
    *speed = trunc32(std::sqrt(h * h + lf * lf));
}

void ballFrameHitFinish()
{
    BallObject &b = ballObject;
    // The kind of the touch before this hit has to be saved before 13 replaces it; ownGoalExcused
    // reads it from postKind.
    matchState.postKind = b.contactKind;
    matchState.ballOwnerId = 0;
    // This spin and the cleared curveCount are defaults, so callers set their own spin and swerve
    // after this call.
    b.spin = mtRandomSigned(2048);
    if (mtFadeInDone())
        mtEffectCueRandom45();
    ballContactKindSet(13);
    b.curveCount = 0;
    matchState.contactCorrection = 8;
    // ballUpdate counts this down next frame instead of running ballPlayerContacts, so no player
    // contact is tested in that frame.
    b.contactSkip = 1;
    mtBallSvc.cameraCueSet(0);
    matchState.landingPubX = BALL_NO_LANDING;
}

// Spin of a glancing contact: from the vertical speed and the angle of the
// second reflection, at most 10240, signed by the side the ball turned to.
static void glancingSpin(int32_t reflectIn, int32_t reflectOut, int32_t turn)
{
    BallObject &b = ballObject;
    int32_t w = std::abs(trunc32(b.vertSpeed));
    int32_t h = u16(reflectIn + reflectOut + 0x4000) / 2;
    int32_t s = (std::abs(mtCosMul(h, w)) + std::abs(mtSinMul(h, w))) / 4;
    if (s > 10240)
        s = 10240;
    b.spin = turn < 0 ? -s : s;
}

// Swerve after a square contact: stronger for a faster ball hit straighter.
static void squareSwerve(int32_t E, int32_t N, int32_t D1, int32_t divisor)
{
    BallObject &b = ballObject;
    int32_t g = u16(E - N + 0x4000);
    int64_t part = std::abs(mtSinMul(g, 104)) + 3LL * std::abs(mtCosMul(g, 104));
    // With part 104 and speed 16384, n is 13 and the count 83; divisor 4 makes them 3 and 93. The
    // cap of 72 keeps the count at 24 or more.
    int32_t n = static_cast<int32_t>(part * b.speed * 25 / 32768) / 100 / divisor;
    b.curveCount = static_cast<uint16_t>(96 - (n < 72 ? n : 72));
    int32_t d1 = u16(D1), e = u16(E);
    // Across the wrap a plain comparison would give the wrong side: 0x0800 and 0xf800 become
    // 0x8800 and 0x7800, so curveSide is 1.
    if (std::abs(d1 - e) > 0x8000) {
        d1 = u16(d1 + 0x8000);
        e = u16(e + 0x8000);
    }
    if (d1 == e)
        b.curveCount = 144;
    else
        b.curveSide = d1 > e ? 1 : 0;
}

static void placeAt(const float p[3])
{
    ballObject.posX = p[0];
    ballObject.posY = p[1];
    ballObject.posZ = p[2];
}

static void hitPost(const float p[3])
{
    BallObject &b = ballObject;
    placeAt(p);
    float sx = signOf(b.posX), sz = signOf(b.posZ);
    float axisX = static_cast<float>(GF_POST_X) * sx, axisZ = static_cast<float>(GF_POST_Z) * sz;
    float v = b.vertSpeed;
    if (std::abs(trunc32(v)) < 1024)
        v += 1024.0f;
    int32_t E = u16(b.direction + 0x8000);
    int32_t N = mtAngleTo(axisX, axisZ, b.posX, b.posZ);
    int32_t F = std::abs(mtCosMul(N - E, b.speed));
    int32_t G = u16(mtAtan2(trunc32(v), F) + 0x8000);
    int32_t V = N > 0x4000 && N < 0xc000 ? 0x8000 : 0;

    int32_t S1 = b.speed, D1 = E;
    ballReflect(N, &S1, &D1, 0);
    float Ff = static_cast<float>(F);
    int32_t H2 = trunc32(std::sqrt(Ff * Ff + v * v));
    int32_t D2 = u16(-G);
    ballReflect(u16(-V), &H2, &D2, 0);

    b.posX += static_cast<float>(mtCosMul(N, 4));
    b.posZ += static_cast<float>(mtSinMul(N, 4));
    b.vertSpeed = static_cast<float>(mtSinMul(D2, H2));
    // 40 units is the contact radius in ballGoalFrameTest. If the 4-unit push leaves the ball
    // inside it, the ball is set 44 units from the axis on the side it came from.
    if (mtDistSq(trunc32(b.posX), trunc32(b.posZ), trunc32(axisX), trunc32(axisZ)) <= 1600) {
        b.posX = axisX + static_cast<float>(mtCosMul(E, 44));
        b.posZ = axisZ + static_cast<float>(mtSinMul(E, 44));
    }
    b.direction = static_cast<uint16_t>(D1);
    ballFrameHitFinish();
    float s1 = static_cast<float>(S1), h2 = static_cast<float>(H2);
    b.speed = trunc32(std::sqrt(s1 * s1 + h2 * h2)) * 7 / 10;

    b.spin = 0;
    // E points back the way the ball came, so a difference up to 8192, 45 degrees, means a near
    // return along its path and gives spin. Wider bounces get swerve and keep spin 0.
    if (mtAngleDiff(D1, E) <= 8192)
        glancingSpin(u16(-G), D2, s16(D1 - E));
    else
        squareSwerve(E, N, D1, 1);
}

static void hitBar(const float p[3])
{
    BallObject &b = ballObject;
    placeAt(p);
    float sx = signOf(b.posX);
    float barX = static_cast<float>(GF_POST_X) * sx;
    int32_t oldDir = b.direction;
    int32_t B = u16(mtAtan2(trunc32(-b.posY - 636.0f), trunc32(barX - b.posX)) + 0x8000);
    int32_t n = b.posX < barX ? 0x8000 : 0;
    int32_t S1 = b.speed, D1 = u16(b.direction + 0x8000);
    ballReflect(n, &S1, &D1, 0);
    // c is the signed x part of the speed and is reflected together with the vertical speed. The z
    // part, m, comes from the plan reflection; m and o are joined into the new direction and
    // speed.
    int32_t c = mtCosMul(std::abs(static_cast<int32_t>(s16(b.direction))), b.speed);
    float v = b.vertSpeed;
    float cf = static_cast<float>(c);
    int32_t H2 = trunc32(std::sqrt(cf * cf + v * v));
    int32_t in = u16(mtAtan2(trunc32(v), c) + 0x8000);
    int32_t D2 = in;
    ballReflect(B, &H2, &D2, 0);

    b.posX += static_cast<float>(mtCosMul(-B, 4));
    b.posY += static_cast<float>(mtSinMul(-B, 4));
    b.vertSpeed = static_cast<float>(mtSinMul(-D2, H2 + 2048)) * 0.7f;
    int32_t m = mtSinMul(D1, S1);
    int32_t o = mtCosMul(-D2, H2);
    b.direction = static_cast<uint16_t>(mtAtan2(-m, o));
    ballFrameHitFinish();
    if (mtDistSq(trunc32(std::abs(b.posX)), trunc32(b.posY), GF_POST_X, GF_BAR_Y) <= 1600)
        b.posY -= static_cast<float>(mtSinMul(D2, 12));
    float of = static_cast<float>(o), mf = static_cast<float>(m);
    b.speed = trunc32(std::sqrt(of * of + mf * mf));
    int32_t turn = mtAngleDiff(oldDir, b.direction);
    // A turn of 6144 or less keeps the random spin from ballFrameHitFinish; one above 16384, 90
    // degrees, can get swerve as well as this spin.
    if (turn > 6144)
        glancingSpin(in, D2, s16(b.direction - oldDir));
    if ((B < 8192 || (B > 0x6000 && B < 0xa000)) && turn > 16384)
        squareSwerve(u16(oldDir + 0x8000), n, b.direction, 4);
}

// The side the ball is turned to at a flag or rear post: past the post on
// the side it came from.
static int32_t passTarget(int32_t a)
{
    // Reads the heading from before the hit, so it must run before the new one is stored. With
    // heading 0, an angle of 0x7000 gives 0x8000, and so does 0x9000.
    return s16(a - ballObject.direction) < 1 ? a - 4096 : a + 4096;
}

static void hitFlag(const float p[3])
{
    BallObject &b = ballObject;
    placeAt(p);
    int32_t a = mtAngleTo(static_cast<float>(GF_FLAG_X) * signOf(b.posX),
                          static_cast<float>(GF_FLAG_Z) * signOf(b.posZ), b.posX, b.posZ);
    int32_t old = b.direction;
    int32_t R = u16(old - 0x8000);
    int32_t turn = mtAngleDiff(R, a) + mtRandom(8192);
    if (turn > 18432)
        turn = 18432;
    int32_t t = passTarget(a);
    int32_t step = turn * (mtRandom(11) + 13) / 10;
    int32_t nd = u16(mtAngleTurnToward(t, R, step));
    b.direction = static_cast<uint16_t>(nd);
    // A turn of 14336 costs half the speed: 8000 becomes 4000.
    b.speed -= static_cast<int32_t>(static_cast<int64_t>(b.speed) * mtAngleDiff(old, nd) / 28672);
    // A near head-on hit turns the ball by 28672 or more and the loss would
    // exceed the speed; a negative speed would carry the ball on along its
    // old heading, so the ball stops dead instead.
    if (b.speed < 0)
        b.speed = 0;
    b.posX += static_cast<float>(mtCosMul(nd, 3));
    b.posZ += static_cast<float>(mtSinMul(nd, 3));
    ballContactKindSet(13);
}

static void hitRearPost(const float p[3])
{
    BallObject &b = ballObject;
    placeAt(p);
    int32_t a = mtAngleTo(static_cast<float>(GF_REAR_X) * signOf(b.posX),
                          static_cast<float>(GF_REAR_Z) * signOf(b.posZ), b.posX, b.posZ);
    int32_t old = b.direction;
    int32_t R = u16(old - 0x8000);
    int32_t turn = mtRandom(4096) + 2 * mtAngleDiff(R, a) + 6144;
    if (turn < 28672)
        turn = turn * (mtRandom(4) + 14) / 10;
    if (turn > 20480)
        turn = 20480 + mtRandom(6144);
    int32_t t = passTarget(a);
    b.curveSide = s16(t - old) < 1 ? 1 : 0;
    b.curveCount = static_cast<uint16_t>(144 - (turn >> 8));
    int32_t nd = u16(mtAngleTurnToward(t, R, turn));
    b.direction = static_cast<uint16_t>(nd);
    // The turn times the speed is an integer quotient by 32768 before the
    // float factor applies.
    int64_t lost = static_cast<int64_t>(mtAngleDiff(old, nd)) * b.speed / 32768;
    // A quarter turn at speed 8000 leaves 4923. Even a half turn takes only about 77 percent, so
    // no clamp at zero is needed.
    b.speed = trunc32(static_cast<float>(b.speed) - static_cast<float>(lost) * 0.7692308f);
    b.posX += static_cast<float>(mtCosMul(nd, 4));
    b.posZ += static_cast<float>(mtSinMul(nd, 4));
    ballContactKindSet(13);
    // ballUpdate counts down before the frame is tested, so 2 skips player contacts for two frames
    // and the rear posts for one.
    b.contactSkip = 2;
}

int32_t ballGoalFrameTest(const float p[3])
{
    int32_t ax = std::abs(trunc32(p[0])), az = std::abs(trunc32(p[2])), y = trunc32(p[1]);
    float ay = std::abs(p[1]), fz = std::abs(p[2]);
    // Heights are negative y. The line |z| - 311 = |y| runs through the corner of post and bar: at
    // |z| 951 a ball at height 600 meets the post, at 640 the bar.
    if (mtDistSq(ax, az, GF_POST_X, GF_POST_Z) <= 1600 && p[1] > -676.0f && fz - 311.0f > ay)
        return 1;
    if (mtDistSq(ax, y, GF_POST_X, GF_BAR_Y) <= 1600 && fz < static_cast<float>(GF_BAR_END_Z) && fz - 311.0f <= ay)
        return 2;
    if (mtDistSq(ax, az, GF_FLAG_X, GF_FLAG_Z) <= 1024 && p[1] > -384.0f)
        return 3;
    if (ballObject.contactSkip == 0 && mtDistSq(ax, az, GF_REAR_X, GF_REAR_Z) <= 1600 && p[1] > -704.0f)
        return 4;
    return 0;
}

void ballGoalFrameCollide()
{
    BallObject &b = ballObject;
    // The posts' contact circle starts at 13440 - 40 = 13400, the lowest |x| of the four tests.
    if (std::abs(trunc32(b.posX)) < GF_START_X || matchState.ballHolderId != 0)
        return;
    // Step 128 is the current position. A move of 1280 units is tested every 10, well within the
    // 40-unit radius, so a fast ball does not jump a post.
    for (int32_t k = 1; k <= GF_SUBSTEPS; k++) {
        float w = static_cast<float>(k), r = static_cast<float>(GF_SUBSTEPS - k);
        float p[3] = {
            (w * b.posX + r * b.prevPosX) / 128.0f,
            (w * b.posY + r * b.prevPosY) / 128.0f,
            (w * b.posZ + r * b.prevPosZ) / 128.0f,
        };
        // Handlers move the ball and the interpolation reads its position, so the walk has to end
        // at the first hit.
        switch (ballGoalFrameTest(p)) {
        case 1: hitPost(p); return;
        case 2: hitBar(p); return;
        case 3: hitFlag(p); return;
        case 4: hitRearPost(p); return;
        default: break;
        }
    }
}
