// The match statistics: start and stop, the per-frame step, the slot clock,
// the in-play samples, the goal and period-end counts, the line-up update,
// the cards, the recount and the accessors.
#include "prg/match/record/stats.h"
#include "prg/match/record/ratings.h"

#include <cmath>
#include <cstring>

#include "core/heap.h"
#include "prg/data/db_logic.h"
#include "prg/data/team_sheet.h"
#include "prg/match/rules/clock.h"
#include "prg/match/ball/goalline.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/rules/rules.h"
#include "prg/match/people/squad.h"
#include "prg/motion/actor.h"

MatchStats matchStats;

static MatchStatsHeader &hdr() { return matchStats.hdr; }
// Turns positions of side 1 through half a circle, so that both sides' samples are measured as if
// they played the same way.
static float sideSign(const PlayerObject *p) { return p->side ? -1.0f : 1.0f; }

// The slot as an index: the period-end closing after extra time moves the
// slot on to 8, which names no slot of the arrays.
static int slotIndex(int slot) { return slot < MT_STAT_SLOTS ? slot : MT_STAT_SLOTS - 1; }
// The slot whose counters are packed: the one that has just ended.
static int endedSlot() { return slotIndex(hdr().slot > 0 ? hdr().slot - 1 : 0); }

// ---------------------------------------------------------------------------
// Zones.

uint8_t mtZoneColumn(float x)
{
    // Moves x to start at 0 and cuts 26930 units into 8 columns of 3366.25; x = 0 gives 13465 /
    // 3366.25 = 4. Positions off either end count in the nearest column, which keeps the index
    // within 0..7.
    float v = x + 13465.0f;
    if (v < 0.0f)
        return 0;
    if (v >= 26930.0f)
        return 7;
    return static_cast<uint8_t>(static_cast<int32_t>(v / 3366.25f));
}

uint8_t mtZoneRow(float z)
{
    // The same for 6 rows across 17458 units: z = 1000 gives 9729 / 2909.67 = 3.3, so row 3.
    float v = z + 8729.0f;
    if (v < 0.0f)
        return 0;
    if (v >= 17458.0f)
        return 5;
    return static_cast<uint8_t>(static_cast<int32_t>(v / 2909.6667f));
}

// Squeezes a sample count into 4 bits, rounding up so that a zone visited once still shows. With
// divisor 75, 1 gives 1, 150 gives 2 and 1200 gives 16, which is capped at 15. A zero divisor can
// tell just visited (15) from not visited (0).
uint32_t mtZonePack(uint32_t c, uint32_t divisor)
{
    if (divisor == 0)
        return c ? 15 : 0;
    uint32_t v = (c + divisor - 1) / divisor;
    return v < 15 ? v : 15;
}

static uint8_t zoneOf(float x, float z) { return static_cast<uint8_t>(mtZoneRow(z) * 8 + mtZoneColumn(x)); }

// Writes the counters into the 4 bits of the slot that has just ended, so the slot must have moved
// on before the call: with slot now 2, the ended slot is 1 and the shift 4. Zeroing the counters
// starts the next slot afresh, and a second pack without new samples adds no bits.
static void packInto(uint32_t *packed, uint16_t *counters)
{
    int shift = 4 * endedSlot();
    for (int i = 0; i < MT_ZONES; i++) {
        packed[i] |= mtZonePack(counters[i], hdr().zoneDivisor) << shift;
        counters[i] = 0;
    }
}

// A counterRef outside the object range means the record has no counters, as after a substitution.
// Clearing flags[0] ends the request made by mtStatsSlotClock, so samplePlayer does not pack this
// player again before the next slot.
static void packPlayer(MatchPlayerStats *r)
{
    if (!r || r->counterRef >= MOT_ACTOR_COUNT)
        return;
    MatchStatCounters &c = matchStats.counters[r->counterRef];
    packInto(r->zonePacked, c.zone);
    packInto(r->zoneWithBallPacked, c.zoneWithBall);
    c.flags[0] = 0;
}

static void packTeams()
{
    for (MatchTeamRecord &t : matchStats.team)
        packInto(t.zonePacked, t.zoneCount);
    hdr().packTeams = 0;
}

// Stops at 65535, since wrapping to 0 would make the busiest zone look empty.
static void bump(uint16_t &c)
{
    if (c != 0xffff)
        c++;
}

// ---------------------------------------------------------------------------
// Records.

MatchStatsHeader *mtStatsRoot() { return &matchStats.hdr; }

MatchTeamRecord *mtTeamStatRecord(int32_t team)
{
    return team >= 0 && team <= 1 ? &matchStats.team[team] : nullptr;
}

