// Recording stand-ins of the subsystems the match calls.  Each call is
// written as one line into standinLog (when logging is on), and each
// handshake the match waits on gets an answer: the camera sets its shot cue
// when a kick-off mode is entered, the HUD poller reports every fade step as
// done.  Knobs let a test make a channel busy or the venue have fog.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "prg/match/services/svc_model.h"

struct StandinState {
    std::vector<std::string> log;
    bool logOn;
    // Sound knobs.
    int32_t channelBusy;       // answer of channelBusy for every channel
    int32_t endPendingKind6;
    int32_t endReady;
    // Camera bytes (the director's globals).
    uint8_t cameraMode, cameraVariant, cameraCueAux, cameraShotCue, cameraKind;
    int32_t replayPlayback;    // the replay's playback flag
    // The replay clip being played (first and last ring frames), the net
    // byte of each ring frame and the playback step in eighth-frames.
    uint16_t replayFirst, replayLast;
    uint8_t replayGoalNetBytes[300];
    int32_t replayStep;
    // Venue light record; hasLight 0 = the venue has none.
    int32_t hasLight;
    MtVenueLight light;
    // Network.
    int32_t netActive, netHost;
};

extern StandinState standin;

// Clears every match record (with memset, so padding is zero for the hash),
// the sound hooks, the flags, the fade and the camera switch, registers the
// recording services, and empties the log.  Logging is on after a reset.
void standinResetAll();
// Registers the recording camera switch with the match (camSwitchMode's place).
void standinCameraSwitchInstall();
// The HUD poller: takes every pending request; answers a HUD fade step with
// "done".  Returns the number of request bits taken.
int32_t standinHudPoll();
// Lines of the log that start with prefix.
int32_t standinCount(const char *prefix);
