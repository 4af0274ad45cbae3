// The commentary: a session of the sound layer that follows the match
// through its own phases, asks for phrase groups and speaks the queued
// variants on voice channel 0 with team names, player names, numbers and
// scores, in one of five languages.
//
// Everything runs on the game thread once per match frame, after the match
// engine's frame.  One record, CommentaryContext, holds all of its state.
#pragma once

#include "prg/commentary/cmt_tables.h"
#include "prg/sound/sound.h"

#include <cstdint>

enum : int32_t {
    CMT_SETTINGS = 6,            // languages 0-4 and setting 5 (language 0's entries)
    CMT_SETTING_5 = 5,           // the sixth language setting
    CMT_PHASES = 23,
    CMT_QUEUE_SLOTS = 24,
    CMT_WATCHERS = 10,
    CMT_PENDING = 20,
    CMT_SQUAD = 32,
    CMT_NEVER = -1048576,        // a time never set: passes every spacing test
    CMT_NONE = 255,              // a player or side byte that holds nobody
    CMT_NAME_NONE = 0xcdcd,      // a spoken-name id that is none
    CMT_VOICE_BUSY_BIT = 0x40000000,
};

enum CmtPhase : uint8_t {
    CMT_PH_INIT, CMT_PH_HALFINIT, CMT_PH_KICKOFF, CMT_PH_KICKOFF_GOAL, CMT_PH_INPLAY, CMT_PH_TOUCHLINE,
    CMT_PH_ENDLINE, CMT_PH_CORNER, CMT_PH_GOAL, CMT_PH_OWNGOAL, CMT_PH_OFFSIDE, CMT_PH_OFFSIDE_GOAL,
    CMT_PH_FOUL, CMT_PH_COMEBACK, CMT_PH_MEMBER_CHANGE, CMT_PH_FREE_KICK, CMT_PH_IDLE, CMT_PH_PK_MATCH,
    CMT_PH_HALFTIME, CMT_PH_MATCH_END, CMT_PH_PK, CMT_PH_END, CMT_PH_HAND_OFF,
};

typedef int32_t (*CmtFn)(void);

enum CmtRow : uint8_t {
    CMT_ROW_SCENE, CMT_ROW_PREMATCH, CMT_ROW_TIMED_RESET, CMT_ROW_TIMED_PICK, CMT_ROW_QUEUE_PLAYER,
    CMT_ROW_GROUPS_RESET, CMT_ROWS,
};

