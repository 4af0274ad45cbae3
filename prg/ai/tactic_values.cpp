// The team settings and the team AI's verdicts that the pressing and
// covering states read, each from the record that keeps it.  The states
// ask by side; the tactics, the attitude and the captain belong to the team
// that plays on that side (team = side xor endsSwapped).
#include "prg/ai/ai.h"
#include "prg/ai/ai_local.h"
#include "prg/match/services/svc_actors.h"

static int32_t teamOfSide(int32_t side) { return (side ^ gameSettings.endsSwapped) & 1; }

int32_t aiTacticValue(int32_t side, int32_t item)
{
    side &= 1;
    int32_t team = teamOfSide(side);
    switch (item) {
    case MT_TACTIC_CPU_LEVEL: return matchSetup.cpuLevel < 7 ? matchSetup.cpuLevel : 6;
    case MT_TACTIC_PRESS: return aiPressMode(team);
    // The cover depth is the team's tendency setting (0-8): the states
    // scale it by 12 and shift it by the strategy mode, as the shape does.
    case MT_TACTIC_COVER_DEPTH: return aiTeamTendency(team);
    case MT_TACTIC_STRATEGY: return aiStrategyMode(team);
    // The alert watch on the opposing attack: its count (5 while the
    // holder's way to goal is thinly covered) and its latch.
    case MT_TACTIC_THREAT_TIMER: return aiScratch.alertCount;
    case MT_TACTIC_DANGER: return aiScratch.alertLatch;
    case MT_TACTIC_FACING_BACK: return aiScratch.holderFacingAway[side];
    // The marking verdict on the defending side's attackers (0 one has
    // open space, 1 one is loose, 2 all tightly marked).
    case MT_TACTIC_BACK_LINE: return aiScratch.markSituation;
    case MT_TACTIC_GOAL_SIDE_GAP: return matchState.noChaserFound[side];
    case MT_TACTIC_DEFENDING_FRAMES: return aiScratch.defendingTicks[side];
    case MT_TACTIC_ATTACK_LEVEL: return aiTeamAttitude(team);
    case MT_TACTIC_FAVOURED_SLOT: return g_teamSheet[team].captainSlot;
    default: return 0;
    }
}
