// A team's tactic row as a match side holds it: the row of the database
// with its key players found in the squad.
#include <cstring>

#include "prg/data/gamedb.h"
#include "prg/data/team_sheet.h"

namespace {

enum : int {
    KEY_SLOT = 16,     // three u16 line-up slots (the database row: player ids)
    KEY_KIND = 22,
    KEY_SHARE = 25,
    KEY_COUNT = 3,
    NO_SLOT = 255,
    REAL_PLAYER_LIMIT = 5000,   // ids from here on are no squad member of a club
    ROW_TEAM_LAST = 201,        // the teams whose rows name key players
};

struct KeyCandidate {
    uint8_t slot, kind, share;
};

int keyId(const uint8_t *row, int k) { return row[KEY_SLOT + 2 * k] | (row[KEY_SLOT + 1 + 2 * k] << 8); }

bool inSecondSquad(int team, int player)
{
    for (int s = 0; s < DB_SQUAD_MAX; s++)
        if (dbSquadPlayerId(team, s, 1) == player)
            return true;
    return false;
}

// The best entry naming `player` in the rows of teams 0-201: the first one
// found, then only one with a higher share.  False when no row names him.
bool bestEntryOf(int player, KeyCandidate *c)
{
    bool found = false;
    for (int t = 0; t <= ROW_TEAM_LAST; t++) {
        const TacticRow *r = dbTacticRow(t);
        if (!r)
            continue;
        for (int k = 0; k < KEY_COUNT; k++) {
            if (keyId(r->b, k) != player || (found && r->b[KEY_SHARE + k] <= c->share))
                continue;
            c->kind = r->b[KEY_KIND + k];
            c->share = r->b[KEY_SHARE + k];
            found = true;
        }
    }
    return found;
}

// A club short of key players borrows them from the tactic rows of every
// team: a squad member with a real player id who is not in the club's
// second squad takes the kind and share of his best entry in any row.  The
// candidates are then taken best share first (the earlier on a tie); one
// whose kind the side already holds is dropped, the others fill the free
// entries.
void keyPlayersFromOtherRows(int team, uint8_t *v)
{
    KeyCandidate cand[DB_SQUAD_MAX];
    int n = 0;
    for (int j = 0; j < DB_SQUAD_MAX; j++) {
        int q = dbSquadPlayerId(team, j, 0);
        if (q == 0 || q >= REAL_PLAYER_LIMIT || inSecondSquad(team, q))
            continue;
        KeyCandidate c = {uint8_t(j), 0, 0};
        if (bestEntryOf(q, &c))
            cand[n++] = c;
    }
    for (int round = 0; round < n; round++) {
        int best = -1;
        for (int i = 0; i < n; i++)
            if (cand[i].slot != NO_SLOT && (best < 0 || cand[i].share > cand[best].share))
                best = i;
        KeyCandidate c = cand[best];
        cand[best].slot = NO_SLOT;   // used up
        bool held = false;
        for (int k = 0; k < KEY_COUNT; k++)
            held = held || (v[KEY_SLOT + 2 * k] != NO_SLOT && v[KEY_KIND + k] == c.kind);
        if (held)
            continue;
        for (int k = 0; k < KEY_COUNT; k++) {
            if (v[KEY_SLOT + 2 * k] != NO_SLOT)
                continue;
            v[KEY_SLOT + 2 * k] = c.slot;
            v[KEY_KIND + k] = c.kind;
            v[KEY_SHARE + k] = c.share;
            break;
        }
    }
}

}  // namespace

int dbTacticRowForMatch(int team, uint8_t out[36])
{
    const TacticRow *row = dbTacticRow(team);
    if (!row || !out)
        return 0;
    std::memcpy(out, row->b, sizeof row->b);
    // Byte 3 may stay 0.
    for (int i = 0; i < 10; i++)
        if (i != 3 && out[i] == 0)
            out[i] = 1;
    int valid = 0;
    for (int k = 0; k < KEY_COUNT; k++) {
        int slot = dbSquadSlotOf(keyId(row->b, k), team) & 0xff;
        out[KEY_SLOT + 2 * k] = uint8_t(slot);
        out[KEY_SLOT + 1 + 2 * k] = 0;
        valid += slot != NO_SLOT;
    }
    if (valid < KEY_COUNT && team >= DB_EDIT_TEAM_FIRST && team <= DB_EDIT_TEAM_LAST)
        keyPlayersFromOtherRows(team, out);
    int sum = out[KEY_SHARE] + out[KEY_SHARE + 1] + out[KEY_SHARE + 2];
    if (sum > 100)
        for (int k = KEY_SHARE; k < KEY_SHARE + KEY_COUNT; k++)
            out[k] = uint8_t(out[k] * 100 / sum);
    return 1;
}
