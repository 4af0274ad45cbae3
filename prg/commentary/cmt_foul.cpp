// The foul: where it happened, the referee's decision and the card, what
// the card means for the player and his side, an injury of the fouled
// player and the replay; then the free kick, the penalty or, when the
// match was abandoned, the match end.
#include "prg/commentary/cmt_clock.h"
#include "prg/commentary/cmt_local.h"
#include "prg/commentary/cmt_open.h"
#include "prg/commentary/cmt_play.h"
#include "prg/commentary/cmt_stoppage.h"

#include "prg/match/core/match.h"
#include "prg/match/people/people.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/replay_kind.h"
#include "prg/match/record/stats.h"
#include "prg/motion/actor.h"

#include <cmath>

namespace {

// A decision counts as a booking at 3 and a sending-off at 4, and the two SELECTOR values are what
// stepStart leaves in eventByte2 for the replay remark.
enum : int32_t {
    SEV_BOOKING = 3,
    SEV_SENDING_OFF = 4,
    SECOND_BOOKING = 2,
    SELECTOR_SECOND_BOOKING = 3,
    SELECTOR_OTHER = 4,
    SCENE_READY = 4,             // the referee scene's set-up step once it is ready
    REPEAT_FRAMES = 600,         // two fouls of a side this close count as repeated
    // An upper limit: remark 461 is possible up to and including this minute, and later
    // sendings-off that leave ten players get 462.
    LATE_SENDING_OFF_MINUTE = 15,
    FLAG_NO_FOUL_YET = 11,
    FLAG_NO_CARD_YET = 12,
    STATE_TACKLED = 20,
    STATE_LUNGE = 13,
    STATE_SLIDE_A = 55,
    STATE_SLIDE_B = 68,
    MOTION_TRIPPED = 320,
    KEEPER_0 = 1,
    KEEPER_1 = 12,
    SIDE_SIZE = 11,
    REPLAY_WAIT_SECONDS = 5,
    STAT_ENTRIES = 0x10000,
    STAT_ENTRIES_RANGE = 9,
};
// Two nested zones in the player's mirrored x. The outer one is 512 units wider on each edge
// (-9497 + 512 = -8985, 4904 + 512 = 5416), so a player at x -9000, z 0 is outside the inner zone
// and still within the outer one.
constexpr float INNER_X = -9497.0f, INNER_Z = 4904.0f;
constexpr float OUTER_X = -8985.0f, OUTER_Z = 5416.0f;
constexpr int32_t G = CMT_GROUP_NONE;

// The values index s_steps, so both must keep the same order. cmtStateNext also relies on it: the
// card call is followed by the decision, and the replay wait by the replay remark.
enum Step : uint8_t {
    STEP_START, STEP_CARD_CALL, STEP_DECISION, STEP_INJURY, STEP_UNUSED, STEP_CARD_REMARK, STEP_INJURY_WAIT,
    STEP_REPLAY_WAIT, STEP_REPLAY_REMARK,
};

CommentaryContext &ctx() { return *cmtGetContext(); }
int32_t say(int32_t group) { return cmtSay(group, CMT_WORD_STOPPAGE, 1); }
int32_t sayOnce(int32_t group) { return cmtSay(group, CMT_WORD_STOPPAGE, 0); }
int32_t overlap(int32_t group) { return cmtSay(group, CMT_WORD_OVERLAP, 1); }

// The foul's record: the set-piece bytes pass to the free kick's taker
// while the commentary may still speak of the foul.
const PlayerObject &offender() { return motPlayers[cmtActorOr1(matchState.foulOffenderId)]; }
const PlayerObject &victim() { return motPlayers[cmtActorOr1(matchState.foulVictimId)]; }
int32_t sideOf(const PlayerObject &p) { return cmtTeamOf(p); }
// The mask keeps the slot within the side's row, which works only while CMT_SQUAD is a power of
// two.
const MatchPlayerRecord &recordOf(const PlayerObject &p)
{
    return mtPlayerRecords[sideOf(p)][p.squadSlot & (CMT_SQUAD - 1)];
}
int32_t bookings(const PlayerObject &p) { return recordOf(p).cautions; }
int32_t severity() { return matchState.foulKind; }

// Takes any point, not only the player's position: stepStart passes the stoppage spot, onKeeper
// the place where the victim stands.
bool inOwnBox(const PlayerObject &p, float x, float z) { return cmtInBox(cmtSignOf(p) * x, z, -1.0f) != 0; }
bool outsideInnerZone(const PlayerObject &p)
{
    float x = cmtMirX(p);
    return x > INNER_X || std::fabs(p.posZ) > INNER_Z;
}
bool inOuterZone(const PlayerObject &p)
{
    return cmtMirX(p) < OUTER_X && std::fabs(p.posZ) < OUTER_Z;
}

// ---- the penalty chain ----
int32_t penaltyLate(void)
{
    int32_t s = sideOf(offender());
    // Needs a period with no frames left and an offending side exactly one goal ahead, so that the
    // penalty could cost it the lead.
    return matchState.periodFramesLeft == 0 && cmtPeriod() == 1 && ctx().lead[s] == 1 ? say(422) : 0;
}
// Tests where the offender stands, whereas the penalty itself was decided by the stoppage spot, so
// a foul inside the box can still get the edge remark.
int32_t penaltyEdge(void) { return outsideInnerZone(offender()) ? sayOnce(423) : 0; }
int32_t penaltyVictim(void)
{
    if (victim().actState == STATE_TACKLED)
        return say(cmtRandom(2) != 0 ? 425 : 426);
    return say(426);
}

// ---- the free-kick chain ----
int32_t firstOfMatch(void)
{
    // The flag is set while no foul has been spoken of. It is cleared before speaking and the
    // result is a fixed 1, so the chain stops here whatever the two calls return. cmtFoulClose
    // clears it as well, so an opening foul that gave a penalty also uses it up.
    if (!cmtFlagTest(FLAG_NO_FOUL_YET))
        return 0;
    cmtFlagSet(FLAG_NO_FOUL_YET, 0);
    say(428);
    say(429);
    return 1;
}
// Ids 1 and 12 are the first of each block of eleven, the goalkeepers; one fouled outside his own
// box falls through to the later remarks.
int32_t onKeeper(void)
{
    const PlayerObject &v = victim();
    bool keeper = v.id == KEEPER_0 || v.id == KEEPER_1;
    return keeper && inOwnBox(v, v.posX, v.posZ) ? say(427) : 0;
}
int32_t motionRemark(void)
{
    return offender().actState == STATE_LUNGE && victim().motion->motionId == MOTION_TRIPPED ? say(430) : 0;
}
int32_t nearBox(void)
{
    if (!inOuterZone(offender()))
        return 0;
    // Both groups are tried before the results are joined; a direct || would skip the second once
    // the first had been said.
    int32_t a = sayOnce(423);
    int32_t b = sayOnce(431);
    return a || b ? 1 : 0;
}
int32_t kindRemark(void)
{
    // Half the calls leave the remark to plain. With foulRestart 0 and no lunge or slide, an even
    // draw therefore gives 434 three times in four and 432 once.
    if (cmtRandom(2) != 0)
        return 0;
    int32_t r = cmtRandom(2);
    uint8_t st = offender().actState;
    switch (matchState.foulRestart) {
    case 1: return say(433);
    case 0:
        if (st == STATE_LUNGE || st == STATE_SLIDE_A || st == STATE_SLIDE_B)
            return 0;
        return say(r == 0 ? 434 : 432);
    default: return 0;
    }
}
int32_t plain(void) { return say(434); }

// The order is the priority, since runChain stops at the first function that returns non-zero.
// Each chain ends in a function without a precondition, so a foul that fits no special case still
// gets a remark.
const CmtFn s_penaltyChain[] = {penaltyLate, penaltyEdge, penaltyVictim};
const CmtFn s_freeKickChain[] = {firstOfMatch, onKeeper, motionRemark, nearBox, kindRemark, plain};

template <size_t N> void runChain(const CmtFn (&chain)[N])
{
    for (CmtFn fn : chain)
        if (fn())
            return;
}

int32_t entriesTotal(void) { return cmtStatSideB(0, STAT_ENTRIES, STAT_ENTRIES_RANGE) + cmtStatSideB(1, STAT_ENTRIES, STAT_ENTRIES_RANGE); }

// ---- the steps ----
int32_t stepStart(void)
{
    CommentaryContext &c = ctx();
    const PlayerObject &o = offender();
    int32_t s = sideOf(o);
    // The subject is set before either chain runs, so that the remarks are spoken with the
    // offender as their subject.
    cmtSubjectIs(o);
    // A stoppage spot in the offender's own box makes it a penalty. eventByte3 carries that to
    // cmtPhaseFoul, which picks the next phase from it when the foul ends.
    if (inOwnBox(o, matchState.stoppageX, matchState.stoppageZ)) {
        runChain(s_penaltyChain);
        c.eventByte3 = 1;
    } else {
        runChain(s_freeKickChain);
    }
    c.eventByte2 = bookings(o) == SECOND_BOOKING ? SELECTOR_SECOND_BOOKING : SELECTOR_OTHER;
    // foulTime and foulLastSide still describe the previous foul here, because cmtFoulClose writes
    // them only when this one ends. The entries of both sides must also exceed a limit that grows
    // with the match length: with matchLength 2 it is 3 * 3 = 9, so ten are needed.
    if (c.playFrame - c.foulTime[s] < REPEAT_FRAMES && c.foulLastSide == s &&
        entriesTotal() > 3 * (matchSetup.matchLength + 1))
        say(435);
    // Severity 1 skips the card call; any other value passes through it, even when nothing is said
    // there.
    cmtStateSet(1, severity() == 1 ? STEP_DECISION : STEP_CARD_CALL);
    c.foulWaitFrames = 0;
    return 0;
}

int32_t stepCardCall(void)
{
    if (cmtVoiceBusy())
        return 0;
    // The second booking is tested first, so it gets its own call even if the severity also reads
    // as a booking or a sending-off.
    if (bookings(offender()) == SECOND_BOOKING)
        say(443);
    else if (severity() == SEV_BOOKING || severity() == SEV_SENDING_OFF)
        say(445);
    cmtStateNext(1);
    return 0;
}

void yellowRemark(void)
{
    // Counts the cautions on the player's record, so a booking with any count other than one or
    // two passes in silence.
    switch (bookings(offender())) {
    case 1: overlap(446); overlap(447); break;
    case SECOND_BOOKING: say(448); break;
    default: break;
    }
}

// The referee's decision by the scene k and the severity c: what is said
// and the next step (0 ends the foul).
int32_t decisionRow(int32_t k, int32_t c)
{
    // With a card, each scene except 6 and 7 leads to the replay wait. stepCardRemark is therefore
    // reached with a card only through scene 6 or after an injury; without one it says nothing and
    // just ends the foul.
    bool booking = c == SEV_BOOKING, off = c == SEV_SENDING_OFF;
    switch (k) {
    case 1: case 8:
        if (booking)
            yellowRemark();
        else if (off)
            overlap(449);
        return booking || off ? STEP_REPLAY_WAIT : k == 1 ? STEP_CARD_REMARK : STEP_REPLAY_WAIT;
    case 2:
        if (!booking && !off)
            return STEP_CARD_REMARK;
        booking ? yellowRemark() : (void)overlap(449);
        overlap(451);
        return STEP_REPLAY_WAIT;
    // A card is mentioned only half the time here; otherwise, and whenever there is no card, 424
    // is said.
    case 3:
        if (booking || off) {
            if (cmtRandom(2) != 0)
                booking ? yellowRemark() : (void)overlap(449);
            else
                overlap(424);
        } else {
            overlap(424);
        }
        return STEP_REPLAY_WAIT;
    // A booking gets one of the two remarks, a sending-off gets both, and no card gets 450 and
    // ends the foul.
    case 4: case 5:
        if (booking) {
            if (cmtRandom(2) != 0)
                yellowRemark();
            else
                overlap(450);
            return STEP_REPLAY_WAIT;
        }
        if (off) {
            overlap(449);
            overlap(450);
            return STEP_REPLAY_WAIT;
        }
        overlap(450);
        return 0;
    case 6: overlap(452); return STEP_CARD_REMARK;
    case 7: overlap(453); return 0;
    // Covers scene 0, which stepDecision lets through only for severities outside 2 to 4; the foul
    // then ends without a word on the decision.
    default: return 0;
    }
}

int32_t stepDecision(void)
{
    CommentaryContext &c = ctx();
    if (mtPeople.foul.loadStep < SCENE_READY)
        return 0;
    int32_t side = sideOf(offender());
    // Five sent off leaves at most six of the eleven. Returning 1 closes the foul, and
    // cmtPhaseFoul then chooses the match end from resultForced.
    if (cmtStatSideC(side, CMT_STAT_SENDINGS_OFF) == 5) {
        cmtAbandonMark();
        overlap(958);
        return 1;
    }
    int32_t k = mtPeople.foul.outcome, sev = severity();
    // No outcome yet although the severity calls for one, so the step is tried again on the next
    // call.
    if (k == 0 && sev >= 2 && sev <= SEV_SENDING_OFF)
        return 0;
    // The decision is spoken before the injury is looked at, so an injury replaces only the step
    // that follows, not the words.
    int32_t next = decisionRow(k, sev);
    if (matchState.injuryPending) {
        cmtStateSet(1, STEP_INJURY);
        return 0;
    }
    if (next == 0)
        return 1;
    cmtStateSet(1, next);
    c.foulWaitFrames = 0;
    return 0;
}

int32_t stepInjury(void)
{
    const PlayerObject &v = victim();
    // Classes 1 and 2 share 454 and each has one group of its own. Other classes are silent, yet
    // the wait step still follows.
    switch (mtInjuryClass(&recordOf(v))) {
    case 1: overlap(cmtRandom(2) == 0 ? 456 : 454); break;
    case 2: overlap(cmtRandom(2) == 0 ? 455 : 454); break;
    default: break;
    }
    cmtStateSet(1, STEP_INJURY_WAIT);
    return 0;
}

int32_t stepInjuryWait(void)
{
    if (matchState.stoppageFrames < 2)
        return 0;
    // Not for a goalkeeper (formation position 0).
    if (victim().outfield != 0)
        overlap(mtPeople.foul.injuryKind != 0 ? 458 : 457);
    // Leads to the card remark and not to the replay wait, so after an injury the foul ends
    // without a replay remark.
    cmtStateSet(1, STEP_CARD_REMARK);
    return 0;
}

void suspensionRemark(void)
{
    int32_t g;
    // Only these totals have a remark. With 6 or 7, for example, the function returns before the
    // two closing groups, so nothing is said.
    switch (recordOf(offender()).carriedBookings) {
    case 2: g = 476; break;
    case 3: g = 477; break;
    case 4: g = 478; break;
    case 5: g = 479; break;
    case 8: g = 480; break;
    case 12: g = 481; break;
    default: return;
    }
    overlap(g);
    overlap(485);
    overlap(487);
}

void bookingCount(void)
{
    // Indexed by the side's bookings, with no group for zero and one. The n < 6 test keeps the
    // index inside the table: 3 gives 471 or 475, while 6 and more give 475.
    static const int32_t s_counts[] = {G, G, 470, 471, 472, 473};
    int32_t n = cmtStatSideC(sideOf(offender()), CMT_STAT_BOOKINGS);
    if (n < 6 && cmtRandom(2) != 0)
        overlap(s_counts[n]);
    else
        overlap(475);
}

int32_t playersLeft(const PlayerObject &o)
{
    // Ids run 1 to 11 for one side and 12 to 22 for the other, so an offender with id 15 makes the
    // loop count 12 to 22.
    int32_t first = o.id <= SIDE_SIZE ? 1 : SIDE_SIZE + 1, n = 0;
    for (int32_t id = first; id < first + SIDE_SIZE; id++)
        n += recordOf(motPlayers[id]).onPitch != 0;
    return n;
}

void sendingOffRemark(void)
{
    // Half the time the remark follows the number of players left, and is missing if that is not 7
    // to 10; otherwise one of three general remarks is drawn.
    if (cmtRandom(2) != 0) {
        switch (playersLeft(offender())) {
        case 10: overlap(cmtMinute() <= LATE_SENDING_OFF_MINUTE && cmtRandom(2) != 0 ? 461 : 462); break;
        case 9: overlap(463); break;
        case 8: overlap(464); break;
        case 7: overlap(465); break;
        default: break;
        }
        return;
    }
    switch (cmtRandom(3)) {
    case 0: overlap(466); break;
    case 1: overlap(467); overlap(468); break;
    default: overlap(469); break;
    }
}

int32_t stepCardRemark(void)
{
    const PlayerObject &o = offender();
    if (severity() == SEV_BOOKING) {
        // The flag is still set for the first card of the match because cmtFoulClose clears it
        // only after this step.
        if (cmtFlagTest(FLAG_NO_CARD_YET))
            say(459);
        if (cmtCardLimitReached(sideOf(o), o.squadSlot) == 1)
            suspensionRemark();
        else
            bookingCount();
    } else if (severity() == SEV_SENDING_OFF) {
        sendingOffRemark();
    }
    return 1;
}

// The replay may never come: after five seconds without one, or once
// play has resumed, the foul ends as after the replay, without a word.
int32_t stepReplayWait(void)
{
    CommentaryContext &c = ctx();
    if (rplKindGet() == 0) {
        // Counts calls, not time: at a frame rate of 50 the wait ends on call 250. stepStart and
        // stepDecision reset the counter.
        c.foulWaitFrames += 1;
        bool late = c.foulWaitFrames >= REPLAY_WAIT_SECONDS * gameSettings.frameRate;
        return late || mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY ? 1 : 0;
    }
    // A busy voice drops this remark instead of delaying it, so the step moves on either way.
    if (!cmtVoiceBusy())
        overlap(cmtRandom(2) == 0 ? 497 : 498);
    cmtStateNext(1);
    return 0;
}

int32_t stepReplayRemark(void)
{
    if (ctx().eventByte2 == SELECTOR_SECOND_BOOKING) {
        overlap(502);
    } else if (ctx().eventByte2 == SELECTOR_OTHER) {
        overlap(503);
        const PlayerObject &v = victim();
        // The subject moves from the offender to the victim before 504, which would otherwise be
        // spoken with the offender as subject.
        cmtSetSubjectPlayer(sideOf(v), v.squadSlot);
        overlap(504);
    }
    return 1;
}

// Returning 1 ends the foul, which makes this a harmless stand-by for the unused slot and for a
// step number beyond the table.
int32_t stepNone(void) { return 1; }

const CmtFn s_steps[] = {stepStart,      stepCardCall,   stepDecision,   stepInjury,      stepNone,
                         stepCardRemark, stepInjuryWait, stepReplayWait, stepReplayRemark};

}  // namespace

