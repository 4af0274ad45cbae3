// The dive-or-jump choice, the reaction save's grid and the saves in the
// air, frame by frame against hand-laid ball paths.
#include "tests/keeper/keeper_fixture.h"

#include <algorithm>
#include <vector>

#include "prg/match/act/act.h"
#include "prg/keeper/gk_local.h"
#include "prg/match/ball/points.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/match/core/act_states.h"

namespace airsaves {

// A flat shot at height h that crosses the home goal line at z after
// `frames` frames, at `speed` PitchUnits a frame, from straight ahead.
void flatShot(float z, float h, int frames, float speed, int touch = 40)
{
    BallPath p;
    p.vx = -speed;
    p.vz = 0.0f;
    p.x = -13440.0f + speed * static_cast<float>(frames);
    p.y = -h;
    p.z = z;
    ballPathSet(p);
    ballPathTouch(static_cast<int16_t>(touch), 5, 0, 20);
}

// The values gkTryDiveOrJump hands its choosers, for a keeper standing still.
struct ChoiceArgs {
    int64_t dReact, dNext;
    int32_t angleAhead;
};
ChoiceArgs choiceArgs(const PlayerObject *k)
{
    int32_t n = actFramesForSpeed(18);
    const BallObject &b = ballObject;
    auto d = [&](int i) {
        return mtDistSq(static_cast<int32_t>(k->posX), static_cast<int32_t>(k->posZ), static_cast<int32_t>(b.predX[i]),
                        static_cast<int32_t>(b.predZ[i]));
    };
    return {d(n), d(n + 1), mtAngleTo(k->posX, k->posZ, b.predX[n], b.predZ[n])};
}

bool diving(const PlayerObject *k)
{
    return k->actState >= ACT_ST_GK_DIVE_AT_FEET && k->actState <= ACT_ST_GK_DIVE_CAPPED;
}

// Starts motion m so that the next step lands on clip time t.
void stepOnto(PlayerObject *k, uint16_t m, float t)
{
    MotionInstance *mi = k->motion.get();
    motStart(mi, m, 0.0f);
    mi->time = t - mi->rate;
    mi->prevTime = mi->time - mi->rate;
}

}  // namespace airsaves

using namespace airsaves;

class DiveJumpChoice : public KeeperMatch {
protected:
    void SetUp() override
    {
        KeeperMatch::SetUp();
        PlayerObject *k = keeper();
        k->posX = -13100.0f;
        k->targetX = -13000.0f;
        k->targetZ = 0.0f;
        k->kickFollowFrames = 0;
        // Everyone else far up the pitch.
        for (int id = 2; id < MOT_ACTOR_COUNT; id++) {
            motPlayers[id].posX = 4000.0f;
            motPlayers[id].posZ = id < 12 ? 6000.0f : -6000.0f;
        }
    }
    // The shots of the table: a crossing point across the goal mouth at
    // several heights and distances in time.
    struct Shot {
        float z, h;
        int frames;
        float speed;
    };
    static std::vector<Shot> shots()
    {
        std::vector<Shot> v;
        // 190 high lies just above the low dive's height (176 x 183 / 180);
        // 23.5 a frame is a ball just slower than 0x1800.
        for (float z : {-900.0f, -700.0f, -500.0f, -300.0f, 300.0f, 500.0f, 700.0f, 900.0f})
            for (float h : {40.0f, 190.0f, 250.0f, 450.0f, 650.0f, 850.0f})
                for (int frames : {18, 21, 24})
                    for (float speed : {23.5f, 96.0f, 120.0f})
                        v.push_back({z, h, frames, speed});
        return v;
    }
    // Lays the shot out and runs the dive chooser; 1 when it acted.
    int32_t tryDive(const Shot &s)
    {
        PlayerObject *k = keeper();
        k->actState = ACT_ST_GK_READY;
        k->actSub = 0;
        k->facing = k->heading = 0;
        k->speed = 0;
        flatShot(s.z, s.h, s.frames, s.speed);
        refresh(k);
        ChoiceArgs a = choiceArgs(k);
        return gkDiveChoice(k, a.dReact, a.dNext, a.angleAhead, k->keeper.faceAngle);
    }
};

TEST_F(DiveJumpChoice, DiveTableRefusals)
{
    PlayerObject *k = keeper();
    int32_t n = actFramesForSpeed(18);
    int32_t h = 183;
    int64_t reach = static_cast<int64_t>(432 * h / 180) * h * 432 / 180;
    float overBar = static_cast<float>(-(704 * h / 183));
    int dives = 0;
    for (const Shot &s : shots()) {
        SCOPED_TRACE(testing::Message() << "z " << s.z << " h " << s.h << " frames " << s.frames);
        int32_t acted = tryDive(s);
        bool dove = diving(k);
        dives += dove;
        // The crossing point within the standing reach, or a ball above the
        // bar height at the meeting frame, is never dived for.
        int64_t d = mtDistSq(static_cast<int32_t>(k->posX), static_cast<int32_t>(k->posZ),
                             static_cast<int32_t>(ballObject.predX[n]), static_cast<int32_t>(ballObject.predZ[n]));
        if (d < reach || ballObject.predY[n] < overBar) {
            EXPECT_FALSE(dove);
        }
        // Nor a ball slower than 0x1800.
        if (ballObject.speed < 0x1800) {
            EXPECT_FALSE(dove);
        }
        if (!dove)
            continue;
        EXPECT_EQ(acted, 1);
        // The same ball refused while the rush countdown is 15 or more, and
        // before half the reaction threshold has passed.
        k->kickFollowFrames = 15;
        EXPECT_EQ(tryDive(s), 0);
        EXPECT_FALSE(diving(k));
        k->kickFollowFrames = 14;
        EXPECT_EQ(tryDive(s), 1);
        k->kickFollowFrames = 0;
        int32_t T = gkReactThreshold(k, 18);
        flatShot(s.z, s.h, s.frames, s.speed, static_cast<int16_t>(T / 2));
        k->actState = ACT_ST_GK_READY;
        refresh(k);
        ChoiceArgs a = choiceArgs(k);
        EXPECT_EQ(gkDiveChoice(k, a.dReact, a.dNext, a.angleAhead, k->keeper.faceAngle), 0);
        EXPECT_EQ(k->actState, 130);
    }
    EXPECT_GT(dives, 0) << "the table holds diving shots";
}

