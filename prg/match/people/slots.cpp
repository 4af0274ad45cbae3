// Controller slots: which actor each of the eight controllers drives, the
// pad/computer marks of the players, and the ball requests of controller-
// driven team-mates.
#include "prg/match/core/actors.h"
#include "prg/match/core/actors_ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/people/pads.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/core/training_flags.h"
#include "prg/motion/actor.h"

// Free until the set-up fills them (a zeroed slot would be port 0, team 0).
static constexpr PadSlot kFreeSlot = {MT_PAD_FREE, 255, MT_PAD_NO_SLOT, 0, 0, MT_NO_ACTOR, MT_PAD_NO_REQUEST,
                                      0, 0, MT_NO_ACTOR, 0};
// The free port keeps an empty entry from matching in mtPadAssignAll, which compares it with the
// ports of used slots.
static constexpr PadSlotSaved kNoSaved = {MT_PAD_FREE, 255, MT_NO_ACTOR, 0};

// Value-initialised first, then the members for which 0 would name a real slot or actor get their
// none marks. Being constexpr, it can fill the global at start-up and serve mtPadSlotsReset with
// the same values.
static constexpr PadShared sharedReset()
{
    PadShared s = {};
    s.firstSharedSlot[0] = s.firstSharedSlot[1] = MT_PAD_NO_SLOT;
    s.setPieceTakerSlot = MT_PAD_NO_SLOT;
    for (int i = 0; i < MT_PAD_SLOTS; i++) {
        s.setPieceActors[i] = MT_NO_ACTOR;
        s.saved[i] = kNoSaved;
    }
    return s;
}

// port says what drives the slot and actor whom it drives. A switchStyle of 0 ties the slot to one
// line-up place; any other value lets it move between the team's players, and much of the code
// below branches on that difference.
PadSlot   mtPadSlots[MT_PAD_SLOTS] = {kFreeSlot, kFreeSlot, kFreeSlot, kFreeSlot,
                                      kFreeSlot, kFreeSlot, kFreeSlot, kFreeSlot};
PadShared mtPadShared = sharedReset();

static bool used(const PadSlot &s) { return s.port != MT_PAD_FREE; }
// The ids of the two sides' players; actor 0, the referee, is not one of them.
static bool validActor(uint8_t id) { return id >= 1 && id <= 22; }

// A team owns a block of eleven ids, 1 to 11 or 12 to 22, and the blocks change places when
// endsSwapped is set: team 0 then starts at 12 and team 1 at 1. An id worked out before a swap is
// therefore stale after it.
uint8_t mtTeamFirstId(int32_t team)
{
    bool high = (team == 1) != (gameSettings.endsSwapped != 0);
    return high ? 12 : 1;
}

uint8_t mtPadSlotDriving(uint8_t actor)
{
    // Without this test a used slot that drives nobody would count as a match.
    if (actor == MT_NO_ACTOR)
        return MT_PAD_NO_SLOT;
    for (uint8_t i = 0; i < MT_PAD_SLOTS; i++)
        if (used(mtPadSlots[i]) && mtPadSlots[i].actor == actor)
            return i;
    return MT_PAD_NO_SLOT;
}

// ---------------------------------------------------------------------------
// Set-up.

void mtPadSlotsReset()
{
    for (PadSlot &s : mtPadSlots)
        s = kFreeSlot;
    mtPadShared = sharedReset();
    mtPadInputClear();
    mtPadSticks = PadSticks{};
}

// Finds the actor who now fills a fixed pad slot's line-up place by comparing squadSlot through
// the team's block, and returns 1 when there is one. A switching or non-pad slot is left
// untouched, while a failed search empties actor but keeps idBase.
int32_t mtPadSlotRefresh(int32_t slot)
{
    if (slot < 0 || slot >= MT_PAD_SLOTS)
        return 0;
    PadSlot &s = mtPadSlots[slot];
    if (s.switchStyle != 0 || s.port >= MT_PAD_PORTS)
        return 0;
    uint8_t first = mtTeamFirstId(s.team);
    for (int k = 0; k < 11; k++) {
        const PlayerObject *p = &motPlayers[first + k];
        if (mtActorShown(p) && p->actState != ACT_ST_OFF_PITCH && p->squadSlot == s.lineupSlot) {
            s.actor = p->id;
            s.idBase = first;
            return 1;
        }
    }
    s.actor = MT_NO_ACTOR;
    return 0;
}