MatchPlayerStats *mtTeamPlayerStats(int32_t team)
{
    return team >= 0 && team <= 1 ? matchStats.player[team] : nullptr;
}

// Looks a record up by line-up slot. The marker for an unused record is refused as a key, or the
// search would return the first free record.
MatchPlayerStats *mtPlayerStatRecord(int32_t team, int32_t key)
{
    if (team >= 0 && team <= 1)
        for (MatchPlayerStats &r : matchStats.player[team])
            if (r.key == key && key != MT_STAT_NO_RECORD)
                return &r;
    // In match type 5 a miss gives the shared spare record instead of null, so a write through the
    // result may land there and belong to no player.
    return gameSettings.matchType == 5 ? &matchStats.spare : nullptr;
}

// statRef holds one flat number for both teams, team * MT_STAT_PLAYERS + index, which division and
// remainder take apart again. A number past the last record means that the object has none, and
// callers must expect null.
MatchPlayerStats *mtPlayerStatOf(uint8_t actor)
{
    uint8_t ref = matchStats.statRef[mtPlayerIdOr1(actor)];
    if (ref >= 2 * MT_STAT_PLAYERS)
        return nullptr;
    return &matchStats.player[ref / MT_STAT_PLAYERS][ref % MT_STAT_PLAYERS];
}

uint32_t *mtPlayerBusyCounter(uint8_t actor)
{
    const MatchPlayerStats *r = mtPlayerStatOf(actor);
    return r && r->busyRef < MOT_ACTOR_COUNT ? &matchStats.busy[r->busyRef] : nullptr;
}

// The reverse of mtPlayerStatOf: counting from the first record of team 0 gives the flat number,
// because team 1's records follow directly in the same array.
static uint8_t statRefOf(const MatchPlayerStats *r)
{
    const MatchPlayerStats *first = &matchStats.player[0][0];
    return static_cast<uint8_t>(r - first);
}

static void referTo(uint8_t actor, int team, int index)
{
    matchStats.statRef[actor] = static_cast<uint8_t>(team * MT_STAT_PLAYERS + index);
}

// ---------------------------------------------------------------------------
// Start, stop, clear.

int32_t mtStatsClear()
{
    // The memset would also wipe the running flag and the log, so a running match is refused with
    // 1.
    if (hdr().running)
        return 1;
    std::memset(&matchStats, 0, sizeof matchStats);
    return 0;
}

// Field by field: the record is hashed whole, and a copied entry would
// bring its padding bytes along.
static void cacheEntryClear(MatchStatCacheEntry &e)
{
    e.id = -1;
    e.range = 0;
    e.slot = 0;
    e.count = 0;
    e.end = 0;
}

// Needed after the memset in mtStatsClear too: that leaves id at 0, while a cleared entry has -1.
void mtStatCachesClear()
{
    for (auto &team : matchStats.sideCache)
        for (auto &list : team)
            for (MatchStatCacheEntry &e : list)
                cacheEntryClear(e);
    for (auto &team : matchStats.playerCache)
        for (auto &list : team)
            for (MatchStatCacheEntry &e : list)
                cacheEntryClear(e);
}

static void playerRecordsFill()
{
    for (auto &team : matchStats.player)
        for (MatchPlayerStats &r : team) {
            // Marks the record as free; freeRecord looks for this key. A minuteOn of 255 stands
            // for a player who has not come on, and mtStatsPeriodEnd relies on it.
            r.key = MT_STAT_NO_RECORD;
            r.minuteOn = 255;
            r.minuteOff = 255;
            r.counterRef = MT_STAT_NO_RECORD;
            r.busyRef = MT_STAT_NO_RECORD;
        }
    std::memset(matchStats.statRef, MT_STAT_NO_RECORD, sizeof matchStats.statRef);
    // The starters from the team sheets: they are bound to the player
    // objects only when the match scene loads, after the statistics start.
    uint8_t swapped = gameSettings.endsSwapped & 1;
    for (int team = 0; team < 2; team++)
        for (int pos = 0; pos < 11; pos++) {
            MatchPlayerStats &r = matchStats.player[team][pos];
            // Objects 1 to 11 and 12 to 22 are the two sides, and swapped ends exchange them: team
            // 0, position 3 is object 4 normally and 1 + 11 + 3 = 15 when swapped.
            uint8_t id = static_cast<uint8_t>(1 + (team ^ swapped) * 11 + pos);
            // The key has to agree with the squadSlot the object gets later, because
            // mtStatsLineupUpdate takes a difference for a change of player.
            r.key = g_teamSheet[team].lineup[pos] & (MT_SQUAD_SLOTS - 1);
            r.minuteOn = 0;
            r.positionLine = static_cast<uint8_t>(dbPositionLine(mtActiveStrategy(team).posCode[pos]));
            r.keeper = r.positionLine == 0 ? 1 : 0;
            // A starter's counters are found under his first object's id, but they belong to the
            // record from here on: when he moves to another object, statRef changes and these two
            // stay.
            r.counterRef = id;
            r.busyRef = id;
            referTo(id, team, pos);
        }
}

