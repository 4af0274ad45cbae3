// The keeper in play: the ball in his hands (hold, release, put down,
// carry, throw target), the positioning target, and the play-safe test.
#include "tests/keeper/keeper_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "prg/ai/ai_scratch.h"
#include "prg/ai/onball/onball.h"
#include "prg/ai/manager/manager.h"
#include "prg/data/team_sheet.h"
#include "prg/match/core/actors.h"
#include "prg/match/core/core_states.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/people/pads.h"
#include "prg/match/present/look.h"
#include "prg/match/ball/points.h"
#include "prg/match/record/stats.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "tests/match/runner_exec.h"
#include "prg/match/core/act_states.h"

namespace {

class KeeperInPlay : public KeeperMatch {
protected:
    void SetUp() override
    {
        KeeperMatch::SetUp();
        for (int id = 0; id < MOT_ACTOR_COUNT; id++)
            motPlayers[id].keeper.openForPass = 0;
        g_teamTactics[0].keeperQuickRelease = 0;
        g_teamTactics[1].keeperQuickRelease = 0;
        g_teamTactics[0].leadSetting = 0;
        g_teamTactics[1].leadSetting = 0;
        gameSettings.currentPeriod = 0;
        matchStats.team[0].word[0] = matchStats.team[1].word[0] = 0;
    }
    // The keeper holding the ball, standing on his line facing upfield.
    static PlayerObject *holding(int sub)
    {
        PlayerObject *k = keeper();
        k->posX = -12800.0f;
        k->facing = k->heading = k->aimDir;
        k->actState = ACT_ST_GK_HOLD;
        k->actSub = static_cast<uint16_t>(sub);
        k->keeper.holdFrames = 0;
        k->keeper.holdStill = 0;
        k->cpuCapable = 1;
        matchState.ballHolderId = k->id;
        matchState.ballOwnerId = k->id;
        ballObject.state = 3;
        return k;
    }
    // Moves every outfield player far out of the way.
    static void clearPitch()
    {
        for (int id = 2; id < MOT_ACTOR_COUNT; id++) {
            if (id == 12)
                continue;
            motPlayers[id].posX = 0.0f;
            motPlayers[id].posZ = id < 12 ? 8000.0f : -8000.0f;
            motPlayers[id].actState = ACT_ST_STAND;
        }
    }
};

}  // namespace

// The scripted chest-high shot from 16 m: caught, held, and released by the
// computer keeper (throw, roll or kick out of the hands) within 7 seconds.
TEST(KeeperInPlayRunner, ShotFromSixteenMetresIsCaughtHeldAndReleased)
{
    std::string path = runnerScriptFile("keeper-16m.txt", "0 phase 1\n"
                                                          "0 place 1 -13250 0 0\n"
                                                          "0 state 1 130\n"
                                                          "0 ball -9154 0 0\n"
                                                          "0 owner 0\n"
                                                          "30 kick 16000 0x8000 -1400 20\n");
    int status = 0;
    std::string out = runnerExec("--script " + path + " --max-frames 560 --trace-actors 1", &status);
    ASSERT_EQ(status, 0) << out;
    size_t held = out.find(" a 1 st 129.");
    ASSERT_NE(held, std::string::npos) << "the ball held in the hands";
    size_t f = out.rfind(" f ", held);
    int caught = std::stoi(out.substr(f + 3));
    size_t rel = out.find(" a 1 st 146.", held);
    size_t kick = out.find(" a 1 st 148.", held);
    size_t first = rel < kick ? rel : kick;
    ASSERT_NE(first, std::string::npos) << "released by a throw, a roll or a kick";
    int released = std::stoi(out.substr(out.rfind(" f ", first) + 3));
    EXPECT_LE(released - caught, 7 * 60);
}

// A team-mate rolls the ball back to the keeper: the hand rule refuses it,
// so he plays it with his feet first (the run to the ball, state 65, the
// playing state 1, or a strike, 14) and never takes it in his hands before.
// Once it has come off his own body (a body contact, then his possession)
// the hand rule lets him pick it up, so only the frames before his feet
// play are checked for the hands.
TEST(KeeperInPlayRunner, RollingBackPassIsPlayedWithTheFeet)
{
    std::string path = runnerScriptFile("keeper-backpass.txt", "0 phase 1\n"
                                                               "0 place 1 -13000 0 0\n"
                                                               "0 state 1 130\n"
                                                               "0 place 4 -10200 0 0\n"
                                                               "0 ball -10300 0 0\n"
                                                               "0 owner 0\n"
                                                               "0 kick 3500 0x8000 0 4\n");
    int status = 0;
    std::string out = runnerExec("--script " + path + " --max-frames 200 --trace-actors 1", &status);
    ASSERT_EQ(status, 0) << out;
    size_t feet = std::string::npos;
    for (const char *s : {" a 1 st 65.", " a 1 st 1.", " a 1 st 14."})
        feet = std::min(feet, out.find(s));
    ASSERT_NE(feet, std::string::npos) << "the ball played with the feet";
    for (const char *hands : {" a 1 st 129.", " a 1 st 135.", " a 1 st 138.", " a 1 st 159."})
        EXPECT_GT(out.find(hands), feet) << hands;
}

// After the first half and not ahead: half a second once he faces his
// attacking direction.  Ahead, or in the first half, he holds on (the 6
// seconds of a low ability) and first pauses (151) after 2 seconds still.
TEST_F(KeeperInPlay, ReleaseLimitByPeriodAndScore)
{
    struct Case {
        int period, ours, theirs, frames;
        uint8_t state;
    } cases[] = {{1, 0, 0, 30, 148}, {1, 0, 1, 30, 148}, {2, 1, 1, 30, 148}, {1, 1, 0, 120, 151}, {0, 0, 0, 120, 151}};
    for (const Case &c : cases) {
        SetUp();
        gameSettings.currentPeriod = static_cast<uint8_t>(c.period);
        PlayerObject *k = holding(2);
        k->posX = -10400.0f;   // between the carry lines: he waits
        matchStats.team[k->team].word[0] = static_cast<int16_t>(c.ours);
        matchStats.team[k->team ^ 1].word[0] = static_cast<int16_t>(c.theirs);
        int n = 0;
        while (k->actState == ACT_ST_GK_HOLD && n < 1000) {
            gkState129(k);
            n++;
        }
        EXPECT_EQ(k->actState, c.state) << "period " << c.period;
        EXPECT_EQ(n, c.frames + 1) << "period " << c.period << " score " << c.ours << "-" << c.theirs;
    }
}

// The short pause with the ball plays its clip from the start and hands
// back to holding (129) at its frame 45, also when he arrives from holding
// with the same clip already past that frame (kept playing, it never
// reaches frame 45 and he holds the ball for good).
TEST_F(KeeperInPlay, PauseWithTheBallEndsAtItsFrame45)
{
    for (float at : {0.0f, 50.0f}) {
        SetUp();
        PlayerObject *k = holding(2);
        motStart(k->motion.get(), MOT_ID_GK_HOLD_BALL, at);
        k->actState = ACT_ST_GK_PAUSE;
        k->actSub = 0;
        int n = 0;
        while (k->actState == ACT_ST_GK_PAUSE && n < 200) {
            gkState151(k);
            n++;
        }
        EXPECT_EQ(k->actState, 129) << "clip at " << at;
        EXPECT_LT(n, 60) << "clip at " << at;
    }
}

// A human keeper's kick chosen early in the pause is kept to its end: the
// pause hands over to the kick, not back to holding.
TEST_F(KeeperInPlay, PauseKeepsAHumansKickToItsEnd)
{
    PlayerObject *k = holding(0);
    k->cpuCapable = 0;
    k->posX = -10400.0f;
    k->actState = ACT_ST_GK_PAUSE;
    k->inputPressed = 0x50;
    gkState151(k);
    k->inputPressed = 0;
    for (int n = 0; n < 200 && k->actState == ACT_ST_GK_PAUSE; n++)
        gkState151(k);
    EXPECT_EQ(k->actState, ACT_ST_GK_KICK_OUT);
}

