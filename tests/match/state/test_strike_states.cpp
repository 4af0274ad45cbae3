// The striking sub-states of the strike-ball state on a hand-placed striker
// and ball: when the ball leaves the foot, the lift limits of the first-time
// kicks, the skied volley and its edge at lift 33, the half-volley's power
// button, the overhead strike's window, and that no strike outlives its clip.
#include <cmath>

#include "tests/match/actor_fixture.h"
#include "prg/match/act/act.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/ball/ball.h"
#include "prg/match/record/match_random.h"
#include "prg/match/ball/points.h"
#include "prg/match/ball/predict.h"
#include "prg/match/core/records.h"

namespace {

// One striking sub-state with a motion it plays and where its contact lies:
// a motion frame, the motion's key frame, or the overhead window.
enum ContactAt : uint8_t { AT_FRAME, AT_KEY, AT_WINDOW };
struct StrikeCase {
    uint16_t sub, motion;
    ContactAt at;
    float frame;   // AT_FRAME: the motion frame of the contact
};
const StrikeCase kStrikes[] = {
    {8, 693, AT_FRAME, 10},  {8, 771, AT_FRAME, 10},  {16, 690, AT_KEY, 0},    {17, 730, AT_FRAME, 10},
    {18, 727, AT_FRAME, 10}, {19, 761, AT_KEY, 0},    {20, 773, AT_FRAME, 10}, {21, 765, AT_FRAME, 10},
    {48, 696, AT_FRAME, 6},  {112, 54, AT_KEY, 0},    {128, 697, AT_KEY, 0},   {129, 739, AT_FRAME, 6},
    {144, 783, AT_WINDOW, 0}, {160, 714, AT_KEY, 0},  {176, 691, AT_FRAME, 10},
};
constexpr int32_t kWindow = 8;   // the overhead window's first frame in these tests

class StrikeStates : public ActorTest {
protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        actServicesInstall();
        matchState.touchCount = 100;
        matchState.strikeDone = 0;
    }
    void TearDown() override
    {
        for (int id = 0; id < MOT_ACTOR_COUNT; id++) {
            PlayerObject *p = actor(id);
            p->velX = p->velY = p->velZ = 0.0f;
            p->speed = p->motionSpeed = 0;
        }
    }
    static PlayerObject *striker(const StrikeCase &c, float start)
    {
        PlayerObject *p = actor(5);
        p->posX = p->posZ = 0.0f;
        p->velX = p->velZ = 0.0f;
        p->facing = p->heading = p->targetFacing = 0;
        p->turnStep = 0;
        p->speed = p->motionSpeed = 0;
        p->tiredness = 0;
        p->inputHeld = p->inputPressed = 0;
        p->actState = ACT_ST_STRIKE;
        p->actSub = c.sub;
        p->actPending = ACT_NO_STATE;
        p->act.contactFrameEnd = kWindow;
        matchState.touchCount = 100;
        MotionInstance *m = p->motion.get();
        motStart(m, c.motion, start);
        m->rate = 1.0f;
        return p;
    }
    // The ball at rest; vy its vertical speed, pace its speed (no flight is
    // stepped: only the strike reads them).
    static void ballAt(float x, float y, float z, float vy, int32_t pace)
    {
        ballTestPlace(x, z, y);
        ballObject.speed = pace;
        ballObject.vertSpeed = vy;
        ballObject.direction = 0x8000;   // coming at the striker
        ballObject.contactKind = 0;
        ballObject.touchLock = 0;
        ballObject.contactSkip = 0;
        matchState.ballOwnerId = 0;
        matchState.ballHolderId = 0;
    }
    // The ball where the striker's contact point will be after this frame's
    // motion step, moved off by `off` units.
    static void ballAtContact(PlayerObject *p, float off, float vy, int32_t pace)
    {
        const MotionInstance *m = p->motion.get();
        mtMotionContactPoint(p, m->motionId, static_cast<int32_t>(m->time + m->rate), p->facing, m->mirror);
        ballAt(matchState.contactPointX + p->velX + off, matchState.contactPointY,
               matchState.contactPointZ + p->velZ, vy, pace);
    }
    static float contactTime(const StrikeCase &c)
    {
        return c.at == AT_KEY ? motRecTime(motGetClip(c.motion)->keyFrame) : c.frame;
    }
    // Plays the sub-state with the ball at the contact point (off units
    // away) every frame until it is kicked, then far away and still.
    // Returns the launches; *when: the motion time of the first, *frameNo
    // its frame counter.
    static int playOut(PlayerObject *p, float off, float *when, int32_t *frameNo)
    {
        int launches = 0;
        *when = -1.0f;
        for (int f = 0; f < 240 && p->actState == ACT_ST_STRIKE; f++) {
            if (launches == 0)
                ballAtContact(p, off, 0.0f, 0);
            else
                ballAt(6000.0f, -28.0f, 6000.0f, 0.0f, 0);
            actStateStrikeBall(p);
            if (ballObject.speed != 0) {
                if (launches++ == 0) {
                    *when = p->motion->time;
                    *frameNo = p->motion->frameNo;
                }
            }
        }
        return launches;
    }
};

