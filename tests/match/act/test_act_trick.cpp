// Trick requests from second-stick gestures scripted frame by frame, their
// priorities, and the team level buttons, team orders and team AI helpers.
#include <cmath>

#include "tests/match/actor_fixture.h"
#include "prg/match/act/act.h"
#include "prg/match/act/act_orders.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/strike/act_trick.h"
#include "prg/match/ball/ball.h"
#include "prg/match/ball/points.h"

namespace {

class ActTrick : public ActorTest {
protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        for (auto &o : actPadMatchOptions)
            o = PadMatchOptions{};
        matchState.curDirBits = 2;
        p = actor(9);
        p->padSlot = 0;
        p->cpuCapable = 0;
        p->facing = 0;
        p->inputHeld = p->inputPressed = 0;
        p->trickWindow = 0;
        matchState.ballOwnerId = p->id;
        actTrickInputReset(p);
    }
    void TearDown() override
    {
        for (auto &o : actPadMatchOptions)
            o = PadMatchOptions{};
        matchState.curDirBits = 0;
    }
    // One frame of the second stick: deflection and angle in 256ths of a turn.
    void frame(int32_t level, int32_t angle256)
    {
        p->stick2Level = static_cast<uint8_t>(level);
        p->stick2Angle = static_cast<uint16_t>(angle256 * 256);
        actTrickInput(p);
    }
    uint32_t requests() const { return static_cast<uint32_t>(p->act.trickRequest); }
    PlayerObject *p = nullptr;
};

