// The dispatcher and the behaviour frame: ownership switches, the frozen
// and unhandled codes, the end of a behaviour and its follow-up, the role
// slots and the nearest team-mate of the lateral spacing.
#include "prg/ai/ai_local.h"
#include "prg/ai/team/chase.h"
#include "prg/ai/team/team.h"
#include "prg/ai/zones.h"
#include "prg/match/people/squad.h"
#include "prg/motion/actor.h"
#include "tests/ai/ai_fixture.h"
#include "prg/match/core/act_states.h"
#include "prg/match/record/match_random.h"

using Behaviour = AiMatch;

TEST_F(Behaviour, EndFollowUpByPhasePossessionAndUrges)
{
    PlayerObject *p = player(8);
    int32_t team = p->team & 1;
    struct Case {
        uint8_t phase;
        uint8_t outOfPossession;
        uint8_t urgeAttack, urgeDefend;
        uint8_t ending;
        uint8_t next;
        int32_t work0, work1;
    } cases[] = {
        {MT_PHASE_FREE_KICK, 1, 1, 1, 13, 2, 0, 0}, {MT_PHASE_THROW_IN, 0, 1, 1, 13, 3, 0, 0},
        {MT_PHASE_CORNER, 0, 0, 0, 9, 1, 0, 0},     {MT_PHASE_IN_PLAY, 0, 0, 0, 9, 8, 4, 0},
        {MT_PHASE_IN_PLAY, 0, 0, 1, 9, 36, 0, 0},   {MT_PHASE_IN_PLAY, 1, 0, 0, 13, 46, 0, 2},
        {MT_PHASE_IN_PLAY, 1, 1, 0, 13, 8, 4, 0},   {MT_PHASE_IN_PLAY, 1, 0, 0, 9, 36, 0, 0},
        {MT_PHASE_GOAL_KICK, 1, 0, 0, 30, 46, 0, 2}, {MT_PHASE_IN_PLAY, 1, 0, 0, 33, 46, 0, 2},
        {MT_PHASE_IN_PLAY, 1, 0, 0, 32, 36, 0, 0},
        // Every attacking run that gives up on a lost ball, and its
        // neighbours that do not.
        {MT_PHASE_IN_PLAY, 1, 0, 0, 18, 46, 0, 2},  {MT_PHASE_IN_PLAY, 1, 0, 0, 21, 46, 0, 2},
        {MT_PHASE_IN_PLAY, 1, 0, 0, 22, 46, 0, 2},  {MT_PHASE_IN_PLAY, 1, 0, 0, 23, 46, 0, 2},
        {MT_PHASE_IN_PLAY, 1, 0, 0, 19, 36, 0, 0},  {MT_PHASE_IN_PLAY, 1, 0, 0, 31, 36, 0, 0},
    };
    for (const Case &c : cases) {
        setPhase(c.phase);
        matchState.sideDefending[team] = c.outOfPossession;
        p->defencePhaseCount = c.urgeAttack;
        p->attackPhaseCount = c.urgeDefend;
        p->aiBehaviour = c.ending;
        for (int32_t &w : p->aiWork)
            w = 77;
        p->ai.aiOffsetX = p->ai.aiOffsetZ = 5.0f;
        p->targetX = 31111.0f;
        aiBehaviourEnd(p);
        EXPECT_EQ(p->aiBehaviour, c.next) << "phase " << int(c.phase) << " ending " << int(c.ending);
        // The urged follow-ups take their place at once, the others on
        // their next turn.
        const bool placed = c.phase == MT_PHASE_IN_PLAY && (c.outOfPossession ? c.urgeAttack : c.urgeDefend);
        EXPECT_EQ(p->targetX != 31111.0f, placed) << "phase " << int(c.phase) << " ending " << int(c.ending);
        EXPECT_EQ(p->aiStep, 0);
        EXPECT_EQ(p->aiWork[0], c.work0);
        EXPECT_EQ(p->aiWork[1], c.work1);
        EXPECT_EQ(p->aiWork[5], 0);
        EXPECT_EQ(p->ai.aiOffsetZ, 0.0f);
    }
}

