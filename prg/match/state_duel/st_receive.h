// Receiving an arriving ball: the reception chooser, the routines the
// one-touch strikes share (contact planning and testing, the shot aim, the
// strike's direction error), standing (0), lying and getting up (17) and
// the one-touch strike states 30-33, 41 and 66.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "prg/match/ball/points.h"
#include "prg/match/ball/predict.h"
#include "prg/match/state/st_ball.h"
#include "prg/match/services/svc_actors.h"

// ---------------------------------------------------------------------------
// The handlers.

void    actStateStand(PlayerObject *player);            // 0
void    actStateDown(PlayerObject *player);             // 17
void    actStateSideVolley(PlayerObject *player);       // 30
void    actStateJumpingVolley(PlayerObject *player);    // 31
void    actStateOverheadKick(PlayerObject *player);     // 32
void    actState41(PlayerObject *player);
void    actState66(PlayerObject *player);

// Puts the player on the ground in state 17 (the scorer of a goal starts his
// celebration instead).
void    actEnterStateDown(PlayerObject *player);
// Chooses and starts the getting-up motion of a lying player.
void    actDownChooseGetUp(PlayerObject *player);
// A player lying in the lying motion (801) whom a stoppage scene sends on:
// he starts the lying state's wait again, which gets him up (the scorer of a
// goal celebrates instead).
void    actGetUp(PlayerObject *player);

// ---------------------------------------------------------------------------
// The reception chooser and the entry tests of the one-touch states; each
// test returns 1 when it has entered its state.

// The action state the player is now in or is to enter on the arriving ball
// (10, 30-34, 37, 41, 66, 68) or 255 when no one-touch action applies.
int32_t actChooseReception(PlayerObject *player, int32_t buttonAllowed);
int32_t actTrySideVolley(PlayerObject *player);
int32_t actTryJumpingVolley(PlayerObject *player);
int32_t actTryState41(PlayerObject *player);
// The side-volley motion (802, 806, 807, 803, 804) and the jumping-volley
// motion (277, 278, 276) whose contact height is nearest to height.
int32_t actPickSideVolleyMotion(PlayerObject *player, int32_t height);
int32_t actPickJumpVolleyMotion(PlayerObject *player, int32_t height);
int32_t actTryState66(PlayerObject *player);
int32_t actTryOverheadKick(PlayerObject *player);
// The dropping-ball contact: the state entered (34, or the first-time
// contact's state) or 255.
int32_t actTryState34(PlayerObject *player);
// The one-touch strike (33): 1 when it planned the strike and entered.
int32_t actTryState33(PlayerObject *player);
void    actState33(PlayerObject *player);
// The direction a player in his own half plays the ball away: his facing,
// kept within 0x3000 of the direction he attacks and turned from his own
// goal mouth.  step is the contact's motion rate (not used).
int32_t actClearanceDir(PlayerObject *player, float step);
// Whether a running player may still change to run direction dir, and the
// aerial contest that weakens a contested jump.
int32_t actRunDirAllowed(PlayerObject *player, int32_t dir);
void    actAerialChallenge(PlayerObject *player);

// The chooser's entry tests, replaceable as one table (tests put their own
// answers in; null restores the real ones).
struct ActReceptionTests {
    int32_t (*overhead)(PlayerObject *player);
    int32_t (*sideVolley)(PlayerObject *player);
    int32_t (*jumpingVolley)(PlayerObject *player);
    int32_t (*state33)(PlayerObject *player);
    int32_t (*state34)(PlayerObject *player);
    int32_t (*state66)(PlayerObject *player);
    int32_t (*state41)(PlayerObject *player);
    int32_t (*lunge)(PlayerObject *player, int32_t plan, int32_t nearGoal);
};
void    actReceptionTestsSet(const ActReceptionTests *tests);

// ---------------------------------------------------------------------------
// The receiver's first touch.

// The pace of a receiver's first touch.
int32_t actBallMeetSpeed(PlayerObject *player);
// The first touch of a receiver who has the ball under control, and where
// he goes on from it.
void    actReceiveTouchKick(PlayerObject *player);
// 1 when a slow receiver turned round to face a ball coming from behind.
int32_t actReceiveTurnCheck(PlayerObject *player, int32_t ballAngle, int32_t ballDist);

// ---------------------------------------------------------------------------
// Shared reception routines.  The contact point is MatchState
// contactPointX/Y/Z; the last contact distance is the player's word7.

// While a contact is planned: 0 the planned contact point misses the ball at
// prediction entry i, 1 it meets it and the vertical velocity was set, 2 it
// meets it.
int32_t actContactMeetsBall(PlayerObject *player, int32_t i, int32_t heightMode, int32_t kind, int64_t limitSq);
// While a contact motion plays: 1 when its contact point touches the ball
// this frame (a non-zero placeBall puts the ball halfway between its
// predicted point and the contact point).
int32_t actBallContactTest(PlayerObject *player, int32_t checkHeight, int32_t placeBall);
// The direction a shot from prediction entry i is aimed at the attacked goal.
int32_t actShotAimDir(PlayerObject *player, int32_t i, int32_t mode);
// dir with the random error of a strike (kind non-zero: a shot volley).
int32_t actKickDirSpread(PlayerObject *player, int32_t dir, int32_t kind);
// Distances from the contact point to the ball's next and second predicted
// points.
int32_t actContactDistNow(const PlayerObject *player);
int32_t actContactDistNext(const PlayerObject *player);

