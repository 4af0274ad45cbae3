// The culling of the venue's parts for each camera: the view's pre-update
// hook shows every part, then hides the stands (and their upper parts,
// roofs and fixtures) that would stand between the eye and the pitch or
// cannot be seen, by the camera mode, kind, preset and the view itself.
//
// Sides: +x end stand 10 (upper 24, roof element 1 of part 1, copy 18),
// -x end 11 (25, 2, 19), -z side 12 (26, 3, 20), +z side 13 (27, 4, 21);
// the main cameras stand on the +z side.  y is negative above the ground,
// the pitch negative when looking down.
#include "prg/camera/cam_director.h"
#include "prg/camera/cam_match.h"
#include "prg/camera/cam_view.h"
#include "prg/scene/scene.h"
#include "prg/venue/vn_local.h"
#include "prg/venue/vn_pending.h"

namespace {

// Each rule only hides, so scnVenueCullForCamera first shows every part, then picks one rule by
// camera mode, and lastly pairs the stands with their copies. A rule either names parts directly
// or gathers side bits and hands them to scnVenueHideBySides. The extras are a group of their own,
// mostly dropped once the view tilts down far enough. The tests read the camera director's target,
// eye, direction and pitch, and their order matters little because hiding a part twice leaves it
// hidden.
enum : int32_t {
    ENV_EXTRAS_STAND = 4,     // environment byte 4: part 14 stays with the extras
    ENV_WIDE = 7,             // environment byte 7: the wide stadium's tests
    FIRST_COPY = 18, FIRST_STAND = 10, PART_ROOFS = 1,
};
enum : uint16_t { KIND_MASK_FLAGS = 64 };

// Minus 6 degrees in radians: a view tilted further down than this drops the extras.
constexpr float EXTRAS_PITCH = -0.10471976f;

void hide(int32_t part) { objVenuePartShow(part, 0); }
void hideElement(int32_t part, int32_t element) { objVenuePartElementShow(part, element, 0); }

bool env7() { return vnEnvByte(ENV_WIDE) != 0; }
bool presetOn() { return (camMatch.control & CAMF_PRESET) != 0; }

}  // namespace

// Two bits per side: the lower takes the stand and its upper part, the higher takes the roof
// element. Bits 0-1 are the -x end, 2-3 the +x end, 4-5 the +z side and 6-7 the -z side. So 0xc3
// hides 11, 25, 12 and 26 with roof elements 2 and 3.
void scnVenueHideBySides(uint32_t bits)
{
    if (bits & 1)
        hide(11), hide(25);
    if (bits & 2)
        hideElement(PART_ROOFS, 2);
    if (bits & 4)
        hide(10), hide(24);
    if (bits & 8)
        hideElement(PART_ROOFS, 1);
    if (bits & 16)
        hide(13), hide(27);
    if (bits & 32)
        hideElement(PART_ROOFS, 4);
    if (bits & 64)
        hide(12), hide(26);
    if (bits & 128)
        hideElement(PART_ROOFS, 3);
}

void scnVenueHideExtras()
{
    // A nonzero environment byte keeps part 14 on show while the rest of the extras go.
    if (!vnEnvByte(ENV_EXTRAS_STAND))
        hide(14);
    hide(15), hide(16), hide(17);
    for (int32_t p = 18; p <= 21; p++)
        hideElement(p, 1);
    hide(23);
    // The objShow at the start of scnVenueCullForCamera undoes this for the next view.
    objHide(KIND_MASK_FLAGS);
}

void scnVenueFlagStands()
{
    for (int32_t p = 10; p <= 14; p++)
        objVenuePartFlag(p);
    for (int32_t p = 18; p <= 21; p++)
        objVenuePartFlag(p);
}

void scnVenueCullEnd()
{
    // The near stand always goes, but its upper part at first loses only element 1; the whole of
    // 27 goes when the target is nearer the middle than z 3000.
    hide(13), hideElement(27, 1);
    if (camGetTargetZ() < 3000.0f)
        hide(27);
    if (camGetPitch() < -0.25f)
        hide(12), hide(26), hideElement(PART_ROOFS, 3);
    // The end behind the view is hidden: looking towards -x drops the +x end. A direction of
    // exactly 0 takes the other branch and drops the -x end.
    if (camGetDirX() < 0.0f)
        hide(10), hide(24), hideElement(PART_ROOFS, 1);
    else
        hide(11), hide(25), hideElement(PART_ROOFS, 2);
}

