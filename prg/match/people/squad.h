// The match copies of the squad members (2 teams of 32 MatchPlayerRecords)
// and the set-up that binds the 22 players to them before play: each
// formation position of each side gets its record from the team sheet, its
// side, team, tactic code and the movement values derived from the record's
// abilities, condition and stamina.  Also the match option word, the drill
// participation masks, the readers of MatchRules and small accessors used
// across the match code.
//
// Player ids: 1-11 side 0, 12-22 side 1, id = first id of the side +
// formation position index (0-10).  Team = side xor GameSettings.endsSwapped.
#pragma once

#include <cstdint>
#include <type_traits>

struct PlayerObject;
struct MatchRules;
struct TeamStrategySlot;

enum : uint8_t {
    MT_SQUAD_SLOTS = 32,
    MT_ABILITY_WORDS = 12,
};

// Ability words of the match ability block by the letters the match code
// uses: A-E are words 0-4, F-H words 6-8.
enum : uint8_t {
    MT_ABILITY_A = 0, MT_ABILITY_B = 1, MT_ABILITY_C = 2, MT_ABILITY_D = 3,
    MT_ABILITY_E = 4, MT_ABILITY_F = 6, MT_ABILITY_G = 7, MT_ABILITY_H = 8,
};

struct MtInjuryRecord {
    uint16_t kind;
    uint8_t  severity;
    uint8_t  grade;
};

// The match copy of a squad member, filled by the match flow's squad
// building.  The match flow's names for the engine's fields are aliases:
// matchStamina (staminaMax), attributeWords (lookWords), playerId
// (dbPlayerId), currentStamina (stamina), staminaTotal (staminaStart),
// substitutedOff (subInvolved), unavailable (outOfAction).
struct MatchPlayerRecord {
    uint8_t  shirtNumber;        // the shirt number minus 1; above 98 no number (0xff an empty entry)
    uint8_t  trainingHidden;     // kept out of the scene in training kind 0
    uint8_t  isEmpty;            // the squad entry names no registered player
    uint8_t  condition;          // 0-4, 2 normal
    int32_t  staminaMax;         // the start stamina: the capacity of the match
    // Bytes 36-71 of the attribute block (appearance and the two words
    // after it); the first byte of word 6 carries shirtNumber.
    uint32_t lookWords[9];
    uint16_t dbPlayerId;
    uint8_t  present;            // 1 for every squad entry the squad building filled
    uint8_t  onPitch;            // 0 after a sending-off or when not playing
    // For each slot of the same side, the pair value of the two players
    // (0 for himself or an empty slot).
    uint8_t  pairValue[MT_SQUAD_SLOTS];
    // The match ability block: the database's match ability words with the
    // match's adjustments of the day (wet pitch, a much stronger opponent,
    // condition); baseAbilityWords are the database's own.
    uint32_t abilityWords[MT_ABILITY_WORDS];
    uint32_t baseAbilityWords[MT_ABILITY_WORDS];
    uint32_t weightWord;         // bits 3-9 weight in kg
    uint32_t heightCode;         // top 6 bits: height in cm - 148
    int32_t  staminaStart;       // stamina at kick-off; cap of the break recovery
    uint8_t  injuryResistance;   // at most 99
    uint16_t goalTotal;
    uint8_t  cautions;
    uint8_t  sentOff;
    uint8_t  subInvolved;        // took part in an applied substitution
    uint32_t stamina;            // current stamina
    uint32_t staminaClock;       // stamina rate word: frameRate x 1000
    uint16_t foulTally;
    uint16_t foulTallyPending;
    MtInjuryRecord injury;
    uint8_t  injuryMinute;
    // The injured mark: carried off with a light injury he is off the
    // pitch (onPitch 0) and waits beside it for a stop to bring him back.
    // The same byte keeps such a player shown and active in the scenes; it
    // is cleared when he comes back or a substitution replaces him.
    uint8_t  injured;
    uint8_t  markMinute[3];      // minute each condition mark appeared, 255 none
    int32_t  staminaFrameSum;    // stamina changes since the team AI's last step (negative: spent)
    int32_t  breath;             // breath pool 0 .. frame rate x 1000, full at kick-off
    // The computer manager's view of the member: he cannot play on, he
    // counts against the rules' restricted-player limit, and he may not
    // come on from the bench.
    uint8_t  outOfAction;
    uint8_t  restricted;
    uint8_t  benchBlock;
    // The goal celebration: bits 4-10 and 11-17 the two personal
    // celebrations (0 none), as the database keeps them; bit 1 of the trait
    // byte gives the extra celebrations of the kind lists.
    uint32_t celebrations;
    uint8_t  sceneTrait;
    // The match minute of his return from beside the pitch after an injury.
    uint8_t  returnMinute;
    // Carried over from the competition in league, cup and career games
    // (cleared in every other match): the bookings he brings in (0-15) and
    // the competition's second carried word.
    uint32_t carriedBookings;
    uint32_t carriedWord;
    char     name[46];           // UTF-8, zero-filled
    char     shirtName[16];      // the single-byte name field, zero-filled
};
static_assert(std::is_trivially_copyable_v<MatchPlayerRecord>);