TEST_F(Behaviour, EndFreesOnlyTheCellsThePlayerHolds)
{
    PlayerObject *p = player(8);
    p->aiBehaviour = 17;
    aiScratch.roleSlot17[0] = 8;
    aiScratch.roleSlot17[1] = 9;
    aiScratch.roleSlot17[2] = 8;
    aiScratch.roleSlot17[3] = 8;
    aiBehaviourEnd(p);
    EXPECT_EQ(aiScratch.roleSlot17[0], 0);
    EXPECT_EQ(aiScratch.roleSlot17[1], 9);
    EXPECT_EQ(aiScratch.roleSlot17[2], 0);
    EXPECT_EQ(aiScratch.roleSlot17[3], 0);

    p->aiBehaviour = 13;
    aiScratch.roleSlot13 = 10;   // given to another player meanwhile
    aiBehaviourEnd(p);
    EXPECT_EQ(aiScratch.roleSlot13, 10);

    p->aiBehaviour = 15;   // one cell per side: his side's
    aiScratch.roleSlot15[0] = 8;
    aiScratch.roleSlot15[1] = 8;
    aiBehaviourEnd(p);
    EXPECT_EQ(aiScratch.roleSlot15[p->side], 0);
    EXPECT_EQ(aiScratch.roleSlot15[p->side ^ 1], 8);

    p->aiBehaviour = 29;   // both of its cells
    aiScratch.roleSlot29[0] = 8;
    aiScratch.roleSlot29[1] = 8;
    aiBehaviourEnd(p);
    EXPECT_EQ(aiScratch.roleSlot29[0], 0);
    EXPECT_EQ(aiScratch.roleSlot29[1], 0);
}

// Each behaviour's own role slot is freed at its end and no other; a
// behaviour without a slot frees none.
TEST_F(Behaviour, EndFreesTheSlotOfItsOwnBehaviourOnly)
{
    PlayerObject *p = player(8);
    AiScratch &s = aiScratch;
    struct Row {
        uint8_t  behaviour;
        uint8_t *cell;
    } const rows[] = {{9, &s.supportRunner1}, {10, &s.supportRunner2}, {11, &s.supportRunner3}, {13, &s.roleSlot13},
                      {15, &s.roleSlot15[p->side]}, {16, &s.roleSlot16[p->side]}, {17, &s.roleSlot17[1]},
                      {19, &s.roleSlot19}, {20, &s.roleSlot20}, {21, &s.roleSlot21}, {22, &s.roleSlot22},
                      {23, &s.roleSlot23}, {28, &s.roleSlot28}, {29, &s.roleSlot29[1]}, {30, &s.roleSlot30},
                      {31, &s.roleSlot31}, {45, &s.roleSlot45}, {47, &s.roleSlot47}, {48, &s.roleSlot48},
                      {50, &s.roleSlot50}, {51, &s.roleSlot51}, {52, &s.roleSlot52}, {53, &s.roleSlot53}};
    for (uint8_t ending : {9, 10, 11, 13, 15, 16, 17, 19, 20, 21, 22, 23, 28, 29, 30, 31, 45, 47, 48, 50, 51, 52, 53,
                           8, 12, 14, 18, 24, 36, 46, 49}) {
        for (const Row &r : rows)
            *r.cell = 8;
        p->aiBehaviour = ending;
        aiBehaviourEnd(p);
        for (const Row &r : rows)
            EXPECT_EQ(*r.cell, r.behaviour == ending ? 0 : 8) << "ending " << int(ending) << " slot of " << int(r.behaviour);
    }
}

TEST_F(Behaviour, NearestMateLimitWidensOnTheWings)
{
    PlayerObject *p = player(8);
    p->nearList[p->side][0] = 9;
    struct Case {
        float    z;
        uint32_t distSq;
        uint8_t  mate;
    } cases[] = {
        {6344, 2279u * 2279u, 9}, {6344, 2280u * 2280u, 0}, {-2000, 1279u * 1279u, 9}, {-2000, 1280u * 1280u, 0},
    };
    for (const Case &c : cases) {
        p->posZ = c.z;
        p->playerDistSq[9] = c.distSq;
        EXPECT_EQ(aiNearestMateWithin(p, 1280), c.mate) << c.z;
    }
    p->nearList[p->side][0] = 255;
    EXPECT_EQ(aiNearestMateWithin(p, 1280), 0);
}

