// The extras: sub-item 4 of the main menu's options item.  A list of five
// entries (the trophy room, the save data, the stadium tour, the staff
// credits and the music player; the tour and the music player are bought in
// the points shop), and the stadium tour, which shows the stadiums in 3D one
// after another with their name, opening year and capacity.  Main thread
// only; one instance.
#pragma once

#include <cstdint>

enum : int32_t {
    FE_EXTRAS_ENTRIES = 5,
    FE_EXTRAS_TROPHIES = 0,
    FE_EXTRAS_SAVE = 1,
    FE_EXTRAS_TOUR = 2,
    FE_EXTRAS_CREDITS = 3,
    FE_EXTRAS_MUSIC = 4,
    FE_EXTRAS_STEP_INPUT = 4,
    FE_EXTRAS_STEP_LEAVE = 11,
    FE_TOUR_STADIUMS = 29,
    FE_TOUR_SECONDS = 120,       // on each stadium
    FE_UNLOCK_TOUR_OLD_GROUND = 3,   // stadium 28 joins the tour's cycle
    FE_UNLOCK_MUSIC_PLAYER = 10,
    FE_UNLOCK_STADIUM_TOUR = 11,
};

struct FeExtrasState {
    int32_t entry;                            // the cursor, 0-4
    uint32_t texts[FE_EXTRAS_ENTRIES];        // message ids, 0 none
    int32_t disabled[FE_EXTRAS_ENTRIES];
    int32_t variant;                          // animation of the list sprite
    int32_t step;                             // feExtrasScreen's step 0-11
    int32_t subStep;                          // the steps of the entry that runs
};

struct FeTourState {
    int32_t order[FE_TOUR_STADIUMS];          // stadium ids in random order
    int32_t position;                         // index into the order
    int32_t step;                             // feStadiumTour's step 0-10
    int32_t frames;                           // frames on the current stadium
    float fade;                               // the screen overlay, 1 to 0
};

// The sub-screen's frame step; always 0 (it hands back to the main menu
// itself).
int32_t feExtrasScreen();
void feExtrasCreate();
void feExtrasUpdate();
// 0 while the player chooses, 2 confirm, 1 cancel.
int32_t feExtrasInput();
void feExtrasRefresh();
void feExtrasClose();

// The entry texts, disabled flags and list variant the unlock flags give.
void feExtrasEntriesSet(FeExtrasState *s);
// The entry one step up (dir -1) or down (+1), wrapping and passing over
// the disabled ones.
int32_t feExtrasStep(const FeExtrasState &s, int32_t entry, int32_t dir);

// One frame of the tour; when it has finished it writes 4 into *screenStep.
void feStadiumTour(int32_t *screenStep);
// The tour's three texts for the current stadium.
void feStadiumInfo();
// The opening-year and capacity lines of a stadium (each at most size
// bytes); 0 when it has no capacity line (its capacity is 0).
int32_t feStadiumInfoText(int32_t stadium, char *opened, char *capacity, uint32_t size);

// The tour's order: stadium ids drawn at random, each kept the first time.
void feTourOrderBuild(int32_t order[FE_TOUR_STADIUMS]);
// The position after the current one: wrapping after the last, and passing
// over stadium 28 while it is locked.
int32_t feTourNextPosition(const int32_t order[FE_TOUR_STADIUMS], int32_t position, int32_t oldGroundOpen);
// Where a step back puts the position before the advance: two back, and
// from the first to the one before the last, so the advance goes to the end.
int32_t feTourBackPosition(int32_t position);
// The frames a stadium stays: two minutes at the frame rate.
int32_t feTourFrameLimit();
// The stadium's capacity (0: no capacity line) and opening year.
int32_t feStadiumCapacity(int32_t stadium);
int32_t feStadiumOpened(int32_t stadium);

const FeExtrasState &feExtrasState();
const FeTourState &feTourState();
// Every variable back to its start (tests, and the front end's reset).
void feExtrasReset();
