// Controller slots: assignment, control kinds, ball requests, the "no slot"
// index and player switching.
#include <cstring>
#include <set>

#include "prg/match/core/geometry.h"
#include "prg/motion/actor.h"
#include "tests/match/actor_fixture.h"
#include "prg/match/core/act_states.h"
#include "prg/match/restart/setpiece.h"
#include "prg/match/restart/wall.h"

namespace {

class PadSlots : public ActorTest {
protected:
    // Side 0's slot 1 alone on the pitch with actors 6 and 7 (the rest off
    // it), the ball on the centre spot: the follow's weighing of the two.
    static void followSetup()
    {
        slot(1, 1, 0, 3);
        mtPadSlotsSetup();
        for (int id = 2; id <= MOT_SIDE0_LAST; id++)
            actor(id)->actState = ACT_ST_OFF_PITCH;
        ballTestPlace(0.0f, 0.0f);
    }
    // One automatic switch of slot 1 from actor `from`, no request held:
    // the actor the slot follows afterwards.
    static uint8_t followFrom(uint8_t from)
    {
        PadSlot &s = mtPadSlots[1];
        s.actor = from;
        s.switchRequest = MT_PAD_NO_REQUEST;
        s.switchHold = 0;
        s.switchDelay = 0;
        gameSettings.matchFrame = 1;
        mtPadSwitchAuto();
        return s.actor;
    }
    // Slot 1 on actor 6 asks for the best player (request 2): actors 6 and 7
    // run at x6 and x7 on the line z 0, the ball loose on the centre spot and
    // last touched by the other side. The slot as the switch leaves it.
    static const PadSlot &bestPlayerFromSix(float x6, float x7)
    {
        followSetup();
        actor(6)->actState = actor(7)->actState = ACT_ST_RUN_TO_TARGET;
        actor(6)->posX = x6;
        actor(7)->posX = x7;
        actor(6)->posZ = actor(7)->posZ = 0.0f;
        ballObject.contactKind = 0;
        matchState.lastTouchers[0] = 15;
        PadSlot &s = mtPadSlots[1];
        s.actor = 6;
        s.switchRequest = 2;
        s.switchHold = 0;
        gameSettings.matchFrame = 1;
        mtPadSwitchAuto();
        return s;
    }
};

void expectNoSharedActor()
{
    std::set<uint8_t> seen;
    for (const PadSlot &s : mtPadSlots) {
        if (s.port == MT_PAD_FREE || s.actor == MT_NO_ACTOR)
            continue;
        EXPECT_TRUE(seen.insert(s.actor).second) << "actor " << int(s.actor) << " driven twice";
    }
}

// Runs the request bookkeeping of one frame for the player, pressing the
// request button when asked, then the per-frame marks.
void requestFrame(PlayerObject *p, bool press)
{
    p->inputPressed = press ? uint32_t(MT_PAD_BALL_REQUEST) : 0u;
    mtPadAutoSwitch(p);
    mtPadAssign();
}

// A chase point on the player himself: the choice of the best player then
// turns on its additions alone.
void chaseOnSelf(PlayerObject *p, float out[2])
{
    out[0] = p->posX;
    out[1] = p->posZ;
}

}  // namespace

TEST_F(PadSlots, AssignAllNeverDrivesOneActorTwice)
{
    // Team 0: a fixed slot on line-up slot 6 (actor 7), three switching
    // slots whose saved actors collide with it and with each other.
    slot(0, 0, 0, 0, 6);
    slot(1, 1, 0, 3);
    slot(2, 2, 0, 3);
    slot(3, 3, 0, 3);
    slot(4, MT_PAD_CPU_PORT, 1, 3);
    slot(5, 5, 1, 3);
    mtPadShared.saved[0] = {1, 0, 7, 3};    // the fixed slot's actor
    mtPadShared.saved[1] = {2, 0, 9, 3};
    mtPadShared.saved[2] = {3, 0, 9, 3};    // the same actor again
    mtPadShared.saved[3] = {5, 1, 15, 3};
    ballTestPlace(-5000.0f, 2000.0f);
    matchState.ballOwnerId = 20;
    matchState.sideDefending[0] = 1;

    mtPadAssignAll();
    expectNoSharedActor();
    EXPECT_EQ(mtPadSlots[0].actor, 7);
    EXPECT_EQ(mtPadSlots[2].actor, 9);
    EXPECT_EQ(mtPadSlots[4].switchStyle, 9);
    // Slots needing an actor get outfield players only, nearest the ball.
    for (int i : {1, 3}) {
        uint8_t a = mtPadSlots[i].actor;
        ASSERT_NE(a, MT_NO_ACTOR);
        EXPECT_NE(actor(a)->outfield, 0);
    }
    // In play the ball owner of team 1 is taken by its last switching slot
    // on a port, which gives up its saved actor.
    EXPECT_EQ(mtPadSlotDriving(20), 5);
    // Marks: slot-driven players 0, the rest of a team with a fixed slot 2,
    // team 1 (only switching slots) 0.
    EXPECT_EQ(actor(7)->cpuCapable, 0);
    EXPECT_EQ(actor(5)->cpuCapable, 2);
    EXPECT_EQ(actor(13)->cpuCapable, 0);
    EXPECT_EQ(actor(mtPadSlots[4].actor)->cpuCapable, 2);
}

