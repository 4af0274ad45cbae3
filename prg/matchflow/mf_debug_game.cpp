// The debug menu's direct game: the settings list, its pad input, and the
// launcher that fills the match records from it.
#include "prg/matchflow/mf_debug_game.h"

#include <cstdio>

#include "core/modslot.h"
#include "fs/loader.h"
#include "input/pad.h"
#include "prg/commentary/commentary.h"
#include "prg/data/db_records.h"
#include "prg/data/fixture.h"
#include "prg/data/option_data.h"
#include "prg/hud/hud.h"
#include "prg/hud/hud_flow.h"
#include "prg/match/core/records.h"
#include "prg/match/core/training_flags.h"
#include "prg/match/people/squad.h"
#include "prg/matchflow/matchflow.h"
#include "prg/matchflow/mf_officials.h"
#include "prg/matchflow/mf_pending.h"
#include "prg/venue/venue.h"
#include "shell/shell_frame.h"
#include "shell/shell_modes.h"

// Runs a match start as a state machine, one step per call of mflDebugGameLaunch, with launchState
// choosing the step. The HUD is loaded, a short delay passes, and the pad edits the settings until
// decide is pressed; the records are then filled over several calls, and commentary, module slots
// and training follow. State 8 holds and answers 1 until launchState is changed, and a state
// beyond it unloads the match and returns to the debug menu. The sub-steps keep their own counters
// in g_mflDebugGame and reset them when done, so the next launch starts afresh.
DebugGameState g_mflDebugGame;
uint8_t mflTrainingSnapshotFlag;
MflDebugGameHooks g_mflDebugGameHooks;