void mtStatsStart()
{
    // While the statistics are running this call changes nothing, so a start without a stop resets
    // just what is set from here on.
    mtStatsClear();
    MatchStatsHeader &h = hdr();
    h.running = 1;
    h.sideEnd[0] = 0;
    h.sideEnd[1] = 1;
    // No phase seen yet: the first mtStatsStep then finds a difference and passes the opening
    // phase on to the event code.
    h.lastPhase = 255;
    // Multiplies before dividing to keep the fraction. With a frame rate of 60 and matchLength 1
    // this is 60 * 2 * 150 / 3 = 6000, so the divisor is 187, and a zone reaches the top value 15
    // from 2619 samples.
    uint32_t perSlot = static_cast<uint32_t>(gameSettings.frameRate) * (matchSetup.matchLength + 1u) * 150u / 3u;
    h.zoneDivisor = static_cast<uint16_t>(perSlot / 32u);
    h.inPlayFrames = 0;
    h.slot = 0;
    h.situation = 0;
    h.armed = 0;
    h.runDistance = 0.0f;
    h.carryState = 0;
    h.runFrames = 0;
    h.lastRunFrames = 0;
    h.carryCooldown = 0;
    h.shootoutState = 0;
    h.shootoutLastKick = 0;
    h.periodClosed = 0;
    playerRecordsFill();
    mtStatCachesClear();
    for (MatchEvent &e : matchStats.log)
        e.eventClass = 255;
    mtRatingsPrepare();
}

int32_t mtStatsStop()
{
    if (!hdr().running)
        return 1;
    hdr().running = 0;
    return 0;
}

void mtStatsChangeFlagSet() { hdr().contactPending = 1; }

// ---------------------------------------------------------------------------
// Per-frame step.

void mtStatsSlotClock()
{
    MatchStatsHeader &h = hdr();
    uint8_t m = mtMatchMinute();
    h.minute = m;
    uint8_t slot = static_cast<uint8_t>(m / 15);
    // The slot moves on only while the clock runs, so time played after the period's frames are
    // used up stays in the slot it began in.
    bool clockRuns = !matchState.clockStopped && matchState.periodFramesLeft != 0;
    // Comparing with the stored slot avoids a second close after a period end: mtStatsPeriodEnd
    // has moved 2 to 3 at half-time, and a second half starting at minute 45 gives 45 / 15 = 3 as
    // well.
    if (slot != h.slot && clockRuns && slot < MT_STAT_SLOTS) {
        // Players are not packed here. Each set of counters is flagged, and samplePlayer packs it
        // when that player's turn comes, which spreads the work over several frames.
        for (MatchStatCounters &c : matchStats.counters)
            c.flags[0] = 1;
        // One past the last log entry of the slot that ends. The test is needed because a period
        // end can leave the slot at MT_STAT_SLOTS.
        if (h.slot < MT_STAT_SLOTS)
            h.slotEnd[h.slot] = h.eventCount;
        h.packTeams = 1;
        h.slot = slot;
    }
    if (h.carryCooldown)
        h.carryCooldown--;
    // Sets the top bit as a mark for a stopped clock: minute 45 is stored as 173, and & 0x7f gives
    // 45 back. Code that calculates with the minute must strip the bit first.
    if (!clockRuns)
        h.minute = static_cast<uint8_t>(m - 128);
}

void mtStatsStep()
{
    MatchStatsHeader &h = hdr();
    if (!h.running)
        return;
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE);
    if (phase != h.lastPhase) {
        mtEventSituationFromPhase(phase, h.lastPhase);
        h.lastPhase = phase;
    }
    // Runs before mtEventWrite so that the minute and slot are up to date for it, and slotEnd
    // takes the event count as it stood before that call.
    mtStatsSlotClock();
    // The change waits for the restart prompt; mtStatsLineupUpdate clears the flag itself.
    if (h.lineupChanged && gameSettings.restartPrompt)
        mtStatsLineupUpdate();
    mtEventWrite();
    mtEventShotFlight();
    mtEventSituationStep();
}

// ---------------------------------------------------------------------------
// In play.

