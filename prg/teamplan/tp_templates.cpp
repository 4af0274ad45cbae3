// The seven ready-made strategy templates of the team plan.  A template
// sets the attack setting (an attack setting of 0 stays 0), two of the
// grades, every player's per-player setting and run directions, and moves
// the field players up or down the pitch: first each group of positions
// back to its usual depth, then the template's shift per line with its
// bound, then every player back inside his line's depth band.
#include <cstring>
#include <initializer_list>

#include "prg/data/db_logic.h"
#include "prg/teamplan/teamplan.h"

namespace {

enum : int32_t { FIELD = 10, FLAGS = 9 };

int32_t lineOf(int32_t role) { return role <= 9 ? 1 : role <= 26 ? 2 : 3; }

// The depth band of each line.
const uint8_t kBandLo[4] = {0, 2, 16, 35}, kBandHi[4] = {0, 15, 34, 47};

int32_t countRoles(const TeamStrategySlot &s, int32_t lo, int32_t hi)
{
    int32_t n = 0;
    for (int32_t p = 0; p < TP_ELEVEN; p++)
        n += s.posCode[p] >= lo && s.posCode[p] <= hi;
    return n;
}

// Tests the two single codes a and b, not the range between them.
bool anyRole(const TeamStrategySlot &s, int32_t a, int32_t b) { return countRoles(s, a, a) + countRoles(s, b, b) > 0; }

bool inList(int32_t role, std::initializer_list<int32_t> roles)
{
    for (int32_t r : roles)
        if (r == role)
            return true;
    return false;
}

// Pools classes 1-3 and classes 9 and 10 into one group each.
int32_t depthGroup(int32_t cls) { return cls <= 3 ? 1 : cls >= 9 ? 9 : cls; }

// Only ever sets a flag. tpTemplateApply clears flags 1 to 8 before playerOf runs, so a template
// starts from none.
void setFlag(TeamStrategySlot &s, int32_t p, int32_t flag) { s.instr[p][flag] = 1; }

void flagPair(TeamStrategySlot &s, int32_t p, int32_t a, int32_t b)
{
    setFlag(s, p, a);
    setFlag(s, p, b);
}

// ---------------------------------------------------------------- per template

struct TemplateValues {
    uint8_t attack, grade1, grade4;
};
// Indexed by template number. Row 0 is filler, because tpTemplateApply refuses numbers below 1.
const TemplateValues kValues[8] = {{0, 0, 0}, {2, 1, 1}, {1, 1, 2}, {3, 0, 0}, {2, 1, 0},
                                   {2, 1, 1}, {2, 1, 1}, {2, 0, 1}};

// The per-player setting and run directions of the player at position p.
void playerOf(TeamStrategySlot &s, int32_t p, int32_t t, bool threeWide)
{
    int32_t role = s.posCode[p];
    // The count includes the player himself, but the result is read only for roles 1, 2, 3, 6 and
    // 7, so it always speaks of a teammate.
    bool deepMates = anyRole(s, 8, 9);
    uint8_t &setting = s.setting[p];
    switch (t) {
    case 1: setting = 1; break;
    case 2:
        setting = 0;
        if (role <= 14)
            setFlag(s, p, 1);
        break;
    case 3:
        setting = role < 8 ? 1 : 2;
        if (inList(role, {1, 2, 3, 6, 7})) {
            if (deepMates)
                flagPair(s, p, 3, 7);
        } else if (role == 4 || role == 5 || role >= 8) {
            setFlag(s, p, 5);
        }
        break;
    case 4:
        setting = role <= 9 ? 0 : role < 22 ? 1 : 2;
        if (role > 9)
            setFlag(s, p, 5);
        break;
    case 5:
        if (inList(role, {1, 2, 3, 6, 7, 10, 11, 12, 13, 14, 17}))
            setting = 0;
        else if (role == 15 || role == 19)
            setting = threeWide ? 1 : 0;
        else
            setting = 1;
        // Independent of the setting chosen above. Roles 15 and 19 are mirrored: with threeWide
        // they get flags 4 and 6, without it they match no branch and get no flag.
        if (inList(role, {1, 2, 3, 6, 7})) {
            if (deepMates)
                flagPair(s, p, 3, 7);
        } else if (role == 8) {
            flagPair(s, p, 5, 8);
        } else if (role == 9) {
            flagPair(s, p, 5, 2);
        } else if (role >= 10 && role <= 14) {
            if (anyRole(s, 20, 21))
                flagPair(s, p, 3, 7);
        } else if (inList(role, {16, 20, 23, 31}) || (role == 15 && threeWide)) {
            setFlag(s, p, 4);
        } else if (inList(role, {18, 21, 25, 27}) || (role == 19 && threeWide)) {
            setFlag(s, p, 6);
        } else if (inList(role, {28, 29, 30, 32, 33})) {
            setFlag(s, p, 5);
        }
        break;
    case 6:
        setting = 1;
        // The order of these tests matters. Roles 10, 12 and 14 must be caught before the branch
        // that leaves roles 11, 13 and those below 10 without a flag, and the last branch takes
        // whatever remains of 15 to 33, such as 16, or 15 with threeWide.
        if (inList(role, {10, 12, 14, 17, 24, 29}))
            setFlag(s, p, 5);
        else if (role == 11 || role == 13 || role < 10)
            break;
        else if (inList(role, {18, 21, 25, 26, 30, 31, 33}) || (role == 19 && threeWide))
            setFlag(s, p, 4);
        else if ((role == 15 || role == 19) && !threeWide)
            setFlag(s, p, 5);
        else if (role >= 15 && role <= 33)
            setFlag(s, p, 6);
        break;
    case 7:
        setting = role < 15 ? 1 : 0;
        if (role > 14)
            setFlag(s, p, 5);
        break;
    default: break;
    }
}

// The shift of a field player's depth by template, line and class, and
// whether the template's bound is a floor (moving back) or a ceiling.
int32_t shiftOf(int32_t t, int32_t line, int32_t cls)
{
    // Template 1 has no case, so its players are only recentred and held to their band.
    switch (t) {
    case 2: return line == 1 ? -3 : line == 2 ? -4 : -5;
    case 3: return line == 1 ? 5 : line == 2 ? (cls == 5 ? 5 : 4) : 3;
    case 4: return line == 1 ? -2 : line == 2 ? (cls == 5 ? -1 : 0) : 2;
    case 5: return line == 1 ? (cls == 4 ? 4 : 0) : line == 2 ? (cls == 7 ? 4 : 0) : 1;
    case 6: return line == 1 ? 0 : line == 2 ? (cls == 5 ? 1 : cls == 7 ? 0 : 3) : 2;
    case 7: return line == 1 ? 0 : line == 2 ? (cls == 5 ? -1 : -2) : -3;
    default: return 0;
    }
}

void depthShift(TeamStrategySlot &s, int32_t t)
{
    // Position p keeps its depth in posX[p - 1]; position 0 is not moved.
    for (int32_t p = 1; p <= FIELD; p++) {
        int32_t role = s.posCode[p], line = lineOf(role);
        int32_t x = s.posX[p - 1] + shiftOf(t, line, dbPositionClass(role));
        if (t == 2 || t == 7)
            x = x < kBandLo[line] ? kBandLo[line] : x;
        else if (t == 3 || t == 5 || t == 6)
            x = x > kBandHi[line] ? kBandHi[line] : x;
        // Held to a byte before narrowing: a depth of -1 would otherwise wrap to 255, and
        // tpSlotDepthClamp would then put the player at the far end of his band instead of the
        // near one.
        s.posX[p - 1] = uint8_t(x < 0 ? 0 : x > 255 ? 255 : x);
    }
}

}  // namespace

