// The defending side on small placed fixtures: the class rules of the
// defending place, the marking assignments, the marker's distance, the
// marking behaviour and its end, the task slots' gate and the restart
// marking.  Side 0 (ids 1-11, defending -x) is out of possession.
#include <cmath>
#include <cstring>
#include <utility>

#include "tests/ai/ai_fixture.h"

#include "prg/ai/onball/onball.h"
#include "prg/ai/team/marking.h"
#include "prg/ai/team/nearest.h"
#include "prg/ai/zones.h"
#include "prg/data/fixture.h"
#include "prg/data/team_sheet.h"
#include "prg/ai/team/team.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/ball/ball.h"
#include "prg/match/record/match_random.h"
#include "prg/match/services/svc_ai_support.h"
#include "prg/motion/actor.h"

namespace {

int32_t g_class = 1;
int32_t fixedClass(const PlayerObject *, int32_t) { return g_class; }

class Defend : public AiMatch {
protected:
    void SetUp() override
    {
        AiMatch::SetUp();
        m_support = mtAiSup;
        for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
            float s = id <= 11 ? -1.0f : 1.0f;
            place(id, s * (1000.0f + 500.0f * static_cast<float>((id - 1) % 11)), 0.0f);
            player(id)->aiBehaviour = 36;
            player(id)->outfield = 0;
            aiScratch.teamRole[id] = 0;
        }
        matchState.sideDefending[player(2)->team & 1] = 1;
        matchState.sideDefending[player(13)->team & 1] = 0;
        matchState.padFocusId[0][0] = 11;
        matchState.padFocusId[0][1] = 10;
        matchState.padFocusId[1][0] = 22;
        matchState.padFocusId[1][1] = 21;
        matchState.ballOwnerId = 22;
        matchState.defenceLineX[0] = -7000.0f;
        matchState.defenceLineX[1] = 7000.0f;
        matchState.shapeFrontX[0] = -1000.0f;
        matchState.shapeFrontX[1] = -3000.0f;
        aiScratch.coverLineX[0] = -6500;
        aiScratch.coverLineX[1] = 6500;
        setBall(-2000.0f, 0.0f);
    }
    void TearDown() override { mtAiSup = m_support; }
    // Class-1 players, the open-play gate open (16 tactics ticks), the
    // ball's path as the play's reference.
    static void openPlayScene()
    {
        mtAiSup.positionClassOrTactic = fixedClass;
        g_class = 1;
        aiScratch.tacticsTicks = 16;
        referenceOnBallPath();
    }
    // The cover slot's scene: class-1 players, a marking situation, the
    // defending side at attitude 0 with its mid line at -3000 and the ball
    // at -2000 (its own sign), the ball's path as the play's reference.
    static void coverScene()
    {
        mtAiSup.positionClassOrTactic = fixedClass;
        g_class = 1;
        aiScratch.markSituation = 1;
        matchState.pressMode[player(3)->team & 1] = 0;
        const float s = aiSign(player(3));
        matchState.shapeLineX[aiSide(player(3))] = s * -3000.0f;
        setBall(s * -2000.0f, 0.0f);
        referenceOnBallPath();
    }
    // Runs behaviour b's handler on the player's turn.
    static void turn(PlayerObject *p)
    {
        gameSettings.matchFrame = p->id;
        perceive();
        aiBehaviourTable[p->aiBehaviour](p);
    }
    MtAiSupportService m_support;
};

// ---------------------------------------------------------------------------
// Chaser hand-over and press entry.

// The second chaser runs the chase engine's mode hold down a frame at a
// time (here on the ball's flight, step 2), so a mode switch in the engine
// holds only for its frames.
TEST_F(Defend, SecondChaserRunsTheEngineHoldDown)
{
    PlayerObject *p = player(5);
    p->aiBehaviour = 41;
    p->aiStep = 2;
    p->aiWork[3] = 4;
    ballObject.contactKind = 2;
    for (int32_t want : {3, 2}) {
        turn(p);
        ASSERT_EQ(p->aiBehaviour, 41);
        EXPECT_EQ(p->aiWork[3], want);
    }
}

// A chaser beaten by a holder running away from him hands over once enough
// team-mates cover near the ball, not more than 512 ahead of it: two in band
// 2, one more early after a kick-off; never while the ball is loose.
TEST_F(Defend, ChaserHandsOverOnlyWithEnoughCoverNearTheBall)
{
    PlayerObject *p = player(5);
    p->aiBehaviour = 37;
    setBall(-4000.0f, 0.0f);
    referenceOnBallPath();
    place(5, -3000.0f, 0.0f);
    PlayerObject *o = player(13);
    place(13, -4000.0f, 0.0f);
    o->facing = o->aimDir = 0x8000;   // running away from him toward side 0's goal
    aiScratch.alertLatch = 0;
    cpuSides.holderUnpressed[0] = cpuSides.holderUnpressed[1] = 0;
    // The covering half-width: 2 x 1000 (the x gap) + 2048 - 4000 / 8 = 3548.
    const struct {
        uint8_t owner, ticks;
        int32_t atBall, wide, ahead;
        uint8_t raised;
    } rows[] = {{13, 20, 1, 0, 0, 0}, {13, 20, 2, 0, 0, 1}, {13, 20, 1, 1, 0, 1}, {13, 20, 1, 0, 1, 0},
                {13, 10, 2, 0, 0, 0}, {13, 10, 3, 0, 0, 1}, {0, 20, 3, 0, 0, 0}};
    for (const auto &r : rows) {
        for (int id = 2; id <= 11; id++)
            if (id != 5)
                place(id, -6000.0f, 8000.0f);
        int id = 2;
        for (int k = 0; k < r.atBall; k++, id++)
            place(id, -5000.0f, 0.0f);
        for (int k = 0; k < r.wide; k++, id++)
            place(id, -5000.0f, 3400.0f);
        for (int k = 0; k < r.ahead; k++, id++)
            place(id, -3400.0f, 0.0f);
        matchState.ballOwnerId = r.owner;
        aiScratch.tacticsTicks = r.ticks;
        aiScratch.chaserSwapPending = 0;
        perceive();
        ASSERT_EQ(cpuPlayDepthBand(5), 2);
        aiChaserSwapTest(p);
        EXPECT_EQ(aiScratch.chaserSwapPending, r.raised)
            << int(r.owner) << " " << int(r.ticks) << " " << r.atBall << r.wide << r.ahead;
    }
    // The angle to the holder is the one perception cached: a chaser who has
    // since run past him (behind him now, 2 at the ball) is still judged from
    // where he stood when the angle was taken.
    matchState.ballOwnerId = 13;
    perceive();
    place(5, -5000.0f, 0.0f);
    aiScratch.chaserSwapPending = 0;
    ASSERT_EQ(cpuPlayDepthBand(5), 2);
    aiChaserSwapTest(p);
    EXPECT_EQ(aiScratch.chaserSwapPending, 1);
}

// The press entry: never with the ball expected in the opponents' half;
// deep in his own half (band 5) always, never in band 1.
TEST_F(Defend, PressEntryByWhereTheBallIsExpected)
{
    PlayerObject *p = player(5);
    p->aiBehaviour = 36;
    matchSetup.cpuLevel = 4;
    referenceOnBallPath();
    const struct {
        float ballX, expectX;
        int32_t band, want;
    } rows[] = {{-9000.0f, -9000.0f, 5, 1}, {-9000.0f, 3000.0f, 5, 0}, {-1000.0f, -1000.0f, 1, 0}};
    for (const auto &r : rows) {
        setBall(r.ballX, 0.0f);
        aiScratch.ballExpectX = r.expectX;
        perceive();
        ASSERT_EQ(cpuPlayDepthBand(5), r.band) << r.ballX;
        EXPECT_EQ(aiPressEntryTest(p), r.want) << r.ballX << " " << r.expectX;
    }
}

// Deep and wide (band 4), with the keeper's way out covered by two of his
// own: the ball's width is compared with 5160 as it is, both for the loose
// ball outside behaviour 41 and for the man running to his target.
TEST_F(Defend, PressEntryDeepAndWideComparesTheBallsWidthAsItIs)
{
    PlayerObject *p = player(5);
    matchSetup.cpuLevel = 4;
    matchState.ballOwnerId = 0;
    aiScratch.alertLatch = 1;
    cpuSides.holderUnpressed[0] = cpuSides.holderUnpressed[1] = 0;
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        place(id, id <= 11 ? 0.0f : 9000.0f, -8000.0f);
    place(1, -13000.0f, 0.0f);
    place(2, -10000.0f, 0.0f);
    place(3, -9000.0f, 0.0f);
    place(5, -8000.0f, 6000.0f);
    aiScratch.ballExpectX = -7705.0f;
    const struct {
        uint8_t behaviour, state;
        float z;
        int32_t want;
    } rows[] = {{36, ACT_ST_FREE_RUN, 5160.0f, 1}, {36, ACT_ST_FREE_RUN, 5160.5f, 0},
                {41, ACT_ST_RUN_TO_TARGET, 5160.0f, 1}, {41, ACT_ST_RUN_TO_TARGET, 5160.5f, 0}};
    for (const auto &r : rows) {
        setBall(-7705.0f, r.z);
        referenceOnBallPath();
        p->aiBehaviour = r.behaviour;
        p->actState = r.state;
        perceive();
        ASSERT_EQ(cpuPlayDepthBand(5), 4) << r.z;
        EXPECT_EQ(aiPressEntryTest(p), r.want) << int(r.behaviour) << " " << r.z;
    }
    // As many opponents as team-mates before the keeper: no press.
    place(14, -9500.0f, 0.0f);
    setBall(-7705.0f, 5160.0f);
    perceive();
    EXPECT_EQ(aiPressEntryTest(p), 1);
    place(3, 0.0f, -8000.0f);
    perceive();
    EXPECT_EQ(aiPressEntryTest(p), 0);
}

// The press entry in bands 2 and 3 for a man running to his target: the
// opponents' holder unpressed, the alert from band 3, a marker of the
// nearest man, or the marking situation 2; a computer man never below
// level 2; and any other action state presses.
TEST_F(Defend, PressEntryInBandsTwoAndThreeByStateAlertAndMarking)
{
    PlayerObject *p = player(5);
    const struct {
        float ballX;
        uint8_t state, unpressed, alert, behaviour, partner, situation, capable, level;
        int32_t want;
    } rows[] = {
        {-5745.0f, ACT_ST_FREE_RUN, 0, 0, 36, 0, 0, 0, 4, 1},
        {-5745.0f, ACT_ST_RUN_TO_TARGET, 1, 0, 36, 0, 0, 0, 4, 1},
        {-5745.0f, ACT_ST_RUN_TO_TARGET, 0, 1, 36, 0, 0, 0, 4, 0},
        {-6000.0f, ACT_ST_RUN_TO_TARGET, 0, 1, 36, 0, 0, 0, 4, 1},
        {-5745.0f, ACT_ST_RUN_TO_TARGET, 0, 0, 36, 0, 2, 0, 4, 1},
        {-5745.0f, ACT_ST_RUN_TO_TARGET, 0, 0, 36, 0, 1, 0, 4, 0},
        {-5745.0f, ACT_ST_RUN_TO_TARGET, 0, 0, 39, 11, 0, 0, 4, 1},
        {-5745.0f, ACT_ST_RUN_TO_TARGET, 0, 0, 39, 10, 2, 0, 4, 0},
        {-5745.0f, ACT_ST_FREE_RUN, 0, 0, 36, 0, 0, 1, 1, 0},
        {-5745.0f, ACT_ST_FREE_RUN, 0, 0, 36, 0, 0, 1, 2, 1},
    };
    for (const auto &r : rows) {
        setBall(r.ballX, 0.0f);
        referenceOnBallPath();
        aiScratch.ballExpectX = r.ballX;
        p->actState = r.state;
        cpuSides.holderUnpressed[1] = r.unpressed;
        aiScratch.alertLatch = r.alert;
        p->aiBehaviour = r.behaviour;
        p->aiPartnerId = r.partner;
        aiScratch.markSituation = r.situation;
        p->cpuCapable = r.capable;
        matchSetup.cpuLevel = r.level;
        perceive();
        ASSERT_EQ(cpuPlayDepthBand(5), r.ballX == -6000.0f ? 3 : 2) << r.ballX;
        EXPECT_EQ(aiPressEntryTest(p), r.want) << r.ballX << " " << int(r.state) << " " << int(r.behaviour) << " "
                                               << int(r.situation) << " " << int(r.level);
    }
    cpuSides.holderUnpressed[1] = 0;
    aiScratch.alertLatch = 0;
}

// ---------------------------------------------------------------------------
// Defending place rules.

TEST_F(Defend, ClassRulesKeepTheirLimits)
{
    PlayerObject *p = player(3);
    aiScratch.tacticsTicks = 20;
    matchState.defenceLineX[0] = -8000.0f;
    const float balls[] = {-11000.0f, -6000.0f, -1000.0f, 3000.0f, 9000.0f};
    const float starts[] = {-9000.0f, -2000.0f, 2500.0f, 6500.0f};
    for (float bx : balls)
        for (float x0 : starts) {
            setBall(bx, 1000.0f);
            p->posX = x0;
            // A centre-back never goes beyond the halfway line.
            p->outfield = 2;
            aiScratch.scratchTargetX = x0;
            aiDefendClassRule(p);
            EXPECT_LE(aiScratch.scratchTargetX, 0.0f) << bx << " " << x0;
            // A sweeper stays 1024 behind it (before the back-line rule
            // starts, 16 ticks after the kick-off: that rule may draw him up
            // to the cover line).
            p->outfield = 4;
            aiScratch.tacticsTicks = 0;
            aiScratch.scratchTargetX = x0;
            aiDefendClassRule(p);
            EXPECT_LE(aiScratch.scratchTargetX, -1024.0f) << bx << " " << x0;
            aiScratch.tacticsTicks = 20;
            // A forward stays 1024 onside of the other back line once play
            // has run 16 ticks (before, his calm holds him nearer where he
            // stands).
            p->outfield = 30;
            aiScratch.playLatch16 = 1;
            aiScratch.scratchTargetX = x0 + 8000.0f;
            aiDefendClassRule(p);
            EXPECT_LE(aiScratch.scratchTargetX, 7000.0f - 1024.0f) << bx << " " << x0;
            aiScratch.playLatch16 = 0;
        }
}