// The last gate before the dive: the touch counter must have reached the
// frames for 14 - R/20, and for a ball at 476 x H / 180 or higher the frames
// for 15 - R/20.  A frame earlier the same ball is not dived for.
TEST_F(DiveJumpChoice, DiveWaitsForTheLateReactionFrames)
{
    PlayerObject *k = keeper();
    int32_t n = actFramesForSpeed(18);
    float high = static_cast<float>(-(476 * 183 / 180));
    int tried = 0;
    for (const Shot &s : shots()) {
        if (tryDive(s) != 1 || !diving(k))
            continue;
        int32_t gate = gkReactThreshold(k, ballObject.predY[n] <= high ? 15 : 14);
        for (int32_t t : {gate, gate - 1}) {
            flatShot(s.z, s.h, s.frames, s.speed, static_cast<int16_t>(t));
            k->actState = ACT_ST_GK_READY;
            k->actSub = 0;
            k->facing = k->heading = 0;
            k->speed = 0;
            refresh(k);
            ChoiceArgs a = choiceArgs(k);
            gkDiveChoice(k, a.dReact, a.dNext, a.angleAhead, k->keeper.faceAngle);
            EXPECT_EQ(diving(k), t == gate) << "z " << s.z << " h " << s.h << " frames " << s.frames << " touch " << t;
        }
        tried++;
    }
    EXPECT_GT(tried, 0);
}

