// The free kick: its spot, style and prompt, the set-piece decisions, and
// the referee's places and following of play.
#include "tests/match/actor_fixture.h"
#include "tests/match/restart/injury_notice_cases.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "prg/data/team_sheet.h"
#include "prg/match/core/geometry.h"
#include "prg/match/restart/restart.h"
#include "prg/match/restart/restart_phases.h"
#include "prg/match/core/preplay.h"
#include "prg/match/present/flags.h"
#include "prg/match/restart/setpiece.h"
#include "prg/match/restart/setpiece_local.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_ai_support.h"
#include "prg/match/record/match_random.h"
#include "prg/match/restart/wall.h"
#include "prg/match/services/ball_svc.h"
#include "prg/match/core/training_flags.h"
#include "prg/match/strike/act_strike_inl.h"
#include "prg/match/people/pads.h"
#include "prg/match/core/act_states.h"
#include "prg/motion/actor.h"

namespace {

// The ability words every player reads, as the reader numbers them (1-12).
uint32_t s_words[13];
uint32_t testAbilityWord(const PlayerObject *, int32_t w) { return w >= 0 && w < 13 ? s_words[w] : 0; }

class FreeKick : public ActorTest {
protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        for (uint32_t &w : s_words)
            w = 0;
        MtFlowService flow{};
        flow.abilityWord = testAbilityWord;
        mtFlowServiceSet(&flow);
        mtSetPieceContextReset();
        for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
            PlayerObject *p = actor(id);
            p->padSlot = MOT_NO_PAD;
            if (MatchPlayerRecord *rec = mtPlayerRecordOf(p))
                rec->onPitch = 1;
        }
    }
    void TearDown() override { mtFlowServiceSet(nullptr); }

    static void phase(uint8_t ph, uint8_t step = 0)
    {
        mtPhaseSet(MT_LEVEL_PHASE, ph);
        mtPhaseSet(MT_LEVEL_STEP, step);
    }
    // Player 6 (side 0, attacking +x) takes a kick from (x, z).
    static PlayerObject *takerAt(float x, float z)
    {
        matchState.kickerId = 6;
        matchState.stoppageX = x;
        matchState.stoppageZ = z;
        ballTestPlace(x, z);
        PlayerObject *t = actor(6);
        t->posX = x - 400.0f;
        t->posZ = z;
        return t;
    }
    // Everyone but the taker stands at the centre spot in the free run,
    // partnered with nobody.
    static void othersAtCentre(const PlayerObject *t)
    {
        for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
            if (id == t->id)
                continue;
            actor(id)->posX = 0.0f;
            actor(id)->posZ = 0.0f;
            actor(id)->actState = ACT_ST_RUN_TO_TARGET;
            actor(id)->aiPartnerId = 0;
        }
    }
    // The taker at the centre spot facing and aiming 0 (his side's play
    // angle), everyone else behind him at x = -8000, out of his cone.
    static PlayerObject *coneTakerAlone()
    {
        PlayerObject *t = takerAt(0.0f, 0.0f);
        t->posX = t->posZ = 0.0f;
        t->facing = t->aimDir = 0;
        othersAtCentre(t);
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            if (id != t->id)
                actor(id)->posX = -8000.0f;   // behind him, out of the cone
        return t;
    }
    // Mate `id` at `dist` from the centre spot toward `angle`; his angle
    // from the spot off 0 in 256ths of a turn.
    static int32_t mateAt(int id, int32_t angle, int32_t dist)
    {
        actor(id)->posX = float(mtCosMul(angle, dist));
        actor(id)->posZ = float(mtSinMul(angle, dist));
        return mtAngleDiff8(mtAngleTo(0.0f, 0.0f, actor(id)->posX, actor(id)->posZ), 0);
    }
};

TEST_F(FreeKick, SpotLeavesTheGoalAreaAndStaysOnThePitch)
{
    struct Case {
        float x, z, wantX, wantZ;
    };
    const Case cases[] = {
        {12500, 1000, 12089, 2280},   // inside the goal area: its corner
        {13600, -9000, 13401, -8601}, // beyond both lines
        {-12500, 0, -12089, 2280},    // z = 0 counts as positive
        {12057, -2343, 12089, -2280}, // the area's edges are inside
        {12056, 1000, 12056, 1000},
        {0, -100, 0, -100},
        {-14000, 9000, -13401, 8601},
    };
    for (const Case &c : cases) {
        float x = c.x, z = c.z;
        mtFreeKickSpotFix(&x, &z);
        EXPECT_EQ(x, c.wantX) << c.x << " " << c.z;
        EXPECT_EQ(z, c.wantZ) << c.x << " " << c.z;
    }
}

TEST_F(FreeKick, StyleKeepsOnlyFourInTheOwnHalfAndThreeOrFourWide)
{
    struct Case {
        uint32_t style;
        float x, z;
        uint8_t want;
    };
    const Case cases[] = {
        {5, 9000, 1000, 5},  {5, -3000, 1000, 0}, {4, -3000, 1000, 4}, {5, 2047, 0, 0},
        {5, 2048, 0, 5},     {5, 9000, 5672, 0},  {3, 9000, -6000, 3}, {4, 9000, 6000, 4},  {7, 9000, -5671, 7},
    };
    phase(MT_PHASE_FREE_KICK, 6);
    matchState.pendingRestart = 0;
    for (const Case &c : cases) {
        s_words[2] = c.style << 29;
        PlayerObject *t = takerAt(c.x, c.z);
        mtFreeKickStyleChoose(t);
        EXPECT_EQ(t->match.setPieceStyle, c.want) << c.style << " at " << c.x << ", " << c.z;
    }
    // A pending restart other than the direct free kick clears every style but 4.
    matchState.pendingRestart = 4;
    s_words[2] = 5u << 29;
    PlayerObject *t = takerAt(9000, 1000);
    mtFreeKickStyleChoose(t);
    EXPECT_EQ(t->match.setPieceStyle, 0);
}

TEST_F(FreeKick, PromptOnlyForADirectChanceInTheAttackingHalf)
{
    struct Case {
        float x, z;
        uint8_t flag;
        uint8_t prompt;
        uint16_t aim = 0;      // his side's direction of play
        uint16_t facing = 0;   // where he happens to face
    };
    const Case cases[] = {
        {9000, 0, 1, 2},    // goal along the direction of play, 4465 out
        {9000, 0, 0, 0},    // not a direct free kick
        {-2000, 0, 1, 0},   // own half
        {2000, 0, 1, 0},    // more than 10240 from goal
        {9000, 0, 1, 2, 41 * 256 - 1},   // play turned 40 (in 256ths) from the goal: still
        {9000, 0, 1, 0, 41 * 256},       // 41: no
        {9000, 0, 1, 2, 0, 0x8000},      // his own facing does not count: turned away, still
        {9000, 0, 1, 0, 0x8000, 0},      // facing the goal against the play: no
    };
    for (const Case &c : cases) {
        phase(MT_PHASE_FREE_KICK, 0);
        matchState.secondActorId = 6;
        matchState.setPieceFlag = c.flag;
        PlayerObject *t = takerAt(c.x, c.z);
        g_teamSheet[0].setPieceTakers[0] = t->squadSlot;
        t->aimDir = c.aim;
        t->facing = c.facing;
        matchState.lastHandler = 255;
        mtFreeKickSetUp();
        EXPECT_EQ(matchState.kickerId, 6);
        EXPECT_EQ(matchState.lastHandler, 6) << "the named taker has charge of the ball";
        EXPECT_EQ(mtSetPiece.prompt, c.prompt) << c.x << " play " << c.aim << " facing " << c.facing;
        EXPECT_EQ(mtSetPiece.styleKick, 1);
        EXPECT_EQ(mtPhaseGet(MT_LEVEL_STEP), 4);
        EXPECT_EQ(matchState.sideDefending[0], 0);
        EXPECT_EQ(matchState.sideDefending[1], 1);
    }
}

// The taker named before this free kick, sent off meanwhile, is hidden and
// both sides' actors are bound to their team sheets again before the new
// taker is chosen; a taker still on the pitch changes nothing.
int32_t s_rebuilt[2];
int32_t countRebuild(int32_t team)
{
    if (team == 0 || team == 1)
        s_rebuilt[team]++;
    return 0;
}

TEST_F(FreeKick, SentOffTakerIsHiddenAndBothLineUpsFollowTheirSheets)
{
    for (uint8_t onPitch : {0, 1}) {
        MtFlowService flow{};
        flow.abilityWord = testAbilityWord;
        flow.sideOrderRebuild = countRebuild;
        mtFlowServiceSet(&flow);
        s_rebuilt[0] = s_rebuilt[1] = 0;
        phase(MT_PHASE_FREE_KICK, 0);
        matchState.secondActorId = 14;   // the other side was fouled
        PlayerObject *before = takerAt(3000, 0);
        before->motion->live = 1;
        mtPlayerRecordOf(before)->onPitch = onPitch;
        mtFreeKickSetUp();
        EXPECT_EQ(before->motion->live, onPitch) << int(onPitch);
        EXPECT_EQ(s_rebuilt[0], onPitch ? 0 : 1) << int(onPitch);
        EXPECT_EQ(s_rebuilt[1], onPitch ? 0 : 1) << int(onPitch);
    }
}

