// The rules of the line-up and formation screens: swaps and planned
// substitutions under the squad and restricted-player limits, which role
// class a player may take, the automatic line-up, and the shared squad of
// the training kinds, where side 1's line-up is side 0's seen from the
// other end of the bench.
#include <cstring>

#include "prg/data/db_logic.h"
#include "prg/data/db_player.h"
#include "prg/data/gamedb.h"
#include "prg/data/team_sheet.h"
#include "prg/teamplan/teamplan.h"
#include "prg/teamplan/tp_local.h"

namespace {

constexpr int32_t KEEPER_Y = 52;       // the goalkeeper's place across the pitch
constexpr int32_t CLASS_LIMIT = 4;     // most players of one shareable class
constexpr int32_t CLASSES = 14;
constexpr int32_t BENCH_FIRST = 11;
constexpr int32_t BENCH_LAST = 21;     // the shared squad's mirrored block ends here
constexpr int32_t SHARED_FIRST = 22;
constexpr int32_t SQUAD = TP_SQUAD, ELEVEN = TP_ELEVEN;

const uint8_t kClassCode[CLASSES] = {0, 3, 5, 4, 8, 9, 12, 17, 20, 21, 24, 29, 32, 33};

int32_t classOf(int32_t code) { return dbPositionClassAlt(code) & 0xff; }

int32_t playerY(int32_t p, const TeamStrategySlot *s) { return p >= 1 && p <= 10 ? s->posZ[p - 1] : KEEPER_Y; }

int32_t classCount(const TeamStrategySlot *s, int32_t cls)
{
    int32_t n = 0;
    for (int32_t i = 0; i < TP_ELEVEN; i++)
        n += classOf(s->posCode[i]) == cls;
    return n;
}

// Restricted members among positions 0 to end - 1, `skip` left out.
int32_t restrictedAmong(const TeamPlanWork *w, int32_t end, int32_t skip)
{
    int32_t n = 0;
    for (int32_t pos = 0; pos < end && pos < TP_SQUAD; pos++) {
        uint8_t si = w->match.body.lineup[pos];
        n += pos != skip && si < TP_SQUAD && w->restricted[si] != 0;
    }
    return n;
}

// Every taker, the captain and both kickers who are `from` become `to`.
void jobsPass(TeamPlanWork *w, uint8_t from, uint8_t to)
{
    TeamPlanBody &b = w->match.body;
    for (uint8_t &t : b.takers)
        if (t == from)
            t = to;
    if (b.captain == from)
        b.captain = to;
    if (w->match.kicker1 == from)
        w->match.kicker1 = to;
    if (w->match.kicker2 == from)
        w->match.kicker2 = to;
}

void positionsSwap(TeamPlanWork *w, int32_t a, int32_t b)
{
    uint8_t *l = w->match.body.lineup;
    uint8_t t = l[a];
    l[a] = l[b];
    l[b] = t;
}

bool memberFlag(const uint8_t *flags, uint8_t si) { return si < TP_SQUAD && flags[si] != 0; }

// The planned substitution of a starter for a substitute (or its undo).
int32_t substitution(TeamPlanWork *w, int32_t lo, int32_t hi, uint32_t modeFlags)
{
    TeamPlanMatchChoices &m = w->match;
    uint8_t on = m.body.lineup[hi], off = m.body.lineup[lo];
    for (int32_t i = 0; i < m.subCount && i < TP_SUBS; i++) {
        bool sameOn = m.subs[i][0] == on, sameOff = m.subs[i][1] == off;
        if (sameOn && sameOff) {
            tpSubRemove(i, w);
            return 1;
        }
        if (sameOn || sameOff)
            return 0;
    }
    if (memberFlag(w->restricted, on) && restrictedAmong(w, TP_ELEVEN, lo) + 1 > w->restrictedLimit)
        return 0;
    if (m.subCount >= w->subsLeft)
        return 0;
    if (!w->presetSession &&
        (!memberFlag(w->eligible, off) || !memberFlag(w->eligible, on) || !memberFlag(w->available, on)))
        return 0;
    int32_t kind = tpKind(modeFlags);
    if (kind == 0 || kind == 1) {
        // The record holds seven planned substitutions: an eighth is refused.
        if (m.subCount >= TP_SUBS)
            return 0;
        m.subs[m.subCount][0] = on;
        m.subs[m.subCount][1] = off;
        m.subCount++;
        return 1;
    }
    jobsPass(w, off, on);
    positionsSwap(w, lo, hi);
    return 1;
}

// A line-up request over the work record: the availability, exclusion,
// injury and restriction of each member, his database block and the
// active slot's roles.
void requestFill(const TeamPlanWork *w, DbLineupRequest *r, PlayerAttrBlock blocks[TP_SQUAD])
{
    std::memcpy(r->order, w->match.body.lineup, TP_SQUAD);
    for (int32_t m = 0; m < TP_SQUAD; m++) {
        r->available[m] = w->available[m];
        r->excluded[m] = w->excluded[m];
        r->injured[m] = w->statusIcon[m] == TP_ICON_INJURY_LIGHT;
        r->restricted[m] = w->restricted[m];
        r->block[m] = nullptr;
        if (!w->playerIds[m])
            continue;
        if (const PlayerAttrBlock *b = dbPlayerAttrBlock(w->playerIds[m])) {
            blocks[m] = *b;
            r->block[m] = &blocks[m];
        }
    }
    std::memcpy(r->roles, w->match.body.slots[w->match.activeSlot % 3].posCode, TP_ELEVEN);
    // Squad indices bound the request; who may play comes from the bytes.
    r->squadCount = TP_SQUAD;
    r->restrictedLimit = w->restrictedLimit;
}

// The condition a status icon stands for: 0-4 themselves, 5-10 the second
// set's remainder by 5, and 11 and above (injured, out) the lowest.
int32_t iconCondition(uint8_t icon)
{
    if (icon > TP_ICON_INJURY_LIGHT)
        return 0;
    return icon >= TP_ICON_SECOND_SET ? icon % 5 : icon;
}

}  // namespace

