// The network match layer: what both stations of a network match share
// around the match engine's own network frame (prg/match/netplay).  The
// host is authoritative; every phase change halts both stations until both
// are ready, restart requests and pauses travel with serials and
// acknowledgements, two shared generators are re-seeded at each restart and
// the client follows the host's frame rate and camera orientation.
//
// The engine's record netMatch.sync keeps what it already names: its stop
// flag (netPaused), countdown (waitCounter), this station's and the peer's
// scene, phase and step, the phase-changed mark, the input mode mark, the
// sync flags and the generators; the host's frame counter of the last ball
// block is the client ball's senderFrame.  The layer's own fields live in netLayer.
// The per-station pause and extra counts are the session's
// (NetSession::pauseCount, extraCount).
#pragma once

#include <cstdint>

// Event words of a peer.
enum : int32_t {
    NET_EV_PENDING = 0,
    NET_EV_PERMITTED = 1,
    NET_EV_UNHANDLED = 2,
    NET_EV_WORDS = 3,
    NET_EV_LOW_BITS = 16,
    NET_EV_MAX_BIT = 30,
};

constexpr uint32_t NET_EV_MASK_OWN = 0x37FFFu;
constexpr uint32_t NET_EV_MASK_OTHER = 196u;

// Restart request kinds.
enum : uint16_t {
    NET_REQ_NONE = 0,
    NET_REQ_SHOT = 1,
    NET_REQ_EXTRA = 2,
    NET_REQ_KIND3 = 3,
    NET_REQ_PAUSE = 4,
    NET_REQ_SUB_FIRST = 6,   // 6-9 substitutions, 10 the clock
    NET_REQ_CLOCK = 10,
    NET_REQ_ACKED = 0x8000,
};

enum : int32_t { NET_RATE_SAMPLES = 10, NET_RATIO_SAMPLES = 12 };

// The three separately reset sub-blocks; each begins with its length byte.
struct NetLayerReceive {
    uint8_t length;    // 5
    uint8_t sync, frameState, squadState, conditions;
};
struct NetLayerPlay {
    uint8_t length;    // 8
    uint8_t shotWait;  // carried in the play-state message
    uint8_t spare[6];
};
struct NetLayerResults {
    uint8_t length;    // 7
    uint8_t played, lastValue, outcome, ownWins, peerWins, draws;
};

struct NetLayer {
    uint32_t peerStamp[2];         // by peer id - 1 (client: [0] the host's)
    uint8_t  peerSyncFlags[2];     // the peers' sync-message flag bytes
    uint8_t  peerMark[2];          // the peers' input mode marks
    uint8_t  hostRate;             // the host's frame rate (set-up message)
    uint8_t  hostMark;             // client: the host's input mode mark
    uint8_t  peerCameraKind;       // client: the host's camera kind (below 13)
    uint8_t  restartOrientation;   // client: 0 none, 1 free kick, 2 goal kick, 3 corner
    uint8_t  orientation;          // client: the remote pad orientation 0-3
    uint8_t  ownClass;             // client: 1 when the own camera kind is 9-11
    float    hostMeasuredRate;     // client
    float    ownMeasuredRate;
    uint8_t  peerStop;
    uint8_t  readyWanted;
    uint8_t  pause;                // 0 none, 1 paused; 3, 4 while a restart decision waits
    uint32_t events[2][NET_EV_WORDS];          // by peer id - 1
    uint8_t  eventArg[2][NET_EV_LOW_BITS];     // the argument bytes of bits 0-15
    uint16_t requestKind[2], requestSerial[2]; // by station id - 1
    uint16_t requestAck[2];
    uint32_t requestTime[2];
    uint8_t  requestBuilt;         // host: the pending request's message is built
    uint8_t  event6Raised;         // the restart decision raised event 6 for its request
    uint8_t  kind1Acked;           // the kind-1 acknowledgement of the ready step is done
    uint8_t  restartReleased;      // set by a resume, cleared by the next halt: no more restart decisions
    uint8_t  event13Marked;        // the restart events raised the countdown counter
    uint8_t  restartTaker;         // client: the taker of the last restart orientation
    NetLayerReceive recv;
    NetLayerPlay    play;
    NetLayerResults results;
    // Frame-rate measurement and the client's speed factor.
    uint32_t rateSample[NET_RATE_SAMPLES];     // tenths of a frame per second
    uint8_t  rateNext, rateCount;
    uint32_t rateLastMs;
    float    ratioSum;
    float    speedFactor;
    uint16_t speedFrames;
    uint16_t peerTimeFrames;       // client: frames since the receive counters were cleared
};

extern NetLayer netLayer;

// What the layer asks of the subsystems above the match engine (the
// status panel, the pause menu, the match flow and the HUD).  Null entries do
// nothing; a reader answers 0.
struct NetLayerHooks {
    void    (*statusNoticesReset)();             // the status panel's notices
    void    (*statusCounterShow)(int32_t preset, int32_t seconds);
    void    (*statusCounterReset)(int32_t preset); // 0: counter to 0 and reset; 1: preset position 1
    int32_t (*statusCounterVisible)();
    void    (*peerNoticeShow)(int32_t second);   // the peer's request notice (0) or second notice (1)
    void    (*menuChoiceSend)(int32_t second);   // the pause menu's choice (kind 3) or the second choice
    int32_t (*pauseRequested)();                 // the GameSettings pause-request flag
    int32_t (*resultAllowed)();                  // the match flow allows the result
    void    (*teamSidesSetup)();                 // the match flow's team sides of a restart
    uint32_t (*nowMs)();                         // the station's millisecond clock
    // The match flow's side of a resume, a restart request and the half-way
    // decision: the free kick's HUD requests withdrawn and its bytes
    // cleared; a substitution (kinds 6-9) or the clock change (kind 10)
    // carried out, 0 done and -1 nothing to change; the HUD's half-way side
    // request and the restart byte cleared.
    void    (*freeKickResume)();
    int32_t (*restartApply)(int32_t kind);
    void    (*halfwaySideClear)();
};
extern NetLayerHooks g_netLayerHooks;
void netLayerHooksReset();

