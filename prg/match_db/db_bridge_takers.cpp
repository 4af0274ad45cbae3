// The restart taker of a team, chosen from the actors on the pitch and the
// team sheet's designated takers.
#include "prg/data/db_logic.h"
#include "prg/data/team_sheet.h"
#include "prg/match/core/records.h"
#include "prg/match/people/pads.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match_db/db_bridge.h"
#include "prg/motion/actor.h"

// The remembered taker of each team as a position 0-10, 255 none; kept in
// MatchState.restartTakerMark as position + 1 (0 none), so a cleared
// MatchState remembers nobody.
static uint8_t takerIndex(int team)
{
    uint8_t m = matchState.restartTakerMark[team];
    return m ? uint8_t(m - 1) : 255;
}
static void takerIndexSet(int team, uint8_t index)
{
    matchState.restartTakerMark[team] = index < 11 ? uint8_t(index + 1) : 0;
}

// The team's actors: ids 1-11 are side 0 and 12-22 side 1, and the teams
// change sides at half time, so a team's first id follows the swap.
static int firstId(int team) { return mtTeamFirstId(team); }

// The downed player's state: from sub-state 6 on he is carried off or
// waits beside the pitch (a seriously injured player whose team already
// has a player marked off injured stays on the team sheet until his wait
// ends), and cannot take a restart.  Nor can a player sent off: he stays
// in the scene's states while he walks off, hidden, and a restart handed
// to him would wait for him for ever.  Nor an actor whose record is
// neither on the pitch nor injured (after a keeper is carried off and the
// order is rebuilt, an actor in no such state can hold the record of the
// one who left): the restart hides him and would wait for him for ever.
enum : uint8_t { DOWNED_OFF_PITCH = 6 };

static bool onPitch(const PlayerObject *p)
{
    return p->actState != ACT_ST_OFF_PITCH && !(p->actState == ACT_ST_INJURED && p->actSub >= DOWNED_OFF_PITCH) &&
           !mtFlow.playerSentOff(p) && !mtFlow.playerAbsent(p);
}

static void fillView(DbRestartView *v, int team, int side)
{
    int first = firstId(team);
    for (int i = 0; i < 11; i++) {
        const PlayerObject *p = &motPlayers[first + i];
        v->present[i] = onPitch(p) ? 1 : 0;
        v->injured[i] = mtFlow.playerInjured(p) ? 1 : 0;
        v->x[i] = int32_t(p->posX);
        v->z[i] = int32_t(p->posZ);
    }
    // The sheet names takers by squad slot in its own order; the view
    // wants, by set-piece kind, the position of the actor who holds that
    // slot now (substitutes included).
    uint8_t takers[5];
    dbTakersSheetToKinds(g_teamSheet[team].setPieceTakers, takers);
    for (int k = 0; k < 5; k++) {
        v->takerPos[k] = 255;
        for (int i = 0; i < 11 && takers[k] < 32; i++)
            if (motPlayers[first + i].squadSlot == takers[k] && v->present[i])
                v->takerPos[k] = uint8_t(i);
    }
    v->restartKind = matchState.pendingRestart;
    v->spotX = int32_t(matchState.stoppageX);
    v->spotZ = int32_t(matchState.stoppageZ);
    v->attackSign = side ? -1 : 1;
    v->storedIndex = takerIndex(team);
}

int dbRestartTakerChoose(const PlayerObject *player)
{
    if (!player || player->id == 0 || player->id >= MOT_ACTOR_COUNT || player->team > 1)
        return MT_NO_ACTOR;
    int team = player->team;
    DbRestartView v = {};
    // The side that attacks toward +x is read from the team's first actor.
    fillView(&v, team, motPlayers[firstId(team)].side);
    int pos = dbRestartTakerPick(&v);
    takerIndexSet(team, v.storedIndex);
    return firstId(team) + pos;
}

int dbSetPieceTaker(const PlayerObject *player) { return dbRestartTakerChoose(player); }

void dbRestartTakerForget(int team)
{
    if (team == 0 || team == 1) {
        takerIndexSet(team, 255);
        return;
    }
    takerIndexSet(0, 255);
    takerIndexSet(1, 255);
}

int dbRestartTakerIndex(int team) { return (team == 0 || team == 1) ? takerIndex(team) : 255; }