TEST_F(Defend, MidfieldGapToTheBackLineGrowsWithTheClass)
{
    mtAiSup.positionClassOrTactic = fixedClass;
    PlayerObject *p = player(6);
    p->outfield = 16;
    p->posX = -8000.0f;
    aiScratch.playLatch16 = 1;
    aiScratch.upfieldDefenderHold = 0;
    matchState.defenceLineX[0] = -8000.0f;
    const struct {
        uint8_t code;
        float gaps[3];
    } rows[] = {{16, {2048.0f, 2816.0f, 3584.0f}}, {24, {2816.0f, 3584.0f, 4352.0f}}};
    for (const auto &r : rows) {
        p->outfield = r.code;
        for (g_class = 0; g_class < 3; g_class++) {
            aiScratch.scratchTargetX = -9000.0f;
            aiDefendClassRule(p);
            EXPECT_EQ(aiScratch.scratchTargetX, -8000.0f + r.gaps[g_class]) << int(r.code) << " class " << g_class;
        }
    }
}

// The defending place bends the formation place toward the own back line
// by (4 - attitude) x 5 percent: not at all at attitude 4, 20 percent at 0.
// A sweeper in band 0 before the back-line rule starts keeps that x: the
// press rules leave his position code alone.
TEST_F(Defend, DefendingPlaceBendsTowardTheBackLineByAttitude)
{
    PlayerObject *p = player(4);
    p->outfield = 4;
    const int32_t team = p->team & 1;
    setBall(5000.0f, 0.0f);
    referenceOnBallPath();
    aiScratch.tacticsTicks = 0;
    perceive();
    ASSERT_EQ(cpuPlayDepthBand(4), 0);
    aiFormationPlace(p);
    const float f = aiScratch.scratchTargetX;
    ASSERT_LT(f, -1024.0f);
    const float dl = matchState.defenceLineX[0];
    for (uint8_t level : {4, 0}) {
        matchState.pressMode[team] = level;
        aiDefendingPlace(p, 0);
        const float want = level == 4 ? f : aiLerpPercent(f, dl, 20.0f);
        EXPECT_FLOAT_EQ(aiScratch.scratchTargetX, want) << int(level);
    }
    // A place behind the cover line is drawn toward it by the join weight:
    // with 7, (9 x + 7 x line / 7) / 10.
    matchState.pressMode[team] = 4;
    aiScratch.coverLineX[0] = -6000;
    aiScratch.defenderJoin[team] = 7;
    aiDefendingPlace(p, 0);
    EXPECT_FLOAT_EQ(aiScratch.scratchTargetX, (9.0f * f - 6000.0f) * 0.1f);
}

// The back-line rule waits for 16 team-tactics ticks after the kick-off: a
// sweeper in band 0 keeps his place until then and is drawn toward the
// cover line after.
TEST_F(Defend, BackLineRuleWaitsSixteenTicksAfterTheKickOff)
{
    PlayerObject *p = player(4);
    p->outfield = 4;
    setBall(5000.0f, 0.0f);
    referenceOnBallPath();
    cpuSides.holderUnpressed[0] = 0;
    perceive();
    ASSERT_EQ(cpuPlayDepthBand(4), 0);
    for (uint8_t ticks : {0, 15, 16}) {
        aiScratch.tacticsTicks = ticks;
        aiScratch.scratchTargetX = -5000.0f;
        aiDefendClassRule(p);
        if (ticks < 16) {
            EXPECT_EQ(aiScratch.scratchTargetX, -5000.0f) << int(ticks);
        } else {
            EXPECT_LT(aiScratch.scratchTargetX, -5000.0f) << int(ticks);
        }
    }
}

// In bands 2 and 3 the back line stands no deeper than 384 v - 11545, v the
// team's tendency (shifted by the strategy mode) over 7, lowered by 3, 2, 1
// or 0 as the join share grows, never below 0.  The tendency reads 4 until
// the team data carries it: 48 shifts to 78, 48 or 18 by mode 0, 1, 2.  A
// back far behind everything, his line and cover line, is held on that
// depth; another player is the last man.  (A full-back: the
// centre-back's own 9241 bound in band 2 would come first.)
TEST_F(Defend, BackLineDepthFollowsTheTendencyAndTheJoinShare)
{
    PlayerObject *p = player(3);
    p->outfield = 8;
    const int32_t team = p->team & 1;
    const uint8_t keepMode = g_teamTactics[team].teamLevelLive[0];
    aiScratch.tacticsTicks = 20;
    cpuSides.holderUnpressed[0] = 0;
    matchState.defenceLineX[0] = -13000.0f;
    matchState.shapeFrontX[1] = -12000.0f;
    aiScratch.coverLineX[0] = -13000;
    place(2, -13400.0f, 0.0f);
    place(3, -12000.0f, 0.0f);
    setBall(-4000.0f, 0.0f);
    referenceOnBallPath();
    perceive();
    ASSERT_EQ(cpuPlayDepthBand(3), 2);
    const struct {
        uint8_t mode, join;
        float   line;
    } rows[] = {{1, 0, -10393.0f}, {0, 0, -8473.0f}, {1, 35, -9625.0f}, {1, 42, -9241.0f}, {2, 0, -11545.0f}};
    for (const auto &r : rows) {
        g_teamTactics[team].teamLevelLive[0] = r.mode;
        aiScratch.defenderJoin[team] = r.join;
        aiScratch.scratchTargetX = -13000.0f;
        aiScratch.scratchTargetZ = 0.0f;
        aiDefendClassRule(p);
        EXPECT_EQ(aiScratch.scratchTargetX, r.line) << int(r.mode) << " " << int(r.join);
    }
    g_teamTactics[team].teamLevelLive[0] = keepMode;
}

// Deep in his own half (band 5) a full-back who is his side's last man
// stands 1024 ahead of the place another full-back gets.
TEST_F(Defend, LastManFullBackInBandFiveStands1024Ahead)
{
    PlayerObject *p = player(3);
    p->outfield = 8;
    aiScratch.tacticsTicks = 0;
    aiScratch.alertCount = 0;
    setBall(-10000.0f, 0.0f);
    referenceOnBallPath();
    const struct {
        float x, want;
    } rows[] = {{-12000.0f, -6976.0f}, {-5000.0f, -8000.0f}};   // lerp10 (-9000, -7000, 5) = -8000
    for (const auto &r : rows) {
        place(3, r.x, 0.0f);
        perceive();
        ASSERT_EQ(cpuPlayDepthBand(3), 5);
        ASSERT_EQ(aiLastDefender(0) == 3, r.x < -6000.0f);
        aiScratch.scratchTargetX = -9000.0f;
        aiScratch.scratchTargetZ = 0.0f;
        aiDefendClassRule(p);
        EXPECT_EQ(aiScratch.scratchTargetX, r.want) << r.x;
    }
}

// The sweeper's z by the band: 5 percent toward the far side of the play's
// reference z in bands 1 and 2, 10 percent in band 3, a fifth of the way to
// the middle in band 4, untouched in band 0.  A full-back's alert pulls his
// z two tenths toward the reference, but not in band 4.
TEST_F(Defend, SweeperAndFullBackZByTheBandAndTheAlert)
{
    aiScratch.tacticsTicks = 0;   // the back-line rule waits: x alone changes
    referenceOnBallPath();
    const struct {
        uint8_t place, alert;
        float ballX, ballZ;
        int32_t band;
        float z;
    } rows[] = {
        {4, 0, 5000.0f, 0.0f, 0, 400.0f},
        {4, 0, -2000.0f, 0.0f, 1, 330.0f},        // (95 x 400 - 5 x 1000) / 100
        {4, 0, -6000.0f, 0.0f, 3, 260.0f},        // (90 x 400 - 10 x 1000) / 100
        {4, 0, -8000.0f, 6000.0f, 4, 320.0f},     // (9 x 400 - 400) / 10
        {8, 0, -10000.0f, 0.0f, 5, 240.0f},       // (6 x 400) / 10
        {8, 1, -10000.0f, 0.0f, 5, 392.0f},       // then (8 x 240 + 2 x 1000) / 10
        {8, 1, -8000.0f, 6000.0f, 4, 240.0f},
    };
    PlayerObject *p = player(4);
    for (const auto &r : rows) {
        p->outfield = r.place;
        aiScratch.alertCount = r.alert;
        setBall(r.ballX, r.ballZ);
        perceive();
        ASSERT_EQ(cpuPlayDepthBand(4), r.band) << r.ballX;
        aiScratch.playRefZ[0] = 1000.0f;
        aiScratch.scratchTargetX = -5000.0f;
        aiScratch.scratchTargetZ = 400.0f;
        aiDefendClassRule(p);
        EXPECT_EQ(aiScratch.scratchTargetZ, r.z) << int(r.place) << " band " << r.band << " alert " << int(r.alert);
    }
    aiScratch.alertCount = 0;
    aiScratch.playRefZ[0] = 0.0f;
}

// Whatever his band gives, a sweeper keeps at least 1024 inside his own
// half: a place nearer the half-way line is pulled back to -1024.
TEST_F(Defend, SweeperStaysAtLeast1024InsideHisOwnHalf)
{
    aiScratch.tacticsTicks = 0;   // the back-line rule waits
    referenceOnBallPath();
    setBall(5000.0f, 0.0f);
    perceive();
    ASSERT_EQ(cpuPlayDepthBand(4), 0);   // band 0 leaves x alone
    PlayerObject *p = player(4);
    p->outfield = 4;
    const struct {
        float x, want;
    } rows[] = {{-1010.0f, -1024.0f}, {-1023.0f, -1024.0f}, {500.0f, -1024.0f}, {-1025.0f, -1025.0f}, {-3000.0f, -3000.0f}};
    for (const auto &r : rows) {
        aiScratch.scratchTargetX = r.x;
        aiScratch.scratchTargetZ = 0.0f;
        aiDefendClassRule(p);
        EXPECT_EQ(aiScratch.scratchTargetX, r.want) << r.x;
    }
}

// A forward's defending z by his position code: codes 1, 2 and 8 lean 10
// percent toward the ball's predicted z, 4 to 6 not at all, the others 5.
TEST_F(Defend, ForwardLeansTowardTheBallByHisPositionCode)
{
    PlayerObject *p = player(9);
    p->outfield = 30;
    aiScratch.playLatch16 = 1;
    setBall(-2000.0f, 1000.0f);
    referenceOnBallPath();
    perceive();
    static int32_t code;
    mtAiSup.positionCode = [](const PlayerObject *) { return code; };
    const struct {
        int32_t code;
        float z;
    } rows[] = {{2, 100.0f}, {8, 100.0f}, {5, 0.0f}, {7, 50.0f}, {3, 50.0f}};
    for (const auto &r : rows) {
        code = r.code;
        aiScratch.scratchTargetX = -3000.0f;
        aiScratch.scratchTargetZ = 0.0f;
        aiDefendClassRule(p);
        EXPECT_EQ(aiScratch.scratchTargetZ, r.z) << r.code;
    }
}

// Behind the last man who marks somebody the other backs hold 128 in front
// of the back line in bands 2 and 3; with the last man free they keep the
// tendency's depth.
TEST_F(Defend, BackLineHoldsInFrontOfTheLineWhenTheLastManMarks)
{
    PlayerObject *p = player(3);
    p->outfield = 8;
    p->ai.positionSense = 0;
    const int32_t team = p->team & 1;
    const uint8_t keepMode = g_teamTactics[team].teamLevelLive[0];
    g_teamTactics[team].teamLevelLive[0] = 2;   // v = 0: depth -11545
    aiScratch.defenderJoin[team] = 0;
    aiScratch.tacticsTicks = 20;
    cpuSides.holderUnpressed[0] = 0;
    matchState.defenceLineX[0] = -11000.0f;
    matchState.shapeFrontX[1] = -12000.0f;
    aiScratch.coverLineX[0] = -13000;
    place(2, -13400.0f, 0.0f);
    place(3, -12000.0f, 0.0f);
    setBall(-4000.0f, 0.0f);
    referenceOnBallPath();
    perceive();
    ASSERT_EQ(cpuPlayDepthBand(3), 2);
    ASSERT_EQ(aiLastDefender(0), 2);
    for (const auto &r : {std::pair<uint8_t, float>{0, -11545.0f}, {20, -10872.0f}}) {
        player(2)->aiPartnerId = r.first;
        aiScratch.scratchTargetX = -13000.0f;
        aiScratch.scratchTargetZ = 0.0f;
        aiDefendClassRule(p);
        EXPECT_EQ(aiScratch.scratchTargetX, r.second) << int(r.first);
    }
    player(2)->aiPartnerId = 0;
    g_teamTactics[team].teamLevelLive[0] = keepMode;
}

// While no alert runs and the holder is pressed a holding midfielder stands
// at least (attitude + 4) x 256 in front of his back line; the class gap of
// 1280 (class 0) takes over below it.
TEST_F(Defend, HoldingMidfielderKeepsTheAttitudesGapInFrontOfHisLine)
{
    mtAiSup.positionClassOrTactic = fixedClass;
    mtAiSup.positionCode = [](const PlayerObject *) { return 5; };
    g_class = 0;
    PlayerObject *p = player(6);
    p->outfield = 12;
    aiScratch.playLatch16 = 1;
    aiScratch.alertCount = 0;
    aiScratch.upfieldDefenderHold = 0;
    cpuSides.holderUnpressed[0] = 0;
    referenceOnBallPath();
    perceive();
    ASSERT_EQ(cpuPlayDepthBand(6), 1);
    const int32_t team = p->team & 1;
    const struct {
        uint8_t level;
        float   gap;
    } rows[] = {{4, 2048.0f}, {2, 1536.0f}, {0, 1280.0f}};
    for (const auto &r : rows) {
        matchState.pressMode[team] = r.level;
        aiScratch.scratchTargetX = -10000.0f;
        aiScratch.scratchTargetZ = 0.0f;
        aiDefendClassRule(p);
        EXPECT_EQ(aiScratch.scratchTargetX, -7000.0f + r.gap) << int(r.level);
    }
    g_class = 1;
}

TEST_F(Defend, MarkDistanceHalvesItsErrorTowardThePhaseDistance)
{
    PlayerObject *m = player(3), *t = player(15);
    place(3, -3000.0f, 0.0f);
    place(15, -3400.0f, 200.0f);
    aiScratch.teamRole[15] = 3;
    matchState.ballOwnerId = 22;
    m->ai.markDistance = 768;
    const int16_t expect[3] = {1536, 1920, 2112};
    for (int k = 0; k < 3; k++) {
        perceive();
        aiMarkPositionUpdate(m, t->id);
        EXPECT_EQ(m->ai.markDistance, expect[k]);
    }
    // A man whose motion is not live leaves it alone.
    MotionRef mo = t->motion;
    uint8_t live = mo->live;
    mo->live = 0;
    aiMarkPositionUpdate(m, t->id);
    mo->live = live;
    EXPECT_EQ(m->ai.markDistance, 2112);
}

