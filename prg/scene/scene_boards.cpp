// Boards and goal nets of the current venue.
#include <cmath>
#include <cstring>

#include "prg/scene/scene_local.h"

namespace {

ObjGoalNetCloth s_nets[2];

bool setPresent(uint8_t set) { return (scnBoardSets() >> (set - 1)) & 1; }

bool insideBox(const ScnBoardBox &b, const float p[3])
{
    for (int k = 0; k < 3; k++)
        if (!(p[k] > b.min[k] && p[k] < b.max[k]))
            return false;
    return true;
}

// The parameter 0-1 at which the segment enters the box, and the axis of the
// face it enters through; false when it misses.
bool segmentEnters(const ScnBoardBox &b, const float p[3], const float d[3], float *tHit, int *axis)
{
    float enter = 0.0f, leave = 1.0f;
    int enterAxis = -1;
    for (int k = 0; k < 3; k++) {
        if (d[k] == 0.0f) {
            if (p[k] < b.min[k] || p[k] > b.max[k])
                return false;
            continue;
        }
        float t0 = (b.min[k] - p[k]) / d[k];
        float t1 = (b.max[k] - p[k]) / d[k];
        if (t0 > t1) {
            float t = t0;
            t0 = t1;
            t1 = t;
        }
        if (t0 >= enter) {
            enter = t0;
            enterAxis = k;
        }
        if (t1 < leave)
            leave = t1;
        if (enter > leave)
            return false;
    }
    if (enterAxis < 0)   // starts on or in the box along every moving axis
        return false;
    *tHit = enter;
    *axis = enterAxis;
    return true;
}

}  // namespace

int32_t objBoardsHitTest(const float pos[3], const float disp[3], float contact[3], float normal[3])
{
    uint32_t count = 0;
    const ScnBoardBox *boxes = objBoardBoxes(&count);
    float best = 2.0f;
    int bestAxis = -1;
    int32_t bestSet = 0;
    for (uint32_t i = 0; i < count; i++) {
        const ScnBoardBox &b = boxes[i];
        if (!setPresent(b.set) || insideBox(b, pos))
            continue;
        float t;
        int axis;
        if (segmentEnters(b, pos, disp, &t, &axis) && t < best) {
            best = t;
            bestAxis = axis;
            bestSet = b.set;
        }
    }
    if (bestSet == 0)
        return 0;
    for (int k = 0; k < 3; k++) {
        contact[k] = pos[k] + disp[k] * best;
        normal[k] = 0.0f;
    }
    normal[bestAxis] = disp[bestAxis] > 0.0f ? -1.0f : 1.0f;
    return bestSet;
}

int32_t objOutsideBoardsBox(float x, float, float z)
{
    uint32_t count = 0;
    const ScnBoardBox *boxes = objBoardBoxes(&count);
    // Each set encloses the pitch along one axis: the ends in x, the sides
    // in z; its limit is the nearest inner face.
    float limit[2] = {INFINITY, INFINITY};
    for (uint32_t i = 0; i < count; i++) {
        const ScnBoardBox &b = boxes[i];
        if (!setPresent(b.set))
            continue;
        int axis = b.set == 1 ? 0 : 2;
        float inner = b.min[axis] > 0.0f ? b.min[axis] : -b.max[axis];
        if (inner > 0.0f && inner < limit[b.set - 1])
            limit[b.set - 1] = inner;
    }
    return std::fabs(x) > limit[0] || std::fabs(z) > limit[1];
}

const ScnBoardBox *objBoardBoxes(uint32_t *count)
{
    *count = scnVenue.stadium >= 0 ? static_cast<uint32_t>(scnVenue.boxes.size()) : 0;
    return scnVenue.boxes.data();
}

int32_t objGoalNetsReady()
{
    if (scnVenue.stadium < 0)
        return 0;
    bool have[2] = {false, false};
    for (const ScnGoalNetResource &n : scnVenue.goalNets)
        if (n.present)
            have[n.sign > 0] = true;
    return have[0] && have[1];
}

const ScnGoalNetResource *objGoalNetResource(int32_t goal)
{
    if (scnVenue.stadium < 0)
        return nullptr;
    for (const ScnGoalNetResource &n : scnVenue.goalNets)
        if (n.present && (n.sign > 0) == (goal == 1))
            return &n;
    return nullptr;
}

void scnGoalNetsReset() { std::memset(s_nets, 0, sizeof s_nets); }

void objGoalNetSetCloth(int32_t goal, uint32_t quadCount, uint32_t vertexCount, uint32_t word, const void *vertices,
                        const void *quads)
{
    if (goal != 0 && goal != 1)
        return;
    ObjGoalNetCloth &n = s_nets[goal];
    n.quadCount = quadCount;
    n.vertexCount = vertexCount;
    n.word = word;
    n.vertices = vertices;
    n.quads = quads;
    n.clothSet = vertices && quads;
}

void objGoalNetSetFrameData(int32_t goal, uint32_t stripCount, uint32_t word, const void *strips)
{
    if (goal != 0 && goal != 1)
        return;
    ObjGoalNetCloth &n = s_nets[goal];
    n.stripCount = stripCount;
    n.stripWord = word;
    n.strips = strips;
    n.stripsSet = strips != nullptr;
}

// The cloth is simulated with its goal at positive x; the render scale turns
// it into model space (x mirrored) for either goal: goal 1 (positive x)
// gets -0.2 in x, goal 0 the reflection (+0.2 in x, -0.2 in z).
void objGoalNetsSetup()
{
    for (int g = 0; g < 2; g++) {
        s_nets[g].scaleX = g == 1 ? -0.2f : 0.2f;
        s_nets[g].scaleZ = g == 1 ? 0.2f : -0.2f;
        s_nets[g].prepared = 1;
    }
}

void objGoalNetSetWord(int32_t goal, int32_t value)
{
    if (goal == 0 || goal == 1)
        s_nets[goal].drawCloth = value == 1;
}

const ObjGoalNetCloth *objGoalNetCloth(int32_t goal) { return goal == 0 || goal == 1 ? &s_nets[goal] : nullptr; }
