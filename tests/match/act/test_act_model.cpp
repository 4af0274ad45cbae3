// The action-state model: the pending state, the countdowns and the input
// words as a handler sees them over a few dispatched frames, the shared
// storage of the state scratch, and the controller-options lookup.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "tests/match/actor_fixture.h"
#include "prg/match/act/act.h"
#include "tools/match_runner/script.h"

namespace {

TEST(ActModel, ResumePendingEntersWithItsEntrySubState)
{
    const struct {
        uint16_t pending;
        uint8_t  state;
        uint16_t sub;
    } cases[] = {{4, 4, 1}, {5, 5, 2}, {8, 8, 8}, {253, 253, 24}, {30, 30, 0}, {0x0104, 4, 1}};
    for (const auto &c : cases) {
        PlayerObject p = {};
        p.actState = ACT_ST_RUN_TO_TARGET;
        p.actSub = 9;
        p.actPending = c.pending;
        actResumePendingState(&p);
        EXPECT_EQ(p.actState, c.state) << c.pending;
        EXPECT_EQ(p.actSub, c.sub) << c.pending;
        EXPECT_EQ(p.actPending, 255) << c.pending;
    }
    // The try form enters only a queued state.
    PlayerObject p = {};
    p.actState = ACT_ST_RUN_TO_TARGET;
    p.actPending = ACT_NO_STATE;
    EXPECT_EQ(actTryResumePending(&p), 0);
    EXPECT_EQ(p.actState, 7);
    p.actPending = ACT_ST_PASS;
    EXPECT_EQ(actTryResumePending(&p), 1);
    EXPECT_EQ(p.actState, 8);
    EXPECT_EQ(p.actSub, 8);
}

TEST(ActModel, DirectionBitsGiveTheirAngle)
{
    const uint32_t bits[] = {2, 3, 1, 9, 8, 12, 4, 6, 0, 5, 10, 7, 15};
    const uint16_t want[] = {0, 0x2000, 0x4000, 0x6000, 0x8000, 0xa000, 0xc000, 0xe000,
                             0xffff, 0xffff, 0xffff, 0xffff, 0xffff};
    for (size_t i = 0; i < sizeof bits / sizeof bits[0]; i++)
        EXPECT_EQ(mtPadDirAngle(bits[i]), want[i]) << bits[i];
}

TEST(ActModel, ScratchViewsShareTheirStorage)
{
    PlayerObject p = {};
    p.act.passReceiver = 14;
    EXPECT_EQ(p.act.contactBy, 14);
    EXPECT_EQ(p.act.yieldTo, 14);
    p.act.contactFresh = 0x7fffffff;
    EXPECT_EQ(p.act.runSpeedGoal, 0x7fffffff);
    p.act.shotMemoryFrames = 20;
    EXPECT_EQ(p.act.targetHoldFrames, 20);
    p.act.contactState = 13;
    EXPECT_EQ(p.act.sprintHoldFrames, 13);
}

// Every row of the state scratch is one storage, each row its own: a view
// declared beside its row instead of in it would let one state's value
// (a pass receiver, a contact point) vanish for the state that reads it
// under its other name.  The ten countdowns are the ten bytes the
// dispatcher lowers.
TEST(ActModel, EveryScratchRowIsOneStorageOfItsOwn)
{
#define AT(f) offsetof(PlayerActionBlock, f)
    const struct {
        const char         *row;
        std::vector<size_t> views;
    } rows[] = {
        {"angle A", {AT(dribbleDir), AT(yieldAngle)}},
        {"angle B", {AT(wantDir), AT(lookAngle), AT(passAim)}},
        {"turn facing", {AT(turnFacing), AT(duelPartner)}},
        {"byte A", {AT(contactBy), AT(passReceiver), AT(yieldTo)}},
        {"byte B", {AT(kickKind), AT(yieldMode)}},
        {"byte C", {AT(shotStyle), AT(keeperMark)}},
        {"byte D", {AT(kickFlags), AT(stateCount), AT(slideTimer)}},
        {"byte E", {AT(shotMemoryFrames), AT(trickSide), AT(pressTarget), AT(shotBallTurn), AT(targetHoldFrames)}},
        {"byte F", {AT(touchStarted), AT(trickFrames), AT(slideReachFrame)}},
        {"word 1", {AT(contactFresh), AT(runSpeedGoal), AT(yieldFromState), AT(keeperStartX), AT(ftStartFacing),
                    AT(freeKickMode)}},
        {"word 2", {AT(contactMotion), AT(chaseFlag), AT(yieldPointX), AT(keeperStartZ), AT(ftKickDir),
                    AT(shotTargetZ), AT(slideSteer)}},
        // The shot's pace keeps a field of its own: a contact recorded
        // between the shot's motion choice and its contact frame would
        // overwrite it with a contact point.
        {"word 3", {AT(contactX1), AT(chainStage), AT(yieldPointZ), AT(ftStartSpeed)}},
        {"word 4", {AT(contactZ1), AT(passTargetX), AT(trickRequest), AT(ftClearBehind), AT(dribbleFlag),
                    AT(lowContactFoot), AT(slideBallLive)}},
        {"word 5", {AT(contactX2), AT(touchPush), AT(targetAngle), AT(passTargetZ), AT(ftKickTuning), AT(shotFlag)}},
        {"word 6", {AT(contactZ2), AT(passDefaultDir), AT(slideByButton), AT(shotStartSpeed)}},
        {"word 7", {AT(contactState), AT(touchFrame), AT(flickLevel), AT(sprintHoldFrames), AT(shotTurn),
                    AT(slideOwnerId), AT(keeperWatchDir)}},
    };
#undef AT
    std::vector<size_t> starts;
    for (const auto &r : rows) {
        for (size_t at : r.views)
            EXPECT_EQ(at, r.views[0]) << r.row;
        EXPECT_EQ(std::count(starts.begin(), starts.end(), r.views[0]), 0) << r.row << " shares another row's storage";
        starts.push_back(r.views[0]);
    }

#define CD(f) (offsetof(PlayerObject, f) - offsetof(PlayerObject, countdowns))
    const size_t countdowns[] = {CD(waitFrames),    CD(runGaitFrames),   CD(kickFollowFrames), CD(stepHoldFrames),
                                 CD(turningFrames), CD(steerHoldFrames), CD(holdCount),        CD(stayFrames),
                                 CD(inputReplayFrames), CD(trickWindow)};
#undef CD
    for (size_t i = 0; i < 10; i++) {
        EXPECT_LT(countdowns[i], 10u) << i;
        for (size_t j = 0; j < i; j++)
            EXPECT_NE(countdowns[i], countdowns[j]) << i << " " << j;
    }
}

TEST(ActModel, ComputerPlayersReadAnAllZeroOptionRecord)
{
    for (int s = 0; s < 8; s++)
        for (int b = 0; b < 5; b++)
            actPadMatchOptions[s].option[b] = static_cast<uint8_t>(10 * s + b + 1);
    PlayerObject p = {};
    p.padSlot = 3;
    EXPECT_EQ(actPadOptions(&p)->option[1], 32);
    p.padSlot = 8;   // no controller
    for (int b = 0; b < 5; b++)
        EXPECT_EQ(actPadOptions(&p)->option[b], 0);
    p.padSlot = 255;
    EXPECT_EQ(actPadOptions(&p)->option[4], 0);
}

// ---------------------------------------------------------------------------
// A three-frame scenario through the match tick.

struct Seen {
    uint32_t frame;
    uint8_t  id, state, waitFrames, stayFrames;
    uint32_t held;
};
std::vector<Seen> g_seen;
uint32_t          g_frame;

void note(PlayerObject *p)
{
    g_seen.push_back({g_frame, p->id, p->actState, p->waitFrames, p->stayFrames, p->inputHeld});
}

// State 8 probe: on its first frame sets two countdowns to 1; actor 6 then
// switches to state 7, actor 5 (the human) asks for his input to be
// replayed for two frames.
void probe8(PlayerObject *p)
{
    note(p);
    if (g_frame != 1)
        return;
    p->waitFrames = 1;
    p->stayFrames = 1;
    if (p->id == 6)
        p->actState = ACT_ST_RUN_TO_TARGET;
    if (p->id == 5)
        p->inputReplayFrames = 2;
}
void probe7(PlayerObject *p)
{
    if (p->id == 6)
        note(p);
}
void standInFrame() { mtMatchUpdate(); }

const Seen *seen(uint32_t frame, uint8_t id)
{
    for (const Seen &s : g_seen)
        if (s.frame == frame && s.id == id)
            return &s;
    return nullptr;
}

using ActFrames = ActorTest;

TEST_F(ActFrames, CountdownsAndReplayedInputOverThreeFrames)
{
    const char *text =
        "0 state 5 8\n"
        "0 state 6 8\n"
        "0 slot 0 0 0 5 1\n"
        "1 pad 0 0x2 0 0 255 0 0   # stick right\n"
        "2 pad 0 0x1 0 0 0 255 0   # stick moves up\n"
        "3 pad 0 0x1 0 0 0 255 0\n";
    MatchScript script;
    std::string err;
    ASSERT_TRUE(scriptParse(text, &script, &err)) << err;

    mtActionStateSet(ACT_ST_PASS, probe8);
    mtActionStateSet(ACT_ST_RUN_TO_TARGET, probe7);
    // The corner's restart-play step (phase 4, step 9) runs the match update
    // frame by frame; a controller drives a player in it (not in phase 5).
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_CORNER);
    mtPhaseSet(MT_LEVEL_STEP, 9);
    mtPhaseStandInSet(standInFrame);
    g_seen.clear();
    scriptApply(&script, 0);
    for (g_frame = 1; g_frame <= 3; g_frame++) {
        for (MatchPadInput &port : mtPadPorts)
            port.pressed = 0;
        scriptApply(&script, g_frame);
        mtMatchTick();
    }
    mtPhaseStandInSet(nullptr);

