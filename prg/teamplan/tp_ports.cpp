// Controller ports and sides when a side opens, and the competition flag.
#include "prg/data/option_data.h"
#include "prg/match/core/records.h"
#include "prg/match/people/pads.h"
#include "prg/match/services/svc_net.h"
#include "prg/teamplan/teamplan.h"
#include "prg/teamplan/tp_local.h"
#include "prg/teamplan/tp_pending.h"

// Decides which controller port edits a side, and carries each pad's chosen player between the
// user profiles and the work record. tpPadSidesFind fills match.portPlayer from the profiles and
// then corrects it against the line-up; tpPadSidesStore writes it back. Both walk mtPadSlots,
// where the slot index picks the profile and the slot's port picks the binding.
enum : int32_t {
    NO_PORT = 255,
    FEWEST_SELECTABLE = 2,
    PROFILE_PLAYER_BYTE = 50,   // the user profile's byte naming his player
    USER_PORT_KIND = 3,
};

static int32_t userPort() { return tpUserPortPending(); }

static bool slotPlaysFor(const PadSlot &s, int32_t side) { return s.port < MT_PAD_PORTS && s.team == side; }

int32_t tpPortSelect(int32_t side, uint32_t modeFlags)
{
    if (!tpValidSide(side))
        return NO_PORT;
    if (modeFlags & TP_FLAG_NETWORK) {
        // The host edits side 0 and the other peer side 1, each on its port 0; with no isHost hook
        // the local side is 0.
        int32_t local = mtNet.isHost && !mtNet.isHost() ? 1 : 0;
        return side == local ? 0 : NO_PORT;
    }
    if (tpKind(modeFlags) == USER_PORT_KIND)
        return userPort();
    uint8_t own = gameSettings.sideController[side], other = gameSettings.sideController[side ^ 1];
    // A port set for both sides cannot tell them apart, so the pad slots decide instead.
    if (own < MT_PAD_PORTS && own != other)
        return own;
    int32_t first = NO_PORT;
    for (const PadSlot &s : mtPadSlots) {
        if (!slotPlaysFor(s, side))
            continue;
        // The user's port wins wherever it stands in the slots; otherwise the first slot of this
        // side does.
        if (s.port == userPort())
            return s.port;
        if (first == NO_PORT)
            first = s.port;
    }
    return first;
}

int32_t tpSelectLimit(int32_t side)
{
    if (side != 0)
        return 0;
    int32_t n = 0;
    for (const PadSlot &s : mtPadSlots)
        n += slotPlaysFor(s, 0);
    return n < FEWEST_SELECTABLE ? FEWEST_SELECTABLE : n;
}

static bool boundToPort(const TeamPlanWork *w, uint8_t si)
{
    for (uint8_t p : w->match.portPlayer)
        if (p == si)
            return true;
    return false;
}

static int32_t lineupPosition(const TeamPlanWork *w, uint8_t si)
{
    for (int p = 0; p < TP_SQUAD; p++)
        if (w->match.body.lineup[p] == si)
            return p;
    return TP_SQUAD;
}

// A player bound at or beyond the last selectable position moves to the
// last selectable line-up member (from that position toward position 0)
// who is not bound to any port.
static void boundPlayersSelectable(TeamPlanWork *w)
{
    // The line-up and selectableCount must be filled in before this runs. With a count of 11, last
    // is 10: a player at position 14 is replaced by the member at 10, or at 9 if 10 is already
    // bound. A count of 0 leaves the bindings alone.
    int32_t last = int32_t(w->selectableCount) - 1;
    for (uint8_t &bound : w->match.portPlayer) {
        // A squad index missing from the line-up gets position 32, so he is replaced too.
        if (bound == TP_NONE || lineupPosition(w, bound) < last)
            continue;
        for (int32_t q = last; q >= 0; q--) {
            uint8_t si = w->match.body.lineup[q];
            if (!boundToPort(w, si)) {
                // Written in place, so later ports see this member as taken.
                bound = si;
                break;
            }
        }
    }
}

int32_t tpPadSidesFind(int32_t side, TeamPlanWork *w)
{
    if (!tpValidSide(side) || !w)
        return 0;
    for (uint8_t &p : w->match.portPlayer)
        p = TP_NONE;
    int32_t found = 0;
    for (int i = 0; i < MT_PAD_SLOTS; i++) {
        const PadSlot &s = mtPadSlots[i];
        if (!slotPlaysFor(s, side))
            continue;
        const uint8_t *profile = optUserProfile(i);
        w->match.portPlayer[s.port] = profile ? profile[PROFILE_PLAYER_BYTE] : uint8_t(TP_NONE);
        found = 1;
    }
    boundPlayersSelectable(w);
    return found;
}

void tpPadSidesStore(int32_t side, const TeamPlanWork *w)
{
    if (!tpValidSide(side) || !w)
        return;
    for (int i = 0; i < MT_PAD_SLOTS; i++) {
        const PadSlot &s = mtPadSlots[i];
        uint8_t *profile = optUserProfile(i);
        if (slotPlaysFor(s, side) && profile)
            profile[PROFILE_PLAYER_BYTE] = w->match.portPlayer[s.port];
    }
}

// Bit 7 of the career work record's competition flags in the match types
// of the competitions (1, 2 and 4), else 0.
void tpCompetitionFlagRead(TeamPlanWork *w)
{
    if (!w)
        return;
    uint32_t m = gameSettings.matchType;
    w->competitionFlag = (m == 1 || m == 2 || m == 4) ? uint8_t(tpCompetitionFlag7Pending() ? 1 : 0) : 0;
}
