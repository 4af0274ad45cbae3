// Lookups on the stored competition wins of the option data.
#include <cstring>

#include "prg/data/gamedb.h"
#include "prg/data/option_data.h"

// A kind outside 0-18 leaves the index at -1 and career at 0, so callers test the index before
// they use it.
int optWinRecordIndex(int kind, int *isCareer)
{
    int career = 0, index = -1;
    if (kind >= 5 && kind <= 12)
        index = kind - 5;
    else if (kind >= 0 && kind <= 4)
        index = kind + 8;
    else if (kind >= 13 && kind <= 18) {
        index = kind - 13;
        career = 1;
    }
    if (isCareer)
        *isCareer = career;
    return index;
}

int optWinStored(int kind)
{
    const OptCompetitionWins *w = optCompetitionWins();
    if (!w || optWinRecordIndex(kind, nullptr) < 0)
        return 0;
    // The mask is indexed by kind, not by record index: kind 5 tests bit 5 although its record is
    // number 0. The range check above keeps the shift within 0-18.
    return (w->storedMask >> kind) & 1;
}

// Hands out the record whether or not a win is stored in it; callers that need a real win ask
// optWinStored first.
OptWinHead *optWinRecord(int kind)
{
    OptCompetitionWins *w = optCompetitionWins();
    int career;
    int i = optWinRecordIndex(kind, &career);
    if (!w || i < 0)
        return nullptr;
    static_assert(sizeof(OptWinHead) <= sizeof w->shortWins[0]);
    // Every record starts on a 4-byte boundary (the block is 4-aligned and
    // both record sizes are multiples of 4), so the head is used in place.
    static_assert(alignof(OptCompetitionWins) >= alignof(OptWinHead));
    static_assert(sizeof w->shortWins[0] % 4 == 0 && sizeof w->careerWins[0] % 4 == 0);
    uint8_t *rec = career ? w->careerWins[i] : w->shortWins[i];
    return reinterpret_cast<OptWinHead *>(rec);
}

OptWinPlayer *optWinPlayers(int kind)
{
    static_assert(OPT_WIN_PLAYERS_AT >= int(sizeof(OptWinHead)) && OPT_WIN_PLAYERS_AT % 4 == 0);
    // The 13 entries of 4 bytes start at 12 and end at 64, where the team-sheet byte follows, so
    // they stay below the career team at 800.
    static_assert(OPT_WIN_PLAYERS_AT + OPT_WIN_PLAYERS * sizeof(OptWinPlayer) + 1 <= OPT_WIN_CAREER_TEAM);
    OptWinHead *h = optWinRecord(kind);
    return h ? reinterpret_cast<OptWinPlayer *>(reinterpret_cast<uint8_t *>(h) + OPT_WIN_PLAYERS_AT) : nullptr;
}

uint8_t *optWinCareerTeam(int kind)
{
    OptCompetitionWins *w = optCompetitionWins();
    int career;
    int i = optWinRecordIndex(kind, &career);
    if (!w || i < 0 || !career)
        return nullptr;
    static_assert(OPT_WIN_CAREER_TEAM + OPT_WIN_CAREER_TEAM_SIZE == sizeof w->careerWins[0]);
    return w->careerWins[i] + OPT_WIN_CAREER_TEAM;
}

const char *optWinWinnerName(int kind, int nameKind)
{
    if (!optWinStored(kind))
        return nullptr;
    OptWinHead h;
    // No null check is needed: optWinStored has already proved that data is bound and the kind is
    // valid.
    std::memcpy(&h, optWinRecord(kind), sizeof h);
    return dbTeamName(h.teamIds[0], nameKind);
}

int optWinDate(int kind, int *year, int *month, int *day)
{
    if (!optWinStored(kind))
        return 0;
    OptWinHead h;
    std::memcpy(&h, optWinRecord(kind), sizeof h);
    // Each output pointer may be null, and none is written when no win is stored. A stored year
    // byte of 6 gives 2006.
    if (year)
        *year = 2000 + h.date[0];
    if (month)
        *month = h.date[1];
    if (day)
        *day = h.date[2];
    return 1;
}