TEST_F(FreeKick, TwoManRequestsCyclePromptUpMirroredDown)
{
    struct State {
        uint8_t prompt, mirror, styleKick;
    };
    const State want[] = {{2, 0, 1}, {2, 1, 1}, {0, 0, 1}};
    for (const State &w : want) {
        phase(MT_PHASE_FREE_KICK, 9);
        for (int i = 0; i < 40 && mtPhaseGet(MT_LEVEL_STEP) == 9; i++)
            mtFreeKickPromptToggleStep();
        EXPECT_EQ(mtPhaseGet(MT_LEVEL_STEP), 6);
        EXPECT_EQ(mtSetPiece.prompt, w.prompt);
        EXPECT_EQ(mtSetPiece.mirrorStyle, w.mirror);
        EXPECT_EQ(mtSetPiece.styleKick, w.styleKick);
        EXPECT_EQ(mtTwoManPromptActive(), w.prompt ? 1 : 0);
    }
}

TEST_F(FreeKick, StartPutsEveryoneInPlaceAndSortsTheWall)
{
    phase(MT_PHASE_FREE_KICK, 0);
    matchState.secondActorId = 6;
    matchState.setPieceFlag = 1;
    PlayerObject *t = takerAt(9500, -1500);
    g_teamSheet[0].setPieceTakers[0] = t->squadSlot;
    mtFreeKickSetUp();
    phase(MT_PHASE_FREE_KICK, 3);
    mtFreeKickStart();
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_STEP), 1);
    EXPECT_EQ(t->actState, 48);
    EXPECT_EQ(t->actSub, 1);
    EXPECT_EQ(matchState.ballOwnerId, 6);
    EXPECT_EQ(ballObject.posX, 9500.0f);
    ASSERT_GE(mtWall.wallCount, 1);
    EXPECT_LE(mtWall.wallCount, 5);
    for (int i = 0; i + 1 < mtWall.wallCount; i++)
        EXPECT_GE(actor(mtWall.wallOrder[i])->posZ, actor(mtWall.wallOrder[i + 1])->posZ);
    for (int i = 0; i < mtWall.wallCount; i++) {
        const PlayerObject *w = actor(mtWall.wallOrder[i]);
        EXPECT_EQ(w->side, 1);
        EXPECT_EQ(w->actState, 53);
        float d = std::sqrt(mtDistSqF(w->posX, w->posZ, 9500.0f, -1500.0f));
        EXPECT_NEAR(d, 2342.0f, 200.0f);
    }
    // Nobody of the defending side but the wall stands within 2560 of the ball.
    for (int id = MOT_SIDE1_FIRST; id < MOT_ACTOR_COUNT; id++) {
        const PlayerObject *p = actor(id);
        if (p->actState == ACT_ST_WALL)
            continue;
        EXPECT_GE(mtDistSqF(p->posX, p->posZ, 9500.0f, -1500.0f), 2560.0f * 2560.0f) << id;
    }
}

// The placement the kick start runs may hand the kick to another man of
// the side (the first one can no longer take it): the kick start sets the
// new taker apart, not the one it had before the placement.
void (*s_placeAll)() = nullptr;
void placeAllHandingTheKickTo7()
{
    s_placeAll();
    matchState.kickerId = 7;
}

TEST_F(FreeKick, StartSetsApartTheTakerThePlacementHandsTheKickTo)
{
    phase(MT_PHASE_FREE_KICK, 0);
    PlayerObject *t = takerAt(9500, -1500);
    g_teamSheet[0].setPieceTakers[0] = t->squadSlot;
    mtFreeKickSetUp();
    MtTeamAiService team = mtTeamAi;
    s_placeAll = team.freeKickPlaceAll;
    team.freeKickPlaceAll = placeAllHandingTheKickTo7;
    mtTeamAiServiceSet(&team);
    phase(MT_PHASE_FREE_KICK, 3);
    mtFreeKickStart();
    ASSERT_EQ(matchState.kickerId, 7);
    EXPECT_EQ(actor(7)->actState, ACT_ST_SET_PIECE_TAKER);
    EXPECT_EQ(actor(7)->actSub, 1);
    EXPECT_EQ(actor(7)->keeper.pauseSeconds, 255);
    EXPECT_EQ(matchState.padFocusId[0][0], 7);
    EXPECT_EQ(t->actSub, 0);
    mtTeamAiServiceSet(nullptr);
}

// The kick start announces a waiting injury as the penalty does.
TEST_F(FreeKick, StartAnnouncesOnlyASeriousOrMarkedInjury)
{
    for (const InjuryNoticeCase &c : kInjuryNoticeCases) {
        phase(MT_PHASE_FREE_KICK, 0);
        PlayerObject *t = takerAt(9500, -1500);
        g_teamSheet[0].setPieceTakers[0] = t->squadSlot;
        mtFreeKickSetUp();
        MatchPlayerRecord &r = injuryNoticeWait(c, 1, 4);
        phase(MT_PHASE_FREE_KICK, 3);
        mtFreeKickStart();
        EXPECT_EQ(matchFlags.chargeMode, c.mode) << c.injury.severity << " " << int(c.injury.grade);
        r.injury = {};
        r.injured = 0;
        matchState.injuryPending = 0;
    }
}

// One settle of play the kick start asked for: its length, and what stood
// when it ran.
struct Settle {
    int32_t frames;
    uint16_t takerSub;
    uint8_t wallSorted;
    bool ballStill;
    bool takerAtPlace;
};
std::vector<Settle> s_settles;

void recordSettle(int32_t frames)
{
    bool still = ballObject.speed == 0 && ballObject.state == 0 && ballObject.posX == matchState.stoppageX &&
                 ballObject.posZ == matchState.stoppageZ;
    const PlayerObject &t = motPlayers[6];
    bool atPlace = t.posX == t.targetX && t.posZ == t.targetZ;
    s_settles.push_back({frames, t.actSub, uint8_t(mtPhaseGet(MT_LEVEL_STEP) == 1), still, atPlace});
}

// The kick start lets play settle three times: once with everybody placed,
// the taker at his place too and not yet set apart, and twice more after the
// wall is sorted;
// the ball lies still on the spot throughout, whatever speed it had when
// play stopped; the taker is out of the injury stop's reach.
TEST_F(FreeKick, StartSettlesPlayAroundTheTakerAndKeepsHimFromTheInjuryStop)
{
    MtTeamAiService team = mtTeamAi;
    team.restartFastForward = recordSettle;
    mtTeamAiServiceSet(&team);
    PlayerObject *t = takerAt(9500, -1500);
    t->keeper.pauseSeconds = 0;
    g_teamSheet[0].setPieceTakers[0] = t->squadSlot;
    mtFreeKickSetUp();
    phase(MT_PHASE_FREE_KICK, 3);
    // Still rolling from the play that was stopped.
    ballObject.speed = 1343;
    ballObject.state = 2;
    s_settles.clear();
    mtFreeKickStart();
    ASSERT_EQ(s_settles.size(), 3u);
    for (size_t i = 0; i < s_settles.size(); i++) {
        EXPECT_TRUE(s_settles[i].ballStill) << i;
        EXPECT_EQ(s_settles[i].frames, 100) << i;
        EXPECT_EQ(s_settles[i].takerSub, i == 0 ? 0 : 1) << i;
        EXPECT_EQ(s_settles[i].wallSorted, i == 0 ? 0 : 1) << i;
    }
    EXPECT_TRUE(s_settles[0].takerAtPlace);
    EXPECT_EQ(t->keeper.pauseSeconds, 255);
    // Above the largest limit of every match length.
    const uint8_t keepLength = matchSetup.matchLength;
    for (uint8_t len = 0; len <= 6; len++) {
        matchSetup.matchLength = len;
        EXPECT_LT(mtInjuryStoppageLimit(t), int32_t(t->keeper.pauseSeconds)) << int(len);
    }
    matchSetup.matchLength = keepLength;
    mtTeamAiServiceSet(nullptr);
}

// The kick start puts every other player in the set-piece state at his
// place with motion 540 and the AI's behaviour 2, but a player on
// behaviour 39 keeps it.
TEST_F(FreeKick, StartPlacesEveryoneAndKeepsBehaviour39)
{
    MtTeamAiService team = mtTeamAi;
    team.restartFastForward = [](int32_t) {};
    mtTeamAiServiceSet(&team);
    PlayerObject *t = takerAt(9500, -1500);
    g_teamSheet[0].setPieceTakers[0] = t->squadSlot;
    mtFreeKickSetUp();
    phase(MT_PHASE_FREE_KICK, 3);
    actor(3)->aiBehaviour = 39;
    actor(4)->aiBehaviour = 7;
    mtFreeKickStart();
    EXPECT_EQ(actor(3)->aiBehaviour, 39);
    EXPECT_EQ(actor(4)->aiBehaviour, 2);
    for (int id : {3, 4}) {
        const PlayerObject *p = actor(id);
        EXPECT_EQ(p->actState, ACT_ST_SET_PIECE_TAKER) << id;
        EXPECT_EQ(p->actSub, 0) << id;
        EXPECT_EQ(p->motion->motionId, 540) << id;
        EXPECT_EQ(p->posX, p->targetX) << id;
    }
    mtTeamAiServiceSet(nullptr);
}

