// Restart placement: the corner with its fast-forward, the penalty's area
// rule, the wall's size and players, the throw-in's distances, recruiting and
// thrower, and the restart behaviours' places.
#include <cmath>
#include <cstring>
#include <string>

#include "prg/ai/ai_local.h"
#include "prg/ai/onball/onball.h"
#include "prg/ai/restart/restart.h"
#include "prg/ai/team/team.h"
#include "prg/match/act/act.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/core/geometry.h"
#include "prg/match/people/pads.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_preplay.h"
#include "prg/match/restart/restart.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/match_random.h"
#include "prg/motion/actor.h"
#include "tests/ai/ai_fixture.h"
#include "tools/match_runner/cpu_match.h"

namespace {

class Restart : public AiMatch {
protected:
    void SetUp() override
    {
        AiMatch::SetUp();
        ASSERT_TRUE(runnerCpuMatchStart(3, 60));   // formation codes, the action states and motions
    }
    // The restart of `phase` with `kicker` as taker, his team in possession.
    void restartOf(uint8_t phase, uint8_t kicker)
    {
        setPhase(phase);
        matchState.kickerId = kicker;
        matchState.secondActorId = 255;
        int team = player(kicker)->team & 1;
        matchState.sideDefending[team] = 0;
        matchState.sideDefending[team ^ 1] = 1;
        matchState.landingPubX = 0x7fff;
    }
    // Side 0's corner taken by player 2, the ball on the spot, everybody placed.
    void cornerPlaced(float *sx, float *sz)
    {
        restartOf(MT_PHASE_CORNER, 2);
        mtRestartSpot(sx, sz, 2);
        place(2, *sx, *sz);
        // As the corner scene leaves the taker: waiting at the ball in the
        // corner taker's state with his touch mode cleared, so the contact
        // pass does not hand him the ball before he decides.
        player(2)->actState = ACT_ST_CORNER_TAKER;
        player(2)->actSub = 1;
        player(2)->ballTouchState = 0;
        matchState.ballOwnerId = 2;
        matchState.ballHolderId = 0;
        setBall(*sx, *sz);
        perceive();
        aiRestartPlaceAll();
    }
    static float dist(float x1, float z1, float x2, float z2) { return std::sqrt(mtDistSqF(x1, z1, x2, z2)); }
    static bool inBox(float x, float z) { return std::fabs(x) >= 9241.0f && std::fabs(z) < 5160.0f; }
};

// A corner of side 0 at the top flag: the places keep their distances, the
// fast-forward runs whole updates and puts the clock and the pads back.
TEST_F(Restart, CornerPlacesEverybodyAndTheFastForwardRestoresTheClock)
{
    float sx = 0, sz = 0;
    cornerPlaced(&sx, &sz);
    PlayerObject *keeper = player(12);
    EXPECT_EQ(keeper->targetX, 13209.0f);
    EXPECT_EQ(keeper->targetZ, 0.0f);
    EXPECT_EQ(player(2)->targetX, std::trunc(sx));
    aiRestartDistanceRule();
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        const PlayerObject *p = player(id);
        if (id == 2 || p->outfield == 0)
            continue;
        float keep = matchState.sideDefending[p->team & 1] ? 2560.0f : 1280.0f;
        EXPECT_GE(dist(p->targetX, p->targetZ, sx, sz), keep - 1.0f) << id;
        EXPECT_GE(std::fabs(p->targetZ - sz), 768.0f) << id;
    }

    // Everybody starts 1024 from his place, toward the halfway line.
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = player(id);
        float x = p->targetX;
        if (id != 2 && mtPlayerTakesPart(p)) {
            place(id, x - (x < 0 ? -1024.0f : 1024.0f), p->targetZ);
            p->targetX = x;
        }
    }
    float before = 0.0f;   // 1024 for each of the 21
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        if (id != 2 && mtPlayerTakesPart(player(id)))
            before += dist(player(id)->posX, player(id)->posZ, player(id)->targetX, player(id)->targetZ);
    matchPadInput[0].held = 0x1234;
    uint32_t frame = gameSettings.matchFrame;
    matchState.phaseFrames = 77;
    aiRestartFastForward(100);
    EXPECT_EQ(gameSettings.matchFrame, frame);
    EXPECT_EQ(matchState.phaseFrames, 77u);
    EXPECT_EQ(matchPadInput[0].held, 0x1234u);
    EXPECT_EQ(gameSettings.fastForward, 0);
    // The updates ran: the sum of the gaps moved, and the defending keeper
    // stands on his line.
    float after = 0.0f;
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        const PlayerObject *p = player(id);
        if (id != 2 && mtPlayerTakesPart(p))
            after += dist(p->posX, p->posZ, p->targetX, p->targetZ);
    }
    EXPECT_NE(after, before);
    EXPECT_LE(dist(keeper->posX, keeper->posZ, 13209.0f, 0.0f), 256.0f);
}

// The corner as the drill shows it: everybody stands on his place before
// the fast-forward.  Those whose place the behaviours hold (the keepers, the
// near-post defender, the box-slot attackers) are still within 256 of their
// targets afterwards.  The others' places move with the behaviours (drift,
// the drop back, the team's front line, the partner's walk), so they are not
// held to it.
TEST_F(Restart, CornerFastForwardKeepsTheHeldPlaces)
{
    float sx = 0, sz = 0;
    cornerPlaced(&sx, &sz);
    aiRestartDistanceRule();
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        if (id != 2)
            place(id, player(id)->targetX, player(id)->targetZ);
    aiRestartFastForward(100);
    int held = 0;
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        const PlayerObject *p = player(id);
        bool attacker = (p->team & 1) == (player(2)->team & 1);
        if (p->outfield != 0 && id != aiScratch.cornerPostDefenderId && !(attacker && p->aiWork[4] == 253))
            continue;
        held++;
        EXPECT_LE(dist(p->posX, p->posZ, p->targetX, p->targetZ), 256.0f) << id;
    }
    EXPECT_GE(held, 5);
}

// At attitude 0 only two players with position code 10 or more go into the
// box slots and three stay back; at attitude 4 the sweeper and the tall
// players join them.
TEST_F(Restart, CornerRolesFollowTheAttitude)
{
    restartOf(MT_PHASE_CORNER, 2);
    for (int t : {0, 4}) {
        matchState.pressMode[player(2)->team & 1] = uint8_t(t);
        aiRestartPlaceAll();
        int box = 0, boxHigh = 0, back = 0;
        for (int id = 3; id <= MOT_SIDE0_LAST; id++) {
            const PlayerObject *p = player(id);
            box += p->aiWork[4] == 253;
            boxHigh += p->aiWork[4] == 253 && p->outfield >= 10;
            back += p->aiWork[4] == 16;
        }
        if (t == 0) {
            EXPECT_EQ(box, 2);
            EXPECT_EQ(boxHigh, 2);
            EXPECT_EQ(back, 3);
        } else {
            EXPECT_GT(box, 2);
        }
        EXPECT_EQ(aiScratch.setPieceRoleCount, box);
    }
}

