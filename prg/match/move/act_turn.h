// The dribble turn choice and its touch starters: the measures one call of
// actChooseDribbleTurn works with, and the shared steps of measuring a touch
// motion against the ball's predicted path and starting it as a dribble
// sub-state.  Private to the files of the choice (act_turn*.cpp,
// act_touch.cpp).
#pragma once

#include <cstdint>

struct PlayerObject;

namespace dtn {

// Result of one move of the choice: it started its touch, it ended the whole
// choice with 0, or the next move is tried.
enum Step : int32_t { STOP = 0, DONE = 1, NEXT = -1 };

// The measures of one call.  Heights are PitchUnits (negative is up).
struct Turn {
    PlayerObject *p;
    int32_t h;          // height in centimetres
    bool    stick;      // a stick direction is given
    bool    goal;       // the turn toward the goal (no stick)
    int32_t d;          // wanted direction (after the pressure switch: the facing octant)
    int32_t U;          // 8-bit turn from the facing to d
    int32_t S0, S1;     // angle to the ball at frame 0; S1 at move 3's frame
    int32_t Z, Zp, F, K;
    int32_t X;          // ball crossing (8-bit)
    int32_t dg;
    uint32_t C;         // squared distance to the opposing chaser
    bool    P;          // pressed
    float   base, e;    // base rate and the playback rate of the choice
    int32_t cap;
    int32_t q;          // move 3's pressure level (halved)
    bool    long88;     // the last drag-back measured was 88 or 843
    // The last measurement (measure / runSpeed / travelSpeed).
    float   cx, cz;
    int32_t D, H;
    int32_t n;
};

// Ball tests at prediction frame n (the index is clamped to the path).
int32_t predIdx(int32_t n);
int32_t limitOf(const Turn &t, int32_t k);
bool    above(const Turn &t, int32_t n, int32_t k);   // predicted y < limit(k)
bool    below(const Turn &t, int32_t n, int32_t k);   // predicted y > limit(k)
int32_t framesAt(float k, float rate);
int32_t frames(const Turn &t, int32_t k);
int32_t angleToPred(const PlayerObject *p, int32_t n);
bool    owner(const PlayerObject *p);
bool    noOwner();
bool    inHands(const PlayerObject *p);
int32_t tired(const PlayerObject *p, int32_t base);
int32_t pushDefault(const PlayerObject *p, int32_t other);
// The mirror Z: 1 when b - a (unsigned 16-bit) is at most 0x8000.
int32_t sideOf(int32_t b, int32_t a);

// Contact point of motion m with body angle A and mirror M; D and H toward
// the ball at prediction frame n.
void    measure(Turn &t, uint16_t m, int32_t A, int32_t M, int32_t n);
int32_t runSpeed(const Turn &t, int32_t n);
// The travel speed of motion m from clip time t0 to clip frame k at rate;
// extra adds to the distance.  The motion's largest step is left in peak.
int32_t travelSpeed(Turn &t, uint16_t m, float t0, int32_t k, float rate, int32_t extra, int32_t *peak);
// Slows the player by 1024 unless X exceeds the threshold.
void    slowDown(const Turn &t, int32_t threshold);

// A touch start: the fields not listed keep their values (kKeep).
constexpr int32_t kKeep = 0x7fffffff;
struct Go {
    uint16_t m;
    float   t0;
    int32_t n;
    int32_t mirror;
    int32_t sub;
    int32_t blend = 4;
    int32_t speed = kKeep;        // speed and motionSpeed
    int32_t motionSpeed = kKeep;  // motionSpeed only
    int32_t heading = kKeep;
    int32_t target = kKeep, want = kKeep, drib = kKeep;
    int32_t turnTo = kKeep;       // turnStep toward this angle over n frames
    int32_t push = kKeep;
    float   rate = 0.0f;          // 0: the contact rate for n frames
    int32_t aim = kKeep;          // actAimContactAtBall with this angle
};
int32_t startTouch(PlayerObject *p, const Go &g);

// The moves of the choice after the drag-back family.
Step reverseKnock(Turn &t);
Step sharpCuts(Turn &t, bool *tried);
Step pressureAndStrikeTurns(Turn &t);
Step smallTurns(Turn &t);
Step sideTouches(Turn &t);
Step runOnTouches(Turn &t);

}  // namespace dtn
