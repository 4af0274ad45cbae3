// Body contact: the referee's judgement and record of a foul, the knock
// reactions, the tackle falls, the states 16 and 20 letting go of the ball
// and always ending, and the running contact checks.
#include <algorithm>
#include <cmath>
#include <set>

#include "prg/match/move/act_turn.h"
#include "prg/motion/actor.h"
#include "tests/match/actor_fixture.h"
#include "prg/match/act/act.h"
#include "prg/match/act/act_body.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/ball/points.h"
#include "prg/match/ball/ball.h"
#include "prg/match/ball/body.h"
#include "prg/match/ball/kick.h"
#include "prg/match/state_duel/st_challenge.h"
#include "prg/match/rules/foul.h"
#include "prg/match/core/geometry.h"
#include "tests/match/ball_place.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/match/state_duel/st_receive.h"
#include "prg/motion/pose.h"
#include "prg/scene/scene.h"

namespace {

class BodyContact : public ActorTest {
protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        matchState.pendingStop = FOUL_NONE;
        matchState.judgingContact = 0;
        matchState.refereeBias = 0;
        matchState.touchCount = 200;
        matchState.ballHolderId = 0;
        matchState.keeperHoldsBall = 0;
        matchState.defenceLineX[0] = -5000.0f;
        matchState.defenceLineX[1] = 5000.0f;
        matchState.foulZoneFlag[0] = matchState.foulZoneFlag[1] = 0;
        for (uint8_t &t : matchState.lastTouchers)
            t = 255;
        gameSettings.matchType = 1;
        gameSettings.currentPeriod = 0;
        matchState.periodFramesLeft = 100000;
        for (uint8_t &b : mtRefereeRecord(0)->bytes)
            b = 50;
        ballObject.contactKind = 1;
        mtRandomSeedSet(77);
    }

    static void ballAt(float x, float z)
    {
        ballObject.posX = ballObject.predX[0] = x;
        ballObject.posZ = ballObject.predZ[0] = z;
    }
    // A long slide (619) from straight behind the dribbling owner 2 by 13.
    static void slideFromBehind(PlayerObject **h, PlayerObject **v)
    {
        *v = placeActor(2, 0.0f, 0.0f, 0, 3000);
        (*v)->actState = ACT_ST_DRIBBLE;
        *h = placeActor(13, -200.0f, 0.0f, 0, 5000, 619);
        (*h)->actState = ACT_ST_SLIDE;
        (*h)->act.slideOwnerId = 2;
        matchState.ballOwnerId = 2;
        matchState.lastTouchers[0] = 2;
        ballAt(40.0f, 0.0f);
    }
};

// The referee scales the 75 of the slide from behind by 30 % of how far the
// mean of his bytes 0 and 1 lies from the middle (49.5).
TEST_F(BodyContact, RefereeStrictnessScalesTheSlideFoul)
{
    static const struct {
        uint8_t strict;
        int32_t severity;
    } rows[] = {{99, 97}, {0, 52}};
    for (const auto &r : rows) {
        PlayerObject *h, *v;
        slideFromBehind(&h, &v);
        mtRefereeRecord(0)->bytes[0] = mtRefereeRecord(0)->bytes[1] = r.strict;
        EXPECT_EQ(actJudgeFoul(h, v).severity, r.severity) << int(r.strict);
    }
}

// A slide at a victim turned 45 degrees off the slider's line comes from
// direction class 2 rather than 0: each class takes 0.8 off the 10, so the
// long slide weighs 5 x 8.4 x 1.5 = 63 where from straight behind it is 75.
TEST_F(BodyContact, SlideFoulWeighsTheDirectionClass)
{
    mtRefereeRecord(0)->bytes[0] = 49;
    static const struct {
        uint16_t victimFacing;
        int32_t severity;
    } rows[] = {{0, 75}, {8192, 63}};
    for (const auto &r : rows) {
        PlayerObject *h, *v;
        slideFromBehind(&h, &v);
        v->facing = r.victimFacing;
        EXPECT_EQ(actJudgeFoul(h, v).severity, r.severity) << r.victimFacing;
    }
}

TEST_F(BodyContact, FoulTable)
{
    PlayerObject *h, *v;
    slideFromBehind(&h, &v);
    // Bytes 0 and 1 average 49.5: the referee leaves the severity as it is.
    mtRefereeRecord(0)->bytes[0] = 49;
    ActFoul f = actJudgeFoul(h, v);
    EXPECT_EQ(f.kind, 0);
    EXPECT_EQ(f.severity, 75);
    actRecordFoul(h, v, f.kind, f.severity);
    ASSERT_NE(matchState.pendingStop, FOUL_NONE);
    EXPECT_EQ(matchState.foulOffenderId, 13);
    EXPECT_EQ(matchState.foulVictimId, 2);
    EXPECT_EQ(matchState.foulRestart, 0);

    // A second foul while one is pending is neither judged nor recorded.
    int32_t pending = matchState.pendingStop;
    EXPECT_EQ(actJudgeFoul(h, v).severity, 0);
    actRecordFoul(actor(14), actor(3), 0, 40);
    EXPECT_EQ(matchState.foulOffenderId, 13);
    EXPECT_EQ(matchState.pendingStop, pending);

    // The slide of the last toucher within half a second is never a foul.
    matchState.pendingStop = FOUL_NONE;
    matchState.lastTouchers[0] = 13;
    matchState.touchCount = 10;
    EXPECT_EQ(actJudgeFoul(h, v).severity, 0);
    matchState.touchCount = 40;
    EXPECT_NE(actJudgeFoul(h, v).severity, 0);

    // Severity 3 in the hitter's own penalty area with a lenient referee
    // drops to nothing: no foul is recorded.
    // Below 5 it always drops by 10, from 5 on only when the referee's byte
    // 18 loses the draw.
    mtRefereeRecord(0)->bytes[18] = 99;
    for (int32_t sev : {3, 4, 5}) {
        matchState.pendingStop = FOUL_NONE;
        PlayerObject *victim = placeActor(13, -12000.0f, 0.0f, 0, 3000);
        actRecordFoul(actor(2), victim, 0, sev);
        EXPECT_EQ(matchState.pendingStop != FOUL_NONE, sev == 5) << sev;
    }
}

TEST_F(BodyContact, CardTable)
{
    // Every strictness byte at 50: warning from 34 points, caution at 49,
    // severity above 39 for the caution, sending-off at 99 above 69.
    // A severity at the caution's or sending-off's own limit holds the new
    // total one point short of the limit instead.
    const struct {
        int32_t before, severity, card, total;
    } cases[] = {{0, 5, 1, 5},    {10, 30, 2, 40},  {10, 45, 3, 55}, {30, 80, 4, 110}, {10, 30, 1, 40},
                 {30, 70, 4, 100}, {30, 69, 1, 98}, {10, 39, 1, 48}, {10, 40, 3, 50}};
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        const auto &c = cases[i];
        matchState.pendingStop = FOUL_NONE;
        // The last case: late in the match only a free kick.
        gameSettings.currentPeriod = i == 4 ? 2 : 0;
        PlayerObject *h = placeActor(13, 0.0f, 0.0f, 0, 3000), *v = placeActor(2, 100.0f, 0.0f, 0, 3000);
        MatchPlayerRecord *rec = mtPlayerRecordOf(h);
        ASSERT_NE(rec, nullptr);
        rec->foulTally = static_cast<uint16_t>(c.before);
        rec->cautions = 0;
        actRecordFoul(h, v, 0, c.severity);
        ASSERT_NE(matchState.pendingStop, FOUL_NONE) << i;
        EXPECT_EQ(matchState.foulKind, c.card) << i;
        EXPECT_EQ(rec->foulTallyPending, c.total) << i;
    }
}

// A standing tackle that meets the man in front of the ball is a charge:
// (10 - P) x 0.1 x 33.333332, a fifth of it unless a caller judges the
// contact and the victim is not to be spared; the strictest referee adds
// 30 %, the restart zone three quarters.
TEST_F(BodyContact, ChargeSeverityByTheJudgingFlag)
{
    const struct {
        uint8_t judging;
        int32_t severity;
    } rows[] = {{1, 75}, {0, 14}};
    for (const auto &r : rows) {
        matchState.pendingStop = FOUL_NONE;
        for (int b : {3, 4, 5})
            mtRefereeRecord(0)->bytes[b] = 99;
        matchState.foulZoneFlag[0] = matchState.foulZoneFlag[1] = 1;
        PlayerObject *v = placeActor(2, 0.0f, 0.0f, 0, 3000), *h = placeActor(13, -200.0f, 0.0f, 0, 5000);
        v->actState = ACT_ST_SHOOT;   // with the zone flag the victim is not spared
        h->actState = ACT_ST_CHALLENGE;
        matchState.lastTouchers[0] = 2;
        ballAt(2000.0f, 3000.0f);
        matchState.judgingContact = r.judging;
        ActFoul f = actJudgeFoul(h, v);
        EXPECT_EQ(f.kind, 0) << int(r.judging);
        EXPECT_EQ(f.severity, r.severity) << int(r.judging);
    }
    // The same charge from in front of a victim running the same way: they
    // run together unless the victim is more than 1279 faster.
    const struct {
        int32_t victimSpeed, severity;
    } together[] = {{6279, 0}, {6280, 14}};
    for (const auto &r : together) {
        matchState.pendingStop = FOUL_NONE;
        PlayerObject *v = placeActor(2, 0.0f, 0.0f, 0, r.victimSpeed), *h = placeActor(13, 200.0f, 0.0f, 0, 5000);
        v->actState = ACT_ST_SHOOT;
        h->actState = ACT_ST_CHALLENGE;
        matchState.lastTouchers[0] = 2;
        ballAt(2000.0f, 3000.0f);
        matchState.judgingContact = 1;
        EXPECT_EQ(actJudgeFoul(h, v).severity, r.severity) << r.victimSpeed;
    }
}