// The set-piece roles of side 0 with player 2 taking the kick and places
// 2, 5, 6, 9, 12, 16, 20, 24, 28 on players 3-11: 5 is the sweeper, the
// back 6 (player 5) the tall defender (player 3 is taller but of position
// class 0, no candidate), the midfielder 9 (player 6) the taller one.  The attitude keeps candidates (1 the sweeper, 2 and 3 the
// back as well, 4 all three), sends n = 2 or 3 of the places 10 and above
// from the top id down into the box, then keeps u = 3 or 2 back on role 16,
// backs first; a corner gives role 32 to every further midfielder when u
// started at 2, a free kick to c = u of them.
TEST_F(Restart, SetPieceRolesByTheAttitudeAndTheKind)
{
    struct Row {
        int32_t kind, attitude;
        const char *roles;   // players 3-11: 'b' box (253), 'k' back (16), 'm' midfield (32), '.' none
        uint8_t tall, sweeper;
    } const rows[] = {
        {1, 0, "kkk....bb", 5, 0}, {1, 1, "kbkk..bbb", 0, 4}, {1, 2, "kbbkmmbbb", 5, 4},
        {1, 3, "kbbkmmbbb", 5, 4}, {1, 4, "kbbbkmbbb", 5, 4}, {0, 0, "kkkmmm.bb", 5, 0},
        {0, 2, "kbbkmmbbb", 5, 4},
    };
    const uint8_t places[] = {2, 5, 6, 9, 12, 16, 20, 24, 28};
    const uint32_t tallness[] = {30, 12, 20, 24, 14, 12, 12, 12, 12};
    for (const Row &r : rows) {
        restartOf(r.kind == 1 ? MT_PHASE_CORNER : MT_PHASE_FREE_KICK, 2);
        matchState.secondActorId = r.kind == 1 ? 255 : 2;
        matchState.stoppageX = 6000.0f;
        matchState.stoppageZ = 1000.0f;
        setBall(6000.0f, 1000.0f);
        matchState.pressMode[player(2)->team & 1] = uint8_t(r.attitude);
        for (int id = 3; id <= 11; id++) {
            PlayerObject *p = player(id);
            p->outfield = places[id - 3];
            p->positionCode = id == 3 ? 1 : 3;   // class 0 for player 3, else 1
            p->aiBehaviour = 0;
            p->aiWork[4] = 99;
            MatchPlayerRecord *rec = mtPlayerRecordOf(p);
            ASSERT_NE(rec, nullptr);
            rec->abilityWords[10] = (rec->abilityWords[10] & 0x03ffffffu) | (tallness[id - 3] << 26);
        }
        for (int i = 0; i < 7; i++)
            aiScratch.setPieceSlotOrder[i] = uint8_t(i);
        aiSetPieceRolesAssign(0, r.kind);
        std::string got;
        int box = 0;
        for (int id = 3; id <= 11; id++) {
            int32_t role = player(id)->aiWork[4];
            got += role == 253 ? 'b' : role == 16 ? 'k' : role == 32 ? 'm' : '.';
            box += role == 253;
        }
        EXPECT_EQ(got, r.roles) << r.kind << " " << r.attitude;
        EXPECT_EQ(aiScratch.setPieceRoleCount, box) << r.kind << " " << r.attitude;
        EXPECT_EQ(aiScratch.cornerTallId, r.tall) << r.kind << " " << r.attitude;
        EXPECT_EQ(aiScratch.roleSlot15[0], r.sweeper) << r.kind << " " << r.attitude;
        EXPECT_EQ(aiScratch.upfieldDefenderHold, 60);
    }
    // Slots in the order given: the candidates first, then from the top id.
    EXPECT_EQ(player(4)->aiWork[5], 0);
    EXPECT_EQ(player(5)->aiWork[5], 1);
    EXPECT_EQ(player(11)->aiWork[5], 2);
    EXPECT_EQ(player(9)->aiWork[5], 4);
}

// Corner targets from the formation place: a back-line defender on his goal
// line with his z pulled in to 0.3, and the box slots of the attackers, the
// far-post slots 2 and 4 drawn a tenth toward the spot's far side.
TEST_F(Restart, CornerTargetsOfTheBackLineAndTheBoxSlots)
{
    float sx = 0, sz = 0;
    cornerPlaced(&sx, &sz);
    float gx = sx < 0 ? -1.0f : 1.0f, gz = sz < 0 ? -1.0f : 1.0f;
    int checked = 0;
    for (int id = 13; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = player(id);
        if (p->outfield < 1 || p->outfield > 7)
            continue;
        aiFormationPlace(p);
        float z = aiScratch.scratchTargetZ * 0.3f;
        aiSetPieceTarget(p);
        EXPECT_EQ(aiScratch.scratchTargetX, -aiSign(p) * 12057.0f) << id;
        EXPECT_EQ(aiScratch.scratchTargetZ, z) << id;
        checked++;
    }
    EXPECT_GE(checked, 2);
    aiScratch.setPieceCloseIn = 0;
    PlayerObject *q = player(9);
    q->aiWork[4] = 253;
    const struct { int slot; float x, z; } rows[] = {
        {0, 12057, 768}, {2, 12057, (9.0f * -768.0f * gz - 0.1f * sz) / 10.0f},
        {4, 10265, (9.0f * -1641.0f * gz - 0.1f * sz) / 10.0f}, {5, 7193, 0},
    };
    for (const auto &r : rows) {
        q->aiWork[5] = r.slot;
        aiSetPieceTarget(q);
        EXPECT_EQ(aiScratch.scratchTargetX, gx * r.x) << r.slot;
        EXPECT_EQ(aiScratch.scratchTargetZ, r.slot == 2 || r.slot == 4 ? r.z : gz * r.z) << r.slot;
    }
}

// The defending side at a corner, by place: the backs (1-9) on their goal
// line, the others at a depth toward the corner's goal (its sign of x), each
// with his formation place's z scaled by the row's factor.
TEST_F(Restart, CornerTargetsOfTheDefendingSideByPlace)
{
    float sx = 0, sz = 0;
    cornerPlaced(&sx, &sz);
    const float gx = sx < 0 ? -1.0f : 1.0f;
    PlayerObject *p = player(15);
    const float d = aiSign(p);
    const struct { uint8_t place; float x; float zScale; } rows[] = {
        {3, -d * 12057.0f, 0.3f}, {9, -d * 12057.0f, 0.5f}, {12, gx * 9753.0f, 0.3f}, {17, gx * 7193.0f, 0.6f},
        {21, gx * 8217.0f, 0.5f}, {22, gx * 6169.0f, 0.6f}, {27, gx * 4633.0f, 1.0f},
    };
    for (const auto &r : rows) {
        p->outfield = r.place;
        aiFormationPlace(p);
        float z = rsLimit(aiScratch.scratchTargetZ * r.zScale, 8345.0f);
        aiSetPieceTarget(p);
        EXPECT_EQ(aiScratch.scratchTargetX, r.x) << int(r.place);
        EXPECT_EQ(aiScratch.scratchTargetZ, z) << int(r.place);
    }
}

// A free kick of side 0 at (6000, 1000): the defenders' back line drops
// (12 - u) x 320 toward goal, halfway to its offside line, with z drawn in to
// 0.35 (u = 0 for them here); the attackers' targets beyond the ball are held
// within 4136 of the centre line.
TEST_F(Restart, FreeKickTargetsOfTheBackLineAndBeyondTheBall)
{
    restartOf(MT_PHASE_FREE_KICK, 2);
    matchState.stoppageX = 6000.0f;
    matchState.stoppageZ = 1000.0f;
    setBall(6000.0f, 1000.0f);
    perceive();
    aiRestartShapeUpdate();
    int back = 0;
    for (int id = 13; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = player(id);
        if (p->outfield < 1 || p->outfield > 9)
            continue;
        aiFormationPlace(p);
        float d = aiSign(p);
        float x = aiLerpTenth(aiScratch.scratchTargetX - 3840.0f * d, matchState.defenceLineX[1], 5.0f);
        float z = aiScratch.scratchTargetZ * 7.0f * 0.05f;
        aiFreeKickTarget(p, 0);
        if (mtDistSqF(x, z, 6000.0f, 1000.0f) < 6110784.0f)
            continue;
        EXPECT_EQ(aiScratch.scratchTargetX, rsLimit(x, 10393.0f)) << id;
        EXPECT_EQ(aiScratch.scratchTargetZ, z) << id;
        back++;
    }
    EXPECT_GE(back, 2);
    int beyond = 0, held = 0;
    for (int id = 3; id <= MOT_SIDE0_LAST; id++) {
        aiFreeKickTarget(player(id), 0);
        float x = aiScratch.scratchTargetX, z = aiScratch.scratchTargetZ;
        if (x > 6000.0f) {
            EXPECT_LE(std::fabs(z), 4136.0f) << id;
            beyond++;
            held += std::fabs(z) == 4136.0f;
        }
    }
    EXPECT_GE(beyond, 3);
    EXPECT_GE(held, 1);   // a wide attacker (code 9 here) pulled in to the limit
}

// The kicking side's backs (places 1-7) move up (768u + 2560) from their
// places but stop at the centre line: a kick in the other half (u = 3)
// takes some of them to it, one in their own half (u = 1) does not. Side 1
// mirrors side 0.
TEST_F(Restart, FreeKickBacksOfTheKickingSideMoveUpToTheCentreLineAtMost)
{
    struct Row {
        uint8_t kicker;
        float sx, sz;
        int32_t u;
    } rows[] = {{2, 6000.0f, 1000.0f, 3}, {13, -6000.0f, -1000.0f, 3}, {2, -1000.0f, -7000.0f, 1}};
    int capped = 0;
    for (const Row &r : rows) {
        restartOf(MT_PHASE_FREE_KICK, r.kicker);
        matchState.stoppageX = r.sx;
        matchState.stoppageZ = r.sz;
        setBall(r.sx, r.sz);
        perceive();
        aiRestartShapeUpdate();
        int side = aiSide(player(r.kicker)), first = aiFirstIdOfSide(side), backs = 0;
        for (int id = first + 1; id < first + 11; id++) {
            PlayerObject *p = player(id);
            if (p->outfield < 1 || p->outfield > 7)
                continue;
            aiFormationPlace(p);
            float d = aiSign(p);
            float x = aiScratch.scratchTargetX + static_cast<float>(768 * r.u + 2560) * d;
            float z = aiScratch.scratchTargetZ;
            if (d * x > 0.0f) {
                x = 0.0f;
                capped++;
            }
            aiFreeKickTarget(p, side);
            if (mtDistSqF(x, z, r.sx, r.sz) < 6110784.0f)
                continue;
            EXPECT_EQ(aiScratch.scratchTargetX, x) << id << " " << r.sx;
            EXPECT_EQ(aiScratch.scratchTargetZ, z) << id << " " << r.sx;
            backs++;
        }
        EXPECT_EQ(backs, 2) << r.sx;
    }
    EXPECT_GE(capped, 1);
}

