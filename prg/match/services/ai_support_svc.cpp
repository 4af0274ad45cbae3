// Defaults of the AI support services: the player's own position code and
// class (the player actions' readers), the halves by the ball's side-signed
// x, no attack zone or band, no attack flag, no forward or team role, nobody
// to keep apart; the movement target is kept here.
#include "prg/match/services/svc_ai_support.h"

#include "prg/match/ball/ball.h"
#include "prg/match/core/records.h"
#include "prg/match/strike/act_kick.h"
#include "prg/motion/actor.h"

// The stand-in's movement target: simulation state, so the snapshot and
// the hash hold it (a row of the snapshot table).
float mtAiSupMoveTarget;

static float sideSign(const PlayerObject *p) { return p->side ? -1.0f : 1.0f; }

static int32_t asPositionCode(const PlayerObject *p) { return actPositionCode(p); }
static int32_t asPositionClass(const PlayerObject *p, int32_t tactic) { return actPositionClassOrTactic(p, tactic); }
static int32_t asOwnHalf(const PlayerObject *p) { return ballObject.posX * sideSign(p) < 0.0f; }
static int32_t asOtherHalf(const PlayerObject *p) { return ballObject.posX * sideSign(p) > 0.0f; }
static int32_t asNo(const PlayerObject *) { return 0; }
static int32_t asNoFlag(int32_t) { return 0; }
static uint8_t asNoRole(int32_t) { return MT_NO_ACTOR; }
static uint8_t asNoTeamRole(uint8_t) { return 0; }
static uint8_t asNobody(const PlayerObject *, float) { return 0; }
static float   asTargetGet() { return mtAiSupMoveTarget; }
static void    asTargetSet(float v) { mtAiSupMoveTarget = v; }

static const MtAiSupportService s_quiet = {asPositionCode, asPositionClass, asOwnHalf, asOtherHalf,
                                           asNo,           asNo,            asNoFlag,  asNoRole,
                                           asNoTeamRole,   asNobody,        asTargetGet, asTargetSet};
MtAiSupportService mtAiSup = s_quiet;

#define AS_FILL(field) \
    if (!mine.field)   \
    mine.field = s_quiet.field

void mtAiSupportServiceSet(const MtAiSupportService *svc)
{
    MtAiSupportService mine = svc ? *svc : s_quiet;
    AS_FILL(positionCode);
    AS_FILL(positionClassOrTactic);
    AS_FILL(playInOwnHalf);
    AS_FILL(playInOpponentHalf);
    AS_FILL(inAttackZone);
    AS_FILL(playInAttackBand3);
    AS_FILL(sideAttackFlag);
    AS_FILL(forwardRoleId);
    AS_FILL(teamRole);
    AS_FILL(blockingPlayerFind);
    AS_FILL(moveTargetGet);
    AS_FILL(moveTargetSet);
    mtAiSup = mine;
}
