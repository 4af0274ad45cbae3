// The team change screen's layout (65888, team_change_layout.cpp) and its
// texture pack (shared resource 12): the kit preview sheets "uni_d00" to
// "uni_d13" the screen's previews show.
#include <string>
#include <vector>

#include "prg/data/db_gen.h"
#include "prg/data/gamedb.h"
#include "prg/ui/team/kit_tables.h"

#include "tools/mkdata/mkdata.h"
#include "tools/mkdata/ui/gen_layout_compile.h"
#include "tools/mkdata/ui/team_change_layout.h"

namespace {

enum : uint32_t { LAY_TEAM_CHANGE = 0x160, PACK_TEAM_CHANGE = 21 };
enum : int {
    SHEET = 256,
    PREVIEW_W = KIT_PREVIEW_W,
    PREVIEW_H = KIT_PREVIEW_H,
    SHEET_FIRST = 20329,          // "uni_d00"
    SOURCES = 204,                // the built-in kit rows
};

void put(std::vector<uint8_t> &p, int x, int y, uint32_t rgba)
{
    if (x < 0 || y < 0 || x >= SHEET || y >= SHEET)
        return;
    uint8_t *px = &p[size_t(4 * (y * SHEET + x))];
    for (int k = 0; k < 4; k++)
        px[k] = uint8_t(rgba >> (8 * k));
}

uint32_t colour(int index)
{
    return kKitPalette[index >= 0 && index < KIT_PALETTE_COLOURS ? index : 0] | 0xff000000u;
}

// One kit's preview in its cell: a shirt of the kit's first colour with
// sleeves of the second, a stripe of the third and shorts of the second.
void preview(std::vector<uint8_t> &p, int x0, int y0, const uint8_t c[3])
{
    uint32_t body = colour(c[0]), sleeves = colour(c[1]), stripe = colour(c[2]);
    for (int y = 2; y < 28; y++)
        for (int x = 8; x < 40; x++) {
            bool sleeve = y < 12 && (x < 15 || x >= 33);
            bool shoulder = y < 4 && x >= 20 && x < 28;
            if (shoulder || (!sleeve && (x < 15 || x >= 33)))
                continue;
            uint32_t v = sleeve ? sleeves : (x >= 22 && x < 26 ? stripe : body);
            put(p, x0 + x, y0 + y, v);
        }
    for (int y = 29; y < 38; y++)
        for (int x = 15; x < 33; x++)
            if (y < 32 || x < 23 || x >= 25)
                put(p, x0 + x, y0 + y, sleeves);
}

// The kit previews of every source team's two kits, 30 to a sheet
// (preview b = 2 x team + kit), read from the generated database.
bool previewSheets(std::vector<TexPackItem> *items)
{
    DbGenOutput gen;
    const char *err = nullptr;
    if (!dbGenerate(DB_GEN_DEFAULT_SEED, &gen) || !dbImageBind(gen.image.data(), gen.image.size(), &err))
        return false;
    std::vector<std::vector<uint8_t>> sheets(KIT_PREVIEW_SHEETS, std::vector<uint8_t>(size_t(4 * SHEET * SHEET)));
    for (int team = 0; team < SOURCES; team++)
        for (int kit = 0; kit < 2; kit++) {
            KitCell cell;
            int sheet = uiKitPreviewCell(2 * team + kit, &cell);
            if (sheet >= KIT_PREVIEW_SHEETS)
                continue;
            preview(sheets[size_t(sheet)], cell.x, cell.y, dbKitColourRow(team)->colour + 4 * kit);
        }
    dbImageUnbind();
    for (int n = 0; n < KIT_PREVIEW_SHEETS; n++) {
        char name[8] = "uni_d00";
        name[5] = char('0' + n / 10);
        name[6] = char('0' + n % 10);
        TexPackItem item{name, {}};
        if (!texImage32(uint32_t(SHEET_FIRST + n), SHEET, SHEET, sheets[size_t(n)], &item.image))
            return false;
        items->push_back(std::move(item));
    }
    return true;
}

bool genTeamChange(MkOut &out)
{
    std::vector<uint8_t> bytes, pack;
    std::string err;
    if (!layCompile(mkTeamChangeLayoutText(), &bytes, &err)) {
        mkError("team change layout: %s", err.c_str());
        return false;
    }
    mkAddEntry(out, "0_TEXT.AFS", LAY_TEAM_CHANGE, MkBlock{bytes, {}, MK_PACK_ZLIB});
    std::vector<TexPackItem> items;
    if (!previewSheets(&items) || !texPackBuild(items, true, &pack)) {
        mkError("team change texture pack (the kit previews)");
        return false;
    }
    for (const char *archive : {"E_TEXT.AFS", "S_TEXT.AFS"})
        mkAddEntry(out, archive, PACK_TEAM_CHANGE, MkBlock{pack, {}, MK_PACK_ZLIB});
    return true;
}

}  // namespace

MKDATA_STEP("team change layout and kit previews", genTeamChange);
