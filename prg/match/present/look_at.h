// Head look-at: every shown actor turns his head toward what his action
// state asks for (the ball, an actor, a spot, a direction), eased within
// limits and faded in and out, and his eyes follow.  Presentation only: the
// angles and fade live in the actor's motion instance, which the match never
// reads back, and the hash leaves them out.
#pragma once

#include <cstdint>

struct MotionInstance;

struct LookAtControl {
    int32_t  lookAtOn;
    int32_t  lookAtRun;
    int32_t  lookAtSnap;
    uint32_t lookAtStep;
    int32_t  cameraLook;
    float    kind3Rot[9];   // rows: 10 degrees about z
    float    eyeLimit;      // cos(140 degrees)
};

extern LookAtControl mtLookAt;

// The geometry one look step works on: the head's position and rotation
// (rows: forward x, up y, side z) in the model space of the scene, and the
// point looked at.
struct LookGeometry {
    float headPos[3];
    float headRot[9];
    float target[3];
};

void    mtLookAtInit();
void    mtLookAtEnable(int32_t on);
// The head node's override of actor 0-22's model bound for the look (on
// when his model is set up, off otherwise), and the same for all 23 actors.
void    mtModelNodeOverrideBind(int32_t actor);
void    mtAllModelNodeOverrideBind();
void    mtCameraLookSet(int32_t value);
void    mtLookSuppressAll(uint8_t value);
void    mtLookAtFrame();
// One actor's look step toward g's target (1 when the angles were
// updated); snapByte is his model's snap byte.
int32_t mtLookStep(MotionInstance *mi, int32_t snapByte, const LookGeometry *g);
// The kind the step would aim at now (pending, else shown).
uint8_t mtLookTargetKind(const MotionInstance *mi);
// The pose weight c of the fade and the look's rotation as a quaternion.
float   mtLookFade(const MotionInstance *mi);
void    mtLookRotation(const MotionInstance *mi, float quat[4]);