// The contact counts against the hitter at once when he comes along the
// victim's facing from farther off the ball than the victim; a hitter
// nearer the ball than the victim falls through to the contact point test,
// which a victim farther from the ball than the contact point fails.
TEST_F(BodyContact, SlideOnBallTestTheHitterFromBehindTheVictim)
{
    const struct {
        float hitterX;
        int32_t against;
    } rows[] = {{-200.0f, 1}, {50.0f, 0}};
    for (const auto &r : rows) {
        PlayerObject *v = placeActor(2, 0.0f, 0.0f, 0, 3000), *h = placeActor(13, r.hitterX, 0.0f, 0, 5000);
        ballAt(100.0f, 0.0f);
        matchState.contactPointX = 100.0f;
        matchState.contactPointZ = 0.0f;
        EXPECT_EQ(actSlideOnBallTest(v, h, 1), r.against) << r.hitterX;
    }
}

// The whistle waits one frame for a foul in the hitter's own area, a fifth
// of a second or so with the ball in the other area, a quarter to half a
// second elsewhere.
TEST_F(BodyContact, WhistleDelayByWhereTheBallAndHitterAre)
{
    const struct {
        float ballX, hitterX;
        int32_t lo, hi;
    } rows[] = {{-10000.0f, -10000.0f, 1, 1}, {10000.0f, 0.0f, 6, 15}, {0.0f, 0.0f, 15, 29}};
    for (const auto &r : rows) {
        PlayerObject *h = placeActor(2, r.hitterX, 0.0f, 0, 3000), *v = placeActor(13, 0.0f, 100.0f, 0, 3000);
        ballAt(r.ballX, 0.0f);
        int32_t lo = 1000, hi = -1;
        for (int i = 0; i < 400; i++) {
            int32_t d = actFoulWhistleDelay(h, v);
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
        EXPECT_EQ(lo, r.lo) << r.ballX;
        EXPECT_EQ(hi, r.hi) << r.ballX;
    }
}

TEST_F(BodyContact, KnockTable)
{
    PlayerObject *h = placeActor(13, -100.0f, 0.0f, 0, 6000), *v = placeActor(2, 0.0f, 0.0f, 0, 0);
    v->actState = ACT_ST_DRIBBLE;
    // A hitter whose motion does not play knocks nobody.
    h->motion->live = 0;
    actKnockByBody(h, v, 0);
    EXPECT_EQ(v->actState, 2);
    h->motion->live = 1;
    // A victim already reacting is not knocked again.
    for (uint8_t s : {16, 18, 20}) {
        v->actState = s;
        v->act.contactBy = 99;
        actKnockByBody(h, v, 0);
        EXPECT_EQ(v->act.contactBy, 99) << int(s);
    }
    // A contact without a hitter judged from its point: the random default.
    std::set<int> seen;
    for (int k = 0; k < 40; k++) {
        placeActor(2, 0.0f, 0.0f, 0, 0);
        v->actState = ACT_ST_KNOCKED;
        actRecordContact(v, 255, 0, 50.0f, 0.0f);
        v->act.contactFresh = ACT_CONTACT_FRESH;
        actChooseKnockReaction(v);
        seen.insert(v->motion->motionId);
    }
    EXPECT_EQ(seen, (std::set<int>{825, 826, 830}));
    // A victim playing 93 always reels with 821.
    placeActor(2, 0.0f, 0.0f, 0, 0, 93);
    actRecordContact(v, 255, 0, 50.0f, 0.0f);
    v->act.contactFresh = ACT_CONTACT_FRESH;
    actChooseKnockReaction(v);
    EXPECT_EQ(v->motion->motionId, 821);
    EXPECT_EQ(v->actSub, 10);
}

// The reaction to a hitter 400 away (no head-on bump) facing the standing
// victim: from the side (90 degrees off his facing) he turns away with 823
// (already in state 16, the ball-hit test leaves him alone, so not 834),
// its side by the hitter's; from in front, his heading reversed
// and the hitter's heading across: 821 when the facings differ by at least
// 112/256, else a random 826 or 845.
TEST_F(BodyContact, KnockReactionToAHitterByTheImpactsGeometry)
{
    struct Case {
        const char *what;
        float hx, hz;
        uint16_t hFacing, hHeading, vHeading;
        std::set<int> motions;
        uint16_t sub;
    } cases[] = {
        {"from the left", 0.0f, 400.0f, 0xc000, 0xc000, 0, {823}, 9},
        {"from the right", 0.0f, -400.0f, 0x4000, 0x4000, 0, {823}, 9},
        {"in front, facings 112 apart", 400.0f, 0.0f, 112 * 256 + 128, 0x4000, 0x8000, {821}, 10},
        {"in front, facings 111 apart", 400.0f, 0.0f, 111 * 256 + 128, 0x4000, 0x8000, {826, 845}, 6},
    };
    std::set<int> sideMirrors;
    for (const Case &c : cases) {
        PlayerObject *v = placeActor(2, 0.0f, 0.0f, 0, 0);
        v->heading = c.vHeading;
        PlayerObject *h = placeActor(13, c.hx, c.hz, c.hFacing, 0);
        h->heading = c.hHeading;
        v->actState = ACT_ST_KNOCKED;
        v->actSub = 0;
        actRecordContactFrom(v, h);
        actChooseKnockReaction(v);
        EXPECT_EQ(c.motions.count(v->motion->motionId), 1u) << c.what << ": motion " << v->motion->motionId;
        if (c.motions.size() == 1) {
            EXPECT_EQ(v->actSub, c.sub) << c.what;
        }
        if (c.sub == 9)
            sideMirrors.insert(v->motion->mirror);
    }
    EXPECT_EQ(sideMirrors.size(), 2u) << "the turn's side follows the hitter's";
}

// A runner knocked into the keep-running stumble (824) stumbles on at the
// capped running pace, whatever pace the clip he played before left behind:
// a burst above the cap carried over would send him on faster than any run.
TEST_F(BodyContact, KeepRunningStumbleRunsAtTheCappedPace)
{
    bool stumbled = false;
    for (int k = 0; k < 200 && !stumbled; k++) {
        PlayerObject *v = placeActor(10, 0.0f, 0.0f, 0, 6000);
        v->tiredness = 10;
        v->motionSpeed = 7549;
        v->actState = ACT_ST_KNOCKED;
        v->act.contactFresh = 0;
        actChooseKnockReaction(v);
        if (v->motion->motionId != MOT_ID_KNOCK_KEEP_RUNNING)
            continue;
        stumbled = true;
        EXPECT_EQ(v->actSub, 1);
        for (int f = 0; f < 3 && v->actState == ACT_ST_KNOCKED; f++) {
            actStateKnocked(v);
            EXPECT_EQ(v->speed, 6400 - 12 * 10) << "frame " << f;
        }
    }
    EXPECT_TRUE(stumbled) << "no draw gave the keep-running stumble";
}

// Past time 42 of the keep-running stumble the runner chases on (free run)
// while the ball 8 frames ahead (entry 7) lies within 1024 of him, and
// stumbles on otherwise.  The ball runs away 120 a frame, so entry 8 lies
// beyond 1024 whenever entry 7 lies within it.
TEST_F(BodyContact, KeepRunningStumbleChasesABallNearEightFramesAhead)
{
    for (float at7 : {1020.0f, 1030.0f}) {
        PlayerObject *v = placeActor(10, 0.0f, 0.0f, 0, 6000, MOT_ID_KNOCK_KEEP_RUNNING);
        motStart(v->motion.get(), MOT_ID_KNOCK_KEEP_RUNNING, 44.0f);
        v->tiredness = 10;
        v->actState = ACT_ST_KNOCKED;
        v->actSub = 1;
        ballPointAt(0.0f, 0.0f);
        ballObject.speed = 120 * 256;
        for (int i = 0; i < BALL_PRED_FRAMES; i++)
            ballObject.predX[i] = at7 + 120.0f * float(i - 7);
        actStateKnocked(v);
        EXPECT_EQ(v->actState, at7 < 1024.0f ? ACT_ST_FREE_RUN : ACT_ST_KNOCKED) << at7;
    }
}

TEST_F(BodyContact, TackleFalls)
{
    // A victim in 64 falls forward with 896 and nobody asks the referee.
    PlayerObject *h = placeActor(13, -100.0f, 0.0f, 0, 6000), *v = placeActor(2, 0.0f, 0.0f, 0, 4000, 64);
    matchState.ballOwnerId = 2;
    actTackleImpact(h, v, 0);
    EXPECT_EQ(v->actState, 20);
    EXPECT_EQ(v->actSub, 139);
    EXPECT_EQ(matchState.pendingStop, FOUL_NONE);
    // The hit is on record, unread.
    EXPECT_EQ(v->act.contactBy, 13);
    EXPECT_TRUE(actContactPending(v));

    // Kind 2 gives only the plain falls 831, 832 and 896.
    std::set<int> seen;
    for (int k = 0; k < 64; k++) {
        uint16_t hf = static_cast<uint16_t>(k * 4096), vf = static_cast<uint16_t>(k * 9000);
        h = placeActor(13, -100.0f, float(k % 5) * 40.0f, hf, 2000 + 200 * k);
        v = placeActor(2, 0.0f, 0.0f, vf, 300 * k);
        v->heading = static_cast<uint16_t>(vf + k * 3000);
        v->actState = ACT_ST_DRIBBLE;
        actTackleImpact(h, v, 2);
        seen.insert(v->motion->motionId);
    }
    for (int m : seen)
        EXPECT_TRUE(m == 831 || m == 832 || m == 896) << m;
}

TEST_F(BodyContact, KeeperHoldingTheBallLosesItWhenKnockedOrTackled)
{
    for (int tackled = 0; tackled < 2; tackled++) {
        PlayerObject *k = placeActor(1, -12000.0f, 0.0f, 0, 1000, 0), *h = placeActor(13, -12200.0f, 0.0f, 0, 6000);
        k->actState = ACT_ST_GK_READY;
        matchState.ballHolderId = 1;
        matchState.ballOwnerId = 1;
        matchState.keeperHoldsBall = 1;
        ballAt(-11980.0f, 0.0f);
        if (tackled)
            actTackleImpact(h, k, 2);
        else
            actKnockByBody(h, k, 2);
        ASSERT_EQ(k->actState, tackled ? 20 : 16);
        uint16_t facing = k->facing;
        mtActionStateRun(k);
        EXPECT_NE(matchState.ballHolderId, 1) << tackled;
        EXPECT_NE(matchState.ballOwnerId, 1) << tackled;
        EXPECT_GT(ballObject.speed, 0) << tackled;
        if (tackled) {
            // Spilled at 9216 (the kick's spin term is a quarter of it)
            // within 8192 of where he faces.
            EXPECT_EQ(ballObject.spin, 9216 / 4);
            EXPECT_LE(mtAngleDiff(ballObject.direction, facing), 8192);
        }
    }
}

// The tackled state's own steps, one frame each.  The stagger (17) turns
// the player by its turn step to the side its mirror gives and, sliding
// toward the boards, keeps 240/256 of its speed while they lie within 256
// ahead and stops dead within 48; the front fall (137) turns him the other
// way by its own rate and leaves the turn step alone.
TEST_F(BodyContact, TackledStateTurnsAndSlowsAtTheBoardsBySubState)
{
    objReset();
    ASSERT_EQ(objVenueInstallDefault(), SCN_OK);
    ballAt(0.0f, 6000.0f);
    struct Turn {
        uint16_t sub;
        uint8_t mirror;
        int32_t sign;   // the turn's direction by the rate
    } turns[] = {{17, 0, 1}, {17, 1, -1}, {137, 0, -1}, {137, 1, 1}};
    for (const Turn &r : turns) {
        SCOPED_TRACE(testing::Message() << "sub-state " << r.sub << " mirror " << int(r.mirror));
        PlayerObject *v = placeActor(5, 0.0f, 0.0f, 0x2000, 3000);
        v->actState = ACT_ST_DRIBBLE;
        if (r.sub == 17)
            actTackledStagger(v, r.mirror);
        else
            actTackledFromFront(v);
        v->motion->mirror = r.mirror;
        ASSERT_EQ(v->actSub, r.sub);
        v->turnStep = 1234;
        uint16_t before = v->facing;
        int32_t rate = actTurnPerFrame(v, r.sub == 17 ? 90 : 36);
        ASSERT_GT(rate, 0);
        mtActionStateRun(v);
        EXPECT_EQ(v->facing, static_cast<uint16_t>(before + r.sign * rate));
        EXPECT_EQ(v->turnStep, r.sub == 17 ? rate : 1234);
    }

    // The boards ahead along the heading (the end boards, +x, wide of the goal).
    auto staggerAt = [&](float x) {
        PlayerObject *v = placeActor(5, x, 4000.0f, 0, 3000);
        v->actState = ACT_ST_DRIBBLE;
        actTackledStagger(v, 0);
        return v;
    };
    float nearX = 13000.0f;
    while (!actBoardsAhead(staggerAt(nearX), 256))
        nearX += 1.0f;
    nearX += 100.0f;
    ASSERT_FALSE(actBoardsAhead(staggerAt(nearX), 48));
    float wallX = nearX + 200.0f;
    ASSERT_TRUE(actBoardsAhead(staggerAt(wallX), 48));
    PlayerObject *v = staggerAt(0.0f);
    mtActionStateRun(v);
    int32_t open = v->speed;
    ASSERT_GT(open, 256);
    v = staggerAt(nearX);
    mtActionStateRun(v);
    EXPECT_EQ(v->speed, open * 240 / 256);
    v = staggerAt(wallX);
    mtActionStateRun(v);
    EXPECT_EQ(v->speed, 0);
}

// The knock by kind: a standing victim (speed 0, so a small angle gives the
// plain knock, sub-state 0) facing 0, hit from beside him.  Kinds above 5
// are the angle itself: 96 and up spin him round (821), 56 to 95 turn him
// (823) by 6144 toward the side given by the hitter's side of his facing.
TEST_F(BodyContact, KnockByKindTable)
{
    struct Case {
        int32_t kind;
        uint16_t motion;
        uint16_t sub;
    } cases[] = {{5, MOT_ID_KNOCK_SPIN, 10},  {200, MOT_ID_KNOCK_SPIN, 10}, {96, MOT_ID_KNOCK_SPIN, 10},
                 {95, MOT_ID_KNOCK_TURN, 9},  {56, MOT_ID_KNOCK_TURN, 9},   {55, 19, 0},
                 {1, 19, 0}};
    for (const Case &c : cases) {
        std::set<int> mirrors;
        for (float z : {100.0f, -100.0f}) {
            SCOPED_TRACE(testing::Message() << "kind " << c.kind << " hitter at z " << z);
            PlayerObject *v = placeActor(2, 0.0f, 0.0f, 0, 0), *h = placeActor(13, 0.0f, z, 0, 3000);
            v->actState = ACT_ST_DRIBBLE;
            actKnockByKind(h, v, c.kind);
            EXPECT_EQ(v->actState, ACT_ST_KNOCKED);
            EXPECT_EQ(v->actSub, c.sub);
            EXPECT_EQ(v->motion->motionId, c.motion);
            EXPECT_EQ(v->ballTouchState, 3);
            if (c.motion == MOT_ID_KNOCK_TURN) {
                mirrors.insert(v->motion->mirror);
                EXPECT_EQ(v->facing, v->motion->mirror ? 6144 : 65536 - 6144);
            }
        }
        if (c.motion == MOT_ID_KNOCK_TURN) {
            EXPECT_EQ(mirrors.size(), 2u) << "kind " << c.kind << ": the turn's side follows the hitter's";
        }
    }
}

// A runner hit by a body check (no slide) from 130 degrees or more behind
// his body facing always falls forward with 896, and no foul is judged;
// just inside 130 degrees he may stagger (574) instead.
TEST_F(BodyContact, HitFromBehindFellsTheRunnerForwardWithoutAFoul)
{
    struct Case {
        float deg;
        bool always896;
    } cases[] = {{131.0f, true}, {140.0f, true}, {180.0f, true}, {-135.0f, true}, {125.0f, false}};
    for (const Case &c : cases) {
        std::set<int> seen;
        for (uint32_t seed = 1; seed <= 12; seed++) {
            mtRandomSeedSet(seed);
            matchState.pendingStop = FOUL_NONE;
            PlayerObject *v = placeActor(2, 0.0f, 0.0f, 0, 7000);
            v->actState = ACT_ST_DRIBBLE;
            float r = c.deg * 3.14159265f / 180.0f;
            PlayerObject *h = placeActor(13, 150.0f * std::cos(r), 150.0f * std::sin(r), 0, 6000);
            matchState.ballOwnerId = 2;
            actTackleImpact(h, v, 0);
            seen.insert(v->motion->motionId);
            if (c.always896) {
                EXPECT_EQ(v->actSub, 139) << c.deg << " seed " << seed;
                EXPECT_EQ(matchState.pendingStop, FOUL_NONE) << c.deg << " seed " << seed;
            }
        }
        if (c.always896)
            EXPECT_EQ(seen, std::set<int>{MOT_ID_TACKLED_FROM_BEHIND}) << c.deg;
        else
            EXPECT_TRUE(seen.count(574)) << c.deg;
    }
}

// A fast runner meeting a slide (619) head on falls with 881 started outright,
// no cross-fade, his motion speed 2560 lower; or, on the 1-in-3 draw, with
// 896 from behind.
TEST_F(BodyContact, FastRunnerMeetingASlideHeadOnFallsWithoutACrossFade)
{
    int headOn = 0;
    for (uint32_t seed = 1; seed <= 6; seed++) {
        mtRandomSeedSet(seed);
        PlayerObject *v = placeActor(2, 0.0f, 0.0f, 0, 7000);
        v->motionSpeed = 7000;
        v->actState = ACT_ST_DRIBBLE;
        PlayerObject *h = placeActor(13, 150.0f, 0.0f, 32768, 5000, MOT_ID_SLIDE_LONG);
        h->actState = ACT_ST_SLIDE;
        actTackleImpact(h, v, 0);
        if (v->motion->motionId != MOT_ID_FALL_HEAD_ON) {
            EXPECT_EQ(v->motion->motionId, MOT_ID_TACKLED_FROM_BEHIND) << seed;
            continue;
        }
        headOn++;
        EXPECT_EQ(v->actSub, 134) << seed;
        EXPECT_EQ(v->motion->fading, 0) << seed;
        EXPECT_EQ(v->motionSpeed, 7000 - 2560) << seed;
    }
    EXPECT_GT(headOn, 0);
}

// A slide (619) met from the side turns its victim through 882 or 883 by a
// whole turn per clip frame first, then scaled by the fall's rate and
// truncated again: at 50 Hz (rate 1.2) 883 from frame 4 turns 433 x 1.2 =
// 519 a frame, not 520.
TEST_F(BodyContact, SideFallFromASlideScalesAWholeTurnStepByTheRate)
{
    motInitTimeScale(1);
    std::set<int> seen;
    for (int k = 0; k < 16; k++) {
        mtRandomSeedSet(k + 1);
        PlayerObject *v = placeActor(2, 0.0f, 0.0f, 0, 6000);
        motStartAtPhase(v->motion.get(), MOT_LOCO_SPRINT, (k % 8) * 1500);
        v->actState = ACT_ST_DRIBBLE;
        PlayerObject *h = placeActor(13, 0.0f, (k & 1) ? 60.0f : -60.0f, 16384, 5000, MOT_ID_SLIDE_LONG);
        h->actState = ACT_ST_SLIDE;
        actTackleImpact(h, v, 0);
        uint16_t m = v->motion->motionId;
        if (m != MOT_ID_FALL_SIDE_LEFT && m != MOT_ID_FALL_SIDE_RIGHT)
            continue;
        SCOPED_TRACE(testing::Message() << "case " << k << " motion " << m << " from " << v->motion->time);
        int32_t den = static_cast<int32_t>(motFrameCount(MOT_ID_SLIDE_LONG)) - static_cast<int32_t>(v->motion->time) - 2;
        int32_t whole = static_cast<int32_t>((m == MOT_ID_FALL_SIDE_RIGHT ? 18204.44f : 16384.0f) / static_cast<float>(den));
        EXPECT_EQ(v->actSub, 138);
        EXPECT_EQ(v->turnStep, static_cast<int32_t>(static_cast<float>(whole) * v->motion->rate));
        seen.insert(m * 100 + static_cast<int>(v->motion->time));
    }
    motInitTimeScale(0);
    EXPECT_TRUE(seen.count(MOT_ID_FALL_SIDE_RIGHT * 100 + 4)) << "no 883 from frame 4";
}

// A runner brought down from the front (831) or the side (832) goes down
// at the speed he fell with, faded by the fall clip's own speed: he is at
// rest before the fall's clip ends and slides a few hundred units at most,
// never on at his running pace (a sprinter kept his 8448 and slid some 2000
// units along the ground).
TEST_F(BodyContact, FallsToTheGroundComeToRestWithinTheFall)
{
    for (int side = 0; side < 2; side++) {
        for (int32_t speed : {3000, 6400, 8448}) {
            SCOPED_TRACE(testing::Message() << (side ? "side" : "front") << " fall at " << speed);
            PlayerObject *v = placeActor(5, 0.0f, 0.0f, 0, speed);
            v->motionSpeed = speed;   // what the run left there
            v->actState = ACT_ST_DRIBBLE;
            ballPointAt(3000.0f, 3000.0f);
            if (side)
                actTackledFromSide(v);
            else
                actTackledFromFront(v);
            ASSERT_EQ(v->actState, 20);
            int32_t top = 0, frames = 0, moving = 0;   // the last frame he moved on
            while (v->actState == ACT_ST_TACKLED && frames < 600) {
                mtActionStateRun(v);
                top = std::max(top, v->speed);
                frames++;
                if (v->speed > 0)
                    moving = frames;
            }
            ASSERT_LT(frames, 600);
            EXPECT_LE(top, speed);
            EXPECT_LT(moving, frames - 10) << "still moving when the fall ended";
            EXPECT_LT(std::hypot(v->posX, v->posZ), 400.0f);
            // Getting up from the front fall, he stays where he lay.
            float lyingX = v->posX, lyingZ = v->posZ;
            for (int up = 0; v->actState == ACT_ST_DOWN && up < 600; up++)
                mtActionStateRun(v);
            EXPECT_LT(std::hypot(v->posX - lyingX, v->posZ - lyingZ), 64.0f) << "slid while getting up";
        }
    }
}

// Seeded knocks and tackles: every player leaves 16 and 20 within a few
// seconds of play (the reactions and falls all end).
TEST_F(BodyContact, KnocksAndFallsAlwaysEnd)
{
    for (uint32_t seed = 1; seed <= 500; seed++) {
        mtRandomSeedSet(seed);
        PlayerObject *h = placeActor(13, -120.0f, 0.0f, static_cast<uint16_t>(mtRandom(65536)), 2000 + mtRandom(6000),
                                seed % 3 ? 19 : 623);
        PlayerObject *v = placeActor(5, 0.0f, 0.0f, static_cast<uint16_t>(mtRandom(65536)), mtRandom(7000));
        v->heading = static_cast<uint16_t>(v->facing + mtRandomSigned(16384));
        v->actState = ACT_ST_DRIBBLE;
        matchState.pendingStop = FOUL_NONE;
        if (seed % 2)
            actKnockByBody(h, v, 0);
        else
            actTackleImpact(h, v, seed % 4 == 0 ? 2 : 0);
        int frames = 0;
        while ((v->actState == ACT_ST_KNOCKED || v->actState == ACT_ST_TACKLED) && frames < 600) {
            mtActionStateRun(v);
            frames++;
        }
        EXPECT_LT(frames, 600) << "seed " << seed << " state " << int(v->actState) << " sub " << v->actSub
                               << " motion " << v->motion->motionId;
    }
}

// A head-on bump is chosen from the contact record without reading its
// points.  The states a player passes through after it write their own
// scratch over those words, so once the bump plays the record must be
// spent: a later knock that records no contact (a ball in the face) then
// reacts as one without a hitter instead of aiming by garbage points.
TEST_F(BodyContact, HeadOnBumpNeedsCloseOpposedHeadingsAndPace)
{
    // The victim at the origin running along +x; the hitter ahead of him.
    struct Case {
        float hx;
        uint16_t hHeading, vFacing;
        int32_t vSpeed, want;
    } cases[] = {
        {100.0f, 0x8000, 0, 3840, 1},        {100.0f, 80 * 256, 0, 5000, 0}, {100.0f, 81 * 256, 0, 5000, 1},
        {256.0f, 0x8000, 0, 5000, 0},        {255.0f, 0x8000, 0, 5000, 1},   {100.0f, 0x8000, 0, 3839, 0},
        {100.0f, 0x8000, 33 * 256, 5000, 0}, {100.0f, 0x8000, 32 * 256, 5000, 1},
    };
    for (const Case &c : cases) {
        PlayerObject *v = placeActor(2, 0.0f, 0.0f, 0, c.vSpeed), *h = placeActor(13, c.hx, 0.0f, c.hHeading, 6000);
        v->tiredness = 0;
        v->facing = c.vFacing;
        EXPECT_EQ(actHeadOnBump(v, h), c.want) << c.hx << " " << c.hHeading << " " << c.vFacing << " " << c.vSpeed;
    }
}

TEST_F(BodyContact, HeadOnBumpSpendsItsContactRecord)
{
    PlayerObject *v = placeActor(2, 0.0f, 0.0f, 0, 5000), *h = placeActor(13, 100.0f, 0.0f, 0x8000, 6000);
    v->actState = ACT_ST_DRIBBLE;
    actKnockByBody(h, v, 2);
    ASSERT_EQ(v->motion->motionId, MOT_ID_HEAD_ON_BUMP);
    ASSERT_EQ(v->actSub, 32);
    actStateKnocked(v);
    EXPECT_EQ(actContactPending(v), 0);

    // Later, away from the hitter, other scratch in the point words (a
    // negative integer read as a float is not a number) and a knock entered
    // without a record.
    h->posX = 3000.0f;
    v->act.word3 = -4120;
    v->act.word4 = -4491;
    v->act.word5 = -4491;
    v->act.word6 = -4491;
    v->actState = ACT_ST_KNOCKED;
    v->actSub = 0;
    actStateKnocked(v);
    EXPECT_EQ(v->actState, ACT_ST_KNOCKED);
    const std::set<int> withoutHitter = {MOT_ID_KNOCK_KEEP_RUNNING, 825, MOT_ID_KNOCK_STUMBLE, MOT_ID_KNOCK_STAGGER};
    EXPECT_EQ(withoutHitter.count(v->motion->motionId), 1u) << v->motion->motionId;
}

TEST_F(BodyContact, RunningContacts)
{
    // A runner at 1023 bumps nobody; at 1024 the opponent in front at the
    // contact point is knocked.
    for (int32_t speed : {1023, 4000}) {
        PlayerObject *p = placeActor(2, 0.0f, 0.0f, 0, speed), *o = placeActor(13, 60.0f, 0.0f, 0x8000, 0);
        o->actState = ACT_ST_RUN_TO_TARGET;
        matchState.contactPointX = 60.0f;
        matchState.contactPointZ = 0.0f;
        for (int id = 14; id < MOT_ACTOR_COUNT; id++)
            actor(id)->posX = 8000.0f;
        for (int id = 3; id <= MOT_SIDE0_LAST; id++)
            actor(id)->posX = -8000.0f;
        actBodyContactCheck(p);
        EXPECT_EQ(o->actState, speed == 1023 ? 7 : 16) << speed;
    }
}

// The runner bumps the team-mate 3 standing on the contact point ahead;
// knocking him records the contact, which moves the shared contact point to
// the runner's legs, so the opponent 13 beside the old point is out of reach
// of the new one.  With the runner himself nearest of his side the opponent
// is knocked.
TEST_F(BodyContact, TheOpponentIsMeasuredToTheContactPointTheMatesKnockLeft)
{
    static uint8_t ownNearest;
    MtTeamAiService ai = {};
    ai.nearestTwoToPoint = [](int32_t side, float, float, int32_t) {
        matchState.sideChasers[side][0] = side == 0 ? ownNearest : 13;
        matchState.sideChasers[side][1] = 255;
    };
    mtTeamAiServiceSet(&ai);
    for (uint8_t nearest : {3, 2}) {
        SCOPED_TRACE(testing::Message() << "own side's nearest " << int(nearest));
        ownNearest = nearest;
        PlayerObject *p = placeActor(2, 0.0f, 0.0f, 0, 4000);
        PlayerObject *t = placeActor(3, 200.0f, 0.0f, 0x8000, 0);
        PlayerObject *o = placeActor(13, 200.0f, 60.0f, 0x8000, 0);
        p->actState = t->actState = o->actState = ACT_ST_RUN_TO_TARGET;
        matchState.contactPointX = 200.0f;
        matchState.contactPointZ = 0.0f;
        actBodyContactCheck(p);
        EXPECT_EQ(t->actState, nearest == 3 ? ACT_ST_KNOCKED : ACT_ST_RUN_TO_TARGET);
        EXPECT_EQ(o->actState, nearest == 3 ? ACT_ST_RUN_TO_TARGET : ACT_ST_KNOCKED);
    }
    mtTeamAiServiceSet(nullptr);
}

// A fast opponent the runner bumps checks him back (state 20), unless he
// plays a shoulder motion 928-931 up to its recover clip time: the record
// byte 10 is clip time 20, so at 21 he is open again (twice the clip time
// would guard him to 40).  Without a recover byte the shoulder always
// guards; a plain run never does.
TEST_F(BodyContact, ShoulderGuardsAgainstTheCheckBackUpToItsRecoverTime)
{
    struct Row {
        uint16_t motion;
        uint8_t  recoverAt;
        float    time;
        bool     checkedBack;
    } rows[] = {{929, 10, 20.0f, false}, {929, 10, 21.0f, true}, {931, 10, 30.0f, true},
                {928, 0, 30.0f, false},  {911, 10, 30.0f, false}, {19, 10, 20.0f, true}};
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "motion " << r.motion << " time " << r.time);
        PlayerObject *p = placeActor(2, 0.0f, 0.0f, 0, 4000, r.motion);
        PlayerObject *o = placeActor(13, 60.0f, 0.0f, 0x8000, 5000);
        p->actState = o->actState = ACT_ST_RUN_TO_TARGET;
        p->tiredness = 0;
        p->motion->record.recoverAt = r.recoverAt;
        p->motion->time = r.time;
        matchState.contactPointX = 60.0f;
        matchState.contactPointZ = 0.0f;
        for (int id = 14; id < MOT_ACTOR_COUNT; id++)
            actor(id)->posX = 8000.0f;
        for (int id = 3; id <= MOT_SIDE0_LAST; id++)
            actor(id)->posX = -8000.0f;
        actBodyContactCheck(p);
        EXPECT_EQ(o->actState, 16);
        EXPECT_EQ(p->actState == ACT_ST_TACKLED, r.checkedBack) << int(p->actState);
    }
}

