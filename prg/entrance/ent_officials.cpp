// The referee (actor 0) in the ceremony: the cuts that show him put him in
// their picture (the warm-up, the walk-out, the team row and his own preset
// shot), his three companions only in the walk-out; every other cut hides
// them.
#include "prg/entrance/ent_local.h"
#include "prg/entrance/ent_work.h"

#include <cmath>

#include "core/random.h"
#include "prg/match/ball/ball.h"
#include "prg/model/model.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/motion/pose.h"

namespace {

enum : int32_t { REFEREE = 0, WALK_OUT_SPEED = 1504, OFFICIALS_PARAM = 12 };
enum : uint16_t {
    MOTION_STAND = 540, CLIP_FIRST = 1434, CLIP_WALK_OUT = 1450, CLIP_STADIUM_B = 1445,
    HEADING_STADIUM = 16380, HEADING_ALONG = 0xc000, HEADING_OUT = 0x4000, HEADING_ENTRY = 5504,
};
constexpr float LINE_Z = 4364.5f;
constexpr float PRESET_Z = -3421.67f;
// The tunnel's entry line, on which the walk-out queues without the
// lighting variant; the referee leads it, 576 behind the entry point.
constexpr double ENTRY_ANGLE = 2.0984;
constexpr float ENTRY_X = -8512.0f, ENTRY_Z = 5824.0f, ENTRY_BEHIND = 576.0f;
const float kLodTable[5] = {0.056f, 0.235f, 1.0f, 1.333f, 1.98f};

PlayerObject &ref() { return motPlayers[REFEREE]; }

// The warm-up: the referee between the pairs, in one of his two stadium
// clips (the draw's weights are ours).
void placeStadium()
{
    static const int32_t weights[] = {60, 100};
    static const int32_t clips[] = {CLIP_FIRST, CLIP_STADIUM_B, 0};
    float x = 25.0f - float(sysRandomBelow(50));
    scnActorPut(REFEREE, x, 631.4f, HEADING_STADIUM);
    scnActorClip(REFEREE, uint16_t(scnPickWeighted(weights, clips)), 0.0f, 0);
}

// The walk-out: at the tunnel's mouth with the lighting variant, else at
// the head of the queue on the entry line, walking.
void placeWalkOut()
{
    const EntranceWork &w = entWork;
    if (w.flags & ENT_F_LIGHTING) {
        bool displaySet = w.place.propSet >= 8 && w.place.propSet <= 27;
        scnActorPut(REFEREE, displaySet ? 240.0f : 128.0f, 8441.0f, HEADING_OUT);
    } else {
        float x = ENTRY_X - ENTRY_BEHIND * float(std::sin(ENTRY_ANGLE));
        float z = ENTRY_Z - ENTRY_BEHIND * float(std::cos(ENTRY_ANGLE));
        scnActorPut(REFEREE, x, z, HEADING_ENTRY);
    }
    uint16_t draw = sysRandomBelow(1000);
    uint32_t quarter = motFrameCount(CLIP_WALK_OUT) / 4;
    scnActorClip(REFEREE, CLIP_WALK_OUT, quarter ? float(draw % quarter) : 0.0f, 0);
    ref().speed = WALK_OUT_SPEED * ((w.flags & ENT_F_HALF_RATE) ? 2 : 1);
}

}  // namespace

void scnOfficialsPlace(uint16_t type, uint8_t)
{
    switch (type) {
    case 1: placeStadium(); break;
    case 5: placeWalkOut(); break;
    case 8:
        // Between the two rows, on their line.
        scnActorPut(REFEREE, 0.0f, LINE_Z, HEADING_ALONG);
        scnActorClip(REFEREE, MOTION_STAND, 0.0f, 0);
        break;
    case 13:
        // His own shot: the preset camera frames him on the centre line.
        scnActorPut(REFEREE, 0.0f, PRESET_Z, HEADING_ALONG);
        scnActorClip(REFEREE, uint16_t(CLIP_FIRST + sysRandomBelow(3)), 0.0f, 0);
        break;
    default: return;
    }
    scnActorShow(REFEREE);
    if (type == 5)
        scnCompanionsWalkOut();
    else
        scnCompanionsHide();
}

void scnOfficialsHide(uint16_t)
{
    PlayerObject &p = ref();
    p.speed = 0;
    p.motion->shown = 0;
    motStart(p.motion.get(), MOTION_STAND, 0.0f);
    if (ModelObject *m = mdlActorModel(&p)) {
        mdlSetVisible(m, 0);
        mdlSetLodTable(m, kLodTable, 5);
    }
    scnBallDrawable(0);
    scnCompanionsHide();
}

// Which cuts show the referee: the warm-up when its parameter asks for him
// and the crowd set is 2 or 3, the team row for parameter 12, the walk-out
// and his preset shot for any parameter.
void scnOfficialsCut(uint16_t type, uint8_t param1)
{
    bool place = false;
    switch (type) {
    case 1: place = (param1 == 4 || param1 == 8) && (entWork.place.propSet == 2 || entWork.place.propSet == 3); break;
    case 8: place = param1 == OFFICIALS_PARAM; break;
    case 5: case 13: place = param1 != 0; break;
    default: break;
    }
    if (place)
        scnOfficialsPlace(type, param1);
    else
        scnOfficialsHide(type);
}

// The walk step and motion of the referee run with the players' (actor 0
// is one of the 23); he carries the ball, which the warm-up hides while he
// plays his second clip.
void scnOfficialsUpdate(uint16_t type, uint8_t)
{
    if (type != 1 && type != 5)
        return;
    scnRefereeCarryBall();
    scnCompanionsStep();
    if (type == 1 && ref().motion->motionId == CLIP_STADIUM_B)
        scnBallDrawable(0);
}

// The ball in his right hand: the hand bone of his pose (the pose of the
// last frame) in pitch units.  The ball's record gets the place too: the
// frame's ball job puts the ball's model where the record is, so the model
// alone would be drawn back where the match left the ball.
void scnRefereeCarryBall()
{
    ModelObject *m = mdlActorModel(&ref());
    ModelInstance *ball = const_cast<ModelInstance *>(mdlBallInstance());
    if (!m || !ball || !m->shown || m->state != MDL_STATE_READY)
        return;
    float at[3];
    mdlBonePitchPosition(m, MOT_BONE_HAND_R, at);
    ballObject.posX = at[0];
    ballObject.posY = at[1];
    ballObject.posZ = at[2];
    mdlSetInstancePosition(ball, at);
}