TEST_F(DiveJumpChoice, DiveStateFollowsTheBallHeightAtPointN)
{
    PlayerObject *k = keeper();
    int32_t n = actFramesForSpeed(18);
    int32_t low = -(176 * 183 / 180), mid = -(476 * 183 / 180);
    int seen[3] = {0, 0, 0};
    for (const Shot &s : shots()) {
        if (tryDive(s) != 1 || !diving(k))
            continue;
        float y = ballObject.predY[n];
        int cls = y > static_cast<float>(low) ? 0 : y > static_cast<float>(mid) ? 1 : 2;
        const uint8_t want[3] = {143, 141, 142};
        EXPECT_EQ(k->actState, want[cls]) << "z " << s.z << " h " << s.h << " frames " << s.frames;
        EXPECT_EQ(k->keeper.meetY, static_cast<float>(static_cast<int32_t>(y)));
        seen[cls]++;
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
}

// The choosers' bare angle limits hold strictly: a heading 16 (of 256) off
// the ball's line is not "within 16" of it, nor one 32 off his face angle
// "within 32".  Rows step each limit from one inside to the edge.
TEST_F(DiveJumpChoice, ChooserAngleLimitsAreStrict)
{
    PlayerObject *k = keeper();
    struct Row {
        const char *name;
        bool acrossWide;   // the step across for a shot wide of the post, else the turn over the bar
        int32_t faceOff, headOff;   // face angle and heading off the ball's line; heading off the run
        int32_t want;
    } rows[] = {
        {"over the bar, heading 15 off the ball", false, 0, 15, 1},
        {"over the bar, heading 16 off the ball", false, 0, 16, 0},
        {"over the bar, heading 31 off his face angle", false, -16, 15, 1},
        {"over the bar, heading 32 off his face angle", false, -17, 15, 0},
        {"wide shot, heading 15 off the run", true, 0, 15, 1},
        {"wide shot, heading 16 off the run", true, 0, 16, 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        k->actState = ACT_ST_GK_READY;
        k->actSub = 0;
        k->posX = -13000.0f;
        k->posZ = 0.0f;
        k->aimDir = 0;
        k->tiredness = 0;
        k->speed = 7000;
        BallPath p;
        p.x = -12600.0f;
        p.vx = -100.0f;
        p.y = r.acrossWide ? -200.0f : -800.0f;
        p.z = r.acrossWide ? 1500.0f : 0.0f;
        ballPathSet(p);
        ballPathTouch(40, 5, 0, 20);
        refresh(k);
        int32_t bd = ballObject.direction;
        int32_t got;
        if (r.acrossWide) {
            k->keeper.stateCount = 1;
            k->keeper.stateWork = 1000;
            k->heading = static_cast<uint16_t>(bd);
            k->facing = static_cast<uint16_t>(bd + r.headOff * 256);
            got = gkTryMoveAcross(k);
        } else {
            k->keeper.faceAngle = static_cast<uint16_t>(bd + r.faceOff * 256);
            k->facing = static_cast<uint16_t>(bd + r.headOff * 256);
            k->ballDistSq = 500u * 500u;
            got = gkTryOverBar(bd, k);
        }
        EXPECT_EQ(got, r.want);
        if (r.want) {
            EXPECT_EQ(k->motion->motionId, r.acrossWide ? 357 : 984);
        }
    }
}

// Turned away from a ball going over the bar, a keeper at most at
// 5376 - 12 x tiredness turns in 439 (his speed cut to 8/10) when he faces
// 122 or more off the ball's line and the ball is still short of the line
// 18 frames on; less turned he takes 441 only at exactly that speed.
TEST_F(DiveJumpChoice, OverTheBarTurnsAwayByFacingAndSpeed)
{
    PlayerObject *k = keeper();
    const struct Row {
        int32_t faceOff, speed;
        int32_t want;
        uint16_t motion;
        int32_t speedAfter;
    } rows[] = {
        {128, 5000, 1, 439, 4000},
        {122, 5376, 1, 439, 4300},
        {121, 5375, 0, 0, 5375},   // 441 needs exactly 5376
        {121, 5376, 1, 441, 5376},
        {128, 5377, 0, 0, 5377},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "face " << r.faceOff << " speed " << r.speed);
        k->actState = ACT_ST_GK_READY;
        k->actSub = 0;
        k->posX = -13000.0f;
        k->posZ = 0.0f;
        k->aimDir = 0;
        k->tiredness = 0;
        k->speed = r.speed;
        motStart(k->motion.get(), MOT_ID_REST, 0.0f);
        BallPath p;
        p.x = -12600.0f;
        p.vx = -40.0f;
        p.y = -800.0f;
        ballPathSet(p);
        ballPathTouch(40, 5, 0, 20);
        refresh(k);
        int32_t bd = ballObject.direction;
        k->keeper.faceAngle = static_cast<uint16_t>(bd + r.faceOff * 256);
        k->facing = k->keeper.faceAngle;
        k->heading = static_cast<uint16_t>(bd);
        EXPECT_EQ(gkTryOverBar(bd, k), r.want);
        EXPECT_EQ(k->speed, r.speedAfter);
        if (r.want) {
            EXPECT_EQ(k->motion->motionId, r.motion);
            EXPECT_EQ(k->actState, ACT_ST_GK_RECOVER_ON_SPOT);
        }
    }
}

// The step across for a shot wide of the post needs the ball 128 or more
// off the post line where it crosses, measured as the ball lies: 127.5 off
// is too near, though its whole-unit part reads 128.
TEST_F(DiveJumpChoice, StepAcrossMeasuresThePostGapAsTheBallLies)
{
    PlayerObject *k = keeper();
    for (float z : {811.0f, 811.5f, 1067.0f, 1066.5f}) {
        SCOPED_TRACE(testing::Message() << "z " << z);
        k->actState = ACT_ST_GK_READY;
        k->actSub = 0;
        k->posX = -13000.0f;
        k->posZ = 0.0f;
        k->tiredness = 0;
        k->speed = 7000;
        BallPath p;
        p.x = -12600.0f;
        p.vx = -100.0f;
        p.y = -200.0f;
        p.z = z;
        ballPathSet(p);
        ballPathTouch(40, 5, 0, 20);
        refresh(k);
        k->keeper.stateCount = 1;
        k->keeper.stateWork = 1000;
        k->heading = k->facing = ballObject.direction;
        bool gapOk = std::abs(std::abs(z) - 939.0f) >= 128.0f;
        EXPECT_EQ(gkTryMoveAcross(k), gapOk ? 1 : 0);
    }
}

// A ball that passes wide of the posts at the meeting frame, on the goal
// line, is not dived for by a keeper standing between them; 939.5 off the
// middle is wide, as 940 is, and goes as 940 goes.
TEST_F(DiveJumpChoice, BallHalfAUnitWideOfThePostIsWide)
{
    PlayerObject *k = keeper();
    auto dive = [&](float z, float h, int frames, float speed) {
        k->actState = ACT_ST_GK_READY;
        k->actSub = 0;
        k->facing = k->heading = 0;
        k->speed = 0;
        // The meeting frame is the last before the ball is 13465 out: it
        // lies at 13455, on the line.
        BallPath p;
        p.vx = -speed;
        p.x = -13455.0f + speed * static_cast<float>(frames);
        p.y = -h;
        p.z = z;
        ballPathSet(p);
        ballPathTouch(40, 5, 0, 20);
        refresh(k);
        ChoiceArgs a = choiceArgs(k);
        gkDiveChoice(k, a.dReact, a.dNext, a.angleAhead, k->keeper.faceAngle);
        return diving(k);
    };
    int inside = 0;
    for (float h : {40.0f, 190.0f, 250.0f, 450.0f})
        for (int frames : {16, 18, 21, 24})
            for (float speed : {40.0f, 96.0f, 120.0f}) {
                SCOPED_TRACE(testing::Message() << "h " << h << " frames " << frames << " speed " << speed);
                bool wide = dive(940.0f, h, frames, speed);
                EXPECT_EQ(dive(939.5f, h, frames, speed), wide);
                inside += !wide && dive(900.0f, h, frames, speed);
            }
    EXPECT_GT(inside, 0) << "shots refused wide of the post are dived for inside it";
}

TEST_F(DiveJumpChoice, BallBeyondTheLineIsTakenAtItsEdge)
{
    // Eighteen frames on the ball lies at x -13680, past the 13657 the try
    // accepts; held at -13497 it still reaches the dive chooser.
    PlayerObject *k = keeper();
    int n = actFramesForSpeed(18);
    for (float z : {-600.0f, -300.0f, 300.0f, 600.0f}) {
        k->actState = ACT_ST_GK_READY;
        k->facing = k->heading = 0;
        BallPath p;
        p.vx = -40.0f;
        p.x = -13680.0f + 40.0f * static_cast<float>(n + 1);
        p.y = -200.0f;
        p.z = z;
        ballPathSet(p);
        ballPathTouch(40, 5, 0, 20);
        refresh(k);
        EXPECT_EQ(gkTryDiveOrJump(k), 1) << z;
        EXPECT_TRUE(diving(k)) << z;
    }
}

// A ball that stays in front of his line with no shot on goal goes to the
// over-the-bar chooser only; where he stood is kept when he is 960 or more
// off the middle.  The same for either side's keeper while nobody is
// recorded in charge of the ball.
TEST_F(DiveJumpChoice, BallStayingInFrontKeepsHisSpotOffTheMiddle)
{
    struct Case {
        int id;
        float z;
        uint16_t shot;
        bool kept;
    } cases[] = {{1, 1000.0f, 0, true},  {1, -960.0f, 0, true}, {1, 959.0f, 0, false},
                 {1, 1000.0f, 1, false}, {12, 1000.0f, 0, true}};
    for (const Case &c : cases) {
        PlayerObject *k = player(c.id);
        float s = k->side ? -1.0f : 1.0f;
        k->posX = -13100.0f * s;
        k->actState = ACT_ST_GK_READY;
        k->facing = k->heading = k->aimDir;
        k->speed = 0;
        k->velX = k->velZ = 0.0f;
        k->posZ = c.z;
        BallPath p;
        p.x = -12000.0f * s;
        p.y = -100.0f;
        p.vx = -20.0f * s;
        ballPathSet(p);
        ballPathTouch(40, 5, 0, 20);
        matchState.lastHandler = 255;
        refresh(k);
        k->keeper.stateCount = c.shot;
        gkMatch.keeperSpotX = gkMatch.keeperSpotZ = 1.0f;
        int32_t acted = gkTryDiveOrJump(k);
        EXPECT_EQ(gkMatch.keeperSpotZ == c.z, c.kept) << "keeper " << c.id << " z " << c.z << " shot " << c.shot;
        if (c.shot == 0) {
            EXPECT_EQ(acted, 0) << "keeper " << c.id << " z " << c.z;
            EXPECT_EQ(k->actState, ACT_ST_GK_READY);
        }
    }
}

// ---------------------------------------------------------------------------
// The reaction save's set-up (state 137, sub-state 0).

// A fast ball at jumping height close in front of a standing keeper is
// punched (907) unless the point where his reaction leaves him lies farther
// than 896 x h / 183 from it: the squared reach Q(896/183) itself still
// punches.
TEST_F(DiveJumpChoice, JumpChoicePunchesOnlyWithinTheReactionReach)
{
    PlayerObject *k = keeper();
    int32_t n = actFramesForSpeed(18);
    int64_t reach = gk::Q(k, 896, 183);
    for (int64_t dReact : {reach - 1, reach, reach + 1}) {
        SCOPED_TRACE(dReact - reach);
        k->actState = ACT_ST_GK_READY;
        k->actSub = 0;
        k->facing = k->heading = 0;
        k->speed = 0;
        k->keeper.stateCount = 0;
        k->keeper.diveMotion = 0;
        BallPath p;
        p.vx = -96.0f;
        p.x = -12900.0f + 96.0f * static_cast<float>(n + 1);
        p.y = static_cast<float>(gk::Y(k, 648, 183));
        ballPathSet(p);
        ballPathTouch(100, 5, 0, 20);
        refresh(k);
        ChoiceArgs a = choiceArgs(k);
        int32_t got = gkJumpChoice(k, a.dReact, a.dNext, 0x1000000, dReact, a.angleAhead, k->keeper.faceAngle);
        bool within = dReact <= reach;
        EXPECT_EQ(got, within ? 1 : 0);
        EXPECT_EQ(k->keeper.diveMotion, within ? 907 : 0);
    }
}

class ReactionSave : public KeeperMatch {
protected:
    void SetUp() override
    {
        KeeperMatch::SetUp();
        PlayerObject *k = keeper();
        k->posX = -13100.0f;
        setAbility(k, 7, 14, 127);   // a keeper quick to react: no late variants at touch 40
    }
    // The ball path held at one point (x, -h, z) flying along dir, touched
    // `touch` frames ago; the set-up runs once.
    uint16_t react(float x, float h, float z, uint16_t dir, int touch = 40)
    {
        PlayerObject *k = keeper();
        ballPathAt(x, -h, z, 0x3000);
        for (uint16_t &d : ballObject.predDirection)
            d = dir;
        ballObject.direction = ballObject.prevDirection = dir;
        ballPathTouch(static_cast<int16_t>(touch), 5, 0, 20);
        k->actState = ACT_ST_GK_REACTION_SAVE;
        k->actSub = 0;
        k->targetFacing = 0;
        k->keeper.standX = k->posX;
        k->keeper.standZ = k->posZ;
        k->keeper.reactFrames = 0;
        motStart(k->motion.get(), MOT_ID_REST, 0.0f);
        gkState137(k);
        return k->motion->motionId;
    }
    // The ball far off and slow, so no gather, chase or turn toward it acts.
    static void farSlowBall()
    {
        ballPathAt(0.0f, -20.0f, 4000.0f, 0x800);
        ballPathTouch(40, 5, 0, 20);
    }
};

TEST_F(ReactionSave, BallStraightAtHimPlaysTheBodyLineByHeight)
{
    PlayerObject *k = keeper();
    // The ball lies 60 in front and 120 to the side, flying straight at him:
    // its distance counts as 0.  Height classes 0-22 (h x 10 / 256 for a
    // 183 cm keeper), capped at 22.
    const struct {
        float h;
        uint16_t motion;
    } cases[] = {{20, 327}, {100, 327}, {130, 331}, {200, 332}, {280, 325}, {340, 326},
                 {400, 328}, {500, 329}, {560, 330}, {900, 330}};
    float bx = k->posX + 60.0f, bz = 120.0f;
    uint16_t atHim = static_cast<uint16_t>(mtAngleTo(bx, bz, k->posX, k->posZ));
    for (const auto &c : cases) {
        for (int off : {0, 7 * 256, -7 * 256}) {
            EXPECT_EQ(react(bx, c.h, bz, static_cast<uint16_t>(atHim + off)), c.motion)
                << "h " << c.h << " off " << off;
            EXPECT_EQ(k->actSub, 8);
        }
    }
    // Flying past him (9/256 of a turn off), the same ball is a sideways save.
    uint16_t past = react(bx, 100.0f, bz, static_cast<uint16_t>(atHim + 9 * 256));
    EXPECT_FALSE(past >= 325 && past <= 332) << past;
}

TEST_F(ReactionSave, FarAndHighBallsUseTheLastClassesAndCodeThreePlaysTheLateStep)
{
    PlayerObject *k = keeper();
    // Far out and very high: class 22 / 14, code 5.
    EXPECT_EQ(react(k->posX, 900.0f, 2000.0f, 0), 343);
    // Far out on the ground: code 0, whose motion gives way to 455 far out
    // late in the flight.
    EXPECT_EQ(react(k->posX, 20.0f, 2000.0f, 0), 455);
    // Height class 11, distance class 10: code 3 plays 454 at its own rate.
    EXPECT_EQ(react(k->posX, 290.0f, 270.0f, 0), 454);
    EXPECT_EQ(k->actSub, 16);
    MotionInstance fresh{};
    motStart(&fresh, 454, 0.0f);
    EXPECT_FLOAT_EQ(k->motion->rate, fresh.rate);
}

TEST_F(ReactionSave, EarlyReactionOnlySlowsTheMotion)
{
    PlayerObject *k = keeper();
    float bx = k->posX + 60.0f;
    uint16_t atHim = static_cast<uint16_t>(mtAngleTo(bx, 0.0f, k->posX, k->posZ));
    MotionInstance fresh{};
    motStart(&fresh, 327, 0.0f);
    float base = fresh.rate;
    std::vector<float> rates;
    for (int tc = 2; tc <= 40; tc++) {
        ASSERT_EQ(react(bx, 100.0f, 0.0f, atHim, tc), 327);
        EXPECT_LE(k->motion->rate, base) << "touch " << tc;
        rates.push_back(k->motion->rate);
    }
    // At the threshold only the timely factor applies; well before it the
    // motion runs at 256/320 of that; after it at its own rate.
    float atThreshold = 0.0f;
    for (float r : rates)
        if (r < base && r > atThreshold)
            atThreshold = r;
    EXPECT_FLOAT_EQ(rates[0], atThreshold * 256.0f / 320.0f);
    EXPECT_FLOAT_EQ(rates.back(), base);
}

// The late variant: always for a keeper slow to react (below 40) or for a
// near ball touched 12 frames ago or less; never from touch 18 on otherwise.
TEST_F(ReactionSave, SlowToReactTable)
{
    PlayerObject *k = keeper();
    struct Case {
        uint32_t field;   // reaction ability 48 scales to 35, 100 to 100
        int32_t dc;
        int16_t touch;
        int32_t want;
    } cases[] = {{48, 14, 30, 1}, {100, 8, 12, 1}, {100, 14, 18, 0}, {100, 8, 18, 0}};
    for (const Case &c : cases) {
        setAbility(k, 7, 14, c.field);
        matchState.touchCount = c.touch;
        EXPECT_EQ(gkSlowToReact(k, c.dc), c.want) << "ability " << c.field << " dc " << c.dc << " touch " << c.touch;
    }
}

TEST_F(ReactionSave, SideStepFirstFrameBrakesAFastRunnerAndStillTakesTheSpeedStep)
{
    PlayerObject *k = keeper();
    farSlowBall();
    // He runs fast a half turn off the side the step goes to: the run of the
    // first frame brakes him by 1536 and moves him to sub-state 18, whose 98%
    // step (the rows whose first frame leaves the speed step in) follows in
    // the same frame.  Rows with their own first-frame rule keep the braked
    // speed as it is.
    const struct {
        uint16_t motion;
        int32_t percent;
    } cases[] = {{342, 98}, {343, 98}, {344, 98}, {345, 98}, {347, 98}, {348, 98}, {350, 98}, {351, 98}, {338, 100}};
    for (const auto &c : cases) {
        k->actState = ACT_ST_GK_REACTION_SAVE;
        k->actSub = 16;
        k->targetFacing = 0;
        k->facing = 0;
        k->heading = 0x4000;   // D = targetFacing - 0x4000: a half turn off
        k->speed = 5000;
        k->posX = -13000.0f;
        k->posZ = 0.0f;
        k->velX = k->velZ = 0.0f;
        motStart(k->motion.get(), c.motion, 0.0f);
        k->motion->mirror = 0;
        k->turnStep = 0;
        gkState137(k);
        EXPECT_EQ(k->actSub, 18) << c.motion;
        EXPECT_EQ(k->speed, (5000 - 1536) * c.percent / 100) << c.motion;
    }
}

// The run of a sideways motion's first frame: a keeper moving within 64/256
// of a turn of the run's direction D (a quarter turn off A, away from the
// mirror side) turns into it at once; from 65 on, when faster than 2048, he
// brakes by 1536 and his sub-state goes up by one.
TEST_F(ReactionSave, SideStepRunTurnsWithin64AndBrakesBeyond)
{
    PlayerObject *k = keeper();
    const struct {
        int32_t off;   // his move direction off D, in 1/256 of a turn
        int32_t speed;
        bool brakes;
    } cases[] = {{64, 5000, false}, {-64, 5000, false}, {65, 5000, true}, {-65, 5000, true}, {65, 2048, false}};
    for (const auto &c : cases) {
        motStart(k->motion.get(), 342, 0.0f);
        k->motion->mirror = 0;   // D = A - 0x4000
        k->motion->fadeMotionId = 0;
        k->actSub = 17;
        k->heading = static_cast<uint16_t>(c.off * 256);
        k->speed = c.speed;
        gkSideStepRun(k, 0x4000);
        EXPECT_EQ(k->actSub, c.brakes ? 18 : 17) << c.off << " " << c.speed;
        if (c.brakes) {
            EXPECT_EQ(k->speed, c.speed - 1536) << c.off;
            EXPECT_EQ(k->heading, static_cast<uint16_t>(c.off * 256)) << c.off;
        } else {
            EXPECT_EQ(k->heading, 0) << c.off;
        }
    }
}

TEST_F(ReactionSave, BodyLineSlowsLessBeforeTheSyncEndThanAfter)
{
    PlayerObject *k = keeper();
    farSlowBall();
    MotionInstance *mi = k->motion.get();
    for (bool late : {false, true}) {
        k->actState = ACT_ST_GK_REACTION_SAVE;
        k->actSub = 8;
        k->speed = 4000;
        k->turnStep = 0;
        motStart(mi, 327, 0.0f);
        if (late)
            mi->time = mi->prevTime = static_cast<float>(2 * mi->record.syncEnd + 1);
        ASSERT_FALSE(motIsFinished(mi));
        gkState137(k);
        EXPECT_EQ(k->speed, late ? 3600 : 3880) << late;
    }
}

TEST_F(ReactionSave, ParryAwayTurnsOnlyForAGoodCatcherAndOnlyTowardHisHeading)
{
    PlayerObject *k = keeper();
    BallPath p;
    p.x = -12500.0f;
    p.y = -100.0f;
    p.z = 200.0f;
    ballPathSet(p);
    k->facing = 0;
    k->motion->mirror = 0;
    for (int32_t dir : {0x0000, 0x0400, 0x6000, 0x8000, 0xa000}) {
        setAbility(k, 12, 0, 69);
        EXPECT_EQ(gkParryAway(k, dir), dir) << "a poor catcher, dir " << dir;
        setAbility(k, 12, 0, 70);
        int32_t got = gkParryAway(k, dir) & 0xffff;
        if (dir < 0x6000) {
            EXPECT_EQ(got, dir) << "near the heading the incoming direction stays, dir " << dir;
        } else {
            // Round the post, and nearer his heading than the incoming one.
            EXPECT_NE(got, dir) << dir;
            EXPECT_LT(mtAngleDiff(got, 0), mtAngleDiff(dir, 0)) << dir;
        }
    }
}

// ---------------------------------------------------------------------------
// Dives, jumps and punches.

class AirSaves : public KeeperMatch {
protected:
    void SetUp() override
    {
        KeeperMatch::SetUp();
        for (int id = 2; id < MOT_ACTOR_COUNT; id++) {
            motPlayers[id].posX = 4000.0f;
            motPlayers[id].posZ = id < 12 ? 6000.0f : -6000.0f;
            motPlayers[id].speed = 0;
        }
        for (int s = 0; s < 2; s++)
            for (int i = 0; i < 2; i++)
                matchState.padFocusId[s][i] = static_cast<uint8_t>(s ? 13 + i : 2 + i);
    }
    static void meet(PlayerObject *k, float x, float y, float z)
    {
        k->keeper.meetX = x;
        k->keeper.meetY = y;
        k->keeper.meetZ = z;
    }
    // A ball coming in toward his goal at height y, its last touch (kind 5)
    // 60 frames ago by player 20 of the other side.
    static void ballComingIn(float y, int32_t speed)
    {
        BallPath p;
        p.x = -11000.0f;
        p.y = y;
        p.vx = -100.0f;
        p.speed = speed;
        ballPathSet(p);
        ballPathTouch(60, 5, 0, 20);
    }
    // Standing, about to set up the jump 369 (state 140, sub-state 0).
    static void aboutToJump(PlayerObject *k)
    {
        motStart(k->motion.get(), MOT_ID_REST, 0.0f);
        k->actState = ACT_ST_GK_JUMP;
        k->actSub = 0;
        k->keeper.diveMotion = 369;
    }
};

TEST_F(AirSaves, DiveBeforeTheReactionThresholdDoesNotStart)
{
    PlayerObject *k = keeper();
    for (uint8_t st : {141, 142, 143}) {
        flatShot(-600.0f, 300.0f, 20, 100.0f, 2);
        refresh(k);
        motStart(k->motion.get(), MOT_ID_REST, 0.0f);
        k->actState = st;
        k->actSub = 0;
        k->keeper.reactFrames = 5;
        k->keeper.throwTarget = 0;
        meet(k, -13300.0f, -300.0f, -600.0f);
        gkStateHandler(st)(k);
        EXPECT_EQ(k->actState, st);
        EXPECT_EQ(k->actSub, 0);
        EXPECT_EQ(k->keeper.throwTarget, 1);
        // No dive starts before the threshold: he plays no save motion (his
        // stance may step him toward his point meanwhile).
        uint16_t m = k->motion->motionId;
        for (const auto &row : GK_SAVE_MOTIONS)
            for (uint16_t save : row)
                EXPECT_NE(m, save) << "state " << int(st);
    }
}

TEST_F(AirSaves, MeetPointBehindTheLineMakesAParryDive)
{
    PlayerObject *k = keeper();
    for (uint8_t st : {141, 142}) {
        for (bool behind : {false, true}) {
            SCOPED_TRACE(testing::Message() << "state " << int(st) << " behind " << behind);
            flatShot(0.0f, 300.0f, 20, 64.0f, 30);
            refresh(k);
            // Running toward the meet point fast enough to reach it.  Drifting
            // back at 20 a frame, 16 frames carry him 320 on from it: behind
            // the line.
            k->posX = -13300.0f;
            k->velX = behind ? -20.0f : 0.0f;
            k->speed = 6000;
            k->facing = 0;
            k->heading = static_cast<uint16_t>(mtAngleTo(k->posX, k->posZ, -13420.0f, -200.0f));
            k->targetFacing = 0;
            k->actState = st;
            k->actSub = 0;
            k->keeper.diveSide = 0;
            k->keeper.reactFrames = 0;
            k->keeper.throwTarget = 0;
            k->keeper.holdFrames = 0;
            meet(k, -13420.0f, -300.0f, -200.0f);
            gkStateHandler(st)(k);
            uint16_t m = k->motion->motionId;
            bool parry = m == 914 || m == 915 || m == 918 || m == 919 || m == 922;
            EXPECT_EQ(parry, behind) << "motion " << m;
            EXPECT_EQ(k->keeper.throwTarget, behind ? 1 : 0);
            EXPECT_EQ(k->actSub, 1);
        }
    }
}

TEST_F(AirSaves, VeryFastBallFarAwayBecomesTheTipOver)
{
    PlayerObject *k = keeper();
    ballComingIn(-400.0f, 0x6000);
    refresh(k);
    k->actState = ACT_ST_GK_JUMP;
    k->actSub = 0;
    k->keeper.diveMotion = 369;
    meet(k, -12800.0f, -400.0f, 300.0f);
    gkState140(k);
    EXPECT_EQ(k->keeper.diveMotion, 906);
}

// The jump is given up when his running speed is more than 4096 above the
// speed the jump needs (the ready stance takes over in the same frame); 4096
// above it still jumps, at the needed speed.
TEST_F(AirSaves, JumpIsGivenUpWhenHeRunsMoreThan4096FasterThanItNeeds)
{
    PlayerObject *k = keeper();
    const float x0 = k->posX, z0 = k->posZ;
    const uint16_t f0 = k->facing, h0 = k->heading;
    auto setUp = [&](int32_t speed) {
        k->posX = x0;
        k->posZ = z0;
        k->posY = 0.0f;
        k->velX = k->velZ = k->velY = 0.0f;
        k->facing = f0;
        k->heading = h0;
        ballComingIn(-400.0f, 0x3000);
        refresh(k);
        PlayerObject *o = player(13);   // an opponent beside the meet point: motion 370 by any draw
        o->posX = -12700.0f;
        o->posZ = 300.0f;
        motStart(k->motion.get(), MOT_ID_REST, 0.0f);
        k->speed = speed;
        k->actState = ACT_ST_GK_JUMP;
        k->actSub = 0;
        k->keeper.diveMotion = 369;
        meet(k, -12800.0f, -400.0f, 300.0f);
        gkState140(k);
    };
    setUp(0);
    ASSERT_EQ(k->actState, ACT_ST_GK_JUMP);
    ASSERT_EQ(k->actSub, 1);
    const int32_t need = k->speed;
    ASSERT_LT(need, 4096);
    setUp(need + 4096);
    EXPECT_EQ(k->actState, ACT_ST_GK_JUMP);
    EXPECT_EQ(k->speed, need);
    setUp(need + 4097);
    EXPECT_EQ(k->actState, ACT_ST_GK_READY);
}

// The tip over the bar for a very fast ball: from 224 away from the meet
// point (224 squared counts in) it is the turned tip-over 906; nearer he keeps
// the jump.
TEST_F(AirSaves, VeryFastBallTurnsTheJumpIntoTheTipOverFrom224Away)
{
    PlayerObject *k = keeper();
    const struct {
        float away;
        bool tipOver;
    } rows[] = {{224.0f, true}, {226.0f, true}, {223.0f, false}};
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << "away " << r.away);
        ballComingIn(-400.0f, 0x6000);
        k->posX = -12800.0f - r.away;
        k->posZ = 0.0f;
        k->speed = 0;
        k->facing = k->heading = k->targetFacing = 0;
        refresh(k);
        aboutToJump(k);
        meet(k, -12800.0f, -400.0f, 0.0f);
        gkState140(k);
        ASSERT_EQ(k->actState, ACT_ST_GK_JUMP);
        EXPECT_EQ(k->keeper.diveMotion == 906, r.tipOver) << "motion " << k->keeper.diveMotion;
    }
}

