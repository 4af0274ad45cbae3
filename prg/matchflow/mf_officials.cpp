// The four match officials (see mf_officials.h).
#include "prg/matchflow/mf_officials.h"

#include <cstring>

#include "core/random.h"
#include "prg/data/gamedb.h"
#include "prg/match/present/look.h"

namespace {

enum : int32_t {
    OFFICIALS = DB_OFFICIAL_COUNT,
    MATCH_OFFICIALS = 4,
    GROUPS = 6,
    NO_COUNTRY = 0xffff,     // an official without a record is of no country
    KIND_HOME_NATION = 11,   // a nation's own competition: officials of that nation
    HEAD_BYTES = 20,
};

// Index groups: the first and last official of each.
const uint8_t s_groupRange[GROUPS][2] = {{0, 80}, {0, 67}, {68, 71}, {72, 73}, {74, 77}, {78, 80}};

// The explicit lists of the competition kinds.
const uint8_t s_kind0List[] = {68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 0,  1,  10, 11, 20,
                               21, 30, 31, 39, 40, 49, 50, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67};
// These all lie in 0-67, so the group filter that kind 1 also sets removes none of them.
const uint8_t s_kind1List[] = {0, 1, 10, 11, 20, 21, 30, 31, 39, 40, 49, 50, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67};
const uint8_t s_kind4List[] = {78, 79, 80, 70, 73};
const uint8_t s_shortList[] = {0, 10, 20, 30, 39, 49, 69, 72, 74, 78};
const uint8_t s_group1[] = {1};
const uint8_t s_groups23[] = {2, 3};
const uint8_t s_group4[] = {4};
const uint8_t s_groups12[] = {1, 2};

// The result points into the array and copies nothing, so the array must outlive every filter that
// uses it. That is why mflChooseOfficials() keeps its nation arrays at function level.
template <size_t N>
MflValueList listOf(const uint8_t (&a)[N])
{
    return {a, int32_t(N)};
}

bool listHas(const MflValueList &l, uint32_t value)
{
    for (int32_t i = 0; i < l.n; i++)
        if (l.v[i] == value)
            return true;
    return false;
}

bool inGroups(const MflValueList &l, int32_t index)
{
    // Both ends of a range count as inside. A group number of 6 or more is passed over, not used
    // as an index into the table.
    for (int32_t i = 0; i < l.n; i++)
        if (l.v[i] < GROUPS && index >= s_groupRange[l.v[i]][0] && index <= s_groupRange[l.v[i]][1])
            return true;
    return false;
}

uint32_t countryOf(int32_t index)
{
    const OfficialRecord *r = mflOfficialRecord(index);
    // 0xffff cannot equal a byte from a list, so an official without a record fails a filter that
    // keeps countries and passes one that drops them.
    return r ? r->country : uint32_t(NO_COUNTRY);
}

enum FilterKind { BY_COUNTRY, BY_GROUP, BY_INDEX };

// Keeps (or with drop, removes) the candidates the list names; the number
// left.
int32_t applyFilter(bool alive[OFFICIALS], const MflValueList &l, FilterKind kind, bool drop)
{
    int32_t left = 0;
    for (int32_t i = 0; i < OFFICIALS; i++) {
        // A candidate once out stays out, so successive filters narrow the set together.
        if (!alive[i])
            continue;
        bool named = kind == BY_COUNTRY ? listHas(l, countryOf(i))
                     : kind == BY_GROUP ? inGroups(l, i)
                                        : listHas(l, uint32_t(i));
        // When keeping, the named ones survive; when dropping, the others do.
        alive[i] = named != drop;
        left += alive[i];
    }
    return left;
}

// The groups and the list a competition kind keeps its officials to.
void kindLists(int32_t kind, MflOfficialFilter *f)
{
    switch (kind) {
    case 0: f->indices = listOf(s_kind0List); break;
    case 1: f->groups = listOf(s_group1); f->indices = listOf(s_kind1List); break;
    case 6: f->groups = listOf(s_group1); break;
    case 2: case 7: f->groups = listOf(s_groups23); break;
    case 3: case 8: f->groups = listOf(s_group4); break;
    case 4: case 9: f->indices = listOf(s_kind4List); break;
    case 10: f->groups = listOf(s_groups12); break;
    // Kinds 5 and 11 land here as well as unknown ones, and get neither group nor index list.
    default: break;
    }
}

// Kinds whose three further officials may be of the teams' nations.
bool assistantsAnyNation(int32_t kind) { return kind == 3 || kind == 4 || kind == 8 || kind == 9; }

}  // namespace

const OfficialRecord *mflOfficialRecord(int32_t index) { return dbOfficialRecord(index); }

