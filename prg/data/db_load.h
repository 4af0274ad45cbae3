// Bringing the database and the name table in through the file loader.
#pragma once

// Heap area (1-13; other values become 1) of the next database load.
void memSetLoadArea(int area);
// Registers a destination for chunk 0-2 of the database file.  The image
// arrives as one block in the load area; the registrations are kept for
// the callers that ask for them back (dbDefaultsLoadTargetGet).
void dbDefaultsLoadTarget(int chunk, void *buffer);
void *dbDefaultsLoadTargetGet(int chunk);
// Starts loading the database file; 1 when the request was queued.
int dbDefaultsLoadStart();
// 1 once the load is no longer running.
int dbDefaultsLoadIsDone();
// One step of the start-up check of the edit data: binds the database
// (loading it into the resident heap area) unless it is bound already, so
// that the option defaults can be built; 1 when done.
int dbEditDataCheckStep();