// Near the crossbar the jump becomes the tip-over: the straight one (905)
// when he is within 192 of the meet point or faces 96 or more away from it,
// else the turned one (906).
TEST_F(AirSaves, HighBallNearTheBarTipsOverStraightWhenCloseOrFacingAway)
{
    PlayerObject *k = keeper();
    const struct {
        float away;
        uint16_t facing;   // his save facing; the meet point lies at 0x8000
        uint16_t motion;
    } rows[] = {
        {150.0f, 0x8000, 905},   // close, facing it
        {300.0f, 0x0000, 905},   // far, facing away
        {300.0f, 0x8000, 906},   // far, facing it
        {192.0f, 0x8000, 906},   // 192 is not within
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << "away " << r.away << " facing " << r.facing);
        ballComingIn(-700.0f, 0x3000);
        k->posX = -13300.0f + r.away;
        k->posZ = 0.0f;
        k->speed = 0;
        k->facing = k->heading = 0;
        k->targetFacing = r.facing;
        k->aimDir = 0;
        refresh(k);
        aboutToJump(k);
        meet(k, -13300.0f, -700.0f, 0.0f);
        gkState140(k);
        EXPECT_EQ(k->keeper.diveMotion, r.motion);
    }
}

// A far jump he is running fast enough for is taken at no more than
// 5 J + 6144, whatever it needs.
TEST_F(AirSaves, JumpSpeedIsCappedAtFiveTimesJumpPlus6144)
{
    PlayerObject *k = keeper();
    const int32_t n = actFramesForSpeed(18);
    // A meet point that needs about 12000.
    const float far = 12000.0f * static_cast<float>(n + 1) / gameSettings.speedDivisor;
    for (uint32_t raw : {0u, 64u, 127u}) {
        SCOPED_TRACE(testing::Message() << "jump ability " << raw);
        setAbility(k, 5, 0, raw);
        const int32_t cap = 5 * gk::jumpAbility(k) + 6144;
        bool jumped = false;
        for (int32_t speed = 8000; speed <= 30000 && !jumped; speed += 250) {
            ballComingIn(-400.0f, 0x3000);
            k->posX = -13000.0f;
            k->posZ = 0.0f;
            k->posY = 0.0f;
            k->velX = k->velZ = k->velY = 0.0f;
            k->speed = speed;
            k->facing = k->heading = k->targetFacing = 0;
            refresh(k);
            aboutToJump(k);
            meet(k, -13000.0f + far, -400.0f, 0.0f);
            gkState140(k);
            jumped = k->actState == ACT_ST_GK_JUMP;
        }
        ASSERT_TRUE(jumped);
        EXPECT_LT(cap, 12000);
        EXPECT_EQ(k->speed, cap);
        EXPECT_EQ(k->motionSpeed, cap);
    }
}

