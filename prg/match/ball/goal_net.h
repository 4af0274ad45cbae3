// The goal nets: the ball against the net and the net cloth.
//
// One simulation serves both goals.  It works in a frame where its goal lies
// at positive x: while the ball's x is below 0 every position taken in has
// its x and z negated (and the ball's velocity its x and z components), and
// what is written back to the ball is negated back.
//
// The net is soft.  It tracks whether the ball came in through the mouth
// (side 1) or passed the goal line beside the posts or over the bar (side
// -1), turns contact with the net surfaces into forces that brake, catch,
// cup and throw back the ball, and changes the ball's spin when it meets a
// surface.  The visible net is a cloth of 243 nodes and 401 pulling strings
// that the ball dents; it spreads, relaxes and is reset once no string pulls.
//
// The forces and the cloth run whether or not the venue has net resources
// to draw; only the hand-over to the scene layer's drawing waits for them.
#pragma once

#include <cstdint>

enum : int32_t {
    GOAL_NET_NODES        = 243,
    GOAL_NET_CLOTH_NODES  = 235,   // nodes 0-234 are the drawn cloth vertices
    GOAL_NET_STRINGS      = 401,
    GOAL_NET_QUADS        = 208,
    GOAL_NET_STRIPS       = 7,
    GOAL_NET_ROPE_FIRST   = 235,   // rope nodes 235-238, anchors 239-242
    GOAL_NET_ANCHOR_FIRST = 239,
};

// Surface bits of a contact mask.
enum : uint8_t {
    GOAL_NET_BACK     = 1,
    GOAL_NET_ROOF     = 2,
    GOAL_NET_SIDE_NEG = 4,     // side net at -z
    GOAL_NET_SIDE_POS = 8,     // side net at +z
};

// The ball as the net sees it, in the mirrored frame; per-frame units.
struct NetBall {
    float x, y, z;
    float px, py, pz;          // previous position
    float vx, vy, vz;
    float fx, fy, fz;          // force of the contact step
};

struct BallNetState {
    int8_t   side;             // 1 inside the goal, -1 outside the net, 0 neither
    uint8_t  contactMask;      // surfaces in contact at the last contact step
    uint8_t  resetHeld;        // the snapshot ring holds the game this frame
    uint8_t  clothActive;      // the cloth moves
    uint8_t  settleMode;       // 1: fast return of the cloth to its rest shape
    uint8_t  replayFlag;       // the replay's playing flag, this frame
    int8_t   liveSide;         // live side kept while a replay plays
    uint8_t  packed;           // contactMask << 4 | ((side + 1) & 15), per replay frame
    uint32_t built;
    NetBall  ball;
    uint8_t  frozen;           // ballNetFreezeSet: the cloth does not step
    uint8_t  fadeRan;          // a screen fade ran on the last frame
    uint8_t  fadeInDone;       // the last finished fade was a fade-in, last frame
    uint8_t  netType;          // the venue's net type (0-3), read at cloth build
    float    stepScale;        // scale of the cloth integration (1.0 live)
    uint16_t quietFrames;      // cloth steps since the last dent
    uint16_t spare;
};
static_assert(sizeof(BallNetState) == 72);  // no hidden padding: the state hash reads its bytes

// One row of the net-type table, chosen by the venue's net type (0-3).
struct NetTypeParams {
    float softDepth, reverseDepth, stiffness, forceFactor;
    float roofPush, roofDamping, nodeDamping, ropeDamping;
};

struct NetNode {
    float  *vertex;            // where the live position x, y, z is kept
    float   restX, restY, restZ;
    float   velX, velY, velZ;
    uint8_t free;              // 1 moves, 0 pinned
    uint8_t integrate;         // 1: the velocity is added at the next integration
};

struct NetString {
    uint16_t a, b;
    float    restLength, restLengthSq, k;
};

// Draw data handed to the scene layer.
struct GoalNetClothVertex {
    float x, y, z;
    uint8_t drawing[24];       // the rest of the vertex belongs to the drawing
};
static_assert(sizeof(GoalNetClothVertex) == 36);

struct GoalNetQuadCorner {
    uint16_t vertex;
    uint8_t  u, v;
};
static_assert(sizeof(GoalNetQuadCorner) == 4);

struct GoalNetRopeVertex {
    float    x, y, z;
    uint32_t word;
    float    u, v;
};
static_assert(sizeof(GoalNetRopeVertex) == 24);

extern BallNetState ballNetState;
extern uint8_t ballInNet;      // side != 0, cloth active and a surface touched, at frame start
extern const NetTypeParams ballNetTypes[4];
extern NetNode ballNetNodes[GOAL_NET_NODES];
extern NetString ballNetStrings[GOAL_NET_STRINGS];
extern GoalNetClothVertex ballNetVertices[GOAL_NET_CLOTH_NODES];
extern GoalNetQuadCorner ballNetQuads[GOAL_NET_QUADS][4];
extern GoalNetRopeVertex ballNetStrips[GOAL_NET_STRIPS][4];

// The frame step: once per match frame after the phase handler.
void    ballNetClothUpdate();
int8_t  ballNetSideGet();
uint8_t ballNetPackedState();
void    ballNetFreezeSet(int32_t flag);
int32_t ballNetClothActive();
// 1 when a slow ball lies in a net (taken at the start of the frame step).
int32_t ballNetInNet();
// The row of the current net type.
const NetTypeParams *ballNetParams();

// Steps of the frame step, open for the tests.
int32_t ballNetContactStep(NetBall *b, int32_t side, int32_t prevMask);
int32_t ballNetContactKind(int32_t side, int32_t bits);
void    ballNetSpinChange(int32_t kind, const NetBall *b);

// The cloth.
int32_t ballNetClothSetup();
void    ballNetClothReset();
int32_t ballNetClothStep(int32_t settleMode, NetNode *nodes, float stepScale);
int32_t ballNetDent(const float point[3], NetNode *nodes, int32_t side, int32_t surfaceMask);
int32_t ballNetBodyDent(float x, float y, float z);
int32_t ballNetFreezeNear(const float point[3]);
void    ballNetRopeStripsUpdate();
float   ballNetRoofHeight(float x, float z);
float   ballNetRoofSlope(float x, float z);
// The cloth's draw records as the scene layer holds them are ours.
int32_t ballNetHandedOver();
