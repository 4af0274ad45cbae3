// The players bound to their records, the match option, the drill masks,
// the readers of the match rules and the small match accessors.
#include <cstring>

#include "prg/data/db_logic.h"
#include "prg/data/team_sheet.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/ball/boards.h"
#include "prg/match/ball/kick.h"
#include "prg/match/core/match_queries.h"
#include "prg/match/people/people.h"
#include "prg/match/core/records.h"
#include "prg/match/rules/rules.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_model.h"
#include "prg/match/restart/kickoff.h"
#include "prg/match/core/training_flags.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

MatchPlayerRecord mtPlayerRecords[2][MT_SQUAD_SLOTS];

// Where a player is parked while he is out of the scene.
static const float PARK_X = 32767.0f;
static const float PARK_Z = 8729.0f;

uint32_t mtAbilityField(const MatchPlayerRecord *rec, int word, int shift)
{
    return (rec->abilityWords[word] >> shift) & 0x7f;
}

MatchPlayerRecord *mtPlayerRecordOf(const PlayerObject *player)
{
    if (!player || player->id == 0 || player->id >= MOT_ACTOR_COUNT || player->team > 1 ||
        player->squadSlot >= MT_SQUAD_SLOTS)
        return nullptr;
    return &mtPlayerRecords[player->team][player->squadSlot];
}

uint32_t mtPlayerAbilityWord(const PlayerObject *player, int32_t w)
{
    const MatchPlayerRecord *rec = mtPlayerRecordOf(player);
    return rec && w >= 1 && w <= MT_ABILITY_WORDS ? rec->abilityWords[w - 1] : 0;
}

int32_t mtPlayerInjured(const PlayerObject *player)
{
    const MatchPlayerRecord *rec = mtPlayerRecordOf(player);
    return rec && rec->injured ? 1 : 0;
}

// The trait sits in bit 27 of ability word 5, the bit the AI's pressing
// rule reads too.
static const int UPFIELD_WORD = 5;
static const int UPFIELD_BIT = 27;

int32_t mtPlayerLooksUpfield(const PlayerObject *player)
{
    const MatchPlayerRecord *rec = mtPlayerRecordOf(player);
    return rec ? static_cast<int32_t>((rec->abilityWords[UPFIELD_WORD] >> UPFIELD_BIT) & 1) : 0;
}

int32_t mtPlayerSentOff(const PlayerObject *player)
{
    const MatchPlayerRecord *rec = mtPlayerRecordOf(player);
    return rec && rec->sentOff ? 1 : 0;
}

int32_t mtPlayerAbsent(const PlayerObject *player)
{
    const MatchPlayerRecord *rec = mtPlayerRecordOf(player);
    return rec && !rec->onPitch && !rec->injured ? 1 : 0;
}

int32_t mtPlayerStamina(const PlayerObject *player)
{
    const MatchPlayerRecord *rec = mtPlayerRecordOf(player);
    return rec ? static_cast<int32_t>(rec->stamina) : 0;
}

int32_t mtPlayerMatchStamina(const PlayerObject *player)
{
    const MatchPlayerRecord *rec = mtPlayerRecordOf(player);
    return rec ? rec->staminaStart : 0;
}

static int32_t scaled(const MatchPlayerRecord *rec, int word, int shift, int32_t floor)
{
    return mtAbilityScale(static_cast<int32_t>(mtAbilityField(rec, word, shift)), floor);
}

const TeamStrategySlot &mtActiveStrategy(int team)
{
    const TeamTactics &t = g_teamTactics[team];
    return t.slots[t.activeSlot <= 2 ? t.activeSlot : 0];
}

// ---------------------------------------------------------------------------
// Set-up.

void mtMatchPlayersInit()
{
    uint8_t holder = matchState.ballHolderId;
    const PlayerObject *h = &motPlayers[holder >= 1 && holder < MOT_ACTOR_COUNT ? holder : 1];
    uint8_t holderTeam = h->team & 1;
    matchState.sideDefending[holderTeam] = 0;
    matchState.sideDefending[holderTeam ^ 1] = 1;

    PlayerObject *ref = &motPlayers[0];
    ref->motion->live = 0;
    ref->actState = ACT_ST_REFEREE;
    ref->actSub = 0;

    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        motPlayers[id].id = static_cast<uint8_t>(id);
    mtPlayersSetupFromTeamSheets();
    ballContactHistoryClear();
    ballTouchHistoryClear();

    matchState.landingPubX = 0x7fff;
    matchState.landingX = 0x7fff;
    actReachPlansReset();
}

// Player 1 + i plays at position i mod 11 of side i / 11, for the team on
// that side this period.
static void bindRecord(PlayerObject *p, int i, uint8_t swapped)
{
    uint8_t team = static_cast<uint8_t>(i / 11) ^ swapped;
    p->team = team;
    p->squadSlot = g_teamSheet[team].lineup[i % 11] & (MT_SQUAD_SLOTS - 1);
}