// A penalty: nobody but the taker and the keepers inside the area's depth
// within its width; attackers wait at 9065, defenders at 9145.
TEST_F(Restart, PenaltyKeepsTheAreaClear)
{
    restartOf(MT_PHASE_PENALTY, 2);
    setBall(10649.0f, 0.0f);
    aiPenaltyPlaceAll();
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        const PlayerObject *p = player(id);
        if (id == 2 || p->outfield == 0)
            continue;
        EXPECT_FALSE(inBox(p->targetX, p->targetZ)) << id << " " << p->targetX << " " << p->targetZ;
    }
    EXPECT_EQ(player(12)->targetX, 13305.0f);
    EXPECT_EQ(player(12)->actState, 128);
    // The taker's team-mates (codes 22 and 26 here) whose places fall in the
    // area wait on its line at 9065.
    EXPECT_EQ(player(8)->targetX, 9065.0f);
    EXPECT_EQ(player(10)->targetX, 9065.0f);
    // A team-mate and an opponent whose places fall deep in the area.
    for (int id : {5, 16}) {
        PlayerObject *p = player(id);
        p->posX = 11000.0f;
        p->posZ = 3000.0f;
    }
    matchState.defenceLineX[1] = 11500.0f;
    aiPenaltyTarget(player(5));
    float xs[2] = {player(5)->targetX, 0};
    aiPenaltyTarget(player(16));
    xs[1] = player(16)->targetX;
    for (float x : xs)
        EXPECT_LE(std::fabs(x), 9145.0f);
}

// The free-kick and penalty placements leave every placed outfield player,
// the taker among them, standing (action state 0, sub-state 0); the
// restart's own scene sets the taker up later.
TEST_F(Restart, PlacementStandsEveryPlacedPlayerTheTakerToo)
{
    struct Row {
        const char *name;
        uint8_t     phase;
        void (*place)();
    };
    const Row rows[] = {{"free kick", MT_PHASE_FREE_KICK, aiFreeKickPlaceAll},
                        {"penalty", MT_PHASE_PENALTY, aiPenaltyPlaceAll}};
    for (const Row &r : rows) {
        restartOf(r.phase, 2);
        setBall(r.phase == MT_PHASE_PENALTY ? 10649.0f : 3000.0f, 0.0f);
        for (uint8_t id : {uint8_t(2), uint8_t(5)}) {
            player(id)->actState = ACT_ST_RUN_TO_TARGET;
            player(id)->actSub = 3;
        }
        r.place();
        for (uint8_t id : {uint8_t(2), uint8_t(5)}) {
            EXPECT_EQ(player(id)->actState, ACT_ST_STAND) << r.name << " player " << int(id);
            EXPECT_EQ(player(id)->actSub, 0) << r.name << " player " << int(id);
        }
    }
}

// The placement hands the kick to the side's set-piece taker once the
// players are placed, before the wall: a taker who can no longer take it
// gives way to the choice's new man, who takes charge of the ball. In
// training only the set-piece drills (kind 1) keep the man the drill chose;
// the other kinds choose too.
static int32_t takerSeven(const PlayerObject *) { return 7; }

TEST_F(Restart, FreeKickPlacementTakesTheSidesSetPieceTaker)
{
    MtFlowService saved = mtFlow;
    MtFlowService flow = mtFlow;
    flow.restartTakerChoose = takerSeven;
    mtFlowServiceSet(&flow);
    const uint32_t type = gameSettings.matchType, kind = gameSettings.trainingKind;
    struct Row {
        uint32_t matchType, trainingKind;
        uint8_t  want;
    };
    for (const Row &r : {Row{type, 1, 7}, Row{5, 0, 7}, Row{5, 2, 7}, Row{5, 4, 7}, Row{5, 1, 2}}) {
        gameSettings.matchType = r.matchType;
        gameSettings.trainingKind = r.trainingKind;
        restartOf(MT_PHASE_FREE_KICK, 2);
        setBall(3000.0f, 0.0f);
        matchState.lastHandler = 2;   // named by the phase's own choice
        aiFreeKickPlaceAll();
        EXPECT_EQ(matchState.kickerId, r.want) << "match type " << r.matchType << " kind " << r.trainingKind;
        EXPECT_EQ(matchState.lastHandler, r.want) << "match type " << r.matchType << " kind " << r.trainingKind;
    }
    gameSettings.matchType = type;
    gameSettings.trainingKind = kind;
    mtFlowServiceSet(&saved);
}

// At a free kick the kicking side's keeper waits on the middle of his own
// goal line: side 0's at -12953, side 1's at +12953 (the other keeper is
// then placed by the wall).
TEST_F(Restart, FreeKickSendsTheKickingSidesKeeperToTheMiddleOfHisGoalLine)
{
    struct Row {
        uint8_t kicker, keeper;
        float   x;
    };
    for (const Row &r : {Row{2, 1, -12953.0f}, Row{13, 12, 12953.0f}}) {
        restartOf(MT_PHASE_FREE_KICK, r.kicker);
        setBall(r.kicker == 2 ? 3000.0f : -3000.0f, 0.0f);
        player(r.keeper)->targetX = 500.0f;
        player(r.keeper)->targetZ = 500.0f;
        aiFreeKickPlaceAll();
        ASSERT_EQ(player(r.keeper)->side, r.keeper == 1 ? 0 : 1);
        EXPECT_EQ(player(r.keeper)->targetX, r.x) << "keeper " << int(r.keeper);
        EXPECT_EQ(player(r.keeper)->targetZ, 0.0f) << "keeper " << int(r.keeper);
    }
}

// The distance rule first steps a target off the spot's z line to exactly
// 768 (on the line counts as above it), then pushes one inside the circle
// out to the keep distance.
TEST_F(Restart, DistanceRuleStepsOffTheSpotLineThenKeepsTheCircle)
{
    restartOf(MT_PHASE_FREE_KICK, 5);
    matchState.stoppageX = 2000.0f;
    matchState.stoppageZ = 1000.0f;
    float sx = matchState.stoppageX, sz = matchState.stoppageZ;
    mtRestartSpot(&sx, &sz, 5);
    ASSERT_EQ(sx, std::trunc(sx));
    ASSERT_EQ(sz, std::trunc(sz));
    struct Case {
        float dx, dz, wantDz;
    } cases[] = {{-5000, 300, 768}, {-5000, -300, -768}, {-5000, 0, 768}, {-5000, 767, 768}, {-5000, 769, 769}};
    PlayerObject *p = player(16);
    for (const Case &c : cases) {
        p->targetX = sx + c.dx;
        p->targetZ = sz + c.dz;
        aiRestartDistanceRule();
        EXPECT_EQ(p->targetX, sx + c.dx) << c.dz;
        EXPECT_EQ(p->targetZ, sz + c.wantDz) << c.dz;
    }
    p->targetX = sx - 100.0f;
    p->targetZ = sz + 2000.0f;
    aiRestartDistanceRule();
    EXPECT_NEAR(dist(p->targetX, p->targetZ, sx, sz), 2472.0f, 3.0f);
    EXPECT_LT(p->targetX, sx);
    EXPECT_GT(p->targetZ, sz + 2000.0f);
}

// Goal-kick targets of the wide man, the taker and both keepers.
TEST_F(Restart, GoalKickTargetsOfTheWideManTheTakerAndTheKeepers)
{
    restartOf(MT_PHASE_GOAL_KICK, 1);
    matchState.stoppageX = -12500.0f;
    matchState.stoppageZ = -1500.0f;
    float sx = matchState.stoppageX, sz = matchState.stoppageZ;
    mtRestartSpot(&sx, &sz, 1);
    matchState.secondActorId = 5;
    aiGoalKickTarget(player(5));
    EXPECT_EQ(aiScratch.scratchTargetX, (sx < 0 ? -1 : 1) * 8729.0f);
    EXPECT_EQ(aiScratch.scratchTargetZ, (sz < 0 ? -1 : 1) * 3516.0f);
    aiGoalKickTarget(player(1));
    EXPECT_EQ(aiScratch.scratchTargetX, sx);
    EXPECT_EQ(aiScratch.scratchTargetZ, sz);
    aiGoalKickTarget(player(12));
    EXPECT_EQ(aiScratch.scratchTargetX, 13209.0f);
    EXPECT_EQ(aiScratch.scratchTargetZ, 0.0f);
}

