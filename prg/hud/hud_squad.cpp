// The competition logo index the HUD's panels and the menus pick their
// looks by, and the squad's name and shirt-number labels they draw players
// with (see hud_flow.h).
#include <cstdio>

#include "prg/data/gamedb.h"
#include "prg/data/team_sheet.h"
#include "prg/hud/hud_flow.h"
#include "prg/hud/hud_pending.h"
#include "prg/hud/label_set.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"

namespace {

// Maps the game mode and competition kind to a logo index, and keeps the label sets for the names
// and shirt numbers of both squads. The logo index lives in s_logoIndex, which each writer here
// keeps within the logo table, while a forced index waits to replace the next computed one. Labels
// of both sides share one numbering of 64, 32 per side. The label sets are built on request and
// kept until mflMatchLabelsFree.
enum : int32_t {
    SQUAD = 32,
    LABELS = 64,
    SET_NAMES = 0,
    SET_NUMBERS = 1,
    SET_NUMBERS_B = 2,
    SETS = 3,
    FONT_NAMES = 23,
    FONT_NUMBERS = 27,
    NO_INDEX = -1,
    KIND_ROWS = 31,
    NUMBER_LAST = 98,
    NAME_KIND = 0,
    NAME_BYTES = 16 * 3 + 1,
};

// Competition kind -> logo index.
const int8_t kKindLogo[KIND_ROWS] = {2,  9,  10, 11, 12, 17, 17, 17, 17, 2,  9,  1,  1,  5,  3, 4,
                                     6,  7,  8,  14, 14, 14, 14, 13, 13, 13, 13, 15, 15, 15, 16};
// Logo index -> {group, value}.
const int8_t kLogoGroup[MFL_LOGO_COUNT][2] = {{0, 1},  {1, 2},  {1, 3},  {2, 4},  {2, 5},  {2, 6},
                                              {2, 7},  {2, 8},  {2, 9},  {3, 10}, {3, 11}, {3, 12},
                                              {3, 13}, {4, 14}, {4, 15}, {5, 16}, {5, 17}, {6, 0}};

// Both writers replace an out-of-range index with 0, so readers get a valid table row.
int32_t s_logoIndex;
int32_t s_forcedIndex = NO_INDEX;
LabelSet *s_sets[SETS];

// Game modes 1, 2 and 4: the league, the cup and the career.
bool competitionMode(int32_t m) { return m == 1 || m == 2 || m == 4; }

int32_t inRange(int32_t i) { return i >= 0 && i < MFL_LOGO_COUNT ? i : 0; }

// Side 1, slot 3 gives 35; a negative or too large result gives -1. Only the sum has an upper
// limit, so callers must keep slot below 32 to stay on the right side.
int32_t labelIndex(int32_t side, int32_t slot)
{
    int32_t i = slot + SQUAD * side;
    return side >= 0 && slot >= 0 && i < LABELS ? i : -1;
}

void buildNumbers(int32_t set)
{
    char texts[LABELS][8];
    const char *strings[LABELS];
    for (int32_t i = 0; i < LABELS; i++) {
        // The reverse of labelIndex: entry 35 is side 1, slot 3.
        int32_t side = i / SQUAD, slot = i % SQUAD;
        mflShirtNumberText(dbSquadPlayerChecked(matchSetup.teamId[side], slot), texts[i]);
        strings[i] = texts[i];
    }
    s_sets[set] = mflLabelSetCreate(strings, LABELS, FONT_NUMBERS, 0, 0);
}

}  // namespace

// ---------------------------------------------------------------- logo

int32_t mflLogoIndexFromMode()
{
    int32_t i = 0;
    // A forced index is used once and then forgotten, so the following call goes back to the game
    // mode. An out-of-range forced index ends up as 0.
    if (s_forcedIndex != NO_INDEX) {
        i = s_forcedIndex;
        s_forcedIndex = NO_INDEX;
    } else {
        i = mflLogoIndexOf(int32_t(gameSettings.matchType), hudCompetitionKind());
    }
    s_logoIndex = i >= 0 && i < MFL_LOGO_COUNT ? i : 0;
    return s_logoIndex;
}

