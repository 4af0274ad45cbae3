// The foul: the spot's chains, the referee's decision, the card remarks,
// the replay and the hand-over to the free kick, the penalty or the match
// end.
#include "tests/commentary/cmt_play_fixture.h"

#include "prg/commentary/cmt_stoppage.h"
#include "prg/match/core/match.h"
#include "prg/match/people/people.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/replay_kind.h"
#include "prg/match/record/stats.h"
#include "prg/motion/actor.h"

#include <algorithm>
#include <cstring>

namespace {

using Said = std::vector<int32_t>;

enum : uint8_t { OFFENDER = 5, VICTIM = 15, CODE_SENDING_OFF = 37, CODE_BOOKING = 39, CODE_FOUL = 40 };

bool has(const Said &s, int32_t g) { return std::find(s.begin(), s.end(), g) != s.end(); }

// State level 0 holds the phase and level 1 the step within the foul. The tests stop at step 2 for
// the decision, 6 for the injury and 7 for the wait for the replay. The helpers differ in how far
// they drive this: foul() only enters the phase, toDecision() runs through step 2 and runFoul()
// runs until the phase is left.
class CmtFoul : public CmtPlayTest {
protected:
    void SetUp() override
    {
        CmtPlayTest::SetUp();
        std::memset(mtPlayerRecords, 0, sizeof mtPlayerRecords);
        // A zeroed record reads as a man off the pitch, which the sending-off remarks take into
        // account, so both sides are put back on it.
        for (auto &side : mtPlayerRecords)
            for (MatchPlayerRecord &r : side)
                r.onPitch = 1;
        cmtPendingClear();
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FOUL);
    }
    // A foul by player 5 (side 0, attacking +x) on player 15 at (x, z);
    // the referee scene is ready with outcome k.
    static void foul(uint8_t severity, float x, float z = 0.0f, uint8_t k = 0)
    {
        matchState.foulOffenderId = OFFENDER;
        matchState.foulVictimId = VICTIM;
        matchState.foulKind = severity;
        matchState.stoppageX = x;
        matchState.stoppageZ = z;
        motPlayers[OFFENDER].posX = x;
        motPlayers[OFFENDER].posZ = z;
        mtPeople.foul.outcome = k;
        mtPeople.foul.loadStep = 4;
        // The ids and the spot are written before the subject is taken and the phase entered.
        // Tests that need another victim overwrite foulVictimId after foul() returns, before the
        // first frame runs.
        cmtFoulSubjectSet();
        cmtStateSet(0, CMT_PH_FOUL);
    }
    // The record is found by the player's squad slot, not by his number on the pitch.
    static MatchPlayerRecord &offenderRecord() { return mtPlayerRecords[0][motPlayers[OFFENDER].squadSlot]; }
    // The event log in the second half (the range the foul count reads).
    static void event(uint8_t team, uint8_t code)
    {
        MatchStatsHeader &h = matchStats.hdr;
        h.slot = 3;
        MatchEvent &e = matchStats.log[h.eventCount++];
        e = MatchEvent{};
        e.team = team;
        e.code = code;
    }
    static Said toDecision(uint8_t severity, uint8_t k)
    {
        foul(severity, 0.0f, 0.0f, k);
        // Stops on reaching the decision step, or after four frames if it is not reached. Clearing
        // the requests and running a single frame then leaves only what the decision itself said,
        // without the foul call before it.
        for (int32_t i = 0; i < 4 && cmtStateGet(1) != 2; i++)
            frames(1);
        clearRequests();
        frames(1);
        return said();
    }
    static void runFoul(int32_t maxFrames = 20)
    {
        // The frame limit ends the loop for a foul that waits on something the test never
        // supplies; the caller then still finds the foul phase.
        for (int32_t i = 0; i < maxFrames && cmtStateGet(0) == CMT_PH_FOUL; i++)
            frames(1);
    }
};

