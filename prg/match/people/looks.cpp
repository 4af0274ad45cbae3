// Player looks, the referee's model and the ball's model.
#include "prg/match/people/looks.h"

#include <cmath>

#include "prg/data/team_sheet.h"
#include "prg/match/present/look.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_model.h"
#include "prg/motion/actor.h"

// Unpacks a player's packed look words and his team's kit into one look area and hands it to the
// model layer, which owns the models and is reached by actor id. The model kind decides which kit
// and options go into the area, so it must be set before a look is applied. Actor 0 takes its look
// from a numbered look record instead. The ball's texture is kept with its kind, so that a
// repeated load is skipped.
MtKitRecord mtTeamKits[2][2];
MtKitRecord mtFrontKits[2][2];
MtBallLook  mtBallLook;

// Both ends are included: bits 16 to 17 give a mask of 3. The result is a byte, so a field may be
// at most eight bits wide.
static uint8_t bits(uint32_t w, int32_t lo, int32_t hi)
{
    return uint8_t((w >> lo) & ((1u << (hi - lo + 1)) - 1u));
}

// Actors 1 and 12, the first of each eleven, are the keepers; the kind goes by the actor id and
// not by the squad slot.
uint8_t mtPlayerModelKindOf(int32_t actor)
{
    if (actor == 0)
        return MT_MODEL_ACTOR0;
    return actor == 1 || actor == 12 ? MT_MODEL_KEEPER : MT_MODEL_OUTFIELD;
}

static int32_t visible(const PlayerObject *p) { return p->motion->live != 0; }

void mtPlayerModelKindSet(PlayerObject *p, uint8_t kind) { mtMdl.kindSet(p->id, kind, visible(p)); }

void mtPlayerModelKindsDefault()
{
    for (int32_t a = 0; a < MOT_ACTOR_COUNT; a++)
        mtPlayerModelKindSet(&motPlayers[a], mtPlayerModelKindOf(a));
}

// Every actor gets his default kind back first, then the model of actor 0 is destroyed.
void mtPlayerModelKindsReset()
{
    mtPlayerModelKindsDefault();
    mtMdl.destroy(0);
}

// Touches whichever actors have the kind MT_MODEL_ACTOR0 at this moment, not just actor 0.
void mtPlayerModelsReset()
{
    for (int32_t a = 0; a < MOT_ACTOR_COUNT; a++) {
        if (mtMdl.kindGet(a) != MT_MODEL_ACTOR0)
            continue;
        mtMdl.motionReset(a);
        mtMdl.visibleSet(a, 1);
    }
}

// The player's appearance record: his MatchPlayerRecord when the team and
// slot name one, else null.
static const MatchPlayerRecord *lookRecordOf(const PlayerObject *p)
{
    if (p->team > 1 || p->squadSlot >= MT_SQUAD_SLOTS)
        return nullptr;
    return &mtPlayerRecords[p->team][p->squadSlot];
}

// 63 maps to 255: the product is rounded to the nearest byte.
static uint8_t colourByte(uint32_t v) { return uint8_t(std::lrintf(float(v) * 4.047619f)); }

