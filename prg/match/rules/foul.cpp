// The referee's decision on a foul, advantage and the call.
#include "prg/match/rules/foul.h"

#include <cmath>
#include <cstdlib>

#include "prg/match/act/act.h"
#include "prg/match/ball/ball.h"
#include "prg/match/present/flags.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/goalline.h"
#include "prg/match/rules/inplay.h"
#include "prg/match/core/match.h"
#include "prg/match/netplay/net_sync.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_net.h"
#include "prg/motion/actor.h"

namespace {

bool isPlayerId(uint8_t id) { return id >= 1 && id <= 22; }

// Side 0 is ids 1-11, side 1 ids 12-22.
int32_t sideOfId(uint8_t id) { return id >= 12 ? 1 : 0; }

// An id outside 1-22 on either hand gives false, so an unowned ball counts for neither side.
bool sameSide(uint8_t a, uint8_t b) { return isPlayerId(a) && isPlayerId(b) && sideOfId(a) == sideOfId(b); }

// An id outside 1-22 yields player 1, so the pointer is always usable but may be the wrong man.
// Code that needs a real player tests isPlayerId first.
const PlayerObject *actor(uint8_t id) { return &motPlayers[isPlayerId(id) ? id : 1]; }

int32_t frameRate() { return gameSettings.frameRate; }

bool offsideOpen() { return matchState.offsideWindow != FOUL_NONE; }

bool inTraining() { return gameSettings.matchType == 5; }

// The bias check of the advantage paths: passes with the option off, on a
// weak draw, or when the fouled player's team is not the one the draw
// favours.
bool biasLetsPlayOn(const PlayerObject *v)
{
    if (!matchSetup.refereeBiasOn)
        return true;
    // The sign of the draw picks the favoured team by parity. A draw of 30 favours odd team
    // numbers, so a foul on a player of team 1 fails here and one on a player of team 2 passes.
    // Callers put this test last in their && chains, so a draw is made only when all else holds.
    int32_t r = mtRandom(matchState.refereeBias);
    if (std::abs(r) <= 20)
        return true;
    return (v->team & 1) != (r > 0 ? 1 : 0);
}

// The spot in the fouled side's attacking penalty area.
bool spotInAttackingArea(float s)
{
    // s is 1 for side 0 and -1 for side 1, which mirrors the pitch so that the fouled side attacks
    // toward positive x.
    return s * matchState.stoppageX > 9241.0f && std::fabs(matchState.stoppageZ) < 5160.0f;
}

// The ball in flight toward the newest toucher's last receiver, who stands
// in the opponents' penalty area.
bool flightToReceiverInArea()
{
    uint8_t t = matchState.lastTouchers[0];
    if (!isPlayerId(t) || ballObject.state != BALL_FLIGHT)
        return false;
    uint8_t rid = actor(t)->match.lastReceiverId;
    if (!isPlayerId(rid))
        return false;
    const PlayerObject *r = actor(rid);
    int32_t to = mtAngleTo(ballObject.posX, ballObject.posZ, r->posX, r->posZ);
    int32_t sign = actor(t)->side ? -1 : 1;
    return mtAngleDiff8(to, ballObject.direction) <= 16 && mtInPenaltyArea(r->posX, r->posZ) == sign;
}

// The reach frame of a focus player for the advantage race: 255 for an id
// outside 1-22, 10 later while he is busy.
int32_t focusReach(uint8_t id)
{
    if (!isPlayerId(id))
        return 255;
    PlayerObject *p = &motPlayers[id];
    // A loaded plan leaves its frame in ballObject.reachFrame, so that field must be read before
    // another player's search replaces it.
    int32_t k = actLoadReachPlan(p, p) ? ballObject.reachFrame : actBallReachFrame(p, p, p->speed, 0, 32, -256);
    if (actIsBusy(p))
        k += 10;
    return k;
}

bool victimSideReachesFirst()
{
    int32_t vs = sideOfId(matchState.foulVictimId);
    int32_t best[2];
    for (int s = 0; s < 2; s++) {
        // Each search leaves its frame and point in the ball record, so the
        // two run in a fixed order (the second focus player first), not in
        // the order a compiler picks for a call's arguments.
        int32_t second = focusReach(matchState.padFocusId[s][1]);
        int32_t first = focusReach(matchState.padFocusId[s][0]);
        best[s] = std::min(first, second);
    }
    // The fouled side must be more than 3 frames quicker: 20 against 23 fails, 20 against 24
    // passes. If neither side has a valid focus player both hold 255 and the test fails.
    return best[vs] + 3 < best[vs ^ 1];
}

bool victimSideOwns()
{
    return sameSide(matchState.ballOwnerId, matchState.foulVictimId);
}

// The recorded foul is neither restored nor called, so play simply continues and
// mtAdvantagePending falls back to 0.
void advantageEndQuietly()
{
    matchState.advantageTrack.active = 0;
    matchState.advantagePlayed = 0;
}

void advantageCallLate()
{
    matchState.advantageCalledLate = 1;
    matchState.advantageTrack.active = 0;
    matchState.pendingStop = FOUL_NONE;
    matchState.offsideWindow = FOUL_NONE;
    // The restore must precede mtFoulCall, which reads offender, victim, kind and restart from
    // matchState. A later foul may have overwritten them while the advantage ran, and the tracker
    // holds the first one.
    mtAdvantageRestore(&matchState.advantageTrack);
    mtFoulCall();
}

// One frame of the advantage tracker.
void advantageTrackStep()
{
    AdvantageTrack &t = matchState.advantageTrack;
    const BallObject &b = ballObject;
    int32_t r = frameRate();
    t.frames = static_cast<uint8_t>(t.frames + 1);
    // Equality makes this fire once per advantage, on frame 10 at 60 frames a second. An advantage
    // that ends sooner shows no notice.
    if (t.frames == r / 6 && (!inTraining() || gameSettings.trainingKind == 0 || gameSettings.trainingKind == 4)) {
        matchState.advantageShow = static_cast<uint8_t>(r);
        mtReqNoticeClear();
        if (mtNet.isActive())
            mtNetEventRaise(10);
    }
    // These three flags latch: once set they stay set for this advantage, even if the toucher,
    // owner or contact kind returns to its starting value.
    uint8_t newest = matchState.lastTouchers[0];
    if (newest != t.toucherAtStart)
        t.toucherChanged = 1;
    if (isPlayerId(matchState.ballOwnerId))
        t.ownerSeen = 1;
    if (b.contactKind != t.contactKindAtStart)
        t.contactKindChanged = 1;

    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE);
    // A new foul on the same side takes over from the old one, so the tracker steps aside and
    // leaves the new record to mtFoulDecision. A goal or more than three seconds also closes it
    // without a call.
    if ((matchState.pendingStop != FOUL_NONE && sameSide(matchState.foulVictimId, t.victim)) ||
        phase == MT_PHASE_GOAL || t.frames > 3 * r) {
        advantageEndQuietly();
        return;
    }
    uint16_t kind = b.contactKind;
    // The fouled side has made use of the ball. After a changed contact, kind 0 needs a newest
    // touch older than r frames; with the contact unchanged since the start, kind 0 ends the
    // advantage once it has run for more than r frames.
    if (sameSide(newest, t.victim)) {
        if (t.contactKindChanged) {
            if ((kind >= 1 && kind <= 4) || kind == 8 ||
                (kind == 0 && matchState.touchFrames[0] > static_cast<uint32_t>(r))) {
                advantageEndQuietly();
                return;
            }
        } else if (kind == 0 && t.frames > r) {
            advantageEndQuietly();
            return;
        }
    }
    // FOUL_ADV_GOAL is brought back here only when the opponents own the ball. The other two kinds
    // also fail when the offender's side touches it last, or when nothing has changed after two
    // seconds, which is frame 121 at 60 frames a second. These tests come after the quiet endings,
    // which therefore win.
    bool ownOrPlay = t.kind == FOUL_ADV_OWN || t.kind == FOUL_ADV_PLAY;
    bool otherOwns = isPlayerId(matchState.ballOwnerId) && !sameSide(matchState.ballOwnerId, t.victim);
    bool quiet = !t.toucherChanged && !t.ownerSeen && !t.contactKindChanged;
    if (otherOwns || (ownOrPlay && sameSide(newest, t.offender)) || (ownOrPlay && t.frames > 2 * r && quiet)) {
        advantageCallLate();
        return;
    }
    // Leaving open play for anything but a goal, or an offside window opening, ends the advantage
    // with the original foul being called.
    if (phase == MT_PHASE_IN_PLAY && !offsideOpen())
        return;
    advantageCallLate();
}

}  // namespace

