// The four screens the extras list opens besides the stadium tour: the
// trophy room, the save-data step, the staff credits and the music player.
// Each runs one step a frame and answers 0 while it runs.  The credits'
// block table is shared with the content tool, which lays the roll out.
#pragma once

#include <cstdint>

enum : int32_t {
    FE_CREDITS_BLOCKS = 24,
    FE_CREDITS_TEXTS = 288,
    FE_CREDITS_MSG_FILE = 20,          // the roll's message file
    FE_CREDITS_MSG_GROUP = 0x14,       // text slot k shows entry k
    FE_MUSIC_TRACKS = 8,
    FE_TROPHIES = 19,
};
enum : uint32_t {
    FE_CREDITS_LAYOUT = 0x101d0,
    FE_CREDITS_BACK_LAYOUT = 0x101ce,
    // The trophy room's models: a relocatable list of 19 entries, each a
    // 16-byte head (model-space position x, y, z and the image's size)
    // followed by the model image; and their textures, a relocatable list
    // of texture images.
    FE_TROPHY_MODEL_FILE = 0x101e8,
    FE_TROPHY_PACK_FILE = 0x101e9,
    FE_TROPHY_ENTRY_HEAD = 16,
    // The pack's textures: the trophies' three metals and the cabinet's
    // reflection.
    FE_TROPHY_TEX_BRONZE = 29688,
    FE_TROPHY_TEX_SILVER = 29689,
    FE_TROPHY_TEX_GOLD = 29690,
    FE_TROPHY_TEX_ENV = 20020,
};

// One block of the roll: animation block + 1 and box block + 2 of the roll
// layout; its text slots run first to last.
struct FeCreditsBlock {
    int32_t first, last;
};
constexpr FeCreditsBlock kFeCreditsBlocks[FE_CREDITS_BLOCKS] = {
    {0, 11},    {12, 17},   {18, 30},   {31, 44},   {45, 54},   {55, 68},   {69, 76},   {77, 92},
    {93, 103},  {104, 105}, {106, 123}, {124, 144}, {145, 160}, {161, 177}, {178, 191}, {192, 214},
    {215, 234}, {235, 255}, {256, 263}, {264, 266}, {267, 268}, {269, 271}, {272, 282}, {283, 287},
};

// 1 when the trophy room is left.
int32_t feTrophyRoom();
// 1 back to the list, 2 when the save system answered 4 (leave the extras).
int32_t feExtrasSaveStep();
// 1 when the roll has finished.
int32_t feStaffCredits();
// 1 when the player is left.
int32_t feMusicPlayer();

struct FeCreditsState {
    int32_t step, subStep;
    int32_t made;                              // blocks created so far
    int32_t live[FE_CREDITS_BLOCKS];           // 1 while block n is on screen
    float y[FE_CREDITS_BLOCKS];
};
struct FeMusicState {
    int32_t step, subStep;
    int32_t track;                             // 0-7
    int32_t playing;
    uint32_t playingCue;
};
const FeCreditsState &feCreditsState();
const FeMusicState &feMusicState();
// One frame of the roll's scroll (step 3 without input): moves the live
// blocks, frees those past the top and makes the next; 1 when the last
// block has left the top.
int32_t feCreditsScroll();
void feCreditsReset();
void feMusicReset();
void feExtrasSaveReset();