// Clears the area and fills it from the player's record, with the kit chosen by the kind passed
// in, which need not be the model's present one.
void mtLookAreaFill(const PlayerObject *p, uint8_t kind, MtLookArea *o)
{
    const MatchPlayerRecord *rec = lookRecordOf(p);
    *o = MtLookArea{};
    // 255 marks an area without a player; it stays when there is no record, and the real values
    // are written further down.
    o->playerTeam = o->playerSlot = 255;
    if (!rec)
        return;
    const uint32_t *w = rec->lookWords;
    const MtKitRecord &kit = mtTeamKits[p->team][kind == MT_MODEL_KEEPER ? 0 : 1];
    o->team = p->team;
    o->kitIndex = kit.kitIndex;
    o->look1 = bits(w[0], 16, 17);
    o->look2 = bits(w[3], 0, 7);
    o->headVariant = bits(w[4], 26, 27);
    // Eleven bits, too wide for the byte helper, so it is masked directly.
    o->faceId = uint16_t(w[1] & 0x7ffu);
    o->look3 = bits(w[1], 11, 16);
    o->look4 = bits(w[1], 23, 29);
    o->look5 = bits(w[2], 0, 5);
    // Stored as an offset in six bits, which gives 148 to 211.
    o->height = uint8_t(148 + bits(rec->heightCode, 26, 31));
    o->weight = bits(rec->weightWord, 3, 9);
    o->look6 = bits(w[0], 13, 15);
    o->look7 = bits(w[0], 22, 25);
    o->look8 = bits(w[0], 18, 21);
    o->look9 = bits(w[2], 22, 25);
    o->look10 = bits(w[2], 26, 28);
    o->look11 = bits(w[2], 29, 31);
    o->look12 = bits(w[0], 29, 31);
    o->look13 = bits(w[0], 26, 28);
    o->look14 = bits(w[3], 9, 11);
    // The place in this array decides which part a value belongs to. The bit ranges are not in
    // ascending order, so they must not be sorted.
    const uint8_t heads[6] = {bits(w[8], 0, 6),   bits(w[8], 17, 22), bits(w[8], 7, 10),
                              bits(w[8], 11, 13), bits(w[7], 27, 31), bits(w[8], 23, 25)};
    const uint8_t expr[10] = {bits(w[7], 0, 2),   bits(w[7], 3, 5),   bits(w[7], 6, 8),   bits(w[7], 9, 11),
                              bits(w[7], 12, 14), bits(w[7], 21, 23), bits(w[7], 24, 26), bits(w[8], 14, 16),
                              bits(w[7], 15, 17), bits(w[7], 18, 20)};
    for (int32_t i = 0; i < 6; i++)
        o->headParts[i] = heads[i];
    for (int32_t i = 0; i < 10; i++)
        o->expressions[i] = expr[i];
    // The stored number counts from 0 and the area's from 1; a stored 255 wraps to 0.
    o->look15 = uint8_t(bits(w[6], 0, 7) + 1);
    o->look16 = bits(w[5], 0, 2);
    o->look17 = bits(w[2], 13, 15);
    o->look18 = bits(w[2], 16, 16);
    o->look19 = bits(w[2], 17, 19);
    o->look20 = bits(w[2], 8, 10);
    o->look21 = bits(w[2], 8, 10);
    // The player's own choice comes first: 1 gives 0 and 2 gives 1. The values 0 and 3 leave it to
    // the game setting.
    uint8_t show = bits(w[1], 30, 31);
    o->showOption = show == 1 ? 0 : show == 2 ? 1 : gameSettings.lookOptionDefault;
    o->look22 = bits(w[1], 19, 22);
    o->look23 = bits(w[1], 17, 18);
    o->look24 = bits(w[4], 0, 1);
    // Set for every keeper; an outfield player needs both his own bit and look condition 1.
    if (kind == MT_MODEL_KEEPER)
        o->look25 = 1;
    else
        o->look25 = matchSetup.lookCondition == 1 ? bits(w[3], 31, 31) : 0;
    // Marks the captain of the team sheet at the time of filling, so the look has to be applied
    // again when the captain changes.
    o->sheetMark = p->squadSlot == g_teamSheet[p->team].captainSlot ? 1 : 0;
    o->kitFront = 0;
    o->kitTeam = p->team;
    o->kitSlot = kind == MT_MODEL_KEEPER ? 0 : 1;
    o->look26 = bits(w[2], 20, 21);
    o->look27 = bits(w[3], 12, 12);
    o->playerTeam = p->team;
    o->playerSlot = p->squadSlot;
    // Six-bit colour parts are stretched to a byte: 0 stays 0, 32 becomes 130 and 63 becomes 255.
    o->colour[0] = colourByte(bits(w[3], 13, 18));
    o->colour[1] = colourByte(bits(w[3], 19, 24));
    o->colour[2] = colourByte(bits(w[3], 25, 30));
    o->look28 = bits(w[2], 6, 7);
    o->look29 = bits(w[2], 11, 12);
    const uint8_t shades[9] = {bits(w[4], 2, 5),   bits(w[5], 3, 6),   bits(w[5], 7, 10),
                               bits(w[4], 10, 13), bits(w[4], 6, 9),   bits(w[4], 14, 17),
                               bits(w[4], 18, 21), bits(w[4], 22, 25), bits(w[4], 28, 31)};
    for (int32_t i = 0; i < 9; i++)
        o->shades[i] = shades[i];
}

void mtPlayerLookApplyKind(PlayerObject *p, uint8_t kind)
{
    // Without a record the model keeps the look it has, instead of getting an empty one.
    if (!lookRecordOf(p))
        return;
    MtLookArea look;
    mtLookAreaFill(p, kind, &look);
    mtMdl.lookSet(p->id, &look);
}

void mtPlayerLookApply(PlayerObject *p) { mtPlayerLookApplyKind(p, mtMdl.kindGet(p->id)); }

