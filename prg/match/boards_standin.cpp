// STAND-IN for the venue's board meshes until the scene data provides them:
// an analytic enclosure of the same layout.  The advertising boards (board
// set 1) stand on the lines |x| = 14300 behind the goals and |z| = 9600
// along the touchlines, 256 units (1 m) high; above them, in the same
// planes, the wall of the stands (board set 2) closes the venue, so a ball
// flying over the boards comes back as well.  Normals point into the pitch.
// Delete this file when objBoardsHitTest of the venue data is registered.
#include <cmath>

#include "prg/match/ball_svc.h"

static constexpr float STANDIN_BOARDS_X      = 14300.0f;
static constexpr float STANDIN_BOARDS_Z      = 9600.0f;
static constexpr float STANDIN_BOARDS_HEIGHT = -256.0f;   // top edge of set 1 (y is negative upward)

// The parameter at which the move crosses the plane |v| = limit from the
// pitch side, or -1 when it does not.
static float crossing(float p, float d, float limit)
{
    float q = p + d;
    if (std::fabs(p) > limit || std::fabs(q) <= limit || d == 0.0f)
        return -1.0f;
    float plane = q > 0.0f ? limit : -limit;
    float t = (plane - p) / d;
    return t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
}

int32_t ballBoardsStandinHitTest(const float pos[3], const float disp[3], float contact[3], float normal[3])
{
    float tx = crossing(pos[0], disp[0], STANDIN_BOARDS_X);
    float tz = crossing(pos[2], disp[2], STANDIN_BOARDS_Z);
    if (tx < 0.0f && tz < 0.0f)
        return 0;
    bool alongX = tz < 0.0f || (tx >= 0.0f && tx <= tz);
    float t = alongX ? tx : tz;
    for (int i = 0; i < 3; i++)
        contact[i] = pos[i] + disp[i] * t;
    normal[0] = normal[1] = normal[2] = 0.0f;
    // The contact lies exactly on the board, never a rounding step beyond.
    if (alongX) {
        float s = pos[0] + disp[0] > 0.0f ? 1.0f : -1.0f;
        contact[0] = s * STANDIN_BOARDS_X;
        normal[0] = -s;
    } else {
        float s = pos[2] + disp[2] > 0.0f ? 1.0f : -1.0f;
        contact[2] = s * STANDIN_BOARDS_Z;
        normal[2] = -s;
    }
    if (std::fabs(contact[0]) > STANDIN_BOARDS_X)
        contact[0] = contact[0] > 0.0f ? STANDIN_BOARDS_X : -STANDIN_BOARDS_X;
    if (std::fabs(contact[2]) > STANDIN_BOARDS_Z)
        contact[2] = contact[2] > 0.0f ? STANDIN_BOARDS_Z : -STANDIN_BOARDS_Z;
    return contact[1] >= STANDIN_BOARDS_HEIGHT ? 1 : 2;
}