void mtPadSlotsRefreshAll()
{
    for (int i = 0; i < MT_PAD_SLOTS; i++)
        mtPadSlotRefresh(i);
}

// Joins each team's switching slots in a ring through nextShared: slots 1, 4 and 6 of one team
// link 1 to 4, 4 to 6 and 6 to 1. Used fixed slots get MT_PAD_NO_SLOT.
void mtPadLinksBuild()
{
    for (int i = 0; i < MT_PAD_SLOTS; i++) {
        PadSlot &s = mtPadSlots[i];
        if (!used(s))
            continue;
        s.nextShared = MT_PAD_NO_SLOT;
        if (s.switchStyle == 0)
            continue;
        // k runs up to the full slot count so that the search ends on the slot itself; a lone
        // switching slot links to itself.
        for (int k = 1; k <= MT_PAD_SLOTS; k++) {
            int j = (i + k) % MT_PAD_SLOTS;
            const PadSlot &o = mtPadSlots[j];
            if (used(o) && o.team == s.team && o.switchStyle != 0) {
                s.nextShared = static_cast<uint8_t>(j);
                break;
            }
        }
    }
}

// Lowest switching slot of each team, which mtPadSlotOf falls back on for a player nobody drives.
void mtPadFirstSharedFind()
{
    for (int team = 0; team < 2; team++) {
        mtPadShared.firstSharedSlot[team] = MT_PAD_NO_SLOT;
        for (uint8_t i = 0; i < MT_PAD_SLOTS; i++) {
            const PadSlot &s = mtPadSlots[i];
            if (used(s) && s.team == team && s.switchStyle != 0) {
                mtPadShared.firstSharedSlot[team] = i;
                break;
            }
        }
    }
}

// Brings the slots in line with their port, team and style. The links and first slots are built
// last, because they read the switchStyle that the loop may still change.
void mtPadSlotsSetup()
{
    for (int i = 0; i < MT_PAD_SLOTS; i++) {
        PadSlot &s = mtPadSlots[i];
        if (!used(s)) {
            s.actor = MT_NO_ACTOR;
            s.idBase = MT_NO_ACTOR;
            s.switchRequest = 0;
            s.switchHold = 0;
            s.switchDelay = 0;
            continue;
        }
        // Style 9 is nonzero, so a computer slot counts as a switching one from here on, whatever
        // style it came with.
        if (s.port == MT_PAD_CPU_PORT)
            s.switchStyle = 9;
        s.idBase = mtTeamFirstId(s.team);
        if (s.switchStyle == 0)
            mtPadSlotRefresh(i);
    }
    mtPadLinksBuild();
    mtPadFirstSharedFind();
}

// mtPadAssignAll looks these entries up by port and team, not by position, so a controller can get
// its player back even from another slot index.
void mtPadSlotsSave()
{
    for (int i = 0; i < MT_PAD_SLOTS; i++) {
        const PadSlot &s = mtPadSlots[i];
        mtPadShared.saved[i] = {s.port, s.team, s.actor, s.switchStyle};
    }
}

// ---------------------------------------------------------------------------
// Assignment.

void mtControlKindRefresh()
{
    bool hasPad[2] = {false, false}, hasFixed[2] = {false, false};
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        motPlayers[id].cpuCapable = 1;
    for (const PadSlot &s : mtPadSlots) {
        // The two flag arrays hold teams 0 and 1, so a slot with any other team number is skipped.
        if (!used(s) || s.team > 1)
            continue;
        if (s.port < MT_PAD_PORTS) {
            if (validActor(s.actor))
                motPlayers[s.actor].cpuCapable = 0;
            // Set even when the pad drives nobody at the moment.
            hasPad[s.team] = true;
            if (s.switchStyle == 0)
                hasFixed[s.team] = true;
        } else if (s.port == MT_PAD_CPU_PORT && validActor(s.actor)) {
            motPlayers[s.actor].cpuCapable = 2;
        }
    }
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        int team = p->team & 1;
        // An undriven player becomes 2 if his team has a fixed pad slot and 0 if its pads all
        // switch; on a team without a pad he stays 1.
        if (p->cpuCapable == 1 && hasPad[team])
            p->cpuCapable = hasFixed[team] ? 2 : 0;
    }
}

