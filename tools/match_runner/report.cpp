// The runner's event log and statistics report.
#include "tools/match_runner/report.h"

#include "prg/match/record/stats.h"

void runnerEventsPrint(FILE *out)
{
    int n = mtEventCountGet();
    // Printed even for an empty log, which gives the single line "events: 0".
    std::fprintf(out, "events: %d\n", n);
    for (int i = 0; i < n; i++) {
        const MatchEvent &e = *mtEventAt(i);
        // Positions are rounded to two decimals, so a smaller difference between two runs may not
        // show when their outputs are compared.
        std::fprintf(out,
                     "event %d: t %u m %u s %u code %u team %u slot %u x %.2f z %.2f class %u carry %u other %u "
                     "goals %u-%u outcome %u\n",
                     i, e.time, e.minute, e.slot, e.code, e.team, e.lineupSlot, static_cast<double>(e.x),
                     static_cast<double>(e.z), e.eventClass, e.carry, e.otherSlot, e.goals[0], e.goals[1], e.outcome);
    }
}

// Goals, assists and distances are stored split by slot, so the line adds them up: 1 goal in one
// slot and 2 in another print as goals 3. Own goals are a single count, printed as stored.
static void playerPrint(FILE *out, int team, const MatchPlayerStats &r)
{
    int goals = 0, assists = 0;
    float dist = 0.0f, withBall = 0.0f;
    for (int s = 0; s < MT_STAT_SLOTS; s++) {
        goals += r.goalsBySlot[s];
        assists += r.assistsBySlot[s];
        dist += r.distanceBySlot[s];
        withBall += r.distanceWithBallBySlot[s];
    }
    std::fprintf(out, "player %d %u: on %u off %u line %u goals %d assists %d own %u distance %.1f with ball %.1f\n",
                 team, r.key, r.minuteOn, r.minuteOff, r.positionLine, goals, assists, r.ownGoals,
                 static_cast<double>(dist), static_cast<double>(withBall));
}

void runnerStatsPrint(FILE *out)
{
    for (int t = 0; t < 2; t++) {
        // The words are picked by index: 0 to 6 in a row, then 13 and 14; those between are not
        // printed.
        const int16_t *w = mtTeamStatRecord(t)->word;
        std::fprintf(out, "team %d: goals %d periods %d %d %d %d shoot-out %d shots %d cautions %d sent off %d\n", t,
                     w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[13], w[14]);
    }
    // Team 0's players all come before team 1's, in record order; a record without a key holds no
    // player and gives no line.
    for (int t = 0; t < 2; t++)
        for (int i = 0; i < MT_STAT_PLAYERS; i++) {
            const MatchPlayerStats &r = mtTeamPlayerStats(t)[i];
            if (r.key != MT_STAT_NO_RECORD)
                playerPrint(out, t, r);
        }
}
