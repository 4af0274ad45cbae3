// The input filters of the training lessons: after a human player's input
// words are read, the lesson lets through only the buttons it teaches.  A
// locked lesson, or a stage other than 3 and 4, clears the whole input;
// stage 3 first keeps only the direction bits and the lesson's button
// range; then the mask of the lesson number clears the forbidden buttons.
#include "prg/training/training_play.h"

#include "prg/match/core/aliases.h"
#include "prg/match/state/st_ball.h"
#include "prg/match/state/st_setpiece.h"
#include "prg/match/core/act_states.h"

namespace {

// Clears `bits` in both input words and in the direction copy.
void clearBits(PlayerObject *p, uint32_t bits)
{
    p->inputHeld &= ~bits;
    p->inputPressed &= ~bits;
    matchState.curDirBits &= ~bits;
}

void trainingMask0(const LessonInputRecord *, PlayerObject *p)
{
    if (p->posX < 0.0f) {
        clearBits(p, 0x40);
        // The stick option of a computer player (no pad slot) reads the
        // all-zero record.
        if (actPadOptions(p)->option[2] == 1) {
            clearBits(p, 0x04000000);
            p->stickLevel = 0;
            p->stickAngle = 0;
        }
    }
    if (p->actState != ACT_ST_SHOOT && p->actState != ACT_ST_PASS && p->actState != ACT_ST_CROSS)
        clearBits(p, 0x20);
    clearBits(p, ~0xf7fff07fu);
}

void trainingMask1(const LessonInputRecord *, PlayerObject *p) { clearBits(p, 0xfc0); }
void trainingMask2(const LessonInputRecord *, PlayerObject *p) { clearBits(p, 0xff0); }
void trainingMask3(const LessonInputRecord *, PlayerObject *p) { clearBits(p, 0xfe0); }
void trainingMask4(const LessonInputRecord *, PlayerObject *p) { clearBits(p, 0xfb0); }

typedef void (*TrainingMaskFn)(const LessonInputRecord *, PlayerObject *);
const TrainingMaskFn kMasks[5] = {trainingMask0, trainingMask1, trainingMask2, trainingMask3, trainingMask4};

}  // namespace

void actTrainingInputFilter(const LessonInputRecord *lesson, PlayerObject *p)
{
    if (lesson->lock != 0) {
        actInputClear(p);
        return;
    }
    uint32_t stage = mtTrainingKindIs1() ? lesson->stage : 0;
    if (stage == 3) {
        p->inputHeld &= 0x7f0f;
        p->inputPressed &= 0x08007fff;
    } else if (stage != 4) {
        actInputClear(p);
        return;
    }
    uint32_t n = mtTrainingLesson();
    if (n < 5)
        kMasks[n](lesson, p);
}

void actTrainingInputFilterHook(PlayerObject *p)
{
    LessonInputRecord lesson = {matchState.lessonStage, matchState.lessonLock};
    actTrainingInputFilter(&lesson, p);
}