// Moves one switching slot of the actor's team onto him, and the player it drove before is simply
// let go. Nothing happens if he is driven already or no slot qualifies. Fixed slots are passed
// over.
void mtPadSlotTake(uint8_t actor, int32_t anyPort)
{
    if (!validActor(actor) || mtPadSlotDriving(actor) != MT_PAD_NO_SLOT)
        return;
    uint8_t team = motPlayers[actor].team;
    uint8_t maxPort = anyPort ? MT_PAD_CPU_PORT : MT_PAD_PORTS - 1;
    // Runs from the last slot down, so the highest suitable slot moves and the lower ones keep
    // their players.
    for (int i = MT_PAD_SLOTS - 1; i >= 0; i--) {
        PadSlot &s = mtPadSlots[i];
        if (used(s) && s.team == team && s.switchStyle != 0 && s.port <= maxPort) {
            s.actor = actor;
            return;
        }
    }
}

// A slot in need is about to get another actor, so the one it still names does not count as kept.
static bool keptByOther(uint8_t actor, const bool need[MT_PAD_SLOTS])
{
    for (int i = 0; i < MT_PAD_SLOTS; i++)
        if (used(mtPadSlots[i]) && !need[i] && mtPadSlots[i].actor == actor)
            return true;
    return false;
}

// Gives the team's needing slots, in slot order, its shown outfield players
// that no slot keeps, nearest the ball's next predicted point first.
static void assignTeam(int team, bool need[MT_PAD_SLOTS])
{
    float bx, by, bz;
    mtBallPredPoint(0, &bx, &by, &bz);
    // Room for all eleven: a side whose keeper's place is empty has eleven
    // players outside formation place 0.
    uint8_t ids[11];
    float d2[11];
    int n = 0;
    uint8_t first = mtTeamFirstId(team);
    for (int k = 0; k < 11; k++) {
        const PlayerObject *p = &motPlayers[first + k];
        if (p->outfield == 0 || !mtActorShown(p) || keptByOther(p->id, need))
            continue;
        float d = mtDistSqF(p->posX, p->posZ, bx, bz);
        int at = n++;
        // Insertion from the back on squared distance; the strict comparison leaves players at
        // equal distance in id order.
        while (at > 0 && d2[at - 1] > d) {
            ids[at] = ids[at - 1];
            d2[at] = d2[at - 1];
            at--;
        }
        ids[at] = p->id;
        d2[at] = d;
    }
    // There are eight slots at most to serve, so the eight nearest are enough.
    if (n > 8)
        n = 8;
    int next = 0;
    for (int i = 0; i < MT_PAD_SLOTS; i++) {
        PadSlot &s = mtPadSlots[i];
        if (!need[i] || s.team != team)
            continue;
        // When the players run out, the remaining slots of the team are left with no actor.
        s.actor = next < n ? ids[next++] : uint8_t(MT_NO_ACTOR);
        need[i] = false;
    }
}