TEST_F(StrikeStates, TheBallLeavesOnceAtTheContactAndNeverFromAHundredUnitsOff)
{
    for (const StrikeCase &c : kStrikes) {
        SCOPED_TRACE(testing::Message() << "sub-state " << c.sub << " motion " << c.motion);
        ASSERT_GT(motFrameCount(c.motion), 12u);
        PlayerObject *p = striker(c, 0.0f);
        float when;
        int32_t frameNo = 0;
        EXPECT_EQ(playOut(p, 0.0f, &when, &frameNo), 1);
        if (c.at == AT_WINDOW) {
            EXPECT_EQ(frameNo, kWindow) << "the first frame of the window";
        } else {
            float t = contactTime(c);
            EXPECT_GE(when, t) << "not before the contact";
            EXPECT_LT(when, t + 1.0f) << "on the frame that passes it";
        }
        p = striker(c, 0.0f);
        EXPECT_EQ(playOut(p, 100.0f, &when, &frameNo), 0) << "a ball 100 units off stays";
    }
}

// The lift of every first-time kick over seeded balls: -24..24 in sub-state
// 8, at most 28 at the key frame of sub-state 16.
TEST_F(StrikeStates, FirstTimeLiftStaysWithinItsCaps)
{
    const StrikeCase kKicks[] = {
        {8, 693, AT_FRAME, 10}, {8, 695, AT_FRAME, 10}, {8, 741, AT_FRAME, 10}, {8, 746, AT_FRAME, 10},
        {8, 756, AT_FRAME, 10}, {8, 771, AT_FRAME, 10}, {16, 489, AT_KEY, 0},   {16, 690, AT_KEY, 0},
        {16, 731, AT_KEY, 0},   {16, 877, AT_KEY, 0},
    };
    int kicked = 0;
    for (uint32_t seed = 1; seed <= 300; seed++) {
        const StrikeCase &c = kKicks[seed % 10];
        mtRandomSeedSet(seed * 2654435761u);
        PlayerObject *p = striker(c, contactTime(c) - 1.0f);
        p->speed = mtRandom(9000);
        matchState.touchCount = static_cast<int16_t>(mtRandom(80) - 8);
        float vy = static_cast<float>(mtRandom(24000) - 12000);
        ballAtContact(p, 0.0f, vy, mtRandom(24000));
        actStateStrikeBall(p);
        if (ballObject.vertSpeed == vy)
            continue;   // no contact
        kicked++;
        float lift = -ballObject.vertSpeed / 188.0f;
        SCOPED_TRACE(testing::Message() << "seed " << seed << " motion " << c.motion);
        if (c.sub == 8) {
            EXPECT_GE(lift, -24.0f);
            EXPECT_LE(lift, 24.0f);
        } else {
            EXPECT_LE(lift, 28.0f);
        }
    }
    EXPECT_GT(kicked, 250);
}

// A volley whose lift would reach 33 is skied: it stays unowned with
// contact kind 11 and the skied flight tuning; the others leave owned.
TEST_F(StrikeStates, ASkiedVolleyIsUnowned)
{
    const StrikeCase c{128, 697, AT_KEY, 0};
    int skied = 0, clean = 0;
    for (uint32_t seed = 1; seed <= 200; seed++) {
        mtRandomSeedSet(seed * 40503u);
        PlayerObject *p = striker(c, contactTime(c) - 1.0f);
        bool hard = seed % 2 == 0;
        ballAtContact(p, 0.0f, hard ? 9000.0f : 0.0f, hard ? 40000 : 2000);
        matchState.touchCount = 10;
        actStateStrikeBall(p);
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        if (ballObject.contactKind == 11) {
            skied++;
            EXPECT_EQ(matchState.ballOwnerId, 0);
            EXPECT_GE(ballObject.curveCount, 50);
            EXPECT_LT(ballObject.curveCount, 66);
        } else {
            clean++;
            EXPECT_EQ(ballObject.contactKind, 5);
            EXPECT_EQ(matchState.ballOwnerId, p->id);
            EXPECT_LT(-ballObject.vertSpeed / 188.0f, 33.0f);
        }
        EXPECT_EQ(matchState.strikeDone, 1);
    }
    EXPECT_GE(skied, 90) << "the hard balls are skied";
    EXPECT_GE(clean, 90) << "the soft ones are not";
}