int32_t mflLogoIndexOf(int32_t gameMode, int32_t kind)
{
    // Outside the competition modes the kind is ignored. Within them kind 5, for example, gives
    // logo 17, whose group is 6.
    if (!competitionMode(gameMode))
        return 0;
    return kind >= 0 && kind < KIND_ROWS ? kKindLogo[kind] : 0;
}

void mflLogoIndexSet(int32_t i) { s_logoIndex = inRange(i); }
// Stored unchecked; mflLogoIndexFromMode checks it when it is used. Passing -1 cancels a waiting
// index.
void mflLogoIndexForce(int32_t i) { s_forcedIndex = i; }
int32_t mflLogoIndex() { return s_logoIndex; }
int32_t mflLogoGroupOf(int32_t i) { return kLogoGroup[inRange(i)][0]; }
int32_t mflLogoValueOf(int32_t i) { return kLogoGroup[inRange(i)][1]; }
int32_t mflLogoGroup() { return mflLogoGroupOf(s_logoIndex); }

// True for logo indices 0 and 17, and for any index outside the table, which counts as 0.
int32_t mflLogoIsPlain(int32_t i)
{
    int32_t g = mflLogoGroupOf(i);
    return g == 0 || g == 6;
}

// ---------------------------------------------------------------- labels

void mflShirtNumberText(int32_t stored, char out[8])
{
    // Stored numbers are one below the printed ones: 0 prints as 1 and 98 as 99. Anything else
    // prints as a dash.
    if (stored < 0 || stored > NUMBER_LAST)
        std::snprintf(out, 8, "-");
    else
        std::snprintf(out, 8, "%d", stored + 1);
}

void mflNameLabelsBuild()
{
    // An existing set is kept even if the players have changed since; free the sets first to pick
    // up new names.
    if (s_sets[SET_NAMES])
        return;
    // The database answers each name in one buffer of its own: a copy each.
    static char copies[LABELS][NAME_BYTES];
    const char *names[LABELS];
    for (int32_t i = 0; i < LABELS; i++) {
        const char *n = dbPlayerName(mtPlayerRecords[i / SQUAD][i % SQUAD].dbPlayerId, NAME_KIND);
        // Names are cut to 48 bytes plus the terminator, and a missing name becomes an empty text.
        std::snprintf(copies[i], NAME_BYTES, "%s", n ? n : "");
        names[i] = copies[i];
    }
    s_sets[SET_NAMES] = mflLabelSetCreate(names, LABELS, FONT_NAMES, 0, 0);
}

// Both sets are filled from the same numbers, and each is built only if it is absent.
void mflNumberLabelsBuild()
{
    if (!s_sets[SET_NUMBERS])
        buildNumbers(SET_NUMBERS);
    if (!s_sets[SET_NUMBERS_B])
        buildNumbers(SET_NUMBERS_B);
}

void mflMatchLabelsFree()
{
    for (LabelSet *&s : s_sets) {
        mflLabelSetFree(s);
        // Clearing the pointers is what lets the build functions create the sets again.
        s = nullptr;
    }
}

int32_t mflNameLabelsBuilt() { return s_sets[SET_NAMES] != nullptr; }
LabelSet *mflMatchLabelSet(int32_t n) { return n >= 0 && n < SETS ? s_sets[n] : nullptr; }

UiBakedText *mflNameLabel(int32_t side, int32_t slot)
{
    return mflLabelSetEntry(s_sets[SET_NAMES], labelIndex(side, slot));
}

UiBakedText *mflNumberLabel(int32_t side, int32_t slot)
{
    return mflLabelSetEntry(s_sets[SET_NUMBERS], labelIndex(side, slot));
}

void mflNameLabelQuad(int32_t side, int32_t slot, UiQuad *q, float x, float y)
{
    int32_t i = labelIndex(side, slot);
    // An invalid side or slot leaves the quad exactly as it was.
    if (i >= 0)
        mflLabelQuadSet(q, s_sets[SET_NAMES], i, x, y);
}

UiQuad *mflNameLabelAddQuad(UiGroup *group, int32_t side, int32_t slot)
{
    return mflLabelQuadAdd(group, s_sets[SET_NAMES], labelIndex(side, slot));
}
