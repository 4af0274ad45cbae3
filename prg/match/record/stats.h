// The match event log and the match statistics.
//
// Once per frame the statistics step recognises what happened from the
// phase, the last ball contact and a small recognition state, and appends it
// to the event log as a 24-byte MatchEvent (restarts, goals, cards, shots,
// passes, dribbles, kick-offs; at most 1800 events).  Around the log it
// keeps per side goals, shots and cards, per player minutes, goals, assists
// and distances, and where each side and player spent every 15-minute slot
// on an 8 x 6 grid of the pitch.  Queries count events of the log over a
// range (range codes 0-7 a slot, 8 the first half, 9 the second, 10 the
// whole match) through a small cache.
//
// Everything lives in one static record, matchStats, which the snapshot
// copies and the state hash reads whole.
#pragma once

#include <cstdint>
#include <type_traits>

#include "prg/match/ball/ball.h"
#include "prg/motion/actor.h"

struct PlayerObject;

enum : uint16_t {
    MT_EVENT_LOG_SIZE  = 1800,
    MT_STAT_SLOTS      = 8,      // 15-minute slots 0-7
    MT_ZONES           = 48,     // 8 columns x 6 rows
    MT_STAT_PLAYERS    = 18,     // player records per team
    MT_TEAM_RECORD_WORDS = 15,
    MT_STAT_NO_RECORD  = 255,
};

// One entry of the event log.
struct MatchEvent {
    uint32_t time;              // in-play frames when written
    uint8_t  minute;            // match minute; +128 (mod 256) in added time
    uint8_t  slot;              // minute / 15
    uint8_t  code;              // 0-48
    uint8_t  outcomeOtherSide;  // 1: marked for a team other than the one remembered
    float    x, z;              // PitchUnits x SideSign of the event's side
    uint8_t  team;
    uint8_t  lineupSlot;
    uint8_t  carry;             // ball carrier's run before the event: 0 none, 1 started, 2 running, 3 >= 5 m
    uint8_t  eventClass;
    uint8_t  otherSlot;         // keeper faced by a shot, assister of a goal; 255 none
    uint8_t  outcome;           // 0, or 1-3 from the outcome marking
    uint8_t  goals[2];          // score after the event
};
static_assert(sizeof(MatchEvent) == 24);

// The header: the recognition state of the event log, then the statistics'
// own fields.
struct MatchStatsHeader {
    uint32_t inPlayFrames;
    uint8_t  minute;            // current minute as stored in events
    uint8_t  slot;              // current 15-minute slot, 0-7
    uint8_t  ballZone;          // grid zone of the ball (column x 6 + row)
    uint8_t  lastRunZone;       // zone of the last carry event
    uint8_t  situation;         // recognition situation 0-12
    float    runDistance;       // metres run by the ball carrier since his run started
    uint8_t  carryState;
    uint8_t  contactPending;    // the ball was touched since the last frame
    uint8_t  lastContactKind;
    uint16_t eventCount;
    uint8_t  lastRawKind;
    uint8_t  armed;             // 1 while events may be recognised
    uint8_t  followUp;          // a raw kind a later contact may cancel was produced
    int16_t  trackedShot;       // index of the shot whose flight is followed
    uint8_t  shotTrackState;    // 0 idle, 1 wait for flight, 2 start following, 3 following
    uint8_t  markState;
    uint8_t  holdRestart;       // a throw-in, corner or goal kick does not re-arm recognition
    uint8_t  carryCooldown;
    uint8_t  lastEventTeam;
    uint8_t  lastEventClass;
    uint8_t  shootoutState;
    uint8_t  shootoutLastKick;

    uint8_t  sideEnd[2];        // which end each side defends
    uint16_t slotEnd[MT_STAT_SLOTS];   // eventCount when each slot ended
    uint16_t zoneDivisor;       // frames of a slot / 32
    int16_t  shapeFrames;
    int16_t  runFrames;
    int16_t  lastRunFrames;
    uint8_t  lineupChanged;     // the next frame assigns records to new players
    uint8_t  running;           // 1 between mtStatsStart and mtStatsStop
    uint8_t  minuteCredited;
    uint8_t  lastPhase;         // phase seen by the last step (255 at start)
    uint8_t  packTeams;         // the team zone counters wait to be packed
    uint8_t  markTeam;          // outcome marking: the team remembered
    int16_t  markIndex;         // outcome marking: the event remembered (0 none)
    // The period whose end was last counted, plus 1 (0 none).  The phase
    // can enter the period end twice in one period (half time goes on to
    // the highlights and back); the second entry must not exchange the
    // sides' record references again.  Kept in what was padding, so the
    // record's layout is unchanged.
    uint8_t  periodClosed;
    float    runStartX, runStartZ;
};