// The one commentary state record.  Times are values of playFrame; player
// bytes hold an object index 0-22 or CMT_NONE.  Fields kept for the phase
// families built later are named as those families use them.
struct CommentaryContext {
    uint8_t  phase, step, subStep;
    uint32_t watchCount;
    uint32_t phaseWord;
    CmtFn    watchers[CMT_WATCHERS];
    uint8_t  work0[3];
    uint8_t  subjectSide;
    uint8_t  subjectPlayerSide;
    uint8_t  subjectPlayerSlot;
    uint8_t  running;
    uint8_t  compKind;
    uint8_t  compType;
    uint8_t  roundClass;
    uint8_t  number;
    uint8_t  kickFollowUp;
    uint8_t  ownerHistory[6];
    uint8_t  ownerSideHistory[6];
    uint8_t  work1[6];
    uint8_t  touchKindHistory[6];
    int32_t  attackSign;
    int32_t  lead[2];
    // Bytes of the kick-off remarks that nothing writes yet: a per-team
    // pair (compared by the strength, level and extra-time remarks) and a
    // marker of the sudden-death remark; and a touchline byte.
    uint8_t  koTeamByte[2];
    uint8_t  koMarker;
    uint8_t  touchlineByte;
    uint8_t  enabled;
    // the goal family's fields: per side, or of the last goal
    uint8_t  lastGoal[2];        // 1 scored the last goal, 2 conceded it
    uint8_t  ownGoalRun[2];      // own goals since the last ordinary goal
    uint8_t  goalMinute[2];      // minute of the side's last goal, 255 none
    uint8_t  goalSituation;
    uint8_t  equaliserSide;
    uint8_t  turnaroundSide;
    uint8_t  scorerSlot;
    uint8_t  tieState[2];
    uint8_t  levelCount;
    uint8_t  lastGoalSide;
    uint8_t  turnaroundCount[2];
    int32_t  goalTime[2];
    uint8_t  firstScorer[2];
    int32_t  goalMouth;          // 2 middle, 0 and 1 the two sides, seen from the scorer
    int32_t  scorerKey;          // player key of the last scorer, -1 after an own goal
    int32_t  scorerGoals;
    CmtFn    goalStep;
    CmtFn    goalEndWatch;
    // The goal as its start found it, kept for its close: the scorer and
    // the own-goal flag (the match moves on to the kick-off meanwhile).
    uint8_t  goalScorer;
    uint8_t  goalOwn;
    uint32_t pendingCount;
    uint32_t pendingCursor;
    CmtFn    pending[CMT_PENDING];
    CmtFn    inPlayChooser;
    int32_t  work2;
    CmtFn    afterPlayChooser;
    // handOff and ambienceWait are the sound layer's hand-off record.
    SndHandOffContext handOff;
    uint8_t  abandoned;
    int32_t  longBallCount[2];
    int32_t  packedTotals[2];
    uint8_t  sideHuman[2];
    int32_t  chaserFrames;
    uint8_t  nextKickKind;
    uint8_t  minuteMark, eventByte1, eventByte2, eventByte3, eventByte4, throughPending, eventByte6;
    int32_t  throwInMark;
    uint8_t  cornerMinute[2];
    int32_t  cornerTime[2];
    uint8_t  matchPhaseLast, matchPhasePrev;
    uint8_t  compStage;
    uint8_t  pkResults[2][2];
    // the in-play challenge tracker
    int32_t  chanceStartFrame;
    int32_t  goalFrameRemarkTime[2];
    uint8_t  goalFramePart;
    uint8_t  leagueOutcome;
    int32_t  sideGroup[2];
    int32_t  timedIndex;
    uint32_t flags;
    uint8_t  summarySide;
    uint8_t  work3;
    uint8_t  scorerTable[456];
    // the run tracker and the pass record
    uint8_t  runLane, runLanePrev, runLanePrev2;
    uint8_t  groundPass;
    int32_t  passChain;
    float    passFromX, passFromZ;   // passer, in his attack frame
    float    passToX, passToZ;       // pass point, in the passer's attack frame
    int32_t  crossWait;
    float    passLenSq;
    int32_t  passKind, prevPassKind;
    int32_t  remarkPair[2];
    int32_t  ruleCursor;
    uint8_t  ruleHit;
    uint8_t  receiverId;
    uint8_t  passNote;
    uint8_t  sameSideTouches;
    uint8_t  passerId;
    uint16_t passerAngleOffset;
    uint16_t passDir;                // 0 points at the goal the passer's side attacks
    int32_t  lastCrossFrame[2];
    int32_t  playFrame;
    int32_t  kickOffMark;
    int32_t  ballZoneFrames;
    int32_t  possessionFrames;
    int32_t  work4;
    int32_t  scratchFrames[3];
    int32_t  timedCountdown;   // the half reset's scratch index 3
    uint8_t  possessionSide, ballZone, ballZonePrev;
    int32_t  keeperRemarkFrame[2];
    uint8_t  shotCount[2];
    // the shot record the goal remarks read
    uint8_t  shotKind, shotStyle, shotAttackKind, shotFar, shotLow, shotSpecial;
    float    shotFromZ;
    // the rest of the shot record: the shooter, the ball's speed word after
    // the shot and his x in his attack frame
    uint8_t  shooterId;
    int32_t  shotSpeed;
    float    shotFromX;
    // The ball carrier's run: the segment's start in his attack frame, the
    // group chosen and its keep byte, the remarks still armed, the case of
    // the final third, the wait of a wide run, the direction band, the
    // tracker's runs and the squared distance run, the carrier and the last
    // group said.
    float    runFromX, runFromZ;
    int32_t  runGroup;
    uint8_t  laneArmed, breakArmed, runKeep, runCase;
    int32_t  runWait, runBand, runFrames;
    float    runDistSq;
    uint8_t  runnerId;
    int32_t  runLastGroup;
    // A won challenge: who won and lost the ball, the touch, when the
    // winner moved off, how many of his team closed in, and where he was.
    uint8_t  chanceOwner, chanceLoser, chanceTouchKind;
    int32_t  chanceMoveFrame;
    int32_t  chanceClosers;
    float    chancePosX, chancePosZ;
    // The cross rules' proposals, one per rule: two groups and a keep byte.
    struct CrossProposal {
        int32_t group[2];
        uint8_t keep;
    } crossProposals[5];
    int32_t  shotFrames[2][3];
    uint8_t  earlyShots[2];
    uint8_t  formationCode[2];
    uint32_t teamNameClips[2][4];
    int32_t  foulTime[2];
    // The foul's frames waiting for its replay; the free kick's squared
    // distance from the kicker to the goal he attacks and the spot's x in
    // his attack frame.
    int32_t  foulWaitFrames;
    float    fkGoalDistSq;
    float    fkSpotX;
    // The replay ring's index of the offside pass.
    uint16_t offsidePassIndex;
    uint16_t foulPlayerKey;
    int32_t  dangerTime[2][2];   // latest first
    uint8_t  standing[4];
    uint8_t  foulLastSide;
    uint8_t  factsDone;
    uint8_t  scorerValid;
    uint8_t  subMade[2], subRequested[2];
    int32_t  subFrame[2];
    uint32_t freeKickWords[2];
    int32_t  moveRemarkCount;
    uint8_t  remarkOrder[4];
    uint8_t  timedArmed;
    CmtFn    rowFns[CMT_ROWS];
    // The name clips of the 64 squad members (side x 32 + slot), four kinds
    // each: our match player records do not carry them.
    uint32_t playerNameClips[2][CMT_SQUAD][4];
    // The squad members' shirt numbers from the database (255 none).
    uint8_t  shirtNumbers[2][CMT_SQUAD];
    uint8_t  language;   // 0-4, 5 for the sixth setting
};

