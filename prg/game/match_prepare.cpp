// The front end's match preparation in the game: the match engine's own
// set-up around the front end's preparation of the chosen teams.
#include "prg/game/wiring.h"

#include "prg/data/team_sheet.h"
#include "prg/frontend/fe_kits.h"
#include "prg/frontend/fe_mode.h"
#include "prg/match/core/records.h"
#include "prg/match/people/match_setup.h"
#include "prg/match/people/squad.h"
#include "prg/matchflow/matchflow.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/match/act/act.h"
#include "prg/match/core/actors.h"
#include "prg/teamplan/teamplan.h"

namespace {

// HUD option bits 0, 2, 3, 4 and 5 in the first byte, bit 8 as bit 0 of the second.
enum : uint8_t { HUD_FEATURES_LOW = 0x3d, HUD_FEATURES_HIGH = 0x01, RADAR_HOME_COLOUR = 36, RADAR_AWAY_COLOUR = 16 };

}  // namespace

namespace {

// The match engine's own set-up under the rules the match settings wrote
// (the side managers the controller set-up wrote kept).  With freshTactics
// the live team-level copy and the team AI's work cells of the last match
// are cleared first, for a preparation that fills the tactics after it.
bool engineSetup(bool freshTactics)
{
    mtMatchOptionSet(MFL_OPTION_MATCH);
    // The HUD's display features on (radar, team names, clock, score,
    // status icons, level bars); the positions of the radar as they were.
    gameSettings.hudOptionBits[0] = uint8_t(gameSettings.hudOptionBits[0] | HUD_FEATURES_LOW);
    gameSettings.hudOptionBits[1] = uint8_t(gameSettings.hudOptionBits[1] | HUD_FEATURES_HIGH);
    // The radar's team colours (kit palette red and blue) until the
    // display options' screen sets them.
    gameSettings.hudSetupBytes[0] = RADAR_HOME_COLOUR;
    gameSettings.hudSetupBytes[1] = RADAR_AWAY_COLOUR;
    // The common motion bank, which no boot step loads yet.
    if (!motIsBankLoaded(0) && !motLoadBank(0))
        return false;
    MatchSetupOptions options = mtMatchSetupDefaults();
    options.team[0] = matchSetup.teamId[0];
    options.team[1] = matchSetup.teamId[1];
    options.matchType = gameSettings.matchType;
    options.matchLength = matchSetup.matchLength;
    options.extraTimeOn = matchSetup.extraTimeOn;
    options.shootoutOn = matchSetup.shootoutOn;
    options.goalRuleExtraTime = matchSetup.goalRuleExtraTime;
    options.cpuLevel = matchSetup.cpuLevel;
    options.injuriesOn = matchSetup.injuriesOn;
    // The set-up gives both sides to their pad slots; the managers stay.
    uint8_t managers[2] = {gameSettings.sideController[0], gameSettings.sideController[1]};
    if (freshTactics) {
        g_teamTactics[0] = TeamTactics{};
        g_teamTactics[1] = TeamTactics{};
    }
    bool ready = mtMatchSetup(options) != 0;
    gameSettings.sideController[0] = managers[0];
    gameSettings.sideController[1] = managers[1];
    return ready;
}

// The kit records every player wears and the players' cached ratings.
void playersDress()
{
    feKitApplyToModels();
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++)
        actRatingsCache(&motPlayers[id]);
}

}  // namespace

// The front end's match preparation in the game: the match engine's own
// set-up, then the front end's preparation of the chosen teams (squads,
// form, tactics, kits), each team's stored plan, the kit records and the
// ratings; the match mode starts from its first state.
void gameMatchPrepare()
{
    if (!engineSetup(true))
        return;
    fePrepareMatch();
    tpMatchSetupPlans();
    playersDress();
    mflMatchMainReset();
}

// A network match: the pre-match menu has built the squads, their forms,
// tactics and plans on both stations alike, so only the engine's set-up,
// the kit records and the ratings follow.  The session runs the match.
void gameNetMatchPrepare()
{
    if (!engineSetup(false))
        return;
    playersDress();
}