TEST_F(Behaviour, DispatcherFreezesResetsAndSwitchesTheChasers)
{
    PlayerObject *p = player(5);
    int32_t side = p->side;
    gameSettings.matchFrame = 5;   // his turn
    p->actState = ACT_ST_RUN_TO_TARGET;

    // Behaviour 55: the pre-step only, his input untouched.
    p->aiBehaviour = 55;
    p->inputHeld = 0x1234;
    uint8_t turns = p->ai.aiTurnCounter;
    aiBehaviourDispatch(p, 1);
    EXPECT_EQ(p->inputHeld, 0x1234u);
    EXPECT_EQ(p->ai.aiTurnCounter, static_cast<uint8_t>(turns + 1));

    // Action state 253: the same.
    p->aiBehaviour = 8;
    p->actState = ACT_ST_SCENE_WALK;
    aiBehaviourDispatch(p, 1);
    EXPECT_EQ(p->inputHeld, 0x1234u);
    p->actState = ACT_ST_RUN_TO_TARGET;

    // Codes without a handler go back to 0 without running one.
    for (uint8_t code : {35, 42, 54, 56, 200}) {
        p->aiBehaviour = code;
        aiBehaviourDispatch(p, 1);
        EXPECT_EQ(p->aiBehaviour, 0) << int(code);
    }

    // His side's nearest: 12 with the ball, else 14 or 37 by possession.
    matchState.padFocusId[side][0] = 5;
    matchState.padFocusId[side][1] = 6;
    p->cpuCapable = 1;
    matchState.ballOwnerId = 0;
    matchState.sideDefending[p->team & 1] = 0;
    p->aiBehaviour = 8;
    p->actState = ACT_ST_RUN_TO_TARGET;
    aiBehaviourDispatch(p, 1);
    EXPECT_EQ(p->aiBehaviour, 14);
    matchState.sideDefending[p->team & 1] = 1;
    aiBehaviourDispatch(p, 1);
    EXPECT_EQ(p->aiBehaviour, 37);
    matchState.ballOwnerId = 5;
    aiBehaviourDispatch(p, 1);
    EXPECT_EQ(p->aiBehaviour, 12);

    // A controlKind 2 player who is no chaser replays his kept word off his
    // turn, even in behaviour 7.
    PlayerObject *q = player(9);
    q->cpuCapable = 2;
    q->aiBehaviour = 7;
    q->inputKept = 0x2002;
    q->inputHeld = 0;
    gameSettings.matchFrame = 10;
    aiBehaviourDispatch(q, 1);
    EXPECT_EQ(q->inputHeld, 0x2002u);
}

// Outside kick-offs and throw-ins the dispatcher clears his marking target
// and sets pace 4 every frame unless he runs to his target (7), runs in (21)
// or takes the kick-off (43).  On his fixed turn a live player's watch
// counter is set to 10 while his team is out of possession, else the second
// one is cleared.
TEST_F(Behaviour, DispatcherResetsMarkAndPaceByPhaseAndStateAndSetsTheWatchCounters)
{
    PlayerObject *p = player(5);
    struct Row {
        uint8_t phase, state;
        bool reset;
    } const rows[] = {
        {MT_PHASE_FOUL, ACT_ST_STAND, true},          {MT_PHASE_IN_PLAY, ACT_ST_STAND, true},
        {MT_PHASE_KICKOFF, ACT_ST_STAND, false},      {MT_PHASE_THROW_IN, ACT_ST_STAND, false},
        {MT_PHASE_FOUL, ACT_ST_RUN_TO_TARGET, false}, {MT_PHASE_FOUL, ACT_ST_RUN_IN, false},
        {MT_PHASE_FOUL, ACT_ST_KICKOFF, false},
    };
    gameSettings.matchFrame = 6;   // not his turn
    for (const Row &r : rows) {
        setPhase(r.phase);
        p->actState = r.state;
        p->aiBehaviour = 35;   // no handler: nothing else touches the two
        p->aiPartnerId = 9;
        p->aiRunMode = 1;
        aiBehaviourDispatch(p, 1);
        EXPECT_EQ(p->aiPartnerId, r.reset ? 0 : 9) << "phase " << int(r.phase) << " state " << int(r.state);
        EXPECT_EQ(p->aiRunMode, r.reset ? 4 : 1) << "phase " << int(r.phase) << " state " << int(r.state);
    }

    setPhase(MT_PHASE_FOUL);
    p->actState = ACT_ST_STAND;
    p->motion->live = 1;
    for (uint8_t out : {1, 0}) {
        matchState.sideDefending[p->team & 1] = out;
        aiScratch.watchCount[p->id] = 3;
        aiScratch.watchCount2[p->id] = 3;
        for (uint32_t frame : {6u, 5u}) {   // off his turn, then on it
            gameSettings.matchFrame = frame;
            p->aiBehaviour = 35;
            aiBehaviourDispatch(p, 1);
        }
        EXPECT_EQ(aiScratch.watchCount[p->id], out ? 10 : 3) << "out of possession " << int(out);
        EXPECT_EQ(aiScratch.watchCount2[p->id], out ? 3 : 0) << "out of possession " << int(out);
    }
}

