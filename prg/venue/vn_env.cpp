// The venue's environment record and set-up: the common environment file,
// the selection of the current record, the set-up values the venue's
// objects read, and the set-ups of a match, a competition, a menu, the
// teams and edit mode.
#include <cstdio>
#include <cstring>

#include "fs/loader.h"
#include "prg/data/fixture.h"
#include "prg/data/gamedb.h"
#include "prg/data/option_data.h"
#include "prg/data/team_sheet.h"
#include "prg/match/core/records.h"
#include "prg/match/rules/rules.h"
#include "prg/scene/scene.h"
#include "prg/scene/venue_sets.h"
#include "prg/venue/vn_local.h"
#include "prg/venue/vn_pending.h"

// Everything here ends up in this one record, which the loader later reads to choose its files.
// scnVenueApplySettings picks a set-up by game mode, and most set-ups begin by selecting the
// environment, because the decoration variant is read from the environment chosen last. The common
// file should be loaded before that; until it has arrived, or if its size is wrong, the stadium's
// own records serve instead. The setters store their values as bytes, except for the 32-bit stand
// and venue codes.
VenueSetup venueSetup;

namespace {

enum : int32_t {
    ENV_VARIANTS = 4,
    TEAM_NO_VENUE = 53,          // a team whose matches take no venue flag
    USER_TEAM_A = 289,
    USER_TEAM_B = 290,
    QUICK_START_OPTION = 15,     // game option byte
    GENERIC_TABLE = 2,           // the generic stand decorations
    VENUE_TABLE = 3,             // the venues' own decorations
    DECOR_VARIANTS = 6,
    SIDE_LEVEL_BITS = 7,         // the match rules' per-side level
    CROWD_LEVEL_MAX = 6,
};

// Game modes (GameSettings.matchType).
enum : uint32_t {
    MODE_MATCH = 0, MODE_LEAGUE = 1, MODE_CUP = 2, MODE_CAREER_CUP = 4, MODE_TRAINING = 5, MODE_SHOOTOUT = 7,
    MODE_EDIT = 10,
};

struct CommonEnv {
    uint8_t *block;
    uint32_t bytes;
    uint8_t  asked;
};
CommonEnv s_common;

void commonArrived(LoadCallbackRecord *rec)
{
    s_common.block = rec->result.get();
    s_common.bytes = rec->resultSize;
    // The size must be a nonzero multiple of the record. The byte count also serves as the loaded
    // flag, so setting it to 0 sends scnVenueEnvSelect to the stadium's own records.
    if (s_common.bytes < sizeof(VenueEnv) || s_common.bytes % sizeof(VenueEnv)) {
        std::fprintf(stderr, "venue: the environment file (%u bytes) holds no whole records; the venue data's "
                             "environments are used\n",
                     unsigned(s_common.bytes));
        s_common.bytes = 0;
    }
}

// Crowd level of a supporter level 0-3 (a fuller following is the louder).
uint8_t crowdOfSupporters(uint8_t level)
{
    // Level 0 gives 6 and level 3 gives 0; a level above 3 uses the last entry, so the index stays
    // inside the table.
    static const uint8_t kCrowd[4] = {6, 4, 2, 0};
    return kCrowd[level < 4 ? level : 3];
}

// Reads the selected environment, so scnVenueEnvSelect must have run for this stadium. Values 0-5
// pass; 6 and above become 0.
uint8_t decorVariant()
{
    uint8_t n = vnEnvByte(SCN_ENV_KIND);
    return n < DECOR_VARIANTS ? n : 0;
}

void environmentFromFixture()
{
    // The conditions are reduced to 0 or 1 because scnVenueEnvSelect compares with 1: a weather of
    // 2 would otherwise count as none.
    scnVenueEnvSelect(matchSetup.stadium, matchSetup.weather != 0, matchSetup.timeOfDay != 0,
                      matchSetup.lookCondition != 0);
}

void supportersFromFixture()
{
    scnVenueSetSupporters(matchSetup.supporterLevel[0], matchSetup.supporterLevel[1]);
}

int32_t venueFlagOfFixture()
{
    // The flag is set only if neither side is team 53 and the venue option is exactly 1.
    return matchSetup.teamId[0] != TEAM_NO_VENUE && matchSetup.teamId[1] != TEAM_NO_VENUE &&
           matchSetup.venueOption == 1;
}

void teamsOfFixture(uint32_t venueCode)
{
    scnVenueSetKitColours(dbMatchSideColours(0), dbMatchSideColours(1));
    scnVenueSetTeamData(dbTeamStandCode(matchSetup.teamId[0]), dbTeamStandCode(matchSetup.teamId[1]), venueCode);
}

// The venue code of a competition kind; 0xff: the home team's own.
uint32_t competitionVenueCode(int32_t kind)
{
    switch (kind) {
    case 13: return scnStandCode(VENUE_TABLE, 0, 3);
    case 14: return scnStandCode(VENUE_TABLE, 0, 0);
    case 15: return scnStandCode(VENUE_TABLE, 0, 4);
    case 16: return scnStandCode(VENUE_TABLE, 0, 2);
    case 17: return scnStandCode(VENUE_TABLE, 0, 1);
    case 18: return scnStandCode(VENUE_TABLE, 0, 0);
    // Every kind outside 13-18 lands here, not only 0xff.
    default: return uint32_t(dbTeamHomeVenueCode(matchSetup.teamId[0]));
    }
}

}  // namespace