TEST_F(CmtFoul, AFirstFoulOutsideTheAreaIsCalledAndGoesToTheFreeKick)
{
    foul(1, 0.0f);
    runFoul();
    Said s = said();
    ASSERT_GE(s.size(), 2u);
    EXPECT_EQ(s[0], 428);
    EXPECT_EQ(s[1], 429);
    // Flag 11 stands for the match's first foul, and saying 428 and 429 uses it up. Tests about
    // later remarks clear it beforehand so that these two do not come first.
    EXPECT_EQ(cmtFlagTest(11), 0);
    EXPECT_EQ(cmtStateGet(0), CMT_PH_FREE_KICK);
    EXPECT_EQ(ctx().foulLastSide, 0);
}

TEST_F(CmtFoul, AFoulDeepInTheAreaGivesThePenaltyWithoutTheEdgeRemark)
{
    // The offender attacks +x, so a spot at -10000 lies in the area he defends and the foul is a
    // penalty.
    foul(1, -10000.0f);
    runFoul();
    EXPECT_FALSE(wasSaid(423));
    EXPECT_EQ(ctx().eventByte3, 1);
    EXPECT_EQ(cmtStateGet(0), CMT_PH_PK);
}

TEST_F(CmtFoul, APenaltyOnTheEdgeOfTheAreaSaysSoOnce)
{
    foul(1, -9300.0f);
    runFoul();
    EXPECT_TRUE(wasSaid(423));
    clearRequests();
    // The same foul again, with nothing reset but the request log: the penalty is still given, but
    // the edge remark 423 has been used up.
    foul(1, -9300.0f);
    runFoul();
    EXPECT_FALSE(wasSaid(423));
    EXPECT_EQ(cmtStateGet(0), CMT_PH_PK);
}

TEST_F(CmtFoul, ALatePenaltyAgainstTheSideOneUpIsSaidFirst)
{
    ctx().lead[0] = 1;
    // A lead of one for the offender's side and no frames left in the period make the penalty a
    // late one. One frame is run, so 422 has to be the very first remark.
    gameSettings.currentPeriod = 1;
    matchState.periodFramesLeft = 0;
    foul(1, -10000.0f);
    frames(1);
    EXPECT_EQ(said(), Said{422});
}

TEST_F(CmtFoul, ASecondBookingCallsItAndSaysSoAfterTheReplay)
{
    cmtFlagSet(11, 0);
    // The record already holds both cautions, since the commentary reads the count and does not
    // add to it.
    offenderRecord().cautions = 2;
    foul(3, 0.0f, 0.0f, 1);
    frames(1);
    EXPECT_EQ(ctx().eventByte2, 3);
    frames(2);   // the card call, then the decision
    Said s = said();
    EXPECT_TRUE(has(s, 443));
    EXPECT_TRUE(has(s, 448));
    EXPECT_EQ(cmtStateGet(1), 7);
    // The foul is waiting at step 7 for a replay. Setting its kind lets the foul go on, and 502
    // follows only then.
    rplKindSet(1);
    frames(2);
    EXPECT_TRUE(wasSaid(502));
    EXPECT_FALSE(wasSaid(503));
    EXPECT_EQ(cmtStateGet(0), CMT_PH_FREE_KICK);
}

TEST_F(CmtFoul, TheFirstCardOfTheMatchIsSaidFirstAtTheCardRemark)
{
    cmtFlagSet(11, 0);
    offenderRecord().cautions = 1;
    foul(3, 0.0f, 0.0f, 6);
    runFoul();
    Said s = said();
    auto at = std::find(s.begin(), s.end(), 452);
    // Both iterators are asserted before they are read: 452 has to be there, and something has to
    // follow it.
    ASSERT_NE(at, s.end());
    ASSERT_NE(at + 1, s.end());
    EXPECT_EQ(*(at + 1), 459);
    // No card in the statistics yet: the flag stays.
    EXPECT_EQ(cmtFlagTest(12), 1);
    // The remark alone does not clear flag 12. The first run said 459 with an empty log and left
    // the flag set; with a booking logged, the second run clears it.
    event(0, CODE_BOOKING);
    foul(3, 0.0f, 0.0f, 6);
    runFoul();
    EXPECT_EQ(cmtFlagTest(12), 0);
}

