// The venue's drawing beside the draw pass: the registration of its
// textures and the hooks of its banner object (the boards with the team
// banners and the advertising), which the venue installs.
#pragma once

#include <cstdint>

struct MdlWork;
typedef void (*MdlVenueHook)(MdlWork *work);

// `made` runs when the banner object's working record is made (it binds
// the object's textures), `frame` before each of its draws; null: none.
void mdlVenueBannerHooksSet(MdlVenueHook made, MdlVenueHook frame);
// Textures of the venue objects registered now, and those refused (a
// damaged image, or one whose number is not its entry's).
uint32_t mdlVenueTexturesRegistered();
uint32_t mdlVenueTexturesRefused();