// The base distance in play grows with the man's distance across the
// pitch: nothing up to 1024, a sixth of it up to 1536, half of it beyond.
TEST_F(Defend, MarkDistanceGrowsWithTheManWideOfTheMarker)
{
    PlayerObject *m = player(3), *t = player(15);
    place(3, -3000.0f, 0.0f);
    matchState.ballOwnerId = 22;
    const struct {
        float dz;
        int32_t d;
    } cases[] = {{1024.0f, 2304}, {1200.0f, 2304 + 200}, {1536.0f, 2304 + 256}, {1600.0f, 2304 + 800}};
    for (const auto &c : cases) {
        place(15, -3400.0f, c.dz);
        perceive();
        EXPECT_EQ(aiMarkDistance(m, 2, t), c.d) << "across " << c.dz;
    }
}

// A man running back toward the marker's goal puts the point 10 frames of
// his velocity further back, 48 frames when he has no attacking role; a man
// running forward moves nothing.  Outside play, so no cover lean.
TEST_F(Defend, MarkPointLeadsAManRunningBackByTenOrFortyEightFrames)
{
    setPhase(MT_PHASE_FREE_KICK);
    PlayerObject *m = player(3), *t = player(16);
    place(3, -5000.0f, 0.0f);
    place(16, -3000.0f, 0.0f);
    aiScratch.supportRunner1 = aiScratch.supportRunner2 = aiScratch.supportRunner3 = 0;
    m->aiBehaviour = 39;
    m->aiStep = 1;
    m->ai.markDistance = 768;
    const struct {
        uint8_t role;
        float velX, lead;
    } cases[] = {{3, -20.0f, -200.0f}, {3, 20.0f, 0.0f}, {2, -20.0f, -960.0f}, {2, 20.0f, 0.0f}};
    for (const auto &c : cases) {
        aiScratch.teamRole[16] = c.role;
        t->targetX = t->posX;
        t->velX = 0.0f;
        aiMarkPositionTarget(m, 2, t);
        float still = aiScratch.scratchTargetX;
        t->velX = c.velX;
        aiMarkPositionTarget(m, 2, t);
        EXPECT_EQ(aiScratch.scratchTargetX - still, c.lead) << int(c.role) << " " << c.velX;
    }
}

// ---------------------------------------------------------------------------
// Marking assignments.

TEST_F(Defend, FlankRunnerIsMarkedOnlyNearTheBallInTheOtherHalf)
{
    PlayerObject *r = player(17), *d = player(9);
    d->outfield = 9;
    aiScratch.supportRunner1 = 17;
    aiScratch.supportRunner2 = 0;
    aiScratch.teamRole[17] = 2;
    setBall(-6000.0f, 0.0f);
    struct {
        float rx;
        bool marked;
    } cases[] = {{-3000.0f, true}, {-2900.0f, false}, {500.0f, false}};
    for (auto c : cases) {
        place(17, c.rx, 2000.0f);
        place(9, c.rx - 1000.0f, 1000.0f);
        d->aiPartnerId = 0;
        r->ai.markedById = 0;
        perceive();
        aiFlankRunnerMarking();
        EXPECT_EQ(d->aiPartnerId, c.marked ? 17 : 0) << c.rx;
        if (c.marked) {
            EXPECT_EQ(d->ai.markAssignKind, 1);
        }
    }
    // A first choice 4097 away (the two distances summed) is passed over.
    PlayerObject *next = player(8);
    next->outfield = 21;
    place(17, -3000.0f, 2000.0f);
    place(9, -3000.0f - 2049.0f, 2000.0f + 2048.0f);
    place(8, -3500.0f, 2000.0f);
    d->aiPartnerId = next->aiPartnerId = 0;
    perceive();
    aiFlankRunnerMarking();
    EXPECT_EQ(d->aiPartnerId, 0);
    EXPECT_EQ(next->aiPartnerId, 17);
    // At 4096 exactly he is still the first choice.
    place(9, -3000.0f - 2048.0f, 2000.0f + 2048.0f);
    d->aiPartnerId = next->aiPartnerId = 0;
    perceive();
    aiFlankRunnerMarking();
    EXPECT_EQ(d->aiPartnerId, 17);
}

// The marking situation: a role-3 attacker loosely marked (his marker more
// than 2560 off, or more than 1536 when he is past him) makes it 1; one
// with no defender in the 1536-box 768 ahead of him makes it 0.
TEST_F(Defend, MarkingSituationByTheMarkersDistance)
{
    for (int id = 2; id <= 11; id++)
        place(id, -12000.0f, 8000.0f - 100.0f * static_cast<float>(id));
    place(2, -9000.0f, 0.0f);   // closes his lane to goal
    PlayerObject *a = player(17);
    aiScratch.teamRole[17] = 3;
    a->ai.markedById = 9;
    const struct {
        float markerX;   // the attacker stands at x -4000, attacking -x
        float boxX;      // a second defender, in the box centred at -4768
        int32_t want;
    } rows[] = {
        {-6500.0f, -4768.0f, 2}, {-6600.0f, -4768.0f, 1},   // goal-side of him
        {-2500.0f, -4768.0f, 2}, {-2400.0f, -4768.0f, 1},   // he is past his marker
        {-6500.0f, -6303.0f, 2},                            // at the box's edge
        {-6500.0f, -12000.0f, 0},
    };
    for (const auto &r : rows) {
        place(17, -4000.0f, 0.0f);
        place(9, r.markerX, 0.0f);
        place(5, r.boxX, 1000.0f);
        perceive();
        ASSERT_EQ(aiLaneToGoalOpen(a), 0);
        EXPECT_EQ(aiMarkingSituation(), r.want) << r.markerX << " " << r.boxX;
    }
    a->ai.markedById = 0;
    aiScratch.teamRole[17] = 0;
}

TEST_F(Defend, ManToManSystemLeavesOnlyTheTacticMarking)
{
    // Man to man by tactics: the key-player mode 2 of the active strategy.
    TeamTactics &t = g_teamTactics[player(2)->team & 1];
    t.slots[t.activeSlot].keyMode = 2;
    PlayerObject *line = player(4), *man = player(5);
    line->aiBehaviour = 43;
    line->aiPartnerId = 16;
    man->ai.markMode = 3;
    man->ai.tacticMarkId = 18;
    man->aiPartnerId = 0;
    for (int id : {16, 18}) {
        aiScratch.teamRole[id] = 3;
        place(id, -4000.0f - 300.0f * static_cast<float>(id), 0.0f);
    }
    perceive();
    aiTacticMarking();
    aiZonalMarking();
    EXPECT_EQ(line->aiPartnerId, 0);
    EXPECT_EQ(man->aiPartnerId, 18);
    for (int id = 2; id <= MOT_SIDE0_LAST; id++)
        if (id != 5) {
            EXPECT_EQ(player(id)->aiPartnerId, 0) << id;
        }
}

// Man to man, a back within 2048 of his line steps onto it (43) with his
// target 44 frames ahead along his velocity; one more than 3072 off it
// steps up (44) and keeps his target; both drop the marking target.
TEST_F(Defend, ApplyStepsAManToManBackUpToHisLine)
{
    TeamTactics &t = g_teamTactics[player(2)->team & 1];
    t.slots[t.activeSlot].keyMode = 2;
    aiScratch.tacticsTicks = 20;
    matchState.shapeLineX[0] = -2000.0f;
    PlayerObject *p = player(3);
    p->outfield = 2;
    p->ai.positionSense = 99;
    const struct {
        float   x;
        uint8_t behaviour;
        float   wantX, wantZ;
    } rows[] = {{-7500.0f, 43, -7500.0f + 880.0f, 220.0f}, {-3000.0f, 44, -3000.0f, 0.0f}};
    for (const auto &r : rows) {
        place(3, r.x, 0.0f);
        p->velX = 20.0f;
        p->velZ = 5.0f;
        p->ai.arcRunStage = 0;
        p->aiBehaviour = 36;
        p->aiPartnerId = 16;
        p->aiWork[0] = 9;
        EXPECT_EQ(aiBehaviourApply(p), 1) << r.x;
        EXPECT_EQ(p->aiBehaviour, r.behaviour) << r.x;
        EXPECT_EQ(p->aiWork[0], 0) << r.x;
        EXPECT_EQ(p->aiPartnerId, 0) << r.x;
        EXPECT_EQ(p->targetX, r.wantX) << r.x;
        EXPECT_EQ(p->targetZ, r.wantZ) << r.x;
    }
}

TEST_F(Defend, SwappedMarkersBlockAFurtherSwap)
{
    PlayerObject *a = player(3), *b = player(4);
    a->outfield = 2;
    b->outfield = 3;
    place(3, -6000.0f, -500.0f);
    place(4, -6200.0f, 500.0f);
    a->ai.homeZ = -1000.0f;
    b->ai.homeZ = 1000.0f;
    a->aiPartnerId = 15;
    b->aiPartnerId = 16;
    a->targetZ = 900.0f;   // A runs across B's path
    setBall(-1000.0f, 0.0f);
    aiMarkingSwap();
    EXPECT_EQ(a->aiPartnerId, 16);
    EXPECT_EQ(b->aiPartnerId, 15);
    EXPECT_EQ(a->ai.markAssignKind, 2);
    b->aiBehaviour = 39;
    b->targetZ = -900.0f;
    aiMarkingSwap();
    EXPECT_EQ(a->aiPartnerId, 16);
    EXPECT_EQ(b->aiPartnerId, 15);
}

// A role-3 attacker whose marker is in step 7 stays covered however far the
// marker is; one whose marker is in step 5 only within 2560, so at 2600 the
// zonal marking gives him a second marker.  The first marker stands beyond
// the back line's reach (6144), so he is no free marker himself.
TEST_F(Defend, ZonalMarkingLeavesACoveredAttackerAndRemarksAStepFiveOneAt2600)
{
    setPhase(MT_PHASE_IN_PLAY);
    PlayerObject *a = player(3), *t = player(16);
    aiScratch.teamRole[16] = 3;
    place(16, -2600.0f, 0.0f);
    place(3, 0.0f, 0.0f);
    player(4)->outfield = 3;
    place(4, -3000.0f, 0.0f);
    for (uint8_t step : {7, 5}) {
        for (int id = 2; id <= MOT_SIDE0_LAST; id++)
            player(id)->aiPartnerId = 0;
        a->aiBehaviour = 39;
        a->aiStep = step;
        a->aiPartnerId = 16;
        t->ai.markedById = 3;
        aiScratch.markSkipCount = 3;
        perceive();
        aiZonalMarking();
        int others = 0;
        for (int id = 2; id <= MOT_SIDE0_LAST; id++)
            others += id != 3 && player(id)->aiPartnerId == 16;
        EXPECT_EQ(others, step == 5 ? 1 : 0) << int(step);
        EXPECT_EQ(a->aiPartnerId, 16);
    }
}

// A midfielder dropped onto an unmarked role-3 attacker takes him only while
// the attacker's distance across plus his own distance from his home z is
// at most 4608.
TEST_F(Defend, ReinforcingMidfielderTakesAnUnmarkedAttackerWithin4608Across)
{
    setPhase(MT_PHASE_IN_PLAY);
    PlayerObject *d = player(4), *t = player(16);
    d->outfield = 12;
    d->ai.homeZ = 0.0f;
    place(4, -6500.0f, 0.0f);
    aiScratch.teamRole[16] = 3;
    for (float z : {4608.0f, 4609.0f}) {
        place(16, -6000.0f, z);
        t->ai.markedById = 0;
        d->aiPartnerId = 0;
        aiScratch.unmarkedThreat = 1;
        perceive();
        aiReinforceMarking();
        EXPECT_EQ(d->aiPartnerId, z == 4608.0f ? 16 : 0) << z;
    }
}

// ---------------------------------------------------------------------------
// The marking behaviour.

TEST_F(Defend, TacticMarkerFollowsHisManGoalSideAndStopsWhenNearest)
{
    PlayerObject *d = player(3), *t = player(16);
    d->outfield = 2;
    d->ai.markMode = 3;
    d->ai.tacticMarkId = 16;
    d->ai.positionSense = 99;
    aiScratch.teamRole[16] = 3;
    aiScratch.tacticsTicks = 20;
    place(3, -5000.0f, 0.0f);
    place(16, -6000.0f, 1500.0f);
    perceive();
    aiTacticMarking();
    ASSERT_EQ(d->aiPartnerId, 16);
    aiBehaviourApply(d);
    ASSERT_EQ(d->aiBehaviour, 39);
    EXPECT_EQ(d->aiWork[2], 16);
    turn(d);
    EXPECT_LT(d->targetX, t->posX);   // goal-side: nearer his own goal at -x
    float first = d->targetZ;
    place(16, -7000.0f, -3000.0f);
    turn(d);
    EXPECT_LT(d->targetX, t->posX);
    EXPECT_LT(d->targetZ, first);     // he follows his man across
    // Nearest to the ball, he lets go at once.
    matchState.padFocusId[0][0] = 3;
    turn(d);
    EXPECT_EQ(d->aiBehaviour, 40);
    EXPECT_EQ(d->aiPartnerId, 0);
}

TEST_F(Defend, CentreBackLetsGoOfAManOnTheGoalLineAtACorner)
{
    PlayerObject *d = player(3);
    d->outfield = 2;
    d->aiBehaviour = 39;
    d->aiStep = 3;
    d->aiPartnerId = 16;
    d->aiWork[2] = 16;
    aiScratch.teamRole[16] = 3;
    setPhase(MT_PHASE_CORNER);
    place(16, -10700.0f, 500.0f);   // within 2816 of the goal line
    turn(d);
    EXPECT_EQ(d->aiBehaviour, 1);
    EXPECT_EQ(d->aiPartnerId, 0);
}

