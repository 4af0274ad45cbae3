// The network game session: the session messages (their dispatcher, the
// handlers and the senders), the session record's operations, the frame
// callback list whose jobs must finish before the transport may stop, the
// shared countdown of the pre-match menu and the set-up the host decides.
#pragma once

#include <cstdint>

#include "prg/match/netplay/net_sync.h"   // the match's own message types (NET_MSG_PK_STATE...)
#include "prg/net/net_transport.h"

enum : uint16_t {
    NET_MSG_CHAT = 8,
    NET_MSG_SETUP = 9,
    NET_MSG_PAD = 10,
    NET_MSG_NOP = 12,
    NET_MSG_SYNC = 13,
    NET_MSG_READY = 14,
    NET_MSG_TEAM_STATE = 19,
    NET_MSG_MENU_STATE = 20,
    NET_MSG_PLAY_STATE = 23,
    NET_MSG_COMMENTARY = 27,
    NET_MSG_CAMERA_KIND = 28,
    NET_MSG_PLAN_STATUS = 31,
    NET_MSG_PLAN_DATA = 32,
    NET_MSG_PAD_CONFIG = 33,
    NET_MSG_PAUSE = 34,
    NET_MSG_MENU_EVENT = 35,
    NET_MSG_MENU_DATA = 36,
    NET_MSG_TYPES = 37,
};

constexpr int32_t NET_CHAT_BYTES = 512;
constexpr int32_t NET_PLAN_STATUS_BYTES = 64;
constexpr int32_t NET_PLAN_DATA_BYTES = 642;
constexpr int32_t NET_PAD_CONFIG_BYTES = 80;   // 76 configuration bytes, 4 profile bytes
constexpr int32_t NET_MENU_DATA_MAX = 520;
constexpr int32_t NET_TEAM_STATE_BYTES = 13;
constexpr int32_t NET_MENU_EVENT_BYTES = 8;
constexpr uint32_t NET_COUNTDOWN_SLACK_MS = 500;
constexpr uint8_t NET_PAUSE_COUNT_START = 3;
constexpr uint8_t NET_CAMERA_KINDS = 13;

// What the session asks of the subsystems around it.  Null entries do
// nothing (a reader answers 0).
struct NetSessionServices {
    void (*textPrint)(const char *utf8);                          // a chat line on screen
    int32_t (*commentaryReceive)(const void *payload, int32_t length);
    void (*remoteInputApply)(const uint8_t *payload);             // the engine's remote-input step
    void (*readyWanted)();                                        // the match-sync ready-wanted mark
    void (*pausedSet)(int32_t paused);                            // the match-sync pause byte
    int32_t (*teamIsValid)(int32_t team);                         // a database team
    void (*teamStateApply)(int32_t side, const uint8_t *bytes13);
    // The front end's menu values of a side: read before the station sends
    // its own, written when the peer's arrive.
    void (*sideRead)(int32_t side, NetSideMenu *out);
    void (*sideWrite)(int32_t side, const NetSideMenu *in);
    // On a client, the host's menu page as each of its menu states brings
    // it: the kit screen lets the client go once the host is past it.
    void (*hostPageWrite)(int32_t page);
    // The GameSettings kit-contrast variant and match period the set-up
    // message carries: read on the host, written on a client.
    void (*matchValuesRead)(uint8_t *kitContrast, uint8_t *period);
    void (*matchValuesWrite)(uint8_t kitContrast, uint8_t period);
    void (*cameraOwn)(uint8_t *kind, uint8_t *zoom);              // the display options' camera
    void (*orientationRecompute)(uint8_t peerKind);               // the remote pad orientation
    void (*padConfigGet)(uint8_t *dst80);                         // user 0's configuration and profile bytes
    void (*padConfigSet)(int32_t user, const uint8_t *src80);
    void (*planStatusApply)(const uint8_t *change64);             // the team-plan screens, when resident
    void (*planDataApply)(int32_t side, const uint8_t *plan642);
    void (*menuEventApply)(const uint8_t *event8);
    void (*menuDataApply)(uint32_t valueA, uint32_t valueB, const uint8_t *data520);
    void (*eventRaise)(int32_t event, int32_t id);                // a match event of the session
    int32_t (*phase)(int32_t id);                                 // a station's match phase (id 1, 2)
    int32_t (*inputMode)();                                       // the match's network input mode mark
    int32_t (*pauseMenuOn)();                                     // the GameSettings pause-menu flag
    void (*defaultsPrepare)();           // the match option word 0, both sides human
    void (*settingsApplyToMatch)();      // the network match settings over the defaults
    int32_t (*squadFormSetting)();                                // the host's network condition setting
    uint16_t (*randomBelow)(uint16_t n);                          // the game's generator
    uint16_t (*sharedRandom2Below)(uint16_t n);                   // the match sync's second shared generator
};
extern NetSessionServices g_netSessionServices;
void netSessionServicesReset();

// The station's session record.
NetSession *netSession();
// The bytes the pad layer sends behind a client's report.
uint8_t *netSessionPadTrailer();