// The dispatcher sends his side's second man into an action state of his
// own: at a free high ball near his goal the run at it (37), at an opposing
// holder the press (67), also for a near-ball player who is not the second
// man; he then leaves his behaviour.  A free ball on the ground sends
// nobody.
TEST_F(Behaviour, DispatcherSendsTheSecondManAtTheFreeBallAndTheHolder)
{
    PlayerObject *p = player(5), *N = player(6), *mate = player(7);
    int32_t side = p->side;
    float s = aiSign(p);
    PlayerObject *O = nullptr;
    for (int id = MOT_SIDE1_FIRST; id < MOT_ACTOR_COUNT && !O; id++)
        if (player(id)->side != side && player(id)->outfield != 0)
            O = player(id);
    ASSERT_NE(O, nullptr);
    uint8_t level = matchSetup.cpuLevel;
    struct Case {
        const char *what;
        bool owned;       // O holds the ball, else it is free
        float height;     // of the free ball
        bool second;      // he is the second man, else only in the near-ball group
        uint8_t level;
        uint8_t state;    // his action state afterwards
    } cases[] = {
        {"free high ball", false, 300.0f, true, 2, 37},
        {"free ball on the ground", false, 0.0f, true, 2, 7},
        {"holder, the side trailing late", true, 0.0f, true, 5, 67},
        {"holder, near-ball player", true, 0.0f, false, 2, 67},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        place(5, -11000.0f * s, 0.0f);   // 2465 from his own goal
        place(6, -11200.0f * s, 300.0f);
        place(7, -9000.0f * s, 3000.0f);
        place(O->id, -10500.0f * s, 0.0f);
        setBall(-10700.0f * s, 0.0f);
        ballObject.predY[0] = -c.height;
        ballObject.vertSpeed = 0.0f;
        ballObject.contactKind = 3;
        perceive();
        p->ballAngle = 0;   // not behind his nearest team-mate
        N->ballAngle = 0x8000;
        p->cpuCapable = N->cpuCapable = 1;
        p->stayFrames = 0;
        p->aiBehaviour = 8;
        p->aiPartnerId = 9;
        p->aiRunMode = 0;
        matchSetup.cpuLevel = c.level;
        matchState.clockStopped = 1;   // the clock reads minute 45
        matchState.keeperHoldsBall = 0;
        matchState.pressGate = 8;
        matchState.touchCount = 20;
        matchState.padFocusId[side][0] = N->id;
        matchState.padFocusId[side][1] = c.second ? p->id : mate->id;
        matchState.nearBallGroup[side][0] = c.second ? 0 : p->id;
        matchState.nearBallGroup[side][1] = 0;
        matchState.padFocusId[side ^ 1][0] = O->id;
        matchState.ballOwnerId = c.owned ? O->id : 0;
        matchState.lastTouchers[0] = O->id;
        gameSettings.matchFrame = p->id;   // his turn
        aiBehaviourDispatch(p, 1);
        EXPECT_EQ(int{p->actState}, int{c.state});
        if (c.state != 7) {
            EXPECT_EQ(p->aiBehaviour, 0);
            EXPECT_EQ(p->aiPartnerId, 0);
            EXPECT_EQ(p->aiRunMode, 4);
        }
    }
    matchSetup.cpuLevel = level;
    matchState.pressGate = 0;
}

