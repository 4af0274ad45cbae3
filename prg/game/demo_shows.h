// The attract cycle's entrance, replay and live-match demonstrations
// (demo_shows.cpp).
#pragma once

#include <cstdint>

// One frame of the demonstration; 1 when it is over.
int32_t gameDemoEntrance();
int32_t gameDemoReplay();
int32_t gameDemoMatch();
// The ceremony show's match: loaded as a demonstration's is (without its
// fixture: the match set-up as it stands), then torn down; 1 when done.
int32_t gameShowMatchLoad();
int32_t gameShowMatchUnload();
// The replay demo player's model, scene and camera services.
void    gameDemoServicesInstall();
