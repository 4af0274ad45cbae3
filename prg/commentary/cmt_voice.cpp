// The voice channel the commentary speaks on and its tests.
#include "prg/commentary/cmt_local.h"

namespace {

// Sends voice commands through a replaceable table of three functions, and builds the busy,
// remaining-time and idle tests on their answers. The private helper always addresses channel 0,
// while cmtVoiceCmd lets its caller choose. The table of outside services is held in the same
// replaceable way.
enum : int32_t {
    CMD_QUEUE = 0,
    CMD_BUSY = 6,
    CMD_PREPARING = 9,
    CMD_FLUSH = 13,
    CMD_WAITING = 16,
};

const CmtVoiceChannel s_soundVoice = {sndVoiceCmd, sndVoiceLength, sndVoicePosition};
const CmtVoiceChannel *s_voice = &s_soundVoice;

int32_t cmd(int32_t command) { return s_voice->cmd(0, command, 0, 0, 0, 0); }

}  // namespace

// Only the pointer is kept, so the caller's table must outlive its use.
void cmtSetVoiceChannel(const CmtVoiceChannel *voice) { s_voice = voice ? voice : &s_soundVoice; }

int32_t cmtVoiceCmd(int32_t channel, int32_t clip, int32_t lead, int32_t volume, int32_t pause)
{
    return s_voice->cmd(channel, CMD_QUEUE, clip, lead, volume, pause);
}

int32_t cmtVoiceBusy(void) { return cmd(CMD_BUSY); }
int32_t cmtVoiceQueued(void) { return cmd(CMD_WAITING); }
int32_t cmtVoicePending(void) { return cmd(CMD_PREPARING); }
void cmtVoiceFlush(void) { cmd(CMD_FLUSH); }

// Voice player 1 belongs to voice channel 1: only player 0 speaks here.
int32_t cmtVoiceRemaining(void)
{
    if (!cmtVoiceBusy())
        return 0;
    return s_voice->length(0) - s_voice->position(0);
}

int32_t cmtVoiceBusyFor(int32_t t)
{
    // With 100 left, a t of 60 gives 1 and 120 gives 0, unless something is pending or queued. On
    // an idle channel a t of 0 still gives 1.
    return cmtVoiceRemaining() >= t || cmtVoicePending() != 0 || cmtVoiceQueued() != 0 ? 1 : 0;
}

int32_t cmtVoiceIdleMark(void)
{
    if (cmtVoiceBusy() || cmtVoiceQueued() != 0)
        return 0;
    sndSessionHandOffSet(1);
    return 1;
}

void cmtVoicePlayNow(int32_t nameId)
{
    // Flushed first, so the flush cannot take the new name with it.
    cmtVoiceFlush();
    cmtClipQueue(cmtClipOfNameId(nameId), 0, 0);
}

static const CmtServices *s_services = &cmtServicesPending;

void cmtSetServices(const CmtServices *services) { s_services = services ? services : &cmtServicesPending; }
// Null is replaced when the table is set, so this reference is valid from the start.
const CmtServices &cmtServices(void) { return *s_services; }