namespace {

enum : int32_t {
    PAD_PORT = 0,
    START_DELAY_FRAMES = 2,
    MODULE_TRAINING = 4, MODULE_TRAINING_SCREENS = 13,
    SLOT_4 = 4, SLOT_5 = 5,
    QUICK_START_OPTION = 15,
    OFFICIALS_KIND = 0,
    // The values of the game-kind setting.
    KIND_MATCH = 0, KIND_SHOOT_OUT = 1, KIND_TRAINING = 2,
    GAME_MODE_MATCH = 0, GAME_MODE_TRAINING = 5, GAME_MODE_SHOOT_OUT = 7,
};
constexpr uint32_t PAD_HOT_TEAMS = 1u << 21;
constexpr uint32_t PAD_DECIDE = 1u << 17;   // the launcher's start

// Each setting's value count is what it indexes in our data; the first
// values make a plain match of the first two teams with port 0 at home.
const DebugGameSetting kSettings[MFL_DEBUG_SETTINGS] = {
    {4, 1, "KIT"},                  // the four variant pairs
    {3, 0, "GAME KIND"},            // match, shoot-out only, training
    {4, 0, "MEMBERS"},              // bit 0: none at home, bit 1: port 1 away
    {2, 0, "EXTRA TIME"},
    {2, 0, "SHOOT-OUT"},
    {3, 0, "GOAL RULE"},            // none, golden, silver
    {6, 1, "MATCH LENGTH"},         // halves of 2.5 to 15 minutes
    {3, 0, "SUBSTITUTIONS"},        // 3 to 5 allowed
    {7, 2, "LEVEL"},                // the computer levels the tactics read
    {3, 0, "RULE VALUE"},
    {4, 1, "KNOCKOUT"},
    {2, 1, "INJURIES"},
    {DB_STADIUM_COUNT, 1, "STADIUM"},
    {2, 0, "TIME OF DAY"},          // day, night
    {2, 0, "WEATHER"},              // dry, rain
    {2, 0, "SEASON"},
    {4, 3, "SUPPORTERS"},           // crowd level of both sides
    {2, 1, "VENUE OPTION"},
    {DB_OFFICIAL_COUNT + 1, DB_OFFICIAL_COUNT, "REFEREE"},   // the last: a random referee
    {MFL_BALL_KINDS, 0, "BALL"},
    {MFL_LOGO_COUNT + 1, MFL_LOGO_COUNT, "LOGO"},    // the last: by the game kind
    {DB_TEAM_COUNT, 0, "HOME TEAM"},
    {DB_TEAM_COUNT, 1, "AWAY TEAM"},
    {2, 0, "AWAY FORM"},
    {2, 0, "REFEREE BIAS"},
};

// Narrows the setting to a byte, as the record fields take it. Team ids do not pass through here:
// teamsFromSettings copies them at their full 16 bits.
uint8_t value(int32_t setting) { return uint8_t(g_mflDebugGame.settings[setting].value); }

// Keeps the teams array in step with the two team settings. It has to follow a change of either,
// because the set-up reads the array and not the settings.
void teamsFromSettings()
{
    g_mflDebugGame.teams[0] = g_mflDebugGame.settings[MFL_DEBUG_HOME_TEAM].value;
    g_mflDebugGame.teams[1] = g_mflDebugGame.settings[MFL_DEBUG_AWAY_TEAM].value;
}

// Sub-step 3's rules, venue and referee: one setting per field.
void copyRules()
{
    MatchSetup &m = matchSetup;
    m.extraTimeOn = value(MFL_DEBUG_EXTRA_TIME);
    m.shootoutOn = value(MFL_DEBUG_SHOOT_OUT);
    m.goalRuleExtraTime = value(MFL_DEBUG_GOAL_RULE);
    m.matchLength = value(MFL_DEBUG_MATCH_LENGTH);
    m.subsSetting = value(MFL_DEBUG_SUBSTITUTIONS);
    m.cpuLevel = value(MFL_DEBUG_LEVEL);
    m.ruleValue = value(MFL_DEBUG_RULE_VALUE);
    m.knockoutCode = value(MFL_DEBUG_KNOCKOUT);
    m.injuriesOn = value(MFL_DEBUG_INJURIES);
    m.stadium = value(MFL_DEBUG_STADIUM);
    m.timeOfDay = value(MFL_DEBUG_TIME_OF_DAY);
    m.weather = value(MFL_DEBUG_WEATHER);
    m.lookCondition = value(MFL_DEBUG_SEASON);
    // One setting drives both sides; setupRecords may still clear the two levels for stadium 0.
    m.supporterLevel[0] = m.supporterLevel[1] = value(MFL_DEBUG_SUPPORTERS);
    m.venueOption = value(MFL_DEBUG_VENUE_OPTION);
    // Only a first choice: setupRecords later hands this slot to mflChooseOfficials together with
    // the other three.
    m.officials[0] = value(MFL_DEBUG_REFEREE);
    m.ballKind = value(MFL_DEBUG_BALL);
    m.awayFormBonus = value(MFL_DEBUG_AWAY_FORM);
    m.refereeBiasOn = value(MFL_DEBUG_REFEREE_BIAS);
    m.trailSwitch = 0;
}

// Sets the option and the type together so that they agree; a value other than shoot-out or
// training makes a plain match.
void gameKindSet()
{
    switch (value(MFL_DEBUG_GAME_KIND)) {
    case KIND_SHOOT_OUT:
        gameSettings.matchOption = MFL_OPTION_SHOOTOUT;
        gameSettings.matchType = GAME_MODE_SHOOT_OUT;
        break;
    case KIND_TRAINING:
        gameSettings.matchOption = MFL_OPTION_TRAINING;
        gameSettings.matchType = GAME_MODE_TRAINING;
        break;
    default:
        gameSettings.matchOption = MFL_OPTION_MATCH;
        gameSettings.matchType = GAME_MODE_MATCH;
        break;
    }
}

// Fills the records in a fixed order. The rules must be copied before the logo, officials, ball
// and venue steps, since those work on the values in matchSetup, and the players are set up last.
void setupRecords()
{
    gameKindSet();
    // Remembered here because the preparation hook further down overwrites it.
    uint32_t option = gameSettings.matchOption;
    if (g_mflDebugGameHooks.membersApply)
        g_mflDebugGameHooks.membersApply(value(MFL_DEBUG_MEMBERS));
    copyRules();
    int32_t logo = value(MFL_DEBUG_LOGO);
    // The setting's last value, equal to MFL_LOGO_COUNT, is no logo index but asks for the choice
    // by game mode.
    if (logo >= MFL_LOGO_COUNT)
        mflLogoIndexFromMode();
    else
        mflLogoIndexForce(logo);
    uint8_t *o = matchSetup.officials;
    mflChooseOfficials(matchSetup.teamId[0], matchSetup.teamId[1], OFFICIALS_KIND, 0, 1, &o[0], &o[1], &o[2], &o[3]);
    if (uint8_t *options = optGameOptions())
        options[QUICK_START_OPTION] = 0;
    mflSetBallKind(matchSetup.ballKind);
    // Stadium 0 is played without supporters whatever the setting says. This has to come before
    // the venue settings are applied, or they would use the old levels.
    if (matchSetup.stadium == 0)
        matchSetup.supporterLevel[0] = matchSetup.supporterLevel[1] = 0;
    scnVenueApplySettings();
    // The game's preparation starts every match as an ordinary one; the
    // chosen kind is put back over it.
    if (g_mflDebugGameHooks.prepareMatch)
        g_mflDebugGameHooks.prepareMatch();
    gameSettings.matchOption = option;
    // Frame rate mode 1 gives 50 frames a second, any other mode 60.
    gameSettings.frameRate = uint8_t(sysGetFrameRateMode() == 1 ? 50 : 60);
    mtPlayersSetupFromTeamSheets();
}

// Moves v by one over 0 to count - 1, wrapping at both ends.
uint16_t stepWrapped(uint16_t v, uint16_t count, int32_t up)
{
    // Without this an empty list would make count - 1 wrap to 65535.
    if (count == 0)
        return 0;
    if (up)
        return uint16_t(v + 1 >= count ? 0 : v + 1);
    // A value beyond the range is brought back in: with a count of 4, stepping down takes 0 to 3
    // and also 9 to 3, while stepping up takes 3 or 9 to 0.
    return uint16_t(v == 0 || v >= count ? count - 1 : v - 1);
}

}  // namespace

