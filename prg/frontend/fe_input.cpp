// The front end's menu input: 22 button handlers per controller write one
// frame's events into three tables (list moves, direction presses and
// actions) that the screens read; the front-end dispatcher clears them
// after every frame, so an event is seen in one frame only.
#include "prg/frontend/fe_services.h"

#include "input/pad.h"
#include "prg/data/option_data.h"
#include "prg/ui/core/bind_input.h"

FeInput g_feInput;
uint8_t g_feSlotPort[FE_CONTROLLERS];

namespace {

enum : uint8_t {
    FE_PRESS = 0,
    FE_REPEAT = 1,
    FE_HELD = 2,
};

enum FeTable : uint8_t { TABLE_MOVE, TABLE_DIR, TABLE_ACTION };

// One binding: the code it writes, unless the word already holds `keep`
// (a press of the same frame that the repeat or hold must not overwrite).
struct FeBinding {
    uint8_t button;
    uint8_t kind;
    FeTable table;
    int32_t code;
    int32_t keep;
};

// Binding order is the handlers' order; the dispatcher runs presses before
// repeats before holds within a frame.
const FeBinding kBindings[FE_BINDINGS] = {
    {1, FE_REPEAT, TABLE_MOVE, FE_MOVE_DOWN, 0},
    {0, FE_REPEAT, TABLE_MOVE, FE_MOVE_UP, 0},
    {2, FE_REPEAT, TABLE_MOVE, FE_MOVE_RIGHT, 0},
    {3, FE_REPEAT, TABLE_MOVE, FE_MOVE_LEFT, 0},
    {5, FE_PRESS, TABLE_ACTION, FE_ACT_DECIDE, 0},
    {6, FE_PRESS, TABLE_ACTION, FE_ACT_CANCEL, 0},
    {11, FE_PRESS, TABLE_ACTION, 4, 0},
    {12, FE_PRESS, TABLE_ACTION, 8, 0},
    {7, FE_PRESS, TABLE_ACTION, 256, 0},
    {8, FE_PRESS, TABLE_ACTION, 512, 0},
    {7, FE_REPEAT, TABLE_ACTION, 1024, 256},
    {8, FE_REPEAT, TABLE_ACTION, 2048, 512},
    {9, FE_PRESS, TABLE_ACTION, 4096, 0},
    {10, FE_PRESS, TABLE_ACTION, 8192, 0},
    {9, FE_REPEAT, TABLE_ACTION, 0x4000, 4096},
    {10, FE_REPEAT, TABLE_ACTION, 0x8000, 8192},
    {13, FE_REPEAT, TABLE_ACTION, 0x10000, 0},
    {11, FE_HELD, TABLE_ACTION, 0x200000, 4},
    {1, FE_PRESS, TABLE_DIR, FE_PRESS_DOWN, 0},
    {0, FE_PRESS, TABLE_DIR, FE_PRESS_UP, 0},
    {2, FE_PRESS, TABLE_DIR, FE_PRESS_RIGHT, 0},
    {3, FE_PRESS, TABLE_DIR, FE_PRESS_LEFT, 0},
};

// Connected-mask bit of ports 0-7 (the controller set-up reads it too).
const uint32_t kPortBits[FE_CONTROLLERS] = {1, 16, 2, 4, 8, 32, 64, 128};

// The default button assignment of a controller configuration.
const uint8_t kDefaultButtons[12] = {13, 14, 15, 12, 14, 15, 12, 13, 10, 11, 9, 8};
constexpr int32_t kConfigFlagByte = 16;

struct FeBindState {
    int16_t ids[FE_CONTROLLERS][FE_BINDINGS];
    int32_t bound;
};
FeBindState s_bind;

int32_t *tableWord(FeTable t, int32_t controller)
{
    switch (t) {
    case TABLE_MOVE: return &g_feInput.listMove[controller];
    case TABLE_DIR: return &g_feInput.dirPress[controller];
    default: return &g_feInput.action[controller];
    }
}

// Every binding shares this handler: it finds its row by button and kind.
int32_t onMenuButton(int32_t controller, int32_t button, int32_t kind, int32_t)
{
    if (controller < 0 || controller >= FE_CONTROLLERS)
        return 0;
    for (const FeBinding &b : kBindings) {
        if (b.button != button || b.kind != kind)
            continue;
        int32_t *word = tableWord(b.table, controller);
        if (b.keep == 0 || *word != b.keep)
            *word = b.code;
        break;   // one row per button and kind
    }
    return 0;
}

}  // namespace

void feBindMenuButtons()
{
    if (s_bind.bound)
        return;
    for (int32_t c = 0; c < FE_CONTROLLERS; c++)
        for (int32_t i = 0; i < FE_BINDINGS; i++)
            s_bind.ids[c][i] = int16_t(uiBindButton(c, kBindings[i].button, kBindings[i].kind, onMenuButton));
    s_bind.bound = 1;
}

void feUnbindMenuButtons()
{
    for (int32_t c = 0; c < FE_CONTROLLERS; c++)
        for (int32_t i = 0; i < FE_BINDINGS; i++) {
            if (s_bind.ids[c][i] > 0)
                uiUnbind(s_bind.ids[c][i]);
            s_bind.ids[c][i] = 0;
        }
    s_bind.bound = 0;
}

int32_t feMenuButtonsBound() { return s_bind.bound; }

void feClearPadEvents()
{
    for (int32_t c = 0; c < FE_CONTROLLERS; c++)
        g_feInput.listMove[c] = g_feInput.dirPress[c] = g_feInput.action[c] = 0;
}

uint32_t fePortBit(int32_t port) { return port >= 0 && port < FE_CONTROLLERS ? kPortBits[port] : 0; }

int32_t feIsPortConnected(int32_t port)
{
    padPortMask();
    return (padConnectedMask() & fePortBit(port)) ? 1 : 0;
}

int32_t feIsPadConfigDefault(int32_t slot)
{
    const uint8_t *config = optPadConfig(slot);
    if (!config)
        return 1;
    for (int32_t i = 0; i < 12; i++)
        if (config[i] != kDefaultButtons[i])
            return 1;
    return config[kConfigFlagByte] == 0 ? 0 : 1;
}

int32_t feGetPadSlotPort(int32_t slot) { return g_feSlotPort[slot >= 0 && slot < FE_CONTROLLERS ? slot : 0]; }