    // Set to 1 in frame 1: 0 in frame 2, in the same state and after the
    // switch to state 7 alike.
    const Seen *a = seen(2, 5), *b = seen(2, 6);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(b->state, 7);
    EXPECT_EQ(a->waitFrames, 0);
    EXPECT_EQ(a->stayFrames, 0);
    EXPECT_EQ(b->waitFrames, 0);
    EXPECT_EQ(b->stayFrames, 0);

    // The human acts on the kept word while the replay runs, then on the pad.
    ASSERT_TRUE(seen(1, 5) && seen(3, 5));
    EXPECT_EQ(seen(1, 5)->held & 0xf, 0x2u);
    EXPECT_EQ(a->held & 0xf, 0x2u);
    EXPECT_EQ(seen(3, 5)->held & 0xf, 0x1u);
}

TEST_F(ActFrames, InstallRegistersTheBuiltServices)
{
    matchState.nearBallGroup[0][1] = 7;
    mtActionsServiceSet(nullptr);
    EXPECT_EQ(mtActions.isSecondNearBall(actor(7)), 1);
    EXPECT_EQ(mtActions.isSecondNearBall(actor(8)), 0);
    gameSettings.frameRateMode = 1;
    actInstall();
    EXPECT_EQ(mtActions.framesForSpeed(10), 8);
    gameSettings.frameRateMode = 0;
    EXPECT_EQ(mtActions.framesForSpeed(10), 10);
}

}  // namespace
