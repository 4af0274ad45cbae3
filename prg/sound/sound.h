// Game-side sound services: what the match, the presentation, the
// commentary, the front end and the training ask of the sound beyond the cue
// front end of snd/snd.h.
#pragma once

#include "prg/sound/sound_cues.h"
#include "snd/snd.h"

#include <cstdint>

typedef void (*SndOp)(void);

// ---- match sound: slots, hooks, sequencing ---------------------------------------
// The four hooks the match runs (hook 0 by the commentary, 1 after the
// kick-off request, 2 from phase 14, 3 after the period end).
struct SndMatchSoundHooks {
    SndOp hook[4];
};
// Where sndMatchCallbacksRegister hands the hooks (the match's setter).
typedef void (*SndHooksSinkFn)(const SndMatchSoundHooks *hooks);
void sndSetMatchHooksSink(SndHooksSinkFn fn);
const SndMatchSoundHooks *sndMatchHooks(void);   // null until registered

typedef void (*SndPlayFn)(CueCode code);
void sndMatchCallbacksRegister(void);
void sndMatchSlotPlay(int32_t slot);
void sndSeqOp(int32_t k);
void sndMatchAudioRegister(void);
void sndMatchCrowdSelect(void);
void sndMatchStateClear(void);
void sndMatchGoalCueHook(void);
void sndReplayEndedSet(int32_t value);
int32_t sndEntranceClosingCue(void);
void sndEntranceScript(void);

// The end-of-period sequence.
int32_t sndEndPending(void);          // "stream kind 6": 0 when nothing is pending
int32_t sndEndReady(void);            // non-zero: the next cue may start
void    sndEndPlay(int32_t value);    // sequence value 10-12
void    sndEndStop(void);

// ---- commentary session --------------------------------------------------------------
struct SndSessionRecord {
    uint8_t active;      // 1 while a session runs
    uint8_t replayEnd;   // replay-end mark
    uint8_t endCount;    // match-end counter
    uint8_t handOff;     // hand-off mark
};
static_assert(sizeof(SndSessionRecord) == 4);

struct SndSessionOps {
    SndOp op[5];   // 0 start, 1 line-up scene frame, 2 its end, 3 match frame, 4 end
};
// The commentary's operations, started by sndMatchAudioRegister.
void sndSetCommentaryOps(const SndSessionOps *ops);

void sndCommentarySessionStart(const SndSessionOps *ops);
void sndCommentarySessionOp1(void);
void sndCommentarySessionOp2(void);
void sndCommentarySessionUpdate(void);
void sndCommentarySessionEnd(void);
int32_t sndSessionHandOffGet(void);
void sndSessionHandOffSet(int32_t v);
int32_t sndSessionReplayEndGet(void);
void sndSessionReplayEndSet(int32_t v);
void sndSessionEndCountInc(void);
int32_t sndSessionEndCount(void);
SndSessionRecord *sndSessionRecord(void);

// ---- crowd ambience -------------------------------------------------------------------
struct SndAmbienceRecord {
    uint8_t  active;
    uint8_t  on;            // crowd sound on
    uint8_t  programme;     // crowd programme; 3 = highlights
    uint8_t  off;           // sndAmbienceStop() leaves the cues alone
    uint8_t  started;
    uint8_t  ended;         // exit operation has run
    uint8_t  resetFlag;
    uint8_t  situation;     // 0 = none (counts as 6)
    CueCode  cues[SND_CROWD_CUES];   // from the record's third word
    uint8_t  level[2];      // crowd level 0-6 per side
    uint8_t  pad[2];
};
static_assert(sizeof(SndAmbienceRecord) == 184);

// 0 init, 1 match frame, 2 halt, 3 service step, 4 exit.
struct SndAmbienceOps {
    SndOp op[5];
};
extern const SndAmbienceOps sndAmbienceDirector;

void sndAmbienceStart(const SndAmbienceOps *ops);
void sndAmbienceInit(void);
void sndAmbienceHalt(void);
void sndAmbienceEnd(void);
void sndAmbienceReset(void);
void sndAmbienceUpdate(void);
SndAmbienceRecord *sndAmbienceRecord(void);
void sndAmbienceStop(int32_t i);
void sndAmbienceStop(void);   // both loop cues, unless the off flag is set
void sndCrowdLoopPlay(int32_t i);
void sndCrowdSetActive(int32_t on);
void sndCrowdServiceStep(void);
int32_t sndCrowdSituation(void);
int32_t sndCrowdLevel(int32_t situation, int32_t side);
int32_t sndCrowdResetFlag(int32_t v);

// The commentary's hand-off: it installs sndAmbienceHandOffStep in its
// context and sets ambienceWait before the first call.
struct SndHandOffContext;
typedef void (*SndHandOffFn)(SndHandOffContext *ctx);
struct SndHandOffContext {
    SndHandOffFn handOff;
    int32_t      ambienceWait;
};
void sndAmbienceHandOffStep(SndHandOffContext *ctx);
void sndAmbienceHandOffDone(SndHandOffContext *ctx);

// The match's game state (7 keeps the crowd cues as they are).
typedef int32_t (*SndGameStateFn)(void);
void sndSetGameStateQuery(SndGameStateFn fn);