// A training free kick's last settle is the long one, and it spends the
// request the drill left pending.
TEST_F(FreeKick, TrainingKickSettlesLongLastAndSpendsThePendingRequest)
{
    MtTeamAiService team = mtTeamAi;
    team.restartFastForward = recordSettle;
    mtTeamAiServiceSet(&team);
    gameSettings.matchType = 5;
    mtTrainingKindSet(0);
    mtTrainingVariantSet(2);
    takerAt(9500, -1500);
    mtFreeKickSetUp();
    phase(MT_PHASE_FREE_KICK, 3);
    matchState.trainingWord = 1;
    s_settles.clear();
    mtFreeKickStart();
    ASSERT_EQ(s_settles.size(), 3u);
    EXPECT_EQ(s_settles[0].frames, 100);
    EXPECT_EQ(s_settles[1].frames, 100);
    EXPECT_EQ(s_settles[2].frames, 1500);
    EXPECT_EQ(s_settles[2].wallSorted, 1);
    EXPECT_EQ(matchState.trainingWord, 0u);
    gameSettings.matchType = 0;
    mtTeamAiServiceSet(nullptr);
}

// ---------------------------------------------------------------------------
// Decisions.

// From 5888 units the rule max(D - 4608, 0) / 192 + 204 gives 210 (the
// ball is 1280 beyond 4608: six whole 192s).
TEST_F(FreeKick, ComputerPowerByDistanceAndItsCaps)
{
    EXPECT_EQ(mtSetPieceCpuPowerFor(5888, 0), 210);
    EXPECT_EQ(mtSetPieceCpuPowerFor(9000, 0), 275);
    EXPECT_EQ(mtSetPieceCpuPowerFor(4000, 0), 204);
    EXPECT_EQ(mtSetPieceCpuPowerFor(7168, 0), 248);
    EXPECT_EQ(mtSetPieceCpuPowerFor(5748, 0), 209);   // 1140 / 192 rounds toward zero
    EXPECT_EQ(mtSetPieceCpuPowerFor(7167, 0), 247);   // 1279 / 160
    EXPECT_EQ(mtSetPieceCpuPowerFor(4799, 0), 204);   // 191 / 192: the first step is 192 units
    EXPECT_EQ(mtSetPieceCpuPowerFor(4800, 0), 205);
    EXPECT_EQ(mtSetPieceCpuPowerFor(6047, 0), 240);   // 159 / 160
    EXPECT_EQ(mtSetPieceCpuPowerFor(6048, 0), 241);
    struct Case {
        float distance;
        uint8_t style;
        uint16_t want;
    };
    const Case cases[] = {{5888, 0, 210}, {9000, 0, 275}, {20000, 0, 304}, {20000, 2, 316}, {13000, 2, 316}};
    for (const Case &c : cases) {
        PlayerObject *t = takerAt(13465.0f - c.distance, 0.0f);
        t->match.setPieceStyle = c.style;
        mtSetPieceKickPower(t);
        EXPECT_EQ(matchState.kickPowerValue, c.want) << c.distance << " style " << int(c.style);
    }
}

// A pad taker's stick sets the power while it lies within 31/256 of a
// turn of straight back (a soft kick from 16 - s) or forward (from 256 +
// 4s); beyond that the held buttons decide (about 244).
TEST_F(FreeKick, PadStickPowerBandsEndAt31)
{
    struct Row {
        uint8_t s;
        int32_t angle;
        int32_t lo, hi;   // the value's range
    };
    const Row rows[] = {
        {8, 49152 + 31 * 256 + 255, 8 * 16, 8 * 16 + 44},    // pulled back
        {4, 16384 - 31 * 256 - 255, 256 + 16, 256 + 16 + 22}, // pushed
        {8, 49152 + 32 * 256, 210, 275},                      // neither: about 244
    };
    for (const Row &r : rows) {
        PlayerObject *t = takerAt(9000.0f, 0.0f);
        t->padSlot = 0;
        t->match.setPieceStyle = 0;
        t->inputHeld = 0;
        t->stickLevel = r.s;
        t->stickAngle = uint16_t(r.angle);
        for (int i = 0; i < 8; i++) {
            mtSetPieceKickPower(t);
            EXPECT_GE(matchState.kickPowerValue, r.lo) << r.angle;
            EXPECT_LT(matchState.kickPowerValue, r.hi) << r.angle;
        }
    }
}

// A computer taker holds a direction before the power is worked out: back
// (4) close to goal unless he bends it (style 2), forward (1, a driven
// kick) from far out or at a moving ball, none in between; at a moving ball
// forward replaces back.
TEST_F(FreeKick, ComputerHoldsTheDirectionForHisDistanceAndStyle)
{
    struct Case {
        float distance;
        uint8_t style;
        int32_t ballSpeed;
        uint32_t wantDir;
        uint8_t wantDriven;
    };
    const Case cases[] = {{3000, 0, 0, 4, 0},   {3000, 2, 0, 0, 0}, {3000, 2, 900, 1, 1},
                          {3000, 0, 900, 1, 1}, {9000, 0, 0, 1, 1}, {9000, 2, 0, 1, 1}};
    for (const Case &c : cases) {
        PlayerObject *t = takerAt(13465.0f - c.distance, 0.0f);
        ASSERT_GE(t->padSlot, MOT_NO_PAD);
        t->match.setPieceStyle = c.style;
        t->inputHeld = 0;
        ballObject.speed = c.ballSpeed;
        mtSetPieceKickPower(t);
        EXPECT_EQ(t->inputHeld & MT_PAD_DIR_MASK, c.wantDir) << c.distance << " style " << int(c.style);
        EXPECT_EQ(mtSetPiece.drivenKick, c.wantDriven) << c.distance << " style " << int(c.style);
    }
    ballObject.speed = 0;
}

// Near the goal the taker sends the team-mates and opponents in the band
// before the box on their run (state 21); a player the team AI pairs with
// such a runner of team role 3 follows him, a wall member does not.
uint8_t testTeamRole(uint8_t id) { return id == 9 ? 3 : 0; }

TEST_F(FreeKick, BoxRunSendsTheBandAndTheRunnersMarkers)
{
    MtAiSupportService sup{};
    sup.teamRole = testTeamRole;
    mtAiSupportServiceSet(&sup);
    phase(MT_PHASE_FREE_KICK, 1);
    PlayerObject *t = takerAt(10000.0f, 0.0f);
    othersAtCentre(t);
    actor(9)->posX = 9000.0f;    // role 3, in the band
    actor(10)->posX = 9000.0f;   // role 0, in the band
    actor(10)->posZ = 2000.0f;
    actor(15)->aiPartnerId = 9;  // follows
    actor(16)->aiPartnerId = 9;  // in the wall: stays
    actor(16)->actState = ACT_ST_WALL;
    actor(17)->aiPartnerId = 10; // his man has another role: stays
    mtSetPieceBoxRun(t);
    mtAiSupportServiceSet(nullptr);
    const std::pair<int, int> want[] = {{9, 21}, {10, 21}, {15, 21}, {16, 53}, {17, 7}, {2, 7}};
    for (const auto &[id, state] : want)
        EXPECT_EQ(actor(id)->actState, state) << "player " << id;
}

// The box run's edges: the taker must be nearer than 11264 to the goal he
// attacks, and a player runs in only strictly inside the band before either
// box: |x| above 6169 - 8a - 512c (a his ability, c his position class),
// below 11289, |z| below 5160.
int32_t s_boxClass;
int32_t testBoxClass(const PlayerObject *, int32_t) { return s_boxClass; }

TEST_F(FreeKick, BoxRunBandAndTakerDistanceAreStrict)
{
    MtAiSupportService sup{};
    sup.positionClassOrTactic = testBoxClass;
    mtAiSupportServiceSet(&sup);
    phase(MT_PHASE_FREE_KICK, 1);
    struct Row {
        float takerX, x, z;
        int32_t c;
        uint8_t want;
    };
    PlayerObject *q = actor(9);
    const float lo = float(6169 - 8 * actAbility(q, 6, 0, 40));
    const Row rows[] = {
        {2201.0f, 9000.0f, 0.0f, 0, 7},          {2201.5f, 9000.0f, 0.0f, 0, 21},
        {10000.0f, 11289.0f, 0.0f, 0, 7},        {10000.0f, 11288.5f, 0.0f, 0, 21},
        {10000.0f, 9000.0f, 5160.0f, 0, 7},      {10000.0f, 9000.0f, -5159.5f, 0, 21},
        {10000.0f, -9000.0f, 0.0f, 0, 21},       {10000.0f, lo, 0.0f, 0, 7},
        {10000.0f, lo + 0.5f, 0.0f, 0, 21},      {10000.0f, lo - 256.0f, 0.0f, 1, 21},
        {10000.0f, lo - 512.0f, 0.0f, 1, 7},     {10000.0f, lo - 1023.5f, 0.0f, 2, 21},
    };
    for (const Row &r : rows) {
        PlayerObject *t = takerAt(10000.0f, 0.0f);
        othersAtCentre(t);
        t->posX = r.takerX;
        t->posZ = 0.0f;
        q->posX = r.x;
        q->posZ = r.z;
        s_boxClass = r.c;
        mtSetPieceBoxRun(t);
        EXPECT_EQ(q->actState, r.want) << r.takerX << " " << r.x << " " << r.z << " class " << r.c;
    }
    mtAiSupportServiceSet(nullptr);
}