// A defender marking a role-1 or role-2 man gives him up as soon as the
// hold runs out, unless his marking setting is strict. A midfielder lets a
// role-1 man go only with the play deep in his own half (band 4 or 5).
TEST_F(Defend, DefenderLetsGoOfAMidfieldManWhenTheHoldRunsOut)
{
    const struct {
        int32_t role;
        uint8_t markMode;
        uint8_t want;
        uint8_t outfield = 2;
        bool deep = false;
    } cases[] = {{1, 0, 40}, {2, 0, 40}, {1, 3, 39}, {2, 3, 39},
                 {1, 0, 40, 12, true}, {1, 0, 39, 12, false}, {2, 0, 39, 12, true}};
    referenceOnBallPath();
    for (const auto &c : cases) {
        PlayerObject *d = player(3);
        setBall(c.deep ? -8000.0f : -2000.0f, c.deep ? 5000.0f : 0.0f);
        d->outfield = c.outfield;
        d->aiBehaviour = 39;
        d->aiStep = 1;
        d->aiPartnerId = 16;
        d->aiWork[2] = 16;
        d->aiWork[1] = 1;   // runs out this turn
        d->ai.markMode = c.markMode;
        aiScratch.teamRole[16] = static_cast<uint8_t>(c.role);
        place(3, -5000.0f, 0.0f);
        place(16, -6000.0f, 1500.0f);
        perceive();
        ASSERT_EQ(cpuPlayDepthBand(3) >= 4, c.deep);
        turn(d);
        EXPECT_EQ(d->aiBehaviour, c.want) << c.role << " " << int(c.markMode) << " " << int(c.outfield);
    }
}

// At a throw-in the marker stands goal-side of his man, 640 off when the
// throw is deep in the half he attacks (beyond 6160.67), else 384, plus an
// eighth of the man's speed.
TEST_F(Defend, ThrowInMarkerStandsFartherOffWhenTheThrowIsDeep)
{
    const struct {
        float throwX;
        float want;
    } cases[] = {{6160.5f, -394.0f}, {6161.0f, -650.0f}, {-7000.0f, -394.0f}};
    for (const auto &c : cases) {
        PlayerObject *d = player(3), *t = player(16);
        d->outfield = 2;
        d->aiBehaviour = 39;
        d->aiStep = 2;
        d->aiPartnerId = 16;
        d->aiWork[2] = 16;
        setPhase(MT_PHASE_THROW_IN);
        matchState.stoppageX = c.throwX;
        matchState.stoppageZ = 9000.0f;
        place(3, 2000.0f, 1000.0f);
        place(16, 0.0f, 0.0f);
        t->speed = 87;   // an eighth truncates to 10
        matchState.kickerId = MT_NO_ACTOR;
        turn(d);
        EXPECT_EQ(d->aiBehaviour, 39) << c.throwX;
        EXPECT_NEAR(d->targetX, c.want, 1.0f) << c.throwX;
        EXPECT_NEAR(d->targetZ, 0.0f, 1.0f) << c.throwX;
    }
}

TEST_F(Defend, RecoveryRunHeadsForTheDefendingPlace)
{
    PlayerObject *d = player(3);
    d->outfield = 2;
    d->aiBehaviour = 40;
    d->ai.aiWaitCount = 2;
    aiScratch.alertLatch = 0;
    cpuSides.holderUnpressed[1] = 0;
    place(3, -2000.0f, 4000.0f);
    perceive();
    aiDefendingPlace(d, 0);
    float x = aiScratch.scratchTargetX;
    turn(d);
    EXPECT_EQ(d->aiBehaviour, 40);
    EXPECT_NEAR(d->targetX, x, 1.0f);
    d->ai.aiWaitCount = 0;
    turn(d);
    EXPECT_NE(d->aiBehaviour, 40);
}

// The end of a marking job by the behaviour he is in: marking, recovery
// and the task behaviours hand him to the phase's behaviour (40 in play)
// and, with a zonal or no marking setting, give him a recovery of 1, 2 or 4
// turns by his line; the chase behaviours only drop his man, and only with
// such a setting.
TEST_F(Defend, MarkingEndHandsHimOnByBehaviourPhaseAndLine)
{
    const struct {
        uint8_t behaviour, markMode, outfield, phase;
        uint8_t wantBehaviour, wantWait, wantPartner;
    } cases[] = {
        {39, 0, 2, MT_PHASE_IN_PLAY, 40, 1, 0},
        {39, 1, 12, MT_PHASE_IN_PLAY, 40, 2, 0},
        {39, 0, 21, MT_PHASE_IN_PLAY, 40, 2, 0},
        {39, 0, 22, MT_PHASE_IN_PLAY, 40, 4, 0},
        {39, 2, 22, MT_PHASE_IN_PLAY, 40, 9, 0},   // man-marking setting: no recovery count
        {40, 0, 12, MT_PHASE_FREE_KICK, 2, 2, 0},
        {15, 0, 12, MT_PHASE_THROW_IN, 3, 2, 0},
        {36, 0, 12, MT_PHASE_CORNER, 1, 2, 0},
        {37, 1, 12, MT_PHASE_IN_PLAY, 37, 1, 0},
        {41, 2, 12, MT_PHASE_IN_PLAY, 41, 9, 16},
        {42, 0, 12, MT_PHASE_IN_PLAY, 42, 9, 16},
    };
    for (const auto &c : cases) {
        PlayerObject *d = player(3);
        setPhase(c.phase);
        place(3, -3000.0f, 0.0f);
        d->aiBehaviour = c.behaviour;
        d->ai.markMode = c.markMode;
        d->outfield = c.outfield;
        d->aiPartnerId = 16;
        d->ai.aiWaitCount = 9;
        aiMarkingEnd(d, 0);
        EXPECT_EQ(d->aiBehaviour, c.wantBehaviour) << int(c.behaviour) << " " << int(c.outfield);
        EXPECT_EQ(d->ai.aiWaitCount, c.wantWait) << int(c.behaviour) << " " << int(c.outfield);
        EXPECT_EQ(d->aiPartnerId, c.wantPartner) << int(c.behaviour) << " " << int(c.outfield);
    }
}

// With his target ahead of him he runs on for 11 frames of his velocity
// instead of turning back, unless his man is one of the other side's two
// chasers or, with his team out of possession, nobody or an attack-line man.
TEST_F(Defend, MarkingEndRunsOnElevenFramesUnlessHisManIsDangerous)
{
    const float s = aiSign(player(3));
    const struct {
        uint8_t partner;
        uint8_t role, out;
        float targetX;
        bool runOn;
    } cases[] = {
        {16, 0, 1, -1000.0f, true},
        {16, 3, 1, -1000.0f, false},   // an attack-line man while defending
        {16, 3, 0, -1000.0f, true},    // ... but his team has the ball
        {0, 0, 1, -1000.0f, false},    // nobody, defending
        {0, 0, 0, -1000.0f, true},
        {22, 0, 0, -1000.0f, false},   // the other side's nearest
        {21, 0, 0, -1000.0f, false},   // and second
        {16, 0, 1, -5000.0f, false},   // the target behind him
    };
    for (const auto &c : cases) {
        PlayerObject *d = player(3);
        place(3, s * -3000.0f, 0.0f);
        d->targetX = s * c.targetX;
        d->targetZ = 500.0f;
        d->velX = s * 10.0f;
        d->velZ = 5.0f;
        d->aiBehaviour = 39;
        d->ai.markMode = 2;
        d->outfield = 12;
        d->aiPartnerId = c.partner;
        aiScratch.teamRole[16] = c.role;
        matchState.sideDefending[d->team & 1] = c.out;
        matchState.sideDefending[player(13)->team & 1] = static_cast<uint8_t>(1 - c.out);
        aiMarkingEnd(d, 1);
        EXPECT_NEAR(d->targetX, s * (c.runOn ? -2890.0f : c.targetX), 0.5f) << int(c.partner) << " " << c.targetX;
        EXPECT_NEAR(d->targetZ, c.runOn ? 55.0f : 500.0f, 0.5f) << int(c.partner) << " " << c.targetX;
    }
}

// The hand-over test for P (a midfielder in behaviour 39) and a team-mate M
// who marks the same man T at (tx, 1000): M keeps him when, marking man to
// man, he stands goal-side within |P z| / 6 + 1536 across; when he is in
// behaviour 39 at step 9 or T is behind the back line; or when M stands
// goal-side close to T and P's shape place is no nearer. A team-mate of a
// line ahead of P's, marking zonally, is passed over.
TEST_F(Defend, DuplicateMarkerKeepsTheManGoalSideOrByHisStep)
{
    const float s = aiSign(player(3));
    const struct {
        uint8_t mode, behaviour, step, outfield;
        float mx, mz, tx, pHomeX, pHomeZ;
        int32_t want;
    } cases[] = {
        {2, 36, 0, 12, -5000.0f, 3035.0f, -4000.0f, -3000.0f, 3000.0f, 1},   // 2035 across: within 500 + 1536
        {2, 36, 0, 12, -5000.0f, 3036.0f, -4000.0f, -3000.0f, 3000.0f, 0},
        {2, 36, 0, 12, -3900.0f, 1000.0f, -4000.0f, -3000.0f, 3000.0f, 0},   // not goal-side
        {0, 39, 1, 12, -5000.0f, 7000.0f, -4000.0f, -3000.0f, 3000.0f, 0},   // wide: passed over
        {0, 39, 9, 12, -5000.0f, 7000.0f, -4000.0f, -3000.0f, 3000.0f, 1},
        {0, 39, 9, 22, -5000.0f, 7000.0f, -4000.0f, -3000.0f, 3000.0f, 0},   // a forward's line is ahead
        {0, 39, 1, 12, -5000.0f, 7000.0f, -7500.0f, -3000.0f, 3000.0f, 1},   // T behind the back line
        {0, 39, 1, 12, -5000.0f, 1500.0f, -4000.0f, -3000.0f, 3000.0f, 1},   // M close, his place nearer
        {0, 39, 1, 12, -5000.0f, 1500.0f, -4000.0f, -4000.0f, 1000.0f, 0},   // P's place is T's point
    };
    for (const auto &c : cases) {
        for (int id = 2; id <= MOT_SIDE0_LAST; id++)
            player(id)->aiPartnerId = 0;
        PlayerObject *p = player(3), *m = player(4);
        place(3, s * -3000.0f, 3000.0f);
        place(4, s * c.mx, c.mz);
        place(16, s * c.tx, 1000.0f);
        p->outfield = 12;
        p->aiBehaviour = 39;
        p->aiStep = 1;
        p->aiPartnerId = 16;
        p->ai.homeX = s * c.pHomeX;
        p->ai.homeZ = c.pHomeZ;
        m->outfield = c.outfield;
        m->ai.markMode = c.mode;
        m->aiBehaviour = c.behaviour;
        m->aiStep = c.step;
        m->aiPartnerId = 16;
        m->ai.homeX = s * c.mx;
        m->ai.homeZ = c.mz;
        EXPECT_EQ(aiMarkDuplicateTest(p, 16), c.want) << c.mx << " " << c.mz << " " << c.tx << " " << int(c.step);
    }
}

// The last touches of the marker's own sense of position: with no random
// lean this turn (a tired marker's draw of 4), a sense of 0-9 keeps him two
// tenths of the way to the point, 10-29 four, 30-49 six, 50 and above the
// whole way.
TEST_F(Defend, MarkPointDrawnTowardTheMarkerBySenseOfPosition)
{
    const struct {
        uint8_t sense;
        float wantZ;
    } cases[] = {{5, 4000.0f}, {25, 3000.0f}, {35, 2000.0f}, {55, 0.0f}};
    uint32_t seed = 1;
    for (;; seed++) {
        mtRandomSeedSet(seed);
        if (mtRandom(6) == 4)
            break;
    }
    for (const auto &c : cases) {
        PlayerObject *m = player(3);
        place(3, -5000.0f, 5000.0f);
        place(16, -4000.0f, 1000.0f);
        setBall(-2000.0f, 0.0f);
        m->tiredness = 200;
        m->ai.positionSense = c.sense;
        aiScratch.scratchTargetX = -1000.0f;
        aiScratch.scratchTargetZ = 0.0f;   // 1000 or more from him: no hold where he stands
        mtRandomSeedSet(seed);
        aiMarkSideAdjust(m, player(16));
        EXPECT_NEAR(aiScratch.scratchTargetZ, c.wantZ, 1.0f) << int(c.sense);
        EXPECT_NEAR(aiScratch.scratchTargetX, -1000.0f, 0.5f) << int(c.sense);
    }
}

// Who may take over a press: a back player (position code 7 or below) in
// state 7 who is not his side's nearest, not in a task class, not marking a
// supporting or attack-line man, within 8729 of the ball across and not in
// behaviour 45 or 48.
TEST_F(Defend, StepInNeedsAFreeBackPlayerNearTheBallAcross)
{
    const struct {
        uint8_t outfield, behaviour, role, state;
        float z;
        int32_t want;
    } cases[] = {
        {7, 36, 0, ACT_ST_RUN_TO_TARGET, 8729.0f, 1},
        {8, 36, 0, ACT_ST_RUN_TO_TARGET, 0.0f, 0},
        {7, 36, 0, ACT_ST_RUN_TO_TARGET, 8730.0f, 0},
        {7, 36, 0, ACT_ST_GUARD_POST, 0.0f, 0},
        {7, 39, 1, ACT_ST_RUN_TO_TARGET, 0.0f, 1},
        {7, 39, 2, ACT_ST_RUN_TO_TARGET, 0.0f, 0},
        {7, 45, 0, ACT_ST_RUN_TO_TARGET, 0.0f, 0},
        {7, 48, 0, ACT_ST_RUN_TO_TARGET, 0.0f, 0},
    };
    setBall(-2000.0f, 0.0f);
    for (const auto &c : cases) {
        PlayerObject *m = player(3);
        place(3, -3000.0f, c.z);
        m->outfield = c.outfield;
        m->aiBehaviour = c.behaviour;
        m->aiWork[2] = 16;
        m->actState = c.state;
        aiScratch.teamRole[16] = c.role;
        EXPECT_EQ(aiCanStepIn(m), c.want) << int(c.outfield) << " " << int(c.behaviour) << " " << c.z;
    }
}

// The goal cover stands a third of the way from the ball nine frames ahead
// to his own goal, never nearer the ball than 1024.
TEST_F(Defend, GoalCoverStandsAThirdOfTheWayToGoalAtLeast1024FromTheBall)
{
    const struct {
        float ballX;
        float want;
    } cases[] = {{-4465.0f, -7465.0f}, {-13000.0f, -14024.0f}};
    for (const auto &c : cases) {
        PlayerObject *d = player(3);
        d->outfield = 2;
        d->aiBehaviour = 48;
        d->aiStep = 0;
        place(3, -8000.0f, 0.0f);
        setBall(c.ballX, 0.0f);
        turn(d);
        EXPECT_NEAR(aiScratch.scratchTargetX, c.want, 1.0f) << c.ballX;
        EXPECT_NEAR(aiScratch.scratchTargetZ, 0.0f, 1.0f) << c.ballX;
    }
}

