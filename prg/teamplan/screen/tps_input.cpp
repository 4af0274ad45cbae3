// Team-plan input: one button word per port and frame, from a controller
// port (its pad word with the stick's direction bytes added) or from one of
// the two scripted ports that play a recorded button script.
#include "input/pad.h"
#include "prg/teamplan/screen/tps_local.h"
#include "snd/snd.h"

namespace {

enum : int32_t { PAD_PORT_COUNT = 8, SCRIPT_PORTS = 2 };
enum : uint8_t { SCRIPT_IDLE = 0, SCRIPT_RUNNING = 1, SCRIPT_FINISHED = 2 };

// pos is the pair being waited for, frames the count since the last press, and word the answer
// already given for session frame number frame.
struct ScriptPort {
    uint8_t state;
    uint8_t stepped;              // the port has been asked since it started
    const InputScript *script;
    uint32_t pos, frames, word, frame;
};
ScriptPort s_scripts[SCRIPT_PORTS];

ScriptPort *scriptPort(int32_t port)
{
    // The subtraction relies on the two script port numbers being consecutive. Other ports give
    // null, which callers test.
    return port == TP_PORT_SCRIPT_A || port == TP_PORT_SCRIPT_B ? &s_scripts[port - TP_PORT_SCRIPT_A] : nullptr;
}

bool padPort(int32_t port) { return port >= 0 && port < PAD_PORT_COUNT; }

// The direction bits of button bytes 8-11 (left, right, up, down).
uint32_t byteDirections(int32_t port, int32_t (*test)(int32_t, int32_t))
{
    uint32_t w = 0;
    if (test(port, 8))
        w |= TP_BTN_LEFT;
    if (test(port, 9))
        w |= TP_BTN_RIGHT;
    if (test(port, 10))
        w |= TP_BTN_UP;
    if (test(port, 11))
        w |= TP_BTN_DOWN;
    return w;
}

}  // namespace

void tpCue(uint32_t code)
{
    if (tpCueWatch)
        tpCueWatch(code);
    sndPlay(code);
}

uint32_t tpInputPressed(int32_t port)
{
    if (padPort(port))
        return padGetPressed(port) | byteDirections(port, padBytePressed);
    return scriptPort(port) ? tpInputScriptStep(port) : 0;
}

uint32_t tpInputRepeat(int32_t port)
{
    // Only the four direction bits repeat; the other buttons are masked out.
    if (padPort(port))
        return (padGetRepeat(port) & 0xF) | byteDirections(port, padByteRepeat);
    return scriptPort(port) ? tpInputScriptStep(port) & 0xF : 0;
}

uint32_t tpInputRepeatMirrored(int32_t port)
{
    uint32_t w = tpInputRepeat(port);
    // A script's directions are passed on as written, so only real pads are mirrored.
    if (!padPort(port))
        return w;
    // The directions are cleared and then set again from the old word, so LEFT with UP becomes
    // RIGHT with DOWN.
    uint32_t m = w & ~0xFu;
    m |= (w & TP_BTN_LEFT) ? uint32_t(TP_BTN_RIGHT) : 0u;
    m |= (w & TP_BTN_RIGHT) ? uint32_t(TP_BTN_LEFT) : 0u;
    m |= (w & TP_BTN_UP) ? uint32_t(TP_BTN_DOWN) : 0u;
    m |= (w & TP_BTN_DOWN) ? uint32_t(TP_BTN_UP) : 0u;
    return m;
}

int32_t tpInputHeld(int32_t port, uint32_t mask)
{
    if (padPort(port))
        return padTestHeld(port, mask);
    if (!scriptPort(port))
        return 0;
    // All bits of the mask must be down together, not just one of them.
    return (tpInputScriptStep(port) & mask) == mask ? 1 : 0;
}

int32_t tpInputScriptStart(int32_t port, const InputScript *script)
{
    ScriptPort *s = scriptPort(port);
    // A running script is not replaced: the call returns 0 and tpInputScriptStop has to come
    // first. A null script is accepted and leaves the port idle.
    if (!s || s->state == SCRIPT_RUNNING)
        return 0;
    *s = ScriptPort{};
    s->script = script;
    s->state = script ? SCRIPT_RUNNING : SCRIPT_IDLE;
    return 1;
}

int32_t tpInputScriptState(int32_t port)
{
    const ScriptPort *s = scriptPort(port);
    // A port that is not scripted reports finished, so a caller waiting for a script to end does
    // not wait forever.
    return s ? int32_t(s->state) : int32_t(SCRIPT_FINISHED);
}

uint32_t tpInputScriptStep(int32_t port)
{
    ScriptPort *s = scriptPort(port);
    if (!s || s->state != SCRIPT_RUNNING || !s->script)
        return 0;
    uint32_t now = g_tpSession.sessionFrame;
    // Pressed, repeat and held may all ask within one frame. They get the same word and the script
    // advances once. The stepped flag is needed because a fresh port's frame of 0 could equal the
    // current one.
    if (s->stepped && s->frame == now)
        return s->word;
    s->stepped = 1;
    s->frame = now;
    // Counts the frames in which the port is asked, so a script stands still while nobody reads
    // it.
    s->frames++;
    const InputScript &pair = s->script[s->pos];
    s->word = 0;
    if (s->frames < pair.wait)
        return 0;
    s->frames = 0;
    // pos stays on the closing pair and the state stops further steps, so nothing is read past the
    // end of the script.
    if (pair.word == 0) {
        s->state = SCRIPT_FINISHED;
        return 0;
    }
    s->word = pair.word;
    s->pos++;
    return s->word;
}

void tpInputScriptStop(int32_t port)
{
    if (ScriptPort *s = scriptPort(port))
        *s = ScriptPort{};
}

void tpInputScriptsReset()
{
    for (ScriptPort &s : s_scripts)
        s = ScriptPort{};
}

int32_t tpInputAnswer(uint32_t pressed)
{
    // Decide is tested first and wins when both buttons come in the same frame.
    if (tpDecided(pressed)) {
        tpCue(TP_CUE_DECIDE);
        return TP_RES_DECIDE;
    }
    if (tpBacked(pressed)) {
        tpCue(TP_CUE_CANCEL);
        return TP_RES_BACK;
    }
    return TP_RES_NONE;
}