TEST_F(PadSlots, AssignAllFixedSlotKeepsActorAgainstEarlierSwitchingSlot)
{
    // A switching slot before a fixed one takes back a saved actor who is
    // the fixed slot's line-up player: the switching slot gives way.
    slot(0, 0, 0, 3);
    slot(3, 3, 0, 0, 4);                     // line-up slot 4: actor 5
    mtPadShared.saved[0] = {0, 0, 5, 3};
    ballTestPlace(-5000.0f, 2000.0f);
    matchState.ballOwnerId = 0;

    mtPadAssignAll();
    expectNoSharedActor();
    EXPECT_EQ(mtPadSlots[3].actor, 5);
    EXPECT_NE(mtPadSlots[0].actor, MT_NO_ACTOR);
    EXPECT_NE(mtPadSlots[0].actor, 5);
}

TEST_F(PadSlots, ControlKindsAndFixedSlotOnEmptyPosition)
{
    slot(0, 0, 0, 0, 4);
    actor(5)->actState = ACT_ST_OFF_PITCH;   // line-up slot 4 is off the pitch
    mtPadSlotsSetup();
    EXPECT_EQ(mtPadSlots[0].actor, MT_NO_ACTOR);
    EXPECT_EQ(mtPadSlots[0].idBase, 1);
    mtControlKindRefresh();
    for (int id = 1; id <= MOT_SIDE0_LAST; id++)
        EXPECT_EQ(actor(id)->cpuCapable, 2) << id;
    for (int id = MOT_SIDE1_FIRST; id < MOT_ACTOR_COUNT; id++)
        EXPECT_EQ(actor(id)->cpuCapable, 1) << id;   // no controller on team 1

    // Ends swapped: team 0 plays from id 12.
    gameSettings.endsSwapped = 1;
    mtPadSlotsSetup();
    EXPECT_EQ(mtPadSlots[0].idBase, 12);
    EXPECT_EQ(mtTeamFirstId(1), 1);
}

TEST_F(PadSlots, LinksAndFirstSharedSlot)
{
    slot(1, 1, 0, 2);
    slot(3, 3, 1, 1);
    slot(4, 4, 0, 0);
    slot(6, 6, 0, 1);
    mtPadSlotsSetup();
    EXPECT_EQ(mtPadSlots[1].nextShared, 6);
    EXPECT_EQ(mtPadSlots[6].nextShared, 1);
    EXPECT_EQ(mtPadSlots[3].nextShared, 3);    // alone: itself
    EXPECT_EQ(mtPadSlots[4].nextShared, MT_PAD_NO_SLOT);
    EXPECT_EQ(mtPadShared.firstSharedSlot[0], 1);
    EXPECT_EQ(mtPadShared.firstSharedSlot[1], 3);
}

TEST_F(PadSlots, BallRequestLevelsByPressesInTheWindow)
{
    slot(0, 0, 0, 0, 8);
    mtPadSlotsSetup();
    PlayerObject *p = actor(9);
    ASSERT_EQ(mtPadSlots[0].actor, 9);
    matchState.sideDefending[0] = 0;

    const struct {
        int presses;
        uint8_t level;
    } cases[] = {{0, 0}, {1, 1}, {5, 1}, {6, 2}, {10, 2}, {11, 3}, {40, 3}};
    for (const auto &c : cases) {
        p->ballRequestCount = 0;
        p->ballRequestTimer = 0;
        for (int f = 0; f < c.presses; f++)
            requestFrame(p, true);
        requestFrame(p, false);
        EXPECT_EQ(p->ballRequestLevel, c.level) << c.presses;
    }

    // The window is 159 frames from the first press: a press on its last
    // frame counts, and the frame after it the count drops to 0.
    p->ballRequestCount = 0;
    requestFrame(p, true);
    for (int f = 2; f < 159; f++)
        requestFrame(p, false);
    requestFrame(p, true);                     // frame 159
    EXPECT_EQ(p->ballRequestCount, 2u);
    requestFrame(p, true);                     // frame 160
    EXPECT_EQ(p->ballRequestCount, 0u);
    EXPECT_EQ(p->ballRequestLevel, 0);

    // Presses with 0x8000 held, or while the other team has the ball, do
    // not count.
    matchPadInput[0].held = MT_PAD_DIR_ONLY;
    requestFrame(p, true);
    EXPECT_EQ(p->ballRequestCount, 0u);
    matchPadInput[0].held = 0;
    matchState.sideDefending[0] = 1;
    requestFrame(p, true);
    EXPECT_EQ(p->ballRequestCount, 0u);
}

TEST_F(PadSlots, FixedSlotActorWhoStopsCountingLosesHisRequests)
{
    // The actor of a fixed slot who no longer counts (his team lost the
    // ball, he owns or holds it) has count and timer cleared, so the old
    // count does not come back when his team wins the ball again.
    slot(0, 0, 0, 0, 8);
    mtPadSlotsSetup();
    PlayerObject *p = actor(9);
    ASSERT_EQ(mtPadSlots[0].actor, 9);
    const struct {
        uint8_t sideDefending, ownerId, holderId;
    } cases[] = {{1, 0, 0}, {0, 9, 0}, {0, 0, 9}};
    for (const auto &c : cases) {
        matchState.sideDefending[0] = c.sideDefending;
        matchState.ballOwnerId = c.ownerId;
        matchState.ballHolderId = c.holderId;
        p->ballRequestCount = 3;
        p->ballRequestTimer = 100;
        requestFrame(p, true);
        EXPECT_EQ(p->ballRequestCount, 0u) << int(c.sideDefending) << int(c.ownerId) << int(c.holderId);
        EXPECT_EQ(p->ballRequestTimer, 0) << int(c.sideDefending) << int(c.ownerId) << int(c.holderId);
        EXPECT_EQ(p->ballRequestLevel, 0);
    }
}