static bool busyState(uint8_t s)
{
    return s == ACT_ST_SLIDE || s == ACT_ST_KNOCKED || s == ACT_ST_TACKLED || s == ACT_ST_SLIDE_AT_CHASER ||
           s == ACT_ST_SLIDE_REACH || s == ACT_ST_GK_LAND || s == ACT_ST_GK_REACTION_SAVE || s == ACT_ST_GK_RUN_OUT;
}

// Samples one of the 22 players per call, in turn, so a player is measured every 22 calls and his
// distance is the sum of straight lines between those points.
static void samplePlayer()
{
    MatchStatsHeader &h = hdr();
    PlayerObject *p = &motPlayers[1 + h.inPlayFrames % 22];
    // Must advance before the early returns, or a player who takes no part would hold the turn for
    // good.
    h.inPlayFrames++;
    if (!mtPlayerTakesPart(p))
        return;
    MatchPlayerStats *r = mtPlayerStatOf(p->id);
    if (!r)
        return;
    int slot = slotIndex(h.slot);
    float s = sideSign(p);
    float x = p->posX * s, z = p->posZ * s;
    MatchStatCounters *c = r->counterRef < MOT_ACTOR_COUNT ? &matchStats.counters[r->counterRef] : nullptr;
    if (c)
        bump(c->zone[zoneOf(x, z)]);
    // The first sample of a record only places it: it has no earlier one
    // to measure from.
    float dx = 0.0f, dz = 0.0f;
    if (r->sampled) {
        dx = x - r->lastX;
        dz = z - r->lastZ;
    }
    r->sampled = 1;
    r->lastStep = std::sqrt(dx * dx + dz * dz) / 256.0f;
    r->distanceBySlot[slot] += r->lastStep;
    // The whole step since the previous sample counts as run with the ball if he owns it at this
    // moment.
    if (mtBallOwner() == p->id)
        r->distanceWithBallBySlot[slot] += r->lastStep;
    r->lastX = x;
    r->lastZ = z;
    if (busyState(p->actState) && r->busyRef < MOT_ACTOR_COUNT)
        matchStats.busy[r->busyRef]++;
    // Comes after the count above, so the sample just taken still goes into the ended slot's bits,
    // while its distance went to the new slot.
    if (c && c->flags[0])
        packPlayer(r);
}

// Counts the ball's zone on every call for the team that touched it last, seen from that player's
// side, whether or not somebody owns the ball now.
static void sampleBall()
{
    MatchStatsHeader &h = hdr();
    uint8_t t = matchState.lastTouchers[0];
    if (t != MT_NO_ACTOR) {
        const PlayerObject *p = &motPlayers[mtPlayerIdOr1(t)];
        float s = sideSign(p);
        float x = ballObject.posX * s, z = ballObject.posZ * s;
        uint8_t col = mtZoneColumn(x), row = mtZoneRow(z);
        uint8_t zone = static_cast<uint8_t>(row * 8 + col);
        bump(matchStats.team[p->team & 1].zoneCount[zone]);
        // Numbered column first, unlike the zone index above: column 3, row 2 is 3 * 6 + 2 = 20
        // here and 2 * 8 + 3 = 19 there. The two must not be mixed.
        h.ballZone = static_cast<uint8_t>(col * 6 + row);
        const MatchPlayerStats *r = mtPlayerStatOf(p->id);
        // Needs an owner at this moment, but the count goes to the last toucher's record.
        if (mtBallOwner() != 0 && r && r->counterRef < MOT_ACTOR_COUNT)
            bump(matchStats.counters[r->counterRef].zoneWithBall[zone]);
    }
    if (h.packTeams)
        packTeams();
}

static void carryStep()
{
    MatchStatsHeader &h = hdr();
    uint8_t owner = mtBallOwner();
    const MatchPlayerStats *r = owner ? mtPlayerStatOf(owner) : nullptr;
    // A loose ball or one in the keeper's hands pauses the run: state and distance are kept, not
    // reset.
    if (!r || matchState.keeperHoldsBall)
        return;
    h.runFrames++;
    // State 1 asks for a starting point. This call stores it and adds no distance.
    if (h.carryState == 1) {
        h.runStartX = motPlayers[owner].posX;
        h.runStartZ = motPlayers[owner].posZ;
        h.carryState = 2;
        return;
    }
    // Tested before the addition, so state 3 comes one call late. lastStep keeps its value between
    // samples: at 0.5, ten calls bring the distance to 5.0 and the eleventh changes the state.
    if (h.carryState == 2 && h.runDistance >= 5.0f)
        h.carryState = 3;
    if (h.carryState == 2 || h.carryState == 3)
        h.runDistance += r->lastStep;
}