// ---------------------------------------------------------------------------
// The record and the event words.

void    netSyncReset(int32_t parts);
void    netEventMasksInit();
int32_t netEventFlagTest(int32_t peer, int32_t bit, int32_t clear);
int32_t netEventFlagSet(int32_t forceA, int32_t peer, int32_t bit, int32_t forceB);
// netEventFlagSet with the argument byte of a low bit.
int32_t netEventRaise(int32_t peer, int32_t bit, uint8_t argument);
void    netEventClear(int32_t all, int32_t peer);
void    netSessionEventStep();
int32_t netSessionOnEvent(int32_t argument, int32_t bit, int32_t peer);
void    netSignalDisconnect();
// A lost connection held while the end-of-match menu ran (the event stays
// pending for the own id), and the session's end on it once the menu's
// choice is made (nothing when none is held).
int32_t netConnectionLossHeld();
void    netConnectionLossEnd();
int32_t netOwnId();                              // host 1, client 2
int32_t netIsHostStation();

// ---------------------------------------------------------------------------
// Halt, resume and the phase changes.  The input mode goes through the
// engine's mark (mtNetInputModeRequest: a repeated request changes nothing);
// the ready flags are the transport's (netAllPeersReady, netReadyReset).

void    netHalt();
void    netResume();
void    netPhaseSet(int32_t phase);
void    netPhaseFrameStep();
void    netRestartReady();
void    netRestartEvents();
void    netReadyEvent();
int32_t netCountdownStart(int32_t phase);

// ---------------------------------------------------------------------------
// Restart requests.

int32_t netRestartRequest(int32_t kind);
int32_t netSendRestartRequest();
int32_t netRestartAck(int32_t kind);
int32_t netRestartApply();
int32_t netRestartDecide();
int32_t netRestartRequestHost(int32_t kind);
int32_t netRestartRequestAck1();
// 0 offline, 2 when it cleared the match's pad input, else 1.
int32_t netRestartForceInput(struct PlayerObject *taker);
int32_t netAllAcknowledged();
// Client: the arrival of a restart request message (serial, kind); 1 applied.
int32_t netRestartRequestReceive(uint16_t serial, uint16_t kind);

// ---------------------------------------------------------------------------
// The shared generators (the engine's netMatch.sync states).

uint16_t netSyncRandom();
uint16_t netSyncRandomBelow(uint16_t n);
uint16_t netSyncRandom2();
uint16_t netSyncRandom2Below(uint16_t n);
// Both generators' states and bases from a restart message; counts zeroed.
void     netSyncSeed(uint16_t seed1, uint16_t seed2);

// ---------------------------------------------------------------------------
// Frame rate, speed factor and orientation.

float   netMeasureFrameRate(int32_t frames);
float   netSpeedFactor();
void    netSpeedAdapt(float rate);
// The own camera kind is the session's (NetSession::ownCameraKind).
void    netRemoteOrientation();
void    netRemoteOrientationRefresh();
void    netSetPeerCameraKind(uint8_t kind);
// taker: the actor; takerTeam 0/1; x, z the restart position; direction the
// taker's direction byte.
void    netRestartOrientation(int32_t takerTeam, int32_t kind, float x, float z, int32_t direction);

// ---------------------------------------------------------------------------
// The rest of the layer's operations.

// value: the own goals less the peer's; marked: the own team's statistics
// word 5 is set.
void    netRecordResult(int32_t value, int32_t marked);
// The layer's per-frame step at the start of a network match frame: the
// frame-rate measurement, the client's speed factor and its receive check.
void    netLayerFrame();
// The host's ball position (x along the pitch, y height, z across).
int32_t netGoalMouthTest(float x, float y, float z);
void    netRumbleStop();
void    netAiTargetFromPosition(int32_t actor);
void    netSetOwnPhaseMark(int32_t phase);
int32_t netFollowHostPhase(int32_t phase);
int32_t netPhaseStepReady();
int32_t netPhaseStepReady2();
int32_t netHostPhaseIsPause();
void    netPeerTimeCheck();
int32_t netHalfwayCheck();
void    netSendActorPose();
void    netSendPlayAck();

// ---------------------------------------------------------------------------
// The match's services in a network match (offline each answers as the
// match's own quiet entry does).

int32_t netBallPaused();                         // the stop flag of a running network match
void    netBallTrackSet(float x, float y, float z);   // a placed ball: the client's ball target
void    netLayerJobSend(uint8_t job);            // the layer's resent jobs (restart request)
int32_t netLayerJobDone(uint8_t job);
// The sync message's words the layer fills: the restart serial and
// acknowledgement, the request's time word and the measured frame rate.
void    netSyncWords(uint16_t echo[2], uint32_t *timeWord, float *measuredRate);
void    netRestartClear();                       // the request words of both stations
void    netLayerFrameEnd();                      // the phase step and the acknowledgement check