TEST_F(PadSlots, NoFixedSlotClearsRequestsAndReferences)
{
    actor(4)->ballRequestCount = 7;
    actor(4)->ballRequestLevel = 2;
    actor(6)->ai.callAnsweredId = 4;
    actor(6)->ai.callAnsweredLevel = 2;
    actor(6)->ai.callRefusedId = 5;
    mtPadAssign();
    EXPECT_EQ(actor(4)->ballRequestCount, 0u);
    EXPECT_EQ(actor(4)->ballRequestLevel, 0);
    EXPECT_EQ(actor(6)->ai.callAnsweredId, 0);
    EXPECT_EQ(actor(6)->ai.callAnsweredLevel, 0);
    EXPECT_EQ(actor(6)->ai.callRefusedId, 0);
}

TEST_F(PadSlots, NoSwitchingSlotIsNeverIndexed)
{
    // Team 0 has only a fixed slot: its players' switching slot is "none".
    slot(7, 7, 0, 0, 2);
    mtPadSlotsSetup();
    PlayerObject *p = actor(5);
    ASSERT_EQ(mtPadSlotOf(p), MT_PAD_NO_SLOT);
    uint8_t before[sizeof mtPadSlots];
    std::memcpy(before, mtPadSlots, sizeof before);
    for (int event : {0, 1, 2, 4, 5, 8})
        mtPadSwitchPlayer(p, event);
    mtPadPassRequest(p);
    EXPECT_EQ(std::memcmp(before, mtPadSlots, sizeof before), 0);
    // The focus bookkeeping of event 4 still happens.
    EXPECT_EQ(matchState.padFocusId[0][0], 5);
}

TEST_F(PadSlots, SwitchEventsAndPassRequest)
{
    slot(2, 2, 0, 3);
    mtPadSlotsSetup();
    PlayerObject *p = actor(6);
    mtPadSwitchPlayer(p, 1);
    EXPECT_EQ(mtPadSlots[2].actor, 6);
    EXPECT_EQ(mtPadSlots[2].switchHold, 20);
    EXPECT_EQ(mtPadSlots[2].switchDelay, 15);

    mtPadSwitchPlayer(actor(7), 0);
    EXPECT_EQ(mtPadSlots[2].switchRequest, 1);   // asked through the team's shared slot
    mtPadSwitchPlayer(actor(1), 8);              // keepers are left alone by event 8
    EXPECT_EQ(mtPadSlots[2].actor, 6);

    // Event 5: a restricted slot does not take a player far from the ball.
    mtPadSlots[2].switchStyle = 2;
    ballTestPlace(0.0f, 0.0f);
    mtPadSwitchPlayer(actor(3), 5);
    EXPECT_EQ(mtPadSlots[2].actor, 6);
    mtPadPassRequest(actor(3));
    EXPECT_EQ(mtPadSlots[2].actor, 3);

    // Event 3: a full hand-out around the player; the two nearest of each
    // side become its focus players.
    mtPadSlots[2].switchStyle = 3;
    mtPadSwitchPlayer(actor(10), 3);
    EXPECT_EQ(mtPadSlots[2].actor, 10);
    EXPECT_EQ(matchState.padFocusId[0][0], 10);
    EXPECT_EQ(matchState.padFocusId[0][1], 11);
    EXPECT_EQ(matchState.padFocusId[1][0], 22);
}

// A switch to the side's second focus player makes him the first and the
// old first the second: the pair never names one man twice.
TEST_F(PadSlots, SwitchToSecondChaserSwapsThePair)
{
    slot(2, 2, 0, 3);
    mtPadSlotsSetup();
    for (int32_t event : {1, 4, 5, 8}) {
        matchState.padFocusId[0][0] = 6;
        matchState.padFocusId[0][1] = 7;
        actor(7)->cpuCapable = 1;
        mtPadSwitchPlayer(actor(7), event);
        EXPECT_EQ(matchState.padFocusId[0][0], 7) << "event " << event;
        EXPECT_EQ(matchState.padFocusId[0][1], 6) << "event " << event;
        // Neither of the pair: he becomes the first, the second stays.
        actor(9)->cpuCapable = 1;
        mtPadSwitchPlayer(actor(9), event);
        EXPECT_EQ(matchState.padFocusId[0][0], 9) << "event " << event;
        EXPECT_EQ(matchState.padFocusId[0][1], 6) << "event " << event;
    }
}

TEST_F(PadSlots, SwitchButtonAndAutomaticParity)
{
    slot(0, 0, 0, 1);   // style 1: never follows the play by itself
    slot(1, 1, 0, 3);
    mtPadSlots[1].actor = 3;
    mtPadSlotsSetup();
    mtPadSlots[0].actor = 2;
    ballTestPlace(-1300.0f, -800.0f);  // next to actor 10
    ballObject.contactKind = 0;

    // Slot 1 switches on odd frames only; the press is taken at once.
    gameSettings.matchFrame = 2;
    matchPadInput[1].pressed = MT_PAD_SWITCH;
    mtPadSwitchAuto();
    EXPECT_EQ(mtPadSlots[1].switchRequest, 2);
    EXPECT_EQ(mtPadShared.switchCount[0], 1);
    EXPECT_EQ(mtPadSlots[1].actor, 3);
    matchPadInput[1].pressed = 0;
    gameSettings.matchFrame = 3;
    mtPadSwitchAuto();
    EXPECT_EQ(mtPadSlots[1].actor, 10);
    EXPECT_EQ(mtPadSlots[1].switchHold, 40);
    expectNoSharedActor();
}

