// Stand-ins of the AI's unbuilt routines (see ai_pending.h): the kick-off
// places.  The layer that builds an entry deletes it here.
#include "prg/ai/ai_pending.h"

// The 4-4-2 kick-off shape of side 0 (defending -x), by place in the side.
static const int16_t s_kickoff442[11][2] = {
    {-12600, 0},
    {-8000, -5200}, {-8400, -1800}, {-8400, 1800}, {-8000, 5200},
    {-4200, -5600}, {-4600, -1900}, {-4600, 1900}, {-4200, 5600},
    {-1200, -900}, {-1500, 1400},
};

void aiStandKickoffPlace(int32_t id, float *x, float *z)
{
    int32_t k = id >= 12 ? id - 12 : id - 1;
    if (k < 0 || k > 10)
        k = 0;
    float s = id >= 12 ? -1.0f : 1.0f;
    *x = s * s_kickoff442[k][0];
    *z = s * s_kickoff442[k][1];
}