// Every volley whose lift reaches 33 is skied, 33 itself included: over a
// sweep of balls, none leaves owned with a lift of 33 or more, and some
// leave owned just below it (the sweep reaches the edge).
TEST_F(StrikeStates, AVolleyIsSkiedFromLift33On)
{
    const StrikeCase c{128, 697, AT_KEY, 0};
    int nearEdge = 0;
    for (uint32_t seed = 1; seed <= 1500; seed++) {
        mtRandomSeedSet(seed * 2654435761u);
        PlayerObject *p = striker(c, contactTime(c) - 1.0f);
        float vy = static_cast<float>(mtRandom(12000));
        int32_t pace = 2000 + mtRandom(30000);
        ballAtContact(p, 0.0f, vy, pace);
        matchState.touchCount = 10;
        actStateStrikeBall(p);
        if (ballObject.contactKind != 5)
            continue;
        float lift = -ballObject.vertSpeed / 188.0f;
        ASSERT_LT(lift, 33.0f) << "seed " << seed << " vy " << vy << " pace " << pace;
        nearEdge += lift >= 30.0f;
    }
    EXPECT_GT(nearEdge, 0);
}

// A running volley keeps a floor set by the runner's pace: his run speed
// less 256 for 697, plus 1280 for 701 and plus 1536 for 705.  The striker
// owns the ball (no lift adds pace) and a slow ball at his feet leaves at
// the floor of a fast runner.
TEST_F(StrikeStates, ARunningVolleyLeavesAtLeastItsRunSpeedFloor)
{
    struct Row {
        uint16_t motion;
        int32_t add;   // to the run speed
    };
    const Row rows[] = {{697, -256}, {701, 1280}, {705, 1536}};
    for (const Row &r : rows) {
        for (uint32_t seed = 1; seed <= 5; seed++) {
            SCOPED_TRACE(testing::Message() << r.motion << " seed " << seed);
            mtRandomSeedSet(seed * 40503u);
            const StrikeCase c{128, r.motion, AT_KEY, 0};
            PlayerObject *p = striker(c, contactTime(c) - 1.0f);
            p->runSpeed = 9000;
            ballAtContact(p, 0.0f, 0.0f, 1000);
            matchState.ballOwnerId = p->id;
            matchState.touchCount = 10;
            actStateStrikeBall(p);
            ASSERT_EQ(ballObject.contactKind, 5);
            EXPECT_EQ(ballObject.speed, 9000 + r.add);
        }
    }
}

// The power button on a half-volley hits the ball harder: the same ball and
// the same draws leave more than 1024 faster with the button held.
TEST_F(StrikeStates, AHalfVolleyWithThePowerButtonLeavesFaster)
{
    const StrikeCase c{160, 710, AT_KEY, 0};
    for (uint32_t seed = 1; seed <= 20; seed++) {
        int32_t out[2];
        for (int held = 0; held < 2; held++) {
            mtRandomSeedSet(seed * 40503u);
            PlayerObject *p = striker(c, contactTime(c) - 1.0f);
            p->speed = p->motionSpeed = 3000;
            p->inputHeld = held ? static_cast<uint16_t>(ACT_IN_DASH) : 0;
            ballAtContact(p, 0.0f, 0.0f, 2000);
            actStateStrikeBall(p);
            out[held] = ballObject.speed;
        }
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        EXPECT_GT(out[0], 2000) << "kicked";
        EXPECT_GT(out[1], out[0] + 1024) << "the button adds an eighth and 1024";
    }
}

// The close strike (sub-state 176) never leaves slower than the striker's
// speed x (1049 - strike skill) / 1000: at a run of 9000 that floor is above
// what the kick works out from his pace.
TEST_F(StrikeStates, ACloseStrikeNeverLeavesBelowItsFloor)
{
    const StrikeCase c{176, 691, AT_FRAME, 10};
    for (uint32_t seed = 1; seed <= 10; seed++) {
        mtRandomSeedSet(seed * 40503u);
        PlayerObject *p = striker(c, contactTime(c) - 1.0f);
        p->speed = p->motionSpeed = 9000;
        ballAtContact(p, 0.0f, 0.0f, 2000);
        actStateStrikeBall(p);
        EXPECT_EQ(ballObject.speed, 9000 * (1049 - actAbility(p, 5, 14, 40)) / 1000) << "seed " << seed;
    }
}