// Each gesture is a list of (deflection, angle) frames; -1 ends the list.
TEST_F(ActTrick, GesturesAskForTheirTrick)
{
    struct Row {
        const char *name;
        int32_t frames[12][2];
        int32_t kind;   // -1: no trick asked
    };
    const Row rows[] = {
        {"rotation 48 then 70 within the budget", {{8, 0}, {8, 48}, {8, 70}, {-1, 0}}, 3},
        {"rotation too slow", {{8, 0}, {8, 0}, {8, 0}, {8, 0}, {8, 0}, {8, 48}, {8, 70}, {-1, 0}}, -1},
        {"rotation not continued far enough", {{8, 0}, {8, 48}, {8, 50}, {-1, 0}}, -1},
        {"rotation 64 then 70", {{8, 0}, {8, 64}, {8, 70}, {-1, 0}}, 3},
        {"rotation 65 then 70", {{8, 0}, {8, 65}, {8, 70}, {-1, 0}}, -1},
        {"two forward flicks", {{8, 0}, {0, 0}, {8, 0}, {-1, 0}}, 0},
        {"second forward flick on the last frame",
         {{8, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {8, 0}, {-1, 0}},
         0},
        {"second forward flick one frame late",
         {{8, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {8, 0}, {-1, 0}},
         -1},
        {"second forward flick 32 off the facing", {{8, 0}, {0, 0}, {8, 32}, {-1, 0}}, 0},
        {"first forward flick 32 off the facing", {{8, 32}, {0, 0}, {8, 0}, {-1, 0}}, -1},
        {"two backward flicks", {{8, 128}, {0, 0}, {8, 128}, {-1, 0}}, 2},
        {"two sideways flicks to the left", {{8, 64}, {0, 0}, {8, 64}, {-1, 0}}, 1},
    };
    for (const Row &r : rows) {
        SetUp();
        for (int i = 0; r.frames[i][0] >= 0; i++)
            frame(r.frames[i][0], r.frames[i][1]);
        int32_t acted = actTrickFromRequest(p);
        EXPECT_EQ(acted, r.kind >= 0 ? 1 : 0) << r.name;
        if (r.kind >= 0) {
            EXPECT_EQ(p->actState, ACT_ST_TRICK) << r.name;
            EXPECT_EQ(p->act.kickKind, r.kind) << r.name;
        }
    }
}

TEST_F(ActTrick, OptionByteFourGatesTheSecondStick)
{
    actPadMatchOptions[0].option[4] = 1;
    frame(8, 0);
    frame(0, 0);
    frame(8, 0);
    EXPECT_EQ(requests() & 0x02u, 0u) << "without the second-stick button nothing is tracked";
    EXPECT_EQ(actSecondStickRequest(p, 0), 0);
    p->inputHeld = 0x8000000;
    EXPECT_EQ(actSecondStickRequest(p, 0), 8);
    EXPECT_EQ(p->trickWindow, gameSettings.frameRate / 2) << "the button opens the trick window";
    frame(8, 0);
    p->inputHeld = 0;
    frame(0, 0);
    frame(8, 0);
    EXPECT_NE(requests() & 0x02u, 0u) << "the open window lets the gesture finish";
}

TEST_F(ActTrick, RequestPriorities)
{
    struct Row {
        uint32_t bits;
        int32_t kind;
        uint8_t state;
    };
    const Row rows[] = {
        {0x80 | 0x10 | 0x02 | 0x20, 4, ACT_ST_TRICK},
        {0x10 | 0x02, 3, ACT_ST_TRICK},
        {0x08 | 0x04, 2, ACT_ST_TRICK},
        {0x100 | 0x08, 5, ACT_ST_TRICK},
        {0x02 | 0x100, 0, ACT_ST_TRICK},
        {0x04 | 0x20, -1, 18},
        {0x40, 1, ACT_ST_TRICK},
    };
    for (const Row &r : rows) {
        p->actState = ACT_ST_DRIBBLE;
        p->act.trickRequest = static_cast<int32_t>(r.bits);
        EXPECT_EQ(actTrickFromRequest(p), 1) << r.bits;
        EXPECT_EQ(p->actState, r.state) << r.bits;
        if (r.kind >= 0) {
            EXPECT_EQ(p->act.kickKind, r.kind) << r.bits;
        }
    }
    p->act.trickRequest = 0x01;
    EXPECT_EQ(actTrickFromRequest(p), 0) << "the no-direction bit asks for no trick";
}

// A double press of 0x1000 (0x4000) asks for trick kind 0 (2) when the
// second press comes before the 16-frame window of the first runs out; the
// request is taken in the frame it is made.  On the sixteenth frame the
// window closes and withdraws it at once.
TEST_F(ActTrick, DoublePressesCountWithinSixteenFrames)
{
    const struct {
        uint32_t button;
        int32_t secondAt;   // frame of the second press, the first at frame 1
        int32_t kind;       // -1: none
    } rows[] = {{0x1000, 15, 0}, {0x1000, 16, -1}, {0x4000, 15, 2}, {0x4000, 16, -1}};
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << r.button << std::dec << " again at " << r.secondAt);
        SetUp();
        p->stick2Level = 0;
        int32_t acted = 0;
        for (int32_t f = 1; f <= r.secondAt && !acted; f++) {
            p->inputPressed = (f == 1 || f == r.secondAt) ? r.button : 0u;
            actTrickInput(p);
            acted = actTrickFromRequest(p);
            if (acted) {
                EXPECT_EQ(f, r.secondAt);
            }
        }
        EXPECT_EQ(acted, r.kind >= 0 ? 1 : 0);
        if (r.kind >= 0) {
            EXPECT_EQ(p->act.kickKind, r.kind);
        }
        p->inputPressed = 0;
    }
}

// The flick-up: the stick pulled back, then pushed forward.  A rise in the
// deflection keeps the gesture going for 3 more frames, but a deflection of
// 8 ends it at once; a deflection held ends it when its 3 frames run out.
// The highest deflection is kept, a 1 counted as 2.  The pull back waits
// 20 frames for the push: a push in the 21st frame after it comes too late.
// The pull back must deflect the stick by more than 3.
TEST_F(ActTrick, FlickUpKeepsTheHighestDeflection)
{
    const struct {
        const char *name;
        int32_t levels[8];   // the pull back's, then frame by frame the push; -1 ends
        int32_t firesAt;     // frame of the request
        int32_t level;
        int32_t back = 1;    // frames the stick stays pulled back
    } rows[] = {
        {"rising to 8", {6, 2, 5, 8, 8, -1}, 4, 8},
        {"rising to 5 and held", {6, 2, 5, 5, 5, 5, 5, -1}, 6, 5},
        {"a deflection of 1 held", {6, 1, 1, 1, 1, 1, -1}, 5, 2},
        {"pushed in the 20th frame after the pull", {6, 8, 8, 8, 8, -1}, 24, 8, 20},
        {"pushed in the 21st frame after the pull", {6, 8, 8, 8, 8, 8, -1}, 0, 0, 21},
        {"pulled back by 4", {4, 2, 5, 8, 8, -1}, 4, 8},
        {"pulled back by only 3", {3, 2, 5, 8, 8, -1}, 0, 0},
    };
    const PadStick kept = mtPadSticks.aux[0];
    ballObject.posY = -28.0f;
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        int32_t fired = 0;
        for (int32_t f = 1; r.levels[f <= r.back ? 0 : f - r.back] >= 0 && !fired; f++) {
            uint16_t a = f <= r.back ? 0xc000 : 0x4000;
            mtPadSticks.aux[0].angle = a;
            p->stick2Level = static_cast<uint8_t>(r.levels[f <= r.back ? 0 : f - r.back]);
            p->stick2Angle = a;
            actTrickInput(p);
            if (requests() & 0x80u)
                fired = f;
        }
        EXPECT_EQ(fired, r.firesAt);
        EXPECT_EQ(p->act.flickLevel, r.level);
    }
    mtPadSticks.aux[0] = kept;
}