// Falling from a jump, the tip-overs and the side leap turn his heading by
// their own step each frame (905 by 744, 906 by 472, 372 by 102) away from
// the mirror side; 367 turns by the step it was given.
TEST_F(AirSaves, FallingJumpTurnsByItsMotionsStep)
{
    PlayerObject *k = keeper();
    const struct {
        uint16_t motion;
        int32_t step;
    } rows[] = {{905, 744}, {906, 472}, {372, 102}, {367, 204}};
    for (const auto &r : rows) {
        for (uint8_t mirror : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "motion " << r.motion << " mirror " << int(mirror));
            flatShot(0.0f, 500.0f, 30, 80.0f);
            motStart(k->motion.get(), r.motion, 0.0f);
            k->motion->mirror = mirror;
            k->actState = r.motion == 372 ? ACT_ST_GK_SIDE_LEAP : ACT_ST_GK_JUMP;
            k->actSub = 3;
            k->facing = 0x4000;
            k->turnStep = r.motion == 367 ? 204 : 0;
            k->posY = -100.0f;
            k->velY = 0.0f;
            gkState140(k);
            const int32_t s = mirror ? -1 : 1;
            EXPECT_EQ(k->facing, static_cast<uint16_t>(0x4000 - s * r.step));
        }
    }
}

