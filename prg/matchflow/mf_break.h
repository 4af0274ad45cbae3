// The break: at the end of every period the break task stops the match,
// prepares the match report, and runs the break menu (a full-screen menu
// with music of its own) until the players continue, to the next period,
// the shoot-out or the match's end, or restart the match from the
// pre-match scene.  In a network match both peers keep their break menus
// and the match report in step through messages 35 and 36.
//
// The period's end is the match engine's matchEnded; the break task raises
// the break request from it.  Without the break task (the runner's
// matches) mflBreakWithoutMenu carries the period's end on at once.
#pragma once

#include <cstdint>

struct UiTask;
typedef uint32_t CueCode;

enum : int32_t {
    MFL_BREAK_CONTINUE = 1,
    MFL_BREAK_RESTART = 2,
    MFL_BREAK_TUNES = 6,
    MFL_BREAK_MODULE = 11,
    MFL_REPORT_BYTES = 1444,
    MFL_REPORT_CHUNK = 512,
};

// What the break screens return: 0 stay, 1 the root list, 2 the team
// plan, 3 the information pages, 4 the player page, 5 the team change, 6
// the information pages at their last page, 7 continue, 8 restart.
typedef int32_t (*MflScreenFn)(int32_t *step);
enum : int32_t {
    MFL_SCREEN_STAY = 0,
    MFL_SCREEN_ROOT = 1,
    MFL_SCREEN_TEAM_PLAN = 2,
    MFL_SCREEN_INFO = 3,
    MFL_SCREEN_PLAYERS = 4,
    MFL_SCREEN_TEAM_CHANGE = 5,
    MFL_SCREEN_INFO_LAST = 6,
    MFL_SCREEN_CONTINUE = 7,
    MFL_SCREEN_RESTART = 8,
};

// A peer's break state: its sequence byte, the peer's sequence last seen,
// its root-list cursor, its screen (low four bits), its report request
// (bytes received with bit 31 set; 0 once complete).
struct MflBreakPeer {
    uint8_t sequence;
    uint8_t seen;
    uint8_t cursor;
    uint8_t screen;
    uint32_t request;
};
static_assert(sizeof(MflBreakPeer) == 8);

struct MflBreakNet {
    MflBreakPeer local, peer;
    int32_t framesSinceSend;
    uint8_t report[MFL_REPORT_BYTES];
    uint32_t received;
    uint8_t complete;
};

struct MflBreakState {
    int16_t taskStep;            // 0 no task, 1-4
    UiTask *task;
    int32_t netCallback;
    uint8_t netMatch;
    uint8_t peerEnded;
    int32_t menuStep;            // 0-5
    MflScreenFn screen;
    int32_t screenStep;
    int32_t result;
    CueCode tune;
    uint16_t teams[2];
    uint8_t userTeam[2];         // the side plays user team 289 or 290
    uint8_t shortSide;
    uint8_t loaded;              // the resources the break menu loaded itself
    uint8_t objectsOn;           // the scene-object layer was on when the break began
    uint32_t layout;
    MflBreakNet net;
};
extern MflBreakState mflBreak;
extern const CueCode kMflBreakTunes[MFL_BREAK_TUNES];

void    mflPauseTaskCreate();
void    mflPauseTaskDestroy();
int32_t mflPauseTask(void *work);
int32_t mflPauseMenu();
int32_t mflMatchFinished();
void    mflBreakContinue();
// The break as the runner's matches take it: the players' recovery unless
// the match is finished, then mflBreakContinue.  1 when play goes on.
int32_t mflBreakWithoutMenu();

// The layout of the break screens (null until it is loaded).
struct UiLayout;
UiLayout *mflBreakLayout();

// The break's callback in the network session's frame callback list,
// which the session runs while it ends: it notes that the session ended
// first and holds the session's end (0) while the break is still asked
// for; once it is not, the session's status object goes and it is done.
int32_t mflBreakNetCallback();

// Network synchronisation of the break (a no-op offline): 1 when the
// break screens are to be refreshed.
int32_t mflBreakNetSync();
// Received messages, taken only while the break module is active.
void    mflBreakNetReceive(const uint8_t *msg, uint32_t bytes);
// The host's chunk of the report block at an offset, as message 36: 0
// when the offset is outside the block.
int32_t mflBreakReportChunk(uint32_t offset, uint8_t *out532);
