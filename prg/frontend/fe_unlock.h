// Unlocks, the collection and the points award.  Playing earns points, kept
// in the option file's shop record (at most 99999) and spent in the points
// shop on 18 unlock flags, the bonus teams 57-63 and 96 player cards.  Each
// award is shown in a small window while the award-window switch is on,
// and added silently otherwise.  Every accessor answers 0 (and every
// setter does nothing) while no option data is bound.
#pragma once

#include <cstdint>

struct UiMenuWindow;

enum : int32_t {
    FE_UNLOCK_FLAGS = 18,
    FE_CARDS = 96,
    FE_BONUS_TEAM_FIRST = 57,
    FE_BONUS_TEAM_LAST = 63,
    FE_AWARD_BITS = 128,
    FE_AWARDS = 101,             // table entries 0-100; 100 is never given
    FE_AWARD_REPEATABLE = 18,
    FE_POINTS_MAX = 99999,
    FE_COLLECTION_SIZE = 121,    // cards, bonus teams and unlock flags
};

int32_t feIsUnlocked(int32_t n);
void feSetUnlocked(int32_t n, int32_t value);
int32_t feIsBonusTeamOpen(int32_t team);
void feBonusTeamUnlock(int32_t team);
void feGallerySet(int32_t n);
int32_t feGalleryIsSet(int32_t n);
void feAwardCollect(int32_t n);
int32_t feAwardIsNew(int32_t n);
// The share of the collection owned, 0-1.
float feCompletion();

// An award's points (0 outside the table).
int32_t feAwardPoints(int32_t award);
// The award's name as shown in its window (empty for none).
void feAwardName(int32_t award, char *out, int32_t size);

// The award in a window at (x, y) (0.1 for either: the centre): 0 while it
// is shown, 1 when done.  Called once per frame.
int32_t fePointsAwardWindow(int32_t award, float x, float y);
// The sliding banner: the points added at once, the balance shown in three
// windows that slide in and out; 0 while shown, 1 when done.
int32_t fePointsAwardBanner(int32_t award);
// The award of the current competition's win, its window each frame; 1
// when done (at once for kinds with no award, and kinds outside the table).
int32_t feAwardCompetitionWin();
// Every text object of a menu window rebuilt in `font`, where it stood.
void feWindowFontSet(int32_t font, UiMenuWindow *window);
// Destroys whichever award windows exist and resets the award steps.
void feDestroyWindows();
// Award window n (0-2) while one is shown, else null.
UiMenuWindow *feAwardWindowGet(int32_t n);