// Stores the foul without judging it. mtFoulDecision counts the delay down and judges it when that
// runs out; the zeroed touch count tells it to measure the touches afresh.
void mtFoulRecord(uint8_t offender, uint8_t victim, uint8_t kind, uint8_t restart, float x, float z, int32_t delay)
{
    matchState.foulOffenderId = offender;
    matchState.foulVictimId = victim;
    matchState.foulKind = kind;
    matchState.foulRestart = restart;
    matchState.stoppageX = x;
    matchState.stoppageY = 0.0f;
    matchState.stoppageZ = z;
    matchState.foulTouchesCounted = 0;
    matchState.pendingStop = delay;
}

// Returns FOUL_WAIT until the delay is over, then settles the foul once. The tests run from the
// most specific to the plain call, and the first that matches wins.
int32_t mtFoulDecision()
{
    MatchState &m = matchState;
    const BallObject &b = ballObject;
    int32_t r = frameRate();
    if (m.deflectTimer > 0)
        m.deflectTimer -= 1;
    if (m.advantageShow > 0)
        m.advantageShow -= 1;
    if (m.pendingStop == FOUL_NONE) {
        // With no foul waiting the hold is kept full, 80 frames at 60 a second. It then shrinks by
        // one for each frame the decision waits.
        m.foulSceneHold = static_cast<uint8_t>(r * 4 / 3);
        m.foulTouchesCounted = 0;
        return FOUL_WAIT;
    }
    // Counts how many of the newest touches are needed to cover the delay, up to 10. With a delay
    // of 30 and touch lengths 12, 10 and 15 the sums are 12, 22 and 37, so n is 3. This must run
    // before pendingStop is decremented.
    if (m.foulTouchesCounted == 0) {
        int32_t n = 0;
        int64_t sum = 0;
        while (n < 10 && sum < m.pendingStop)
            sum += m.touchFrames[n++];
        m.foulTouchesCounted = static_cast<uint8_t>(n);
    }
    if (m.foulSceneHold > r * 4 / 3)
        m.foulSceneHold = static_cast<uint8_t>(r * 4 / 3);
    m.pendingStop -= 1;
    // The wait is cut short once the ball is past the goal line by more than 16 units, since 13465
    // is the line.
    if (m.pendingStop > 0 && std::fabs(b.posX) <= 13481.0f) {
        if (m.foulSceneHold > 0)
            m.foulSceneHold -= 1;
        return FOUL_WAIT;
    }

    // The count is copied first because the field is cleared before the tests below use it.
    // Clearing pendingStop keeps the same foul from being judged again on the next frame.
    int32_t n = m.foulTouchesCounted;
    m.pendingStop = FOUL_NONE;
    m.foulTouchesCounted = 0;
    const PlayerObject *v = actor(m.foulVictimId);
    float s = v->side ? -1.0f : 1.0f;
    float sx = s * m.stoppageX;
    uint8_t hold = m.teamHold[actor(m.foulOffenderId)->side & 1];

    bool afterKeeper = b.contactKindHistory[0] == 4 &&
                       b.contactFrames + b.contactFramesHistory[0] < static_cast<uint32_t>(r);
    // Restart 1 is exempt from the drop. For the others only a draw beyond 48 in favour of the
    // fouled player's team carries the foul on to the tests below; note that this comparison runs
    // the opposite way to biasLetsPlayOn.
    if ((b.contactKind == 4 || afterKeeper) && m.foulRestart != 1) {
        bool onward = false;
        if (matchSetup.refereeBiasOn) {
            int32_t d = mtRandom(m.refereeBias);
            onward = std::abs(d) > 48 && (v->team & 1) == (d > 0 ? 1 : 0);
        }
        if (!onward)
            return FOUL_DROP;
    }
    bool touchedSince = false;
    // Starts at 1 because the newest toucher is examined separately in path A.
    for (int i = 1; i < n && i < 10; i++)
        if (m.lastTouchers[i] == v->id)
            touchedSince = true;
    uint8_t newest = m.lastTouchers[0];
    bool receiverNotVictim = isPlayerId(newest) && actor(newest)->match.lastReceiverId != v->id;
    bool ownOwns = victimSideOwns();
    // Shared by paths A and B: no advantage for a foul in the attacked penalty area, deep in the
    // fouled side's own half, or while an offside window is open.
    bool baseOk = !spotInAttackingArea(s) && sx >= -7741.0f && !offsideOpen();

    // Path A: the fouled side has the ball.
    if (((b.state == BALL_FLIGHT || b.contactKind == 8) && newest == v->id) ||
        (sameSide(newest, v->id) && touchedSince && receiverNotVictim) ||
        (ownOwns && touchedSince && receiverNotVictim)) {
        // Kinds 3 and 4 are the ones mtFoulCardCount books. They allow this advantage only if the
        // offender's side has its teamHold set or the ball is flying to a receiver in the area.
        bool cardOk = !((m.foulKind == 3 || m.foulKind == 4) && !hold) || flightToReceiverInArea();
        if (baseOk && cardOk && mtAdvantageChance() && biasLetsPlayOn(v)) {
            // Kind 2 drops to 1 before mtAdvantageStart copies it, so mtAdvantagePending, which
            // wants a kind above 1, stays 0 for it.
            if (m.foulKind == 2)
                m.foulKind = 1;
            return FOUL_ADV_OWN;
        }
    }
    // Path B: play goes on.
    uint16_t k = b.contactKind;
    // For contact kinds 0, 5 and 11 it is enough that the victim is not in the tackled state; for
    // any other kind he must be striking.
    bool victimPlays = ((k == 0 || k == 5 || k == 11) && v->actState != ACT_ST_TACKLED) ||
                       (!(k == 0 || k == 5 || k == 11) && v->actState == ACT_ST_STRIKE);
    bool amongNewest = m.lastTouchers[0] == v->id || m.lastTouchers[1] == v->id;
    if (ownOwns || (victimPlays && amongNewest)) {
        if (baseOk && mtBallStaysInPlay() && (m.foulKind < 3 || hold) && mtAdvantageChance2() && biasLetsPlayOn(v)) {
            if (m.foulKind == 2)
                m.foulKind = 1;
            return FOUL_ADV_PLAY;
        }
    }
    // Path C.
    if (sx < -7741.0f || offsideOpen() || mtGoalBoundCheck() == 0)
        return FOUL_CALL;
    return FOUL_ADV_GOAL;
}

