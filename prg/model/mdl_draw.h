// Drawing of the models and the scene objects over the model renderer:
// the images in use, one working record per actor, the ball and the venue,
// the venue lights and the draw passes of the frame job list.
#pragma once

#include <cstdint>

#include "gd/gd.h"

// The images (loaded blocks, or built in memory); each stays alive while
// set.  A null or bad image leaves its models undrawn.
int32_t mdlDrawSetPlayerImage(const void *image, uint32_t bytes);
int32_t mdlDrawSetBallImages(const void *ball, uint32_t ballBytes, const void *shadow, uint32_t shadowBytes);
void    mdlDrawRelease();

// The ball's and its shadow's texture numbers.
void mdlDrawSetBallTextures(uint32_t ball, uint32_t shadow);

// Lights of the current venue environment: the sun (or floodlights) and the
// ambient term.
void mdlApplyLightPreset(int32_t stadium, int32_t weather, int32_t timeOfDay, int32_t season);
void mdlApplyDefaultLights();
void mdlReleaseLights();
// The scenes' light sets (the third lighting group): set n (0-3, one per
// crowd set of the stadium overview) becomes the current light set and
// its sun and ambient are applied; other n change nothing.  A venue preset
// makes the venue's own light the current set again.
struct ScnLight;
enum : int32_t { MDL_SCENE_LIGHT_SETS = 4 };
void mdlApplyLightSetGroup3(int32_t n);
// The current scene light set with its one light entry (fog value, colour,
// range) and light datum (the clear colour); null while the venue's light
// is current (the venue's own entry and datum: mdlLightEntry, mdlLightData).
const ScnLight *mdlSceneLight();

// The view in model space (camera side): view and projection matrices for
// the renderer.
void mdlDrawSetView(const GdMatrix *view, const GdMatrix *projection);

// Draw passes (frame jobs).  Pass 0 draws the actors and the scenes' extra
// person models (with the mesh
// elements their models have switched on) and the scene props whose mesh
// is a model image, passes 1 and 2 are
// the shadows (not drawn by our content); the scene-object passes draw the
// venue's meshes (1: the pitch, the stadium, its boards, crowd and
// decorations, as the scene layer's venue objects and parts give them),
// the ball (2) and the simulated goal nets (3).
void mdlDrawPass0Job();
void mdlDrawPass12Job();
void objDrawPass1();
void objDrawPass2();
void objDrawPass3();

// The renderer's per-frame model set-up (after a viewport change), and the
// model textures every scene shares (made in memory: the shadow).
void mdlFrameSetupHook();
void mdlLoadCommonTextures();

// Counters of the last passes, for checks.
struct MdlDrawStats {
    uint32_t actors, venue, balls, clothLines;   // venue: its meshes drawn
    uint32_t props;              // prop instances drawn with pass 0
    uint32_t extras;             // extra person models drawn with pass 0
};
const MdlDrawStats *mdlDrawStats();
