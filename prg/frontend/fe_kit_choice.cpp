// The kit choice: colour distances on the kit palette, the clash score of
// two kits, the clash-free outfield kits, the keepers' kits, the colour
// groups and the contrast variant the presentation reads, and the pairing
// level of special team pairs.
#include "prg/frontend/fe_kits.h"

#include <cmath>

#include "core/random.h"
#include "prg/data/fixture.h"
#include "prg/data/gamedb.h"
#include "prg/match/core/records.h"
#include "prg/match/rules/rules.h"
#include "prg/ui/team/kit_kit.h"

namespace {

// Picks what the two teams of the fixture wear so that they can be told apart. Palette colours are
// compared by feKitColourDistance, which feeds the clash score; feChooseKits scores the four
// outfield pairings and writes gameSettings.kitChoice. The keeper choice, the colour groups and
// the contrast variant read that choice back, so it has to be set before they run. Colours start
// from the source team's stored row, and a team's own kit entries replace them where in use.
// feSetTeamPair stands apart: it sets the rules' grade from a table of team pairs.
enum : int32_t {
    BLACK = 4,                 // the colour neutral colours become
    KIT_FIRST = 0,
    KIT_SECOND = 1,
    WEARER_KEEPER = 0,
    WEARER_OUTFIELD = 1,
    CLASH_SOME = 15,           // a score from which the first kits may do
    CLASH_NONE = 40,           // a score from which both first kits do
    KEEPER_CLOSE = 20,
    VARIANT_DRAWS = 10000,
    VARIANTS = 4,
    VARIANT_CLUBS = 4,         // added when both teams are clubs
    CLUB_FIRST = 64,
    CLUB_LAST = 201,
};
constexpr float kMaxSquares = 195075.0f;   // 3 x 255^2

// Palette indices that feKitClashScore may turn into BLACK. The list holds 4 itself, so a colour
// already turned still counts as neutral.
const uint8_t kNeutral[] = {4, 9, 14, 18, 19, 24, 64, 69};

// Special pairs of source teams and their pairing level.
struct TeamPair {
    int16_t a, b;
    int32_t level;
};
// The row with -1 ends the search in feSetTeamPair, so a new pair goes before it and FE_KIT_PAIRS
// grows with the table.
const TeamPair kPairs[FE_KIT_PAIRS + 1] = {
    {76, 75, 1},   {72, 74, 1},   {64, 82, 1},   {64, 70, 1},   {70, 73, 1},   {65, 66, 1},   {131, 130, 2},
    {130, 122, 1}, {123, 132, 1}, {125, 137, 1}, {126, 124, 1}, {170, 165, 2}, {170, 163, 1}, {170, 162, 2},
    {165, 175, 1}, {165, 162, 2}, {162, 172, 1}, {178, 179, 1}, {108, 118, 1}, {121, 111, 1}, {84, 87, 1},
    {95, 96, 1},   {97, 96, 1},   {153, 143, 2}, {153, 150, 2}, {150, 143, 2}, {-1, 0, 0},
};

// The home groups a group clashes with, and the group that contrasts with
// it; home groups not listed clash with nothing.
struct ContrastRow {
    int8_t home;
    int8_t clashes[8];     // ended by -1
    int8_t contrast;
};
// All values are group numbers as feColourGroup returns them. No row lists its own contrast among
// its clashes, which lets feContrastGroup use it as a last resort; keep that true when editing a
// row.
const ContrastRow kContrast[] = {
    {0, {0, -1}, 36},
    {2, {2, -1}, 36},
    {6, {6, 11, 16, 21, 66, -1}, 36},
    {11, {6, 11, 16, 26, 66, -1}, 41},
    {16, {6, 11, 16, 21, 26, -1}, 46},
    {21, {6, 11, 16, 21, 26, -1}, 51},
    {26, {6, 11, 16, 26, 31, 36, 41, 46}, 56},
    {31, {26, 31, 36, 41, 46, -1}, 61},
    {36, {26, 31, 36, 41, 46, -1}, 66},
    {41, {26, 31, 36, 41, 46, 51, -1}, 6},
    {46, {26, 31, 36, 41, 46, 51, 56, -1}, 11},
    {51, {41, 46, 51, 56, 61, -1}, 16},
    {56, {6, 46, 51, 56, 61, 66, -1}, 21},
    {61, {6, 51, 56, 61, 66, -1}, 26},
    {66, {6, 11, 56, 61, 66, -1}, 31},
};

bool in(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

int32_t sourceOf(int32_t side) { return dbUserTeamSource(matchSetup.teamId[side & 1]); }
// True also for two different team ids that share one source team, since their stored colours are
// then the same.
bool sameSource() { return sourceOf(0) == sourceOf(1); }

void rgb(int32_t i, float out[3])
{
    uint32_t c = *uiKitPaletteColor(i);
    out[0] = float(c & 0xff);
    out[1] = float((c >> 8) & 0xff);
    out[2] = float((c >> 16) & 0xff);
}

// The distance truncated, as the score and the fall-back choice use it.
int32_t dist(int32_t i, int32_t j) { return int32_t(feKitColourDistance(i, j)); }

// The kit a side wears by its whole kit byte: the second when non-zero.
int32_t wornKit(int32_t side) { return gameSettings.kitChoice[side & 1] != 0 ? KIT_SECOND : KIT_FIRST; }

const ContrastRow *contrastRow(int32_t home)
{
    for (const ContrastRow &r : kContrast)
        if (r.home == home)
            return &r;
    return nullptr;
}

bool clashes(int32_t home, int32_t group)
{
    const ContrastRow *r = contrastRow(home);
    if (!r)
        return false;
    // The row for group 26 fills all eight places and has no -1, so the array's end has to stop
    // the search as well.
    for (int8_t c : r->clashes) {
        if (c < 0)
            break;
        if (c == group)
            return true;
    }
    return false;
}

// Variants 0-3 a tier allows (bit v).
uint32_t tierOne(int32_t c, int32_t b, int32_t d, int32_t a)
{
    // All four colours count here: the home primary and third (c, b) and the away primary and
    // third (d, a). For 12, 0, 30 and 30 the 30s rule out variant 3, while 0, 1 and 2 pass, so the
    // mask is 7.
    const int32_t all[4] = {c, b, d, a};
    bool none40 = true, none50 = true, none20 = true, lowShades = true;
    for (int32_t v : all) {
        none40 = none40 && !in(v, 40, 54);
        none50 = none50 && !in(v, 50, 69);
        none20 = none20 && !in(v, 20, 42);
        lowShades = lowShades && v % 5 < 3;
    }
    bool two = lowShades && !in(c, 1, 4) && !in(b, 1, 4) && !in(d, 4, 19) && !in(a, 4, 18);
    return (none40 ? 1u : 0u) | (none50 ? 2u : 0u) | (two ? 4u : 0u) | (none20 ? 8u : 0u);
}

// Looser than tierOne, as only the two primaries are tested; the third colours may now fall in a
// variant's barred range.
uint32_t tierTwo(int32_t c, int32_t d)
{
    bool two = !in(c, 4, 18) && !in(d, 4, 18) && c % 5 < 3 && d % 5 < 3;
    bool one = !in(c, 50, 69) && !in(d, 50, 69);
    bool zero = !in(c, 40, 54) && !in(d, 40, 54);
    bool three = !in(c, 20, 42) && !in(d, 20, 42);
    return (zero ? 1u : 0u) | (one ? 2u : 0u) | (two ? 4u : 0u) | (three ? 8u : 0u);
}

// The last tier narrows the barred ranges and offers variants 0 and 1 alone. It can still return
// 0, for example with primaries 50 and 60.
uint32_t tierThree(int32_t c, int32_t d)
{
    bool one = !in(c, 55, 69) && !in(d, 55, 69);
    bool zero = !in(c, 45, 54) && !in(d, 45, 54);
    return (zero ? 1u : 0u) | (one ? 2u : 0u);
}

}  // namespace

// Indices 1 to 4 form group 2; above that, each run of five shares one group, so 15 to 19 all give
// 16. Zero and indices outside the palette give group 0.
int32_t feColourGroup(int32_t i)
{
    if (i <= 0 || i >= DB_KIT_PALETTE_COLOURS)
        return 0;
    return i <= 4 ? 2 : i / 5 * 5 + 1;
}

int32_t feColourNeutral(int32_t i)
{
    for (uint8_t n : kNeutral)
        if (n == i)
            return 1;
    return 0;
}

void feTeamKitColours(int32_t team, FeTeamKits *out)
{
    const uint8_t *row = dbKitColourRow(dbUserTeamSource(team))->colour;
    for (int32_t kit = 0; kit < 2; kit++) {
        // Each kit takes four bytes, three outfield colours and then the keeper's, so kit 1 starts
        // at byte 4.
        const uint8_t *c = row + 4 * kit;
        out->outfield[kit] = FeKitColours{c[0], c[1], c[2]};
        out->keeper[kit] = c[3];
        const TeamKitEntry *e = dbTeamKitEntry(team, kit, WEARER_OUTFIELD);
        if (e && e->inUse)
            out->outfield[kit] = FeKitColours{uint8_t(uiKitGetColor(e, 0)), uint8_t(uiKitGetColor(e, 1)),
                                              uint8_t(uiKitGetColor(e, 3))};
        const TeamKitEntry *k = dbTeamKitEntry(team, kit, WEARER_KEEPER);
        if (k && k->inUse)
            out->keeper[kit] = uint8_t(uiKitGetColor(k, 0));
    }
}

// The result runs from 0 to about 100: up to 60 for the squared RGB distance and up to 40 for the
// angle between the two colours. Black against white reaches both limits.
float feKitColourDistance(int32_t i, int32_t j)
{
    float a[3], b[3];
    rgb(i, a);
    rgb(j, b);
    float squares = 0.0f;
    for (int32_t k = 0; k < 3; k++)
        squares += (a[k] - b[k]) * (a[k] - b[k]);
    float d = squares / kMaxSquares * 0.6f;
    float la = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    float lb = std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
    float hue = 0.0f;
    // Black has no direction, so its parts count as 0: against any other colour the cosine is 0
    // and the full 0.4 is added, while two blacks add nothing.
    if (la != 0.0f || lb != 0.0f) {
        float c = 0.0f;
        for (int32_t k = 0; k < 3; k++)
            c += (la != 0.0f ? a[k] / la : 0.0f) * (lb != 0.0f ? b[k] / lb : 0.0f);
        hue = c < 0.5f ? 0.4f : c < 0.6f ? 0.3f : c < 0.7f ? 0.2f : c < 0.8f ? 0.1f : 0.0f;
    }
    return (d + hue) * 100.0f;
}

// A higher score means kits that are easier to tell apart. The weighted mean of the colour
// distances is raised or lowered by special cases and then held within 0 to 100.
int32_t feKitClashScore(const FeKitColours &home, const FeKitColours &away)
{
    int32_t p = home.primary, q = home.secondary, r = home.third;
    int32_t s = away.primary, t = away.secondary, u = away.third;
    // A neutral colour counts as black only against a kit without any.
    bool homeNeutral = feColourNeutral(p) || feColourNeutral(q) || feColourNeutral(r);
    bool awayNeutral = feColourNeutral(s) || feColourNeutral(t) || feColourNeutral(u);
    if (!awayNeutral) {
        p = feColourNeutral(p) ? BLACK : p;
        q = feColourNeutral(q) ? BLACK : q;
        r = feColourNeutral(r) ? BLACK : r;
    }
    if (!homeNeutral) {
        s = feColourNeutral(s) ? BLACK : s;
        t = feColourNeutral(t) ? BLACK : t;
        u = feColourNeutral(u) ? BLACK : u;
    }
    // Each product is truncated before it is added, so merging these sums into one expression
    // could change scores near a threshold.
    int32_t P = int32_t(0.6f * feKitColourDistance(s, p));
    P += int32_t(0.2f * feKitColourDistance(t, p));
    P += int32_t(0.2f * feKitColourDistance(u, p));
    int32_t Q = int32_t(0.6f * feKitColourDistance(s, q));
    Q += int32_t(0.2f * feKitColourDistance(t, q));
    Q += int32_t(0.2f * feKitColourDistance(u, q));
    int32_t R = int32_t(0.4f * feKitColourDistance(s, r));
    R += int32_t(0.2f * feKitColourDistance(t, r));
    R += int32_t(0.4f * feKitColourDistance(u, r));
    int32_t L = int32_t(float(R + Q) * 0.25f + float(P) * 0.5f);
    int32_t sp = dist(s, p), ur = dist(u, r);
    // Primaries weigh most: near-equal ones cost 40, while a distance of 40 gains 10 and one of 50
    // or more gains 20.
    if (sp <= 4)
        L -= 40;
    if (sp > 39)
        L += (sp < 50 ? sp : 50) - 30;
    if (ur <= 5)
        L -= 20;
    if (ur > 39)
        L += (ur < 50 ? ur : 50) - 40;
    if (dist(u, p) <= 5)
        L -= 10;
    if (dist(s, r) <= 5)
        L -= 10;
    // Catches kits that swap primary and secondary. The next test does so for primary and third,
    // and its 30 comes on top of the two tens already taken.
    if (dist(t, p) < 5 && dist(s, q) < 5)
        L -= 30;
    if (dist(u, p) < 5 && dist(s, r) < 5)
        L -= 30;
    return L < 0 ? 0 : L > 100 ? 100 : L;
}

void feChooseKits()
{
    FeTeamKits home, away;
    feTeamKitColours(matchSetup.teamId[0], &home);
    feTeamKitColours(matchSetup.teamId[1], &away);
    int32_t s00 = feKitClashScore(home.outfield[0], away.outfield[0]);
    int32_t s01 = feKitClashScore(home.outfield[0], away.outfield[1]);
    int32_t s10 = feKitClashScore(home.outfield[1], away.outfield[0]);
    int32_t s11 = feKitClashScore(home.outfield[1], away.outfield[1]);
    int32_t h = KIT_FIRST, a = KIT_FIRST;
    bool fallBack = false;
    // The home side keeps its first kit if either away kit scores at least 15 against it. Its
    // second kit is tried only after that, and there a score of exactly 15 is not enough.
    if (s00 >= CLASH_SOME || s01 >= CLASH_SOME) {
        a = s00 < s01 ? KIT_SECOND : KIT_FIRST;
        // A good enough first pairing wins even over a better one: with 45 and 80 the away side
        // still wears its first kit.
        if (s00 >= CLASH_NONE)
            a = KIT_FIRST;
    } else if (s10 < s11) {
        if (s11 > CLASH_SOME)
            h = a = KIT_SECOND;
        else
            fallBack = true;
    } else if (s10 > CLASH_SOME) {
        h = KIT_SECOND;
    } else {
        fallBack = true;
    }
    if (fallBack) {
        // The away kit whose primary lies farther from the home first kit's.
        int32_t homePrimary = home.outfield[0].primary;
        h = KIT_FIRST;
        a = dist(away.outfield[0].primary, homePrimary) < dist(away.outfield[1].primary, homePrimary) ? KIT_SECOND
                                                                                                      : KIT_FIRST;
    }
    // Teams with one source would share their kits, so this overrides the scores and puts them in
    // different ones.
    if (sameSource()) {
        h = KIT_FIRST;
        a = KIT_SECOND;
    }
    gameSettings.kitChoice[0] = uint8_t(h);
    gameSettings.kitChoice[1] = uint8_t(a);
}

void feDefaultKits() { feChooseKits(); }

// Bit 1 of n stands for the home side and bit 0 for the away side, so 2 gives the home side its
// second kit. Only bit 0 of each stored byte changes.
void feSetKitChoice(int32_t n)
{
    static const uint8_t kits[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    const uint8_t *k = kits[n & 3];
    for (int32_t side = 0; side < 2; side++)
        gameSettings.kitChoice[side] = uint8_t((gameSettings.kitChoice[side] & ~1u) | k[side]);
}

// A flag of 1 selects the keeper's second kit. The keeper is compared with the opponents' worn
// outfield primary, so the outfield kits must be chosen first.
void feKeeperKitChoice(int32_t flags[2])
{
    FeTeamKits kits[2];
    feTeamKitColours(matchSetup.teamId[0], &kits[0]);
    feTeamKitColours(matchSetup.teamId[1], &kits[1]);
    for (int32_t side = 0; side < 2; side++) {
        int32_t other = 1 - side;
        int32_t worn = kits[other].outfield[gameSettings.kitChoice[other] & 1].primary;
        float first = feKitColourDistance(worn, kits[side].keeper[0]);
        float second = feKitColourDistance(worn, kits[side].keeper[1]);
        // The second kit has to be an improvement: distances of 12 and 30 give 1, but 12 and 8
        // give 0.
        flags[side] = first < float(KEEPER_CLOSE) && first < second ? 1 : 0;
    }
    if (sameSource()) {
        flags[0] = 0;
        flags[1] = 1;
    }
}

// Tries the away primary's group, then its third colour's, then the home row's contrast. Home 16
// with away 21 and third 11 clashes twice and gives 46.
int32_t feContrastGroup(int32_t home, int32_t away, int32_t awayThird)
{
    if (!clashes(home, away))
        return away;
    if (!clashes(home, awayThird))
        return awayThird;
    const ContrastRow *r = contrastRow(home);
    return r ? r->contrast : away;
}

void feKitColourGroups()
{
    FeTeamKits home, away;
    feTeamKitColours(matchSetup.teamId[0], &home);
    feTeamKitColours(matchSetup.teamId[1], &away);
    const FeKitColours &h = home.outfield[wornKit(0)], &a = away.outfield[wornKit(1)];
    int32_t gh = feColourGroup(h.primary), ga = feColourGroup(a.primary);
    gameSettings.kitColourGroups[0] = uint8_t(gh);
    gameSettings.kitColourGroups[1] = uint8_t(feContrastGroup(gh, ga, feColourGroup(a.third)));
    // These tests use the away primary's own group, not the one feContrastGroup may have put in
    // its place. Groups 16 and 36 set warm and red but not green, so the third value is 52.
    bool warm = in(gh, 7, 27) || in(ga, 7, 27);
    bool red = in(gh, 32, 42) || in(ga, 32, 42);
    bool green = in(gh, 47, 62) || in(ga, 47, 62);
    uint8_t third = !warm ? 17 : red && !green ? 52 : red ? 17 : 37;
    gameSettings.kitColourGroups[2] = third;
}

// Returns 0 to 3, or 4 to 7 when both source teams are clubs. Each looser tier is asked only when
// the one before allows nothing, and variant 2 is taken without a draw whenever it is allowed.
int32_t feContrastVariant()
{
    FeTeamKits home, away;
    feTeamKitColours(matchSetup.teamId[0], &home);
    feTeamKitColours(matchSetup.teamId[1], &away);
    const FeKitColours &h = home.outfield[wornKit(0)], &w = away.outfield[wornKit(1)];
    int32_t c = h.primary, b = h.third, d = w.primary, a = w.third;
    uint32_t allowed = tierOne(c, b, d, a);
    if (!allowed)
        allowed = tierTwo(c, d);
    if (!allowed)
        allowed = tierThree(c, d);
    int32_t variant = 2;
    if (!(allowed & 4u)) {
        // Variants 0, 1 and 3 drawn until an allowed one comes; after the
        // last draw it stands whatever it is.
        for (int32_t n = 0; n < VARIANT_DRAWS; n++) {
            variant = sysRandomBelow(VARIANTS);
            if (variant != 2 && (allowed & (1u << variant)))
                break;
        }
    }
    if (in(sourceOf(0), CLUB_FIRST, CLUB_LAST) && in(sourceOf(1), CLUB_FIRST, CLUB_LAST))
        variant += VARIANT_CLUBS;
    return variant;
}

void feSetTeamPair(int32_t home, int32_t away)
{
    // The grade is cleared first, so a pair that is not in the table does not keep the level of an
    // earlier one.
    mtRuleGradeSet(0);
    int32_t a = dbUserTeamSource(home), b = dbUserTeamSource(away);
    for (const TeamPair *p = kPairs; p->a != -1; p++)
        if ((p->a == a && p->b == b) || (p->a == b && p->b == a)) {
            // The rules keep levels 0-3; a higher one is ignored.
            mtRuleGradeSet(uint32_t(p->level));
            return;
        }
}