void cmtFoulSubjectSet(void)
{
    CommentaryContext &c = ctx();
    const PlayerObject &o = offender();
    // minuteMark holds the offender's side during a foul; the free kick reuses the same field for
    // the kicker's id.
    c.minuteMark = uint8_t(sideOf(o));
    c.eventByte1 = o.squadSlot;
    // Must be cleared before stepStart, which only ever sets it; a value left from an earlier
    // penalty would send a free kick to the penalty phase.
    c.eventByte3 = 0;
}

void cmtFoulClose(void)
{
    CommentaryContext &c = ctx();
    const PlayerObject &o = offender();
    int32_t s = sideOf(o);
    c.foulPlayerKey = mtPlayerDbId(&o);
    c.foulTime[s] = c.playFrame;
    c.foulLastSide = uint8_t(s);
    cmtFlagSet(FLAG_NO_FOUL_YET, 0);
    // One booking or sending-off on either side is enough to end the wait for the first card of
    // the match.
    if (cmtStatSideC(1, CMT_STAT_BOOKINGS) + cmtStatSideC(0, CMT_STAT_BOOKINGS) != 0 ||
        cmtStatSideC(1, CMT_STAT_SENDINGS_OFF) + cmtStatSideC(0, CMT_STAT_SENDINGS_OFF) != 0)
        cmtFlagSet(FLAG_NO_CARD_YET, 0);
}

int32_t cmtPhaseFoul(void)
{
    CommentaryContext &c = ctx();
    CmtFn step = c.step < sizeof s_steps / sizeof s_steps[0] ? s_steps[c.step] : stepNone;
    // A step may wait on a scene that never comes: once play has resumed
    // the foul ends where it stands.
    bool resumed = c.step != STEP_START && mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY;
    // When play has resumed the step is not called at all, so nothing more is said before the
    // close.
    if (!resumed && step() == 0)
        return 0;
    // The close comes before the choice of the next phase, so the foul is recorded on each way
    // out, including the abandoned match.
    cmtFoulClose();
    if (matchState.resultForced) {
        cmtAbandonMark();
        overlap(958);
        cmtStateSet(0, CMT_PH_MATCH_END);
        cmtMatchEndStart();
        return 0;
    }
    cmtStateSet(0, c.eventByte3 ? CMT_PH_PK : CMT_PH_FREE_KICK);
    return 0;
}
