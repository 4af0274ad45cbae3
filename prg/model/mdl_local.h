// State shared by the model layer's files.
#pragma once

#include "prg/model/model.h"
#include "gfx/gfx.h"

struct MdlSystem {
    ModelObject   objects[MDL_OBJECT_COUNT];
    ModelInstance instances[MDL_INSTANCE_COUNT];
    uint8_t  updateOn, drawOn, viewSet, ballShown;
    GdMatrix viewProj;           // pitch space to clip space
    float    viewWidth, viewHeight, nearLimit;
    ModelInstance *ball, *ballShadow;
    uint8_t  ballShadowHidden;   // the shadow stays hidden while the ball is drawn
    float    ballQuat[4];
    // Called when an object becomes ready (the drawing side binds its
    // device data); null when nothing draws.
    void (*buildHook)(ModelObject *m);
    uint32_t elementFlags[MDL_OBJECT_COUNT][MDL_ELEMENTS];
    // A prop mesh (a model image) an extra object wears in place of the
    // body image, with its size; null for a person.
    const void *objectMesh[MDL_OBJECT_COUNT];
    uint32_t objectMeshBytes[MDL_OBJECT_COUNT];
};
extern MdlSystem mdlSys;

void mdlInstancesReset();

struct MdlWork;
struct ObjVenueMesh;
// Before a venue mesh's draw: its part switches and textures (fresh: its
// record was just made).
void mdlVenuePrepare(MdlWork *w, const ObjVenueMesh &m, bool fresh);
