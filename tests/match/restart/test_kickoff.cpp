// The kick-off: placement, the phase's steps and the computer taker's tap.
#include "tests/match/play_fixture.h"
#include "tests/match/actor_fixture.h"

#include <cmath>
#include <vector>

#include "prg/match/present/camera.h"
#include "prg/match/ball/goalline.h"
#include "prg/match/restart/kickoff.h"
#include "prg/motion/actor.h"

namespace {

class Kickoff : public PlayFixture {
protected:
    // From the start of the match to the first frame of the kick-off phase,
    // with the fixed motion banks installed: the taker's tap plays its clip.
    void SetUp() override
    {
        actorTestMotionsInstall();
        ASSERT_EQ(standinMatchStart(3, 60, 0, standinSetupDefaults()), 1);
        for (int f = 0; f < 100 && !(mtPhaseGet(MT_LEVEL_SCENE) == MT_SCENE_MATCH); f++)
            tick();
        ASSERT_EQ(mtPhaseGet(MT_LEVEL_SCENE), MT_SCENE_MATCH);
        ASSERT_EQ(phase(), MT_PHASE_KICKOFF);
    }
    static void tick()
    {
        mtMatchTick();
        standinHudPoll();
    }
    static float dist(const PlayerObject *p) { return std::sqrt(p->posX * p->posX + p->posZ * p->posZ); }

    // The taker and partner of the kicking side, everybody else outside
    // the centre circle.
    static void expectPlaced(int kickingSide)
    {
        float s = kickingSide ? -1.0f : 1.0f;
        const PlayerObject *taker = &motPlayers[matchState.kickerId];
        const PlayerObject *partner = &motPlayers[matchState.secondActorId];
        EXPECT_EQ(taker->side, kickingSide);
        EXPECT_EQ(partner->side, kickingSide);
        EXPECT_EQ(taker->posX, -70.22321f * s);
        EXPECT_EQ(taker->posZ, 64.0f * s);
        EXPECT_EQ(partner->posX, 0.0f);
        EXPECT_EQ(partner->posZ, -311.75f * s);
        EXPECT_EQ(matchState.ballOwnerId, taker->id);
        EXPECT_EQ(matchState.ballHolderId, taker->id);
        EXPECT_EQ(matchState.lastHandler, taker->id);
        EXPECT_EQ(taker->actSub, 16);
        EXPECT_EQ(partner->actSub, 32);
        // The taker faces an eighth of a turn left of the play direction, the
        // partner stands turned three sixteenths to the right.
        EXPECT_EQ(taker->heading, taker->aimDir);
        EXPECT_EQ(taker->facing, static_cast<uint16_t>(taker->aimDir + 0x2000));
        EXPECT_EQ(partner->heading, static_cast<uint16_t>(partner->aimDir - 0x3000));
        EXPECT_EQ(partner->facing, static_cast<uint16_t>(partner->aimDir - 0x3000));
        for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
            const PlayerObject *p = &motPlayers[id];
            EXPECT_EQ(p->actState, 43) << id;
            if (p == taker || p == partner)
                continue;
            // Moved out onto the circle by the table trigonometry, which
            // truncates: at most a unit inside 2408.
            EXPECT_GE(dist(p), 2407.0f) << id;
            EXPECT_LT(p->posX * (p->side ? -1.0f : 1.0f), 0.0f) << id;   // in his own half
        }
        EXPECT_EQ(motPlayers[1].posX, -13209.0f * (motPlayers[1].side ? -1.0f : 1.0f));
    }
};

}  // namespace