TEST_F(AirSaves, CrowdedKeeperWhoMissesAJumpIsKnockedOver)
{
    PlayerObject *k = keeper();
    PlayerObject *o = player(13);
    flatShot(0.0f, 500.0f, 30, 80.0f);
    for (bool crowded : {false, true}) {
        o->posX = crowded ? k->posX + 100.0f : 4000.0f;
        o->posZ = crowded ? 0.0f : -6000.0f;
        o->speed = 2000;
        motStart(k->motion.get(), 369, 0.0f);
        k->actState = ACT_ST_GK_JUMP;
        k->actSub = 4;
        gkState140(k);
        EXPECT_EQ(k->actState == ACT_ST_KNOCKED, crowded);
    }
}

TEST_F(AirSaves, PunchLandsOnlyInItsWindowAndNotRightAfterATouch)
{
    PlayerObject *k = keeper();
    for (float t : {17.0f, 18.0f, 22.0f, 26.0f, 27.0f}) {
        for (int touch : {15, 16, 40}) {
            SCOPED_TRACE(testing::Message() << "time " << t << " touch " << touch);
            stepOnto(k, 913, t);
            MotionInstance *mi = k->motion.get();
            MotionInstance saved = *mi;
            motStepForward(mi);
            mtMotionContactPoint(k, 913, static_cast<int32_t>(mi->time), k->facing, mi->mirror);
            *mi = saved;
            ballPathAtContactPoint(0x1000);
            ballPathTouch(static_cast<int16_t>(touch), 5, 0, 20);
            k->actState = ACT_ST_GK_PUNCH;
            k->actSub = 2;
            k->turnStep = 0;
            k->speed = 0;
            gkState144(k);
            bool punched = matchState.lastTouchers[0] == k->id && ballObject.speed > 0x2000;
            EXPECT_EQ(punched, t >= 18.0f && t <= 26.0f && touch >= 16);
        }
    }
}