int32_t s_sideFlag;
int32_t testSideFlag(int32_t) { return s_sideFlag; }

class TeamOrders : public ActorTest {
protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        gameSettings.tickRan = 0;
        for (auto &port : matchPadInput)
            port = MatchPadInput{};
        matchState.levelLocked = 0;
        matchState.teamPadPort[0] = matchState.teamPadPort[1] = 0;
        for (int t = 0; t < 2; t++) {
            matchState.pressMode[t] = 2;
            matchState.teamLevelChanged[t] = 0;
        }
        for (auto &f : matchState.padLevelChanged)
            f = 0;
        slot(0, 0, 0, 1);
    }
    void TearDown() override
    {
        for (auto &port : matchPadInput)
            port = MatchPadInput{};
    }
    static void press(int port, int button)
    {
        matchPadInput[port].held = 0x8000;
        matchPadInput[port].pressed = 1u << button;
    }
};

TEST_F(TeamOrders, LevelButtons)
{
    struct Row {
        const char *name;
        uint8_t locked, teamPort, level;
        int pressPort, button;
        uint8_t levelAfter, teamChanged, slotChanged;
    };
    const Row rows[] = {
        {"button 20 steps down", 0, 0, 2, 0, 20, 1, 1, 1},
        {"button 19 steps up", 0, 0, 2, 0, 19, 3, 1, 1},
        {"button 20 at level 0 stays but is noted", 0, 0, 0, 0, 20, 0, 1, 1},
        {"button 19 at level 4 stays but is noted", 0, 0, 4, 0, 19, 4, 1, 1},
        {"a locked level ignores the buttons", 1, 0, 2, 0, 20, 2, 0, 0},
        {"a team pad port ignores the slot's buttons", 0, 2, 2, 0, 20, 2, 0, 0},
        {"the team pad port itself steps the level", 0, 2, 2, 1, 19, 3, 1, 0},
    };
    for (const Row &r : rows) {
        SetUp();
        matchState.levelLocked = r.locked;
        matchState.teamPadPort[0] = r.teamPort;
        matchState.pressMode[0] = r.level;
        press(r.pressPort, r.button);
        aiTeamLevelButtons();
        EXPECT_EQ(matchState.pressMode[0], r.levelAfter) << r.name;
        EXPECT_EQ(matchState.teamLevelChanged[0], r.teamChanged) << r.name;
        EXPECT_EQ(matchState.padLevelChanged[0], r.slotChanged) << r.name;
    }
}

TEST_F(TeamOrders, DeepCoverChecksTwoFramesOfSixty)
{
    PlayerObject *p = actor(3);
    matchState.padFocusId[0][1] = 4;
    int answered = 0;
    for (uint32_t f = 0; f < 60; f++) {
        gameSettings.matchFrame = f;
        bool checks = (f / 2) % 30 == 0;
        int32_t r = aiDeepCoverCheck(p);
        if (!checks) {
            EXPECT_EQ(r, 0) << f;
        }
        answered += checks;
    }
    EXPECT_EQ(answered, 2);
}

int32_t s_depthBand;
int32_t testDepthBand(int32_t) { return s_depthBand; }