TEST_F(BodyContact, DuelsAndEvasion)
{
    // 2 runs at the ball beside the opposing chaser 13.
    matchState.padFocusId[1][0] = 13;
    matchState.padFocusId[0][0] = 2;
    PlayerObject *p = placeActor(2, 0.0f, 0.0f, 0, 6000), *h = placeActor(13, 100.0f, 200.0f, 0, 6000);
    ballAt(3000.0f, 0.0f);
    for (int k = 0; k < 8; k++)
        ballObject.predX[k] = 3000.0f;
    // No duel beyond 512 or while a keeper holds the ball.
    h->posZ = 520.0f;
    EXPECT_EQ(actShoulderDuelStep(p, 0, 8000), 0);
    EXPECT_EQ(p->motion->motionId, 19);
    h->posZ = 200.0f;
    matchState.keeperHoldsBall = 1;
    EXPECT_EQ(actShoulderDuelStep(p, 0, 8000), 0);
    EXPECT_EQ(p->motion->motionId, 19);
    matchState.keeperHoldsBall = 0;

    // Equal strength: the push costs no speed and one point of resistance.
    h->posZ = 150.0f;
    p->bodyStrength = h->bodyStrength = 60;
    h->getUpSkill = 10;
    actShoulderPush(p);
    EXPECT_EQ(p->speed, 6000);
    EXPECT_EQ(h->getUpSkill, 9);
    // The stronger pusher loses half the difference, the other a quarter of
    // it in resistance.
    p->bodyStrength = 80;
    actShoulderPush(p);
    EXPECT_EQ(p->speed, 5990);
    EXPECT_EQ(h->getUpSkill, 4);
    // The push reaches 208 units and no farther.
    h->posX = 0.0f;
    for (float z : {208.0f, 209.0f}) {
        h->posZ = z;
        h->getUpSkill = 10;
        actShoulderPush(p);
        EXPECT_EQ(h->getUpSkill, z == 208.0f ? 5 : 10) << z;
    }

    // The ball owner runs straight away from the chaser.
    matchState.ballOwnerId = 2;
    EXPECT_EQ(actEvadeAngle(p, 1234, 1000u * 1000u), mtAngleTo(h->posX, h->posZ, p->posX, p->posZ) & 0xffff);
    EXPECT_EQ(actEvadeAngle(p, 1234, 100u * 100u), 1234);
}

