// The content files of the scene props (0_TEXT.AFS), as the scene file
// table names them and as mkdata makes them.
#pragma once

#include <cstdint>

enum : uint32_t {
    PHS_FILE_CELEB_PROPS   = 0x10740,   // the celebration's prop set (three sprites)
    PHS_FILE_CELEB_MOTIONS = 0x10741,   // their motion pack (zlib)
    PHS_PROP_TEXTURE_FIRST = 36300,     // the set's registered textures 36300-36302
    PHS_FILE_KIT_FIRST     = 0x10742,   // the extra models' kit packs, scene files 21-24
    PHS_KIT_TEXTURE_FIRST  = 36310,     // kit pack k's texture 36310 + k
    PHS_FILE_STRETCHER_PROPS   = 0x10746,   // the stretcher's prop set, scene file 34
    PHS_FILE_STRETCHER_MOTIONS = 0x10747,   // its motion pack, scene file 35
    PHS_STRETCHER_TEXTURE      = 36320,     // the set's one texture (its canvas)
    PHS_FILE_SHOOTOUT_PROPS    = 0x10748,   // the shoot-out's drinking bottles, scene file 32
    PHS_FILE_SHOOTOUT_MOTIONS  = 0x10749,   // their motion pack, scene file 33
    PHS_BOTTLE_TEXTURE         = 36330,     // the set's one texture (the label)
    PHS_FILE_SHOW_PROPS_A      = 0x100e5,   // the ceremony's trophies of show types 0, 1 mod 4, scene file 38
    PHS_FILE_SHOW_PROPS_B      = 0x100e8,   // those of types 2, 3 mod 4, scene file 39
    PHS_SHOW_PROP_STAND        = 2,         // mesh 2 of either: the trophy's stand (0, 1 the trophies)
    // The ceremony's prop animation data: a shot's is file 0x10040 + its
    // prop set + the show type's file variant, so files 0x10042 (set 2)
    // to 0x10059 (set 10 with variant 15) are made.
    PHS_FILE_SHOW_PROP_DATA       = 0x10040,
    PHS_FILE_SHOW_PROP_DATA_FIRST = 0x10042,
    PHS_FILE_SHOW_PROP_DATA_LAST  = 0x10059,
    PHS_SHOW_PROP_ANIM_STILL = 0,           // its animations: standing still,
    PHS_SHOW_PROP_ANIM_RAISE = 1,           // and held up and swung
    PHS_SHOW_PROP_ANIMS      = 2,
    // The stadium cuts' crowd sets, scene files 40-55 (the warm-up's
    // crowd figures 40-43, the crowd displays 44-55): file 0x10760 + n.
    PHS_FILE_CROWD_FIRST       = 0x10760,
    PHS_CROWD_SETS             = 16,
    PHS_CROWD_SCENE_FILE_FIRST = 40,
    // The figures' shirt and scarf pictures, 36340-36347 (four pairs).
    PHS_CROWD_TEXTURE_FIRST    = 36340,
    PHS_CROWD_TEXTURES         = 8,
};