struct MatchTeamRecord {
    // 0 goals, 1-4 per period, 5 shoot-out, 6 shots, 13 cautions, 14 sendings-off
    int16_t  word[MT_TEAM_RECORD_WORDS];
    float    shapeDepth;
    float    shapeWidth;
    uint32_t zonePacked[MT_ZONES];         // eight 4-bit values, slot s in bits 4s-4s+3
    uint16_t zoneCount[MT_ZONES];          // running slot
};

struct MatchPlayerStats {
    uint8_t  key;               // line-up slot of the player; 255 free
    uint8_t  minuteOn;
    uint8_t  minuteOff;         // 255 while on the pitch
    uint8_t  positionLine;      // 0 keeper, 1 defender, 2 midfielder, 3 forward
    uint8_t  goalsBySlot[MT_STAT_SLOTS];
    uint8_t  assistsBySlot[MT_STAT_SLOTS];
    uint8_t  keeper;
    uint8_t  ownGoals;
    float    distanceBySlot[MT_STAT_SLOTS];
    float    distanceWithBallBySlot[MT_STAT_SLOTS];
    float    lastStep;
    float    lastX, lastZ;
    uint32_t zonePacked[MT_ZONES];
    uint32_t zoneWithBallPacked[MT_ZONES];
    uint8_t  rating;
    uint8_t  minutesByPositionClass[12];
    uint8_t  counterRef;        // counter block (by actor id), 255 none
    uint8_t  busyRef;           // busy counter (by actor id), 255 none
    uint8_t  sampled;           // 1 once lastX/lastZ hold a sample
};

// Per-actor counters of the running slot, packed into the record at every
// slot end.
struct MatchStatCounters {
    uint8_t  flags[2];          // flags[0]: pack at the next sample
    uint16_t zone[MT_ZONES];
    uint16_t zoneWithBall[MT_ZONES];
};

struct MatchStatCacheEntry {
    int32_t  id;                // -1 empty
    uint8_t  range;
    uint8_t  slot;              // line-up slot (player queries)
    uint16_t count;
    uint16_t end;               // end index of the range when counted
};

struct MatchRatingEntry {
    float   expected;
    float   score;
    uint8_t record;             // team x 18 + index of the player record, 255 none
};

struct MatchRatingWork {
    float            teamBase[2];
    float            teamValue[2];
    MatchRatingEntry entry[64];
    uint8_t          ratedByKey[64];
    uint8_t          ratedByOrder[64];
};

struct MatchStats {
    MatchStatsHeader  hdr;
    MatchTeamRecord   team[2];
    MatchPlayerStats  player[2][MT_STAT_PLAYERS];
    // The header's tail: counters of the actors, the record each actor
    // fills, the shots per slot, the record given in game mode 5 to a key
    // without one.
    MatchStatCounters counters[MOT_ACTOR_COUNT];
    uint32_t          busy[MOT_ACTOR_COUNT];
    uint8_t           statRef[MOT_ACTOR_COUNT];         // team x 18 + record index, 255 none
    uint16_t          shotsBySlot[2][MT_STAT_SLOTS];
    MatchPlayerStats  spare;
    MatchStatCacheEntry sideCache[2][9][10];
    MatchStatCacheEntry playerCache[2][8][5];
    MatchRatingWork   rating;
    MatchEvent        log[MT_EVENT_LOG_SIZE];
    BallFields        shotBall;             // the private ball a shot's flight is followed with
    uint8_t           lastGoal[4];          // team, scorer's slot, assister's slot, own goal
};
static_assert(std::is_trivially_copyable_v<MatchStats>);

extern MatchStats matchStats;

// ---------------------------------------------------------------------------
// Event log.

// Recognises, classifies and appends this frame's event; 1 when nothing was
// written, else 0.
int32_t           mtEventWrite();
const MatchEvent *mtEventLogGet();
uint16_t          mtEventCountGet();
const MatchEvent *mtEventAt(int32_t i);
// The per-frame handler of the current situation.
void              mtEventSituationStep();
// Follows a shot's free flight and raises it to on target when it would go in.
void              mtEventShotFlight();
// The situation that follows a change of phase.
void              mtEventSituationFromPhase(uint8_t phase, uint8_t previous);

struct MatchAttack {
    uint8_t  code;
    uint8_t  lineupSlot;
    uint8_t  cellX, cellZ;
    uint8_t  firstSlot;
    uint8_t  firstCellX, firstCellZ;
    uint8_t  setPiece;          // 1 when opened by codes 24-27
    uint8_t  players;           // changes of player, from 1
    uint32_t span;              // time of the newest minus the first event
};
int32_t  mtEventRecentAttacks(MatchAttack *out, int32_t team, int32_t n);
void     mtEventOutcomeBegin();
void     mtEventOutcomeMark1();
void     mtEventOutcomeMark2();
void     mtEventOutcomeMark3();
// The n-th goal of the side: goals of side 0 and 1 after it (16-bit each),
// scorer's slot, other slot, minute, own goal; bytes 255 when none.
uint64_t mtGoalInfo(int32_t team, int32_t n);

