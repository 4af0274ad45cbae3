// The computer manager: the team attitude and the strategy keys (every two
// seconds of play), the substitutions by time, score, fitness and injuries
// (at period starts, kick-offs and offsides), and the formation repairs and
// moves.  The manager only queues substitutions and swaps line-up indexes
// and formation positions (setting MatchState.lineupChanged); the match flow
// carries the queue out and moves the players.
#pragma once

#include <cstdint>
#include <type_traits>

struct PlayerObject;

enum : uint8_t {
    MGR_PAD_MEMORY = 8,        // button memories per team: one per controller slot
    MGR_NO_INDEX   = 255,
};

// The manager's own records in the match state: the human key reading's
// button memories (press seen, release seen, the held word of the
// last frame, per team and controller slot), the tactics block of each
// team, and each team's manager profile copied from the profile table at
// the match set-up.
struct AiManagerState {
    uint8_t  keyPressSeen[2][MGR_PAD_MEMORY];
    uint8_t  keyReleaseSeen[2][MGR_PAD_MEMORY];
    uint32_t keyHeldLast[2][MGR_PAD_MEMORY];
    uint8_t  tacticsBlock[2][6];
    uint8_t  profile[2][16];
    uint8_t  registeredCodes[2][11];   // formation codes of the team's registered formation
};
static_assert(std::is_trivially_copyable_v<AiManagerState>);

extern AiManagerState aiManager;

// Profile bytes.
enum : uint8_t { MGR_PROFILE_ATTACK = 0, MGR_PROFILE_HOLD = 1, MGR_PROFILE_EAGERNESS = 6, MGR_PROFILE_TIRED = 14 };

// --- Set-up.
// Copies both teams' manager profiles and registered formations, sets the
// attitudes to 2 and resets the tactics blocks.
void    aiManagerMatchReset();
void    aiTacticsBlockReset();

// --- Attitude and strategy keys.
// Moves the team's attitude one step toward target (0-4): a team in
// possession only raises it, a team out of possession only lowers it.
int32_t aiAttitudeStep(int32_t team, int32_t target);
void    aiTacticsUpdate();
void    aiAttitudeRule(PlayerObject *player);
void    aiAutoAttitude(PlayerObject *player, int32_t code);
void    aiStrategyKeysCpu(PlayerObject *player, int32_t release);
// The keys' one state is in MatchState, where the status icons read it:
// orderBits (the latched key bits) and orderTimer (the offside trap's
// frames left).  A press latches and applies the key's code, a release
// lets the bits go.
void    aiStrategyKeyPress(int32_t team, int32_t bit);
void    aiStrategyKeyRelease(int32_t team, int32_t bits);
// Once a frame: counts the offside-trap timer down once for each latched
// key bound to the trap, and lets those keys go when it is out or the team
// played the ball last.  mtTacticIconTimers is the team step's name for it.
void    aiTeamOrderTick();
void    mtTacticIconTimers();
void    aiStrategyKeysHuman();
// The targets (A, B) of the managed rule for the team of the player, and
// the highest draw of 0-299 on which the rule steps toward one of them.
void    aiAttitudeTargets(PlayerObject *player, int32_t *a, int32_t *b);
int32_t aiAttitudeDrawLimit(int32_t team);
// The team's controller: the port of its first controller slot, 255 none.
int32_t aiTeamController(int32_t team);

// --- Substitutions.
int32_t aiSubstitutionsRun();
int32_t aiCpuManagesSide(int32_t team);
int32_t aiSubstitutionChoose(const uint8_t *profile, int32_t team, int32_t leaving, uint32_t mask);
int32_t aiSubCommit(int32_t in, int32_t team, int32_t out);
int32_t aiSubEligible(int32_t team, int32_t slot);
int32_t aiSubRestrictedOk(int32_t in, int32_t team, int32_t out);
int32_t aiSubsRemaining(int32_t team);
int32_t aiGoalsNeeded(int32_t team);
int32_t aiSubMode(const uint8_t *profile, int32_t team);
int32_t aiSubFitnessChange(const uint8_t *profile, int32_t team);

// --- Ratings and values of squad members (team, squad slot).
int32_t  aiRoleRating(const uint32_t *words, int32_t r);
int32_t  aiSubValue(int32_t q, const uint32_t *words, uint32_t mask, int32_t code);
uint32_t aiSubClassMask(int32_t cls);
void     aiSubRoleMasks(int32_t team, uint32_t masks[11]);
int32_t  aiSlotCondition(int32_t team, int32_t slot);
const uint32_t *aiSlotWords(int32_t team, int32_t slot);
// Line-up index i's squad slot, formation code, depth and lateral in the
// active strategy slot (depth and lateral of index 0 read 0).
int32_t  aiLineupSlot(int32_t team, int32_t i);
int32_t  aiLineupCode(int32_t team, int32_t i);
// 1 when line-up index i (0-10) holds a player on the pitch.
int32_t  aiIndexPresent(int32_t team, int32_t i);
int32_t  aiIndexOutOfAction(int32_t team, int32_t i);
// Swaps the squad slots of two line-up indexes and marks the line-up changed.
void     aiLineupSwap(int32_t team, int32_t a, int32_t b);

// --- Formation changes.
int32_t aiSubFormationRepair(const uint8_t *profile, int32_t team);
int32_t aiSubDefenceRefill(int32_t team, int32_t e);
int32_t aiSubHoldingRefill(int32_t team, int32_t e);
int32_t aiSubAttackRefill(int32_t team);
int32_t aiSubKeeperReplace(int32_t team, const uint8_t *profile, int32_t k);
int32_t aiSubForwardFinder(const uint8_t *profile, int32_t team);
int32_t aiSubMidfieldFinder(const uint8_t *profile, int32_t team);
int32_t aiSubHoldingFinder(const uint8_t *profile, int32_t team);
int32_t aiSubFormationPush(const uint8_t *profile, int32_t team);
int32_t aiSubFormationTighten(const uint8_t *profile, int32_t team);
int32_t aiSubLineRelayout(const uint8_t *profile, int32_t team, int32_t x, int32_t cls);
int32_t aiSubLineDiff(int32_t team, int32_t line);
