// Sector reader standing in for the streaming kit's file system: open a
// file, or a range of sectors of a file (a file inside an archive), read
// whole 2048-byte sectors from it asynchronously into memory, and ask the
// status, the sectors transferred and the size.
//
// Two servers move the data.  The game runs a worker thread; tests select
// the step-driven server, in which a read started before a call of
// criFsServerStep is done, completely, inside that call, so that a test's
// frames are deterministic.
#pragma once

#include <cstdint>

enum : uint32_t { CRIFS_SECTOR = 2048 };

// Stream status; the values are those of the archive reader's handles.
enum CriFsStatus : uint8_t {
    CRIFS_STAT_STOP = 1,      // idle (nothing started, or stopped)
    CRIFS_STAT_READING = 2,
    CRIFS_STAT_END = 3,       // the last read finished
    CRIFS_STAT_ERROR = 4,     // the last read failed (short file, I/O error)
};

enum CriFsServer : uint8_t {
    CRIFS_SERVER_THREAD = 0,
    CRIFS_SERVER_STEP = 1,
};

struct CriFsStream;

// Selects the server; takes effect at criFsStart.  The default is the thread.
void criFsSelectServer(CriFsServer server);
CriFsServer criFsServerKind(void);
// Starts the server (the thread, when selected) and sets the root that
// names are relative to ("./dat/" unless criFsSetRoot changed it).
void criFsStart(void);
// Stops the server; open streams stay open.
void criFsShutdown(void);
void criFsSetRoot(const char *root);
const char *criFsRoot(void);

// Opens `name` below the root: the whole file when nSectors < 0, else the
// range [startSector, startSector + nSectors).  Null when the name is
// unusable ("..", absolute) or the file cannot be opened.
CriFsStream *criFsOpen(const char *name, uint32_t startSector, int32_t nSectors);
// Stops any read and closes.  Null is allowed.
void criFsClose(CriFsStream *s);
// The stream's size in sectors (a partial last sector counts as one).
uint32_t criFsSizeSectors(const CriFsStream *s);
// The bytes the stream's range holds in the file (less than its sectors
// when the file ends inside its last sector, or before the range's end).
uint64_t criFsSizeBytes(const CriFsStream *s);
// Starts reading `count` sectors from `sector` (relative to the stream's
// start) into dst.  A read that reaches past the end of the file ends in
// CRIFS_STAT_ERROR; a partial last sector is filled up with zeros.
// false when a read is already running.
bool criFsReadStart(CriFsStream *s, uint32_t sector, uint32_t count, void *dst);
CriFsStatus criFsStatus(const CriFsStream *s);
// Sectors transferred by the current or last read.
uint32_t criFsTransferred(const CriFsStream *s);
// Stops a running read; when it returns, the server no longer touches the
// destination, so the caller may free it.
void criFsStop(CriFsStream *s);

// Step-driven server: performs every read started so far.  Thread server:
// does nothing (the thread moves the data).
void criFsServerStep(void);

// Tests: the next n reads fail with CRIFS_STAT_ERROR.
void criFsInjectReadErrors(uint32_t n);
// Number of streams currently open (tests check that nothing leaks).
uint32_t criFsOpenCount(void);