// A pending kick is entered from the carry as it stands; only at the end of
// a step does he first turn to face his attacking direction.
TEST_F(KeeperInPlay, PendingKickFromTheCarryFacesUpfieldOnlyAtAStepEnd)
{
    struct Case {
        uint16_t sub;
        bool faces;
    } cases[] = {{8, false}, {17, true}};
    for (const Case &c : cases) {
        SetUp();
        PlayerObject *k = holding(c.sub);
        k->cpuCapable = 0;
        k->posX = -10400.0f;
        k->actState = ACT_ST_GK_CARRY;
        k->facing = static_cast<uint16_t>(k->aimDir + 0x2000);
        k->actPending = ACT_ST_GK_KICK_OUT;
        matchState.curDirBits = mtAngleToPadDirection(k->facing);
        MotionInstance *mi = k->motion.get();
        motStart(mi, c.sub == 8 ? MOT_ID_GK_HOLD_BALL : MOT_ID_CARRY_BALL_TO_SPOT, 0.0f);
        if (c.sub == 17)
            mi->time = static_cast<float>(motFrameCount(MOT_ID_CARRY_BALL_TO_SPOT));
        gkState149(k);
        EXPECT_EQ(k->actState, ACT_ST_GK_KICK_OUT) << "sub " << c.sub;
        EXPECT_EQ(k->facing == k->aimDir, c.faces) << "sub " << c.sub;
    }
}

TEST_F(KeeperInPlay, FoulDuringTheCatchDropsTheBall)
{
    PlayerObject *k = holding(0);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FOUL);
    gkState129(k);
    EXPECT_EQ(k->actState, 24);
    EXPECT_EQ(ballObject.speed, 1024);
    EXPECT_NE(matchState.ballHolderId, k->id);
}

// A human keeper who puts the ball down may not take it in his hands again.
TEST_F(KeeperInPlay, BallPutDownIsRefusedToTheHands)
{
    PlayerObject *k = holding(2);
    k->cpuCapable = 0;
    k->posX = -10400.0f;
    ballPathTouch(40, 5, 0, 2);
    k->inputHeld = 0x2000;
    gkState129(k);
    EXPECT_EQ(k->actSub, 128);
    EXPECT_EQ(matchState.ballOwnerId, k->id);
    EXPECT_EQ(ballObject.contactKindHistory[0], 16);
    EXPECT_EQ(gkMayUseHands(k, 0), 0);
    k->inputHeld = 0;
    for (int i = 0; i < 10 && k->actState == ACT_ST_GK_HOLD; i++) {
        gkState129(k);
        if (k->keeper.reactFrames > 0)
            k->keeper.reactFrames -= 1;
    }
    EXPECT_EQ(k->actState, 1) << "he plays it with his feet";
}

// Walking out with the ball he is held at the area line: each frame he
// presses on, the hand point is put back on the line and he loses a tenth
// of his speed.
TEST_F(KeeperInPlay, CarryStopsAtTheAreaLine)
{
    PlayerObject *k = holding(16);
    k->cpuCapable = 0;
    k->posX = -9700.0f;
    k->actState = ACT_ST_GK_CARRY;
    k->keeper.stateCount = 100;
    motStart(k->motion.get(), MOT_ID_CARRY_BALL_TO_SPOT, 0.0f);
    k->motionSpeed = 5376;
    bool cut = false;
    for (int i = 0; i < 120; i++) {
        matchState.curDirBits = mtAngleToPadDirection(k->aimDir);
        k->keeper.reactFrames = 2;
        gkState149(k);
        mtMotionHandPoint(k, k->motion->motionId, k->motion->time, k->facing, k->motion->mirror);
        ASSERT_LE(matchState.contactPointX, -9369.0f + 0.5f) << "frame " << i;
        cut = cut || k->speed == 5376 * 9 / 10;
    }
    EXPECT_TRUE(cut);
}

// Team-mates open for a throw at the same distance from their nearest
// opponents: none from near the area edge, the later line-up place on a tie.
TEST_F(KeeperInPlay, ThrowTargetEdgeAndTie)
{
    clearPitch();
    PlayerObject *k = keeper();
    k->cpuCapable = 1;
    k->posX = -12000.0f;
    k->posZ = 0.0f;
    PlayerObject *a = player(3), *b = player(4);
    a->posX = b->posX = -8500.0f;
    a->posZ = -2000.0f;
    b->posZ = 2000.0f;
    a->keeper.openForPass = b->keeper.openForPass = 1;
    // Opponents at the same distance beyond each of them.
    player(20)->posX = player(21)->posX = -8500.0f + 3000.0f;
    player(20)->posZ = -2000.0f;
    player(21)->posZ = 2000.0f;
    EXPECT_EQ(gkChooseThrowTarget(k), 4);
    k->posX = -9496.0f;
    EXPECT_EQ(gkChooseThrowTarget(k), 0);
}

// A team-mate is a throw target only between 2560 and 8704 away.
TEST_F(KeeperInPlay, ThrowTargetDistanceBand)
{
    clearPitch();
    PlayerObject *k = keeper();
    k->cpuCapable = 1;
    k->posX = -12000.0f;
    k->posZ = 0.0f;
    k->facing = k->aimDir;
    PlayerObject *a = player(4);
    a->keeper.openForPass = 1;
    struct Case {
        float d;
        int32_t want;
    } cases[] = {{2558.0f, 0}, {2562.0f, 4}, {8702.0f, 4}, {8706.0f, 0}};
    for (const Case &c : cases) {
        a->posX = k->posX + c.d;
        a->posZ = 0.0f;
        EXPECT_EQ(gkChooseThrowTarget(k), c.want) << "at " << c.d;
    }
}

// The throw's lead (kept in faceAngle): none for a target within 16 of the
// attack direction, the capped 1024 for one exactly 16 off with his nearest
// opponent far away.
TEST_F(KeeperInPlay, ThrowLeadsATargetSixteenOffTheAim)
{
    clearPitch();
    PlayerObject *k = keeper();
    k->cpuCapable = 1;
    k->posX = -12000.0f;
    k->posZ = 0.0f;
    k->facing = k->aimDir;
    PlayerObject *a = player(4);
    a->keeper.openForPass = 1;
    struct Row {
        int32_t off;   // 1/256 turns off the attack direction
        uint16_t lead;
    } rows[] = {{15, 0}, {16, 1024}};
    for (const Row &r : rows) {
        float th = static_cast<float>(k->aimDir + r.off * 256 + 128) * 6.2831853f / 65536.0f;
        a->posX = k->posX + 4000.0f * std::cos(th);
        a->posZ = k->posZ + 4000.0f * std::sin(th);
        ASSERT_EQ(mtAngleDiff8(mtAngleTo(k->posX, k->posZ, a->posX, a->posZ), k->aimDir), r.off);
        EXPECT_EQ(gkChooseThrowTarget(k), 4);
        EXPECT_EQ(k->keeper.faceAngle, r.lead) << r.off << " off the aim";
    }
}

// The throw goes where the pass aim says, kept within 0xe00 of the line to
// where the target will be: a target running across the aim on either side
// gets the ball at the edge on the aim's own side of that line.
TEST_F(KeeperInPlay, ThrowKeepsTheAimOnItsSideOfTheLead)
{
    for (float velZ : {400.0f, -400.0f}) {
        SCOPED_TRACE(velZ);
        SetUp();
        clearPitch();
        PlayerObject *k = holding(0);
        k->actState = ACT_ST_GK_THROW;
        k->keeper.faceAngle = 0;
        PlayerObject *t = player(4);
        t->posX = -8000.0f;
        t->posZ = 0.0f;
        t->velX = 0.0f;
        t->velZ = velZ;
        k->keeper.throwTarget = t->id;
        int32_t w = 0, straight = 0;
        for (int n = 0; n < 200 && t->actState != ACT_ST_MEET_PASS; n++) {
            w = mtAngleTo(k->posX, k->posZ, t->posX, t->posZ + 8.0f * velZ);
            straight = mtAngleTo(k->posX, k->posZ, t->posX, t->posZ);
            gkState146(k);
        }
        ASSERT_EQ(t->actState, ACT_ST_MEET_PASS);
        ASSERT_GT(mtAngleDiff(straight, w), 0xe00);
        EXPECT_EQ(mtAngleDiff(ballObject.direction, w), 0xe00);
        EXPECT_EQ(mtAngleDiff(ballObject.direction, straight), mtAngleDiff(straight, w) - 0xe00);
    }
}