// Works in passes over need, which marks the switching slots that want a new player: clashes with
// fixed slots, saved players, remaining duplicates, then the nearest to the ball. The take for the
// phase follows, since it moves slots already filled, and mtControlKindRefresh comes last, since
// it reads the final actors.
void mtPadAssignAll()
{
    mtPadSlotsSetup();
    bool need[MT_PAD_SLOTS] = {};

    for (int i = 0; i < MT_PAD_SLOTS; i++) {
        const PadSlot &s = mtPadSlots[i];
        if (!used(s) || s.switchStyle == 0)
            continue;
        for (const PadSlot &f : mtPadSlots)
            if (used(f) && f.switchStyle == 0 && f.actor != MT_NO_ACTOR && f.actor == s.actor)
                need[i] = true;
    }
    for (int i = 0; i < MT_PAD_SLOTS; i++) {
        PadSlot &s = mtPadSlots[i];
        if (!used(s) || need[i] || s.switchStyle == 0)
            continue;
        // Computer slots do not get a saved player back; they are filled by distance to the ball.
        if (s.port == MT_PAD_CPU_PORT) {
            need[i] = true;
            continue;
        }
        // In need until a saved entry with the same port and team and a valid actor turns up; the
        // first such entry wins.
        need[i] = true;
        for (const PadSlotSaved &e : mtPadShared.saved) {
            if (e.port == s.port && e.team == s.team && validActor(e.actor)) {
                s.actor = e.actor;
                need[i] = false;
                break;
            }
        }
    }
    // A saved actor that another slot already drives is given out anew, so
    // no two slots ever drive one actor. A fixed slot keeps its actor and the
    // switching slot gives way; between two alike the later one does.
    for (int i = 0; i < MT_PAD_SLOTS; i++) {
        const PadSlot &s = mtPadSlots[i];
        if (!used(s) || need[i] || s.actor == MT_NO_ACTOR)
            continue;
        // If slots 1 and 4 both hold actor 9, slot 4 is marked; if 4 is fixed and 1 switches, 1 is
        // marked instead. Slots already marked are ignored, as their actors are about to change.
        for (int j = 0; j < i; j++) {
            const PadSlot &e = mtPadSlots[j];
            if (!used(e) || need[j] || e.actor != s.actor)
                continue;
            if (s.switchStyle == 0 && e.switchStyle != 0)
                need[j] = true;
            else
                need[i] = true;
            break;
        }
    }
    for (int team = 0; team < 2; team++)
        assignTeam(team, need);

    switch (mtPhaseGet(MT_LEVEL_PHASE)) {
    case MT_PHASE_KICKOFF:
        mtPadSlotTake(matchState.kickerId, 0);
        if (validActor(matchState.kickerId) && mtPadTeamSlotCount(motPlayers[matchState.kickerId].team, 1) >= 2)
            mtPadSlotTake(matchState.secondActorId, 1);
        break;
    case MT_PHASE_IN_PLAY:
        mtPadSlotTake(matchState.ballOwnerId, 0);
        break;
    case MT_PHASE_FREE_KICK:
    case MT_PHASE_THROW_IN:
    case MT_PHASE_CORNER:
    case MT_PHASE_GOAL_KICK:
        mtPadSlotTake(matchState.kickerId, 0);
        break;
    case MT_PHASE_SHOOTOUT:
    case MT_PHASE_PENALTY:
        mtPadSlotTake(matchState.kickerId, 0);
        mtPadSlotTake(matchState.secondActorId, 0);
        break;
    default:
        break;
    }
    mtControlKindRefresh();
}

// ---------------------------------------------------------------------------
// Set pieces.

static bool setPiecePhase()
{
    // Kick-off and shoot-out are not among these, so saving and restoring do nothing in them.
    switch (mtPhaseGet(MT_LEVEL_PHASE)) {
    case MT_PHASE_FREE_KICK:
    case MT_PHASE_THROW_IN:
    case MT_PHASE_CORNER:
    case MT_PHASE_GOAL_KICK:
    case MT_PHASE_PENALTY:
        return true;
    default:
        return false;
    }
}

// Remembers the actor of every slot and which slot was on the taker, or MT_PAD_NO_SLOT if none
// was; mtPadSetPieceRestore relies on both.
void mtPadSetPieceSave()
{
    if (!setPiecePhase())
        return;
    for (int i = 0; i < MT_PAD_SLOTS; i++)
        mtPadShared.setPieceActors[i] = mtPadSlots[i].actor;
    mtPadShared.setPieceTakerSlot = mtPadSlotDriving(matchState.kickerId);
}

void mtPadSetPieceRestore()
{
    if (!setPiecePhase())
        return;
    uint8_t takerSlot = mtPadShared.setPieceTakerSlot;
    // Has to be read before the loop below puts the saved actors back.
    uint8_t now = mtPadSlotDriving(matchState.kickerId);
    for (int i = 0; i < MT_PAD_SLOTS; i++)
        mtPadSlots[i].actor = mtPadShared.setPieceActors[i];
    // No slot was on the taker: he is given out again.
    if (takerSlot >= MT_PAD_SLOTS) {
        mtPadSlotTake(matchState.kickerId, 0);
        return;
    }
    // The slot now on the taker takes over the actor the taker's slot had.
    if (now < MT_PAD_SLOTS && now != takerSlot)
        mtPadSlots[now].actor = mtPadShared.setPieceActors[takerSlot];
    const PadSlot &t = mtPadSlots[takerSlot];
    if (!used(t) || t.switchStyle == 0)
        mtPadSlotTake(matchState.kickerId, 0);
}