// The switch button leaves the slot on an actor about to play a loose ball
// heading within 48/128 of a half-turn of the goal he attacks or of his
// play direction, near him while his team has it.
TEST_F(PadSlots, SwitchButtonLeavesALooseBallPlayerAboutToPlayIt)
{
    const struct {
        int32_t toGoal, toAim;
        uint8_t request;
    } cases[] = {{48 * 256, 0x8000, MT_PAD_NO_REQUEST}, {49 * 256, 0x8000, 2},
                 {-48 * 256, 0x8000, MT_PAD_NO_REQUEST}, {0x8000, 48 * 256, MT_PAD_NO_REQUEST},
                 {0x8000, 49 * 256, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.toGoal << " " << c.toAim);
        slot(1, 1, 0, 3);
        mtPadSlotsSetup();
        PlayerObject *a = actor(6);
        mtPadSlots[1].actor = 6;
        mtPadSlots[1].switchDelay = 0;
        mtPadSlots[1].switchRequest = MT_PAD_NO_REQUEST;
        a->actState = ACT_ST_LOOSE_BALL;
        a->posX = a->posZ = 0.0f;
        ballTestPlace(300.0f, 0.0f);
        matchState.lastTouchers[0] = 6;
        matchState.sideDefending[0] = 0;
        matchState.sideDefending[1] = 1;
        uint16_t goal = uint16_t(mtAngleTo(0.0f, 0.0f, 13465.0f, 0.0f));
        ballObject.direction = uint16_t(goal + c.toGoal);
        a->aimDir = uint16_t(ballObject.direction - c.toAim);
        a->ballAngle = uint16_t(ballObject.direction + 0x8000);
        gameSettings.matchFrame = 2;   // slot 1's automatic switch waits for an odd frame
        matchPadInput[1].pressed = MT_PAD_SWITCH;
        mtPadSwitchAuto();
        matchPadInput[1].pressed = 0;
        EXPECT_EQ(mtPadSlots[1].switchRequest, c.request);
    }
}

TEST_F(PadSlots, AutomaticSwitchRules)
{
    slot(1, 1, 0, 3);
    mtPadSlotsSetup();
    PadSlot &s = mtPadSlots[1];
    gameSettings.matchFrame = 1;   // odd: slot 1 is visited

    // Request 1: nearest the target by his point 8 frames ahead.
    ballTestPlace(-200.0f, 1400.0f);
    s.actor = 3;
    actor(11)->velX = -200.0f;
    mtPadSwitchPlayer(actor(3), 0);
    mtPadSwitchAuto();
    EXPECT_EQ(s.actor, 10);
    EXPECT_EQ(s.switchHold, 20);
    EXPECT_EQ(s.switchDelay, 15);
    actor(11)->velX = 0.0f;

    // No request in play: the ball owner of the slot's team is taken at once.
    gameSettings.matchFrame = 3;
    s.switchHold = 0;
    s.switchRequest = MT_PAD_NO_REQUEST;
    s.switchDelay = 0;
    matchState.ballOwnerId = 6;
    mtPadSwitchAuto();
    EXPECT_EQ(s.actor, 6);
    EXPECT_EQ(s.switchHold, 4);

    // A style-1 slot never follows the play by itself.
    gameSettings.matchFrame = 5;
    s.switchStyle = 1;
    s.switchHold = 0;
    matchState.ballOwnerId = 9;
    mtPadSwitchAuto();
    EXPECT_EQ(s.actor, 6);

    // An actor beyond the goal line forces a choice of the best player.
    gameSettings.matchFrame = 7;
    s.switchHold = 0;
    matchState.ballOwnerId = 0;
    actor(6)->posX = -13700.0f;
    mtPadSwitchAuto();
    EXPECT_NE(s.actor, 6);
    EXPECT_EQ(s.switchHold, 40);
}

TEST_F(PadSlots, CornerHandOutAddsEachPenaltyThatApplies)
{
    // Corner against team 0, hand-out around its keeper: the keeper in
    // state 26 is both a keeper and in state 26 and gets 4096 squared twice,
    // which puts him behind the nearest back (about 4570 away).
    slot(0, 0, 0, 3);
    mtPadSlotsSetup();
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_CORNER);
    matchState.sideDefending[0] = 1;
    matchState.sideDefending[1] = 0;
    actor(1)->actState = ACT_ST_GUARD_POST;
    mtPadSwitchPlayer(actor(1), 7);
    EXPECT_EQ(mtPadSlots[0].actor, 3);
}

// A free kick's hand-out around the ball: the kick prompt's partner pays
// 0x3000 squared, so a team-mate 6000 away takes the slot from him while the
// prompt is up.
TEST_F(PadSlots, FreeKickHandOutChargesThePromptPartner)
{
    slot(0, 0, 0, 3);
    mtPadSlotsSetup();
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FREE_KICK);
    matchState.sideDefending[0] = 0;
    matchState.sideDefending[1] = 1;
    for (int id = 2; id <= MOT_SIDE0_LAST; id++)
        actor(id)->actState = ACT_ST_OFF_PITCH;
    PlayerObject *partner = actor(9), *mate = actor(3);
    for (PlayerObject *p : {partner, mate}) {
        p->actState = ACT_ST_RUN_TO_TARGET;
        p->posZ = 0.0f;
    }
    partner->posX = 500.0f;
    mate->posX = 6000.0f;
    actor(0)->posX = -5000.0f;   // nobody stands behind the reference
    ballTestPlace(0.0f, 0.0f);
    matchState.secondActorId = 9;
    for (uint8_t prompt : {uint8_t(0), uint8_t(1), uint8_t(2)}) {
        mtSetPiece.prompt = prompt;
        mtPadSwitchPlayer(actor(0), 3);
        EXPECT_EQ(mtPadSlots[0].actor, prompt ? 3 : 9) << int(prompt);
    }
    mtSetPiece.prompt = 0;
}

