// The end of a match: the shoot-out's decided rule, taker rotation, judge
// and pressure marks; the highlight store's slot rules; the period end's
// classification, fast end after a shoot-out, the walk-off and the dropped
// ball; the ratings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "prg/motion/motion.h"
#include "prg/data/team_sheet.h"
#include "prg/match/act/act.h"
#include "prg/match/ball/ball.h"
#include "prg/match/record/highlight.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/match.h"
#include "prg/match/present/camera.h"
#include "prg/match/present/fade.h"
#include "prg/match/present/flags.h"
#include "prg/match/rules/period_end.h"
#include "prg/match/record/ratings.h"
#include "prg/match/record/replay_kind.h"
#include "prg/match/core/records.h"
#include "prg/match/rules/rules.h"
#include "prg/match/core/preplay.h"
#include "prg/match/rules/shootout.h"
#include "prg/match/people/squad.h"
#include "prg/match/people/pads.h"
#include "prg/match/standin/stand_states.h"
#include "tools/match_standin/setup.h"
#include "tools/match_standin/standin.h"
#include "prg/match/record/stats.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/netplay/net_sync.h"
#include "prg/match/services/svc_net.h"
#include "prg/match/services/svc_preplay.h"
#include "prg/motion/actor.h"
#include "tests/match/rules/match_end_fixture.h"

namespace {

struct DecidedCase {
    uint8_t k, a, b, decided;
};

uint32_t s_soControl;
uint8_t s_soBusy;
uint32_t soControl() { return s_soControl; }
uint8_t soBusy() { return s_soBusy; }

// The match camera as the shoot-out sees it: its control and busy flags are
// the two words above, both cleared, with the match scene up.
void shootoutCameraInstall()
{
    static MtCameraService cam{};
    cam.matchControlFlags = soControl;
    cam.matchBusyFlags = soBusy;
    mtCameraServiceSet(&cam);
    s_soControl = 0;
    s_soBusy = 0;
    mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
}

}  // namespace

TEST_F(MatchEndTest, ShootoutDecidedRule)
{
    const DecidedCase cases[] = {
        {4, 3, 0, 0}, {5, 3, 0, 1}, {5, 2, 0, 0}, {6, 1, 3, 1}, {6, 2, 0, 0}, {7, 2, 0, 1}, {7, 3, 2, 0},
        {8, 3, 4, 1},  // the second side ahead by one after the 9th kick wins
        {8, 4, 3, 0},  // the first side ahead by one must wait
        {8, 4, 4, 0}, {6, 2, 3, 0},
        {8, 5, 3, 1}, {9, 4, 3, 1}, {10, 5, 4, 0},  // sudden death: only after the second side's kick
        {11, 5, 5, 0}, {11, 6, 5, 1},
    };
    for (const DecidedCase &c : cases) {
        mtShootout.kickIndex = c.k;
        EXPECT_EQ(mtShootoutDecided(c.a, c.b), c.decided) << "k " << int(c.k) << " " << int(c.a) << "-" << int(c.b);
    }
    // Past kick 255 the byte wraps; the rule stays in sudden death.
    mtShootout.kickIndex = 1;
    mtShootout.suddenDeath = 1;
    EXPECT_EQ(mtShootoutDecided(7, 6), 1);
    mtShootout.kickIndex = 2;
    EXPECT_EQ(mtShootoutDecided(7, 6), 0);
}

TEST_F(MatchEndTest, ShootoutTakersRotateOverTheSmallerSide)
{
    for (int i = 0; i < 11; i++)
        g_teamSheet[motPlayers[1].team & 1].shootOutOrder[i] = uint8_t(10 - i);
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        motPlayers[id].motion->live = 1;
    mtShootout.takersPerRound = 9;
    uint8_t first = mtShootoutTakerFind(0);
    for (int kick = 1; kick < 9; kick++)
        EXPECT_NE(mtShootoutTakerFind(0), first);
    EXPECT_EQ(mtShootoutTakerFind(0), first);   // the 10th kick goes back to the first
    // A taker not on the pitch is passed over; with nobody left the kick is
    // missed (0) and the search ends.
    motPlayers[first].motion->live = 0;
    mtShootout.nextTaker[0] = 0;
    EXPECT_NE(mtShootoutTakerFind(0), first);
    for (int id = 1; id <= MOT_SIDE0_LAST; id++)
        motPlayers[id].motion->live = 0;
    EXPECT_EQ(mtShootoutTakerFind(0), 0);
}

TEST_F(MatchEndTest, ShootoutPressureMarks)
{
    struct MarkCase {
        uint8_t k, a, b, before0, before1, after0, after1;
    };
    const MarkCase cases[] = {
        {2, 1, 0, 0, 0, 0, 1},   // side 1 behind after a pair
        {4, 1, 2, 0, 1, 1, 0},   // side 0 behind now
        {4, 2, 2, 1, 0, 2, 0},   // level again: the mark turns to 2
        {6, 3, 2, 2, 0, 2, 0},   // side 0 ahead with its mark at 2: unchanged
        {3, 1, 0, 0, 0, 0, 0},   // after a single kick: unchanged
        {10, 5, 4, 1, 2, 0, 0},  // from the eleventh kick on: none
    };
    for (const MarkCase &c : cases) {
        mtShootout.kickIndex = c.k;
        shootoutGoals(c.a, c.b);
        mtShootout.pressureMark[0] = c.before0;
        mtShootout.pressureMark[1] = c.before1;
        mtShootoutPressureMarksUpdate();
        EXPECT_EQ(mtShootout.pressureMark[0], c.after0) << "k " << int(c.k);
        EXPECT_EQ(mtShootout.pressureMark[1], c.after1) << "k " << int(c.k);
    }
}

TEST_F(MatchEndTest, ShootoutJudgeNoGoalCases)
{
    mtShootout.takerId = 5;
    struct JudgeCase {
        float x, z;
        int32_t speed;
        uint8_t keeperHolds;
        uint8_t result;
        int32_t off = 0;             // the ball's direction away from the goal's
        uint16_t correction = 0;
    };
    const JudgeCase cases[] = {
        {-13000.0f, 0.0f, 9000, 1, 0},    // held by the keeper
        {-12000.0f, 0.0f, 0, 0, 0},       // stopped short of the line
        {-13000.0f, 991.0f, 9000, 0, 0},  // wide by 991
        {-13000.0f, 990.0f, 9000, 0, 255},
        // Turned away from goal (more than 68 of 256) after a contact of
        // more than 10, and short of 12698: no goal.
        {-12000.0f, 0.0f, 9000, 0, 0, 69 * 256, 11},
        {-12000.0f, 0.0f, 9000, 0, 255, 68 * 256 + 255, 11},
        {-12000.0f, 0.0f, 9000, 0, 255, 69 * 256, 10},
        {-12697.0f, 0.0f, 9000, 0, 0, 69 * 256, 11},
        {-12698.0f, 0.0f, 9000, 0, 255, 69 * 256, 11},
    };
    for (const JudgeCase &c : cases) {
        mtShootout.result = 255;
        ballObject.posX = c.x;
        ballObject.posZ = c.z;
        ballObject.speed = c.speed;
        ballObject.direction = uint16_t(0x8000 + c.off);
        ballObject.contactKind = 9;
        ballObject.beyondLine = 0;
        matchState.keeperHoldsBall = c.keeperHolds;
        matchState.contactCorrection = c.correction;
        mtShootoutJudge();
        EXPECT_EQ(mtShootout.result, c.result) << c.x << " " << c.z << " " << c.off << " " << c.correction;
    }
}