TEST_F(Kickoff, PlacementOfBothSides)
{
    // The loading scene placed side 0 to kick off (ballHolderId 2).
    expectPlaced(0);
    // The holder's id picks the kicking side at the edge of the two ranges.
    for (uint8_t holder : {12, 11, 12}) {
        SCOPED_TRACE(int(holder));
        matchState.ballHolderId = holder;
        mtKickoffPlaceAll();
        expectPlaced(holder > 11 ? 1 : 0);
    }
    // The defending side (0 now) keeps its formation shape, drawn in across
    // the pitch to two thirds; only the centre circle moves a player.
    int checked = 0, inside = 0;
    for (int id = 2; id <= 11; id++) {
        const PlayerObject *p = &motPlayers[id];
        float x, z, s = p->side ? -1.0f : 1.0f;
        cpuRestartShapePoint(id, &x, &z);
        float px = x * s, pz = z * s * 2.0f / 3.0f;
        if (px * px + pz * pz < 2408.0f * 2408.0f) {
            // Out onto the circle, half-way between his own direction and
            // the turn that spreads the defenders by id.
            int32_t own = mtAngleTo(0.0f, 0.0f, px, pz);
            int32_t turn = (id % 10) * 1024 + p->aimDir + 28160;
            int32_t dir = (own + static_cast<int16_t>(static_cast<uint16_t>(turn - own)) / 2) & 0xffff;
            EXPECT_EQ(p->posZ, static_cast<float>(mtSinMul(dir, 2408))) << id;
            EXPECT_EQ(p->posX, static_cast<float>(mtCosMul(dir, 2408)) - static_cast<float>((id % 10) * 32) * s)
                << id;
            inside++;
            continue;
        }
        EXPECT_FLOAT_EQ(p->posZ, pz) << id;
        EXPECT_FLOAT_EQ(p->posX, px - static_cast<float>((id % 10) * 32) * s) << id;
        checked++;
    }
    EXPECT_GE(checked, 5);
    EXPECT_GE(inside, 1);
}

// A period's set-up can move an injured player's record to another actor
// while the wait beside the pitch plays on his old one (a line-up change
// since he was carried off).  The kick-off hands the wait to the actor who
// now holds the injured record before it places anybody: he waits on
// beside the pitch with the seconds left, the other is placed for play.
TEST_F(Kickoff, TheWaitBesideThePitchGoesToTheActorHoldingTheInjuredRecord)
{
    PlayerObject *old = &motPlayers[9], *injured = &motPlayers[5];
    ASSERT_EQ(old->side, injured->side);
    mtPlayerRecordOf(old)->onPitch = 1;
    mtPlayerRecordOf(old)->injured = 0;
    mtPlayerRecordOf(injured)->onPitch = 0;
    mtPlayerRecordOf(injured)->injured = 1;
    old->actState = ACT_ST_INJURED;
    old->actSub = 7;
    old->posX = -4488.3335f;
    old->posZ = 9625.0f;
    old->keeper.sceneLoopCount = 21;
    old->keeper.pauseSeconds = 8;
    injured->actState = ACT_ST_CELEBRATION;
    injured->actSub = 255;
    injured->posX = 3992.0f;
    injured->posZ = -11925.0f;
    mtKickoffPlaceAll();
    EXPECT_EQ(injured->actState, ACT_ST_INJURED);
    EXPECT_EQ(injured->actSub, 7);
    EXPECT_EQ(injured->posX, -4488.3335f);
    EXPECT_EQ(injured->posZ, 9625.0f);
    EXPECT_EQ(injured->keeper.pauseSeconds, 8);
    EXPECT_EQ(injured->keeper.sceneLoopCount, 21);
    EXPECT_EQ(old->actState, ACT_ST_KICKOFF);
    EXPECT_LT(std::fabs(old->posZ), 9000.0f);
}

TEST_F(Kickoff, OrderByFormationPosition)
{
    static const uint8_t codes[11] = {0, 5, 40, 3, 9, 32, 9, 1, 2, 7, 6};
    uint8_t ids[11];
    for (int k = 0; k < 11; k++) {
        ids[k] = static_cast<uint8_t>(1 + k);
        motPlayers[1 + k].outfield = codes[k];
    }
    mtKickoffOrder(ids);
    std::vector<int> got;
    for (uint8_t id : ids)
        got.push_back(motPlayers[id].outfield);
    // Descending below 32; 40 and 32 are never moved forward: they keep
    // their places while the others sort around them.
    EXPECT_EQ(got, (std::vector<int>{9, 9, 40, 7, 6, 32, 5, 3, 2, 1, 0}));
}

