// The option data: accessors, first-boot defaults and the load-time checks.
#include "prg/data/option_data.h"

#include <cstdio>
#include <cstring>

#include "prg/data/db_internal.h"
#include "prg/data/db_logic.h"
#include "prg/data/gamedb.h"
#include "prg/data/team_sheet.h"

namespace {

OptionData *s_opt;

// Byte 1 is the computer level the game starts with (0-4, 5 with the extra
// level unlocked): 2, the middle level, as the match fixture's level and the
// training panel's level row default to.
const uint8_t s_defaultGameOptions[17] = {1, 2, 1, 0, 0, 2, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0};
const uint8_t s_defaultSound[7] = {0, 2, 12, 12, 12, 0, 0};
const uint8_t s_defaultPad[12] = {13, 14, 15, 12, 14, 15, 12, 13, 10, 11, 9, 8};
// Upper bounds of the game option bytes (values above become the default).
const uint8_t s_gameOptionMax[17] = {5, 5, 1, 5, 5, 4, 3, 1, 2, 2, 2, 4, 4, 29, 2, 1, 10};

enum { STADIUM_NAME_BYTES = 60, COMPETITION_NAME_BYTES = 48 };
// Competition record: +0 the user's name, +48 its set flag, +83 ready.
enum { COMPETITION_SET_FLAG = 48, COMPETITION_READY = 83 };

void copyText(char *dst, size_t cap, const char *src)
{
    std::memset(dst, 0, cap);
    if (src)
        std::strncpy(dst, src, cap - 1);
}

}  // namespace

OptionData *optData() { return s_opt; }
void optDataBind(OptionData *d) { s_opt = d; }

// ---------------------------------------------------------------------------
// Accessors
// ---------------------------------------------------------------------------

uint8_t *optGameOptions() { return s_opt ? s_opt->s.gameOptions : nullptr; }
uint8_t *optDisplayOptions() { return s_opt ? s_opt->s.displayOptions : nullptr; }
uint8_t *optSoundOptions() { return s_opt ? s_opt->s.soundOptions : nullptr; }

uint8_t *optPadConfig(int slot)
{
    if (!s_opt)
        return nullptr;
    if (slot < 0 || slot >= OPT_PAD_SLOTS)
        slot = 0;
    return s_opt->s.padConfig[slot];
}

uint8_t *optUserProfile(int slot)
{
    if (!s_opt || slot < 0 || slot >= OPT_PROFILE_SLOTS)
        return nullptr;
    return s_opt->s.userProfile[slot];
}

uint8_t *optStadiumRecord(int stadium)
{
    if (!s_opt || stadium < 0 || stadium >= DB_STADIUM_COUNT)
        return nullptr;
    return s_opt->s.stadium[stadium];
}

const uint8_t *optStadiumDefaultRecord(int stadium)
{
    static uint8_t rec[61];
    if (stadium < 0 || stadium >= DB_STADIUM_COUNT)
        return nullptr;
    std::memset(rec, 0, sizeof rec);
    copyText(reinterpret_cast<char *>(rec), STADIUM_NAME_BYTES, dbStadiumName(stadium));
    return rec;
}

void optStadiumFlagSet(int stadium, int flag)
{
    if (uint8_t *r = optStadiumRecord(stadium))
        r[STADIUM_NAME_BYTES] = uint8_t(flag);
}

const char *optCompetitionName(int n)
{
    if (!s_opt || n < 0 || n >= OPT_COMPETITION_NAMES)
        return nullptr;
    return s_opt->s.competitionName[n];
}

uint8_t *optCompetitionRecord(int n)
{
    if (!s_opt || n < 0 || n >= OPT_COMPETITIONS)
        return nullptr;
    return s_opt->s.competition[n];
}

const char *optCompetitionDefaultText(int n, int which)
{
    (void)which;   // one built-in text per competition
    if (n < 0 || n >= OPT_COMPETITION_NAMES)
        return nullptr;
    return dbCompetitionDefaultName(n);
}

const char *optCompetitionUserName(int n)
{
    uint8_t *r = optCompetitionRecord(n);
    if (!r)
        return nullptr;
    if (r[COMPETITION_SET_FLAG] && r[0])
        return reinterpret_cast<const char *>(r);
    return optCompetitionDefaultText(n, 0);
}