// A runner beside the opposing chaser barges him only while their squared
// distance is below R x R, R = the heading difference + the speed difference
// / 256 + 272: level runners 271 apart barge (motion 44, his own side last on
// the ball so no fall is drawn), 272 apart nothing starts.  He must also be
// heading for the ball 8 frames ahead (path entry 7; the chaser, standing
// beside him, is not ahead): with only that entry in front he barges, with
// only entry 8 in front he does not.
TEST_F(BodyContact, ABargeStartsOnlyWithinItsReach)
{
    matchState.padFocusId[1][0] = 13;
    matchState.padFocusId[0][0] = 2;
    const struct {
        float z;
        int   inFront;   // the one path entry ahead of him, -1: the whole path
        bool  barge;
    } rows[] = {{271.0f, -1, true}, {272.0f, -1, false}, {271.0f, 7, true}, {271.0f, 8, false}};
    for (const auto &r : rows) {
        float z = r.z;
        SCOPED_TRACE(testing::Message() << "the chaser " << z << " beside, entry " << r.inFront << " in front");
        PlayerObject *p = placeActor(2, 0.0f, 0.0f, 0, 6000);
        placeActor(13, 0.0f, z, 0, 6000);
        matchState.sideDefending[p->team & 1] = 0;
        ballPointAt(3000.0f, 0.0f);
        if (r.inFront >= 0) {
            for (int i = 0; i < BALL_PRED_FRAMES; i++)
                ballObject.predZ[i] = i == r.inFront ? 0.0f : -20000.0f;
        }
        bool barge = r.barge;
        EXPECT_EQ(actShoulderDuelStep(p, 0, 8000), barge ? 1 : 0);
        EXPECT_EQ(p->motion->motionId, barge ? MOT_ID_BARGE_RUN : 19);
    }
}

