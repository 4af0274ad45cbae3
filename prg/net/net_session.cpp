// The session record's operations, the frame callback list, the shared
// countdown and the set-up the host decides: the match defaults and the
// squad forms both stations draw alike.
#include <cstdlib>

#include "core/random.h"
#include "prg/data/fixture.h"
#include "prg/net/net_session_local.h"

namespace {

constexpr int32_t kStateLevels = 3;
constexpr int32_t kHandleLast = 0x7FFFFFFF;
constexpr uint8_t kDefaultHomeTeam = 53, kDefaultAwayTeam = 54;
constexpr uint16_t kDrawRange = 100;
constexpr uint16_t kStadiums = 28;
constexpr uint16_t kVenues = 16;
constexpr uint16_t kFormDraws = 11;
constexpr int32_t kSquadPlayers = 32;
constexpr int32_t kVenueAt = 21, kTwoLegAt = 28;

// A condition byte from a draw 0-99: 1 when the draw reaches the bar.
uint8_t drawAtLeast(uint16_t bar) { return netDrawBelow(kDrawRange) >= bar ? 1 : 0; }

// The venue settings A and B: 3 from 51, 2 from 11, else 1.
uint8_t venueSetting(uint16_t r) { return r >= 51 ? 3 : r >= 11 ? 2 : 1; }

}  // namespace

NetSession *netSession()
{
    NetSession *s = &netStation()->session;
    // The set-up pointer is bound on first use, so code that reaches the record through this
    // function can use it without a null test.
    if (!s->setup)
        s->setup = &matchSetup;
    return s;
}

uint8_t *netSessionPadTrailer() { return netSession()->padTrailer; }

uint16_t netDrawBelow(uint16_t n)
{
    return g_netSessionServices.randomBelow ? g_netSessionServices.randomBelow(n) : sysRandomBelow(n);
}

// Entering a state restarts everything nested in it: setting level 0 to 5 leaves 5, 0, 0, and
// setting level 1 to 2 after that leaves 5, 2, 0. A level outside 0-2 is ignored.
void netSessionSetState(int32_t level, uint8_t value)
{
    NetSession *s = netSession();
    if (level < 0 || level >= kStateLevels)
        return;
    s->state[level] = value;
    for (int32_t deeper = level + 1; deeper < kStateLevels; deeper++)
        s->state[deeper] = 0;
}

void netSessionSetReady() { netSession()->loadsReady = 1; }
void netSessionClearReady() { netSession()->loadsReady = 0; }

// The state levels, the menu record, the loads-ready mark and the callback list are left as they
// are.
void netSessionClearRun()
{
    NetSession *s = netSession();
    s->frameCounter = 0;
    s->idleCounter = 0;
    for (int32_t id = 0; id < NET_PEER_IDS; id++) {
        s->planStamp[id] = 0;
        s->pauseStamp[id] = 0;
    }
    s->flags &= ~NET_SF_SESSION_BITS;
    s->pauseBits = 0;
    s->peerSeen = 0;
}

uint32_t netMenuRemaining(uint32_t now)
{
    const NetMenuRecord &m = netSession()->menu;
    // The signed difference tells a passed deadline from one beyond the clock's wrap: deadline
    // 1000 at 1500 gives -500 and so 0, while deadline 10 hex at FFFFFFF0 gives 20 hex left. It
    // holds for distances below 2^31.
    if (m.page < 2 || m.page > 5 || int32_t(m.deadline - now) <= 0)
        return 0;
    return m.deadline - now;
}

void netSetHostSquadForm(int32_t value) { netSession()->hostSquadForm = value; }
int32_t netHostSquadForm() { return netSession()->hostSquadForm; }

// Adds a job at the newest end, where the next run starts, and returns its handle, or -1 when
// memory runs out.
int32_t netFrameCallbackAdd(int32_t (*fn)())
{
    NetSession *s = netSession();
    FrameCallback *node = static_cast<FrameCallback *>(std::calloc(1, sizeof(FrameCallback)));
    if (!node)
        return -1;
    // Handles stay positive, so they cannot be mistaken for the -1 of a failure; restarting at 1
    // here also keeps the increment below from overflowing.
    if (s->nextHandle <= 0 || s->nextHandle == kHandleLast)
        s->nextHandle = 1;
    node->state = 1;
    node->handle = s->nextHandle++;
    node->fn = fn;
    node->prev = s->callbacksNewest;
    if (node->prev)
        node->prev->next = node;
    s->callbacksNewest = node;
    return node->handle;
}

// Unlinks and frees the node whatever its state, so the pointer is dead afterwards and a caller
// walking the list must have read its neighbour first.
void netFrameCallbackRemove(FrameCallback *node)
{
    NetSession *s = netSession();
    if (!node)
        return;
    if (node->prev)
        node->prev->next = node->next;
    if (node->next)
        node->next->prev = node->prev;
    if (s->callbacksNewest == node)
        s->callbacksNewest = node->prev;
    std::free(node);
}