TEST_F(MatchEndTest, HighlightStoreSlots)
{
    gameSettings.matchOption = 0;
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    mtHighlightsClear();
    rplRecordFrame();
    auto record = [](uint8_t priority, uint32_t framesLeft, uint8_t period = 0) {
        matchState.periodFramesLeft = framesLeft;
        gameSettings.currentPeriod = period;
        mtHighlightRecord(rplRing(), 255, priority, 5);
    };
    // Two clips of a period within 299 frames: the later one of equal or
    // higher priority replaces the earlier; a lower one is dropped.
    record(40, 5000);
    EXPECT_EQ(mtHighlights.lastStamp, 5000u);
    record(30, 4800);
    EXPECT_EQ(mtHighlights.info[0].priority, 40);
    EXPECT_FALSE(mtHighlightClipExists(1));
    EXPECT_EQ(mtHighlights.lastStamp, 5000u);   // a clip given up marks nothing
    record(40, 4750);
    EXPECT_EQ(mtHighlights.info[0].frameStamp, 4750u);
    EXPECT_FALSE(mtHighlightClipExists(1));
    record(40, 4451);   // 299 frames on: still within, so merged
    EXPECT_EQ(mtHighlights.info[0].frameStamp, 4451u);
    EXPECT_FALSE(mtHighlightClipExists(1));
    // Priority 35 is never merged away.
    record(35, 4000);
    record(90, 3900);
    EXPECT_EQ(mtHighlights.info[1].priority, 35);
    EXPECT_EQ(mtHighlights.info[2].priority, 90);
    record(60, 3000);
    record(70, 2000);
    record(80, 1000);
    ASSERT_TRUE(mtHighlightClipExists(5));
    // A seventh clip of priority 0 is not stored over six higher ones; a
    // higher one displaces the least important.
    record(0, 100, 1);
    EXPECT_EQ(mtHighlights.info[5].priority, 80);
    record(50, 100, 1);
    EXPECT_EQ(mtHighlights.info[0].priority, 40);
    EXPECT_EQ(mtHighlights.info[1].priority, 90);   // 35 went
    EXPECT_EQ(mtHighlights.info[5].priority, 50);
    // A tie displaces too: the lowest is not above the new priority.
    record(40, 5000, 1);
    EXPECT_EQ(mtHighlights.info[0].priority, 90);   // the old 40 went
    EXPECT_EQ(mtHighlights.info[5].priority, 40);
    EXPECT_EQ(mtHighlights.info[5].frameStamp, 5000u);

    // Clips above 100 are never displaced, whatever the new priority.
    mtHighlightsClear();
    rplRecordFrame();
    for (uint32_t i = 0; i < 6; i++)
        record(uint8_t(101 + i), 20000 - 1000 * i);
    record(255, 100, 1);
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(mtHighlights.info[i].priority, 101 + i) << i;
}

// A clip holds the newest 150 frames of the ring, so it ends with the frame
// before the one that kept it whatever the ring holds; a ring of 150 frames
// or fewer is copied from its first frame.  A clip kept with the corner
// taker at the ball since the ring was emptied is a corner's clip while the
// first frame written at or after the write index is the ring's first,
// that is until the ring has come round past it.
TEST_F(MatchEndTest, HighlightClipHoldsTheNewestFrames)
{
    struct CopyCase {
        int32_t written;   // frames written since the ring was emptied
        int32_t oldest, newest;
        uint8_t kind;
    };
    const CopyCase cases[] = {
        {100, 0, 99, 19},    {150, 0, 149, 19},   {151, 1, 150, 19},   {250, 100, 249, 19},
        {300, 150, 299, 19}, {301, 151, 300, 6}, {420, 270, 419, 6},
    };
    gameSettings.matchOption = 0;
    mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    for (const CopyCase &c : cases) {
        mtHighlightsClear();
        // Frame i recorded at match frame i: the clip's tags name them.
        for (int32_t i = 0; i < c.written; i++) {
            rplRing()->frame[i % HL_RING_FRAMES].ball[0] = 0;
            rplRing()->frame[i % HL_RING_FRAMES].ballState = 1;
        }
        matchState.replayFrame = uint16_t(c.written % HL_RING_FRAMES);
        rplCursor.lastRecorded = uint16_t((c.written - 1) % HL_RING_FRAMES);
        rplCarry.matchFrame = uint32_t(c.written - 1);
        matchState.setPieceReady = 1;
        mtHighlightRecord(rplRing(), 255, 50, 5);
        ASSERT_TRUE(mtHighlightClipExists(0)) << c.written;
        const HighlightClip &clip = mtHighlightClips[mtHighlights.slotBuffer[0]];
        EXPECT_EQ(clip.frame[0].tag, c.oldest) << c.written;
        int32_t n = c.newest - c.oldest;
        EXPECT_EQ(clip.frame[n].tag, c.newest) << c.written;
        if (n + 1 < HL_CLIP_FRAMES) {
            EXPECT_EQ(clip.frame[n + 1].tag, HL_EMPTY_TAG) << c.written;
        }
        EXPECT_EQ(mtHighlights.info[0].highlightKind, c.kind) << c.written;
    }
}

// A goal's clip takes its kind from the kind of kick the attack came from:
// 0 and 1 give kind 0, 13 and 16 and above (255 none) leave 8, others 1;
// the code is stored as the situation.
TEST_F(MatchEndTest, GoalClipKindFollowsTheKickOrigin)
{
    const struct {
        uint8_t origin, kind;
    } cases[] = {{0, 0}, {1, 0}, {8, 1}, {12, 1}, {13, 8}, {14, 1}, {15, 1}, {16, 8}, {17, 8}, {255, 8}};
    gameSettings.matchOption = 0;
    mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    for (const auto &c : cases) {
        mtHighlightsClear();
        matchState.ownGoal = 0;
        matchState.kickOrigin = c.origin;
        mtHighlightRecord(rplRing(), 2, 90, 0);
        ASSERT_TRUE(mtHighlightClipExists(0)) << int(c.origin);
        EXPECT_EQ(mtHighlights.info[0].highlightKind, c.kind) << int(c.origin);
        EXPECT_EQ(mtHighlights.info[0].situation, c.origin) << int(c.origin);
    }
}

// A shot's or a save's clip is kind 6 when some frame shows the ball inside
// a goal (beyond 13493 along the pitch, below 1136 and within 1707 of the
// middle), else 7; never while the ball now lies beyond 2344 across.
TEST_F(MatchEndTest, ShotClipKindTellsWhetherTheBallWasInTheGoal)
{
    const struct {
        int16_t x, y, z;
        float   nowZ;
        uint8_t type, kind;
    } cases[] = {
        {13600, 1135, 0, 0.0f, 1, 6},      {13600, 1136, 0, 0.0f, 1, 7},   {-13600, -1135, 1706, 0.0f, 2, 6},
        {-13600, -1136, 0, 0.0f, 2, 7},    {13493, 0, 0, 0.0f, 1, 7},      {13494, 0, 0, 0.0f, 1, 6},
        {13600, 0, -1707, 0.0f, 1, 7},     {13600, 0, 0, 2345.0f, 1, 7},
    };
    gameSettings.matchOption = 0;
    mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    for (const auto &c : cases) {
        const int what = int(&c - cases);
        mtHighlightsClear();
        rplClearBuffer();
        ReplayFrame &f = rplRing()->frame[0];
        f.ball[0] = c.x;
        f.ball[1] = c.y;
        f.ball[2] = c.z;
        f.ballState = 1;
        matchState.replayFrame = 1;
        rplCursor.lastRecorded = 0;
        matchState.setPieceReady = matchState.setPieceActive = 0;
        ballObject.posZ = c.nowZ;
        mtHighlightRecord(rplRing(), 2, 50, c.type);
        ASSERT_TRUE(mtHighlightClipExists(0)) << what;
        EXPECT_EQ(mtHighlights.info[0].highlightKind, c.kind) << what;
    }
}

