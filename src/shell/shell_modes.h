// Mode stack and the top-level mode dispatcher.
//
// Level 0 holds the running mode, levels 1 and 2 its sub-states; each level
// counts the frames since it was last set.  The dispatcher runs the level-0
// mode's handler once per frame.  The game registers the handlers of modes
// 4-15 and of its debug menu (mode 100) with sysModeHandlerSet; modes 0-3
// (and a stand-in for 12) are the shell's own.
#pragma once

#include <cstdint>

enum SysMode : int32_t {
    SYS_MODE_BOOT           = 0,
    SYS_MODE_LANGUAGE       = 1,
    SYS_MODE_TITLE          = 2,
    SYS_MODE_ATTRACT        = 3,
    SYS_MODE_SELECT         = 4,
    SYS_MODE_PRE_MATCH      = 5,
    SYS_MODE_EDIT           = 6,
    SYS_MODE_CAREER         = 7,
    SYS_MODE_MATCH          = 8,
    SYS_MODE_ENTRANCE       = 9,
    SYS_MODE_MATCH_PLAY2    = 10,
    SYS_MODE_MATCH_PLAY3    = 11,
    SYS_MODE_ATTRACT_DEMOS  = 12,
    SYS_MODE_HIGHLIGHTS     = 13,
    SYS_MODE_TRAINING       = 14,
    SYS_MODE_NETWORK        = 15,
    SYS_MODE_COUNT          = 16,
    // The game's debug menu, reached by its command-line switch: the one
    // mode beyond the table's run, held in the slot after mode 15.
    SYS_MODE_DEBUG_MENU     = 100,
};

struct ModeLevel {
    int32_t state;
    int32_t counter;
};

struct ModeStack {
    ModeLevel level[3];
};
static_assert(sizeof(ModeStack) == 24);

// The frame state block: the mode stack, then what the frame step writes.
struct SysFrameState {
    ModeStack modes;
    int32_t   frameCounter;
    int16_t   virtualWidth;
    int16_t   virtualHeight;
    float     nearClip;
    float     farClip;
};
static_assert(sizeof(SysFrameState) == 40);

extern SysFrameState g_sysFrameState;

void sysModeSet(int32_t level, int32_t state);
void sysModeNext(int32_t level);
int32_t sysModeGet(int32_t level);
int32_t sysModeCounter(int32_t level);
void sysModeStackClear();
void sysModeDispatch();

typedef void (*SysModeHandler)();
// Registers the handler of a mode (0-15 or 100); null removes it.
void sysModeHandlerSet(int32_t mode, SysModeHandler handler);
SysModeHandler sysModeHandlerGet(int32_t mode);   // null for none or out of range
// Puts back the shell's own handlers and removes all others (tests).
void sysModeHandlersReset();

// The shell's mode handlers and their step machines.
void sysModeBoot();
void sysModeLanguage();
void sysModeTitle();
void sysModeAttract();
void sysAttractDemosStandin();   // mode 12 until the demonstrations exist
int32_t sysBootLoadStep();
int32_t sysGameDataPrepare();
int32_t sysAttractDataLoad();     // during the logo screens; 1 when done
int32_t sysDemoModuleLoad();
void sysDemoModuleRelease();
int32_t sysAttractStepCounter();
void sysModesReset();            // step counters back to 0 (tests)
// The mode the title's start press hands over to: the front end (4) unless
// the game asks for its debug menu (100).
void sysTitleStartModeSet(int32_t mode);
int32_t sysTitleStartMode();