// The quick release is his own team's chance in percent that a computer
// keeper throws at once, on taking the ball, to an open team-mate: never at
// 0 and always at 100, whatever the other team's chance is.
TEST_F(KeeperInPlay, QuickReleaseIsHisTeamsChance)
{
    struct Case {
        uint8_t own, other;
        bool throws;
    } cases[] = {{0, 100, false}, {100, 0, true}};
    for (const Case &c : cases) {
        for (int draw = 0; draw < 8; draw++) {
            SetUp();
            clearPitch();
            PlayerObject *k = holding(0);
            g_teamTactics[k->team & 1].keeperQuickRelease = c.own;
            g_teamTactics[(k->team & 1) ^ 1].keeperQuickRelease = c.other;
            PlayerObject *a = player(4);
            a->posX = -8500.0f;
            a->posZ = 2000.0f;
            a->keeper.openForPass = 1;
            for (int skip = 0; skip < draw; skip++)
                mtRandom(100);
            gkState129(k);
            EXPECT_EQ(k->actState == ACT_ST_GK_THROW, c.throws) << int(c.own) << " draw " << draw;
        }
    }
}

// An attacker runs in alone from 25 m: the stand point leaves the line
// toward the ball, stays in the area and never lies behind -13385.
TEST_F(KeeperInPlay, StandPointAgainstALoneAttacker)
{
    clearPitch();
    PlayerObject *k = keeper();
    PlayerObject *y = player(20);
    matchState.ballOwnerId = y->id;
    ballPathTouch(2, 5, 0, y->id);
    for (float z : {0.0f, 1500.0f, -3000.0f}) {
        for (float x = -13465.0f + 6400.0f; x > -12800.0f; x -= 400.0f) {
            y->posX = x;
            y->posZ = z;
            BallPath p;
            p.x = x + 40.0f;
            p.z = z;
            p.vx = -20.0f;
            ballPathSet(p);
            refresh(k);
            k->actState = ACT_ST_GK_READY;
            k->keeper.stanceMode = 2;
            k->posX = -13000.0f;
            k->posZ = 0.0f;
            gkState130(k);
            float sx = k->keeper.standX, sz = k->keeper.standZ;
            EXPECT_GE(sx, -13385.0f) << x << " " << z;
            EXPECT_LE(sx, -9241.0f) << "inside the area " << x;
            EXPECT_LE(std::fabs(sz), 5160.0f);
            if (x == -13465.0f + 6400.0f) {
                EXPECT_GT(sx, -13440.0f + 256.0f) << "off the line against the far attacker";
            }
            if (z != 0.0f) {
                EXPECT_GE(sz * z, 0.0f) << "toward the ball's side";
            }
        }
    }
}

// Narrowing the angle against an attacker running straight at goal: the
// keeper's target lies farther out than he stands, by at most 256 a call.
TEST_F(KeeperInPlay, NarrowingStepsOutTowardTheAttacker)
{
    clearPitch();
    PlayerObject *k = keeper();
    PlayerObject *y = player(20);
    matchState.ballOwnerId = y->id;
    ballPathTouch(2, 5, 0, y->id);
    y->posX = -13465.0f + 5120.0f;
    y->posZ = 0.0f;
    y->heading = 0x8000;
    BallPath p;
    p.x = y->posX - 40.0f;
    p.vx = -20.0f;
    ballPathSet(p);
    for (float out : {1200.0f, 1800.0f}) {
        k->posX = -13529.0f + out;
        k->posZ = 0.0f;
        refresh(k);
        k->keeper.saveChance = 1;
        k->inputHeld = 0;
        gkNarrowAngle(k, y);
        EXPECT_EQ(k->inputHeld, 2048u) << out;
        EXPECT_EQ(k->keeper.approachMode, 2) << out;
        float t = ballObject.scratch.posX + 13529.0f;
        EXPECT_GT(t, out) << "steps out from " << out;
        EXPECT_LE(t, out + 257.0f) << out;
        EXPECT_NEAR(ballObject.scratch.posZ, 0.0f, 1.0f);
    }
}

// The attacker runs off the ball's line, so the narrowing point is the
// ball's point ahead: 16 frames ahead (entry 15) when he runs more than 64
// off its line, 8 (entry 7) when more than 32.  When the keeper (off the
// line to it) gets there before the attacker he goes for the point itself,
// short of it toward his goal by the attacker's distance to it, at most 512;
// an attacker beside the point leaves him on the line at the narrowing
// distance.  The path jumps 2000 on from the entry after the point, so a
// point read a frame too far lies far off.
TEST_F(KeeperInPlay, NarrowingMeetsTheBallAheadOfASlowerAttacker)
{
    struct Case {
        float attackerZ;
        bool meets;
        uint16_t heading;   // the ball runs at 0x8000
        int ahead;          // frames ahead of the narrowing point
    } cases[] = {{3000.0f, true, 0x2000, 16}, {0.0f, false, 0x2000, 16}, {3000.0f, true, 0x5000, 8}};
    for (const Case &c : cases) {
        clearPitch();
        PlayerObject *k = keeper();
        PlayerObject *y = player(20);
        matchState.ballOwnerId = 0;
        ballPathTouch(2, 5, 0, y->id);
        BallPath p;
        p.x = -13465.0f + 4000.0f;
        p.vx = -20.0f;
        ballPathSet(p);
        for (int i = c.ahead; i < BALL_PRED_FRAMES; i++)
            ballObject.predX[i] += 2000.0f;
        float nx = ballObject.predX[c.ahead - 1];
        y->posX = nx + (c.meets ? 0.0f : 64.0f);
        y->posZ = c.attackerZ;
        y->heading = c.heading;
        k->posX = -13529.0f + 1200.0f;
        k->posZ = 400.0f;
        refresh(k);
        k->keeper.saveChance = 1;
        k->inputHeld = 0;
        gkNarrowAngle(k, y);
        EXPECT_EQ(k->inputHeld, 2048u) << c.attackerZ << " " << c.ahead;
        float tx = ballObject.scratch.posX, tz = ballObject.scratch.posZ;
        if (c.meets) {
            EXPECT_LT(tx, nx) << "short of the point toward goal " << c.ahead;
            EXPECT_GE(tx, nx - 513.0f) << c.ahead;
            EXPECT_NEAR(tz, 0.0f, 8.0f) << c.ahead;
        } else {
            EXPECT_LT(tx, nx - 1000.0f) << "on the line near his goal, not at the point";
        }
    }
}

