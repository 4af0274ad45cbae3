// The options item's layouts: placeholder art of our own (tinted quads of
// the shared frame texture) with the animations, boxes and text slots the
// game options, sound options and user profiles screens index; the plain
// layouts the game options and sound options use outside the front end
// (0x101d3, 0x101d4), the text entry's layouts (0x1011f and its key
// cursor 0x10114) and the language texture packs of the option hosts: 'E'
// (index 84), 'G' (index 90) and 'Z' (index 110).
#include "tools/mkdata/ui/gen_opt_layouts.h"

#include "tools/mkdata/mkdata.h"
#include "tools/mkdata/ui/gen_layout_compile.h"
#include "tools/mkdata/ui/gen_layout_parts.h"
#include "tools/mkdata/ui/text_entry_layouts.h"

namespace {

using layparts::box;
using layparts::frames;
using layparts::num;
using layparts::quad;
using layparts::slot;

enum {
    ROW_H = 30,
    TOP = -120,
    LABEL_X = -220,
    LABEL_W = 220,
    VALUE_X = 30,
    VALUE_W = 170,
    ARROW_GAP = 10,
    BOX_LEFT = 10,
    BOX_RIGHT = 20,
    Z_BACK = 2900,
    Z_BODY = 2800,
    Z_BAR = 2750,
    Z_EDGE = 2700,
    SOUND_ROWS = 7,
    GAME_ROWS = 4,
    PROFILES = 8,
    PROFILE_H = 26,
    PROFILE_TOP = -110,
    LAY_GAME = 0x101d3,
    LAY_SOUND = 0x101d4,
    LAY_TEXT_ENTRY = 0x1011f,
    LAY_TEXT_CURSOR = 0x10114,
    PACK_CONTROLLER_SETTINGS = 84,
    PACK_CONTROLLER_SETUP = 90,
    PACK_SOUND = 110,
    PICTURE_SOUND = 21620,
    PICTURE_CONTROLLER_SETTINGS = 21621,
    PICTURE_CONTROLLER_SETUP = 21622,
};

int placeTop(int p) { return TOP + ROW_H * p; }
int placeMid(int p) { return placeTop(p) + ROW_H / 2; }

// A row's label slot, value slot and arrow places at place p.
std::string row(int r, int p, int valueSlot)
{
    std::string t = slot(r, LABEL_X, placeTop(p) + 5, LABEL_W, ROW_H - 10, -100);
    if (valueSlot >= 0)
        t += slot(valueSlot, VALUE_X, placeTop(p) + 5, VALUE_W, ROW_H - 10, -100) +
             box(BOX_LEFT + r, VALUE_X - ARROW_GAP, placeMid(p) - 8, 1, 1) +
             box(BOX_RIGHT + r, VALUE_X + VALUE_W + ARROW_GAP, placeMid(p) - 8, 1, 1);
    return t;
}

// A bar at each of `count` places from `top`, `h` apart.
std::string bars(int x, int w, int top, int h, int count, const char *colour, int z)
{
    std::string t;
    for (int k = 0; k < count; k++)
        t += "cell z=" + num(z) + "\n" + quad(x, top + h * k, w, h, colour);
    return t;
}

std::string backing(int rows, const char *colour)
{
    return "cell z=" + num(Z_BACK) + "\n" + quad(LABEL_X - 16, TOP - 16, 472, ROW_H * rows + 32, colour);
}

std::string gameText()
{
    std::string t = "texture wind\nfont wkm\n";
    // Cell 0 the body, 1-4 the bar, 5-8 its edge, 9 the frame.
    t += "cell z=" + num(Z_BODY) + "\n";
    for (int r = 0; r < GAME_ROWS; r++)
        t += row(r, r, r == 0 ? -1 : 3 + r);
    t += bars(LABEL_X - 8, 456, TOP, ROW_H, GAME_ROWS, "48,96,176,255", Z_BAR);
    t += bars(LABEL_X - 8, 4, TOP, ROW_H, GAME_ROWS, "255,255,255,255", Z_EDGE);
    t += backing(GAME_ROWS, "200,212,232,240");
    t += "anim tex=0\n" + frames(0, 1);
    t += "anim tex=0\n" + frames(1, GAME_ROWS);
    t += "anim tex=0\n" + frames(1 + GAME_ROWS, GAME_ROWS);
    t += "anim tex=0\n" + frames(1 + 2 * GAME_ROWS, 1);
    return t;
}

// Place of row r when the output row (row 1) is hidden: the rows below it
// move up one place.
int soundPlace(int r, bool hidden) { return hidden && r > 1 ? r - 1 : r; }

std::string soundText()
{
    std::string t = "texture wind\nfont wkm\n";
    // Cells 0-1 the body, 2-3 the backing, 4-10 the bar, 11-17 its edge,
    // 18-19 the strip under the title.
    for (int f = 0; f < 2; f++) {
        t += "cell z=" + num(Z_BODY) + "\n";
        for (int r = 0; r < SOUND_ROWS; r++)
            t += row(r, soundPlace(r, f == 1), r == 0 ? -1 : 6 + r);
    }
    t += backing(SOUND_ROWS, "200,212,232,240") + backing(SOUND_ROWS - 1, "200,212,232,240");
    t += bars(LABEL_X - 8, 456, TOP, ROW_H, SOUND_ROWS, "48,96,176,255", Z_BAR);
    t += bars(LABEL_X - 8, 4, TOP, ROW_H, SOUND_ROWS, "255,255,255,255", Z_EDGE);
    for (int f = 0; f < 2; f++)
        t += "cell z=" + num(Z_BACK - 10) + "\n" +
             quad(LABEL_X - 16, TOP + ROW_H * (SOUND_ROWS - f) + 20, 472, 4, "96,160,255,255");
    t += "anim tex=0\n" + frames(0, 2);
    t += "anim tex=0\n" + frames(2, 2);
    t += "anim tex=0\n" + frames(4, SOUND_ROWS);
    t += "anim tex=0\n" + frames(4 + SOUND_ROWS, SOUND_ROWS);
    t += "anim tex=0\n" + frames(4 + 2 * SOUND_ROWS, 2);
    return t;
}

std::string profilesText()
{
    std::string t = "texture wind\nfont wkm\n";
    // Cell 0 the list, 1-8 the bar, 9-16 its edge, 17-19 the frames.
    t += "cell z=" + num(Z_BODY) + "\n";
    for (int k = 0; k < PROFILES; k++) {
        int y = PROFILE_TOP + PROFILE_H * k;
        t += slot(k, -150, y + 4, 300, PROFILE_H - 8, -100) + box(k, -170, y + PROFILE_H / 2 - 8, 1, 1);
    }
    t += bars(-180, 360, PROFILE_TOP, PROFILE_H, PROFILES, "48,96,176,255", Z_BAR);
    t += bars(-180, 4, PROFILE_TOP, PROFILE_H, PROFILES, "255,255,255,255", Z_EDGE);
    t += "cell z=" + num(Z_BACK) + "\n" + quad(-196, PROFILE_TOP - 16, 392, PROFILE_H * PROFILES + 32, "200,212,232,240");
    t += "cell z=" + num(Z_BACK - 10) + "\n" + quad(-196, PROFILE_TOP - 20, 392, 4, "96,160,255,255");
    t += "cell z=" + num(Z_BACK - 10) + "\n" + quad(-196, PROFILE_TOP + PROFILE_H * PROFILES + 16, 392, 4, "96,160,255,255");
    t += "anim tex=0\n" + frames(0, 1);
    t += "anim tex=0\n" + frames(1, PROFILES);
    t += "anim tex=0\n" + frames(1 + PROFILES, PROFILES);
    for (int k = 0; k < 3; k++)
        t += "anim tex=0\n" + frames(1 + 2 * PROFILES + k, 1);
    return t;
}

bool addLayout(MkOut &out, uint32_t index, const char *what, const std::string &text)
{
    std::vector<uint8_t> bytes;
    std::string err;
    if (!layCompile(text, &bytes, &err)) {
        mkError("options layout %s: %s", what, err.c_str());
        return false;
    }
    mkAddEntry(out, "0_TEXT.AFS", index, MkBlock{bytes, {}, MK_PACK_ZLIB});
    return true;
}

// The option hosts' language texture packs, one small picture each: 'E'
// the controller settings, 'G' the controller set-up, 'Z' the sound options.
struct LangPack {
    uint32_t index;
    int picture;
    const char *name;
};
const LangPack kLangPacks[] = {
    {PACK_CONTROLLER_SETTINGS, PICTURE_CONTROLLER_SETTINGS, "ctl_mark"},
    {PACK_CONTROLLER_SETUP, PICTURE_CONTROLLER_SETUP, "pad_mark"},
    {PACK_SOUND, PICTURE_SOUND, "snd_mark"},
};

bool addLangPacks(MkOut &out)
{
    const int size = 16;
    std::vector<uint8_t> rgba(size_t(size) * size * 4, 255);
    for (const LangPack &p : kLangPacks) {
        std::vector<TexPackItem> items = {{p.name, {}}};
        std::vector<uint8_t> pack;
        if (!texImage32(p.picture, size, size, rgba, &items[0].image) || !texPackBuild(items, true, &pack)) {
            mkError("options texture pack %u", p.index);
            return false;
        }
        mkAddEntry(out, "E_TEXT.AFS", p.index, MkBlock{pack, {}, MK_PACK_ZLIB});
        mkAddEntry(out, "S_TEXT.AFS", p.index, MkBlock{pack, {}, MK_PACK_ZLIB});
    }
    return true;
}

bool genOptions(MkOut &out)
{
    return addLayout(out, LAY_GAME & 0xffff, "game options", gameText()) &&
           addLayout(out, LAY_SOUND & 0xffff, "sound options", soundText()) &&
           addLayout(out, LAY_TEXT_ENTRY & 0xffff, "text entry", textEntryLayoutText()) &&
           addLayout(out, LAY_TEXT_CURSOR & 0xffff, "text entry cursor", textEntryCursorLayoutText()) && addLangPacks(out);
}

}  // namespace

std::string optGameLayoutText() { return gameText(); }
std::string optSoundLayoutText() { return soundText(); }
std::string optProfilesLayoutText() { return profilesText(); }

MKDATA_STEP("options screens", genOptions);