// Moves each group as a block so that its average depth lands on the target, keeping the spacing
// inside the group. Two class 4 players at 14 and 20 average 17; with a target of 11 they move to
// 8 and 14.
void tpSlotDepthRecentre(TeamStrategySlot *slot)
{
    if (!slot)
        return;
    TeamStrategySlot &s = *slot;
    int32_t sum[11] = {}, count[11] = {};
    int32_t line1 = 0, line2 = 0, line2Class8 = 0;
    for (int32_t p = 1; p <= FIELD; p++) {
        int32_t role = s.posCode[p], cls = dbPositionClass(role), g = depthGroup(cls);
        // Class 0 players keep their depth and count towards neither the averages nor the line
        // sizes.
        if (cls == 0)
            continue;
        sum[g] += s.posX[p - 1];
        count[g]++;
        int32_t line = lineOf(role);
        line1 += line == 1;
        line2 += line == 2;
        line2Class8 += line == 2 && cls == 8;
    }
    // Indexed by class, while sum and count are indexed by group. Classes pooled by depthGroup
    // must therefore share one target, as 1 to 3 and 9 and 10 do here.
    int32_t target[11] = {0, 9, 9, 9, line1 < 5 ? 11 : 12, 18, 26, 26, 34, 43, 43};
    if (line2 <= 3 || (line2 == 4 && line2Class8 == 2))
        target[8] = 30;
    for (int32_t p = 1; p <= FIELD; p++) {
        int32_t cls = dbPositionClass(s.posCode[p]), g = depthGroup(cls);
        if (cls == 0 || count[g] == 0)
            continue;
        // The sums were completed in the first loop, so players already moved do not disturb the
        // average. The division drops the fraction: depths 10, 11 and 11 average 10.
        int32_t x = s.posX[p - 1] + target[cls] - sum[g] / count[g];
        s.posX[p - 1] = uint8_t(x < 0 ? 0 : x > 255 ? 255 : x);
    }
}

void tpSlotDepthClamp(TeamStrategySlot *slot)
{
    if (!slot)
        return;
    for (int32_t p = 1; p <= FIELD; p++) {
        int32_t line = lineOf(slot->posCode[p]);
        uint8_t &x = slot->posX[p - 1];
        x = x < kBandLo[line] ? kBandLo[line] : x > kBandHi[line] ? kBandHi[line] : x;
    }
}

int32_t tpTemplateApply(TeamPlanWork *w, int32_t slot, int32_t tmpl)
{
    if (!w || slot < 0 || slot > 2 || tmpl < 1 || tmpl > TP_TEMPLATES)
        return 0;
    TeamStrategySlot &s = w->match.body.slots[slot];
    const TemplateValues &v = kValues[tmpl];
    if (s.attack != 0)
        s.attack = v.attack;
    s.grades[0] = v.grade1;
    s.grades[3] = v.grade4;
    // Taken once for the whole eleven. playerOf never writes posCode, so each player is judged by
    // the same answer; exactly three players in roles 15 to 19 count, not three or more.
    bool threeWide = countRoles(s, 15, 19) == 3;
    for (int32_t p = 0; p < TP_ELEVEN; p++) {
        // Byte 0 of the player's instructions is left as it was. The other eight are cleared so
        // that flags of an earlier template do not add up with the new ones.
        std::memset(&s.instr[p][1], 0, FLAGS - 1);
        playerOf(s, p, tmpl, threeWide);
    }
    // Recentring must come before the shift: it takes out the shift of a template applied earlier,
    // so choosing template 3 twice does not push the lines forward twice. The clamp comes last
    // because depthShift checks at most one bound.
    tpSlotDepthRecentre(&s);
    depthShift(s, tmpl);
    tpSlotDepthClamp(&s);
    return 1;
}