void mtAllPlayersLookApply()
{
    for (int32_t a = 1; a < MOT_ACTOR_COUNT; a++)
        mtPlayerLookApply(&motPlayers[a]);
}

// Gives a neutral look that needs no record: fixed height, weight and shades, and the kit index
// from the caller instead of mtTeamKits.
void mtPlayerLookDefault(PlayerObject *p, uint8_t kitIndex)
{
    MtLookArea o{};
    for (uint8_t &s : o.shades)
        s = 7;
    o.kitIndex = kitIndex;
    o.height = 184;
    o.weight = 81;
    o.team = p->team;
    // Set here and cleared in mtLookAreaFill, so it tells the two kinds of look apart.
    o.kitFront = 1;
    o.kitTeam = p->team;
    o.kitSlot = mtMdl.kindGet(p->id) == MT_MODEL_KEEPER ? 0 : 1;
    o.playerTeam = lookRecordOf(p) ? p->team : 255;
    o.playerSlot = lookRecordOf(p) ? p->squadSlot : 255;
    mtMdl.lookSet(p->id, &o);
}

void mtPlayerKitIndexSet(PlayerObject *p, uint8_t kitIndex) { mtMdl.kitIndexSet(p->id, kitIndex); }

void mtActor0LookSet(PlayerObject *p, int32_t record)
{
    // A missing record is allowed here; the two values taken from it are then 0.
    const MatchPlayerRecord *rec = lookRecordOf(p);
    uint8_t look22 = rec ? bits(rec->lookWords[1], 19, 22) : 0;
    uint8_t look23 = rec ? bits(rec->lookWords[1], 17, 18) : 0;
    mtMdl.appearanceSet(p->id, mtLookRecordGet(record), look22, look23, matchSetup.lookCondition == 1 ? 1 : 0);
}

void mtActor0ModelSetup(PlayerObject *p)
{
    mtMdl.kindSet(p->id, MT_MODEL_ACTOR0, 1);
    // mtPlayerModelKindSet takes visibility from this flag, so without it the next change of kind
    // would hide the model.
    p->motion->live = 1;
    mtActor0LookSet(p, 0);
}

// Changes the actor to the kind MT_MODEL_ACTOR0 before loading the textures, so calling it for a
// player replaces his own model kind and look.
void mtPlayerModelLoad(PlayerObject *p)
{
    mtActor0ModelSetup(p);
    mtMdl.texturesLoad(p->id, *mtLookRecordFileIndex(0));
}

void mtPlayerModelBuild(PlayerObject *p) { mtMdl.build(p->id); }

void mtPlayerModelRemove(PlayerObject *p)
{
    // Only a model in state 2 is removed; in other states the player's flags are left alone as
    // well.
    if (mtMdl.stateGet(p->id) != 2)
        return;
    // Clearing this keeps a later change of kind from showing the removed model again.
    p->motion->live = 0;
    p->actState = ACT_ST_STAND;
    mtMdl.remove(p->id);
}

void mtActorMotionReset(PlayerObject *p)
{
    if (mtMdl.stateGet(p->id) == 2)
        mtMdl.motionReset(p->id);
}

void mtAllActorsMotionReset()
{
    for (int32_t a = 0; a < MOT_ACTOR_COUNT; a++)
        mtActorMotionReset(&motPlayers[a]);
}

void ballKindSet(uint8_t kind) { matchSetup.ballKind = kind; }

void ballTextureRelease()
{
    mtMdl.ballTextureRelease();
    mtBallLook.textureLoaded = 0;
}

void ballTextureLoad()
{
    // Skips the load only if a texture is loaded and its kind matches. New file numbers under the
    // same kind are not noticed until the texture is released.
    if (mtBallLook.textureLoaded && mtBallLook.textureKind == matchSetup.ballKind)
        return;
    // Comes before the fields are set, because the release clears textureLoaded.
    ballTextureRelease();
    mtBallLook.textureKind = matchSetup.ballKind;
    mtBallLook.textureLoaded = 1;
    mtMdl.ballTextureLoad(mtBallLook.filePair[0], mtBallLook.filePair[1]);
}

void ballModelCreate() { mtMdl.ballModelCreate(); }

void ballModelFree()
{
    mtMdl.ballModelFree();
    // Releasing the texture with the model also clears the loaded flag, so the next
    // ballTextureLoad really loads.
    ballTextureRelease();
}

const void *ballTextureResource() { return mtMdl.ballTextureResource(); }