// The detector in play: a keeper's parry of a fast shot, his catch of one
// and a shot off the woodwork each leave their clip after the channel's
// first checkpoint (60, 60 and 30 frames), rated by the keeper's save
// record or 50.  A parried ball still in the goal mouth waits for the
// last checkpoint.
TEST_F(MatchEndTest, HighlightDetectorRecordsSavesShotsAndTheWoodwork)
{
    struct DetectCase {
        const char *what;
        uint8_t     parried, caught, woodwork;
        float       ballX;
        int32_t     frame;   // the frame whose trigger records
        uint8_t     type, kind, priority;
        uint32_t    framesLeft = 5000, lastStamp = 0;   // frame -1: nothing kept
    };
    const DetectCase cases[] = {
        {"parry", 1, 0, 0, 0.0f, 59, 3, 21, 33},
        {"parry in the goal mouth", 1, 0, 0, 12500.0f, 149, 3, 21, 33},
        {"catch", 0, 1, 0, 0.0f, 59, 4, 13, 6},
        {"woodwork", 0, 0, 1, 0.0f, 33, 5, 6, 50},
        // Soon after the last clip: kept only in the period's last 451 frames.
        {"parry 451 frames from the end", 1, 0, 0, 0.0f, 59, 3, 21, 33, 451, 700},
        {"parry 452 frames from the end", 1, 0, 0, 0.0f, -1, 3, 21, 33, 452, 700},
    };
    gameSettings.matchOption = 0;
    mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    for (const DetectCase &c : cases) {
        mtHighlightsClear();
        gameSettings.currentPeriod = 0;
        matchState.periodFramesLeft = c.framesLeft;
        mtHighlights.lastStamp = c.lastStamp;
        ballObject.posX = c.ballX;
        ballObject.posZ = 0.0f;
        ballObject.contactKind = 0;
        ballObject.contactKindHistory[0] = 4;
        // As in play: the ball's last touch some frames before.
        gameSettings.matchFrame = 7000;
        matchState.touchFrames[0] = 40;
        matchState.keeperHoldsBall = c.caught;
        mtHighlights.shotStart = c.parried;
        mtHighlights.shotPriority = 33;
        mtHighlights.keeperSaveMarker = c.caught;
        mtHighlights.keeperPriority = 6;
        int32_t recordedAt = -1;
        for (int32_t f = 1; f <= 200 && recordedAt < 0; f++) {
            // The woodwork case: the shot flies for four frames, then the
            // post turns it away.
            if (c.woodwork)
                ballObject.contactKind = f < 5 ? 4 : 13;
            gameSettings.matchFrame = uint32_t(7000 + f);
            rplRecordFrame();
            if (mtHighlightClipExists(0))
                recordedAt = f;
        }
        EXPECT_EQ(recordedAt, c.frame) << c.what;
        if (c.frame < 0)
            continue;
        const HighlightInfo &in = mtHighlights.info[0];
        EXPECT_EQ(in.recordType, c.type) << c.what;
        EXPECT_EQ(in.highlightKind, c.kind) << c.what;
        EXPECT_EQ(in.priority, c.priority) << c.what;
        EXPECT_EQ(mtHighlights.lastStamp, c.framesLeft) << c.what;
        // The detector looks before the recorder writes the frame: the
        // clip ends with the frame before the one that kept it.
        const HighlightClip &clip = mtHighlightClips[mtHighlights.slotBuffer[0]];
        int32_t newest = -1;
        for (int32_t i = 0; i < HL_CLIP_FRAMES; i++)
            if (clip.frame[i].tag != HL_EMPTY_TAG)
                newest = clip.frame[i].tag;
        EXPECT_EQ(newest, 7000 + recordedAt - 1) << c.what;
    }
    // Within 450 frames of the last recording nothing is kept.
    mtHighlightsClear();
    matchState.periodFramesLeft = 5000;
    mtHighlights.lastStamp = 5300;
    mtHighlights.shotStart = 1;
    matchState.keeperHoldsBall = 0;
    for (int f = 0; f < 200; f++)
        rplRecordFrame();
    EXPECT_FALSE(mtHighlightClipExists(0));
}

// The goal-kick and penalty-kick phases close a running shot channel: the
// shot is kept, raised to 30 outside play when it went out low and close to
// the line through the goals; above 69 it is kind 20 at (70 - p) / 2 + 45.
// With no shot running nothing is kept and the near miss stays.
TEST_F(MatchEndTest, FinalTriggerClosesARunningShot)
{
    struct FinalCase {
        uint8_t running, phase;
        float   stopY, stopZ;
        uint8_t shotPriority;
        int32_t kind, priority;   // kind -1: nothing kept
    };
    const FinalCase cases[] = {
        {1, MT_PHASE_GOAL_KICK, -500.0f, 1000.0f, 25, 21, 30},
        {1, MT_PHASE_GOAL_KICK, -500.0f, -1194.0f, 25, 21, 30},
        {1, MT_PHASE_IN_PLAY, -500.0f, 1000.0f, 25, 21, 25},
        {1, MT_PHASE_GOAL_KICK, -880.0f, 1000.0f, 25, 21, 25},   // too high
        {1, MT_PHASE_GOAL_KICK, -500.0f, 1195.0f, 25, 21, 25},   // too wide
        {1, MT_PHASE_GOAL_KICK, -500.0f, 1000.0f, 69, 21, 69},
        {1, MT_PHASE_GOAL_KICK, -500.0f, 1000.0f, 70, 20, 45},
        {1, MT_PHASE_GOAL_KICK, -500.0f, 1000.0f, 90, 20, 35},
        {0, MT_PHASE_GOAL_KICK, -500.0f, 1000.0f, 25, -1, 0},
    };
    gameSettings.matchOption = 0;
    mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
    for (const FinalCase &c : cases) {
        mtPhaseSet(MT_LEVEL_PHASE, c.phase);
        mtHighlightsClear();
        gameSettings.currentPeriod = 0;
        matchState.periodFramesLeft = 5000;
        mtHighlights.lastStamp = 0;
        mtHighlights.shotChannel = c.running ? 40 : 0;
        mtHighlights.shotPriority = c.shotPriority;
        matchState.stoppageY = c.stopY;
        matchState.stoppageZ = c.stopZ;
        matchState.nearMiss = 1;
        mtHighlightTrigger(1);
        const int what = int(&c - cases);
        if (c.kind < 0) {
            EXPECT_FALSE(mtHighlightClipExists(0)) << what;
            EXPECT_EQ(matchState.nearMiss, 1) << what;
            EXPECT_EQ(mtHighlights.lastStamp, 0u) << what;
            continue;
        }
        ASSERT_TRUE(mtHighlightClipExists(0)) << what;
        EXPECT_EQ(mtHighlights.info[0].recordType, 3) << what;
        EXPECT_EQ(mtHighlights.info[0].highlightKind, c.kind) << what;
        EXPECT_EQ(mtHighlights.info[0].priority, c.priority) << what;
        EXPECT_EQ(mtHighlights.shotChannel, 0) << what;
        EXPECT_EQ(mtHighlights.lastStamp, 5000u) << what;
        EXPECT_EQ(matchState.nearMiss, 0) << what;
    }
}

// The replay keeps what its kind asks for before it plays: the goal with
// its scorer at 90; a near miss before a goal kick rated by the ball's
// speed as it went out and where (only when the restart asked for the
// replay); the corner's near miss at 20; the foul at 55, 35 in the
// offender's own penalty area, else 10.  A clip kept marks the last
// recording (the detector's gap follows it); nothing kept marks nothing.
TEST_F(MatchEndTest, ReplayBeginKeepsTheKindsHighlight)
{
    struct BeginCase {
        uint8_t kind, nearMiss, card;
        int32_t outSpeed;
        float   stopY, stopZ, ballX;
        int32_t type, priority;   // type -1: nothing kept
    };
    const BeginCase cases[] = {
        {0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0, 90},
        {2, 1, 0, 768 * 20, -500.0f, 3000.0f, 0.0f, 1, 29},   // 30, but wide
        {2, 1, 0, 768 * 25, -1000.0f, 1500.0f, 0.0f, 1, 35},
        {2, 1, 0, 768 * 40, -1000.0f, 1500.0f, 0.0f, 1, 40},
        {2, 1, 0, 768 * 5, -500.0f, 1000.0f, 0.0f, 1, 30},    // low and central
        {2, 0, 0, 768 * 25, -1000.0f, 1500.0f, 0.0f, -1, 0},
        {3, 1, 0, 0, 0.0f, 0.0f, 0.0f, 2, 20},
        {3, 0, 0, 0, 0.0f, 0.0f, 0.0f, -1, 0},
        {4, 0, 1, 0, 0.0f, 0.0f, 0.0f, 6, 55},
        {4, 0, 3, 0, 0.0f, 0.0f, -10000.0f, 6, 35},
        {4, 0, 3, 0, 0.0f, 0.0f, 10000.0f, 6, 10},
        {4, 0, 4, 0, 0.0f, 0.0f, 0.0f, 6, 10},
        {4, 0, 2, 0, 0.0f, 0.0f, 0.0f, 6, 55},
    };
    gameSettings.matchOption = 0;
    for (const BeginCase &c : cases) {
        mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_REPLAY);
        mtHighlightsClear();
        rplRecordFrame();
        rplKindSet(c.kind);
        matchState.kickerId = 3;   // a side-0 player: his own goal is at negative x
        matchState.nearMiss = c.nearMiss;
        matchState.foulKind = c.card;
        ballObject.outSpeed = c.outSpeed;
        ballObject.lastOutKind = 4;
        matchState.stoppageY = c.stopY;
        matchState.stoppageZ = c.stopZ;
        ballObject.posX = c.ballX;
        ballObject.posZ = 0.0f;
        gameSettings.currentPeriod = 1;
        matchState.periodFramesLeft = 2500;
        mtHighlights.lastStamp = 0;
        mtStandReplayPhase();
        SCOPED_TRACE(::testing::Message()
                     << "kind " << int(c.kind) << " out " << c.outSpeed << " card " << int(c.card));
        if (c.type < 0) {
            EXPECT_FALSE(mtHighlightClipExists(0));
            EXPECT_EQ(mtHighlights.lastStamp, 0u);
            continue;
        }
        ASSERT_TRUE(mtHighlightClipExists(0));
        EXPECT_EQ(mtHighlights.lastStamp, 5000u);
        EXPECT_EQ(mtHighlights.info[0].recordType, c.type);
        EXPECT_EQ(mtHighlights.info[0].priority, c.priority);
        if (c.kind == 0 || c.kind == 4) {
            EXPECT_EQ(mtHighlights.info[0].featuredId, 3);
        }
        // The foul's clip features the stoppage's first actor, the offender,
        // with his side and line-up slot; its kind names the card.
        if (c.kind == 4) {
            EXPECT_EQ(mtHighlights.info[0].team, motPlayers[3].team);
            EXPECT_EQ(mtHighlights.info[0].slot, motPlayers[3].squadSlot);
            const uint8_t kind = c.card == 1 ? 3 : c.card == 3 ? 4 : c.card == 4 ? 5 : 8;
            EXPECT_EQ(mtHighlights.info[0].highlightKind, kind);
        }
    }
}

