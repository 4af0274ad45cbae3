// What the entrance scene's files share: the cuts, the actors' per-frame
// steps and the officials.
#pragma once

#include <cstdint>

// Puts the seven-step sequence at a step and sub-step (the tests start a
// sequence part way through).
void scnEntranceStepsSet(uint8_t step, uint8_t subStep);
// The current cut's handler, once a frame.
void scnCutDispatch();
// The camera shot of the current cut, once a frame.
void scnShotRun();
int16_t scnShotChoose(int16_t kind);
// The first shot of a shot kind's row; -1 for kinds without a row.
int16_t scnShotKindFirst(int16_t kind);
// The actors' frame during the ceremony.
void scnActorsMotionStep();
void scnActorsWalkScript();
void scnActorsMove();
// 1 side 0, 2 side 1, 3 all 22 players to motion 540; 4 all to 1090.
void scnActorsMotionReset(int32_t which);
// Placement of the cut types (ent_place.cpp).
void scnPlaceActors(uint16_t type, uint8_t side, uint8_t param2);
void scnPlaceUpdate(uint16_t type, uint8_t side, uint8_t param2);
void scnPlaceClear();
// An actor put at (x, z) standing with the heading, shown with the level of
// detail free, or started on a clip (ent_place.cpp).
void scnActorPut(int32_t id, float x, float z, uint16_t heading);
void scnActorShow(int32_t id);
void scnActorClip(int32_t id, uint16_t clipId, float frame, uint8_t mirror);
// The referee placed for a cut that shows him (types 1, 5, 8, 13) or hidden,
// by the cut's parameter byte 1 (ent_officials.cpp); his per-frame update.
void scnOfficialsCut(uint16_t type, uint8_t param1);
void scnOfficialsPlace(uint16_t type, uint8_t param1);
void scnOfficialsHide(uint16_t type);
void scnOfficialsUpdate(uint16_t type, uint8_t param);
// The ball's model put in the referee's hand.
void scnRefereeCarryBall();
// His three companions (ent_companions.cpp): their models asked for and,
// once the loader is idle, built and parked (1 when done); abreast of him
// in the walk-out; parked and hidden; a frame of their clips and walk;
// freed with their models at the ceremony's end.
void    scnCompanionsCreate();
int32_t scnCompanionsBuild();
void    scnCompanionsWalkOut();
void    scnCompanionsHide();
void    scnCompanionsStep();
void    scnCompanionsFree();
// The ball and its shadow drawn (1) or not.
void scnBallDrawable(int32_t on);
// The opening cut's model build, a sub-step a call: 1 when done.
int32_t scnModelBuildStep();
// Draws sysRandomBelow (1000) mod 100 and answers the value whose band of
// the cumulative weights holds it (the weights end at 100 or more, the
// values at 0); 0 when no band holds the draw.
int32_t scnPickWeighted(const int32_t *weights, const int32_t *values);
// The heading from the actor to (x, z).
int32_t scnWalkHeading(int32_t actor, float x, float z);
// One walker's frame: speed and turn from its clip, then the move.
void scnWalkScript(int32_t actor);
void scnWalkMove(int32_t actor);
// The style set's side of the walk script (ent_walk.cpp): false for a
// general clip; else the walker's speed and direction from the set's table
// and his clip's root-motion bytes (k = 2 at 30 Hz).
bool scnWalkStyle(int32_t actor, int32_t k);
// The actor's clip rate scaled for the ceremony: by the installed style
// set, and doubled at 30 Hz (after every clip start).
void scnMotionRate(int32_t actor);
// The installed style set's loop points of the actor's clip.
void scnMotionLoopPoints(int32_t actor);
// The body facing 32 a call numerically towards the target facing (held
// in the turning clips 1447, 1449 and 1451); the path follows it.
void scnWalkTurn(int32_t actor);
// The walk-out rows (types 5-7, ent_walkout.cpp): their places and first
// motions, and their frame.
void scnPlaceWalkOut(uint16_t type, uint8_t side, uint8_t param2);
void scnUpdateWalkOut(uint16_t type, uint8_t side, uint8_t param2);
// Every present player of the side sent to his kick-off target and shown
// (as the kick-off placement does).
void scnKickOffTargetsShow(int32_t side);
// An actor shown with the level of detail free, or locked at `lod`.
void scnActorShowLod(int32_t id, int32_t lod, bool locked);
// Keeps the actor out of the other shown players' way (192 units).
void scnWalkAvoid(int32_t actor);
// The stadium cuts' props (ent_props.cpp): set 0-3 the warm-up's crowd
// figures, 4-27 the crowd displays, 28 none.  Place gives the set's
// placement lists to its two placement slots; the load step runs one step
// of the prop loader (true when the set is loaded and its placed models
// made); free destroys the placed models and frees the prop models.
void scnPropsPlace(uint8_t set);
bool scnPropsLoadStep(uint8_t set);
void scnPropsFree(uint8_t set);
// A crowd figure placed by a display set: its matrix, its texture pair.
struct ModelInstance;
struct EntPlacedFigure {
    ModelInstance *instance;
    const float *placement;      // 8 floats: x, y, z, -, angles x, y, z, -
    uint16_t     texture[2];
};
uint32_t             scnPropsResource(uint8_t set);      // the set's scene file, 40-55
const void          *scnPropsPlacement(int32_t slot);   // null when the slot is empty
int32_t              scnPropsPlacedCount();
const EntPlacedFigure *scnPropsPlaced(int32_t i);
