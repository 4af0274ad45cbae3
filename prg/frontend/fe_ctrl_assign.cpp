// The controller assignment: side codes into pad slots, the side managers
// and the human-sides byte; the rows' profiles and the screen's flags.
#include <cstdlib>
#include <cstring>

#include "prg/data/option_data.h"
#include "prg/frontend/fe_controllers.h"
#include "prg/frontend/fe_hooks.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_services.h"
#include "prg/match/core/records.h"
#include "prg/match/people/pads.h"
#include "shell/shell_modes.h"

// Turns the side code chosen for each controller row into what the match reads: pad slots, side
// managers, first and next switching slots, and the human-sides byte. feApplyControllerChoices()
// gathers the codes from the shared rows and hands them to feAssignControllers(), which rebuilds
// everything from scratch in a fixed order, as later steps read what earlier ones wrote. Levels,
// switches, positions and profile choices pass between the rows and the user profiles in both
// directions. A negative code means home, a positive one away, and zero no side. The remaining
// functions answer questions about sides or set the flags that the set-up screen uses.
FeControllerSetup g_feControllers;

namespace {

enum : int32_t {
    ROWS = FE_CONTROLLER_ROWS,
    NO_SLOT = 255,
    NO_PORT = 255,
    PORT_NONE = MT_PAD_CPU_PORT,   // a slot on a side without a controller port
    CONTROL_NO_PORT = 9,           // the control byte of such a slot
    POSITION_TOP = 10,             // line-up positions 10 down to 0
    FLOW_SIDES = 104,              // the competition flow's word of the sides
    TRAINING_VARIANT_SIDES = 1,
};

ControllerRow *rows() { return g_feControllers.rows; }

uint8_t *profile(int32_t n) { return optUserProfile(n); }

// A missing profile reads as 0, which for the level byte means a fixed player and for the position
// byte the lowest position.
uint8_t profileByte(int32_t n, int32_t at)
{
    const uint8_t *p = profile(n);
    return p ? p[at] : 0;
}

void profileByteSet(int32_t n, int32_t at, uint8_t v)
{
    if (uint8_t *p = profile(n))
        p[at] = v;
}

// The port alone tells a used slot from a free one; the style cannot, because
// feSlotsFromProfiles() gives free slots a style too.
bool used(const PadSlot &s) { return s.port != MT_PAD_FREE; }

bool competition(uint32_t type) { return type == 1 || type == 2 || type == FE_MATCH_TYPE_CAREER; }

// Level 0 is the player who does not switch: he keeps one line-up position, so only such rows can
// clash over a position.
bool fixedPlayer(const ControllerRow &r) { return r.level == 0 && std::abs(r.side) == FE_SIDE_PLAYER; }

// Home adds 1 and away adds 2, so 0 is nobody, 1 home only, 2 away only and 3 both. Each flag is
// assigned, not added up, so two home players still give 1. Rows without a port do not count as
// human.
void humanSidesSet(const int8_t sides[ROWS])
{
    uint8_t home = 0, away = 0;
    for (int32_t k = 0; k < ROWS; k++) {
        if (sides[k] == -FE_SIDE_PLAYER || sides[k] == -FE_SIDE_MANAGER)
            home = 1;
        if (sides[k] == FE_SIDE_PLAYER || sides[k] == FE_SIDE_MANAGER)
            away = 2;
    }
    matchState.humanSides = uint8_t(home + away);
}

// The first manager of each side takes the side; its code plays no further
// part in the assignment.
void managersTake(int8_t codes[ROWS])
{
    for (int32_t side = 0; side < 2; side++) {
        gameSettings.sideController[side] = NO_PORT;
        int8_t manager = side == 0 ? -FE_SIDE_MANAGER : FE_SIDE_MANAGER;
        for (int32_t k = 0; k < ROWS; k++)
            if (codes[k] == manager) {
                gameSettings.sideController[side] = uint8_t(k);
                // Zeroing the code keeps slotsFill() from giving the manager a pad slot. A second
                // manager on the side keeps his code and so gets a slot without a port.
                codes[k] = 0;
                break;
            }
    }
}

// Packs the slots without gaps, home rows first and then away rows, each in row order. With row 0
// home player, row 1 away player and row 2 home without a port, slot 0 gets port 0, slot 1 gets
// PORT_NONE and slot 2 gets port 1. g_feSlotPort then holds 0, 2, 1: it remembers the row even
// where the slot has no port.
void slotsFill(const int8_t codes[ROWS])
{
    int32_t slot = 0;
    for (int32_t k = 0; k < ROWS; k++)
        if (codes[k] < 0) {
            PadSlot &s = mtPadSlots[slot];
            s.port = uint8_t(codes[k] == -FE_SIDE_PLAYER ? k : PORT_NONE);
            s.team = 0;
            g_feSlotPort[slot++] = uint8_t(k);
        }
    // The unplugged code has to be excluded by name here, since it would otherwise count as an
    // away row. The kept unplugged codes do get a slot, one without a port.
    for (int32_t k = 0; k < ROWS; k++)
        if (codes[k] > 0 && codes[k] != FE_SIDE_UNPLUGGED) {
            PadSlot &s = mtPadSlots[slot];
            s.port = uint8_t(codes[k] == FE_SIDE_PLAYER ? k : PORT_NONE);
            s.team = 1;
            g_feSlotPort[slot++] = uint8_t(k);
        }
}

// Needs the styles from feSlotsFromProfiles(). Free slots carry a nonzero style as well, so it is
// the team test that keeps them out. A side with only fixed players, or with no slots, stays at
// NO_SLOT.
void firstSlotsFind()
{
    for (int32_t side = 0; side < 2; side++) {
        mtPadShared.firstSharedSlot[side] = NO_SLOT;
        for (int32_t i = 0; i < MT_PAD_SLOTS; i++)
            if (mtPadSlots[i].switchStyle != 0 && mtPadSlots[i].team == side) {
                mtPadShared.firstSharedSlot[side] = uint8_t(i);
                break;
            }
    }
}

// Each switching slot's next switching slot of its side, in ring order; a
// slot of a fixed player follows his line-up position.
void linksBuild()
{
    for (int32_t i = 0; i < MT_PAD_SLOTS; i++) {
        PadSlot &s = mtPadSlots[i];
        if (!used(s))
            continue;
        if (s.switchStyle == 0) {
            // The copy is indexed by slot, not by port: feAssignControllers() has stored the
            // position of the slot's player in the profile numbered like the slot.
            s.lineupSlot = profileByte(i, FE_PROFILE_POSITION_COPY);
            continue;
        }
        // A slot alone on its side links to itself. If slots 0 and 2 are the side's only switching
        // slots, 0 links to 2, and the search from 2 wraps round to 0.
        s.nextShared = uint8_t(i);
        for (int32_t n = 1; n < MT_PAD_SLOTS; n++) {
            int32_t j = (i + n) % MT_PAD_SLOTS;
            const PadSlot &o = mtPadSlots[j];
            if (used(o) && o.team == s.team && o.switchStyle != 0) {
                s.nextShared = uint8_t(j);
                break;
            }
        }
    }
}

// Packs one code per row into four bits, row 0 lowest: magnitudes 1 and 3 in rows 0 and 1 give
// 0x31. The sign is dropped, so home and away are stored alike. Nothing is written unless both the
// flow and the career work exist.
void flowSidesStore()
{
    uint8_t *flow = g_feModeHooks.careerFlow();
    if (!flow || !g_feModeHooks.careerWork())
        return;
    uint32_t word = 0;
    for (int32_t k = 0; k < ROWS; k++)
        word |= uint32_t(std::abs(rows()[k].side) & 0xf) << (4 * k);
    // Copied as bytes because the flow is a plain byte pointer with no promise of alignment for a
    // 32-bit word.
    std::memcpy(flow + FLOW_SIDES, &word, sizeof word);
}

// Only fixed players with the same side code count as holders; the row itself is left out, so its
// own position does not block it.
bool positionTaken(int32_t n, int32_t position)
{
    const ControllerRow &r = rows()[n];
    for (int32_t m = 0; m < ROWS; m++)
        if (m != n && fixedPlayer(rows()[m]) && rows()[m].side == r.side &&
            profileByte(m, FE_PROFILE_POSITION) == position)
            return true;
    return false;
}

}  // namespace