// While a keeper holds the ball, a forward (22 and above) of the side out of
// possession records step 3 only with the ball more than 1536 ahead of him.
TEST_F(Behaviour, KeeperHoldsForwardIsBehindTheBallBeyond1536)
{
    PlayerObject *p = player(9);
    int32_t team = p->team & 1;
    matchState.sideDefending[team] = 1;
    matchState.sideDefending[team ^ 1] = 0;
    matchState.keeperHoldsBall = 1;
    matchState.ballOwnerId = 0;
    p->outfield = 22;
    float s = aiSign(p);
    for (float ahead : {1537.0f, 1535.0f}) {
        place(9, s * -3000.0f, 0.0f);
        aiDefendingPlace(p, 0);
        place(9, s * -3000.0f, aiScratch.scratchTargetZ);
        setBall(s * (-3000.0f + ahead), aiScratch.scratchTargetZ);
        p->ballDistSq = 3000u * 3000u;
        aiScratch.sideSignScratch = s;
        gameSettings.matchFrame = 9;
        p->aiBehaviour = 7;
        p->aiStep = 0;
        aiBehaviourTable[7](p);
        EXPECT_EQ(p->aiStep, ahead > 1536.0f ? 3 : 2) << ahead;
    }
    // The other position bands, and a ball nearer than 2048, which keeps
    // him at step 2.
    struct Case {
        uint8_t  outfield;
        float    ahead;
        uint32_t ballDistSq;
        uint8_t  step;
    } cases[] = {{15, 4097.0f, 3000u * 3000u, 3},  {15, 4095.0f, 3000u * 3000u, 2}, {10, 8193.0f, 3000u * 3000u, 3},
                 {10, 8191.0f, 3000u * 3000u, 2},  {9, 13466.0f, 3000u * 3000u, 3}, {9, 13464.0f, 3000u * 3000u, 2},
                 {22, 1537.0f, 2048u * 2048u, 3},  {22, 1537.0f, 2048u * 2048u - 1, 2}};
    for (const Case &c : cases) {
        p->outfield = c.outfield;
        place(9, s * -3000.0f, 0.0f);
        aiDefendingPlace(p, 0);
        place(9, s * -3000.0f, aiScratch.scratchTargetZ);
        setBall(s * (-3000.0f + c.ahead), aiScratch.scratchTargetZ);
        p->ballDistSq = c.ballDistSq;
        aiScratch.sideSignScratch = s;
        gameSettings.matchFrame = 9;
        p->aiBehaviour = 7;
        p->aiStep = 0;
        p->aiWork[1] = 0;
        aiBehaviourTable[7](p);
        EXPECT_EQ(p->aiStep, c.step) << int(c.outfield) << " " << c.ahead << " " << c.ballDistSq;
    }
}

// A forward whose team lost the ball may stay up while he stands beyond
// x' 7961, within 4392 of the middle, the play in his attack band 1 and the
// ball loose; with his record's bit 29 he needs no draw.  Side 1 here.
TEST_F(Behaviour, ForwardMayStayHighOnlyInsideItsBox)
{
    PlayerObject *p = player(20);
    float s = aiSign(p);
    ASSERT_EQ(s, -1.0f);
    MatchPlayerRecord *rec = mtPlayerRecordOf(p);
    ASSERT_NE(rec, nullptr);
    const uint32_t keep4 = rec->abilityWords[4];
    rec->abilityWords[4] = keep4 | (1u << 29);
    matchState.landingPubX = matchState.landingPubZ = 0x7fff;
    ballObject.contactKind = 0;
    setBall(s * 9000.0f, 0.0f);
    const struct {
        float   x, z;
        uint8_t owner;
        int32_t stays;
    } rows[] = {{7962.0f, 0.0f, 0, 1},    {7961.0f, 0.0f, 0, 0},     {8500.0f, 4391.0f, 0, 1},
                {8500.0f, -4392.0f, 0, 0}, {8500.0f, 1000.0f, 0, 1}, {8500.0f, 1000.0f, 5, 0}};
    for (const auto &r : rows) {
        matchState.ballOwnerId = r.owner;
        place(20, s * r.x, r.z);
        ASSERT_EQ(cpuPlayInAttackBand1(p), 1);
        EXPECT_EQ(aiForwardMayStay(p), r.stays) << r.x << " " << r.z << " " << int(r.owner);
    }
    rec->abilityWords[4] = keep4;
}

