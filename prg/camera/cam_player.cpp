// The player camera of kind 12: a chase camera for a game with exactly one
// human, behind the player he controls and looking past him toward the
// play.  With no human or more than one the kind falls back to 2 for good.
#include "prg/camera/cam_play.h"
#include "prg/camera/cam_standard_local.h"
#include "prg/camera/cam_view.h"
#include "prg/data/option_data.h"
#include "prg/match/act/act.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/people/pads.h"
#include "prg/match/people/squad.h"
#include "prg/motion/actor.h"

namespace {

// Moves an eye and target pair, the eye in pair[0..2] and the target in pair[3..5], toward a
// framing of one actor. camPlayerFollow picks the actor, then tries the views in a fixed order:
// unavailable player, set piece, off the pitch, look button, chase. The first one that applies
// ends the frame. Eased views start from the values the pair already holds, so the same pair has
// to come back on each call. Flags that must outlive a call sit in camPlay.player.
constexpr float kProjection = 600.0f;
constexpr uint8_t kKindOption = 5;          // display option of the camera kind
constexpr uint8_t kFallbackKind = 2;
constexpr uint32_t kLookButton = 0x1000;
constexpr float kTouchZ = 8729.0f, kGoalX = 13465.0f;
constexpr uint16_t kMotionOwnHeading = 89;  // the motion whose own heading leads the framing
constexpr uint8_t kTurnAction = 2;

struct Followed {
    uint8_t actor = 255;
    uint8_t port = 255;
    int32_t humans = 0;
};

// The first slot with a valid actor wins, whatever its port, while humans counts the slots with a
// real port. The returned port can therefore be out of range and needs a check before it indexes
// anything.
Followed findFollowed()
{
    Followed f;
    for (const PadSlot &s : mtPadSlots) {
        if (s.port < MT_PAD_PORTS)
            f.humans++;
        if (f.actor == 255 && s.actor != 255 && s.actor < MOT_ACTOR_COUNT) {
            f.actor = s.actor;
            f.port = s.port;
        }
    }
    return f;
}

// Closes 1 / (w + 1) of the gap per call, so a larger w is slower: old 0, aim 100 and w 19 give 5.
float ease(float old, float aim, float w) { return (w * old + aim) / (w + 1.0f); }

void fallBack(float pair[6])
{
    // The kind changes before camUpdate so that the update already runs under the fallback.
    // Writing the option as well keeps the choice from returning to this camera.
    camState.kind = kFallbackKind;
    if (uint8_t *opt = optDisplayOptions())
        opt[kKindOption] = kFallbackKind;
    camUpdate();
    if (camState.mode == 1) {
        camPairSet(pair, camState.savedEye[0], camState.savedEye[1], camState.savedEye[2], camState.savedTarget[0],
                   camState.savedTarget[1], camState.savedTarget[2]);
    } else {
        camGetEye(pair);
        camGetTarget(pair + 3);
    }
}

// An unavailable player faces the pitch from the touchline.
void touchlineView(float pair[6], const PlayerObject &p)
{
    // The pair is set outright here, with no easing. Heights are negative upward, so the eye
    // stands about 807 above the ground.
    int32_t e = p.posZ > kTouchZ ? 0x4000 : 0xc000;
    camPairSet(pair, p.posX - float(mtSinMul(e, 1104)), -806.57f, p.posZ - float(mtCosMul(e, 1104)),
               p.posX + float(mtSinMul(e, 2048)), -61.57f, p.posZ + float(mtCosMul(e, 2048)));
}

// Throw-ins and corners; true when the frame is placed.
bool setPieceView(float pair[6], const PlayerObject &p, uint8_t actor, bool smooth)
{
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE), step = mtPhaseGet(MT_LEVEL_STEP);
    bool throwIn = phase == MT_PHASE_THROW_IN;
    if (!throwIn && phase != MT_PHASE_CORNER)
        return false;
    // Step 8 only rearms the flag and leaves the frame to the later views. The kicker's first
    // frame in step 9 then finds it 0 and cuts to the framing instead of gliding there.
    if (step == 8)
        camPlay.player.setPiece = 0;
    if (step != 9)
        return false;
    if (actor == matchState.kickerId) {
        int32_t h = p.facing;
        float aim[6] = {p.posX - float(mtSinMul(h, 1024)), -568.5f, p.posZ - float(mtCosMul(h, 1024)),
                        p.posX + float(mtSinMul(h, 2304)), -5.0f,   p.posZ + float(mtCosMul(h, 2304))};
        float w = throwIn ? 18.0f : 13.0f;
        bool first = camPlay.player.setPiece == 0;
        camPlay.player.setPiece = 1;
        for (int32_t i = 0; i < 6; i++)
            pair[i] = first || !smooth ? aim[i] : ease(pair[i], aim[i], w);
        return true;
    }
    // At a corner, players other than the kicker get the ordinary views; at a throw-in they get
    // the framing below.
    if (!throwIn)
        return false;
    float sx, sz;
    camTakerSpot(&sx, &sz);
    // The eye aims for 1536 behind the player on the line from the taker's spot. With the spot
    // along +x from a player at x 0, a is 0 and the eye heads for x -1536.
    int32_t a = mtAngleTo(p.posX, p.posZ, sx, sz);
    float ex = p.posX - float(mtCosMul(a, 1536)), ez = p.posZ + float(mtSinMul(a, 1536));
    pair[0] = ease(pair[0], ex, 19.0f);
    pair[1] = ease(pair[1], -900.0f, 13.0f);
    pair[2] = ease(pair[2], ez, 19.0f);
    // Measured from the eye just eased above, so the eye must be moved first. Once settled, the
    // target lies 2048 - 1536 = 512 past the player.
    pair[3] = ease(pair[3], pair[0] + float(mtCosMul(a, 2048)), 15.0f);
    pair[4] = ease(pair[4], -155.0f, 5.0f);
    pair[5] = ease(pair[5], pair[2] - float(mtSinMul(a, 2048)), 15.0f);
    return true;
}

