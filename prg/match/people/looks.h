// Player looks: each actor's model kind, the copy of his packed appearance
// into his model's look area, the referee's model and the ball's model.
// The model layer owns the model objects; the match computes what goes in
// and hands it over through the model service.
#pragma once

#include <cstdint>

struct PlayerObject;

enum : uint8_t {
    MT_MODEL_KEEPER   = 0,
    MT_MODEL_OUTFIELD = 1,
    MT_MODEL_ACTOR0   = 2,
    MT_BALL_KINDS     = 7,
};

// One kit record: its first byte is the kit index the drawing selects.
struct MtKitRecord {
    uint8_t kitIndex;
    uint8_t data[15];
};

// The match's kit table (per team: goalkeeper kit, outfield kit) and the
// front end's of the same shape; filled by the set-ups.
extern MtKitRecord mtTeamKits[2][2];
extern MtKitRecord mtFrontKits[2][2];

// The values a model's look area receives, named as the model layer's look
// area; the kit record and the player block are named by index.
struct MtLookArea {
    int32_t  team;
    uint8_t  kitIndex;
    uint8_t  look1, look2, headVariant;
    uint16_t faceId;
    uint8_t  look3, look4, look5;
    uint8_t  height;             // centimetres, 148-211
    uint8_t  weight;
    uint8_t  look6, look7, look8, look9, look10, look11, look12, look13, look14;
    uint8_t  headParts[6];
    uint8_t  expressions[10];    // 0-7; the morph weight is value / 7
    uint8_t  look15, look16, look17, look18, look19, look20, look21;
    uint8_t  showOption;
    uint8_t  look22, look23, look24, look25;
    uint8_t  sheetMark;          // 1: the team sheet's captain
    uint8_t  look26, look27;
    uint8_t  colour[3];
    uint8_t  look28, look29;
    uint8_t  shades[9];          // 0-15
    uint8_t  kitFront;           // the kit record: 1 from the front end's table
    uint8_t  kitTeam, kitSlot;
    uint8_t  playerTeam, playerSlot;   // the player block (255: none)
};

// The ball's model state on the match side: the kind its texture was loaded
// for and the current ball's pair of texture files.
struct MtBallLook {
    uint8_t  textureLoaded;
    uint8_t  textureKind;
    uint32_t filePair[2];
};
extern MtBallLook mtBallLook;

uint8_t mtPlayerModelKindOf(int32_t actor);
void    mtPlayerModelKindsDefault();
void    mtPlayerModelKindsReset();
// For the match: every actor whose model is of the referee's kind gets his
// motion restarted and his model drawn again (a scene before the match may
// have hidden it).
void    mtPlayerModelsReset();
void    mtPlayerModelKindSet(PlayerObject *p, uint8_t kind);
// The look copy into a plain area (no model call); the record of the
// player's appearance must exist.
void    mtLookAreaFill(const PlayerObject *p, uint8_t kind, MtLookArea *out);
void    mtPlayerLookApply(PlayerObject *p);
void    mtAllPlayersLookApply();
void    mtPlayerLookApplyKind(PlayerObject *p, uint8_t kind);
void    mtPlayerLookDefault(PlayerObject *p, uint8_t kitIndex);
void    mtPlayerKitIndexSet(PlayerObject *p, uint8_t kitIndex);
// Actor 0's appearance from look record 0 (the referee), 1 or 2 (the
// assistants).
void    mtActor0LookSet(PlayerObject *p, int32_t record);
void    mtActor0ModelSetup(PlayerObject *p);
void    mtPlayerModelLoad(PlayerObject *p);
void    mtPlayerModelBuild(PlayerObject *p);
void    mtPlayerModelRemove(PlayerObject *p);
void    mtActorMotionReset(PlayerObject *p);
void    mtAllActorsMotionReset();
void    ballKindSet(uint8_t kind);
void    ballTextureLoad();
void    ballTextureRelease();
void    ballModelCreate();
void    ballModelFree();
// The registered ball texture (texture 140), null when none.
const void *ballTextureResource();