// Choosing the best player passes over a team-mate another slot drives and
// holds him back for actFramesForSpeed(16) frames, twice that at a throw-in
// or a corner.
TEST_F(PadSlots, BestPlayerSearchHoldsBackTheOtherSlotsPlayer)
{
    MtActionsService svc = {};
    svc.framesForSpeed = [](int32_t n) { return n == 16 ? 30 : 0; };
    mtActionsServiceSet(&svc);
    const struct {
        uint8_t phase, frames;
    } cases[] = {{MT_PHASE_IN_PLAY, 30}, {MT_PHASE_FREE_KICK, 30}, {MT_PHASE_THROW_IN, 60},
                 {MT_PHASE_CORNER, 60}, {MT_PHASE_GOAL_KICK, 30}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.phase));
        slot(1, 1, 0, 3);
        slot(2, 2, 0, 3);
        mtPadSlotsSetup();
        mtPhaseSet(MT_LEVEL_PHASE, c.phase);
        matchState.kickerId = 20;
        std::memset(mtPadShared.switchCooldown, 0, sizeof mtPadShared.switchCooldown);
        mtPadSlots[2].actor = 5;
        PadSlot &s = mtPadSlots[1];
        s.actor = 6;
        s.switchRequest = 2;
        s.switchHold = 0;
        s.switchDelay = 0;
        gameSettings.matchFrame = 1;
        mtPadSwitchAuto();
        EXPECT_EQ(mtPadShared.switchCooldown[0][4], c.frames);
        EXPECT_NE(s.actor, 5);
    }
}

// A ball in flight that the other side touched last: under 256 above the
// ground the best player is the one nearest its point 4 frames ahead
// (prediction entry 3), with no charges; higher, the one nearest its point
// 20 frames ahead (entry 19), charged for standing beyond the target.
TEST_F(PadSlots, BestPlayerForALowFlightGoesToItsPointFourFramesAhead)
{
    for (float y : {-230.0f, -255.0f, -257.0f, -300.0f}) {
        SCOPED_TRACE(y);
        followSetup();
        ballTestPlace(0.0f, 0.0f, y);
        ballObject.predX[3] = 1000.0f;
        ballObject.predX[19] = -1000.0f;
        ballObject.contactKind = 1;
        ballObject.kindCountdown = 1;
        matchState.lastTouchers[0] = 15;
        PlayerObject *near = actor(6), *far = actor(7);
        near->actState = far->actState = ACT_ST_RUN_TO_TARGET;
        near->posX = 1000.0f;
        far->posX = -1000.0f;
        near->posZ = far->posZ = 0.0f;
        near->velX = near->velZ = far->velX = far->velZ = 0.0f;
        PadSlot &s = mtPadSlots[1];
        s.actor = 6;
        s.switchRequest = 2;
        s.switchHold = 0;
        gameSettings.matchFrame = 1;
        mtPadSwitchAuto();
        EXPECT_EQ(s.actor, y > -256.0f ? 6 : 7);
    }
}

TEST_F(PadSlots, BestPlayerBeyondTargetPenaltyIsNotRoundedDown)
{
    // Other side touched last; two players beyond the ball toward the goal
    // they attack, 300 and 280 away: their additions (x / 256 x 384) squared
    // are 450 and 420 squared, so the nearer one wins; rounding x / 256 down
    // would tie them at 384 squared and give it to the first.
    MtActionsService svc = {};
    svc.chaseAtHeadHeight = chaseOnSelf;
    mtActionsServiceSet(&svc);
    const PadSlot &s = bestPlayerFromSix(300.0f, 280.0f);
    EXPECT_EQ(s.actor, 7);
    EXPECT_EQ(s.switchHold, 40);
}

// A goal kick's hand-out weighs each player by his position line: the team
// with the ball takes its back, the team without it its forward.
TEST_F(PadSlots, GoalKickHandOutGoesByThePositionLine)
{
    slot(0, 0, 0, 3);
    mtPadSlotsSetup();
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_GOAL_KICK);
    for (int id = 2; id <= MOT_SIDE0_LAST; id++)
        actor(id)->actState = ACT_ST_OFF_PITCH;
    PlayerObject *back = actor(3), *forward = actor(9);
    back->positionCode = 5;
    forward->positionCode = 30;
    for (PlayerObject *p : {back, forward}) {
        p->actState = ACT_ST_RUN_TO_TARGET;
        p->posZ = 0.0f;
    }
    back->posX = -1000.0f;
    forward->posX = 1000.0f;
    ballTestPlace(0.0f, 0.0f);
    for (uint8_t defending : {uint8_t(0), uint8_t(1)}) {
        matchState.sideDefending[0] = defending;
        matchState.sideDefending[1] = uint8_t(defending ^ 1);
        mtPadSwitchPlayer(actor(0), 3);
        EXPECT_EQ(mtPadSlots[0].actor, defending ? 9 : 3) << int(defending);
    }
}