int32_t feAssignControllers(const int8_t sides[FE_CONTROLLER_ROWS])
{
    int8_t codes[ROWS];
    // The rows keep the full codes, while `codes` is a working copy in which managersTake() clears
    // entries.
    for (int32_t k = 0; k < ROWS; k++)
        rows()[k].side = codes[k] = sides[k];
    // Slots are freed first because slotsFill() writes only as many as there are rows on a side;
    // leftovers from an earlier assignment would otherwise stay in use.
    for (PadSlot &s : mtPadSlots)
        s.port = s.team = s.nextShared = MT_PAD_FREE;
    std::memset(g_feSlotPort, 0, sizeof g_feSlotPort);
    // Takes the untouched codes, so a manager still counts as human after managersTake() has
    // cleared his entry in the copy.
    humanSidesSet(sides);
    managersTake(codes);
    slotsFill(codes);
    // Needs the ports from slotsFill(), and must precede firstSlotsFind() and linksBuild(), which
    // both test the style it sets.
    feSlotsFromProfiles();
    firstSlotsFind();
    // Going from the last row down makes the higher-numbered row give way. If rows 0 and 1 are
    // both fixed home players on position 10, row 1 moves to 9 first, and row 0 then finds 10 free
    // of rivals and stays.
    for (int32_t k = ROWS - 1; k >= 0; k--)
        feFixPlayerPosition(k);
    // Copies positions only after clashes are settled, and before linksBuild() reads the copies.
    for (int32_t i = 0; i < MT_PAD_SLOTS; i++)
        if (mtPadSlots[i].port < MT_PAD_PORTS)
            profileByteSet(i, FE_PROFILE_POSITION_COPY, profileByte(mtPadSlots[i].port, FE_PROFILE_POSITION));
    linksBuild();
    mtPadSlotsRefreshAll();
    // Remembered so that feRowConnectState() can give a controller its side back when it is
    // plugged in again.
    std::memcpy(g_feControllers.appliedSides, sides, ROWS);
    return sides[ROWS - 1];
}