static void shapeStep()
{
    MatchStatsHeader &h = hdr();
    for (int t = 0; t < 2; t++) {
        // matchState keeps these lines by end of the pitch, not by team; sideEnd translates and is
        // turned round at each period end. The depths are sums, to be divided by shapeFrames for
        // an average.
        int e = h.sideEnd[t] & 1;
        matchStats.team[t].shapeDepth += matchState.shapeFrontX[e] - matchState.defenceLineX[e];
    }
    h.shapeFrames++;
}

void mtStatsInPlay()
{
    // Goes first because carryStep reads the lastStep that this call may renew.
    samplePlayer();
    sampleBall();
    carryStep();
    shapeStep();
}

// ---------------------------------------------------------------------------
// Goal, period end, cards.

void mtStatsGoal()
{
    MatchStatsHeader &h = hdr();
    const PlayerObject *scorer = &motPlayers[mtPlayerIdOr1(matchState.kickerId)];
    int slot = slotIndex(h.slot);
    // An own goal counts for the other team: a scorer of team 0 gives 0 ^ 1 = 1. lastGoal below
    // keeps the scorer's own team, so its readers need the own-goal flag beside it.
    int credited = (scorer->team & 1) ^ (matchState.ownGoal ? 1 : 0);
    MatchPlayerStats *r = mtPlayerStatOf(scorer->id);
    if (r) {
        if (matchState.ownGoal)
            r->ownGoals++;
        else
            r->goalsBySlot[slot]++;
    }
    uint8_t assist = mtGoalPresentation.assistId;
    uint8_t assistSlot = 255;
    if (assist != MT_NO_ACTOR) {
        assistSlot = motPlayers[mtPlayerIdOr1(assist)].squadSlot;
        if (MatchPlayerStats *a = mtPlayerStatOf(assist))
            a->assistsBySlot[slot]++;
    }
    matchStats.lastGoal[0] = scorer->team;
    matchStats.lastGoal[1] = scorer->squadSlot;
    matchStats.lastGoal[2] = assistSlot;
    matchStats.lastGoal[3] = matchState.ownGoal;
    int16_t *w = matchStats.team[credited].word;
    w[0] = static_cast<int16_t>(w[0] + 1);
    // Word 0 is the total and words 1 to 4 are periods 0 to 3; a goal in a later period enters the
    // total alone.
    if (gameSettings.currentPeriod < 4)
        w[1 + gameSettings.currentPeriod] = static_cast<int16_t>(w[1 + gameSettings.currentPeriod] + 1);
    h.armed = 0;
    // The team that conceded.
    h.lastEventTeam = static_cast<uint8_t>(credited ^ 1);
    h.situation = 0;
}

// Minutes since the last credit go to the player's position class.
static void creditMinutes(MatchPlayerStats *r, const PlayerObject *p)
{
    int cls = dbPositionClass(p->outfield);
    if (cls < 0 || cls >= 12)
        return;
    // The mask removes the stopped-clock bit: a stored 173 with 30 credited gives 45 - 30 = 15
    // minutes. minuteCredited is shared by all players, so the caller moves it on after its whole
    // loop, not in here.
    int m = (hdr().minute & 0x7f) - hdr().minuteCredited;
    if (m > 0)
        r->minutesByPositionClass[cls] = static_cast<uint8_t>(r->minutesByPositionClass[cls] + m);
}

void mtStatsPeriodEnd()
{
    MatchStatsHeader &h = hdr();
    // A period ends once: a second entry into the period end of the same
    // period (back from the half-time highlights) would close the next
    // slot early and give each side's objects the other side's records.
    uint8_t closing = static_cast<uint8_t>(gameSettings.currentPeriod + 1);
    if (h.periodClosed == closing) {
        h.armed = 0;
        h.situation = 0;
        return;
    }
    h.periodClosed = closing;
    // The slot moves on before any packing, because endedSlot looks one back: closing the first
    // half turns 2 into 3 and the counters go to slot 2.
    if (h.slot < MT_STAT_SLOTS) {
        h.slotEnd[h.slot] = h.eventCount;
        h.slot++;
    }
    h.runDistance = 0.0f;
    h.carryState = 0;
    h.runFrames = 0;
    for (uint8_t id = 1; id < MOT_ACTOR_COUNT; id++) {
        const PlayerObject *p = &motPlayers[id];
        MatchPlayerStats *r = mtPlayerStatOf(id);
        if (!mtPlayerTakesPart(p) || !r)
            continue;
        // Packs every player taking part at once instead of waiting for his sampling turn, since
        // no in-play frames follow in this period.
        packPlayer(r);
        creditMinutes(r, p);
    }
    // Credited up to here: the next period end counts from this minute.
    h.minuteCredited = h.minute & 0x7f;
    packTeams();
    if (phsMatchIsOver())
        for (auto &team : matchStats.player)
            for (MatchPlayerStats &r : team)
                if (r.minuteOn != 255 && r.minuteOff == 255)
                    r.minuteOff = h.minute;
    // currentPeriod is still the one that ends: after period 0 team 0 maps to end 1, after period
    // 1 back to end 0.
    bool even = (gameSettings.currentPeriod & 1) == 0;
    h.sideEnd[0] = even ? 1 : 0;
    h.sideEnd[1] = even ? 0 : 1;
    h.armed = 0;
    // The sides change objects for the next period, so object 3 takes over the reference of object
    // 14 and the reverse. This has to follow the packing and crediting above, which still find
    // players through the old references.
    for (int i = 1; i <= MOT_SIDE0_LAST; i++) {
        uint8_t t = matchStats.statRef[i];
        matchStats.statRef[i] = matchStats.statRef[i + 11];
        matchStats.statRef[i + 11] = t;
    }
    h.situation = 0;
}

