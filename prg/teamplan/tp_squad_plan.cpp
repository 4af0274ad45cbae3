// A side's final plan as a network peer sends it (line-up, kickers,
// pending substitutions) and the match's records it comes from and goes to.
#include <cstring>

#include "prg/data/team_sheet.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/core/records.h"
#include "prg/match/core/set_piece_bytes.h"
#include "prg/teamplan/teamplan.h"
#include "prg/teamplan/tp_local.h"

constexpr uint8_t EMPTY = 255;

void tpSubsRead(int32_t side, uint8_t subs[7][2])
{
    const TeamSheet &sh = g_teamSheet[side];
    int made = matchState.subsMade[side];
    for (int i = 0; i < TP_SUBS; i++) {
        int k = made + i;
        subs[i][0] = k < TP_SUBS ? sh.subs[k].on : EMPTY;
        subs[i][1] = k < TP_SUBS ? sh.subs[k].off : EMPTY;
    }
}

// A peer's count is held to the records left and ends at the first entry
// naming no squad member.
static uint8_t subsCountChecked(int32_t side, const uint8_t subs[7][2], uint8_t count)
{
    int made = matchState.subsMade[side];
    int n = 0, most = made < TP_SUBS ? TP_SUBS - made : 0;
    while (n < count && n < most && subs[n][0] < TP_SQUAD && subs[n][1] < TP_SQUAD)
        n++;
    return uint8_t(n);
}

void tpSubsWrite(int32_t side, const uint8_t subs[7][2], uint8_t count)
{
    TeamSheet &sh = g_teamSheet[side];
    count = subsCountChecked(side, subs, count);
    matchState.subsPending[side] = count;
    // Only the player coming on and the one going off: the records' two
    // further bytes belong to the substitution scene.
    for (int i = 0, k = matchState.subsMade[side]; k < TP_SUBS; i++, k++) {
        bool used = i < count;
        sh.subs[k].on = used ? subs[i][0] : EMPTY;
        sh.subs[k].off = used ? subs[i][1] : EMPTY;
    }
}

void tpSetPieceBytesRead(int32_t side, uint8_t out[4])
{
    uint8_t mark = matchState.restartTakerMark[side];
    out[0] = mark ? uint8_t(mark - 1) : EMPTY;
    std::memcpy(out + 1, mtSetPieceBytes.b, 3);
}

void tpSetPieceBytesWrite(int32_t side, const uint8_t in[4])
{
    // The remembered taker is kept as position + 1, 0 for none.
    matchState.restartTakerMark[side] = in[0] < TP_ELEVEN ? uint8_t(in[0] + 1) : 0;
    std::memcpy(mtSetPieceBytes.b, in + 1, 3);
}

uint8_t tpElevenPosition(const uint8_t lineup[32], uint8_t squadIndex)
{
    for (int p = 0; p < TP_ELEVEN; p++)
        if (lineup[p] == squadIndex)
            return uint8_t(p);
    return EMPTY;
}

void tpSquadPlanApply(int32_t side, const TeamSquadPlan *plan)
{
    if (!tpValidSide(side) || !plan)
        return;
    uint8_t eleven[TP_ELEVEN];
    std::memcpy(eleven, g_teamSheet[side].lineup, TP_ELEVEN);
    dbTeamPlanImport(side, &plan->body, 2);
    if (std::memcmp(eleven, g_teamSheet[side].lineup, TP_ELEVEN) != 0)
        matchState.lineupChanged = 1;
    if (plan->kicker1 != EMPTY) {
        const uint8_t bytes[4] = {plan->kicker1, plan->kicker2, plan->setPiece2, plan->setPiece3};
        tpSetPieceBytesWrite(side, bytes);
    }
    tpSubsWrite(side, plan->subs, plan->subCount);
    aiApplyTeamTactics(side);
}

void tpSquadPlanFromMatch(int32_t side, TeamSquadPlan *plan)
{
    if (!tpValidSide(side) || !plan)
        return;
    std::memset(plan, 0, sizeof *plan);
    dbTeamPlanExport(side, &plan->body);
    uint8_t bytes[4];
    tpSetPieceBytesRead(side, bytes);
    plan->kicker1 = bytes[0];
    plan->kicker2 = bytes[1];
    plan->setPiece2 = bytes[2];
    plan->setPiece3 = bytes[3];
    plan->subCount = matchState.subsPending[side];
    tpSubsRead(side, plan->subs);
}