// Without the replay system a restart's replay waits two seconds and goes
// on to its restart; only a foul's end runs the foul scene's follow-up (the
// player carried off goes beside the pitch).
TEST_F(MatchEndTest, StandInReplayEndFollowsAFoulUp)
{
    static int followUps;
    MtPhaseFn saved = matchHandlers.foulReplayFollowUp;
    matchHandlers.foulReplayFollowUp = [] { followUps++; };
    gameSettings.frameRate = 60;
    for (uint8_t kind : {1, 2, 3, 4}) {
        followUps = 0;
        mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_REPLAY);
        mtPhaseSet(MT_LEVEL_STEP, 1);
        rplKindSet(kind);
        matchState.stoppageFrames = 0;
        for (int f = 0; f < 2 * 60 && mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_REPLAY; f++)
            mtStandReplayPhase();
        EXPECT_NE(mtPhaseGet(MT_LEVEL_PHASE), MT_PHASE_REPLAY) << int(kind);
        EXPECT_EQ(followUps, kind == 4 ? 1 : 0) << int(kind);
    }
    matchHandlers.foulReplayFollowUp = saved;
}

TEST_F(MatchEndTest, PeriodEndClassification)
{
    struct ClassifyCase {
        uint8_t after, forced;
        int16_t g0, g1, so0, so1;
        uint8_t kind, winner;
    };
    const ClassifyCase cases[] = {
        {5, 0, 1, 0, 0, 0, 0, 0}, {2, 0, 2, 1, 0, 0, 1, 0}, {2, 1, 0, 3, 0, 0, 2, 1}, {2, 0, 1, 1, 4, 3, 1, 0},
    };
    for (const ClassifyCase &c : cases) {
        matchStats.team[0].word[0] = c.g0;
        matchStats.team[1].word[0] = c.g1;
        matchStats.team[0].word[1] = c.g0;
        matchStats.team[1].word[1] = c.g1;
        matchStats.team[0].word[5] = c.so0;
        matchStats.team[1].word[5] = c.so1;
        matchState.resultForced = c.forced;
        matchState.forcedSide0Wins = c.g0 > c.g1;
        mtPeriodEnd.afterPeriodCode = c.after;
        mtPeriodEndClassify();
        EXPECT_EQ(mtPeriodEnd.periodEndKind, c.kind) << int(c.after);
        EXPECT_EQ(mtPeriodEnd.periodEndSide, 2);
    }
}

static int32_t noSkipAsked() { return 0; }

TEST_F(MatchEndTest, PeriodEndWalkOffAndDroppedBall)
{
    // Nobody asks to skip, so the period end waits the whole 4 seconds.
    MtPrePlayService keep = mtPrePlay, quiet = mtPrePlay;
    quiet.skipRequested = noSkipAsked;
    mtPrePlayServiceSet(&quiet);
    mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_PERIOD_END);
    mtPeriodEndReset();
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        motPlayers[id].motion->live = 1;
    matchState.ballHolderId = 1;
    // Still walking when the whistle goes: the drop is his speed plus 1024.
    constexpr int32_t kKeeperSpeed = 300;
    bool dropped = false;
    int32_t dropSpeed = 0;
    int32_t walkedBy = -1;
    for (int f = 0; f < 6 * 60 && walkedBy < 0 && mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_PERIOD_END; f++) {
        if (!dropped)
            motPlayers[1].speed = kKeeperSpeed;
        mtMatchFrame();
        if (!dropped && motPlayers[1].actState == ACT_ST_PERIOD_END && matchState.ballHolderId != 1) {
            dropped = true;
            dropSpeed = ballObject.speed;
        }
        int n = 0;
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            n += motPlayers[id].actState == ACT_ST_PERIOD_END ? 1 : 0;
        if (n == 22)
            walkedBy = int32_t(matchState.stoppageFrames);
    }
    mtPrePlayServiceSet(&keep);
    ASSERT_GE(walkedBy, 0);
    EXPECT_LE(walkedBy, 4 * 60 + 1);
    EXPECT_TRUE(dropped);   // the keeper let the ball go as he walked off
    // The ball has rolled one frame since the kick, losing a little.
    EXPECT_LE(dropSpeed, kKeeperSpeed + 1024);
    EXPECT_GE(dropSpeed, kKeeperSpeed + 1024 - 64);
}

// The shoot-out waits for the match camera: the taker's prompt until a
// shot's control flags are down (the focus mark a reset leaves is no shot),
// the kick's count and the end while its busy flags are up.
TEST_F(MatchEndTest, ShootoutWaitsForTheCamerasShots)
{
    shootoutCameraInstall();
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_SHOOTOUT);
    mtShootout.takerId = 5;
    mtShootout.keeperId = 12;
    const struct {
        uint32_t control;
        uint8_t kickStep, prompt;
    } runUp[] = {{3, 1, 0}, {0x403, 1, 0}, {0x400, 2, 1}, {0, 2, 1}};
    for (const auto &c : runUp) {
        s_soControl = c.control;
        mtPhaseSet(MT_LEVEL_STEP, 5);
        mtShootout.kickStep = 1;
        gameSettings.restartPrompt = 0;
        mtPhaseShootout();
        EXPECT_EQ(mtShootout.kickStep, c.kickStep) << std::hex << c.control;
        EXPECT_EQ(gameSettings.restartPrompt, c.prompt) << std::hex << c.control;
    }
    s_soControl = 0;
    for (uint8_t busy : {1, 0}) {
        s_soBusy = busy;
        mtPhaseSet(MT_LEVEL_STEP, 6);
        mtShootout.kickStep = 3;
        mtShootout.result = 0;
        matchState.stoppageFrames = 0;
        mtPhaseShootout();
        EXPECT_EQ(matchState.stoppageFrames, busy ? 0 : 1) << int(busy);
    }
    for (uint8_t busy : {1, 0}) {
        s_soBusy = busy;
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_SHOOTOUT);
        mtPhaseSet(MT_LEVEL_STEP, 7);
        mtShootout.endReady = 1;
        int frames = 0;
        while (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_SHOOTOUT && frames < 60) {
            mtPhaseShootout();
            frames++;
        }
        EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_SHOOTOUT, busy != 0) << int(busy);
    }
    s_soBusy = 0;
    mtCameraServiceSet(nullptr);
}

// Each player's wait before he walks off is drawn at the whistle: 0.7 to
// 3.5 seconds for one below 2049 of speed, 0.5 to 2.3 seconds for one
// running faster.
TEST_F(MatchEndTest, PeriodEndWalkOffWaitByRunningSpeed)
{
    mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
    for (int32_t speed : {2048, 2049}) {
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_PERIOD_END);
        mtPeriodEndReset();
        int lo = 255, hi = 0;
        for (int round = 0; round < 3; round++) {
            mtPhaseSet(MT_LEVEL_STEP, 0);
            mtPeriodEnd.periodEndSubStep = 0;
            for (int id = 1; id < MOT_ACTOR_COUNT; id++)
                motPlayers[id].speed = speed;
            mtMatchFrame();
            mtMatchFrame();
            ASSERT_EQ(mtPeriodEnd.periodEndSubStep, 1);
            for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
                lo = std::min(lo, int(mtPeriodEnd.walkOffDelay[id]));
                hi = std::max(hi, int(mtPeriodEnd.walkOffDelay[id]));
            }
        }
        if (speed < 2049) {
            EXPECT_GE(lo, 42);
            EXPECT_GT(hi, 137);   // beyond the runners' longest wait
        } else {
            EXPECT_GE(lo, 30);
            EXPECT_LE(hi, 137);
        }
    }
}