void scnVenueCullPreset()
{
    int32_t preset = camMatch.preset;
    float yaw = camGetYaw();
    hide(6);
    if (preset == 0 || preset == 1) {
        scnVenueCullEnd();
    } else if (preset >= 2 && preset <= 7) {
        // These presets hide the upper part 27 along with the near stand, while preset 28 below
        // hides the stand alone.
        hide(13), hide(27);
    } else if (preset == 10 || preset == 11 ||
               ((preset == 12 || preset == 13) && yaw > 0.17453292f && yaw < 2.9670596f)) {
        // For presets 12 and 13 the yaw must lie between 10 and 170 degrees, and for 16 and 17
        // between -170 and -10. Outside that window no later branch matches them either, so no
        // stand is hidden.
        hide(11), hide(25);
    } else if (preset == 14 || preset == 15 ||
               ((preset == 16 || preset == 17) && yaw > -2.9670596f && yaw < -0.17453292f)) {
        hide(10), hide(24);
    } else if (preset >= 18 && preset <= 21) {
        hide(12), hide(26);
    } else if (preset == 28) {
        hide(13);
    }
    if (camGetPitch() < EXTRAS_PITCH)
        scnVenueHideExtras();
    scnVenueFlagStands();
}

namespace {

void cullKind3(float tx, float tz)
{
    // This must follow objVenuePartsDefaultFlags, which scnVenueCullForCamera calls before any
    // rule.
    objVenuePartUnflag(4), objVenuePartUnflag(3), objVenuePartUnflag(22);
    hide(13), hideElement(27, 1);
    if (tz < 3000.0f)
        hide(27), hideElement(PART_ROOFS, 4);
    // 0xc0 is the far side with its roof element, dropped once the target is beyond z 2500 towards
    // the near side.
    uint32_t bits = tz > 2500.0f ? 0xc0u : 0u;
    // The wide stadium tests each end by itself, so a target between -7000 and 7000 hides both: x
    // 0 gives 0xf, x 8000 gives only 3. Otherwise just one end goes, by the sign of x, its upper
    // part stays, and x 0 hides neither.
    if (env7()) {
        if (tx < 7000.0f)
            bits |= 0xc;
        if (tx > -7000.0f)
            bits |= 3;
    } else if (tx < 0.0f) {
        hide(10), hideElement(PART_ROOFS, 1);
    } else if (tx > 0.0f) {
        hide(11), hideElement(PART_ROOFS, 2);
    }
    scnVenueHideBySides(bits);
}

void cullKind4(float tx, float tz)
{
    scnVenueHideExtras();
    // The ranges overlap around the middle: a target at x 0, z 0 sets all eight bits, while x
    // 6000, z 0 gives 0xf3 and keeps the +x end.
    uint32_t bits = (tz < 3000.0f ? 0x30u : 0u) | (tz > -1000.0f ? 0xc0u : 0u) | (tx > -5200.0f ? 3u : 0u) |
                    (tx < 5200.0f ? 0xcu : 0u);
    scnVenueHideBySides(bits);
    // The wide stadium adds looser limits for the lower stands alone. At x 6000 stand 10 goes too,
    // as 6000 is below 8000, but its upper part 24 and roof element 1 stay because the 5200 test
    // above failed.
    if (env7()) {
        if (tz > -2000.0f)
            hide(12);
        if (tx > -8000.0f)
            hide(11);
        if (tx < 8000.0f)
            hide(10);
    }
}

void cullKind5(float tx, float tz)
{
    hide(13), hideElement(27, 1);
    if (tz < 3000.0f)
        hide(27);
    // In the wide stadium lower and upper parts have separate limits. A target at x 9000, z 0
    // hides 10 (below 11000) but keeps 24 and roof element 1 (not below 8600); the -x end goes
    // whole.
    if (env7()) {
        if (tx > -11000.0f && tz > -2000.0f)
            hide(11);
        if (tx > -8600.0f)
            hide(25), hideElement(PART_ROOFS, 2);
        if (tx < 11000.0f && tz > -2000.0f)
            hide(10);
        if (tx < 8600.0f)
            hide(24), hideElement(PART_ROOFS, 1);
    } else {
        scnVenueHideBySides((tx > -8600.0f ? 3u : 0u) | (tx < 8600.0f ? 0xcu : 0u));
    }
}

void cullKind8(float tx, float tz)
{
    hide(13), hideElement(27, 1);
    if (tz < 6000.0f)
        hide(27);
    uint32_t bits = (tx > -5600.0f ? 3u : 0u) | (tx < 5600.0f ? 0xcu : 0u);
    // The far side goes only for a view steeper than -13 degrees with the target past z 6000, so
    // it is never hidden together with the whole of 27.
    if (camGetPitch() < -0.2268928f && tz > 6000.0f)
        bits |= 0xc0;
    scnVenueHideBySides(bits);
}

void cullKinds9To11(float tx, float tz)
{
    hide(11), hideElement(25, 1);
    if (env7())
        hide(13), hideElement(27, 1), hide(12), hideElement(26, 1);
    if (tx > -6300.0f)
        hide(25), hideElement(PART_ROOFS, 2);
    // Only a view steeper than -14 degrees tests the other three sides. With the target at x 0, z
    // 0 the bits are 0xfc, which leaves just the -x end to the lines above.
    if (camGetPitch() < -0.2443461f)
        scnVenueHideBySides((tx < 3500.0f ? 0xcu : 0u) | (tz < 4000.0f ? 0x30u : 0u) | (tz > -4000.0f ? 0xc0u : 0u));
}

void cullKind12()
{
    float dx = camGetDirX(), dz = camGetDirZ();
    // Only the direction counts here. The side behind the view goes once a component passes 0.4,
    // so a diagonal of 0.7, 0.7 gives 0xc3, the -z side and the -x end.
    scnVenueHideBySides((dz < -0.4f ? 0x30u : 0u) | (dz > 0.4f ? 0xc0u : 0u) | (dx > 0.4f ? 3u : 0u) |
                        (dx < -0.4f ? 0xcu : 0u));
}

void cullOtherKinds(float tx, float tz)
{
    hide(13), hideElement(27, 1);
    if (tz < 4500.0f)
        hide(27), hideElement(PART_ROOFS, 4);
    // The far side needs both a pitch below -20 degrees and a target on the +z half.
    uint32_t a = camGetPitch() < -0.34906584f && tz > 0.0f ? 0xc0u : 0u;
    if (env7())
        scnVenueHideBySides(a | (tx < 7000.0f ? 0xcu : 0u) | (tx > -7000.0f ? 3u : 0u));
    else
        scnVenueHideBySides(a | (tx < 0.0f ? 0xcu : 0u) | (tx > 0.0f ? 3u : 0u));
}

}  // namespace

