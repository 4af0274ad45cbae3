// The commentary session: the five operations the sound layer runs, the
// three state bytes, the phase table and the module of the speech language.
#include "prg/commentary/cmt_clock.h"
#include "prg/commentary/cmt_local.h"
#include "prg/commentary/cmt_play.h"

#include "core/modslot.h"
#include "shell/lang_select.h"

#include <cstring>

namespace {

// Holds the one commentary context and drives it through a session. A start zeroes the context,
// prepares the language's tables and fills its function rows; each scene call then runs the scene
// row and the queue player, the prematch row sets the phase back, and each match frame runs the
// current phase's handler before the queue player. Phase, step and sub-step are nested: setting an
// outer one clears those inside it, and the run tracker's lists depend on that. The highlight
// functions drive the same context in the show mode.
CommentaryContext s_ctx;

enum : int32_t {
    MODULE_SLOT = 9,
    MODULE_SETTING_5 = 26,
    MODULE_FIRST = 27,
};

// One handler per phase, the same in every column until a language's own
// handlers differ: the phase families below are one code over the
// language's tables.
const CmtFn s_phaseHandlers[CMT_PHASES] = {
    cmtPhaseInit,      cmtPhaseHalfInit,    cmtPhaseKickOff, cmtPhaseKickOffAfterGoal, cmtPhaseInPlay,
    cmtPhaseTouchline, cmtPhaseEndline,     cmtPhaseCorner,  cmtPhaseGoal,             cmtPhaseOwnGoal,
    cmtPhaseOffside,   cmtPhaseOffsideGoal, cmtPhaseFoul,    cmtPhaseComeback,         cmtPhaseMemberChange,
    cmtPhaseFreeKick,  cmtPhaseIdle,        cmtPhasePkMatch, cmtPhaseHalfTime,         cmtPhaseMatchEnd,
    cmtPhasePenalty,   cmtPhaseEnd,         cmtPhaseHandOff,
};

// Kept in the order of s_phaseHandlers, since both are indexed by the phase; the last phase has an
// empty name.
const char *const s_phaseNames[CMT_PHASES] = {
    "INIT", "HALFINIT", "KICKOFF", "KICKOFFAFTERGOAL", "INPLAY", "LO_TOUCHLINE", "LO_ENDLINE", "CK", "GOAL",
    "OWNGOAL", "OFFSIDE", "OFFSIDEGOAL", "FOUL", "COMEBACK", "MEMBERCHANGE", "FK", "IDLE", "PKMATCH",
    "HALFTIME", "MATCH_END", "PK", "END", "",
};

// The language's function rows.  Setting 5 repeats language 0's, except
// that its timed-remark picker row holds language 0's reset.
void rowsFill(CmtFn *rows, int32_t language)
{
    rows[CMT_ROW_SCENE] = cmtSceneStep;
    rows[CMT_ROW_PREMATCH] = cmtPrematch;
    rows[CMT_ROW_TIMED_RESET] = cmtTimedReset;
    rows[CMT_ROW_TIMED_PICK] = language == CMT_SETTING_5 ? cmtTimedReset : cmtTimedPick;
    rows[CMT_ROW_QUEUE_PLAYER] = cmtQueuePlay;
    rows[CMT_ROW_GROUPS_RESET] = cmtPhrasesResetAll;
}

void runRow(int32_t row)
{
    // The rows are null until the first session start, so a call before that does nothing.
    if (s_ctx.rowFns[row])
        s_ctx.rowFns[row]();
}

}  // namespace

const SndSessionOps cmtSessionOps = {
    {cmtSessionStart, cmtSessionSceneA, cmtSessionSceneB, cmtSessionFrame, cmtSessionEnd}};

CommentaryContext *cmtGetContext(void) { return &s_ctx; }

static int32_t speechSetting(void) { return sysLanguageGet(0); }
static int32_t (*s_languageQuery)(void) = speechSetting;

// A null query puts the system's own speech setting back.
void cmtSetLanguageQuery(int32_t (*query)(void)) { s_languageQuery = query ? query : speechSetting; }