// A late corner, level, with a forward attitude: a keeper of position class
// 2 goes up, to 10649 with fewer than two team-mates around him, to 11417
// with two; with the period clock still running he stays at 6732.5.
TEST_F(Restart, LateCornerKeeperGoesUpByTheTeamMatesAroundHim)
{
    restartOf(MT_PHASE_CORNER, 2);
    ASSERT_EQ(gkTieScore(0), gkTieScore(1));
    gameSettings.currentPeriod = 1;
    matchState.periodFramesLeft = 0;
    matchState.pressMode[player(1)->team & 1] = 3;
    PlayerObject *k = player(1);
    k->positionCode = 4;
    ASSERT_EQ(actPositionClass(k), 2);
    float d = aiSign(k);
    for (int id = 3; id <= 11; id++)
        place(id, -d * 6000.0f, 8000.0f);
    place(1, 0.0f, -6000.0f);
    struct Case {
        int   near;
        float wantX;
    } cases[] = {{0, 10649.0f}, {1, 10649.0f}, {2, 11417.0f}};
    for (const Case &c : cases) {
        for (int j = 0; j < c.near; j++)
            place(3 + j, 500.0f, -6000.0f + 300.0f * float(j));
        aiSetPieceTarget(k);
        EXPECT_EQ(aiScratch.scratchTargetX, d * c.wantX) << c.near;
        EXPECT_EQ(aiScratch.scratchTargetZ, 0.0f) << c.near;
    }
    matchState.periodFramesLeft = 1;
    aiSetPieceTarget(k);
    EXPECT_EQ(aiScratch.scratchTargetX, -d * 6732.5f);
}

// The wall's size by the spot, and two players off lower a wall of 5.
TEST_F(Restart, WallSizeTable)
{
    restartOf(MT_PHASE_FREE_KICK, 5);
    struct Case {
        float x, z;
        int size;
    } cases[] = {
        {9000, 0, 5}, {9000, 4500, 4}, {9300, 300, 2}, {12000, 1000, 2}, {-3000, 0, 0}, {2000, 0, 3}, {1500, 0, 2},
        {3000, 7000, 1},
        // Whole metres of 256: 20 and 21 out, 46 and 47 out; |z| at 5160.
        {8090, 0, 5}, {8089, 0, 4}, {1434, 0, 2}, {1433, 0, 1}, {8000, 5159, 4}, {8000, 5160, 3},
    };
    for (const Case &c : cases) {
        matchState.stoppageX = c.x;
        matchState.stoppageZ = c.z;
        EXPECT_EQ(aiWallSize(0), c.size) << c.x << " " << c.z;
    }
    matchState.stoppageX = 9000.0f;
    matchState.stoppageZ = 0.0f;
    setBall(9000.0f, 0.0f);
    aiFreeKickWall();
    EXPECT_EQ(aiScratch.wallSize, 5);
    player(7)->actState = ACT_ST_OFF_PITCH;
    player(8)->actState = ACT_ST_OFF_PITCH;
    for (int id = 13; id < MOT_ACTOR_COUNT; id++)
        player(id)->actState = ACT_ST_RUN_TO_TARGET;
    aiFreeKickWall();
    EXPECT_EQ(aiScratch.wallSize, 4);
    int inWall = 0;
    for (int id = 13; id < MOT_ACTOR_COUNT; id++)
        inWall += player(id)->actState == ACT_ST_WALL;
    EXPECT_EQ(inWall, 4);
    // Two off lower a wall of 4 to 3; one off leaves it at 4.
    matchState.stoppageZ = 4500.0f;
    aiFreeKickWall();
    EXPECT_EQ(aiScratch.wallSize, 3);
    player(8)->actState = ACT_ST_RUN_TO_TARGET;
    aiFreeKickWall();
    EXPECT_EQ(aiScratch.wallSize, 4);
    // A free kick in the kicking side's own half has no wall.
    matchState.stoppageX = -4000.0f;
    aiFreeKickWall();
    EXPECT_EQ(aiScratch.wallSize, 0);
}

// Behind a wall of 3 for a free kick on the centre line 33 m out, the
// defending keeper stands 160.5 toward the far side (here +z), drawn toward
// 256 on the near side by 4B - 60 percent when his facing lies 16 to 32
// (B, in 256ths) off the line from the spot to his goal, by 68 percent
// beyond 32.
TEST_F(Restart, WallKeeperStandsTowardTheFarPostByHisAngleToTheSpot)
{
    restartOf(MT_PHASE_FREE_KICK, 5);
    matchState.stoppageX = 5000.0f;
    matchState.stoppageZ = 0.0f;
    setBall(5000.0f, 0.0f);
    for (int id = 13; id < MOT_ACTOR_COUNT; id++)
        player(id)->actState = ACT_ST_RUN_TO_TARGET;
    PlayerObject *k = player(12);
    const int32_t o = mtAngleTo(5000.0f, 0.0f, 13465.0f, 0.0f);
    const struct { int32_t B; float z; } rows[] = {{10, 160}, {15, 160}, {16, 143}, {20, 77}, {32, -122}, {40, -122}};
    for (const auto &r : rows) {
        k->aimDir = static_cast<uint16_t>(o + r.B * 256 + 0x8000);
        aiFreeKickWall();
        ASSERT_EQ(aiScratch.wallSize, 3);
        EXPECT_EQ(k->targetX, 13209.0f) << r.B;
        EXPECT_EQ(k->targetZ, r.z) << r.B;
    }
}

// A wall of 4 for a free kick above the centre line: its first man stands
// 2344 from the spot toward 1427 above the goal's centre, the next 168
// further along the line turned a quarter toward the near post side.
TEST_F(Restart, WallLineOfFourAboveTheCentreLine)
{
    restartOf(MT_PHASE_FREE_KICK, 5);
    matchState.stoppageX = 9000.0f;
    matchState.stoppageZ = 4500.0f;
    float sx = 9000.0f, sz = 4500.0f;
    mtRestartSpot(&sx, &sz, 5);
    ASSERT_EQ(sx, 9000.0f);
    ASSERT_EQ(sz, 4500.0f);
    setBall(sx, sz);
    for (int id = 13; id < MOT_ACTOR_COUNT; id++)
        player(id)->actState = ACT_ST_RUN_TO_TARGET;
    aiFreeKickWall();
    ASSERT_EQ(aiScratch.wallSize, 4);
    uint8_t first = aiScratch.wallList[0], second = aiScratch.wallList[1];
    ASSERT_GE(first, 13);
    ASSERT_GE(second, 13);
    ASSERT_LE(second, 22);
    int32_t o = mtAngleTo(sx, sz, 13465.0f, 1427.0f);
    const PlayerObject *w0 = player(first), *w1 = player(second);
    EXPECT_EQ(w0->targetX, sx + float(mtCosMul(o, 2344)));
    EXPECT_EQ(w0->targetZ, sz + float(mtSinMul(o, 2344)));
    int32_t e = (o + 0x4000) & 0xffff;
    EXPECT_EQ(w1->targetX, w0->targetX + float(mtCosMul(e, 168)));
    EXPECT_EQ(w1->targetZ, w0->targetZ + float(mtSinMul(e, 168)));
    EXPECT_EQ(w1->actState, ACT_ST_WALL);
}

// The wall list: midfielders first, tallest first, then the forwards
// allowed late, then the backs (codes 2, 6), then 255; code 1 never.
TEST_F(Restart, WallListPutsTallMidfieldersFirst)
{
    restartOf(MT_PHASE_FREE_KICK, 5);
    aiScratch.wallSize = 3;
    // Heights of players 13-22 in this fixture: 178 191 189 196 193 174 197 193 168 179.
    const uint8_t codes[10] = {15, 2, 16, 17, 6, 18, 28, 20, 31, 1};
    for (int k = 0; k < 10; k++)
        player(13 + k)->outfield = codes[k];
    uint8_t list[10];
    aiWallPlayersChoose(list, 1);
    const uint8_t mids[5] = {16, 20, 15, 13, 18};
    for (int k = 0; k < 5; k++)
        EXPECT_EQ(list[k], mids[k]) << k;
    int n = 0;
    while (n < 10 && list[n] != 255)
        n++;
    ASSERT_GE(n, 7);
    EXPECT_EQ(list[n - 2], 17);
    EXPECT_EQ(list[n - 1], 14);
    for (int k = 0; k < n; k++)
        EXPECT_NE(list[k], 22);
}

