// mkdata step for the entrance ceremony's camera shot scripts: 132 rows of
// four camera keys (pitch units, y up is negative) and their extras, in
// the layout of prg/entrance/ent_files.h.  Shot 0, the first stadium
// overview, is the written one; the others are our own, each framing where
// its cut places the players.  A shot is made for the home side (negative
// x) unless its kind's home row is the mirrored one; the mirrored kind of a
// pair turns it onto the other side.
#include "tools/mkdata/mkdata.h"

#include <cstring>

#include "prg/entrance/ent_files.h"

namespace {

struct Key {
    float eye[3], target[3], proj, time;
};

struct Shot {
    Key   keys[ENT_SHOT_KEYS];
    float shakeAmp = 0.0f, shakeDecay = 0.31f;
    uint8_t clip = 0;
};

constexpr float LINE_Z = 4364.5f;   // where the teams line up
constexpr float PROJ = 1402.5f;

void putI16(uint8_t *p, float v)
{
    int16_t i = int16_t(v < 0.0f ? v - 0.5f : v + 0.5f);
    std::memcpy(p, &i, 2);
}

void putF32(uint8_t *p, float v) { std::memcpy(p, &v, 4); }

// A move from (eye0 -> target0) to (eye1 -> target1) over three keys, the
// fourth repeating the last.
Shot move(const float e0[3], const float t0[3], const float e1[3], const float t1[3], float proj = PROJ)
{
    Shot s;
    for (int k = 0; k < 4; k++) {
        float f = k == 0 ? 0.0f : k == 1 ? 0.5f : 1.0f;
        Key &key = s.keys[k];
        for (int a = 0; a < 3; a++) {
            key.eye[a] = e0[a] + (e1[a] - e0[a]) * f;
            key.target[a] = t0[a] + (t1[a] - t0[a]) * f;
        }
        key.proj = proj;
        key.time = f;
    }
    return s;
}

// The shot's variant v (0-2) framing a point: from the front, sliding
// along x, or from further out and higher.  The eye stands on the low-z
// side of the point, or on the high-z side for players who face that way
// (the rows, the photo and the featured player: heading 0xc000).
enum Facing { FACING_LOW_Z, FACING_HIGH_Z };
Shot framing(float x, float z, float height, float dist, float slide, int v, float spanX = 0.0f,
             Facing facing = FACING_LOW_Z)
{
    float side = v == 1 ? -1.0f : 1.0f;
    float d = dist * (v == 2 ? 1.4f : 1.0f), h = height * (v == 2 ? 1.8f : 1.0f);
    if (facing == FACING_HIGH_Z)
        d = -d;
    float e0[3] = {x - slide * side - spanX, -h, z - d}, t0[3] = {x - spanX * 0.8f, -200.0f, z};
    float e1[3] = {x + slide * side + spanX, -h, z - d * 0.85f}, t1[3] = {x + spanX * 0.8f, -200.0f, z};
    return move(e0, t0, e1, t1);
}

Shot shotFor(int n)
{
    if (n == 0) {
        // The first stadium overview as written.
        Shot s;
        const Key k[3] = {{{274, -95, -691}, {-18, -340, 853}, 1402.5f, 0.0f},
                          {{166, -136, -468}, {-101, -380, 1080}, 1402.5f, 0.35f},
                          {{-366, -136, -459}, {-51, -380, 1081}, 1402.5f, 1.0f}};
        s.keys[0] = k[0], s.keys[1] = k[1], s.keys[2] = k[2], s.keys[3] = k[2];
        s.clip = 1;
        return s;
    }
    int v = n % 3;
    if (n < 27)    // stadium: the pairs warming up across the centre
        return framing(n % 2 ? 120.0f : -120.0f, 1800.0f + 300.0f * float(n % 4), 300.0f + 40.0f * float(n % 5),
                       3600.0f, 600.0f, v, 150.0f);
    if (n < 32)    // spare overviews
        return framing(0.0f, 2000.0f, 1600.0f, 8000.0f, 1500.0f, v);
    if (n < 56)    // the walk-out from the tunnel towards the line
        return framing(-900.0f - 60.0f * float(n % 4), 6200.0f, 420.0f, 5000.0f, 900.0f, v, 400.0f);
    if (n < 62)    // the walk-out onto the centre's line
        return framing(-700.0f, 2182.25f, 380.0f, 4200.0f, 700.0f, v, 500.0f);
    if (n < 68)    // the tunnel
        return framing(-500.0f, 7300.0f, 330.0f, 3500.0f, 400.0f, v);
    if (n < 92)    // one side's team in its row
        return framing(-1300.0f, LINE_Z, 330.0f, 3800.0f, 400.0f, v, 600.0f, FACING_HIGH_Z);
    if (n < 113) { // the line-up: the row from its inner end outwards
        // Kinds 40-43 make their home shot the mirrored one: their row is
        // the away side's (positive x).
        float x = (n >= 92 && n < 95) || (n >= 110 && n < 113) ? 1800.0f : -1800.0f;
        return framing(x, LINE_Z, 320.0f, 4200.0f, 500.0f, v, 900.0f, FACING_HIGH_Z);
    }
    if (n < 122)   // the team photo
        return framing(-1280.0f, 2300.0f, 360.0f, 3200.0f, 300.0f, v, 0.0f, FACING_HIGH_Z);
    if (n < 125)   // the huddle, from above (mirrored home row: the away ring)
        return framing(1280.0f, 2304.0f, 2200.0f, 2600.0f, 300.0f, v);
    if (n < 128)   // spare close views of the centre
        return framing(0.0f, 0.0f, 600.0f, 4000.0f, 400.0f, v);
    // The featured player alone at his spot.
    return framing(-4488.33f, LINE_Z, 330.0f, 1700.0f, 150.0f, v, 0.0f, FACING_HIGH_Z);
}

MkBlock shotScripts()
{
    MkBlock block;
    block.bytes.assign(ENT_SHOT_FILE_BYTES, 0);
    for (uint32_t n = 0; n < ENT_SHOT_ROWS; n++) {
        uint8_t *row = block.bytes.data() + n * ENT_SHOT_ROW_BYTES;
        Shot s = shotFor(int(n));
        for (uint32_t k = 0; k < ENT_SHOT_KEYS; k++) {
            uint8_t *key = row + k * ENT_SHOT_KEY_BYTES;
            for (int a = 0; a < 3; a++) {
                putI16(key + 2 * a, s.keys[k].eye[a]);
                putI16(key + 6 + 2 * a, s.keys[k].target[a]);
            }
            putF32(key + 12, s.keys[k].proj);
            putF32(key + 16, s.keys[k].time);
        }
        row[ENT_SHOT_CLIP] = s.clip;
        putF32(row + ENT_SHOT_SHAKE_AMP, s.shakeAmp);
        putF32(row + ENT_SHOT_SHAKE_DECAY, s.shakeDecay);
    }
    return block;
}

bool genShotScripts(MkOut &out)
{
    mkAddEntry(out, "0_TEXT.AFS", ENT_FILE_SHOTS & 0xffff, shotScripts());
    return true;
}

}  // namespace

MKDATA_STEP("entrance shot scripts", genShotScripts);
