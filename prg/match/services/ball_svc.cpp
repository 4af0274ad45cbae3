// Defaults of the ball's services: the boards and the weather of the
// current venue (scene layer), no camera, no model (the ball model's
// orientation is the drawing's business and the match stays headless), an
// offline game, and each player's height field read from his record.
#include "prg/match/services/ball_svc.h"

#include "prg/match/services/svc_actors.h"
#include "prg/scene/scene.h"

static void    quietCue(uint8_t) {}
static void    quietTimer(uint32_t) {}
static void    quietRotate(uint8_t, const float[4]) {}
static float   quietPace() { return 1.0f; }
static int32_t quietPaused() { return 0; }
static void    quietTrack(float, float, float) {}
// The height field is the top 6 bits of the record's eleventh ability word.
static int32_t recordHeight(const PlayerObject *p) { return static_cast<int32_t>(mtFlow.abilityWord(p, 11) >> 26); }
static int32_t quietOutOfPlay(const PlayerObject *) { return 0; }
static void    quietOrientation(const float[4]) {}

static const MtBallService s_default = {
    objBoardsHitTest, objVenueEffectOn, quietCue, quietTimer, quietRotate,
    quietPace, quietPaused, quietTrack, recordHeight, quietOutOfPlay, quietOrientation,
};

MtBallService mtBallSvc = s_default;

#define BALL_FILL(field) \
    if (!mine.field)     \
    mine.field = s_default.field

void mtBallServiceSet(const MtBallService *svc)
{
    MtBallService mine = svc ? *svc : s_default;
    BALL_FILL(boardsHitTest);
    BALL_FILL(venueEffectOn);
    BALL_FILL(cameraCueSet);
    BALL_FILL(cameraCueTimerSet);
    BALL_FILL(modelRotate);
    BALL_FILL(netPaceFactor);
    BALL_FILL(netPaused);
    BALL_FILL(netBallTrackSet);
    BALL_FILL(playerHeightCode);
    BALL_FILL(actorOutOfPlay);
    BALL_FILL(modelOrientationSet);
    mtBallSvc = mine;
}