// Throw-in distances: the throwing team 1792; the others 2432 near the
// corner flag (|x| >= 8217), 2816 elsewhere.
TEST_F(Restart, ThrowInKeepDistances)
{
    restartOf(MT_PHASE_THROW_IN, 5);
    struct Case {
        float x;
        int id;
        uint32_t keep;
    } cases[] = {{8217, 16, 2432}, {-9000, 16, 2432}, {8216, 16, 2816}, {0, 16, 2816}, {9000, 6, 1792}, {0, 6, 1792}};
    for (const Case &c : cases) {
        matchState.stoppageX = c.x;
        matchState.stoppageZ = 8729.0f;
        EXPECT_EQ(aiRestartKeepDistance(player(c.id)), c.keep) << c.x << " " << c.id;
    }
}

// A back (place 4) of the throwing side with the play in the opponents'
// half: from his formation place he moves up nothing with the throw near
// (|x| up to 6732.5), 640 in the middle band (up to 8473), 1280 beyond, then
// a tenth of the way to the spot in x and z.
TEST_F(Restart, ThrowInBackOfTheThrowingSideMovesUpByTheSpotsBand)
{
    restartOf(MT_PHASE_THROW_IN, 5);
    PlayerObject *p = player(3);
    p->outfield = 4;
    p->aiBehaviour = 0;
    const struct { float x; float up; } rows[] = {{6732.0f, 0}, {6733.0f, 640}, {8473.0f, 640}, {8474.0f, 1280}};
    for (const auto &r : rows) {
        matchState.stoppageX = r.x;
        matchState.stoppageZ = 8729.0f;
        float sx = r.x, sz = 8729.0f;
        mtRestartSpot(&sx, &sz, 5);
        setBall(sx, sz);
        perceive();
        ASSERT_TRUE(cpuPlayInOpponentHalf(p));
        aiFormationPlace(p);
        float x = aiLerpTenth(aiScratch.scratchTargetX + r.up, sx, 1.0f);
        float z = aiLerpTenth(aiScratch.scratchTargetZ, sz, 1.0f);
        if (std::fabs(z) > 5160.0f)
            z = (15480.0f * (z < 0 ? -1.0f : 1.0f) + z) / 4.0f;
        aiThrowInTarget(p);
        EXPECT_EQ(aiScratch.scratchTargetX, rsLimit(x, 13417.0f)) << r.x;
        EXPECT_EQ(aiScratch.scratchTargetZ, rsLimit(z, 8681.0f)) << r.x;
    }
}

// At a corner the side out of possession keeps 2560 away, the other 1280;
// at every other restart both keep 2472.
TEST_F(Restart, KeepDistancesAtCornersAndOtherRestarts)
{
    struct Case {
        uint8_t  phase;
        int      id;
        uint32_t keep;
    } cases[] = {{MT_PHASE_CORNER, 16, 2560},   {MT_PHASE_CORNER, 6, 1280}, {MT_PHASE_FREE_KICK, 16, 2472},
                 {MT_PHASE_FREE_KICK, 6, 2472}, {MT_PHASE_GOAL_KICK, 6, 2472}};
    for (const Case &c : cases) {
        restartOf(c.phase, 5);
        EXPECT_EQ(aiRestartKeepDistance(player(c.id)), c.keep) << int(c.phase) << " " << c.id;
    }
}

// At a corner a target within the keep distance of the taker's corner goes
// 2688 from the ball's corner, back along the line from the corner to the
// player, turned 1024 toward his target when it lies more than 8/256 of a
// turn off that line.  A team-mate of the taker may stand 1281 from it.
TEST_F(Restart, CornerDistanceRuleSendsAnOpponentOutTurnedTowardHisTarget)
{
    restartOf(MT_PHASE_CORNER, 2);
    ASSERT_EQ(player(2)->side, 0);
    place(2, 13300.0f, 8600.0f);
    setBall(13300.0f, 8600.0f);
    const struct {
        int     id;
        float   tx, tz;
        int32_t turn;   // 1 unchanged
    } rows[] = {
        {16, 13000.0f, 7000.0f, -1024},   // 13.4 degrees one way off the line
        {16, 12000.0f, 8500.0f, 1024},    // 13.2 degrees the other way
        {16, 12200.0f, 7700.0f, 0},       // 3.7 degrees: straight back
        {6, 13465.0f - 1281.0f * 0.6f, 8729.0f - 1281.0f * 0.8f, 1},
    };
    for (const auto &r : rows) {
        PlayerObject *p = player(r.id);
        place(r.id, 10000.0f, 5000.0f);
        p->targetX = r.tx;
        p->targetZ = r.tz;
        aiRestartDistance(p);
        if (r.turn == 1) {
            EXPECT_EQ(p->targetX, r.tx);
            EXPECT_EQ(p->targetZ, r.tz);
            continue;
        }
        int32_t b = (mtAngleTo(10000.0f, 5000.0f, 13465.0f, 8729.0f) + 0x8000 + r.turn) & 0xffff;
        EXPECT_EQ(p->targetX, 13465.0f + static_cast<float>(mtCosMul(b, 2688))) << r.tx << " " << r.tz;
        EXPECT_EQ(p->targetZ, 8729.0f + static_cast<float>(mtSinMul(b, 2688))) << r.tx << " " << r.tz;
    }
}

// The side in possession keeps its restart places onside: a place beyond
// the opponents' back line goes to 256 short of it; one short of the line
// stays (a forward of the throwing side here).
TEST_F(Restart, RestartPlaceOfTheSideInPossessionStays256Onside)
{
    restartOf(MT_PHASE_THROW_IN, 5);
    matchState.stoppageX = -8000.0f;
    matchState.stoppageZ = -8729.0f;
    place(5, -8000.0f, -9113.0f);
    PlayerObject *p = player(10);
    ASSERT_EQ(aiSign(p), 1.0f);
    p->outfield = 30;
    ballObject.contactKind = 0;
    matchState.ballOwnerId = 0;
    for (float line : {-6000.0f, -5000.0f, 12000.0f}) {
        matchState.defenceLineX[1] = line;
        place(10, 2000.0f, 0.0f);
        p->aiBehaviour = 3;
        p->aiStep = 1;
        gameSettings.matchFrame = 10;
        aiRestartPlace(p);
        if (line < 0.0f)
            EXPECT_EQ(p->targetX, line - 256.0f) << line;
        else
            EXPECT_LT(p->targetX, line - 256.0f);
    }
}

// Recruiting: with nobody short the first team-mate comes at once, a second
// after 2 s, a third after 6 s, never a third beyond the area's line.
TEST_F(Restart, ThrowInRecruitsByWaitingTime)
{
    for (float x : {2000.0f, 10000.0f}) {
        restartOf(MT_PHASE_THROW_IN, 6);
        matchState.stoppageX = x;
        matchState.stoppageZ = 9000.0f;
        place(6, x, 8900.0f);
        setBall(x, 8900.0f);
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            player(id)->aiBehaviour = 1;
        const uint32_t F = gameSettings.frameRate;
        struct Step {
            uint32_t frames;
            int shortCount;
        } steps[] = {{0, 1}, {0, 1}, {2 * F - 1, 1}, {2 * F, 2}, {6 * F - 1, 2}, {6 * F, x > 9241.0f ? 2 : 3}};
        for (const Step &st : steps) {
            matchState.phaseFrames = st.frames;
            aiSetPieceRecruit();
            int n = 0;
            for (int id = 1; id <= MOT_SIDE0_LAST; id++)
                n += player(id)->aiBehaviour == 3 && player(id)->aiStep == 4;
            EXPECT_EQ(n, st.shortCount) << x << " " << st.frames;
        }
    }
}

// Up the line at a throw (behaviour 3 step 6) the place's x goes by the
// run kind in aiWork[2]: halfway from the spot to the goal line (0 and 3),
// a third of the way (1) or two thirds (2).  Showing for the throw (step 3)
// a player on his target but 4096 or more from the spot looks for a free
// spot (step 4); nearer, he waits at pace 2 while his countdown runs.
TEST_F(Restart, ThrowInStepsUpTheLineAndShowingForTheThrow)
{
    restartOf(MT_PHASE_THROW_IN, 6);
    matchState.stoppageX = 2000.0f;
    matchState.stoppageZ = 8729.0f;
    matchState.ballOwnerId = 0;
    place(6, 2000.0f, 9113.0f);
    PlayerObject *p = player(8);
    ASSERT_EQ(aiSign(p), 1.0f);
    const struct {
        int32_t kind;
        float   x;
    } runs[] = {{0, (13465.0f + 2000.0f) / 2.0f},
                {1, (2.0f * 2000.0f + 13465.0f) / 3.0f},
                {2, (26930.0f + 2000.0f) / 3.0f},
                {3, (13465.0f + 2000.0f) / 2.0f}};
    for (const auto &r : runs) {
        place(8, 6000.0f, 6000.0f);
        p->aiBehaviour = 3;
        p->aiStep = 6;
        p->aiWork[0] = 5;
        p->aiWork[2] = r.kind;
        p->ai.aiOffsetX = p->ai.aiOffsetZ = 0.0f;
        gameSettings.matchFrame = 8;
        aiThrowInPlace(p);
        EXPECT_EQ(p->aiStep, 6) << r.kind;
        EXPECT_EQ(p->targetX, r.x) << r.kind;
    }
    const struct {
        float   x;
        uint8_t step, pace;
    } shows[] = {{2000.0f - 4200.0f, 4, 0}, {2000.0f - 3000.0f, 3, 2}};
    for (const auto &r : shows) {
        place(8, r.x, 9113.0f);
        p->aiBehaviour = 3;
        p->aiStep = 3;
        p->aiWork[0] = 5;
        p->aiRunMode = 0;
        gameSettings.matchFrame = 8;
        aiThrowInPlace(p);
        EXPECT_EQ(p->aiStep, r.step) << r.x;
        if (r.step == 3) {
            EXPECT_EQ(p->aiRunMode, r.pace) << r.x;
        }
    }
}