// A player who would run into the boards within 1024 walks off at once;
// one in open space waits out his drawn delay.
TEST_F(MatchEndTest, PeriodEndPlayerFacingTheBoardsWalksOffAtOnce)
{
    mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_PERIOD_END);
    mtPeriodEndReset();
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        motPlayers[id].motion->live = 1;
        motPlayers[id].speed = 0;
    }
    PlayerObject &edge = motPlayers[7], &open = motPlayers[8];
    edge.posX = 14000.0f, edge.posZ = 0.0f, edge.heading = 0;
    open.posX = 0.0f, open.posZ = 0.0f, open.heading = 0;
    ASSERT_EQ(actBoardsAhead(&edge, 1024), 1);
    ASSERT_EQ(actBoardsAhead(&open, 1024), 0);
    for (int f = 0; f < 3 && edge.actState != ACT_ST_PERIOD_END; f++)
        mtMatchFrame();
    EXPECT_EQ(edge.actState, ACT_ST_PERIOD_END);
    EXPECT_NE(open.actState, ACT_ST_PERIOD_END);
    EXPECT_GT(mtPeriodEnd.walkOffDelay[8], 0);
}

// Once the match is over the side targets are tried in order (side 0's and
// side 1's first win target, their win target 5, their lose target 6) on
// the score, the shoot-out's winner counting a goal more and a forced result
// counting 1-0; the first met names the kind and the side.
TEST_F(MatchEndTest, PeriodEndClassificationByTheSideTargets)
{
    struct Target {
        int side, index;
        bool lose;
        int16_t f, a;
    };
    struct Case {
        int16_t g0, g1, so0, so1;
        uint8_t forced, side0Wins;
        std::vector<Target> targets;
        uint8_t kind, side;
    };
    const Case cases[] = {
        {0, 1, 0, 0, 0, 0, {{1, 0, false, 1, 0}}, 3, 1},
        {0, 1, 0, 0, 0, 0, {{0, 0, false, 1, 0}}, 1, 2},
        {0, 1, 0, 0, 0, 0, {{1, 5, false, 1, 0}, {1, 0, false, 1, 0}}, 3, 1},
        {0, 1, 0, 0, 0, 0, {{1, 5, false, 1, 0}, {0, 6, true, 0, 0}}, 4, 1},
        {0, 2, 0, 0, 0, 0, {{0, 6, true, 0, 1}}, 5, 0},
        {0, 2, 0, 0, 0, 0, {{1, 6, true, 0, 1}}, 1, 2},
        {1, 1, 4, 3, 0, 0, {{0, 0, false, 2, 1}}, 3, 0},
        {1, 1, 3, 4, 0, 0, {{0, 0, false, 2, 1}}, 1, 2},
        {0, 3, 0, 0, 1, 1, {{0, 0, false, 1, 0}}, 3, 0},
        {0, 3, 0, 0, 1, 1, {{0, 0, false, 2, 0}}, 2, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.g0 << ":" << c.g1 << " kicks " << c.so0 << ":" << c.so1 << " forced "
                                        << int(c.forced) << " -> " << int(c.kind));
        mtRulesTargetsReset();
        for (const Target &t : c.targets) {
            mtTargetKindSet(t.side, t.index, 2);
            if (t.lose) {
                mtTargetLoseFlagSet(t.side, t.index, 1);
                mtTargetLoseCheckSet(t.side, t.index, t.f, t.a);
            } else {
                mtTargetWinFlagSet(t.side, t.index, 1);
                mtTargetWinCheckSet(t.side, t.index, t.f, t.a);
            }
        }
        matchStats.team[0].word[0] = c.g0;
        matchStats.team[1].word[0] = c.g1;
        matchStats.team[0].word[5] = c.so0;
        matchStats.team[1].word[5] = c.so1;
        matchState.resultForced = c.forced;
        matchState.forcedSide0Wins = c.side0Wins;
        mtPeriodEnd.afterPeriodCode = 1;
        mtPeriodEndClassify();
        EXPECT_EQ(mtPeriodEnd.periodEndKind, c.kind);
        EXPECT_EQ(mtPeriodEnd.periodEndSide, c.side);
    }
    mtMatchRulesReset();
}

// The result summary is asked for three seconds in, only when the match is
// over.
TEST_F(MatchEndTest, PeriodEndResultSummaryOnlyWhenOver)
{
    int32_t r = int32_t(gameSettings.frameRate);
    for (uint8_t code : {3, 4, 5}) {
        SCOPED_TRACE(int(code));
        mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_PERIOD_END);
        mtPhaseSet(MT_LEVEL_STEP, 1);
        mtPeriodEndReset();
        mtPeriodEnd.periodEndWaitLimit = uint16_t(r * 9);
        mtPeriodEnd.periodEndSubStep = 1;
        mtPeriodEnd.afterPeriodCode = code;
        matchState.stoppageFrames = 0;
        for (int32_t f = 1; f <= r * 3 + 1; f++) {
            matchFlags.word[MF_RESULT] = 0;
            mtMatchFrame();
            uint32_t w = matchFlags.word[MF_RESULT];
            ASSERT_EQ((w & (1u << 6)) != 0, code <= 3 && f == r * 3) << f;
        }
    }
}

// A result decided early (forced, or a golden goal) fades the picture in
// over the first eight frames of the wait; otherwise the fade is left alone.
TEST_F(MatchEndTest, PeriodEndFadesInOverEightFramesOnlyWhenDecidedEarly)
{
    struct Case {
        uint8_t forced, golden, level;
    } cases[] = {{0, 0, 255}, {1, 0, 0}, {0, 1, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.forced) << " " << int(c.golden));
        mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_PERIOD_END);
        mtPhaseSet(MT_LEVEL_STEP, 1);
        mtPeriodEndReset();
        mtPeriodEnd.periodEndSubStep = 1;
        mtPeriodEnd.periodEndFlags = uint8_t(c.golden ? 0x10 : 0);
        matchState.resultForced = c.forced;
        matchState.forcedSide0Wins = 1;
        matchState.stoppageFrames = 0;
        matchFade = MatchFade{255, 1, 1, 0};   // covered, last fade out
        for (int f = 1; f <= 8; f++)
            mtMatchFrame();
        EXPECT_EQ(mtFadeLevel(), c.level);
        mtMatchFrame();
        EXPECT_EQ(mtFadeLevel(), c.level);
    }
    matchState.resultForced = 0;
}

// The camera cuts to its end-of-period view once the whistle is more than
// a second and 62 frames old.
TEST_F(MatchEndTest, PeriodEndCameraCutsAfterASecondAnd62Frames)
{
    standinCameraSwitchInstall();
    mtCameraModeSet(MT_CAM_MODE_STANDARD);
    mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_PERIOD_END);
    mtPhaseSet(MT_LEVEL_STEP, 1);
    mtPeriodEndReset();
    mtPeriodEnd.periodEndSubStep = 1;
    matchState.stoppageFrames = 0;
    int32_t r = int32_t(gameSettings.frameRate);
    for (int32_t f = 1; f <= r + 63; f++) {
        mtMatchFrame();
        ASSERT_EQ(mtCameraModeGet() == MT_CAM_MODE_PERIOD_END, f > r + 62) << f;
    }
    mtCameraModeHandlerSet(nullptr);
}

// The match flow's hand-over: it waits while the registered poll answers
// 0, then ends the match scene.
TEST_F(MatchEndTest, PeriodEndHandOverWaitsForThePollThenEndsTheMatch)
{
    static int32_t done;
    done = 0;
    mtPeriodEndCallbacksSet(nullptr, [] { return done; }, nullptr);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_PERIOD_END);
    mtPhaseSet(MT_LEVEL_STEP, 2);
    mtPeriodEndReset();
    mtPeriodEnd.periodEndSide = 1;
    gameSettings.matchEnded = 0;
    mtPhasePeriodEnd();
    EXPECT_EQ(mtPeriodEnd.periodEndKind, 3);
    EXPECT_EQ(mtPeriodEnd.periodEndHumanSides, 2);
    for (int f = 0; f < 3; f++)
        mtPhasePeriodEnd();
    EXPECT_EQ(mtPeriodEnd.periodEndSubStep, 1);
    done = 1;
    mtPhasePeriodEnd();
    mtPhasePeriodEnd();
    EXPECT_EQ(gameSettings.matchEnded, 1u);
    EXPECT_EQ(mtPeriodEnd.periodEndSubStep, 0);
    gameSettings.matchEnded = 0;
    mtPeriodEndCallbacksSet(nullptr, nullptr, nullptr);
}