// On a checking frame the answer follows the ball, the player and his
// second man as distances to the own goal, then the depth band, the play
// mode, the computer level and the player's distance from the ball.
TEST_F(TeamOrders, DeepCoverAnswersByGoalDistancesAndTheDepthBand)
{
    MtCpuAiService cpu = mtCpuAi;
    cpu.playDepthBand = testDepthBand;
    mtCpuAiServiceSet(&cpu);
    PlayerObject *p = actor(3), *c = actor(4);
    matchState.padFocusId[0][1] = 4;
    gameSettings.matchFrame = 0;
    uint8_t level = matchSetup.cpuLevel;
    ballObject.posX = -10000.0f;   // 3465 from the own goal: d = 12006225
    ballObject.posZ = 0.0f;
    struct Row {
        const char *name;
        uint32_t e, f;
        int32_t band;
        uint8_t playMode, level;
        int32_t ballDist, want;
    };
    const Row rows[] = {
        {"ball and second man nearer the goal, band 4", 20000000, 10000000, 4, 0, 2, 0, 1},
        {"band 5", 20000000, 10000000, 5, 0, 2, 0, 1},
        {"band 3 without play mode", 20000000, 10000000, 3, 0, 2, 0, 0},
        {"band 3 in play mode", 20000000, 10000000, 3, 1, 2, 0, 1},
        {"band 2", 20000000, 10000000, 2, 1, 0, 1000, 0},
        {"player nearer the goal than the ball", 12000000, 10000000, 4, 0, 2, 0, 0},
        {"second man behind the ball, low level, band 5, far from the ball", 20000000, 15000000, 5, 0, 1, 257, 1},
        {"the same 256 from the ball", 20000000, 15000000, 5, 0, 1, 256, 0},
        {"the same at level 2", 20000000, 15000000, 5, 0, 2, 257, 0},
        {"the same with band 4", 20000000, 15000000, 4, 0, 0, 257, 0},
    };
    for (const Row &r : rows) {
        p->ownGoalDistSq = r.e;
        c->ownGoalDistSq = r.f;
        s_depthBand = r.band;
        matchState.playMode = r.playMode;
        matchSetup.cpuLevel = r.level;
        p->ballDist = r.ballDist;
        EXPECT_EQ(aiDeepCoverCheck(p), r.want) << r.name;
    }
    matchState.playMode = 0;
    matchSetup.cpuLevel = level;
    mtCpuAiServiceSet(nullptr);
}

TEST_F(TeamOrders, ChaseValueScale)
{
    MtCpuAiService cpu = mtCpuAi;
    cpu.sideFlag = testSideFlag;
    mtCpuAiServiceSet(&cpu);
    PlayerObject *p = actor(3);
    ballObject.posZ = 0.0f;
    matchState.halveChase = 0;
    matchState.playMode = 0;
    struct Row {
        uint16_t d;
        uint32_t value;
        int32_t sideFlag;
        float ballZ;
        uint32_t want;
    };
    const Row rows[] = {
        {31, 1000, 0, 0.0f, 1000},     {32, 1000, 0, 0.0f, 1200},         {64, 1000, 0, 0.0f, 1400},
        {80, 512, 0, 0.0f, 921},       {80, 513, 0, 0.0f, (513 + 1024) * 9 / 5},
        {80, 513, 1, 0.0f, 11061},     {80, 513, 1, 6000.0f, (513 + 1024 + 2048 + 3072) * 9 / 5},
        {80, 513, 1, -5161.0f, (513 + 1024 + 2048 + 3072) * 9 / 5}, {80, 513, 1, 5160.9f, 11061},
    };
    for (const Row &r : rows) {
        s_sideFlag = r.sideFlag;
        ballObject.posZ = r.ballZ;
        EXPECT_EQ(aiChaseValueScale(r.d, r.value, p), r.want) << r.d << " " << r.value;
    }
    matchState.halveChase = 1;
    EXPECT_EQ(aiChaseValueScale(10, 1000, p), 500u);
    matchState.halveChase = 0;
    mtCpuAiServiceSet(nullptr);
}

}  // namespace