// Dispatcher.  qvMultiplayExecMain is the transport's receive callback;
// netSessionDispatch is the same with the payload's length given.  -1 for a
// type of 37 or more or a payload shorter than its type's length, else 0.
typedef int32_t (*NetMessageHandler)(const uint8_t *payload, const PlatSockAddr *from);
void qvMultiplayExecMain(const uint8_t *payload, const PlatSockAddr *from);
int32_t netSessionDispatch(const uint8_t *payload, uint32_t length, const PlatSockAddr *from);
// The least length of a type's payload on this station (by direction for
// the types whose two directions differ); -1 for unknown types.
int32_t netMessageMinLength(uint16_t type, int32_t isHost);
// The match layer registers the match-state handlers here; until then those
// types reach no handler.
void netSessionSetHandler(uint16_t type, NetMessageHandler fn);
NetMessageHandler netSessionHandler(uint16_t type);

// Connection messages.
int32_t netOnKeepalive(const uint8_t *payload, const PlatSockAddr *from);
int32_t netOnKeepaliveAnswer(const uint8_t *payload, const PlatSockAddr *from);
int32_t netOnPeerList(const uint8_t *payload, const PlatSockAddr *from);
int32_t netOnChat(const uint8_t *payload, const PlatSockAddr *from);
int32_t netOnPad(const uint8_t *payload, const PlatSockAddr *from);
int32_t netOnNop(const uint8_t *payload, const PlatSockAddr *from);
int32_t netOnReady(const uint8_t *payload, const PlatSockAddr *from);
int32_t netOnCommentary(const uint8_t *payload, const PlatSockAddr *from);
void netSendPeerList();
int32_t netSendText(const char *text);
void netSendTextLine(const char *utf8);   // the chat entry's send hook
int32_t netSendReady(uint16_t ready);

// Set-up messages.
int32_t netOnSetup(const uint8_t *payload, const PlatSockAddr *from);
int32_t netOnTeamState(const uint8_t *payload, const PlatSockAddr *from);
int32_t netOnMenuState(const uint8_t *payload, const PlatSockAddr *from);
int32_t netOnCameraKind(const uint8_t *payload, const PlatSockAddr *from);
int32_t netOnPadConfig(const uint8_t *payload, const PlatSockAddr *from);
int32_t netSendSetup();
int32_t netSendTeamState(const uint8_t *bytes13, int32_t reliable);
int32_t netSendCameraKind();
int32_t netSendPadConfig();
// The five forms of the menu-state message, by the page that sends them.
enum NetMenuForm : int32_t {
    NET_FORM_CONNECT = 1,
    NET_FORM_TEAMS = 2,
    NET_FORM_KITS = 3,
    NET_FORM_PLANS_DONE = 4,
    NET_FORM_TIMER = 5,
};
constexpr uint16_t NET_MENU_FORM_TIMER = 16;
int32_t netSendMenuState(NetMenuForm form, int32_t reliable, uint8_t confirmed);

// Team-plan exchange, pause and in-match menus.
int32_t netOnPlanStatus(const uint8_t *payload, const PlatSockAddr *from);
int32_t netOnPlanData(const uint8_t *payload, const PlatSockAddr *from);
int32_t netOnPause(const uint8_t *payload, const PlatSockAddr *from);
int32_t netOnMenuEvent(const uint8_t *payload, const PlatSockAddr *from);
int32_t netOnMenuData(const uint8_t *payload, const PlatSockAddr *from);
int32_t netSendPlanStatus(const uint8_t *change64, uint8_t status, int32_t reliable);
int32_t netSendPlanData(const uint8_t *plan642);
int32_t netSendPauseRequest();
int32_t netSendPauseEvent(int32_t event, int32_t restartKind);
int32_t netSendMenuEvent(const uint8_t *event8);
int32_t netSendMenuData(const void *data, uint32_t valueA, int32_t length, uint32_t valueB);
void netPauseToggle(int32_t id);
void netPauseFlagsUpdate();

// The session record.
void netSessionSetState(int32_t level, uint8_t value);
void netSessionSetReady();
void netSessionClearReady();
// Clears the counters, stamps, flag bits 0-11, pause bits and peer-seen bits.
void netSessionClearRun();
// The station's remaining menu time: deadline minus now (0 when passed)
// while the page is 2-5, else 0.
uint32_t netMenuRemaining(uint32_t now);
void netSetHostSquadForm(int32_t value);
int32_t netHostSquadForm();

// The frame callback list.
struct FrameCallback {
    FrameCallback *prev, *next;   // prev: older, next: newer
    uint8_t        state;         // 1 waiting, 2 running, 3 done
    int32_t        handle;
    int32_t (*fn)();              // 0 while its work is pending
};
enum : int32_t { NET_CALLBACKS_PENDING = 2, NET_CALLBACKS_EMPTY = 3 };
int32_t netFrameCallbackAdd(int32_t (*fn)());
int32_t netFrameCallbackCancel(int32_t handle);
void netFrameCallbackRemove(FrameCallback *node);
int32_t netFrameCallbacksRun();
void netFrameCallbacksClear();