// Adds one to any team word; mtStatsRecount uses it for goals as well.
static void addCard(int team, int word)
{
    int16_t &w = matchStats.team[team & 1].word[word];
    w = static_cast<int16_t>(w + 1);
}

void mtStatsApplyCard()
{
    MatchStatsHeader &h = hdr();
    if (h.eventCount == 0)
        return;
    // Looks at the newest log entry alone, so it must run once per card, after the event is logged
    // and before another one follows.
    const MatchEvent &e = matchStats.log[h.eventCount - 1];
    // Code 38 counts in both words, 14 here and 13 below; 37 enters only the first and 39 only the
    // second. The player's time ends with 37 and 38.
    if (e.code == 37 || e.code == 38) {
        addCard(e.team, 14);
        if (MatchPlayerStats *r = mtPlayerStatRecord(e.team, e.lineupSlot))
            r->minuteOff = h.minute;
    }
    if (e.code == 38 || e.code == 39)
        addCard(e.team, 13);
}

// ---------------------------------------------------------------------------
// Line-up changes and minutes.

static int freeRecord(int team)
{
    // A closed record keeps its key, so it is not handed out again and the departed player's
    // figures survive.
    for (int i = 0; i < MT_STAT_PLAYERS; i++)
        if (matchStats.player[team][i].key == MT_STAT_NO_RECORD)
            return i;
    return -1;
}

// Whether line-up slot `key` stands on one of the team's objects.
static bool keyOnAnObject(int team, uint8_t key)
{
    for (uint8_t id = 1; id < MOT_ACTOR_COUNT; id++)
        if ((motPlayers[id].team & 1) == team && motPlayers[id].squadSlot == key)
            return true;
    return false;
}

static int recordOfKey(int team, uint8_t key)
{
    if (key == MT_STAT_NO_RECORD)
        return -1;
    for (int i = 0; i < MT_STAT_PLAYERS; i++)
        if (matchStats.player[team][i].key == key)
            return i;
    return -1;
}