// The narrowing distance's adjustments, each against the plain distance
// (0.75 x 3072 = 2304 out with the ball far off, no team-mate chasing): an
// attacker in his line and nearer him than the runner takes 512 off; a
// nearest attacker to the goal other than the one nearest him takes a fifth
// off; a fast runner crossing him in his area adds half; a team-mate chasing
// first raises it by (ability + 100) x 2 percent.  The floor of 0.9 x his own
// distance and the cap of his distance + 256 hold around each, and 939 out
// is the least of all.
TEST_F(KeeperInPlay, NarrowingAdjustmentsTable)
{
    const float gx = -13529.0f;
    const int32_t Z = actAbility(keeper(), 6, 0, 40);
    const float raised = std::min(612.0f + 612.0f * static_cast<float>((Z + 100) * 2) / 100.0f, 1800.0f + 256.0f);
    struct Case {
        const char *name;
        float keeperOut, ballOut;
        float runnerOut, runnerZ;
        uint16_t runnerHeading;
        int32_t runnerSpeed;
        bool second;
        float secondOut, secondZ;
        bool mateChases;
        float expect;
    } cases[] = {
        {"plain", 2400.0f, 5144.0f, 5184.0f, 0.0f, 0x8000, 0, false, 0, 0, false, 2304.0f},
        {"attacker in his line", 2400.0f, 5144.0f, 5184.0f, 0.0f, 0x8000, 0, true, 3000.0f, 0.0f, false, 1792.0f},
        {"nearest attackers differ", 2400.0f, 5144.0f, 5184.0f, 0.0f, 0x8000, 0, true, -300.0f, 1500.0f, false,
         2304.0f * 0.8f},
        {"floor of his distance", 3300.0f, 5144.0f, 5184.0f, 0.0f, 0x8000, 0, false, 0, 0, false, 2970.0f},
        {"close to his line: 939 at least", 300.0f, 5144.0f, 5184.0f, 0.0f, 0x8000, 0, false, 0, 0, false, 939.0f},
        {"fast runner crossing", 3300.0f, 5144.0f, 5184.0f, 0.0f, 0x4000, 4096, false, 0, 0, false, 3456.0f},
        {"ball near, no chaser", 1800.0f, 1200.0f, 1200.0f, 1500.0f, 0x4000, 0, false, 0, 0, false, 1620.0f},
        {"ball near, a mate chases", 1800.0f, 1200.0f, 1200.0f, 1500.0f, 0x4000, 0, false, 0, 0, true, raised},
    };
    for (const Case &c : cases) {
        clearPitch();
        PlayerObject *k = keeper();
        PlayerObject *y = player(20);
        PlayerObject *w = player(21);
        matchState.ballOwnerId = y->id;
        ballPathTouch(2, 5, 0, y->id);
        y->posX = gx + c.runnerOut;
        y->posZ = c.runnerZ;
        y->heading = c.runnerHeading;
        y->speed = c.runnerSpeed;
        if (c.second) {
            w->posX = gx + c.secondOut;
            w->posZ = c.secondZ;
            w->speed = 0;
        }
        BallPath p;
        p.x = gx + c.ballOut;
        p.vx = -20.0f;
        ballPathSet(p);
        k->posX = gx + c.keeperOut;
        k->posZ = 0.0f;
        k->aimDir = 0;
        refresh(k);
        matchState.noChaserFound[0] = c.mateChases ? 0 : 1;
        k->keeper.saveChance = 1;
        k->inputHeld = 0;
        gkNarrowAngle(k, y);
        EXPECT_EQ(k->inputHeld, 2048u) << c.name;
        float tx = ballObject.scratch.posX - gx, tz = ballObject.scratch.posZ;
        EXPECT_NEAR(std::sqrt(tx * tx + tz * tz), c.expect, 2.0f) << c.name;
    }
}

// With his own team in possession the target snaps to the 64 x 256 grid, so
// a ball moving a little leaves the keeper where he is.
TEST_F(KeeperInPlay, OwnPossessionSnapsTheTarget)
{
    clearPitch();
    PlayerObject *k = keeper();
    PlayerObject *m = player(6);
    matchState.ballOwnerId = m->id;
    ballPathTouch(2, 5, 0, m->id);
    float first[2] = {0.0f, 0.0f};
    for (int i = 0; i < 4; i++) {
        BallPath p;
        p.x = -6000.0f + static_cast<float>(i) * 3.0f;
        p.z = 1200.0f + static_cast<float>(i) * 5.0f;
        ballPathSet(p);
        refresh(k);
        gkPositionTarget(k, gkStandRadius(k), 0);
        float tx = ballObject.scratch.posX, tz = ballObject.scratch.posZ;
        EXPECT_EQ(static_cast<int>(tx) % 64, 0) << tx;
        EXPECT_EQ(static_cast<int>(tz) % 256, 0) << tz;
        if (i == 0) {
            first[0] = tx;
            first[1] = tz;
        }
        EXPECT_EQ(tx, first[0]);
        EXPECT_EQ(tz, first[1]);
    }
}

// A ball in flight from a team-mate's kick: while its kind countdown is
// above 1 the keeper shapes up to the kick's aim point (the reference
// point), after that to where the ball's path goes.
TEST_F(KeeperInPlay, AFlightBallsThreatIsTheKicksAimWhileItsCountdownRuns)
{
    clearPitch();
    PlayerObject *k = keeper();
    PlayerObject *m = player(6);
    BallPath p;
    p.x = -4000.0f;
    p.vx = -20.0f;
    p.vz = -40.0f;   // the path heads for his right (-z)
    ballPathSet(p);
    ballPathTouch(2, 1, 0, m->id);
    matchState.restartAimX = -9000;
    matchState.restartAimZ = 4000;   // the aim lies to his left (+z)
    for (uint16_t countdown : {0, 1, 2, 30}) {
        ballObject.kindCountdown = countdown;
        refresh(k);
        gkPositionTarget(k, gkStandRadius(k), 0);
        EXPECT_EQ(ballObject.scratch.posZ > 0.0f, countdown > 1) << "countdown " << countdown;
    }
}

// The race against the attacker: with the ball's kind countdown at 2 or
// more the attacker he races is the one nearest the kick's aim (the match's
// reference point), before it the one nearest the ball's point ten frames
// on (path entry 9); the narrowing point is that attacker's reach point.  In
// the last row the path swings wide from entry 10 on, where a third attacker
// stands: the one on the path is still the one nearest entry 9.
TEST_F(KeeperInPlay, TheRacedAttackerIsNearestTheKicksAimOnceTheCountdownIsTwo)
{
    const struct {
        uint16_t countdown;
        bool     wideFromEntry10;
    } rows[] = {{0, false}, {1, false}, {2, false}, {30, false}, {0, true}};
    for (const auto &r : rows) {
        uint16_t countdown = r.countdown;
        clearPitch();
        PlayerObject *k = keeper();
        PlayerObject *onPath = player(20);
        PlayerObject *nearAim = player(21);
        onPath->posX = -7600.0f;
        onPath->posZ = 0.0f;
        nearAim->posX = -10500.0f;
        nearAim->posZ = 2500.0f;
        BallPath p;
        p.x = -7000.0f;
        p.vx = -40.0f;
        ballPathSet(p);
        if (r.wideFromEntry10) {
            PlayerObject *wide = player(22);
            wide->posX = ballObject.predX[10];
            wide->posZ = 3000.0f;
            for (int i = 10; i < BALL_PRED_FRAMES; i++)
                ballObject.predZ[i] = 3000.0f;
        }
        ballPathTouch(60, 1, 0, onPath->id);
        ballObject.kindCountdown = countdown;
        matchState.restartAimX = -10500;
        matchState.restartAimZ = 2500;
        matchState.noChaserFound[k->side & 1] = 1;   // he joins the race himself
        refresh(k);
        k->ballDistSq = static_cast<uint32_t>(mtDistSqF(k->posX, k->posZ, ballObject.posX, ballObject.posZ));
        gkMatch.narrowX = gkMatch.narrowZ = 12345.0f;
        gkPositionFreeBall(k);
        ASSERT_NE(gkMatch.narrowX, 12345.0f) << "countdown " << countdown << ": the race was not reached";
        // The one on the path meets the ball about where he stands; the one
        // by the aim, running at his top running speed, comes onto the path
        // some 2400 nearer the goal.
        EXPECT_NEAR(gkMatch.narrowX, countdown >= 2 ? -10040.0f : onPath->posX, 500.0f) << "countdown " << countdown;
        EXPECT_NEAR(gkMatch.narrowZ, 0.0f, 500.0f) << "countdown " << countdown << ", wide " << r.wideFromEntry10;
    }
}

// A fast ball far out (|x| 4096 or less) running within 16 of his watch
// angle is left alone at once (approach mode cleared); 16 off it goes on to
// the contact kind, where kind 12 only drops the rush input.
TEST_F(KeeperInPlay, AFastFarBallAlongHisWatchIsLeftOnlyWithinSixteen)
{
    struct Row {
        int32_t off;   // 1/256 turns between the ball's direction and faceAngle
        uint8_t mode;
    } rows[] = {{15, 0}, {16, 5}};
    for (const Row &r : rows) {
        clearPitch();
        PlayerObject *k = keeper();
        k->posX = -12000.0f;
        BallPath p;
        p.x = -4000.0f;
        p.vx = 60.0f;   // 15360, above 0x3000
        ballPathSet(p);
        ballPathTouch(20, 12, 0, 14);
        refresh(k);
        k->ballDistSq = static_cast<uint32_t>(mtDistSqF(k->posX, k->posZ, ballObject.posX, ballObject.posZ));
        k->keeper.faceAngle = static_cast<uint16_t>(ballObject.direction + r.off * 256 + 128);
        k->keeper.approachMode = 5;
        k->inputHeld = 2048;
        gkPositionFreeBall(k);
        EXPECT_EQ(k->inputHeld, 0u) << r.off;
        EXPECT_EQ(k->keeper.approachMode, r.mode) << r.off << " off his watch angle";
    }
}