void mtPlayersSetupFromTeamSheets()
{
    uint8_t swapped = gameSettings.endsSwapped & 1;
    // The tiredness update reads each player's record: bind the players to
    // this period's records first, or every value would come from the
    // record the player held before (at the first set-up, slot 0 of his
    // team for all eleven).
    for (int i = 0; i < MOT_ACTOR_COUNT - 1; i++)
        bindRecord(&motPlayers[1 + i], i, swapped);
    mtPlayersTirednessUpdate();
    motPlayers[0].motion->live = 0;
    bool hideBench = (gameSettings.matchOption == 0 || gameSettings.matchOption == 4 ||
                      gameSettings.matchOption == 6) && gameSettings.matchType != 10;
    for (int i = 0; i < MOT_ACTOR_COUNT - 1; i++) {
        PlayerObject *p = &motPlayers[1 + i];
        int pos = i % 11;
        uint8_t side = static_cast<uint8_t>(i / 11);
        uint8_t team = p->team;
        motEndBlend(p->motion.get());
        const MatchPlayerRecord *rec = &mtPlayerRecords[team][p->squadSlot];
        p->dbPlayerId = rec->dbPlayerId;
        p->side = side;
        p->outfield = mtActiveStrategy(team).posCode[pos];
        p->aimDir = static_cast<uint16_t>(side * 0x8000);
        aiPositionSenseSet(p);

        p->runSpeed = 3 * (scaled(rec, MT_ABILITY_C, 0, 40) - 4 * p->tiredness) + 6160;
        p->keeper.speedTerm = p->runSpeed;   // the punch cap's speed term
        p->kickBoost = static_cast<uint16_t>(24576 + 80 * scaled(rec, MT_ABILITY_D, 7, 30));
        p->abilityValue5 = static_cast<uint16_t>(16681 - 3 * scaled(rec, MT_ABILITY_A, 11, 20));
        p->bodyStrength = static_cast<uint8_t>(scaled(rec, MT_ABILITY_A, 18, 50));
        p->getUpSkill = static_cast<uint8_t>(scaled(rec, MT_ABILITY_A, 4, 20));
        int32_t v3 = scaled(rec, MT_ABILITY_A, 11, 20) + 5 * (rec->condition - 2);
        p->tackleRating = static_cast<uint8_t>(v3 < 0 ? 0 : v3 > 100 ? 100 : v3);

        if (hideBench) {
            // The model follows: a scene before the match (the ceremony,
            // a demonstration of it) may have left it hidden.
            bool shown = rec->onPitch || rec->injured;
            p->motion->live = shown ? 1 : 0;
            mtMdl.visibleSet(1 + i, shown ? 1 : 0);
            if (!shown) {
                p->posX = PARK_X;
                p->posZ = PARK_Z;
            }
        }
        if (mtTrainingKindIs0()) {
            if (rec->trainingHidden) {
                p->motion->live = 0;
            } else if (p->motion->live && p->posX == PARK_X && p->posZ == PARK_Z) {
                // Shown but still parked out of the scene: he waits on the
                // drill's bench line.
                p->posX = mtBenchLineX(p);
                p->posZ = mtBenchLineZ(p);
                p->actState = ACT_ST_OFF_PITCH;
                p->actSub = 0;
            }
        }
    }
}

// F(n) of the tiredness rule: frames for a speed step at the game speed.
static int32_t framesFor(int32_t n) { return mtActions.framesForSpeed(n); }

// (half - stamina) / (half / F): the share of the half stamina used, in F's
// units.  A half stamina below F would make the divisor 0; the same share is
// then taken by one multiplication, which gives a defined value in 0..F-1.
static int32_t tiredShare(int32_t half, int32_t stamina, int32_t f)
{
    int32_t div = f > 0 ? half / f : 0;
    if (div == 0)
        return half > 0 ? static_cast<int32_t>(static_cast<int64_t>(half - stamina) * f / half) : f;
    return (half - stamina) / div;
}

void mtPlayersTirednessUpdate()
{
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        const MatchPlayerRecord *rec = mtPlayerRecordOf(p);
        if (!rec)
            continue;
        int32_t half = rec->staminaMax / 2;
        int32_t stamina = static_cast<int32_t>(rec->stamina);
        int32_t f20 = framesFor(20), f30 = framesFor(30);
        int32_t tired = 0, move = 0;
        if (stamina == 0) {
            tired = f20;
            move = f30;
        } else if (stamina > 0 && stamina < half) {
            tired = tiredShare(half, stamina, f20);
            move = tiredShare(half, stamina, f30);
        }
        p->tiredness = static_cast<uint8_t>(tired);
        p->accelRate = static_cast<uint8_t>(move);
        p->topSpeed = 12 * scaled(rec, MT_ABILITY_B, 0, 40) - 16 * p->tiredness + 7542;
        // The ball-reach searches run at his top running speed, which tires
        // with him.
        p->keeper.reachSpeed = p->topSpeed;
    }
}

void mtPlayersFreshReset()
{
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        motPlayers[id].tiredness = 0;
        motPlayers[id].accelRate = 129;
    }
}

