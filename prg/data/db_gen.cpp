// The database generator.  Names are built from syllables of our own; a
// short deny-list keeps real country names from coming out by chance.
#include "prg/data/db_gen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "prg/data/db_gen_local.h"
#include "prg/data/db_logic.h"
#include "prg/data/gamedb.h"
#include "prg/data/db_player.h"

namespace {

using Rng = DbGenRng;

const char *const s_onsets[] = {"b", "br", "d", "dr", "f", "g", "gl", "h", "k", "kr", "l", "m", "n",
                                "p", "pr", "r", "s", "st", "t", "tr", "v", "z", "th", "sk", "qu"};
const char *const s_vowels[] = {"a", "e", "i", "o", "u", "ae", "ei", "ou", "y", "ai"};
const char *const s_codas[] = {"", "", "n", "r", "l", "s", "th", "nd", "rk", "m", "x", "v"};
const char *const s_nationEnds[] = {"ia", "ora", "esta", "avia", "undi", "mark", "ovan", "eria", "ador"};
const char *const s_townEnds[] = {"moor", "ford", "wick", "holm", "stad", "burg", "vale", "mouth", "dal", "ton"};
const char *const s_clubWords[] = {"Rovers", "Athletic", "Wanderers", "Town", "Albion", "Harriers",
                                   "Sporting", "Olympic", "Rangers", "Vale", "Foxes", "Comets"};
const char *const s_stadiumWords[] = {"Park", "Arena", "Ground", "Field", "Bowl", "Stadium"};

// Real country names the syllables could spell; never used.
const char *const s_deny[] = {"Sudania", "Serbia", "Syria", "Russia", "Prussia", "Latvia", "Nigeria",
                              "Algeria", "Liberia", "Zambia", "Gambia", "Namibia", "Bolivia", "Slovenia",
                              "Croatia", "Estonia", "Romania", "Albania", "Armenia", "Tunisia", "Denmark",
                              "Ecuador", "Salvador", "Kenya", "Moravia", "Batavia", "Livonia"};

template <size_t N>
const char *pick(Rng &r, const char *const (&a)[N])
{
    return a[r.below(int(N))];
}

std::string capital(std::string s)
{
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z')
        s[0] = char(s[0] - 32);
    return s;
}

std::string upper(std::string s)
{
    for (char &c : s)
        if (c >= 'a' && c <= 'z')
            c = char(c - 32);
    return s;
}

std::string syllables(Rng &r, int n)
{
    std::string s;
    for (int i = 0; i < n; i++) {
        s += pick(r, s_onsets);
        s += pick(r, s_vowels);
        if (i == n - 1 || r.chance(30))
            s += pick(r, s_codas);
    }
    return s;
}

bool denied(const std::string &name)
{
    for (const char *d : s_deny)
        if (name == d)
            return true;
    return false;
}

// A name not yet used and not on the deny-list.
std::string uniqueName(Rng &r, std::set<std::string> &used, int maxLen, std::string (*make)(Rng &))
{
    for (;;) {
        std::string n = make(r);
        if (int(n.size()) <= maxLen && !denied(n) && used.insert(n).second)
            return n;
    }
}

// The operands of a string "+" may be evaluated in either order, so each
// draw has a statement of its own: the ending first, then the syllables'
// count, then the syllables (the order the data was first made in).
template <size_t N>
std::string makeEnded(Rng &r, const char *const (&ends)[N])
{
    const char *end = pick(r, ends);
    int count = 1 + r.below(2);
    return capital(syllables(r, count) + end);
}

std::string makeNation(Rng &r) { return makeEnded(r, s_nationEnds); }
std::string makeTown(Rng &r) { return makeEnded(r, s_townEnds); }
std::string makeGiven(Rng &r) { return capital(syllables(r, 1 + r.below(2))); }
std::string makeFamily(Rng &r) { return capital(syllables(r, 2 + r.below(2))); }

// Three upper-case letters from the name, made unique.
std::string makeCode(const std::string &name, std::set<std::string> &used)
{
    std::string letters;
    for (char c : upper(name))
        if (c >= 'A' && c <= 'Z')
            letters += c;
    while (letters.size() < 3)
        letters += 'X';
    for (size_t a = 1; a < letters.size(); a++)
        for (size_t b = a + 1; b < letters.size(); b++) {
            std::string code = {letters[0], letters[a], letters[b]};
            if (used.insert(code).second)
                return code;
        }
    for (int i = 0;; i++) {
        std::string code = {letters[0], char('A' + i / 26 % 26), char('A' + i % 26)};
        if (used.insert(code).second)
            return code;
    }
}

// ---------------------------------------------------------------------------
// Players
// ---------------------------------------------------------------------------

enum Role { ROLE_GK, ROLE_DEF, ROLE_MID, ROLE_FWD };

// Ability k modifiers by role (applied around the team rating).
int roleBias(Role role, int k)
{
    bool keeperField = k == 1 || k == 6 || k == 25;
    switch (role) {
    case ROLE_GK:
        if (keeperField || k == 20 || k == 22)
            return 10;
        return (k == 4 || k == 8 || k == 9) ? -15 : -8;
    case ROLE_DEF:
        if (keeperField)
            return -20;
        if (k == 22 || k == 26 || k == 20 || k == 2)
            return 8;
        return (k == 8 || k == 9) ? -5 : 0;
    case ROLE_MID:
        if (keeperField)
            return -20;
        return (k == 21 || k == 8 || k == 19) ? 8 : 0;
    case ROLE_FWD:
        if (keeperField)
            return -20;
        if (k == 4 || k == 9 || k == 20 || k == 5)
            return 8;
        return (k == 22 || k == 26) ? -8 : 0;
    }
    return 0;
}

int clampi(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

int classFor(Rng &r, Role role)
{
    static const uint8_t def[] = {2, 3, 3, 3, 4, 4, 4};
    static const uint8_t mid[] = {5, 5, 6, 6, 7, 8, 8};
    switch (role) {
    case ROLE_GK:  return 0;
    case ROLE_DEF: return def[r.below(7)];
    case ROLE_MID: return mid[r.below(7)];
    default:       return r.chance(70) ? 9 : 10;
    }
}

struct NameSet {
    std::set<std::string> used;
};

// The rare talents a squad may hold beside its rated abilities, drawn from
// their own generator (`talent`) so that every other value of the database
// stays as the main stream makes it.
//
// Acrobats: a few players per league jump for the ball in the air (the
// acrobatics of 85 or more that the jumping side volley asks); per mille by
// role, forwards most, keepers never.
int acrobatPerMille(Role role)
{
    switch (role) {
    case ROLE_FWD: return 45;
    case ROLE_MID: return 20;
    case ROLE_DEF: return 5;
    default:       return 0;
    }
}

// The foot field: 1 left-footed, 2 two-footed, 0 right-footed.  A handful
// of a squad use both feet alike; left-footers stay left-footed.
enum { FOOT_LEFT_PCT = 22, FOOT_BOTH_PCT = 12 };

// The two raw ball skills (feint and juggling) by role: forwards most,
// keepers least; drawn from their own generator (`skill`) as the talents
// are, so the rest of the database keeps the values the main stream gives.
int ballSkillBias(Role role)
{
    switch (role) {
    case ROLE_FWD: return 5;
    case ROLE_DEF: return -5;
    case ROLE_GK:  return -15;
    default:       return 0;
    }
}

PlayerRecord makePlayer(Rng &r, Rng &talent, Rng &skill, Role role, int cls, int rating, int nation, int number,
                        NameSet &names)
{
    PlayerRecord p = {};
    PlayerAttrBlock &b = p.attr;
    if (cls < 0)
        cls = classFor(r, role);
    dbFieldSet(&b, DB_F_POSITION, uint32_t(cls));
    dbPlayerCanPlayClassSet(&b, cls, 1);
    if (cls != 0) {
        // One or two neighbours in the same line (never class 1).
        int lo = cls <= 4 ? 2 : cls <= 8 ? 5 : 9, hi = cls <= 4 ? 4 : cls <= 8 ? 8 : 10;
        int extra = 1 + r.below(2);
        for (int i = 0; i < extra; i++)
            dbPlayerCanPlayClassSet(&b, lo + r.below(hi - lo + 1), 1);
    }
    for (int k = 0; k < 30; k++) {
        if (dbAbilityIsNarrow(k))
            dbAbilitySet(&b, k, r.range(2, 6));
        else
            dbAbilitySet(&b, k, clampi(rating + roleBias(role, k) + r.noise(6), 30, 95));
    }
    int keeperBias = role == ROLE_GK ? 10 : -20;
    int acrobatics = clampi(rating + (role == ROLE_FWD ? 5 : 0) + r.noise(6), 30, 95);
    if (talent.below(1000) < acrobatPerMille(role))
        acrobatics = std::max(acrobatics, talent.range(85, 95));
    dbFieldSet(&b, DB_F_ACROBATICS, uint32_t(acrobatics));
    dbFieldSet(&b, DB_F_BODY_CHARGE, uint32_t(clampi(rating + (role == ROLE_DEF ? 5 : 0) + r.noise(6), 30, 95)));
    dbFieldSet(&b, DB_F_CATCHING, uint32_t(clampi(rating + keeperBias + r.noise(6), 30, 95)));
    dbFieldSet(&b, DB_F_FEINT, uint32_t(clampi(rating + ballSkillBias(role) + skill.noise(6), 30, 95)));
    dbFieldSet(&b, DB_F_JUGGLING, uint32_t(clampi(rating + ballSkillBias(role) + skill.noise(6), 30, 95)));
    for (int s = 0; s < 23; s++) {
        bool keeperSkill = s == 21 || s == 22;
        int pct = keeperSkill ? (role == ROLE_GK ? 30 : 0) : 10;
        if (r.chance(pct))
            dbFieldSet(&b, g_dbSkillBits[s], 1);
    }
    dbFieldSet(&b, DB_F_AGE, uint32_t(r.range(18, 35) - 15));
    int foot = r.below(100);
    foot = foot < FOOT_LEFT_PCT ? 1 : foot < FOOT_LEFT_PCT + FOOT_BOTH_PCT ? 2 : 0;
    dbFieldSet(&b, DB_F_FOOT, uint32_t(foot));
    if (foot == 2) {
        // Both feet alike: the other foot as sure (ability 28) and as
        // often used (ability 29) as the match can read them.
        dbAbilitySet(&b, 28, 7);
        dbAbilitySet(&b, 29, 7);
    }
    dbFieldSet(&b, DB_F_GRADE, uint32_t(r.range(0, 2)));
    dbFieldSet(&b, DB_F_STYLE1, uint32_t(r.range(0, 7)));
    dbFieldSet(&b, DB_F_STYLE2, uint32_t(r.range(0, 2)));
    if (r.chance(20)) {
        dbFieldSet(&b, DB_F_CELEB1, uint32_t(r.range(1, 10)));
        dbFieldSet(&b, DB_F_CELEB2, uint32_t(r.range(1, 10)));
    }
    dbFieldSet(&b, DB_F_NATIONALITY, uint32_t(nation));
    dbFieldSet(&b, DB_F_SHIRT_NO, uint32_t(number));
    int h = role == ROLE_GK ? r.range(185, 198) : r.range(168, 198);
    dbFieldSet(&b, DB_F_HEIGHT, uint32_t(h - 148));
    int wLo = h * 45 / 100 - 10, wHi = h * 55 / 100 - 8;
    dbFieldSet(&b, DB_F_WEIGHT, uint32_t(r.range(wLo, wHi)));
    dbFieldSet(&b, DB_F_HEAD_KIND, uint32_t(r.range(0, 3)));
    dbFieldSet(&b, DB_F_HAIR, uint32_t(r.range(0, 15)));
    dbFieldSet(&b, DB_F_HAIR_COLOUR, uint32_t(r.range(0, 7)));
    dbFieldSet(&b, DB_F_FACE, uint32_t(r.range(0, 20)));

    // "Given Family", at most 15 characters; the shirt shows the family name.
    std::string given, family;
    for (;;) {
        given = makeGiven(r);
        family = makeFamily(r);
        std::string full = given + " " + family;
        if (full.size() <= 15 && names.used.insert(full).second)
            break;
    }
    dbUtf8ToUtf16((given + " " + family).c_str(), p.name, 16);
    std::snprintf(p.shirtName, sizeof p.shirtName, "%s", upper(family).c_str());
    return p;
}

// ---------------------------------------------------------------------------
// Formations
// ---------------------------------------------------------------------------

struct Template {
    uint8_t code[10], x[10], z[10];
};

const Template s_templates[5] = {
    // four-four-two
    {{8, 2, 3, 9, 15, 11, 13, 19, 28, 30},
     {10, 8, 8, 10, 24, 22, 22, 24, 40, 40},
     {16, 40, 64, 88, 14, 40, 64, 90, 38, 66}},
    // four-three-three
    {{8, 2, 3, 9, 10, 12, 14, 32, 29, 33},
     {10, 8, 8, 10, 20, 24, 20, 38, 42, 38},
     {16, 40, 64, 88, 30, 52, 74, 16, 52, 88}},
    // three-five-two
    {{1, 2, 3, 15, 11, 12, 13, 19, 28, 30},
     {8, 7, 8, 22, 20, 24, 20, 22, 40, 40},
     {28, 52, 76, 12, 36, 52, 68, 92, 40, 64}},
    // four-two-three-one
    {{8, 2, 3, 9, 11, 13, 22, 24, 26, 29},
     {10, 8, 8, 10, 18, 18, 30, 32, 30, 43},
     {16, 40, 64, 88, 40, 64, 20, 52, 84, 52}},
    // the neutral plan's formation, for teams that have no stored plan
    {{1, 7, 8, 9, 12, 20, 21, 24, 27, 31},
     {9, 9, 11, 11, 18, 26, 26, 34, 43, 43},
     {41, 63, 19, 85, 52, 29, 75, 52, 38, 66}},
};
enum { TEMPLATE_NEUTRAL = 4 };

FormationRecord makeFormation(Rng &r, int tmpl)
{
    const Template &t = s_templates[tmpl < 0 || tmpl > TEMPLATE_NEUTRAL ? 0 : tmpl];
    FormationRecord f = {};
    for (int i = 0; i < 10; i++) {
        f.posCode[i] = t.code[i];
        f.posX[i] = uint8_t(clampi(t.x[i] + r.range(-1, 1), 0, 48));
        f.posZ[i] = uint8_t(clampi(t.z[i] + r.range(-2, 2), 0, 104));
    }
    for (int i = 0; i < 11; i++) {
        f.instrA[i] = uint8_t(r.chance(30) ? r.range(1, 8) : 0);
        f.instrB[i] = uint8_t(r.chance(10) ? r.range(1, 8) : 0);
        f.posFlag[i] = 1;
    }
    return f;
}

// ---------------------------------------------------------------------------
// The image
// ---------------------------------------------------------------------------

struct TextPool {
    std::string                     bytes = std::string(1, '\0');
    std::map<std::string, uint32_t> seen;
    uint32_t add(const std::string &s)
    {
        if (s.empty())
            return 0;
        auto it = seen.find(s);
        if (it != seen.end())
            return it->second;
        uint32_t off = uint32_t(bytes.size());
        bytes += s;
        bytes += '\0';
        seen[s] = off;
        return off;
    }
};

struct Team {
    std::string name, code, shortName;
    TeamInfoRow info = {};
    uint16_t    squad[32] = {};
    uint8_t     numbers[32];
    int         formation = 0;
};

struct Gen {
    Rng                        r, talent, skill;
    NameSet                    names;
    Team                       teams[DB_TEAM_COUNT];
    std::vector<PlayerRecord>  club, other;   // ids 1.. and 5001..
    Gen(uint32_t seed) : r(seed), talent(seed ^ 0xa5c3e2d1u), skill(seed ^ 0x3c6ef372u) {}

    PlayerRecord *player(int id)
    {
        if (id >= 1 && id <= int(club.size()))
            return &club[size_t(id - 1)];
        if (id >= DB_OTHER_PLAYER_BASE && id < DB_OTHER_PLAYER_BASE + int(other.size()))
            return &other[size_t(id - DB_OTHER_PLAYER_BASE)];
        return nullptr;
    }
};

int squadSizeOf(int t)
{
    if ((t >= 64 && t <= 201) || t == 210 || (t >= 283 && t <= 290))
        return 32;
    return t == 212 ? 0 : 23;
}

// Slots 0-10 are the starting eleven of the team's formation: each player
// is registered in the class of his position.  Returns the forced class
// (-1 for the rest of the squad) and sets the role.
int slotClass(const Gen &g, int team, int s, int size, Role *role)
{
    if (s == 0) {
        *role = ROLE_GK;
        return 0;
    }
    if (s < 11) {
        int code = s_templates[g.teams[team].formation].code[s - 1];
        int line = dbPositionLine(code);
        *role = line == 1 ? ROLE_DEF : line == 2 ? ROLE_MID : ROLE_FWD;
        return dbPositionClass(code);
    }
    // The rest of the squad: keepers, then defenders, midfielders, forwards.
    int gk = size == 32 ? 3 : 2, def = size == 32 ? 7 : 4, mid = size == 32 ? 7 : 4;
    int i = s - 11;
    *role = i < gk ? ROLE_GK : i < gk + def ? ROLE_DEF : i < gk + def + mid ? ROLE_MID : ROLE_FWD;
    return -1;
}


void makeNames(Gen &g)
{
    std::set<std::string> used, codes;
    for (int t = 0; t < DB_TEAM_COUNT; t++) {
        Team &tm = g.teams[t];
        if (t < DB_NATION_COUNT) {
            tm.name = uniqueName(g.r, used, 14, makeNation);
            tm.shortName = tm.name;
        } else if (t <= DB_EDIT_TEAM_LAST) {
            std::string town = uniqueName(g.r, used, 12, makeTown);
            tm.name = town + " " + pick(g.r, s_clubWords);
            tm.shortName = town;
        } else if (t < DB_USER_TEAM_A) {
            std::string town = uniqueName(g.r, used, 12, makeTown);
            tm.name = town + " XI";
            tm.shortName = town;
        } else {
            continue;   // user teams copy their source below
        }
        tm.code = makeCode(tm.name, codes);
    }
    for (int u = 0; u < 2; u++) {
        Team &tm = g.teams[DB_USER_TEAM_A + u];
        const Team &src = g.teams[DB_EDIT_TEAM_FIRST + u];
        tm.name = src.name;
        tm.code = src.code;
        tm.shortName = src.shortName;
    }
}

void makeTeamInfo(Gen &g)
{
    for (int t = 0; t < DB_TEAM_COUNT; t++) {
        TeamInfoRow &i = g.teams[t].info;
        i.squadSize = uint8_t(squadSizeOf(t));
        i.stadium = uint8_t(t % DB_STADIUM_COUNT);
        i.league = 255;
        if (t < DB_NATION_COUNT) {
            i.country = uint8_t(t);
            i.rating = uint8_t(g.r.range(40, 85));
        } else if (t <= DB_EDIT_TEAM_LAST) {
            i.league = uint8_t((t - DB_EDIT_TEAM_FIRST) * 4 / DB_EDIT_TEAM_COUNT);
            i.country = i.league;   // the leagues play in nations 0-3
            int top = 85 - 5 * i.league;
            i.rating = uint8_t(g.r.range(top - 25, top));
        } else {
            i.country = uint8_t(t * 7 % DB_NATION_COUNT);
            i.rating = uint8_t(g.r.range(45, 75));
        }
        int c1 = g.r.below(16), c2 = (c1 + 1 + g.r.below(15)) % 16;
        i.colours = uint8_t(c2 << 4 | c1);
        bool own = t <= 63 || (t >= 202 && t <= 215) || (t >= 221 && t <= 281);
        i.emblemId = uint16_t(own ? t : (t >= 216 && t <= 220) ? t + 272 : t <= 201 ? t : DB_EMBLEM_UNKNOWN);
        i.venueCode = uint16_t(i.stadium);
        i.standCode = (1u << 24) | uint32_t(t);
        g.teams[t].formation = g.r.below(4);
    }
    // Teams that play the default formation record get its template, and
    // so do the two clubs the user teams start from.
    for (int t : {209, 210, 64, 65})
        g.teams[t].formation = 0;
    // Teams without a stored plan are set up with the neutral plan.
    for (int t = 204; t < DB_USER_TEAM_A; t++)
        if (t != 209 && t != 210)
            g.teams[t].formation = TEMPLATE_NEUTRAL;
    for (int u = 0; u < 2; u++)
        g.teams[DB_USER_TEAM_A + u].info = g.teams[DB_EDIT_TEAM_FIRST + u].info;
}

// Club players first (ids 1-4416), nationality spread evenly over the 64
// nations role by role so every nation can pick a full squad.
void makeClubPlayers(Gen &g)
{
    int roleCount[4] = {};
    for (int t = DB_EDIT_TEAM_FIRST; t <= DB_EDIT_TEAM_LAST; t++) {
        Team &tm = g.teams[t];
        for (int s = 0; s < 32; s++) {
            Role role;
            int cls = slotClass(g, t, s, 32, &role);
            int nation = (roleCount[role]++ * 29 + role * 11) % DB_NATION_COUNT;
            g.club.push_back(makePlayer(g.r, g.talent, g.skill, role, cls, tm.info.rating, nation, s + 1, g.names));
            tm.squad[s] = uint16_t(g.club.size());
            tm.numbers[s] = uint8_t(s);
        }
    }
}

int meanOf(Gen &g, int id);

// The team-plan screens hold eleven more ratings for the club players
// 1220-1242 (their extra records): those players are nationals of nation
// 53 and make its whole squad, so the ratings can be seen there.
enum { EXTRA_NATION = 53, EXTRA_FIRST = 1220, EXTRA_LAST = 1242 };

// A nation's squad from its pool, best first: for each position of its
// formation the best who can play there, then two more keepers and the
// best of the rest.  Returns the starters who do not fit their position.
int nationSquadFill(Gen &g, int n, const std::vector<int> &pool)
{
    Team &tm = g.teams[n];
    std::set<int> used;
    auto take = [&](auto fits) {
        for (int id : pool)
            if (!used.count(id) && fits(g.club[size_t(id - 1)].attr)) {
                used.insert(id);
                return id;
            }
        return 0;
    };
    int misfits = 0;
    for (int s = 0; s < 23; s++) {
        Role role;
        int cls = slotClass(g, n, s, 23, &role);
        int id = 0;
        if (cls >= 0) {
            id = take([&](const PlayerAttrBlock &b) { return dbPlayerCanPlayClass(&b, cls) != 0; });
            if (!id)
                id = take([&](const PlayerAttrBlock &b) { return dbPlayerClass(&b) != 0; });
        } else if (role == ROLE_GK) {
            id = take([&](const PlayerAttrBlock &b) { return dbPlayerClass(&b) == 0; });
        } else {
            id = take([&](const PlayerAttrBlock &b) { return dbPlayerClass(&b) != 0; });
        }
        if (s >= 1 && s < 11 &&
            (!id || dbPositionFit(&g.club[size_t(id - 1)].attr, s_templates[tm.formation].code[s - 1]) <= 0))
            misfits++;
        tm.squad[s] = uint16_t(id);
        tm.numbers[s] = uint8_t(s);
    }
    return misfits;
}

void makeNationSquads(Gen &g)
{
    for (int id = EXTRA_FIRST; id <= EXTRA_LAST && id <= int(g.club.size()); id++)
        dbFieldSet(&g.club[size_t(id - 1)].attr, DB_F_NATIONALITY, EXTRA_NATION);
    for (int n = 0; n < DB_NATION_COUNT; n++) {
        std::vector<int> pool;
        for (int id = 1; id <= int(g.club.size()); id++) {
            bool extra = id >= EXTRA_FIRST && id <= EXTRA_LAST;
            if (n == EXTRA_NATION ? extra
                                  : int(dbFieldGet(&g.club[size_t(id - 1)].attr, DB_F_NATIONALITY)) == n)
                pool.push_back(id);
        }
        std::stable_sort(pool.begin(), pool.end(), [&](int a, int b) { return meanOf(g, a) > meanOf(g, b); });
        if (nationSquadFill(g, n, pool) == 0 || n != EXTRA_NATION)
            continue;
        // The fixed squad plays the first formation all its starters fit.
        for (int f = 0; f < TEMPLATE_NEUTRAL; f++) {
            g.teams[n].formation = f;
            if (nationSquadFill(g, n, pool) == 0)
                break;
        }
    }
}

void makeOtherPlayers(Gen &g)
{
    for (int t = 202; t < DB_USER_TEAM_A; t++) {
        Team &tm = g.teams[t];
        int size = squadSizeOf(t);
        for (int s = 0; s < size; s++) {
            Role role;
            int cls = slotClass(g, t, s, size, &role);
            g.other.push_back(
                makePlayer(g.r, g.talent, g.skill, role, cls, tm.info.rating, tm.info.country, s + 1, g.names));
            tm.squad[s] = uint16_t(DB_OTHER_PLAYER_BASE + g.other.size() - 1);
            tm.numbers[s] = uint8_t(s);
        }
    }
    for (int u = 0; u < 2; u++) {
        Team &tm = g.teams[DB_USER_TEAM_A + u];
        const Team &src = g.teams[DB_EDIT_TEAM_FIRST + u];
        std::memcpy(tm.squad, src.squad, sizeof tm.squad);
        std::memcpy(tm.numbers, src.numbers, sizeof tm.numbers);
    }
}

// Spoken names: every distinct family name gets a call-name id, in player
// order, club players first, while ids last; players past the last id keep
// 0 and are spoken by their shirt number.  No generator is drawn from, so
// every other value stays as it was.
void assignCallNames(Gen &g)
{
    std::map<std::string, uint16_t> ids;
    uint16_t next = DB_CALL_NAME_FIRST;
    for (std::vector<PlayerRecord> *list : {&g.club, &g.other}) {
        for (PlayerRecord &p : *list) {
            auto [it, added] = ids.emplace(p.shirtName, next);
            if (added && next > DB_CALL_NAME_LAST) {
                it->second = 0;
            } else if (added) {
                next++;
            }
            p.callNameId = it->second;
        }
    }
}

int meanOf(Gen &g, int id)
{
    PlayerRecord *p = g.player(id);
    if (!p)
        return 0;
    int sum = 0;
    for (int k = 0; k < 30; k++)
        if (!dbAbilityIsNarrow(k))
            sum += dbAbilityGet(&p->attr, k);
    return sum / 26;
}

// The starter (slots 1-10, or 0-10 with the keeper) best at `value`.
template <typename F>
int bestSlot(Gen &g, const Team &tm, bool withKeeper, F value)
{
    int best = -1, slot = 0;
    for (int s = withKeeper ? 0 : 1; s < 11; s++) {
        PlayerRecord *p = g.player(tm.squad[s]);
        if (!p)
            continue;
        int v = value(p->attr);
        if (v > best) {
            best = v;
            slot = s;
        }
    }
    return slot;
}

// The key-player kinds named beside the shooter (kind 7), as the computer
// reads them: 0 the quick playmaker, 1 the long passer and crosser, 2 the
// trickster, 3 the runner with the ball, 4 the forward who turns with it,
// 6 the target man in the box, 8 the keeper who plays it out, 11 the
// favoured receiver, 12 the receiver up front, 13 the winger, 18 the wide
// man who cuts in to shoot.
// The order keeps the kinds only a forward fits (4, 6, 12) out of the same
// team's pair.
const int s_keyKinds[] = {0, 4, 1, 6, 2, 12, 3, 8, 11, 13, 18};
const int KEY_KIND_COUNT = int(sizeof s_keyKinds / sizeof s_keyKinds[0]);

bool forwardKind(int kind) { return kind == 4 || kind == 6 || kind == 12; }

// How well a player fits key-player kind `kind`: -1 when his position rules
// him out.  The abilities are those the kind's play leans on.
int keyFit(const PlayerAttrBlock &b, int kind)
{
    int cls = dbPlayerClass(&b);
    bool keeper = cls == 0, mid = cls >= 5 && cls <= 8, fwd = cls >= 9, attacker = mid || fwd;
    auto a = [&](int k) { return dbAbilityGet(&b, k); };
    switch (kind) {
    case 0:  return mid ? a(10) + a(4) : -1;          // passing and pace
    case 1:  return keeper ? -1 : a(12) + a(21);      // long ball and kick
    case 2:  return attacker ? a(8) : -1;             // on the ball
    case 3:  return attacker ? a(4) + a(8) : -1;      // pace with the ball
    case 4:  return fwd ? a(8) + a(20) : -1;
    case 6:  return fwd ? a(20) : -1;                 // in the air
    case 7:  return attacker ? a(22) + a(15) : -1;    // shot power and aim
    case 8:  return keeper ? a(21) : -1;
    case 11: return attacker ? a(10) + a(8) : -1;
    case 12: return fwd ? a(4) + a(15) : -1;
    case 13: return attacker ? a(12) + a(4) : -1;
    case 18: return attacker ? a(22) + a(8) : -1;
    default: return -1;
    }
}

// The starter who fits `kind` best and is not among the `taken` ones; the
// best outfield starter by his mean ability when nobody's position fits.
int keyPlayerFor(Gen &g, const Team &tm, int kind, const int *taken, int takenCount)
{
    int best = 0, bestFit = -1, spare = 0, spareFit = -1;
    for (int s = 0; s < 11; s++) {
        int id = tm.squad[s];
        PlayerRecord *p = g.player(id);
        if (!id || !p || std::find(taken, taken + takenCount, id) != taken + takenCount)
            continue;
        int fit = keyFit(p->attr, kind);
        if (fit > bestFit) {
            bestFit = fit;
            best = id;
        }
        int any = s == 0 ? -1 : meanOf(g, id);
        if (any > spareFit) {
            spareFit = any;
            spare = id;
        }
    }
    return best ? best : spare;
}

void makeRows(Gen &g, TeamLevelRow *level, TacticRow *tactic, TeamStyleRow *style)
{
    for (int t = 0; t < DB_TEAM_COUNT; t++) {
        const Team &tm = g.teams[t];
        TeamLevelRow &l = level[t];
        auto kick = [](const PlayerAttrBlock &b) { return dbAbilityGet(&b, 21); };
        auto head = [](const PlayerAttrBlock &b) { return dbAbilityGet(&b, 20); };
        auto pen = [](const PlayerAttrBlock &b) { return dbAbilityGet(&b, 21) + dbAbilityGet(&b, 2); };
        int k = bestSlot(g, tm, false, kick);
        l.b[0] = uint8_t(k);
        l.b[1] = uint8_t(k);
        l.b[2] = uint8_t(bestSlot(g, tm, false, head));
        l.b[3] = uint8_t(k);
        l.b[4] = uint8_t(bestSlot(g, tm, false, pen));
        l.b[5] = uint8_t(bestSlot(g, tm, true, [&](const PlayerAttrBlock &b) {
            return (dbAbilityGet(&b, 0) + dbAbilityGet(&b, 22) + dbAbilityGet(&b, 21)) / 3;
        }));
        if (tm.squad[0] == 0)
            l = TeamLevelRow{{8, 8, 8, 8, 5, 5}};

        TacticRow &tr = tactic[t];
        // The tactic values are percentages: the computer's attack modes and
        // plan choice draw them against 100 (or 150), shift the attack
        // tendency by 30 and ask "above 20" of the direct-play value.
        for (int i = 0; i < 10; i++)
            tr.b[i] = uint8_t(clampi(50 + g.r.noise(12), 10, 90));
        // The run and stay settings: the chance in percent of a forward run
        // in the middle third, and the value the computer manager weighs it
        // against (their sum must stay within 1-255).  One draw each, so the
        // rest of the generated data stays as it was.
        for (int i = 10; i < 12; i++)
            tr.b[i] = uint8_t(g.r.range(30, 70));
        for (int i = 0; i < 4; i++)
            tr.b[12 + i] = uint8_t((i * 3 + g.r.below(3)) % 13);
        // Key players: the team's best shooter (kind 7) with the largest
        // share, then two more kinds that rotate over the teams so that every
        // kind the computer reads is named somewhere.
        int kinds[3] = {7, s_keyKinds[(2 * t) % KEY_KIND_COUNT], s_keyKinds[(2 * t + 1) % KEY_KIND_COUNT]};
        static const uint8_t share[3] = {40, 30, 20};
        // A kind only a forward fits chooses first: the shooter may well be
        // the team's one forward.
        int key[3] = {0, 0, 0}, taken[3] = {0, 0, 0}, n = 0;
        for (int pass = 0; pass < 2; pass++)
            for (int j = 0; j < 3; j++)
                if (forwardKind(kinds[j]) == (pass == 0)) {
                    key[j] = keyPlayerFor(g, tm, kinds[j], taken, n);
                    taken[n++] = key[j];
                }
        for (int j = 0; j < 3; j++) {
            tr.b[16 + 2 * j] = uint8_t(key[j] & 0xff);
            tr.b[17 + 2 * j] = uint8_t(key[j] >> 8);
            tr.b[22 + j] = key[j] ? uint8_t(kinds[j]) : 0;
            tr.b[25 + j] = key[j] ? share[j] : 0;
        }
        for (int i = 31; i <= 34; i++)
            tr.b[i] = uint8_t(g.r.range(0, 2));

        for (int i = 0; i < 16; i++)
            style[t].v[i] = uint8_t(2 + g.r.range(-1, 1));
    }
    // The default rows.
    level[DB_ROW_DEFAULT] = TeamLevelRow{{8, 8, 8, 8, 5, 5}};
    TacticRow &d = tactic[DB_ROW_DEFAULT];
    std::memset(&d, 0, sizeof d);
    for (int i = 0; i < 12; i++)
        d.b[i] = 50;
    for (int i = 0; i < 4; i++)
        d.b[12 + i] = uint8_t(i);
    for (int i = 31; i <= 34; i++)
        d.b[i] = 1;
    for (int i = 0; i < 16; i++)
        style[DB_ROW_DEFAULT].v[i] = 2;
}

TeamUniform makeUniform(Gen &g, int t)
{
    TeamUniform u = {};
    const TeamInfoRow &i = g.teams[t].info;
    int c1 = i.colours & 15, c2 = i.colours >> 4;
    int away = 16 + g.r.below(8);                 // light colours of the palette
    int keeper = 32 + g.r.below(30);
    int keeperAway = 32 + (keeper - 32 + 1 + g.r.below(29)) % 30;
    for (int e = 0; e < 4; e++) {
        TeamKitEntry &k = u.entry[e];
        int kit = e / 2, field = e % 2;
        int a = field ? (kit ? away : c1) : (kit ? keeperAway : keeper);
        int b = field ? (kit ? c1 : c2) : (kit ? c2 : c1);
        k.inUse = 1;
        k.shirtStyle = uint8_t(g.r.below(60));
        k.shortsStyle = uint8_t(g.r.below(39));
        k.socksStyle = uint8_t(g.r.below(33));
        k.keeperMark = field ? 0 : 1;
        k.part4 = uint8_t(g.r.below(4));
        for (int c = 0; c < 11; c++)
            k.colour[c] = uint8_t(c % 2 ? b : a);
        TeamKitColours &kc = u.colours[e];
        kc.initialised = 1;
        kc.backNumberFont = uint8_t((g.r.below(3) == 0) ? 0 : g.r.below(2) ? 2 : 3);
        kc.backNumberColour = uint8_t(b);
        kc.shortsNumberColour = uint8_t(b);
        kc.nameColour = uint8_t(b);
        kc.nameShown = 1;
    }
    return u;
}

// The built-in kit rows from the teams' own kits: per kit the outfield
// primary, secondary and third colour and the keeper's primary.  Rows 200
// and 201 stay zero.
void fillKitTable(const std::vector<TeamUniform> &uniforms, std::vector<KitColourRow> &rows)
{
    for (int t = 0; t < DB_KIT_TABLE_ROWS; t++) {
        KitColourRow &r = rows[size_t(t)];
        r = KitColourRow{};
        if (t == 200 || t == 201)
            continue;
        for (int kit = 0; kit < 2; kit++) {
            const TeamKitEntry &outfield = uniforms[size_t(t)].entry[dbKitEntryIndex(kit, 1)];
            const TeamKitEntry &keeper = uniforms[size_t(t)].entry[dbKitEntryIndex(kit, 0)];
            uint8_t *c = &r.colour[4 * kit];
            c[0] = uint8_t(dbKitEntryColour(&outfield, 0));
            c[1] = uint8_t(dbKitEntryColour(&outfield, 1));
            c[2] = uint8_t(dbKitEntryColour(&outfield, 3));
            c[3] = uint8_t(dbKitEntryColour(&keeper, 0));
        }
    }
}

template <typename T>
void appendSection(std::vector<uint8_t> &img, DbImageHeader &h, DbSection s, const T *data, size_t count)
{
    while (img.size() % 4)
        img.push_back(0);
    h.sections[s].offset = uint32_t(img.size());
    h.sections[s].size = uint32_t(count * sizeof(T));
    const uint8_t *p = reinterpret_cast<const uint8_t *>(data);
    img.insert(img.end(), p, p + count * sizeof(T));
}

}  // namespace

namespace {

// The tables of the database image, filled in the order their names enter
// the text pool and their draws come from the generator.
struct DbTables {
    TextPool pool;
    std::vector<TeamInfoRow> infos = std::vector<TeamInfoRow>(DB_TEAM_COUNT);
    std::vector<TeamNameRow> rows = std::vector<TeamNameRow>(DB_TEAM_COUNT);
    std::vector<uint16_t> squads = std::vector<uint16_t>(DB_TEAM_COUNT * 32);
    std::vector<uint8_t> numbers = std::vector<uint8_t>(DB_TEAM_COUNT * 32);
    std::vector<CountryRow> countries = std::vector<CountryRow>(DB_COUNTRY_ROW_COUNT);
    std::vector<uint8_t> defNumbers = std::vector<uint8_t>(4 * 23);
    std::vector<PlayerRecord> players;
    std::vector<FormationRecord> forms = std::vector<FormationRecord>(DB_FORMATION_ROWS);
    std::vector<TeamLevelRow> level = std::vector<TeamLevelRow>(DB_TEAM_ROWS);
    std::vector<TacticRow> tactic = std::vector<TacticRow>(DB_TEAM_ROWS);
    std::vector<TeamStyleRow> style = std::vector<TeamStyleRow>(DB_TEAM_ROWS);
    std::vector<TeamUniform> uniforms = std::vector<TeamUniform>(DB_TEAM_COUNT);
    std::vector<uint32_t> stadiums = std::vector<uint32_t>(DB_STADIUM_COUNT), comps = std::vector<uint32_t>(23);
    std::vector<OfficialRecord> officials = std::vector<OfficialRecord>(DB_OFFICIAL_COUNT);
    std::vector<KitColourRow> kitTable = std::vector<KitColourRow>(DB_KIT_TABLE_ROWS);
};

// The teams' rows, squads and shirt numbers, the countries and the default
// numbers.
void fillTeamTables(const Gen &g, DbTables &d)
{
    for (int t = 0; t < DB_TEAM_COUNT; t++) {
        const Team &tm = g.teams[t];
        d.infos[size_t(t)] = tm.info;
        d.rows[size_t(t)] = {d.pool.add(tm.name), d.pool.add(tm.name), d.pool.add(tm.code), d.pool.add(tm.shortName),
                             uint32_t(t < DB_NATION_COUNT ? 1 : t <= DB_EDIT_TEAM_LAST ? 2 : 4)};
        for (int s = 0; s < 32; s++) {
            d.squads[size_t(t * 32 + s)] = tm.squad[s];
            d.numbers[size_t(t * 32 + s)] = tm.squad[s] ? tm.numbers[s] : 0xff;
        }
    }
    for (int n = 0; n < DB_COUNTRY_ROW_COUNT; n++)
        d.countries[size_t(n)] = {d.pool.add(g.teams[n].code), d.pool.add(g.teams[n].name), uint32_t(n), {0, 0}};
    for (int i = 0; i < 4 * 23; i++)
        d.defNumbers[size_t(i)] = uint8_t(i % 23);
}

// The formations of every team, the default one and its alternatives.
void fillFormations(Gen &g, DbTables &d)
{
    for (int t = 0; t < DB_TEAM_COUNT; t++)
        d.forms[size_t(t)] = makeFormation(g.r, g.teams[t].formation);
    d.forms[DB_FORMATION_DEFAULT] = makeFormation(g.r, 0);
    for (int i = 0; i < 5; i++)
        d.forms[DB_FORMATION_DEFAULT + 1 + size_t(i)] =
            makeFormation(g.r, g.teams[g_dbAltFormationTeams[i]].formation);
    for (int u = 0; u < 2; u++)
        d.forms[size_t(DB_USER_TEAM_A + u)] = d.forms[size_t(DB_EDIT_TEAM_FIRST + u)];
}

// The level, tactic and style rows, the uniforms, the stadiums and the cups.
void fillRowsUniformsAndGrounds(Gen &g, DbTables &d)
{
    makeRows(g, d.level.data(), d.tactic.data(), d.style.data());

    for (int t = 0; t < DB_TEAM_COUNT; t++)
        d.uniforms[size_t(t)] = makeUniform(g, t);
    fillKitTable(d.uniforms, d.kitTable);

    std::set<std::string> used;
    for (int s = 0; s < DB_STADIUM_COUNT; s++) {
        // The word is drawn before the town (one draw a statement).
        const char *word = pick(g.r, s_stadiumWords);
        std::string town = uniqueName(g.r, used, 12, makeTown);
        d.stadiums[size_t(s)] = d.pool.add(town + " " + word);
    }
    char buf[16];
    for (int c = 0; c < 23; c++) {
        std::snprintf(buf, sizeof buf, "Cup %02d", c + 1);
        d.comps[size_t(c)] = d.pool.add(buf);
    }
}

// The image: its header and every section in order, padded to four bytes.
void writeDbImage(const Gen &g, uint32_t seed, const DbTables &d, DbImageHeader &h, DbGenOutput *out)
{
    std::memcpy(h.magic, "TLDB", 4);
    h.version = DB_IMAGE_VERSION;
    h.clubPlayers = uint16_t(g.club.size());
    h.otherPlayers = uint16_t(g.other.size());
    h.seed = seed;
    std::vector<uint8_t> &img = out->image;
    img.assign(sizeof h, 0);
    appendSection(img, h, DB_SEC_TEAMS, d.infos.data(), d.infos.size());
    appendSection(img, h, DB_SEC_NAME_ROWS, d.rows.data(), d.rows.size());
    appendSection(img, h, DB_SEC_TEXT, d.pool.bytes.data(), d.pool.bytes.size());
    appendSection(img, h, DB_SEC_COUNTRIES, d.countries.data(), d.countries.size());
    appendSection(img, h, DB_SEC_SQUADS, d.squads.data(), d.squads.size());
    appendSection(img, h, DB_SEC_NUMBERS, d.numbers.data(), d.numbers.size());
    appendSection(img, h, DB_SEC_DEFAULT_NUMBERS, d.defNumbers.data(), d.defNumbers.size());
    appendSection(img, h, DB_SEC_PLAYERS, d.players.data(), d.players.size());
    appendSection(img, h, DB_SEC_FORMATIONS, d.forms.data(), d.forms.size());
    appendSection(img, h, DB_SEC_LEVEL_ROWS, d.level.data(), d.level.size());
    appendSection(img, h, DB_SEC_TACTIC_ROWS, d.tactic.data(), d.tactic.size());
    appendSection(img, h, DB_SEC_STYLE_ROWS, d.style.data(), d.style.size());
    appendSection(img, h, DB_SEC_UNIFORMS, d.uniforms.data(), d.uniforms.size());
    appendSection(img, h, DB_SEC_STADIUMS, d.stadiums.data(), d.stadiums.size());
    appendSection(img, h, DB_SEC_COMPETITIONS, d.comps.data(), d.comps.size());
    appendSection(img, h, DB_SEC_OFFICIALS, d.officials.data(), d.officials.size());
    appendSection(img, h, DB_SEC_KIT_TABLE, d.kitTable.data(), d.kitTable.size());
    while (img.size() % 4)
        img.push_back(0);
    std::memcpy(img.data(), &h, sizeof h);

}

// The name table: every player's names and call-name id.
void writeNameTable(const DbImageHeader &h, const DbTables &d, DbGenOutput *out)
{
    NameTableHeader nh = {};
    std::memcpy(nh.magic, "TLNT", 4);
    nh.clubPlayers = h.clubPlayers;
    nh.otherPlayers = h.otherPlayers;
    std::vector<uint8_t> &nt = out->nameTable;
    nt.assign(reinterpret_cast<uint8_t *>(&nh), reinterpret_cast<uint8_t *>(&nh) + sizeof nh);
    for (const PlayerRecord &p : d.players) {
        NameTableEntry e = {};
        std::memcpy(e.name, p.name, sizeof e.name);
        std::memcpy(e.shirtName, p.shirtName, sizeof e.shirtName);
        e.callNameId = p.callNameId;
        const uint8_t *b = reinterpret_cast<const uint8_t *>(&e);
        nt.insert(nt.end(), b, b + sizeof e);
    }
}

}  // namespace

int dbGenerate(uint32_t seed, DbGenOutput *out)
{
    if (!out)
        return 0;
    std::unique_ptr<Gen> gp(new Gen(seed));   // large: keep it off the stack
    Gen &g = *gp;
    for (Team &t : g.teams)
        std::memset(t.numbers, 0xff, sizeof t.numbers);
    makeNames(g);
    makeTeamInfo(g);
    makeClubPlayers(g);
    makeNationSquads(g);
    makeOtherPlayers(g);
    assignCallNames(g);

    std::unique_ptr<DbTables> dp(new DbTables);   // large: keep it off the stack
    DbTables &d = *dp;
    fillTeamTables(g, d);
    d.players = g.club;
    d.players.insert(d.players.end(), g.other.begin(), g.other.end());
    fillFormations(g, d);
    fillRowsUniformsAndGrounds(g, d);
    dbGenOfficials(seed, d.officials.data());
    DbImageHeader h = {};
    writeDbImage(g, seed, d, h, out);
    writeNameTable(h, d, out);
    return 1;
}