// The set-up the host decides.
void netSetupDefaults();
// The form byte of a player from a second-generator draw below 11.
uint8_t netSquadFormFromDraw(uint16_t draw);
// Both sides' 32 form bytes from the form setting, in the order both
// stations draw them.
void netSquadForms(int32_t setting, uint8_t forms[2][32]);
// 1 when the set-up message's fixture bytes (4-28) lie in their ranges.
int32_t netSetupBytesValid(const uint8_t *setup25);

// What the session's states ask of the loaders, the front end, the team
// plan and the match flow.  Null entries do nothing; a test answers 1 (the
// request accepted, the loads idle, the step done, the window dismissed)
// and a reader answers 0.
struct NetSessionSteps {
    int32_t (*loadsIdle)();
    int32_t (*moduleRequest)(int32_t module);
    void (*moduleClear)(int32_t module);      // the slot a module is resident in
    void (*slotClear)(int32_t slot);          // a slot by its number
    void (*statusOpen)();        // the overlay status panel
    void (*statusClose)();
    void (*messagesLoad)();      // the session's message file (16) of the text language
    void (*messagesUnload)();
    void (*syncReset)(int32_t kind);
    void (*planResourcesLoad)();
    int32_t (*frameRateApply)(); // the GameSettings frame rate from the frame-rate mode: 60 or 50
    void (*menuMusicStop)();
    void (*restartClear)();      // the match's restart record
    void (*textWindowCreate)();
    void (*textWindowDestroy)();
    void (*displayDefaults)(int32_t isHost);   // the camera kind and height of the display options
    void (*replaySetupRestore)();              // the saved set-up, rules and squads of a replayed match
    int32_t (*teamSelectStep)();               // the network team-select loader: 1 when done
    int32_t (*kitSelectStep)();                // the network kit screen: 1 when done
    void (*countdownShow)();
    void (*countdownRefresh)(uint32_t seconds, uint8_t ownStatus, uint8_t peerStatus);
    void (*countdownClear)();
    void (*statusCounterClear)();              // the status panel's counter, when visible
    void (*eventStep)();                       // the match layer's event handling of the menu's frames
    void (*loadingEnd)();
    void (*squadsBuild)();                     // match rules reset, match squads built
    void (*playerBlocksAdvance)();             // each match player's per-match block from the one after it
    // A side's forms applied, its team-plan change entries emptied and its
    // MatchState team-plan bytes cleared.
    void (*squadFormApply)(int32_t side, const uint8_t *forms32);
    void (*tacticsFromDb)();                   // applied plans cleared, tactics from the database
    void (*stadiumChoose)();
    void (*planSessionBegin)();
    int32_t (*planSessionDone)();
    void (*planSessionClose)();
    void (*planCallbacksCancel)();
    void (*planApplyAndClose)();
    int32_t (*planAbort)();                    // the team-plan screens' job at a teardown
    void (*setupApply)();                      // profiles, venue and kits of the agreed set-up
    int32_t (*matchSetupStep)(int32_t step);   // state 5's assets, players and load sequence: 1 when done
    int32_t (*matchExit)();                    // the GameSettings match-exit flag
    void (*matchExitSet)(int32_t value);
    void (*matchFrame)();                      // the session's event step, the match, camera and overlay frames
    void (*textModeReset)();                   // the text window rebuilt at its next mode change
    void (*phaseSet)(int32_t phase);
    int32_t (*matchOutcome)();                 // the finished match's outcome (1 own win; 2, 4 replay)
    void (*resultRecord)(int32_t replay);
    void (*setupSave)();
    void (*matchCleanup)();
    void (*sideEntriesSet)();
    int32_t (*unloadStep)();                   // the match unload steps: 1 when done
    void (*commentaryRelease)();
    int32_t (*loadingEnded)();
    int32_t (*endWindow)();                    // the end window: 1 when dismissed
    void (*returnToFrontEnd)();
};
extern NetSessionSteps g_netSessionSteps;
void netSessionStepsReset();

// Mode 15's frame function, and the steps it is made of.
void netSessionMain();
int32_t netPreMatchStep();
void netSessionApplySetup();
void netSetupTeams();
// The end requests of the session's match events: 16 the connection lost,
// 17 the player left.
void netSessionOnEvent(int32_t event);
void netSessionEnd();

// Session states (level 0).
enum : uint8_t {
    NET_STATE_LOADS = 0,
    NET_STATE_WAIT = 1,
    NET_STATE_PREPARE = 2,
    NET_STATE_MENU = 3,
    NET_STATE_TEARDOWN = 4,
    NET_STATE_SETUP = 5,
    NET_STATE_MATCH = 6,
    NET_STATE_END = 7,
    NET_STATE_LEAVE = 8,
};
enum : uint8_t { NET_PAGE_DONE = 7 };
