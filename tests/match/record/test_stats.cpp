// The event log and the statistics: what the writer logs for a situation and
// a sequence of ball contacts, the grid and the packing of the zones, the
// query ranges, the cache against a recount, and the live counts against
// the recount of the log.
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/match/play_fixture.h"

#include "prg/data/db_logic.h"
#include "prg/match/core/act_states.h"
#include "prg/match/ball/goalline.h"
#include "prg/match/people/people.h"
#include "prg/match/rules/rules.h"
#include "prg/match/rules/shootout.h"
#include "prg/match/record/stats.h"

namespace {

class Stats : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        matchStats.hdr.lastPhase = MT_PHASE_IN_PLAY;
        matchState.clockStopped = 0;
    }

    // The statistics step of a frame in `phase`.
    static void frameIn(uint8_t phase)
    {
        if (mtPhaseGet(MT_LEVEL_PHASE) != phase)
            mtPhaseSet(MT_LEVEL_PHASE, phase);
        mtStatsStep();
    }

    // Player `id` touches the ball with contact kind `kind` at (x, z).
    static void touch(uint8_t id, uint16_t kind, float x = 0.0f, float z = 0.0f)
    {
        motPlayers[id].posX = x;
        motPlayers[id].posZ = z;
        for (int i = 9; i > 0; i--)
            matchState.lastTouchers[i] = matchState.lastTouchers[i - 1];
        matchState.lastTouchers[0] = id;
        ballContactKindSet(kind);
    }

    static const MatchEvent &lastEvent() { return matchStats.log[matchStats.hdr.eventCount - 1]; }
};

// ---------------------------------------------------------------------------
// Check 1: the writer.

struct Touch {
    uint8_t  id;
    uint16_t kind;
    float    x, z;
};

struct ContactRow {
    const char *what;
    Touch       touches[3];
    int         count;
    uint8_t     lastClass;      // class and team of the event before the touches
    uint8_t     lastTeam;
    uint8_t     codes[3];
};

// Side 0 attacks +x; ids 2-11 are side 0, 13-22 side 1 (first half).
const ContactRow s_contacts[] = {
    {"two passes in midfield", {{5, 1, 0, 0}, {6, 1, 2000, 0}}, 2, 0, 0, {0, 0}},
    {"a pass, then one inside the area", {{5, 1, 0, 0}, {9, 1, 10000, 0}}, 2, 0, 0, {0, 1}},
    {"the other side's touch after a pass", {{5, 1, 0, 0}, {15, 2, 0, 0}}, 2, 0, 0, {0, 8}},
    {"the other side's touch in its attacking area", {{5, 1, 0, 0}, {15, 2, -10000, 0}}, 2, 0, 0, {0, 10}},
    {"a touch after a long ball", {{16, 2, 0, 0}}, 1, 2, 0, {9}},
    {"a touch after a dribble", {{16, 1, 0, 0}}, 1, 13, 0, {4}},
    {"a header", {{5, 6, 0, 0}}, 1, 1, 0, {18}},
    {"a pass just inside the area", {{5, 1, 0, 0}, {9, 1, 9242, 5159}}, 2, 0, 0, {0, 1}},
    {"a pass on the area's line", {{5, 1, 0, 0}, {9, 1, 9241, 0}}, 2, 0, 0, {0, 0}},
    {"a pass wide of the area", {{5, 1, 0, 0}, {9, 1, 10000, 5160}}, 2, 0, 0, {0, 0}},
    {"a long ball's touch in the area", {{16, 2, -10000, 0}}, 1, 2, 0, {11}},
    {"a block after a dribble", {{16, 10, 0, 0}}, 1, 13, 0, {5}},
    {"a touch after a class-14 event", {{16, 1, 0, 0}}, 1, 14, 0, {7}},
    {"a touch after a shot", {{16, 1, 0, 0}}, 1, 3, 0, {6}},
    {"a touch after a shot on target", {{16, 1, 0, 0}}, 1, 21, 0, {6}},
    {"a touch after any other class", {{16, 1, 0, 0}}, 1, 8, 0, {6}},
};

TEST_F(Stats, ContactSequencesGiveTheirCodes)
{
    for (const ContactRow &row : s_contacts) {
        SetUp();
        MatchStatsHeader &h = matchStats.hdr;
        h.armed = 1;
        h.situation = 1;
        h.lastEventTeam = row.lastTeam;
        h.lastEventClass = row.lastClass;
        for (int i = 0; i < row.count; i++) {
            const Touch &t = row.touches[i];
            touch(t.id, t.kind, t.x, t.z);
            ASSERT_EQ(mtEventWrite(), 0) << row.what << " touch " << i;
            EXPECT_EQ(lastEvent().code, row.codes[i]) << row.what << " touch " << i;
            EXPECT_EQ(lastEvent().team, motPlayers[t.id].team) << row.what;
        }
    }
}

