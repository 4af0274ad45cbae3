// State shared by the venue's files.
#pragma once

#include <cstdint>

#include "prg/venue/venue.h"

struct Texture;
struct VsetHeader;

// The sets a loaded slot turns into: one for most slots, two for the
// packed slots 3 and 4.
enum : int32_t { VN_SETS = 10, VN_STANDS = 3 };

struct VenueResources {
    uint8_t  options;               // 1: the file and unpack area below is set
    int32_t  area;                  // 0 the current area, else 10 or 11
    int32_t  step;                  // the step-wise loader's step, 0-10
    uint8_t  stadiumReady;
    uint32_t generation;            // arrivals of an older load are dropped
    uint32_t table[VN_SLOTS];       // the set table's file ids
    void    *slot[VN_SLOTS];        // loaded blocks kept for the finish
    uint32_t slotBytes[VN_SLOTS];
    uint32_t slotsLoaded;
    VsetHeader *set[VN_SETS];       // the relocated (or unpacked) sets
    uint32_t setBytes[VN_SETS];
    uint32_t setsMade;
    uint8_t *stand[VN_STANDS];      // decoration entries copied (texture images)
    uint32_t standBytes[VN_STANDS];
    uint8_t *partFlags;             // the stadium set's part flags, copied
    uint32_t standLoads;
    uint32_t refused;
    // Requests the loader refused, asked again by scnVenueLoadPending:
    // bit n slot n (8-10 the stand files), bit 11 the colour file.
    uint32_t toAsk;
    uint8_t  bannerImage[2];
    uint8_t  bannerColours[2][3];
};
extern VenueResources venueRes;

enum : int32_t { VN_ASK_COLOURS = 11 };

// Loading (vn_load.cpp): asks for slot n's file (or, n = VN_ASK_COLOURS,
// the colour file); handled at once (1) or only kept (0).
void    vnAsk(int32_t n, int32_t handleAtOnce);
// Frees a block of the venue's (any area; one whose area is gone is dropped).
void    vnFree(void *block);
// The venue's heap area for copies.
int32_t vnArea();

// Banners (vn_banner.cpp): the two banner textures made and registered,
// released; the colour file recolours them.
void vnBannersCreate();
void vnBannersRelease();
void vnColoursArrived(const uint8_t *file, uint32_t bytes);
void vnBannerHooksInstall(int32_t on);

// Stand decorations (vn_load.cpp): the stand file of decoration slot n
// arrived.
void vnStandArrived(int32_t n, uint8_t *block, uint32_t bytes);
// The file id of a decoration code, after the checks (a bad code reads the
// generic decoration (2, 0, 0)); its entry in *entry.
uint32_t vnStandFile(uint32_t code, uint32_t *entry);

// The current environment's byte n.
uint8_t vnEnvByte(int32_t n);