// The race's searches: the team-mate's point is kept in his own plan when he
// runs to his target (state 7), the raced attacker's is only looked at, and
// his plan stays as it was whatever state he is in.
TEST_F(KeeperInPlay, TheRaceKeepsTheTeamMatesPlanButNotTheAttackers)
{
    clearPitch();
    PlayerObject *k = keeper();
    PlayerObject *y = player(20), *t = player(6);
    y->posX = -7600.0f;
    y->posZ = 0.0f;
    y->actState = ACT_ST_RUN_TO_TARGET;
    t->posX = -7000.0f;
    t->posZ = 3000.0f;
    t->actState = ACT_ST_RUN_TO_TARGET;
    BallPath p;
    p.x = -7000.0f;
    p.vx = -40.0f;
    ballPathSet(p);
    ballPathTouch(60, 1, 0, y->id);
    matchState.padFocusId[0][0] = t->id;
    matchState.padFocusId[1][0] = y->id;
    matchState.noChaserFound[k->side & 1] = 1;   // he joins the race himself
    refresh(k);
    k->ballDistSq = static_cast<uint32_t>(mtDistSqF(k->posX, k->posZ, ballObject.posX, ballObject.posZ));
    for (PlayerObject *q : {y, t}) {
        ReachPlan *r = actReachPlanOf(q);
        r->claim = 255;
        r->stamp = -1000;
    }
    gkMatch.narrowX = 12345.0f;
    gkPositionFreeBall(k);
    ASSERT_NE(gkMatch.narrowX, 12345.0f) << "the race was not reached";
    EXPECT_EQ(actReachPlanOf(y)->claim, 255) << "the attacker's plan was written";
    EXPECT_EQ(actReachPlanOf(y)->stamp, -1000) << "the attacker's plan was written";
    EXPECT_NE(actReachPlanOf(t)->claim, 255) << "the team-mate's plan was not kept";
}

// He has won the race for a ball at rest beyond his area, not to take in
// his hands (a team-mate's slow kick): he leaves it to the team-mate only
// when the team-mate is nearer to it than the attacker even after the race's
// margin of 0x40000 outside the rush; otherwise he claims it himself.
TEST_F(KeeperInPlay, AWonRaceIsLeftToTheTeamMateOnlyWithTheRaceMargin)
{
    struct Row {
        float attackerOff;   // the attacker's distance from the ball
        bool leftToMate;
    } rows[] = {{500.0f, false}, {700.0f, true}};
    for (const Row &r : rows) {
        clearPitch();
        PlayerObject *k = keeper();
        PlayerObject *y = player(20), *t = player(6);
        BallPath p;
        p.x = -7000.0f;
        ballPathSet(p);
        ballPathTouch(60, 5, 0, t->id);
        t->posX = -7000.0f;
        t->posZ = 300.0f;   // 300 from the ball: 90000 against the attacker's 250000 or 490000
        y->posX = -7000.0f;
        y->posZ = -r.attackerOff;
        for (PlayerObject *q : {t, y}) {
            q->keeper.reachSpeed = 6000;
            actReachPlanOf(q)->claim = 255;
        }
        actReachPlanOf(k)->claim = 255;
        matchState.padFocusId[0][0] = t->id;
        matchState.padFocusId[1][0] = y->id;
        matchState.noChaserFound[k->side & 1] = 1;   // he joins the race
        k->posX = -11000.0f;
        k->keeper.reachSpeed = 6000;
        refresh(k);
        k->heading = k->facing = k->ballAngle;
        k->speed = 5000;
        k->ballDistSq = static_cast<uint32_t>(mtDistSqF(k->posX, k->posZ, ballObject.posX, ballObject.posZ));
        k->kickFollowFrames = 1;   // his chase runs: he wins the race
        ballObject.keeperClaim = 0;
        cpuPlanSet(k, 0);
        gkPositionFreeBall(k);
        EXPECT_EQ(k->kickFollowFrames == 16, r.leftToMate) << "attacker " << r.attackerOff;
        EXPECT_EQ(ballObject.keeperClaim == 1, !r.leftToMate) << "attacker " << r.attackerOff;
    }
}

// A won race leaves the ball's scratch point on the raced attacker's point
// until a rule of the win writes another: a ball out wide (beyond 5160
// across) leaves the narrowing with nothing to do, so the point stays the
// attacker's, as the narrowing point shows it.
TEST_F(KeeperInPlay, AWonRaceLeavesTheAttackersPointUntilARuleWritesOne)
{
    clearPitch();
    PlayerObject *k = keeper();
    PlayerObject *y = player(20), *t = player(6);
    BallPath p;
    p.x = -7000.0f;
    p.z = 6000.0f;
    p.vx = -8.0f;
    p.speed = 2000;
    ballPathSet(p);
    ballPathTouch(60, 5, 0, t->id);
    t->posX = -7300.0f;
    t->posZ = 6300.0f;
    y->posX = -7300.0f;
    y->posZ = 5000.0f;
    for (PlayerObject *q : {t, y}) {
        q->keeper.reachSpeed = 6000;
        actReachPlanOf(q)->claim = 255;
    }
    actReachPlanOf(k)->claim = 255;
    matchState.padFocusId[0][0] = t->id;
    matchState.padFocusId[1][0] = y->id;
    matchState.noChaserFound[k->side & 1] = 1;
    k->posX = -10500.0f;
    k->posZ = 6000.0f;
    k->keeper.reachSpeed = 6000;
    refresh(k);
    k->heading = k->facing = k->ballAngle;
    k->speed = 5000;
    k->ballDistSq = static_cast<uint32_t>(mtDistSqF(k->posX, k->posZ, ballObject.posX, ballObject.posZ));
    k->kickFollowFrames = 1;
    cpuPlanSet(k, 0);
    gkMatch.narrowX = gkMatch.narrowZ = 12345.0f;
    gkPositionFreeBall(k);
    ASSERT_EQ(k->kickFollowFrames, 16) << "the ball was not left to the team-mate";
    EXPECT_EQ(ballObject.scratch.posX, gkMatch.narrowX);
    EXPECT_EQ(ballObject.scratch.posZ, gkMatch.narrowZ);
}

// A cross with the shot word whose point lies in the claim zone (side-signed
// x below 20 Z - 11289, here Z 0) is claimed at once; just outside it he
// races the attacker standing on the ball and loses.
TEST_F(KeeperInPlay, ACrossIsClaimedAtOnceOnlyInTheClaimZone)
{
    struct Row {
        float x;
        bool claimed;
    } rows[] = {{-11500.0f, true}, {-11150.0f, false}};
    for (const Row &r : rows) {
        clearPitch();
        PlayerObject *k = keeper(), *y = player(20);
        BallPath p;
        p.x = r.x;
        ballPathSet(p);
        ballPathTouch(60, 4, 0, y->id);
        y->posX = r.x;
        y->posZ = 0.0f;
        y->keeper.reachSpeed = 6000;
        actReachPlanOf(y)->claim = 255;
        actReachPlanOf(k)->claim = 255;
        matchState.padFocusId[0][0] = player(6)->id;   // his nearest team-mate far up the pitch
        matchState.padFocusId[1][0] = y->id;
        matchState.noChaserFound[k->side & 1] = 0;
        k->posX = r.x - 1500.0f;
        k->posZ = 0.0f;
        k->keeper.reachSpeed = 6000;
        refresh(k);
        k->keeper.stateCount = 1;   // the shot word
        k->heading = k->facing = k->ballAngle;
        k->speed = 0;
        k->ballDistSq = static_cast<uint32_t>(mtDistSqF(k->posX, k->posZ, ballObject.posX, ballObject.posZ));
        k->kickFollowFrames = 0;
        k->keeper.approachMode = 3;
        cpuPlanSet(k, 0);
        gkPositionFreeBall(k);
        EXPECT_EQ(k->inputHeld == 2048 && k->keeper.approachMode == 0, r.claimed) << "x " << r.x;
    }
}