void mtAdvantageStep()
{
    int32_t r = mtFoulDecision();
    // The flags are cleared before the branches because mtAdvantageStart sets advantagePlayed
    // again. A tracker started here also takes its first step in this same call.
    if (r == FOUL_CALL || r >= FOUL_ADV_OWN) {
        matchState.advantagePlayed = 0;
        matchState.advantageCalledLate = 0;
    }
    if (r == FOUL_CALL)
        mtFoulCall();
    else if (r >= FOUL_ADV_OWN)
        mtAdvantageStart(&matchState.advantageTrack, r);
    if (matchState.advantageTrack.active && r != FOUL_CALL)
        advantageTrackStep();
}

// Takes a snapshot of the foul, since mtFoulRecord may overwrite the matchState fields while play
// goes on. The starting toucher and contact kind are what advantageTrackStep compares against.
void mtAdvantageStart(AdvantageTrack *t, int32_t kind)
{
    const MatchState &m = matchState;
    *t = AdvantageTrack{};
    t->active = 1;
    t->foulKind = m.foulKind;
    t->foulRestart = m.foulRestart;
    t->offender = m.foulOffenderId;
    t->victim = m.foulVictimId;
    t->foulSceneHold = m.foulSceneHold;
    t->spotX = m.stoppageX;
    t->spotY = m.stoppageY;
    t->spotZ = m.stoppageZ;
    t->toucherAtStart = m.lastTouchers[0];
    t->contactKindAtStart = static_cast<uint8_t>(ballObject.contactKind);
    t->kind = kind;
    matchState.advantagePlayed = 1;
}