TEST_F(FreeKick, LaneBlockedByClearCirclesAndTheRunUp)
{
    PlayerObject *k = takerAt(0, 0);
    k->posX = -1000.0f;
    k->posZ = 0.0f;
    struct Case {
        int who;
        float x, z;
        int want;
    };
    const Case cases[] = {
        {15, 2000, 0, 1},  {15, 2600, 0, 0},   // an opponent keeps 2560 from the ball
        {7, 2000, 0, 0},   {7, 300, 0, 1},     // a team-mate only 384
        {7, -600, 300, 2}, {7, -600, 400, 0},  // the run-up lane, 384 each side
        {7, -1300, 100, 2},                    // beside the kicker
        {15, -1300, 100, 1},                   // ... but an opponent there is in the clear circle first
    };
    for (const Case &c : cases)
        EXPECT_EQ(aiSetPieceLaneBlocked(actor(c.who), c.x, c.z), c.want) << c.who << " " << c.x << " " << c.z;
}

namespace {
uint32_t s_cueTimer;
uint32_t s_cullCleared;
void spyCueTimer(uint32_t frames) { s_cueTimer = frames; }
void spyCullClear(const PlayerObject *p) { s_cullCleared |= 1u << p->id; }
}  // namespace

// The placed taker starts with his countdowns clear, the camera holds its aim
// for 32768 frames (beyond a byte), and the taker's and the partner's
// models count as on screen again.
TEST_F(FreeKick, PlacementClearsCountdownsHoldsTheCameraAndShowsTheTakers)
{
    MtFlowService flow{};
    flow.abilityWord = testAbilityWord;
    flow.actorCullClear = spyCullClear;
    mtFlowServiceSet(&flow);
    MtBallService ball = mtBallSvc;
    ball.cameraCueTimerSet = spyCueTimer;
    mtBallServiceSet(&ball);
    s_cueTimer = 0;
    s_cullCleared = 0;
    phase(MT_PHASE_FREE_KICK, 3);
    PlayerObject *t = takerAt(5000.0f, 0.0f);
    t->runGaitFrames = 9;
    t->act.reachMark = 0x80;
    t->waitFrames = 7;
    mtSetPieceTakerPlace(t, 0);
    EXPECT_EQ(t->runGaitFrames, 0);
    EXPECT_EQ(t->act.reachMark, 0);
    EXPECT_EQ(t->waitFrames, 0);
    EXPECT_EQ(s_cueTimer, 32768u);
    EXPECT_EQ(s_cullCleared, 1u << 6);
    mtSetPiecePartnerSetUp(6);
    ASSERT_NE(matchState.secondActorId, MT_NO_ACTOR);
    EXPECT_EQ(s_cullCleared, (1u << 6) | (1u << matchState.secondActorId));
    mtBallServiceSet(nullptr);
}

TEST_F(FreeKick, PartnerRememberedWhileEligibleElseBestOrNone)
{
    PlayerObject *k = takerAt(9000, 0);
    s_words[6] = 0;
    uint8_t first = mtSetPiecePartnerChoose(k);
    EXPECT_EQ(first, 11) << "a tie goes to the later outfield player";
    EXPECT_EQ(matchState.secondActorId, MT_NO_ACTOR);
    // Still eligible: chosen again whatever the others are worth.
    EXPECT_EQ(mtSetPiecePartnerChoose(k), 11);
    // Gone: the next best.
    actor(11)->motion->live = 0;
    EXPECT_EQ(mtSetPiecePartnerChoose(k), 10);
    // Nobody: 255, and the set-up switches the prompt off.
    for (int id = 1; id <= MOT_SIDE0_LAST; id++)
        actor(id)->motion->live = id == 6;
    mtSetPiecePromptSet(2);
    mtSetPiece.styleKick = 0;
    phase(MT_PHASE_FREE_KICK, 3);
    EXPECT_EQ(mtSetPiecePartnerChoose(k), MT_NO_ACTOR);
    mtSetPiecePartnerSetUp(6);
    EXPECT_EQ(matchState.secondActorId, MT_NO_ACTOR);
    EXPECT_EQ(mtSetPiece.prompt, 0);
    EXPECT_EQ(mtSetPiece.styleKick, 1);
}

TEST_F(FreeKick, ChoiceFromTheButtons)
{
    struct Case {
        float x;
        uint32_t pressed;
        uint8_t prompt;
        int want;
    };
    const Case cases[] = {
        {5000, SP_BUTTON_PASS, 0, 0},  {5000, SP_BUTTON_CHIP, 0, 1},      {5000, SP_BUTTON_SHOT, 0, 2},
        {-5000, SP_BUTTON_SHOT, 0, 255}, {0, SP_BUTTON_SHOT, 0, 255},     {5000, SP_BUTTON_LONG, 0, 3},
        {5000, SP_BUTTON_TWO_MAN, 2, 5}, {5000, SP_BUTTON_TWO_MAN, 0, 255}, {5000, 0, 0, 255},
    };
    phase(MT_PHASE_FREE_KICK, 1);
    for (const Case &c : cases) {
        PlayerObject *t = takerAt(c.x, 0);
        mtSetPiecePromptSet(c.prompt);
        t->inputPressed = c.pressed;
        EXPECT_EQ(mtSetPieceChoiceFromInput(t), c.want) << c.x << " " << std::hex << c.pressed;
    }
}

TEST_F(FreeKick, AimPointsStayOnThePitch)
{
    PlayerObject *t = actor(6);
    for (float bx : {-13000.0f, -200.0f, 0.0f, 9000.0f, 13400.0f}) {
        for (float bz : {-8000.0f, 0.0f, 5000.0f}) {
            ballTestPlace(bx, bz);
            for (int32_t aim = 0; aim < 65536; aim += 61) {
                t->match.kickAim = aim;
                mtSetPieceAimPoint(t);
                EXPECT_EQ(std::abs(t->match.aimPointX), 13465);
                ASSERT_LE(std::abs(t->match.aimPointZ), 8729) << bx << " " << bz << " aim " << aim;
            }
        }
    }
}

// The receiver in the aim cone scores his distance, times his aim
// difference (in 256ths) only beyond 16: a near mate 20 off the aim loses to
// one twice as far but 5 off it.
TEST_F(FreeKick, ReceiverInConeWeighsOnlyWideAimsByTheirDifference)
{
    PlayerObject *t = coneTakerAlone();
    struct Mate {
        int id;
        int32_t angle, dist;
    };
    const Mate mates[] = {{7, 20 * 256 + 128, 1500}, {8, 5 * 256 + 128, 3000}};
    for (const Mate &m : mates)
        ASSERT_EQ(mateAt(m.id, m.angle, m.dist), m.angle / 256);
    EXPECT_EQ(mtSetPieceReceiverInCone(t, 0), 8);
    // The 56/256 cone is about his side's direction of play, not his facing.
    t->facing = 0x8000;
    EXPECT_EQ(mtSetPieceReceiverInCone(t, 0), 8);
    t->aimDir = 0x8000;
    t->facing = 0;
    EXPECT_EQ(mtSetPieceReceiverInCone(t, 0), MT_NO_ACTOR);
}

// The cone about the play angle reaches 56/256 of a turn and a part of a
// step; a mate 57/256 off it is outside, even with the aim straight at him.
// The aim difference weighs a receiver's distance only above 16/256; the
// lowest score wins and a later player wins a tie.
TEST_F(FreeKick, ReceiverInConeWeighsAboveSixteenAndTheLaterWinsATie)
{
    struct Mate {
        int id;
        int32_t angle, dist;
    };
    struct Scene {
        Mate a, b;
        int want;
    };
    const Scene scenes[] = {
        {{7, 16 * 256 + 128, 1500}, {8, 5 * 256 + 128, 1600}, 7},   // 16: unweighted, 1500 < 1600
        {{7, 5 * 256 + 128, 2000}, {8, 5 * 256 + 128, 2000}, 8},    // equal scores: the later
    };
    for (const Scene &sc : scenes) {
        PlayerObject *t = coneTakerAlone();
        for (const Mate &m : {sc.a, sc.b})
            ASSERT_EQ(mateAt(m.id, m.angle, m.dist), m.angle / 256);
        EXPECT_EQ(mtSetPieceReceiverInCone(t, 0), sc.want) << sc.a.angle << " " << sc.a.dist;
    }
}

TEST_F(FreeKick, ReceiverConeAboutThePlayAngleEndsAt56)
{
    for (int32_t steps : {56, 57}) {
        PlayerObject *t = coneTakerAlone();
        int32_t angle = steps * 256 + 128;
        ASSERT_EQ(mateAt(7, angle, 2000), steps);
        EXPECT_EQ(mtSetPieceReceiverInCone(t, angle), steps == 56 ? 7 : MT_NO_ACTOR) << steps;
    }
}

// A computer's short-touch shot (style 2) aims 883 to the keeper's open side,
// moved by the footed curl a4 x 88 / 10 (112 only for a4 above 89).
TEST_F(FreeKick, ComputerShortTouchShotAimsBesideThePostByItsCurl)
{
    PlayerObject *t = takerAt(9000.0f, 1500.0f);
    t->match.setPieceStyle = 2;
    actor(12)->posZ = 0.0f;   // the keeper on the axis: the side is the taker's
    s_words[5] = 80u << 21;
    int32_t a4 = spA4(t);
    ASSERT_GT(a4, 9);
    ASSERT_LE(a4, 89);
    int32_t curl = a4 * 88 / 10;
    for (int i = 0; i < 12; i++) {   // a one-in-six draw may flip the side
        mtSetPieceCpuShotAim(t);
        int32_t z = t->match.kickCurve;
        EXPECT_TRUE(z == 883 - curl || z == -883 - curl) << z << " curl " << curl;
    }
}