// The runner bumps the team-mate nearest to him, and the opponent in front,
// only while they stand less than 128 units from the contact point (the
// distance truncated): 127.9 reaches, 128 does not.
TEST_F(BodyContact, RunningBumpsReachBelow128FromTheContactPoint)
{
    static uint8_t ownNearest;
    MtTeamAiService ai = {};
    ai.nearestTwoToPoint = [](int32_t side, float, float, int32_t) {
        matchState.sideChasers[side][0] = side == 0 ? ownNearest : 13;
        matchState.sideChasers[side][1] = 255;
    };
    mtTeamAiServiceSet(&ai);
    const struct {
        bool mate;
        float off;
        bool knocked;
    } rows[] = {{true, 127.9f, true}, {true, 128.0f, false}, {false, 127.9f, true}, {false, 128.0f, false}};
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << (r.mate ? "team-mate " : "opponent ") << r.off << " off the point");
        ownNearest = r.mate ? 3 : 2;
        PlayerObject *p = placeActor(2, 0.0f, 0.0f, 0, 4000);
        PlayerObject *t = placeActor(3, r.mate ? 200.0f : -3000.0f, r.mate ? r.off : 0.0f, 0x8000, 0);
        PlayerObject *o = placeActor(13, r.mate ? -3000.0f : 200.0f, r.mate ? 0.0f : r.off, 0x8000, 0);
        p->actState = t->actState = o->actState = ACT_ST_RUN_TO_TARGET;
        matchState.contactPointX = 200.0f;
        matchState.contactPointZ = 0.0f;
        actBodyContactCheck(p);
        EXPECT_EQ((r.mate ? t : o)->actState, r.knocked ? ACT_ST_KNOCKED : ACT_ST_RUN_TO_TARGET);
    }
    mtTeamAiServiceSet(nullptr);
}


TEST_F(BodyContact, TackleThatMeetsTheBallAsksNoFoul)
{
    // 13 tackles with 618 past its timing window; the opponent 2 in front.
    PlayerObject *t = placeActor(13, 0.0f, 0.0f, 0, 5000, 618), *o = placeActor(2, 90.0f, 0.0f, 0, 3000);
    o->actState = ACT_ST_DRIBBLE;
    t->actState = ACT_ST_SLIDE;
    t->motion->time = 20.0f;
    for (int id = 3; id <= MOT_SIDE0_LAST; id++)
        actor(id)->posX = 8000.0f;
    matchState.sideChasers[0][0] = 2;
    // The ball within 128 units of the tackle's contact point: he played it.
    mtMotionContactPoint(t, MOT_ID_SLIDE_ACROSS, 20, t->facing, t->motion->mirror);
    ballAt(matchState.contactPointX + 127.0f, matchState.contactPointZ);
    matchState.ballOwnerId = 2;
    actTackleContactCheck(t);
    EXPECT_EQ(o->actState, 16);
    EXPECT_EQ(matchState.pendingStop, FOUL_NONE);
}

