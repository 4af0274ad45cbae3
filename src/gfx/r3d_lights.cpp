// Lights: a static table of 16 slots filled by the scene code, the global
// specular light, and their upload into model space as vertex-shader
// constants from c95 downward.
#include "gfx/r3d_local.h"

#include <cmath>
#include <cstring>

// Keeps the scene's lights in fixed slots and turns them into shader constants for each model.
// Setters write into the table; gfxLightsUpload then moves the lights into the model's space,
// packs them downward from c95 and notes how many went up, which gfxLightsUploaded hands on, so it
// has to run afterwards. The specular direction is shared by all models, and its texture frame is
// rebuilt at an upload only when specDirty is set. Bump and shadow lights have uploads and
// registers of their own.
static LightBlock gfxLights;
static float gfxLightWork[16];
static GdMatrix gfxSpecFrame;
static uint8_t gfxShadowDirectional = 1;
// Counts of the last gfxLightsUpload: directional, point, hemisphere. Lights that found no room
// are not included.
static uint8_t gfxUploaded[3];

LightBlock *gfxLightBlock() { return &gfxLights; }

static bool gfxSlotOk(int32_t slot) { return slot >= 0 && slot < (int32_t)LIGHT_SLOTS; }

static void gfxLightsAfterReset(uint32_t) {}

void gfxLightsReset()
{
    memset(&gfxLights, 0, sizeof gfxLights);
    // A unit direction keeps the specular frame well defined before any light is set.
    gfxLights.specDirection[2] = 1.0f;
    gfxLights.specDirty = 1;
    if (GdDevice *dev = r3dDevice()) {
        const GdCaps *caps = gfxGetCaps();
        uint32_t n = caps ? caps->maxActiveLights : 0;
        for (uint32_t i = 0; i < n && i < LIGHT_SLOTS; i++)
            dev->lightEnable(i, false);
    }
    gfxRemoveAfterResetCallback(gfxLightsAfterReset, 0);
    gfxAddAfterResetCallback(gfxLightsAfterReset, 0);
}

void gfxLightClear(int32_t slot)
{
    if (!gfxSlotOk(slot))
        return;
    LightSlot &s = gfxLights.slots[slot];
    // The type indexes counts, hence the range test; the last test keeps a count from dropping
    // below zero. Direction and colours stay in the freed slot.
    if (s.type && s.type < 9 && gfxLights.counts[s.type])
        gfxLights.counts[s.type]--;
    s.type = LIGHT_FREE;
}

void gfxLightSetType(int32_t slot, uint32_t type)
{
    if (!gfxSlotOk(slot) || type >= 9)
        return;
    // Clearing first takes the old type out of its count, so setting the same type twice leaves
    // the count at one for that slot.
    gfxLightClear(slot);
    gfxLights.slots[slot].type = type;
    if (type)
        gfxLights.counts[type]++;
}

