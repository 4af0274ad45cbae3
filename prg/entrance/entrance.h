// The entrance ceremony before the match (mode 9): the pre-match scene
// enters it when the quick start is on and no network session runs; it
// plays the timed camera cuts of the walk-out and hands over to the match
// main state machine (mode 8).  The scenes' line-ups and player textures
// live here too: the pre-match loader and the front end's 3D screens use
// them.
#pragma once

#include <cstdint>

// The mode-9 handler, once a frame; level 1 of the mode stack is its state.
void    scnEntrance();
// One frame of the seven-step sequence; the handler's result.  The step
// rests at 6 once the sequence has ended.
int32_t scnEntranceStep();
uint8_t scnEntranceStepGet();
uint8_t scnEntranceSubStepGet();
void    scnEntranceStepsClear();
// Whoever starts the sequence sets the requested kind (11 choose) and the
// lighting rule (2 by the venue).
void    scnEntranceStart(int32_t requestedKind, uint8_t lightingRule);
// The code of the current cut of the playlist (0 none or empty): the
// commentary's scene speech and the crowd sound play their own material
// for it.
uint8_t scnCurrentCode();

// Line-ups and textures of the 22 player actors.
void    scnSetupLineups();
void    scnApplyLineups();
// Up to 88 steps (22 players x head, face, kit, team texture): 1 after a
// full round, 0 while a file load is pending (the next call resumes).
int32_t scnAcquirePlayerTextures();
// The walk-out order of both sides into 22 slots (0 empty).
void    scnWalkOrderBuild(uint8_t slots[22]);
void    scnHidePlayers();
