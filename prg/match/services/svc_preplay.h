// What the scenes before play ask of the other subsystems: the skip request
// of the controllers, the team AI's per-match resets and exchanges, the
// venue's light preset and scene objects, the motion bank of the taker's
// motion set, the file loads and the player models, and the match flow's
// plan save.  A subsystem registers its entries at start-up; an entry left
// empty keeps the quiet default of preplay_svc.cpp, which answers every wait
// with "done" so a match without those subsystems reaches play.
#pragma once

#include <cstdint>

struct PlayerObject;

struct MtPrePlayService {
    int32_t (*skipRequested)();                   // padSkipRequested: a controller asks to skip
    void    (*aiMatchReset)(int32_t fastPlay);    // team AI: fast-play option, per-side records, preference order
    void    (*venueLightPreset)();                // the venue's light preset (stadium and weather)
    void    (*teamPlanSave)(int32_t team);        // match flow: the team's plan into its save area
    void    (*sceneObjectsReset)();               // objResetMatchSet
    void    (*aiSubstitutionsRun)();              // the computer's half-time substitutions
    void    (*aiPlayerExchange)(int32_t id);      // team AI bytes of id (side 0) and id + 11 swapped
    int32_t (*bankHoldsSet)(int32_t bank, int32_t set);
    void    (*bankLoad)(int32_t bank, int32_t set);   // frees the bank and starts loading the set
    int32_t (*bankLoaded)(int32_t bank);
    int32_t (*loadsIdle)();                       // every file load has finished
    void    (*modelsBuildStart)();
    int32_t (*modelsBuilt)();
    void    (*aiSetPiecePositions)(int32_t kind); // the team AI's set-piece positions
    void    (*sceneObjectsShow)(int32_t shown);   // the play scene objects
    void    (*padFollowUp)(PlayerObject *player); // aiRestartStickTarget
    void    (*subjectIdSet)(uint8_t id);          // the subject the camera director and commentary follow
};

void mtPrePlayServiceSet(const MtPrePlayService *svc);
extern MtPrePlayService mtPrePlay;

// The built routines of the entries, installed over the defaults by the game
// and by a runner that loads the motion catalogue: the motion banks from the
// motion set table, the match's scene-object reset and, when `humanSkip`,
// the controllers' skip request (a runner without players keeps the skip
// asked for at once).
void mtPrePlayBuiltInstall(int32_t humanSkip);