TEST_F(Kickoff, StepsWithNothingPendingThenTheTap)
{
    std::vector<int> steps;
    float defenderX = motPlayers[15].posX;
    int frames = 0;
    while (phase() == MT_PHASE_KICKOFF && frames < 400) {
        tick();
        frames++;
        uint8_t step = mtPhaseGet(MT_LEVEL_STEP);
        if (phase() == MT_PHASE_KICKOFF && (steps.empty() || steps.back() != step))
            steps.push_back(step);
        if (step == 7) {
            EXPECT_EQ(motPlayers[15].posX, defenderX);   // nobody placed again
        }
    }
    // 0 -> 1 -> 2 run in the first frame, 6 -> 7 in one frame.
    EXPECT_EQ(steps, (std::vector<int>{2, 5, 6, 7}));
    ASSERT_EQ(phase(), MT_PHASE_IN_PLAY);
    EXPECT_EQ(mtGoalPresentation.matchRunning, 1);
    EXPECT_EQ(matchState.clockRunning, 1);
    EXPECT_EQ(matchState.pendingStop, 0x7fff);
    EXPECT_EQ(matchState.offsideWindow, 0x7fff);
    // The computer taker pressed when the stoppage count passed 1.5 s (91,
    // counted on to 92 in that frame) and tapped 14 frames later, at 5120
    // toward his play direction + 14336; the ball is the kick-off's (kind 12).
    EXPECT_EQ(matchState.stoppageFrames, 92 + 14);
    EXPECT_EQ(ballObject.contactKind, 12);
    EXPECT_EQ(ballObject.direction, 14336);
    EXPECT_EQ(matchState.lastTouchers[0], matchState.kickerId);
    EXPECT_EQ(matchState.ballOwnerId, 0);
    EXPECT_GT(ballObject.speed, 0);
}

TEST_F(Kickoff, TrainingKindOneNeverWaitsForTheCamera)
{
    mtCameraModeHandlerSet(nullptr);
    standin.cameraShotCue = 0;
    mtPhaseSet(MT_LEVEL_STEP, 5);
    mtPhaseKickoff();
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_STEP), 5);   // a match waits for the shot
    gameSettings.matchType = 5;
    gameSettings.trainingKind = 1;
    mtPhaseKickoff();
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_STEP), 7);
    EXPECT_EQ(standin.cameraShotCue, 1);
}

TEST_F(Kickoff, OtherTrainingKindsWaitForTheShotLikeAMatch)
{
    // Kind 2 stays for its drill; kinds 0 and 3 go on once the shot is
    // framed and the picture faded in.
    struct Case {
        uint32_t kind;
        uint8_t  step;
    } cases[] = {{0, 6}, {2, 5}, {3, 6}};
    for (const Case &c : cases) {
        gameSettings.matchType = 5;
        gameSettings.trainingKind = c.kind;
        standin.cameraShotCue = 1;
        mtPhaseSet(MT_LEVEL_STEP, 5);
        for (int f = 0; f < 40 && mtPhaseGet(MT_LEVEL_STEP) == 5; f++)
            mtKickoffCueWait();
        EXPECT_EQ(mtPhaseGet(MT_LEVEL_STEP), c.step) << c.kind;
    }
}

// The camera that follows the user's player frames no kick-off shot: it
// sets the cue itself, and the kick-off goes on once the picture is in.
TEST_F(Kickoff, ThePlayerCameraGoesOnWithoutTheShot)
{
    mtCameraModeHandlerSet(nullptr);
    for (uint8_t kind : {uint8_t(11), uint8_t(12)}) {
        standin.cameraKind = kind;
        standin.cameraShotCue = 0;
        mtPhaseSet(MT_LEVEL_STEP, 5);
        for (int f = 0; f < 40 && mtPhaseGet(MT_LEVEL_STEP) == 5; f++)
            mtKickoffCueWait();
        EXPECT_EQ(mtPhaseGet(MT_LEVEL_STEP), kind == 12 ? 6 : 5) << int(kind);
        EXPECT_EQ(standin.cameraShotCue, kind == 12 ? 1 : 0) << int(kind);
    }
}