// ---------------------------------------------------------------------------
// Ball requests.

static bool requestSlot(const PadSlot &s) { return s.switchStyle == 0 && s.port < MT_PAD_PORTS; }

// Counts the ball requests of a player on a fixed pad slot; mtPadAssign turns the count into a
// level. Each counted call takes one off the timer.
void mtPadAutoSwitch(PlayerObject *player)
{
    uint8_t id = player->id;
    bool counted = false;
    for (const PadSlot &s : mtPadSlots) {
        if (!requestSlot(s) || s.actor != id)
            continue;
        // counted keeps a second slot on the same player from stepping the timer twice in one
        // call.
        if (counted || id == matchState.ballOwnerId || id == matchState.ballHolderId ||
            matchState.sideDefending[player->team & 1] != 0 || mtFlow.playerInjured(player))
            continue;
        counted = true;
        // While the count is 0 the timer is refilled on each call, so the window effectively opens
        // with the first press. Later presses do not lengthen it. When it runs out the count is
        // dropped, and a press in that very call is not counted.
        if (player->ballRequestCount == 0)
            player->ballRequestTimer = 160;
        player->ballRequestTimer -= 1;
        if (player->ballRequestTimer == 0) {
            player->ballRequestCount = 0;
            player->ballRequestTimer = 0;
        } else if ((player->inputPressed & MT_PAD_BALL_REQUEST) && !(matchPadInput[s.port].held & MT_PAD_DIR_ONLY)) {
            player->ballRequestCount += 1;
        }
    }
    // Whoever counts for no slot (not its actor, or its actor while his team
    // lacks the ball, he has it or he is injured) starts afresh: a stale count
    // must not come back when his team wins the ball again.
    if (!counted) {
        player->ballRequestCount = 0;
        player->ballRequestTimer = 0;
    }
}

// 1 to 5 presses give level 1, 6 to 10 level 2, and 11 or more level 3.
static uint8_t requestLevel(uint32_t count)
{
    if (count == 0)
        return 0;
    if (count <= 5)
        return 1;
    if (count <= 10)
        return 2;
    return 3;
}

// Ids outside 1 to 11 give false, so a request already cleared to 0 is left as it is.
static bool sideZeroWithoutLevel(int32_t id) { return id >= 1 && id <= 11 && motPlayers[id].ballRequestLevel == 0; }

// Levels are gathered in a zeroed array and then written to all players, so one who has lost his
// slot falls back to 0.
void mtPadAssign()
{
    uint8_t level[MOT_ACTOR_COUNT] = {};
    bool any = false;
    for (const PadSlot &s : mtPadSlots) {
        if (!requestSlot(s))
            continue;
        any = true;
        if (validActor(s.actor))
            level[s.actor] = requestLevel(motPlayers[s.actor].ballRequestCount);
    }
    // With no fixed pad slot all levels become 0, so the loop at the end drops any request it
    // finds that names an id from 1 to 11.
    if (!any) {
        for (PlayerObject &p : motPlayers) {
            p.ballRequestCount = 0;
            p.ballRequestTimer = 0;
            p.ballRequestLevel = 0;
        }
    } else {
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            motPlayers[id].ballRequestLevel = level[id];
    }
    // Requests toward a side-0 player without a request level are dropped.
    // The levels stand still here and a dropped request names nobody (0), so
    // one look at each player's two requests does it.
    for (int j = 1; j <= MOT_SIDE0_LAST; j++) {
        PlayerAiBlock &ai = motPlayers[j].ai;
        if (sideZeroWithoutLevel(ai.callAnsweredId))
            ai.callAnsweredLevel = ai.callAnsweredId = ai.callCooldown = 0;
        if (sideZeroWithoutLevel(ai.callRefusedId))
            ai.callRefusedLevel = ai.callRefusedId = ai.callRetry = 0;
    }
}

// ---------------------------------------------------------------------------
// Queries.

uint8_t mtPadSlotOf(const PlayerObject *player)
{
    // A driven player yields his own slot if it switches and MT_PAD_NO_SLOT if it is fixed. One
    // nobody drives yields his team's first switching slot, which may be MT_PAD_NO_SLOT too.
    uint8_t s = mtPadSlotDriving(player->id);
    if (s != MT_PAD_NO_SLOT)
        return mtPadSlots[s].switchStyle ? s : uint8_t(MT_PAD_NO_SLOT);
    return mtPadShared.firstSharedSlot[player->team & 1];
}

