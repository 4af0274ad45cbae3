// The pair of recorded poses a slow-motion replay blends for one actor.  A
// frozen actor records equal frames in a row, and a change of motion makes
// two unrelated poses neighbours: blending across either would show a pose
// the actor never had, so the pose code is told which pair to take instead.
#include "prg/match/state/st_setpiece.h"

namespace {

uint16_t motionOf(const ReplayPoseData *d) { return uint16_t(d->motionWord & 0x7ff); }
bool same(const ReplayPoseData *a, const ReplayPoseData *b) { return motionOf(a) == motionOf(b) && a->time == b->time; }
bool blendable(const ReplayPoseData *d) { return (d->flags & 3) == 0; }

}  // namespace

int32_t rplInterpPairKind(const ReplayPoseNode *node)
{
    const ReplayPoseData *c = node->data;
    const ReplayPoseData *p1 = node->next->data;
    const ReplayPoseData *p2 = node->next->next->data;
    const ReplayPoseData *q1 = node->prev->data;
    const ReplayPoseData *q2 = node->prev->prev->data;
    if (same(p1, p2) && !same(c, p1))
        return 2;
    if (same(c, p1) && !same(q1, c))
        return 3;
    uint16_t mc = motionOf(c), mp1 = motionOf(p1), mp2 = motionOf(p2), mq1 = motionOf(q1), mq2 = motionOf(q2);
    if (blendable(p2)) {
        if (mc != mp1 && mp1 != mp2)
            return 4;
        if (mq1 == mc && mc != mp1 && mp1 == mp2)
            return 4;
    }
    if (blendable(q1)) {
        if (mq1 != mc && mc != mp1)
            return 5;
        if (mq2 == mq1 && mq1 != mc && mc == mp1)
            return 5;
    }
    return 0;
}