// A forward as thrower hands the throw to his side's second chaser.
TEST_F(Restart, ThrowInForwardHandsTheThrowOn)
{
    restartOf(MT_PHASE_THROW_IN, 11);
    matchState.stoppageX = -2000.0f;
    matchState.stoppageZ = 9000.0f;
    ASSERT_GT(player(11)->outfield, 26);
    matchState.padFocusId[0][1] = 4;
    aiThrowerChoose();
    EXPECT_EQ(matchState.kickerId, 4);
}

// The player nearest where the ball will be 9 frames ahead is recorded when
// it goes out, from both sides; of equals the lower id.
TEST_F(Restart, OutNearestIsNearestToTheBallNineFramesAhead)
{
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        place(id, 0.0f, float(id * 200 - 2200));
    setBall(0.0f, 0.0f);
    ballObject.predX[8] = 12000.0f;
    ballObject.predZ[8] = 3000.0f;
    place(15, 11000.0f, 3000.0f);
    place(4, 12000.0f, 4000.0f);
    aiOutNearestUpdate();
    EXPECT_EQ(matchState.outNearestId, 4) << "1000 each: the first of equals";
    place(20, 12500.0f, 3000.0f);
    aiOutNearestUpdate();
    EXPECT_EQ(matchState.outNearestId, 20);
}

// Behaviour 2's circle: a player 2000 from the ball whose place is 1500
// from it goes to 2856; a place beyond 2984 in his direction goes to 3368;
// within 1024 of the taker he goes 1024 from the taker.
TEST_F(Restart, FreeKickPlaceKeepsTheCircle)
{
    restartOf(MT_PHASE_FREE_KICK, 5);
    setBall(0.0f, 0.0f);
    place(5, -3000.0f, 3000.0f);
    struct Case {
        float px, tx, expect;
    } cases[] = {{2000, 1500, 2856}, {2000, 4000, 3368}, {2000, 2500, 2856}, {3500, 1500, 1500}};
    for (const Case &c : cases) {
        place(16, c.px, 0.0f);
        aiScratch.scratchTargetX = c.tx;
        aiScratch.scratchTargetZ = 0.0f;
        aiFreeKickCircle(player(16));
        EXPECT_NEAR(dist(aiScratch.scratchTargetX, aiScratch.scratchTargetZ, 0.0f, 0.0f), c.expect, 2.0f) << c.px;
    }
    place(16, -2500.0f, 2800.0f);
    aiFreeKickCircle(player(16));
    EXPECT_NEAR(dist(aiScratch.scratchTargetX, aiScratch.scratchTargetZ, -3000.0f, 3000.0f), 1024.0f, 2.0f);
}

// At a corner the near-post defender stands at (13369 x sign of ball x, 803
// on the ball's side); at attitude 4 no defender drops back.
TEST_F(Restart, CornerDefendersAndTheDropBack)
{
    float sx = 0, sz = 0;
    cornerPlaced(&sx, &sz);
    uint8_t post = aiScratch.cornerPostDefenderId;
    ASSERT_GE(post, 12);
    PlayerObject *p = player(post);
    gameSettings.matchFrame = post;
    aiBehaviourTable[1](p);
    aiBehaviourTable[1](p);
    EXPECT_EQ(p->aiStep, 4);
    EXPECT_EQ(p->targetX, 13369.0f * (sx < 0 ? -1.0f : 1.0f));
    EXPECT_EQ(p->targetZ, 803.0f * (sz < 0 ? -1.0f : 1.0f));
    for (int t : {2, 4}) {
        matchState.pressMode[player(12)->team & 1] = uint8_t(t);
        int back = 0;
        for (int id = 13; id < MOT_ACTOR_COUNT; id++) {
            PlayerObject *q = player(id);
            if (id == aiScratch.cornerEdgeDefenderId || id == post)
                continue;
            q->aiBehaviour = 1;
            q->aiStep = 1;
            gameSettings.matchFrame = uint32_t(id);
            aiBehaviourTable[1](q);
            back += q->aiStep == 7;
        }
        if (t == 4)
            EXPECT_EQ(back, 0);
        else
            EXPECT_GT(back, 0);
    }
}

} // namespace

namespace {

// The corner partner first runs to (s x 10137, 4096 toward the ball's side)
// with a plain submit.
TEST_F(Restart, CornerPartnerRunsToHisFirstMark)
{
    float sx = 0, sz = 0;
    cornerPlaced(&sx, &sz);
    uint8_t partner = matchState.secondActorId;
    ASSERT_GE(partner, 2);
    ASSERT_LE(partner, 11);
    PlayerObject *p = player(partner);
    aiScratch.sideSignScratch = aiSign(p);
    gameSettings.matchFrame = partner;
    p->aiBehaviour = 1;
    p->aiStep = 0;
    aiBehaviourTable[1](p);
    EXPECT_EQ(p->aiStep, 2);
    EXPECT_EQ(p->aiWork[4], 48);
    aiBehaviourTable[1](p);
    EXPECT_EQ(p->targetX, aiSign(p) * 10137.0f);
    EXPECT_EQ(p->targetZ, ballObject.posZ < 0.0f ? -4096.0f : 4096.0f);
    // His third mark lies nearer the goal line and wider.
    p->aiWork[4] = 51;
    p->aiWork[2] = 0;
    aiBehaviourTable[1](p);
    EXPECT_EQ(p->targetX, aiSign(p) * 10649.0f);
    EXPECT_EQ(p->targetZ, ballObject.posZ < 0.0f ? -6184.0f : 6184.0f);
}

// The first partner of the preference list parked off the pitch: a match
// passes him over for the next one, a drill of kind 0 has no partner then
// and leaves his target alone.
TEST_F(Restart, CornerPartnerOffThePitch)
{
    float sx = 0, sz = 0;
    cornerPlaced(&sx, &sz);
    uint8_t first = matchState.secondActorId;
    ASSERT_GE(first, 3);
    ASSERT_LE(first, 11);
    PlayerObject *p = player(first);
    p->actState = ACT_ST_OFF_PITCH;
    p->targetX = p->targetZ = 0.0f;
    aiCornerPartnerChoose();
    EXPECT_NE(matchState.secondActorId, first);
    EXPECT_GE(matchState.secondActorId, 3);
    EXPECT_LE(matchState.secondActorId, 11);
    EXPECT_EQ(p->targetX, 0.0f);

    auto type = gameSettings.matchType;
    gameSettings.matchType = 5;
    gameSettings.trainingKind = 0;
    gameSettings.trainingVariant = 0;
    aiCornerPartnerChoose();
    gameSettings.matchType = type;
    EXPECT_EQ(matchState.secondActorId, 255);
    EXPECT_EQ(p->targetX, 0.0f);
    EXPECT_EQ(p->targetZ, 0.0f);
}

// Behaviour 1 ends once the restart is over: no published landing point, or
// the ball or the player within 6732.5 of the halfway line.
TEST_F(Restart, RestartBehaviourEndsNearTheHalfwayLine)
{
    restartOf(MT_PHASE_IN_PLAY, 2);
    PlayerObject *p = player(6);
    struct Case {
        int32_t landing;
        float   ballX, playerX;
        bool    ends;
    } cases[] = {
        {9000, 9000.0f, 8000.0f, false}, {9000, 9000.0f, 6732.0f, true}, {9000, 6732.0f, 8000.0f, true},
        {0x7fff, 9000.0f, 8000.0f, true},
    };
    for (const Case &c : cases) {
        matchState.landingPubX = c.landing;
        setBall(c.ballX, 0.0f);
        place(6, c.playerX, 0.0f);
        aiScratch.sideSignScratch = aiSign(p);
        gameSettings.matchFrame = 6;
        p->aiBehaviour = 1;
        p->aiStep = 1;
        aiBehaviourTable[1](p);
        EXPECT_EQ(p->aiBehaviour != 1, c.ends) << c.landing << " " << c.ballX << " " << c.playerX;
    }
}

} // namespace

