// The match event log: recognition of the frame's event, its code and
// class, the writer, the flight of a shot, the situation handlers, the
// outcome marks and the backward scans.
#include <cmath>

#include "prg/match/ball/goalline.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/rules/rules.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/stats.h"
#include "prg/motion/actor.h"

// Turns what happens in a frame into entries of matchStats.log and later amends or reads them. A
// phase change sets the situation; mtEventWrite asks rawKind what happened, derives a code and a
// class and appends one entry, while mtEventSituationStep acts on the situation and arms or
// disarms the writer. mtEventShotFlight may raise a logged shot's class, the outcome marks walk
// back from the latest shot, and the scans read attacks and goals. The header keeps the last raw
// kind, team and class, which steer how the next event is read.
static MatchStatsHeader &hdr() { return matchStats.hdr; }
static float sideSign(const PlayerObject *p) { return p->side ? -1.0f : 1.0f; }
static PlayerObject *actor(uint8_t id) { return &motPlayers[mtPlayerIdOr1(id)]; }

// Classes 18-21 are 3-6 after mtEventShotFlight has added 15, so both ranges count as shots.
static bool isShotClass(uint8_t c) { return (c >= 3 && c <= 6) || (c >= 18 && c <= 21); }

// ---------------------------------------------------------------------------
// Situation.

