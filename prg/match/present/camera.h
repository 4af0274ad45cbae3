// Camera hooks and fog.  The match decides when the view must change but
// does not own the camera director: the director registers its mode switch
// here, and the phases ask for camera modes through this layer.  With no
// switch registered every mode request is ignored.
#pragma once

#include <cstdint>

typedef int32_t (*MtCameraModeFn)(uint8_t mode);

void    mtCameraModeHandlerSet(MtCameraModeFn fn);
// Switches unconditionally; returns what the switch returns, 0 without one.
int32_t mtCameraModeSet(uint8_t mode);
// Switches only when mode differs from the current camera mode.
int32_t mtCameraModeRequest(uint8_t mode);
uint8_t mtCameraModeGet();
void    mtCameraViewDefaults();
void    mtCameraStateBytesClear();
// Fog kind 0 default, 1 the venue's fog, 2 the venue's fog scaled by the
// camera kind's zoom in the zoomed-fog modes; other kinds do nothing.
void    mtFogApply(uint8_t kind);
void    mtCameraReset();