int32_t tpLineupSwap(TeamPlanWork *w, int32_t a, int32_t b, uint32_t modeFlags)
{
    if (!w || a == b || a < 0 || b < 0 || a >= TP_SQUAD || b >= TP_SQUAD)
        return 0;
    const uint8_t *l = w->match.body.lineup;
    if (tpSharedSquad(modeFlags) && ((a == BENCH_FIRST && memberFlag(w->excluded, l[b])) ||
                                     (b == BENCH_FIRST && memberFlag(w->excluded, l[a]))))
        return 0;
    int32_t hi = a > b ? a : b, lo = a > b ? b : a;
    uint8_t up = l[hi];
    if (hi >= w->squadSize && lo < w->squadSize) {
        if (!w->presetSession && !memberFlag(w->available, up))
            return 0;
        if (memberFlag(w->restricted, up) && restrictedAmong(w, w->squadSize, lo) + 1 > w->restrictedSquadLimit)
            return 0;
    }
    if ((hi < TP_ELEVEN) == (lo < TP_ELEVEN)) {
        if (!w->presetSession && lo == 0 && !memberFlag(w->available, up))
            return 0;
        positionsSwap(w, lo, hi);
        return 1;
    }
    return substitution(w, lo, hi, modeFlags);
}

void tpSubRemove(int32_t index, TeamPlanWork *w)
{
    if (!w || index < 0 || index >= TP_SUBS)
        return;
    TeamPlanMatchChoices &m = w->match;
    for (int32_t i = index; i + 1 < TP_SUBS; i++) {
        m.subs[i][0] = m.subs[i + 1][0];
        m.subs[i][1] = m.subs[i + 1][1];
    }
    m.subs[TP_SUBS - 1][0] = m.subs[TP_SUBS - 1][1] = TP_NONE;
    if (m.subCount > 0)
        m.subCount--;
}

int32_t tpRoleClassAllowed(int32_t cls, int32_t player, const TeamStrategySlot *slot)
{
    if (!slot || player < 0 || player >= TP_ELEVEN)
        return 0;
    int32_t y = playerY(player, slot);
    if ((cls == 4 || cls == 8 || cls == 12) && y >= KEEPER_Y)
        return 0;
    if ((cls == 5 || cls == 9 || cls == 13) && y <= KEEPER_Y)
        return 0;
    int32_t own = classOf(slot->posCode[player]);
    if (own == cls)
        return 1;
    switch (cls) {
    case 0:
    case 4:
    case 5:
    case 8:
    case 9:
    case 12:
    case 13: return classCount(slot, cls) == 0;
    case 2:
    case 3:
        if (own == 2 || own == 3)
            return 1;
        if (classCount(slot, 2) + classCount(slot, 3) > 0)
            return 0;
        // The count of class 1 is only taken for a player from another class.
        return (own == 1 ? 0 : classCount(slot, 1)) < CLASS_LIMIT;
    default: return classCount(slot, cls) < CLASS_LIMIT;
    }
}

