// Scenario scripts: playing the checked lines into the match (script.h).
#include "tools/match_runner/script.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <sstream>

#include "prg/data/team_sheet.h"
#include "prg/match/ball/ball.h"
#include "prg/match/rules/foul.h"
#include "prg/match/ball/kick.h"
#include "prg/match/core/match.h"
#include "prg/match/people/pads.h"
#include "prg/match/standin/stand_states.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/ball/predict.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/match/restart/restart_phases.h"
#include "prg/match/core/geometry.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "plat/plat_sys.h"

namespace {

// ---------------------------------------------------------------------------
// Applying a line.

float f32(double v) { return static_cast<float>(v); }

void ballAtRest(float x, float y, float z)
{
    ballObject.posX = ballObject.prevPosX = x;
    ballObject.posY = ballObject.prevPosY = y;
    ballObject.posZ = ballObject.prevPosZ = z;
    ballObject.state = BALL_REST;
    ballObject.speed = 0;
    ballObject.vertSpeed = 0.0f;
    ballPredictPath(BALL_PRED_FRAMES);
}

void applyPad(const ScriptLine &l)
{
    MatchPadInput &port = mtPadPorts[static_cast<int>(l.arg[0])];
    port.held = static_cast<uint32_t>(l.arg[1]);
    port.pressed = static_cast<uint32_t>(l.arg[2]);
    for (int i = 3; i < l.argc; i++)
        port.buttons[8 + i - 3] = static_cast<uint8_t>(l.arg[i]);
}

// A scenario's tactic lines: the items it changed answer from the team
// stand-in's record of the changes, the others from the server the
// scenario found.
int32_t (*s_tacticServer)(int32_t side, int32_t item);
int32_t scriptedTactic(int32_t side, int32_t item)
{
    int32_t v = 0;
    return mtStandTacticChanged(item, &v) ? v : s_tacticServer(side, item);
}
void scriptedTacticsInstall()
{
    if (mtTeamAi.tacticValue == scriptedTactic)
        return;
    s_tacticServer = mtTeamAi.tacticValue;
    MtTeamAiService team = mtTeamAi;
    team.tacticValue = scriptedTactic;
    mtTeamAiServiceSet(&team);
}

void applyLine(const ScriptLine &l)
{
    const double *a = l.arg;
    // The actor of the commands that name one (checked 0-22 when parsed).
    bool named = l.cmd == SC_PLACE || l.cmd == SC_STATE || l.cmd == SC_TARGET || l.cmd == SC_SPEED ||
                 l.cmd == SC_LIVE || l.cmd == SC_MOTION || l.cmd == SC_HEIGHT;
    PlayerObject *p = named ? &motPlayers[static_cast<int>(a[0])] : nullptr;
    switch (l.cmd) {
    case SC_PLACE:
        p->posX = f32(a[1]);
        p->posZ = f32(a[2]);
        if (l.argc > 3)
            p->facing = p->heading = static_cast<uint16_t>(a[3]);
        break;
    case SC_STATE:
        p->actState = static_cast<uint8_t>(a[1]);
        p->actSub = l.argc > 2 ? static_cast<uint16_t>(a[2]) : 0;
        if (l.argc > 3)
            p->actPending = static_cast<uint16_t>(a[3]);
        break;
    case SC_HEIGHT:
        // Every copy of the height field: the ability word the match reads,
        // the database's own word it is made again from (after an injury,
        // say) and the record's height.
        if (MatchPlayerRecord *r = mtPlayerRecordOf(p)) {
            uint32_t code = static_cast<uint32_t>(a[1] - 148.0);
            r->abilityWords[10] = (r->abilityWords[10] & 0x03ffffffu) | (code << 26);
            r->baseAbilityWords[10] = (r->baseAbilityWords[10] & 0x03ffffffu) | (code << 26);
            r->heightCode = (r->heightCode & 0x03ffffffu) | (code << 26);
        }
        break;
    case SC_MOTION:
        motStart(p->motion.get(), static_cast<uint16_t>(a[1]), 0.0f);
        if (l.argc > 2)
            p->act.touchFrame = static_cast<int32_t>(a[2]);
        p->targetFacing = p->act.dribbleDir = p->facing;
        p->motionSpeed = p->speed;
        break;
    case SC_TARGET:
        p->targetX = f32(a[1]);
        p->targetZ = f32(a[2]);
        break;
    case SC_SPEED:
        p->speed = static_cast<int32_t>(a[1]);
        if (l.argc > 2)
            p->heading = static_cast<uint16_t>(a[2]);
        break;
    case SC_LIVE:
        p->motion->live = static_cast<uint8_t>(a[1]);
        break;
    case SC_BALL:
        ballAtRest(f32(a[0]), l.argc > 2 ? f32(a[2]) : -28.0f, f32(a[1]));
        break;
    case SC_KICK:
        ballObject.speed = static_cast<int32_t>(a[0]);
        ballObject.direction = static_cast<uint16_t>(a[1]);
        ballObject.vertSpeed = l.argc > 2 ? f32(a[2]) : 0.0f;
        ballObject.state = (ballObject.vertSpeed != 0.0f || ballObject.posY < -28.0f) ? BALL_FLIGHT : BALL_ROLL;
        if (l.argc > 3) {
            ballTouchRecord(static_cast<uint8_t>(a[3]));
            ballContactKindSet(5);
            matchState.touchCount = 0;
        }
        ballPredictPath(BALL_PRED_FRAMES);
        break;
    case SC_OWNER:
        matchState.ballOwnerId = static_cast<uint8_t>(a[0]);
        break;
    case SC_SLOT: {
        PadSlot &s = mtPadSlots[static_cast<int>(a[0])];
        s.port = static_cast<uint8_t>(a[1]);
        s.team = static_cast<uint8_t>(a[2]);
        s.actor = static_cast<uint8_t>(a[3]);
        s.switchStyle = l.argc > 4 ? static_cast<uint8_t>(a[4]) : 0;
        s.idBase = mtTeamFirstId(s.team);
        break;
    }
    case SC_PAD:
        applyPad(l);
        break;
    case SC_PHASE:
        // The jump skips the restart that opens play, which leaves no offside
        // call and no foul pending; a window or a delay of 0 from the cleared
        // records would have the flag raised or the whistle blown in the
        // first frame of play.
        matchState.offsideWindow = 0x7fff;
        matchState.pendingStop = 0x7fff;
        // Nor did a period start: without time on the clock the whistle
        // would end the period at once.  A scenario gets ten minutes.
        if (matchState.periodFramesLeft == 0)
            matchState.periodFramesLeft = 600u * (gameSettings.frameRate ? gameSettings.frameRate : 60u);
        mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
        mtPhaseSet(MT_LEVEL_PHASE, static_cast<uint8_t>(a[0]));
        if (l.argc > 1)
            mtPhaseSet(MT_LEVEL_STEP, static_cast<uint8_t>(a[1]));
        break;
    case SC_TARGETS:
        // The schedule belongs to the match's own team stand-in, which takes
        // the team AI's place for the scenario.
        mtTeamAiServiceSet(nullptr);
        mtStandTargetsSet(static_cast<uint32_t>(a[0]), static_cast<uint32_t>(a[1]));
        break;
    case SC_PASS: {
        // Along the ground from the passer's feet to the receiver, judged
        // for offside as the pass is played.
        PlayerObject *from = &motPlayers[static_cast<int>(a[0])];
        const PlayerObject *to = &motPlayers[static_cast<int>(a[1])];
        ballAtRest(from->posX, -28.0f, from->posZ);
        int32_t dir = mtAngleTo(from->posX, from->posZ, to->posX, to->posZ);
        int32_t dist = static_cast<int32_t>(std::sqrt(mtDistSqF(from->posX, from->posZ, to->posX, to->posZ)));
        ballKick(from, dir, std::min(std::max(2 * dist + 4096, 6144), 20480), 0, 1);
        ballContactKindSet(1);
        ballPredictPath(BALL_PRED_FRAMES);
        mtOffsidePass(from, to->id, to->posX, to->posZ);
        break;
    }
    case SC_TACTIC:
        // The changed item answers in place of whoever serves the tactic
        // values (the team AI, or its stand-in, which keeps the change).
        mtStandTacticSet(static_cast<int32_t>(a[0]), static_cast<int32_t>(a[1]));
        scriptedTacticsInstall();
        break;
    case SC_CONTROL:
        // 0 a controller drives him, 2 the computer.
        motPlayers[static_cast<int>(a[0])].cpuCapable = static_cast<uint8_t>(a[1]);
        break;
    case SC_FOUL:
        mtFoulRecord(static_cast<uint8_t>(a[0]), static_cast<uint8_t>(a[1]), static_cast<uint8_t>(a[2]),
                     static_cast<uint8_t>(a[3]), f32(a[4]), f32(a[5]), static_cast<int32_t>(a[6]));
        break;
    case SC_CLOCK:
        // As the period clock leaves it: the added time announced, and with
        // no regular time left the clock stopped and the added time running.
        matchState.periodFramesLeft = static_cast<uint32_t>(a[0]);
        matchState.addedTimeFrames = static_cast<int16_t>(a[1]);
        matchState.addedTimeShown = 1;
        matchState.clockRunning = 1;
        matchState.clockStopped = a[0] == 0 ? 1 : 0;
        break;
    case SC_CHASERS:
        // As the team AI names them; the team stand-in keeps them.
        matchState.padFocusId[static_cast<int>(a[0])][0] = static_cast<uint8_t>(a[1]);
        matchState.padFocusId[static_cast<int>(a[0])][1] = static_cast<uint8_t>(a[2]);
        break;
    case SC_SUB: {
        // As a team-plan screen queues it: the next free entry of the queue.
        int team = static_cast<int>(a[0]);
        int k = matchState.subsMade[team] + matchState.subsPending[team];
        if (k >= 7)
            break;
        g_teamSheet[team].subs[k] = TeamSubEntry{static_cast<uint8_t>(a[1]), static_cast<uint8_t>(a[2]), 255, 255};
        if (l.argc > 3) {
            uint32_t &w = mtPlayerRecords[team][static_cast<int>(a[1])].abilityWords[MT_ABILITY_G];
            w = (w & ~3u) | static_cast<uint32_t>(a[3]);
        }
        matchState.subsPending[team] = static_cast<uint8_t>(matchState.subsPending[team] + 1);
        break;
    }
    }
}

bool phaseDue(const ScriptLine &l)
{
    return mtPhaseGet(MT_LEVEL_SCENE) == MT_SCENE_MATCH && mtPhaseGet(MT_LEVEL_PHASE) == l.phase &&
           (l.step < 0 || mtPhaseGet(MT_LEVEL_STEP) == l.step);
}

}  // namespace

void runnerBallAtRest(float x, float y, float z) { ballAtRest(x, y, z); }

void scriptApply(MatchScript *script, uint32_t frame)
{
    for (ScriptLine &l : script->lines) {
        if (l.byPhase) {
            if (l.done || !phaseDue(l))
                continue;
            l.done = 1;
        } else if (l.frame != frame) {
            continue;
        }
        applyLine(l);
    }
}