bool lookView(float pair[6], const PlayerObject &p, uint8_t actor, uint8_t port)
{
    // The port test comes first because it guards the index into matchPadInput.
    bool held = port < MT_PAD_PORTS && (matchPadInput[port].held & kLookButton);
    if (!held || matchState.ballOwnerId == actor || gameSettings.paused) {
        camPlay.player.looking = 0;
        return false;
    }
    // Runs once per press: the positions stay as taken until the button is released, the player
    // gets the ball or the game pauses.
    if (!camPlay.player.looking) {
        camPlay.player.looking = 1;
        camPlay.player.lookPlayer[0] = p.posX;
        camPlay.player.lookPlayer[1] = p.posZ;
        camPlay.player.lookBall[0] = ballObject.posX;
        camPlay.player.lookBall[1] = ballObject.posZ;
    }
    int32_t h = p.facing;
    pair[3] = ease(pair[3], p.posX + float(mtSinMul(h, 2048)), 10.0f);
    pair[4] = -155.0f;
    pair[5] = ease(pair[5], p.posZ + float(mtCosMul(h, 2048)), 10.0f);
    pair[0] = ease(pair[0], p.posX - float(mtSinMul(h, 1536)), 19.0f);
    pair[1] = ease(pair[1], -900.0f, 13.0f);
    pair[2] = ease(pair[2], p.posZ - float(mtCosMul(h, 1536)), 19.0f);
    return true;
}