// A long slide past its timing window, the ball 300 behind the tackler: the
// tackle met the man when the opponent stands within 128 units of its
// contact point, measured at whole units.  The ball was touched (kind 4), so
// the referee sees no foul of his own and only the met man gives one.  The
// contact point lies half a unit past a whole unit: 127.75 units out is 128
// whole units off it, 127.25 units out is 127.
TEST_F(BodyContact, TackleMeetsTheManWithinWholeUnitsOfItsContactPoint)
{
    struct Row {
        float off;   // the opponent's distance out from the contact point
        bool  foul;
    } rows[] = {{127.25f, true}, {127.75f, false}};
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "off " << r.off);
        matchState.pendingStop = FOUL_NONE;
        PlayerObject *t = placeActor(13, 1000.0f, 0.0f, 0, 5000, MOT_ID_SLIDE_LONG);
        t->actState = ACT_ST_SLIDE;
        t->motion->time = 20.0f;
        mtMotionContactPoint(t, MOT_ID_SLIDE_LONG, 20, t->facing, t->motion->mirror);
        float frac = matchState.contactPointX - std::floor(matchState.contactPointX);
        t->posX += 0.5f - frac;
        mtMotionContactPoint(t, MOT_ID_SLIDE_LONG, 20, t->facing, t->motion->mirror);
        float cx = matchState.contactPointX, cz = matchState.contactPointZ;
        PlayerObject *o = placeActor(2, cx - r.off, cz, 0, 3000);
        o->actState = ACT_ST_DRIBBLE;
        for (int id = 3; id <= MOT_SIDE0_LAST; id++)
            actor(id)->posX = 8000.0f;
        matchState.sideChasers[0][0] = 2;
        ballAt(t->posX - 300.0f, 0.0f);
        ballObject.contactKind = 4;
        actTackleContactCheck(t);
        EXPECT_EQ(o->actState, ACT_ST_KNOCKED);
        EXPECT_EQ(matchState.pendingStop != FOUL_NONE, r.foul);
    }
}

// A standing tackle (617) far from the ball met the man; the ball was
// touched (kind 4), so the referee sees no foul of his own and the met man
// gives one, unless the tackler stands in the opponents' penalty area or
// the opponent stands more than 48/256 off his facing (he is still knocked).
TEST_F(BodyContact, StandingTackleFoulNeedsTheManInFrontAndOutsideTheArea)
{
    static int32_t inArea;
    const MtCpuAiService saved = mtCpuAi;
    MtCpuAiService cpu = mtCpuAi;
    cpu.inPenaltyAreaOf = [](const PlayerObject *, int32_t) { return inArea; };
    mtCpuAiServiceSet(&cpu);
    struct Row {
        int32_t steps;   // the opponent off the tackler's facing, 1/256 of a turn
        int32_t area;
        bool    foul;
    } rows[] = {{0, 0, true}, {0, 1, false}, {48, 0, true}, {49, 0, false}};
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << r.steps << "/256, in the area " << r.area);
        inArea = r.area;
        matchState.pendingStop = FOUL_NONE;
        PlayerObject *t = placeActor(13, 0.0f, 0.0f, 0, 5000, 617);
        t->actState = ACT_ST_CHALLENGE;
        t->motion->time = 20.0f;
        float a = float(r.steps * 256 + 100) * 6.2831853f / 65536.0f;
        PlayerObject *o = placeActor(2, 150.0f * std::cos(a), 150.0f * std::sin(a), 0, 3000);
        o->actState = ACT_ST_DRIBBLE;
        for (int id = 3; id <= MOT_SIDE0_LAST; id++)
            actor(id)->posX = 8000.0f;
        matchState.sideChasers[0][0] = 2;
        ballAt(-2000.0f, 0.0f);
        ballObject.contactKind = 4;
        actTackleContactCheck(t);
        EXPECT_EQ(o->actState, ACT_ST_KNOCKED);
        EXPECT_EQ(matchState.pendingStop != FOUL_NONE, r.foul);
    }
    mtCpuAiServiceSet(&saved);
}

TEST_F(BodyContact, FoulJudgedByTheStateBeforeThisFramesContact)
{
    // 13 runs fast into the back of 2, who is dribbling: a body-contact foul.
    // An entry that puts 2 into a knock or a fall first notes his state, so
    // the judge still sees the dribble; a state noted on an earlier frame,
    // or a victim already down, is not.
    const struct {
        uint8_t before;
        int32_t frameLater;
        bool foul;
    } cases[] = {{2, 0, true}, {16, 0, false}, {20, 0, false}, {2, 1, false}};
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        PlayerObject *v = placeActor(2, 0.0f, 0.0f, 0, 3000), *h = placeActor(13, -200.0f, 0.0f, 0, 7000);
        ballAt(2000.0f, 3000.0f);
        v->actState = cases[i].before;
        v->actSub = 0;
        h->actState = ACT_ST_FREE_RUN;
        matchState.contactVictimId = 0;
        actNoteContactVictim(v);
        gameSettings.matchFrame += static_cast<uint32_t>(cases[i].frameLater);
        v->actState = ACT_ST_KNOCKED;
        EXPECT_EQ(actJudgeFoul(h, v).severity != 0, cases[i].foul) << i;
    }
}

TEST_F(BodyContact, KnockFoulCheckDelaysOnlyARecordedFoul)
{
    // 13 owns the ball and knocks 2: the check passes severity 1.  Inside
    // 13's own penalty area it drops to nothing and nothing is pending; in
    // midfield it is recorded and its whistle waits a third of a second more.
    const int32_t fr = gameSettings.frameRate;
    const struct {
        float x;
        bool recorded;
    } cases[] = {{12000.0f, false}, {0.0f, true}};
    for (const auto &c : cases) {
        matchState.pendingStop = FOUL_NONE;
        PlayerObject *v = placeActor(2, c.x, 0.0f, 0, 3000), *h = placeActor(13, c.x + 100.0f, 0.0f, 0x8000, 3000);
        v->actState = ACT_ST_KNOCKED;
        matchState.ballOwnerId = 13;
        actKnockFoulCheck(v, h);
        if (!c.recorded) {
            EXPECT_EQ(matchState.pendingStop, FOUL_NONE);
        } else {
            ASSERT_NE(matchState.pendingStop, FOUL_NONE);
            EXPECT_GE(matchState.pendingStop, fr / 4 + fr / 3);
        }
    }
}

// A player running fast straight at a post steps around it (16.63 with
// motion 182); the ball owner, a slow runner and one whose heading lies
// more than 40/256 off his facing do not.
TEST_F(BodyContact, PostStepAround)
{
    struct Case {
        bool owner;
        int32_t speed;
        int32_t headingOff;   // heading minus facing, Angle16
        bool steps;
    };
    const Case cases[] = {{false, 6000, 0, true},
                          {true, 6000, 0, false},
                          {false, 3000, 0, false},
                          {false, 6000, 40 * 256, true},
                          {false, 6000, 41 * 256, false}};
    for (const Case &c : cases) {
        PlayerObject *p = placeActor(3, 13250.0f, 930.0f, 0, c.speed, 2);
        p->actState = ACT_ST_FREE_RUN;
        p->facing = static_cast<uint16_t>(mtAngleTo(p->posX, p->posZ, 13441.0f, 951.0f));
        p->heading = static_cast<uint16_t>(p->facing + c.headingOff);
        p->velX = 25.0f * static_cast<float>(mtCosMul(p->facing, 1024)) / 1024.0f;
        p->velZ = 25.0f * static_cast<float>(mtSinMul(p->facing, 1024)) / 1024.0f;
        matchState.ballOwnerId = c.owner ? 3 : 0;
        EXPECT_EQ(actPostAvoidCheck(p), c.steps ? 1 : 0) << c.owner << " " << c.speed << " " << c.headingOff;
        if (c.steps) {
            EXPECT_EQ(p->actState, 16);
            EXPECT_EQ(p->actSub, 63);
            EXPECT_EQ(p->motion->motionId, 182);
        }
    }
}

// The knock reactions read their clip's window and key bytes as clip time
// once (twice the byte), each checked just before and after it on a clip
// whose bytes are set to 10 (clip time 20): the flight's lift ends at the
// airborne part's end (sub-state 16), the post step-around starts its turn
// after the contact (63), the stagger goes for a ball an opponent owns after
// the committed part (4), and the recovery test releases a player to a
// loose ball from the committed part's end (9, and 6 after its own ball
// play).  Twice the clip time would hold all of them back at 24.
TEST_F(BodyContact, KnockReactionsReadTheirClipTimesOnce)
{
    enum Watch { LIFT, TURN, LEAVES };
    struct Row {
        uint16_t sub, motion;
        Watch    watch;
        float    time;   // the clip time after the step
        bool     past;   // the reaction has passed its window or key
    } rows[] = {{16, 833, LIFT, 18.0f, false},  {16, 833, LIFT, 24.0f, true},  {63, 182, TURN, 18.0f, false},
                {63, 182, TURN, 24.0f, true},   {4, 830, LEAVES, 18.0f, false}, {4, 830, LEAVES, 24.0f, true},
                {9, 830, LEAVES, 18.0f, false}, {9, 830, LEAVES, 24.0f, true},  {6, 825, LEAVES, 18.0f, false},
                {6, 825, LEAVES, 24.0f, true}};
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "sub " << r.sub << " time " << r.time);
        PlayerObject *v = placeActor(5, 0.0f, 0.0f, 0, 2000, r.motion);
        PlayerObject *o = placeActor(16, 3000.0f, 0.0f, 0x8000, 0);
        o->actState = ACT_ST_FREE_RUN;
        MotionInstance *m = v->motion.get();
        m->record.syncEnd = 10;
        m->record.keyFrame = 10;
        m->record.recoverAt = 10;
        m->rate = 1.0f;
        m->time = r.time - 1.0f;
        v->padSlot = 0;
        v->cpuCapable = 0;
        v->outfield = 3;
        v->actState = ACT_ST_KNOCKED;
        v->actSub = r.sub;
        v->posY = 50.0f;
        v->velY = 5.0f;
        v->turnStep = 0;
        // A loose ball ahead, or (the stagger) one the opponent owns.
        ballPointAt(600.0f, 0.0f);
        ballObject.direction = 0;
        v->ballAngle = 0;
        matchState.touchCount = 200;
        matchState.ballOwnerId = r.sub == 4 ? 16 : 0;
        matchState.lastTouchers[0] = 16;
        matchState.padFocusId[0][0] = 5;   // his side's nearest
        matchState.padFocusId[1][0] = 16;  // the opposing chaser, far off
        actStateKnocked(v);
        switch (r.watch) {
        case LIFT: EXPECT_EQ(v->posY == 0.0f, r.past) << v->posY; break;
        case TURN: EXPECT_EQ(v->turnStep != 0, r.past); break;
        case LEAVES: EXPECT_EQ(v->actState != ACT_ST_KNOCKED, r.past) << int(v->actState) << " " << v->actSub; break;
        }
    }
}

