// The services every dead-ball restart shares: where the restart is taken,
// its timers, the restart frame that walks the players to their places and
// settles them, standing a player still, handing pad-driven bystanders back
// to their controllers, the restart camera and the resumption of play in
// phase 1 once the taker has played the ball.
#pragma once

#include <cstdint>
#include <type_traits>

#include "prg/motion/motion_record.h"

struct PlayerObject;

// The record of the running restart (in the snapshot and the hash).
struct RestartState {
    uint8_t  framesPerStep;   // restart frames per displayed frame (128 after a reset, 255 after a cut)
    uint8_t  spare;
    uint8_t  restartTaken;    // 1 once the set piece has begun
    uint8_t  pad0;            // explicit padding: the hash reads every byte
    uint32_t waitFrames;      // frames waited for the taker
    uint8_t  spare2;          // 128 after a reset
    uint8_t  pad1[3];
};
static_assert(sizeof(RestartState) == 12);
static_assert(std::is_trivially_copyable_v<RestartState>);

extern RestartState mtRestartState;

enum : uint16_t {
    MT_MOTION_STAND = MOT_ID_STAND,
    MT_SPECIAL_MOTION_FIRST = 1482,
    MT_SPECIAL_MOTION_LAST = 1505,
};

// Frames of play run with cleared pads while the players settle for a kick
// or a throw, and the longer settle of a training free kick.
enum : int32_t { MT_RESTART_SETTLE_FRAMES = 100, MT_RESTART_SETTLE_FRAMES_TRAINING = 1500 };

// Spots (PitchUnits).  x = 0 and z = 0 count as positive.
void mtRestartSpot(float *outX, float *outZ, uint8_t playerId);
void mtThrowInSpot(float *outX, float *outZ);
void mtCornerSpot(const PlayerObject *player, float *outX, float *outZ);
void mtGoalKickSpot(float *outX, float *outZ);

void mtRestartBegin();
// Every player's kit texture stage from his statistics value (a stand-in
// until the statistics keep one).
void mtKitTextureStageAll();
void mtRestartFrame();

// The substitution step of a restart phase: NONE when no substitution waits
// (the phase goes on), WAIT while the screen fades out or the substitution
// scene is starting, DONE once the line-up changes and the substitutes'
// looks are applied.
enum : int32_t { MT_RESTART_SUBS_NONE = 0, MT_RESTART_SUBS_WAIT = 1, MT_RESTART_SUBS_DONE = 2 };
int32_t mtRestartSubsStep();
void mtPlayersResetForRestart();
void mtPlayerStandStill(PlayerObject *player);
void mtRestartPlacedSetAll(uint8_t value);
void mtRestartStateReset();
void mtRestartWaitReset();
void mtRestartWaitCount();
// A taker already in his state skips the walk: 1000 restart frames at once,
// the clock advanced by every frame beyond the first.
void mtRestartSkipWalk();
uint32_t mtRestartWaitGet();
uint8_t mtRestartHudFadeGet();   // the match camera's HUD fade counter of a restart
int32_t mtRestartWaitOver();
void mtRestartFramesPerStepSet(uint8_t v);
uint8_t mtRestartFramesPerStep();
void mtRestartReleasePadPlayers();
void mtRestartCamera();
// The periodic team-AI calls of a restart that waits (phases 2, 3, 4).
void mtRestartTeamAiCalls();
// A taker whose set-piece clip (1482-1505) is still on when he joins play
// goes to the rest motion: the next restart waits while one plays.
void mtPlayerSpecialMotionEnd(PlayerObject *player);
// 1 when any shown actor plays a special motion (1482-1505); its id in *who.
int32_t mtSpecialMotionActive(uint8_t *who);

// The shared play step of the restart phases: fade in, prompt, match
// update, and the prompt cleared once the taker has begun.
void mtRestartPlayStep();

// Injury and substitution stops and the taker's motion set.
struct MatchPlayerRecord;
// The class of a record's injury: 0 none, 1 light, 2 serious.
int32_t mtInjuryClass(const MatchPlayerRecord *rec);
int32_t mtInjuryStoppageLimit(const PlayerObject *player);
int32_t mtInjuryStoppageCheck();
// 1 for a normal on-pitch player; the carried-off scene may first be handed
// between him and an injured team-mate off the pitch (*transferred 1).
int32_t mtInjuredSceneTransfer(PlayerObject *player, int32_t *transferred);
void    mtPlaceNewSubstitutes();
void    mtWaitIdleMotion(PlayerObject *player, int32_t blend);

// The taker's motion set in motion bank 4.
int32_t  mtRestartTakerMotionSetId(const PlayerObject *player);
uint32_t mtRestartTakerMotionSet(const PlayerObject *player);
// On a network client the players (1-22) still playing a clip of the
// set-piece bank (ids above 1433) go to the rest motion before the bank is
// replaced; mtTakerMotionsLoad does this first.
void     mtNetDropBankMotions();
void     mtTakerMotionsLoad(uint32_t file);
int32_t  mtTakerMotionsLoaded();
// 1 in the goal kick once bank 4 holds a goal kick's set (57 or 58): the
// waiting players' idle motions come from it.
int32_t  mtGoalKickMotionsReady();
int32_t  mtTakerMotionsRestore();   // after a snapshot restore
// The clip of a special action type in the loaded set-piece pack, or the
// rest motion (0) when no pack is loaded or the pack has no clip for it.
uint16_t mtTakerMotion(uint16_t actionType);

// The bench line (bench.cpp): per player his place beside the pitch.
int32_t mtBenchFlag();
int32_t mtBeyondBenchLine(int32_t side, float z);
int32_t mtTrainingBenchCheck(const PlayerObject *player);
// Installs the restart action states built here: 44 (thrower), 255 (off
// the pitch), 224 (the referee).
void mtRestartStatesInstall();
