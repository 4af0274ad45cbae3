/*
 * Builds the data in a static initialiser that runs once and never frees it, then points the
 * database bindings at it again before returning it.
 */
#include "data_fixture.h"

GeneratedData &testData()
{
    static GeneratedData *d = [] {
        GeneratedData *g = new GeneratedData;
        dbGenerate(DB_GEN_DEFAULT_SEED, &g->gen);
        dbImageBind(g->gen.image.data(), g->gen.image.size());
        g->opt.reset(new OptionData);
        optDataBuildDefaults(g->opt.get());
        return g;
    }();
    dbImageBind(d->gen.image.data(), d->gen.image.size());
    dbNameTableBind(d->gen.nameTable.data(), d->gen.nameTable.size());
    optDataBind(d->opt.get());
    return *d;
}