void mtAdvantageRestore(AdvantageTrack *t)
{
    MatchState &m = matchState;
    m.foulKind = t->foulKind;
    m.foulRestart = t->foulRestart;
    m.foulOffenderId = t->offender;
    m.foulVictimId = t->victim;
    // The frames played under advantage are added to the saved hold: 40 left at the foul and 30
    // frames of play give 70.
    m.foulSceneHold = static_cast<uint8_t>(t->foulSceneHold + t->frames);
    m.stoppageX = t->spotX;
    m.stoppageY = t->spotY;
    m.stoppageZ = t->spotZ;
}

int32_t mtAdvantagePending()
{
    return !inTraining() && matchState.advantagePlayed && matchState.advantageTrack.foulKind > 1 ? 1 : 0;
}

void mtFoulPhaseEnter(uint8_t resumePhase)
{
    // Only one phase is remembered, so another entry before mtFoulPhaseResume replaces it.
    matchState.foulResumePhase = resumePhase;
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FOUL);
}

void mtFoulPhaseResume() { mtPhaseSet(MT_LEVEL_PHASE, matchState.foulResumePhase); }

void mtAdvantageFlagClear() { matchState.advantagePlayed = 0; }

enum : uint8_t { ADVANTAGE_WIRE_PLAYED = 1, ADVANTAGE_WIRE_LATE = 2 };