namespace {

// On his fixed turn in the run-to-target state a player of the restart
// behaviours 1 to 3 who has a man to mark turns to marking him (39, the id
// in aiWork[2]); the goal-kick behaviour 4 keeps its code.
TEST_F(Restart, RestartBehaviourTurnsToMarkingOnHisTurn)
{
    PlayerObject *p = player(6);
    struct Case {
        uint8_t behaviour, want;
    } cases[] = {{3, 39}, {4, 4}};
    for (const Case &c : cases) {
        restartOf(MT_PHASE_THROW_IN, 6);   // the thrower: his placement does nothing
        gameSettings.matchFrame = 6;
        p->actState = ACT_ST_RUN_TO_TARGET;
        p->aiBehaviour = c.behaviour;
        p->aiStep = 0;
        p->aiWork[2] = 0;
        p->aiPartnerId = 15;
        aiBehaviourDispatch(p, 0);
        EXPECT_EQ(p->aiBehaviour, c.want) << int(c.behaviour);
        EXPECT_EQ(p->aiWork[2], c.want == 39 ? 15 : 0) << int(c.behaviour);
    }
}

} // namespace

namespace {

uint8_t  s_stickCamMode;
uint16_t s_stickView;
uint8_t  stickCamMode() { return s_stickCamMode; }
uint16_t stickView() { return s_stickView; }

// A controller-led player's stick moves his restart target 320 along the
// stick, turned for the restart and the camera that shows it; the turn of
// the kick-off, free kick, corner and throw-in waits for a human taker, the
// goal kick's does not; in open play nothing moves.
TEST_F(Restart, TheStickTargetTurnsByTheRestartAndItsCamera)
{
    MtCameraService cam{};
    cam.modeGet = stickCamMode;
    mtCameraServiceSet(&cam);
    MtFlowService flow{};
    flow.viewOrient = stickView;
    mtFlowServiceSet(&flow);
    struct Case {
        uint8_t  phase, camMode;
        uint16_t view, ballDir, throwView;
        float    spotZ;
        uint8_t  takerCpu;
        uint16_t takerAim;
        int      quarters;   // -1: the target stays
    } cases[] = {
        {MT_PHASE_KICKOFF, 0, 0x4000, 0, 0, -100.0f, 0, 0, 2},
        {MT_PHASE_KICKOFF, 0, 0x4000, 0, 0, 100.0f, 0, 0, 0},
        {MT_PHASE_KICKOFF, 0, 0x4000, 0, 0, -100.0f, 1, 0, 0},
        {MT_PHASE_FREE_KICK, 7, 0, 0x4000, 0, 0.0f, 0, 0, 1},
        {MT_PHASE_FREE_KICK, 7, 0x8000, 0x2000, 0, 0.0f, 0, 0, 2},
        {MT_PHASE_FREE_KICK, 7, 0xc000, 0xa001, 0, 0.0f, 0, 0, 2},
        {MT_PHASE_FREE_KICK, 7, 0x8000, 0x2000, 0, 0.0f, 1, 0, 0},
        {MT_PHASE_CORNER, 8, 0x6000, 0x6000, 0, 0.0f, 0, 0, 3},
        {MT_PHASE_CORNER, 7, 0x6000, 0x6000, 0, 0.0f, 0, 0, 0},
        {MT_PHASE_THROW_IN, 5, 0x4000, 0, 0, 100.0f, 0, 0, 3},
        {MT_PHASE_THROW_IN, 5, 0x4000, 0, 0x4000, -100.0f, 0, 0, 2},
        {MT_PHASE_THROW_IN, 5, 0x4000, 0, 0x4000, 100.0f, 0, 0, 0},
        {MT_PHASE_THROW_IN, 5, 0x4000, 0, 0x8000, 100.0f, 0, 0, 1},
        {MT_PHASE_GOAL_KICK, 9, 0x4000, 0, 0, 0.0f, 1, 0x8000, 1},
        {MT_PHASE_GOAL_KICK, 9, 0x4000, 0, 0, 0.0f, 1, 0, 3},
        {MT_PHASE_GOAL_KICK, 8, 0x4000, 0, 0, 0.0f, 1, 0x8000, 0},
        {MT_PHASE_IN_PLAY, 0, 0x4000, 0, 0, 0.0f, 0, 0, -1},
    };
    PlayerObject *p = player(5);
    PlayerObject *k = player(8);
    mtPadSlots[0].port = 0;
    mtPadSlots[0].team = 0;
    mtPadSlots[0].actor = p->id;
    ASSERT_NE(mtPlayerHasPad(p), 0);
    for (const Case &c : cases) {
        restartOf(c.phase, k->id);
        s_stickCamMode = c.camMode;
        s_stickView = c.view;
        place(k->id, 8000.0f, -6000.0f);
        setBall(k->posX, k->posZ);
        place(p->id, -2000.0f, 3000.0f);
        k->cpuCapable = c.takerCpu;
        k->aimDir = c.takerAim;
        ballObject.direction = c.ballDir;
        matchState.restartViewAngle = c.throwView;
        matchState.stoppageZ = c.spotZ;
        p->ai.restartStickHold = 0;
        p->inputHeld = 1;
        aiRestartStickTarget(p);
        int row = int(&c - cases);
        if (c.quarters < 0) {
            EXPECT_EQ(p->targetX, -2000.0f) << row;
            EXPECT_EQ(p->targetZ, 3000.0f) << row;
            continue;
        }
        uint16_t want = uint16_t(mtPadDirAngle(mtPadBitsToView(1)) + c.quarters * 0x4000);
        EXPECT_LE(mtAngleDiff8(mtAngleTo(p->posX, p->posZ, p->targetX, p->targetZ), want), 1) << row;
        EXPECT_NEAR(std::sqrt(mtDistSqF(p->posX, p->posZ, p->targetX, p->targetZ)), 320.0f, 2.0f) << row;
    }
    mtCameraServiceSet(nullptr);
    mtFlowServiceSet(nullptr);
}

// While the distance rule holds his target the stick waits: the hold counts
// down one a call and the call that brings it to 0 moves him.  The team AI
// answers the pad refresh's follow-up with this routine.
TEST_F(Restart, TheStickTargetWaitsOutTheHoldAndIsThePadFollowUp)
{
    EXPECT_EQ(mtPrePlay.padFollowUp, &aiRestartStickTarget);
    PlayerObject *p = player(5);
    restartOf(MT_PHASE_KICKOFF, 8);
    place(8, 8000.0f, -6000.0f);
    place(p->id, -2000.0f, 3000.0f);
    matchState.stoppageZ = 100.0f;
    p->inputHeld = 1;
    p->ai.restartStickHold = 2;
    aiRestartStickTarget(p);
    EXPECT_EQ(p->ai.restartStickHold, 1);
    EXPECT_EQ(p->targetX, -2000.0f);
    EXPECT_EQ(p->targetZ, 3000.0f);
    aiRestartStickTarget(p);
    EXPECT_EQ(p->ai.restartStickHold, 0);
    EXPECT_GT(mtDistSqF(p->posX, p->posZ, p->targetX, p->targetZ), 300.0f * 300.0f);
}

// In the free camera (kind 12) the stick steers the camera: a pad player's
// direction bits are not read, so his target stays; in any other camera the
// same stick moves him.
TEST_F(Restart, TheFreeCameraLeavesTheStickTargetAlone)
{
    struct Kind {
        uint8_t kind;
        bool    moves;
    } kinds[] = {{12, false}, {0, true}};
    PlayerObject *p = player(5);
    mtPadSlots[0].port = 0;
    mtPadSlots[0].team = 0;
    mtPadSlots[0].actor = p->id;
    for (const Kind &c : kinds) {
        static uint8_t s_kind;
        s_kind = c.kind;
        MtCameraService cam{};
        cam.kindGet = [] { return s_kind; };
        mtCameraServiceSet(&cam);
        restartOf(MT_PHASE_KICKOFF, 8);
        place(8, 8000.0f, -6000.0f);
        place(p->id, -2000.0f, 3000.0f);
        matchState.stoppageZ = 100.0f;
        matchState.curDirBits = 0;
        p->ai.restartStickHold = 0;
        p->inputHeld = 1;
        aiRestartStickTarget(p);
        bool moved = p->targetX != -2000.0f || p->targetZ != 3000.0f;
        EXPECT_EQ(moved, c.moves) << int(c.kind);
    }
    mtCameraServiceSet(nullptr);
}

// With no taker named the distance rule does nothing, and the stick's
// target is still held to 13401 across and 8665 along the pitch.
TEST_F(Restart, TheStickTargetStaysInsideTheLinesWithNoTaker)
{
    struct Spot {
        float x, z;
    } spots[] = {{13800.0f, 9100.0f}, {-13800.0f, -9100.0f}};
    PlayerObject *p = player(5);
    for (const Spot &c : spots) {
        restartOf(MT_PHASE_KICKOFF, 8);
        matchState.kickerId = 255;
        place(p->id, c.x, c.z);
        p->ai.restartStickHold = 0;
        p->inputHeld = 1;
        aiRestartStickTarget(p);
        EXPECT_EQ(p->targetX, c.x > 0 ? 13401.0f : -13401.0f);
        EXPECT_EQ(p->targetZ, c.z > 0 ? 8665.0f : -8665.0f);
    }
}

} // namespace

