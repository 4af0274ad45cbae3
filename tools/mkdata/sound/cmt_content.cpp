// The commentary content: the name clips every language speaks under the
// same ids, and the phrase tables read from data/commentary.
#include "tools/mkdata/sound/cmt_content.h"
#include "tools/mkdata/sound/cmt_source.h"
#include "tools/mkdata/mkdata.h"

#include "prg/data/db_gen.h"
#include "prg/data/gamedb.h"

#include <cctype>
#include <cstdio>
#include <set>

namespace {

// The words a language puts around its numbers, scores and team names.
struct LanguageWords {
    const char *letter;                    // source file E.txt ...
    const char *shirt;                     // "number %d"
    const char *matchOne, *matchMany;      // "%d match", "%d matches"
    const char *goalOne, *goalMany;
    const char *scoreTo;                   // "%d to %d"
    const char *versus;                    // "against %s"
    const char *generic[CMT_TEAM_NAME_KINDS];
};

// Rows are indexed by language number, in the same order as s_files in cmt_source.cpp. Reordering
// one without the other would pair one language's numbers with another's phrases.
const LanguageWords s_words[CMT_LANGUAGES] = {
    {"E", "number %d", "%d match", "%d matches", "%d goal", "%d goals", "%d to %d", "against %s",
     {"the team", "the team!", "the team,", "against the other team"}},
    {"F", "numéro %d", "%d match", "%d matchs", "%d but", "%d buts", "%d à %d", "contre %s",
     {"l'équipe", "l'équipe !", "l'équipe,", "contre l'autre équipe"}},
    {"G", "Nummer %d", "%d Spiel", "%d Spiele", "%d Tor", "%d Tore", "%d zu %d", "gegen %s",
     {"die Mannschaft", "die Mannschaft!", "die Mannschaft,", "gegen die andere Mannschaft"}},
    {"I", "numero %d", "%d partita", "%d partite", "%d gol", "%d gol", "%d a %d", "contro %s",
     {"la squadra", "la squadra!", "la squadra,", "contro l'altra squadra"}},
    {"S", "número %d", "%d partido", "%d partidos", "%d gol", "%d goles", "%d a %d", "contra %s",
     {"el equipo", "¡el equipo!", "el equipo,", "contra el otro equipo"}},
};

// The blocks are packed: SHIRT_SECOND + 98 is 0x20ea6, one below NAME_ALT_FIRST, and NUMBER_FORM2
// + 14 is 0x22e0b, one below SCORE_Y. Raising one of the maxima below makes a block run into the
// next unless the bases move as well.
enum : uint32_t {
    SHIRT_FIRST = CMT_CLIP_BASE,        // + shirt number 0-98
    SHIRT_SECOND = 0x20e44,             // the same numbers, second form
    NAME_ALT_FIRST = 0x20ea7,           // + call-name id - DB_CALL_NAME_FIRST
    NUMBER_FORM0 = 142815,              // + n - 1, n = 1-15, forms 0-2
    NUMBER_FORM1 = 142830,
    NUMBER_FORM2 = 142845,
    SCORE_Y = 0x22e0c,                  // + h (h + 1) / 2 + l, l <= h <= 10
    SCORE_X = 0x22e4e,
};
enum { SHIRT_MAX = 98, NUMBER_MAX = 15, SCORE_MAX = 10 };
// The team-name clips of user teams (kinds 0-3).
const uint32_t s_genericTeam[CMT_TEAM_NAME_KINDS] = {143781, 143977, 144173, 144369};

// Formats with a single %d simply ignore b, as printf drops surplus arguments. Text beyond 95
// bytes is cut.
std::string fmt(const char *f, int a, int b = 0)
{
    char buf[96];
    std::snprintf(buf, sizeof buf, f, a, b);
    return buf;
}

std::string fmtName(const char *f, const std::string &name)
{
    char buf[160];
    std::snprintf(buf, sizeof buf, f, name.c_str());
    return buf;
}

// "SMITH" as a word to say: "Smith".
std::string spokenFamily(const char *shirt)
{
    std::string s;
    // The cast to uint8_t is needed because tolower is undefined for negative values, which bytes
    // above 127 become where char is signed.
    for (const char *c = shirt; *c; c++)
        s += s.empty() ? *c : char(std::tolower(uint8_t(*c)));
    return s;
}

void addNumbers(const LanguageWords &w, std::vector<CmtClipText> &clips)
{
    for (int n = 0; n <= SHIRT_MAX; n++) {
        clips.push_back({SHIRT_FIRST + uint32_t(n), fmt(w.shirt, n)});
        clips.push_back({SHIRT_SECOND + uint32_t(n), fmt("%d", n)});
    }
    // There is no clip for zero in these forms, hence the n - 1: n = 3 gives 142817 "3", 142832 "3
    // matches" and 142847 "3 goals" in English. Only n = 1 takes the singular.
    for (int n = 1; n <= NUMBER_MAX; n++) {
        clips.push_back({NUMBER_FORM0 + uint32_t(n - 1), fmt("%d", n)});
        clips.push_back({NUMBER_FORM1 + uint32_t(n - 1), fmt(n == 1 ? w.matchOne : w.matchMany, n)});
        clips.push_back({NUMBER_FORM2 + uint32_t(n - 1), fmt(n == 1 ? w.goalOne : w.goalMany, n)});
    }
    for (int n = 0; n <= CMT_GOAL_COUNT_MAX; n++)
        clips.push_back({CMT_CLIP_GOALS + uint32_t(n), fmt("%d", n)});
    for (int h = 0; h <= SCORE_MAX; h++) {
        for (int l = 0; l <= h; l++) {
            // Triangular numbering with the higher score first: 2-1 gives 2 * 3 / 2 + 1 = 4, and
            // 10-10 gives 65, the last id before the next block. A pair with l above h has no clip
            // of its own, so it would land on another score's number.
            uint32_t at = uint32_t(h * (h + 1) / 2 + l);
            clips.push_back({SCORE_Y + at, fmt(w.scoreTo, h, l)});
            clips.push_back({SCORE_X + at, fmt("%d, %d", h, l)});
        }
    }
}

// Names from the generated database: the teams' rows of the team-name clip
// table and the players' spoken names with their alternative form.
struct NameSource {
    std::vector<std::pair<int, std::string>> teams;     // team id, name
    std::vector<std::pair<int, std::string>> players;   // call-name id, family name
};

// Binds a freshly generated database just long enough to copy the names out. They are kept as
// std::string, so they stay valid after the image is unbound and freed.
bool readNames(NameSource *src)
{
    DbGenOutput db;
    const char *err = nullptr;
    // err stays null when the generator itself fails, since the bind is then never tried; the
    // message below tells the two cases apart by that.
    if (!dbGenerate(DB_GEN_DEFAULT_SEED, &db) || !dbImageBind(db.image.data(), db.image.size(), &err)) {
        mkError("database unavailable for the name clips: %s", err ? err : "generator failed");
        return false;
    }
    // A team without a name is left out here, so it gets no clips and its table row stays at
    // CMT_CLIP_NONE.
    for (int team = 0; team < DB_USER_TEAM_A; team++)
        if (const char *name = dbTeamName(team, 1, 1); name && *name)
            src->teams.push_back({team, name});
    // Players may share a call name. The first one met supplies the text and later ones are
    // skipped, which keeps each clip id from being listed twice. The lambda's result says only
    // whether the record exists, not whether a name was added, because the loops below use it to
    // find the end.
    std::set<int> seen;
    auto player = [&](int id) {
        const PlayerRecord *r = dbPlayerRecord(id, 0, 1);
        if (r && r->callNameId >= DB_CALL_NAME_FIRST && r->callNameId <= DB_CALL_NAME_LAST &&
            seen.insert(r->callNameId).second)
            src->players.push_back({r->callNameId, spokenFamily(r->shirtName)});
        return r != nullptr;
    };
    // Ids must run without a gap: each loop stops at the first id that has no record, and the
    // second has no other limit.
    for (int id = 1; id < DB_CLUB_PLAYER_LIMIT && player(id); id++) {}
    for (int id = DB_OTHER_PLAYER_BASE; player(id); id++) {}
    dbImageUnbind();   // the image dies with this call
    return true;
}

// Where kinds 0-3 sit in a team's row of the team-name clip table, which
// stores them in the order kind 2, kind 3, kind 0, kind 1.
const int s_storedAt[CMT_TEAM_NAME_KINDS] = {2, 3, 0, 1};

// Hands out the team-name clips in turn, around the generic clips.
bool teamClipTable(const NameSource &names, std::vector<uint32_t> *table)
{
    table->assign(size_t(DB_TEAM_COUNT) * CMT_TEAM_NAME_KINDS, CMT_CLIP_NONE);
    std::set<uint32_t> generic(std::begin(s_genericTeam), std::end(s_genericTeam));
    uint32_t next = CMT_CLIP_TEAM_FIRST;
    for (const auto &[team, name] : names.teams) {
        // The first named team gets 143013 to 143016 for kinds 0 to 3. Stored through s_storedAt,
        // its row reads 143015, 143016, 143013, 143014.
        for (int kind = 0; kind < CMT_TEAM_NAME_KINDS; kind++) {
            // The generic ids are reserved for the user teams: when next reaches 143781, it moves
            // on to 143782.
            while (generic.count(next))
                next++;
            // Tested after the skip and before each store, so an id past the end never enters the
            // table.
            if (next > CMT_CLIP_TEAM_LAST) {
                mkError("the team-name clips do not fit below clip %u", CMT_CLIP_TEAM_LAST);
                return false;
            }
            (*table)[size_t(team) * CMT_TEAM_NAME_KINDS + size_t(s_storedAt[kind])] = next++;
        }
    }
    // All user teams share the same four clips, whatever they are called.
    for (int u = DB_USER_TEAM_A; u < DB_TEAM_COUNT; u++)
        for (int kind = 0; kind < CMT_TEAM_NAME_KINDS; kind++)
            (*table)[size_t(u) * CMT_TEAM_NAME_KINDS + size_t(s_storedAt[kind])] = s_genericTeam[kind];
    return true;
}

// Takes its ids from the table that teamClipTable filled, and reads them back through the same
// s_storedAt, so each text lands on the clip that the table names for that kind.
void addNames(const LanguageWords &w, const NameSource &names, const std::vector<uint32_t> &table,
              std::vector<CmtClipText> &clips)
{
    for (const auto &[team, name] : names.teams) {
        const uint32_t *row = &table[size_t(team) * CMT_TEAM_NAME_KINDS];
        // The index is the kind, so the order must match the generic texts in s_words: plain,
        // exclaimed, with a comma, and as the opponent.
        const std::string forms[CMT_TEAM_NAME_KINDS] = {name, name + "!", name + ",", fmtName(w.versus, name)};
        for (int kind = 0; kind < CMT_TEAM_NAME_KINDS; kind++)
            clips.push_back({row[s_storedAt[kind]], forms[kind]});
    }
    // Added once, outside the team loop, because the user teams share these clips.
    for (int kind = 0; kind < CMT_TEAM_NAME_KINDS; kind++)
        clips.push_back({s_genericTeam[kind], w.generic[kind]});
    for (const auto &[id, family] : names.players) {
        clips.push_back({CMT_CLIP_BASE + uint32_t(id), family});
        clips.push_back({NAME_ALT_FIRST + uint32_t(id - DB_CALL_NAME_FIRST), family + "!"});
    }
}

}  // namespace