void feApplyControllerChoices()
{
    int8_t sides[ROWS];
    for (int32_t k = 0; k < ROWS; k++)
        sides[k] = rows()[k].side;
    feAssignControllers(sides);
    uint32_t type = gameSettings.matchType;
    if (competition(type) || g_feSetupHooks.trainingSubModeVariant() == TRAINING_VARIANT_SIDES)
        flowSidesStore();
    for (int32_t k = 0; k < ROWS; k++)
        profileByteSet(k, FE_PROFILE_CHOICE, rows()[k].profileChoice);
    // Menu input is handed to the chosen controllers only in these two modes; elsewhere the
    // current input controllers stay.
    int32_t mode = sysModeGet(0);
    if (mode != SYS_MODE_SELECT && mode != SYS_MODE_PRE_MATCH)
        return;
    int32_t home = feFirstControllerOfSide(0), away = feFirstControllerOfSide(1);
    // Home has first claim on the menu and away stands in for it. With nobody at home and port 3
    // away, both fields become 3; with nobody on either side they become 0 and 1.
    g_feInput.controller = uint8_t(home != NO_PORT ? home : away != NO_PORT ? away : 0);
    g_feInput.otherController = uint8_t(away != NO_PORT ? away : 1);
}

// Side 0 or 1 asks for that side and 2 for either; NO_PORT means none was found. Training always
// answers 0. For side 2 the home slots come first, so home port 3 wins over away port 1 even
// though 1 is lower.
int32_t feFirstControllerOfSide(int32_t side)
{
    if (gameSettings.matchType == FE_MATCH_TYPE_TRAINING)
        return 0;
    int32_t best = NO_PORT;
    for (const PadSlot &s : mtPadSlots)
        if (s.port < MT_PAD_PORTS && s.team <= 1 && (side == 2 || s.team == side)) {
            best = s.port;
            break;
        }
    // A manager has no slot, so he is looked up separately and wins only with a lower port than
    // the player found.
    for (int32_t t = 0; t < 2; t++) {
        uint8_t manager = gameSettings.sideController[t];
        if ((side == 2 || side == t) && manager < MT_PAD_PORTS && manager < best)
            best = manager;
    }
    return best;
}

// The values come from the rows: each row's level and switch go to the slot that holds its port,
// and to its profile even when it has no slot. Slots no row claims keep the style CONTROL_NO_PORT
// with auto switch off.
void feSlotsFromProfiles()
{
    for (PadSlot &s : mtPadSlots) {
        s.switchStyle = CONTROL_NO_PORT;
        s.autoSwitchOn = 0;
    }
    for (int32_t k = 0; k < ROWS; k++) {
        const ControllerRow &r = rows()[k];
        for (PadSlot &s : mtPadSlots)
            if (s.port == k) {
                s.switchStyle = r.level;
                s.autoSwitchOn = r.switchOn;
                break;
            }
        profileByteSet(k, FE_PROFILE_LEVEL, r.level);
        profileByteSet(k, FE_PROFILE_SWITCH, r.switchOn);
    }
}

