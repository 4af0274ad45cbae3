// The work record and the running match: building a side's work record
// from the match, its match part (kickers of the current restart, pending
// substitutions) and writing it back, the squad check and the restart
// queries.
#include <cstring>

#include "prg/data/team_sheet.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/core/training_flags.h"
#include "prg/match/people/squad.h"
#include "prg/match/restart/setpiece.h"
#include "prg/motion/actor.h"
#include "prg/teamplan/teamplan.h"
#include "prg/teamplan/tp_local.h"

constexpr uint8_t ACTORS_PER_MATCH = 23, FIRST_PLAYER = 1;

// Restart sub-kinds (MatchState.pendingRestart) of the phases a side's
// kicker is chosen for.
constexpr uint8_t RESTART_FREE_KICK = 0, RESTART_CORNER = 2, RESTART_PENALTY = 3;

// The set-piece kicker (255 is read as actor 1; other ids modulo 23).
static const PlayerObject *setPieceKicker()
{
    uint8_t k = matchState.kickerId;
    return &motPlayers[k == TP_NONE ? FIRST_PLAYER : k % ACTORS_PER_MATCH];
}

int32_t tpSideTakesRestart(int32_t side)
{
    if (!tpValidSide(side) || setPieceKicker()->team != side)
        return 0;
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE), sub = matchState.pendingRestart;
    return (phase == MT_PHASE_FREE_KICK && sub == RESTART_FREE_KICK) ||
           (phase == MT_PHASE_CORNER && sub == RESTART_CORNER) || (phase == MT_PHASE_PENALTY && sub == RESTART_PENALTY);
}

int32_t tpRestartKind(int32_t side, uint32_t modeFlags)
{
    const PlayerObject *k = setPieceKicker();
    if (!tpValidSide(side) || k->team != side)
        return TP_NONE;
    // No kicker is offered while the first training drill variant runs.
    if (tpKind(modeFlags) == 3 && mtTrainingKind0Variant1())
        return TP_NONE;
    double sign = k->side ? -1.0 : 1.0;
    switch (mtPhaseGet(MT_LEVEL_PHASE)) {
    case MT_PHASE_FREE_KICK: {
        if (matchState.pendingRestart == RESTART_PENALTY)
            return DB_TAKER_PENALTY;
        double dx = double(ballObject.posX) - sign * DB_FREE_KICK_GOAL_X, dz = double(ballObject.posZ);
        int kind = dbFreeKickKind(dx * dx + dz * dz);
        return kind >= 0 ? kind : TP_NONE;
    }
    case MT_PHASE_CORNER:
        return double(matchState.stoppageZ) * sign > 0.0 ? DB_TAKER_CORNER_RIGHT : DB_TAKER_CORNER_LEFT;
    default:
        return TP_NONE;
    }
}

// A line-up position from a set-piece byte: position 0 for 11 or more.
static uint8_t kickerAt(const TeamPlanBody &b, uint8_t pos) { return b.lineup[pos < TP_ELEVEN ? pos : 0]; }

void tpMatchPartFromMatch(int32_t side, TeamPlanMatchChoices *m, int32_t noPort, uint32_t modeFlags)
{
    if (!tpValidSide(side) || !m)
        return;
    dbTeamPlanExport(side, &m->body);
    m->activeSlot = 0;
    for (int p = 0; p < TP_ELEVEN; p++)
        m->drillSelect[p] = tpSharedSquad(modeFlags) ? uint8_t(mtDrillMaskTest(side, p)) : 1;
    m->kicker1 = m->kicker2 = TP_NONE;
    m->kickerMode = 0;
    m->restartKind = TP_NONE;
    int32_t kind = tpKind(modeFlags);
    if ((kind == 0 || kind == 3) && tpSideTakesRestart(side)) {
        uint8_t bytes[4];
        tpSetPieceBytesRead(side, bytes);
        m->kicker1 = kickerAt(m->body, bytes[0]);
        m->kickerMode = 1;
        if (mtTwoManPromptActive()) {
            m->kicker2 = kickerAt(m->body, bytes[1]);
            m->kickerMode = 2;
        }
        m->restartKind = uint8_t(tpRestartKind(side, modeFlags));
    }
    if (!noPort) {
        m->subCount = matchState.subsPending[side];
        tpSubsRead(side, m->subs);
    }
}

void tpMatchPartApply(int32_t side, const TeamPlanMatchChoices *m, uint32_t modeFlags)
{
    if (!tpValidSide(side) || !m)
        return;
    dbTeamPlanImport(side, &m->body, 2);
    if (tpSharedSquad(modeFlags))
        for (int p = 0; p < TP_ELEVEN; p++)
            mtDrillMaskSetBit(side, p, m->drillSelect[p]);
    if (m->kicker1 != TP_NONE) {
        uint8_t bytes[4];
        tpSetPieceBytesRead(side, bytes);
        uint8_t first = tpElevenPosition(m->body.lineup, m->kicker1);
        uint8_t second = m->kicker2 == TP_NONE ? uint8_t(TP_NONE) : tpElevenPosition(m->body.lineup, m->kicker2);
        bytes[0] = first != TP_NONE ? first : bytes[0];
        bytes[1] = second != TP_NONE ? second : bytes[1];
        tpSetPieceBytesWrite(side, bytes);
    }
    tpSubsWrite(side, m->subs, m->subCount);
    aiApplyTeamTactics(side);
}

void tpWorkApplyToMatch(int32_t side, const TeamPlanWork *w, uint32_t modeFlags)
{
    if (w)
        tpMatchPartApply(side, &w->match, modeFlags);
}

int32_t tpSquadCheck(const TeamPlanWork *w, uint32_t modeFlags)
{
    if (!w)
        return 0;
    if (tpSharedSquad(modeFlags))
        return 1;
    enum { FEWEST_PLAYERS = 6 };
    const TeamPlanMatchChoices &m = w->match;
    int count = 0;
    for (int p = 0; p < TP_ELEVEN; p++) {
        uint8_t si = m.body.lineup[p];
        // Through the pending substitutions in order: the member going
        // off is replaced by the one coming on, and the reverse.
        for (int k = 0; k < m.subCount && k < TP_SUBS; k++) {
            if (m.subs[k][1] == si)
                si = m.subs[k][0];
            else if (m.subs[k][0] == si)
                si = m.subs[k][1];
        }
        count += si < TP_SQUAD && w->available[si];
    }
    return count > FEWEST_PLAYERS;
}
