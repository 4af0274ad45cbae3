// The database load path: one block by file id into the chosen heap area,
// checked by the binder before it is used.  A database that fails its
// checks stops the program with the loader's "Can't read file." error: the
// game cannot run without its teams.
#include "prg/data/db_load.h"

#include "prg/data/gamedb.h"
#include "core/fatal.h"
#include "fs/loader.h"

namespace {

// The heap area that lives as long as the program.
enum { DB_RESIDENT_AREA = 2 };

int   s_loadArea = 1;
int   s_loading;
int   s_checkLoading;   // the edit-data check started the load
void *s_targets[3];

void databaseArrived(LoadCallbackRecord *rec)
{
    s_loading = 0;
    const char *err = nullptr;
    if (!dbImageBind(rec->result.get(), rec->resultSize, &err))
        sysFatalError(3, err ? err : "database");
}

void nameTableArrived(LoadCallbackRecord *rec)
{
    // The stored names are complete; a bad table only loses the fall-back.
    dbNameTableBind(rec->result.get(), rec->resultSize);
}

}  // namespace

void memSetLoadArea(int area) { s_loadArea = (area >= 1 && area <= 13) ? area : 1; }

void dbDefaultsLoadTarget(int chunk, void *buffer)
{
    if (chunk >= 0 && chunk < 3)
        s_targets[chunk] = buffer;
}

void *dbDefaultsLoadTargetGet(int chunk) { return (chunk >= 0 && chunk < 3) ? s_targets[chunk] : nullptr; }

int dbDefaultsLoadStart()
{
    LoadOptions o = {};
    o.fileArea = s_loadArea;
    o.resultArea = s_loadArea;
    if (!fsLoadEx(DB_FILE_DATABASE, databaseArrived, nullptr, 0, &o))
        return 0;
    s_loading = 1;
    return 1;
}

int dbDefaultsLoadIsDone() { return !s_loading || fsLoadIsDone(DB_FILE_DATABASE); }

void dbNameTableLoad(int kind)
{
    (void)kind;   // one table per language; the archive follows the language
    fsLoad(DB_FILE_NAME_TABLE_E, nameTableArrived, nullptr, 0);
}

// The option defaults that the option-file check builds next come from the
// database, so the check makes sure it is bound: the first call starts the
// load into the resident area when it is not, later calls wait for it.  A
// database that fails its checks stops the program (databaseArrived).
int dbEditDataCheckStep()
{
    if (dbImageBound()) {
        s_checkLoading = 0;
        return 1;
    }
    if (!s_checkLoading) {
        int area = s_loadArea;
        s_loadArea = DB_RESIDENT_AREA;
        s_checkLoading = dbDefaultsLoadStart();
        s_loadArea = area;
        return 0;
    }
    if (!dbDefaultsLoadIsDone())
        return 0;
    s_checkLoading = 0;
    return 1;
}
