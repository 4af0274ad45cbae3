// The runner's two-process network game (--net host|client --net-log FILE):
// the host plays the match and writes every message it sends to the log;
// the client plays its own match process and takes each logged message at
// its frame.
#pragma once

#include <cstdio>

// Starts the network game after the match set-up.  mode is "host" or
// "client"; a client reads the log first.  False with a message on err.
bool runnerNetStart(const char *mode, const char *logPath, FILE *err);
bool runnerNetOn();
// One displayed frame of the network match: delivery, the network tick and
// the client's ball error after an applied frame state.
void runnerNetTick();
// The host writes the log; both print the restart seeds, the damaged log
// entries and the client's largest ball error.  False when the log cannot be
// written.
bool runnerNetFinish(FILE *out, FILE *err);
