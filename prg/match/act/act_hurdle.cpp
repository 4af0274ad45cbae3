// The kicker meeting a challenge: he jumps or stumbles clear of an
// opponent's sliding tackle, or a shooter goes down when he is challenged.
#include <initializer_list>

#include "prg/match/act/act.h"
#include "prg/match/act/act_body.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/core/actors.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

namespace {

uint32_t huDistSq(const PlayerObject *p, const PlayerObject *q)
{
    return static_cast<uint32_t>(mtDistSq(static_cast<int32_t>(p->posX), static_cast<int32_t>(p->posZ),
                                          static_cast<int32_t>(q->posX), static_cast<int32_t>(q->posZ)));
}
// Goes by the motion being played, not by actState, so an opponent counts as sliding in whatever
// state he plays one of these.
bool huSlideMotion(uint16_t m)
{
    for (uint16_t s :
         std::initializer_list<uint16_t>{247, 248, MOT_ID_DEFAULT_SHOT, 259, MOT_ID_GET_UP, 616, 617,
                                         MOT_ID_SLIDE_ACROSS, MOT_ID_SLIDE_ACROSS_ON, MOT_ID_SLIDE_STRAIGHT})
        if (m == s)
            return true;
    return false;
}
// The new motion is started before the blend is asked for; the blend length goes to motBlendSelf
// and the start frame to motStart.
void huDodge(PlayerObject *p, uint16_t motion, int32_t state, int32_t sub, int32_t blend, float frame = 0.0f)
{
    motStart(p->motion.get(), motion, frame);
    p->actState = static_cast<uint8_t>(state);
    p->actSub = static_cast<uint16_t>(sub);
    motBlendSelf(p->motion.get(), blend);
}

}  // namespace

// Returns 1 when the player has been put into a stumble or a fall, so his current action is over,
// and 0 otherwise. A nonzero anyPhase lifts the in-play condition, but a shootout always refuses.
int32_t actHurdleChallenge(PlayerObject *p, int32_t anyPhase)
{
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE);
    uint16_t own = p->motion->motionId;
    if (phase == MT_PHASE_SHOOTOUT || own == MOT_ID_SLIDE_STRAIGHT || own == 675 || own == 676 ||
        (anyPhase == 0 && phase != MT_PHASE_IN_PLAY))
        return 0;
    int32_t other = p->side ? 0 : 1;
    mtTeamAi.nearestTwoToPoint(other, p->posX, p->posZ, 1);
    PlayerObject *o = actPlayerById(matchState.sideChasers[other][0]);
    // Against an opponent who is not sliding, a bump can still knock the player, yet the answer
    // stays 0.
    if (!huSlideMotion(o->motion->motionId)) {
        if (p->bumped)
            actKnockByBody(o, p, 2);
        return 0;
    }
    uint32_t q = huDistSq(p, o);
    int32_t a = mtAngleDiff8(p->facing, mtAngleTo(p->posX, p->posZ, o->posX, o->posZ));
    // The closer the tackler, the wider the angle accepted. At 240 units and an angle of 60
    // neither test passes; at 200 units the same angle passes the second.
    if (!((q < 256u * 256u && a < 48) || (q < 224u * 224u && a <= 72)))
        return 0;
    // The gap between facing and run picks the reaction: above 96 he stumbles around, from 41 to
    // 96 sideways, below that forward or down. Motion 223 is given 80, which forces the sideways
    // one.
    int32_t t = own == 223 ? 80 : mtAngleDiff8(p->facing, p->heading);
    if (t > 96) {
        huDodge(p, MOT_ID_STUMBLE_AROUND, ACT_ST_STUMBLE, 3, 8);
        p->speed = p->speed > 1024 ? p->speed : 1024;
    } else if (t >= 41) {
        // The mirror is set before the cross-fade, which starts from the
        // mirrored clip.
        motStart(p->motion.get(), MOT_ID_STUMBLE_SIDE, 0.0f);
        p->motion->mirror = static_cast<uint16_t>(p->facing - p->heading) <= 0x8000 ? 1 : 0;
        p->speed = p->speed > 3072 ? p->speed : 3072;
        p->actState = ACT_ST_STUMBLE;
        p->actSub = 2;
        motBlendSelf(p->motion.get(), 8);
    } else if (o->speed > 1024 || p->speed > 4864 - 12 * p->tiredness) {
        // Half a turn added to the direction of the opponent makes him face away from the tackle.
        // This branch needs a tackler above 1024 or a fast player; at tiredness 20 his own
        // threshold is 4624.
        p->targetFacing = static_cast<uint16_t>(mtAngleTo(p->posX, p->posZ, o->posX, o->posZ) + 0x8000);
        p->motion->mirror ^= 1;
        huDodge(p, MOT_ID_STUMBLE_FORWARD, ACT_ST_STUMBLE, 1, 8);
    } else {
        // With both too slow for the forward stumble he is knocked instead, and the opponent is
        // noted as the cause.
        p->act.contactBy = o->id;
        huDodge(p, 672, ACT_ST_KNOCKED, 48, 10, 2.0f);
    }
    return 1;
}

// Returns 1 when the shooter has gone down. A bump can fell him by itself; without one, or when he
// withstands it, a sliding opponent within 256 units is needed.
int32_t actShooterFall(PlayerObject *p)
{
    int32_t other = p->side ? 0 : 1;
    mtTeamAi.nearestTwoToPoint(other, p->posX, p->posZ, 1);
    uint8_t id0 = matchState.padFocusId[other][0], id1 = matchState.padFocusId[other][1];
    PlayerObject *q = actPlayerById(id0);
    uint32_t e = huDistSq(p, q);
    // The second opponent is compared only when both ids are real players, 1 to 22, since
    // actPlayerById would turn an absent one into some slot.
    if (id0 >= 1 && id0 <= 22 && id1 >= 1 && id1 <= 22) {
        PlayerObject *q2 = actPlayerById(id1);
        if (huDistSq(p, q2) < e) {
            q = q2;
            e = huDistSq(p, q2);
        }
    }
    // The ability is the one actRatingsCache keeps as bodyStrength; a scaled value of 80 gives a
    // draw of 30.
    if (!p->bumped || mtRandomPercent(static_cast<int16_t>(actAbility(p, 1, 18, 50) - 50))) {
        bool sliding =
            q->actState == ACT_ST_SLIDE || q->actState == ACT_ST_SLIDE_AT_CHASER || q->actState == ACT_ST_SLIDE_REACH;
        if (!sliding || e > 256u * 256u)
            return 0;
    }
    if (mtRandom(3) != 0) {
        actTackleImpact(p, p, 0);
    } else {
        actNoteContactVictim(p);
        p->actState = ACT_ST_TACKLED;
        p->actSub = 16;
    }
    // The flag is up only while actJudgeFoul runs, so it must be lowered again before anything
    // else happens.
    matchState.judgingContact = 1;
    ActFoul f = actJudgeFoul(q, p);
    matchState.judgingContact = 0;
    // Severity 0 records nothing, but the player is already falling, so the result is still 1.
    if (f.severity != 0)
        actRecordFoul(q, p, f.kind, f.severity);
    return 1;
}