TEST_F(CmtFoul, ASendingOffToTenIsEarlyOnlyUpToMinuteFifteen)
{
    cmtFlagSet(11, 0);
    cmtFlagSet(12, 0);
    // Only the offender is off, which leaves ten. 463 belongs to the remarks for nine men and must
    // not come.
    offenderRecord().onPitch = 0;
    struct Row {
        int32_t minute;
        bool    early;
    };
    for (Row r : {Row{15, true}, Row{16, false}}) {
        bool saw461 = false, saw462 = false;
        for (int32_t n = 0; n < 40; n++) {
            minuteSet(r.minute);
            clearRequests();
            foul(4, 0.0f, 0.0f, 6);
            runFoul();
            saw461 |= wasSaid(461);
            saw462 |= wasSaid(462);
            EXPECT_FALSE(wasSaid(463));
        }
        // 461 and 462 are drawn, so forty passes are gathered. At minute 15 both have to turn up;
        // at 16 461 must not come at all.
        EXPECT_EQ(saw461, r.early) << r.minute;
        EXPECT_TRUE(saw462) << r.minute;
    }
}

TEST_F(CmtFoul, RepeatedFoulsOfOneSideAreSaidOnlyWithEnoughFoulsInTheLog)
{
    cmtFlagSet(11, 0);
    matchSetup.matchLength = 1;
    struct Row {
        int32_t entries, gap;
        bool    said;
    };
    // Both limits are needed: seven entries 599 frames after the last foul bring 435, while six
    // entries, or a gap of 600, do not. The entries alternate between the sides, so seven are four
    // for side 0 and three for side 1.
    const Row rows[] = {{7, 599, true}, {6, 599, false}, {7, 600, false}};
    for (const Row &r : rows) {
        matchStats.hdr.eventCount = 0;
        for (int32_t i = 0; i < r.entries; i++)
            event(uint8_t(i & 1), CODE_FOUL);
        ctx().foulLastSide = 0;
        ctx().foulTime[0] = 1000;
        ctx().playFrame = 1000 + r.gap;
        clearRequests();
        foul(1, 0.0f);
        frames(1);
        EXPECT_EQ(wasSaid(435), r.said) << r.entries << " " << r.gap;
    }
}

TEST_F(CmtFoul, AReplayThatNeverComesEndsTheFoulSilently)
{
    cmtFlagSet(11, 0);
    offenderRecord().cautions = 1;
    foul(3, 0.0f, 0.0f, 1);
    frames(3);
    ASSERT_EQ(cmtStateGet(1), 7);
    clearRequests();
    // The wait lasts 300 frames: after 299 the foul is still open, and the next frame ends it.
    // Nothing is said then, because the remark after the replay has no replay to follow.
    frames(5 * 60 - 1);
    EXPECT_EQ(cmtStateGet(0), CMT_PH_FOUL);
    frames(1);
    EXPECT_EQ(cmtStateGet(0), CMT_PH_FREE_KICK);
    EXPECT_TRUE(said().empty());
}

