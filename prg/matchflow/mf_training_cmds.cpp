// The training commands of the command list: restart the drill (after a
// fade to black), the drill's first choice at once, its second choice and
// the end of the training after a question.  What the drill does with the
// choice belongs to the training (mf_pause_pending.h).
#include <initializer_list>

#include "core/heap.h"
#include "prg/match/core/records.h"
#include "prg/match/record/replay_ring.h"
#include "prg/matchflow/mf_cmdlist.h"
#include "prg/matchflow/mf_commands.h"
#include "prg/matchflow/mf_menu_kit.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/matchflow/mf_pause_pending.h"
#include "prg/ui/core/bind_input.h"
#include "prg/ui/core/ui_system.h"
#include "snd/snd.h"

namespace {

constexpr MsgId STOP_QUESTION = 0x6c001f;
constexpr CueCode DRILL_LEFT = 0x82000002;
enum : int32_t { CHOICE_1 = 1, CHOICE_2 = 2, FADE_OUT = 1, RESTART_FADE_STEP = 32 };

uint8_t kind() { return mflPause.menuKind[1]; }
bool drillKind(uint8_t k)
{
    return k == MFL_MENU_TRAINING_12 || k == MFL_MENU_TRAINING_4 || k == MFL_MENU_TRAINING_5 ||
           k == MFL_MENU_TRAINING_3;
}
// The kinds whose drills play sounds of their own (and take choice 2 after
// the question of T3).
bool soundKind(uint8_t k) { return k == MFL_MENU_TRAINING_12 || k == MFL_MENU_TRAINING_5; }
bool endKind(uint8_t k) { return k == MFL_MENU_TRAINING_4 || k == MFL_MENU_TRAINING_3; }

void drillSoundsStop()
{
    trnDrillSoundsStop();
    sndPlay(DRILL_LEFT);
}

// The list ends once the running command is done.
void listClose()
{
    if (CommandList *l = mflCmdList())
        l->result = 1;
}

// A command that answers 3 has its own binding removed: the list must not
// release that handle again when it closes.
void forgetHandle(int32_t id)
{
    CommandList *l = mflCmdList();
    if (!l || id == -1)
        return;
    for (int32_t *h : {&l->decideHandle, &l->openHandle, &l->listHandles[0], &l->listHandles[1], &l->listHandles[2],
                       &l->listHandles[3]})
        if (*h == id)
            *h = -1;
}

int32_t refused()
{
    sndPlay(SD_ERROR);
    return UI_BIND_CONSUME;
}

// ------------------------------------------------------------ the questions
// The answers play no cue of their own (unlike the quit question's).

int32_t choice2Yes(ConfirmDialog *d)
{
    d->saidYes = 1;
    drillSoundsStop();
    mflConfirmClose(d, -1);
    return UI_BIND_UNBIND_STOP;
}

int32_t endYes(ConfirmDialog *d)
{
    d->saidYes = 1;
    mflConfirmClose(d, -1);
    return UI_BIND_UNBIND_STOP;
}

int32_t answerNo(ConfirmDialog *d)
{
    d->answer = 1;
    mflConfirmClose(d, -1);
    return UI_BIND_UNBIND_STOP;
}

void dialogEnd(ConfirmDialog *d)
{
    mflConfirmDestroy(d);
    mflSubMenu = nullptr;
    mflCmdListSetActive(0);
}

void choice2End(ConfirmDialog *d, int32_t)
{
    bool yes = d->saidYes != 0;
    dialogEnd(d);
    if (!yes)
        return;
    if (soundKind(kind()))
        trnDrillTell(CHOICE_2);
    listClose();
}

void endEnd(ConfirmDialog *d, int32_t)
{
    bool yes = d->saidYes != 0;
    dialogEnd(d);
    if (!yes)
        return;
    if (endKind(kind())) {
        trnDrillTell(CHOICE_2);
        trnDrillSoundsStop();
    }
    listClose();
}

int32_t ask(ConfirmHandler yes, ConfirmEnd end)
{
    if (mflSubMenu)
        return refused();
    ConfirmDialog *d = mflConfirmOpen(STOP_QUESTION, yes, answerNo, end);
    mflSubMenu = d;
    mflCmdListSetActive(1);
    return UI_BIND_CONSUME;
}

// ------------------------------------------------------------ the restart

struct DrillRestart {
    int32_t step;
    UiTask *task;
};
DrillRestart *s_restart;

int32_t restartStep(void *)
{
    DrillRestart *r = s_restart;
    if (!r)
        return 1;
    if (r->step == 0) {
        uiFadeRun(FADE_OUT, RESTART_FADE_STEP);
        r->step = 1;
        return 0;
    }
    if (!uiFadeRun(FADE_OUT, RESTART_FADE_STEP))
        return 0;
    gameSettings.paused = MFL_PAUSE_RUNNING;
    if (ReplayRing *ring = rplRing())
        rplRingReset(ring);
    trnDrillRestart(int32_t(gameSettings.trainingVariant));
    return 1;
}

void restartFinish(void *)
{
    DrillRestart *r = s_restart;
    if (!r)
        return;
    if (mflSubMenu == r)
        mflSubMenu = nullptr;
    memFree(r);
    s_restart = nullptr;
    uiBindingsResume();
    listClose();
}

}  // namespace

int32_t mflTrainingRestartOpen(int32_t, int32_t, int32_t, int32_t id)
{
    if (s_restart || mflSubMenu)
        return refused();
    auto *r = static_cast<DrillRestart *>(memCalloc(1, sizeof(DrillRestart)));
    if (!r)
        return refused();
    sndPlay(SD_DECIDE);
    uiBindingsSuspend();
    s_restart = r;
    mflSubMenu = r;
    r->task = mflMenuStepTaskCreate(restartStep, restartFinish, nullptr);
    if (!r->task)
        restartFinish(nullptr);
    forgetHandle(id);
    return UI_BIND_UNBIND_STOP;
}

int32_t mflTrainingChoice1(int32_t, int32_t, int32_t, int32_t id)
{
    sndPlay(SD_DECIDE);
    uint8_t k = kind();
    if (drillKind(k))
        trnDrillTell(CHOICE_1);
    if (soundKind(k))
        drillSoundsStop();
    listClose();
    forgetHandle(id);
    return UI_BIND_UNBIND_STOP;
}

int32_t mflTrainingChoice2Open(int32_t, int32_t, int32_t, int32_t)
{
    if (!soundKind(kind()))
        return refused();
    return ask(choice2Yes, choice2End);
}

int32_t mflTrainingEndOpen(int32_t, int32_t, int32_t, int32_t)
{
    if (!endKind(kind()))
        return refused();
    return ask(endYes, endEnd);
}