// Restores the settings from the table and zeroes the cursor and all step counters. The hooks are
// kept outside this state and stay as they were wired.
void mflDebugGameReset()
{
    g_mflDebugGame = DebugGameState{};
    for (int32_t i = 0; i < MFL_DEBUG_SETTINGS; i++)
        g_mflDebugGame.settings[i] = kSettings[i];
    teamsFromSettings();
    mflTrainingSnapshotFlag = 0;
}

void mflDebugStartDelay()
{
    // The first call counts to 1 and returns; the second reaches 2, clears the counter for the
    // next launch and moves on to the input.
    if (++g_mflDebugGame.startDelay < START_DELAY_FRAMES)
        return;
    g_mflDebugGame.startDelay = 0;
    g_mflDebugGame.launchState = 2;
}

int32_t mflDebugGameInput()
{
    DebugGameState &d = g_mflDebugGame;
    uint32_t pressed = padGetPressed(PAD_PORT);
    if (pressed & PAD_UP)
        d.cursor = d.cursor == 0 ? MFL_DEBUG_SETTINGS - 1 : d.cursor - 1;
    if (pressed & PAD_DOWN)
        d.cursor = d.cursor + 1 >= MFL_DEBUG_SETTINGS ? 0 : d.cursor + 1;
    // Taken after the cursor has moved, so up or down pressed together with left or right changes
    // the newly reached setting.
    DebugGameSetting &s = d.settings[d.cursor];
    if (pressed & PAD_LEFT)
        s.value = stepWrapped(s.value, s.count, 0);
    if (pressed & PAD_RIGHT)
        s.value = stepWrapped(s.value, s.count, 1);
    // Done for whichever setting changed; if it was not a team, the copy writes the same ids
    // again.
    if (pressed & (PAD_LEFT | PAD_RIGHT))
        teamsFromSettings();
    if (pressed & PAD_HOT_TEAMS) {
        d.settings[MFL_DEBUG_HOME_TEAM].value = MFL_DEBUG_HOT_HOME;
        d.settings[MFL_DEBUG_AWAY_TEAM].value = MFL_DEBUG_HOT_AWAY;
        teamsFromSettings();
    }
    // Tested last, so changes made on the same frame as the decide press still count for the
    // match.
    return (pressed & PAD_DECIDE) ? 1 : 0;
}