void optCompetitionUserNameSet(int n, int unused, const char *text, int reset)
{
    (void)unused;
    uint8_t *r = optCompetitionRecord(n);
    if (!r)
        return;
    const char *def = optCompetitionDefaultText(n, 0);
    if (reset || !text) {
        copyText(reinterpret_cast<char *>(r), COMPETITION_NAME_BYTES, def);
        r[COMPETITION_SET_FLAG] = 0;
        return;
    }
    copyText(reinterpret_cast<char *>(r), COMPETITION_NAME_BYTES, text);
    r[COMPETITION_SET_FLAG] = std::strcmp(reinterpret_cast<const char *>(r), def) != 0;
}

OptCompetitionWins *optCompetitionWins() { return s_opt ? &s_opt->s.wins : nullptr; }
OptShopRecord *optShopRecord() { return s_opt ? &s_opt->s.shop : nullptr; }
OptTrainingRecord *optTrainingRecord() { return s_opt ? &s_opt->s.training : nullptr; }

void optEditDataFlagSet(int flag)
{
    if (s_opt)
        s_opt->s.editDataFlag = uint8_t(flag);
}

// ---------------------------------------------------------------------------
// First-boot defaults
// ---------------------------------------------------------------------------

static void editTeamDefaults(EditTeamRecord *e, int team, int source)
{
    std::memset(e, 0, sizeof *e);
    copyText(e->localName, sizeof e->localName, dbTeamNameByField(source, 0, 1));
    copyText(e->englishName, sizeof e->englishName, dbTeamNameByField(source, 1, 1));
    copyText(e->code, sizeof e->code, dbTeamNameByField(source, 2, 1));
    copyText(e->shortName, sizeof e->shortName, dbTeamNameByField(source, 3, 1));
    bool user = team >= DB_USER_TEAM_A;
    int emblem = user ? DB_EMBLEM_USER_FIRST + 2 * (team - DB_USER_TEAM_A) : team;
    e->emblemId = uint16_t(emblem);
    e->kitEmblemId = uint16_t(emblem);
    const TeamInfoRow *r = dbImageTeam(source);
    e->colours = r ? r->colours : 0;
    e->stadium = (r && r->stadium < DB_STADIUM_COUNT) ? r->stadium : 0;
    e->flagPattern = uint8_t(team % 12);
    e->flagColour[0] = 0xff000000u | uint32_t(team * 2654435761u & 0xffffff);
    e->flagColour[1] = 0xffffffffu;
}

static void userTeamDefaults(OptionData *d, int team, int source)
{
    UserTeamRecord &u = d->s.userTeams[team - DB_USER_TEAM_A];
    std::memset(&u, 0, sizeof u);
    u.sourceTeam = uint16_t(source);
    const uint16_t *sq = dbImageSquadRow(source);
    const uint8_t *nums = dbImageNumberRow(source);
    for (int s = 0; s < DB_SQUAD_MAX; s++) {
        int id = (sq && s < dbSquadSize(source)) ? sq[s] : 0;
        u.squad[s] = uint16_t(id);
        u.numbers[s] = (nums && id) ? nums[s] : 0xff;
        if (const PlayerRecord *p = dbImagePlayer(id))
            u.players[s] = *p;
    }
    editTeamDefaults(&d->s.editTeams[DB_EDIT_TEAM_COUNT + team - DB_USER_TEAM_A], team, source);
    if (const TeamUniform *un = dbTeamUniformRecord(source))
        d->s.uniforms[DB_EDIT_TEAM_COUNT + team - DB_USER_TEAM_A].base = *un;
}