// The waiting sub-step marks bank 5 (the scenes' set) loaded only when it
// is.
TEST_F(MatchEndTest, PeriodEndMarksTheScenesBankOnlyOnceLoaded)
{
    ASSERT_NO_FATAL_FAILURE(startWithMotions());
    for (int loaded : {0, 1}) {
        SCOPED_TRACE(loaded);
        motFreeBank(5);
        if (loaded) {
            motBankLoadSet(5, 123);
            ASSERT_EQ(motIsBankLoaded(5), 1) << "no motion set 123 in the data";
        }
        mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_PERIOD_END);
        mtPhaseSet(MT_LEVEL_STEP, 1);
        mtPeriodEndReset();
        mtPeriodEnd.periodEndSubStep = 1;
        mtMatchFrame();
        EXPECT_EQ(mtPeriodEnd.periodEndFlags & 0x08, loaded ? 0x08 : 0);
    }
    motFreeBank(5);
}

TEST_F(MatchEndTest, PeriodEndAfterShootoutIsFast)
{
    mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_PERIOD_END);
    mtShootout.endReady = 1;
    mtMatchFrame();   // step 0 stops after the network notices
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_STEP), 1);
    mtMatchFrame();   // sub-step 0 skips the waiting sub-step
    EXPECT_EQ(mtPeriodEnd.periodEndSubStep, 2);
    int frames = 0;
    while (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_PERIOD_END && frames < 100) {
        mtMatchFrame();
        frames++;
    }
    EXPECT_LE(frames, 5);   // the fade runs in steps of 64
    EXPECT_EQ(mtShootout.endReady, 0);
}

// In a network game the period's end raises the local event 5, asks for
// input mode 2 (6 when already 2) and tells the peer through the state
// byte; offline it touches none of them.
TEST_F(MatchEndTest, PeriodEndNoticesTheNetwork)
{
    static int32_t netOn;
    static std::vector<int32_t> events;
    MtNetService net{};
    net.isActive = [] { return netOn; };
    net.eventRaise = [](int32_t e) { events.push_back(e); };
    mtNetServiceSet(&net);
    struct Case {
        int32_t on;
        uint8_t modeBefore, modeAfter;
    } cases[] = {{0, 3, 3}, {1, 3, 2}, {1, 2, 6}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.on << " " << int(c.modeBefore));
        netOn = c.on;
        events.clear();
        netMatch.sync.syncFlags = 0;
        netMatch.sync.inputMode = c.modeBefore;
        mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_PERIOD_END);
        mtShootout.endReady = 1;   // step 0 stops after the notices
        mtMatchFrame();
        const std::vector<int32_t> want = c.on ? std::vector<int32_t>{5} : std::vector<int32_t>{};
        EXPECT_EQ(events, want);
        EXPECT_EQ(netMatch.sync.inputMode, c.modeAfter);
        EXPECT_EQ(netMatch.sync.syncFlags & 0x10, c.on ? 0x10 : 0);
    }
    mtNetServiceSet(nullptr);
}

// The shoot-out's set-up in a network game asks for input mode 2 (6 when
// already 2) and keeps the mode it asked for.
TEST_F(MatchEndTest, ShootoutSetUpKeepsTheNetworkInputMode)
{
    MtNetService net{};
    net.isActive = [] { return int32_t(1); };
    mtNetServiceSet(&net);
    for (uint8_t before : {3, 2}) {
        SCOPED_TRACE(int(before));
        netMatch.sync.inputMode = before;
        mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_SHOOTOUT);
        mtPhaseSet(MT_LEVEL_STEP, 0);
        mtPhaseShootout();
        EXPECT_EQ(netMatch.sync.inputMode, before == 2 ? 6 : 2);
    }
    mtNetServiceSet(nullptr);
}

// The scene's set-up follows the classification in every case; its
// preparations only when no shoot-out has just ended.
TEST_F(MatchEndTest, PeriodEndSceneSetUpRunsBeforeTheShootoutSkip)
{
    static std::vector<char> calls;
    mtPeriodEndSceneHookSet([] { calls.push_back('s'); }, [] { calls.push_back('p'); });
    for (uint8_t endReady : {0, 1}) {
        SCOPED_TRACE(int(endReady));
        calls.clear();
        mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_PERIOD_END);
        mtShootout.endReady = endReady;
        mtMatchFrame();
        mtMatchFrame();
        const std::vector<char> want = endReady ? std::vector<char>{'s'} : std::vector<char>{'s', 'p'};
        EXPECT_EQ(calls, want);
        EXPECT_EQ(mtPeriodEnd.periodEndSubStep, endReady ? 2 : 1);
    }
    mtPeriodEndSceneHookSet(nullptr, nullptr);
}

TEST_F(MatchEndTest, RatingsStayInRangeAndWaitForTheEnd)
{
    EXPECT_FLOAT_EQ(mtRatingSubScoreA(0, 1, 0), 80.0f);   // clean-sheet keeper in a 1-0 win
    EXPECT_FLOAT_EQ(mtRatingSubScoreA(3, 1, 0), 0.0f);
    EXPECT_FLOAT_EQ(mtRatingSubScoreA(1, 0, 6), 0.0f);
    gameSettings.currentPeriod = 0;
    EXPECT_EQ(mtRatingsCompute(), 0);
    EXPECT_EQ(mtPlayerRating(0, 0), 0);
    // A substitute from minute 85 without a touch is not rated.
    MatchPlayerStats &sub = matchStats.player[0][14];
    sub.key = 14;
    sub.minuteOn = 85;
    sub.minuteOff = 90;
    EXPECT_EQ(mtPlayerRated(14, 0), 0);
    for (int t = 0; t < 2; t++)
        for (int i = 0; i < 11; i++) {
            matchStats.player[t][i].minuteOn = 0;
            matchStats.player[t][i].minuteOff = 90;
            matchStats.player[t][i].goalsBySlot[0] = uint8_t(i == 9 && t == 0 ? 7 : 0);
        }
    matchStats.team[0].word[0] = 7;
    matchStats.team[0].word[1] = 7;
    gameSettings.currentPeriod = 1;
    ASSERT_EQ(mtRatingsCompute(), 1);
    for (int t = 0; t < 2; t++)
        for (const MatchPlayerStats &p : matchStats.player[t])
            if (p.key != MT_STAT_NO_RECORD) {
                EXPECT_GE(p.rating, 3);
                EXPECT_LE(p.rating, 20);
            }
    EXPECT_EQ(mtRatedFlagByKey(0, 14), 0);
    EXPECT_EQ(mtRatedFlagByKey(0, 9), 1);
    EXPECT_EQ(mtRatedFlagByKey(2, 0), 0);
}

// The result's sub-score by line: a keeper or defender not beaten gains for
// conceding 0 or 1; beaten, only conceding exactly 3 gains, and 5 or more
// costs 10 a goal; a midfielder's share is halved and never gets the
// conceding bonus; a forward has none.
TEST_F(MatchEndTest, RatingsResultScoreByLineAndScore)
{
    struct Case {
        int32_t line, gt, go;
        float a;
    };
    const Case cases[] = {
        {0, 1, 0, 80}, {1, 1, 0, 80}, {1, 1, 1, 10}, {0, 2, 1, 30}, {1, 4, 3, 20}, {1, 3, 3, 0},
        {1, 0, 1, 0},  {0, 0, 2, 0},  {1, 0, 3, 10}, {0, 0, 4, 0},  {1, 7, 5, 20}, {0, 5, 6, 0},
        {2, 1, 0, 25}, {2, 0, 0, 15}, {2, 2, 1, 10}, {2, 0, 3, 0},  {3, 1, 0, 0},
    };
    for (const Case &c : cases)
        EXPECT_FLOAT_EQ(mtRatingSubScoreA(c.line, c.gt, c.go), c.a) << c.line << " " << c.gt << "-" << c.go;
}

// The goal score of a substitute who came on after minute 30: (80 - m)
// scaled by 1.2 past 44 minutes played, unscaled when he stayed to the end,
// none for one on earlier.  A defender losing 0-1, so one goal is that bonus
// + 40 of C (x 10) and 5 of D (x 5) over 103.
TEST_F(MatchEndTest, RatingsLateSubstitutesGoalBonus)
{
    for (int t = 0; t < 2; t++)
        matchStats.team[t].word[0] = int16_t(t);
    mtStatCachesClear();
    MatchPlayerStats &p = matchStats.player[0][3];
    p = MatchPlayerStats{};
    p.key = 3;
    p.positionLine = 1;
    const struct {
        int on, off;
        float c;
    } cases[] = {{31, 80, 31 * 1.2f + 40.0f}, {31, 90, 21.0f + 40.0f}, {30, 80, 40.0f}};
    for (const auto &c : cases) {
        p.minuteOn = uint8_t(c.on);
        p.minuteOff = uint8_t(c.off);
        p.goalsBySlot[0] = 0;
        float none = mtRatingRawScore(0, 3, 50.0f);
        p.goalsBySlot[0] = 1;
        float one = mtRatingRawScore(0, 3, 50.0f);
        EXPECT_NEAR(one - none, (c.c * 10.0f + 25.0f) / 103.0f, 1e-3f) << c.on << "-" << c.off;
    }
}