// "Within 1024" of the ball is strictly nearer: the keep-running stumble
// chases the ball from a 1023-unit point 8 frames ahead but not from one
// exactly 1024 away, and the stumbling last toucher turns toward a ball
// only nearer than 1024.
TEST_F(BodyContact, KnockedPlayerReachesForABallOnlyWithin1024)
{
    struct Row {
        uint16_t sub, motion;
        float    time;     // clip time before the step
        float    ahead;    // the ball's distance along his facing
        bool     acts;     // he chases (sub-state 1) or turns (6)
    } rows[] = {{1, MOT_ID_KNOCK_KEEP_RUNNING, 44.0f, 1023.0f, true},
                {1, MOT_ID_KNOCK_KEEP_RUNNING, 44.0f, 1024.0f, false},
                {6, 825, 10.0f, 1023.0f, true},
                {6, 825, 10.0f, 1024.0f, false}};
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "sub " << r.sub << " ball at " << r.ahead);
        PlayerObject *v = placeActor(5, 0.0f, 0.0f, 0, 2000, r.motion);
        MotionInstance *m = v->motion.get();
        m->record.recoverAt = 100;
        m->time = r.time;
        v->actState = ACT_ST_KNOCKED;
        v->actSub = r.sub;
        ballPointAt(r.ahead, 0.0f);
        v->ballDistSq = static_cast<uint32_t>(r.ahead * r.ahead);
        v->ballAngle = 0x2000;
        matchState.lastTouchers[0] = 5;
        matchState.ballOwnerId = 0;
        actStateKnocked(v);
        if (r.sub == 1)
            EXPECT_EQ(v->actState == ACT_ST_FREE_RUN, r.acts) << int(v->actState);
        else
            EXPECT_EQ(v->facing == 512, r.acts) << v->facing;
    }
}

// The reactions as their motions end, with a get-up value below 10 (no
// random share): the short and the long lie-down wait, the skid's last
// toucher back on his feet at once, and the returns to the run and to the
// AI target.
TEST_F(BodyContact, KnockReactionsEndInTheirWaitOrState)
{
    struct Row {
        uint16_t sub;
        bool     lastToucher;
        uint8_t  state;
        uint16_t stateSub;
        int      wait;   // -1: not checked
    } rows[] = {{48, false, ACT_ST_SETTLE, 2, 12},      {33, false, ACT_ST_SETTLE, 2, 12},
                {9, false, ACT_ST_SETTLE, 2, 24},       {3, false, ACT_ST_SETTLE, 2, 24},
                {3, true, ACT_ST_STAND, 0, -1},         {49, false, ACT_ST_FREE_RUN, 0, -1},
                {128, false, ACT_ST_RUN_TO_TARGET, 0, -1}};
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "sub " << r.sub << (r.lastToucher ? " last toucher" : ""));
        PlayerObject *v = placeActor(5, 0.0f, 0.0f, 0, 2000, 823);
        v->getUpSkill = 9;
        v->waitFrames = 0;
        v->actState = ACT_ST_KNOCKED;
        v->actSub = r.sub;
        v->motion->frameNo = MOT_FRAME_ENDED;
        matchState.lastTouchers[0] = r.lastToucher ? 5 : 16;
        actStateKnocked(v);
        EXPECT_EQ(v->actState, r.state);
        EXPECT_EQ(v->actSub, r.stateSub);
        if (r.wait >= 0) {
            EXPECT_EQ(v->waitFrames, r.wait);
        }
    }
}

// A dribbler knocked while his touch runs: the touch's push (negative for
// the close touch 68) written after the contact leaves the record whole,
// so the knock reaction reads the hitter's second leg point, not a NaN.
TEST_F(BodyContact, ADribbleTouchPushLeavesAFreshContactRecordWhole)
{
    PlayerObject *v = placeActor(2, 0.0f, 0.0f, 0, 0);
    placeActor(13, -200.0f, 0.0f, 0, 5000, 642);
    actRecordContact(v, 13, 642, 0.0f, 0.0f);
    const float x2 = v->act.contactX2, z2 = v->act.contactZ2;
    dtn::Go g{};
    g.m = 68;
    g.t0 = 0.0f;
    g.n = 8;
    g.mirror = 0;
    g.sub = 8;
    g.push = -1024;
    dtn::startTouch(v, g);
    EXPECT_EQ(v->motion->motionId, 68);
    EXPECT_EQ(v->act.contactX2, x2);
    EXPECT_EQ(v->act.contactZ2, z2);
    EXPECT_TRUE(std::isfinite(v->act.contactX2));
    EXPECT_EQ(actContactPending(v), 1);
}

// A slide's leading leg reaches twice the slider's velocity further only
// up to its contact time, twice its key byte (20 here).
TEST_F(BodyContact, SlidersLeadingLegReachesFurtherOnlyUpToTheContact)
{
    for (float time : {16.0f, 20.0f, 24.0f, 36.0f}) {
        PlayerObject *v = placeActor(2, 0.0f, 0.0f, 0, 0);
        PlayerObject *h = placeActor(13, -200.0f, 0.0f, 0, 5000, 619);
        h->actState = ACT_ST_SLIDE;
        h->velX = 20.0f;
        h->velZ = 0.0f;
        MotionInstance *m = h->motion.get();
        m->record.keyFrame = 10;
        m->time = time;
        const uint8_t kind = m->record.kindFlags;
        ASSERT_EQ(kind >> 1, MOT_KIND_SLIDE);
        actRecordContact(v, 13, 619, 0.0f, 0.0f);
        float slide = v->act.contactX1;
        m->record.kindFlags = static_cast<uint8_t>(kind & 1);   // the same pose, not a slide
        actRecordContact(v, 13, 619, 0.0f, 0.0f);
        float other = v->act.contactX1;
        m->record.kindFlags = kind;
        // The leading bone (7, not mirrored) one frame on, kept in whole
        // units; the slide's two frames more only up to the contact.
        mtPlayerBonePosition(h, 7);
        float lead = matchState.contactPointX + h->velX;
        EXPECT_EQ(other, std::trunc(lead)) << "time " << time;
        EXPECT_EQ(slide, std::trunc(time <= 20.0f ? lead + 40.0f : lead)) << "time " << time;
        for (float w : {v->act.contactZ1, v->act.contactX2, v->act.contactZ2})
            EXPECT_EQ(w, std::trunc(w)) << "time " << time;
        h->velX = 0.0f;
    }
}

// In a set-piece situation a ball about to enter the goal the player
// attacks charges him with a foul (kind 1 at his place); not in other
// situations, nor for the ball's owner, nor for its last toucher once the
// touch counter passed 31 (the age of the newest touch-history entry does
// not decide it).
TEST_F(BodyContact, GoalBoundFoulCheck)
{
    struct Case {
        uint8_t code;
        bool owner, last;
        int16_t count;
        uint32_t age;
        int32_t want;
    };
    const Case cases[] = {{15, false, false, 0, 0, 1}, {18, false, false, 0, 0, 0}, {12, false, false, 0, 0, 0},
                          {15, true, false, 0, 0, 0},  {15, false, true, 32, 3, 0},  {15, false, true, 31, 40, 1}};
    for (const Case &c : cases) {
        matchState.pendingStop = FOUL_NONE;
        PlayerObject *p = placeActor(3, 8000.0f, 3000.0f, 0, 0);
        placeActor(14, 7000.0f, 3000.0f, 0x8000, 0);
        matchState.padFocusId[1][0] = 14;
        matchState.kickOrigin = c.code;
        matchState.ballOwnerId = c.owner ? 3 : 0;
        matchState.lastTouchers[0] = c.last ? 3 : 7;
        matchState.touchCount = c.count;
        matchState.touchFrames[0] = c.age;
        ballTestPlace(12600.0f, 0.0f, -200.0f);
        ballObject.state = BALL_FLIGHT;
        ballObject.speed = 16000;
        ballObject.direction = 0;
        ballObject.contactKind = 4;
        EXPECT_EQ(actGoalBoundFoulCheck(p), c.want)
            << int(c.code) << " " << c.owner << " " << c.last << " " << c.count << " " << c.age;
        EXPECT_EQ(matchState.pendingStop != FOUL_NONE, c.want == 1) << int(c.code);
    }
}

