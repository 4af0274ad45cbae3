// The set-up of a won final's highlight show: the final's match from its
// stored win record, with the player's team in user team 289.  That slot is
// the player's own club, so its record is kept aside until the front end
// comes back from the show.
#include "prg/frontend/fe_trophy.h"

#include <cstring>

#include "prg/commentary/commentary.h"
#include "prg/data/db_records.h"
#include "prg/data/fixture.h"
#include "prg/data/gamedb.h"
#include "prg/data/option_data.h"
#include "prg/frontend/fe_kits.h"
#include "prg/match/core/records.h"
#include "prg/matchflow/matchflow.h"
#include "prg/venue/venue.h"

namespace {

enum : int32_t {
    MATCH_LEAGUE = 1,
    MATCH_CUP = 2,
    MATCH_CAREER = 4,
    USER_TEAM = 289,
    SHOW_CROWD_LEVEL = 3,
    KIT_TEXTURES = 1,             // the match assets' steps that load and release both sides' kits
    KIT_TEXTURES_RELEASE = 3,
};
enum : uint8_t { NO_NUMBER = 0xff };

struct KeptClub {
    UserTeamRecord team;
    int32_t held;
};
KeptClub s_kept;

// User team 289 as the record's team: a career record's stored team, or
// the winner read through the slot's source team (its names, emblems,
// colours and stadium; an edit team's own records by its id); then the
// final's players.  A record whose team is the user team itself keeps it.
void userTeamFill(int32_t kind, const OptWinHead &h)
{
    UserTeamRecord *u = dbUserTeam(USER_TEAM);
    if (!u)
        return;
    if (!s_kept.held) {
        std::memcpy(&s_kept.team, u, sizeof *u);
        s_kept.held = 1;
    }
    UserTeamRecord stored;
    const uint8_t *career = optWinCareerTeam(kind);
    if (career)
        std::memcpy(&stored, career, sizeof stored);
    if (career && stored.sourceTeam < USER_TEAM) {
        std::memcpy(u, &stored, sizeof *u);
    } else if (h.teamIds[0] < USER_TEAM) {
        std::memset(u->squad, 0, sizeof u->squad);
        std::memset(u->numbers, NO_NUMBER, sizeof u->numbers);
        u->sourceTeam = h.teamIds[0];
        u->custom = 0;
    }
    const OptWinPlayer *p = optWinPlayers(kind);
    for (int32_t k = 0; p && k < OPT_WIN_PLAYERS; k++) {
        if (!p[k].playerId)
            continue;
        u->squad[k] = p[k].playerId;
        u->numbers[k] = p[k].number;
    }
}

}  // namespace

FeHighlightRequest g_feHighlightRequest;

void feHighlightShowPrepare(int32_t kind)
{
    const OptWinHead *rec = optWinRecord(kind);
    if (!rec)
        return;
    OptWinHead h;
    std::memcpy(&h, rec, sizeof h);
    uint32_t w = h.matchWord;
    int32_t side = int32_t(w >> 9 & 1);
    g_feHighlightRequest.competitionKind = feTrophyCompetitionKind(kind);
    g_feHighlightRequest.playerSide = side;
    g_feHighlightRequest.showOption = int32_t(w >> 13 & 3);
    gameSettings.matchType = kind >= 13 ? MATCH_CAREER : kind >= 5 && kind <= 11 ? MATCH_LEAGUE : MATCH_CUP;
    matchSetup.teamId[side] = USER_TEAM;
    matchSetup.teamId[1 - side] = h.teamIds[1];
    userTeamFill(kind, h);
    matchSetup.timeOfDay = uint8_t(w & 1);
    matchSetup.lookCondition = uint8_t(w >> 1 & 1);
    if (matchSetup.lookCondition == 1)
        gameSettings.kitDisplayFlag = 1;
    matchSetup.stadium = uint8_t(w >> 2 & 31);
    gameSettings.kitChoice[0] = gameSettings.kitChoice[1] = uint8_t(w >> 7 & 3);
    matchSetup.ballKind = uint8_t(w >> 10 & 7);
    mflBuildMatchSquads();
    feMatchAssets(KIT_TEXTURES);
    // The venue's set-up takes its crowd from the supporters: the show's
    // levels go in after it so that they hold.
    scnVenueSetupMatch();
    scnVenueSetLevels(SHOW_CROWD_LEVEL, SHOW_CROWD_LEVEL);
    if (!cmtGetContext()->running)
        cmtStart();
    // Last: the ball's kind, which also points the ball loader at its files.
    mflSetBallKind(matchSetup.ballKind);
}

void feHighlightShowRestore()
{
    // A show that ended without closing its commentary leaves no session
    // for the next match to mistake for its own; its kits go with it.
    cmtSessionStop();
    feMatchAssets(KIT_TEXTURES_RELEASE);
    if (!s_kept.held)
        return;
    if (UserTeamRecord *u = dbUserTeam(USER_TEAM))
        std::memcpy(u, &s_kept.team, sizeof *u);
    s_kept.held = 0;
}

void feHighlightReset() { std::memset(&s_kept, 0, sizeof s_kept); }
