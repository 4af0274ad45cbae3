// Camera hooks and fog.
#include "prg/match/present/camera.h"

#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_gfx.h"
#include "prg/match/services/svc_model.h"

// Passes camera mode changes to a registered switch function and sets the default view and the
// fog. The switch pointer is the only state kept here; the current mode and kind are read back
// from mtCam, and fog values come from the venue's light record through mtMdl before they go to
// mtGfx.
static MtCameraModeFn s_modeSwitch;

// Zoom factor by camera kind 0-12; 13 and above use 1.0.
static const float s_kindZoom[13] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0.7f, 0.7f, 0.7f, 0.2f, 0.2f, 0.4f, 0.6f, 1.0f};

void mtCameraModeHandlerSet(MtCameraModeFn fn) { s_modeSwitch = fn; }

int32_t mtCameraModeSet(uint8_t mode) { return s_modeSwitch ? s_modeSwitch(mode) : 0; }

int32_t mtCameraModeRequest(uint8_t mode)
{
    // A result of 0 can also mean that nothing was switched, because the mode was already current
    // or no switch is registered.
    if (!s_modeSwitch || mode == mtCam.modeGet())
        return 0;
    return s_modeSwitch(mode);
}

uint8_t mtCameraModeGet() { return mtCam.modeGet(); }

void mtCameraViewDefaults()
{
    mtCam.setClipPlanes(50.0f, 16000.0f);
    mtCam.setProjectionDistance(1430.0f);
    mtCam.setEye(0.0f, -10000.0f, 5000.0f);
    mtCam.setTarget(0.0f, 0.0f, 0.0f);
}

void mtCameraStateBytesClear() { mtCam.cueBytesClear(); }

static bool zoomedFogMode(uint8_t mode)
{
    switch (mode) {
    case MT_CAM_MODE_OPENING_ZOOM: case MT_CAM_MODE_STANDARD_ANCHORED: case MT_CAM_MODE_STANDARD:
    case MT_CAM_MODE_MATCH_OR_STANDARD: case MT_CAM_MODE_EASED_STANDARD: case MT_CAM_MODE_STANDARD_REPLACED:
    case MT_CAM_MODE_FOUL: case MT_CAM_MODE_EVENT_PAN: case MT_CAM_MODE_EVENT_FEATURE: case MT_CAM_MODE_EVENT_REFEREE:
        return true;
    default:
        return false;
    }
}

static void venueFog(bool zoomed)
{
    MtVenueLight light{};
    if (!mtMdl.venueLight(&light))
        return;  // a venue without a light record keeps the fog it has
    int32_t value = light.fogValue;
    if (zoomed) {
        uint8_t kind = mtCam.kindGet();
        float zoom = kind < 13 ? s_kindZoom[kind] : 1.0f;
        // The product is truncated: camera kind 1 (0.4) turns a fogValue of 101 into 40. Only this
        // value is scaled, not the fog range.
        value = static_cast<int32_t>(static_cast<float>(light.fogValue) * zoom);
    }
    mtGfx.clearColorSet(light.clearRgb[0], light.clearRgb[1], light.clearRgb[2], 0x80);
    mtGfx.fogSetColor(light.fogColor[0], light.fogColor[1], light.fogColor[2]);
    mtGfx.fogSetMode(value);
    mtGfx.fogSetRange(light.fogStart, light.fogEnd);
    mtGfx.fogOn();
}

void mtFogApply(uint8_t kind)
{
    switch (kind) {
    case 0:
        mtGfx.clearColorReset();
        mtGfx.fogOff();
        break;
    case 1:
        venueFog(false);
        break;
    case 2:
        // In the other modes nothing is sent, so the fog set earlier stays.
        if (zoomedFogMode(mtCam.modeGet()))
            venueFog(true);
        break;
    default:
        break;
    }
}

void mtCameraReset()
{
    mtCam.resetView();
    mtCam.modeClear();
    // Calls the switch directly, since mtCameraModeRequest would drop a mode that is already
    // current.
    if (s_modeSwitch)
        s_modeSwitch(MT_CAM_MODE_NONE);
    mtCam.matchResetRandom();
    // Comes after the reset and the switch so that the default view replaces any they have set.
    mtCameraViewDefaults();
    mtCam.highViewSet(1);
}