void mtEventSituationFromPhase(uint8_t phase, uint8_t previous)
{
    MatchStatsHeader &h = hdr();
    bool afterReplay = previous == MT_PHASE_REPLAY;
    switch (phase) {
    case MT_PHASE_KICKOFF: h.situation = 9; break;
    case MT_PHASE_IN_PLAY: h.situation = 1; break;
    case MT_PHASE_FREE_KICK: h.situation = 10; break;
    case MT_PHASE_THROW_IN: h.situation = 4; break;
    case MT_PHASE_CORNER: if (!afterReplay) h.situation = 5; break;
    case MT_PHASE_FOUL: h.situation = 7; break;
    case MT_PHASE_GOAL: h.situation = 2; break;
    case MT_PHASE_SHOOTOUT: h.situation = 11; break;
    case MT_PHASE_GOAL_KICK: if (!afterReplay) h.situation = 6; break;
    case MT_PHASE_PERIOD_END: h.situation = 3; break;
    case MT_PHASE_OFFSIDE: if (!afterReplay) h.situation = 8; break;
    case MT_PHASE_PENALTY: h.situation = 12; break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// Raw kind.

// The raw kind of a ball contact, from its kind and the last raw kind
// written; 0 gives nothing.
static uint8_t rawFromContact(MatchStatsHeader &h)
{
    const BallObject &b = ballObject;
    uint8_t last = h.lastRawKind;
    bool afterFoulOrOffside = last == 8 || last == 9;
    switch (b.contactKind) {
    case 0: case 5:
        // Kind 21 is given once per hold: while it is still the last kind, nothing more is
        // written.
        return matchState.keeperHoldsBall && last != 21 ? 21 : 0;
    case 1:
        if (last == 2 || last == 3 || afterFoulOrOffside) {
            h.followUp = 1;
            return last == 2 ? 18 : last == 3 ? 27 : 29;
        }
        // One repeat is swallowed and the flag cleared. After a last kind of 3, with no other
        // event between, successive contacts of kind 1 give 27, then 0, then 12.
        if ((last == 18 || last == 27 || last == 29) && h.followUp) {
            h.followUp = 0;
            return 0;
        }
        return last == 21 ? 23 : 12;
    case 2: case 3:
        if (last == 3)
            return 26;
        if (afterFoulOrOffside) {
            h.followUp = 1;
            return 30;
        }
        // Unlike kind 1 above, the flag stays set, so repeats are swallowed until another raw kind
        // has been written.
        if ((last == 26 || last == 30) && h.followUp)
            return 0;
        return 13;
    case 4:
        if (afterFoulOrOffside) {
            h.followUp = 1;
            return 31;
        }
        if (last == 31 && h.followUp)
            return 0;
        return 14;
    case 6: return 16;
    case 7:
        if (last == 18 || last == 27 || last == 29)
            return 0;
        return last == 21 ? 28 : 17;
    case 8: return 19;
    case 9: return matchState.pendingRestart == 7 ? 34 : 15;
    case 10: return 24;
    case 11: case 14:
        // 20, 24 and 25 count as one run of contacts, so 20 is not added after any of them.
        return last == 20 || last == 24 || last == 25 ? 0 : 20;
    case 12: return 11;
    case 13:
        if (b.contactKindHistory[0] == 3)
            return 33;
        return b.contactKindHistory[0] == 4 ? 32 : 0;
    case 15: return 25;
    default: return 0;
    }
}

// The tests run from strongest to weakest: disarmed, no toucher or full log, shootout result,
// situation, contact, and last a run with the ball. The first that applies decides, so a frame
// gives at most one event.
static uint8_t rawKind()
{
    MatchStatsHeader &h = hdr();
    // Disarmed, a touch is dropped whatever else holds.
    if (!h.armed) {
        h.contactPending = 0;
        return 0;
    }
    // mtEventWrite uses eventCount as the log index after a non-zero kind, so this test also keeps
    // that index in range. A pending contact is left waiting.
    if (matchState.lastTouchers[0] == MT_NO_ACTOR || h.eventCount >= MT_EVENT_LOG_SIZE)
        return 0;
    if (h.shootoutState == 1) {
        uint8_t r = mtShootoutResult();
        // 0 and 1 are decided results, anything above means the kick is still open. Moving to
        // state 2 makes each kick give one event and lets shootoutSituation finish it.
        if (r > 1)
            return 0;
        h.shootoutState = 2;
        return r == 0 ? 7 : 6;
    }
    switch (h.situation) {
    case 2: return 5;
    case 3: return 4;
    case 4: return 1;
    case 5: return 3;
    case 6: return 2;
    case 7: return 8;
    case 8: return 9;
    case 12: return 0;
    default: break;
    }
    if (h.situation != 0 && h.situation != 1 && h.situation != 9 && h.situation != 10 && h.situation != 11)
        return 0;
    uint8_t k = 0;
    if (h.contactPending) {
        // The touch is used up even when rawFromContact makes nothing of it; a run event may then
        // still follow.
        h.contactPending = 0;
        h.lastContactKind = static_cast<uint8_t>(ballObject.contactKind);
        k = rawFromContact(h);
    }
    // A run is logged when the owner has carried the ball 5.0 or more into a zone other than that
    // of the last run. The cooldown set by mtEventWrite keeps it from following another event at
    // once.
    if (k == 0 && mtBallOwner() != 0 && h.carryCooldown == 0 && h.runDistance >= 5.0f &&
        h.ballZone != h.lastRunZone) {
        h.lastRunZone = h.ballZone;
        k = 10;
    }
    return k;
}

// ---------------------------------------------------------------------------
// Code and class.

static uint8_t eventCode(uint8_t k, const PlayerObject *p)
{
    const MatchStatsHeader &h = hdr();
    // Multiplying by the side's sign lets one test serve both ends: a player with side set at x =
    // -10000 counts as 10000, beyond 9241.
    bool inArea = sideSign(p) * p->posX > 9241.0f && std::fabs(p->posZ) < 5160.0f;
    uint8_t code;
    // The other team had the last event, so the ball changed hands and its class says how. Class 2
    // followed by raw kind 12 inside the area gives 11, outside it 9.
    if (h.lastEventTeam != p->team) {
        uint8_t c = h.lastEventClass;
        if (c == 1)
            code = inArea ? 10 : 8;
        else if (c == 2)
            code = inArea ? 11 : 9;
        else if ((c >= 3 && c <= 6) || (c >= 18 && c <= 21))
            code = k == 21 ? 15 : k == 22 ? 12 : 6;
        else if (c == 13)
            code = k == 24 ? 5 : 4;
        else if (c == 14)
            code = 7;
        else
            code = 6;
    } else {
        // The same team goes on: 1 inside the area, 0 outside, or 23 for raw kinds 32 and 33.
        code = k == 32 || k == 33 ? 23 : (inArea ? 1 : 0);
    }
    switch (k) {
    case 1: return 19;
    case 2: return ballObject.contactKind == 4 ? 21 : 20;
    case 3: return 22;
    case 4: return 48;
    case 5:
        if (matchState.ownGoal)
            return 34;
        return matchState.kickOrigin == 8 ? 32 : matchState.kickOrigin == 15 ? 31 : 33;
    case 6: return 30;
    case 7: return 47;
    case 8: {
        switch (matchState.foulKind) {
        case 1: return 41;
        case 2: return 40;
        case 3: {
            const MatchPlayerRecord *r = mtPlayerRecordOf(actor(matchState.kickerId));
            // Exactly one caution gives 39; any other count, or no record, gives 38.
            return r && r->cautions == 1 ? 39 : 38;
        }
        case 4: return 37;
        default: return code;
        }
    }
    case 9: return 43;
    // 44 is kept for the first event of the log or of a period, where the last raw kind is 0 or 4.
    // mtEventRecentAttacks stops at it.
    case 11: return h.lastRawKind != 0 && h.lastRawKind != 4 ? 45 : 44;
    case 15: return 29;
    case 16: return 18;
    case 17: case 18: return 28;
    // z is mirrored by side like x, so 26 and 27 mean the same flank as the team sees it,
    // whichever way it plays.
    case 26: case 27: return sideSign(p) * p->posZ > 0.0f ? 26 : 27;
    case 29: case 30: case 31: return matchState.setPieceFlag == 1 ? 25 : 24;
    case 34: return 46;
    case 35: case 36: return k;
    default: return code;
    }
}

// A shot: the shooter's side counts it, its flight is followed, and its
// class says how it was struck.
static uint8_t shotClass(uint8_t code, const PlayerObject *p)
{
    MatchTeamRecord &t = matchStats.team[p->team & 1];
    t.word[6] = static_cast<int16_t>(t.word[6] + 1);
    // A slot outside the table is counted in 7, as mtEventWrite does for the entry itself.
    uint16_t &slotShots = matchStats.shotsBySlot[p->team & 1][hdr().slot < MT_STAT_SLOTS ? hdr().slot : 7];
    slotShots = static_cast<uint16_t>(slotShots + 1);
    // With code 24 the tracking first waits for the ball to move; other shots are followed from
    // the next mtEventShotFlight call.
    hdr().shotTrackState = code == 24 ? 1 : 2;
    if (matchState.kickOrigin == 0 || matchState.kickOrigin == 1)
        return 5;
    return p->motion->mirror ? 4 : 3;
}

// Raw kinds 14, 15 and 31 go through shotClass and its counting, so this is no plain lookup to be
// called twice.
static uint8_t eventClass(uint8_t k, uint8_t code, const PlayerObject *p)
{
    const BallObject &b = ballObject;
    switch (k) {
    case 10: return 13;
    case 12: case 27: case 29: return 1;
    case 13: case 17: case 26: case 30: return 2;
    case 14: case 15: case 31: return shotClass(code, p);
    case 19: return 14;
    case 20: case 24: case 25: return 8;
    case 21: return b.contactKindHistory[0] == 4 || b.contactKindHistory[1] == 4 ? 11 : 10;
    case 23: return 15;
    case 28: return 16;
    case 35: case 36: return 17;
    default: return 0;
    }
}

static uint8_t slotOf(uint8_t id)
{
    return id == MT_NO_ACTOR ? 255 : actor(id)->squadSlot;
}

// ---------------------------------------------------------------------------
// Writer.

int32_t mtEventWrite()
{
    MatchStatsHeader &h = hdr();
    uint8_t k = rawKind();
    if (k == 0)
        return 1;
    const PlayerObject *p = actor(matchState.lastTouchers[0]);
    // outcome is not set below; the outcome marks take an entry for unmarked only while it is 0.
    MatchEvent &e = matchStats.log[h.eventCount];
    uint8_t code = eventCode(k, p);
    e.code = code;
    e.time = h.inPlayFrames;
    e.minute = h.minute;
    e.slot = h.slot < MT_STAT_SLOTS ? h.slot : 7;

    // Goals and fouls belong to the kicker, who need not be the last to touch the ball; other
    // codes go to the last toucher.
    bool byKicker = (code >= 31 && code <= 34) || (code >= 37 && code <= 41);
    const PlayerObject *owner = byKicker ? actor(matchState.kickerId) : p;
    e.team = owner->team;
    e.lineupSlot = owner->squadSlot;
    bool atBall = (code >= 19 && code <= 23) || code == 30 || code == 47;
    if (byKicker || atBall) {
        float s = sideSign(owner);
        // Positions are stored as if both teams played the same way, so zones can be compared
        // without knowing the side.
        e.x = ballObject.posX * s;
        e.z = ballObject.posZ * s;
    } else {
        e.x = p->posX * sideSign(p);
        e.z = p->posZ * sideSign(p);
    }

    // The entry takes the carry state from before this event; the block below sets it for the next
    // one.
    e.carry = h.carryState;
    if (k >= 1 && k <= 34 && k != 10 && k != 33) {
        h.carryState = 1;
        h.runDistance = 0.0f;
        h.lastRunFrames = h.runFrames;
        h.runFrames = 0;
        // rawKind gives no run event until this is back at 0.
        h.carryCooldown = 120;
    }
    e.eventClass = eventClass(k, code, p);
    e.otherSlot = 255;
    // A shot from open play names a player of the other group: actor 12 for a shooter with an id
    // below 12, otherwise actor 1.
    if (code <= 1 && e.eventClass >= 3 && e.eventClass <= 6)
        e.otherSlot = motPlayers[p->id < 12 ? 12 : 1].squadSlot;
    else if (code == 33)
        e.otherSlot = slotOf(mtGoalPresentation.assistId);

    // The score after the event: a goal is credited by the goal's own
    // statistics later in this frame, so its event counts it here.
    int16_t g[2] = {mtTeamScore(0, 0), mtTeamScore(1, 0)};
    if (k == 5) {
        // An own goal flips the team: one by team 1 adds to goals[0].
        int credited = (owner->team & 1) ^ (matchState.ownGoal ? 1 : 0);
        g[credited] = static_cast<int16_t>(g[credited] + 1);
    }
    e.goals[0] = static_cast<uint8_t>(g[0]);
    e.goals[1] = static_cast<uint8_t>(g[1]);

    // Stored only now, because rawKind and eventCode above needed the values of the event before.
    h.lastRawKind = k;
    h.lastEventTeam = e.team;
    h.lastEventClass = e.eventClass;
    if (h.eventCount < MT_EVENT_LOG_SIZE)
        h.eventCount = static_cast<uint16_t>(h.eventCount + 1);
    return 0;
}

const MatchEvent *mtEventLogGet() { return matchStats.log; }
uint16_t mtEventCountGet() { return hdr().eventCount; }
// The bound is the size of the log, not the event count, so an entry not yet written can be
// returned; callers compare with mtEventCountGet.
const MatchEvent *mtEventAt(int32_t i)
{
    return i >= 0 && i < MT_EVENT_LOG_SIZE ? &matchStats.log[i] : nullptr;
}

// ---------------------------------------------------------------------------
// Shot flight.

void mtEventShotFlight()
{
    MatchStatsHeader &h = hdr();
    if (h.shotTrackState == 1) {
        if (ballObject.state != BALL_FLIGHT && ballObject.state != BALL_ROLL)
            return;
        h.shotTrackState = 2;
    }
    if (h.shotTrackState == 2) {
        ballFieldsLoad(matchStats.shotBall);
        // The shot is taken to be the newest entry, so this has to run before another event is
        // written.
        h.trackedShot = static_cast<int16_t>(h.eventCount - 1);
        h.shotTrackState = 3;
    }
    if (h.shotTrackState != 3)
        return;
    uint8_t owner = matchState.ballOwnerId;
    PlayerObject *holder = &motPlayers[owner == 0 || owner == MT_NO_ACTOR ? 1 : mtPlayerIdOr1(owner)];
    BallFields &f = matchStats.shotBall;
    ballStep(1, f, holder, 4);
    // Until the tracked ball is past 13465 on either side, the state stays 3 and the next call
    // goes on.
    if (std::fabs(f.posX) <= 13465.0f)
        return;
    h.shotTrackState = 0;
    // Heights are negative upwards, so this asks for a ball within 939 of the middle and lower
    // than 624. A hit turns class 3 into 18 or 5 into 20; either way the tracking has ended.
    if (std::fabs(f.posZ) < 939.0f && f.posY > -624.0f && h.trackedShot >= 0 && h.trackedShot < MT_EVENT_LOG_SIZE) {
        uint8_t &c = matchStats.log[h.trackedShot].eventClass;
        if (c >= 3 && c <= 6)
            c = static_cast<uint8_t>(c + 15);
    }
}

// ---------------------------------------------------------------------------
// Situation handlers.

static void restartSituation(MatchStatsHeader &h)
{
    if (h.holdRestart) {
        h.armed = 0;
        return;
    }
    h.armed = 1;
    h.situation = 0;
}

// Shares a three-state handshake with rawKind: 0 waits for a new result, 1 waits for the writer to
// log it, 2 counts it and disarms. When the shootout is over, situation 3 hands on to the period
// end.
static void shootoutSituation(MatchStatsHeader &h)
{
    if (mtShootoutEndReady()) {
        h.situation = 3;
        return;
    }
    if (h.shootoutState == 0) {
        uint8_t r = mtShootoutResult();
        if (r != h.shootoutLastKick) {
            h.shootoutLastKick = r;
            h.armed = 1;
            h.shootoutState = 1;
        }
    } else if (h.shootoutState == 2) {
        if (mtShootoutResult() == 1) {
            // The parity of the kick index picks the team that took the kick.
            MatchTeamRecord &t = matchStats.team[mtShootoutKickIndex() % 2];
            t.word[5] = static_cast<int16_t>(t.word[5] + 1);
        }
        // The counted result is the last one seen: without this the next
        // frame would take the same result for a new one (the last seen
        // was the 255 of the kick's start) and count the goal again.
        h.shootoutLastKick = mtShootoutResult();
        h.armed = 0;
        h.shootoutState = 0;
    }
}

// Situations 4-10 and 12 are reset to 0 once handled, so each acts once. Foul and offside disarm
// the writer, which drops touches until a restart arms it again; 9, 10 and 12 arm it.
void mtEventSituationStep()
{
    MatchStatsHeader &h = hdr();
    switch (h.situation) {
    case 1: mtStatsInPlay(); break;
    case 2: mtStatsGoal(); break;
    case 3: mtStatsPeriodEnd(); break;
    case 4: case 5: case 6: restartSituation(h); break;
    case 7:
        mtStatsApplyCard();
        h.armed = 0;
        h.situation = 0;
        break;
    case 8:
        h.armed = 0;
        h.situation = 0;
        break;
    case 9: case 10: case 12:
        h.armed = 1;
        h.situation = 0;
        break;
    case 11: shootoutSituation(h); break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// Outcome marks.

void mtEventOutcomeBegin()
{
    MatchStatsHeader &h = hdr();
    if (h.eventCount == 0)
        return;
    // Set even when the newest event is no shot, but only a shot still unmarked opens the marking
    // with state 1.
    h.markIndex = static_cast<int16_t>(h.eventCount - 1);
    const MatchEvent &e = matchStats.log[h.markIndex];
    if (isShotClass(e.eventClass) && e.outcome == 0) {
        h.markTeam = e.team;
        h.markState = 1;
    }
}

// Gives v to the unbroken run of entries by one player that ends at markIndex, walking backwards.
// A run that ends at another player moves markIndex there, so the next mark goes on with him: with
// 10 and 9 by one player and 8 by another, markIndex goes from 10 to 8.
static void outcomeMark(uint8_t v)
{
    MatchStatsHeader &h = hdr();
    if (h.markIndex <= 0 || h.markIndex >= MT_EVENT_LOG_SIZE) {
        h.markState = 0;
        return;
    }
    const MatchEvent &ref = matchStats.log[h.markIndex];
    uint8_t team = ref.team, slot = ref.lineupSlot;
    int i = h.markIndex, marked = 0;
    bool moveBack = false;
    for (;;) {
        // After 31 marks the walk ends where it is, whatever comes next.
        if (marked == 31)
            break;
        // Entry 0 is never marked; reaching it ends the walk like a change of player.
        if (i <= 0) {
            moveBack = true;
            break;
        }
        MatchEvent &e = matchStats.log[i];
        if (e.team != team || e.lineupSlot != slot) {
            moveBack = true;
            break;
        }
        // An entry that already has a mark ends the walk and leaves markIndex where it was.
        if (e.outcome != 0)
            break;
        e.outcome = v;
        // markTeam is the shooting team, so this flags entries of its opponents.
        if (e.team != h.markTeam)
            e.outcomeOtherSide = 1;
        marked++;
        i--;
    }
    if (moveBack)
        h.markIndex = static_cast<int16_t>(h.markIndex - marked);
    h.markState = v == 1 ? 0 : v == 2 ? 3 : 2;
}

void mtEventOutcomeMark1() { outcomeMark(1); }
void mtEventOutcomeMark2() { outcomeMark(2); }
void mtEventOutcomeMark3() { outcomeMark(3); }

// ---------------------------------------------------------------------------
// Backward scans.

static bool opensAttack(uint8_t c)
{
    return c == 18 || (c >= 24 && c <= 27) || c == 29 || c == 44 || c == 45;
}

// Walks the log from newest to oldest and fills out with up to n attacks of the team, the latest
// first, returning how many it found. An attack is an unbroken run of the team's entries, cut
// short at an entry that opens one.
int32_t mtEventRecentAttacks(MatchAttack *out, int32_t team, int32_t n)
{
    const MatchEvent *log = matchStats.log;
    int count = hdr().eventCount;
    int filled = 0;
    int i = count - 1;
    while (i >= 0 && filled < n) {
        const MatchEvent &e = log[i];
        if (e.code == 44)
            break;
        if (e.team != team) {
            i--;
            continue;
        }
        MatchAttack &a = out[filled++];
        // Codes 0 and 1 do not tell how the attack ended, so the entry after it is used, or 0 when
        // there is none yet.
        a.code = e.code <= 1 ? (i + 1 < count ? log[i + 1].code : 0) : e.code;
        a.lineupSlot = e.lineupSlot;
        a.cellX = mtZoneColumn(e.x);
        a.cellZ = mtZoneRow(e.z);
        a.players = 1;
        int j = i;
        bool opened = false;
        for (;;) {
            // Tested before stepping back, so the opening entry itself belongs to the attack.
            if (opensAttack(log[j].code)) {
                opened = true;
                break;
            }
            if (j == 0 || log[j - 1].team != team)
                break;
            // Counts changes of player, not different players: A, B, A gives 3.
            if (log[j - 1].lineupSlot != log[j].lineupSlot)
                a.players++;
            j--;
        }
        const MatchEvent &first = log[j];
        a.firstSlot = first.lineupSlot;
        a.firstCellX = mtZoneColumn(first.x);
        a.firstCellZ = mtZoneRow(first.z);
        a.span = e.time - first.time;
        if (opened)
            a.setPiece = first.code >= 24 && first.code <= 27 ? 1 : 0;
        if (opened && first.code == 44)
            break;
        // Goes on with the entry before this attack, so no entry is used twice.
        i = j - 1;
    }
    return filled;
}

// Finds the goal that was the team's n-th and packs its details with the score at that moment. A
// bad team, n below 1 or too few goals gives all ones in the upper half and zeros in the lower.
uint64_t mtGoalInfo(int32_t team, int32_t n)
{
    if (team < 0 || team > 1 || n <= 0 || matchStats.team[team].word[0] < n)
        return 0xffffffffull << 32;
    uint16_t goals[2] = {0, 0};
    int count = hdr().eventCount;
    for (int i = 0; i < count; i++) {
        const MatchEvent &e = matchStats.log[i];
        if (e.code < 31 || e.code > 36)
            continue;
        // Own goals are logged under the scorer's team, so they are turned round to count for the
        // other side, matching the credit in mtEventWrite.
        int side = (e.team & 1) ^ (e.code == 34 ? 1 : 0);
        goals[side]++;
        if (side != team || goals[side] != n)
            continue;
        // From the low end: team 0's goals, team 1's goals at bit 16, scorer's slot at 32, other
        // slot at 40, minute at 48 and the own-goal flag at 56. A score of 2-1 puts 0x00010002 in
        // the lower half.
        return static_cast<uint64_t>(goals[0]) | static_cast<uint64_t>(goals[1]) << 16 |
               static_cast<uint64_t>(e.lineupSlot) << 32 | static_cast<uint64_t>(e.otherSlot) << 40 |
               static_cast<uint64_t>(e.minute) << 48 | static_cast<uint64_t>(e.code == 34 ? 1 : 0) << 56;
    }
    return 0xffffffffull << 32;
}