// The play-safe test over periods, minutes, scores and lead settings, with
// the player far from his goal and the AI calm.  Level: 1 until minute 40 of
// the first half and 80 of the second.
int32_t s_playSafeSeen = -1;
int32_t playSafeSeen(PlayerObject *p) { return s_playSafeSeen = gkPlaySafeTest(p); }

TEST_F(KeeperInPlay, PlaySafeTable)
{
    auto service = mtKeeper.playSafeTest;
    mtKeeper.playSafeTest = playSafeSeen;
    // A middle run-to-stay ratio, so that only the play-safe answer can
    // lower the manager's targets.
    g_teamTactics[0].tacticRow[10] = g_teamTactics[1].tacticRow[10] = 60;
    g_teamTactics[0].tacticRow[11] = g_teamTactics[1].tacticRow[11] = 40;
    PlayerObject *p = player(7);
    p->posX = 3000.0f;
    p->posZ = 0.0f;
    BallPath ball;
    ball.x = 2000.0f;
    ballPathSet(ball);
    aiScratch.playTicks = 0;
    aiScratch.alertCount = 0;
    matchState.clockStopped = 0;
    matchState.periodFramesLeft = 1;
    gameSettings.periodLengthFrames = 1;
    struct Case {
        int period, minute, ours, theirs, lead, want;
    } cases[] = {
        {0, 0, 0, 0, 0, 1},   {0, 40, 0, 0, 0, 1},  {0, 41, 0, 0, 0, 0},  {1, 46, 0, 0, 0, 1},
        {1, 80, 0, 0, 0, 1},  {1, 81, 0, 0, 0, 0},  {2, 95, 0, 0, 0, 0},  {3, 110, 0, 0, 0, 0},
        {0, 10, 2, 0, 0, 1},  {1, 88, 2, 0, 0, 1},  {1, 88, 3, 0, 2, 0},  {1, 88, 4, 0, 2, 1},
        {0, 30, 1, 0, 0, 1},  {1, 60, 1, 0, 0, 0},  {3, 115, 1, 0, 0, 0}, {0, 30, 0, 1, 0, 1},
        {1, 60, 0, 1, 0, 0},  {0, 44, 1, 0, 1, 1},  {1, 60, 1, 0, 1, 0},  {2, 100, 0, 2, -1, 0},
    };
    for (const Case &c : cases) {
        gameSettings.currentPeriod = static_cast<uint8_t>(c.period);
        gameSettings.periodStartMinute = static_cast<uint8_t>(c.minute);
        matchStats.team[p->team].word[0] = static_cast<int16_t>(c.ours);
        matchStats.team[p->team ^ 1].word[0] = static_cast<int16_t>(c.theirs);
        g_teamTactics[p->team & 1].leadSetting = static_cast<int8_t>(c.lead);
        EXPECT_EQ(gkPlaySafeTest(p), c.want) << "period " << c.period << " minute " << c.minute << " " << c.ours << "-"
                                             << c.theirs << " lead " << c.lead;
        // The computer manager's attitude rule asks the same test through
        // the service table after the first half and gets the same answer.
        if (c.period > 0) {
            s_playSafeSeen = -1;
            int32_t a = 0, b = 0;
            aiAttitudeTargets(p, &a, &b);
            EXPECT_EQ(s_playSafeSeen, c.want) << "period " << c.period << " minute " << c.minute;
        }
    }
    // The service table answers with the same test.
    mtKeeper.playSafeTest = service;
    EXPECT_EQ(mtKeeper.playSafeTest, gkPlaySafeTest);
}

// The keeper's commitment countdown is the on-ball plan word: the control
// step counts it down, and behaviour 12's entry resets it, so a keeper handed
// back to the ready stance carries no stale countdown.
TEST_F(KeeperInPlay, CountdownSharesThePlanWord)
{
    PlayerObject *k = keeper();
    k->aiWork[0] = 16;
    ballPathTouch(40, 5, 0, 20);
    BallPath p;
    p.x = 0.0f;
    ballPathSet(p);
    gkControlStep(k);
    EXPECT_EQ(k->aiWork[0], 15);
    // Behaviour 12's entry sets the plan afresh: the countdown goes with it.
    cpuPlanSet(k, 0);
    k->actState = ACT_ST_GK_READY;
    gkControlStep(k);
    EXPECT_EQ(k->aiWork[0], 0);
}

// A computer keeper with a commitment countdown who owns the ball with his
// feet becomes the ball holder (behaviour 12, as the input step runs it);
// its entry drops the countdown. The plan code his plan choice leaves in the
// same word reads as a countdown once he is back in the ready stance: it is
// a plan code (at most 15) and runs out, so no countdown is left running.
TEST_F(KeeperInPlay, BallHolderHandsBackWithoutCountdown)
{
    PlayerObject *k = keeper();
    k->cpuCapable = 1;
    k->aiWork[0] = 16;
    k->aiBehaviour = 37;
    matchState.ballOwnerId = k->id;
    k->actState = ACT_ST_FREE_RUN;
    mtTeamAi.behaviourChange(k, 12);
    mtTeamAi.onBallPlanStep(k);
    ASSERT_EQ(k->aiStep, 1) << "the ball holder's entry ran";
    EXPECT_NE(k->aiWork[0], 16) << "the entry sets the plan afresh";
    matchState.ballOwnerId = player(4)->id;
    mtTeamAi.behaviourChange(k, 37);
    k->actState = ACT_ST_GK_READY;
    matchState.ballOwnerId = 0;
    BallPath p;
    p.x = 0.0f;
    ballPathSet(p);
    EXPECT_LE(k->aiWork[0], 15);
    for (int frame = 0; frame < 16; frame++)
        gkControlStep(k);
    EXPECT_EQ(k->aiWork[0], 0);
}

// A keeper who may not use his hands meets a team-mate dribbling the ball
// back toward his goal within 640: he takes it with his feet (state 65) and
// the team-mate stops for 16 frames.
TEST_F(KeeperInPlay, BackPassIsPlayedWithTheFeet)
{
    clearPitch();
    PlayerObject *k = keeper();
    PlayerObject *m = player(4);
    k->posX = -12600.0f;
    m->posX = -12200.0f;
    m->posZ = 0.0f;
    m->actState = ACT_ST_DRIBBLE;
    matchState.ballOwnerId = m->id;
    ballPathTouch(40, 5, 0, m->id);
    BallPath p;
    p.x = -12300.0f;
    p.vx = -12.0f;   // a slow ball: a team-mate's quick one would be a shot he may hold
    ballPathSet(p);
    refresh(k);
    ASSERT_EQ(k->keeper.mayUseHands, 0) << "a team-mate's ball is refused to the hands";
    k->keeper.stanceMode = 2;
    gkState130(k);
    EXPECT_EQ(k->actState, 65);
    EXPECT_EQ(m->actState, 24);
    EXPECT_EQ(m->actSub, 7);
    EXPECT_EQ(m->keeper.reactFrames, 16);
    EXPECT_EQ(matchState.ballOwnerId, 0);
}

// The take-over reaches a team-mate strictly within 640 (squared below
// 0x64000): at 640 the keeper stays in his stance.
TEST_F(KeeperInPlay, BackPassTakeOverOnlyWithin640)
{
    for (float gap : {639.0f, 640.0f}) {
        SetUp();
        clearPitch();
        PlayerObject *k = keeper();
        PlayerObject *m = player(4);
        k->posX = -12600.0f;
        m->posX = k->posX + gap;
        m->posZ = 0.0f;
        m->actState = ACT_ST_DRIBBLE;
        matchState.ballOwnerId = m->id;
        ballPathTouch(40, 5, 0, m->id);
        BallPath p;
        p.x = -12300.0f;
        p.vx = -12.0f;
        ballPathSet(p);
        refresh(k);
        ASSERT_EQ(k->keeper.mayUseHands, 0);
        k->keeper.stanceMode = 2;
        gkState130(k);
        EXPECT_EQ(k->actState == ACT_ST_KEEPER_FIRST_TIME, gap < 640.0f) << gap;
        EXPECT_EQ(m->actState == ACT_ST_SETTLE, gap < 640.0f) << gap;
    }
}