// A loose ball's point 1000 from an unpressed forward 5000 from goal, with
// nobody near: a shot chance when the way to it lies within 48 of his way
// to goal, 48 included.
TEST_F(Behaviour, LooseBallShotChanceTakesAPointWithin48OfTheWayToGoal)
{
    PlayerObject *p = player(9);
    const float s = aiSign(p);
    for (int id = 1; id <= 22; id++)
        if (id != 9)
            place(id, -s * 11000.0f, -7000.0f + 600.0f * static_cast<float>(id % 11));
    place(9, s * 8465.0f, 0.0f);
    setBall(s * 8000.0f, 0.0f);
    referenceOnBallPath();
    matchState.ballOwnerId = 0;
    cpuSides.holderUnpressed[aiSide(p)] = 1;
    p->facing = static_cast<uint16_t>(s > 0 ? 0x4000 : 0xC000);
    perceive();
    ASSERT_EQ(cpuPlayInAttackBand2(p), 1);
    const int32_t toGoal = mtAngleTo(p->posX, p->posZ, s * 13465.0f, 0.0f);
    const struct { float dx, dz; int32_t diff8, chance; } rows[] = {
        {400.0f, 917.0f, 47, 1}, {375.0f, 928.0f, 48, 1}, {350.0f, 937.0f, 49, 0}};
    for (const auto &r : rows) {
        const float x = p->posX + s * r.dx, z = r.dz;
        ASSERT_EQ(mtAngleDiff8(mtAngleTo(p->posX, p->posZ, x, z), toGoal), r.diff8);
        EXPECT_EQ(aiLooseBallShotChance(p, x, z), r.chance) << r.diff8;
    }
    cpuSides.holderUnpressed[aiSide(p)] = 0;
}

// With the loose ball's point at his feet, the shot chance rests on the
// range alone: within 2560 of goal (3584 with the technique bit) while
// facing the goal.
TEST_F(Behaviour, LooseBallShotChanceByRangeWhenFacingTheGoal)
{
    PlayerObject *p = player(9);
    MatchPlayerRecord *rec = mtPlayerRecordOf(p);
    ASSERT_NE(rec, nullptr);
    const uint32_t keep7 = rec->abilityWords[7];
    const float s = aiSign(p);
    for (int id = 1; id <= 22; id++)
        if (id != 9)
            place(id, -s * 11000.0f, -7000.0f + 600.0f * static_cast<float>(id % 11));
    referenceOnBallPath();
    matchState.ballOwnerId = 0;
    cpuSides.holderUnpressed[aiSide(p)] = 1;
    const struct { bool strong; float range; int32_t chance; } rows[] = {
        {false, 2500.0f, 1}, {false, 2600.0f, 0}, {true, 3500.0f, 1}, {true, 3650.0f, 0}};
    for (const auto &r : rows) {
        rec->abilityWords[7] = r.strong ? keep7 | 4u : keep7 & ~4u;
        place(9, s * (13465.0f - r.range), 0.0f);
        setBall(p->posX, p->posZ);
        p->facing = static_cast<uint16_t>(mtAngleTo(p->posX, p->posZ, s * 13465.0f, 0.0f));
        perceive();
        ASSERT_EQ(cpuPlayInAttackBand2(p), 1) << r.range;
        EXPECT_EQ(aiLooseBallShotChance(p, p->posX, p->posZ), r.chance) << r.strong << " " << r.range;
    }
    rec->abilityWords[7] = keep7;
    cpuSides.holderUnpressed[aiSide(p)] = 0;
}

// The race for a loose ball: he goes for it (0) when the ball comes down
// within frames 9-47 and he gets to its point more than 10 frames before
// the other side's nearest; otherwise he holds (1) once the tactics clock
// is young.
TEST_F(Behaviour, RaceForBallNeedsMoreThanTenFramesInHandAndAReachFrameNineToFortySeven)
{
    PlayerObject *p = player(9);
    PlayerObject *o = player(15);
    ASSERT_NE(aiSide(p), aiSide(o));
    const float x0 = 0.0f, z0 = 2000.0f;
    setBall(x0, z0);
    matchState.ballOwnerId = 0;
    matchState.padFocusId[aiSide(o)][0] = static_cast<uint8_t>(o->id);
    aiScratch.tacticsTicks = 0;
    // One frame's run at speed 0; half a frame over each whole count.
    const float step = 4224.0f / gameSettings.speedDivisor;
    const int32_t fp = 20;
    const struct { uint8_t reachFrame; int32_t gap, race; } rows[] = {
        {20, 11, 0}, {20, 10, 1}, {20, 6, 1}, {9, 11, 0}, {47, 11, 0}, {8, 11, 1}, {48, 11, 1}};
    for (const auto &r : rows) {
        place(9, x0, z0 - step * (static_cast<float>(fp) + 0.5f));
        place(15, x0, z0 + step * (static_cast<float>(fp + r.gap) + 0.5f));
        p->speed = o->speed = 0;
        p->countdowns[5] = 0;
        ballObject.reachFrame = r.reachFrame;
        EXPECT_EQ(aiRaceForBall(p), r.race) << int(r.reachFrame) << " " << r.gap;
    }
}

