// The command list's rows that run screens of the front end over the
// paused match: the two option screens (sound settings, controller
// settings) and the player pages.  The screens themselves are the front
// end's (or, in the training kinds, the training mode's); these commands
// prepare the match for them, wait until they report done and hand the
// list to whichever controller opens the pause menus afterwards.
#pragma once

#include <cstdint>

struct UiTask;

struct FrontEndScreenCommand {
    int32_t step;
    uint8_t training;     // the training side's screens run instead
    uint8_t screen;       // 1 the controller settings (F1), 2 the sound settings (F2)
    uint8_t fontLoaded;   // font 27 was loaded here (and is unloaded here)
    UiTask *task;
};

struct PlayerPages {
    int32_t state;        // 0 prepare, 1 running, 2 done
    int32_t countdown;
    int32_t training;
    int32_t padSlot;      // the opener's pad slot byte
    UiTask *task;
    uint8_t motionRequest;
    uint8_t savedScene[2];
};

int32_t mflOptionScreen1Open(int32_t controller, int32_t button, int32_t mode, int32_t id);
int32_t mflOptionScreen2Open(int32_t controller, int32_t button, int32_t mode, int32_t id);
// Called by the front end's screens when they start (0) and end (1).
void    mflOptionScreenShowMatch(int32_t shown);
FrontEndScreenCommand *mflFrontEndScreen();
// The front end's option screen 1 or 2, one step a call, 1 when done; the
// game points it at the front end's (null: the screen ends at once).
extern int32_t (*mflOptionScreenOf)(int32_t screen);
// 1 when points-shop unlock flag 0-17 is bought: the shop record is the
// front end's (it sits above the match flow: the game points
// mflUnlockOwnedOf at it; null reads every unlock as not bought).
int32_t mflUnlockOwned(int32_t unlock);
extern int32_t (*mflUnlockOwnedOf)(int32_t unlock);

int32_t mflPlayerPagesOpen(int32_t controller, int32_t button, int32_t mode, int32_t id);
int32_t mflPlayerPagesStep();
void    mflPlayerPagesFinish();
// Called by the front end's player screens: 0 hides the list and the
// match, 1 shows them again.
void    mflPlayerPagesShowMatch(int32_t show);
// The front end's player screens (the controller set-up), one step a call,
// 1 once they have closed, and their screen flags (8 the side lock, 9 the
// level floor); the game points both at the front end's (null: the
// screens end at once and the flags go nowhere).
extern int32_t (*mflPlayerScreensOf)();
extern void (*mflPlayerScreenFlagOf)(int32_t flag, int32_t value);
PlayerPages *mflPlayerPages();
// The pages' motion-bank check: 0 (wait) while the shoot-out's menu is up
// and motion bank 3 is not loaded, else 1.
int32_t mflPlayerPagesMotionWait();
// When the opener no longer drives a side: the first human controller of
// side 0, else of side 1, else controller 0 opens the menus from now on.
void    mflPauseOpenerRenew();