int32_t cmtLanguage(void)
{
    int32_t l = s_languageQuery();
    // A value outside the settings counts as language 0.
    return l >= 0 && l < CMT_SETTINGS ? l : 0;
}

void cmtStart(void) { sndCommentarySessionStart(&cmtSessionOps); }

void cmtSessionStart(void)
{
    // A second start during a session returns here and keeps the running state.
    if (s_ctx.running)
        return;
    int32_t language = cmtLanguage();
    // Must come before the fields and rows are filled, or it would wipe them. The language is then
    // stored, so cmtRunPhase stays with it even if the setting changes during the session.
    std::memset(&s_ctx, 0, sizeof s_ctx);
    s_ctx.language = uint8_t(language);
    cmtTableEnsure(language);
    cmtTeamNameClipsSet(0);
    cmtTeamNameClipsSet(1);
    cmtPlayerNameClipsSet();
    s_ctx.enabled = 1;
    s_ctx.running = 1;
    rowsFill(s_ctx.rowFns, language);
}

void cmtSessionSceneA(void)
{
    if (!s_ctx.running)
        return;
    // The scene goes first, so that a remark it queues is there for the queue player in the same
    // call.
    runRow(CMT_ROW_SCENE);
    runRow(CMT_ROW_QUEUE_PLAYER);
}

void cmtSessionSceneB(void) { runRow(CMT_ROW_PREMATCH); }

int32_t cmtPrematch(void)
{
    cmtVoiceFlush();
    // During the scene the phase byte counted scene steps. Left alone, cmtRunPhase would take step
    // 8, the scene's hold, for phase 8 and run the goal handler.
    cmtStateSet(0, CMT_PH_INIT);
    return 0;
}

void cmtSessionFrame(void)
{
    if (!s_ctx.running)
        return;
    cmtRunPhase();
    runRow(CMT_ROW_QUEUE_PLAYER);
}

void cmtSessionEnd(void)
{
    // There is no test of running, so the flush and the resets happen on any call. Shot counts and
    // histories stay in the context until the next start zeroes it.
    cmtVoiceFlush();
    cmtStateSet(0, CMT_PH_INIT);
    s_ctx.running = 0;
    s_ctx.factsDone = 0;
    s_ctx.flags = 0;
    cmtScorerTableUpdate();
}

void cmtSessionStop(void)
{
    // Unlike cmtSessionEnd this neither flushes the voice nor sets the phase back; it clears the
    // running flag here and the active flag in the sound layer's record.
    if (s_ctx.running) {
        s_ctx.running = 0;
        s_ctx.factsDone = 0;
    }
    SndSessionRecord *rec = sndSessionRecord();
    if (rec->active)
        rec->active = 0;
}

void cmtSetEnabled(int32_t on) { s_ctx.enabled = uint8_t(on); }

// Every language's code is resident, so the module slot is only kept for
// those who ask which module speaks.
int32_t cmtModuleOfLanguage(void)
{
    int32_t l = cmtLanguage();
    // Setting 5 has a number of its own just below the others; language 2 gives 27 + 2 = 29.
    return l == CMT_SETTING_5 ? MODULE_SETTING_5 : MODULE_FIRST + l;
}

int32_t cmtModuleActivate(void) { return sysModuleActivate(cmtModuleOfLanguage()); }
void cmtModuleRelease(void) { sysSlotClear(MODULE_SLOT); }

CmtFn cmtPhaseHandler(int32_t phase, int32_t language)
{
    // Arguments out of range still give a handler, so cmtRunPhase can call the result without a
    // null test.
    if (phase < 0 || phase >= CMT_PHASES || language < 0 || language >= CMT_SETTINGS)
        return cmtPhaseIdle;
    return s_phaseHandlers[phase];
}

const char *cmtPhaseName(int32_t phase) { return phase >= 0 && phase < CMT_PHASES ? s_phaseNames[phase] : ""; }

