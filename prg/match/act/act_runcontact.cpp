// The kick on the run of the short pass: motion 609 for a slow runner, else
// motion 13 or 14, started at the latest clip frame (the soonest contact)
// whose contact plan fits, so that the contact at clip frame 16 meets the
// ball's predicted position.
#include "prg/match/act/act.h"
#include "prg/match/act/act_kick.h"
#include "prg/match/act/act_loco.h"
#include "prg/match/act/act_reach.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

int32_t actStartRunContact(PlayerObject *p, int32_t dir, int32_t mirror, int32_t cap)
{
    float rate = actContactRate(p);
    uint16_t aim = static_cast<uint16_t>(dir);
    for (int32_t f = 6; f >= 0; f -= 2) {
        int32_t n = actMotionFrames(static_cast<float>(16 - f), rate);
        uint16_t motion;
        int32_t planCap = cap;
        if (p->speed < 5376 - 12 * p->tiredness) {
            motion = 609;
            planCap = cap - 1024;
        } else {
            motion = actRunningContactFits(p, 13, f, aim, mirror, n, rate) ? 13 : 14;
        }
        if (!actPlanContactMotion(p, motion, mirror, f, n, aim, planCap, rate))
            continue;
        MotionInstance *m = p->motion.get();
        motStart(m, motion, static_cast<float>(f));
        m->mirror = static_cast<uint8_t>(mirror ? 1 : 0);
        m->rate = actFramesToContactPer(p, n);
        actAimContactAtBall(p, aim, 0, n, 0);
        motBlendSelf(m, 6);
        p->targetFacing = aim;
        return 1;
    }
    return 0;
}
