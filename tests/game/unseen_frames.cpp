/*
 * Toggles rasterizer discard in the current GL context.
 */
#include "tests/game/unseen_frames.h"

// Without this, glcorearb.h declares no function prototypes.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

void gameFramesUnseen(bool unseen)
{
    if (unseen)
        glEnable(GL_RASTERIZER_DISCARD);
    else
        glDisable(GL_RASTERIZER_DISCARD);
}