// A computer keeper's input words are cleared by the dispatcher every frame
// before his control step, so a rush input from the last frame does not
// outlive the ball going into the other half (where the control step stops
// before the positioning step): the rush ends.
TEST_F(KeeperInPlay, RushInputDoesNotOutliveTheBallLeavingHisHalf)
{
    clearPitch();
    PlayerObject *k = keeper();
    k->cpuCapable = 1;
    k->actState = ACT_ST_GK_RUSH;
    k->actSub = 1;
    k->inputHeld = 2048;
    k->keeper.stateCountdown = 0;
    k->keeper.standX = k->posX;
    k->keeper.standZ = k->posZ;
    ballPathTouch(40, 5, 0, 20);
    BallPath p;
    p.x = 2000.0f;
    p.vx = 10.0f;
    ballPathSet(p);
    ballObject.scratch.posX = k->posX;
    ballObject.scratch.posZ = k->posZ;
    gameSettings.matchFrame = 8;
    mtActionStateDispatch(k);
    EXPECT_EQ(k->inputHeld & 2048u, 0u);
    EXPECT_EQ(k->actState, 130);
}

// The end of a keeper's dead-ball wait (state 24 turned to the ball): in play
// he takes the ready stance; outside play, and while the stop of his rush
// counts down from 128 (the ball left to run out behind his goal), he leaves
// the wait as everybody does.  A restart kick's countdown (the frame rate)
// does not hold him.
TEST_F(KeeperInPlay, SettleEndsInTheReadyStanceInPlay)
{
    struct Row {
        uint8_t phase;
        uint8_t follow;   // kickFollowFrames
        uint8_t state;
    };
    const Row rows[] = {
        {MT_PHASE_IN_PLAY, 0, 130},   {MT_PHASE_IN_PLAY, 60, 130},   {MT_PHASE_IN_PLAY, 64, 130},
        {MT_PHASE_IN_PLAY, 65, 0},    {MT_PHASE_IN_PLAY, 128, 0},    {MT_PHASE_GOAL_KICK, 0, 0},
    };
    for (const Row &r : rows) {
        mtPhaseSet(MT_LEVEL_PHASE, r.phase);
        PlayerObject *k = keeper();
        ballObject.posX = k->posX + 2000.0f;
        ballObject.posZ = k->posZ;
        for (int i = 0; i < BALL_PRED_FRAMES; i++) {
            ballObject.predX[i] = ballObject.posX;
            ballObject.predZ[i] = ballObject.posZ;
        }
        k->facing = k->heading = 0;
        k->ballAngle = 0;
        k->ballDistSq = 2000u * 2000u;
        k->actState = ACT_ST_SETTLE;
        k->actSub = 19;
        k->speed = 0;
        k->waitFrames = 0;
        k->kickFollowFrames = r.follow;
        actStateSettle(k);
        EXPECT_EQ(k->actState, r.state) << int(r.phase) << " " << int(r.follow);
    }
}

// A team-mate's pass that has come to rest in the keeper's area, long after
// the touch (no outfield player is a chaser of such a ball any more): the
// ready keeper goes for it (the rush, state 157).  While the pass still
// runs he leaves it to its receiver and keeps his stance.
TEST_F(KeeperInPlay, TeamMatesPassAtRestInHisAreaIsCollected)
{
    struct Row {
        float   vx;         // the ball's speed along x, units a frame
        uint8_t state;      // the keeper's state after one frame
    };
    const Row rows[] = {{0.0f, 157}, {-20.0f, 130}};
    for (const Row &r : rows) {
        clearPitch();
        PlayerObject *k = keeper();
        k->posX = -13431.0f;
        k->posZ = -574.0f;
        k->cpuCapable = 1;
        k->actState = ACT_ST_GK_READY;
        k->actSub = 0;
        k->inputHeld = 0;
        k->keeper.stanceMode = 2;
        k->keeper.stateCountdown = 0;
        k->ballDistSq = 370u * 370u;
        ballPathTouch(40, 1, 0, 5);
        BallPath p;
        p.x = -13205.0f;
        p.z = -867.0f;
        p.vx = r.vx;
        ballPathSet(p);
        gameSettings.matchFrame = 8;
        mtActionStateDispatch(k);
        EXPECT_EQ(k->actState, r.state) << r.vx;
    }
}

// The keeper's claim on a loose ball lasts one frame: the control step drops
// it whenever he plays without the ball in his own half (his free-ball step
// writes it afresh), and leaves it when he owns the ball or the ball is in
// the other half.
TEST_F(KeeperInPlay, ControlStepDropsTheClaimOnLooseBallEachFrame)
{
    struct Row {
        float ballX;
        int owner;   // 0 nobody, 1 the keeper, else an opponent's id
        uint8_t want;
    } rows[] = {
        {-9000.0f, 14, 0},
        {3000.0f, 14, 3},
        {-12900.0f, 1, 3},
    };
    for (const Row &r : rows) {
        clearPitch();
        PlayerObject *k = keeper();
        k->actState = ACT_ST_GK_READY;
        k->actSub = 0;
        k->inputHeld = 0;
        matchState.ballOwnerId = static_cast<uint8_t>(r.owner);
        player(14)->posX = r.ballX;
        player(14)->posZ = 0.0f;
        ballPathTouch(40, 1, 0, static_cast<uint8_t>(r.owner ? r.owner : 14));
        BallPath p;
        p.x = r.ballX;
        ballPathSet(p);
        ballObject.keeperClaim = 3;
        gkControlStep(k);
        EXPECT_EQ(ballObject.keeperClaim, r.want) << "ball at " << r.ballX << ", owner " << r.owner;
    }
}

// The ready stance, the recovery on the spot and the put-down ball set the
// keeper's head-look flag every frame, as the other keeper states do.
TEST_F(KeeperInPlay, StanceRecoveryAndPutDownSetTheLookFlag)
{
    struct Row {
        uint8_t state;
        uint16_t sub;
        void (*handler)(PlayerObject *);
    } rows[] = {
        {ACT_ST_GK_READY, 0, gkState130},
        {ACT_ST_GK_RECOVER_ON_SPOT, 0, gkState150},
        {ACT_ST_GK_HOLD, 128, gkState129},
    };
    for (const Row &r : rows) {
        PlayerObject *k = keeper();
        k->actState = r.state;
        k->actSub = r.sub;
        k->keeper.stanceMode = 2;
        k->keeper.reactFrames = 4;
        BallPath p;
        p.x = -6000.0f;
        ballPathSet(p);
        mtPlayerMotionFlagSet(k->id, 0);
        r.handler(k);
        EXPECT_EQ(mtPlayerMotionFlagGet(k->id), 1) << "state " << int(r.state);
    }
}

// Sent back to his stand point behind him (stance mode 129), he backs off
// with his face on the ball, the run step's face, instead of turning his
// back on play to run there, and holds once within 80 of it (mode 128).
namespace {

// The stance tests' ball: lying still at (x, z).
BallPath stillBallAt(float x, float z)
{
    BallPath b;
    b.x = x;
    b.z = z;
    b.speed = 0;
    ballPathSet(b);
    return b;
}

// Runs his stance (state 130) while it stays in `mode`, at most `limit`
// frames; the largest turn of his face off the ball on the way.
int32_t stanceWhileInMode(PlayerObject *k, uint8_t mode, int32_t limit, void (*refresh)(PlayerObject *))
{
    int32_t worst = 0;
    for (int32_t frames = 0; frames < limit && k->keeper.stanceMode == mode; frames++) {
        refresh(k);
        gkState130(k);
        worst = std::max(worst, mtAngleDiff8(k->facing, k->ballAngle));
    }
    return worst;
}

}  // namespace