int optDataBuildDefaults(OptionData *d)
{
    if (!d || !dbImageBound())
        return 0;
    std::memset(d, 0, sizeof *d);
    OptionDataBody &s = d->s;
    std::memcpy(s.gameOptions, s_defaultGameOptions, 17);
    s.displayOptions[5] = 2;   // camera kind
    s.displayOptions[6] = 5;   // camera swing
    s.displayOptions[7] = 8;   // followed controller: none
    std::memcpy(s.soundOptions, s_defaultSound, 7);
    for (int p = 0; p < OPT_PAD_SLOTS; p++)
        std::memcpy(s.padConfig[p], s_defaultPad, 12);
    for (int u = 0; u < OPT_PROFILE_SLOTS; u++) {
        std::snprintf(reinterpret_cast<char *>(&s.userProfile[u][2]), 46, "USER %d", u + 1);
        s.userProfile[u][50] = 255;
    }
    for (int st = 0; st < DB_STADIUM_COUNT; st++)
        std::memcpy(s.stadium[st], optStadiumDefaultRecord(st), 61);
    for (int c = 0; c < OPT_COMPETITIONS; c++) {
        copyText(reinterpret_cast<char *>(s.competition[c]), COMPETITION_NAME_BYTES, dbCompetitionDefaultName(c));
        s.competition[c][COMPETITION_READY] = 1;
    }
    for (int c = 0; c < OPT_COMPETITION_NAMES; c++)
        copyText(s.competitionName[c], sizeof s.competitionName[c], dbCompetitionDefaultName(c));
    s.training.demonstration = 1;
    s.training.teamScreen = 1;

    // Squads and players first: the user teams copy them.
    for (int t = 0; t < DB_NATION_COUNT; t++) {
        const uint16_t *sq = dbImageSquadRow(t);
        const uint8_t *nums = dbImageNumberRow(t);
        for (int i = 0; i < DB_NATION_SQUAD; i++) {
            s.nationSquads[t][i] = sq ? sq[i] : 0;
            s.nationNumbers[t][i] = nums ? nums[i] : 0xff;
        }
    }
    for (int t = DB_EDIT_TEAM_FIRST; t <= DB_EDIT_TEAM_LAST; t++) {
        const uint16_t *sq = dbImageSquadRow(t);
        const uint8_t *nums = dbImageNumberRow(t);
        int i = t - DB_EDIT_TEAM_FIRST;
        for (int j = 0; j < DB_SQUAD_MAX; j++) {
            s.editSquads[i][j] = sq ? sq[j] : 0;
            s.editNumbers[i][j] = nums ? nums[j] : 0xff;
        }
        editTeamDefaults(&s.editTeams[i], t, t);
        if (const TeamUniform *un = dbTeamUniformRecord(t))
            s.uniforms[i].base = *un;
    }
    for (int id = 1; id <= OPT_PLAYER_COUNT; id++)
        if (const PlayerRecord *p = dbImagePlayer(id))
            s.players[id - 1] = *p;

    // Option data is live from here on: the plan builder reads through it.
    OptionData *prev = s_opt;
    s_opt = d;
    userTeamDefaults(d, DB_USER_TEAM_A, DB_EDIT_TEAM_FIRST);
    userTeamDefaults(d, DB_USER_TEAM_B, DB_EDIT_TEAM_FIRST + 1);
    for (int t = 0; t <= DB_EDIT_TEAM_LAST; t++)
        tpPlanRecordFromDb(&s.plans[t], t);
    tpPlanRecordFromDb(&s.plans[202], DB_USER_TEAM_A);
    tpPlanRecordFromDb(&s.plans[203], DB_USER_TEAM_B);
    s.userTeams[0].plan = s.plans[202];
    s.userTeams[1].plan = s.plans[203];
    s_opt = prev;
    return 1;
}

// ---------------------------------------------------------------------------
// Load-time checks
// ---------------------------------------------------------------------------

static int fixByte(uint8_t *v, int max, int def)
{
    if (*v <= max)
        return 0;
    *v = uint8_t(def);
    return 1;
}

static bool validPlayerId(int id)
{
    return id == 0 || dbPlayerIndex(id) >= 0 || (id >= DB_USER_PLAYER_FIRST && id < DB_USER_PLAYER_FIRST + 64) ||
           (id >= DB_CREATED_FIRST && id < DB_CREATED_FIRST + DB_CREATED_COUNT);
}

static int fixSquad(uint16_t *ids, uint8_t *nums, int n)
{
    int fixed = 0;
    for (int i = 0; i < n; i++) {
        if (!validPlayerId(ids[i])) {
            ids[i] = 0;
            fixed++;
        }
        if (nums[i] > 98 && nums[i] != 0xff) {
            nums[i] = 0xff;
            fixed++;
        }
    }
    return fixed;
}

static int fixEditTeam(EditTeamRecord *e, int team)
{
    int fixed = 0;
    // Texts must stay terminated inside their fields.
    char *texts[4] = {e->localName, e->englishName, e->code, e->shortName};
    size_t caps[4] = {sizeof e->localName, sizeof e->englishName, sizeof e->code, sizeof e->shortName};
    for (int i = 0; i < 4; i++)
        if (std::memchr(texts[i], 0, caps[i]) == nullptr) {
            texts[i][caps[i] - 1] = 0;
            fixed++;
        }
    fixed += fixByte(&e->stadium, DB_STADIUM_COUNT - 1, 0);
    fixed += fixByte(&e->flagPattern, 11, 0);
    auto emblemOk = [&](int id) {
        return id == team || (id >= DB_EMBLEM_EDIT_FIRST && id < DB_EMBLEM_USER_FIRST + 4) || id < DB_TEAM_COUNT;
    };
    if (!emblemOk(e->emblemId)) {
        e->emblemId = uint16_t(team);
        fixed++;
    }
    if (!emblemOk(e->kitEmblemId)) {
        e->kitEmblemId = uint16_t(team);
        fixed++;
    }
    return fixed;
}