// The screen ahead of the back line gives the job up on its first timeout
// once the task slot belongs to someone else, and keeps it while he holds it.
TEST_F(Defend, ScreenAheadEndsOnTimeoutOnlyWhenTheSlotIsLost)
{
    for (uint8_t holder : {uint8_t(6), uint8_t(7)}) {
        PlayerObject *d = player(6);
        d->outfield = 12;
        d->aiBehaviour = 53;
        d->aiStep = 1;
        d->aiWork[1] = 1;   // the timer runs out this turn
        aiScratch.roleSlot53 = holder;
        aiScratch.markSituation = 1;
        place(6, -4000.0f, 0.0f);
        turn(d);
        EXPECT_EQ(d->aiBehaviour == 53, holder == 6) << int(holder);
    }
}

// The back-line holder's and the forward screen's "more than" tests across
// the pitch take the distance truncated to whole units: half a unit past
// the bound is not yet beyond it.
TEST_F(Defend, BackLineAndScreenWideTestsTruncateTheDistanceAcross)
{
    PlayerObject *d = player(6);
    d->outfield = 12;
    const struct {
        float across;
        uint8_t want;
    } line[] = {{3072.5f, 2}, {3073.0f, 1}};
    for (const auto &r : line) {
        d->aiBehaviour = 47;
        d->aiStep = 2;
        place(6, -4000.0f, 0.0f);
        setBall(-2000.0f, r.across);
        turn(d);
        ASSERT_EQ(d->aiBehaviour, 47) << r.across;
        EXPECT_EQ(d->aiStep, r.want) << r.across;
    }
    // The screen ahead turns to the middle when three team-mates stand
    // between him and a wide ball.
    const struct {
        float ballZ;
        uint8_t want;
    } screen[] = {{5160.5f, 1}, {5161.0f, 3}};
    for (const auto &r : screen) {
        d->aiBehaviour = 53;
        d->aiStep = 1;
        d->aiWork[1] = 1;
        aiScratch.roleSlot53 = 6;
        aiScratch.markSituation = 1;
        place(6, -4000.0f, 0.0f);
        setBall(-4000.0f, r.ballZ);
        for (int id = 7; id <= 9; id++)
            place(id, -4000.0f, 1000.0f * static_cast<float>(id - 5));
        turn(d);
        ASSERT_EQ(d->aiBehaviour, 53) << r.ballZ;
        EXPECT_EQ(d->aiStep, r.want) << r.ballZ;
    }
    aiScratch.roleSlot53 = 0;
}

// A defender of a side that has just won the ball keeps his defending
// shape only while the loose ball lies beyond 4488.333 from halfway in his
// own half, plus 512/7 of a unit for each step of the join share; a
// midfielder (formation position 15) gives it up at once.
TEST_F(Defend, DefendingShapeAfterWinningTheBallOnlyWhileTheBallIsDeep)
{
    matchState.sideDefending[player(2)->team & 1] = 0;
    matchState.sideDefending[player(13)->team & 1] = 1;
    matchState.ballOwnerId = 0;
    PlayerObject *d = player(3);
    const struct {
        float ballX;
        uint8_t join, fp, want;
    } rows[] = {
        {-4489.0f, 0, 4, 36}, {-4488.9f, 0, 4, 8}, {-5001.0f, 7, 4, 36},
        {-5000.9f, 7, 4, 8},  {-9000.0f, 0, 15, 8},
    };
    for (const auto &r : rows) {
        aiScratch.defenderJoin[aiTeam(d)] = r.join;
        d->outfield = r.fp;
        d->aiBehaviour = 36;
        d->aiStep = 1;
        d->attackPhaseCount = 0;
        place(3, -10000.0f, 0.0f);
        setBall(r.ballX, 0.0f);
        turn(d);
        EXPECT_EQ(d->aiBehaviour, r.want) << r.ballX << " " << int(r.join) << " " << int(r.fp);
    }
    aiScratch.defenderJoin[aiTeam(d)] = 0;
}

// The shape behaviours' steps and points: the defending shape's back
// players (formation position 9 or less) go on to step 2; the onside drop
// ends from its twelfth turn once onside; the back-line holder stands 128
// ahead of his back line; the screen ahead 1792 ahead of the middle of the
// cover and back lines at half the ball's z; the screen behind ends once his
// side has the ball.
TEST_F(Defend, ShapeBehaviourStepsAndPoints)
{
    for (int id = 2; id <= 10; id++)
        place(id, -12000.0f, -8000.0f + 100.0f * static_cast<float>(id));
    PlayerObject *d = player(6);
    for (const auto &r : {std::pair<uint8_t, uint8_t>{9, 2}, {10, 1}}) {
        d->outfield = r.first;
        d->aiBehaviour = 36;
        d->aiStep = 1;
        place(6, -4000.0f, 0.0f);
        turn(d);
        EXPECT_EQ(d->aiStep, r.second) << int(r.first);
    }
    d->outfield = 12;
    for (const auto &r : {std::pair<int32_t, uint8_t>{10, 46}, {11, 8}}) {
        d->aiBehaviour = 46;
        d->aiStep = 1;
        d->aiWork[0] = r.first;
        d->aiWork[1] = 1;
        place(6, -4000.0f, 0.0f);
        turn(d);
        EXPECT_EQ(d->aiBehaviour == 46, r.second == 46) << r.first;
    }
    aiScratch.coverLineX[0] = -8000;
    d->aiBehaviour = 47;
    d->aiStep = 1;
    place(6, -4000.0f, 3000.0f);
    setBall(-2000.0f, 0.0f);
    turn(d);
    ASSERT_EQ(d->aiBehaviour, 47);
    EXPECT_FLOAT_EQ(d->targetX, -7000.0f + 128.0f);
    aiScratch.coverLineX[0] = -6500;

    d->aiBehaviour = 53;
    d->aiStep = 1;
    d->aiWork[0] = 0;
    d->aiWork[1] = 5;
    d->aiWork[2] = 0;
    aiScratch.roleSlot53 = 6;
    place(6, -4000.0f, 0.0f);
    setBall(-2000.0f, 3000.0f);
    turn(d);
    ASSERT_EQ(d->aiBehaviour, 53);
    EXPECT_FLOAT_EQ(d->targetX, (-6500.0f - 7000.0f) / 2.0f + 1792.0f);
    EXPECT_FLOAT_EQ(d->targetZ, 1500.0f);
    aiScratch.roleSlot53 = 0;

    for (bool defending : {true, false}) {
        matchState.sideDefending[d->team & 1] = defending ? 1 : 0;
        d->aiBehaviour = 51;
        d->aiStep = 1;
        d->aiWork[0] = 3;
        turn(d);
        EXPECT_EQ(d->aiBehaviour == 51, defending);
    }
    matchState.sideDefending[d->team & 1] = 1;
}

// A zonal line defender keeps 1792 across from the line defender before him
// nearer the play's touchline (depth bands 0-2), and never stands in the
// opponents' half even when the cover line does.
TEST_F(Defend, ZonalLineDefenderKeepsApartAndOutOfTheOtherHalf)
{
    PlayerObject *d = player(3), *e = player(4);
    for (PlayerObject *q : {d, e}) {
        q->outfield = q->id;
        q->aiBehaviour = 43;
        q->aiStep = 1;
    }
    aiScratch.playRefZ[0] = 1.0f;   // the play on the +z side
    aiScratch.coverLineX[0] = 3000.0f;
    place(3, -3000.0f, -2000.0f);
    place(4, -3000.0f, -1000.0f);
    perceive();
    ASSERT_LE(cpuPlayDepthBand(3), 2);
    turn(d);
    EXPECT_EQ(aiScratch.scratchTargetX, 0.0f);
    EXPECT_NEAR(std::fabs(aiScratch.scratchTargetZ - e->posZ), 1792.0f, 1.0f);
}

// The zonal line's strips run from the play's touchline across, cut at the
// midpoints between neighbouring line defenders; a defender's man is the
// first free attacker strictly inside his strip, nearest that touchline
// first by whole-unit distances (so a tie keeps id order).  A lone line
// defender covers the whole width.
TEST_F(Defend, ZonalLineStripsAndTheManInEach)
{
    aiScratch.playRefZ[0] = 1.0f;   // the play on the +z side
    setBall(-100.0f, 0.0f);
    for (int id = 13; id <= 22; id++)
        player(id)->ai.markedById = 0;
    const struct {
        float z3, z5;   // line defenders 3 and 5 (NAN: not in the line)
        float t13, t14;
        int16_t from, to;
        int32_t man;
    } cases[] = {
        {4000.0f, -4000.0f, 2000.0f, 1000.0f, 2000, -2000, 14},   // 13 on the boundary belongs to no strip
        {4000.0f, -4000.0f, 1999.0f, 1000.0f, 2000, -2000, 13},
        {4000.0f, -4000.0f, 2000.0f, 5000.0f, 2000, -2000, 0},
        {4000.0f, -4000.0f, -2000.0f, -3000.0f, 2000, -2000, 0},
        {NAN, NAN, 8628.3f, 8628.7f, 8729, -8729, 13},            // 100.7 and 100.3 from the touchline: a tie
        {NAN, NAN, 8627.9f, 8628.7f, 8729, -8729, 14},
    };
    for (const auto &c : cases) {
        for (int id = 3; id <= 5; id++) {
            player(id)->outfield = static_cast<uint8_t>(id);
            player(id)->aiBehaviour = 36;
        }
        const float zs[3] = {c.z3, 0.0f, c.z5};
        for (int k = 0; k < 3; k++)
            if (!std::isnan(zs[k])) {
                place(3 + k, -3000.0f, zs[k]);
                player(3 + k)->aiBehaviour = 43;
            }
        place(13, -3000.0f, c.t13);
        place(14, -3000.0f, c.t14);
        PlayerObject *p = player(4);
        p->aiWork[0] = 0;
        aiScratch.scratchTargetX = -3000.0f;
        aiScratch.scratchTargetZ = 0.0f;
        aiZonalLinePlace(p);
        const int mine = std::isnan(c.z3) ? 0 : 1;
        EXPECT_EQ(aiScratch.bandDefenderId[mine], 4) << c.t13;
        EXPECT_EQ(aiScratch.bandFromZ[mine], c.from) << c.t13;
        EXPECT_EQ(aiScratch.bandToZ[mine], c.to) << c.t13;
        EXPECT_EQ(p->aiWork[0], c.man) << c.t13;
        // The cover line, 256 up without a man.
        EXPECT_EQ(aiScratch.scratchTargetX, c.man ? -6500.0f : -6244.0f) << c.t13;
    }
}

// Leaning on his man in his own half: the line defender is first held
// within 2048 across of him (a whole-unit distance: 2048.9 is not beyond),
// then pulled 51 % (3000 / 256 + 40) toward him.
TEST_F(Defend, ZonalLineDefenderIsHeldWithin2048OfHisMan)
{
    aiScratch.playRefZ[0] = 1.0f;
    setBall(-100.0f, 0.0f);   // too near halfway for the own-half pull
    for (int id = 13; id <= 22; id++)
        player(id)->ai.markedById = 0;
    PlayerObject *p = player(4);
    p->outfield = 4;
    p->aiBehaviour = 43;
    place(4, -3000.0f, 0.0f);
    place(13, -3000.0f, 0.3f);
    perceive();
    ASSERT_FALSE(cpuInDefenceZone(p));
    const struct {
        float z, want;
    } cases[] = {{2049.2f, 1004.0f}, {2050.3f, 1003.0f}, {-2050.3f, -1003.0f}};
    for (const auto &c : cases) {
        aiScratch.scratchTargetX = -3000.0f;
        aiScratch.scratchTargetZ = c.z;
        aiZonalLinePlace(p);
        ASSERT_EQ(p->aiWork[0], 13);
        EXPECT_EQ(aiScratch.scratchTargetZ, c.want) << c.z;
    }
}

// The step-up stands 1024 ahead of the cover line (-6500 here) at his
// defending place's z; his age restarts on entry, and from his eighth turn
// on the end test runs (outside the man-to-man system it ends the job).
TEST_F(Defend, LineStepUpStandsAheadOfTheCoverLineAndIsReviewedFromItsEighthTurn)
{
    const struct {
        uint8_t step;
        int32_t age, ends;
    } cases[] = {{0, 50, 0}, {1, 6, 0}, {1, 7, 1}};
    for (const auto &c : cases) {
        PlayerObject *p = player(4);
        p->aiBehaviour = 44;
        p->aiStep = c.step;
        p->aiWork[1] = c.age;
        p->aiWork[2] = 0;
        turn(p);
        EXPECT_EQ(aiScratch.scratchTargetX, -6500.0f + 1024.0f) << c.age;
        EXPECT_EQ(p->aiBehaviour != 44, c.ends != 0) << c.age;
        if (!c.ends) {
            EXPECT_EQ(p->aiWork[1], c.step ? c.age + 1 : 0) << c.age;
            EXPECT_EQ(p->aiWork[2], c.step ? 0 : 100) << c.age;
        }
    }
}

// Lane balance counts the thirds of the opponents' width (here -6000 to
// 6000: the centre from -2000 to 2000 inclusive) and heads for a third where
// advanced opponents outnumber his team-mates: the centre first, then the
// third on his own side of the centre.  At a recount with no third short he
// ends the job.  An opponent counts from 768 beyond the opponents' middle
// (here x = 0) toward his goal.
TEST_F(Defend, LaneBalanceChoosesAThirdShortOfPlayers)
{
    aiScratch.shapeHighZ[1] = -6000.0f;
    aiScratch.shapeLowZ[1] = 6000.0f;
    matchState.shapeLineX[1] = 0.0f;   // an opponent counts below x = -768
    for (int id = 2; id <= 11; id++)
        player(id)->outfield = static_cast<uint8_t>(id);
    const struct {
        float pz, oz, ox;    // his z, the one advanced opponent's z and x
        float centreEdge;    // the opponents' centre lane edge: mates count below it + 1280
        int32_t step, work0, ends;
    } cases[] = {
        {0.0f, -5000.0f, -3000.0f, -9000.0f, 0, 1, 0},
        {0.0f, -5000.0f, -769.0f, -9000.0f, 0, 1, 0},
        {0.0f, -5000.0f, -768.0f, -9000.0f, 0, 255, 0},
        {0.0f, -2001.0f, -3000.0f, -9000.0f, 6, 1, 0},
        {0.0f, -2000.0f, -3000.0f, -9000.0f, 0, 0, 0},
        {2000.0f, 2000.0f, -3000.0f, -9000.0f, 0, 0, 0},
        {2000.0f, -5000.0f, -3000.0f, -9000.0f, 0, 1, 0},
        {3000.0f, -5000.0f, -3000.0f, -9000.0f, 0, 255, 0},
        {3000.0f, 5000.0f, -3000.0f, -9000.0f, 0, 2, 0},
        {0.0f, 0.0f, -3000.0f, 0.0f, 0, 255, 0},   // nine team-mates in the centre
        {0.0f, 0.0f, -3000.0f, 0.0f, 6, 255, 1},
    };
    for (const auto &c : cases) {
        for (int l = 0; l < 3; l++)
            aiScratch.laneEdgeX[l][1] = l == 2 ? c.centreEdge : -9000.0f;
        PlayerObject *p = player(4);
        p->aiBehaviour = 49;
        p->aiStep = static_cast<uint8_t>(c.step);
        p->aiWork[0] = 7;
        place(4, -3000.0f, c.pz);
        place(13, c.ox, c.oz);
        turn(p);
        EXPECT_EQ(p->aiBehaviour != 49, c.ends != 0) << c.pz << " " << c.oz << " " << c.step;
        if (!c.ends) {
            EXPECT_EQ(p->aiWork[0], c.work0) << c.pz << " " << c.oz << " " << c.step;
        }
    }
}