// The scorer table's layout.
enum : int32_t { CMT_SCORER_HEADER = 8, CMT_SCORER_ENTRY = 6, CMT_SCORER_ENTRIES = 32, CMT_SCORER_BYTES = 456 };

// ---- session and phases ---------------------------------------------------------
void cmtStart(void);
void cmtSessionStart(void);
void cmtSessionSceneA(void);
void cmtSessionSceneB(void);
void cmtSessionFrame(void);
void cmtSessionEnd(void);
void cmtSessionStop(void);
extern const SndSessionOps cmtSessionOps;
CommentaryContext *cmtGetContext(void);
void cmtSetEnabled(int32_t on);
int32_t cmtModuleOfLanguage(void);
int32_t cmtModuleActivate(void);
void cmtModuleRelease(void);
int32_t cmtLanguage(void);             // the speech language setting, 0-5
// Where the language comes from: the shell's speech setting, unless a
// caller (the runner, a test) names its own.
void cmtSetLanguageQuery(int32_t (*query)(void));   // null: the setting
void cmtRunPhase(void);
int32_t cmtStateGet(int32_t level);
void cmtStateSet(int32_t level, int32_t value);
void cmtStateNext(int32_t level);
const char *cmtPhaseName(int32_t phase);   // "" for phase 22
CmtFn cmtPhaseHandler(int32_t phase, int32_t language);
int32_t cmtPhaseInit(void);
int32_t cmtPhaseHalfInit(void);
int32_t cmtPhaseHandOff(void);
int32_t cmtPhaseIdle(void);
int32_t cmtPrematch(void);
void cmtHighlightStart(void);
void cmtHighlightStep(void);
void cmtHighlightAmbienceStop(void);
void cmtScorerTableTake(void);