// A defender's one foul by its code: every foul costs 5 of F (x 5); codes
// 38-39 cost 60 of G and codes 37-38 cost 77 (x 10, G clamped at 0).  A foul
// without a card (code 40) leaves G alone.
TEST_F(MatchEndTest, RatingsFoulAndCardTermsByCode)
{
    for (int t = 0; t < 2; t++)
        matchStats.team[t].word[0] = 0;
    MatchPlayerStats &p = matchStats.player[0][3];
    p = MatchPlayerStats{};
    p.key = 3;
    p.positionLine = 1;
    p.minuteOn = 0;
    p.minuteOff = 90;
    const struct {
        uint8_t code;
        float   cost;
    } cases[] = {{40, 25.0f}, {41, 25.0f}, {39, 25.0f + 600.0f}, {37, 25.0f + 770.0f}, {38, 25.0f + 1000.0f}};
    for (const auto &c : cases) {
        matchStats.hdr.eventCount = 0;
        matchStats.hdr.slot = 0;
        mtStatCachesClear();
        float clean = mtRatingRawScore(0, 3, 50.0f);
        MatchEvent &e = matchStats.log[0];
        e = MatchEvent{};
        e.lineupSlot = 3;
        e.code = c.code;
        matchStats.hdr.eventCount = 1;
        EXPECT_NEAR(clean - mtRatingRawScore(0, 3, 50.0f), c.cost / 103.0f, 1e-3f) << "code " << int(c.code);
    }
}

// One entry of 44: S = m = 44, e = (220 + 240) / 11 = 41.818; the spread
// takes (44 - e)^2 = 4.76 as 4, each of the four entries at the mean as 4
// more (20; added at once they would make 23), then the three pairs at 50
// and 30 give 635; sd = sqrt(635 / 11) = 7.5978 and the score becomes
// 2.1818 x 10 / 7.5978 + 60 = 62.8716 (62.8649 with 638).
TEST_F(MatchEndTest, RatingsSpreadTakesTheFourEntriesAtTheMeanOneByOne)
{
    MatchRatingWork &w = matchStats.rating;
    for (MatchRatingEntry &e : w.entry)
        e.record = MT_STAT_NO_RECORD;
    w.entry[0].record = 0;
    w.entry[0].score = 44.0f;
    ASSERT_EQ(mtRatingsNormalise(), 1);
    EXPECT_NEAR(w.entry[0].score, 62.8716f, 0.001f);
}

TEST_F(MatchEndTest, RatingsNeedARatedPlayer)
{
    for (int t = 0; t < 2; t++)
        for (MatchPlayerStats &p : matchStats.player[t])
            p.key = MT_STAT_NO_RECORD;
    gameSettings.currentPeriod = 1;
    EXPECT_EQ(mtRatingsCompute(), 0);
}

// A worked 2-0 with five players, every step by hand.  No events, no zones,
// no passes: B = F = G = 100, E = I = 0, J = 0 (20 for the keeper), H = 50
// (the keeper: 20 / (2 + 1) + 20 = 26.667).
//   team values: side 1's strength a = 10 gives side 0 a base of
//   1.2 x 10 x 0.2 = 2.4, so 2.4 + 2 x 0.15 = 2.7; side 1 0 - 0.3 = -0.3.
//   expectations (every ability below 60 read as 60): defender
//   (0.33 x 180 + 1 - 20) x 1.25 = 50.5; midfielder (0.2 x 300 - 19) x 1.25
//   = 51.25; keeper with (11:0) = 80: (0.5 x 60 + 0.5 x 80 - 19) x 1.25 = 63.75.
//   side 0 defender, starter off at 45, one goal: M 60, A 80, C 40 x 1.2 = 48,
//     D 5 -> raw 48.2767;
//   side 0 midfielder, starter off at 44, one goal: M 0, A 25,
//     C (sqrt 2 x 44 / 120 x 15 / 2 + 28.8) x 1.6 = 52.3025, D 20 -> 41.6677;
//   side 0 forward, on at 80 (10 minutes, rated): M 40, C sqrt 2 x 10 / 120
//     x 15 = 1.7678 -> 35.5478;
//   side 1 keeper, 90 minutes: M 80, H 26.667, J 20 -> 36.3875;
//   side 1 defender, on at 81 (9 minutes, not rated): M 40 -> 35.4126.
//   blended 41.4402 35.8226 30.6207 30.8844 30.0557; S 166, m 33.2,
//   e = (trunc(166 + 132.8) + 240) / 15 = 35.8667, Q 842, sd 7.4922;
//   normalised 67.4391 59.9411 52.9981 53.3501 52.2440; compressed below 60
//   (the last one also toward 50): 67.4391 59.9706 56.4990 56.6750 51.8366;
//   ratings 13 11 11 11 10.
TEST_F(MatchEndTest, RatingsWorkedExample)
{
    struct Player {
        int side, key, line, code, on, off, goals;
        float expected, raw, score;
        uint8_t rated, rating;
    };
    const Player players[] = {
        {0, 0, 1, 1, 0, 45, 1, 50.5f, 48.2767f, 67.4391f, 1, 13},
        {0, 1, 2, 10, 0, 44, 1, 51.25f, 41.6677f, 59.9706f, 1, 11},
        {0, 2, 3, 10, 80, 90, 0, 51.25f, 35.5478f, 56.4990f, 1, 11},
        {1, 0, 0, 0, 0, 90, 0, 63.75f, 36.3875f, 56.6750f, 1, 11},
        {1, 1, 1, 1, 81, 90, 0, 50.5f, 35.4126f, 51.8366f, 0, 10},
    };
    // The same whether or not the minute marks carry the stopped clock's
    // +128 (every finisher's "off" is 90 + 128 in a match): only the low
    // 7 bits are the minute.
    for (int mark : {0, 128}) {
        for (int t = 0; t < 2; t++) {
            for (MatchPlayerStats &p : matchStats.player[t]) {
                p = MatchPlayerStats{};
                p.key = MT_STAT_NO_RECORD;
            }
            for (MatchPlayerRecord &r : mtPlayerRecords[t]) {
                std::memset(r.baseAbilityWords, 0, sizeof r.baseAbilityWords);
                r.goalTotal = 0;
            }
            std::memset(matchStats.team[t].zonePacked, 0, sizeof matchStats.team[t].zonePacked);
            std::memset(matchState.sideStrength[t], 0, sizeof matchState.sideStrength[t]);
            matchStats.team[t].word[0] = int16_t(t == 0 ? 2 : 0);
        }
        matchStats.hdr.eventCount = 0;
        mtStatCachesClear();
        matchState.sideStrength[1][0] = 10;
        for (const Player &c : players) {
            MatchPlayerStats &p = matchStats.player[c.side][c.key];
            p.key = uint8_t(c.key);
            p.positionLine = uint8_t(c.line);
            p.keeper = uint8_t(c.line == 0);
            p.minuteOn = uint8_t(c.on + mark);
            p.minuteOff = uint8_t(c.off + mark);
            p.goalsBySlot[0] = uint8_t(c.goals);
            mtPlayerRecords[c.side][c.key].baseAbilityWords[0] = uint32_t(c.code);
        }
        mtPlayerRecords[1][0].baseAbilityWords[11] = 80;
        EXPECT_FLOAT_EQ(mtTeamStrength(1), 2.4f);
        mtRatingsPrepare();
        for (const Player &c : players) {
            EXPECT_NEAR(mtRatingExpected(c.key, c.side), c.expected, 1e-4f) << c.side << "/" << c.key << " mark " << mark;
            EXPECT_NEAR(mtRatingRawScore(c.side, c.key, c.expected), c.raw, 1e-3f) << c.side << "/" << c.key << " mark " << mark;
        }
        gameSettings.currentPeriod = 1;
        ASSERT_EQ(mtRatingsCompute(), 1);
        EXPECT_NEAR(matchStats.rating.teamValue[0], 2.7f, 1e-5f);
        EXPECT_NEAR(matchStats.rating.teamValue[1], -0.3f, 1e-5f);
        for (const Player &c : players) {
            EXPECT_NEAR(matchStats.rating.entry[c.side * 32 + c.key].score, c.score, 1e-3f) << c.side << "/" << c.key << " mark " << mark;
            EXPECT_EQ(mtPlayerRating(c.side, c.key), c.rating) << c.side << "/" << c.key << " mark " << mark;
            EXPECT_EQ(mtRatedFlagByKey(c.side, c.key), c.rated) << c.side << "/" << c.key << " mark " << mark;
        }
    }
}