TEST_F(CmtFoul, TheRefereesDecisionByTheSceneAndTheSeverity)
{
    // The rows whose remarks are not drawn: what the decision says and
    // where the foul goes (0: it ends at the decision, to the free kick).
    const struct {
        uint8_t k, severity, bookings;
        Said    groups;
        // The booking count matters beside the outcome: severity 3 with one caution gives 446 and
        // 447, with two it gives 448. A next of 7 leads to the replay wait, and 0 means the foul
        // phase has already been left.
        uint8_t next;
    } rows[] = {
        {1, 3, 1, {446, 447}, 7}, {1, 4, 0, {449}, 7},      {1, 2, 0, {}, 5},         {2, 3, 2, {448, 451}, 7},
        {2, 4, 0, {449, 451}, 7}, {2, 1, 0, {}, 5},         {3, 2, 0, {424}, 7},      {4, 2, 0, {450}, 0},
        {5, 4, 0, {449, 450}, 7}, {6, 2, 0, {452}, 5},      {7, 3, 1, {453}, 0},      {7, 1, 0, {453}, 0},
        {8, 3, 1, {446, 447}, 7}, {8, 2, 0, {}, 7},         {0, 1, 0, {}, 0},         {9, 3, 1, {}, 0},
    };
    for (const auto &r : rows) {
        cmtFlagSet(11, 0);
        offenderRecord().cautions = r.bookings;
        Said s = toDecision(r.severity, r.k);
        EXPECT_EQ(s, r.groups) << int(r.k) << " " << int(r.severity);
        if (r.next == 0) {
            EXPECT_EQ(cmtStateGet(0), CMT_PH_FREE_KICK) << int(r.k) << " " << int(r.severity);
        } else {
            EXPECT_EQ(cmtStateGet(0), CMT_PH_FOUL) << int(r.k) << " " << int(r.severity);
            EXPECT_EQ(cmtStateGet(1), r.next) << int(r.k) << " " << int(r.severity);
        }
        // Leaves the foul phase, so the next row starts afresh from whichever step this one
        // stopped at.
        cmtStateSet(0, CMT_PH_IDLE);
    }
    // No scene yet for a card: the decision waits.
    cmtFlagSet(11, 0);
    // Outcome 0 with severity 1 ended the foul in the table above; with severity 3 the same
    // outcome keeps it at step 2, silent.
    EXPECT_TRUE(toDecision(3, 0).empty());
    EXPECT_EQ(cmtStateGet(1), 2);
}

TEST_F(CmtFoul, AFifthSendingOffOfASideIsTheAbandonment)
{
    cmtFlagSet(11, 0);
    for (int32_t i = 0; i < 5; i++)
        event(0, CODE_SENDING_OFF);
    EXPECT_EQ(toDecision(4, 1), Said{958});
    EXPECT_EQ(ctx().abandoned, 1);
    EXPECT_EQ(cmtStateGet(0), CMT_PH_FREE_KICK);   // no forced result: the free kick all the same
    // A sixth sending-off must not announce the abandonment a second time.
    event(0, CODE_SENDING_OFF);
    toDecision(4, 1);
    EXPECT_FALSE(wasSaid(958));
}