// ---------------------------------------------------------------------------
// Statistics.

int32_t  mtStatsClear();
void     mtStatsStart();
int32_t  mtStatsStop();
void     mtStatsStep();
void     mtStatsChangeFlagSet();
void     mtStatsCreditMinutes();
void     mtStatsRecount();
void     mtStatsGoalsReset();
void    *mtStatsAlloc(uint32_t n, uint32_t size);

// Grid of the pitch from side-signed coordinates.
uint8_t  mtZoneColumn(float x);
uint8_t  mtZoneRow(float z);
// min(15, ceil(c / divisor)).
uint32_t mtZonePack(uint32_t c, uint32_t divisor);

// Parts of the step, also run by tests.
void     mtStatsSlotClock();
void     mtStatsInPlay();
void     mtStatsGoal();
void     mtStatsPeriodEnd();
void     mtStatsLineupUpdate();
void     mtStatsApplyCard();

// Accessors.
MatchStatsHeader  *mtStatsRoot();
MatchTeamRecord   *mtTeamStatRecord(int32_t team);
MatchPlayerStats  *mtTeamPlayerStats(int32_t team);
MatchPlayerStats  *mtPlayerStatRecord(int32_t team, int32_t key);
MatchPlayerStats  *mtPlayerStatOf(uint8_t actor);
uint32_t          *mtPlayerBusyCounter(uint8_t actor);
int16_t  mtTeamStatWord(int32_t team, int32_t i);
int16_t  mtTeamStatWord5(int32_t team);
uint8_t  mtStatsHeaderByte8();
int16_t  mtStatsRunFrames();
uint32_t mtStatsLastRunFrames();
void     mtStatsHoldRestartSet(int32_t v);
uint8_t  mtStatsHoldRestartGet();
void     mtStatsLineupChangedSet(uint8_t v);
uint8_t  mtPlayerStatByte1(int32_t team, int32_t key);
uint8_t  mtPlayerStatByte2(int32_t team, int32_t key);
int32_t  mtPlayerMinuteOffSet(int32_t team, int32_t key, uint8_t v);
uint8_t  mtPlayerPositionMinutes(int32_t team, int32_t key, int32_t cls);
uint16_t mtPlayerDbId(const PlayerObject *player);
uint32_t mtZoneValue(int32_t team, int32_t slot, int32_t column, int32_t row);
void     mtStatPackedSum(int32_t *share0, int32_t *share1, int32_t row, int32_t range);

// Queries: side (team, identifier, range) and player (team, line-up slot,
// identifier, range, store).
uint16_t mtStatQueryA(int32_t team, int32_t id, int32_t range);
uint16_t mtStatQueryB(int32_t team, int32_t id, int32_t range);
uint16_t mtStatQueryC(int32_t team, int32_t id, int32_t range);
uint16_t mtStatQueryD(int32_t team, int32_t id, int32_t range);
uint16_t mtStatQueryE(int32_t team, int32_t id, int32_t range);
uint16_t mtStatQueryPair(int32_t team, int32_t slot, int32_t id, int32_t range, int32_t store);
uint16_t mtStatQueryPlayerA(int32_t team, int32_t slot, int32_t id, int32_t range, int32_t store);
uint16_t mtStatQueryPlayerB(int32_t team, int32_t slot, int32_t id, int32_t range, int32_t store);
uint16_t mtStatQueryPlayerC(int32_t team, int32_t slot, int32_t id, int32_t range, int32_t store);
uint16_t mtStatQueryPlayerD(int32_t team, int32_t slot, int32_t id, int32_t range, int32_t store);
uint16_t mtStatQueryPlayerE(int32_t team, int32_t slot, int32_t id, int32_t range, int32_t store);
uint16_t mtStatQueryPlayerF(int32_t team, int32_t slot, int32_t id, int32_t range, int32_t store);
uint16_t mtStatQueryPlayerG(int32_t team, int32_t slot, int32_t id, int32_t range, int32_t store);
uint16_t mtStatQueryPlayerH(int32_t team, int32_t slot, int32_t id, int32_t range, int32_t store);
// The handler of (table, entry) counted over a whole range without the
// cache: what a cached query must always answer.
uint16_t mtStatCountUncached(int32_t table, int32_t entry, int32_t team, int32_t slot, int32_t range);
// mtStatQueryA and mtStatQueryPair answered without the cache: for readers
// beside the match (the commentary), which leave the hashed records as they
// found them.
uint16_t mtStatPeekA(int32_t team, int32_t id, int32_t range);
uint16_t mtStatPeekPair(int32_t team, int32_t slot, int32_t id, int32_t range);
void     mtStatCachesClear();

// The shoot-out's state as the recognition reads it (the shoot-out phase
// provides them; play_pending.cpp stands in until it exists).
uint8_t  mtShootoutResult();       // 0 missed, 1 scored, 255 not yet known
uint8_t  mtShootoutEndReady();
uint8_t  mtShootoutKickIndex();