// True for computer slots as well; mtPadPortDrives is the narrower test that leaves them out.
int32_t mtPlayerHasPad(const PlayerObject *player) { return mtPadSlotDriving(player->id) != MT_PAD_NO_SLOT; }

int32_t mtPlayerIsHumanOrNearest(const PlayerObject *player)
{
    // padFocusId is indexed by side, whereas firstSharedSlot goes by team.
    return matchState.padFocusId[player->side ? 1 : 0][0] == player->id || mtPlayerHasPad(player);
}

uint8_t mtPadPortSlotIndex(const PlayerObject *player)
{
    uint8_t s = mtPadSlotDriving(player->id);
    return s != MT_PAD_NO_SLOT && mtPadSlots[s].port < MT_PAD_PORTS ? s : uint8_t(MT_PAD_NO_SLOT);
}

int32_t mtPadPortDrives(const PlayerObject *player) { return mtPadPortSlotIndex(player) != MT_PAD_NO_SLOT; }

int32_t mtPadSlotIsStyle1(const PlayerObject *player)
{
    uint8_t s = mtPadSlotDriving(player->id);
    return s != MT_PAD_NO_SLOT && mtPadSlots[s].switchStyle == 1;
}

int32_t mtPadSlotFixed(const PlayerObject *player)
{
    uint8_t s = mtPadSlotDriving(player->id);
    return s != MT_PAD_NO_SLOT && mtPadSlots[s].switchStyle == 0;
}

// Fixed and switching slots both count; anyPort raises the highest accepted port by one.
int32_t mtPadTeamSlotCount(int32_t team, int32_t anyPort)
{
    int32_t n = 0;
    int32_t maxPort = MT_PAD_PORTS - 1 + (anyPort ? 1 : 0);
    for (const PadSlot &s : mtPadSlots)
        if (used(s) && s.team == team && s.port <= maxPort)
            n++;
    return n;
}

// Takes the player away but leaves port, team and style, so the slot stays in use and can be given
// another player.
void mtPadSlotClear(int32_t slot)
{
    if (slot < 0 || slot >= MT_PAD_SLOTS)
        return;
    mtPadSlots[slot].actor = MT_NO_ACTOR;
    mtPadSlots[slot].idBase = MT_NO_ACTOR;
}

// Puts the slot found by mtPadSlotOf on this player, so an undriven one pulls over his team's
// first switching slot. For a player on a fixed slot nothing changes.
void mtPadPassRequest(const PlayerObject *player)
{
    uint8_t s = mtPadSlotOf(player);
    if (s >= MT_PAD_SLOTS)
        return;
    mtPadSlots[s].actor = player->id;
    mtPadSlots[s].switchHold = 20;
    // A quarter of a second in frames: a rate of 60 gives 15.
    mtPadSlots[s].switchDelay = static_cast<uint8_t>(gameSettings.frameRate / 4);
}

// Goes by the first slot on this port that has a valid actor, and gives 0 when there is none.
uint8_t mtPadRequestLevelOf(int32_t port)
{
    for (const PadSlot &s : mtPadSlots)
        if (s.port == port && validActor(s.actor))
            return motPlayers[s.actor].ballRequestLevel;
    return 0;
}

// ---------------------------------------------------------------------------
// Training values.

int32_t mtTrainingValueOr0(int32_t value) { return mtTrainingKindIs1() ? value : 0; }

// A null out, or a training kind other than 1, leaves the caller's value alone.
void mtTrainingValueSet(int32_t *out, int32_t value)
{
    if (out && mtTrainingKindIs1())
        *out = value;
}

// Tied to kind 0, where the two value functions above go by kind 1; in other kinds the stored word
// stays as it is.
void mtTrainingWordSet(uint32_t value)
{
    if (mtTrainingKindIs0())
        matchState.trainingWord = value;
}

// Reads 0 outside kind 0 even if an earlier word is still stored.
uint32_t mtTrainingWordGet() { return mtTrainingKindIs0() ? matchState.trainingWord : 0; }
