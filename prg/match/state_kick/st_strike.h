// The striking sub-states of the strike-ball state (14) and the terms they
// share: the strike ability, the ball's pace and rise, the lift spreads and
// the excess of the incoming pace over the kick, the one-sided direction
// noise and the power button.  Each family of sub-states has its own file.
#pragma once

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "prg/match/ball/body.h"
#include "prg/match/ball/kick.h"
#include "prg/match/present/look.h"
#include "prg/match/ball/points.h"
#include "prg/match/ball/predict.h"
#include "prg/match/state/st_ball.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/locomotion.h"

// ---------------------------------------------------------------------------
// The sub-states, by family.

// First-time kicks with the foot.
void actStrikeFirstTime(PlayerObject *player);          // 8
void actStrikeAtKeyFrame(PlayerObject *player);         // 16
void actStrikeAimed(PlayerObject *player);              // 17
void actStrikeAimedTurn(PlayerObject *player);          // 18
// Aimed volleys, knock-ons, pushes and flicks.
void actStrikeVolleyAimed(PlayerObject *player);        // 19
void actStrikeVolleySide(PlayerObject *player);         // 20
void actStrikeVolleyHigh(PlayerObject *player);         // 21
void actStrikeKnockOn(PlayerObject *player);            // 48
void actStrikePush(PlayerObject *player);               // 112
void actStrikeFlick(PlayerObject *player);              // 129
// Volleys and overhead strikes.
void actStrikeVolley(PlayerObject *player);             // 128
void actStrikeOverhead(PlayerObject *player);           // 144
// Half-volleys and close strikes.
void actStrikeHalfVolley(PlayerObject *player);         // 160
void actStrikeClose(PlayerObject *player);              // 176

// ---------------------------------------------------------------------------
// Shared terms.

namespace sks {

using stb::d16;
using stb::d8;
using stb::owns;
using stb::pending;
using stb::sense;
using stb::stick;
using stb::tI;
using stb::turn;

inline int32_t iabs(int32_t v) { return v < 0 ? -v : v; }
inline int32_t imin(int32_t a, int32_t b) { return a < b ? a : b; }
inline int32_t imax(int32_t a, int32_t b) { return a > b ? a : b; }
// The strike ability (0-100 over the floor 40).
inline int32_t strikeSkill(const PlayerObject *p) { return actAbility(p, 5, 14, 40); }
inline int32_t agilitySkill(const PlayerObject *p) { return actAbility(p, 2, 7, 50); }
inline int32_t touchSkill(const PlayerObject *p) { return actAbility(p, 2, 21, 40); }
inline int32_t T12(const PlayerObject *p) { return 12 * p->tiredness; }
inline float vy() { return ballObject.vertSpeed; }
inline float y0() { return ballObject.predY[0]; }
inline int32_t Vb() { return ballObject.speed; }
inline int32_t Db() { return ballObject.direction; }
inline float mtime(const PlayerObject *p) { return p->motion->time; }
// The power-strike button held.
inline bool powerHeld(const PlayerObject *p) { return (p->inputHeld & ACT_IN_DASH) != 0; }
// The touch counter is old or the ball slow: the excess is lowered.
inline bool eased() { return matchState.touchCount >= 40 || Vb() < 0x4000; }
// One-sided direction noise: the low 8 bits of a signed draw.
inline int32_t nDir(int32_t n) { return mtRandomSigned(n) & 0xff; }
// The ball higher than k x height / 183 at its next point.
inline bool ballAbove(const PlayerObject *p, int32_t k) { return y0() < static_cast<float>(stb::mark(p, k)); }
// The incoming vertical speed above which a high ball is hard to keep down.
inline int32_t theta(int32_t A) { return 6016 - 188 * ((99 - A) / 8); }
// The standard lift spread.
inline int32_t liftSpread(const PlayerObject *p, int32_t A)
{
    if (std::fabs(vy()) > static_cast<float>(theta(A)) && ballObject.contactKind != 6)
        return actElevationSpreadSmall(p, iabs(tI(vy() / 188.0f)) * (mtRandom((99 - A) / 10) + 4) / 18);
    return 2;
}
// How much the incoming pace and the change of rise exceed a kick of speed
// with lift e.
inline int32_t excess(int32_t e, int32_t speed)
{
    return iabs(tI(188.0f * static_cast<float>(e) + vy())) + Vb() - speed;
}
// The cut part of a lift above cap goes into the speed (64 per unit).
inline void capLift(int32_t &e, int32_t &g, int32_t cap)
{
    if (e > cap) {
        g += 64 * (e - cap);
        e = cap;
    }
}
// After the contact: the ball's mark for a player who did not keep it.
inline void touchMark(PlayerObject *p) { p->ballTouchState = stb::owns(p) ? 0 : 3; }
// The shared follow-through step: the challenge, the called-off mates and
// the next-action chooser; 1 when the chooser took over.
inline int32_t followThrough(PlayerObject *p, int32_t context)
{
    actChallengeFromBehind(p);
    actCallOffTeammates(p, 0);
    return actChooseNextAction(p, context);
}

}  // namespace sks
