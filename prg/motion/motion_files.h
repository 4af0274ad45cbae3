// File ids of the motion data (common data archive 1: index = low 16 bits).
//
// Bank 1's file is the one the front end names; the others are ours.  Motion
// set n lives at MOT_FILE_SET_FIRST + n; the entrance style sets keep the
// ids the entrance names.
#pragma once

#include <cstdint>

constexpr uint32_t MOT_FILE_BANK0          = 0x10500;
constexpr uint32_t MOT_FILE_BANK1          = 0x101F1;
constexpr uint32_t MOT_FILE_BANK2          = 0x10502;
constexpr uint32_t MOT_FILE_BANK3          = 0x10503;
constexpr uint32_t MOT_FILE_EDIT           = 0x10507;   // bank 7
constexpr uint32_t MOT_FILE_CAMERA         = 0x10508;   // the match camera's camera motion clips
constexpr uint32_t MOT_FILE_SET_FIRST      = 0x10510;   // sets 0-128
constexpr uint32_t MOT_FILE_ENTRANCE_FIRST = 65653;     // entrance style sets 65653-65665
constexpr uint32_t MOT_FILE_ENTRANCE_LAST  = 65665;
constexpr uint32_t MOT_FILE_SHOW_FIRST     = 0x10022;   // the ceremony show's style sets, a shot's
constexpr uint32_t MOT_FILE_SHOW_LAST      = 0x10036;   // file plus its show-type variant
constexpr int      MOT_PACK_FIRST          = 46;        // sets 46-63 are the special packs of bank 4
constexpr int      MOT_PACK_LAST           = 63;

inline uint32_t motFixedBankFile(int bank)
{
    switch (bank) {
    case 0: return MOT_FILE_BANK0;
    case 1: return MOT_FILE_BANK1;
    case 2: return MOT_FILE_BANK2;
    case 3: return MOT_FILE_BANK3;
    case 7: return MOT_FILE_EDIT;
    default: return 0;
    }
}

inline uint32_t motSetFile(int set) { return MOT_FILE_SET_FIRST + uint32_t(set); }