// The goal cover gives the job up once his keeper is back on the goal's
// middle: stopped beyond 6732.5 deep, or beyond 9241 deep even while running;
// never while the keeper is wide or still up the pitch.
TEST_F(Defend, GoalCoverEndsWhenTheKeeperIsBackOnTheMiddle)
{
    PlayerObject *d = player(3), *k = player(aiFirstIdOfSide(aiSide(player(3))));
    d->aiBehaviour = 52;
    const float s = aiSign(d);
    const struct {
        float depth, z;
        int32_t speed, want;
    } cases[] = {
        {-7000.0f, 0.0f, 0, 1},    {-7000.0f, 0.0f, 300, 0},   {-9300.0f, 0.0f, 300, 1},
        {-9241.0f, 0.0f, 300, 0},  {-9300.0f, 2400.0f, 0, 0},  {-9300.0f, -2300.0f, 300, 1},
        {-6700.0f, 0.0f, 0, 0},    {3000.0f, 0.0f, 0, 0},
    };
    for (const auto &c : cases) {
        place(k->id, s * c.depth, c.z);
        k->speed = c.speed;
        EXPECT_EQ(aiBehaviourEndTest(d, 52), c.want) << c.depth << " " << c.z << " " << c.speed;
    }
}

// The press on the holder: in depth band 4 or 5 it ends at once; otherwise
// it runs eight counts, then ends when the presser is far off his line and
// the ball is well behind him, when nobody presses the holder any more, or
// after sixteen counts.  Asking for the press from another behaviour needs
// the holder pressed.
TEST_F(Defend, PressOnTheHolderEndsByBandCountAndPressure)
{
    PlayerObject *d = player(3);
    const int32_t other = aiSide(player(13));
    const float s = aiSign(d);
    referenceOnBallPath();
    const struct {
        float ballX, ballZ, x;
        int32_t behaviour, count, pressed, want;
    } cases[] = {
        {-8000.0f, 5000.0f, -6500.0f, 48, 0, 1, 1},   // band 4
        {-2000.0f, 0.0f, -6500.0f, 48, 7, 0, 0},      // still counting
        {-2000.0f, 0.0f, -6500.0f, 48, 8, 1, 0},
        {-2000.0f, 0.0f, -6500.0f, 48, 8, 0, 1},      // nobody presses
        {-2000.0f, 0.0f, -6500.0f, 48, 16, 1, 0},
        {-2000.0f, 0.0f, -6500.0f, 48, 17, 1, 1},
        {-2000.0f, 0.0f, -2000.0f, 48, 8, 1, 0},      // ball level with him
        {-1000.0f, 0.0f, 1200.0f, 48, 8, 1, 1},       // ball 2200 behind, 8200 off the line
        {-2000.0f, 0.0f, -6500.0f, 36, 0, 1, 0},
        {-2000.0f, 0.0f, -6500.0f, 36, 0, 0, 1},
    };
    for (const auto &c : cases) {
        setBall(s * c.ballX, c.ballZ);
        place(3, s * c.x, 0.0f);
        d->aiBehaviour = static_cast<uint8_t>(c.behaviour);
        d->aiWork[1] = c.count;
        cpuSides.holderUnpressed[other] = static_cast<uint8_t>(c.pressed);
        aiScratch.alertLatch = 0;
        perceive();
        if (c.ballZ != 0.0f)
            ASSERT_EQ(cpuPlayDepthBand(3), 4);
        else
            ASSERT_LT(cpuPlayDepthBand(3), 4);
        EXPECT_EQ(aiBehaviourEndTest(d, 48), c.want) << c.ballX << " " << c.x << " " << c.count;
    }
}

// ---------------------------------------------------------------------------
// Task slots and restart marking.

TEST_F(Defend, SlotsStayEmptyWhileTheGateIsClosed)
{
    aiScratch.tacticsTicks = 15;   // 16 team-tactics ticks after a kick-off open it
    aiScratch.roleSlot48 = aiScratch.roleSlot51 = aiScratch.roleSlot52 = aiScratch.roleSlot53 = 3;
    aiPressSlotUpdate();
    aiSecondPressSlotUpdate();
    aiGoalCoverSlotUpdate();
    aiAnchorCoverUpdate();
    EXPECT_EQ(aiScratch.roleSlot48, 0);
    EXPECT_EQ(aiScratch.roleSlot51, 0);
    EXPECT_EQ(aiScratch.roleSlot52, 0);
    EXPECT_EQ(aiScratch.roleSlot53, 0);
}

// The cover in front of the back line: the cheapest of |z| (halved for the
// defensive midfield places 10-14), the distance to the back line and the
// distance across to the ball; a place-11 man only joins when the first
// pass finds nobody, and in the first passes nobody beyond the mid line.
TEST_F(Defend, CoverSlotTakesTheCheapestOfTheFirstPassThatFindsOne)
{
    coverScene();
    const float s = aiSign(player(3));
    struct Man {
        int id;
        uint8_t place;
        float x, z;
    };
    const struct {
        Man men[3];
        uint8_t want;
    } cases[] = {
        // 3000 halved + 3000 across beats 2400 + 2400; the place-11 man at
        // no cost waits for the second pass.
        {{{3, 12, -7000.0f, 3000.0f}, {4, 15, -7000.0f, 2400.0f}, {5, 11, -7000.0f, 0.0f}}, 3},
        // Alone, the place-11 man is taken in the second pass.
        {{{3, 12, -2500.0f, 0.0f}, {4, 15, -2000.0f, 0.0f}, {5, 11, -7000.0f, 0.0f}}, 5},
        // Beyond the mid line only the third pass takes him, the cheapest.
        {{{3, 12, -2500.0f, 0.0f}, {4, 15, -2000.0f, 0.0f}, {5, 2, -7000.0f, 0.0f}}, 3},
    };
    for (const auto &c : cases) {
        for (const Man &m : c.men) {
            place(m.id, s * m.x, m.z);
            player(m.id)->outfield = m.place;
            player(m.id)->ai.positionSense = 100;
        }
        perceive();
        ASSERT_LT(cpuPlayDepthBand(aiSideFirstPlayer(1)->id), 4);
        aiScratch.roleSlot53 = 0;
        aiCoverSlotUpdate();
        EXPECT_EQ(aiScratch.roleSlot53, c.want) << int(c.want);
    }
}

// The cover's cost is not truncated: of two men whose costs differ by half a
// unit, the cheaper takes the slot, whichever comes first in id order.
TEST_F(Defend, CoverSlotCostsKeepTheirFractions)
{
    coverScene();
    const int32_t side = aiSide(player(3));
    const float s = aiSign(player(3));
    for (bool nearerFirst : {false, true}) {
        // 1999.6 and 1999.1 from the back line at -9000.
        place(3, s * (nearerFirst ? -7000.9f : -7000.4f), 0.0f);
        place(4, s * (nearerFirst ? -7000.4f : -7000.9f), 0.0f);
        place(5, s * -3500.0f, 4000.0f);
        player(3)->outfield = 12;
        player(4)->outfield = 15;
        player(5)->outfield = 15;
        for (int id : {3, 4, 5})
            player(id)->ai.positionSense = 100;
        perceive();
        matchState.defenceLineX[side] = s * -9000.0f;
        aiScratch.roleSlot53 = 0;
        aiCoverSlotUpdate();
        EXPECT_EQ(aiScratch.roleSlot53, nearerFirst ? 3 : 4) << nearerFirst;
    }
}

// The press and goal-cover costs keep their fractions too: of two men half a
// unit apart in cost, the cheaper takes the slot whichever comes first in id
// order (a press candidate on the ball's line to goal, no penalty; a goal
// cover by his distance from his own goal line).
TEST_F(Defend, PressAndGoalCoverCostsKeepTheirFractions)
{
    openPlayScene();
    ASSERT_EQ(aiOpenPlayGate(), 1);
    const float s = aiSign(player(3));
    PlayerObject *k = player(aiFirstIdOfSide(aiSide(player(3))));
    for (bool nearerFirst : {false, true}) {
        const float a3 = nearerFirst ? 0.4f : 0.9f, a4 = nearerFirst ? 0.9f : 0.4f;
        for (int id = 2; id <= 11; id++) {
            player(id)->outfield = 25;   // class 1: no press candidate
            player(id)->aiBehaviour = 40;   // busy: no goal cover either
            player(id)->actState = ACT_ST_RUN_TO_TARGET;
        }
        // The press: 3400.4 and 3400.9 behind the ball on its line to goal.
        setBall(-3000.0f, 0.0f);
        place(3, -6400.0f - a3, 0.0f);
        place(4, -6400.0f - a4, 0.0f);
        for (int id : {3, 4}) {
            player(id)->outfield = 5;
            player(id)->aiBehaviour = 36;
        }
        player(2)->tiredness = 12;
        matchState.padFocusId[0][0] = 11;
        cpuSides.holderUnpressed[1] = 1;
        aiScratch.alertLatch = 1;
        perceive();
        ballObject.goalAngle = 0x8000;
        player(22)->attackGoalAngle = player(22)->aimDir;
        aiScratch.roleSlot48 = 0;
        aiPressSlotUpdate();
        EXPECT_EQ(aiScratch.roleSlot48, nearerFirst ? 3 : 4) << "press " << nearerFirst;

        // The goal cover: 8464.6 and 8464.1 from his own goal line.
        place(3, s * (-5000.0f - a4), 0.0f);
        place(4, s * (-5000.0f - a3), 0.0f);
        place(k->id, s * 500.0f, 0.0f);
        aiScratch.roleSlot52 = 0;
        aiGoalCoverSlotUpdate();
        EXPECT_EQ(aiScratch.roleSlot52, nearerFirst ? 3 : 4) << "goal cover " << nearerFirst;
    }
}

// The cover's gates and later passes: nothing at attitude 4; a place-11
// man inside the mid line is the second pass's only candidate even when a
// man beyond it is cheaper; a marker (behaviour 39, busy) beyond the mid
// line qualifies outright in the third pass when his man's role is at most
// 2, and otherwise not at all.
TEST_F(Defend, CoverSlotGatesAndLaterPasses)
{
    mtAiSup.positionClassOrTactic = fixedClass;
    g_class = 1;
    aiScratch.markSituation = 1;
    const int32_t team = player(3)->team & 1, side = aiSide(player(3));
    const float s = aiSign(player(3));
    matchState.shapeLineX[side] = s * -3000.0f;
    setBall(s * -2000.0f, 0.0f);
    referenceOnBallPath();
    const struct {
        uint8_t attitude, place4, place5, behaviour3, role;
        float   z3;
        uint8_t want;
    } cases[] = {
        {3, 2, 11, 36, 0, 0.0f, 5},    {4, 2, 11, 36, 0, 0.0f, 0},    {3, 2, 2, 39, 2, 0.0f, 3},
        {3, 2, 2, 39, 3, 0.0f, 0},
        // The outright marker meets the third pass's others: 4 at 5000
        // beats him at 1000 + 4500 + 2000.
        {3, 12, 2, 39, 2, 2000.0f, 4},
    };
    for (const auto &c : cases) {
        matchState.pressMode[team] = c.attitude;
        // 3 beyond the mid line at cost 4500; 5 inside it at 2000 + 4000.
        place(3, s * -2500.0f, c.z3);
        place(4, s * -2000.0f, 0.0f);
        place(5, s * -7000.0f, 4000.0f);
        player(3)->outfield = 12;
        player(4)->outfield = c.place4;
        player(5)->outfield = c.place5;
        player(3)->aiBehaviour = c.behaviour3;
        player(3)->aiPartnerId = 15;
        aiScratch.teamRole[15] = c.role;
        for (int id : {3, 4, 5})
            player(id)->ai.positionSense = 100;
        perceive();
        ASSERT_LT(cpuPlayDepthBand(aiSideFirstPlayer(1)->id), 4);
        aiScratch.roleSlot53 = 0;
        aiCoverSlotUpdate();
        EXPECT_EQ(aiScratch.roleSlot53, c.want) << int(c.attitude) << " " << int(c.behaviour3) << " " << int(c.role);
    }
}

// The goal cover while the keeper is up: the deepest player in his own half
// who is free (behaviour 8 counts even with a plan, a busy one does not);
// one already covering keeps it; nothing is done while the keeper is back.
TEST_F(Defend, GoalCoverSlotTakesTheDeepestFreePlayerWhileTheKeeperIsUp)
{
    const float s = aiSign(player(3));
    PlayerObject *k = player(aiFirstIdOfSide(aiSide(player(3))));
    aiScratch.tacticsTicks = 16;
    ASSERT_EQ(aiOpenPlayGate(), 1);
    const struct {
        float keeperX;
        uint8_t deepBehaviour, coverAt, before, want;
    } cases[] = {
        {500.0f, 8, 0, 0, 3},     // behaviour 8 with a plan is free
        {500.0f, 40, 0, 0, 4},    // the busy one is passed over
        {500.0f, 8, 5, 0, 5},     // one already in 52 takes it at once
        {-500.0f, 8, 0, 0, 0},    // keeper back: nothing
        {-500.0f, 8, 0, 7, 7},    // nor is it emptied
    };
    for (const auto &c : cases) {
        for (int id = 2; id <= 11; id++) {
            place(id, s * (-1000.0f - 100.0f * static_cast<float>(id)), 0.0f);
            player(id)->aiBehaviour = 40;
        }
        place(3, s * -12000.0f, 0.0f);
        place(4, s * -11000.0f, 0.0f);
        place(5, s * -2000.0f, 0.0f);
        place(6, s * 2000.0f, 0.0f);   // free but in the other half
        player(3)->aiBehaviour = c.deepBehaviour;
        player(3)->aiWork[0] = 4;
        player(4)->aiBehaviour = 36;
        player(5)->aiBehaviour = c.coverAt ? 52 : 36;
        player(6)->aiBehaviour = 36;
        place(k->id, s * c.keeperX, 0.0f);
        aiScratch.roleSlot52 = c.before;
        aiGoalCoverSlotUpdate();
        EXPECT_EQ(aiScratch.roleSlot52, c.want) << c.keeperX << " " << int(c.deepBehaviour);
    }
}

