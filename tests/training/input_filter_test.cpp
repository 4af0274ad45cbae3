// The lesson input filters of the challenge training: which of a player's
// held and pressed bits each lesson and stage keeps, and the stick option.
#include <gtest/gtest.h>

#include "prg/match/people/pads.h"
#include "prg/training/training_play.h"
#include "tests/match/restart/setpiece_states_fixture.h"

TEST_F(SetPieceStates, TrainingFilterTable)
{
    gameSettings.matchType = 5;
    struct Case {
        const char *name;
        uint32_t    kind, lesson, stage, lock;
        float       x;
        uint8_t     state;
        uint32_t    held, pressed;       // in
        uint32_t    wantHeld, wantPressed;
    };
    const uint32_t all = 0xffffffffu;
    const Case cases[] = {
        {"lock clears all", 1, 1, 3, 1, 100.0f, 7, all, all, 0, 0},
        {"stage 2 clears all", 1, 1, 2, 0, 100.0f, 7, all, all, 0, 0},
        {"outside kind 1", 0, 1, 3, 0, 100.0f, 7, all, all, 0, 0},
        {"stage 3, lesson 5", 1, 5, 3, 0, 100.0f, 7, all, all, 0x7f0f, 0x08007fff},
        {"stage 4, lesson 1", 1, 1, 4, 0, 100.0f, 7, all, all, ~0xfc0u, ~0xfc0u},
        {"stage 3, lesson 2", 1, 2, 3, 0, 100.0f, 7, all, all, 0x700f, 0x08007fff & ~0xff0u},
        {"lesson 4 keeps 0x40", 1, 4, 4, 0, 100.0f, 7, 0x40, 0x40, 0x40, 0x40},
        {"stage 4, lesson 3", 1, 3, 4, 0, 100.0f, 7, all, all, ~0xfe0u, ~0xfe0u},
        {"stage 4, lesson 4", 1, 4, 4, 0, 100.0f, 7, all, all, ~0xfb0u, ~0xfb0u},
        {"lesson 0, +x half", 1, 0, 4, 0, 100.0f, 7, all, all, 0xf7fff05f, 0xf7fff05f},
        {"lesson 0, -x half", 1, 0, 4, 0, -100.0f, 7, all, all, 0xf7fff01f, 0xf7fff01f},
        {"lesson 0, shooting", 1, 0, 4, 0, -100.0f, 4, all, all, 0xf7fff03f, 0xf7fff03f},
        {"lesson 0, passing", 1, 0, 4, 0, -100.0f, 8, all, all, 0xf7fff03f, 0xf7fff03f},
        {"lesson 0, crossing", 1, 0, 4, 0, -100.0f, 9, all, all, 0xf7fff03f, 0xf7fff03f},
    };
    for (const Case &c : cases) {
        gameSettings.trainingKind = c.kind;
        gameSettings.trainingSituation = c.lesson;
        LessonInputRecord lesson = {c.stage, c.lock};
        PlayerObject *p = actor(4);
        p->padSlot = MOT_NO_PAD;   // the zero options record: no stick option
        p->posX = c.x;
        p->actState = c.state;
        p->inputHeld = c.held;
        p->inputPressed = c.pressed;
        p->inputKept = 5;
        matchState.curDirBits = c.held & 0xf;
        actTrainingInputFilter(&lesson, p);
        EXPECT_EQ(p->inputHeld, c.wantHeld) << c.name;
        EXPECT_EQ(p->inputPressed, c.wantPressed) << c.name;
        // The direction copy goes with a cleared input; no mask reaches it.
        EXPECT_EQ(matchState.curDirBits, c.wantHeld & 0xf) << c.name;
        if (c.wantHeld == 0) {
            EXPECT_EQ(p->inputKept, 0u) << c.name;
        }
    }

    // Lesson 0 in the -x half with the stick option of his pad slot set:
    // bit 0x04000000 goes too, with his stick level and angle.
    PlayerObject *p = actor(4);
    PadMatchOptions keep = actPadMatchOptions[0];
    actPadMatchOptions[0].option[2] = 1;
    gameSettings.trainingKind = 1;
    gameSettings.trainingSituation = 0;
    LessonInputRecord lesson = {4, 0};
    p->padSlot = 0;
    p->posX = -100.0f;
    p->actState = ACT_ST_RUN_TO_TARGET;
    p->inputHeld = p->inputPressed = all;
    p->stickLevel = 90;
    p->stickAngle = 0x1234;
    actTrainingInputFilter(&lesson, p);
    actPadMatchOptions[0] = keep;
    EXPECT_EQ(p->inputHeld, 0xf3fff01fu);
    EXPECT_EQ(p->inputPressed, 0xf3fff01fu);
    EXPECT_EQ(p->stickLevel, 0);
    EXPECT_EQ(p->stickAngle, 0);
}