// The best player's class 2 (beyond the target toward the goal he attacks)
// costs 3072 squared on top of the distance term: a team-mate 3100 behind
// the target wins over one 300 beyond it.
TEST_F(PadSlots, BestPlayerBeyondTargetPaysTheClassTwoCharge)
{
    MtActionsService svc = {};
    svc.chaseAtHeadHeight = [](PlayerObject *, float out[2]) { out[0] = out[1] = 0.0f; };
    mtActionsServiceSet(&svc);
    EXPECT_EQ(bestPlayerFromSix(300.0f, -3100.0f).actor, 7);
}

TEST_F(PadSlots, FollowPenaltiesForOwnTouchAddInWrittenOrder)
{
    // Own side touched last and the other side owns the ball: a player
    // other than the current actor gets 1536 squared and then 3072 squared
    // twice. From 101 x 0.5 units away the two additions come to exactly
    // the current actor's 4336 x 1563 (both 21243864 in float); one
    // addition of twice 3072 squared would round 2 higher and lose the tie.
    slot(1, 1, 0, 3);
    mtPadSlotsSetup();
    for (int id = 2; id <= MOT_SIDE0_LAST; id++)
        actor(id)->actState = ACT_ST_OFF_PITCH;
    actor(6)->actState = actor(7)->actState = ACT_ST_RUN_TO_TARGET;
    actor(6)->posX = 101.0f;
    actor(6)->posZ = 0.5f;
    actor(7)->posX = -4336.0f;
    actor(7)->posZ = 1563.0f;
    ballTestPlace(0.0f, 0.0f);
    ballObject.contactKind = 0;
    matchState.ballOwnerId = 20;
    matchState.lastTouchers[0] = 2;
    PadSlot &s = mtPadSlots[1];
    s.actor = 7;
    s.switchRequest = MT_PAD_NO_REQUEST;
    s.switchHold = 0;
    gameSettings.matchFrame = 1;
    mtPadSwitchAuto();
    EXPECT_EQ(s.actor, 6);
    EXPECT_EQ(s.switchHold, 4);
}

TEST_F(PadSlots, WallControlStepsThroughTheWallsOrder)
{
    // Free kick against team 0 with its slot on wall control: the switch
    // goes to the next member of the wall's sorted record (z falling), not
    // to the next by rising z, and skips a member another slot drives.
    struct Case {
        uint8_t from, other, expected;
    };
    const Case cases[] = {{2, MT_NO_ACTOR, 4}, {4, MT_NO_ACTOR, 3}, {3, MT_NO_ACTOR, 2}, {2, 4, 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << int(c.from) << " other slot on " << int(c.other));
        mtPadSlotsReset();
        slot(0, 0, 0, 3);
        slot(2, 1, 0, 3);
        mtPadSlotsSetup();
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FREE_KICK);
        matchState.kickerId = 15;
        matchState.ballOwnerId = 0;
        matchState.sideDefending[0] = 1;
        matchState.sideDefending[1] = 0;
        const float z[] = {300.0f, -300.0f, 0.0f};
        for (int k = 0; k < 3; k++) {
            actor(2 + k)->actState = ACT_ST_WALL;
            actor(2 + k)->posZ = z[k];
        }
        mtWallSort();
        ballTestPlace(-8000.0f, 0.0f);
        ballObject.contactKind = 0;
        PadSlot &s = mtPadSlots[0];
        s.actor = c.from;
        mtPadSlots[2].actor = c.other;
        mtPadShared.wallControl[0] = 1;
        s.switchRequest = 2;
        s.switchHold = 0;
        gameSettings.matchFrame = 2;
        mtPadSwitchAuto();
        EXPECT_EQ(s.actor, c.expected);
    }
    // The wall button toggles the flag only for a slot of the side that
    // defends the free kick.
    for (uint8_t defending : {uint8_t(1), uint8_t(0)}) {
        SCOPED_TRACE(int(defending));
        mtPadSlotsReset();
        slot(0, 0, 0, 3);
        mtPadSlotsSetup();
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FREE_KICK);
        matchState.sideDefending[0] = defending;
        matchState.sideDefending[1] = defending ^ 1;
        mtPadShared.wallControl[0] = 0;
        matchPadInput[0].pressed = MT_PAD_WALL_TOGGLE;
        gameSettings.matchFrame = 1;
        mtPadSwitchAuto();
        EXPECT_EQ(mtPadShared.wallControl[0], defending);
        matchPadInput[0].pressed = 0;
    }
}

