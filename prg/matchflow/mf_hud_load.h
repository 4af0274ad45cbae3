// The shared HUD loaders of the match flow: the HUD load record (the HUD's
// font and message bank with its label sets) and the HUD resource set (the
// HUD layouts, font and texts, the label sets and the built HUD), each with
// its own state, so that whichever scene comes first loads them and a
// second load or release does nothing harmful.
//
// The match's loading reaches them through a table: the game installs these
// (mflHudLoadersInstall); without it the stand-ins of mf_pending.cpp answer
// (the runner's matches and their tests run without the 2D content).
#pragma once

#include <cstdint>

struct UiResourceEntry;

// The HUD load record's steps and keep flags.
enum : uint32_t {
    MFL_HUD_KEEP_BUSY = 1u << 0,
    MFL_HUD_KEEP_FONT = 1u << 1,
    MFL_HUD_KEEP_BANK = 1u << 2,
    MFL_HUD_KEEP_RETRY = 1u << 3,
};

struct HudLoadRecord {
    int32_t step;        // 0, 1, 16, 17, 32, 33, 48, 49, 64, 80
    int32_t font;        // 23
    uint32_t bank;       // the language's message file of group 10
    uint32_t spare;
    uint32_t keep;       // MFL_HUD_KEEP_*
};

// 1 when it (re)initialised the record, 0 while a load runs.
int32_t mflHudLoadRecordInit();
// 1 when done.
int32_t mflHudLoadStep();
const HudLoadRecord *mflHudLoadRecord();

// The resource set's done flags.
enum : uint32_t {
    MFL_HUD_RES_LOADED = 1u << 0,
    MFL_HUD_RES_LABELS = 1u << 1,
    MFL_HUD_RES_BUILT = 1u << 2,
    MFL_HUD_RES_RELOAD = 1u << 3,
};

void mflHudResourcesCreate();
// 1 once all four stages are done.
int32_t mflHudResourcesStep();
// One action a call; 1 once released (and when there is no set).
int32_t mflHudResourcesRelease();
// The resource id the set recorded (the HUD's competition-logo layout), 0
// without the set.
uint32_t mflHudResourceValue();
// The done flags and stage of the set (0 and -1 without it).
uint32_t mflHudResourceFlags();
int32_t mflHudResourceStage();
// The competition logo layout of a logo index 0-17.
uint32_t mflLogoLayout(int32_t logoIndex);

struct MflHudLoaders {
    int32_t (*recordInit)();
    int32_t (*loadStep)();
    void (*resourcesCreate)();
    int32_t (*resourcesStep)();
    int32_t (*resourcesRelease)();
};
// The loaders of this file; the match's loading uses them once installed.
const MflHudLoaders *mflHudLoadersReal();
void mflHudLoadersInstall(const MflHudLoaders *loaders);   // null: the stand-ins
const MflHudLoaders *mflHudLoaders();