// One touch of each contact kind after a given raw kind, by player 5 of
// side 0 in midfield (z 100) with the last event his own side's: the raw
// kind it is recognised as (0: nothing written), the code and the class it
// is written with, the follow-up flag left, and whether the carrier's run
// restarted (the cooldown back at 120).
TEST_F(Stats, EachContactKindByTheRawKindBefore)
{
    struct Row {
        uint16_t kind;
        uint8_t  lastRaw, followUp, hist0, hist1, keeperHolds, pendingRestart;
        uint8_t  raw, code, cls, followAfter;
    };
    const Row rows[] = {
        {0, 0, 0, 0, 0, 1, 0, 21, 0, 10, 0},     {5, 0, 0, 0, 4, 1, 0, 21, 0, 11, 0},
        {0, 0, 0, 4, 0, 1, 0, 21, 0, 11, 0},     {0, 21, 0, 0, 0, 1, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},       {1, 2, 0, 0, 0, 0, 0, 18, 28, 0, 1},
        {1, 3, 0, 0, 0, 0, 0, 27, 26, 1, 1},     {1, 8, 0, 0, 0, 0, 0, 29, 24, 1, 1},
        {1, 9, 0, 0, 0, 0, 0, 29, 24, 1, 1},     {1, 18, 1, 0, 0, 0, 0, 0, 0, 0, 0},
        {1, 29, 1, 0, 0, 0, 0, 0, 0, 0, 0},      {1, 18, 0, 0, 0, 0, 0, 12, 0, 1, 0},
        {1, 21, 0, 0, 0, 0, 0, 23, 0, 15, 0},    {2, 3, 0, 0, 0, 0, 0, 26, 26, 2, 0},
        {3, 9, 0, 0, 0, 0, 0, 30, 24, 2, 1},     {2, 30, 1, 0, 0, 0, 0, 0, 0, 0, 1},
        {3, 26, 0, 0, 0, 0, 0, 13, 0, 2, 0},     {4, 8, 0, 0, 0, 0, 0, 31, 24, 3, 1},
        {4, 31, 1, 0, 0, 0, 0, 0, 0, 0, 1},      {4, 0, 0, 0, 0, 0, 0, 14, 0, 3, 0},
        {6, 0, 0, 0, 0, 0, 0, 16, 18, 0, 0},     {7, 27, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {7, 21, 0, 0, 0, 0, 0, 28, 0, 16, 0},    {7, 0, 0, 0, 0, 0, 0, 17, 28, 2, 0},
        {8, 0, 0, 0, 0, 0, 0, 19, 0, 14, 0},     {9, 0, 0, 0, 0, 0, 7, 34, 46, 0, 0},
        {9, 0, 0, 0, 0, 0, 6, 15, 29, 3, 0},     {10, 0, 0, 0, 0, 0, 0, 24, 0, 8, 0},
        {11, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0},     {14, 25, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {14, 0, 0, 0, 0, 0, 0, 20, 0, 8, 0},     {12, 0, 0, 0, 0, 0, 0, 11, 44, 0, 0},
        {12, 4, 0, 0, 0, 0, 0, 11, 44, 0, 0},    {12, 12, 0, 0, 0, 0, 0, 11, 45, 0, 0},
        {13, 0, 0, 3, 0, 0, 0, 33, 23, 0, 0},    {13, 0, 0, 4, 0, 0, 0, 32, 23, 0, 0},
        {13, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0},      {15, 0, 0, 0, 0, 0, 0, 25, 0, 8, 0},
        {16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Row &r : rows) {
        SetUp();
        MatchStatsHeader &h = matchStats.hdr;
        h.armed = 1;
        h.situation = 1;
        h.lastRawKind = r.lastRaw;
        h.followUp = r.followUp;
        h.lastEventTeam = motPlayers[5].team;
        h.lastEventClass = 0;
        h.carryCooldown = 7;
        motPlayers[5].posX = 0.0f;
        motPlayers[5].posZ = 100.0f;
        matchState.lastTouchers[0] = 5;
        matchState.keeperHoldsBall = r.keeperHolds;
        matchState.pendingRestart = r.pendingRestart;
        matchState.kickOrigin = 2;
        matchState.setPieceFlag = 0;
        ballObject.contactKind = r.kind;
        ballObject.contactKindHistory[0] = r.hist0;
        ballObject.contactKindHistory[1] = r.hist1;
        h.contactPending = 1;
        const std::string what = "kind " + std::to_string(r.kind) + " after " + std::to_string(r.lastRaw);
        EXPECT_EQ(mtEventWrite(), r.raw ? 0 : 1) << what;
        EXPECT_EQ(h.contactPending, 0) << what;
        EXPECT_EQ(h.followUp, r.followAfter) << what;
        if (r.raw == 0) {
            EXPECT_EQ(h.eventCount, 0) << what;
            EXPECT_EQ(h.lastRawKind, r.lastRaw) << what;
            continue;
        }
        ASSERT_EQ(h.eventCount, 1) << what;
        EXPECT_EQ(h.lastRawKind, r.raw) << what;
        EXPECT_EQ(lastEvent().code, r.code) << what;
        EXPECT_EQ(lastEvent().eventClass, r.cls) << what;
        EXPECT_EQ(lastEvent().carry, 0) << what;
        EXPECT_EQ(h.carryCooldown, r.raw == 33 ? 7 : 120) << what;
    }
    matchState.keeperHoldsBall = 0;
    matchState.pendingRestart = 0;
}

TEST_F(Stats, ThrowInIsLoggedAtTheBallAndRearms)
{
    MatchStatsHeader &h = matchStats.hdr;
    h.armed = 1;
    touch(16, 1, -3000.0f, 8000.0f);   // side 1 put it out
    ballObject.posX = -3000.0f;
    ballObject.posZ = 8800.0f;
    frameIn(MT_PHASE_THROW_IN);
    ASSERT_EQ(h.eventCount, 1);
    EXPECT_EQ(lastEvent().code, 19);
    EXPECT_EQ(lastEvent().x, 3000.0f);     // at the ball, signed by side 1
    EXPECT_EQ(lastEvent().z, -8800.0f);
    EXPECT_EQ(h.situation, 0);
    EXPECT_EQ(h.armed, 1);

    // While the goal line holds the restart the situation waits disarmed.
    SetUp();
    h.armed = 1;
    touch(16, 1);
    mtStatsHoldRestartSet(1);
    frameIn(MT_PHASE_CORNER);
    EXPECT_EQ(lastEvent().code, 22);
    EXPECT_EQ(h.situation, 5);
    EXPECT_EQ(h.armed, 0);
    mtStatsHoldRestartSet(0);
    frameIn(MT_PHASE_CORNER);
    EXPECT_EQ(h.situation, 0);
    EXPECT_EQ(h.armed, 1);
}

struct GoalRow {
    const char *what;
    uint8_t     scorer;
    uint8_t     ownGoal;
    uint8_t     kickOrigin;
    uint8_t     code;
    uint8_t     goals[2];    // after the goal, the scorer's team being side 0's team
};

const GoalRow s_goals[] = {
    {"a goal", 9, 0, 0, 33, {1, 0}},
    {"a header's kick origin", 9, 0, 8, 32, {1, 0}},
    {"kick origin 15", 9, 0, 15, 31, {1, 0}},
    {"an own goal of side 1", 14, 1, 0, 34, {1, 0}},
    {"a goal of side 1", 20, 0, 0, 33, {0, 1}},
};

TEST_F(Stats, GoalIsLoggedWithTheScoreAfterIt)
{
    for (const GoalRow &row : s_goals) {
        SetUp();
        MatchStatsHeader &h = matchStats.hdr;
        h.armed = 1;
        touch(row.scorer, 4);
        h.contactPending = 0;
        matchState.kickerId = row.scorer;
        matchState.ownGoal = row.ownGoal;
        matchState.kickOrigin = row.kickOrigin;
        mtGoalPresentation.assistId = MT_NO_ACTOR;
        frameIn(MT_PHASE_GOAL);
        ASSERT_EQ(h.eventCount, 1) << row.what;
        const MatchEvent &e = lastEvent();
        EXPECT_EQ(e.code, row.code) << row.what;
        EXPECT_EQ(e.team, motPlayers[row.scorer].team) << row.what;
        EXPECT_EQ(e.lineupSlot, motPlayers[row.scorer].squadSlot) << row.what;
        EXPECT_EQ(e.goals[0], row.goals[0]) << row.what;
        EXPECT_EQ(e.goals[1], row.goals[1]) << row.what;
        // The team records agree with the event.
        EXPECT_EQ(mtTeamScore(0, 0), row.goals[0]) << row.what;
        EXPECT_EQ(mtTeamScore(1, 0), row.goals[1]) << row.what;
        EXPECT_EQ(h.armed, 0) << row.what;
    }
}

TEST_F(Stats, FullLogWritesNothing)
{
    MatchStatsHeader &h = matchStats.hdr;
    h.armed = 1;
    h.situation = 1;
    h.eventCount = MT_EVENT_LOG_SIZE;
    touch(5, 1);
    static MatchStats before;
    std::memcpy(&before, &matchStats, sizeof before);
    EXPECT_EQ(mtEventWrite(), 1);
    EXPECT_EQ(std::memcmp(&before, &matchStats, sizeof matchStats), 0);
}

// Disarmed, the log drops a pending touch even while nobody is on record
// as the toucher or the log is full; armed, those keep it.
TEST_F(Stats, DisarmedLogDropsThePendingTouch)
{
    const struct {
        uint8_t  armed, toucher;
        uint16_t count;
        uint8_t  pending;
    } rows[] = {{0, MT_NO_ACTOR, 0, 0}, {0, 5, MT_EVENT_LOG_SIZE, 0}, {1, MT_NO_ACTOR, 0, 1},
                {1, 5, MT_EVENT_LOG_SIZE, 1}};
    for (const auto &r : rows) {
        SetUp();
        MatchStatsHeader &h = matchStats.hdr;
        h.situation = 1;
        touch(5, 1);
        matchState.lastTouchers[0] = r.toucher;
        h.armed = r.armed;
        h.eventCount = r.count;
        EXPECT_EQ(mtEventWrite(), 1);
        EXPECT_EQ(h.contactPending, r.pending) << int(r.armed) << " " << int(r.toucher) << " " << r.count;
    }
}

// A log still running keeps everything; a stopped one is cleared whole.
TEST_F(Stats, ClearKeepsARunningLogAndClearsAStoppedOne)
{
    MatchStatsHeader &h = matchStats.hdr;
    h.running = 1;
    h.eventCount = 3;
    matchStats.shotsBySlot[1][0] = 4;
    EXPECT_EQ(mtStatsClear(), 1);
    EXPECT_EQ(h.eventCount, 3);
    EXPECT_EQ(matchStats.shotsBySlot[1][0], 4);
    h.running = 0;
    EXPECT_EQ(mtStatsClear(), 0);
    static const MatchStats zero{};
    EXPECT_EQ(std::memcmp(&zero, &matchStats, sizeof matchStats), 0);
}

TEST_F(Stats, AddedTimeOfTheSecondHalfIsMinute218)
{
    gameSettings.currentPeriod = 1;
    mtPeriodStart();
    matchState.periodFramesLeft = 0;
    mtStatsSlotClock();
    EXPECT_EQ(matchStats.hdr.minute, 218);
    matchStats.hdr.armed = 1;
    matchStats.hdr.situation = 1;
    touch(5, 1);
    ASSERT_EQ(mtEventWrite(), 0);
    EXPECT_EQ(lastEvent().minute, 218);
}

TEST_F(Stats, ShotOnTargetByItsCrossingPoint)
{
    struct {
        float   z;
        uint8_t cls;
    } rows[] = {{938.0f, 18}, {-938.0f, 18}, {940.0f, 3}, {-940.0f, 3}};
    for (const auto &row : rows) {
        SetUp();
        MatchStatsHeader &h = matchStats.hdr;
        h.eventCount = 1;
        matchStats.log[0].eventClass = 3;
        h.trackedShot = 0;
        h.shotTrackState = 3;
        BallFields &f = matchStats.shotBall;
        f = BallFields{};
        f.state = BALL_REST;
        f.posX = 13470.0f;
        f.posY = -600.0f;
        f.posZ = row.z;
        mtEventShotFlight();
        EXPECT_EQ(h.shotTrackState, 0) << row.z;
        EXPECT_EQ(matchStats.log[0].eventClass, row.cls) << row.z;
    }
}

TEST_F(Stats, ShotIsCountedAndFollowedFromItsKick)
{
    MatchStatsHeader &h = matchStats.hdr;
    h.armed = 1;
    h.situation = 1;
    touch(9, 4, 9000.0f, 0.0f);
    motPlayers[9].motion->mirror = 0;
    matchState.kickOrigin = 2;
    ASSERT_EQ(mtEventWrite(), 0);
    EXPECT_EQ(lastEvent().code, 0);
    EXPECT_EQ(lastEvent().eventClass, 3);
    EXPECT_EQ(lastEvent().otherSlot, motPlayers[12].squadSlot);
    EXPECT_EQ(mtTeamStatRecord(motPlayers[9].team)->word[6], 1);
    EXPECT_EQ(h.shotTrackState, 2);
}

// A shoot-out kick's result is logged once and its goal counted once: the
// kick's start (result 255) arms the log, and once the goal is counted the
// result that still stands arms nothing more.
TEST_F(Stats, ShootoutKickIsLoggedAndCountedOnce)
{
    MatchStatsHeader &h = matchStats.hdr;
    h.situation = 11;
    h.shootoutLastKick = 0;   // the kick before missed
    touch(5, 4);
    mtShootout.endReady = 0;
    mtShootout.kickIndex = 2;
    mtShootout.result = 255;
    for (int f = 0; f < 6; f++) {
        if (f == 2)
            mtShootout.result = 1;
        mtEventWrite();
        mtEventSituationStep();
    }
    EXPECT_EQ(h.eventCount, 1);
    EXPECT_EQ(lastEvent().code, 30);
    EXPECT_EQ(matchStats.team[0].word[5], 1);
    EXPECT_EQ(h.shootoutState, 0);
    EXPECT_EQ(h.armed, 0);
}

// A hand-made log: event i of (team, slot), the rest zero.
struct LogRow {
    uint8_t  team, slot, code;
    uint32_t time;
};

static void logFill(std::initializer_list<LogRow> rows)
{
    int i = 0;
    for (const LogRow &r : rows) {
        MatchEvent &e = matchStats.log[i++];
        e = MatchEvent{};
        e.team = r.team;
        e.lineupSlot = r.slot;
        e.code = r.code;
        e.time = r.time;
    }
    matchStats.hdr.eventCount = uint16_t(i);
}

// The marks walk back over one player's run: a change of player or the
// start of the log moves the remembered place back past the marked events,
// an event already marked or the 31st event leaves it; event 0 is never
// marked.
TEST_F(Stats, OutcomeMarksWalkBackOverOnePlayersEvents)
{
    MatchStatsHeader &h = matchStats.hdr;
    logFill({{0, 3, 0, 0}, {1, 5, 0, 0}, {0, 7, 0, 0}, {0, 7, 0, 0}, {0, 7, 0, 0}});
    matchStats.log[4].eventClass = 3;
    mtEventOutcomeBegin();
    EXPECT_EQ(h.markState, 1);
    mtEventOutcomeMark2();
    for (int i : {2, 3, 4})
        EXPECT_EQ(matchStats.log[i].outcome, 2) << i;
    EXPECT_EQ(matchStats.log[1].outcome, 0);
    EXPECT_EQ(h.markIndex, 1);
    EXPECT_EQ(h.markState, 3);
    mtEventOutcomeMark3();   // the other side's player, then the log's start
    EXPECT_EQ(matchStats.log[1].outcome, 3);
    EXPECT_EQ(matchStats.log[1].outcomeOtherSide, 1);
    EXPECT_EQ(matchStats.log[2].outcomeOtherSide, 0);
    EXPECT_EQ(matchStats.log[0].outcome, 0);
    EXPECT_EQ(h.markIndex, 0);
    EXPECT_EQ(h.markState, 2);
    mtEventOutcomeMark1();   // nothing remembered
    EXPECT_EQ(matchStats.log[0].outcome, 0);
    EXPECT_EQ(h.markState, 0);

    // An event already marked stops the walk and the place stays.
    SetUp();
    logFill({{0, 3, 0, 0}, {0, 7, 0, 0}, {0, 7, 0, 0}, {0, 7, 0, 0}});
    matchStats.log[3].eventClass = 4;
    matchStats.log[1].outcome = 2;
    mtEventOutcomeBegin();
    mtEventOutcomeMark1();
    EXPECT_EQ(matchStats.log[3].outcome, 1);
    EXPECT_EQ(matchStats.log[2].outcome, 1);
    EXPECT_EQ(matchStats.log[1].outcome, 2);
    EXPECT_EQ(h.markIndex, 3);

    // At most 31 events; the walk that stops there leaves the place even
    // when the 32nd event would have been another player's or event 0.
    const struct {
        int run, otherUpTo;   // events 0..otherUpTo are another player's
    } runs[] = {{40, 0}, {31, 0}, {40, 9}};
    for (const auto [run, otherUpTo] : runs) {
        SetUp();
        for (int i = 0; i <= run; i++) {
            matchStats.log[i] = MatchEvent{};
            matchStats.log[i].lineupSlot = i <= otherUpTo ? 3 : 7;
        }
        matchStats.hdr.eventCount = uint16_t(run + 1);
        matchStats.log[run].eventClass = 5;
        mtEventOutcomeBegin();
        mtEventOutcomeMark1();
        EXPECT_EQ(matchStats.log[run - 30].outcome, 1) << run << " " << otherUpTo;
        EXPECT_EQ(matchStats.log[run - 31].outcome, 0) << run << " " << otherUpTo;
        EXPECT_EQ(h.markIndex, run) << run << " " << otherUpTo;
    }
}

// Attacks newest first: a pass gives the code of what followed it, the
// other side's events end an attack, an opening code is taken in and says
// whether it was a set piece, code 44 ends the scan.
TEST_F(Stats, RecentAttacksOfASide)
{
    logFill({{0, 2, 24, 10}, {0, 2, 0, 20}, {0, 4, 1, 30}, {1, 6, 8, 40}, {0, 8, 6, 50}, {0, 9, 0, 60},
             {0, 10, 33, 70}});
    MatchAttack out[4];
    for (MatchAttack &a : out)
        a.setPiece = 7;
    ASSERT_EQ(mtEventRecentAttacks(out, 0, 4), 2);
    EXPECT_EQ(out[0].code, 33);
    EXPECT_EQ(out[0].lineupSlot, 10);
    EXPECT_EQ(out[0].firstSlot, 8);
    EXPECT_EQ(out[0].players, 3);
    EXPECT_EQ(out[0].span, 20u);
    EXPECT_EQ(out[0].setPiece, 7);   // not opened by a listed code
    EXPECT_EQ(out[1].code, 8);       // code 1: the following event's
    EXPECT_EQ(out[1].lineupSlot, 4);
    EXPECT_EQ(out[1].firstSlot, 2);
    EXPECT_EQ(out[1].players, 2);
    EXPECT_EQ(out[1].span, 20u);
    EXPECT_EQ(out[1].setPiece, 1);
    EXPECT_EQ(mtEventRecentAttacks(out, 1, 4), 1);
    EXPECT_EQ(out[0].code, 8);

    logFill({{0, 2, 0, 0}, {0, 3, 44, 10}, {0, 3, 0, 15}, {0, 5, 0, 30}});
    ASSERT_EQ(mtEventRecentAttacks(out, 0, 4), 1);
    EXPECT_EQ(out[0].code, 0);   // the newest pass: nothing follows it
    EXPECT_EQ(out[0].firstSlot, 3);
    EXPECT_EQ(out[0].players, 2);
    EXPECT_EQ(out[0].setPiece, 0);
    logFill({{0, 2, 0, 0}, {1, 3, 44, 10}});
    EXPECT_EQ(mtEventRecentAttacks(out, 0, 4), 0);
}

// ---------------------------------------------------------------------------
// Check 2: grid, packing, shares, ranges, records.

TEST(StatsGrid, ColumnsRowsAndPacking)
{
    EXPECT_EQ(mtZoneColumn(-13465.0f), 0);
    EXPECT_EQ(mtZoneColumn(-20000.0f), 0);
    EXPECT_EQ(mtZoneColumn(13465.0f), 7);
    EXPECT_EQ(mtZoneColumn(0.0f), 4);
    EXPECT_EQ(mtZoneRow(8729.0f), 5);
    EXPECT_EQ(mtZoneRow(-8729.0f), 0);
    EXPECT_EQ(mtZoneRow(0.0f), 3);
    EXPECT_EQ(mtZonePack(94, 93), 2u);
    EXPECT_EQ(mtZonePack(93, 93), 1u);
    EXPECT_EQ(mtZonePack(2000, 93), 15u);
    EXPECT_EQ(mtZonePack(0, 93), 0u);
}

TEST_F(Stats, ZoneDivisorAndPackedShares)
{
    EXPECT_EQ(matchStats.hdr.zoneDivisor, 93);
    int32_t a = -1, b = -1;
    mtStatPackedSum(&a, &b, 6, 10);
    EXPECT_EQ(a, 50);
    EXPECT_EQ(b, 50);
    matchStats.team[0].zonePacked[8] = 3u << 4;   // row 1, slot 1
    matchStats.team[1].zonePacked[9] = 1u << 4;
    mtStatPackedSum(&a, &b, 1, 1);
    EXPECT_EQ(a, 75);
    EXPECT_EQ(b, 25);
    mtStatPackedSum(&a, &b, 2, 10);
    EXPECT_EQ(a, 50);
    EXPECT_EQ(mtZoneValue(0, 1, 0, 1), 3u);
    EXPECT_EQ(mtZoneValue(0, 10, 0, 1), 3u);
}

TEST_F(Stats, RangeOfASlotStillRunning)
{
    MatchStatsHeader &h = matchStats.hdr;
    for (int i = 0; i < 12; i++) {
        matchStats.log[i] = MatchEvent{};
        matchStats.log[i].team = 0;
        matchStats.log[i].eventClass = 3;
    }
    h.eventCount = 12;
    h.slot = 3;                 // minutes 45-59: slots 0-2 ended
    h.slotEnd[0] = 2;
    h.slotEnd[1] = 4;
    h.slotEnd[2] = 7;
    EXPECT_EQ(mtStatQueryA(0, 0, 3), 5);     // from the end of slot 2 to the count
    EXPECT_EQ(mtStatQueryA(0, 1 << 16, 2), 3);
    EXPECT_EQ(mtStatQueryA(0, 2 << 16, 8), 7);
    EXPECT_EQ(mtStatQueryA(0, 3 << 16, 10), 12);
    EXPECT_EQ(mtStatQueryA(0, 4 << 16, 5), 0);   // not begun
    // One identifier asked over two ranges: the cached count of the first
    // range is not the second's.
    EXPECT_EQ(mtStatQueryA(0, 5 << 16, 2), 3);
    EXPECT_EQ(mtStatQueryA(0, 5 << 16, 10), 12);
    EXPECT_EQ(mtStatQueryA(1, 0, 10), 0);
}

TEST_F(Stats, PlayerRecordByKey)
{
    uint8_t key = matchStats.player[0][3].key;
    EXPECT_EQ(mtPlayerStatRecord(0, key), &matchStats.player[0][3]);
    int missing = -1;
    for (int k = 0; k < 32 && missing < 0; k++)
        if (!mtPlayerStatRecord(1, k))
            missing = k;
    ASSERT_GE(missing, 0);
    EXPECT_EQ(mtPlayerStatByte1(1, missing), 255);
    EXPECT_EQ(mtPlayerMinuteOffSet(1, missing, 3), 1);
    EXPECT_EQ(mtPlayerPositionMinutes(1, missing, 2), 0);
    gameSettings.matchType = 5;
    EXPECT_EQ(mtPlayerStatRecord(1, missing), &matchStats.spare);
    gameSettings.matchType = 0;
}

// ---------------------------------------------------------------------------
// Check 3: every query, cached, equals a recount of the same log.

struct EntryPoint {
    bool side;
    int  table, base, last;      // handler entries base..last of the table
    uint16_t (*sideFn)(int32_t, int32_t, int32_t);
    uint16_t (*playerFn)(int32_t, int32_t, int32_t, int32_t, int32_t);
};

const EntryPoint s_entries[] = {
    {true, 1, 13, 18, mtStatQueryA, nullptr},
    {false, 1, 19, 25, nullptr, mtStatQueryPlayerA},
    {false, 1, 26, 32, nullptr, mtStatQueryPair},
    {true, 1, 33, 36, mtStatQueryB, nullptr},
    {true, 1, 37, 38, mtStatQueryC, nullptr},
    {false, 1, 39, 42, nullptr, mtStatQueryPlayerB},
    {false, 1, 43, 44, nullptr, mtStatQueryPlayerC},
    {true, 1, 45, 48, mtStatQueryD, nullptr},
    {false, 2, 0, 4, nullptr, mtStatQueryPlayerD},
    {true, 2, 5, 7, mtStatQueryE, nullptr},
    {false, 3, 0, 4, nullptr, mtStatQueryPlayerE},
    {false, 3, 5, 10, nullptr, mtStatQueryPlayerF},
    {false, 3, 11, 13, nullptr, mtStatQueryPlayerG},
    {false, 3, 14, 26, nullptr, mtStatQueryPlayerH},
};

// A log that exercises every handler: runs of one player, passes followed
// by shots in front of goal, saves after shots, restarts, cards.
std::vector<MatchEvent> scriptedLog()
{
    static const uint8_t codes[] = {0, 1, 24, 25, 26, 27, 8, 10, 31, 32, 33, 34, 37, 38, 39, 43, 29, 1, 0};
    static const uint8_t classes[] = {1, 2, 13, 13, 3, 18, 4, 19, 5, 20, 11, 9, 14, 16, 15, 0, 2, 12, 1, 21};
    std::vector<MatchEvent> log;
    uint32_t r = 12345;
    for (int i = 0; i < 90; i++) {
        r = r * 1103515245u + 12345u;
        MatchEvent e{};
        e.time = static_cast<uint32_t>(i * 30);
        e.team = static_cast<uint8_t>((r >> 16) % 3 == 0 ? 1 : 0);
        e.lineupSlot = static_cast<uint8_t>((r >> 8) % 3);
        e.code = codes[(r >> 12) % sizeof codes];
        e.eventClass = classes[(r >> 20) % sizeof classes];
        e.x = static_cast<float>(static_cast<int>((r >> 4) % 27000) - 13500);
        e.z = static_cast<float>(static_cast<int>((r >> 6) % 17000) - 8500);
        e.otherSlot = static_cast<uint8_t>((r >> 24) % 4 == 3 ? 255 : (r >> 24) % 3);
        e.carry = static_cast<uint8_t>((r >> 27) % 4);
        log.push_back(e);
    }
    return log;
}

// The log's first n events, with a slot ended every 11 events.
void logUpTo(const std::vector<MatchEvent> &log, int n)
{
    MatchStatsHeader &h = matchStats.hdr;
    for (int i = h.eventCount; i < n; i++)
        matchStats.log[i] = log[i];
    h.eventCount = static_cast<uint16_t>(n);
    int slot = n / 11 < 7 ? n / 11 : 7;
    for (int s = h.slot; s < slot; s++)
        h.slotEnd[s] = static_cast<uint16_t>(11 * (s + 1));
    h.slot = static_cast<uint8_t>(slot);
}

TEST_F(Stats, CachedQueriesEqualARecountAtEveryEvent)
{
    const std::vector<MatchEvent> log = scriptedLog();
    for (int k = 0; k < 3; k++)
        matchStats.player[0][k].goalsBySlot[k] = static_cast<uint8_t>(k + 1);
    for (int k = 0; k < 3; k++)
        matchStats.player[1][k].key = static_cast<uint8_t>(k);
    int compared = 0;
    for (const EntryPoint &ep : s_entries)
        for (int entry = ep.base; entry <= ep.last; entry++)
            for (int range = 0; range <= 10; range++)
                for (int team = 0; team < 2; team++)
                    for (int slot = 0; slot < (ep.side ? 1 : 3); slot++)
                        for (int pass = 0; pass < 2; pass++) {
                            // Pass 0 warms the cache as the log grows; pass 1
                            // runs after a reset of the counts and the log.
                            if (pass == 0) {
                                matchStats.hdr.eventCount = 0;
                                matchStats.hdr.slot = 0;
                                mtStatCachesClear();
                            } else {
                                mtStatsGoalsReset();
                                matchStats.hdr.slot = 0;
                            }
                            int32_t id = (ep.side ? (entry % 9) << 16 : 7 << 24) | (entry - ep.base);
                            for (int n = 0; n <= static_cast<int>(log.size()); n++) {
                                logUpTo(log, n);
                                uint16_t want = mtStatCountUncached(ep.table, entry, team, ep.side ? 255 : slot, range);
                                uint16_t got = ep.side ? ep.sideFn(team, id, range)
                                                       : ep.playerFn(team, slot, id, range, 1);
                                ASSERT_EQ(got, want) << "table " << ep.table << " entry " << entry << " range "
                                                     << range << " team " << team << " slot " << slot << " events "
                                                     << n << " pass " << pass;
                                compared++;
                            }
                        }
    EXPECT_GT(compared, 100000);
}

// Every ordered pair of side (or player) entry points asked in a row with
// the same index and range, over both teams (or three slots of team 0, the
// second asked with and without storing): each answers its own handler's
// count whatever the first stored, and the first's cached count still holds
// after.  Returns how many pairs' handlers differ on the log.
int pairsKeepTheirCounts(bool side)
{
    int differed = 0;
    for (const EntryPoint &a : s_entries)
        for (const EntryPoint &b : s_entries) {
            if (a.side != side || b.side != side || &a == &b)
                continue;
            for (int q = 0; q <= a.last - a.base && q <= b.last - b.base; q++)
                for (int range : {10, 3})
                    for (int who = 0; who < (side ? 2 : 3); who++)
                        for (int store = side ? 1 : 0; store < 2; store++) {
                            const int team = side ? who : 0, slot = side ? 255 : who;
                            auto ask = [&](const EntryPoint &e, int s) {
                                return side ? e.sideFn(team, q, range) : e.playerFn(team, slot, q, range, s);
                            };
                            mtStatCachesClear();
                            uint16_t wantA = mtStatCountUncached(a.table, a.base + q, team, slot, range);
                            uint16_t wantB = mtStatCountUncached(b.table, b.base + q, team, slot, range);
                            differed += wantA != wantB ? 1 : 0;
                            EXPECT_EQ(ask(a, 1), wantA);
                            EXPECT_EQ(ask(b, store), wantB)
                                << "after table " << a.table << " entry " << a.base + q << ": table " << b.table
                                << " entry " << b.base + q << " range " << range << " team " << team << " slot "
                                << slot;
                            EXPECT_EQ(ask(a, 0), wantA);
                            if (::testing::Test::HasFailure())
                                return differed;
                        }
        }
    return differed;
}

// One player asked through two entry points with the same index, range and
// slot: each answer is its own handler's count, whatever the other stored
// in the side's one player list.
TEST_F(Stats, PlayerQueriesOfTwoEntryPointsKeepTheirOwnCounts)
{
    // A foul without a card: one foul, no caution, no booking.
    matchStats.log[0] = MatchEvent{};
    matchStats.log[0].lineupSlot = 4;
    matchStats.log[0].code = 40;
    matchStats.hdr.eventCount = 1;
    matchStats.hdr.slot = 0;
    mtStatCachesClear();
    EXPECT_EQ(mtStatQueryPlayerB(0, 4, 0, 10, 1), 1);
    EXPECT_EQ(mtStatQueryPlayerC(0, 4, 0, 10, 1), 0);
    EXPECT_EQ(mtStatQueryPlayerC(0, 4, 1, 10, 1), 0);
    EXPECT_EQ(mtStatQueryPlayerB(0, 4, 0, 10, 0), 1);

    // Every ordered pair of player entry points on the scripted log.
    const std::vector<MatchEvent> log = scriptedLog();
    for (int k = 0; k < 3; k++)
        matchStats.player[0][k].goalsBySlot[k] = static_cast<uint8_t>(k + 1);
    matchStats.hdr.eventCount = 0;
    matchStats.hdr.slot = 0;
    logUpTo(log, static_cast<int>(log.size()));
    EXPECT_GT(pairsKeepTheirCounts(false), 50);
}

// A side asked through two side entry points with the same index and list:
// each answer is its own handler's count, whatever the other stored in the
// list (the match report's summary asks entries D, E and B with index 0 in a
// row).  Both orders, every index the two share, the whole match and a slot.
TEST_F(Stats, SideQueriesOfTwoEntryPointsKeepTheirOwnCounts)
{
    const std::vector<MatchEvent> log = scriptedLog();
    matchStats.hdr.eventCount = 0;
    matchStats.hdr.slot = 0;
    logUpTo(log, static_cast<int>(log.size()));
    EXPECT_GT(pairsKeepTheirCounts(true), 10);
}

// A repeated player query still starts from its cached count (an event
// changed under the cache is not counted again), and a caller's own
// category in bits 24-31 keeps its query separate from the same one without.
TEST_F(Stats, PlayerQueryCacheHitsOnlyItsOwnQuery)
{
    matchStats.log[0] = MatchEvent{};
    matchStats.log[0].lineupSlot = 4;
    matchStats.log[0].code = 40;
    matchStats.hdr.eventCount = 1;
    matchStats.hdr.slot = 0;
    mtStatCachesClear();
    EXPECT_EQ(mtStatQueryPlayerC(0, 4, 0, 10, 1), 0);
    matchStats.log[0].code = 38;    // behind the cached end
    EXPECT_EQ(mtStatQueryPlayerC(0, 4, 0, 10, 0), 0);
    EXPECT_EQ(mtStatQueryPlayerC(0, 4, 5 << 24, 10, 1), 1);
    matchStats.log[0].code = 40;
    EXPECT_EQ(mtStatQueryPlayerC(0, 4, 5 << 24, 10, 0), 1);
}

// The peeks of the readers beside the match: the same counts as the
// queries, and not a byte of the records changed by asking.
TEST_F(Stats, PeeksAnswerAsTheQueriesAndChangeNothing)
{
    const std::vector<MatchEvent> log = scriptedLog();
    for (int k = 0; k < 3; k++)
        matchStats.player[1][k].key = static_cast<uint8_t>(k);
    logUpTo(log, static_cast<int>(log.size()));
    static MatchStats before;
    for (int range = 0; range <= 10; range++)
        for (int team = 0; team < 2; team++) {
            for (int id = 0; id <= 5; id++) {
                before = matchStats;
                uint16_t peek = mtStatPeekA(team, id, range);
                ASSERT_EQ(std::memcmp(&before, &matchStats, sizeof before), 0) << "side " << id;
                EXPECT_EQ(peek, mtStatQueryA(team, id, range)) << "side " << id << " range " << range;
            }
            for (int list = 0; list <= 6; list++)
                for (int slot = 0; slot < 3; slot++) {
                    before = matchStats;
                    uint16_t peek = mtStatPeekPair(team, slot, list, range);
                    ASSERT_EQ(std::memcmp(&before, &matchStats, sizeof before), 0) << "list " << list;
                    EXPECT_EQ(peek, mtStatQueryPair(team, slot, list, range, 1)) << "list " << list;
                }
        }
}

// What the handlers count, on a log made by hand: the front-of-goal test of
// a pass (x 9241 on, z 6440 off, mirrored for the other side's follower),
// the follower by another player of the side, the save after the nearest
// shot, the runs, the halves' slots and the goals and assists per slot.
TEST_F(Stats, HandlersCountTheirEventsOnAHandMadeLog)
{
    struct Ev {
        uint8_t team, slot, cls, code;
        float   x, z;
    };
    const Ev evs[] = {
        {0, 1, 2, 0, 0, 0},          // 0 pass; its follower in front of goal
        {0, 2, 3, 1, 9241, 6439},    // 1 shot
        {1, 0, 11, 0, 0, 0},         // 2 the other side's save after slot 2's shot
        {0, 1, 2, 0, 0, 0},          // 3 pass; follower short of the area
        {0, 2, 3, 0, 9240, 0},       // 4 shot
        {0, 1, 2, 0, 0, 0},          // 5 pass; follower on the width line
        {0, 3, 18, 1, 9500, 6440},   // 6 shot on target
        {0, 1, 2, 0, 0, 0},          // 7 pass; the other side's follower in front
        {1, 4, 9, 8, -9241, -6439},  // 8
        {0, 5, 13, 0, 0, 0},         // 9 slot 5's runs: 13 13 1 13
        {0, 5, 13, 0, 0, 0},         // 10
        {0, 5, 1, 0, 0, 0},          // 11
        {0, 5, 13, 0, 0, 0},         // 12
        {1, 0, 1, 0, 0, 0},          // 13
        {0, 2, 4, 1, 0, 0},          // 14 shot
        {0, 2, 20, 0, 0, 0},         // 15 shot
        {0, 6, 0, 24, 0, 0},         // 16 set pieces of slot 6: codes 24, 25, 26
        {0, 6, 0, 25, 0, 0},         // 17
        {0, 6, 0, 26, 0, 0},         // 18
    };
    MatchStatsHeader &h = matchStats.hdr;
    int n = 0;
    for (const Ev &v : evs) {
        MatchEvent e{};
        e.team = v.team;
        e.lineupSlot = v.slot;
        e.eventClass = v.cls;
        e.code = v.code;
        e.x = v.x;
        e.z = v.z;
        e.otherSlot = 255;
        matchStats.log[n++] = e;
    }
    h.eventCount = static_cast<uint16_t>(n);
    const uint16_t ends[] = {2, 4, 6, 10, 14, 15};
    for (int s = 0; s < 6; s++)
        h.slotEnd[s] = ends[s];
    h.slot = 6;
    mtStatCachesClear();
    MatchPlayerStats *st = mtPlayerStatRecord(0, 1);
    ASSERT_NE(st, nullptr);
    std::memset(st->goalsBySlot, 0, sizeof st->goalsBySlot);
    std::memset(st->assistsBySlot, 0, sizeof st->assistsBySlot);
    st->goalsBySlot[0] = 2;
    st->assistsBySlot[3] = 1;

    struct Ask {
        const char *what;
        uint16_t (*side)(int32_t, int32_t, int32_t);
        uint16_t (*player)(int32_t, int32_t, int32_t, int32_t, int32_t);
        int32_t  team, slot, id, range;
        uint16_t want;
    };
    const Ask asks[] = {
        {"shots, whole match", mtStatQueryA, nullptr, 0, 0, 0, 10, 5},
        {"shots, first half", mtStatQueryA, nullptr, 0, 0, 1 << 16, 8, 2},
        {"shots, second half", mtStatQueryA, nullptr, 0, 0, 2 << 16, 9, 2},
        {"the other side's saves", mtStatQueryA, nullptr, 0, 0, 1, 10, 1},
        {"saves after slot 2's shot", nullptr, mtStatQueryPlayerA, 0, 2, 2, 10, 1},
        {"saves after slot 1's shot", nullptr, mtStatQueryPlayerA, 0, 1, 2, 10, 0},
        {"passes followed in front of goal", nullptr, mtStatQueryPlayerG, 0, 1, 1, 10, 2},
        {"passes followed by a team-mate", nullptr, mtStatQueryPlayerG, 0, 1, 2, 10, 3},
        {"runs of carries", nullptr, mtStatQueryPlayerF, 0, 5, 0, 10, 2},
        {"runs of events", nullptr, mtStatQueryPlayerF, 0, 5, 1, 10, 1},
        {"goals by slot", nullptr, mtStatQueryPair, 0, 1, 0, 10, 2},
        {"assists by slot", nullptr, mtStatQueryPair, 0, 1, 6, 10, 1},
        {"assists of the first half", nullptr, mtStatQueryPair, 0, 1, 6, 8, 0},
        {"codes 24-25 of the side", mtStatQueryD, nullptr, 0, 0, 0, 10, 2},
        {"code 24 of the side", mtStatQueryD, nullptr, 0, 0, 1, 10, 1},
        {"codes 26-27 of the side", mtStatQueryE, nullptr, 0, 0, 0, 10, 1},
        {"codes 24-25 of slot 6", nullptr, mtStatQueryPlayerD, 0, 6, 0, 10, 2},
        // The player entry points share one cache list and compare the
        // whole identifier: callers tell them apart by a category.
        {"codes 26-27 of slot 6", nullptr, mtStatQueryPlayerE, 0, 6, 1 << 24, 10, 1},
    };
    for (const Ask &a : asks) {
        uint16_t got = a.side ? a.side(a.team, a.id, a.range) : a.player(a.team, a.slot, a.id, a.range, 1);
        EXPECT_EQ(got, a.want) << a.what;
    }
}

// ---------------------------------------------------------------------------
// Check 4: live counts against the recount; period ends in a row.

TEST_F(Stats, RecountEqualsTheLiveCounts)
{
    MatchStatsHeader &h = matchStats.hdr;
    auto kickOff = [&]() {
        frameIn(MT_PHASE_KICKOFF);
        frameIn(MT_PHASE_IN_PLAY);
    };
    auto goal = [&](uint8_t scorer, uint8_t own) {
        kickOff();
        touch(scorer, 4);
        matchState.kickerId = scorer;
        matchState.ownGoal = own;
        matchState.kickOrigin = 0;
        mtGoalPresentation.assistId = MT_NO_ACTOR;
        frameIn(MT_PHASE_GOAL);
    };
    auto card = [&](uint8_t offender, uint8_t kind, uint8_t cautions) {
        frameIn(MT_PHASE_FREE_KICK);
        frameIn(MT_PHASE_IN_PLAY);
        touch(offender, 1);
        matchState.kickerId = offender;
        matchState.foulKind = kind;
        mtPlayerRecordOf(&motPlayers[offender])->cautions = cautions;
        frameIn(MT_PHASE_FOUL);
    };
    h.lastPhase = 255;
    goal(9, 0);       // side 0 scores
    goal(14, 1);      // side 1 puts it in its own goal: side 0's
    goal(20, 0);      // side 1 scores
    card(5, 4, 0);    // straight sending-off
    card(16, 3, 1);   // a caution
    card(6, 3, 2);    // a second caution: sent off
    ASSERT_EQ(mtTeamScore(0, 0), 2);
    ASSERT_EQ(mtTeamScore(1, 0), 1);
    int team0 = motPlayers[5].team, team1 = motPlayers[16].team;
    EXPECT_EQ(matchStats.team[team0].word[14], 2);
    EXPECT_EQ(matchStats.team[team0].word[13], 1);
    EXPECT_EQ(matchStats.team[team1].word[13], 1);
    EXPECT_EQ(matchStats.team[team1].word[14], 0);
    EXPECT_NE(mtPlayerStatOf(5)->minuteOff, 255);

    MatchTeamRecord live[2];
    std::memcpy(live, matchStats.team, sizeof live);
    mtStatsRecount();
    for (int t = 0; t < 2; t++)
        for (int w : {0, 13, 14})
            EXPECT_EQ(matchStats.team[t].word[w], live[t].word[w]) << "team " << t << " word " << w;
    EXPECT_EQ(mtGoalInfo(0, 2) & 0xffffffffu, 2u);        // 2-0 after side 0's second goal
    EXPECT_EQ((mtGoalInfo(0, 2) >> 56) & 0xff, 1u);       // the own goal
    EXPECT_EQ((mtGoalInfo(1, 2) >> 32) & 0xff, 255u);     // side 1 has one goal
}

TEST_F(Stats, PeriodEndsInARowStayInsideTheSlots)
{
    MatchStatsHeader &h = matchStats.hdr;
    // The slot each period ends in (the clock stops at its end minute); the
    // shoot-out's period end follows the end of extra time.
    matchState.clockStopped = 1;
    const uint8_t lastSlot[4] = {2, 5, 6, 7};
    const uint8_t after[5] = {3, 6, 7, 8, 8};
    for (uint8_t p = 0; p <= 4; p++) {
        gameSettings.currentPeriod = p;
        h.lastPhase = MT_PHASE_IN_PLAY;
        if (p < 4)
            h.slot = lastSlot[p];
        h.eventCount = static_cast<uint16_t>(10 * (p + 1));
        frameIn(MT_PHASE_PERIOD_END);
        EXPECT_EQ(h.slot, after[p]) << "period " << int(p);
        EXPECT_LE(mtStatsHeaderByte8(), 7) << "period " << int(p);
        EXPECT_EQ(h.situation, 0);
        frameIn(MT_PHASE_IN_PLAY);
    }
    EXPECT_EQ(h.slotEnd[7], 40);
    int32_t a, b;
    mtStatPackedSum(&a, &b, 6, 10);
    EXPECT_EQ(a + b, 100);
}

// Half time goes from the period end to the highlights and back into the
// period end: the period is counted once, so the sides' objects exchange
// their record references once and only the half's last slot is closed.
TEST_F(Stats, HalfTimeHighlightsDoNotEndThePeriodAgain)
{
    MatchStatsHeader &h = matchStats.hdr;
    matchState.clockStopped = 1;
    gameSettings.currentPeriod = 0;
    h.slot = 2;
    h.eventCount = 12;
    uint8_t before[MOT_ACTOR_COUNT];
    std::memcpy(before, matchStats.statRef, sizeof before);
    ASSERT_NE(before[1], before[12]);

    frameIn(MT_PHASE_PERIOD_END);
    frameIn(MT_PHASE_HIGHLIGHTS);
    h.eventCount = 13;
    frameIn(MT_PHASE_PERIOD_END);
    EXPECT_EQ(h.situation, 0);
    EXPECT_EQ(h.slot, 3);
    EXPECT_EQ(h.slotEnd[2], 12);
    EXPECT_EQ(h.slotEnd[3], 0);
    for (uint8_t id = 1; id <= MOT_SIDE0_LAST; id++) {
        EXPECT_EQ(matchStats.statRef[id], before[id + 11]) << int(id);
        EXPECT_EQ(matchStats.statRef[id + 11], before[id]) << int(id + 11);
    }

    // The next period's end is counted again.
    frameIn(MT_PHASE_IN_PLAY);
    gameSettings.currentPeriod = 1;
    h.slot = 5;
    frameIn(MT_PHASE_PERIOD_END);
    EXPECT_EQ(h.slot, 6);
    EXPECT_EQ(matchStats.statRef[1], before[1]);
    EXPECT_EQ(matchStats.statRef[12], before[12]);

    // A match set up again while the statistics run (the record is kept)
    // counts its first period's end.
    ASSERT_EQ(h.running, 1);
    frameIn(MT_PHASE_IN_PLAY);
    gameSettings.currentPeriod = 0;
    h.periodClosed = 1;
    mtStatsStart();
    h.slot = 2;
    frameIn(MT_PHASE_PERIOD_END);
    EXPECT_EQ(h.slot, 3);
}

}  // namespace

// The substitution scene's set-up credits every player on the pitch with
// his minutes since the last credit, before the line-up changes: the player
// going off keeps the minutes he played, the one coming on starts from here.
TEST_F(Stats, SubstitutionSceneCreditsTheMinutesPlayed)
{
    MatchStatsHeader &h = matchStats.hdr;
    h.minute = 30;
    h.minuteCredited = 10;
    const uint8_t ids[] = {1, 6, 17};
    uint8_t before[3];
    int cls[3];
    for (int i = 0; i < 3; i++) {
        cls[i] = dbPositionClass(motPlayers[ids[i]].outfield);
        ASSERT_GE(cls[i], 0);
        ASSERT_NE(mtPlayerStatOf(ids[i]), nullptr);
        before[i] = mtPlayerStatOf(ids[i])->minutesByPositionClass[cls[i]];
    }
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_SUBSTITUTION);
    mtPhaseSet(MT_LEVEL_STEP, 0);
    mtPhaseSubstitution();
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(mtPlayerStatOf(ids[i])->minutesByPositionClass[cls[i]], before[i] + 20) << int(ids[i]);
    EXPECT_EQ(h.minuteCredited, 30);
}

// A substitution changes one object's line-up slot: the record of the player
// who went off is closed at the minute, the incoming player takes the team's
// first free record with the outgoing one's counters (cleared), and every
// other object keeps the record it had.  With all 18 records in use the
// object stays on the closed record.
TEST_F(Stats, LineupUpdateGivesTheIncomingPlayerTheFirstFreeRecord)
{
    MatchStatsHeader &h = matchStats.hdr;
    h.minute = 60;
    const uint8_t id = 6, incoming = 15;
    const int team = motPlayers[id].team & 1;
    MatchPlayerStats *out = mtPlayerStatOf(id);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(mtPlayerStatRecord(team, incoming), nullptr);
    const uint8_t counters = out->counterRef, busy = out->busyRef;
    ASSERT_LT(counters, MOT_ACTOR_COUNT);
    ASSERT_LT(busy, MOT_ACTOR_COUNT);
    matchStats.counters[counters].zone[7] = 40;
    matchStats.busy[busy] = 9;
    int firstFree = -1;
    for (int i = MT_STAT_PLAYERS - 1; i >= 0; i--)
        if (matchStats.player[team][i].key == MT_STAT_NO_RECORD)
            firstFree = i;
    ASSERT_GE(firstFree, 0);
    MatchPlayerStats *before[MOT_ACTOR_COUNT];
    for (uint8_t a = 1; a < MOT_ACTOR_COUNT; a++)
        before[a] = mtPlayerStatOf(a);

    motPlayers[id].squadSlot = incoming;
    mtStatsLineupChangedSet(1);
    mtStatsLineupUpdate();

    EXPECT_EQ(h.lineupChanged, 0);
    EXPECT_EQ(out->minuteOff, 60);
    for (uint8_t a = 1; a < MOT_ACTOR_COUNT; a++) {
        if (a != id) {
            EXPECT_EQ(mtPlayerStatOf(a), before[a]) << int(a);
        }
    }
    MatchPlayerStats *in = &matchStats.player[team][firstFree];
    EXPECT_EQ(mtPlayerStatOf(id), in);
    EXPECT_EQ(mtPlayerStatRecord(team, incoming), in);
    EXPECT_EQ(in->minuteOn, 60);
    EXPECT_EQ(in->minuteOff, 255);
    EXPECT_EQ(in->positionLine, dbPositionLine(motPlayers[id].outfield));
    EXPECT_EQ(in->keeper, in->positionLine == 0 ? 1 : 0);
    EXPECT_EQ(in->counterRef, counters);
    EXPECT_EQ(in->busyRef, busy);
    EXPECT_EQ(matchStats.counters[counters].zone[7], 0);
    EXPECT_EQ(matchStats.busy[busy], 0u);
    EXPECT_EQ(out->counterRef, MT_STAT_NO_RECORD);

    // Every record in use: the next incoming player has none of his own.
    for (int i = 0; i < MT_STAT_PLAYERS; i++)
        if (matchStats.player[team][i].key == MT_STAT_NO_RECORD)
            matchStats.player[team][i].key = static_cast<uint8_t>(20 + i % 12);
    const uint8_t other = 7;
    ASSERT_EQ(motPlayers[other].team & 1, team);
    MatchPlayerStats *held = mtPlayerStatOf(other);
    ASSERT_NE(held, nullptr);
    h.minute = 70;
    motPlayers[other].squadSlot = 16;
    mtStatsLineupUpdate();
    EXPECT_EQ(mtPlayerStatOf(other), held);
    EXPECT_EQ(held->minuteOff, 70);
    EXPECT_EQ(mtPlayerStatOf(id), in);
    EXPECT_EQ(in->minuteOff, 255);
}

// The side's order is rebuilt after a substitution, so a player who stays
// on can move to another object: the player going off on object b (key kb)
// is replaced while the player of object a (key ka) moves to b and the one
// coming on takes a.  Each player keeps one record: ka's stays open with
// his counters and object b now fills it; only kb's is closed, and the
// incoming player's fresh record takes over kb's counters.
TEST_F(Stats, PlayerMovedToAnotherObjectKeepsHisOneRecord)
{
    MatchStatsHeader &h = matchStats.hdr;
    h.minute = 68;
    const uint8_t a = 9, b = 10, incoming = 18;
    const int team = motPlayers[a].team & 1;
    ASSERT_EQ(motPlayers[b].team & 1, team);
    const uint8_t ka = motPlayers[a].squadSlot, kb = motPlayers[b].squadSlot;
    MatchPlayerStats *stays = mtPlayerStatOf(a), *leaves = mtPlayerStatOf(b);
    ASSERT_NE(stays, nullptr);
    ASSERT_NE(leaves, nullptr);
    ASSERT_EQ(mtPlayerStatRecord(team, incoming), nullptr);
    const uint8_t staysCounters = stays->counterRef, leavesCounters = leaves->counterRef;
    matchStats.counters[staysCounters].zone[3] = 21;
    matchStats.counters[leavesCounters].zone[3] = 33;

    motPlayers[a].squadSlot = incoming;
    motPlayers[b].squadSlot = ka;
    mtStatsLineupChangedSet(1);
    mtStatsLineupUpdate();

    EXPECT_EQ(mtPlayerStatOf(b), stays);
    EXPECT_EQ(stays->minuteOff, 255);
    EXPECT_EQ(stays->counterRef, staysCounters);
    EXPECT_EQ(matchStats.counters[staysCounters].zone[3], 21);
    EXPECT_EQ(leaves->key, kb);
    EXPECT_EQ(leaves->minuteOff, 68);
    EXPECT_EQ(leaves->counterRef, MT_STAT_NO_RECORD);
    MatchPlayerStats *in = mtPlayerStatOf(a);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->key, incoming);
    EXPECT_EQ(in->minuteOn, 68);
    EXPECT_EQ(in->counterRef, leavesCounters);
    EXPECT_EQ(matchStats.counters[leavesCounters].zone[3], 0);
    int records[2] = {0, 0};
    for (const MatchPlayerStats &r : matchStats.player[team]) {
        records[0] += r.key == ka;
        records[1] += r.key == incoming;
    }
    EXPECT_EQ(records[0], 1);
    EXPECT_EQ(records[1], 1);
    // The minutes credit of the substitution scene finds the same records.
    mtStatsCreditMinutes();
    EXPECT_EQ(mtPlayerStatOf(b), stays);
    EXPECT_EQ(mtPlayerStatOf(a), in);
}

