// The scenes' line-ups: the 22 player actors given their sides and squad
// slots from the team sheets, dressed (kits, looks, body shapes) and
// textured a few at a time across frames, and each team ordered for the
// walk-out with its leader first.  Also the opening cut's model build.
#include "prg/entrance/entrance.h"
#include "prg/entrance/ent_local.h"
#include "prg/entrance/ent_work.h"

#include <cstring>

#include "core/heap.h"
#include "core/random.h"
#include "fs/loader.h"
#include "prg/data/gamedb.h"
#include "prg/data/team_sheet.h"
#include "prg/match/core/records.h"
#include "prg/match/people/looks.h"
#include "prg/match/people/squad.h"
#include "prg/matchflow/matchflow.h"
#include "prg/match/present/look_at.h"
#include "prg/matchflow/mf_pending.h"
#include "prg/matchflow/mf_tactics.h"
#include "prg/model/mdl_tex.h"
#include "prg/model/model.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/scenes/props/props.h"
#include "prg/teamplan/teamplan.h"
#include "prg/ui/team/kit_kit.h"
#include "shell/shell_modes.h"

namespace {

enum : int32_t {
    PLAYERS = 22, TEXTURE_KINDS = 4, TEXTURE_STEPS = PLAYERS * TEXTURE_KINDS, SIDE_SLOTS = 11,
    PLAN_KIND_SCENE = 3, AREA_ENTRANCE = 10,
};

struct TextureCursor {
    int16_t player;   // 1-22
    int16_t kind;     // 0 head, 1 face, 2 kit, 3 team texture
};
TextureCursor s_cursor{1, 0};
uint8_t s_buildStep;

const float kLodTable[5] = {0.056f, 0.235f, 1.0f, 1.333f, 1.98f};

void acquire(ModelObject *m, int16_t kind)
{
    switch (kind) {
    case 0: mdlAcquireHeadTexture(m); return;
    case 1: mdlAcquireFaceTexture(m); return;
    case 2: mdlAcquireKitTexture(m); return;
    default: mdlAcquireTeamTexture(m); return;
    }
}

void advance()
{
    if (++s_cursor.player > PLAYERS) {
        s_cursor.player = 1;
        s_cursor.kind = int16_t((s_cursor.kind + 1) % TEXTURE_KINDS);
    }
}

bool playerPresent(int32_t id)
{
    const PlayerObject &p = motPlayers[id];
    return p.team < 2 && p.squadSlot < MT_SQUAD_SLOTS && mtPlayerRecords[p.team][p.squadSlot].present;
}

bool leader(int32_t id)
{
    const ModelObject *m = mdlActorModel(&motPlayers[id]);
    return m && m->captain;
}

void orderSide(int32_t side, uint8_t *slots)
{
    uint8_t list[SIDE_SLOTS];
    int32_t n = 0, lead = -1;
    int32_t first = side == 0 ? 1 : 12;
    for (int32_t id = first; id < first + SIDE_SLOTS; id++)
        if (playerPresent(id)) {
            if (leader(id))
                lead = n;
            list[n++] = uint8_t(id);
        }
    std::memset(slots, 0, SIDE_SLOTS);
    if (!n)
        return;
    int32_t head = lead >= 0 ? lead : 0;
    slots[0] = list[head];
    for (int32_t i = 0, k = 1; i < n; i++)
        if (i != head)
            slots[k++] = list[i];
    uint8_t keeper = uint8_t(first);
    for (int32_t j = 1; j < n; j++) {
        int32_t other = j + int32_t(sysRandomBelow(uint16_t(n - j)));
        std::swap(slots[j], slots[other]);
        if (j >= 9 && slots[j] == keeper)
            std::swap(slots[j], slots[1 + sysRandomBelow(7)]);
    }
}

}  // namespace

void scnApplyLineups()
{
    for (int32_t id = 1; id <= PLAYERS; id++) {
        PlayerObject &p = motPlayers[id];
        int32_t side = id / 12;
        int32_t pos = side == 0 ? id - 1 : id - 12;
        p.side = uint8_t(side);
        p.team = uint8_t(side);
        p.squadSlot = uint8_t(g_teamSheet[side].lineup[pos] & (MT_SQUAD_SLOTS - 1));
        p.motion->live = 1;
        if (ModelObject *m = mdlActorModel(&p); m && m->state == MDL_STATE_NONE)
            m->state = MDL_STATE_WANTED;
    }
    uiKitSetupTeam(0);
    uiKitSetupTeam(1);
    mtPlayerModelKindsDefault();
    mtAllPlayersLookApply();
    mdlApplyAllBodyShapes();
    s_cursor = TextureCursor{1, 0};
}