// After a substitution the side's order is rebuilt, so a player who stays
// on the pitch can land on another object.  Each player keeps one record:
// the first pass closes only the records of players no longer on any of the
// team's objects; the second points each object whose record has another
// key at the record of its own player, or, for a player coming on, at the
// first free record, which takes over the counters of a record just closed
// (the one the object itself had when that one was closed).
void mtStatsLineupUpdate()
{
    // An example: slot 4 goes off from object 5, slot 7 moves from object 8 to 5, and slot 15
    // comes on at 8. The first pass closes the record of 4 under object 5. The second points
    // object 5 at the record of 7, then gives 15 a free record with the counters of 4.
    MatchStatsHeader &h = hdr();
    h.lineupChanged = 0;
    MatchPlayerStats *closed[MOT_ACTOR_COUNT] = {};
    for (uint8_t id = 1; id < MOT_ACTOR_COUNT; id++) {
        const PlayerObject *p = &motPlayers[id];
        MatchPlayerStats *out = mtPlayerStatOf(id);
        if (!out || out->key == p->squadSlot || keyOnAnObject(p->team & 1, out->key))
            continue;
        out->minuteOff = h.minute;
        closed[id] = out;
    }
    bool passed[MOT_ACTOR_COUNT] = {};
    // A separate pass, because it rewrites the references the first one reads.
    for (uint8_t id = 1; id < MOT_ACTOR_COUNT; id++) {
        const PlayerObject *p = &motPlayers[id];
        const MatchPlayerStats *cur = mtPlayerStatOf(id);
        if (!cur || cur->key == p->squadSlot)
            continue;
        int team = p->team & 1;
        int own = recordOfKey(team, p->squadSlot);
        if (own >= 0) {
            referTo(id, team, own);
            continue;
        }
        // 0 means none, as object ids start at 1. The passed marks keep two incoming players from
        // sharing one set of counters.
        uint8_t from = closed[id] && !passed[id] ? id : 0;
        for (uint8_t a = 1; a < MOT_ACTOR_COUNT && !from; a++)
            if (closed[a] && !passed[a])
                from = a;
        MatchPlayerStats *out = nullptr;
        if (from) {
            out = closed[from];
            passed[from] = true;
        }
        int i = freeRecord(team);
        if (i < 0) {
            // No record of his own: the object stays on the outgoing
            // player's closed record, or on none when no record was closed.
            matchStats.statRef[id] = out ? statRefOf(out) : uint8_t(MT_STAT_NO_RECORD);
            continue;
        }
        MatchPlayerStats &in = matchStats.player[team][i];
        in.key = p->squadSlot;
        in.minuteOn = h.minute;
        in.positionLine = static_cast<uint8_t>(dbPositionLine(p->outfield));
        in.keeper = in.positionLine == 0 ? 1 : 0;
        in.counterRef = out ? out->counterRef : uint8_t(MT_STAT_NO_RECORD);
        in.busyRef = out ? out->busyRef : uint8_t(MT_STAT_NO_RECORD);
        // The new player must not inherit the counts, nor a pending request to pack them.
        if (in.counterRef < MOT_ACTOR_COUNT)
            std::memset(&matchStats.counters[in.counterRef], 0, sizeof(MatchStatCounters));
        if (in.busyRef < MOT_ACTOR_COUNT)
            matchStats.busy[in.busyRef] = 0;
        if (out) {
            // The closed record lets go of the counters, or two records would write to the same
            // ones.
            out->counterRef = MT_STAT_NO_RECORD;
            out->busyRef = MT_STAT_NO_RECORD;
        }
        referTo(id, team, i);
    }
}

void mtStatsCreditMinutes()
{
    MatchStatsHeader &h = hdr();
    // The new players need their records before the loop below searches by key; an object without
    // a matching record gets no minutes.
    if (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_SUBSTITUTION)
        mtStatsLineupUpdate();
    for (uint8_t id = 1; id < MOT_ACTOR_COUNT; id++) {
        const PlayerObject *p = &motPlayers[id];
        int team = p->team & 1;
        for (int i = 0; i < MT_STAT_PLAYERS; i++) {
            MatchPlayerStats &r = matchStats.player[team][i];
            if (r.key != p->squadSlot)
                continue;
            // Renews the reference from the key, so this also repairs the link between object and
            // record.
            referTo(id, team, i);
            creditMinutes(&r, p);
            break;
        }
    }
    h.minuteCredited = h.minute & 0x7f;
}

// ---------------------------------------------------------------------------
// Recount and resets.

void mtStatsRecount()
{
    // Rebuilds the total and the two card words from the log; they are zeroed first since addCard
    // adds to them. The goals per period and the players' records stay as they are.
    for (MatchTeamRecord &t : matchStats.team) {
        t.word[0] = 0;
        t.word[13] = 0;
        t.word[14] = 0;
    }
    for (int i = 0; i < hdr().eventCount; i++) {
        const MatchEvent &e = matchStats.log[i];
        int team = e.team & 1;
        if ((e.code >= 31 && e.code <= 33) || e.code == 35 || e.code == 36)
            addCard(team, 0);
        else if (e.code == 34)
            addCard(team ^ 1, 0);
        // A second caution (38) sends the player off, as the live count has it.
        if (e.code == 37 || e.code == 38)
            addCard(team, 14);
        if (e.code == 38 || e.code == 39)
            addCard(team, 13);
    }
}

void mtStatsGoalsReset()
{
    for (MatchTeamRecord &t : matchStats.team)
        for (int w = 0; w <= 5; w++)
            t.word[w] = 0;
    // Empties the log by its count; the entries stay in memory. The card words are kept here, but
    // a later mtStatsRecount would find no cards to count.
    hdr().eventCount = 0;
    for (auto &team : matchStats.player)
        for (MatchPlayerStats &r : team) {
            std::memset(r.goalsBySlot, 0, sizeof r.goalsBySlot);
            std::memset(r.assistsBySlot, 0, sizeof r.assistsBySlot);
        }
    // Cached counts belong to the log just emptied.
    mtStatCachesClear();
}

void *mtStatsAlloc(uint32_t n, uint32_t size)
{
    if (n == 0 || size == 0)
        return nullptr;
    return memCalloc(n, size);
}

// ---------------------------------------------------------------------------
// Small accessors.