TEST_F(CmtFoul, TheFreeKickChainInOrder)
{
    // Each row: the first remark of the chain (after the first foul of the
    // match); the drawn rows may end in the plain remark instead.
    const struct {
        const char *what;
        uint8_t     victim, offenderState, foulKind;
        float       offenderX, victimX;
        uint16_t    victimMotion;
        Said        allowed;
    } rows[] = {
        {"on the keeper in his area", 12, 0, 0, 0.0f, 10000.0f, 0, {427}},
        {"the keeper outside his area", 12, 0, 2, 0.0f, 9000.0f, 0, {434}},
        {"a lunge that trips him", VICTIM, 13, 2, 0.0f, 0.0f, 320, {430}},
        {"near his own area (once, then plain)", VICTIM, 0, 2, -9000.0f, 0.0f, 0, {423, 434}},
        {"a kind-1 foul", VICTIM, 0, 1, 0.0f, 0.0f, 0, {433, 434}},
        {"a kind-0 foul", VICTIM, 0, 0, 0.0f, 0.0f, 0, {432, 434}},
        {"a kind-0 slide", VICTIM, 55, 0, 0.0f, 0.0f, 0, {434}},
    };
    for (const auto &r : rows) {
        std::vector<int32_t> firsts;
        for (int32_t n = 0; n < 20; n++) {
            // Cleared on each pass, since otherwise the first-foul remarks would take the place of
            // the one being tested.
            cmtFlagSet(11, 0);
            motPlayers[r.victim].posX = r.victimX;
            motPlayers[r.victim].motion->motionId = r.victimMotion;
            motPlayers[OFFENDER].actState = r.offenderState;
            matchState.foulRestart = r.foulKind;
            foul(2, r.offenderX);
            motPlayers[OFFENDER].posX = r.offenderX;
            // foul() has just written the usual victim, so the row's own has to be put in after
            // it.
            matchState.foulVictimId = r.victim;
            clearRequests();
            frames(1);
            Said s = said();
            ASSERT_FALSE(s.empty()) << r.what;
            // 423 can be said only once, so it opens the first pass of its row, together with 431,
            // and later passes fall back to 434. That is why both stand in the row's list.
            if (s[0] == 423) {
                EXPECT_EQ(s, (Said{423, 431})) << r.what;
            }
            EXPECT_NE(std::find(r.allowed.begin(), r.allowed.end(), s[0]), r.allowed.end()) << r.what << " " << s[0];
            firsts.push_back(s[0]);
            cmtStateSet(0, CMT_PH_IDLE);
        }
        // Each listed remark has to open at least one of the twenty passes, so a list cannot be
        // wider than what is really said.
        for (int32_t g : r.allowed)
            EXPECT_NE(std::find(firsts.begin(), firsts.end(), g), firsts.end()) << r.what << " " << g;
        // Players outlive the row, so the place and the motion are put back before the next row
        // uses the same victim.
        motPlayers[r.victim].posX = 0.0f;
        motPlayers[r.victim].motion->motionId = 0;
    }
}

TEST_F(CmtFoul, TheCardRemarksAfterTheDecision)
{
    ctx().compType = 2;
    // In the first three rows two carried bookings and the new caution make 3, which reaches this
    // limit. The remark then depends on the record's own carried count: 3 gives 477, 12 gives 481
    // and 7 gives none.
    g_cmt.cardLimit = 3;
    const struct {
        const char *what;
        uint8_t     severity, cautions, carried, limitCarried, bookingsLogged, onPitchOff;
        Said        allowed;   // the first remark after 452
    } rows[] = {
        {"a suspension with three carried", 3, 1, 3, 2, 0, 0, {477}},
        {"twelve carried", 3, 1, 12, 2, 0, 0, {481}},
        {"an uncounted carry", 3, 1, 7, 2, 0, 0, {}},
        {"the side's sixth booking", 3, 1, 0, 0, 6, 0, {475}},
        {"the side's fifth booking", 3, 1, 0, 0, 5, 0, {473, 475}},
        {"a sending-off to nine", 4, 0, 0, 0, 0, 1, {463, 466, 467, 469}},
    };
    for (const auto &r : rows) {
        std::vector<int32_t> seen;
        for (int32_t n = 0; n < 30; n++) {
            matchStats.hdr.eventCount = 0;
            for (int32_t i = 0; i < r.bookingsLogged; i++)
                event(0, CODE_BOOKING);
            cmtFlagSet(11, 0);
            cmtFlagSet(12, 0);
            offenderRecord().cautions = r.cautions;
            offenderRecord().carriedBookings = r.carried;
            uint8_t limit = r.limitCarried;
            // The limit is captured by value because g_cmt keeps the callback after this pass's
            // local is gone.
            g_cmt.carriedBookings = [limit](int32_t) { return int32_t(limit); };
            for (auto &rec : mtPlayerRecords[0])
                rec.onPitch = 1;
            offenderRecord().onPitch = 0;
            // With the offender already off, taking player 2 off as well leaves nine, which only
            // the last row asks for.
            mtPlayerRecords[0][motPlayers[2].squadSlot].onPitch = uint8_t(r.onPitchOff ? 0 : 1);
            foul(r.severity, 0.0f, 0.0f, 6);
            clearRequests();
            runFoul();
            Said s = said();
            auto at = std::find(s.begin(), s.end(), 452);
            ASSERT_NE(at, s.end()) << r.what;
            // An empty list means that 452 has to be the last remark; one pass is enough to show
            // it.
            if (r.allowed.empty()) {
                EXPECT_EQ(at + 1, s.end()) << r.what;
                break;
            }
            ASSERT_NE(at + 1, s.end()) << r.what;
            EXPECT_NE(std::find(r.allowed.begin(), r.allowed.end(), *(at + 1)), r.allowed.end())
                << r.what << " " << *(at + 1);
            seen.push_back(*(at + 1));
            // The two suspension remarks are followed by 485 and 487 and nothing more.
            if (r.allowed[0] == 477 || r.allowed[0] == 481) {
                EXPECT_EQ(Said(at + 1, s.end()), (Said{r.allowed[0], 485, 487})) << r.what;
            }
        }
        // Only the first listed remark has to turn up in the thirty passes; the others are merely
        // allowed.
        if (!r.allowed.empty()) {
            EXPECT_NE(std::find(seen.begin(), seen.end(), r.allowed[0]), seen.end()) << r.what;
        }
    }
}