// ---- phrase groups, requests and the queue ---------------------------------------
struct CmtQueue {
    int32_t              head, tail, count;
    const PhraseVariant *slot[CMT_QUEUE_SLOTS];
};
int32_t cmtSay(int32_t group, uint32_t word, uint8_t keep);
int32_t cmtSayLocal(int32_t group, uint32_t word, uint8_t keep);
// Where the frequency level (0-3) comes from: the sound options, unless a
// caller without option data (the runner) names its own.
void cmtSetFrequencyQuery(int32_t (*query)(void));   // null: the sound options
int32_t cmtNetMirror(int32_t group, uint32_t word, uint8_t keep);
// The peer's side of the mirror: a received commentary message (below) is
// requested in this side's own language.  -1 for a message of another type
// or one too short to hold the request; else what cmtSayLocal answers.
// The network session calls it for each message it receives.
int32_t cmtNetReceive(const void *payload, int32_t length);
int32_t cmtPhraseAvailable(int32_t group);
ClipDescriptor cmtPhraseFirstClip(int32_t group);
int32_t cmtPhrasesResetAll(void);
void cmtPhraseShuffle(PhraseGroup *group);
PhraseGroup *cmtGroupRecord(int32_t group);
int32_t cmtQueuePush(const PhraseVariant *variant);
CmtQueue *cmtQueue(void);
void cmtQueueClear(void);
uint16_t cmtRandom(int32_t n);

// ---- clip player and name slots -------------------------------------------------
int32_t cmtQueuePlay(void);
uint32_t cmtNameSlotClip(int32_t type, int32_t pause);
uint32_t cmtClipScore(int32_t form);
void cmtClipCompound(ClipDescriptor d, int32_t lead, int32_t pause);
uint32_t cmtTeamNameClip(int32_t side, int32_t kind);
uint32_t cmtPlayerNameClip(int32_t side, int32_t slot, int32_t kind);
uint32_t cmtNumberClip(int32_t form);
uint32_t cmtTeamVersusClips(int32_t pause);
void cmtClipQueue(uint32_t clip, int32_t lead, int32_t pause);
void cmtTeamNameClipsSet(int32_t side);
void cmtPlayerNameClipsSet(void);
uint32_t cmtClipOfNameId(int32_t id);
int32_t cmtVoiceBusy(void);
int32_t cmtVoiceQueued(void);
int32_t cmtVoicePending(void);
void cmtVoiceFlush(void);
int32_t cmtVoiceRemaining(void);
int32_t cmtVoiceBusyFor(int32_t t);
int32_t cmtVoiceIdleMark(void);
void cmtVoicePlayNow(int32_t nameId);

// The voice channel the commentary speaks on: the sound layer's by
// default; the runner and the tests put a logging one in its place.
struct CmtVoiceChannel {
    int32_t (*cmd)(int32_t channel, int32_t command, int32_t a, int32_t b, int32_t c, int32_t d);
    int32_t (*length)(int32_t player);
    int32_t (*position)(int32_t player);
};
void cmtSetVoiceChannel(const CmtVoiceChannel *voice);   // null: the sound layer's

// Who watches the commentary work (the runner's log): phase changes and
// every request with its result.
struct CmtTrace {
    void (*phase)(int32_t from, int32_t to);
    void (*request)(int32_t group, uint32_t word, int32_t keep, int32_t result);
};
void cmtSetTrace(const CmtTrace *trace);   // null: nobody

