// The network session record of a station: the state levels, the counters,
// the session flags, the per-peer stamps and statuses the session messages
// keep, both sides' pre-match menu values and the shared match values the
// host decides.  One lives in each NetStation, so two stations in one
// process keep their own.
#pragma once

#include <cstdint>

struct MatchSetup;
struct FrameCallback;

// Session flag bits.
enum : uint32_t {
    NET_SF_SETUP_CHOSEN = 1u << 1,
    NET_SF_SETUP = 1u << 2,
    NET_SF_CAMERA_KIND = 1u << 3,
    NET_SF_PAD_CONFIG = 1u << 4,
    NET_SF_PLAN_DATA = 1u << 5,
    NET_SF_SETUP_APPLIED = 1u << 6,
    NET_SF_READY_HOLD = 1u << 7,
    NET_SF_PAUSED = 1u << 8,
    NET_SF_RESTART_PAUSE = 1u << 9,
    NET_SF_END_LOST = 1u << 10,
    NET_SF_END_LEAVE = 1u << 11,
    NET_SF_SESSION_BITS = 0xFFFu,   // bits 0-11, cleared at a teardown
};

constexpr int32_t NET_PEER_IDS = 3;   // indexed by peer id 1 (host) and 2 (client)

// One side's pre-match menu values, as the menu-state message carries them:
// the team-select grid's cursor, decided flag, category and ready word, the
// kit ready flag, the team-select chosen flag, its team and kit.
struct NetSideMenu {
    uint32_t gridCursor;
    uint32_t decided;
    uint16_t category;
    uint16_t ready;
    uint32_t kitReady;
    uint32_t teamChosen;
    uint8_t  teamId;
    uint8_t  kit;
};

// The pre-match menu record, held while the menu runs.
struct NetMenuRecord {
    uint8_t  page;            // the page last reported by a page function
    uint8_t  peerPage;        // from the peer's menu-state message
    int32_t  callbackHandle;  // -1 none
    uint32_t start;
    uint32_t deadline;        // milliseconds on the station's clock
    uint32_t ownRemaining;
    uint32_t peerRemaining;
    uint8_t  setupSent, cameraSent, padConfigSent;
};

struct NetSession {
    uint8_t  state[3];
    uint16_t frameCounter;
    uint16_t idleCounter;
    uint32_t flags;
    uint8_t  modeFlags;
    uint8_t  matchKind;
    uint8_t  entered;
    uint8_t  loadsReady;
    uint8_t  pauseBits;       // bit 0 id 1, bit 1 id 2
    uint8_t  peerSeen;
    uint8_t  planStatus[NET_PEER_IDS];
    uint32_t planStamp[NET_PEER_IDS];
    uint32_t pauseStamp[NET_PEER_IDS];
    uint8_t  pauseCount[NET_PEER_IDS];
    uint8_t  extraCount[NET_PEER_IDS][2];
    int32_t  hostSquadForm;

    // The shared match values: kit choices, kit contrast, the host's frame
    // rate, the match period and the shared seed.
    uint8_t  kitChoice[2];
    uint8_t  kitContrast;
    uint8_t  hostFrameRate;
    uint8_t  frameRate;       // the station's own (60 or 50)
    uint8_t  matchPeriod;
    uint16_t sharedSeed;
    uint8_t  ownCameraKind;
    uint8_t  peerCameraKind;

    // The 8 bytes a client's pad message carries behind its report; the
    // first word is sent once and cleared by the pad layer.
    uint8_t       padTrailer[8];

    NetSideMenu   side[2];
    NetMenuRecord menu;
    int32_t       menuTaken;
    uint8_t       selection[8];

    // The station's fixture: the game's own record unless a test gives one.
    MatchSetup *setup;

    FrameCallback *callbacksNewest;
    int32_t        nextHandle;
};