// The near-ball strikes 714 and 716 leave at the larger of 1.2 x the run's
// pace and 8448 - 12t: from a standstill up to a run of 7040 the floor
// holds and the same draws give the same kick; past it the run decides.
TEST_F(StrikeStates, AHalfVolleyNearTheBallLeavesAtLeastItsFloor)
{
    const struct Row { int32_t speed, over; } rows[] = {{0, 0}, {3000, 0}, {7040, 0}, {7200, 8640 - 8448}};
    for (uint16_t motion : {714, 716}) {
        const StrikeCase c{160, motion, AT_KEY, 0};
        int32_t still = 0;
        // The first strike meets the ball the fixture's last play left: a
        // strike before the rows starts them all from this one.
        for (int warm = 0; warm < 2; warm++) {
            for (const Row &r : rows) {
                mtRandomSeedSet(777u);
                PlayerObject *p = striker(c, contactTime(c) - 1.0f);
                p->speed = p->motionSpeed = r.speed;
                ballAtContact(p, 0.0f, 0.0f, 0);
                actStateStrikeBall(p);
                if (r.speed == 0)
                    still = ballObject.speed;
                if (warm == 1) {
                    EXPECT_EQ(ballObject.speed, still + r.over) << "motion " << motion << " run " << r.speed;
                }
            }
        }
    }
}

// The other key-frame strikes of sub-state 160 leave at the larger of their
// share of the run's pace and their floor less 12t: below the run at which
// the share passes the floor the same draws give the same kick, above it the
// kick grows with the share.
TEST_F(StrikeStates, AHalfVolleyLeavesAtTheLargerOfItsRunShareAndItsFloor)
{
    const struct Row {
        uint16_t motion;
        int32_t num, den, floor;
    } rows[] = {
        {717, 11, 10, 7424}, {457, 105, 100, 7424}, {710, 1, 1, 6912}, {770, 95, 100, 6912},
        {780, 105, 100, 7424}, {767, 95, 100, 7424},
    };
    for (const Row &r : rows) {
        const StrikeCase c{160, r.motion, AT_KEY, 0};
        int32_t below = (r.floor * r.den - 1) / r.num;   // the fastest run under the floor
        int32_t fast = below + 800;
        int32_t speeds[] = {0, below, fast};
        int32_t out[3] = {0, 0, 0};
        for (int warm = 0; warm < 2; warm++) {
            for (int i = 0; i < 3; i++) {
                mtRandomSeedSet(777u);
                PlayerObject *p = striker(c, contactTime(c) - 1.0f);
                p->speed = p->motionSpeed = speeds[i];
                ballAtContact(p, 0.0f, 0.0f, 0);
                actStateStrikeBall(p);
                out[i] = ballObject.speed;
            }
        }
        EXPECT_EQ(out[1], out[0]) << "motion " << r.motion;
        EXPECT_EQ(out[2], out[0] + fast * r.num / r.den - r.floor) << "motion " << r.motion;
    }
}

// A close strike met while the ball runs on along the kick faster than the
// kick takes the extra lift spread (its draws show in the spin that follows);
// a slower ball, or one crossing the kick, does not.
TEST_F(StrikeStates, ACloseStrikeSpreadsTheLiftOnlyOffABallOutrunningIt)
{
    const struct Row { int32_t pace; bool spread; } rows[] = {{20000, true}, {4000, false}};
    const StrikeCase c{176, 691, AT_FRAME, 10};
    for (const Row &r : rows) {
        int32_t spin[2], speed[2];
        for (int k = 0; k < 2; k++) {
            mtRandomSeedSet(4242u);
            PlayerObject *p = striker(c, contactTime(c) - 1.0f);
            p->speed = p->motionSpeed = 9000;
            ballAtContact(p, 0.0f, 300.0f, r.pace);
            ballObject.direction = k == 0 ? 0 : 0x4000;   // along the kick, or across it
            actStateStrikeBall(p);
            spin[k] = ballObject.spin;
            speed[k] = ballObject.speed;
        }
        EXPECT_EQ(speed[0] < r.pace, r.spread) << "pace " << r.pace;
        EXPECT_EQ(spin[0] != spin[1], r.spread) << "pace " << r.pace;
    }
}