void scnVenueLoadCommon()
{
    // One accepted request is enough for good. If fsLoad turns the request down, the mark stays 0
    // and the next call tries again.
    if (s_common.asked)
        return;
    s_common.asked = fsLoad(VSET_FILE_ENV, commonArrived, nullptr, 0) ? 1 : 0;
}

// Zero covers both a file still on its way and one that was rejected.
int32_t scnVenueCommonLoaded() { return s_common.bytes != 0; }

void scnVenueEnvSelect(int32_t stadium, int32_t weather, int32_t timeOfDay, int32_t season)
{
    venueSetup.stadium = uint8_t(stadium);
    venueSetup.weather = uint8_t(weather);
    venueSetup.timeOfDay = uint8_t(timeOfDay);
    venueSetup.season = uint8_t(season);
    // Time of day counts 2 and weather 1, giving four variants per stadium. Stadium 3 with time 1
    // and weather 0 reads record 3 * 4 + 2 = 14. The season is stored but has no part in this
    // choice.
    uint32_t variant = (timeOfDay == 1 ? 2u : 0u) + (weather == 1 ? 1u : 0u);
    if (s_common.bytes) {
        uint32_t count = s_common.bytes / uint32_t(sizeof(VenueEnv));
        uint32_t n = uint32_t(stadium) * ENV_VARIANTS + variant;
        // A stadium the file does not cover takes stadium 0's record of the same variant, so the
        // conditions still match.
        if (stadium < 0 || n >= count)
            n = variant;
        VenueEnv env;
        std::memcpy(&env, s_common.block + n * sizeof(VenueEnv), sizeof env);
        objVenueEnvSet(env);
        return;
    }
    // Without the file, the venue data's own record of the stadium.
    const ScnStadium *s = objVenueStadiumRecord(stadium);
    if (!s)
        s = objVenueStadiumRecord(0);
    // If stadium 0 has no record either, the environment selected before stays in force.
    if (s)
        objVenueEnvSet(s->env[variant]);
}

// The index wraps within the 16 bytes, so 16 reads byte 0. The answer changes with each
// scnVenueEnvSelect.
uint8_t vnEnvByte(int32_t n) { return objVenueEnv()->bytes[n & 15]; }

void scnVenueSetLevels(int32_t level1, int32_t level2)
{
    venueSetup.crowdLevel[0] = uint8_t(level1);
    venueSetup.crowdLevel[1] = uint8_t(level2);
}

void scnVenueGetLevels(int32_t *level1, int32_t *level2)
{
    *level1 = venueSetup.crowdLevel[0];
    *level2 = venueSetup.crowdLevel[1];
}

void scnVenueSetTeamData(uint32_t code1, uint32_t code2, uint32_t venueCode)
{
    venueSetup.standCode[0] = code1;
    venueSetup.standCode[1] = code2;
    // VN_KEEP_CODE lets a caller change the teams' codes without touching the venue's.
    if (venueCode != VN_KEEP_CODE)
        venueSetup.venueCode = venueCode;
}

void scnVenueGetTeamData(uint32_t *code1, uint32_t *code2, uint32_t *venueCode)
{
    *code1 = venueSetup.standCode[0];
    *code2 = venueSetup.standCode[1];
    *venueCode = venueSetup.venueCode;
}