void cmtRunPhase(void)
{
    int32_t phase = s_ctx.phase < CMT_PHASES ? int32_t(s_ctx.phase) : int32_t(CMT_PH_IDLE);
    cmtPhaseHandler(phase, s_ctx.language)();
}

int32_t cmtStateGet(int32_t level)
{
    switch (level) {
    case 0: return s_ctx.phase;
    case 1: return s_ctx.step;
    case 2: return s_ctx.subStep;
    default: return 0;
    }
}

void cmtStateSet(int32_t level, int32_t value)
{
    // The value is cut to a byte before the range test: -1 becomes 255 and so the idle phase,
    // while 256 becomes 0. cmtPhaseChanged is called even when the phase stays the same, after
    // step and sub-step are cleared. Levels other than 0 to 2 are ignored.
    uint8_t v = uint8_t(value);
    if (level == 0) {
        uint8_t from = s_ctx.phase;
        s_ctx.phase = v < CMT_PHASES ? v : uint8_t(CMT_PH_IDLE);
        s_ctx.step = s_ctx.subStep = 0;
        cmtPhaseChanged(from, s_ctx.phase);
    } else if (level == 1) {
        s_ctx.step = v;
        s_ctx.subStep = 0;
    } else if (level == 2) {
        s_ctx.subStep = v;
    }
}

void cmtStateNext(int32_t level)
{
    // Next only counts on: unlike a set, it keeps the step and sub-step.
    if (level == 0) {
        // The last phase is followed by idle, not by phase 0. The line-up scene counts its own
        // steps through this branch too.
        uint8_t from = s_ctx.phase;
        s_ctx.phase = from + 1 < CMT_PHASES ? uint8_t(from + 1) : uint8_t(CMT_PH_IDLE);   // stays within 0-22
        cmtPhaseChanged(from, s_ctx.phase);
    } else if (level == 1)
        s_ctx.step++;
    else if (level == 2)
        s_ctx.subStep++;
}

int32_t cmtPhaseIdle(void) { return 0; }

// Phase 22: the crowd ambience's hand-off runs once the voice is silent.
int32_t cmtPhaseHandOff(void)
{
    // The handler runs on each frame of the phase. The flag set at its end closes this test, so
    // the hook does not run again while the flag stays up.
    if (cmtVoiceBusy() || cmtVoiceQueued() != 0 || sndSessionHandOffGet() != 0)
        return 0;
    if (s_ctx.handOff.handOff)
        s_ctx.handOff.handOff(&s_ctx.handOff);
    sndSessionHandOffSet(1);
    return 0;
}

void cmtHighlightStart(void)
{
    // Kind 0 when no show service is there (the match alone).
    int32_t showKind = cmtServices().showCompetitionKind ? cmtServices().showCompetitionKind() : 0;
    if (gameSettings.matchType != CMT_MODE_SHOW || showKind != CMT_NONE)
        return;
    cmtStart();
    SndAmbienceRecord *amb = sndAmbienceRecord();
    amb->programme = CMT_AMBIENCE_SHOW;
    amb->active = 1;
    cmtPhaseInit();
    // Written after cmtStart, because a session start zeroes the context and would wipe both the
    // chooser and the row.
    s_ctx.afterPlayChooser = cmtEndShowChooser;
    s_ctx.rowFns[CMT_ROW_QUEUE_PLAYER] = cmtQueuePlay;
}

void cmtHighlightStep(void)
{
    if (gameSettings.matchType != CMT_MODE_SHOW)
        return;
    if (s_ctx.afterPlayChooser)
        s_ctx.afterPlayChooser();
    // Here the hook runs on each step, without the silence test and the flag that phase 22 puts
    // before it.
    if (s_ctx.handOff.handOff)
        s_ctx.handOff.handOff(&s_ctx.handOff);
    runRow(CMT_ROW_QUEUE_PLAYER);
}

void cmtHighlightAmbienceStop(void)
{
    if (gameSettings.matchType != CMT_MODE_SHOW)
        return;
    cmtVoiceFlush();
    for (int32_t cue : {29, 0, 26, 3})
        sndAmbienceStop(cue);
}
