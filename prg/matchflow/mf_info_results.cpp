// The other fixtures of the match day (see mf_info.h): how many there are,
// the score of each as far as the running match has gone, whether it shows,
// and the ticker line's text of a fixture.
#include <cstdio>
#include <cstring>

#include "prg/data/fixture.h"
#include "prg/data/gamedb.h"
#include "prg/match/core/records.h"
#include "prg/matchflow/mf_info.h"
#include "prg/matchflow/mf_pause_pending.h"
#include "prg/ui/text/msg_bank.h"

namespace {

// Counts the playable entries of a round record, adds up the goals of one entry as of a given
// period, and builds the three coloured parts of its ticker text. The text builder first asks
// mflRoundResultShown whether the score shows and which period counts, then hands that period to
// mflRoundResultScore. Nothing is kept between calls: the inputs are the record passed in and the
// global match and career state.
enum : int32_t { NO_GOALS = 0xff, LEAGUE_GAME = 1, CAREER_GAME = 4, KIND_A = 19, KIND_B = 23, MANY = 4 };
enum : uint16_t { NO_FIXTURE = 0xffff };
constexpr MsgId FINAL = 0x6c001d, FIRST_HALF = 0xa0012, NOT_SHOWN = 0xa0030;

// A null record, an index out of range and an entry whose home team is NO_FIXTURE all give false,
// so callers can pass any index unchecked.
bool validFixture(const MflRoundResults *r, int32_t i)
{
    return r && i >= 0 && i < MFL_ROUND_FIXTURES && r->teams[i][0] != NO_FIXTURE;
}

const char *msgText(MsgId id)
{
    const char *s = uiMsgGetText(id);
    // The result goes to a %s of snprintf, where a null pointer would be undefined.
    return s ? s : "";
}

// The colour escape of the text layout before a part.
// A part cut to the label's size keeps its colour escape whole.
void colourPart(char *out, int32_t size, bool leads, const char *text)
{
    // The literals are split because a hex escape takes every hex digit that follows: joined, the
    // c and the digits after it would become part of \x11.
    const char *escape = leads ? "\x11" "c861313ff" : "\x11" "c000000ff";
    int32_t n = 0;
    // Both loops stop at size - 1, which leaves room for the terminating zero; the escape goes
    // first, so a cut falls on the text.
    for (const char *p = escape; *p && n < size - 1; p++)
        out[n++] = *p;
    for (const char *p = text; *p && n < size - 1; p++)
        out[n++] = *p;
    out[n] = 0;
}

}  // namespace

int32_t mflRoundResultCount()
{
    uint32_t mode = gameSettings.matchType;
    bool league = (mode == LEAGUE_GAME && carIsLeagueFormat()) ||
                  (mode == CAREER_GAME && (carCompetitionKind() == KIND_A || carCompetitionKind() == KIND_B));
    // Outside these modes r stays null, every entry then counts as invalid and the result is 0.
    const MflRoundResults *r = league ? carRoundResults() : nullptr;
    int32_t n = 0;
    for (int32_t i = 0; i < MFL_ROUND_FIXTURES; i++)
        n += validFixture(r, i) ? 1 : 0;
    return n;
}

int32_t mflInfoResultsMany() { return mflRoundResultCount() > MANY ? 1 : 0; }

void mflRoundResultScore(const MflRoundResults *r, int32_t i, int32_t period, int32_t goals[2])
{
    // An invalid fixture or a period outside 0 to 3 leaves 0-0.
    goals[0] = goals[1] = 0;
    if (!validFixture(r, i) || period < 0 || period > 3)
        return;
    for (int32_t side = 0; side < 2; side++) {
        // Period 0 counts first-half goals only, later periods both halves: a side with 1 and 2
        // goals has 1 at period 0 and 3 from period 1 on. NO_GOALS adds nothing.
        if (period >= 1 && r->secondHalf[i][side] != NO_GOALS)
            goals[side] += r->secondHalf[i][side];
        if (r->firstHalf[i][side] != NO_GOALS)
            goals[side] += r->firstHalf[i][side];
    }
}

int32_t mflRoundResultShown(const MflRoundResults *r, int32_t i, int32_t *period)
{
    *period = gameSettings.currentPeriod;
    if (!validFixture(r, i))
        return 0;
    if (matchSetup.timeOfDay == 1) {
        // With timeOfDay 1 each valid fixture shows; those with laterFlag 0 are set to period 3,
        // so both halves count whatever the running match's period is.
        if (r->laterFlag[i] == 0)
            *period = 3;
        return 1;
    }
    return r->laterFlag[i] == 1 ? 0 : 1;
}

void mflRoundResultText(const MflRoundResults *r, int32_t i, char parts[3][MFL_ROUND_TEXT])
{
    // Cleared first, so that an invalid fixture gives three empty strings.
    for (int32_t k = 0; k < 3; k++)
        parts[k][0] = 0;
    if (!validFixture(r, i))
        return;
    const char *home = dbTeamName(r->teams[i][0], 0), *away = dbTeamName(r->teams[i][1], 0);
    int32_t period = 0;
    char mid[MFL_ROUND_TEXT], a[MFL_ROUND_TEXT], b[MFL_ROUND_TEXT];
    if (!mflRoundResultShown(r, i, &period)) {
        std::snprintf(mid, sizeof mid, " (%s) ", msgText(NOT_SHOWN));
        colourPart(parts[0], MFL_ROUND_TEXT, false, home ? home : "");
        colourPart(parts[1], MFL_ROUND_TEXT, false, mid);
        colourPart(parts[2], MFL_ROUND_TEXT, false, away ? away : "");
        return;
    }
    int32_t goals[2];
    mflRoundResultScore(r, i, period, goals);
    // In period 0 neither side gets the leader's colour, even at 2-0; at 2-1 in a later period the
    // home part does.
    bool first = period == 0;
    std::snprintf(a, sizeof a, "%s %d ", home ? home : "", int(goals[0]));
    std::snprintf(mid, sizeof mid, " %s ", msgText(first ? FIRST_HALF : FINAL));
    std::snprintf(b, sizeof b, "%d %s ", int(goals[1]), away ? away : "");
    colourPart(parts[0], MFL_ROUND_TEXT, !first && goals[0] > goals[1], a);
    colourPart(parts[1], MFL_ROUND_TEXT, false, mid);
    colourPart(parts[2], MFL_ROUND_TEXT, !first && goals[1] > goals[0], b);
}