// The overhead strike kicks only in its two-frame window, and only once the
// ball has been loose for a frame.
TEST_F(StrikeStates, OverheadKicksOnlyInItsWindow)
{
    struct Row { int32_t ballFrom; int16_t touch; int32_t kickAt; };
    const Row rows[] = {
        {0, 5, kWindow}, {kWindow + 1, 5, kWindow + 1}, {kWindow + 2, 5, -1}, {0, 0, -1},
    };
    const StrikeCase c{144, 783, AT_WINDOW, 0};
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "ball from frame " << r.ballFrom << " touch " << r.touch);
        PlayerObject *p = striker(c, 0.0f);
        int32_t kickAt = -1;
        for (int f = 0; f < 40 && p->actState == ACT_ST_STRIKE && kickAt < 0; f++) {
            if (p->motion->frameNo + 1 >= r.ballFrom)
                ballAtContact(p, 0.0f, 0.0f, 0);
            else
                ballAt(6000.0f, -28.0f, 6000.0f, 0.0f, 0);
            matchState.touchCount = r.touch;
            actStateStrikeBall(p);
            if (ballObject.speed != 0)
                kickAt = p->motion->frameNo;
        }
        EXPECT_EQ(kickAt, r.kickAt);
    }
}

// An overhead strike that ends early into the run (783 past time 20) still
// calls off the team-mate who presses toward the same ball on that frame,
// as on every frame of the strike before it.
TEST_F(StrikeStates, AnOverheadStrikeEndingEarlyStillCallsOffATeamMate)
{
    struct Row {
        float start;     // the motion time before this frame's step
        bool endsEarly;
    };
    const Row rows[] = {{18.0f, false}, {21.0f, true}};
    const StrikeCase c{144, 783, AT_WINDOW, 0};
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "from time " << r.start);
        PlayerObject *p = striker(c, r.start);
        ballAt(600.0f, -28.0f, 0.0f, 0.0f, 0);
        PlayerObject *mate = actor(7);
        mate->posX = 200.0f;
        mate->posZ = 0.0f;
        mate->cpuCapable = 2;
        mate->actState = ACT_ST_PRESS;
        mate->actSub = 0;
        matchState.padFocusId[0][0] = p->id;
        matchState.padFocusId[0][1] = 9;
        matchState.lastTouchers[0] = p->id;
        matchState.sideDefending[0] = matchState.sideDefending[1] = 0;
        actStateStrikeBall(p);
        EXPECT_EQ(p->actState, r.endsEarly ? ACT_ST_FREE_RUN : ACT_ST_STRIKE);
        EXPECT_EQ(mate->actState, ACT_ST_SUPPORT_RUN);
    }
}

// The high volley (sub-state 21) hands over to a stored state only in the
// first frames of its clip, up to time 4 (its strikes start at time 4, 2
// or 0): a shot stored by the next-action choice while he runs in takes
// the strike over and plays it with its own aim; from then on the strike
// is committed and the stored state waits.
TEST_F(StrikeStates, AHighVolleyGivesWayToAStoredStateOnlyUpToTime4)
{
    struct Row {
        float start;
        uint8_t pending;
        bool resumed;
    } rows[] = {{0.0f, ACT_ST_SHOOT, true}, {3.0f, ACT_ST_SHOOT, true}, {3.5f, ACT_ST_SHOOT, false},
                {12.0f, ACT_ST_SHOOT, false}, {0.0f, 255, false}};
    const StrikeCase c{21, 765, AT_FRAME, 10};
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "from time " << r.start << " pending " << int(r.pending));
        PlayerObject *p = striker(c, r.start);
        p->actPending = r.pending;
        ballAt(6000.0f, -28.0f, 6000.0f, 0.0f, 0);
        actStateStrikeBall(p);
        EXPECT_EQ(p->actState, r.resumed ? ACT_ST_SHOOT : ACT_ST_STRIKE);
    }
}

// The touches that push the ball on: the knock-on (48) leaves at least
// 8448 - 12t + 1024 fast (no kick button: no bonus) with backspin by the
// touch ability, on the ground, the touch counter at 0; the short push
// (112) of motion 54 at 1408; each leaves the player owning the ball.
TEST_F(StrikeStates, KnockOnAndPushLeaveAtTheirPace)
{
    const struct Row {
        StrikeCase c;
        uint8_t tiredness;
        int32_t pace;
    } rows[] = {
        {{48, 696, AT_FRAME, 6}, 0, 8448 + 1024},
        {{48, 696, AT_FRAME, 6}, 10, 8448 - 120 + 1024},
        {{112, 54, AT_KEY, 0}, 0, 1408},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "sub-state " << r.c.sub << " tiredness " << int(r.tiredness));
        PlayerObject *p = striker(r.c, contactTime(r.c) - 1.0f);
        p->tiredness = r.tiredness;
        p->runSpeed = 0;
        ballAtContact(p, 0.0f, 0.0f, 0);
        actClearReachPlan(p);   // the same reach search whatever ran before
        actStateStrikeBall(p);
        EXPECT_EQ(ballObject.speed, r.pace);
        EXPECT_EQ(matchState.ballOwnerId, p->id);
        EXPECT_EQ(ballObject.posY, -28.0f);
        if (r.c.sub == 48) {
            EXPECT_EQ(ballObject.spin, -1536 - 7 * actAbility(p, 2, 21, 40));
            EXPECT_EQ(matchState.touchCount, 0);
        } else {
            EXPECT_LE(ballObject.spin, -1536);
            EXPECT_GT(ballObject.spin, -2048);
        }
    }
}

