// The venue's resource files, in formats of our own: the resource sets the
// venue objects are built from, the packed pairs of sets, the stand
// decoration lists, the colour file with the banner base images, and the
// common environment file.  mkdata writes them; the venue loads them; the
// scene-object layer checks and reads the sets.
//
// A resource set is a relocatable block (its first 8 bytes the RelocBlock
// of fs/datablock.h, with no targets): a header, then a table of entries,
// each a piece of content (a model image, a texture image, the parts'
// default flags) with the place it takes in the venue.  Entries and
// content are found by offsets from the set's start, so a set reads the
// same wherever it lies and its checks need no address arithmetic.
#pragma once

#include <cstdint>
#include <vector>


constexpr uint32_t VSET_MAGIC   = 0x54455356u;   // "VSET"
constexpr uint32_t VSET_VERSION = 1;
constexpr uint32_t VPAK_MAGIC   = 0x4b415056u;   // "VPAK"
constexpr uint32_t VCOL_MAGIC   = 0x4c4f4356u;   // "VCOL"

// What a set is for (header byte `kind`).
enum : uint8_t {
    VSET_KIND_COMMON = 0,     // the pitch and the goals, shared by every stadium
    VSET_KIND_SURROUND = 1,   // what lies round the stands: ground, skyline, floodlight towers
    VSET_KIND_STADIUM = 2,    // the stands and fixtures, venue parts 0-29
    VSET_KIND_PACKED_A = 3,   // the sets of set index A: crowd frames and stand flags
    VSET_KIND_PACKED_B = 4,   // the sets of set index B: dugouts and the tunnel
    VSET_KIND_CROWD = 5,      // one side's supporters at a supporter level
    VSET_KIND_SEASON = 6,     // the boards with the season's advertising
    VSET_KIND_STANDS = 7,     // a list of stand decorations
    VSET_KINDS = 8,
};

// Entry types.
enum : uint8_t {
    VSET_MESH = 1,       // a model image; its part tests number venue parts (below)
    VSET_TEXTURE = 2,    // a texture image, registered under the entry's number
    VSET_PARTS = 3,      // the default flag byte of venue parts 0-29 (30 bytes)
};

// What a mesh is drawn as (entry byte `role`; `index` as given).
enum : uint8_t {
    VSET_ROLE_SOLID = 0,     // vertex coloured, untextured
    VSET_ROLE_PITCH = 1,     // the pitch and goals; part tests 1 and 2 are the static nets
    VSET_ROLE_BANNER = 2,    // the boards: team banners and advertising
    VSET_ROLE_CROWD = 3,     // supporters of crowd section `index` (0-5), textured by its frame
    VSET_ROLE_DECOR = 4,     // stand decoration `index` (0 home, 1 away, 2 the venue's own)
    VSET_ROLE_FLAGS = 5,     // the flags over the stands (scene-object kind 6)
    VSET_ROLES = 6,
};

// A venue mesh's part test n stands for venue part n / 8, element n % 8
// (part tests of the pitch are its own).
enum : uint32_t {
    VSET_PART_ELEMENTS = 8,
    VSET_PART_TESTS = 30 * VSET_PART_ELEMENTS,
};
constexpr uint16_t vsetPartTest(uint32_t part, uint32_t element)
{
    return static_cast<uint16_t>(part * VSET_PART_ELEMENTS + element);
}

struct VsetEntry {
    uint8_t  type;
    uint8_t  role;
    uint8_t  index;
    uint8_t  pad;
    uint32_t number;          // texture number (textures)
    uint32_t size;            // bytes of the content
    uint32_t data;            // the content's offset from the set's start
};
static_assert(sizeof(VsetEntry) == 16);

struct VsetHeader {
    uint32_t relocCount;      // the RelocBlock
    uint32_t relocTable;
    uint32_t magic;
    uint16_t version;
    uint8_t  kind;
    uint8_t  pad;
    uint32_t size;            // the whole block's bytes (the table included)
    uint32_t entryCount;
    uint32_t entries;         // the entry table's offset
};
static_assert(sizeof(VsetHeader) == 28);

enum : uint32_t { VSET_MAX_ENTRIES = 64 };

