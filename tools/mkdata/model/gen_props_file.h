// The scene prop files of our content: the celebration's prop set (three
// small pictures used as sprites, with their material images and a data
// table) and its motion pack.  Shared by mkdata and the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A relocatable {count, list} block over items, each 16-byte aligned: the
// list holds each item's offset until the game relocates it.
std::vector<uint8_t> mkListBlock(const std::vector<std::vector<uint8_t>> &items);
// The set file's content: a relocatable block of three sub-blocks.
bool mkPropSetFile(std::vector<uint8_t> *out, std::string *why);
// The motion pack's content: a relocatable block of two prop motions.
std::vector<uint8_t> mkPropMotionPack();
// Kit pack k (0-3) of the extra models: a relocatable block of one kit
// picture (texture PHS_KIT_TEXTURE_FIRST + k).
bool mkKitPackFile(uint32_t k, std::vector<uint8_t> *out, std::string *why);
// The stretcher's prop set: sub-block 0 lists its one mesh (a model image,
// mdlStretcherImage), sub-block 1 its canvas texture.
bool mkStretcherSetFile(std::vector<uint8_t> *out, std::string *why);
// Its motion pack: one prop motion.
std::vector<uint8_t> mkStretcherMotionPack();
// The shoot-out's drinking bottles: sub-block 0 lists the one bottle mesh
// (mdlBottleImage), sub-block 1 its label texture.
bool mkShootoutSetFile(std::vector<uint8_t> *out, std::string *why);
// Their motion pack: one prop motion per drinking motion (1440, 1438, 1439).
std::vector<uint8_t> mkShootoutMotionPack();
// The ceremony show's props, file 0 (0x100e5) or 1 (0x100e8): sub-block 0
// lists two trophies (mdlShowTrophyImage 0, 1 or 2, 3) and the stand.
bool mkShowPropSetFile(int32_t file, std::vector<uint8_t> *out, std::string *why);
// The ceremony show's prop animation data (every file of the range holds
// the same): a motion pack of PHS_SHOW_PROP_ANIMS prop motions.
std::vector<uint8_t> mkShowPropDataPack();
// Crowd set n (0-15, scene file 40 + n) of the stadium cuts: sub-block 0
// lists the spectator's mesh, sub-block 1 the figures' shirt and scarf
// pictures, sub-block 2 two placement lists (a count, then 32-byte
// placements {x, y, z, -, angles x, y, z, -}).
bool mkCrowdSetFile(uint32_t n, std::vector<uint8_t> *out, std::string *why);
// The trophy room's models (19 entries: a 16-byte head with the position
// and the image's size, then the trophy's model image) and its texture
// pack (the three metals and the reflection).
bool mkTrophyModelFile(std::vector<uint8_t> *out, std::string *why);
bool mkTrophyPackFile(std::vector<uint8_t> *out, std::string *why);
