// Frame step and pacing: one pass of the game per message-loop pass.
#pragma once

#include <cstdint>

void sysFrameStep();
int32_t sysFrameBody();
void sysPreFrame();
void sysFrameEnd();

// Frame-rate routines: 0 applies a match's frame interval once, 1 keeps
// things as they are while a presentation scene runs.
void sysFrameRateControlSet(uint8_t routine);
void sysFrameRateApplyOnce();
void sysFrameRateAlternate();
void sysFrameRateControlReset();
uint8_t sysFrameRateRoutine();
uint32_t sysFrameRateChosenInterval();

// 0 = 60 frames per second, 1 = 50.
void sysSetFrameRateMode(uint32_t mode);
uint32_t sysGetFrameRateMode();
uint32_t sysFramesPerSecond();   // 60 or 50 by the mode

void sysFrameStateUpdate();

// The catch-up count (frames still to skip their present).
int32_t sysCatchUpCount();

// Back to the state before the first frame step (tests).
void sysFrameReset();