// Entry i and an entry's content (of a set that passed vsetCheck).
inline const VsetEntry &vsetEntry(const VsetHeader *h, uint32_t i)
{
    return reinterpret_cast<const VsetEntry *>(reinterpret_cast<const uint8_t *>(h) + h->entries)[i];
}
inline const uint8_t *vsetData(const VsetHeader *h, const VsetEntry &e)
{
    return reinterpret_cast<const uint8_t *>(h) + e.data;
}

// Texture numbers of the venue's own textures.
enum : uint32_t {
    VSET_TEX_CROWD_FIRST = 28900,    // crowd frames 0-31
    VSET_CROWD_FRAMES = 32,
    VSET_TEX_DECOR_FIRST = 28940,    // the three stand decorations
    VSET_TEX_ADVERT_FIRST = 9904,    // advertising 9904-9907
    VSET_ADVERTS = 4,
};
// A texture image keeps its registry number at this byte (gfx/tex.h); the
// stand decorations' copies are given the numbers of their slots there.
enum : uint32_t { VSET_TEXTURE_NUMBER_OFFSET = 12 };
// Texture ids inside the venue's model images.
enum : uint16_t {
    VSET_TEXID_BANNER_HOME = 1,
    VSET_TEXID_BANNER_AWAY = 2,
    VSET_TEXID_CROWD = 3,
    VSET_TEXID_DECOR = 4,
    VSET_TEXID_ADVERT_A = 100,       // ids 100, 102, 104 and 113 show the advertising
    VSET_TEXID_ADVERT_B = 102,
    VSET_TEXID_ADVERT_C = 104,
    VSET_TEXID_ADVERT_D = 113,
};

// A packed pair: two data blocks (fs/datablock.h), each unpacking to a
// resource set.
struct VpakHeader {
    uint32_t magic;
    uint32_t count;           // 2
    uint32_t offset[2];       // from the file's start
    uint32_t size[2];
};
static_assert(sizeof(VpakHeader) == 24);

// The colour file: the colour list (RGBA bytes) the banners take their
// three colours from, then the six banner base images: 64 x 48 texels of
// 4-bit palette indices, the left texel in the low nibble.
enum : uint32_t {
    VCOL_COLOURS = 16,
    VCOL_BANNER_W = 64,
    VCOL_BANNER_H = 48,
    VCOL_BANNER_BYTES = VCOL_BANNER_W * VCOL_BANNER_H / 2,
    VCOL_BANNER_IMAGES = 6,
};
struct VcolHeader {
    uint32_t magic;
    uint16_t colourCount;
    uint16_t imageCount;
    uint32_t colourOffset;    // colourCount x 4 bytes
    uint32_t imageOffset;     // imageCount x VCOL_BANNER_BYTES
};
static_assert(sizeof(VcolHeader) == 16);
// Palette entries 3-15 of every banner: the base images' fixed colours.
extern const uint8_t vcolBannerFixed[13][4];

// File ids of the venue's content (common data archive).
enum : uint32_t {
    VSET_FILE_ENV = 70147,         // the environments: 4 VenueEnv records per stadium
    VSET_FILE_COMMON = 70146,
    VSET_FILE_SEASON_0 = 70135,
    VSET_FILE_SEASON_1 = 70136,
    VSET_FILE_COLOURS = 71444,
    VSET_TABLE_BASE_LOW = 70412,   // set tables of stadiums 0-22
    VSET_TABLE_BASE_HIGH = 70148,  // set tables of stadiums 23-28
    VSET_TABLE_RECORDS = 116,
    VSET_TABLE_SLOTS = 11,
};
extern const uint32_t vsetSetBFiles[4];          // by set index B
extern const uint32_t vsetStandFiles[4][4];      // by decoration table, then file; 0 ends a list
extern const uint8_t  vsetStandFileCount[4];

// A set from its pieces, as mkdata writes it (the tests build damaged ones
// from it): the header, the entry table, then each piece's bytes on a
// 16-byte boundary; the RelocBlock words are 0 (no targets).
struct VsetPiece {
    uint8_t  type, role, index;
    uint32_t number;
    std::vector<uint8_t> bytes;
};
std::vector<uint8_t> vsetBuild(uint8_t kind, const std::vector<VsetPiece> &pieces);