int32_t tpRoleAllowed(int32_t cls, int32_t player, const TeamPlanWork *w)
{
    if (!w)
        return 0;
    return tpRoleClassAllowed(cls, player, &w->match.body.slots[w->match.activeSlot % 3]);
}

int32_t tpRoleClassCode(int32_t cls) { return cls >= 0 && cls < CLASSES ? kClassCode[cls] : 0; }

int32_t tpRoleClassesOfLine(int32_t code, uint8_t out[5])
{
    static const uint8_t kLines[3][5] = {{1, 5, 4}, {6, 7, 9, 8, 10}, {13, 12, 11}};
    static const int32_t kCounts[3] = {3, 5, 3};
    int32_t line = dbPositionLine(code);
    if (line < 1 || line > 3 || !out)
        return 0;
    std::memcpy(out, kLines[line - 1], size_t(kCounts[line - 1]));
    return kCounts[line - 1];
}

void tpAutoLineup(TeamPlanWork *w, int32_t allMembers)
{
    if (!w)
        return;
    DbLineupRequest r = {};
    PlayerAttrBlock blocks[TP_SQUAD];
    requestFill(w, &r, blocks);
    for (int32_t m = 0; m < TP_SQUAD; m++) {
        if (r.block[m])
            dbAbilityForCondition(&blocks[m], iconCondition(w->statusIcon[m]));
        r.benchOnly[m] = !allMembers && m >= TP_ELEVEN;
    }
    dbLineupAuto(&r, 0);
    std::memcpy(w->match.body.lineup, r.order, TP_SQUAD);
    tpTakersCaptainRecompute(w);
}

void tpSlotRolesNormalise(TeamPlanWork *w)
{
    if (w)
        dbSlotRolesByPosition(&w->match.body.slots[w->match.activeSlot % 3]);
}

void tpSharedSquadMirror(const TeamPlanWork *w, TeamPlanWork *other)
{
    if (!w || !other)
        return;
    const uint8_t *from = w->match.body.lineup;
    uint8_t *to = other->match.body.lineup;
    for (int32_t i = 0; i < TP_ELEVEN; i++) {
        to[i] = from[BENCH_FIRST + i];
        to[BENCH_FIRST + i] = from[i];
    }
    std::memcpy(to + SHARED_FIRST, from + SHARED_FIRST, SQUAD - SHARED_FIRST);
}

void tpSharedSquadRebuild(TeamPlanWork *w, TeamPlanWork *other)
{
    if (!w || !other)
        return;
    tpSharedSquadMirror(w, other);
    DbLineupRequest r = {};
    PlayerAttrBlock blocks[TP_SQUAD];
    requestFill(other, &r, blocks);
    // This side's eleven stand on the other side's bench: they stay there.
    for (int32_t pos = BENCH_FIRST; pos <= BENCH_LAST; pos++)
        r.benchOnly[r.order[pos] % TP_SQUAD] = 1;
    dbLineupRepair(&r);
    std::memcpy(other->match.body.lineup, r.order, TP_SQUAD);
    uint8_t *mine = w->match.body.lineup;
    std::memcpy(mine + BENCH_FIRST, r.order, TP_ELEVEN);
    std::memcpy(mine + SHARED_FIRST, r.order + SHARED_FIRST, SQUAD - SHARED_FIRST);
}

void tpSharedSquadFix(TeamPlanWork *w, TeamPlanWork *other)
{
    if (!w)
        return;
    uint8_t *l = w->match.body.lineup;
    for (int32_t pos = 0; pos < SHARED_FIRST; pos++) {
        if (!memberFlag(w->excluded, l[pos]))
            continue;
        for (int32_t q = pos + 1; q < TP_SQUAD; q++)
            if (!memberFlag(w->excluded, l[q])) {
                for (uint8_t &t : w->match.body.takers)
                    if (t == l[pos])
                        t = l[q];
                positionsSwap(w, pos, q);
                break;
            }
    }
    tpSharedSquadMirror(w, other);
}

void tpDrillSelectClearExcluded(TeamPlanWork *w)
{
    if (!w)
        return;
    for (int32_t i = 0; i < TP_ELEVEN; i++)
        if (memberFlag(w->excluded, w->match.body.lineup[i]))
            w->match.drillSelect[i] = 0;
}