void scnVenueSetFlag(int32_t flag) { venueSetup.venueFlag = uint8_t(flag); }
int32_t scnVenueGetFlag() { return venueSetup.venueFlag; }

void scnVenueSetSetIndices(int32_t a, int32_t b)
{
    venueSetup.setA = uint8_t(a);
    venueSetup.setB = uint8_t(b);
}

void scnVenueSetSupporters(int32_t home, int32_t away)
{
    venueSetup.supporterLevel[0] = uint8_t(home);
    venueSetup.supporterLevel[1] = uint8_t(away);
}

void scnVenueSetKitColours(int32_t home, int32_t away)
{
    venueSetup.kitColour[0] = uint8_t(home);
    venueSetup.kitColour[1] = uint8_t(away);
}

void scnVenueSetupMatch()
{
    // This must come first: the venue code below is built from a byte of the environment it
    // selects.
    environmentFromFixture();
    scnVenueSetSetIndices(0, 3);
    supportersFromFixture();
    scnVenueSetLevels(crowdOfSupporters(matchSetup.supporterLevel[0]), crowdOfSupporters(matchSetup.supporterLevel[1]));
    teamsOfFixture(scnStandCode(VENUE_TABLE, 0, vnEnvByte(SCN_ENV_KIND)));
    scnVenueSetFlag(venueFlagOfFixture());
}

void scnVenueSetupCompetition()
{
    environmentFromFixture();
    scnVenueSetSetIndices(0, 3);
    supportersFromFixture();
    uint8_t level[2];
    for (int side = 0; side < 2; side++) {
        uint8_t l = matchRules.sideBits[side] & SIDE_LEVEL_BITS;
        // The three bits hold 0-7; 0-5 are kept and both 6 and 7 become 6.
        level[side] = l <= 5 ? l : uint8_t(CROWD_LEVEL_MAX);
    }
    scnVenueSetLevels(level[0], level[1]);
    // Unlike a plain match, the venue code follows the competition or the home team, not the
    // environment byte.
    teamsOfFixture(competitionVenueCode(scnCompetitionKindPending()));
    scnVenueSetFlag(venueFlagOfFixture());
}

void scnVenueSetupMenu()
{
    environmentFromFixture();
    scnVenueSetSetIndices(0, 0);
    scnVenueSetSupporters(0, 0);
    scnVenueSetLevels(0, 0);
    scnVenueSetKitColours(0, 0);
    uint8_t n = decorVariant();
    // Both teams get the same code, so the loader asks for one stand file and fills both stands
    // from it.
    scnVenueSetTeamData(scnStandCode(GENERIC_TABLE, 0, n), scnStandCode(GENERIC_TABLE, 0, n),
                        scnStandCode(VENUE_TABLE, 0, n));
    scnVenueSetFlag(0);
}

// Refreshes just what depends on the teams: kit colours, stand codes and the flag. The
// environment, levels and venue code stay as the last set-up left them.
void scnVenueSetupTeams()
{
    teamsOfFixture(VN_KEEP_CODE);
    scnVenueSetFlag(venueFlagOfFixture());
}

// Crowd levels, stand codes and the venue flag are not touched, so they keep their earlier values.
void scnVenueSetupEdit()
{
    environmentFromFixture();
    scnVenueSetSetIndices(0, 3);
    supportersFromFixture();
    scnVenueSetKitColours(dbTeamColours(USER_TEAM_A, 0), dbTeamColours(USER_TEAM_B, 0));
}

void scnVenueApplySettings()
{
    switch (gameSettings.matchType) {
    case MODE_MATCH:
    case MODE_SHOOTOUT: scnVenueSetupMatch(); return;
    case MODE_LEAGUE:
    case MODE_CUP:
    case MODE_CAREER_CUP: scnVenueSetupCompetition(); return;
    case MODE_TRAINING:
        // Any other training variant leaves the record as it was, as do the modes without a case.
        if (scnTrainingVariantPending() == 0)
            scnVenueSetupMatch();
        return;
    case MODE_EDIT: scnVenueSetupEdit(); return;
    default: return;
    }
}

int32_t scnIsNetMatch() { return scnNetIsActivePending(); }

int32_t scnQuickStartEnabled()
{
    const uint8_t *options = optGameOptions();
    // The option counts only when the option data exists and no net match is active.
    return options && options[QUICK_START_OPTION] && !scnIsNetMatch();
}