namespace {

// The drag of trick kinds 0 and 2 (trick state 64, sub-states 0 and 1) run
// by the state's handler for a standing human owner, with the ball placed by
// hand.
class TrickDrag : public ActorTest {
protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        actServicesInstall();
        matchState.curDirBits = 2;
        p = actor(2);
        standAt(p, -3000.0f, 0.0f, 0);
        p->speed = p->motionSpeed = 0;
        p->tiredness = 0;
        p->runSpeed = 5500;
        p->topSpeed = 8000;
        p->actState = ACT_ST_TRICK;
        p->actSub = 0;
        p->actPending = ACT_NO_STATE;
        p->inputHeld = p->inputPressed = 0;
        p->stick2Level = 0;
        motStart(p->motion.get(), MOT_ID_REST, 0.0f);
        matchState.ballOwnerId = p->id;
        matchState.lastTouchers[0] = p->id;
        matchState.touchCount = 100;
    }
    void TearDown() override { matchState.curDirBits = 0; }
    // The ball lying still `ahead` units beyond the drag clips' contact point
    // (the same point for 102, 115, 360 and 581), on the ground.
    void ballBeyondTheFoot(float ahead)
    {
        int32_t foot = static_cast<int32_t>((actAbilityWord(p, 7) >> 21) & 1);
        mtMotionContactPoint(p, 581, 0, p->facing, foot);
        ballPointAt(matchState.contactPointX + ahead, matchState.contactPointZ);
        ballObject.posY = -28.0f;
        for (float &y : ballObject.predY)
            y = -28.0f;
    }
    PlayerObject *p = nullptr;
};

// The drag is planned only when the ball lies where the clip's foot meets
// it: a ball 20 units beyond the contact point starts the close drag (581
// for kind 0, 360 for kind 2: the ball counts as too close for 102 and 115),
// one 60 units beyond starts nothing and he stays in sub-state 0 to try
// again.  (The clips reach their contact at clip frame 6 with a travel of
// 354, so the plan's speed test leaves a narrow window: 20 units beyond
// fits, 15 and 30 do not.)  A ball he owns that lies nearer than the
// contact point, held at his feet, can never be met: he gives the drag up
// as its end does (motion 847, state 1 sub-state 18) rather than try for
// ever; the same ball loose may still roll into the plan.
TEST_F(TrickDrag, TheDragStartsOnlyOnABallAtTheFoot)
{
    struct Row {
        uint8_t  kind;
        float    ahead;
        bool     owned;
        uint16_t state, sub, motion;
    };
    const Row rows[] = {
        {0, 20.0f, true, 64, 1, 581}, {2, 20.0f, true, 64, 1, 360}, {0, 60.0f, true, 64, 0, 0},
        {2, 60.0f, true, 64, 0, 0},   {0, -20.0f, true, 1, 18, 847}, {2, -20.0f, true, 1, 18, 847},
        {0, -20.0f, false, 64, 0, 0},
    };
    for (const Row &r : rows) {
        SetUp();
        p->act.kickKind = r.kind;
        ballBeyondTheFoot(r.ahead);
        if (!r.owned)
            matchState.ballOwnerId = 0;
        actStateTrick(p);
        SCOPED_TRACE(std::to_string(r.kind) + " at " + std::to_string(r.ahead) + (r.owned ? " owned" : " loose"));
        EXPECT_EQ(p->actState, r.state);
        EXPECT_EQ(p->actSub, r.sub);
        if (!r.motion) {
            EXPECT_NE(p->motion->motionId, 581);
            EXPECT_NE(p->motion->motionId, 360);
            EXPECT_NE(p->motion->motionId, 847);
            continue;
        }
        EXPECT_EQ(p->motion->motionId, r.motion);
        if (r.state == 64) {
            EXPECT_EQ(p->waitFrames, 24);
            EXPECT_EQ(p->act.stateCount, 0);
        }
    }
}

