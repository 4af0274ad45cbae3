// The competition facts the commentary works out once a session: the
// competition's kind and type, what the current round decides, its stage,
// the two sides' league runs; and the groups of the introduction that name
// the occasion, the competition and the round.
#include "prg/commentary/cmt_clock.h"
#include "prg/commentary/cmt_local.h"

#include "prg/data/fixture.h"
#include "prg/match/rules/rules.h"

namespace {

// KIND_NONE lies just past the 0 to 30 that the group table covers, so it needs its own branch in
// cmtCompetitionGroup. The two BYTE values are offsets into the round record.
enum : int32_t {
    KIND_NONE = 31,              // outside competitions
    CLASS_LEAGUE = 0,
    CLASS_TIE = 1,
    CLASS_CUP = 2,
    CLASS_OTHER = 3,
    ROUND_OUTCOME_BYTE = 1,
    ROUND_ENTRIES_BYTE = 9,
    RUN_WIN = 1,
    RUN_DEFEAT = 2,
    RUN_DRAW = 3,
};
constexpr int32_t G = CMT_GROUP_NONE;

CommentaryContext &ctx() { return *cmtGetContext(); }

int32_t compTypeOf(int32_t cls)
{
    // cmtSpecialLeague reads compKind from the context, so the kind must be stored before this is
    // called. A special league becomes CMT_TYPE_NONE and is thereby left out of the league runs
    // and the round groups.
    switch (cls) {
    case CLASS_LEAGUE: return cmtSpecialLeague() ? CMT_TYPE_NONE : CMT_TYPE_LEAGUE;
    case CLASS_TIE:
        if (!mtTieAggregateOn())
            return CMT_TYPE_KNOCKOUT;
        return mtTieAwayGoalsDouble() ? CMT_TYPE_TIE_AWAY : CMT_TYPE_TIE;
    case CLASS_CUP: return CMT_TYPE_CUP;
    case CLASS_OTHER: return CMT_TYPE_OTHER;
    default: return CMT_TYPE_NONE;
    }
}

// The outcome code a round's outcome byte b gives, by the round's size class.
uint8_t outcomeOf(int32_t roundClass, int32_t b, int32_t kind)
{
    // The same byte means different things by round size: 2 gives REMAIN in class 1, GLCLEAR in
    // class 2 and DOWN in class 3. In larger rounds the byte is itself the outcome code.
    switch (roundClass) {
    case 1:
        if (b == 1)
            return kind == 8 ? RC_MATCHEND_LG_STAT_GLCLEAR : RC_MATCHEND_LG_STAT_VICTORY;
        return b == 2 ? RC_MATCHEND_LG_STAT_REMAIN : RC_MATCHEND_LG_STAT_NONE;
    case 2:
        if (b == 1)
            return kind == 8 || kind == 10 || kind == 29 ? RC_MATCHEND_LG_STAT_DOWN : RC_MATCHEND_LG_STAT_VICTORY;
        return b == 2 ? RC_MATCHEND_LG_STAT_GLCLEAR : b == 3 ? RC_MATCHEND_LG_STAT_REMAIN : RC_MATCHEND_LG_STAT_NONE;
    case 3: {
        static const uint8_t s_codes[5] = {RC_MATCHEND_LG_STAT_NONE, RC_MATCHEND_LG_STAT_VICTORY,
                                           RC_MATCHEND_LG_STAT_DOWN, RC_MATCHEND_LG_STAT_GLCLEAR,
                                           RC_MATCHEND_LG_STAT_REMAIN};
        return b >= 0 && b < 5 ? s_codes[b] : uint8_t(RC_MATCHEND_LG_STAT_NONE);
    }
    default:
        // Bytes beyond the listed ones decide nothing.
        return b >= 0 && b <= 5 ? uint8_t(b) : uint8_t(RC_MATCHEND_LG_STAT_NONE);
    }
}

// The upper bounds are included: 4 entries give class 1, 5 give class 2, 16 give class 3 and 17
// give class 4.
int32_t roundClassOf(int32_t entries) { return entries <= 4 ? 1 : entries <= 8 ? 2 : entries <= 16 ? 3 : 4; }

uint8_t stageOf(int32_t outcome, int32_t roundClass)
{
    static const uint8_t s_victory[5] = {0, 5, 4, 3, 2};
    static const uint8_t s_stages[7] = {0, 0, 3, 4, 5, 8, 0};
    // Only VICTORY depends on the round size, and a smaller round gives a higher stage: class 1
    // gives 5 and class 4 gives 2. Other outcomes have one fixed stage, and 0 means none.
    if (outcome == RC_MATCHEND_LG_STAT_VICTORY)
        return roundClass >= 1 && roundClass <= 4 ? s_victory[roundClass] : 0;
    return outcome >= 0 && outcome < 7 ? s_stages[outcome] : 0;
}

void roundFacts(CommentaryContext &c)
{
    // The neutral values are written first, so both early returns leave a complete set of facts
    // and nothing from before.
    c.roundClass = 0;
    c.leagueOutcome = RC_MATCHEND_LG_STAT_NONE;
    c.compStage = 0;
    if (c.compType < CMT_TYPE_TIE || c.compType > CMT_TYPE_KNOCKOUT)
        return;
    const uint8_t *round = cmtServices().currentRoundRecord();
    if (!round)
        return;
    int32_t a = round[ROUND_ENTRIES_BYTE], b = round[ROUND_OUTCOME_BYTE];
    // Each fact feeds the next, so the order is fixed. With 8 entries, outcome byte 1 and kind 5,
    // the class is 2, the outcome VICTORY and the stage 4; a special match overrides the byte.
    c.roundClass = uint8_t(roundClassOf(a));
    c.leagueOutcome = cmtServices().roundSpecialMatch() ? uint8_t(CMT_OUTCOME_SPECIAL)
                                                        : outcomeOf(c.roundClass, b, c.compKind);
    c.compStage = stageOf(c.leagueOutcome, c.roundClass);
}

// Each side's wins since its last defeat (bytes 0 and 1) and whether a draw
// came among them (bytes 2 and 3).
void leagueRuns(CommentaryContext &c)
{
    for (uint8_t &b : c.standing)
        b = 0;
    if (c.compType != CMT_TYPE_LEAGUE)
        return;
    // Only rounds before the current one are read, so today's match is not in the run. Win, draw,
    // win leaves 2 with the draw mark set, and a defeat after that clears both bytes.
    int32_t rounds = cmtServices().currentEntryRound();
    for (int32_t side = 0; side < 2; side++)
        for (int32_t j = 0; j < rounds; j++) {
            switch (cmtServices().teamRoundResult(matchSetup.teamId[side], j)) {
            case RUN_WIN: c.standing[side] += 1; break;
            case RUN_DEFEAT: c.standing[side] = c.standing[side + 2] = 0; break;
            case RUN_DRAW: c.standing[side + 2] = 1; break;
            default: break;
            }
        }
}

// The venue-variant byte: the first of the fixture's two venue bytes.
int32_t venueVariant(void) { return matchSetup.timeOfDay; }

}  // namespace