// A keeper who takes a kick goes to it with his team's side, not the side
// of the goal he kept at the last kick; an outfield taker keeps his own.
TEST_F(MatchEndTest, ShootoutKeeperAsTakerTakesHisTeamsSide)
{
    mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_SHOOTOUT);
    for (uint8_t taker : {12, 14}) {
        SCOPED_TRACE(int(taker));
        motPlayers[taker].side = 0;
        motPlayers[taker + 1].side = 1;
        mtShootout.takerId = taker;
        mtShootout.kickIndex = 1;
        mtShootout.kickStep = 4;
        mtPhaseSet(MT_LEVEL_STEP, 3);
        mtPhaseShootout();
        EXPECT_EQ(motPlayers[taker].side, taker == 12 ? 1 : 0);
    }
}

// The kick's set-up stands the other side's keeper on his line for it.
TEST_F(MatchEndTest, ShootoutKickSetUpStandsTheOtherSidesKeeperInGoal)
{
    mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_SHOOTOUT);
    const struct {
        uint8_t kickIndex, taker, keeper;
    } rows[] = {{0, 5, 12}, {1, 16, 1}, {6, 2, 12}};
    for (const auto &r : rows) {
        SCOPED_TRACE(int(r.kickIndex));
        mtShootout.takerId = r.taker;
        mtShootout.kickIndex = r.kickIndex;
        mtShootout.kickStep = 4;
        mtPhaseSet(MT_LEVEL_STEP, 3);
        mtPhaseShootout();
        const PlayerObject &k = motPlayers[r.keeper];
        EXPECT_EQ(mtShootout.keeperId, r.keeper);
        EXPECT_EQ(matchState.secondActorId, r.keeper);
        EXPECT_EQ(k.posX, -13305.0f);
        EXPECT_EQ(k.posZ, 0.0f);
        EXPECT_EQ(k.facing, 0);
        EXPECT_EQ(k.actSub, 16);
    }
}

// A kick with a result ends once more than three seconds have passed; a
// decided shoot-out ends after (frame rate / 6) x 3 frames, result or not.
TEST_F(MatchEndTest, ShootoutKickConcludesAfterItsWait)
{
    shootoutCameraInstall();
    const struct {
        uint8_t result, kickIndex, a, b;
        int32_t framesBefore;
        bool concluded;
    } rows[] = {
        {0, 2, 0, 0, 179, false}, {0, 2, 0, 0, 180, true},    // 181 > 180
        {255, 5, 3, 0, 28, false}, {255, 5, 3, 0, 29, true},  // 30 >= 30
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.framesBefore);
        mtShootout = ShootoutState{};
        mtShootout.takerId = 5;
        mtShootout.keeperId = 12;
        mtShootout.result = r.result;
        mtShootout.kickIndex = r.kickIndex;
        mtShootout.kickStep = 3;
        shootoutGoals(r.a, r.b);
        matchState.stoppageFrames = r.framesBefore;
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_SHOOTOUT);
        mtPhaseSet(MT_LEVEL_STEP, 6);
        mtPhaseShootout();
        EXPECT_EQ(mtShootout.kickLogCount, r.concluded ? 1 : 0);
    }
    mtCameraServiceSet(nullptr);
}

// In a network game the keeper's stance comes from the peers' shared
// generator (one draw), never from the match's own stream.
TEST_F(MatchEndTest, ShootoutNetworkKeeperStanceFromTheSharedGenerator)
{
    MtNetService net{};
    net.isActive = [] { return int32_t(1); };
    mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_SHOOTOUT);
    static const uint16_t stance[5] = {50, 47, 49, 48, 50};
    for (bool online : {true, false}) {
        SCOPED_TRACE(online);
        mtNetServiceSet(online ? &net : nullptr);
        const int16_t draws = netMatch.sync.genDraws[0];
        mtShootout.takerId = 5;
        mtShootout.kickIndex = 0;
        mtShootout.kickStep = 4;
        mtPhaseSet(MT_LEVEL_STEP, 3);
        mtPhaseShootout();
        EXPECT_EQ(netMatch.sync.genDraws[0], online ? draws + 1 : draws);
        if (online) {
            uint16_t want = motSpecialMotionFor(stance[netMatch.sync.genState[0] % 5]);
            EXPECT_EQ(motPlayers[12].motion->motionId, want);
            EXPECT_EQ(mtShootout.dramaFlag, 0);
        }
    }
    mtNetServiceSet(nullptr);
}

// At the set-up the players stand in two lines along one touchline, each
// side in its own half, 320 apart by formation position; a player off the
// pitch is hidden and parked.  The draws are replayed from the seed.
TEST_F(MatchEndTest, ShootoutSetUpLinesThePlayersUpAlongTheTouchline)
{
    mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_SHOOTOUT);
    mtPhaseSet(MT_LEVEL_STEP, 0);
    motPlayers[15].squadSlot = 20;   // a record of his own, off the pitch
    MatchPlayerRecord *off = mtPlayerRecordOf(&motPlayers[15]);
    ASSERT_NE(off, nullptr);
    off->onPitch = 0;
    const uint32_t seed = matchRandomSeed;
    mtShootoutPlacePlayers();
    mtRandomSeedSet(seed);
    EXPECT_EQ(ballObject.posX, float(mtRandomSigned(8) - 10649));
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        SCOPED_TRACE(id);
        const PlayerObject &p = motPlayers[id];
        float x = 13465.0f, z = 12825.0f;
        if (id != 15) {
            const int k = id <= 11 ? id - 1 : id - 12;
            x = -float(mtRandom(128) + 320 * k + 2432) * (id <= 11 ? 1.0f : -1.0f);
            z = float(8729 - mtRandom(1280));
        }
        EXPECT_EQ(p.posX, x);
        EXPECT_EQ(p.posZ, z);
        EXPECT_EQ(p.facing, uint16_t(mtRandom(65536)));
        EXPECT_EQ(p.motion->live, id == 15 ? 0 : 1);
    }
}

// Between kicks the fixed slots find their players again; the switching
// slots and their links stay as the shoot-out's set-up left them.
TEST_F(MatchEndTest, ShootoutNextKickRefreshesTheFixedSlotsOnly)
{
    mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_SHOOTOUT);
    for (PadSlot &slot : mtPadSlots)
        slot = PadSlot{MT_PAD_FREE, 255, 255, 0, 0, 255, 0, 0, 0, 255, 0};
    mtPadSlots[0] = PadSlot{0, 0, 5, 1, 1, 1, 0, 0, 0, 4, 0};
    mtPadSlots[1] = PadSlot{1, 0, 255, 0, 0, 1, 0, 0, 0, 255, 6};
    motPlayers[7].motion->live = 1;
    motPlayers[7].squadSlot = 6;
    mtShootout.kickStep = 0;
    mtPhaseSet(MT_LEVEL_STEP, 3);
    mtPhaseShootout();
    EXPECT_EQ(mtPadSlots[1].actor, 7);
    EXPECT_EQ(mtPadSlots[0].nextShared, 5);
    EXPECT_EQ(mtPadSlots[0].actor, 4);
    EXPECT_EQ(mtShootout.kickStep, 1);
}

// A kick closed without a run-up (nobody of the rotation on the pitch)
// reaches its conclusion with the kick step at 0; it must still hand over
// to the next kick, logged once, rather than wait in the kick for ever.
TEST_F(MatchEndTest, ShootoutKickWithoutARunUpStillHandsOver)
{
    shootoutCameraInstall();
    mtShootout = ShootoutState{};
    mtShootout.takerId = 0;
    mtShootout.keeperId = 12;
    mtShootout.result = 0;
    mtShootout.kickIndex = 2;
    mtShootout.kickStep = 0;
    matchState.stoppageFrames = 0;
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_SHOOTOUT);
    mtPhaseSet(MT_LEVEL_STEP, 6);
    for (int f = 0; f < 600 && mtPhaseGet(MT_LEVEL_STEP) == 6; f++)
        mtPhaseShootout();
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_STEP), 3);
    EXPECT_EQ(mtShootout.kickIndex, 3);
    EXPECT_EQ(mtShootout.kickLogCount, 1);
    mtCameraServiceSet(nullptr);
}