// A moving ball (the two-man touch) moves a computer's aim by
// (-232 x sign(z) - a draw below 99 - acc) x 2, for the short-touch shot
// (style 2) as for the others, unless his look at the ball lies on the side
// of his foot.  The other style's taker stands far out, where he drives the
// kick (direction 1) at a still ball too: close in, a moving ball would make
// him drive it and change his curve as well.
TEST_F(FreeKick, ComputerShotAtAMovingBallIsPulledInForEveryStyle)
{
    struct Row {
        uint8_t style;
        uint16_t ballAngle, facing;
        bool pulled;
        float x;
    };
    const Row rows[] = {
        {2, 16384, 0, true, 9000.0f},
        {2, 0, 16384, false, 9000.0f},   // the ball on his foot's side: no pull
        {0, 16384, 0, true, 5000.0f},
    };
    const uint8_t savedLevel = matchSetup.cpuLevel;
    matchSetup.cpuLevel = 0;
    s_words[5] = 80u << 21;   // no side flip: the flip chance (bits 0-6) is 0
    for (const Row &r : rows) {
        PlayerObject *t = takerAt(r.x, 1500.0f);
        actor(12)->posZ = 0.0f;
        t->match.setPieceStyle = r.style;
        t->ballAngle = r.ballAngle;
        t->facing = r.facing;
        ballObject.speed = 0;
        mtSetPieceCpuShotAim(t);
        const int32_t still = t->match.kickCurve;
        const int32_t spread = 99 - spAcc(t);
        ASSERT_GT(spread, 1);
        for (int i = 0; i < 12; i++) {
            ballObject.speed = 2048;
            mtSetPieceCpuShotAim(t);
            const int32_t z = t->match.kickCurve;
            // still - z = 464 x sign(still) + 2 x the draw
            const int32_t drawn = still - z - (still < 0 ? -464 : 464);
            if (r.pulled) {
                EXPECT_GE(drawn, 0) << int(r.style) << " z " << z << " still " << still;
                EXPECT_LE(drawn, 2 * (spread - 1)) << int(r.style) << " z " << z << " still " << still;
                EXPECT_EQ(drawn % 2, 0) << int(r.style);
            } else {
                EXPECT_EQ(z, still) << int(r.style);
            }
        }
    }
    ballObject.speed = 0;
    matchSetup.cpuLevel = savedLevel;
}

// From level 4 on a computer's free-kick shot aims at 704.25 beside the
// middle (+128 within 5120 of the goal) moved by his curl; the aim is
// taken at that z with its quarter unit, only the stored z is whole.
TEST_F(FreeKick, ComputerShotAimKeepsTheQuarterOfItsBase)
{
    const uint8_t savedLevel = matchSetup.cpuLevel;
    matchSetup.cpuLevel = 4;
    s_words[5] = 80u << 21;   // no side flip: the flip chance (bits 0-6) is 0
    int discriminating = 0;
    // The angle's steps are coarse: 1223 and 1240 lie where the quarter
    // crosses one (the aim point lies below the ball there).
    for (float bz : {600.0f, 1223.0f, 1240.0f, 1800.0f}) {
        PlayerObject *t = takerAt(12000.0f, bz);   // within 4864: direction 4, m = 72
        actor(12)->posZ = 0.0f;
        t->match.setPieceStyle = 0;
        const int32_t a4 = spA4(t);
        const int32_t c = a4 * 72 / 10 - 128 + ((99 - a4) / 10) * (a4 / 10 + 21);
        const float z = 704.25f + 128.0f + float(c);
        mtSetPieceCpuShotAim(t);
        EXPECT_EQ(t->match.kickCurve, int32_t(z)) << bz;
        const int32_t aim = mtAngleTo(12000.0f, bz, 13465.0f, z);
        EXPECT_EQ(t->match.kickAim, aim) << bz;
        discriminating += aim != mtAngleTo(12000.0f, bz, 13465.0f, float(int32_t(z)));
    }
    EXPECT_GT(discriminating, 0);
    matchSetup.cpuLevel = savedLevel;
}

// A computer's free-kick shot (not style 2) aims at a base beside the
// middle by his level: 313 at levels 0 and 1, 704.25 less a draw below 313
// at level 2 and below 187 at level 3, 704.25 from level 4; from level 3 on
// a kick within 5120 of the goal aims 128 wider.  Over many draws the base
// must span its whole range and never leave it.
TEST_F(FreeKick, ComputerShotAimBaseByLevelSpansItsDraw)
{
    struct Row {
        uint8_t level;
        int32_t base;    // the whole units of the widest base, 128 included
        int32_t draws;   // the draw's bound, 1 for none
    };
    const Row rows[] = {{0, 313, 1}, {1, 313, 1}, {2, 704, 313}, {3, 832, 187}, {4, 832, 1}, {5, 832, 1}};
    const uint8_t savedLevel = matchSetup.cpuLevel;
    s_words[5] = 80u << 21;   // no side flip: the flip chance (bits 0-6) is 0
    for (const Row &r : rows) {
        SCOPED_TRACE(int(r.level));
        matchSetup.cpuLevel = r.level;
        int32_t lo = 1 << 30, hi = -1;
        for (uint32_t seed = 1; seed <= 1500; seed++) {
            mtRandomSeedSet(seed);
            PlayerObject *t = takerAt(8465.0f, 600.0f);   // about 5036 from the goal: m = 72
            actor(12)->posZ = 0.0f;
            t->match.setPieceStyle = 0;
            const int32_t a4 = spA4(t);
            const int32_t c = a4 * 72 / 10 - 128 + ((99 - a4) / 10) * (a4 / 10 + 21);
            mtSetPieceCpuShotAim(t);
            const int32_t drawn = r.base + c - t->match.kickCurve;
            lo = std::min(lo, drawn);
            hi = std::max(hi, drawn);
        }
        EXPECT_EQ(lo, 0);
        EXPECT_EQ(hi, r.draws - 1);
    }
    matchSetup.cpuLevel = savedLevel;
}

// Before a computer taker weighs a pass he grades his team-mates as pass
// options (the on-ball AI's option scan), also when the two-man test has
// ruled the pass out (the pass step itself asks that); a shot decided
// earlier does not.
TEST_F(FreeKick, ComputerPassDecisionGradesThePassOptionsFirst)
{
    static std::vector<uint8_t> scanned;
    struct Row {
        uint8_t style;
        bool twoManOff;   // the goal lies 41/256 or more off the play angle
        size_t scans;
    };
    const Row rows[] = {
        {0, false, 1},   // 13465 from the goal: no shot, the pass is weighed
        {0, true, 1},    // no pass allowed, the pass step still runs
        {2, false, 0},   // the short-touch shot is decided first
    };
    const MtCpuAiService saved = mtCpuAi;
    MtCpuAiService cpu = mtCpuAi;
    cpu.optionScan = [](PlayerObject *p) { scanned.push_back(p->id); };
    mtCpuAiServiceSet(&cpu);
    for (const Row &r : rows) {
        scanned.clear();
        PlayerObject *t = takerAt(0.0f, 0.0f);
        matchState.setPieceFlag = r.twoManOff ? 1 : 0;
        t->actSub = 1;
        t->aimDir = r.twoManOff ? 0x4000 : 0;
        t->match.setPieceStyle = r.style;
        mtSetPieceCpuDecide(t);
        EXPECT_EQ(scanned.size(), r.scans) << int(r.style) << " " << r.twoManOff;
        for (uint8_t id : scanned)
            EXPECT_EQ(id, 6);
    }
    mtCpuAiServiceSet(&saved);
}

// The computer's set-piece pass goes to a team-mate in view whose grade as
// a pass option (the option scan's, for the taker) is above 3.
TEST_F(FreeKick, ComputerPassGoesToAMateInViewGradedAboveThree)
{
    struct Row {
        uint8_t grade, freeSpace;
        bool passes;
    };
    const Row rows[] = {{9, 0, true}, {4, 0, true}, {3, 9, false}};
    for (const Row &r : rows) {
        int passes = 0;
        for (int i = 0; i < 40; i++) {
            PlayerObject *t = takerAt(0.0f, 0.0f);   // 13465 from the goal: no shot
            matchState.setPieceFlag = 0;
            t->match.setPieceStyle = 0;
            t->viewAngle = 0;
            for (int id = 1; id <= 11; id++) {
                PlayerObject *q = actor(id);
                if (id == 6)
                    continue;
                q->posX = -3000.0f;   // behind him, out of view
                q->posZ = float(id * 200);
                q->ai.passGrade = 9;
            }
            PlayerObject *mate = actor(7);
            mate->posX = 3000.0f;
            mate->posZ = 0.0f;
            mate->ai.passGrade = r.grade;
            mate->match.freeSpace = r.freeSpace;
            t->inputPressed = 0;
            t->match.receiverId = 0;
            mtSetPieceCpuDecide(t);
            passes += t->inputPressed == SP_BUTTON_PASS && t->match.receiverId == 7;
        }
        if (r.passes)
            EXPECT_GT(passes, 0) << int(r.grade);
        else
            EXPECT_EQ(passes, 0) << int(r.grade);
    }
}