namespace {

// Behaviour 1 sorts a defender at a restart by his team's attitude, his
// class (tactic role 0 back, 1 middle) and his formation code: at 0 every
// code below 22 drops back (7) and the first forward covers the far post
// (5); at 1 a middle player drops back up to code 26, at 2 up to code 21, at
// 3 only backs, at 4 nobody.  Both moves start the timer at 6.
TEST_F(Restart, RestartBehaviourSortsTheDefendersByTheAttitude)
{
    struct Case {
        uint8_t attitude, role, code;
        bool farPostTaken;
        uint8_t step;
    } const cases[] = {
        {0, 1, 21, false, 7}, {0, 1, 22, false, 5}, {0, 1, 22, true, 7}, {1, 1, 26, false, 7},
        {1, 1, 27, false, 1}, {1, 2, 10, false, 1}, {2, 1, 21, false, 7}, {2, 1, 22, false, 1},
        {2, 0, 30, false, 7}, {3, 1, 10, false, 1}, {3, 0, 10, false, 7}, {4, 0, 10, false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "attitude " << int(c.attitude) << ", role " << int(c.role) << ", code "
                                        << int(c.code) << (c.farPostTaken ? ", far post taken" : ""));
        restartOf(MT_PHASE_CORNER, 2);
        aiScratch.cornerEdgeDefenderId = aiScratch.cornerPostDefenderId = aiScratch.cornerTallId = 0;
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            player(id)->aiBehaviour = 0;
        if (c.farPostTaken) {
            player(16)->aiBehaviour = 1;
            player(16)->aiStep = 5;
        }
        PlayerObject *p = player(15);
        matchState.pressMode[p->team & 1] = c.attitude;
        p->tacticRole = c.role;
        p->outfield = c.code;
        p->aiBehaviour = 1;
        p->aiStep = 1;
        p->aiWork[2] = 0;
        aiScratch.sideSignScratch = aiSign(p);
        gameSettings.matchFrame = 15;
        aiBehaviourTable[1](p);
        EXPECT_EQ(p->aiStep, c.step);
        if (c.step != 1) {
            EXPECT_EQ(p->aiWork[2], 6);
        }
    }
}

// The corner's edge defender stands goal-side of the corner partner: 768
// plus an eighth of the partner's room to the goal line nearer his own
// goal line, and 512 nearer the middle.
TEST_F(Restart, CornerEdgeDefenderStandsGoalSideOfThePartner)
{
    struct Case {
        uint8_t defender;
        float px, pz, x, z;
    } const cases[] = {{15, 11000.0f, 6000.0f, 12076.125f, 5488.0f}, {4, -11000.0f, -6000.0f, -12076.125f, -5488.0f}};
    for (const Case &c : cases) {
        restartOf(MT_PHASE_CORNER, c.defender == 15 ? 2 : 13);
        uint8_t partner = c.defender == 15 ? 3 : 14;
        matchState.secondActorId = partner;
        place(partner, c.px, c.pz);
        PlayerObject *p = player(c.defender);
        aiScratch.sideSignScratch = aiSign(p);
        gameSettings.matchFrame = c.defender;
        p->aiBehaviour = 1;
        p->aiStep = 3;
        aiBehaviourTable[1](p);
        EXPECT_EQ(p->targetX, c.x) << int(c.defender);
        EXPECT_EQ(p->targetZ, c.z) << int(c.defender);
    }
}

// The goal-kick behaviour holds its placement while the goal kick lasts and
// ends on the fourth turn after it.
TEST_F(Restart, GoalKickBehaviourEndsOnTheFourthTurnAfterTheKick)
{
    restartOf(MT_PHASE_IN_PLAY, 2);
    PlayerObject *p = player(6);
    p->aiBehaviour = 4;
    p->aiStep = 0;
    for (int turn = 1; turn <= 4; turn++) {
        gameSettings.matchFrame = 6 + 22u * uint32_t(turn);
        aiBehaviourTable[4](p);
        EXPECT_EQ(p->aiBehaviour == 4, turn < 4) << "turn " << turn;
    }
}

// The free kick's onside run of a side-1 attacker, the opponents' line at
// L: he steps back to L + 1024 (mode 16) until within 512 of it, then runs
// on to L - 1024 (17) until his x is below L - 512, each for at most 16
// turns; any other mode goes back to 0.
TEST_F(Restart, FreeKickOnsideRunOfASideOneAttacker)
{
    const float L = -6000.0f;
    struct Case {
        uint8_t mode, timer;
        float x;
        uint8_t wantMode, wantTimer;
        float runTo;   // 0: his free-kick place
    } const cases[] = {
        {16, 10, -5600.0f, 16, 9, -4976.0f}, {16, 10, -5400.0f, 17, 16, -4976.0f}, {16, 1, -6000.0f, 17, 16, -4976.0f},
        {17, 10, -6400.0f, 17, 9, -7024.0f}, {17, 10, -6600.0f, 0, 16, -7024.0f},  {17, 1, -6000.0f, 0, 16, -7024.0f},
        {9, 10, -6000.0f, 0, 9, 0.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " at x " << c.x);
        restartOf(MT_PHASE_FREE_KICK, 13);
        setBall(0.0f, 0.0f);
        place(13, 0.0f, 0.0f);
        place(20, c.x, 0.0f);
        matchState.defenceLineX[0] = L;
        PlayerObject *p = player(20);
        aiScratch.sideSignScratch = aiSign(p);
        gameSettings.matchFrame = 20;
        p->aiBehaviour = 2;
        p->aiStep = 1;
        p->aiWork[0] = c.mode;
        p->aiWork[1] = c.timer;
        aiBehaviourTable[2](p);
        EXPECT_EQ(p->aiWork[0], c.wantMode);
        EXPECT_EQ(p->aiWork[1], c.wantTimer);
        if (c.runTo != 0.0f) {
            EXPECT_EQ(aiScratch.scratchTargetX, c.runTo);
        }
    }
}

// The onside run starts on a draw of S(ability 5, 40) / 20 percent, plus 4
// and 2 for two flags, and only for a player of the attacking line (253)
// within 1024 of the line: the best player without the flags starts on about
// 1 turn in 20, with both flags on about 11 in 100, off the line never.
TEST_F(Restart, FreeKickOnsideRunStartsByItsChance)
{
    PlayerObject *p = player(20);
    MatchPlayerRecord *rec = mtPlayerRecordOf(p);
    ASSERT_NE(rec, nullptr);
    const uint32_t keep4 = rec->abilityWords[4], keep5 = rec->abilityWords[5], keep8 = rec->abilityWords[8];
    struct Case {
        bool flags;
        uint8_t line;
        int lo, hi;
    } const cases[] = {{false, 253, 60, 140}, {true, 253, 170, 280}, {true, 0, 0, 0}};
    for (const Case &c : cases) {
        rec->abilityWords[5] = (keep5 & ~0x7fu) | 100u;   // ability 100: 5 percent
        rec->abilityWords[4] = c.flags ? keep4 | (1u << 30) : keep4 & ~(1u << 30);
        rec->abilityWords[8] = c.flags ? keep8 | (1u << 19) : keep8 & ~(1u << 19);
        restartOf(MT_PHASE_FREE_KICK, 13);
        setBall(0.0f, 0.0f);
        place(13, 0.0f, 0.0f);
        place(20, -6200.0f, 0.0f);
        matchState.defenceLineX[0] = -6000.0f;
        mtRandomSeedSet(7);
        int starts = 0;
        for (uint32_t turn = 0; turn < 2000; turn++) {
            aiScratch.sideSignScratch = aiSign(p);
            gameSettings.matchFrame = 20 + 22u * turn;
            p->aiBehaviour = 2;
            p->aiStep = 1;
            p->aiWork[0] = 0;
            p->aiWork[4] = c.line;
            aiBehaviourTable[2](p);
            starts += p->aiWork[0] == 16;
        }
        EXPECT_GE(starts, c.lo) << c.flags << " " << int(c.line);
        EXPECT_LE(starts, c.hi) << c.flags << " " << int(c.line);
    }
    rec->abilityWords[4] = keep4;
    rec->abilityWords[5] = keep5;
    rec->abilityWords[8] = keep8;
}

} // namespace