// ---- shared queries and context operations ----------------------------------------
int32_t cmtSubjectSide(void);
void cmtSetSubjectSide(int32_t side);
int32_t cmtSubjectPlayerSide(void);
void cmtSetSubjectPlayer(int32_t side, int32_t slot);
int32_t cmtSetNumber(int32_t n);
int32_t cmtOwnerHistory(int32_t i);
int32_t cmtOwnerSideHistory(int32_t i);
int32_t cmtTouchKindHistory(int32_t i);
void cmtOwnerHistoryClear(void);
void cmtOwnerSideHistoryClear(void);
void cmtTouchKindHistoryClear(void);
void cmtFlagSet(int32_t n, int32_t on);
int32_t cmtFlagTest(int32_t n);
int32_t cmtWordsForCount(int32_t n);
uint32_t cmtWordJoin(uint32_t a, uint32_t b);
int32_t cmtWatchAdd(CmtFn fn);
int32_t cmtWatchRemove(CmtFn fn);
void cmtWatchRunAll(void);
void cmtWatchClear(void);
int32_t cmtPendingAdd(CmtFn fn);
int32_t cmtPendingRemove(CmtFn fn);
int32_t cmtPendingHas(CmtFn fn);
void cmtPendingClear(void);
int32_t cmtMinute(void);
int32_t cmtPeriod(void);
int32_t cmtScore(int32_t side);
int32_t cmtResultFor(int32_t side);
int32_t cmtResultForSingle(int32_t side);
int32_t cmtInBox(float x, float z, float sign);
int32_t cmtPauseRequested(void);
int32_t cmtPauseOrReplay(void);
int32_t cmtTeamStrengthCompare(int32_t side);
int32_t cmtSquadEntryFind(int32_t side, int32_t position);   // entry index 0-31, -1 none
int32_t cmtStatWithCareer(int32_t side, int32_t slot);
int32_t cmtCardLimitReached(int32_t side, int32_t slot);
int32_t cmtCompRoundNumber(void);
int32_t cmtLeagueLastRound(void);
int32_t cmtCompStage(void);
int32_t cmtStandingByte(int32_t i);
int32_t cmtStandingByte2(int32_t i);
int32_t cmtRuleValue(int32_t side, int32_t index);
int32_t cmtRuleSideByte(int32_t side);
int32_t cmtRuleScoreTestA(int32_t side, int32_t index, int32_t goalsFor, int32_t goalsAgainst);
int32_t cmtRuleScoreTestB(int32_t side, int32_t index, int32_t goalsFor, int32_t goalsAgainst);
int32_t cmtTen(void);
void cmtFormationCodes(void);
int32_t cmtFormationCodeOf(int32_t defenders, int32_t midfielders);
int32_t cmtDangerTest(int32_t player);
void cmtEventStamp(void);
int32_t cmtInPlayChooserStart(int32_t on);
int32_t cmtNeutralChooser(void);
int32_t cmtAfterPlayRemark(void);
int32_t cmtWatchCountdown(void);