void scnSetupLineups()
{
    for (int32_t side = 0; side < 2; side++) {
        mflTeamTacticsFromDb(side, matchSetup.teamId[side]);
        tpApplyPlanToMatch(side, dbTeamPlanRecord(matchSetup.teamId[side]), PLAN_KIND_SCENE);
    }
    mflBuildMatchSquads();
    scnApplyLineups();
}

int32_t scnAcquirePlayerTextures()
{
    bool frontEnd = sysModeGet(0) == SYS_MODE_SELECT;
    for (int32_t step = 0; step < TEXTURE_STEPS; step++) {
        if (frontEnd && s_cursor.kind >= 2)
            return 0;
        ModelObject *m = mdlActorModel(&motPlayers[s_cursor.player]);
        if (m && m->state != MDL_STATE_NONE)
            acquire(m, s_cursor.kind);
        advance();
        if (!fsLoadAllIdle())
            return 0;
    }
    return 1;
}

void scnWalkOrderBuild(uint8_t slots[22])
{
    orderSide(0, slots);
    orderSide(1, slots + SIDE_SLOTS);
}

void scnHidePlayers()
{
    for (int32_t id = 1; id <= PLAYERS; id++) {
        PlayerObject &p = motPlayers[id];
        p.motion->shown = 0;
        if (ModelObject *m = mdlActorModel(&p)) {
            mdlSetVisible(m, 0);
            m->lookFlags[0] = m->lookFlags[1] = 0;
            mdlSetLodTable(m, kLodTable, 5);
        }
    }
    scnActorsMotionReset(3);
    scnPlaceClear();
}

// The opening cut's build of the players' models behind the first shot, a
// sub-step a call; 1 when the models are built.
int32_t scnModelBuildStep()
{
    switch (s_buildStep) {
    case 0: case 1:
        if (!fsLoadAllIdle())
            return 0;
        mdlEnable(0);
        s_buildStep = 2;
        return 0;
    case 2:
        mtMatchPlayersInit();
        uiKitSetupTeam(0);
        uiKitSetupTeam(1);
        s_buildStep = 3;
        return 0;
    case 3:
        scnApplyLineups();
        // The referee (actor 0) stands in the warm-up, the walk-out, the
        // team row and his own shot: his model is built, kit and all, with
        // the players' instead of at the match's load.
        if (ModelObject *m = mdlActorModel(&motPlayers[0]); m && m->state == MDL_STATE_NONE)
            m->state = MDL_STATE_WANTED;
        s_buildStep = 16;
        return 0;
    case 16: case 17: case 18: case 19:
        if (!fsLoadAllIdle())
            return 0;
        if (scnAcquirePlayerTextures())
            s_buildStep = 21;
        return 0;
    case 21:
        mdlBuildAllInstances();
        mdlRefreshAllKinds();
        mdlApplyAllExpressions();
        mtAllModelNodeOverrideBind();
        s_buildStep = 26;
        return 0;
    case 26:
        scnWalkOrderBuild(entWork.place.slots);
        scnHidePlayers();
        ballTextureLoad();
        s_buildStep = 32;
        return 0;
    case 32:
        if (!fsLoadAllIdle())
            return 0;
        ballModelCreate();
        scnBallDrawable(0);
        motLoadBank(1);
        motLoadBank(2);
        s_buildStep = 35;
        return 0;
    case 35:
        if (!memAreaExists(AREA_ENTRANCE))
            memAreaCreateClosed(AREA_ENTRANCE);
        // The ceremony's props (the stadium cuts' crowd sets) load into it.
        phsPropSetSelect(AREA_ENTRANCE);
        // Only the kinds whose walk-out brings the referee's companions
        // out make their models.
        if (entWork.kind == 0 || entWork.kind == 1) {
            scnCompanionsCreate();
            s_buildStep = 36;
        } else {
            s_buildStep = 37;
        }
        return 0;
    case 36:
        if (scnCompanionsBuild())
            s_buildStep = 37;
        return 0;
    default:
        mdlEnable(1);
        entWork.flags &= ~ENT_F_LOADED;
        s_buildStep = 0;
        return 1;
    }
}