// The on-the-ball flag is kept per team: after the ends swap a side-0
// player of team 1 reads team 1's flag (the button choice leaves his own
// team's ball alone).
TEST_F(BodyContact, TeamOnBallFlagIsReadByTeamAfterTheEndsSwap)
{
    PlayerObject *p = placeActor(10, 0.0f, 0.0f, 0, 0);
    PlayerObject *mate = placeActor(15, 300.0f, 0.0f, 0, 0);
    ASSERT_EQ(p->side, 0);
    p->team = mate->team = 1;
    matchState.ballOwnerId = mate->id;
    matchState.sideDefending[1] = 0;
    matchState.sideDefending[0] = 1;
    EXPECT_EQ(actBallCloseForButtons(p, 1000u), 0);
    matchState.sideDefending[1] = 1;
    matchState.sideDefending[0] = 0;
    EXPECT_EQ(actBallCloseForButtons(p, 1000u), 1);
}

// A one-touch striker (state 33) whose body the ball hits before his
// strike deflects it; a deflection toward the goal he attacks in a set-piece
// situation is charged to him by the goal-bound check.  A referee biased
// against his team lets the check look at a player in that penalty area.
TEST_F(BodyContact, OneTouchStrikersBodyDeflectionIsCheckedForTheGoal)
{
    const struct {
        uint8_t situation;
        bool    charged;
    } rows[] = {{15, true}, {12, false}};
    for (const auto &r : rows) {
        matchState.pendingStop = FOUL_NONE;
        mtRefereeRecord(0)->bytes[7] = 99;
        matchSetup.refereeBiasOn = 1;
        matchState.refereeBias = 100;
        uint16_t d = 0xa200;   // the ball's course; he faces it
        PlayerObject *p = placeActor(3, 12000.0f, 0.0f, static_cast<uint16_t>(d + 0x8000), 3000, 116);
        p->team = 1;
        placeActor(14, 7000.0f, 3000.0f, 0x8000, 0);
        matchState.padFocusId[1][0] = 14;
        p->actState = ACT_ST_ONE_TOUCH;
        p->actSub = 1;
        p->motion->time = 6.0f;
        p->act.scratchByteD = 8;
        matchState.kickOrigin = r.situation;
        matchState.ballOwnerId = 0;
        matchState.touchCount = 10;   // too soon after the cross for his strike
        matchState.lastTouchers[0] = 14;
        motUpdatePose(p);
        ASSERT_EQ(mtPlayerBonePosition(p, 8), 1);
        ballTestPlace(matchState.contactPointX, matchState.contactPointZ, matchState.contactPointY);
        ballObject.state = BALL_FLIGHT;
        ballObject.speed = 16000;
        ballObject.direction = d;
        ballObject.contactKind = 4;
        mtRandomSeedSet(1);
        actState33(p);
        ASSERT_EQ(matchState.lastTouchers[0], 3) << int(r.situation);
        EXPECT_EQ(matchState.pendingStop != FOUL_NONE, r.charged) << int(r.situation);
    }
}

}  // namespace

namespace {
int32_t quietReceive(PlayerObject *, int32_t) { return 0; }
int32_t quietBlock(PlayerObject *) { return 0; }
}  // namespace

// With a contact pass that hands the ball to nobody (the runner's idle mode,
// the scene tests), the outfield states that meet the ball themselves hold
// back too: a body hit (a standing tackle, a falling player) and a
// challenge's ball win leave the ball alone, except for a dead ball's taker.
// The game's own pass lets both play it; a keeper's body still parries.
TEST_F(BodyContact, QuietContactPassHoldsBodyHitsAndChallengeWinsToo)
{
    struct Row {
        bool    quiet;
        uint8_t phase, kicker, id;
        bool    touched;
    } rows[] = {{false, MT_PHASE_IN_PLAY, 0, 2, true},  {true, MT_PHASE_IN_PLAY, 0, 2, false},
                {true, MT_PHASE_IN_PLAY, 2, 2, false},  {true, MT_PHASE_THROW_IN, 2, 2, true},
                {true, MT_PHASE_THROW_IN, 3, 2, false}, {true, MT_PHASE_IN_PLAY, 0, 1, true}};
    for (bool win : {false, true}) {
        for (const Row &r : rows) {
            if (win && r.id == 1)
                continue;
            SCOPED_TRACE(testing::Message() << (win ? "win" : "body hit") << " quiet " << r.quiet << " phase "
                                            << int(r.phase) << " kicker " << int(r.kicker) << " id " << int(r.id));
            PlayerObject *p = placeActor(r.id, 0.0f, 0.0f, 0, 0, 0);
            p->outfield = r.id == 1 ? 0 : 3;
            PlayerObject *o = placeActor(13, 400.0f, 300.0f, 0x8000, 0);
            ballPointAt(30.0f, 0.0f);
            ballObject.touchLock = ballObject.contactSkip = 0;
            matchState.lastTouchers[0] = 13;
            matchState.kickerId = r.kicker;
            mtPhaseSet(MT_LEVEL_PHASE, r.phase);
            if (r.quiet)
                ballContactRoutinesSet(quietReceive, quietBlock);
            if (win)
                actChallengeWinBall(p, o, 0);
            else
                EXPECT_EQ(ballBodyHit(p, BODY_SET_ALL, 0, 0, 0, BODY_DEFLECT) != 0, r.touched);
            ballContactRoutinesSet(nullptr, nullptr);
            EXPECT_EQ(matchState.lastTouchers[0] == r.id, r.touched);
            EXPECT_EQ(ballObject.posX != 30.0f || ballObject.speed != 0, r.touched);
        }
    }
}

// The opposing chaser catches a ball player from behind: both facing along
// the line from the chaser to him, within the chaser's speed / 128 + 224.
// He pulls the ball player back (state 12, sub-state 80, motion 664) and
// costs him 30 of resistance; a ball player standing in motion 114 with no
// resistance left who fails his strength roll is knocked instead.
TEST_F(BodyContact, ChallengeFromBehindPullsTheBallPlayerBack)
{
    const struct Row {
        float gap, side;
        uint16_t pFacing;
        uint8_t pState;
        uint16_t pMotion;
        uint8_t getUp;
        uint8_t hState, pAfter;
    } rows[] = {
        {262.0f, 0.0f, 0, ACT_ST_DRIBBLE, 19, 50, ACT_ST_CHALLENGE, ACT_ST_DRIBBLE},
        {263.0f, 0.0f, 0, ACT_ST_DRIBBLE, 19, 50, ACT_ST_CHALLENGE, ACT_ST_DRIBBLE},        // 263 reaches
        {265.0f, 0.0f, 0, ACT_ST_DRIBBLE, 19, 50, ACT_ST_COVER, ACT_ST_DRIBBLE},            // beyond 263
        {263.0f, 20.0f, 0, ACT_ST_DRIBBLE, 19, 50, ACT_ST_COVER, ACT_ST_DRIBBLE},           // 263.76: not cut to 263
        {262.0f, 0.0f, 33 * 256, ACT_ST_DRIBBLE, 19, 50, ACT_ST_COVER, ACT_ST_DRIBBLE},     // he turned off the line
        {262.0f, 0.0f, 0, ACT_ST_STAND, 114, 0, ACT_ST_COVER, ACT_ST_KNOCKED},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "gap " << r.gap << "," << r.side << " facing " << r.pFacing << " state " << int(r.pState));
        PlayerObject *p = placeActor(2, 0.0f, 0.0f, r.pFacing, 3000, r.pMotion);
        p->actState = r.pState;
        p->getUpSkill = r.getUp;
        p->bodyStrength = 0;
        PlayerObject *h = placeActor(13, -r.gap, -r.side, 0, 5000);
        h->actState = ACT_ST_COVER;
        h->actSub = 3;
        matchState.padFocusId[1][0] = 13;
        matchState.ballOwnerId = 2;
        ballAt(40.0f, 0.0f);
        actChallengeFromBehind(p);
        EXPECT_EQ(h->actState, r.hState);
        EXPECT_EQ(p->actState, r.pAfter);
        if (r.hState == ACT_ST_CHALLENGE) {
            EXPECT_EQ(h->actSub, 80);
            EXPECT_EQ(h->motion->motionId, MOT_ID_JOCKEY_STEP);
            EXPECT_EQ(h->act.duelPartner, 2);
            EXPECT_EQ(h->waitFrames, 16);
            EXPECT_EQ(p->getUpSkill, 20);
        }
    }
}

// A barge past its time 8 breaks off into the run with the ball once his
// facing, turned this frame toward the aim, is more than 47/256 of a turn
// off it: 48 off ends it, 47 off (the partner close beside) goes on.
TEST_F(BodyContact, ABargeBreaksOffOnceItsAimIsMoreThan47Off)
{
    matchState.padFocusId[1][0] = 13;
    matchState.padFocusId[0][0] = 2;
    const struct {
        int32_t off;   // d8 of the aim from his facing after this frame's turn
        bool    ends;
    } rows[] = {{47, false}, {48, true}};
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << "aim " << r.off << " off");
        PlayerObject *p = placeActor(2, 0.0f, 0.0f, 0, 6000, 47);
        motStart(p->motion.get(), 47, 10.0f);
        placeActor(13, 0.0f, 200.0f, 0, 6000);
        p->act.duelPartner = 13;
        matchState.ballOwnerId = 0;
        ballPointAt(3000.0f, 0.0f);
        // The facing turns 64 toward the aim this frame (more than 40 off).
        int32_t a = r.off * 256 + 64 + 10;
        actShoulderDuelStep(p, a, 8000);
        EXPECT_EQ(mtAngleDiff8(a, p->facing), r.off);
        EXPECT_EQ(p->motion->motionId, r.ends ? MOT_ID_RUN_WITH_BALL : 47);
    }
}