// Within 8704 of the goal a computer taker with a strong shot shoots when his
// aim lies within 41/256 of a turn of his side's direction of play, on
// either side of it: for side 0 an aim just below 0 is as near as one just
// above.
TEST_F(FreeKick, ComputerShootsWhenTheAimIsNearThePlayAngleOnEitherSide)
{
    s_words[5] = 99u << 21;
    for (int32_t aim : {256, 65280}) {
        PlayerObject *t = takerAt(9000.0f, 1500.0f);
        ASSERT_GT(spA4(t), 79);
        t->aimDir = 0;
        t->match.setPieceStyle = 0;
        t->match.kickAim = aim;
        t->inputPressed = 0;
        mtSetPieceCpuDecide(t);
        EXPECT_EQ(t->inputPressed, SP_BUTTON_SHOT) << aim;
    }
}

// A weaker shooter between 5888 and 8704 from the goal shoots for sure only
// while his aim lies below 25/256 of a turn off the play angle; from 25 on
// a coin decides.
TEST_F(FreeKick, ComputerWeakShooterShootsForSureOnlyBelow25)
{
    s_words[5] = 0;
    for (int32_t steps : {24, 25}) {
        int shots = 0;
        for (int i = 0; i < 20; i++) {
            PlayerObject *t = takerAt(13465.0f - 7000.0f, 0.0f);
            ASSERT_LE(spA4(t), 79);
            matchState.setPieceFlag = 0;
            t->aimDir = 0;
            t->match.setPieceStyle = 0;
            t->match.kickAim = 65536 - (steps * 256 + 128);   // just below 0
            t->inputPressed = 0;
            mtSetPieceCpuDecide(t);
            shots += t->inputPressed == SP_BUTTON_SHOT;
        }
        if (steps == 24)
            EXPECT_EQ(shots, 20);
        else
            EXPECT_LT(shots, 20);
    }
}

// The two-man kick is offered while the goal lies within 40/256 of a turn of
// the play angle, on either side and across 0, exactly when the first draw
// of 100 is below 70; from 41/256 on never.
TEST_F(FreeKick, ComputerTwoManKickOnlyWhileTheGoalLiesNearThePlayAngle)
{
    const int32_t offs[] = {40 * 256 + 255, -(40 * 256 + 255), 41 * 256, -41 * 256};
    for (int32_t off : offs) {
        int twoMan = 0;
        for (uint32_t k = 1; k <= 60; k++) {
            const uint32_t seed = k * 2654435761u;   // spread: nearby seeds start alike
            mtRandomSeedSet(seed);
            bool drawn = mtRandom(100) < 70;
            mtRandomSeedSet(seed);
            PlayerObject *t = takerAt(9000.0f, 1500.0f);
            matchState.setPieceFlag = 1;
            t->actSub = 1;
            t->match.setPieceStyle = 0;
            int32_t goalDir = mtAngleTo(ballObject.posX, ballObject.posZ, 13465.0f, 0.0f);
            t->aimDir = static_cast<uint16_t>(goalDir + off);
            t->inputPressed = 0;
            mtSetPieceCpuDecide(t);
            bool near = off != 41 * 256 && off != -41 * 256;
            EXPECT_EQ(t->inputPressed == SP_BUTTON_TWO_MAN, near && drawn) << off << " seed " << seed;
            twoMan += t->inputPressed == SP_BUTTON_TWO_MAN;
        }
        if (off == 41 * 256 || off == -41 * 256)
            EXPECT_EQ(twoMan, 0) << off;
        else
            EXPECT_GT(twoMan, 0) << off;
    }
}

// A pad taker's pass aim is corrected toward his stick from the play angle:
// the stick's octant a quarter turn on (+49152 for play angle 0, +16384
// otherwise) gives the difference, capped at 12743; beyond a quarter turn,
// or for a computer taker, the kick aim stands.
TEST_F(FreeKick, PadPassAimCorrectionTurnsFromThePlayAngleByTheStick)
{
    struct Row {
        uint16_t play;
        uint32_t dirBits;
        uint8_t  pad;
        uint16_t passAim;
    };
    const Row rows[] = {
        {0, 1, 0, 0},                         // octant 0x4000: o = 0, no difference
        {0, 2, 0, uint16_t(-12743)},          // octant 0: o = 49152, a quarter turn capped
        {0x8000, 8, 0, 0x8000 + 12743},       // octant 0x8000: o = 49152
        {0x8000, 4, 0, 1234},                 // octant 0xC000: o = 0, half a turn off
        {0, 1, MOT_NO_PAD, 1234},             // computer taker
    };
    const uint32_t savedBits = matchState.curDirBits;
    for (const Row &r : rows) {
        PlayerObject *t = takerAt(9000.0f, 1500.0f);
        t->padSlot = r.pad;
        t->aimDir = r.play;
        t->match.kickAim = 1234;
        matchState.curDirBits = r.dirBits;
        mtSetPieceAimCorrect(t);
        EXPECT_EQ(t->act.passAim, r.passAim) << r.play << " " << r.dirBits << " " << int(r.pad);
    }
    matchState.curDirBits = savedBits;
}

// The aim line meets the goal line after a whole number of steps of the
// aim's x part: at 45 degrees (cos 181, sin -181 in 256ths) 4465 units
// short of the line are 24 steps, so z moves 24 x 181, not the full 4465.
TEST_F(FreeKick, AimPointCountsWholeStepsToTheGoalLine)
{
    PlayerObject *t = actor(6);
    ASSERT_EQ(mtCosMul(8192, 256), 181);
    ASSERT_EQ(mtSinMul(8192, 256), -181);
    struct Case {
        float bx, bz;
        int32_t aim, x, z;
    };
    const Case cases[] = {
        {9000.0f, 100.0f, 8192, 13465, -4244},     // 100 - 24 x 181
        {-9000.0f, 100.5f, 8192, -13465, -4243},   // the ball's own half; z truncated
        {9122.0f, 0.0f, 8192, 13465, -4163},       // 4343 is one short of 24 steps: 23
        {9000.0f, 0.0f, 0, 13465, 0},              // straight along the pitch
        {9000.0f, 0.0f, 16384, 13465, -8729},      // no x part: a touchline
    };
    for (const Case &c : cases) {
        ballTestPlace(c.bx, c.bz);
        t->match.kickAim = c.aim;
        mtSetPieceAimPoint(t);
        EXPECT_EQ(t->match.aimPointX, c.x) << c.bx << " " << c.aim;
        EXPECT_EQ(t->match.aimPointZ, c.z) << c.bx << " " << c.aim;
    }
}

TEST_F(FreeKick, ComputerShotAimsAtTheGoalMouth)
{
    for (float x : {7000.0f, 9500.0f, 11500.0f}) {
        PlayerObject *t = takerAt(x, 1500.0f);
        t->match.setPieceStyle = 0;
        mtSetPieceCpuShotAim(t);
        EXPECT_EQ(t->match.aimPointX, 13465);
        EXPECT_LE(std::abs(t->match.kickCurve), 8729);
        EXPECT_EQ(t->match.kickAim, mtAngleTo(x, 1500.0f, 13465.0f, float(t->match.kickCurve)));
        EXPECT_LE(matchState.kickPowerValue, 304);
    }
}

// ---------------------------------------------------------------------------
// The referee.

class Referee : public FreeKick {
protected:
    void SetUp() override
    {
        FreeKick::SetUp();
        matchState.actor0Active = 1;
    }
    static PlayerObject *ref() { return actor(0); }
};

TEST_F(Referee, TargetByPhase)
{
    struct Case {
        uint8_t phase;
        float sx, sz;
        float x, z;
    };
    const Case cases[] = {
        {MT_PHASE_KICKOFF, 0, 0, 0, -2560},
        {MT_PHASE_GOAL, 500, 500, 0, -2560},
        {MT_PHASE_PERIOD_END, 0, 0, 0, 10265},
        {MT_PHASE_GOAL_KICK, 13000, -100, -2816, -1704},
        {MT_PHASE_GOAL_KICK, -13000, 100, 2816, 1704},
        {MT_PHASE_PENALTY, 0, 0, 10777, -2216},   // taker of side 0
        {MT_PHASE_SHOOTOUT, 0, 0, -10777, 2216},  // the shoot-out's goal end
        {MT_PHASE_CORNER, 13000, 8500, 6681, -2600},
        {MT_PHASE_CORNER, -13000, -8500, -6681, 2600},
        {MT_PHASE_THROW_IN, -5000, 9000, -5000 + 1000 + 2048, 4520},
        {MT_PHASE_THROW_IN, 3000, -9000, 3000 - 1280, -4520},
        {MT_PHASE_THROW_IN, 9000, -9000, 7720, -4520},
        {MT_PHASE_THROW_IN, 10000, -9000, 8217, -2344},   // beyond 8217: by the box
    };
    matchState.kickerId = 6;
    for (const Case &c : cases) {
        phase(c.phase);
        matchState.stoppageX = c.sx;
        matchState.stoppageZ = c.sz;
        mtRefereeTarget(ref(), 1);
        EXPECT_EQ(ref()->targetX, c.x) << int(c.phase) << " " << c.sx;
        EXPECT_EQ(ref()->targetZ, c.z) << int(c.phase) << " " << c.sx;
    }
    // The foul: 768 from the spot on his side.
    phase(MT_PHASE_FOUL);
    matchState.stoppageX = 1000;
    matchState.stoppageZ = 0;
    ref()->posX = 5000;
    ref()->posZ = 0;
    mtRefereeTarget(ref(), 0);
    EXPECT_EQ(ref()->targetX, 1768);
    EXPECT_EQ(ref()->targetZ, 0);
    EXPECT_EQ(ref()->targetFacing, 0x8000);
    // A free kick in the taker's own half: 6400 from the spot.
    phase(MT_PHASE_FREE_KICK);
    matchState.stoppageX = -3000;
    matchState.stoppageZ = 0;
    actor(6)->facing = 0;
    mtRefereeTarget(ref(), 0);
    float d = std::sqrt(mtDistSqF(ref()->targetX, ref()->targetZ, -3000, 0));
    EXPECT_NEAR(d, 6400.0f, 2.0f);
}