// Frame 20 of the drag: it is played again the other way while the stick
// points away from the side it drags to (u 80 or more) or fewer than three
// drags are done; the stick toward that side, a pending state, a ball
// slower than 4096 or the second stick pulled back end it (motion 847 from
// frame 12, state 1 sub-state 18, or the pending state).  Kind 2 never
// repeats: at its turn to repeat it does nothing more that frame.
TEST_F(TrickDrag, FrameTwentyRepeatsTheDragAtMostThreeTimes)
{
    enum Outcome { REPEAT, ON, STOP };
    struct Row {
        const char *name;
        uint8_t     kind, doneBefore;
        uint32_t    dirBits;   // 2: ahead (u 64); 1: the drag's side (u 0); 4: the other side (u 128)
        int32_t     ballSpeed;
        uint16_t    pending;
        uint8_t     stick2;    // second stick pulled straight back to this level
        Outcome     out;
    };
    const Row rows[] = {
        {"first drag ends: the second", 0, 0, 2, 6000, ACT_NO_STATE, 0, REPEAT},
        {"second drag ends: the third", 0, 1, 2, 6000, ACT_NO_STATE, 0, REPEAT},
        {"third drag ends: no fourth", 0, 2, 2, 6000, ACT_NO_STATE, 0, STOP},
        {"stick to the other side: a sixth", 0, 5, 4, 6000, ACT_NO_STATE, 0, REPEAT},
        {"stick to the drag's side", 0, 0, 1, 6000, ACT_NO_STATE, 0, STOP},
        {"slow ball", 0, 0, 4, 4095, ACT_NO_STATE, 0, STOP},
        {"second stick pulled back", 0, 0, 4, 6000, ACT_NO_STATE, 6, STOP},
        {"second stick pulled back a little", 0, 0, 4, 6000, ACT_NO_STATE, 5, REPEAT},
        {"a pending state", 0, 0, 4, 6000, 5, 0, STOP},
        {"kind 2 at its turn to repeat", 2, 0, 2, 6000, ACT_NO_STATE, 0, ON},
        {"kind 2 after three", 2, 2, 2, 6000, ACT_NO_STATE, 0, STOP},
    };
    for (const Row &r : rows) {
        SetUp();
        SCOPED_TRACE(r.name);
        MotionInstance *mi = p->motion.get();
        p->act.kickKind = r.kind;
        p->act.stateCount = r.doneBefore;
        p->actSub = 1;
        p->actPending = r.pending;
        p->speed = 5000;
        p->stick2Level = r.stick2;
        p->stick2Angle = 0x8000;
        matchState.curDirBits = r.dirBits;
        motStart(mi, 581, 19.0f);
        mi->rate = 1.0f;
        mi->mirror = 0;
        ballPointAt(-2000.0f, 0.0f);
        ballObject.speed = r.ballSpeed;
        actStateTrick(p);
        EXPECT_EQ(p->act.stateCount, r.doneBefore + 1);
        switch (r.out) {
        case REPEAT:
            EXPECT_EQ(p->actState, 64);
            EXPECT_EQ(p->actSub, 1);
            EXPECT_EQ(mi->motionId, 581);
            EXPECT_LT(mi->time, 1.0f);
            EXPECT_EQ(mi->mirror, 1);
            EXPECT_EQ(matchState.touchCount, 2);
            EXPECT_GE(p->speed, 4352);
            break;
        case ON:
            EXPECT_EQ(p->actState, 64);
            EXPECT_EQ(p->actSub, 1);
            EXPECT_EQ(mi->time, 20.0f);
            EXPECT_EQ(mi->mirror, 0);
            EXPECT_EQ(matchState.touchCount, 100);
            break;
        case STOP:
            EXPECT_EQ(mi->motionId, 847);
            EXPECT_EQ(p->actState, r.pending == ACT_NO_STATE ? 1 : r.pending);
            if (r.pending == ACT_NO_STATE) {
                EXPECT_EQ(p->actSub, 18);
            }
            break;
        }
    }
}

// The step-over (kind 5) from a stand with the ball at his foot: motion 507
// starts in sub-state 6 (a ball 40 units beyond the contact point starts
// nothing); at its key frame the ball is played on at 3328-3839, 4608 off
// his facing to the side the clip's mirror names, he owns it, and when the
// clip ends the trick ends with him standing, running or dashing.
// In the flick kick's hurdle window (clip time 20 to 28) the chance of a
// hurdle is drawn only when the 0x4000 button has not asked for one: a
// pressed button leaves the match's random sequence where it was.
TEST_F(TrickDrag, TheFlickKicksHurdleChanceIsDrawnOnlyWithoutTheButton)
{
    for (bool pressed : {false, true}) {
        SCOPED_TRACE(pressed);
        SetUp();
        matchState.ballOwnerId = 0;
        ballPointAt(-1000.0f, 0.0f);
        p->act.kickKind = 4;
        p->actSub = 5;
        motStart(p->motion.get(), MOT_ID_FLICK_KICK, 22.0f);
        p->inputPressed = pressed ? static_cast<uint32_t>(ACT_IN_MOD_B) : 0u;
        mtRandomSeedSet(12345);
        actStateTrick(p);
        uint32_t after = mtRandomSeedGet();
        mtRandomSeedSet(12345);
        if (!pressed)
            mtRandom(5);
        EXPECT_EQ(after, mtRandomSeedGet());
    }
}