static int32_t signedByteSum(uint32_t w)
{
    int32_t s = 0;
    for (int i = 0; i < 4; i++)
        s += static_cast<int8_t>(static_cast<uint8_t>(w >> (8 * i)));
    return s;
}

static void fieldLose(uint32_t *word, int shift, int32_t num, int32_t den)
{
    uint32_t v = (*word >> shift) & 0x7f;
    v -= v * static_cast<uint32_t>(num) / static_cast<uint32_t>(den);
    *word = (*word & ~(0x7fu << shift)) | (v << shift);
}

void mtPlayerAbilitiesForMatch(uint32_t ratingA, int8_t bonusA, uint32_t ratingB, int8_t bonusB, int32_t team,
                               int32_t slot)
{
    if (team < 0 || team > 1 || slot < 0 || slot >= MT_SQUAD_SLOTS)
        return;
    MatchPlayerRecord *rec = &mtPlayerRecords[team][slot];
    uint32_t base[MT_ABILITY_WORDS];
    std::memcpy(base, rec->baseAbilityWords, sizeof base);
    if (ballPitchWet())
        fieldLose(&base[MT_ABILITY_B], 7, 18, 100);
    if (signedByteSum(ratingB) + bonusB - 50 >= signedByteSum(ratingA) + bonusA)
        fieldLose(&base[MT_ABILITY_E], 0, 3, 10);
    // A member who comes into the match carrying an injury plays it with
    // the abilities of his injury class, as a light injury in the match does.
    // MatchSetup has no byte for the team-1 flag, so it stays clear.
    dbAbilityDerive(rec->abilityWords, base, rec->condition, mtInjuryClass(rec), mtInjuryKindIs2(rec), 0,
                    mtRuleGradeActive());
}

// ---------------------------------------------------------------------------
// Match option, game speed and the small accessors.

void     mtMatchOptionSet(uint32_t v) { gameSettings.matchOption = v; }
uint32_t mtMatchOptionGet() { return gameSettings.matchOption; }
uint32_t mtGameSpeedGet() { return gameSettings.gameSpeed; }

int32_t mtGameModeLevel()
{
    switch (gameSettings.matchType) {
    case 0: case 5: case 7: case 8: return 0;
    default: return 2;
    }
}

int32_t mtOwnTeamFirstId(int32_t id) { return id < 12 ? 1 : 12; }
int32_t mtOtherTeamFirstId(int32_t id) { return id < 12 ? 12 : 1; }

int32_t mtDrillMaskTest(int32_t team, int32_t k)
{
    if (team < 0 || team > 1 || k < 0 || k > 31)
        return 0;
    return (matchState.drillMask[team] >> k) & 1;
}

void mtDrillMaskSetBit(int32_t team, int32_t k, int32_t on)
{
    if (team < 0 || team > 1 || k < 0 || k > 31)
        return;
    if (on)
        matchState.drillMask[team] |= 1u << k;
    else
        matchState.drillMask[team] &= ~(1u << k);
}

void mtDrillMaskSetAll(int32_t team, int32_t on) { mtDrillMaskSet(team, on ? 0xffffffffu : 0); }

void mtDrillMaskSet(int32_t team, uint32_t mask)
{
    if (team >= 0 && team <= 1)
        matchState.drillMask[team] = mask;
}

int32_t mtPlayerTakesPart(const PlayerObject *player)
{
    if (gameSettings.matchType != 5)
        return 1;
    uint32_t s = mtTrainingSituationGet();
    if (mtTrainingKindIs0() || mtTrainingKindIs2() || (mtTrainingKindIs1() && (s == 5 || s == 6)))
        return mtDrillMaskTest(player->team, player->id - mtOwnTeamFirstId(player->id));
    return 1;
}

uint8_t mtPlayerConditionGet(int32_t team, int32_t slot)
{
    if (team < 0 || team > 1 || slot < 0 || slot >= MT_SQUAD_SLOTS)
        return 2;
    return mtPlayerRecords[team][slot].condition;
}

void mtFrameIntervalRequest() { matchSetup.frameIntervalRequest = 1; }

// ---------------------------------------------------------------------------
// Readers of the match rules.

const MatchRules *mtMatchRulesGet() { return &matchRules; }
uint8_t mtSquadSizeGet() { return matchRules.squadSize; }
uint8_t mtRestrictedLimitGet() { return matchRules.restrictedLimitPitch; }
uint8_t mtRestrictedSquadLimitGet() { return matchRules.restrictedLimitSquad; }

uint8_t mtVenueLevelGet(int32_t side)
{
    return side >= 0 && side <= 1 ? matchRules.sideBits[side] & 7 : 3;
}

uint8_t mtSideLevelGet(int32_t side)
{
    return side >= 0 && side <= 1 ? (matchRules.sideBits[side] >> 3) & 7 : 3;
}

uint8_t mtRuleGradeGet() { return matchRules.sideBits[0] >> 6; }
int32_t mtRuleGradeActive() { return mtRuleGradeGet() != 0; }
uint8_t mtMatchRulesKindGet() { return matchRules.kind; }
int32_t mtMatchIsTwoLegTie() { return matchRules.kind == 2; }
