// Stand-in for the match flow's player records and port options, the model
// layer's culling and the camera's view orientation: nobody injured, no
// look-upfield trait, sticks on, nothing culled, the view that rotates
// nothing (0x4000) with the eye and target at the centre spot; no player
// record behind the actors.
#include "prg/match/services/svc_actors.h"

#include "prg/motion/actor.h"

#include <cstring>

static int32_t  standInjured(const PlayerObject *) { return 0; }
static int32_t  standLooksUpfield(const PlayerObject *) { return 0; }
static int32_t  standAnalogOff(int32_t) { return 0; }
static int32_t  standCulled(const PlayerObject *) { return 0; }
static uint16_t standViewOrient() { return 0x4000; }
static void standEyeTarget(float eye[3], float target[3])
{
    for (int i = 0; i < 3; i++)
        eye[i] = target[i] = 0.0f;
}

// No record: every ability word 0, a full stamina of 100.
static uint32_t standAbilityWord(const PlayerObject *, int32_t) { return 0; }
static int32_t  standStamina(const PlayerObject *) { return 100; }
static int32_t  standFullModel(const PlayerObject *) { return 1; }
// Without the database's choice the player named keeps the restart.
static int32_t  standTakerChoose(const PlayerObject *p) { return p ? p->id : 255; }
// Without the database's position order no actor changes.
static int32_t  standOrderRebuild(int32_t) { return 0; }
// No record: nobody was sent off.
static int32_t  standSentOff(const PlayerObject *) { return 0; }
// Nothing culled, nothing to clear.
static void     standCullClear(const PlayerObject *) {}
// No record: everybody plays.
static int32_t  standAbsent(const PlayerObject *) { return 0; }

// The team settings the stand-in keeps for the snapshot: restored as they
// were saved.
static MtTeamSettingsSnap s_teamSettings;
static void standTeamSave(MtTeamSettingsSnap *out) { *out = s_teamSettings; }
static void standTeamRestore(const MtTeamSettingsSnap *in) { s_teamSettings = *in; }

static const MtFlowService s_quiet = {standInjured, standLooksUpfield, standAnalogOff, standCulled,
                                      standViewOrient, standEyeTarget, standAbilityWord, standStamina,
                                      standStamina, standTeamSave, standTeamRestore, standFullModel,
                                      standTakerChoose, standOrderRebuild, standSentOff,
                                      standCullClear, standAbsent};
MtFlowService mtFlow = s_quiet;

void mtFlowServiceSet(const MtFlowService *svc)
{
    MtFlowService mine = svc ? *svc : s_quiet;
    if (!mine.playerInjured) mine.playerInjured = s_quiet.playerInjured;
    if (!mine.playerLooksUpfield) mine.playerLooksUpfield = s_quiet.playerLooksUpfield;
    if (!mine.portAnalogOff) mine.portAnalogOff = s_quiet.portAnalogOff;
    if (!mine.actorCulled) mine.actorCulled = s_quiet.actorCulled;
    if (!mine.actorCullClear) mine.actorCullClear = s_quiet.actorCullClear;
    if (!mine.viewOrient) mine.viewOrient = s_quiet.viewOrient;
    if (!mine.viewEyeTarget) mine.viewEyeTarget = s_quiet.viewEyeTarget;
    if (!mine.abilityWord) mine.abilityWord = s_quiet.abilityWord;
    if (!mine.stamina) mine.stamina = s_quiet.stamina;
    if (!mine.matchStamina) mine.matchStamina = s_quiet.matchStamina;
    if (!mine.teamSettingsSave) mine.teamSettingsSave = s_quiet.teamSettingsSave;
    if (!mine.teamSettingsRestore) mine.teamSettingsRestore = s_quiet.teamSettingsRestore;
    if (!mine.actorFullModel) mine.actorFullModel = s_quiet.actorFullModel;
    if (!mine.restartTakerChoose) mine.restartTakerChoose = s_quiet.restartTakerChoose;
    if (!mine.sideOrderRebuild) mine.sideOrderRebuild = s_quiet.sideOrderRebuild;
    if (!mine.playerSentOff) mine.playerSentOff = s_quiet.playerSentOff;
    if (!mine.playerAbsent) mine.playerAbsent = s_quiet.playerAbsent;
    mtFlow = mine;
}