// A trick ending at speed with its side set chains its motion on and runs
// on with motion 55, mirrored when the chained motion starts past half its
// phase (the run-on itself starts at phase 0).  The chain here is the
// running cycle entered at a chosen phase.
TEST_F(TrickDrag, TheRunOnAfterATrickFlipsItsMirrorByTheChainedPhase)
{
    for (uint16_t phase : {2000, 7000}) {
        SCOPED_TRACE(phase);
        SetUp();
        motStart(p->motion.get(), MOT_ID_RUN_WITH_BALL, 0.0f);
        MotionInstance *mi = p->motion.get();
        mi->record.followId = MOT_ID_RUN_WITH_BALL;
        mi->record.followPhase = phase;
        MotionInstance chained = *mi;
        motChainNext(&chained);
        ASSERT_EQ(motGetPhase(&chained) > 5000, phase > 5000);
        mi->mirror = 0;
        p->speed = p->runSpeed;
        p->act.trickSide = 1;
        actTrickEnd(p);
        ASSERT_EQ(p->actState, ACT_ST_DASH);
        EXPECT_EQ(p->actSub, 2);
        EXPECT_EQ(mi->motionId, MOT_ID_STRIKE_END);
        EXPECT_EQ(mi->mirror, phase > 5000 ? 1 : 0);
    }
}

// The flick and carry (motion 89, sub-state 4) turns him at frame 10 by
// 0x5000 from his facing, and by a further 0x6000 when the clip is not
// mirrored.
TEST_F(TrickDrag, TheCarryTurnsByItsMirrorAtFrameTen)
{
    for (uint8_t mirror : {0, 1}) {
        SCOPED_TRACE(int(mirror));
        SetUp();
        ballPointAt(-2000.0f, 0.0f);
        p->act.kickKind = 3;
        p->actSub = 4;
        p->facing = p->heading = 0x2000;
        motStart(p->motion.get(), 89, 9.0f);
        p->motion->rate = 1.0f;
        p->motion->mirror = mirror;
        actStateTrick(p);
        ASSERT_TRUE(motIsAtFrame(p->motion.get(), 10.0f));
        EXPECT_EQ(p->targetFacing, static_cast<uint16_t>(p->facing - (mirror ? 0x5000 : 0xb000)));
    }
}

TEST_F(TrickDrag, TheStepOverPlaysTheBallOnAtItsKeyFrameAndEnds)
{
    p->act.kickKind = 5;
    int32_t foot = static_cast<int32_t>((actAbilityWord(p, 7) >> 21) & 1);
    mtMotionContactPoint(p, 507, 0, p->facing, foot);
    float cx = matchState.contactPointX, cz = matchState.contactPointZ;
    ballPointAt(cx + 40.0f, cz);
    actStateTrick(p);
    EXPECT_EQ(p->actSub, 0) << "a ball beyond the foot starts nothing";
    SetUp();
    p->act.kickKind = 5;
    ballPointAt(cx + 10.0f, cz);
    actStateTrick(p);
    ASSERT_EQ(p->actSub, 6);
    ASSERT_EQ(p->motion->motionId, 507);
    MotionInstance *mi = p->motion.get();
    int32_t side = mi->mirror ? 4608 : -4608;
    bool touched = false;
    for (int frame = 0; frame < 120 && p->actState == ACT_ST_TRICK; frame++) {
        bool key = false;
        float before = mi->time;
        actStateTrick(p);
        key = before < motRecTime(mi->record.keyFrame) && motRecTime(mi->record.keyFrame) <= mi->time + 0.5f * mi->rate;
        if (!touched && ballObject.speed > 0) {
            touched = true;
            EXPECT_TRUE(key) << "touched at clip time " << mi->time;
            EXPECT_GE(ballObject.speed, 3328);
            EXPECT_LT(ballObject.speed, 3840);
            EXPECT_EQ(ballObject.direction, static_cast<uint16_t>(p->facing + side));
            EXPECT_EQ(matchState.ballOwnerId, p->id);
        }
    }
    EXPECT_TRUE(touched);
    EXPECT_TRUE(p->actState == ACT_ST_STAND || p->actState == ACT_ST_FREE_RUN || p->actState == ACT_ST_DASH)
        << int{p->actState} << "." << p->actSub;
}