int32_t netFrameCallbackCancel(int32_t handle)
{
    for (FrameCallback *n = netSession()->callbacksNewest; n; n = n->prev)
        if (n->handle == handle) {
            // A started job is refused, since netFrameCallbacksRun still writes to its node after
            // the function returns. The state stays 2 while a job reports pending, so it cannot be
            // cancelled between frames either.
            if (n->state == 2)
                return 0;
            netFrameCallbackRemove(n);
            return 1;
        }
    return 0;
}

// Runs jobs from newest to oldest and stops at the first one still pending. With A, B and C added
// in that order, C runs first; if B returns 0, A is not called, and the next run starts at B
// again.
int32_t netFrameCallbacksRun()
{
    FrameCallback *n = netSession()->callbacksNewest;
    while (n) {
        // Read before the removal below frees the node.
        FrameCallback *older = n->prev;
        n->state = 2;
        if (!n->fn || n->fn() == 0)
            return NET_CALLBACKS_PENDING;
        n->state = 3;
        netFrameCallbackRemove(n);
        n = older;
    }
    return NET_CALLBACKS_EMPTY;
}

// Drops started jobs too, without the test netFrameCallbackCancel makes, so it must not be called
// from inside a job.
void netFrameCallbacksClear()
{
    while (netSession()->callbacksNewest)
        netFrameCallbackRemove(netSession()->callbacksNewest);
}

void netSetupDefaults()
{
    NetSession *s = netSession();
    MatchSetup *ms = s->setup;
    // The preparation hook comes first so that the values below overwrite what it sets; the
    // settings hook at the end comes last so that it can change these defaults.
    if (g_netSessionServices.defaultsPrepare)
        g_netSessionServices.defaultsPrepare();
    ms->teamId[0] = kDefaultHomeTeam;
    ms->teamId[1] = kDefaultAwayTeam;
    s->kitChoice[0] = 0;
    s->kitChoice[1] = 1;
    ms->stadium = uint8_t(1 + netDrawBelow(kStadiums));
    ms->venueOption = 1;
    ms->timeOfDay = drawAtLeast(51);
    ms->weather = drawAtLeast(86);
    ms->lookCondition = drawAtLeast(51);
    ms->injuriesOn = 1;
    ms->extraTimeOn = 0;
    ms->shootoutOn = 1;
    ms->goalRuleExtraTime = 0;
    ms->matchLength = 1;
    ms->subsSetting = 0;
    uint16_t r1 = netDrawBelow(kDrawRange);
    uint16_t r2 = netDrawBelow(kDrawRange);
    ms->supporterLevel[0] = venueSetting(r1);
    ms->supporterLevel[1] = venueSetting(r2);
    uint16_t r = netDrawBelow(kDrawRange);
    // Splits the draws almost evenly: 0-33 give 0, 34-66 give 1 and 67-99 give 2.
    ms->ballKind = r <= 33 ? 0 : r <= 66 ? 1 : 2;
    ms->trailSwitch = 0;
    ms->fastPlay = 0;
    // The venue byte (+21) and the two-leg flag (+28), by their offsets.
    uint8_t *bytes = reinterpret_cast<uint8_t *>(ms);
    bytes[kVenueAt] = uint8_t(netDrawBelow(kVenues));
    bytes[kTwoLegAt] = 0;
    if (g_netSessionServices.settingsApplyToMatch)
        g_netSessionServices.settingsApplyToMatch();
}

// Of the eleven draws 0-10, one gives form 4, two give 3, five give 2, two give 1 and one gives 0,
// so the middle form is the commonest.
uint8_t netSquadFormFromDraw(uint16_t draw)
{
    if (draw == 0)
        return 4;
    if (draw <= 2)
        return 3;
    if (draw <= 7)
        return 2;
    if (draw <= 9)
        return 1;
    return 0;
}

void netSquadForms(int32_t setting, uint8_t forms[2][32])
{
    for (int32_t side = 0; side < 2; side++)
        for (int32_t i = 0; i < kSquadPlayers; i++) {
            // A fixed setting gives all players the form one below it (3 gives 2) and takes no
            // draws. Setting 0 takes 64 when the generator is present, side 0 first, so both
            // stations must pass the same setting or their shared generators fall out of step.
            if (setting != 0) {
                forms[side][i] = uint8_t(setting - 1);
                continue;
            }
            // Without the shared generator the draw counts as 0, which gives form 4.
            uint16_t d = g_netSessionServices.sharedRandom2Below ? g_netSessionServices.sharedRandom2Below(kFormDraws) : 0;
            forms[side][i] = netSquadFormFromDraw(d);
        }
}
