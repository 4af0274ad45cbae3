// The device set-up's records: the device table read from the input
// layer, the eight ports with the copy taken when the page opened, the
// stepping to the previous or next free device, the rescan, the button
// page's map of one device, and the hot spots of both pages.
#include <cstdlib>
#include <cstring>

#include "prg/frontend/fe_controllers.h"
#include "prg/frontend/fe_opt_controls.h"
#include "prg/match/people/pads.h"
#include "prg/matchflow/mf_pause.h"
#include "input/pad.h"
#include "shell/shell_modes.h"
#include "shell/shell_settings.h"

namespace {

// Length in bytes of a device id. Sixteen zero bytes stand for no device.
enum : int32_t { ID = 16 };
// Pad functions that must have a device input before the page confirms.
const int32_t kRequired[] = {3, 4, 5, 6, 7, 12, 14};

// A negative box marks a free entry. Static storage starts with box 0, which counts as taken, so
// feHotSpotsClear has to run before the first feHotSpotAdd.
FeHotSpot s_hot[FE_HOTSPOTS];

bool isZero(const uint8_t *id)
{
    for (int32_t i = 0; i < ID; i++)
        if (id[i])
            return false;
    return true;
}

bool same(const uint8_t *a, const uint8_t *b) { return std::memcmp(a, b, ID) == 0; }

FeDeviceTable &tab() { return g_feDevices; }

// The table slot of a device, -1 when it is not attached.
int32_t slotOf(const uint8_t *id)
{
    if (isZero(id))
        return -1;
    for (int32_t i = 0; i < FE_DEV_TABLE; i++)
        if (!isZero(tab().devices[i].id) && same(tab().devices[i].id, id))
            return i;
    return -1;
}

// Does nothing for a zero id or a device that is not attached, so callers may pass a port's old id
// without checking it.
void markUse(const uint8_t *id, uint8_t inUse)
{
    int32_t i = slotOf(id);
    if (i >= 0)
        tab().devices[i].inUse = inUse;
}

// The input layer's first device is offered to port 0 only, and a device in use to no port.
bool offered(int32_t port, int32_t slot)
{
    const FeDevice &d = tab().devices[slot];
    if (isZero(d.id) || d.inUse)
        return false;
    return port == 0 || !same(d.id, tab().first);
}

// The old device is released before the new one is marked, so giving a port the device it already
// has still ends with it in use. A null id empties the port.
void setPort(int32_t port, const uint8_t *id)
{
    FeDevicePort &p = tab().ports[port];
    markUse(p.id, 0);
    if (id) {
        std::memcpy(p.id, id, ID);
        markUse(id, 1);
    } else {
        std::memset(p.id, 0, ID);
    }
}

}  // namespace

FeDeviceTable g_feDevices;
FeButtonPage g_feButtonPage;

// Clearing the table also drops the in-use marks, so the caller has to mark the ports' devices
// again, as feDevicePortsRead and feDeviceRescan do.
void feDeviceTableRead()
{
    FeDeviceTable &t = tab();
    std::memset(t.devices, 0, sizeof t.devices);
    std::memset(t.first, 0, ID);
    int32_t n = padDeviceCount();
    for (int32_t i = 0; i < n && i < FE_DEV_TABLE; i++) {
        FeDevice &d = t.devices[i];
        if (!padDeviceInfo(i, d.id))
            continue;
        if (!padDeviceName(d.id, d.name, sizeof d.name))
            d.name[0] = 0;
    }
    // With no devices this stays zero and holds nothing back, since offered() has already refused
    // zero ids.
    std::memcpy(t.first, t.devices[0].id, ID);
}

// Needs a freshly read device table, because slotOf decides there whether a device is attached.
void feDevicePortsRead()
{
    FeDeviceTable &t = tab();
    for (int32_t p = 0; p < FE_BTN_PORTS; p++) {
        uint8_t id[ID];
        sysInputDeviceGuidForPort(uint8_t(p), id);
        FeDevicePort &port = t.ports[p];
        port.port = p;
        std::memset(port.id, 0, ID);
        if (slotOf(id) >= 0) {
            std::memcpy(port.id, id, ID);
            markUse(id, 1);
        }
        // The copy is taken after the attached test, so a device missing at this point does not
        // count as a change in feDevicePortsChanged.
        t.saved[p] = port;
    }
}