int32_t cmtSpecialLeague(void)
{
    uint32_t mode = gameSettings.matchType;
    // Training counts as career here only while the career service says so; mode 4 counts by
    // itself.
    bool career = mode == 4 || (mode == CMT_MODE_TRAINING && cmtServices().careerMode());
    int32_t kind = ctx().compKind;
    return career && (kind == 21 || kind == 25) ? 1 : 0;
}

int32_t cmtLeagueFacts(void)
{
    CommentaryContext &c = ctx();
    // The facts are worked out once and later calls return at once, so a changed fixture is not
    // noticed until factsDone is cleared.
    if (c.factsDone)
        return 0;
    uint32_t mode = gameSettings.matchType;
    bool outside = mode == 0 || mode == CMT_MODE_TRAINING || mode == CMT_MODE_SHOOTOUT || mode == 8;
    // Kind, type, round facts and league runs must be filled in this order, as each step reads
    // what an earlier one stored in the context.
    c.compKind = uint8_t(outside ? int32_t(KIND_NONE) : cmtServices().competitionKind());
    c.compType = uint8_t(compTypeOf(cmtServices().competitionClass()));
    roundFacts(c);
    leagueRuns(c);
    c.factsDone = 1;
    cmtScorerTableTake();
    return 0;
}

int32_t cmtIsOpeningOccasion(void)
{
    const CommentaryContext &c = ctx();
    if ((c.compType == CMT_TYPE_LEAGUE || c.compType == CMT_TYPE_CUP) && cmtServices().currentEntryRound() == 0)
        return 1;
    uint8_t o = c.leagueOutcome;
    // Only these four outcomes make a tie or knockout an occasion. A CMT_TYPE_TIE_AWAY match does
    // not qualify, even with one of them.
    bool deciding = o == RC_MATCHEND_LG_STAT_VICTORY || o == RC_MATCHEND_LG_STAT_GLCLEAR ||
                    o == RC_MATCHEND_LG_STAT_REMAIN || o == CMT_OUTCOME_SPECIAL;
    return (c.compType == CMT_TYPE_TIE || c.compType == CMT_TYPE_KNOCKOUT) && deciding ? 1 : 0;
}