int16_t mtTeamStatWord(int32_t team, int32_t i)
{
    // The index is shifted by one: -1 reads the goal total, 0 the first period's goals, 12 and 13
    // the card words. Anything outside reads as 0.
    return team >= 0 && team <= 1 && i >= -1 && i + 1 < MT_TEAM_RECORD_WORDS ? matchStats.team[team].word[i + 1] : 0;
}

int16_t mtTeamStatWord5(int32_t team) { return team >= 0 && team <= 1 ? matchStats.team[team].word[5] : 0; }
uint8_t mtStatsHeaderByte8() { return static_cast<uint8_t>(slotIndex(hdr().slot)); }
int16_t mtStatsRunFrames() { return hdr().runFrames; }
// Goes through 16 unsigned bits to avoid sign extension: a stored -1 comes out as 65535.
uint32_t mtStatsLastRunFrames() { return static_cast<uint32_t>(static_cast<uint16_t>(hdr().lastRunFrames)); }
void mtStatsHoldRestartSet(int32_t v) { hdr().holdRestart = static_cast<uint8_t>(v); }
uint8_t mtStatsHoldRestartGet() { return hdr().holdRestart; }
void mtStatsLineupChangedSet(uint8_t v) { hdr().lineupChanged = v; }

uint8_t mtPlayerStatByte1(int32_t team, int32_t key)
{
    const MatchPlayerStats *r = mtPlayerStatRecord(team, key);
    // 255 can mean either no record or a player who has not come on.
    return r ? r->minuteOn : 255;
}

uint8_t mtPlayerStatByte2(int32_t team, int32_t key)
{
    const MatchPlayerStats *r = mtPlayerStatRecord(team, key);
    return r ? r->minuteOff : 255;
}

int32_t mtPlayerMinuteOffSet(int32_t team, int32_t key, uint8_t v)
{
    MatchPlayerStats *r = mtPlayerStatRecord(team, key);
    if (!r)
        return 1;
    r->minuteOff = v;
    return 0;
}

uint8_t mtPlayerPositionMinutes(int32_t team, int32_t key, int32_t cls)
{
    const MatchPlayerStats *r = mtPlayerStatRecord(team, key);
    return r && cls >= 0 && cls < 12 ? r->minutesByPositionClass[cls] : 0;
}

uint16_t mtPlayerDbId(const PlayerObject *player)
{
    const MatchPlayerRecord *r = mtPlayerRecordOf(player);
    return r ? r->dbPlayerId : 0;
}

uint32_t mtZoneValue(int32_t team, int32_t slot, int32_t column, int32_t row)
{
    if (team < 0 || team > 1 || column < 0 || column > 7 || row < 0 || row > 5)
        return 0;
    uint32_t w = matchStats.team[team].zonePacked[row * 8 + column];
    // Slot 10 asks for the whole match. For a packed value of 0x321, slot 1 gives 2 and slot 10
    // gives 1 + 2 + 3 = 6.
    if (slot == 10) {
        uint32_t sum = 0;
        for (int s = 0; s < MT_STAT_SLOTS; s++)
            sum += (w >> (4 * s)) & 15;
        return sum;
    }
    return slot >= 0 && slot < MT_STAT_SLOTS ? (w >> (4 * slot)) & 15 : 0;
}

// Splits 100 percent between the teams by their packed ball zones. A row outside 0 to 5 takes in
// the whole pitch, and either result pointer may be null.
void mtStatPackedSum(int32_t *share0, int32_t *share1, int32_t row, int32_t range)
{
    int first = range, last = range;
    // Range 8 covers slots 0 to 2, the first 45 minutes, and 9 the next three; 10 or an unknown
    // range takes every slot, while 0 to 7 name one slot.
    if (range == 8) {
        first = 0;
        last = 2;
    } else if (range == 9) {
        first = 3;
        last = 5;
    } else if (range == 10 || range < 0 || range > 10) {
        first = 0;
        last = 7;
    }
    int32_t sum[2] = {0, 0};
    for (int t = 0; t < 2; t++)
        for (int zone = 0; zone < MT_ZONES; zone++) {
            if (row >= 0 && row <= 5 && zone / 8 != row)
                continue;
            for (int s = first; s <= last; s++)
                sum[t] += static_cast<int32_t>((matchStats.team[t].zonePacked[zone] >> (4 * s)) & 15);
        }
    // With no samples the split is even, which also avoids dividing by zero. Sums of 30 and 60
    // give 3000 / 90 = 33, and the other share is the remainder, 67, so rounding cannot spoil the
    // total of 100.
    int32_t a = sum[0] + sum[1] == 0 ? 50 : sum[0] * 100 / (sum[0] + sum[1]);
    if (share0)
        *share0 = a;
    if (share1)
        *share1 = 100 - a;
}
