// The match preparation from the front end's choices: rules, pairing level,
// squads, form, tactics, kits and conditions; the preparation of a
// restarted match; and the kit choices stored for the match.
#include "prg/frontend/fe_kits.h"

#include "prg/data/fixture.h"
#include "prg/frontend/fe_hooks.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_settings.h"
#include "prg/match/core/records.h"
#include "prg/match/rules/rules.h"
#include "prg/matchflow/matchflow.h"
#include "prg/matchflow/mf_tactics.h"
#include "prg/sound/sound.h"
#include "prg/teamplan/teamplan.h"
#include "shell/shell_modes.h"

namespace {

enum : uint32_t {
    TYPE_LEAGUE = 1,
    TYPE_CUP = 2,
    KEEPER_BIT = 2,
    LOOK_CONDITION_SHOWN = 1,
};

// League, cup and career matches take their teams from the competition.
bool competitionType(uint32_t type)
{
    return type == TYPE_LEAGUE || type == TYPE_CUP || type == FE_MATCH_TYPE_CAREER;
}

}  // namespace

void feStoreKitChoices()
{
    gameSettings.kitDisplayFlag = matchSetup.lookCondition == LOOK_CONDITION_SHOWN ? 1 : 0;
    uint32_t type = gameSettings.matchType;
    int32_t outfield[2];
    if (competitionType(type) || sysModeGet(0) == SYS_MODE_ATTRACT_DEMOS) {
        // These take the bytes whole; the competition may keep its own kits.
        bool chosen = competitionType(type) ? g_feSetupHooks.careerOptionBit12() == 0 : true;
        if (chosen)
            feChooseKits();
        outfield[0] = gameSettings.kitChoice[0];
        outfield[1] = gameSettings.kitChoice[1];
    } else {
        outfield[0] = gameSettings.kitChoice[0] & 1;
        outfield[1] = gameSettings.kitChoice[1] & 1;
    }
    feKitColourGroups();
    int32_t keeper[2];
    feKeeperKitChoice(keeper);
    gameSettings.kitContrastVariant = uint8_t(feContrastVariant());
    if (type == FE_MATCH_TYPE_REPLAY)
        return;
    for (int32_t side = 0; side < 2; side++)
        gameSettings.kitChoice[side] = uint8_t(outfield[side] | keeper[side] * KEEPER_BIT);
}

void fePrepareMatch()
{
    mtMatchRulesReset();
    if (!competitionType(gameSettings.matchType)) {
        feSetTeamPair(matchSetup.teamId[0], matchSetup.teamId[1]);
        mflBuildMatchSquads();
        mflRollPlayerConditions();
        mflTeamTacticsFromDb(0, matchSetup.teamId[0]);
        mflTeamTacticsFromDb(1, matchSetup.teamId[1]);
    }
    tpPlanAppliedClear();
    feStoreKitChoices();
    feSetMatchConditions();
    sndMatchAudioRegister();
}

void fePrepareMatchAgain()
{
    mflBuildMatchSquads();
    mflRollPlayerConditions();
    for (uint8_t &kit : gameSettings.kitChoice)
        kit = uint8_t(kit & ~KEEPER_BIT);
    feStoreKitChoices();
    sndMatchAudioRegister();
}