// Does one sub-step per call and so takes four frames. The last one rewinds setupStep and moves
// the launcher from state 3 to 4.
void mflGameDirectSetup()
{
    DebugGameState &d = g_mflDebugGame;
    switch (d.setupStep) {
    case 0:
        matchSetup.teamId[0] = d.teams[0];
        matchSetup.teamId[1] = d.teams[1];
        d.setupStep = 1;
        return;
    case 1: {
        int32_t kit = value(MFL_DEBUG_KIT);
        // Bit 1 of the setting is the home side's kit and bit 0 the away side's: a value of 2
        // gives 1 and 0, a value of 1 gives 0 and 1.
        gameSettings.kitChoice[0] = uint8_t(kit >> 1 & 1);
        gameSettings.kitChoice[1] = uint8_t(kit & 1);
        d.setupStep = 2;
        return;
    }
    case 2:
        d.setupStep = 3;
        return;
    default:
        setupRecords();
        d.setupStep = 0;
        d.launchState++;
        return;
    }
}

// Loads what a training game needs, staying on a sub-step until it succeeds. Another kind of game
// jumps from 0 to 5 and leaves on the following call.
void mflDebugTrainingSetup()
{
    DebugGameState &d = g_mflDebugGame;
    switch (d.trainingStep) {
    case 0:
        d.trainingStep = gameSettings.matchType == GAME_MODE_TRAINING ? 1 : 5;
        return;
    case 1:
        // Called again on later frames until it answers non-zero; the second module is not asked
        // for before the first is active.
        if (sysModuleActivate(MODULE_TRAINING))
            d.trainingStep = 2;
        return;
    case 2:
        if (sysModuleActivate(MODULE_TRAINING_SCREENS))
            d.trainingStep = 3;
        return;
    case 3:
        // The training settings are copied only once the loader has nothing left to do.
        if (fsLoadAllIdle())
            d.trainingStep = 4;
        return;
    case 4:
        mtTrainingVariantSet(0);
        trnDebugSettingsCopy();
        d.trainingStep = 5;
        return;
    default:
        d.trainingStep = 0;
        d.launchState = 7;
        return;
    }
}

int32_t mflDebugGameLaunch()
{
    DebugGameState &d = g_mflDebugGame;
    switch (d.launchState) {
    case 0:
        if (hudLoadStep())
            d.launchState = 1;
        return 0;
    case 1: mflDebugStartDelay(); return 0;
    case 2:
        // The launcher stays here for as long as the user edits the settings.
        if (mflDebugGameInput())
            d.launchState = 3;
        return 0;
    case 3: mflGameDirectSetup(); return 0;
    case 4:
        cmtStart();
        d.launchState = 5;
        return 0;
    case 5:
        sysSlotClear(SLOT_4);
        sysSlotClear(SLOT_5);
        d.launchState = 6;
        return 0;
    case 6: mflDebugTrainingSetup(); return 0;
    case 7:
        mflTrainingSnapshotFlag = 1;
        d.launchState = MFL_DEBUG_LAUNCH_READY;
        return 0;
    case MFL_DEBUG_LAUNCH_READY: return 1;
    default:
        // The unload is spread over frames. Only when it reports 1 does the mode change and
        // launchState return to 0, ready for another launch.
        if (mflMatchUnloadStep() == 1) {
            sysModeSet(0, SYS_MODE_DEBUG_MENU);
            d.launchState = 0;
        }
        return 0;
    }
}

// The name is padded to 14 characters, so values line up at the sixteenth character. An index
// outside the list gives an empty text, and a size of 0 leaves the buffer untouched.
void mflDebugSettingText(int32_t i, char *out, uint32_t size)
{
    if (i < 0 || i >= MFL_DEBUG_SETTINGS) {
        if (size)
            out[0] = 0;
        return;
    }
    const DebugGameSetting &s = g_mflDebugGame.settings[i];
    std::snprintf(out, size, "%-14s %u", s.name ? s.name : "", unsigned(s.value));
}