void chaseView(float pair[6], const PlayerObject &p, uint8_t actor, bool place)
{
    float m = actIsSprinting(&p) ? 20.0f : 35.0f;
    // The flag latches when facing and heading are half a turn apart, and holds until the turn
    // action ends, even after the two angles come together again.
    if (p.actState != kTurnAction)
        camPlay.player.turning = 0;
    else if (mtAngleDiff(p.facing, p.heading) == 0x8000)
        camPlay.player.turning = 1;
    if (camPlay.player.turning)
        m = 17.0f;
    // Here div is the whole divisor, so div 20 moves as far as ease() with w 19. The target below
    // uses m - 10, and the smallest m is 17, which leaves 7; an m of 10 would divide by zero.
    auto step = [&](float old, float aim, float div) { return place ? aim : ((div - 1.0f) * old + aim) / div; };
    if (matchState.ballOwnerId == actor) {
        int32_t a = p.motion->motionId == kMotionOwnHeading ? p.motionDir : p.facing;
        pair[0] = step(pair[0], p.posX - float(mtSinMul(a, 2384)), m);
        pair[1] = step(pair[1], -900.0f, m);
        pair[2] = step(pair[2], p.posZ - float(mtCosMul(a, 2384)), m);
        pair[3] = step(pair[3], p.posX + float(mtSinMul(a, 2304)), m);
        pair[4] = step(pair[4], -5.0f, m);
        pair[5] = step(pair[5], p.posZ + float(mtCosMul(a, 2304)), m);
        return;
    }
    // The ball lies along (cos a, -sin a) from the player.
    int32_t a = mtAngleTo(p.posX, p.posZ, ballObject.posX, ballObject.posZ);
    pair[0] = step(pair[0], p.posX - float(mtCosMul(a, 2384)), m);
    pair[1] = step(pair[1], -900.0f, m);
    pair[2] = step(pair[2], p.posZ + float(mtSinMul(a, 2384)), m);
    // The angle is taken again from the eye's new position, as the easing eye is usually off the
    // line through player and ball. Placed outright with the ball along +x from a player at x 0,
    // the eye is at -2384 and the target at -80.
    int32_t b = mtAngleTo(pair[0], pair[2], ballObject.posX, ballObject.posZ);
    pair[3] = step(pair[3], pair[0] + float(mtCosMul(b, 2304)), m - 5.0f);
    pair[4] = step(pair[4], -155.0f, m - 10.0f);
    pair[5] = step(pair[5], pair[2] - float(mtSinMul(b, 2304)), m - 5.0f);
}

}  // namespace

void camPlayerFollow(float pair[6], int32_t smooth)
{
    camSetProjectionDistance(kProjection);
    camState.viewAngle = CAM_SIDE_ANGLE;
    Followed f = findFollowed();
    if (f.humans != 1 || f.actor == 255) {
        fallBack(pair);
        return;
    }
    const PlayerObject &p = motPlayers[f.actor];
    bool changed = f.actor != camPlay.player.lastActor;
    // Stored ahead of the early returns, so a change of actor counts only on the frame it happens.
    camPlay.player.lastActor = f.actor;
    const MatchPlayerRecord *rec = mtPlayerRecordOf(&p);
    if (rec && rec->outOfAction) {
        touchlineView(pair, p);
        return;
    }
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE), step = mtPhaseGet(MT_LEVEL_STEP);
    // In these two steps the chase view is placed at once instead of eased. The local name hides
    // the ease() function for the rest of this body.
    bool ease = smooth != 0 && !((phase == MT_PHASE_FREE_KICK && step == 3) || (phase == MT_PHASE_GOAL_KICK && step == 1));
    if (setPieceView(pair, p, f.actor, ease))
        return;
    // Off the pitch the pair is left untouched and the view stands still. The set pieces are tried
    // first, so a taker beyond the line still gets his framing.
    if (p.posX > kGoalX || p.posX < -kGoalX || p.posZ > kTouchZ || p.posZ < -kTouchZ)
        return;
    if (lookView(pair, p, f.actor, f.port))
        return;
    chaseView(pair, p, f.actor, changed || !ease);
}