// The flick and carry (kind 3) is planned at the motion table's base rate
// and plays motion 89 at the rate its start gives it: unlike the turn, the
// step-over and the drag, it does not time the clip to the contact.  At
// 50 Hz a later start frame (3 or 1 for a ball farther ahead) would time it
// away from that rate.
TEST_F(TrickDrag, TheFlickAndCarryPlaysAtTheBaseRate)
{
    const struct {
        int32_t hz50;
        float ahead, start;
    } rows[] = {{0, 44.0f, 3.0f}, {1, 20.0f, 4.0f}, {1, 56.0f, 3.0f}, {1, 68.0f, 1.0f}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.ahead);
        SetUp();
        mtFrameRateModeSet(r.hz50);
        motInitTimeScale(r.hz50);
        p->act.kickKind = 3;
        matchState.trickInput.turnSide = 0;
        mtMotionContactPoint(p, 89, 0, static_cast<uint16_t>(p->facing + 11284), 0);
        ballPointAt(matchState.contactPointX + r.ahead, matchState.contactPointZ);
        actStateTrick(p);
        ASSERT_EQ(p->actSub, 4);
        ASSERT_EQ(p->motion->motionId, 89);
        EXPECT_EQ(p->motion->time, r.start);
        float base = motGetClipRate(89);
        EXPECT_EQ(p->motion->rate, base > 0.0f ? base : motTimeStep);
    }
    mtFrameRateModeSet(0);
    motInitTimeScale(0);
}

// The turn (kind 1) of a player whose stronger foot is the left (flag 0):
// with his turn side on that foot and the ball off that side of his facing
// he turns with motion 99 toward it by the clip's 45-degree turn and plays
// the ball on at its key frame 6144 to the turned side; otherwise (the
// ball straight ahead or to the other side, or the other turn side) motion
// 100 with the side flipped plays it 8192 the mirror's way.  The ball lies
// 20 units from him.
TEST_F(TrickDrag, TheTurnPicksItsMotionAndTouchByTheSideAndTheBall)
{
    const int32_t turn = actTurnToContact(99, 45);
    const struct {
        int32_t side, off;
        uint16_t motion;
        int32_t mirror, sub, facingTo, touchDir;
    } rows[] = {
        {0, 0x1000, 99, 0, 2, -turn, -turn + 6144},
        {0, 0, 100, 1, 3, 0, 8192},
        {0, -0x1000, 100, 1, 3, 0, 8192},
        {1, 0x1000, 100, 0, 3, 0, -8192},
        {1, -0x1000, 100, 0, 3, 0, -8192},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << "side " << r.side << " ball off " << r.off);
        SetUp();
        p->act.kickKind = 1;
        p->act.trickSide = static_cast<uint8_t>(r.side);
        p->act.trickFrames = 0;
        float a = static_cast<float>(r.off) * 6.2831853f / 65536.0f;
        ballPointAt(p->posX + 20.0f * std::cos(a), p->posZ + 20.0f * std::sin(a));
        actStateTrick(p);
        ASSERT_EQ(p->actSub, r.sub);
        MotionInstance *mi = p->motion.get();
        EXPECT_EQ(mi->motionId, r.motion);
        EXPECT_EQ(mi->mirror, r.mirror);
        EXPECT_EQ(p->targetFacing, static_cast<uint16_t>(r.facingTo));
        bool touched = false;
        for (int f = 0; f < 60 && p->actState == ACT_ST_TRICK && !touched; f++) {
            actStateTrick(p);
            touched = ballObject.speed > 0;
        }
        ASSERT_TRUE(touched);
        EXPECT_EQ(ballObject.direction, static_cast<uint16_t>(r.touchDir));
        EXPECT_EQ(matchState.ballOwnerId, p->id);
    }
}

}  // namespace