// ---------------------------------------------------------------------------
// Helpers of the receiving files.

namespace rcv {

using stb::d16;
using stb::d8;
using stb::tI;

inline int32_t imin(int32_t a, int32_t b) { return a < b ? a : b; }
inline int32_t imax(int32_t a, int32_t b) { return a > b ? a : b; }
inline int32_t iabs(int32_t v) { return v < 0 ? -v : v; }
// Side sign: +1 for side 0, -1 for side 1.
inline int32_t sgn(const PlayerObject *p) { return p->side ? -1 : 1; }
inline int32_t topRun(const PlayerObject *p) { return 6400 - 12 * p->tiredness; }
// Ability words are numbered from 0 here and from 1 by actAbility and
// actAbilityWord: word w of the record is their w + 1.
inline uint32_t word(const PlayerObject *p, int32_t w) { return actAbilityWord(p, w + 1); }
inline int32_t sk(const PlayerObject *p, int32_t w, int32_t b, int32_t f) { return actAbility(p, w + 1, b, f); }
// The raw 7-bit ability at bit b of word w.
inline int32_t raw(const PlayerObject *p, int32_t w, int32_t b)
{
    return static_cast<int32_t>((word(p, w) >> b) & 0x7f);
}
// The stronger foot (bit 21 of ability word 6), used as the mirror flag.
inline int32_t foot(const PlayerObject *p) { return static_cast<int32_t>((word(p, 6) >> 21) & 1); }
inline bool fastFoot(const PlayerObject *p) { return ((word(p, 7) >> 2) & 1) != 0; }
inline int32_t ix(int32_t n) { return ballPredIndex(n); }
inline float pX(int32_t n) { return ballObject.predX[ix(n)]; }
inline float pY(int32_t n) { return ballObject.predY[ix(n)]; }
inline float pZ(int32_t n) { return ballObject.predZ[ix(n)]; }
inline float cX() { return matchState.contactPointX; }
inline float cY() { return matchState.contactPointY; }
inline float cZ() { return matchState.contactPointZ; }
inline int32_t angleP(const PlayerObject *p, int32_t n) { return mtAngleTo(p->posX, p->posZ, pX(n), pZ(n)) & 0xffff; }
inline int32_t angleC(int32_t n) { return mtAngleTo(cX(), cZ(), pX(n), pZ(n)) & 0xffff; }
inline int32_t distC(int32_t n)
{
    float dx = pX(n) - cX(), dz = pZ(n) - cZ();
    return tI(mtSqrt(dx * dx + dz * dz));
}
// (a - b) as 16 bits at most 0x8000.
inline int32_t onLeft(int32_t a, int32_t b) { return static_cast<uint16_t>(a - b) <= 0x8000 ? 1 : 0; }
inline uint16_t limitTo(int32_t x, int32_t centre, int32_t n)
{
    return static_cast<uint16_t>(mtAngleTurnToward(x, centre, n));
}
inline float div() { return gameSettings.speedDivisor; }
inline void contactAt(PlayerObject *p, int32_t m, int32_t half, int32_t dir, int32_t mirror)
{
    mtMotionContactPoint(p, static_cast<uint16_t>(m), half, static_cast<uint16_t>(dir), mirror);
}
// Moves the contact point along a run of n frames at speed in dir, and up by
// dy.
inline void contactCarry(int32_t n, int32_t dir, int32_t speed, float dy)
{
    matchState.contactPointX += static_cast<float>(n * mtCosMul(dir, speed)) / div();
    matchState.contactPointZ += static_cast<float>(n * mtSinMul(dir, speed)) / div();
    matchState.contactPointY += dy;
}
// The body turns by step a frame, the other way when the motion is mirrored.
inline void spinBody(PlayerObject *p, int32_t step)
{
    p->facing = static_cast<uint16_t>(p->motion->mirror ? p->facing - step : p->facing + step);
}
inline bool oppositeSigns(float a, float b) { return (a > 0.0f && b < 0.0f) || (a < 0.0f && b > 0.0f); }
// The strike's spin slots.
inline void spinSet(int32_t side, int32_t frames, int32_t amount)
{
    ballObject.curveSide = static_cast<uint8_t>(side);
    ballObject.curveCount = static_cast<uint16_t>(frames);
    ballObject.spin = amount;
}
// The end of every one-touch strike: the kick, the ball's touched state and
// the cue.
void strikeKick(PlayerObject *p, int32_t dir, int32_t speed, int32_t lift);

}  // namespace rcv