// Names and team ids are worked out once and shared by all languages. An early return leaves out
// untouched; a fault found while building a language returns false with out already filled, so
// callers must check the result.
bool cmtContentBuild(const std::string &srcDir, std::vector<CmtLanguageContent> *out)
{
    NameSource names;
    std::vector<uint32_t> teamTable;
    if (!readNames(&names) || !teamClipTable(names, &teamTable))
        return false;
    std::vector<CmtNamePair> pairs;
    // These two formulas must stay the same as those in addNames, or a pair would point at clips
    // that were made for another name.
    for (const auto &[id, family] : names.players)
        pairs.push_back({CMT_CLIP_BASE + uint32_t(id), NAME_ALT_FIRST + uint32_t(id - DB_CALL_NAME_FIRST)});

    CmtSource source;
    if (!cmtSourceRead(srcDir + "/commentary", &source))
        return false;
    out->clear();
    out->resize(CMT_LANGUAGES);
    bool ok = true;
    for (int lang = 0; lang < CMT_LANGUAGES; lang++) {
        CmtLanguageContent &c = (*out)[size_t(lang)];
        addNumbers(s_words[lang], c.clips);
        addNames(s_words[lang], names, teamTable, c.clips);
        // The number and name clips must be in c.clips before this call, which checks clip=
        // references against them. The call stands to the left of ok so that it still runs, and
        // reports its faults, after an earlier language has failed.
        ok = cmtSourceTable(source, lang, &c.clips, &c.table) && ok;
        c.table.teamNameClips = teamTable;
        c.table.namePairs = pairs;
    }
    return ok;
}
