// The players' form for the day: rolled from the general random channel or
// preset by the game options, the competition or the training sub-mode,
// then applied to every player's abilities; and the sides' ratings.
#include "prg/matchflow/matchflow.h"

#include <cstring>

#include "core/random.h"
#include "prg/data/option_data.h"
#include "prg/data/team_sheet.h"
#include "prg/match/core/preplay.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/matchflow/mf_pending.h"

namespace {

enum : uint8_t { CONDITION_NORMAL = 2, CONDITION_BEST = 4 };
// Game options 3 and 4: the preset condition of side 0 and side 1 plus 1.
enum : int32_t { PRESET_OPTION_SIDE0 = 3 };
// Training sub-modes that preset the conditions, and free training.
enum : int32_t { TRAINING_FREE = 0, TRAINING_EVEN = 2, TRAINING_UNEVEN_A = 3, TRAINING_UNEVEN_B = 4 };
// The 3-bit field (bits 14-16 of ability word 5) that can take a player's
// best form down a step.
enum : int32_t { DOUBT_WORD = 5, DOUBT_SHIFT = 14, DOUBT_MASK = 7, DOUBT_SCALE = 10, DOUBT_ABOVE = 24 };
enum : uint16_t { AWAY_BONUS_DRAW = 100, AWAY_BONUS_BELOW = 50 };

void allConditions(int32_t side, uint8_t c)
{
    for (MatchPlayerRecord &r : mtPlayerRecords[side])
        r.condition = c;
}

// One player's roll, in the order of its draws.
uint8_t conditionRoll(int32_t side, const MatchPlayerRecord &r)
{
    uint8_t c = uint8_t(sysRandomBelow(5));
    if (c == 0) {
        if (sysRandomBelow(3) == 0)
            c = CONDITION_NORMAL;
    } else if (c == CONDITION_BEST) {
        if (sysRandomBelow(3) != 0)
            c = CONDITION_NORMAL;
    }
    if (side == 1 && matchSetup.awayFormBonus && c != CONDITION_BEST)
        if (sysRandomBelow(AWAY_BONUS_DRAW) < AWAY_BONUS_BELOW)
            c++;
    if (c >= 3) {
        // A field of 0 draws nothing (a draw below 0 is 0 and takes no step).
        uint32_t doubt = (r.abilityWords[DOUBT_WORD] >> DOUBT_SHIFT) & DOUBT_MASK;
        if (sysRandomBelow(uint16_t(DOUBT_SCALE * doubt)) > DOUBT_ABOVE)
            c--;
    }
    return c;
}

bool freeTraining() { return gameSettings.matchType == 5 && trnGetSubMode() == TRAINING_FREE; }

// The ratings as the condition code reads them: the first four as one word
// of signed bytes, the fifth as the bonus byte.
uint32_t ratingWord(int32_t team)
{
    uint32_t w;
    std::memcpy(&w, matchState.sideStrength[team], sizeof w);
    return w;
}

void conditionApply(int32_t team, int32_t slot)
{
    int32_t other = team ^ 1;
    mtPlayerAbilitiesForMatch(ratingWord(team), matchState.sideStrength[team][4], ratingWord(other),
                              matchState.sideStrength[other][4], team, slot);
}

bool fromCompetition(uint32_t gameMode)
{
    return gameMode == 1 || gameMode == 2 || gameMode == 4 || (gameMode == 5 && carIsCareerMode());
}

}  // namespace

int32_t mflPresetConditions(int32_t side)
{
    side &= 1;
    uint32_t gameMode = gameSettings.matchType;
    if (fromCompetition(gameMode)) {
        for (int32_t slot = 0; slot < MT_SQUAD_SLOTS; slot++)
            mtPlayerRecords[side][slot].condition = uint8_t(carPlayerCondition(matchSetup.teamId[side], slot));
        return 1;
    }
    if (gameMode == 0 || gameMode == 7 || gameMode == 8) {
        const uint8_t *options = optGameOptions();
        uint8_t preset = options ? options[PRESET_OPTION_SIDE0 + side] : 0;
        if (!preset)
            return 0;
        allConditions(side, uint8_t(preset - 1));
        return 1;
    }
    if (gameMode != 5)
        return 0;
    int32_t subMode = trnGetSubMode();
    if (subMode == TRAINING_EVEN) {
        allConditions(side, CONDITION_NORMAL);
        return 1;
    }
    if (subMode == TRAINING_UNEVEN_A || subMode == TRAINING_UNEVEN_B) {
        allConditions(side, side == 0 ? 0 : CONDITION_BEST);
        return 1;
    }
    return 0;
}

void mflRollPlayerConditions()
{
    for (auto &side : mtPlayerRecords)
        for (MatchPlayerRecord &r : side)
            std::memcpy(r.abilityWords, r.baseAbilityWords, sizeof r.abilityWords);
    for (int32_t side = 0; side < 2; side++) {
        if (mflPresetConditions(side))
            continue;
        for (int32_t slot = 0; slot < MT_SQUAD_SLOTS; slot++) {
            MatchPlayerRecord &r = mtPlayerRecords[side][slot];
            r.condition = side == 1 && freeTraining() ? mtPlayerRecords[0][slot].condition : conditionRoll(side, r);
        }
    }
    for (int32_t team = 0; team < 2; team++) {
        for (int32_t slot = 0; slot < MT_SQUAD_SLOTS; slot++)
            conditionApply(team, slot);
        mtSubsQueueReset(team);
    }
}

void mflSquadFormApply(int32_t side, const uint8_t *forms, int32_t count)
{
    side &= 1;
    if (count > MT_SQUAD_SLOTS)
        count = MT_SQUAD_SLOTS;
    // A form beyond the best (a setting from the wire) counts as normal.
    for (int32_t slot = 0; slot < count; slot++)
        mtPlayerRecords[side][slot].condition = forms[slot] <= CONDITION_BEST ? forms[slot] : uint8_t(CONDITION_NORMAL);
    for (int32_t slot = 0; slot < MT_SQUAD_SLOTS; slot++)
        conditionApply(side, slot);
    mtSubsQueueReset(side);
}

void (*mflTeamRatingsOf)(int8_t out[5], int32_t side);

void mflTeamRatingsToState()
{
    // The front end's ratings write the side's five bytes in place.
    if (!mflTeamRatingsOf)
        return;
    for (int32_t side = 0; side < 2; side++)
        mflTeamRatingsOf(matchState.sideStrength[side], side);
}