TEST_F(CmtFoul, AnInjuredVictimIsSpokenOfUnlessHeIsTheGoalkeeper)
{
    const struct {
        uint8_t victim;
        bool    spoken;
    } rows[] = {{VICTIM, true}, {12, false}};
    for (const auto &r : rows) {
        cmtFlagSet(11, 0);
        clearRequests();
        foul(2, 0.0f, 0.0f, 6);
        matchState.foulVictimId = r.victim;
        matchState.injuryPending = 1;
        // At 0 the injury step holds. The loop below stops there, and raising the count to 2 lets
        // the step finish in one frame, with 457 for an outfield player and silently for
        // goalkeeper 12.
        matchState.stoppageFrames = 0;
        // The start, the card call, the decision (the injury sends it to
        // the injury steps) and the injury class.
        for (int32_t i = 0; i < 6 && cmtStateGet(1) != 6; i++)
            frames(1);
        ASSERT_EQ(cmtStateGet(1), 6) << int(r.victim);
        matchState.stoppageFrames = 2;
        frames(1);
        EXPECT_EQ(wasSaid(457), r.spoken) << int(r.victim);
        EXPECT_EQ(cmtStateGet(1), 5) << int(r.victim);
    }
}

TEST_F(CmtFoul, AnAbandonedMatchEndsTheFoulWithTheMatchEnd)
{
    // The forced result sends the foul to the match end. Five sending-offs without it say the same
    // 958 but still lead to the free kick.
    matchState.resultForced = 1;
    foul(1, 0.0f);
    runFoul();
    EXPECT_TRUE(wasSaid(958));
    EXPECT_EQ(ctx().abandoned, 1);
    EXPECT_EQ(ctx().matchPhaseLast, MT_PHASE_PERIOD_END);
    EXPECT_EQ(cmtStateGet(0), CMT_PH_MATCH_END);
}

TEST_F(CmtFoul, PlayResumedEndsAFoulStillWaitingForItsScene)
{
    cmtFlagSet(11, 0);
    // Severity 3 with outcome 0 keeps the foul waiting at its decision. The match going back to
    // play ends that wait within one frame, without an outcome.
    foul(3, 0.0f, 0.0f, 0);
    frames(5);
    EXPECT_EQ(cmtStateGet(0), CMT_PH_FOUL);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    frames(1);
    EXPECT_EQ(cmtStateGet(0), CMT_PH_FREE_KICK);
}

}  // namespace