// A keeper with his match ratings punches forward: the two-handed punch to a
// near meet point runs at a positive speed, and a one-handed punch that his
// cap allows is kept (not given up for the stance).
TEST_F(AirSaves, RatedKeeperPunchesForwardAndKeepsHisOneHandedPunch)
{
    PlayerObject *k = keeper();
    for (int16_t touch : {20, 40}) {
        SCOPED_TRACE(testing::Message() << "touch " << touch);
        SetUp();
        actRatingsCache(k);
        flatShot(0.0f, 700.0f, 30, 60.0f, touch);
        refresh(k);
        k->actState = ACT_ST_GK_PUNCH;
        k->actSub = 0;
        k->keeper.diveMotion = 907;
        k->speed = 2000;
        k->facing = k->heading = 0;
        meet(k, -12900.0f, -700.0f, 0.0f);
        gkState144(k);
        ASSERT_EQ(k->actState, ACT_ST_GK_PUNCH);
        EXPECT_EQ(k->motion->motionId, touch >= 32 ? 908 : 913);
        EXPECT_GE(k->motionSpeed, 0);
    }
}

// The two-handed punch (913) becomes the one-handed 908 for a running keeper
// late in the ball's flight only while his heading lies within 32 of his
// move direction.  The meet point is near, so 913's needed speed alone keeps
// it.
TEST_F(AirSaves, OneHandedPunchOnTheRunNeedsTheHeadingWithinThirtyTwo)
{
    PlayerObject *k = keeper();
    const struct {
        int32_t off;   // 1/256 turns between heading and move direction
        uint16_t motion;
    } rows[] = {{31, 908}, {32, 913}};
    for (const auto &r : rows) {
        SetUp();
        flatShot(0.0f, 700.0f, 30, 60.0f, 40);
        refresh(k);
        k->actState = ACT_ST_GK_PUNCH;
        k->actSub = 0;
        k->keeper.diveMotion = 907;
        k->keeper.speedTerm = 30000;
        k->speed = 2000;
        k->heading = 0;
        k->facing = static_cast<uint16_t>(r.off * 256 + 128);
        meet(k, -12900.0f, -700.0f, 0.0f);
        gkState144(k);
        ASSERT_EQ(k->actState, ACT_ST_GK_PUNCH) << r.off;
        EXPECT_EQ(k->motion->motionId, r.motion) << r.off << " off his run";
    }
}