uint8_t mflOfficialCandidates(const MflOfficialFilter &f)
{
    bool alive[OFFICIALS];
    for (bool &a : alive)
        a = true;
    // Since a step can only narrow the set, the order does not change who is left at the end.
    const struct {
        const MflValueList &list;
        FilterKind kind;
        bool drop;
    } steps[] = {
        {f.countries, BY_COUNTRY, false}, {f.groups, BY_GROUP, false},      {f.indices, BY_INDEX, false},
        {f.notCountries, BY_COUNTRY, true}, {f.notGroups, BY_GROUP, true}, {f.notIndices, BY_INDEX, true},
    };
    int32_t left = OFFICIALS;
    for (const auto &s : steps) {
        if (s.list.n <= 0)
            continue;
        left = applyFilter(alive, s.list, s.kind, s.drop);
        if (left == 0)
            return 0;
    }
    // The number is a position among the survivors, not an official's index. With 3, 8 and 12 left
    // and a draw of 1, the loop below passes 3 and returns 8; removed officials do not count down
    // pick.
    int32_t pick = sysRandomBelow(uint16_t(left));
    for (int32_t i = 0; i < OFFICIALS; i++)
        if (alive[i] && pick-- == 0)
            return uint8_t(i);
    return 0;
}

void mflChooseOfficials(int32_t firstTeam, int32_t secondTeam, int32_t kind, int32_t shortList, int32_t keepFirst,
                        uint8_t *referee, uint8_t *second, uint8_t *third, uint8_t *fourth)
{
    MflOfficialFilter f = {};
    kindLists(kind, &f);
    const uint8_t teamNations[2] = {uint8_t(dbTeamCountry(firstTeam)), uint8_t(dbTeamCountry(secondTeam))};
    uint8_t homeNation[1];
    if (kind == KIND_HOME_NATION) {
        // The first team's own nation when it is one of them, else any.
        const MflValueList homes = listOf(DB_OFFICIAL_HOME_NATIONS);
        homeNation[0] = listHas(homes, teamNations[0]) ? teamNations[0]
                                                       : DB_OFFICIAL_HOME_NATIONS[sysRandomBelow(uint16_t(homes.n))];
        f.countries = listOf(homeNation);
    } else if (kind >= 0 && kind < KIND_HOME_NATION) {
        // For kinds 0 to 10 both teams' nations are shut out. A kind outside 0-11 gets no nation
        // filter at all.
        f.notCountries = listOf(teamNations);
    }

    uint8_t chosen[MATCH_OFFICIALS] = {};
    if (keepFirst) {
        // A null referee gives 81, just past the table, which the next test turns into a random
        // official.
        chosen[0] = referee ? *referee : uint8_t(OFFICIALS);
        if (chosen[0] >= OFFICIALS)
            chosen[0] = uint8_t(sysRandomBelow(OFFICIALS));
    } else {
        // Works on a copy, so the short list affects the referee and not the three draws after
        // him.
        MflOfficialFilter first = f;
        // Replaces the kind's own index list, but its groups still apply: kind 3 keeps 74-77,
        // which leaves 74 alone from the short list.
        if (shortList)
            first.indices = listOf(s_shortList);
        chosen[0] = mflOfficialCandidates(first);
    }
    // Cleared only after the referee's draw, so a referee drawn for these kinds still avoids the
    // teams' nations.
    if (assistantsAnyNation(kind))
        f.notCountries = {};
    for (int32_t k = 1; k < MATCH_OFFICIALS; k++) {
        // The list is the filled front part of chosen and grows by one each time. For kind 3 with
        // referee 75, the second comes from 74, 76 and 77, the third from the two left, and the
        // fourth is the last one.
        f.notIndices = {chosen, k};
        chosen[k] = mflOfficialCandidates(f);
    }
    uint8_t *out[MATCH_OFFICIALS] = {referee, second, third, fourth};
    // A null pointer drops that result, though its draw has been made all the same.
    for (int32_t k = 0; k < MATCH_OFFICIALS; k++)
        if (out[k])
            *out[k] = chosen[k];
}

void mflOfficialLooksApply(uint8_t referee, uint8_t second, uint8_t third, uint8_t fourth, uint8_t lookByte)
{
    const uint8_t which[MATCH_OFFICIALS] = {referee, second, third, fourth};
    for (int32_t i = 0; i < MATCH_OFFICIALS; i++) {
        const OfficialRecord *r = mflOfficialRecord(which[i]);
        // No record means this look record keeps what it holds, file index included.
        if (!r)
            continue;
        std::memcpy(mtLookRecordHead(i), r, HEAD_BYTES);
        uint8_t *look = mtLookRecordGet(i);
        std::memcpy(look, r->appearance, sizeof r->appearance);
        // Has to follow the copy of the appearance: the table stores this byte raised by a fixed
        // amount, which is taken off in the match's copy.
        look[DB_OFFICIAL_FACE_BYTE] = uint8_t(look[DB_OFFICIAL_FACE_BYTE] - DB_OFFICIAL_FACE_RAISE);
        std::memcpy(mtLookRecordPart2(i), r->part2, sizeof r->part2);
        *mtLookRecordFileIndex(i) = lookByte;
    }
}