// The high volley (21) launches with the lift limit 48: with the power
// button on rising balls some clean volleys leave lifted above 40, and a
// clean one never above 48 (beyond it the volley is skied).
TEST_F(StrikeStates, AHighVolleyIsCleanUpToLift48)
{
    const StrikeCase c{21, 765, AT_FRAME, 10};
    int above40 = 0, clean = 0;
    for (uint32_t seed = 1; seed <= 400; seed++) {
        mtRandomSeedSet(seed * 2654435761u);
        PlayerObject *p = striker(c, contactTime(c) - 1.0f);
        p->inputHeld = static_cast<uint16_t>(ACT_IN_DASH);
        float vy = -static_cast<float>(4000 + mtRandom(6000));
        int32_t pace = 2000 + mtRandom(20000);
        ballAtContact(p, 0.0f, vy, pace);
        matchState.touchCount = 10;
        actClearReachPlan(p);
        actStateStrikeBall(p);
        if (ballObject.contactKind != 5)
            continue;
        clean++;
        float lift = -ballObject.vertSpeed / 188.0f;
        ASSERT_LE(lift, 48.0f) << "seed " << seed << " vy " << vy << " pace " << pace;
        above40 += lift > 40.0f;
    }
    EXPECT_GT(clean, 0);
    EXPECT_GT(above40, 0);
}

// The turn away (673, sub-state 130) hands the controller on at its frame 10
// after a search around the point 1536 along the ball's direction from the
// ball 20 frames ahead (entry 19); each entry of the path lies 100 on.
namespace handOverSearch {
int calls;
float x, z;
void spy(int32_t, float px, float pz, int32_t)
{
    if (calls++ == 0)
        x = px, z = pz;
}
}  // namespace handOverSearch

TEST_F(StrikeStates, TurnAwaySearchesAroundTheBallTwentyFramesAhead)
{
    auto real = mtTeamAi.nearestTwoToPoint;
    mtTeamAi.nearestTwoToPoint = handOverSearch::spy;
    handOverSearch::calls = 0;
    PlayerObject *p = striker({130, 673, AT_FRAME, 10}, 0.0f);
    ballAt(1000.0f, -28.0f, 0.0f, 0.0f, 2048);
    ballObject.direction = 0;
    for (int i = 0; i < BALL_PRED_FRAMES; i++) {
        ballObject.predX[i] = 1000.0f + 100.0f * float(i + 1);
        ballObject.predZ[i] = 0.0f;
    }
    for (int f = 0; f < 40 && p->actState == ACT_ST_STRIKE && handOverSearch::calls == 0; f++)
        actStateStrikeBall(p);
    mtTeamAi.nearestTwoToPoint = real;
    ASSERT_EQ(handOverSearch::calls, 1);
    EXPECT_FLOAT_EQ(handOverSearch::x, 1000.0f + 100.0f * 20.0f + 1536.0f);
    EXPECT_FLOAT_EQ(handOverSearch::z, 0.0f);
}

// The common tail of every frame marks the ball of a player who does not own
// it (touch state 3) while the touch counter is below 17, except in the
// turning passes 782 and 673; a sub-state without a branch (9) only plays
// its motion.
TEST_F(StrikeStates, TheCommonStepMarksANonOwnersBallBelowTouchCount17)
{
    const struct {
        uint16_t motion;
        int16_t  count;
        uint8_t  owner, want;
    } rows[] = {
        {693, 16, 0, 3}, {693, 17, 0, 0}, {673, 16, 0, 0}, {782, 16, 0, 0}, {693, 16, 5, 0},
    };
    for (const auto &r : rows) {
        PlayerObject *p = striker({9, r.motion, AT_FRAME, 10}, 0.0f);
        ballAt(3000.0f, -28.0f, 3000.0f, 0.0f, 0);
        matchState.ballOwnerId = r.owner;
        matchState.touchCount = r.count;
        p->ballTouchState = 0;
        actStateStrikeBall(p);
        EXPECT_EQ(p->ballTouchState, r.want) << r.motion << " " << r.count << " " << int(r.owner);
        EXPECT_EQ(p->actState, ACT_ST_STRIKE);
        EXPECT_EQ(p->actSub, 9);
    }
}