static void gfxNormalize3(float v[3])
{
    float l = sqrtf(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // A zero vector is left as it is instead of being divided by zero.
    if (l > 0) {
        v[0] /= l;
        v[1] /= l;
        v[2] /= l;
    }
}

void gfxLightSetDirection(int32_t slot, const float v[3])
{
    if (!gfxSlotOk(slot))
        return;
    float d[3] = {v[0], v[1], v[2]};
    gfxNormalize3(d);
    float *o = gfxLights.slots[slot].direction;
    // Stored as the negated unit vector: (0, -2, 0) becomes (0, 1, 0). The specular direction is
    // kept without this turn.
    o[0] = -d[0];
    o[1] = -d[1];
    o[2] = -d[2];
    o[3] = -0.0f;
}

void gfxLightSetColor(int32_t slot, const float rgba[4])
{
    if (gfxSlotOk(slot))
        memcpy(gfxLights.slots[slot].colour, rgba, 16);
}

void gfxLightSetPosition(int32_t slot, const float xyz[3])
{
    if (gfxSlotOk(slot))
        memcpy(gfxLights.slots[slot].position, xyz, 12);
}

void gfxLightSetAttenuation(int32_t slot, uint32_t, uint32_t, uint32_t, float constant, float linear, uint32_t)
{
    if (!gfxSlotOk(slot))
        return;
    // The meaning of colour2 depends on the type: attenuation here, second colour for a hemisphere
    // light, and a length in element 0 for shadow lights.
    gfxLights.slots[slot].colour2[1] = constant;
    gfxLights.slots[slot].colour2[2] = linear;
}

void gfxSetSpecularLight(int32_t slot, const float direction[3], const float colour[4])
{
    gfxLightSetType(slot, LIGHT_SPECULAR);
    for (int i = 0; i < 3; i++)
        gfxLights.specColour[i] = colour[i] < 0 ? 0.0f : colour[i] > 1 ? 1.0f : colour[i];
    gfxLights.specColour[3] = colour[3];
    float d[3] = {direction[0], direction[1], direction[2]};
    gfxNormalize3(d);
    bool changed = false;
    // Compared with the stored direction, not the last one passed in, so small steps add up until
    // one component is off by 0.0001 and the frame is rebuilt.
    for (int i = 0; i < 3; i++)
        if (fabsf(d[i] - gfxLights.specDirection[i]) >= 0.0001f)
            changed = true;
    if (changed) {
        memcpy(gfxLights.specDirection, d, 12);
        gfxLights.specDirty = 1;
    }
}

int32_t gfxSpecularLightExists() { return gfxLights.counts[LIGHT_SPECULAR] != 0; }
int32_t gfxDirLightCount() { return gfxLights.counts[LIGHT_DIRECTIONAL]; }
int32_t gfxPointLightCount() { return gfxLights.counts[LIGHT_POINT]; }
int32_t gfxSpotLightCount() { return gfxLights.counts[LIGHT_SPOT]; }
int32_t gfxHemiLightCount() { return gfxLights.counts[LIGHT_HEMISPHERE]; }
const float *gfxSpecularDirection() { return gfxLights.specDirection; }
const float *gfxSpecularColor() { return gfxLights.specColour; }
const GdMatrix *gfxSpecularFrame() { return &gfxSpecFrame; }
// Needed whenever the view matrix changes, because the specular frame is built from it;
// gfxModelFrameSetup calls this.
void gfxLightsMarkDirty() { gfxLights.specDirty = 1; }
float *gfxLightWorkRecord() { return gfxLightWork; }
int32_t gfxShadowLightIsDirectional() { return gfxShadowDirectional; }

static void gfxCross(float o[3], const float a[3], const float b[3])
{
    o[0] = a[1] * b[2] - a[2] * b[1];
    o[1] = a[2] * b[0] - a[0] * b[2];
    o[2] = a[0] * b[1] - a[1] * b[0];
}

// The frame that maps a normal to its place in the specular spot texture.
static void gfxSpecFrameRebuild()
{
    const GdMatrix *v = gfxGetViewMatrix();
    const float *L = gfxLights.specDirection;
    // The second and third columns of the view matrix are its up and depth axes in world space.
    float F[3] = {v->m[0][2], v->m[1][2], v->m[2][2]}, U[3] = {v->m[0][1], v->m[1][1], v->m[2][1]};
    float H[3] = {L[0] + F[0], L[1] + F[1], L[2] + F[2]};
    // Light and view axis cancel when exactly opposite; the x axis then stands in so that there is
    // a direction to normalize.
    if (H[0] == 0 && H[1] == 0 && H[2] == 0)
        H[0] = 1;
    gfxNormalize3(H);
    float X[3], Y[3];
    gfxCross(X, U, H);
    gfxNormalize3(X);
    gfxCross(Y, H, X);
    gfxNormalize3(Y);
    GdMatrix &m = gfxSpecFrame;
    for (int i = 0; i < 3; i++) {
        m.m[i][0] = X[i];
        m.m[i][1] = Y[i];
        m.m[i][2] = H[i];
        m.m[i][3] = 0;
    }
    // The offset puts a normal that lies along H at the middle of the texture, (0.5, 0.5).
    m.m[3][0] = 0.5f;
    m.m[3][1] = 0.5f;
    m.m[3][2] = 0;
    m.m[3][3] = 1;
    gfxLights.specDirty = 0;
}

static void gfxDir(float out[4], const float d[4], const GdMatrix &T)
{
    // With w = 0 the translation of T has no effect on a direction; gfxPos uses 1 so that it does.
    float v[4] = {d[0], d[1], d[2], 0};
    r3dPoint(out, v, T);
    out[3] = 1;
}

static void gfxPos(float out[4], const float p[4], const GdMatrix &T)
{
    float v[4] = {p[0], p[1], p[2], 1};
    r3dPoint(out, v, T);
}

void gfxLightsUpload(const GdMatrix *world)
{
    if (gfxLights.specDirty)
        gfxSpecFrameRebuild();
    GdMatrix T;
    gfxRigidInverse(world, &T);
    // Indexed by register number, so buf[95] is c95. One directional light followed by one point
    // light fills c95 to c91, and five registers go up from c91.
    float buf[96][4];
    int r = 95, lowest = 96;
    auto put = [&](const float v[4]) {
        memcpy(buf[r], v, 16);
        lowest = r--;
    };
    // A light goes up whole or not at all: with r at 92, three registers would reach down to c90.
    auto fits = [&](int regs) { return r - regs + 1 >= (int)LIGHT_LOWEST_REGISTER; };
    float t[4];
    memset(gfxUploaded, 0, sizeof gfxUploaded);
    // Separate loops group the registers by type, whatever the slot order. Directional lights come
    // first and so get room before the others.
    for (const LightSlot &s : gfxLights.slots)
        if (s.type == LIGHT_DIRECTIONAL && fits(2)) {
            gfxUploaded[0]++;
            gfxDir(t, s.direction, T);
            put(t);
            put(s.colour);
        }
    for (const LightSlot &s : gfxLights.slots)
        if (s.type == LIGHT_POINT && fits(3)) {
            gfxUploaded[1]++;
            gfxPos(t, s.position, T);
            put(t);
            float att[4] = {s.colour2[1], s.colour2[2], 0, 0};
            put(att);
            put(s.colour);
        }
    for (const LightSlot &s : gfxLights.slots)
        if (s.type == LIGHT_HEMISPHERE && fits(3)) {
            gfxUploaded[2]++;
            gfxDir(t, s.direction, T);
            put(t);
            float diff[4];
            // The difference goes up beside colour2; adding the two gives back colour.
            for (int i = 0; i < 4; i++)
                diff[i] = s.colour[i] - s.colour2[i];
            put(diff);
            put(s.colour2);
        }
    if (lowest < 96)
        gfxVsConstants((uint32_t)lowest, buf[lowest], (uint32_t)(96 - lowest));
}

void gfxLightsUploaded(uint8_t *dir, uint8_t *point, uint8_t *hemi)
{
    *dir = gfxUploaded[0];
    *point = gfxUploaded[1];
    *hemi = gfxUploaded[2];
}

int32_t gfxBumpLightUpload(const GdMatrix *world, float colourOut[4])
{
    // The first bump slot wins. Without one, colourOut and c80 stay untouched.
    for (const LightSlot &s : gfxLights.slots)
        if (s.type == LIGHT_BUMP) {
            GdMatrix T;
            gfxRigidInverse(world, &T);
            float t[4];
            gfxDir(t, s.direction, T);
            memcpy(colourOut, s.colour, 16);
            gfxVsConstants(80, t, 1);
            return 1;
        }
    return 0;
}

void gfxShadowLightUpload(const GdMatrix *world)
{
    GdMatrix T;
    gfxRigidInverse(world, &T);
    for (const LightSlot &s : gfxLights.slots) {
        float t[4], len = s.colour2[0];
        if (s.type == LIGHT_SHADOW_DIR) {
            gfxDir(t, s.direction, T);
            // Direction (0, 1, 0) with length 3 gives (0, 3, 0, 3). A point light sends its
            // position with the length in w instead.
            float c[4] = {t[0] * len, t[1] * len, t[2] * len, len};
            gfxVsConstants(75, c, 1);
            gfxShadowDirectional = 1;
            return;
        }
        if (s.type == LIGHT_SHADOW_POINT) {
            gfxPos(t, s.position, T);
            t[3] = len;
            gfxVsConstants(75, t, 1);
            gfxShadowDirectional = 0;
            return;
        }
    }
    // Without a shadow light a fixed direction of zero length is sent, so c75 does not keep the
    // value of an earlier model.
    const float c[4] = {1, 0, 0, 0};
    gfxVsConstants(75, c, 1);
    gfxShadowDirectional = 1;
}
