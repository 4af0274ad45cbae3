// The referee's three companions in the ceremony: the two assistant
// referees and the fourth official.  Their models (extra models 24-26, of
// the referee's kind and dress, with the looks of the match's look records
// 1-3) are made in the opening build of the ceremony kinds that walk them
// out; the walk-out puts them abreast of the referee, every other cut parks
// them under the pitch and hides them, and the ceremony's end frees them.
// They have no motion instances: their clip, frame and place are kept here
// and posed on their models each frame they are out.
#include "prg/entrance/ent_local.h"
#include "prg/entrance/ent_work.h"

#include "fs/loader.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/records.h"
#include "prg/match/present/look.h"
#include "prg/model/model.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/scenes/phases.h"
#include "prg/scenes/props/props.h"

namespace {

enum : int32_t { COMPANIONS = 3, FIRST_SLOT = 24, FIRST_LOOK = 1, REFEREE = 0 };
enum : uint16_t { MOTION_STAND = 540, CLIP_WALK = 1434, CLIP_WARM_UP = 1445, QUARTER_TURN = 0x4000 };
enum : uint32_t { STYLE_WALK_OUT = 65658, STYLE_STADIUM = 65665 };
// Under the pitch, out of every shot.
constexpr float PARK_Y = -50000.0f;
// People walking abreast keep about 0.75 m between their centres.
constexpr int32_t ABREAST = 192;
// Across the referee's path: an assistant on each side of him, the fourth
// official beyond the second.
const int32_t kAbreast[COMPANIONS] = {-1, 1, 2};

struct Companion {
    uint16_t motionId;
    uint16_t heading;
    float    frame;
    float    pos[3];
};
Companion s_companions[COMPANIONS];

ModelObject *model(int32_t i)
{
    ModelObject *m = mdlObject(uint32_t(FIRST_SLOT + i));
    return m && m->live ? m : nullptr;
}

bool made() { return (entWork.flags & ENT_F_OFFICIALS) != 0; }

void pose(int32_t i)
{
    const Companion &c = s_companions[i];
    mdlExtraModelPose(model(i), c.motionId, c.frame, c.heading, c.pos);
}

void park(int32_t i)
{
    Companion &c = s_companions[i];
    c.motionId = MOTION_STAND;
    c.frame = 0.0f;
    c.pos[1] = PARK_Y;
    pose(i);
    mdlSetVisible(model(i), 0);
}

// A clip's walking speed in the two style sets that show them (0 else),
// doubled at 30 Hz, and its loop: past `loopAfter` it goes back to
// `loopTo`.
struct StyleStep {
    uint32_t style;
    uint16_t clip;
    int32_t  speed;
    float    loopAfter, loopTo;
};
const StyleStep kSteps[] = {
    {STYLE_WALK_OUT, CLIP_WALK, 1792, 63.0f, 0.0f},
    {STYLE_STADIUM, CLIP_WARM_UP, 384, 133.0f, 16.0f},
};

const StyleStep *styleStep(uint16_t clip)
{
    for (const StyleStep &s : kSteps)
        if (s.style == entWork.activeStyle && s.clip == clip)
            return &s;
    return nullptr;
}

// One frame: the clip advances and loops, and the official moves by its
// root motion (its speed byte scales the style's speed, its direction byte
// turns his path).
void step(int32_t i)
{
    Companion &c = s_companions[i];
    bool half = (entWork.flags & ENT_F_HALF_RATE) != 0;
    float rate = motTimeStep * (half ? 2.0f : 1.0f);
    c.frame += rate;
    const StyleStep *s = styleStep(c.motionId);
    if (s && c.frame > s->loopAfter)
        c.frame = s->loopTo;
    int32_t base = s ? s->speed * (half ? 2 : 1) : 0;
    int32_t dir = 0, speedByte = 0;
    phsClipBytes(c.motionId, int32_t(c.frame), &dir, &speedByte);
    int32_t speed = int32_t(float(base * speedByte) * rate / 256.0f);
    if (speed) {
        uint16_t path = uint16_t(c.heading + dir * 256);
        float div = gameSettings.speedDivisor > 0.0f ? gameSettings.speedDivisor : 256.0f;
        c.pos[0] += float(mtCosMul(path, speed)) / div;
        c.pos[2] += float(mtSinMul(path, speed)) / div;
    }
    pose(i);
}

}  // namespace

void scnCompanionsCreate()
{
    for (int32_t i = 0; i < COMPANIONS; i++)
        if (ModelObject *m = mdlCreateObjectAt(uint32_t(FIRST_SLOT + i), MDL_KIND_ACTOR0))
            phsExtraModelSetup(m, MDL_KIND_ACTOR0, mtLookRecordGet(FIRST_LOOK + i));
}

int32_t scnCompanionsBuild()
{
    if (!fsLoadAllIdle())
        return 0;
    for (int32_t i = 0; i < COMPANIONS; i++) {
        s_companions[i] = Companion{};
        if (ModelObject *m = model(i))
            phsExtraModelBuild(m);
        park(i);
    }
    entWork.flags |= ENT_F_OFFICIALS;
    return 1;
}

void scnCompanionsWalkOut()
{
    if (!made())
        return;
    const PlayerObject &ref = motPlayers[REFEREE];
    uint16_t across = uint16_t(ref.heading + QUARTER_TURN);
    for (int32_t i = 0; i < COMPANIONS; i++) {
        Companion &c = s_companions[i];
        int32_t d = kAbreast[i] * ABREAST;
        c.pos[0] = ref.posX + float(mtCosMul(across, d));
        c.pos[1] = 0.0f;
        c.pos[2] = ref.posZ + float(mtSinMul(across, d));
        c.heading = ref.heading;
        c.motionId = CLIP_WALK;
        c.frame = 0.0f;
        pose(i);
        if (ModelObject *m = model(i)) {
            mdlLockLod(m, 0);
            mdlSetVisible(m, 1);
        }
    }
}

void scnCompanionsHide()
{
    if (!made())
        return;
    for (int32_t i = 0; i < COMPANIONS; i++)
        park(i);
}

void scnCompanionsStep()
{
    if (!made())
        return;
    for (int32_t i = 0; i < COMPANIONS; i++)
        if (ModelObject *m = model(i); m && m->shown)
            step(i);
}

void scnCompanionsFree()
{
    for (int32_t i = 0; i < COMPANIONS; i++) {
        if (ModelObject *m = model(i))
            phsExtraModelFree(m, 1);
        s_companions[i] = Companion{};
    }
    entWork.flags &= ~ENT_F_OFFICIALS;
}
