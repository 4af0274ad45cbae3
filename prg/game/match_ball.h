// The match ball's model and texture, as the model layer gives them to the
// match: the ball and shadow instances, the ball kind's texture pair, and
// the ball model placed at the ball every frame.
#pragma once

#include <cstdint>

// The ball's two files: the first is the texture block the model keeps, the
// second the same image registered as texture 140 for the drawing.  The
// same kind loaded twice loads nothing (the match checks the kind first).
void gameBallTextureLoad(uint32_t blockFile, uint32_t imageFile);
// Frees both blocks and takes texture 140 out of the registry.
void gameBallTextureRelease();
// Makes the ball and its shadow (nothing while the ball model exists).
void gameBallModelCreate();
// Destroys both instances.
void gameBallModelFree();
// The frame job: the ball model moved to the match ball, then turned and
// its shadow laid under it (the model layer's ball job).
void gameBallModelJob();