int32_t cmtGreetingGroup(void)
{
    int32_t v = venueVariant();
    // An opening occasion is greeted by venue byte alone. Other matches first draw between the
    // neutral group 4 and the venue's own greeting, and a venue byte other than 0 or 1 has no
    // group of its own.
    if (cmtIsOpeningOccasion())
        return v == 0 ? 0 : v == 1 ? 1 : G;
    if (cmtRandom(2) == 0)
        return 4;
    return v == 0 ? 2 : v == 1 ? 3 : G;
}

int32_t cmtCompetitionGroup(void)
{
    // Kinds 0-30; kinds 0, 1 and 7 name their group or division.
    static const int16_t s_groups[31] = {
        G,  G,  31, 32, 33, 34, 34, G,  34, 21, 30, 64, 64, 58, 59, 60,
        61, 63, 62, 69, 56, 70, 69, 69, 57, 70, 69, 53, 54, 52, 55,
    };
    struct Named {
        int32_t kind, base, lettered;
    };
    // The entry index is added to the base, so kind 1 with index 2 gives 24, or 28 when groups are
    // lettered. The bases leave room for four entries of kind 1 and eight of kinds 0 and 7; a
    // higher index would run into the next set.
    static const Named s_named[] = {{0, 5, 13}, {1, 22, 26}, {7, 36, 44}};
    int32_t kind = ctx().compKind;
    // This search must come before the table, where kinds 0, 1 and 7 hold only G.
    for (const Named &n : s_named)
        if (kind == n.kind)
            return (cmtServices().groupsLettered() ? n.lettered : n.base) + cmtServices().currentEntryIndex();
    if (kind == KIND_NONE)
        return 70;
    return kind >= 0 && kind < 31 ? s_groups[kind] : G;
}

int32_t cmtRoundGroup(int32_t *group)
{
    // Rows by leagueOutcome; columns by the competition type.
    static const int16_t s_outcomes[7][3] = {
        {G, G, G}, {72, 73, 74}, {75, 76, 77}, {82, 83, 84}, {85, 86, 87}, {88, 88, 88}, {89, 89, 89},
    };
    const CommentaryContext &c = ctx();
    // An outcome past the last row uses row 0, which has no group. The function can thus return 1
    // with G in *group, so a non-zero result does not promise a remark.
    int32_t row = c.leagueOutcome < 7 ? c.leagueOutcome : 0;
    switch (c.compType) {
    case CMT_TYPE_LEAGUE: case CMT_TYPE_KNOCKOUT: *group = s_outcomes[row][0]; return 1;
    case CMT_TYPE_TIE: *group = s_outcomes[row][1]; return 1;
    case CMT_TYPE_TIE_AWAY: *group = s_outcomes[row][2]; return 1;
    case CMT_TYPE_CUP: {
        int32_t round = cmtServices().currentEntryRound();
        // These two kinds have their own run of groups and return 2 instead of 1: round 2 gives 92
        // here and 80 for other cups.
        if (c.compKind == 27 || c.compKind == 28) {
            *group = round + 90;
            return 2;
        }
        *group = round + 78;
        return 1;
    }
    default: return 0;
    }
}

// The opening: the greeting, the competition and its round, the match
// and the time of day.
void cmtOpening(void)
{
    static const int16_t s_times[4] = {95, 96, 97, 97};
    cmtSayClock(cmtGreetingGroup());
    cmtSayClock(cmtCompetitionGroup());
    int32_t round = G;
    if (cmtRoundGroup(&round) != 0)
        cmtSayClock(round);
    cmtSayClock(71);
    cmtSayClock(94);
    // The pick skips two entries at a time, so venue byte 0 says 95 or 97 and byte 1 says 96 or
    // 97.
    int32_t v = venueVariant(), pick = 2 * cmtRandom(2);
    cmtSayClock(v == 0 || v == 1 ? s_times[v + pick] : G);
}

void cmtVenueRemark(void)
{
    int32_t kind = ctx().compKind;
    // Kinds 14 and 15 have a fixed remark, while other kinds draw between 99 and 100.
    cmtSayClock(kind == 14 ? 98 : kind == 15 ? 99 : cmtRandom(2) == 0 ? 99 : 100);
    if (sndAmbienceRecord()->programme == CMT_AMBIENCE_SHOW)
        cmtSayClock(101);
}