// ---- what the commentary asks of the subsystems above it -----------------------------
// Network play, the front end's ratings, the career's competition and the
// training; the game fills them, the defaults stand in until those exist.
struct CmtServices {
    int32_t (*netIsActive)(void);
    int32_t (*netIsHost)(void);
    void (*netSend)(int32_t to, int32_t flags, const void *payload, int32_t length);
    void (*teamRatings)(int8_t out[5], int32_t side);
    int32_t (*trainingSubModeFour)(void);
    // The career scorer list's count of a player, by the competition class
    // the career gives a competition kind (0 outside the career).
    int32_t (*kindCareerClass)(int32_t compKind);
    int32_t (*playerSeasonGoals)(int32_t careerClass, int32_t playerId);
    // The bookings that suspend, and those a player carries in from the
    // competition's earlier matches (0 outside the career).
    int32_t (*cardLimit)(void);
    int32_t (*carriedBookings)(int32_t playerId);
    int32_t (*currentEntryRound)(void);
    int32_t (*roundState)(void);
    // The competition's scorer table (456 bytes); null outside competitions.
    uint8_t *(*scorerTable)(void);
    // Match flow's bytes not in our match records: the fixture's
    // frequency-level-1 condition, the pause request and the restart pulse.
    int32_t (*fixtureLevelOne)(void);
    int32_t (*pauseRequested)(void);
    int32_t (*restartPulse)(void);
    // The match's per-direction byte that lets the keeper's named remark
    // be tried (dirFlag 0: the side attacking toward +x).
    int32_t (*keeperRemarkFlag)(int32_t dirFlag);
    // The highlight show's competition kind (255: the current career
    // competition's show); null reads as kind 0.
    int32_t (*showCompetitionKind)(void);
    // The competition of the match: its kind and class (0 league, 1 a
    // knockout tie, 2 cup, 3 other, 255 none), whether the career mode
    // runs, the index of the current entry (a group or division) and
    // whether its groups are lettered, the current round's record (null:
    // none; byte 1 its outcome byte, byte 9 its entries) and whether this
    // match carries the round's special flag, and a team's result code in
    // an earlier round (1 win, 2 defeat, 3 draw).
    int32_t (*competitionKind)(void);
    int32_t (*competitionClass)(void);
    int32_t (*careerMode)(void);
    int32_t (*currentEntryIndex)(void);
    int32_t (*groupsLettered)(void);
    const uint8_t *(*currentRoundRecord)(void);
    int32_t (*roundSpecialMatch)(void);
    int32_t (*teamRoundResult)(int32_t teamId, int32_t round);
    // The line-up scene's current shot kind (in the game the entrance
    // ceremony's current cut code).
    int32_t (*sceneShotKind)(void);
    // The highlight show: in its playing step, and its event flag bits;
    // null when no show can run (the match alone).
    int32_t (*showRunning)(void);
    int32_t (*showFlagTest)(int32_t bits);
    // The loading screen's poll: 1 when no loading-screen task exists, 0
    // when it has finished, 2 while it runs.  Null where the program has
    // no loading screen (the match runner): read as 1.
    int32_t (*loadingScreenPoll)(void);
};
void cmtSetServices(const CmtServices *services);   // null: the stand-ins
const CmtServices &cmtServices(void);
// The stand-ins (cmt_pending.cpp).
extern const CmtServices cmtServicesPending;
// The match runner's line-up scene (the game's is the entrance ceremony):
// one frame of it (the commentary's scene operation over the scene's
// shots), 1 once it has ended with the scene's end operation, or at once
// when no session runs.
int32_t cmtLineupSceneStandin(void);
// The competition facts, once a session (then the scorer table); the
// language's rows of the scene speech and the timed remarks.
int32_t cmtLeagueFacts(void);
int32_t cmtSceneStep(void);
int32_t cmtTimedReset(void);
int32_t cmtTimedPick(void);

// The phase handlers of the families (the open-play, kick-off and goal
// families in cmt_play.h, the clock's in cmt_clock.h, the stoppages' in
// cmt_stoppage.h).
int32_t cmtPhaseKickOff(void);
int32_t cmtPhaseKickOffAfterGoal(void);
int32_t cmtPhaseInPlay(void);
int32_t cmtPhaseTouchline(void);
int32_t cmtPhaseEndline(void);
int32_t cmtPhaseEnd(void);
int32_t cmtPhaseCorner(void);
int32_t cmtPhaseGoal(void);
int32_t cmtPhaseOwnGoal(void);
int32_t cmtPhaseOffside(void);
int32_t cmtPhaseOffsideGoal(void);
int32_t cmtPhaseFoul(void);
int32_t cmtPhaseComeback(void);
int32_t cmtPhaseMemberChange(void);
int32_t cmtPhaseFreeKick(void);
int32_t cmtPhasePkMatch(void);
int32_t cmtPhasePenalty(void);
int32_t cmtPhaseHalfTime(void);
int32_t cmtPhaseMatchEnd(void);

// The message a host sends its peer for every request.
struct CmtNetMessage {
    uint16_t type;      // 27
    uint16_t reserved0;
    uint32_t group;
    uint32_t word;
    uint8_t  keep;
    uint8_t  reserved1[3];
};
static_assert(sizeof(CmtNetMessage) == 16);
enum : int32_t { CMT_NET_MSG_COMMENTARY = 27 };