extern MatchPlayerRecord mtPlayerRecords[2][MT_SQUAD_SLOTS];

// The 7-bit field of a record's ability word at bit `shift`.
uint32_t mtAbilityField(const MatchPlayerRecord *rec, int word, int shift);
// The record of the player (his team and record slot); null for actor 0 or a
// slot out of range.
MatchPlayerRecord *mtPlayerRecordOf(const PlayerObject *player);
// Ability word w (1-12) of the player's match record, as the set-up derived
// it for this match (condition, pitch; the re-packed words 10-12 in full);
// 0 without a record.  The match's ability-word service.
uint32_t mtPlayerAbilityWord(const PlayerObject *player, int32_t w);
// The match flow's other player-record answers: 1 when his record carries
// the injured mark (carried off, waiting beside the pitch), his current
// stamina and his stamina at kick-off, and 1 once he was sent off; 0
// without a record.
int32_t mtPlayerInjured(const PlayerObject *player);
// 1 when the player has the trait of looking up the pitch on the ball (bit
// 27 of his record's ability word 5); 0 without a record.
int32_t mtPlayerLooksUpfield(const PlayerObject *player);
int32_t mtPlayerSentOff(const PlayerObject *player);
// 1 when his record is neither on the pitch nor marked injured (the
// restarts hide such a player); 0 without a record.
int32_t mtPlayerAbsent(const PlayerObject *player);
int32_t mtPlayerStamina(const PlayerObject *player);
int32_t mtPlayerMatchStamina(const PlayerObject *player);

// The active strategy slot of team 0/1's tactics (slot 0 when the active
// byte is out of range).
const TeamStrategySlot &mtActiveStrategy(int team);


void mtMatchPlayersInit();
void mtPlayersSetupFromTeamSheets();
void mtPlayersTirednessUpdate();
void mtPlayersFreshReset();
// The day's abilities of one squad member (run for every squad member
// before kick-off).  rating words hold four signed bytes each.
void mtPlayerAbilitiesForMatch(uint32_t ratingA, int8_t bonusA, uint32_t ratingB, int8_t bonusB, int32_t team,
                               int32_t slot);

void     mtMatchOptionSet(uint32_t v);
uint32_t mtMatchOptionGet();
uint32_t mtGameSpeedGet();
int32_t  mtGameModeLevel();
int32_t  mtOwnTeamFirstId(int32_t id);
int32_t  mtOtherTeamFirstId(int32_t id);
int32_t  mtPlayerTakesPart(const PlayerObject *player);
int32_t  mtDrillMaskTest(int32_t team, int32_t k);
void     mtDrillMaskSetBit(int32_t team, int32_t k, int32_t on);
void     mtDrillMaskSetAll(int32_t team, int32_t on);
void     mtDrillMaskSet(int32_t team, uint32_t mask);
uint8_t  mtPlayerConditionGet(int32_t team, int32_t slot);
void     mtFrameIntervalRequest();

// Readers of MatchRules.
const MatchRules *mtMatchRulesGet();
uint8_t mtSquadSizeGet();
uint8_t mtRestrictedLimitGet();
uint8_t mtRestrictedSquadLimitGet();
uint8_t mtVenueLevelGet(int32_t side);
uint8_t mtSideLevelGet(int32_t side);
uint8_t mtRuleGradeGet();
int32_t mtRuleGradeActive();
uint8_t mtMatchRulesKindGet();
int32_t mtMatchIsTwoLegTie();