TEST_F(PadSlots, FollowKeepsTheCurrentActorOnlyWellInsideHisReach)
{
    // The other side owns the ball and touched it last. The slot's actor,
    // running free 700 units beyond the ball toward the goal he attacks, is
    // not close enough to be kept (512), so his place beyond the ball costs
    // him 3072 squared and the team-mate behind the ball takes over.  The
    // charge starts beyond (8 - style) x 64 + 128 = 448 units: off the line
    // of the ball, 480 along it still pays it and 420 does not.
    followSetup();
    ballObject.contactKind = 0;
    matchState.ballOwnerId = 20;
    matchState.lastTouchers[0] = 20;
    struct Case {
        float x, z;
        uint8_t expected;
    };
    for (const Case &c : {Case{700.0f, 0.0f, 7}, Case{500.0f, 0.0f, 6}, Case{480.0f, 300.0f, 7},
                          Case{420.0f, 300.0f, 6}}) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.z);
        actor(6)->actState = ACT_ST_FREE_RUN;
        actor(6)->actSub = 0;
        actor(6)->posX = c.x;
        actor(6)->posZ = c.z;
        actor(7)->actState = ACT_ST_RUN_TO_TARGET;
        actor(7)->posX = -1000.0f;
        actor(7)->posZ = 0.0f;
        // The ball's goal angle points away from him: no keeping by direction.
        ballObject.goalAngle = uint16_t(mtAngleTo(0.0f, 0.0f, c.x, c.z) + 0x8000);
        EXPECT_EQ(followFrom(6), c.expected);
    }

    // Kept by where he stands: the direction from the ball to him within
    // 24/128 of a half-turn of the ball's goal angle keeps him for style 3
    // or lower; with his stick held, within 32/128 keeps him from style 4.
    struct Aim {
        uint8_t style, stick;
        int32_t off;
        uint8_t expected;
    };
    const Aim aims[] = {{3, 0, 24 * 256, 6}, {3, 0, 25 * 256, 7}, {4, 0, 0, 7},
                        {4, 1, 32 * 256, 6}, {4, 1, 33 * 256, 7}};
    for (const Aim &c : aims) {
        SCOPED_TRACE(testing::Message() << "style " << int(c.style) << " stick " << int(c.stick) << " off " << c.off);
        mtPadSlots[1].switchStyle = c.style;
        actor(6)->actState = ACT_ST_FREE_RUN;
        actor(6)->posX = 700.0f;
        actor(6)->posZ = 0.0f;
        actor(6)->inputHeld = c.stick;
        actor(7)->actState = ACT_ST_RUN_TO_TARGET;
        actor(7)->posX = -1000.0f;
        ballObject.goalAngle = uint16_t(mtAngleTo(0.0f, 0.0f, 700.0f, 0.0f) + c.off);
        EXPECT_EQ(followFrom(6), c.expected);
    }
    actor(6)->inputHeld = 0;
}

// A style-2 slot follows the play by itself only while its keeper stands
// within 256 of the ball's point 8 frames ahead (prediction entry 7); other
// styles above 1 follow wherever he is.
TEST_F(PadSlots, StyleTwoFollowsOnlyWithItsKeeperAtTheBall)
{
    const struct {
        uint8_t style;
        float keeperX;
        uint8_t expected;
    } cases[] = {{2, -11750.0f, 7}, {2, -11700.0f, 6}, {2, -10750.0f, 6}, {3, -11700.0f, 7}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << int(c.style) << " keeper at " << c.keeperX);
        followSetup();
        mtPadSlots[1].switchStyle = c.style;
        // The ball's next point 1000 out of the goal; 8 frames ahead at -12000.
        ballTestPlace(-11000.0f, 0.0f);
        ballObject.predX[7] = -12000.0f;
        ballObject.contactKind = 0;
        matchState.landingX = matchState.landingPubX = 0x7fff;
        matchState.ballOwnerId = 0;
        actor(1)->posX = c.keeperX;
        actor(1)->posZ = 0.0f;
        actor(6)->actState = actor(7)->actState = ACT_ST_RUN_TO_TARGET;
        actor(6)->posX = -8000.0f;
        actor(7)->posX = -10500.0f;
        actor(6)->posZ = actor(7)->posZ = 0.0f;
        EXPECT_EQ(followFrom(6), c.expected);
    }
}

TEST_F(PadSlots, FollowChargesTeamMatesForTakingOver)
{
    // Nobody owns or touched the ball. The slot's actor, in no state that
    // keeps him, is weighed against a team-mate nearer the ball, who pays
    // 1536 squared for the change (2560 squared while the ball is in the
    // air).
    followSetup();
    matchState.ballOwnerId = MT_NO_ACTOR;
    matchState.lastTouchers[0] = MT_NO_ACTOR;
    struct Case {
        uint8_t contactKind;
        float actorX, mateX;
        uint8_t expected;
    };
    // 2000^2 = 4.0e6 against 1200^2 + 1536^2 = 3.80e6 and 1500^2 + 1536^2 = 4.61e6;
    // 2600^2 = 6.76e6 against 400^2 + 2560^2 = 6.71e6 and 1000^2 + 2560^2 = 7.55e6.
    const Case cases[] = {{0, 2000.0f, -1200.0f, 7}, {0, 2000.0f, -1500.0f, 6},
                          {1, 2600.0f, -400.0f, 7},  {1, 2600.0f, -1000.0f, 6}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "contact kind " << int(c.contactKind) << " mate at " << c.mateX);
        ballObject.contactKind = c.contactKind;
        matchState.restartAimX = 0;
        matchState.restartAimZ = 0;
        actor(6)->actState = ACT_ST_RUN_TO_TARGET;
        actor(6)->posX = c.actorX;
        actor(6)->posZ = 0.0f;
        actor(7)->actState = ACT_ST_RUN_TO_TARGET;
        actor(7)->posX = c.mateX;
        actor(7)->posZ = 0.0f;
        EXPECT_EQ(followFrom(6), c.expected);
    }
}

// Around a set piece the slots get their actors back; a taker whom no slot
// drove when the set piece began is given out again. Outside the set-piece
// phases nothing is saved or restored.
TEST_F(PadSlots, SetPieceRestoreGivesTheTakerOut)
{
    const struct {
        uint8_t phase;
        uint8_t actor0, actor1;   // the slots' actors when the set piece starts
        uint8_t want0, want1;     // and after the restore
    } cases[] = {
        {MT_PHASE_FREE_KICK, 8, 9, 8, 5},    // nobody on the taker: the last slot takes him
        {MT_PHASE_CORNER, 5, 9, 5, 9},       // the taker's slot gets him back
        {MT_PHASE_IN_PLAY, 8, 9, 3, 4},      // no set piece: the slots stay as they are
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.phase));
        slot(0, 0, 0, 3);
        slot(1, 1, 0, 3);
        mtPadSlotsSetup();
        mtPhaseSet(MT_LEVEL_PHASE, c.phase);
        matchState.kickerId = 5;
        mtPadSlots[0].actor = c.actor0;
        mtPadSlots[1].actor = c.actor1;
        mtPadSetPieceSave();
        mtPadSlots[0].actor = 3;
        mtPadSlots[1].actor = 4;
        mtPadSetPieceRestore();
        EXPECT_EQ(mtPadSlots[0].actor, c.want0);
        EXPECT_EQ(mtPadSlots[1].actor, c.want1);
    }
}

