// Where the runner's database comes from.  It is bound before the match
// start, which keeps a bound database: an install's data set, read as the
// game reads it, or the generated database, kept in a cache file beside the
// runner's executable so that a run's time is the match's and not the
// generator's.
#pragma once

// With an install folder: reads DIR/dat/0_TEXT.AFS (deciphered with the
// key of DIR/dat/DATASET.INI when the block is enciphered) and binds its
// database.  Without: binds the generated database from the cache file
// when that is whole and was written by this very build for the default
// seed; otherwise generates it, binds it and writes the cache anew, naming
// on stderr a cache file that is there but unusable.  false with a message
// on stderr when no database binds.
bool runnerDatabaseBind(const char *install);
