// The in-play phase's rotating checks (one of six runs every frame, so each
// runs every sixth) and each language's table of them and of the rule lists
// of the in-play remarks.
#include "prg/commentary/cmt_local.h"
#include "prg/commentary/cmt_play.h"

#include "prg/match/ball/ball.h"
#include "prg/match/core/act_states.h"
#include "prg/match/people/people.h"
#include "prg/match/people/squad.h"
#include "prg/motion/actor.h"

#include <cmath>

namespace {

enum : int32_t {
    FLAG_KICK_OFF_HALF = 4,      // set by the match reset, cleared once play crosses
    GROUP_TIME_CALL = 421,
    GROUP_INJURY_LIGHT = 494,
    GROUP_INJURY_SERIOUS = 495,
    GROUP_INJURY_SCENE = 496,
    GROUP_BOX_TACKLE = 420,
    COUNTDOWN_LAST = 19,
    OVERLAY_INJURY = 1,
    OVERLAY_INJURY_SCENE = 2,
};
constexpr float HALFWAY_CROSSED_X = 1280.0f;
constexpr float TIME_CALL_Z = 3880.0f;
constexpr float INJURY_CALL_X = 7961.0f;

// Every language runs the same checks and rules; language 0 (and the
// sixth setting, which repeats it) has a third cross rule of its own.
const CmtIpTable s_first = {
    {cmtIpHalfwayCheck, cmtChaserRemark, cmtIpSubstitutionCheck, cmtIpTimerCheck, cmtIpInjuryCheck,
     cmtIpBoxTackleCheck},
    {cmtIpRuleRegain, cmtIpRuleDoubleTeam, cmtIpRuleAny},
    {cmtIpRulePressure, cmtIpRuleShortPass, cmtIpRuleAfterCross, cmtIpRuleOwnBox, cmtIpRuleClearance},
    {cmtIpRuleLosingSide, cmtIpRuleLateDraw, cmtIpRuleCrossVariantSide},
};
const CmtIpTable s_others = {
    {cmtIpHalfwayCheck, cmtChaserRemark, cmtIpSubstitutionCheck, cmtIpTimerCheck, cmtIpInjuryCheck,
     cmtIpBoxTackleCheck},
    {cmtIpRuleRegain, cmtIpRuleDoubleTeam, cmtIpRuleAny},
    {cmtIpRulePressure, cmtIpRuleShortPass, cmtIpRuleAfterCross, cmtIpRuleOwnBox, cmtIpRuleClearance},
    {cmtIpRuleLosingSide, cmtIpRuleLateDraw, cmtIpRuleCrossVariant},
};
const CmtIpTable *const s_tables[CMT_SETTINGS] = {&s_first, &s_others, &s_others, &s_others, &s_others, &s_first};

float signOf(const PlayerObject &p) { return p.aimDir == 0 ? 1.0f : -1.0f; }

}  // namespace

const CmtIpTable *cmtIpTableOf(int32_t language)
{
    return s_tables[language >= 0 && language < CMT_SETTINGS ? language : 0];
}

int32_t cmtLanguageIsFirst(void)
{
    int32_t l = cmtGetContext()->language;
    return l == 0 || l == CMT_SETTING_5;
}

int32_t cmtIpHalfwayCheck(void)
{
    CommentaryContext &c = *cmtGetContext();
    if (cmtFlagTest(FLAG_KICK_OFF_HALF) && (ballObject.posX > HALFWAY_CROSSED_X || c.ownerSideHistory[0] == 1))
        cmtFlagSet(FLAG_KICK_OFF_HALF, 0);
    return 0;
}

int32_t cmtIpTimerCheck(void)
{
    int32_t n = cmtEventCountdown();
    if (!cmtVoiceBusy() && n >= 1 && n <= COUNTDOWN_LAST && std::fabs(ballObject.posZ) < TIME_CALL_Z)
        cmtSay(GROUP_TIME_CALL, CMT_WORD_PLAIN, 1);
    return 0;
}

// The HUD's five-frame notice showing frame n (the game installs the HUD's
// test; without a HUD no notice shows).
static int32_t (*s_injuryOverlayAtFrame)(int32_t);
void cmtInjuryOverlaySet(int32_t (*atFrame)(int32_t)) { s_injuryOverlayAtFrame = atFrame; }
static int32_t injuryOverlayAtFrame(int32_t n) { return s_injuryOverlayAtFrame ? s_injuryOverlayAtFrame(n) : 0; }

int32_t cmtIpInjuryCheck(void)
{
    uint16_t hurt = mtPeople.foul.injuredActor;
    if (cmtVoiceBusy() || hurt == CMT_NONE || std::fabs(ballObject.posX) > INJURY_CALL_X)
        return 0;
    const PlayerObject &p = motPlayers[cmtActorOr1(hurt)];
    int32_t group;
    if (injuryOverlayAtFrame(OVERLAY_INJURY))
        group = mtInjuryClass(&mtPlayerRecords[p.team & 1][p.squadSlot & (CMT_SQUAD - 1)]) == 0 ? GROUP_INJURY_LIGHT
                                                                                              : GROUP_INJURY_SERIOUS;
    else if (injuryOverlayAtFrame(OVERLAY_INJURY_SCENE))
        group = GROUP_INJURY_SCENE;
    else
        return 0;
    cmtSetSubjectPlayer(p.team & 1, p.squadSlot);
    cmtSay(group, CMT_WORD_BUSY_OK, 1);
    return 0;
}

int32_t cmtIpBoxTackleCheck(void)
{
    uint8_t owner = matchState.ballOwnerId;
    if (owner == 0)
        return 0;
    const PlayerObject &p = motPlayers[cmtActorOr1(owner)];
    const PlayerObject &prev = motPlayers[cmtActorOr1(matchState.lastTouchers[1])];
    float s = signOf(p);
    if (cmtInBox(s * p.posX, s * p.posZ, 1) && (prev.team & 1) != (p.team & 1) && prev.actState == ACT_ST_TACKLED)
        cmtSay(GROUP_BOX_TACKLE, CMT_WORD_PLAIN, 1);
    return 0;
}

int32_t cmtKeeperBusy(int32_t player)
{
    if (player != 1 && player != 12)
        return 0;
    // States 160 and 161 of the keeper's ball-handling set have no name yet.
    switch (motPlayers[player].actState) {
    case ACT_ST_DRIBBLE: case ACT_ST_PASS: case ACT_ST_PRESS: case ACT_ST_KNOCKED: case ACT_ST_JUMPING_VOLLEY:
    case ACT_ST_OVERHEAD_KICK: case ACT_ST_SET_PIECE_TAKER: case ACT_ST_GK_REACTION_SAVE: case ACT_ST_GK_DIVE_TO_LINE:
    case ACT_ST_GK_JUMP: case ACT_ST_GK_DIVE_AT_FEET: case ACT_ST_GK_DIVE: case ACT_ST_GK_DIVE_CAPPED:
    case ACT_ST_GK_PUNCH: case ACT_ST_GK_RUN_OUT: case ACT_ST_GK_SIDE_LEAP: case ACT_ST_GK_PUNCH_HIGH:
    case 160: case 161:
        return 1;
    default:
        return 0;
    }
}