// Packs both flags into two bits, so played and called late gives 3. mtAdvantageWireApply is the
// inverse and must change together with it.
uint8_t mtAdvantageWireByte()
{
    uint8_t late = matchState.advantageCalledLate ? ADVANTAGE_WIRE_LATE : 0;
    return uint8_t((matchState.advantagePlayed & ADVANTAGE_WIRE_PLAYED) | late);
}

void mtAdvantageWireApply(uint8_t byte)
{
    matchState.advantagePlayed = uint8_t(byte & ADVANTAGE_WIRE_PLAYED);
    matchState.advantageCalledLate = (byte & ADVANTAGE_WIRE_LATE) ? 1 : 0;
}

void mtFoulCardCount()
{
    const MatchState &m = matchState;
    MatchPlayerRecord *rec = isPlayerId(m.foulOffenderId) ? mtPlayerRecordOf(actor(m.foulOffenderId)) : nullptr;
    if (!rec)
        return;
    if (m.foulKind == 3) {
        rec->cautions = static_cast<uint8_t>(rec->cautions + 1);
        // A second caution takes the player off the pitch without raising sentOff, which counts
        // kind 4 alone.
        if (rec->cautions == 2)
            rec->onPitch = 0;
    } else if (m.foulKind == 4) {
        rec->sentOff = static_cast<uint8_t>(rec->sentOff + 1);
        rec->onPitch = 0;
    }
}

void mtFoulDirectSet()
{
    MatchState &m = matchState;
    // Restarts 0 and 1 clear the flag, 2 and 3 set it, and a higher value leaves it as it was.
    if (m.foulRestart <= 3)
        m.setPieceFlag = m.foulRestart >= 2 ? 1 : 0;
}

