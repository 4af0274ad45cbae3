// --serve: the runner as a server of runs for a test program that starts
// hundreds of short scripted runs.  Starting a runner costs more than
// playing such a run (binding the database and mapping and checking the
// motion cache); the server does that once and plays each run in a forked
// child, which starts from exactly the state a fresh runner reaches after
// its own loading, so every run prints what it prints run alone.
//
// Requests come on stdin, one run a line: its arguments separated by blanks
// (no quoting).  Each reply on stdout is a line "served STATUS BYTES" (the
// run's raw wait status and the size of its output) and then the BYTES of
// what the run wrote on stdout and stderr, as `2>&1` would give them.  The
// server ends at the end of its input.
#pragma once

// The whole single run of the command line argc/argv (argv[0] the program)
// as main plays it; its return value is the process's exit status.
using RunnerRunFn = int (*)(int argc, char **argv);

// Loads what every run shares, then serves runs until stdin ends: 0, or 1
// when the loading fails (with a message on stderr).
int runnerServe(char *program, RunnerRunFn run);
