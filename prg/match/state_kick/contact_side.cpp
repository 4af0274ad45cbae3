// The side-on first-time contact: motions 137, 138 and 139 played with the
// body turned across the ball's path, with a jump for a ball above the
// contact point.  The contact is always at motion position 10; the four
// timings differ in the start frame.
#include "prg/match/state_kick/st_first.h"
#include "prg/motion/locomotion.h"
#include "prg/match/core/act_states.h"

using namespace ftp;

namespace {

// Commits a contact that has already been fitted. The planned run speed and lift come from
// matchState, so the run and jump must be planned before the call, and no check is repeated here.
void startSideFoot(PlayerObject *p, int32_t motion, int32_t f, int32_t body, int32_t e, int32_t h, int32_t S,
                   int32_t aim, int32_t fromReception, int32_t mirror)
{
    MotionInstance *mi = p->motion.get();
    motStart(mi, static_cast<uint16_t>(motion), static_cast<float>(f));
    motBlendSelf(mi, 6);
    p->facing = static_cast<uint16_t>(body);
    p->turnStep = static_cast<uint16_t>(actHeadingDiffDiv(p, e, h));
    p->targetFacing = static_cast<uint16_t>(e);
    p->heading = static_cast<uint16_t>(S);
    contactIdx(p) = 10;
    framesW(p) = h;
    p->speed = matchState.planSpeed;
    p->velY = static_cast<float>(matchState.kickLift);
    aimW(p) = aim & 0xffff;
    distW(p) = 4096;
    // Both ways in start at step 3. Only the reception way clears the two work fields.
    if (fromReception) {
        stb::enter(p, ACT_ST_RUN_ON_SHOT, 3);
        afterKick(p) = 0;
        towardW(p) = 0;
    } else {
        stb::enter(p, ACT_ST_HIGH_BALL, 3);
    }
    p->ballTouchState = 3;
    mi->mirror = static_cast<uint8_t>(mirror);
}

}  // namespace

int32_t actTrySideFootContact(PlayerObject *p, int32_t aim, int32_t fromReception)
{
    // Each pair adds up to 10: the motion positions left before contact, then the start frame. {4,
    // 6} starts at frame 6 with 4 positions to play. The shortest comes first, and the first
    // timing that passes every test is taken.
    static const int32_t timings[4][2] = {{4, 6}, {6, 4}, {8, 2}, {10, 0}};
    float rate = motTimeStep;
    for (const auto &t : timings) {
        int32_t f = t[1];
        int32_t h = actMotionFrames(static_cast<float>(t[0]), rate);
        int32_t ah = angleP(p, h);
        int32_t r = d8(Db(), p->ballAngle) < 33 ? p->ballAngle : (Db() + 0x8000) & 0xffff;
        if (d8(r, p->facing) >= 96)
            continue;
        int32_t body = toward(p->facing, r, p->speed > 4352 - Tt(p) ? 0x2000 : 0x3000);
        int32_t w = d8(body, aim);
        if (!(w < 105 || mtCpuAi.inPenaltyAreaOf(p, p->side) != 0))
            continue;
        // Written before the tests below, so it stays at 10 even when every timing fails.
        actFirstPlan.contactIndex = 10;
        int32_t mirror = L(aim, body);
        int32_t motion, e;
        // A small w ends exactly on the aim. From 24 to 47 the turn grows with w, and from 48 it
        // is held to 3640, about 20 degrees of a 65536 turn, so 139 may finish short of the aim.
        if (w < 24) {
            motion = 137;
            e = aim;
        } else if (w < 48) {
            motion = 138;
            e = toward(body, aim, w * actMotionTurnRate(138, 10, 45) / 32);
        } else {
            motion = 139;
            e = toward(body, aim, 3640);
        }
        contactAt(p, motion, 10, e, mirror);
        float cy = cY(), by = pY(h);
        // Height grows downward, so the window reaches 40 above the contact point and 24 below it.
        // With cy at -100, by may lie from -140 to -76.
        if (!(cy - 40.0f <= by && by <= cy + 24.0f))
            continue;
        int32_t need = needC(h);
        int32_t S = angleC(h);
        if (actContactMotionFits(p, static_cast<uint16_t>(motion), static_cast<uint16_t>(e), p->speed * 9 / 10,
                                 mirror, f, h, 10, rate, 2) == 0)
            continue;
        int32_t X = imin(imin(need, p->speed * 9 / 10), 4352);
        X = actTurnSpeedLimit(p, S, p->heading, X, 64);
        X = imin(X, motion == 139 ? 2048 : 3072);
        int32_t U = imin(need, X);
        // The height gap is spread over h + 1 frames. A gap of -30 with h at 4 gives -6 times
        // div(). The clamp then leaves more room upward than downward, and the room grows with the
        // ability.
        int32_t v = tI((by - cy) * div() / static_cast<float>(h + 1));
        v = motClampInt(v, 512, -512 - 5 * ab(p, 4, 0, 50));
        actPlanRunAndJump(p, ah, U, v);
        float n = static_cast<float>(h + 1) / div();
        // The planned run and jump carry the contact point along before the last test. A timing
        // that fails there does no harm to the next one, which places the point again through
        // contactAt.
        matchState.contactPointX += n * static_cast<float>(mtCosMul(S, matchState.planSpeed));
        matchState.contactPointY += n * static_cast<float>(matchState.kickLift);
        matchState.contactPointZ += n * static_cast<float>(mtSinMul(S, matchState.planSpeed));
        // 65536 is 256 squared: k is 1 when an opponent stands within 256 units of that point.
        int32_t k = actNearestOpponentDistSqAt(p, pX(h), pZ(h)) <= 65536u ? 1 : 0;
        if (actContactMeetsBall(p, h, 1, k, 36864) != 0) {
            startSideFoot(p, motion, f, body, e, h, S, aim, fromReception, mirror);
            return 1;
        }
    }
    return 0;
}
