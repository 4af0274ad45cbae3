// Cue front end: plays, stops and fades by CueCode.  The code's class (top
// byte) picks the handler; cues are looked up in the loaded cue table, whose
// row says whether the cue is an effect or a stream.
#include "snd/snd_local.h"

#include <cstring>

namespace {

enum CueKind : uint8_t { KIND_NONE, KIND_CUE, KIND_COMMAND };

struct CueClass {
    uint8_t topByte;
    CueKind kind;
};

// Effects 0x8c (menu) and 0x84 (game); streams 0x9a, 0x94 and 0x96 (theme
// cards); driver commands 0x82 and the entrance command class 0x22.
const CueClass s_classes[] = {
    {0x8c, KIND_CUE}, {0x84, KIND_CUE}, {0x9a, KIND_CUE}, {0x94, KIND_CUE},
    {0x96, KIND_CUE}, {0x82, KIND_COMMAND}, {0x22, KIND_COMMAND},
};

CueKind classOf(CueCode code)
{
    for (const CueClass &c : s_classes)
        if (c.topByte == code >> 24)
            return c.kind;
    return KIND_NONE;
}

typedef void (*SndCommandFn)(CueCode code);

void cmdRecord(CueCode code) { g_snd.lastCommand = code; }
void cmdOutputMode1(CueCode code) { g_snd.lastCommand = code; g_snd.outputMode = 1; }
void cmdOutputMode0(CueCode code) { g_snd.lastCommand = code; g_snd.outputMode = 0; }

struct SndCommand {
    CueCode      code;
    SndCommandFn fn;
};

// Commands that only mark a state of the game to the driver are recorded;
// our mixer has nothing further to do for them.
const SndCommand s_commands[] = {
    {0x82000000, cmdRecord},        // command list opened offline
    {0x82000001, cmdRecord},        // command list closed offline
    {0x82000002, cmdRecord},        // training drill left
    {0x82000003, cmdOutputMode1},
    {0x82000004, cmdOutputMode0},
    {0x82000005, cmdRecord},        // before training music stops
    {0x82000010, cmdRecord},        // shoot-out only, replay playback
    {0x82000014, cmdRecord},        // mode select starts
    {SND_CMD_ENTRANCE_CLOSING, cmdRecord},
};

void commandRun(CueCode code)
{
    for (const SndCommand &c : s_commands)
        if (c.code == code) {
            c.fn(code);
            return;
        }
    sndLogUnknown("sound command", code);
}

bool isStream(const SoundCue &row)
{
    return row.mode == SND_MODE_STREAM || row.mode == SND_MODE_STREAM_LOOP;
}

const SoundCue *cueFor(CueCode code)
{
    if (code == 0 || classOf(code) != KIND_CUE)
        return nullptr;
    return sndCueFind(code);
}

// Stops or fades what `code` plays; frames < 0 means the row's own fade.
void cueFade(CueCode code, int32_t frames)
{
    const SoundCue *row = cueFor(code);
    if (!row)
        return;
    if (isStream(*row)) {
        int32_t ch = sndStreamChannelOf(code);
        if (g_snd.streams[ch].code == code)
            sndStreamFade(ch, frames < 0 ? row->fadeFrames : frames);
    } else {
        sndEffectFade(code, frames < 0 ? 0 : frames);
    }
}

}  // namespace

void sndPlay(CueCode code)
{
    if (code == 0)
        return;
    switch (classOf(code)) {
    case KIND_COMMAND:
        commandRun(code);
        return;
    case KIND_NONE:
        sndLogUnknown("sound code", code);
        return;
    case KIND_CUE:
        break;
    }
    const SoundCue *row = sndCueFind(code);
    if (!row) {
        sndLogUnknown("sound cue", code);
        return;
    }
    switch (row->mode) {
    case SND_MODE_ONESHOT:
    case SND_MODE_LOOP: sndEffectStart(*row); break;
    case SND_MODE_STREAM:
    case SND_MODE_STREAM_LOOP: sndStreamStart(*row); break;
    default: break;
    }
}

void sndStop(CueCode code) { cueFade(code, -1); }

void sndPlayWithFade(CueCode code, int32_t frames) { cueFade(code, frames < 0 ? 0 : frames); }

int32_t sndStreamIdle(CueCode code) { return !sndChannelBusy(sndStreamChannelOf(code)); }

int32_t sndChannel1Busy(void) { return sndChannelBusy(1); }

int32_t sndCueBusy(void)
{
    if (!g_snd.lastStream)
        return 0;
    const SndStreamChannel &s = g_snd.streams[sndStreamChannelOf(g_snd.lastStream)];
    return s.state != SND_CH_IDLE && s.code == g_snd.lastStream;
}

void sndTitleMusicStart(void) { sndPlay(SND_CUE_TITLE_MUSIC); }
void sndTitleMusicStop(void) { sndStop(SND_CUE_TITLE_MUSIC); }

void sndSetStreamVolumeA(int32_t level)
{
    g_snd.streamLevelA = level < 0 ? 0 : level > 15 ? 15 : level;
    sndApplyVolumes();
}

void sndSetStreamVolumeB(int32_t level)
{
    g_snd.streamLevelB = level < 0 ? 0 : level > 15 ? 15 : level;
    sndApplyVolumes();
}

int32_t sndOutputMode(void) { return g_snd.outputMode; }
CueCode sndLastCommand(void) { return g_snd.lastCommand; }

void sndGetSnapshot(SndSnapshot *out)
{
    std::memset(out, 0, sizeof *out);
    for (int32_t ch = 0; ch < SND_STREAM_CHANNELS; ch++) {
        out->channelState[ch] = g_snd.streams[ch].state;
        out->channelCue[ch] = g_snd.streams[ch].code;
    }
    for (const SndEffectSlot &e : g_snd.effects)
        out->effectsSounding += e.busy ? 1 : 0;
    for (int32_t ch = 0; ch < SND_VOICE_CHANNELS; ch++)
        out->voiceQueued[ch] = g_snd.voices[ch].count;
    out->lastCommand = g_snd.lastCommand;
    out->outputMode = g_snd.outputMode;
}

// ---- banks ------------------------------------------------------------------------

void sndStartup(void)
{
    g_snd.lastStream = 0;
    g_snd.banksPending = 0;
}

void sndSetFileRequest(SndFileRequestFn fn) { g_snd.request = fn; }

int32_t sndBootBankLoad(void)
{
    if (!g_snd.request) {
        sndLog("no file loader for the boot sound bank; sound stays silent");
        return 0;
    }
    int32_t r = g_snd.request(SND_BOOT_BANK_FILE);
    if (r)
        g_snd.banksPending++;
    return r;
}

void sndBankArrived(uint32_t fileId, const uint8_t *data, uint32_t size)
{
    if (g_snd.banksPending > 0)
        g_snd.banksPending--;
    if (!data) {
        sndLog("sound bank %u could not be read; sound stays silent", fileId);
        return;
    }
    sndBankLoadMemory(data, size);
}

int32_t sndBankLoadStep(void) { return g_snd.banksPending > 0 ? 1 : 0; }

// The bank is copied when it arrives; the loader's buffer is the loader's.
void sndBootBankFree(void) {}

// The match cues live in the boot bank: there is nothing more to load.
void sndMatchBanksLoad(void) {}