TEST_F(PadSlots, AnActorJustBeyondTheBoundsForcesTheBestPlayer)
{
    // A style-1 slot never follows the play, so without a forced request
    // its hold stays at 0; a forced choice of the best player sets it to 40.
    struct Case {
        float x, z;
        uint8_t state;
        bool forced;
    };
    const Case cases[] = {
        {13594.0f, 0.0f, ACT_ST_RUN_TO_TARGET, true},
        {-13593.0f, 0.0f, ACT_ST_RUN_TO_TARGET, false},
        {0.0f, -8858.0f, ACT_ST_RUN_TO_TARGET, true},
        {0.0f, 8857.0f, ACT_ST_RUN_TO_TARGET, false},
        {0.0f, 8900.0f, ACT_ST_MEET_PASS, false},
        {13466.0f, 0.0f, ACT_ST_SETTLE, true},
        {13465.0f, 0.0f, ACT_ST_SETTLE, false},
        {13466.0f, 0.0f, ACT_ST_RUN_TO_TARGET, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.z << " state " << int(c.state));
        slot(1, 1, 0, 1);
        mtPadSlotsSetup();
        ballTestPlace(0.0f, 0.0f);
        ballObject.contactKind = 0;
        PadSlot &s = mtPadSlots[1];
        s.actor = 6;
        s.switchRequest = MT_PAD_NO_REQUEST;
        s.switchHold = 0;
        s.switchDelay = 0;
        actor(6)->actState = c.state;
        actor(6)->posX = c.x;
        actor(6)->posZ = c.z;
        gameSettings.matchFrame = 1;
        mtPadSwitchAuto();
        EXPECT_EQ(s.switchHold, c.forced ? 40 : 0);
    }
}

TEST_F(PadSlots, NearestPlayerTakesTheKeeperOnlyInTheHalfHeAttacks)
{
    // Request 1 weighs the keeper, 500 units from the target, against a
    // team-mate 3000 away: he is taken only beyond the halfway line.
    for (float keeperX : {500.0f, -500.0f}) {
        SCOPED_TRACE(keeperX);
        followSetup();
        ballObject.contactKind = 0;
        actor(7)->actState = ACT_ST_RUN_TO_TARGET;
        actor(7)->posX = -3000.0f;
        actor(7)->posZ = 0.0f;
        actor(1)->posX = keeperX;
        actor(1)->posZ = 0.0f;
        PadSlot &s = mtPadSlots[1];
        s.actor = 7;
        s.switchRequest = 1;
        s.switchHold = 0;
        s.switchDelay = 0;
        gameSettings.matchFrame = 1;
        mtPadSwitchAuto();
        EXPECT_EQ(s.actor, keeperX > 0.0f ? 1 : 7);
        EXPECT_EQ(s.switchHold, 20);
    }
}

TEST_F(PadSlots, BestPlayerOffScreenPaysTheClassOneCharge)
{
    // The other side touched last: a team-mate whose model is culled pays
    // 4608 squared on top of his distance to the chase point, so one on the
    // point loses to an uncharged one 4400 away but not to one 4700 away.
    struct Case {
        bool culled;
        float x7;
        uint8_t winner;
    } cases[] = {{false, -4400.0f, 6}, {true, -4400.0f, 7}, {true, -4700.0f, 6}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.culled << " " << c.x7);
        MtActionsService svc = {};
        svc.chaseAtHeadHeight = [](PlayerObject *, float out[2]) { out[0] = out[1] = 0.0f; };
        mtActionsServiceSet(&svc);
        MtFlowService flow = {};
        if (c.culled)
            flow.actorCulled = [](const PlayerObject *p) { return p->id == 6 ? 1 : 0; };
        mtFlowServiceSet(&flow);
        EXPECT_EQ(bestPlayerFromSix(0.0f, c.x7).actor, c.winner);
    }
}

TEST_F(PadSlots, NearestPlayerSkipsATeamMateWhoseCooldownStillRuns)
{
    // Request 1 between actor 6, 500 from the target, and actor 7, 3000
    // away: 6 is passed over while his switch cooldown still runs after the
    // frame's countdown (a cooldown of 1 ends in this very frame).
    for (uint8_t cooldown : {uint8_t(0), uint8_t(1), uint8_t(2)}) {
        SCOPED_TRACE(int(cooldown));
        followSetup();
        ballObject.contactKind = 0;
        for (int id : {6, 7}) {
            actor(id)->actState = ACT_ST_RUN_TO_TARGET;
            actor(id)->posZ = 0.0f;
        }
        actor(6)->posX = 500.0f;
        actor(7)->posX = -3000.0f;
        mtPadShared.switchCooldown[actor(6)->team & 1][5] = cooldown;
        PadSlot &s = mtPadSlots[1];
        s.actor = 7;
        s.switchRequest = 1;
        s.switchHold = 0;
        s.switchDelay = 0;
        gameSettings.matchFrame = 1;
        mtPadSwitchAuto();
        EXPECT_EQ(s.actor, cooldown >= 2 ? 7 : 6);
    }
}
