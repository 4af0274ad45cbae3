// The match restart: when the break menu ends with its restart choice the
// match is torn down far enough to be played again from the pre-match
// scene, keeping the loaded venue when the fixture's conditions are
// unchanged.  Also the reset of the team sheets it plays again with.
#pragma once

#include <cstdint>

// Set by the restart when the venue stays for the next loading; cleared
// when the menu resources are released.
extern uint8_t mflRestartVenueFlag;

void    mflRestartStepsReset();
// 1 when the restart is ready (the break task then changes the mode).
int32_t mflMatchRestartStep();
// The reduced teardown; 1 when done.
int32_t mflRestartUnloadStep();
// Both sides' substitutions emptied and their stored plans re-imported,
// each keeping its active strategy slot.
void    mflRestartSheetsReset();
// The steps of the three counters (for tests).
int32_t mflRestartStep();