// Two fixed players of one side on one position: the later takes the
// highest position nobody of his side keeps.
void feFixPlayerPosition(int32_t port)
{
    if (port < 0 || port >= ROWS || !fixedPlayer(rows()[port]))
        return;
    if (!positionTaken(port, profileByte(port, FE_PROFILE_POSITION)))
        return;
    // If all eleven positions are held, the loop ends and the player keeps the one he has.
    for (int32_t p = POSITION_TOP; p >= 0; p--)
        if (!positionTaken(port, p)) {
            profileByteSet(port, FE_PROFILE_POSITION, uint8_t(p));
            return;
        }
}

// Reads the codes in the rows, so it also sees choices not yet applied, unlike
// matchState.humanSides.
int32_t feSideHasHuman(int32_t side)
{
    int8_t player = side == 0 ? -FE_SIDE_PLAYER : FE_SIDE_PLAYER;
    int8_t manager = side == 0 ? -FE_SIDE_MANAGER : FE_SIDE_MANAGER;
    for (const ControllerRow &r : g_feControllers.rows)
        if (r.side == player || r.side == manager)
            return 1;
    return 0;
}

int32_t feProfileChoiceIsLoad(int32_t port)
{
    return port >= 0 && port < ROWS && rows()[port].profileChoice == FE_PROFILE_LOAD ? 1 : 0;
}

void feSetProfileLoaded(int32_t port, int32_t value)
{
    if (port >= 0 && port < ROWS)
        g_feControllers.profileLoaded[port] = value;
}

int32_t feProfileLoaded(int32_t port) { return port >= 0 && port < ROWS ? g_feControllers.profileLoaded[port] : 0; }

void feSideLockSet(int32_t value) { g_feControllers.sideLock = value; }

// Two flag values are special; others are taken as a port number, and feSetProfileLoaded() drops
// those out of range.
void fePlayerScreenFlagSet(int32_t flag, int32_t value)
{
    if (flag == FE_FLAG_SIDE_LOCK)
        feSideLockSet(value);
    else if (flag == FE_FLAG_LEVEL_FLOOR)
        feLevelFloorSet(value);
    else
        feSetProfileLoaded(flag, value);
}
int32_t feSideLockGet() { return g_feControllers.sideLock; }
void feLevelFloorSet(int32_t value) { g_feControllers.levelFloor = value; }
int32_t feLevelFloorGet() { return g_feControllers.levelFloor; }

void feLoadProfiles()
{
    for (int32_t k = 0; k < ROWS; k++) {
        const uint8_t *p = profile(k);
        // A row without a profile keeps what it holds, such as the number screenCreate() puts in
        // its name beforehand.
        if (!p)
            continue;
        ControllerRow &r = rows()[k];
        r.level = p[FE_PROFILE_LEVEL];
        r.profileChoice = p[FE_PROFILE_CHOICE];
        r.switchOn = p[FE_PROFILE_SWITCH];
        std::memcpy(r.name, p + FE_PROFILE_NAME_AT, FE_PROFILE_NAME);
        r.name[FE_PROFILE_NAME - 1] = 0;   // a stored name always ends within the row
    }
}

// Keeps the codes that screenClose() returns to when the screen is left without deciding.
void feSaveSideCodes()
{
    for (int32_t k = 0; k < ROWS; k++)
        g_feControllers.savedSides[k] = rows()[k].side;
}

void fePadSetupDefaults(int32_t twoSides)
{
    // Marks the ports as already seen, so the next feRowConnectState() does not take them for
    // newly plugged in.
    g_feControllers.wasConnected[0] = 1;
    if (twoSides)
        g_feControllers.wasConnected[1] = 1;
    for (int32_t k = 0; k < ROWS; k++) {
        ControllerRow &r = rows()[k];
        r.level = profileByte(k, FE_PROFILE_LEVEL);
        r.profileChoice = profileByte(k, FE_PROFILE_CHOICE);
        r.side = FE_SIDE_NONE;
    }
    rows()[0].side = -FE_SIDE_PLAYER;
    if (twoSides)
        rows()[1].side = FE_SIDE_PLAYER;
    feApplyControllerChoices();
}

// Sets up the rows only; pad slots and sides do not follow until the choices are applied.
void feControllerRowsInit()
{
    for (ControllerRow &r : g_feControllers.rows)
        r.side = FE_SIDE_NONE;
    rows()[0].side = -FE_SIDE_PLAYER;
    feLoadProfiles();
}