// The volley is chosen only while his aim lies within 24 of his way to
// goal, 24 itself excluded.
TEST_F(Behaviour, VolleyNeedsTheAimWithin24OfTheWayToGoal)
{
    PlayerObject *p = player(9);
    MatchPlayerRecord *rec = mtPlayerRecordOf(p);
    ASSERT_NE(rec, nullptr);
    const uint32_t keep7 = rec->abilityWords[7];
    rec->abilityWords[7] = keep7 | 4u;
    matchSetup.cpuLevel = 4;
    const float s = aiSign(p);
    place(9, s * 10465.0f, 0.0f);
    setBall(p->posX, p->posZ);
    cpuSides.holderUnpressed[aiSide(p)] = 0;
    p->attackGoalDistSq = 3000u * 3000u;
    const int32_t toGoal = mtAngleTo(p->posX, p->posZ, s * 13465.0f, 0.0f);
    const struct { int32_t off8, mode; } rows[] = {{0, 12}, {23, 12}, {-23, 12}, {24, 2}, {-24, 2}};
    for (const auto &r : rows) {
        p->aimDir = static_cast<uint16_t>(toGoal + 256 * r.off8);
        p->actState = ACT_ST_LOOSE_BALL;
        p->countdowns[4] = 0;
        p->aiWork[5] = 2;
        aiAirContest(p);
        EXPECT_EQ(p->aiWork[5], r.mode) << r.off8;
    }
    rec->abilityWords[7] = keep7;
}

// Stepping up (behaviour 38) lasts two turns after its first, and for ever
// while the team plays strategy code 10.
TEST_F(Behaviour, StepUpEndsOnItsThirdTurnUnlessStrategyCodeTenHoldsIt)
{
    PlayerObject *p = player(4);
    const int32_t team = p->team & 1;
    for (uint8_t code : {0, 10}) {
        aiScratch.teamStrategyCodes[team][2] = code;
        p->aiBehaviour = 38;
        p->aiStep = 0;
        int32_t endedOn = 0;
        for (int32_t turn = 1; turn <= 6 && endedOn == 0; turn++) {
            gameSettings.matchFrame = static_cast<uint32_t>(p->id + 22 * turn);
            aiBehaviourTable[38](p);
            if (p->aiBehaviour != 38)
                endedOn = turn;
        }
        EXPECT_EQ(endedOn, code == 10 ? 0 : 3) << int(code);
    }
    aiScratch.teamStrategyCodes[team][2] = 0;
}

// Stepping up to the opponents' front line far from it, a player facing
// within 32 of his play direction (inclusive) quickens to pace mode 4; the
// pace rules then keep 4 (a fresh, unhurried player in possession steps
// toward 4 by 2), where a player left at 0 only reaches 2.
TEST_F(Behaviour, StepUpQuickensOnlyWhenFacingWithin32OfHisPlayDirection)
{
    PlayerObject *p = player(4);
    const float s = aiSign(p);
    const int32_t other = 1 - aiSide(p);
    const struct { int32_t turn8; uint8_t mode; } rows[] = {{0, 4}, {32, 4}, {-32, 4}, {33, 2}};
    for (const auto &r : rows) {
        place(4, 0.0f, 0.0f);
        aiScratch.tacticsTicks = 200;
        matchState.sideDefending[p->team & 1] = 0;
        matchState.defenceLineX[other] = s * 5000.0f;
        p->tiredness = 0;
        matchState.shapeFrontX[other] = s * 2000.0f;
        p->aimDir = 0x4000;
        p->facing = static_cast<uint16_t>(0x4000 + r.turn8 * 256);
        p->aiRunMode = 0;
        p->aiBehaviour = 38;
        p->aiStep = 0;
        gameSettings.matchFrame = static_cast<uint32_t>(p->id + 22);
        aiBehaviourTable[38](p);
        EXPECT_EQ(p->aiRunMode, r.mode) << r.turn8;
    }
}