// Asks the input layer directly rather than the table, so it works without feDeviceTableRead and
// is not limited to 16 devices.
int32_t fePortHasDevice(int32_t port)
{
    if (port < 0 || port >= FE_BTN_PORTS)
        return 0;
    uint8_t id[ID];
    sysInputDeviceGuidForPort(uint8_t(port), id);
    if (isZero(id))
        return 0;
    int32_t n = padDeviceCount();
    for (int32_t i = 0; i < n; i++) {
        uint8_t d[ID];
        if (padDeviceInfo(i, d) && same(d, id))
            return 1;
    }
    return 0;
}

void feDeviceStep(int32_t port, int32_t dir)
{
    if (port < 0 || port >= FE_BTN_PORTS || (dir != 1 && dir != -1))
        return;
    int32_t cur = slotOf(tab().ports[port].id);
    // An empty port starts at the end it steps in from: slot 0 going forward, slot 15 going back.
    // From slot 2, a step forward starts at 3.
    int32_t i = cur < 0 ? (dir > 0 ? 0 : FE_DEV_TABLE - 1) : cur + dir;
    // A port with a device tries 15 slots, leaving out its own; an empty one tries all 16.
    int32_t tries = cur < 0 ? FE_DEV_TABLE : FE_DEV_TABLE - 1;
    int32_t found = -1;
    for (; tries > 0; tries--, i += dir) {
        if (i < 0 || i >= FE_DEV_TABLE) {
            if (port != 0)
                break;   // past the end: no device
            // From slot 15 a forward step of port 0 reaches 16 and goes on at 0.
            i = i < 0 ? FE_DEV_TABLE - 1 : 0;
        }
        if (offered(port, i)) {
            found = i;
            break;
        }
    }
    // The current device stays marked in use during the search, so it cannot be found again;
    // setPort releases it only now.
    setPort(port, found >= 0 ? tab().devices[found].id : nullptr);
}

int32_t feDevicePortsChanged()
{
    for (int32_t p = 0; p < FE_BTN_PORTS; p++)
        if (!same(tab().ports[p].id, tab().saved[p].id))
            return 1;
    return 0;
}

// Outside the front end the match's controllers follow the new devices:
// a row keeps its side while its port has a device in use.  The match then
// learns which ports play (a lost pad of one pauses it) and hands every
// controller slot its player anew.
static void controllerChoicesRebuild()
{
    int8_t sides[FE_CONTROLLER_ROWS];
    for (int32_t k = 0; k < FE_CONTROLLER_ROWS; k++) {
        ControllerRow &r = g_feControllers.rows[k];
        int32_t slot = slotOf(tab().ports[k].id);
        // A side of FE_SIDE_UNPLUGGED_KEPT, with either sign, passes through unchanged even
        // without a device. A plainly unplugged row whose device is back joins with no side
        // chosen.
        bool kept = (slot >= 0 && tab().devices[slot].inUse) || std::abs(r.side) == FE_SIDE_UNPLUGGED_KEPT;
        if (!kept)
            r.side = FE_SIDE_UNPLUGGED;
        else if (r.side == FE_SIDE_UNPLUGGED)
            r.side = FE_SIDE_NONE;
        sides[k] = r.side;
    }
    feLoadProfiles();
    feAssignControllers(sides);
    mtPadSlotsRefreshAll();
    mflPortsInUseUpdate();
    mtPadAssignAll();
}

// A port empty both now and in the saved copy is not touched; null is sent only where a device was
// taken away. The saved copy itself is not renewed here.
void feDevicePortsApply()
{
    FeDeviceTable &t = tab();
    for (int32_t p = 0; p < FE_BTN_PORTS; p++) {
        if (!isZero(t.ports[p].id))
            padAssignDevice(p, t.ports[p].id);
        else if (!isZero(t.saved[p].id))
            padAssignDevice(p, nullptr);
    }
    if (sysModeGet(0) != SYS_MODE_SELECT)
        controllerChoicesRebuild();
}