// The ball ran into a player with no motion (sub-state 64): a low ball
// (predicted y above -96) within a squared distance below 25601 is left to
// roll on, touch lock 8, and he runs free; a higher or further ball is not,
// however fresh the touch.
TEST_F(StrikeStates, ABallThatRanIntoHimIsLeftToRollOnOnlyLowAndClose)
{
    const struct {
        float dist, y;
        bool  left;
    } rows[] = {
        {100.0f, -28.0f, true}, {160.0f, -28.0f, true}, {161.0f, -28.0f, false},
        {100.0f, -95.0f, true}, {100.0f, -96.0f, false},
    };
    for (const auto &r : rows) {
        PlayerObject *p = striker({64, MOT_ID_REST, AT_FRAME, 0}, 0.0f);
        ballAt(r.dist, r.y, 0.0f, 0.0f, 0);
        matchState.touchCount = 0;
        actStateStrikeBall(p);
        EXPECT_EQ(ballObject.touchLock == 8, r.left) << r.dist << " " << r.y;
        if (r.left) {
            EXPECT_EQ(p->actState, ACT_ST_FREE_RUN) << r.dist << " " << r.y;
            EXPECT_EQ(p->actSub, 0);
        }
    }
}

// A plain first-time kick (sub-state 8, motion 693) leaves at 9/10 of the
// striker's run plus the rebound, at most 10496: a striker running at 16000
// or 20000 leaves the still ball at exactly 10496, one at 6000 below it.
TEST_F(StrikeStates, AFirstTimeKickLeavesAtMost10496)
{
    const struct {
        int32_t run;
        bool    capped;
    } rows[] = {{16000, true}, {20000, true}, {6000, false}};
    for (const auto &r : rows) {
        mtRandomSeedSet(7);
        PlayerObject *p = striker(kStrikes[0], 0.0f);
        p->speed = p->motionSpeed = r.run;
        int32_t left = 0;
        for (int f = 0; f < 40 && left == 0 && p->actState == ACT_ST_STRIKE; f++) {
            ballAtContact(p, 0.0f, 0.0f, 0);
            actStateStrikeBall(p);
            left = ballObject.speed;
        }
        ASSERT_NE(left, 0) << r.run;
        if (r.capped) {
            EXPECT_EQ(left, 10496) << r.run;
        } else {
            EXPECT_LT(left, 10496) << r.run;
        }
    }
}

// Seeded strikes entered straight into every striking sub-state, the ball
// met or missed, owned or loose, with and without a pending state: nobody
// stays in the strike-ball state more than 60 frames after his clip ends.
TEST_F(StrikeStates, NobodyLingersAfterHisClip)
{
    int worst = 0;
    for (uint32_t seed = 1; seed <= 2000; seed++) {
        const StrikeCase &c = kStrikes[seed % (sizeof kStrikes / sizeof kStrikes[0])];
        mtRandomSeedSet(seed * 2246822519u);
        PlayerObject *p = striker(c, static_cast<float>(mtRandom(4)));
        p->speed = mtRandom(8000);
        p->facing = p->heading = static_cast<uint16_t>(mtRandom(0x10000));
        p->actPending = mtRandom(4) == 0 ? ACT_ST_KICK : ACT_NO_STATE;
        matchState.touchCount = static_cast<int16_t>(mtRandom(60));
        float off = mtRandom(3) == 0 ? 400.0f : 0.0f;
        float vy = static_cast<float>(mtRandom(12000) - 6000);
        int32_t pace = mtRandom(16000);
        int after = 0;
        bool met = false;
        for (int f = 0; f < 600 && p->actState == ACT_ST_STRIKE && after <= 60; f++) {
            if (!met)
                ballAtContact(p, off, vy, pace);
            actStateStrikeBall(p);
            met = met || ballObject.speed != pace || ballObject.vertSpeed != vy;
            if (p->actState == ACT_ST_STRIKE && motIsFinished(p->motion.get()))
                after++;
        }
        worst = after > worst ? after : worst;
        ASSERT_LE(after, 60) << "seed " << seed << " sub-state " << c.sub << " motion " << c.motion;
    }
    RecordProperty("worst", worst);
}

} // namespace

