// What the runner would otherwise make on every start, kept in cache files
// under $XDG_CACHE_HOME/touchline (or ~/.cache/touchline), one pair per
// build of the runner, so that a run's time is the match's: the generated
// database and the motion catalogue.  A cache file is used only when it is
// whole (size and checksum) and was written by this very build; a file of
// another build is replaced without a word, a damaged one is named on
// stderr and made again.  The database is bound before the match start,
// which keeps a bound database.
#pragma once

#include <string>
#include <vector>

struct RunnerMotionFile;

// With an install folder: reads DIR/dat/0_TEXT.AFS (deciphered with the
// key of DIR/dat/DATASET.INI when the block is enciphered) and binds its
// database.  Without: binds the generated database, from the cache or
// generated and cached (once per process: it stays bound).  false with a
// message on stderr when no database binds.
bool runnerDatabaseBind(const char *install);

// The motion catalogue as motBuildContent makes it (every motion file the
// data set holds: the fixed banks and every motion set), from the cache or
// built and cached (a RunnerMotionSource, runner_setup.h); a usable cache
// file is mapped and the files point into it.
bool runnerMotionsCached(std::vector<RunnerMotionFile> *files, std::string *err);
