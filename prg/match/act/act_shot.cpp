// The size of a curled aim and a human shooter's choice of its side with the
// stick: the lateral offset on the goal line that the shot and set-piece
// routines aim at.
#include "prg/match/act/act.h"
#include "prg/match/act/act_kick.h"
#include "prg/match/geometry.h"
#include "prg/match/match_random.h"
#include "prg/match/records.h"
#include "prg/match/svc_camera.h"
#include "prg/motion/actor.h"

uint16_t actCurveAmount(const PlayerObject *p)
{
    int32_t curve = actAbility(p, 4, 21, 30);
    int32_t a = 688 + mtRandomSigned(195 - curve);
    a += mtRandomSigned(mtAngleDiff8(p->facing, static_cast<int32_t>(actAngleToAttackedGoal(p))) / 2);
    return static_cast<uint16_t>(a);
}

int16_t actShotCurveByStick(PlayerObject *p)
{
    uint32_t bits = matchState.curDirBits;
    int32_t A = actCurveAmount(p);
    int32_t r;
    if (mtCam.kindGet() < 9) {
        bool minus = p->side ? (bits & 3u) != 0 : (bits & 9u) != 0;
        bool plus = p->side ? (bits & 12u) != 0 : (bits & 6u) != 0;
        if (minus)
            r = -A;
        else if (plus)
            r = A;
        else
            r = p->actState == 4 ? mtRandomSigned(2 * A / 3) : mtRandomSigned(896);
    } else {
        // The view never looks along 0x8000 in this camera set, so the
        // result is not negated.
        r = (bits & 1u) ? -A : ((bits & 4u) ? A : mtRandomSigned(A / 3));
    }
    return static_cast<int16_t>(r);
}