// The fields other subsystems use as indices: the registered class and
// the nationality (a team id); and the name stays terminated.
static int fixPlayer(PlayerRecord *p)
{
    int fixed = 0;
    if (p->name[15]) {
        p->name[15] = 0;
        fixed++;
    }
    if (dbFieldGet(&p->attr, DB_F_POSITION) > DB_POS_CLASS_NONE) {
        dbFieldSet(&p->attr, DB_F_POSITION, DB_POS_CLASS_NONE);
        fixed++;
    }
    if (dbFieldGet(&p->attr, DB_F_NATIONALITY) >= uint32_t(DB_TEAM_COUNT)) {
        dbFieldSet(&p->attr, DB_F_NATIONALITY, 0);
        fixed++;
    }
    return fixed;
}

int optDataSanitize(OptionData *d)
{
    if (!d)
        return 0;
    OptionDataBody &s = d->s;
    int fixed = 0;
    for (int i = 0; i < 17; i++)
        fixed += fixByte(&s.gameOptions[i], s_gameOptionMax[i], s_defaultGameOptions[i]);
    fixed += fixByte(&s.displayOptions[1], 7, 0);
    fixed += fixByte(&s.displayOptions[5], 12, 2);
    fixed += fixByte(&s.displayOptions[6], 9, 5);
    fixed += fixByte(&s.displayOptions[7], 8, 8);
    fixed += fixByte(&s.soundOptions[0], 1, 0);
    fixed += fixByte(&s.soundOptions[1], 3, 2);
    for (int i = 2; i <= 4; i++)
        fixed += fixByte(&s.soundOptions[i], 15, 12);
    fixed += fixByte(&s.soundOptions[6], 2, 0);
    for (int p = 0; p < OPT_PAD_SLOTS; p++)
        for (int i = 0; i < 12; i++)
            fixed += fixByte(&s.padConfig[p][i], 15, s_defaultPad[i]);
    for (int u = 0; u < OPT_PROFILE_SLOTS; u++) {
        s.userProfile[u][47] = 0;   // the name stays terminated
        if (s.userProfile[u][50] > 31 && s.userProfile[u][50] != 255)
            fixed += fixByte(&s.userProfile[u][50], 31, 255);
    }
    for (int c = 0; c < OPT_COMPETITION_NAMES; c++)
        s.competitionName[c][sizeof s.competitionName[c] - 1] = 0;
    for (int st = 0; st < DB_STADIUM_COUNT; st++)
        s.stadium[st][STADIUM_NAME_BYTES - 1] = 0;
    for (int c = 0; c < OPT_COMPETITIONS; c++)
        s.competition[c][COMPETITION_NAME_BYTES - 1] = 0;

    for (int t = 0; t < DB_NATION_COUNT; t++)
        fixed += fixSquad(s.nationSquads[t], s.nationNumbers[t], DB_NATION_SQUAD);
    for (int i = 0; i < DB_EDIT_TEAM_COUNT; i++) {
        fixed += fixSquad(s.editSquads[i], s.editNumbers[i], DB_SQUAD_MAX);
        fixed += fixEditTeam(&s.editTeams[i], DB_EDIT_TEAM_FIRST + i);
    }
    for (int u = 0; u < 2; u++) {
        UserTeamRecord &ut = s.userTeams[u];
        if (ut.sourceTeam >= DB_USER_TEAM_A) {
            ut.sourceTeam = uint16_t(DB_EDIT_TEAM_FIRST + u);
            fixed++;
        }
        fixed += fixSquad(ut.squad, ut.numbers, DB_SQUAD_MAX);
        fixed += fixEditTeam(&s.editTeams[DB_EDIT_TEAM_COUNT + u], DB_USER_TEAM_A + u);
        fixed += dbPlanBodySanitize(&ut.plan.body);
    }
    for (int p = 0; p < OPT_PLAN_COUNT; p++)
        fixed += dbPlanBodySanitize(&s.plans[p].body);
    for (int p = 0; p < OPT_PLAYER_COUNT; p++)
        fixed += fixPlayer(&s.players[p]);
    for (int p = 0; p < DB_CREATED_COUNT; p++)
        fixed += fixPlayer(&s.created[p]);
    for (int u = 0; u < 2; u++)
        for (int p = 0; p < DB_SQUAD_MAX; p++)
            fixed += fixPlayer(&s.userTeams[u].players[p]);
    return fixed;
}