// The punch plays the ball by its motion: the direction off his heading (or
// along the save's facing for 908) within a draw of 2048 either way, the
// speed from his own with its draw.  Keeper speed 2000, heading and move
// direction 0.
TEST_F(AirSaves, PunchPlaysTheBallByItsMotion)
{
    PlayerObject *k = keeper();
    const struct {
        uint16_t motion;
        uint8_t mirror;
        int32_t dir, speedLo, speedHi;
    } rows[] = {
        {913, 0, -0x1800, 2400 + 10784, 2400 + 10784 + 2047},
        {913, 1, 0x1800, 2400 + 10784, 2400 + 10784 + 2047},
        {908, 0, 0x2000, 2400 + 0x3800, 2400 + 0x3800 + 2047},
        {504, 0, -0x4800, 1000 + 0x2400, 1000 + 0x2400},
        {909, 1, -0x800, 1000 + 0x2400, 1000 + 0x2400},
    };
    for (const auto &r : rows) {
        // Over a run of draws the speeds fill their span of 2048.
        int32_t lo = INT32_MAX, hi = INT32_MIN;
        for (uint32_t seed = 1; seed <= 24; seed++) {
            SCOPED_TRACE(testing::Message() << "motion " << r.motion << " mirror " << int(r.mirror) << " seed " << seed);
            SetUp();
            mtRandomSeedSet(seed * 2654435761u);
            stepOnto(k, r.motion, 18.0f);
            MotionInstance *mi = k->motion.get();
            mi->mirror = r.mirror;
            MotionInstance saved = *mi;
            motStepForward(mi);
            mtMotionContactPoint(k, r.motion, static_cast<int32_t>(mi->time), k->facing, mi->mirror);
            *mi = saved;
            ballPathAtContactPoint(0x1000);
            ballPathTouch(40, 5, 0, 20);
            ballObject.touchLock = 1;   // the frame's body test leaves the punched ball alone
            k->actState = ACT_ST_GK_PUNCH;
            k->actSub = 2;
            k->turnStep = 0;
            k->facing = k->heading = 0;
            k->targetFacing = 0x2000;
            k->speed = 2000;
            gkState144(k);
            ASSERT_EQ(matchState.lastTouchers[0], k->id);
            int32_t off = static_cast<int16_t>(static_cast<uint16_t>(ballObject.direction - r.dir));
            EXPECT_LE(std::abs(off), 2048);
            lo = std::min(lo, ballObject.speed);
            hi = std::max(hi, ballObject.speed);
        }
        EXPECT_GE(lo, r.speedLo) << r.motion;
        EXPECT_LE(hi, r.speedHi) << r.motion;
        EXPECT_LE(lo, r.speedLo + 400) << r.motion;
        EXPECT_GE(hi, r.speedHi - 400) << r.motion;
    }
}

// A two-handed punch whose needed speed is above max(9/10 of his speed,
// 3584) is given up for the stance; the frame still ends with his move step.
TEST_F(AirSaves, GivenUpPunchStillMovesHimThatFrame)
{
    PlayerObject *k = keeper();
    const struct {
        float meetZ;
        int32_t speed;
    } rows[] = {{300.0f, 9000}, {2500.0f, 3000}};
    for (const auto &row : rows) {
        float meetZ = row.meetZ;
        SCOPED_TRACE(testing::Message() << "meet z " << meetZ);
        flatShot(meetZ, 700.0f, 30, 60.0f, 20);
        refresh(k);
        k->actState = ACT_ST_GK_PUNCH;
        k->actSub = 0;
        k->keeper.diveMotion = 907;
        k->speed = row.speed;
        k->facing = k->heading = 0;
        float x0 = k->posX, z0 = k->posZ;
        meet(k, -12900.0f, -700.0f, meetZ);
        gkState144(k);
        bool givenUp = meetZ > 1000.0f;
        EXPECT_EQ(k->actState == ACT_ST_GK_READY, givenUp);
        EXPECT_TRUE(k->posX != x0 || k->posZ != z0) << "the move step runs in the frame either way";
    }
}

// A standing keeper's two-handed punch is kept while its needed speed is at
// most 3584 (his 9/10 of 0 being less): over a sweep of meet points wider
// and wider, every kept punch runs at 3584 or less, the widest kept ones
// above 3072, and the rest are given up.
TEST_F(AirSaves, TwoHandedPunchIsKeptUpTo3584OfNeededSpeed)
{
    PlayerObject *k = keeper();
    int32_t widestKept = 0;
    int givenUp = 0;
    for (float meetZ = 0.0f; meetZ <= 2000.0f; meetZ += 4.0f) {
        SCOPED_TRACE(testing::Message() << "meet z " << meetZ);
        flatShot(meetZ, 700.0f, 30, 60.0f, 20);
        refresh(k);
        k->actState = ACT_ST_GK_PUNCH;
        k->actSub = 0;
        k->keeper.diveMotion = 907;
        k->keeper.speedTerm = 30000;
        k->speed = 0;
        k->facing = k->heading = 0;
        k->posX = -13000.0f;
        k->posZ = 0.0f;
        meet(k, -12900.0f, -700.0f, meetZ);
        gkState144(k);
        if (k->actState == ACT_ST_GK_READY) {
            givenUp++;
            continue;
        }
        ASSERT_EQ(k->motion->motionId, 913);
        EXPECT_LE(k->motionSpeed, 3584);
        widestKept = std::max(widestKept, k->motionSpeed);
    }
    EXPECT_GT(widestKept, 3072);
    EXPECT_GT(givenUp, 0);
}

TEST_F(AirSaves, OneHandedPunchMirrorsByPunchSide)
{
    PlayerObject *k = keeper();
    for (uint32_t side : {0u, 1u}) {
        for (float z : {-400.0f, 400.0f}) {
            SCOPED_TRACE(testing::Message() << "punch side " << side << " ball z " << z);
            g_keeperTestWords[1][7] = side << 21;
            flatShot(z, 700.0f, 30, 60.0f);
            refresh(k);
            k->actState = ACT_ST_GK_PUNCH;
            k->actSub = 0;
            k->keeper.diveMotion = 907;
            k->keeper.speedTerm = 30000;
            k->speed = 2000;
            k->facing = k->heading = 0;
            meet(k, -12900.0f, -700.0f, z);
            gkState144(k);
            EXPECT_EQ(k->motion->motionId, 908);
            EXPECT_EQ(k->motion->mirror, side);
        }
    }
}

TEST_F(AirSaves, DiverOnTheGroundStaysOnItWhileStillSinking)
{
    // The low dive on the ground and the follow-on of the middle dive both
    // sink the body; once it lies on the ground a sinking speed left over
    // from the flight must not carry it below.
    PlayerObject *k = keeper();
    const struct {
        uint8_t state;
        uint16_t sub, motion;
    } cases[] = {{143, 4, 399}, {141, 128, 416}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << int(c.state));
        stepOnto(k, c.motion, 4.0f);
        k->actState = c.state;
        k->actSub = c.sub;
        k->posY = 0.0f;
        k->velY = -3.0f;
        gkStateHandler(c.state)(k);
        EXPECT_EQ(k->posY, 0.0f);
    }
}
