// State shared by the scene-object layer's files.
#pragma once

#include <vector>

#include "prg/scene/scene.h"

struct ScnVenueState {
    std::vector<ScnStadium>         stadiums;
    std::vector<ScnShot>            shots;
    std::vector<ScnBoardBox>        boxes;
    std::vector<ScnGoalNetResource> goalNets;
    int32_t  stadium = -1;       // -1 no venue
    VenueEnv env{};
    ScnLight light{};
    uint8_t  lightData[4]{};
    uint8_t  lightEntry[8]{};
};
extern ScnVenueState scnVenue;

// The board sets the current stadium has (SCN_BOARDS_* bits).
uint8_t scnBoardSets();
// Clears the cloth records of both goals.
void scnGoalNetsReset();
// Every venue part shown with all its elements, default flags.
void scnPartsReset();
// The parts' default flag bytes (30; null: all 0).
void scnPartsSetDefaults(const uint8_t *flags);