void mtFoulCall()
{
    MatchState &m = matchState;
    if (m.foulRestart == 0)
        mtInjuryCheck(m.foulVictimId);
    m.kickerId = m.foulOffenderId;
    m.secondActorId = m.foulVictimId;
    if (isPlayerId(m.foulOffenderId)) {
        // The pending tally becomes final only when the foul is called, so a foul that is let go
        // does not reach foulTally here.
        if (MatchPlayerRecord *rec = mtPlayerRecordOf(actor(m.foulOffenderId)))
            rec->foulTally = rec->foulTallyPending;
    }
    mtFoulCardCount();
    mtReqPlayerMarkers(0);
    mtFoulDirectSet();
    // In a network match the phase change is handed over instead of made here, so foulResumePhase
    // is not written on this path.
    if (mtNet.isActive()) {
        mtNetJobRequest(NS_FOUL_RESTART, ND_FOUL_ACKED, 1);
        mtNetReadyReset();
        mtNetPhaseHandOver(MT_PHASE_FOUL);
        return;
    }
    mtFoulPhaseEnter(mtPhaseGet(MT_LEVEL_PHASE));
}

int32_t mtRefereeBiasTest(const PlayerObject *p)
{
    if (!matchSetup.refereeBiasOn)
        return 0;
    int32_t r = mtRandom(matchState.refereeBias);
    // Gives 1 only for a player of the favoured team on a draw beyond 35; the keeper test
    // afterwards excludes keepers.
    if (std::abs(r) <= 35 || (p->team & 1) != (r > 0 ? 1 : 0))
        return 0;
    return motIsKeeperId(p->id) ? 0 : 1;
}

int32_t mtBallStaysInPlay()
{
    int32_t n = frameRate() / 2;
    if (n > BALL_PRED_FRAMES)
        n = BALL_PRED_FRAMES;
    // Fewer than 4 frames to look at counts as staying in play.
    if (n < 4)
        return 1;
    for (int k = 0; k < n; k++)
        if (std::fabs(ballObject.predX[k]) > 13465.0f || std::fabs(ballObject.predZ[k]) > 8729.0f)
            return 0;
    return 1;
}

int32_t mtBallToGoalMouth(int32_t frames, int32_t margin, int32_t height)
{
    const BallObject &b = ballObject;
    int32_t n = frames > BALL_PRED_FRAMES ? BALL_PRED_FRAMES : frames;
    for (int k = 0; k < n; k++) {
        // Only the first predicted point beyond the line decides; later points are never examined.
        // A margin of 100 moves that line in to 13365.
        if (std::fabs(b.predX[k]) <= static_cast<float>(13465 - margin))
            continue;
        float h = static_cast<float>(height);
        // height widens the mouth sideways but shifts the vertical window instead of stretching
        // it. With 0 the limits are 939 and -624 to -28; with 100 they are 1039 and -724 to -128.
        bool mouth = std::fabs(b.predZ[k]) < h + 939.0f && b.predY[k] > -h - 624.0f && b.predY[k] <= -h - 28.0f;
        return mouth ? (b.predX[k] < 0.0f ? -1 : 1) : 0;
    }
    return 0;
}

int32_t mtGoalBoundCheck()
{
    const BallObject &b = ballObject;
    if (b.contactKind == 4 || mtBallToGoalMouth(224, 0, 0) == 0)
        return 0;
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        const PlayerObject *p = &motPlayers[id];
        // The lowest id standing nearer the halfway line than the ball decides alone, so the loop
        // order matters: 1200 units to the side gives 1, 1000 gives 0.
        if (std::fabs(p->posX) < std::fabs(b.posX))
            return std::abs(static_cast<int32_t>(b.posZ - p->posZ)) >= 1172 ? 1 : 0;
    }
    return 1;
}

int32_t mtAdvantageChance()
{
    uint8_t newest = matchState.lastTouchers[0];
    // A teammate's newest touch is enough by itself. If the victim touched last, his side must own
    // the ball or win the race.
    if (sameSide(newest, matchState.foulVictimId) && newest != matchState.foulVictimId)
        return 1;
    return mtAdvantageChance2();
}

// The race runs only when the side does not own the ball, so its searches leave the ball record
// alone otherwise.
int32_t mtAdvantageChance2() { return victimSideOwns() || victimSideReachesFirst() ? 1 : 0; }