void feDeviceRescan()
{
    FeDeviceTable &t = tab();
    padPortMask();
    feDeviceTableRead();
    // Reading the table dropped the in-use marks. They are all restored before any port looks for
    // a replacement; otherwise port 0 could take the device that port 3 still holds.
    for (int32_t p = 0; p < FE_BTN_PORTS; p++)
        if (slotOf(t.ports[p].id) >= 0)
            markUse(t.ports[p].id, 1);
    for (int32_t p = 0; p < FE_BTN_PORTS; p++) {
        // Ports that had no device stay empty. The others choose in port order, and since the
        // saved copy is untouched, a replacement shows up as a change.
        if (isZero(t.ports[p].id) || slotOf(t.ports[p].id) >= 0)
            continue;
        std::memset(t.ports[p].id, 0, ID);
        feDeviceStep(p, 1);
    }
}

// ----------------------------------------------------------- button page

void feButtonPageSetDevice(const uint8_t *device, int32_t port)
{
    // Starts from an empty page, so a null device leaves the zero id. The map and its saved copy
    // begin equal, and hover uses -1 for none, as feHotSpotAt does.
    FeButtonPage &b = g_feButtonPage;
    b = FeButtonPage{};
    if (device)
        std::memcpy(b.device, device, ID);
    b.port = port;
    for (int32_t f = 0; f < FE_DEV_FUNCTIONS; f++)
        b.map[f] = b.saved[f] = padGetButtonMapEntry(b.device, f);
    b.hover = -1;
}

void feButtonPageAssign(int32_t f, int32_t input)
{
    FeButtonPage &b = g_feButtonPage;
    if (f < 0 || f >= FE_DEV_FUNCTIONS)
        return;
    // An input serves one function at a time: if function 3 has input 5 and 7 now takes it, map[3]
    // becomes 255 and map[7] becomes 5.
    for (int32_t g = 0; g < FE_DEV_FUNCTIONS; g++)
        if (g != f && b.map[g] == input)
            b.map[g] = FE_DEV_UNMAPPED;
    b.map[f] = input;
    // The whole map is written because other functions may have lost their input too. The saved
    // copy keeps the old map for feButtonPageRestore.
    for (int32_t g = 0; g < FE_DEV_FUNCTIONS; g++)
        padSetButtonMapEntry(b.device, g, uint8_t(b.map[g]));
}

int32_t feButtonPageMissingRequired()
{
    for (int32_t f : kRequired)
        if (g_feButtonPage.map[f] == FE_DEV_UNMAPPED)
            return 1;
    return 0;
}

// Compares values, so a map changed and then set back by hand counts as unchanged.
int32_t feButtonPageChanged()
{
    const FeButtonPage &b = g_feButtonPage;
    return std::memcmp(b.map, b.saved, sizeof b.map) != 0 ? 1 : 0;
}

void feButtonPageRestore()
{
    FeButtonPage &b = g_feButtonPage;
    for (int32_t f = 0; f < FE_DEV_FUNCTIONS; f++) {
        b.map[f] = b.saved[f];
        padSetButtonMapEntry(b.device, f, uint8_t(b.saved[f]));
    }
}

// ------------------------------------------------------------- hot spots

void feHotSpotsClear()
{
    for (FeHotSpot &h : s_hot)
        h = FeHotSpot{0, 0, 0, 0, -1};
}

// Takes the first free entry. When all 64 are taken the spot is dropped without notice.
void feHotSpotAdd(float x, float y, float w, float h, int32_t box)
{
    for (FeHotSpot &s : s_hot)
        if (s.box < 0) {
            s = FeHotSpot{x, y, w, h, box};
            return;
        }
}

int32_t feHotSpotAt(float x, float y)
{
    // The right and bottom edges are excluded, so of two spots that meet at x = 10 the point 10
    // belongs to the right one. Where spots overlap, the earlier entry wins.
    for (const FeHotSpot &s : s_hot)
        if (s.box >= 0 && x >= s.x && x < s.x + s.w && y >= s.y && y < s.y + s.h)
            return s.box;
    return -1;
}