// The press on the holder: wanted with the play in the defenders' own half,
// the holder unpressed and either the latch or a holder running at (512 -
// the first player's tiredness) x 12; only while the attackers' chaser
// faces within 29/256 of his goal.  The cheapest candidate wins, his
// distance across plus a penalty of 8a per 32/256 that he stands off the
// ball's line to goal (a quarter turn: 16 x 64); the side's chasers only in
// action state 7; nobody changes while a candidate already presses.
TEST_F(Defend, PressSlotTakesTheCheapestWhenThePressIsWanted)
{
    openPlayScene();
    ASSERT_EQ(aiOpenPlayGate(), 1);
    const struct {
        float    ballX;
        uint8_t  unpressed, latch;
        int32_t  speed, diff8;
        uint8_t  nearest;   // D's nearestToBall
        uint8_t  nearestState, pressing, want;
    } cases[] = {
        {-3000.0f, 1, 1, 0, 0, 11, ACT_ST_RUN_TO_TARGET, 0, 3},
        {-3000.0f, 1, 0, 6000, 0, 11, ACT_ST_RUN_TO_TARGET, 0, 3},
        {-3000.0f, 1, 0, 5999, 0, 11, ACT_ST_RUN_TO_TARGET, 0, 0},
        {-3000.0f, 0, 1, 0, 0, 11, ACT_ST_RUN_TO_TARGET, 0, 0},
        {3000.0f, 1, 1, 0, 0, 11, ACT_ST_RUN_TO_TARGET, 0, 0},
        {-3000.0f, 1, 1, 0, 28, 11, ACT_ST_RUN_TO_TARGET, 0, 3},
        {-3000.0f, 1, 1, 0, 29, 11, ACT_ST_RUN_TO_TARGET, 0, 0},
        {-3000.0f, 1, 1, 0, 0, 3, ACT_ST_STAND, 0, 4},
        {-3000.0f, 1, 1, 0, 0, 3, ACT_ST_RUN_TO_TARGET, 0, 3},
        {-3000.0f, 1, 1, 0, 0, 11, ACT_ST_RUN_TO_TARGET, 4, 0},
    };
    for (const auto &c : cases) {
        for (int id = 2; id <= 11; id++) {
            player(id)->outfield = 25;   // class 1: not a candidate
            player(id)->aiBehaviour = 36;
            player(id)->actState = ACT_ST_RUN_TO_TARGET;
        }
        setBall(c.ballX, 0.0f);
        // On the ball's line to his own goal 3400 off (cost 3400); across 2500
        // off (2500 + 16 x 64 = 3524).
        place(3, c.ballX - 3400.0f, 0.0f);
        place(4, c.ballX, 2500.0f);
        player(3)->outfield = player(4)->outfield = 5;
        if (c.pressing)
            player(c.pressing)->aiBehaviour = 48;
        player(2)->tiredness = 12;
        player(22)->speed = c.speed;
        matchState.padFocusId[0][0] = c.nearest;
        player(c.nearest)->actState = c.nearestState;
        cpuSides.holderUnpressed[1] = c.unpressed;
        aiScratch.alertLatch = c.latch;
        perceive();
        ballObject.goalAngle = 0x8000;
        player(22)->attackGoalAngle = static_cast<uint16_t>(player(22)->aimDir + c.diff8 * 256);
        aiScratch.roleSlot48 = 0;
        aiPressSlotUpdate();
        EXPECT_EQ(aiScratch.roleSlot48, c.want)
            << c.ballX << " latch " << int(c.latch) << " speed " << c.speed << " diff " << c.diff8 << " nearest "
            << int(c.nearest) << " pressing " << int(c.pressing);
    }
}

TEST_F(Defend, RestartMarkingNeverGivesAForwardATarget)
{
    setPhase(MT_PHASE_FREE_KICK);
    for (int id = 2; id <= MOT_SIDE0_LAST; id++) {
        player(id)->outfield = static_cast<uint8_t>(id <= 6 ? 25 + id : 1 + id);
        place(id, -7000.0f + 300.0f * static_cast<float>(id), -4000.0f + 800.0f * static_cast<float>(id));
    }
    for (int id = 13; id <= 20; id++) {
        aiScratch.teamRole[id] = 3;
        place(id, -7200.0f + 300.0f * static_cast<float>(id - 11), -4000.0f + 800.0f * static_cast<float>(id - 11));
    }
    matchState.ballOwnerId = 0;
    matchState.kickerId = 22;
    setBall(-1000.0f, 0.0f);
    perceive();

    // Flag 0 changes nothing.
    static PlayerObject before[MOT_ACTOR_COUNT];
    std::memcpy(before, motPlayers, sizeof before);
    AiScratch scratch = aiScratch;
    aiRestartMarking(0);
    EXPECT_EQ(std::memcmp(before, motPlayers, sizeof before), 0);
    EXPECT_EQ(std::memcmp(&scratch, &aiScratch, sizeof scratch), 0);

    aiRestartMarking(1);
    int marked = 0;
    for (int id = 2; id <= MOT_SIDE0_LAST; id++) {
        if (player(id)->outfield >= 27) {
            EXPECT_EQ(player(id)->aiPartnerId, 0) << id;
        }
        marked += player(id)->aiPartnerId != 0;
    }
    EXPECT_GT(marked, 0);
}

TEST_F(Defend, RestartMarkerWhoFellBehindTakesHisManBack)
{
    setPhase(MT_PHASE_FREE_KICK);
    matchState.ballOwnerId = 0;
    matchState.kickerId = 22;
    setBall(-1000.0f, 0.0f);
    PlayerObject *behind = player(3), *near = player(4), *firm = player(5);
    behind->outfield = 2;
    near->outfield = 3;
    firm->outfield = 6;
    aiScratch.teamRole[16] = aiScratch.teamRole[17] = 3;
    place(16, -5000.0f, 0.0f);
    place(17, -5000.0f, 4000.0f);
    place(3, -3500.0f, 0.0f);    // 1500 upfield of his man: no longer goal-side
    place(4, -5400.0f, 300.0f);  // nearer the man, goal-side, free
    place(5, -5400.0f, 4000.0f); // goal-side of his man
    behind->aiPartnerId = 16;
    firm->aiPartnerId = 17;
    near->aiPartnerId = 0;
    perceive();
    aiRestartMarking(1);
    // The man's turn scores his old marker at 16: he takes him back, and the
    // nearer free defender is left alone; the firm marker keeps his man.
    EXPECT_EQ(behind->aiPartnerId, 16);
    EXPECT_EQ(near->aiPartnerId, 0);
    EXPECT_EQ(firm->aiPartnerId, 17);
}

// The same restart with every other defender far away: the marker who fell
// 3000 behind his man is scored at the small cost 16 (quartered for a centre
// back) and takes him back ahead of a free defender standing 500 from him.
TEST_F(Defend, RestartMarkerFarBehindBeatsAFreeDefenderNextToHisMan)
{
    setPhase(MT_PHASE_FREE_KICK);
    matchState.ballOwnerId = 0;
    matchState.kickerId = 22;
    setBall(-1000.0f, 0.0f);
    for (int id = 2; id <= MOT_SIDE0_LAST; id++) {
        player(id)->outfield = 3;
        player(id)->aiPartnerId = 0;
        place(id, 6000.0f, -6000.0f + 1200.0f * static_cast<float>(id));
    }
    PlayerObject *behind = player(3), *near = player(4);
    behind->outfield = 2;
    aiScratch.teamRole[16] = 3;
    place(16, -5000.0f, 0.0f);
    place(3, -2000.0f, 0.0f);
    place(4, -5400.0f, 300.0f);
    behind->aiPartnerId = 16;
    perceive();
    aiRestartMarking(1);
    EXPECT_EQ(behind->aiPartnerId, 16);
    EXPECT_EQ(near->aiPartnerId, 0);
}

// At a restart a marker less than 1024 upfield of his man (and level with
// him within 2048) keeps him firmly and is scored for no other threat; one
// a unit further up holds him only tentatively, so he is scored for the
// first threat in the order and, alone eligible, takes that one instead.
TEST_F(Defend, RestartMarkerKeepsHisManFirmlyWithin1024Upfield)
{
    setPhase(MT_PHASE_FREE_KICK);
    matchState.ballOwnerId = 0;
    matchState.kickerId = 22;
    setBall(-1000.0f, 0.0f);
    for (int id = 2; id <= MOT_SIDE0_LAST; id++) {
        player(id)->outfield = 30;   // forwards: never scored
        player(id)->aiPartnerId = 0;
        place(id, 6000.0f, -6000.0f + 1200.0f * static_cast<float>(id));
    }
    PlayerObject *d = player(3);
    d->outfield = 3;
    aiScratch.teamRole[16] = aiScratch.teamRole[17] = 3;
    place(16, -5000.0f, 0.0f);   // his man
    place(17, -4000.0f, 500.0f); // first in the threat order
    for (const auto &r : {std::pair<float, uint8_t>{-3977.0f, 16}, {-3975.0f, 17}}) {
        place(3, r.first, 0.0f);
        d->aiPartnerId = 16;
        player(17)->ai.markedById = 0;
        perceive();
        aiRestartMarking(1);
        EXPECT_EQ(d->aiPartnerId, r.second) << r.first;
    }
    aiScratch.teamRole[16] = aiScratch.teamRole[17] = 0;
}

// Markers are crowded when two team-mates of the back line (in behaviour 36
// or 42) stand within 4096 of him, or one within 2560; one between the two
// radii, or one near but in another behaviour, leaves him alone.
TEST_F(Defend, MarkersCrowdedByOneNearMateOrTwoWithinTheWiderRadius)
{
    cpuSides.holderUnpressed[0] = cpuSides.holderUnpressed[1] = 0;
    PlayerObject *m = player(3);
    place(3, -3000.0f, 0.0f);
    const struct {
        float z5, z6;
        uint8_t b5, b6;
        int32_t crowded;
    } cases[] = {
        {2500.0f, 9000.0f, 36, 36, 1},    // one within 2560
        {3000.0f, 9000.0f, 42, 36, 0},    // one within 4096 only
        {3000.0f, -3000.0f, 36, 42, 1},   // two within 4096
        {2500.0f, 9000.0f, 37, 36, 0},    // the near one in another behaviour
    };
    for (const auto &c : cases) {
        for (int id = 2; id <= MOT_SIDE0_LAST; id++)
            player(id)->aiBehaviour = 0;
        place(5, -3000.0f, c.z5);
        place(6, -3000.0f, c.z6);
        player(5)->aiBehaviour = c.b5;
        player(6)->aiBehaviour = c.b6;
        perceive();
        ASSERT_LT(cpuPlayDepthBand(m->id), 4);
        EXPECT_EQ(aiMarkersCrowded(m), c.crowded) << c.z5 << " " << c.z6 << " " << int(c.b5);
    }
    // Crowded as in the first row, unless the side in possession (the other
    // side while he defends, his own once his team has the ball, the side of
    // the ball's half while neither team has it) has its holder unpressed.
    const struct {
        uint8_t out, otherOut;
        float ballX;
        uint8_t unpressed0, unpressed1;
        int32_t crowded;
    } owners[] = {
        {1, 0, -2000.0f, 0, 1, 0},   // the other side in possession and unpressed
        {1, 0, -2000.0f, 1, 0, 1},   // only his own side's flag: it does not count
        {0, 1, -2000.0f, 1, 0, 0},   // his side in possession and unpressed
        {0, 1, -2000.0f, 0, 1, 1},   // only the other side's flag, he has the ball
        {1, 1, 2000.0f, 1, 0, 0},    // neither team, ball at x >= 0: side 0's flag
        {1, 1, 2000.0f, 0, 1, 1},
        {1, 1, -2000.0f, 0, 1, 0},   // neither team, ball at x < 0: side 1's flag
        {1, 1, -2000.0f, 1, 0, 1},
    };
    ASSERT_EQ(aiSide(m), 0);
    place(5, -3000.0f, 2500.0f);
    place(6, -3000.0f, 9000.0f);
    player(5)->aiBehaviour = 36;
    player(6)->aiBehaviour = 36;
    for (const auto &o : owners) {
        matchState.sideDefending[m->team & 1] = o.out;
        matchState.sideDefending[player(13)->team & 1] = o.otherOut;
        setBall(o.ballX, 0.0f);
        cpuSides.holderUnpressed[0] = o.unpressed0;
        cpuSides.holderUnpressed[1] = o.unpressed1;
        perceive();
        ASSERT_LT(cpuPlayDepthBand(m->id), 4);
        EXPECT_EQ(aiMarkersCrowded(m), o.crowded)
            << int(o.out) << int(o.otherOut) << " " << o.ballX << " " << int(o.unpressed0) << int(o.unpressed1);
    }
}

// The zonal pairing: a midfielder pays 1536 more than a defender, so the
// defender 500 further across takes the man; a defender whose cost is above
// 20000 but below the 26930 ceiling still takes him.
TEST_F(Defend, ZonalPairingPrefersADefenderAndTakesCostsUpTo26930)
{
    setPhase(MT_PHASE_IN_PLAY);
    PlayerObject *t = player(16), *d = player(4), *mf = player(5);
    aiScratch.teamRole[16] = 3;
    const struct {
        float tx, dz, mfx;
        uint8_t winner;
    } cases[] = {
        {-5000.0f, 1000.0f, -6000.0f, 4},   // 750 + 9952 + 1536 against 0 + 9952 + 1536 + 1536
        {-7000.0f, 9000.0f, -1000.0f, 4},   // 6750 + 11952 + 1536 = 20238; the midfielder not considered
    };
    for (const auto &c : cases) {
        for (int id = 2; id <= MOT_SIDE0_LAST; id++) {
            player(id)->outfield = 12;
            player(id)->aiPartnerId = 0;
            player(id)->ai.homeZ = 0.0f;
            player(id)->ai.markMode = 0;
            place(id, -1000.0f, 0.0f);   // 6000 from the back line: not considered
        }
        d->outfield = 5;
        place(16, c.tx, 0.0f);
        t->ai.markedById = 0;
        place(4, -5500.0f, c.dz);
        place(5, c.mfx, 0.0f);
        perceive();
        aiZonalMarking();
        int marking = 0;
        for (int id = 2; id <= MOT_SIDE0_LAST; id++)
            marking += player(id)->aiPartnerId == 16;
        EXPECT_EQ(marking, 1) << c.tx;
        EXPECT_EQ(d->aiPartnerId, 16) << c.tx;
        EXPECT_EQ(mf->aiPartnerId, 0) << c.tx;
    }
}