TEST_F(KeeperInPlay, BackToHisStandPointHeKeepsFacingTheBall)
{
    clearPitch();
    PlayerObject *k = keeper();
    BallPath b = stillBallAt(-6000.0f, 0.0f);
    for (float z : {0.0f, 500.0f}) {
        motStart(k->motion.get(), MOT_ID_KEEPER_STAND, 0.0f);
        k->actState = ACT_ST_GK_READY;
        k->posX = -12000.0f;
        k->posZ = z;
        k->speed = 0;
        k->facing = k->heading = static_cast<uint16_t>(mtAngleTo(k->posX, k->posZ, b.x, b.z));
        k->keeper.standX = -13000.0f;
        k->keeper.standZ = 0.0f;
        k->keeper.stanceMode = 129;
        int32_t worst = stanceWhileInMode(k, 129, 300, refresh);
        EXPECT_EQ(k->keeper.stanceMode, 128) << "z " << z << ": never back at his stand point";
        EXPECT_LE(mtDistSqF(k->posX, k->posZ, -13000.0f, 0.0f), 80.0f * 80.0f + 1.0f) << "z " << z;
        EXPECT_LE(worst, 24) << "z " << z << ": turned his back on the ball";
    }
}

// A short step across to his positioning point (stance mode 1, too near for
// the plain move) keeps his face where it is told, on the ball, instead of
// squaring his body to the step; he settles there (mode 2).
TEST_F(KeeperInPlay, AShortStepToHisPointKeepsHisFaceOnTheBall)
{
    clearPitch();
    PlayerObject *k = keeper();
    BallPath b = stillBallAt(-6000.0f, 0.0f);
    for (float side : {1.0f, -1.0f}) {
        motStart(k->motion.get(), MOT_ID_KEEPER_STAND, 0.0f);
        k->actState = ACT_ST_GK_READY;
        k->posX = -12500.0f;
        k->posZ = 0.0f;
        gkPositionTarget(k, gkStandRadius(k), 0);
        float tx = ballObject.scratch.posX, tz = ballObject.scratch.posZ;
        k->posZ = tz + 300.0f * side;
        k->posX = tx;
        k->speed = 0;
        k->facing = k->heading = static_cast<uint16_t>(mtAngleTo(k->posX, k->posZ, b.x, b.z));
        k->keeper.faceAngle = k->facing;
        k->keeper.stanceMode = 1;
        int32_t worst = stanceWhileInMode(k, 1, 200, refresh);
        EXPECT_EQ(k->keeper.stanceMode, 2) << "side " << side << ": never settled at his point";
        EXPECT_LE(worst, 24) << "side " << side << ": turned his body to the step";
    }
}

// The stance's bare "within" limits are strict: back at his stand point
// (mode 129) he holds (128) only nearer than 80 to it, and he counts as on
// his goal line, for a near target (an eighth of the radius out), only
// nearer than 640 to the line at 13440.
TEST_F(KeeperInPlay, StanceLimitsHoldStrictlyWithin)
{
    clearPitch();
    PlayerObject *k = keeper();
    struct BackRow {
        float off;   // from the stand point
        uint8_t mode;
    } backRows[] = {{79.0f, 128}, {80.0f, 129}};
    for (const BackRow &r : backRows) {
        stillBallAt(-6000.0f, 0.0f);
        motStart(k->motion.get(), MOT_ID_KEEPER_STAND, 0.0f);
        k->actState = ACT_ST_GK_READY;
        k->posX = -13000.0f + r.off;
        k->posZ = 0.0f;
        k->speed = 0;
        k->velX = k->velZ = 0.0f;
        k->keeper.standX = -13000.0f;
        k->keeper.standZ = 0.0f;
        k->keeper.stanceMode = 129;
        refresh(k);
        gkState130(k);
        EXPECT_EQ(k->keeper.stanceMode, r.mode) << r.off << " from his stand point";
    }
    // The step across to block (mode 144) arrives (145) by the arrival test
    // with margin 80: standing, only nearer than 80, and never while a turn
    // still runs.  Not arrived, with no attacker to come out to, he stands
    // (2).  The ball lies wide of him, so his radius is the least (1024) and
    // the target does not move with him.
    struct BlockRow {
        float off;   // from the block target
        uint8_t turning;
        uint8_t mode;
    };
    for (const BlockRow &r : {BlockRow{79.0f, 0, 145}, BlockRow{80.0f, 0, 2}, BlockRow{79.0f, 2, 2}}) {
        stillBallAt(-12000.0f, 6000.0f);
        ballPathTouch(30, 1, 0, 20);
        ballObject.kindCountdown = 0;
        matchState.landingX = 0x7fff;
        motStart(k->motion.get(), MOT_ID_KEEPER_STAND, 0.0f);
        k->actState = ACT_ST_GK_READY;
        k->speed = 0;
        k->velX = k->velZ = 0.0f;
        k->posX = -12000.0f;
        k->posZ = 0.0f;
        for (int i = 0; i < 2; i++) {
            refresh(k);
            gkPositionTarget(k, actMinInt(gkStandRadius(k) * 3 / 2, 6144), 0);
            k->posX = ballObject.scratch.posX;
            k->posZ = ballObject.scratch.posZ + r.off;
        }
        refresh(k);
        gkPositionTarget(k, actMinInt(gkStandRadius(k) * 3 / 2, 6144), 0);
        ASSERT_EQ(static_cast<int32_t>(mtSqrt(mtDistSqF(k->posX, k->posZ, ballObject.scratch.posX,
                                                        ballObject.scratch.posZ))),
                  static_cast<int32_t>(r.off));
        k->keeper.stanceMode = 144;
        k->turningFrames = r.turning;
        gkState130(k);
        EXPECT_EQ(k->keeper.stanceMode, r.mode)
            << r.off << " from the block target, turning " << int(r.turning);
    }
    // A loose ball an opponent played, the nearest opponent far off.
    struct LineRow {
        float x;
        float targetX;
    } lineRows[] = {{-12801.0f, -13465.0f + 1024.0f / 8.0f}, {-12800.0f, -13465.0f + 1024.0f}};
    for (const LineRow &r : lineRows) {
        stillBallAt(-9500.0f, 0.0f);
        ballPathTouch(30, 1, 0, 20);
        ballObject.kindCountdown = 0;
        matchState.landingX = 0x7fff;
        k->posX = r.x;
        k->posZ = 0.0f;
        refresh(k);
        gkPositionTarget(k, 1024, 0);
        EXPECT_EQ(ballObject.scratch.posX, r.targetX) << "keeper at x " << r.x;
    }
}

// A high ball dropping toward him outside his area, the opposing chaser
// 7300 from the point he is after: the chaser leaves it to the keeper's
// narrowing only when he covers that distance at his reach speed while the
// ball comes down (58 frames: 58 x 6000 / 256 + 512 = 1871 here), so the
// keeper goes on to his own search and comes for the ball.  The running
// motion's top speed is no part of it (1 and 100000 give the same).
TEST_F(KeeperInPlay, AHighBallsChaserIsJudgedByHisReachSpeed)
{
    for (int32_t motionTop : {1, 100000}) {
        SCOPED_TRACE(testing::Message() << "top speed " << motionTop);
        clearPitch();
        PlayerObject *k = keeper();
        PlayerObject *x = player(20);
        x->posX = -7500.0f;
        x->posZ = 4000.0f;
        x->keeper.reachSpeed = 6000;
        x->topSpeed = motionTop;
        BallPath p;
        p.x = -5000.0f;
        p.y = -900.0f;
        p.vx = -40.0f;
        p.vy = -10.0f;
        p.gravity = 0.5f;
        ballPathSet(p);
        ballPathTouch(40, 8, 0, x->id);
        matchState.padFocusId[0][0] = player(6)->id;
        matchState.padFocusId[1][0] = x->id;
        k->posX = -9000.0f;
        k->keeper.reachSpeed = 6200;
        cpuPlanSet(k, 0);
        refresh(k);
        k->ballDistSq = static_cast<uint32_t>(mtDistSqF(k->posX, k->posZ, ballObject.posX, ballObject.posZ));
        gkPositionFreeBall(k);
        EXPECT_EQ(k->inputHeld, 2048);
        EXPECT_NEAR(ballObject.scratch.posX, -9600.0f, 200.0f);
    }
}
