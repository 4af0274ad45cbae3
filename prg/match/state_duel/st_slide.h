// Helpers the slide states' files share (states 13, 55 and 68).
#pragma once

#include <cstdint>

struct MotionInstance;
struct PlayerObject;

namespace slide {

MotionInstance *mi(PlayerObject *p);
uint16_t mid(const PlayerObject *p);
float    tm(const PlayerObject *p);
bool     done(const PlayerObject *p);
bool     atFrame(const PlayerObject *p, float f);
int32_t  sgn(const PlayerObject *p);
int32_t  owner();
bool     teamOnBall(const PlayerObject *p);
int32_t  keeperHolding();
void     enter(PlayerObject *p, int32_t state, int32_t sub);
int32_t  agility(const PlayerObject *p);
void     speedMul(PlayerObject *p, int32_t num, int32_t den);
void     motionSpeed(PlayerObject *p);
void     steer(PlayerObject *p);
void     legs(PlayerObject *p);
void     replan(PlayerObject *p);
// Twice the motion's contact time: the clip time of its contact frame.
float    contactTime2(const PlayerObject *p);
// The offside question of a slide's touch: the call on the touch, else the
// marking of the pass.
void     offsideCall(PlayerObject *p);

// The start steps beside an opponent and across or at an angle to the
// ball's path.  startAcross returns 1 when a slide started, 0 when the later
// steps decide, -1 when the slide is refused.
int32_t  startAcross(PlayerObject *p, int32_t A, int32_t C, int32_t f, uint16_t before);

// The sub-states of the slides across, at an angle and from the side.
void     across(PlayerObject *p);         // 2
void     angled(PlayerObject *p);         // 3
void     angledTail(PlayerObject *p);     // 4
void     alongside(PlayerObject *p);      // 20
void     fromSide(PlayerObject *p);       // 21
void     sweep(PlayerObject *p);          // 22
void     sideTurn(PlayerObject *p);       // 24, 25

}  // namespace slide

int32_t actSlideSideStart(int32_t kind, PlayerObject *player, PlayerObject *opponent);
int32_t actSlideAlongside(PlayerObject *player, PlayerObject *opponent);