// The volley in the loose-ball state is judged with both of its luck draws
// made every time, whether or not the technique bit, the pressure term or
// the range already decide it, so the match stream does not hang on them.
TEST_F(Behaviour, VolleyChoiceDrawsBothLuckDrawsWheneverJudged)
{
    PlayerObject *p = player(9);
    MatchPlayerRecord *rec = mtPlayerRecordOf(p);
    ASSERT_NE(rec, nullptr);
    const uint32_t keep7 = rec->abilityWords[7];
    matchSetup.cpuLevel = 4;
    const struct {
        bool sure;
        uint8_t unpressed;
        uint32_t goalDistSq;
    } rows[] = {{true, 0, 3000u * 3000u}, {false, 1, 9000u * 9000u}, {false, 0, 3000u * 3000u},
                {false, 0, 7000u * 7000u}};
    for (const auto &r : rows)
        for (uint32_t k = 1; k <= 20; k++) {
            rec->abilityWords[7] = r.sure ? keep7 | 4u : keep7 & ~4u;
            cpuSides.holderUnpressed[aiSide(p)] = r.unpressed;
            p->attackGoalDistSq = r.goalDistSq;
            p->actState = ACT_ST_LOOSE_BALL;
            p->countdowns[4] = 0;
            p->aiWork[5] = 2;
            const uint32_t seed = k * 2654435761u;
            mtRandomSeedSet(seed);
            aiAirContest(p);
            const uint32_t after = mtRandomSeedGet();
            mtRandomSeedSet(seed);
            mtRandomPercent(50);
            mtRandomPercent(50);
            ASSERT_EQ(after, mtRandomSeedGet()) << r.sure << " " << int(r.unpressed) << " " << r.goalDistSq << " " << k;
        }
    rec->abilityWords[7] = keep7;
    cpuSides.holderUnpressed[aiSide(p)] = 0;
}

// Waiting for the second ball (behaviour 45): the timer is 8 after the
// entry turn and runs down a turn at a time, so without the role slot the
// behaviour ends on its ninth turn; holding the slot keeps it going.
TEST_F(Behaviour, SecondBallWaitsEightTurnsAfterItsEntry)
{
    PlayerObject *p = player(7);
    for (uint8_t slot : {uint8_t(0), uint8_t(7)}) {
        aiScratch.roleSlot45 = slot;
        p->aiBehaviour = 45;
        p->aiStep = 0;
        p->aiWork[0] = 0;
        int endedOn = 0;
        for (int t = 1; t <= 12 && endedOn == 0; t++) {
            gameSettings.matchFrame = static_cast<uint32_t>(22 * t + p->id);
            aiBehaviourTable[45](p);
            if (t == 1) {
                EXPECT_EQ(p->aiWork[0], 8);
            }
            if (p->aiBehaviour != 45)
                endedOn = t;
        }
        EXPECT_EQ(endedOn, slot ? 0 : 9) << int(slot);
    }
    aiScratch.roleSlot45 = 0;
}

// The second chaser's ring around the first: inside 1024 or beyond 2048 he
// is put on it along the line from the first to him, in between left alone.
TEST_F(Behaviour, SecondChaserKeepsTheRingAroundTheFirst)
{
    PlayerObject *p = player(6);
    const PlayerObject *n = player(7);
    place(7, 0.0f, 0.0f);
    const struct {
        float d, x;
    } rows[] = {{1000.0f, 1024.0f}, {1500.0f, 777.0f}, {2100.0f, 2048.0f}};
    for (const auto &r : rows) {
        place(6, r.d, 0.0f);
        p->targetX = 777.0f;
        p->targetZ = 0.0f;
        aiSecondChaserRing(p, n);
        EXPECT_FLOAT_EQ(p->targetX, r.x) << r.d;
        EXPECT_FLOAT_EQ(p->targetZ, 0.0f) << r.d;
    }
}

// Waiting for the second ball while the ball is owned: 1024 back from where
// he stands, but at least 2560 behind the ball, at his own width.
TEST_F(Behaviour, SecondBallWaitsAtLeast2560BehindAnOwnedBall)
{
    PlayerObject *p = player(7);
    const float s = aiSign(p);
    matchState.ballOwnerId = 20;
    setBall(s * 1000.0f, 0.0f);
    aiScratch.roleSlot45 = 7;
    const struct {
        float x, targetX;
    } rows[] = {{0.0f, 1000.0f - 2560.0f}, {-3000.0f, -3000.0f - 1024.0f}};
    for (const auto &r : rows) {
        place(7, s * r.x, 500.0f);
        p->aiBehaviour = 45;
        p->aiStep = 0;
        gameSettings.matchFrame = p->id;
        aiBehaviourTable[45](p);
        EXPECT_FLOAT_EQ(p->targetX, s * r.targetX) << r.x;
        EXPECT_FLOAT_EQ(p->targetZ, 500.0f) << r.x;
    }
    aiScratch.roleSlot45 = 0;
}