// A man far across from the defender's home, near his own compact side's
// back line, costs the defender less than nothing (0 + 4364.5 - 7000 + 1536
// = -1099): the lowest cost still wins, a negative one included.
TEST_F(Defend, ZonalPairingTakesACostBelowZero)
{
    setPhase(MT_PHASE_IN_PLAY);
    PlayerObject *d = player(4);
    aiScratch.teamRole[16] = 3;
    for (int id = 2; id <= MOT_SIDE0_LAST; id++) {
        player(id)->outfield = 12;
        player(id)->aiPartnerId = 0;
        player(id)->ai.markMode = 0;
        place(id, -1000.0f, 0.0f);   // 6000 from the back line: not considered
    }
    d->outfield = 5;
    d->ai.homeZ = 2000.0f;
    place(4, -5500.0f, 8000.0f);
    place(16, -2500.0f, 5000.0f);
    player(16)->ai.markedById = 0;
    perceive();
    matchState.defenceLineX[1] = -2000.0f;
    matchState.shapeFrontX[1] = -3000.0f;
    aiZonalMarking();
    EXPECT_EQ(d->aiPartnerId, 16);
}

}  // namespace

// The attacking tasks end by the play's depth band, width and ticks: the
// wide run (22) in band 4 only, or past 5160 across; the run across (23)
// past 5819.33 from the ball or from band 4; the forward run (30) in his own
// half or after 32 play ticks; the overlap (17) without an owner, with the
// holder unpressed, or in band 4 near the middle.  Losing the ball ends all.
TEST_F(Defend, AttackingTasksEndByBandWidthAndTicks)
{
    PlayerObject *a = player(14);
    const float s = aiSign(a);
    const uint8_t team = player(14)->team & 1;
    referenceOnBallPath();
    const struct {
        int32_t behaviour;
        float ballX, ballZ, z;
        int32_t ticks, out, owner, unpressed, want;
    } cases[] = {
        {22, 8000.0f, 5000.0f, 0.0f, 0, 0, 22, 0, 1},      // band 4
        {22, 12000.0f, 0.0f, 0.0f, 0, 0, 22, 0, 0},        // band 5 keeps it
        {22, 4000.0f, 0.0f, 5200.0f, 0, 0, 22, 0, 1},
        {22, 4000.0f, 0.0f, -5100.0f, 0, 0, 22, 0, 0},
        {22, 4000.0f, 0.0f, 0.0f, 0, 1, 22, 0, 1},
        {23, 4000.0f, 0.0f, 5819.5f, 0, 0, 22, 0, 1},
        {23, 4000.0f, 0.0f, -5819.25f, 0, 0, 22, 0, 0},
        {23, 8000.0f, 5000.0f, 0.0f, 0, 0, 22, 0, 1},      // band 4
        {23, 12000.0f, 0.0f, 0.0f, 0, 0, 22, 0, 1},        // band 5
        {23, 4000.0f, 0.0f, 0.0f, 0, 1, 22, 0, 0},          // losing the ball is no end
        {30, 4000.0f, 0.0f, 0.0f, 32, 0, 22, 0, 0},
        {30, 4000.0f, 0.0f, 0.0f, 33, 0, 22, 0, 1},
        {30, -1000.0f, 0.0f, 0.0f, 0, 0, 22, 0, 1},         // own half
        {30, 4000.0f, 0.0f, 0.0f, 0, 1, 22, 0, 1},
        {17, 4000.0f, 0.0f, 0.0f, 0, 0, 22, 0, 0},
        {17, 4000.0f, 0.0f, 0.0f, 0, 0, 0, 0, 1},
        {17, 4000.0f, 0.0f, 0.0f, 0, 0, 22, 1, 1},
        {17, 8000.0f, 5000.0f, 2300.0f, 0, 0, 22, 0, 1},   // band 4
        {17, 8000.0f, 5000.0f, -2400.0f, 0, 0, 22, 0, 0},
        {17, 12000.0f, 0.0f, 0.0f, 0, 0, 22, 0, 0},        // band 5
        {17, 4000.0f, 0.0f, 0.0f, 0, 1, 22, 0, 1},
    };
    for (const auto &c : cases) {
        setBall(s * c.ballX, c.ballZ);
        place(14, s * -2000.0f, c.z);
        a->aiBehaviour = static_cast<uint8_t>(c.behaviour);
        aiScratch.playTicks = static_cast<uint8_t>(c.ticks);
        matchState.sideDefending[team] = static_cast<uint8_t>(c.out);
        matchState.ballOwnerId = static_cast<uint8_t>(c.owner);
        cpuSides.holderUnpressed[aiSide(a)] = static_cast<uint8_t>(c.unpressed);
        perceive();
        if (std::fabs(c.ballX) >= 8000.0f) {
            ASSERT_EQ(cpuPlayDepthBand(14), c.ballZ != 0.0f ? 4 : 5);
        }
        EXPECT_EQ(aiBehaviourEndTest(a, c.behaviour), c.want)
            << c.behaviour << " " << c.ballX << " " << c.ballZ << " " << c.z << " band " << cpuPlayDepthBand(14);
    }
}

// The second presser: called for by the holder unpressed, an alert count of
// 5, the alert latch, or any alert under marking system 1 (otherwise the
// slot is emptied); the press is on near the middle, within 2344 of z = 0
// while the side's own holder flag is set, within 3880 under system 1.
TEST_F(Defend, SecondPresserByTheAlertsAndTheBallsWidth)
{
    const int32_t d = aiSide(player(3)), a = 1 - d;
    const float s = aiSign(player(3));
    TeamTactics &t = g_teamTactics[player(3)->team & 1];
    const uint8_t keep = t.slots[t.activeSlot].keyMode;
    aiScratch.tacticsTicks = 16;
    aiScratch.markSituation = 1;
    const struct {
        uint8_t unpressedA, alert, latch, unpressedD, system;
        float ballZ;
        uint8_t want;
    } cases[] = {
        {1, 0, 0, 1, 0, 2300.0f, 3},
        {1, 0, 0, 1, 0, -2400.0f, 7},   // too wide: unchanged
        {1, 0, 0, 1, 1, 2400.0f, 7},    // system 1 widens only with his holder flag clear
        {0, 5, 0, 0, 1, 3800.0f, 3},
        {0, 4, 0, 0, 1, -3900.0f, 7},
        {0, 4, 0, 1, 1, 2300.0f, 3},    // any alert under system 1
        {0, 4, 0, 1, 0, 2300.0f, 0},    // not called for: emptied
        {0, 0, 1, 1, 0, 2300.0f, 3},    // the latch
        {0, 0, 0, 1, 1, 2300.0f, 0},
    };
    for (const auto &c : cases) {
        for (int id = 2; id <= 11; id++) {
            player(id)->outfield = 9;   // none but player 3 may step in
            player(id)->actState = ACT_ST_RUN_TO_TARGET;
        }
        player(3)->outfield = 4;
        matchState.padFocusId[d][1] = 3;
        t.slots[t.activeSlot].keyMode = c.system;
        cpuSides.holderUnpressed[a] = c.unpressedA;
        cpuSides.holderUnpressed[d] = c.unpressedD;
        aiScratch.alertCount = c.alert;
        aiScratch.alertLatch = c.latch;
        setBall(s * -2000.0f, c.ballZ);
        place(3, s * -3000.0f, c.ballZ);
        perceive();
        ASSERT_EQ(aiCanStepIn(player(3)), 1);
        aiScratch.roleSlot51 = 7;
        aiSecondPressSlotUpdate();
        EXPECT_EQ(aiScratch.roleSlot51, c.want) << int(c.alert) << " " << c.ballZ << " " << int(c.system);
    }
    // A second presser already at work: the slot is left as it was.
    t.slots[t.activeSlot].keyMode = 0;
    cpuSides.holderUnpressed[a] = cpuSides.holderUnpressed[d] = 1;
    setBall(s * -2000.0f, 2300.0f);
    place(3, s * -3000.0f, 2300.0f);
    player(5)->aiBehaviour = 51;
    perceive();
    aiScratch.roleSlot51 = 7;
    aiSecondPressSlotUpdate();
    EXPECT_EQ(aiScratch.roleSlot51, 7);
    t.slots[t.activeSlot].keyMode = keep;
}

namespace {
int32_t codeFive(const PlayerObject *) { return 5; }
} // namespace

// The defending place's own-half steps, seen through a forward whose rule
// leaves the place alone across (position code 5, play past its first 16
// ticks) and with the strategy codes held off (the keeper holds the ball):
// the reference across is drawn to the middle by how deep the ball is, the
// place across is pulled toward it by the gap over 2048 - e (e 768 here),
// and the place along is drawn toward the own goal line by k/2 once the
// play is deeper than 6732.5, k/13465 of its depth before (the forward's
// rule then draws it 4 percent toward his back line at attitude 4); no
// place lies beyond 11545.
TEST_F(Defend, DefendingPlaceOwnHalfPullsAndReferenceAcross)
{
    mtAiSup.positionCode = codeFive;
    PlayerObject *p = player(4);
    const int32_t team = p->team & 1, side = aiSide(p);
    matchState.pressMode[team] = 4;
    matchState.keeperHoldsBall = 1;
    aiScratch.playLatch16 = 1;
    aiScratch.playTicks = 100;
    aiScratch.defenderJoin[team] = 0;
    matchState.ballOwnerId = 0;
    const float dl = matchState.defenceLineX[side];
    struct Row {
        uint8_t outfield;
        float ballX, ballZ;  // the ball, which is the reference (no owner)
        float depthDiv;  // the reference's divisor by the ball's depth (0: none)
        int32_t k;
    };
    const Row rows[] = {
        {27, -10000.0f, 3000.0f, 64.0f, 18},   // beyond 11545 after the pull
        {27, -9100.0f, 3000.0f, 128.0f, 18},   // beyond 11545 after the pull
        {0, -8000.0f, 2500.0f, 256.0f, 38},
        {28, -6000.0f, 3000.0f, 0.0f, 18},
    };
    for (const Row &w : rows) {
        p->outfield = w.outfield;
        setBall(w.ballX, w.ballZ);
        referenceOnBallPath();
        aiScratch.playRefPrevX[side] = aiScratch.playRefPrevZ[side] = 0.0f;
        perceive();
        aiFormationPlace(p);
        ASSERT_TRUE(cpuPlayInOwnHalf(p));
        const float fx = aiScratch.scratchTargetX, fz = aiScratch.scratchTargetZ;
        float r = aiScratch.playRefZ[side];
        const float b = static_cast<float>(aiAbsTrunc(ballObject.posX));
        if (w.depthDiv != 0.0f)
            r = aiLerpPercent(r, 0.0f, (b - 6732.5f) / w.depthDiv);
        const uint32_t gap = static_cast<uint32_t>(aiAbsTrunc(r - fz));
        const float z = aiLerpPercent(fz, r, static_cast<float>(gap / 1280u));
        const int32_t c = aiAbsTrunc(aiScratch.playRefX[side]);
        const float pct = c > 6732 ? static_cast<float>(w.k / 2) : static_cast<float>(w.k) * static_cast<float>(c) / 13465.0f;
        float x = aiLerpPercent(aiLerpPercent(fx, -13465.0f, pct), dl, 4.0f);
        if (x < -11545.0f)
            x = -11545.0f;
        aiDefendingPlace(p, 0);
        SCOPED_TRACE(testing::Message() << "ball " << w.ballX << " fx " << fx << " fz " << fz << " r " << r << " c " << c);
        EXPECT_FLOAT_EQ(aiScratch.scratchTargetZ, z);
        EXPECT_NEAR(aiScratch.scratchTargetX, x, 0.01f);
    }
}

namespace {
int32_t classNought(const PlayerObject *, int32_t) { return 0; }
} // namespace

// A holding midfielder's place along is drawn toward the own goal line by
// 26 x c / 13465 percent of the play's depth c; his rule (class 0, no
// alert, back line deep at -13400 so its 1280 gap stays clear) then draws
// it two tenths and, in bands 2-3, one more tenth toward the back line.
TEST_F(Defend, HoldingMidfieldersOwnHalfPullWeighs26)
{
    mtAiSup.positionCode = codeFive;
    mtAiSup.positionClassOrTactic = classNought;
    PlayerObject *p = player(4);
    p->outfield = 12;
    const int32_t team = p->team & 1, side = aiSide(p);
    matchState.pressMode[team] = 4;
    matchState.keeperHoldsBall = 1;
    aiScratch.playLatch16 = 1;
    aiScratch.alertCount = 1;
    aiScratch.defenderJoin[team] = 0;
    aiScratch.coverLineX[side] = -13400;
    matchState.ballOwnerId = 0;
    matchState.defenceLineX[side] = -13400.0f;
    setBall(-6000.0f, 0.0f);
    referenceOnBallPath();
    aiScratch.playRefPrevX[side] = aiScratch.playRefPrevZ[side] = 0.0f;
    perceive();
    aiFormationPlace(p);
    ASSERT_TRUE(cpuPlayInOwnHalf(p));
    const int32_t band = cpuPlayDepthBand(p->id);
    ASSERT_TRUE(band == 2 || band == 3) << band;
    const float fx = aiScratch.scratchTargetX;
    const float c = static_cast<float>(aiAbsTrunc(aiScratch.playRefX[side]));
    const float x = aiLerpTenth(aiLerpTenth(aiLerpPercent(fx, -13465.0f, 26.0f * c / 13465.0f), -13400.0f, 2.0f),
                                -13400.0f, 1.0f);
    ASSERT_GT(x, -13400.0f + 1280.0f) << fx;
    aiDefendingPlace(p, 0);
    EXPECT_NEAR(aiScratch.scratchTargetX, x, 0.01f) << fx << " band " << band;
}