namespace {

// The first touch into the dribble on a ball rolling at a running player.
class FirstTouch : public ActorTest {
protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        actServicesInstall();
        matchState.touchCount = 60;
    }
    void TearDown() override
    {
        PlayerObject *p = actor(6);
        p->velX = p->velZ = 0.0f;
        p->speed = p->motionSpeed = 0;
    }
    // A runner at the origin facing +x and a ball rolling at him from x.
    static PlayerObject *runner(float ballX, int32_t speed)
    {
        PlayerObject *p = actor(6);
        p->posX = p->posZ = 0.0f;
        p->velX = p->velZ = 0.0f;
        p->facing = p->heading = p->targetFacing = 0;
        p->speed = p->motionSpeed = speed;
        p->tiredness = 0;
        p->actState = ACT_ST_FREE_RUN;
        p->actSub = 0;
        p->actPending = ACT_NO_STATE;
        motStart(p->motion.get(), MOT_ID_REST, 0.0f);
        ballTestPlace(ballX, 0.0f);
        ballObject.state = BALL_ROLL;
        ballObject.speed = 6000;
        ballObject.direction = 0x8000;
        ballObject.contactKind = 12;
        ballPredictPath(BALL_PRED_FRAMES);
        return p;
    }
};

TEST_F(FirstTouch, TouchesAnArrivingBallIntoTheDribble)
{
    struct Row { int32_t turn; uint16_t lo, hi; };
    const Row rows[] = {{40, 210, 210}, {120, 211, 212}};
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "turn " << r.turn);
        int started = 0;
        for (float x = 120.0f; x <= 400.0f; x += 4.0f) {
            PlayerObject *p = runner(x, 3000);
            p->act.kickBonus = 1792;   // left by an earlier state in the shared word
            if (!actStartFirstTouch(p, 0x3000, r.turn))
                continue;
            started++;
            EXPECT_EQ(p->actState, 2);
            EXPECT_EQ(p->act.kickBonus, 0);   // entering the dribble clears it
            EXPECT_GE(p->actSub, r.lo);
            EXPECT_LE(p->actSub, r.hi);
            EXPECT_EQ(p->ballTouchState, 0);
            EXPECT_EQ(p->act.wantDir, 0x3000);
            EXPECT_EQ(p->heading, matchState.planHeading);
            EXPECT_GT(p->act.contactState, 0);
        }
        EXPECT_GT(started, 0);
    }
}

// Turns up to 96 try the directed touches first (sub-state 210); from 97
// only the turning touches (211, 212) are tried.
TEST_F(FirstTouch, DirectedTouchesServeTurnsUpTo96)
{
    for (int32_t turn : {96, 97}) {
        int directed = 0, started = 0;
        for (float x = 120.0f; x <= 400.0f; x += 4.0f) {
            PlayerObject *p = runner(x, 3000);
            if (!actStartFirstTouch(p, 0x3000, turn))
                continue;
            started++;
            directed += p->actSub == 210;
        }
        EXPECT_GT(started, 0) << turn;
        EXPECT_EQ(directed > 0, turn <= 96) << turn << ": " << directed << " of " << started;
    }
}

TEST_F(FirstTouch, NoTouchOutsideItsGates)
{
    struct Row { const char *what; int32_t turn; float y; uint16_t ballDir; int32_t speed, ballSpeed; uint8_t state; };
    const Row rows[] = {
        {"a small turn", 31, -28.0f, 0x8000, 3000, 6000, 1},
        {"a ball above 96", 40, -400.0f, 0x8000, 3000, 6000, 1},
        {"a ball going away", 40, -28.0f, 0x0000, 3000, 6000, 1},
        {"a slow player and a slow ball", 40, -28.0f, 0x8000, 1000, 4000, 1},
        {"a kick state", 40, -28.0f, 0x8000, 3000, 6000, 5},
        {"the first-time kick state", 40, -28.0f, 0x8000, 3000, 6000, 65},
    };
    for (const Row &r : rows) {
        for (float x = 120.0f; x <= 400.0f; x += 8.0f) {
            PlayerObject *p = runner(x, r.speed);
            p->actState = r.state;
            ballObject.direction = r.ballDir;
            ballObject.speed = r.ballSpeed;
            for (int f = 0; f < BALL_PRED_FRAMES; f++)
                ballObject.predY[f] = r.y;
            EXPECT_EQ(actStartFirstTouch(p, 0x3000, r.turn), 0) << r.what << " at " << x;
            EXPECT_EQ(p->actState, r.state) << r.what;
        }
    }
}

} // namespace