// The same move with all 18 records of the side in use: the player who
// stays keeps his open record on his new object (the keeper's object here,
// so every object is looked at), and the one coming on, who has no record
// of his own, is left on the closed record of the player going off rather
// than sharing the open one.
TEST_F(Stats, PlayerMovedWithEveryRecordInUseLeavesTheIncomingOnTheClosedRecord)
{
    MatchStatsHeader &h = matchStats.hdr;
    h.minute = 68;
    const uint8_t a = 2, b = 1, incoming = 18;
    const int team = motPlayers[a].team & 1;
    ASSERT_EQ(motPlayers[b].team & 1, team);
    const uint8_t ka = motPlayers[a].squadSlot;
    MatchPlayerStats *stays = mtPlayerStatOf(a), *leaves = mtPlayerStatOf(b);
    ASSERT_NE(stays, nullptr);
    ASSERT_NE(leaves, nullptr);
    ASSERT_NE(stays, leaves);
    for (int i = 0; i < MT_STAT_PLAYERS; i++)
        if (matchStats.player[team][i].key == MT_STAT_NO_RECORD)
            matchStats.player[team][i].key = static_cast<uint8_t>(20 + i % 12);
    ASSERT_EQ(mtPlayerStatRecord(team, incoming), nullptr);

    motPlayers[a].squadSlot = incoming;
    motPlayers[b].squadSlot = ka;
    mtStatsLineupChangedSet(1);
    mtStatsLineupUpdate();

    EXPECT_EQ(mtPlayerStatOf(b), stays);
    EXPECT_EQ(stays->minuteOff, 255);
    EXPECT_EQ(leaves->minuteOff, 68);
    EXPECT_EQ(mtPlayerStatOf(a), leaves);
}

