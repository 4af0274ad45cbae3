// What the match asks of the model and scene-object layer (subsystem 6)
// beyond the motion system's own headers: the model passes, the venue's
// light record and the looping effect sound of the scene objects.
#pragma once

#include <cstdint>

// The venue's light data (index 0) and light entry (index 0) as the fog
// code reads them.
struct MtVenueLight {
    uint8_t  clearRgb[3];      // light data: clear colour
    uint8_t  fogValue;         // light entry byte 0
    uint8_t  fogColor[3];      // light entry bytes 1-3
    uint16_t fogStart;
    uint16_t fogEnd;
};

struct MtModelService {
    void    (*enable)(int32_t on);                 // mdlEnable: model passes on or off
    int32_t (*venueLight)(MtVenueLight *out);      // 0 when the venue has no light record
    void    (*effectSound)(int32_t on);            // objEnableEffectSound
};

void mtModelServiceSet(const MtModelService *svc);
extern MtModelService mtMdl;
