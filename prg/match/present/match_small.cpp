// The offside line strip, the golden-goal period test, bone headings and
// the frame-load value.
#include "prg/match/present/match_small.h"

#include <cmath>

#include "prg/match/core/records.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_model.h"
#include "prg/motion/actor.h"

// The line starts hidden and its drawing job unlisted.
OffsideLineStrip replayLine = {0.0f, 0, 1, {}, {}};
// Until redirected, the four counter pointers share this struct's own cell, so a write through one
// is read through the others.
FrameLoad        frameLoad = {{&frameLoad.shared, &frameLoad.shared, &frameLoad.shared, &frameLoad.shared}, 0, 0};

void replayLineBuild(float x)
{
    replayLine.lineX = x;
    for (int32_t i = 0; i < LINE_POINTS; i++) {
        // The points run along z from -8729 at i = 0 to 19 * 918.8421 - 8729, about 8729, at i =
        // 19; each gives two vertices 30 units apart in x.
        float z = float(i) * 918.8421f - 8729.0f;
        MtPrimVertex *v = &replayLine.vertices[i * 2];
        v[0].x = x - 15.0f;
        v[1].x = x + 15.0f;
        v[0].y = v[1].y = 0.0f;
        v[0].z = v[1].z = z;
    }
}

void replayLineShow(int32_t shown)
{
    replayLine.lineShown = shown;
    MtPrimRecord &p = replayLine.prim;
    p = MtPrimRecord{};
    p.kind = 67;
    // A strip of 2 * LINE_POINTS = 40 vertices has 38 triangles, so this must change with
    // LINE_POINTS.
    p.triangles = 38;
    p.constColour[0] = 200;
    p.constColour[1] = 200;
    p.constColour[2] = 0;
    p.constColour[3] = 255;
    p.useConst = 1;
    p.blend31001 = 1;
    p.vertices = replayLine.vertices;
    replayLineBuild(replayLine.lineX);
}

int32_t replayLineShownGet() { return replayLine.lineShown; }
int32_t replayLineCallbackOffGet() { return replayLine.lineCallbackOff; }
void    replayLineCallbackOffSet(int32_t v) { replayLine.lineCallbackOff = v; }
void    replayLineDraw() { mtGfx.primDraw(&replayLine.prim); }

int32_t mtGoldenGoalPeriod()
{
    // Periods 0 and 1 give 0 whatever the match type; after them only the listed types depend on
    // the extra-time rule.
    if (gameSettings.currentPeriod <= 1)
        return 0;
    switch (gameSettings.matchType) {
    case 0: case 1: case 2: case 4: case 8:
        return matchSetup.goalRuleExtraTime == 1 ? 1 : 0;
    default:
        return 1;
    }
}

// Falls back to the actor's facing when the model gives no matrix or the bone axis has no
// horizontal part, as atan2 would then give a meaningless heading.
uint16_t mtBoneHeading(int32_t actor, int32_t bone)
{
    const PlayerObject *p = &motPlayers[actor >= 0 && actor < MOT_ACTOR_COUNT ? actor : 0];
    float rot[9];
    if (!mtMdl.boneMatrix(actor, bone, rot))
        return p->facing;
    float x = rot[2], z = rot[8];
    if (x == 0.0f && z == 0.0f)
        return p->facing;
    int32_t h = int32_t(std::atan2(-z, -x) * (1.0f / 3.14159265f) * 32768.0f);
    if (!mtCam.replayMirrored())
        h += p->facing;
    // Half a turn is 32768, and the cast wraps into 0-65535: -16384 becomes 49152.
    return uint16_t(h);
}

// Counter 1 is written last: while the pointers share a cell, 130 has to survive the zeros.
void frameLoadInit()
{
    *frameLoad.counter[0] = 0;
    *frameLoad.counter[2] = 0;
    *frameLoad.counter[3] = 0;
    *frameLoad.counter[1] = 130;
}

void frameLoadReset() { *frameLoad.counter[0] = 0; }

void frameLoadUpdate()
{
    uint32_t count = *frameLoad.counter[0];
    // The negative factor makes the division round up: count 36 gives k = 0 and load 0, count 37
    // gives k = -1 and load 1.
    int32_t k = int32_t(float(count) * 262.5f * -0.00010406249f);
    frameLoad.load = uint32_t((255 - k) / 256);
}

uint32_t frameLoadGet() { return frameLoad.load; }
