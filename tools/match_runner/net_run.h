// The runner's two-process network game (--net host|client --net-log FILE):
// the host plays the match and writes every message it sends to the log;
// the client plays its own match process and takes each logged message at
// its frame.
#pragma once

#include <cstdio>

// Checks the network options before the match set-up, so that a bad log
// is refused at once: mode is "host" or "client", and a client reads its
// log here.  False with a message on err.
bool runnerNetLoad(const char *mode, const char *logPath, FILE *err);
// Starts the network game after the match set-up (runnerNetLoad passed).
void runnerNetStart(const char *mode, const char *logPath);
bool runnerNetOn();
// One displayed frame of the network match: delivery, the network tick and
// the client's ball error after an applied frame state.
void runnerNetTick();
// The host writes the log; both print the restart seeds, the damaged log
// entries and the client's largest ball error.  False when the log cannot be
// written.
bool runnerNetFinish(FILE *out, FILE *err);
