// The network connection screens: panel 11, where the host waits for one
// join request and accepts or refuses it, panel 12, where a client searches
// the LAN, picks a host from the list or types its address and joins it, the
// address entry over the client's list, and the main menu's two network
// flows that run them.  Main thread only; the LAN search runs on the
// discovery thread and is read only through its busy flag and its copy.
#pragma once

#include <cstdint>

#include "plat/net_sock.h"
#include "prg/net/net_lan_state.h"

struct FePanelOps;
struct UiMenuWindow;
struct UiSprite;
struct UiSpriteAttach;
struct UiText;

enum : int32_t {
    NET_CLIENT_VISIBLE_ROWS = 10,
    NET_CLIENT_LIST_ROWS = 12,     // the ten shown and one waiting above and below
    NET_CLIENT_SLIDE_FRAMES = 4,   // frames of the list's one-row slide
    NET_ADDR_DIGIT_SLOTS = 12,
    NET_ADDR_SPRITES = 6,          // backing, the four octets, frame
    NET_ADDR_SEPARATORS = 3,
    NET_NAME_MAX = 64,             // own names: at most 63 characters
    NET_QUESTION_TEXT = 256,       // the host's accept question, formatted
    // The browse answer that opens the address entry.
    NET_BROWSE_ADDRESS = 128,
    // Client run steps.
    NET_CLIENT_BROWSE = 0,
    NET_CLIENT_QUESTION = 1,
    NET_CLIENT_START = 2,
    NET_CLIENT_WAIT = 3,
    NET_CLIENT_ADDRESS = 40,
    NET_CLIENT_JOINED = 50,
    NET_CLIENT_DONE = 51,
    NET_CLIENT_ERROR = 100,
    // Host run steps.
    NET_HOST_START = 0,
    NET_HOST_WAIT = 1,
    NET_HOST_QUESTION = 2,
    NET_HOST_ACCEPTED = 50,
    NET_HOST_ERROR = 100,
    // The host's error code when the transport cannot start.
    NET_HOST_ERROR_START = 7,
};

// The join wait counts frames, not seconds: 7199 frames are two minutes at
// 60 Hz (and 144 s at 50 Hz).
constexpr int32_t kNetJoinWaitFrames = 7199;

struct NetClientScreen {
    HostListEntry hosts[NET_HOST_LIST_MAX];
    int32_t hostCount;
    int32_t cursor;
    int32_t topRow;
    int32_t scrollDirection;    // -1, 0, +1 while the one-row slide runs
    int32_t listDimmed;
    int32_t joinResult;
    int32_t cancelRequested;
    int32_t waitFrames;
    int32_t waitShown;
    int32_t listCopied;
    char targetAddress[1024];
    char joinName[1024];
    uint8_t key[16];
    int32_t scrollFrames;       // frames left of the slide
    UiMenuWindow *searchWin;
    UiMenuWindow *waitWin;
    UiMenuWindow *errorWin;
};

struct NetHostScreen {
    uint8_t request[NET_JOIN_PAYLOAD_BYTES];
    PlatSockAddr requesterAddress;
    char ownName[NET_NAME_MAX];
    char questionText[NET_QUESTION_TEXT];
    int32_t answerRow;
    int32_t requestShown;
    struct {
        int32_t active, code;
    } error;
    uint8_t key[16];            // lives as long as the transport uses it
    UiMenuWindow *waitWin;
    UiMenuWindow *questionWin;
    UiMenuWindow *errorWin;
};

struct NetAddrEntry {
    uint32_t address;           // network byte order: the first octet in the lowest byte
    int32_t octet;              // 0-3, 0 the first shown
    int32_t slideFrames;        // 0-6
    int32_t stepCount;          // value steps since the last fresh press
    int32_t done;               // the slide has finished
    int32_t result;             // 1 open or cancelled, 2 confirmed
    int32_t step;
    float alpha;                // of the sprites and the digits
    float offsetY;              // of the sprites, -120 at the start
    char slots[NET_ADDR_DIGIT_SLOTS + 1];
    UiSprite *sprites[NET_ADDR_SPRITES];
    UiSpriteAttach *digits[NET_ADDR_DIGIT_SLOTS];
    UiSpriteAttach *separators[NET_ADDR_SEPARATORS];
};

extern NetClientScreen g_netClient;
extern NetHostScreen g_netHost;
extern NetAddrEntry g_netAddrEntry;
extern const FePanelOps g_feNetHostPanelOps;
extern const FePanelOps g_feNetClientPanelOps;

// The sequencers of panels 11 and 12: 0 while running, then the panel's
// result, 1 (back) or 2 (a client accepted / the host joined).
int32_t netHostScreen();
int32_t netClientScreen();
// Text row r (0-11) of the client's host list; null outside or while the
// screen is closed.
UiText *netClientListRow(int32_t r);
// 1 while the host list shows its scroll bar.
int32_t netClientListScrollBarShown();

// Host: starts the transport as host (1, else 0 with the error {1, 7}), and
// answers the parked join request.
int32_t netHostStart();
int32_t netHostAcceptJoin();
int32_t netHostRefuseJoin();
// The error record back to {0, 0}, as panel 10 opens.
void netHostErrorReset();

// Client browsing, one frame: 0, 1 back, 2 join the row, 128 the address entry.
int32_t netClientBrowse();
void netClientListDim(int32_t on);
// The error window's message for a join result (0: none, back to the list).
uint32_t netJoinErrorMessage(int32_t joinResult);

// The address entry's layout (a member of the front end's language pack).
uint32_t netAddrEntryLayout();
// One frame of the address entry: 0 while open, 1 cancelled, 2 confirmed.
int32_t netAddrEntryRun();
uint32_t netAddrEntryValue();
// The entry closed and its record cleared.
void netAddrEntryReset();
// The twelve digit slots of an address as "%3d.%3d.%3d.%3d" prints it
// without the dots (leading blanks), ended.
void netAddrDigits(uint32_t address, char out[NET_ADDR_DIGIT_SLOTS + 1]);
// The dotted text of an address, first octet from the lowest byte.
void netAddrDotted(uint32_t address, char *out, int32_t size);

// The transport's cipher key: the first 8 bytes of the fixed entry of the
// network message bank (the same in every language), the rest zero; all
// zero when the entry is missing.  Both roads read it here.
void netCipherKey(uint8_t key[16]);
// The settings file's player name, or `fallback`, at most 63 characters.
void netOwnName(char *dst, const char *fallback);
// `format` with its first "%s" replaced by `name` and no other conversion,
// cut on a whole UTF-8 character to fit `size` bytes.
void netFormatName(char *dst, int32_t size, const char *format, const char *name);

// The main menu's network flows (screens 12 and 13), one step a frame.
int32_t feMenuNetworkFlowA();
int32_t feMenuNetworkFlowB();

// Every record and step back to its start (tests).
void netScreensReset();