void scnVenueCullByKind()
{
    float tx = camGetTargetX(), tz = camGetTargetZ();
    uint8_t kind = camState.kind;
    hide(6), hide(2);
    switch (kind) {
    case 3: cullKind3(tx, tz); break;
    case 4: cullKind4(tx, tz); break;
    case 5: cullKind5(tx, tz); break;
    case 6: scnVenueCullEnd(); break;
    case 7:
        if (scnBroadcastFlagPending())
            hide(13), hide(27), hideElement(PART_ROOFS, 4);
        else
            scnVenueCullEnd();
        break;
    case 8: cullKind8(tx, tz); break;
    case 9:
    case 10:
    case 11: cullKinds9To11(tx, tz); break;
    case 12: cullKind12(); break;
    default: cullOtherKinds(tx, tz); break;
    }
    // Kind 4 has already hidden the extras, and kind 12 keeps them whatever the pitch.
    if (kind != 4 && kind != 12 && camGetPitch() < EXTRAS_PITCH)
        scnVenueHideExtras();
}

void scnVenueCullNear()
{
    // The values 16 and 64 take the stand and its upper part on the eye's side but leave the roof;
    // the ends in 0xf include theirs. Both ends stay hidden unless one of the tests below narrows
    // the choice.
    uint32_t a = camGetEyeZ() > 0.0f ? 16u : 64u, bits = a | 0xf;
    // An eye on the -x half that does not look clearly towards +x hides just the +x end. With eye
    // x -5000, direction x 0 gives 0xc and 0.5 keeps 0xf.
    if (camGetEyeX() < 0.0f && !(camGetDirX() > 0.24f))
        bits = a | 0xc;
    else if (camGetEyeX() >= 0.0f && !(camGetDirX() < -0.24f))
        bits = a | 3;
    scnVenueHideBySides(bits);
    hide(2);
    scnVenueHideExtras();
    hide(6);
}

void scnVenueCullDirection()
{
    float dx = camGetDirX(), dz = camGetDirZ();
    scnVenueHideBySides((dz < -0.24f ? 16u : 0u) | (dz > 0.24f ? 64u : 0u) | (dx > 0.24f ? 3u : 0u) |
                        (dx < -0.24f ? 12u : 0u));
    hide(2), hide(6);
}

void scnVenueCullAll()
{
    // The -x end, 11 with 25, stays on show here, and so do the roof elements.
    hide(12), hide(26), hide(13), hide(27), hide(10), hide(24), hide(2), hide(6);
    scnVenueHideExtras();
}

void scnVenueCullOneEnd()
{
    if (camGetDirX() > 0.0f)
        hide(11), hide(25);
    else
        hide(10), hide(24);
    hide(2), hide(3), hide(6);
}

