// The pre-match scene (mode 5): the front end's pre-match screen while the
// match loads behind it, then the entrance or the match mode, or back to
// the front end with what it loaded released.
#pragma once

#include <cstdint>

// The mode-5 handler, once a frame; level 1 of the mode stack is its state.
void    scnPreMatch();
// One step of the scene: 0 stay, 1 the match, 2 the entrance, 3 back.
int32_t scnPreMatchStep();
void    scnPreMatchReset();
// One loader step (background: after four idle loader frames, one step
// per call); 1 once what this mode must load is done.
int32_t scnPreMatchLoadStep(int32_t background);
// Loader and network steps 0, the idle countdown at 3.
void    scnPreMatchLoadReset();
void    scnPreMatchRelease();
// The venue's steps ahead of the match: 1 once started (mflVenueKept set);
// its reset; the unload after "back" (1 when done), which ends a started
// venue or releases a partial one.
int32_t scnVenueLoadStep(int32_t background);
void    scnVenueLoadReset();
int32_t scnVenueUnloadStep();

struct PreMatchInfo {
    int32_t state, loaderStep, venueStep, idle;
};
PreMatchInfo scnPreMatchInfo();