// In play he follows a ball in flight (kind 1, countdown above 1) at its
// point 10 frames ahead: entry 9 of the path, 2048 on toward his side.
TEST_F(Referee, InPlayHeFollowsTheFlightTenFramesAhead)
{
    phase(MT_PHASE_IN_PLAY);
    ballTestPlace(0, 0);
    for (int i = 0; i < BALL_PRED_FRAMES; i++) {
        ballObject.predX[i] = 100.0f * float(i + 1);
        ballObject.predZ[i] = 0.0f;
    }
    ballObject.contactKind = 1;
    ballObject.kindCountdown = 2;
    matchState.keeperHoldsBall = 0;
    ref()->posX = -5000;
    ref()->posZ = 0;
    ref()->heading = 0;
    mtRefereeTarget(ref(), 1);
    EXPECT_EQ(ref()->targetX, 1000.0f + 2048.0f);
}

TEST_F(Referee, InPlayTargetRefreshedOnlyEvery22Frames)
{
    phase(MT_PHASE_IN_PLAY);
    ballTestPlace(3000, 2000);
    ref()->targetX = ref()->targetZ = 777.0f;
    gameSettings.matchFrame = 45;
    mtRefereeTarget(ref(), 0);
    EXPECT_EQ(ref()->targetX, 777.0f);
    gameSettings.matchFrame = 44;
    mtRefereeTarget(ref(), 0);
    EXPECT_NE(ref()->targetX, 777.0f);
    gameSettings.matchFrame = 45;
    ref()->targetX = 777.0f;
    mtRefereeTarget(ref(), 1);
    EXPECT_NE(ref()->targetX, 777.0f) << "forced";
}

// While a keeper holds the ball the referee follows a point 768 off the
// centre spot, across the half line from the ball and on its side of the
// pitch, and stands 2048 beyond it along his way.
TEST_F(Referee, KeeperHoldingTheBallSendsHimNearTheCentre)
{
    struct Case {
        float bx, bz;
        uint16_t heading;
        float x, z;
    } cases[] = {{-10000.0f, -2000.0f, 0, 2816.0f, 512.0f}, {10000.0f, 2000.0f, 0x8000, -2816.0f, -512.0f}};
    phase(MT_PHASE_IN_PLAY);
    for (const Case &c : cases) {
        ballTestPlace(c.bx, c.bz);
        matchState.keeperHoldsBall = 1;
        ref()->posX = 0.0f;
        ref()->posZ = 0.0f;
        ref()->heading = c.heading;
        mtRefereeTarget(ref(), 1);
        EXPECT_NEAR(ref()->targetX, c.x, 1.0f) << c.bx;
        EXPECT_NEAR(ref()->targetZ, c.z, 1.0f) << c.bx;
    }
    matchState.keeperHoldsBall = 0;
}

// A moving ball is followed where it is while it runs on along the
// referee's line of sight to it (its direction less than 68 in 256ths of a
// half turn from his ballAngle), else at its point ten frames ahead; he
// then aims 2048 beyond it along x.
TEST_F(Referee, MovingBallFollowedWhereItIsOnlyWhileRunningAway)
{
    struct Case {
        uint16_t direction;
        float    x;
    } cases[] = {{0, -3000.0f + 2048.0f},
                 {68 * 256 - 1, -3000.0f + 2048.0f},
                 {68 * 256, -1000.0f + 2048.0f},
                 {0x10000 - 68 * 256, -1000.0f + 2048.0f},
                 {0x8000, -1000.0f + 2048.0f}};
    phase(MT_PHASE_IN_PLAY);
    for (const Case &c : cases) {
        ballTestPlace(-3000.0f, 0.0f);
        for (int32_t i = 0; i < BALL_PRED_FRAMES; i++)
            ballObject.predX[i] = -1000.0f;
        ballObject.speed = 4096;
        ballObject.direction = c.direction;
        ballObject.contactKind = 2;
        matchState.keeperHoldsBall = 0;
        matchState.landingX = 0x7fff;
        ref()->posX = -6000.0f;
        ref()->posZ = 0.0f;
        ref()->heading = 0;
        ref()->ballAngle = 0;   // the ball lies straight along +x from him
        mtRefereeTarget(ref(), 1);
        EXPECT_EQ(ref()->targetX, c.x) << c.direction;
    }
}

// A free kick's referee spot turns by the side's direction of play, not by
// where the taker happens to face: in his own half the spot is 6400 from
// the ball, turned 1024 toward the side the direction of play lies on.
TEST_F(Referee, FreeKickSpotTurnsByTheDirectionOfPlay)
{
    phase(MT_PHASE_FREE_KICK);
    matchState.kickerId = 6;
    matchState.stoppageX = -3000.0f;
    matchState.stoppageZ = 0.0f;
    PlayerObject *t = actor(6);
    ASSERT_EQ(t->aimDir, 0);
    for (uint16_t facing : {0, 0x2000, 0xe000}) {
        t->facing = facing;
        mtRefereeTarget(ref(), 0);
        EXPECT_NEAR(ref()->targetX, -3000.0f + float(mtCosMul(1024, 6400)), 1.0f) << facing;
        EXPECT_NEAR(ref()->targetZ, float(mtSinMul(1024, 6400)), 1.0f) << facing;
    }
}

// Waiting, the referee moves at the rating 129; following play he keeps
// his touch mode at 3, so the ball's contact passes him by.
TEST_F(Referee, WaitingAndFollowingSetTheirOwnRatings)
{
    PlayerObject *r = ref();
    phase(MT_PHASE_IN_PLAY);
    ballTestPlace(3000.0f, 2000.0f);
    r->actState = ACT_ST_REFEREE;
    r->actSub = 0;
    r->accelRate = 0;
    actState224Referee(r);
    EXPECT_EQ(r->accelRate, 129);
    EXPECT_EQ(r->actSub, 0);   // the ball at rest
    r->actSub = 16;
    r->ballTouchState = 0;
    actState224Referee(r);
    EXPECT_EQ(r->ballTouchState, 3);
}

TEST_F(Referee, HiddenAndStillWithoutActor0)
{
    matchState.actor0Active = 0;
    ref()->posX = 123.0f;
    ref()->posZ = -45.0f;
    phase(MT_PHASE_FREE_KICK);
    mtRefereePlace(1);
    EXPECT_EQ(ref()->motion->live, 0);
    EXPECT_EQ(ref()->motion->motionId, MT_MOTION_STAND);
    EXPECT_EQ(ref()->posX, 123.0f);
    EXPECT_EQ(ref()->posZ, -45.0f);
    // With him: placed at his target, state 224 sub-state 50.
    matchState.actor0Active = 1;
    matchState.kickerId = 6;
    matchState.stoppageX = 9000;
    matchState.stoppageZ = 1000;
    mtRefereePlace(1);
    EXPECT_EQ(ref()->motion->live, 1);
    EXPECT_EQ(ref()->actState, 224);
    EXPECT_EQ(ref()->actSub, 50);
    EXPECT_EQ(ref()->posX, ref()->targetX);
    EXPECT_EQ(ref()->match.kickCurve, int32_t(ref()->targetX));
}

// Placed for a restart he stands on his stored spot: a pending restart or
// no two-man prompt lets him follow once play is on; a two-man kick holds
// him until someone other than its pair plays the ball.
TEST_F(Referee, PlacedHeWaitsOnHisSpotForPlayOrTheTwoManTouch)
{
    struct Case {
        uint8_t pending, prompt, phase, lastToucher, sub;
    };
    const Case cases[] = {
        {3, 1, MT_PHASE_IN_PLAY, 6, 16},     // a pending restart: the prompt does not hold him
        {0, 0, MT_PHASE_IN_PLAY, 6, 16},
        {0, 0, MT_PHASE_FREE_KICK, 6, 50},   // not yet in play
        {0, 1, MT_PHASE_FREE_KICK, 6, 50},   // the two-man kick's own taker
        {0, 1, MT_PHASE_FREE_KICK, 17, 16},  // an opponent played it
    };
    for (const Case &c : cases) {
        PlayerObject *r = ref();
        phase(c.phase);
        matchState.kickerId = 6;
        matchState.secondActorId = 6;
        matchState.lastTouchers[0] = c.lastToucher;
        matchState.pendingRestart = c.pending;
        mtSetPiece.prompt = c.prompt;
        r->actState = ACT_ST_REFEREE;
        r->actSub = 50;
        r->match.kickCurve = 1200;
        r->match.setPieceKind = -800;
        r->posX = r->posZ = 0.0f;
        actState224Referee(r);
        EXPECT_EQ(r->actSub, c.sub) << int(c.pending) << " " << int(c.prompt) << " " << int(c.phase);
        EXPECT_EQ(r->posX, 1200.0f);
        EXPECT_EQ(r->posZ, -800.0f);
    }
    mtSetPiece.prompt = 0;
}