void scnVenueCullSides()
{
    float ex = camGetEyeX(), ey = camGetEyeY(), ez = camGetEyeZ();
    float dx = camGetDirX(), dy = camGetDirY(), dz = camGetDirZ();
    // With y negative upwards, this is an eye more than 2000 above the ground looking down.
    if (ey < -2000.0f && dy > 0.0f)
        scnVenueHideExtras();
    if (ez > 10500.0f || dz < -0.5f)
        hide(13);
    if (ez < -8800.0f || dz > 0.5f)
        hide(12);
    if (ex < -14500.0f || dx > 0.5f)
        hide(11);
    if (ex > 14500.0f || dx < -0.5f)
        hide(10);
    // The upper part has a nearer limit than stand 13. An eye at z 9000 with direction z 0 keeps
    // 13; at y -2000 part 27 loses only element 1, at y -1000 it goes whole.
    if (ez > 8800.0f || dz < -0.5f) {
        if (ey < -1500.0f && ez > 8800.0f)
            hideElement(27, 1);
        else
            hide(27);
    }
    if (ez < -8800.0f || dz > 0.5f)
        hide(26);
    if (ex < -14500.0f || dx > 0.5f)
        hide(25);
    if (ex > 14500.0f || dx < -0.5f)
        hide(24);
    hide(6), hide(2);
}

void scnVenueCullReplay()
{
    switch (camState.variant) {
    case 3:
        if (camGetPitch() < -0.2617994f)
            scnVenueHideExtras();
        break;
    case 5:
        scnVenueHideExtras();
        // An event on the +x half hides the end on the eye's side; any other hides the near side.
        if (scnReplayEventXPending() > 0.0f)
            hide(camGetEyeX() < 0.0f ? 11 : 10);
        else
            hide(13), hide(27);
        break;
    case 6:
    case 7:
        scnVenueFlagStands();
        scnVenueHideExtras();
        hide(12), hide(26);
        break;
    default: scnVenueFlagStands(); break;
    }
}

void scnVenueHideMasked()
{
    // These bits are ordered differently from those of scnVenueHideBySides: 1 is the +z side, 2
    // the -z side, 4 the -x end, 8 the +x end and 16 the extras. The mask must not be passed
    // there.
    uint8_t mask = mtVenueHideMaskGet();
    if (mask & 1)
        hide(13), hide(27);
    if (mask & 2)
        hide(12), hide(26);
    if (mask & 4)
        hide(11), hide(25);
    if (mask & 8)
        hide(10), hide(24);
    if (mask & 16)
        scnVenueHideExtras();
    hide(6);
}

void scnVenueCullSetPiece()
{
    hide(6);
    scnVenueHideExtras();
    uint8_t kind = camState.kind;
    // Only the lower stand goes; its upper part and roof stay.
    hide(kind >= 9 && kind <= 12 ? 11 : 13);
}

void scnVenueCullForCamera()
{
    objVenuePartsDefaultFlags();
    // What the previous view hid would otherwise stay hidden, since no rule shows a part again.
    for (int32_t p = 0; p < int32_t(OBJ_VENUE_PARTS); p++) {
        objVenuePartShow(p, 1);
        objVenuePartAllElementsShow(p, 1);
    }
    objShow(KIND_MASK_FLAGS);
    switch (camState.mode) {
    case 1:
    case 2:
    case 3:
    case 10: scnVenueCullByKind(); break;
    case 4:
    case 14:
    case 19: presetOn() ? scnVenueCullPreset() : scnVenueCullByKind(); break;
    case 16:
    case 17:
    case 22: scnVenueCullPreset(); break;
    case 15:
    case 20:
    case 21:
    case 28:
    case 29:
        // Without a preset these modes leave the whole venue on show, as do modes not listed.
        if (presetOn())
            scnVenueCullPreset();
        break;
    case 18: presetOn() ? scnVenueCullPreset() : scnVenueCullAll(); break;
    case 25:
    case 26: presetOn() ? scnVenueCullPreset() : scnVenueHideMasked(); break;
    case 7: scnVenueCullDirection(); break;
    case 8: scnVenueCullNear(); break;
    case 9: scnVenueCullOneEnd(); break;
    case 11:
    case 31:
    case 32: scnVenueCullSides(); break;
    case 12: scnVenueCullReplay(); break;
    case 23: scnVenueCullSetPiece(); break;
    case 24: hide(6); break;
    case 27:
        scnVenueHideExtras();
        hide(6), hide(11), hide(13);
        break;
    default: break;
    }
    // This pairs 10 with 18 up to 13 with 21, and must come after the rules, when the stands'
    // visibility is final.
    for (int32_t s = 0; s < 4; s++)
        objVenuePartCopyShown(FIRST_STAND + s, FIRST_COPY + s);
}