// A credit in added time drops the +128 mark of the minute: the player gets
// the minutes up to the period's end minute, and the next credit counts on
// from there.
TEST_F(Stats, MinutesCreditedInAddedTimeDropTheMark)
{
    MatchStatsHeader &h = matchStats.hdr;
    const uint8_t id = 6;
    const int cls = dbPositionClass(motPlayers[id].outfield);
    ASSERT_GE(cls, 0);
    MatchPlayerStats *r = mtPlayerStatOf(id);
    ASSERT_NE(r, nullptr);
    const int before = r->minutesByPositionClass[cls];
    h.minuteCredited = 40;
    h.minute = 45 + 128;
    mtStatsCreditMinutes();
    EXPECT_EQ(h.minuteCredited, 45);
    EXPECT_EQ(r->minutesByPositionClass[cls], before + 5);
    h.minute = 60;
    mtStatsCreditMinutes();
    EXPECT_EQ(h.minuteCredited, 60);
    EXPECT_EQ(r->minutesByPositionClass[cls], before + 20);
}

// ---------------------------------------------------------------------------
// In play: one player sampled a frame, the ball's zone, the carrier's run.

// The frame count picks the player (1 + count mod 22, before the count
// grows); his position, signed by his side, gives the zone; the step from
// his last sample is measured in metres and counted with the ball only
// while he owns it; a busy action state counts in his busy counter.
TEST_F(Stats, InPlayFrameSamplesOnePlayerInTurn)
{
    MatchStatsHeader &h = matchStats.hdr;
    struct Case {
        const char *what;
        uint8_t     id;
        uint8_t     actState;
        bool        owns;
        float       x, z;          // where he stands now
        uint8_t     zone;          // of the side-signed position
        uint32_t    busy;
    };
    // The last sample is 768 and 1024 short of the position: 5 m away.
    const Case cases[] = {
        {"side 0 in a slide, owning the ball", 5, ACT_ST_SLIDE, true, 10000.0f, -8000.0f, 0 * 8 + 6, 1},
        {"side 1 running", 15, ACT_ST_RUN_TO_TARGET, false, 10000.0f, -8000.0f, 5 * 8 + 1, 0},
        {"side 1 knocked over", 16, ACT_ST_KNOCKED, false, -13465.0f, 8729.0f, 0 * 8 + 7, 1},
        {"a keeper landing", 12, ACT_ST_GK_LAND, false, 0.0f, 0.0f, 3 * 8 + 4, 1},
        {"a keeper recovering", 1, ACT_ST_GK_RECOVER, true, 0.0f, 0.0f, 3 * 8 + 4, 0},
        {"a keeper running out", 1, ACT_ST_GK_RUN_OUT, false, 0.0f, 0.0f, 3 * 8 + 4, 1},
        {"a reaction save", 1, ACT_ST_GK_REACTION_SAVE, false, 0.0f, 0.0f, 3 * 8 + 4, 1},
        {"a tackled player", 2, ACT_ST_TACKLED, false, 0.0f, 0.0f, 3 * 8 + 4, 1},
        {"a slide at the chaser", 3, ACT_ST_SLIDE_AT_CHASER, false, 0.0f, 0.0f, 3 * 8 + 4, 1},
        {"a sliding reach", 4, ACT_ST_SLIDE_REACH, false, 0.0f, 0.0f, 3 * 8 + 4, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PlayerObject &p = motPlayers[c.id];
        MatchPlayerStats *r = mtPlayerStatOf(c.id);
        ASSERT_NE(r, nullptr);
        ASSERT_LT(r->counterRef, MOT_ACTOR_COUNT);
        ASSERT_LT(r->busyRef, MOT_ACTOR_COUNT);
        MatchStatCounters &counters = matchStats.counters[r->counterRef];
        std::memset(&counters, 0, sizeof counters);
        matchStats.busy[r->busyRef] = 0;
        std::memset(r->distanceBySlot, 0, sizeof r->distanceBySlot);
        std::memset(r->distanceWithBallBySlot, 0, sizeof r->distanceWithBallBySlot);
        const float s = p.side ? -1.0f : 1.0f;
        p.posX = c.x;
        p.posZ = c.z;
        p.actState = c.actState;
        r->sampled = 1;
        r->lastX = c.x * s - 768.0f;
        r->lastZ = c.z * s + 1024.0f;
        matchState.ballOwnerId = c.owns ? c.id : 0;
        matchState.lastTouchers[0] = 255;
        matchState.keeperHoldsBall = 0;
        h.slot = 2;
        h.inPlayFrames = 22u * 40u + (c.id - 1u);

        mtStatsInPlay();

        EXPECT_EQ(h.inPlayFrames, 22u * 40u + c.id);
        EXPECT_EQ(counters.zone[c.zone], 1);
        int counted = 0;
        for (uint16_t n : counters.zone)
            counted += n;
        EXPECT_EQ(counted, 1);
        EXPECT_FLOAT_EQ(r->lastStep, 5.0f);
        EXPECT_FLOAT_EQ(r->distanceBySlot[2], 5.0f);
        EXPECT_FLOAT_EQ(r->distanceWithBallBySlot[2], c.owns ? 5.0f : 0.0f);
        EXPECT_FLOAT_EQ(r->lastX, c.x * s);
        EXPECT_FLOAT_EQ(r->lastZ, c.z * s);
        EXPECT_EQ(matchStats.busy[r->busyRef], c.busy);
        p.actState = ACT_ST_STAND;
    }
}

// The ball's zone is signed by the last toucher's side and counted for his
// team, and with the ball owned also in his with-ball counters.  When the
// slot has moved on, the counters go into the slot just ended as
// min(15, ceil(c / divisor)) and start again from 0.
TEST_F(Stats, InPlayBallZoneAndTheSlotsPacking)
{
    MatchStatsHeader &h = matchStats.hdr;
    const uint8_t toucher = 15;
    const int team = motPlayers[toucher].team & 1;
    MatchPlayerStats *r = mtPlayerStatOf(toucher);
    ASSERT_NE(r, nullptr);
    MatchStatCounters &c = matchStats.counters[r->counterRef];
    std::memset(&c, 0, sizeof c);
    std::memset(matchStats.team[team].zoneCount, 0, sizeof matchStats.team[team].zoneCount);
    const float s = motPlayers[toucher].side ? -1.0f : 1.0f;
    ballObject.posX = 10000.0f * s;     // side-signed: column 6, row 0
    ballObject.posZ = -8000.0f * s;
    matchState.lastTouchers[0] = toucher;
    matchState.ballOwnerId = 0;
    h.slot = 1;
    h.packTeams = 0;
    h.inPlayFrames = 0;                 // samples object 1, not the toucher

    mtStatsInPlay();
    EXPECT_EQ(matchStats.team[team].zoneCount[6], 1);
    EXPECT_EQ(matchStats.team[team ^ 1].zoneCount[6], 0);
    EXPECT_EQ(h.ballZone, 6 * 6 + 0);
    EXPECT_EQ(c.zoneWithBall[6], 0);

    matchState.ballOwnerId = toucher;
    mtStatsInPlay();
    EXPECT_EQ(matchStats.team[team].zoneCount[6], 2);
    EXPECT_EQ(c.zoneWithBall[6], 1);

    // Slot 2 has begun: the team counters pack into slot 1's bits.
    matchStats.team[team].zoneCount[6] = 93;
    matchStats.team[team].zoneCount[9] = 94;
    matchStats.team[team].zoneCount[10] = 2000;
    matchStats.team[team].zonePacked[6] = 0;
    matchStats.team[team].zonePacked[9] = 0;
    matchStats.team[team].zonePacked[10] = 0;
    matchState.lastTouchers[0] = 255;
    h.slot = 2;
    h.packTeams = 1;
    mtStatsInPlay();
    EXPECT_EQ(h.packTeams, 0);
    EXPECT_EQ(matchStats.team[team].zonePacked[6], 1u << 4);
    EXPECT_EQ(matchStats.team[team].zonePacked[9], 2u << 4);
    EXPECT_EQ(matchStats.team[team].zonePacked[10], 15u << 4);
    EXPECT_EQ(matchStats.team[team].zoneCount[9], 0);

    // A flagged player's counters pack at his next sample, after this
    // frame's count, into the slot just ended.
    c.flags[0] = 1;
    c.zone[3] = 186;
    r->zonePacked[3] = 0;
    r->zoneWithBallPacked[6] = 0;
    h.inPlayFrames = toucher - 1u;
    motPlayers[toucher].posX = 0.0f;
    motPlayers[toucher].posZ = 0.0f;
    mtStatsInPlay();
    EXPECT_EQ(c.flags[0], 0);
    EXPECT_EQ(r->zonePacked[3], 2u << 4);
    EXPECT_EQ(r->zonePacked[3 * 8 + 4], 1u << 4);
    EXPECT_EQ(r->zoneWithBallPacked[6], 1u << 4);
    for (uint16_t n : c.zone)
        EXPECT_EQ(n, 0);
}

// A run starts at the owner's position, adds his last step each frame and
// becomes a run of 5 m or more once its distance has reached 5.0; a keeper
// holding the ball or no owner leaves it alone.
TEST_F(Stats, InPlayCarrierRun)
{
    MatchStatsHeader &h = matchStats.hdr;
    const uint8_t owner = 8;
    MatchPlayerStats *r = mtPlayerStatOf(owner);
    ASSERT_NE(r, nullptr);
    motPlayers[owner].posX = 1200.0f;
    motPlayers[owner].posZ = -300.0f;
    matchState.ballOwnerId = owner;
    matchState.keeperHoldsBall = 0;
    matchState.lastTouchers[0] = 255;
    h.inPlayFrames = 0;                 // object 1 is sampled, his step is not the owner's
    h.carryState = 1;
    h.runDistance = 0.0f;
    h.runFrames = 0;

    mtStatsInPlay();
    EXPECT_EQ(h.carryState, 2);
    EXPECT_EQ(h.runFrames, 1);
    EXPECT_FLOAT_EQ(h.runStartX, 1200.0f);
    EXPECT_FLOAT_EQ(h.runStartZ, -300.0f);

    struct Step {
        float   lastStep, distanceBefore;
        uint8_t stateAfter;
    };
    const Step steps[] = {
        {2.5f, 0.0f, 2},
        {2.0f, 2.5f, 2},
        {0.5f, 4.5f, 2},        // 4.5 < 5.0: still running
        {1.0f, 5.0f, 3},        // 5.0 reached: a long run, and it still grows
        {1.0f, 6.0f, 3},
    };
    int frames = 1;
    for (const Step &s : steps) {
        EXPECT_FLOAT_EQ(h.runDistance, s.distanceBefore);
        r->lastStep = s.lastStep;
        h.inPlayFrames = 0;
        mtStatsInPlay();
        EXPECT_EQ(h.carryState, s.stateAfter) << s.distanceBefore;
        EXPECT_FLOAT_EQ(h.runDistance, s.distanceBefore + s.lastStep);
        EXPECT_EQ(h.runFrames, ++frames);
    }

    matchState.keeperHoldsBall = 1;
    h.inPlayFrames = 0;
    mtStatsInPlay();
    EXPECT_EQ(h.runFrames, frames);
    EXPECT_FLOAT_EQ(h.runDistance, 7.0f);
    matchState.keeperHoldsBall = 0;
    matchState.ballOwnerId = 0;
    h.inPlayFrames = 0;
    mtStatsInPlay();
    EXPECT_EQ(h.runFrames, frames);
}

// Each team's depth grows by the front line minus the defensive line of the
// end it defends, which changes with the periods.
TEST_F(Stats, InPlayShapeOfEachTeamByItsEnd)
{
    MatchStatsHeader &h = matchStats.hdr;
    matchState.shapeFrontX[0] = 3000.0f;
    matchState.defenceLineX[0] = -2000.0f;
    matchState.shapeFrontX[1] = -1000.0f;
    matchState.defenceLineX[1] = 4000.0f;
    matchState.ballOwnerId = 0;
    matchState.lastTouchers[0] = 255;
    matchStats.team[0].shapeDepth = 0.0f;
    matchStats.team[1].shapeDepth = 0.0f;
    h.shapeFrames = 0;
    h.sideEnd[0] = 0;
    h.sideEnd[1] = 1;
    mtStatsInPlay();
    EXPECT_FLOAT_EQ(matchStats.team[0].shapeDepth, 5000.0f);
    EXPECT_FLOAT_EQ(matchStats.team[1].shapeDepth, -5000.0f);
    h.sideEnd[0] = 1;
    h.sideEnd[1] = 0;
    matchState.shapeFrontX[0] = 2500.0f;
    mtStatsInPlay();
    EXPECT_FLOAT_EQ(matchStats.team[0].shapeDepth, 0.0f);
    EXPECT_FLOAT_EQ(matchStats.team[1].shapeDepth, -500.0f);
    EXPECT_EQ(h.shapeFrames, 2);

    // The ends from the period just played: side 0 defends end 1 after an
    // even period, end 0 after an odd one.
    matchState.clockStopped = 1;
    for (uint8_t period : {0, 1, 2, 3}) {
        gameSettings.currentPeriod = period;
        mtStatsPeriodEnd();
        const uint8_t even = (period & 1) == 0;
        EXPECT_EQ(h.sideEnd[0], even ? 1 : 0) << int(period);
        EXPECT_EQ(h.sideEnd[1], even ? 0 : 1) << int(period);
    }
}