// Turned 0x6000-0x7000 from his heading he keeps the side step (mode 4) he is
// in; from any other mode he turns and runs (mode 3).
TEST_F(Referee, HalfTurnedHeKeepsHisSideStepElseTurns)
{
    phase(MT_PHASE_IN_PLAY);
    ballTestPlace(3000, 2000);
    gameSettings.matchFrame = 45;   // no target refresh this frame
    for (uint8_t from : {4, 0, 8}) {
        PlayerObject *r = ref();
        r->actState = ACT_ST_REFEREE;
        r->actSub = 16;
        r->posX = r->posZ = 0.0f;
        r->targetX = 1500.0f;
        r->targetZ = 0.0f;
        r->speed = 0;
        r->facing = 0;
        r->heading = 0x6800;
        r->act.scratchByteC = from;   // his move mode
        r->act.scratchByteE = 0;      // due for a new choice
        actState224Referee(r);
        EXPECT_EQ(r->act.scratchByteC, from == 4 ? 4 : 3) << int(from);
    }
}

// At a throw-in he walks to a spot up to 1280 away and runs to one further;
// already moving at walking speed toward it he takes the chosen cycle at once.
TEST_F(Referee, ThrowInWalkOrRunByTheDistanceLeft)
{
    phase(MT_PHASE_THROW_IN);
    matchState.kickerId = 6;
    matchState.stoppageX = 3000;
    matchState.stoppageZ = -9000;
    const float tx = 3000 - 1280, tz = -4520;   // his spot for this throw
    const struct {
        float d;
        int32_t motion;
    } cases[] = {{1000, MOT_ID_SHORT_WALK_CYCLE}, {1270, MOT_ID_SHORT_WALK_CYCLE}, {1290, MOT_ID_RUN_CYCLE}};
    for (const auto &c : cases) {
        PlayerObject *r = ref();
        r->actState = ACT_ST_REFEREE;
        r->actSub = 16;
        r->posX = tx - c.d;
        r->posZ = tz;
        r->facing = r->heading = uint16_t(mtAngleTo(r->posX, r->posZ, tx, tz));
        r->speed = 3000;
        motStart(r->motion.get(), MT_MOTION_STAND, 0.0f);
        actState224Referee(r);
        ASSERT_EQ(r->targetX, tx);
        EXPECT_EQ(r->motion->motionId, c.motion) << c.d;
    }
}

TEST_F(Referee, FollowingPlayHeStaysInHisBox)
{
    phase(MT_PHASE_IN_PLAY);
    PlayerObject *r = ref();
    r->actState = ACT_ST_REFEREE;
    r->actSub = 16;
    r->posX = r->posZ = 0.0f;
    // The ball tours the pitch: corners, wings and both boxes.
    const float spots[][2] = {{12000, 8000}, {-12000, -8000}, {0, 8500}, {13000, 0}, {-13000, 3000}, {5000, -8500}};
    for (int frame = 0; frame < 6 * 600; frame++) {
        const float *s = spots[frame / 600];
        ballTestPlace(s[0], s[1]);
        gameSettings.matchFrame = uint32_t(frame);
        actState224Referee(r);
        for (uint8_t &c : r->countdowns)
            c = c ? uint8_t(c - 1) : 0;
        ASSERT_LE(std::fabs(r->targetX), 6681.0f) << frame;
        ASSERT_LE(std::fabs(r->targetZ), 5160.0f) << frame;
        ASSERT_LE(std::fabs(r->posX), 6681.0f) << frame;
        ASSERT_LE(std::fabs(r->posZ), 5160.0f) << frame;
    }
}

// The on-the-ball flag is kept per team.  After the ends swap a side-0
// player of team 1 reads team 1's flag: the strike starters' "his team is
// not on the ball", the free-kick keeper's exemption while his team defends,
// the corner's box run that leaves the defending team alone, and the free
// kick's set-up that puts the taker's team on the ball.
// Team 1 (his) defends, team 0 has the ball.
void teamOneDefends()
{
    matchState.sideDefending[1] = 1;
    matchState.sideDefending[0] = 0;
}

TEST_F(FreeKick, TeamOnBallFlagIsReadByTeamAfterTheEndsSwap)
{
    const struct {
        const char *what;
        bool (*readsHisTeam)();
    } rows[] = {
        {"strike starters", [] {
             PlayerObject *p = actor(7);
             p->team = 1;
             teamOneDefends();
             bool off = sk::notOnBall(p);
             p->team = 0;
             return off;
         }},
        {"keeper exempt at a free kick", [] {
             phase(MT_PHASE_FREE_KICK);
             mtPadSlotsReset();
             PlayerObject *k = actor(1);
             k->team = 1;
             mtPadSlots[0].port = 0;
             mtPadSlots[0].team = 1;
             mtPadSlots[0].actor = 1;
             matchState.kickerId = 9;
             k->actState = ACT_ST_WATCH;
             teamOneDefends();
             EXPECT_TRUE(mtPadPortDrives(k));
             mtRestartReleasePadPlayers();
             bool kept = k->actState == ACT_ST_WATCH;
             mtPadSlotsReset();
             k->team = 0;
             return kept;
         }},
        {"corner box run", [] {
             phase(MT_PHASE_CORNER, 1);
             PlayerObject *t = takerAt(10000.0f, 0.0f);
             othersAtCentre(t);
             PlayerObject *q = actor(3);
             q->team = 1;
             q->posX = 9000.0f;
             teamOneDefends();
             mtSetPieceBoxRun(t);
             bool left = q->actState == ACT_ST_RUN_TO_TARGET;
             // With his team on the ball he runs.
             matchState.sideDefending[1] = 0;
             matchState.sideDefending[0] = 1;
             mtSetPieceBoxRun(t);
             bool runs = q->actState == ACT_ST_RUN_IN;
             q->team = 0;
             return left && runs;
         }},
        {"free-kick set-up", [] {
             phase(MT_PHASE_FREE_KICK, 1);
             PlayerObject *t = takerAt(2000.0f, 0.0f);
             t->team = 1;
             matchState.sideDefending[0] = matchState.sideDefending[1] = 1;
             mtSetPieceTakerPlace(t, 0);
             bool onBall = matchState.sideDefending[1] == 0 && matchState.sideDefending[0] == 1;
             t->team = 0;
             return onBall;
         }},
        {"free-kick spot set-up, kept through the phase", [] {
             phase(MT_PHASE_FREE_KICK, 0);
             takerAt(2000.0f, 0.0f);
             matchState.secondActorId = 6;
             uint8_t teams[MOT_ACTOR_COUNT];
             for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
                 teams[id] = actor(id)->team;
                 actor(id)->team = uint8_t(actor(id)->side ^ 1);
             }
             teamOneDefends();
             mtFreeKickSetUp();
             mtPhaseSet(MT_LEVEL_STEP, 7);   // waits on the motion bank: only the restore runs
             mtPhaseFreeKick();
             int team = actor(matchState.kickerId)->team & 1;
             bool onBall = matchState.sideDefending[team] == 0 && matchState.sideDefending[team ^ 1] == 1;
             for (int id = 1; id < MOT_ACTOR_COUNT; id++)
                 actor(id)->team = teams[id];
             return onBall;
         }},
    };
    for (const auto &r : rows) {
        ASSERT_EQ(actor(7)->side, 0);
        EXPECT_TRUE(r.readsHisTeam()) << r.what;
    }
}

}  // namespace

// The set-piece readers name the record's words counted from 0; the reader
// hook counts from 1. Only the word one above the named one may give the
// value, never the named word itself.
TEST_F(FreeKick, AbilityWordsCountFromZero)
{
    phase(MT_PHASE_FREE_KICK, 6);
    matchState.pendingRestart = 0;
    PlayerObject *t = takerAt(9000, 1000);
    struct Case {
        const char *what;
        int32_t     recordWord;
        uint32_t    bits;
        int32_t (*read)(PlayerObject *);
    } cases[] = {
        {"left foot", 6, 1u << 21, [](PlayerObject *p) { return spLeftFoot(p); }},
        {"accuracy", 5, 0x7fu << 20, [](PlayerObject *p) { return spAcc(p); }},
        {"a4", 4, 0x7fu << 21, [](PlayerObject *p) { return spA4(p); }},
        {"penalty style", 8, 3u << 2,
         [](PlayerObject *p) {
             mtTakerStyleFromRecord(p);
             return int32_t(p->match.setPieceStyle);
         }},
        {"free-kick style, the second word", 1, 5u << 29,
         [](PlayerObject *p) {
             mtFreeKickStyleChoose(p);
             return int32_t(p->match.setPieceStyle);
         }},
    };
    for (const Case &c : cases) {
        for (uint32_t &w : s_words)
            w = 0;
        s_words[c.recordWord + 1] = c.bits;
        EXPECT_NE(c.read(t), 0) << c.what;
        s_words[c.recordWord + 1] = 0;
        s_words[c.recordWord] = c.bits;
        EXPECT_EQ(c.read(t), 0) << c.what;
    }
}
