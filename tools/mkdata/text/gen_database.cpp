// The team and player database and the player name table, made by
// the generator of prg/data from a fixed seed, so every build writes the
// same bytes.  The image is checked by the game's own binder before it is
// written: a broken generator fails the build instead of the first boot.
#include "tools/mkdata/mkdata.h"

#include "prg/data/db_gen.h"
#include "prg/data/gamedb.h"

namespace {

bool genDatabase(MkOut &out)
{
    DbGenOutput gen;
    if (!dbGenerate(DB_GEN_DEFAULT_SEED, &gen)) {
        mkError("the generator failed");
        return false;
    }
    const char *err = nullptr;
    if (!dbImageBind(gen.image.data(), gen.image.size(), &err)) {
        mkError("generated database refused: %s", err ? err : "?");
        return false;
    }
    dbImageUnbind();
    if (!dbNameTableBind(gen.nameTable.data(), gen.nameTable.size())) {
        mkError("generated name table refused");
        return false;
    }

    MkBlock db;
    db.bytes = std::move(gen.image);
    db.pack = MK_PACK_ZLIB;
    mkAddEntry(out, "0_TEXT.AFS", DB_FILE_DATABASE & 0xffff, std::move(db));

    // Each text archive holds the name table at the same index (the loader
    // takes it from the archive of the text language); the generated
    // players carry the same names in both languages.
    for (const char *archive : {"E_TEXT.AFS", "S_TEXT.AFS"}) {
        MkBlock names;
        names.bytes = gen.nameTable;
        names.pack = MK_PACK_ZLIB;
        mkAddEntry(out, archive, DB_FILE_NAME_TABLE_E & 0xffff, std::move(names));
    }
    return true;
}

}  // namespace

MKDATA_STEP("database", genDatabase);
