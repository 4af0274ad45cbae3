// Layout compiler and the pack writers (see gen_layout_compile.h).
#include "tools/mkdata/ui/gen_layout_compile.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>

#include "fs/datablock_pack.h"
#include "gfx/tex.h"

namespace {

// Positions are in sixteenths of a pixel and uvs in 1/4096 of the texture, while z is stored as
// written. The default colour of 128 is what an input of 255 compiles to, so a part without a
// colour equals one with colour=255,255,255,255.
struct LcPart {
    uint8_t cull = 0, tex = 0;
    uint8_t colour[4] = {128, 128, 128, 128};
    int16_t x = 0, y = 0, z = 0;
    std::vector<int16_t> verts;     // 3 per vertex
    std::vector<uint16_t> uvs;      // 2 per vertex
    std::vector<uint8_t> colours;   // 4 per vertex, or empty
};

// The slots and boxes are already finished records laid end to end, so writeLayout gets their
// numbers by dividing the byte sizes by 24 and 14; append whole records only.
struct LcCell {
    int16_t x = 0, y = 0, z = 0, w = 0;
    std::vector<LcPart> parts;
    std::vector<uint8_t> slots;     // 24 bytes each
    std::vector<uint8_t> boxes;     // 14 bytes each
};

// The frames hold two values per frame, so the frame count is half the vector's size.
struct LcAnim {
    uint8_t mode = 0;
    std::vector<uint16_t> frames;   // cell, duration pairs
    std::vector<int16_t> texList;
};

struct LcLayout {
    std::vector<std::string> textures, fonts;
    std::vector<LcCell> cells;
    std::vector<LcAnim> anims;
};

// Succeeds only if the whole string is a number: "12px" fails because the parse stops at the p.
bool number(const std::string &s, double *v)
{
    // Without this test an empty value would pass as 0, since strtod stops at once on the
    // terminating zero.
    if (s.empty())
        return false;
    char *end = nullptr;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
        *v = (double)strtoul(s.c_str(), &end, 16);
    else
        *v = strtod(s.c_str(), &end);
    return end && *end == 0;
}

// Splits and converts in one pass. An empty item in the middle, as in "1,,2", fails in number(),
// but a trailing separator adds nothing: "1,2," gives two values. An empty string gives false.
bool list(const std::string &s, char sep, std::vector<double> *out)
{
    out->clear();
    std::stringstream ss(s);
    std::string item;
    while (std::getline(ss, item, sep)) {
        double v;
        if (!number(item, &v))
            return false;
        out->push_back(v);
    }
    return !out->empty();
}

// Rounds to the nearest sixteenth: 1.5 becomes 24 and -236 becomes -3776. An int16_t holds pixel
// values from -2048 to just under 2048.
int16_t px16(double v) { return (int16_t)std::lround(v * 16.0); }
// The whole texture is 0 to 4096; 0.09 gives 368.64 and is stored as 369.
uint16_t uv4096(double v) { return (uint16_t)std::lround(v * 4096.0); }
// Halves a 0-255 colour, with 255 taken apart so that full intensity is exactly 128; halving alone
// would give 127. For example 235 becomes 117.
uint8_t devColour(double c) { return c >= 255 ? 128 : (uint8_t)((int)c >> 1); }

// One statement split up: "anim tex=0 once" gives the word anim, the argument tex with value "0"
// and the flag once.
struct Line {
    std::string word;
    std::map<std::string, std::string> args;
    std::vector<std::string> flags;
};

// Returns false for a line with no word at all, which layCompile skips without an error. Tokens
// end at white space, so a value such as a rect must be written without spaces. If a key is
// repeated, the last value stands.
bool parseLine(const std::string &text, Line *line)
{
    std::stringstream ss(text);
    std::string tok;
    if (!(ss >> line->word))
        return false;
    while (ss >> tok) {
        size_t eq = tok.find('=');
        if (eq == std::string::npos)
            line->flags.push_back(tok);
        else
            line->args[tok.substr(0, eq)] = tok.substr(eq + 1);
    }
    return true;
}

// The state shared by the statement handlers. The line pointer refers to a local of layCompile's
// loop and is valid only while that line is being handled; err is never null, as layCompile puts
// in a dummy string.
struct Ctx {
    LcLayout lay;
    std::string *err;
    int lineNo = 0;
    const Line *line = nullptr;

    // Returns false in every case, so that a handler can report and leave with a single return.
    bool fail(const std::string &why)
    {
        *err = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    }
    // A missing optional key gives the default, but a key that is present and malformed fails even
    // when it is optional.
    bool num(const char *key, double *v, double def, bool required = false)
    {
        auto it = line->args.find(key);
        if (it == line->args.end()) {
            *v = def;
            return !required || fail(std::string("missing ") + key);
        }
        return number(it->second, v) || fail(std::string("bad number for ") + key);
    }
    // A missing optional list leaves *v as the caller set it, so callers can preset a default (uv)
    // or start with an empty vector and test for that afterwards (at, colour). A list that is
    // present must have exactly n values.
    bool nums(const char *key, size_t n, std::vector<double> *v, bool required)
    {
        auto it = line->args.find(key);
        if (it == line->args.end())
            return !required || fail(std::string("missing ") + key);
        if (!list(it->second, ',', v) || v->size() != n)
            return fail(std::string("bad list for ") + key);
        return true;
    }
};

bool partColours(Ctx &c, LcPart &p, size_t vertices)
{
    std::vector<double> v;
    if (!c.nums("colour", 4, &v, false))
        return false;
    // Without a colour argument v is empty, the loop does nothing and the part keeps its default
    // of 128s.
    for (size_t i = 0; i < v.size(); i++)
        p.colour[i] = devColour(v[i]);
    auto it = c.line->args.find("vcolours");
    if (it == c.line->args.end())
        return true;
    std::stringstream ss(it->second);
    std::string one;
    while (std::getline(ss, one, ';')) {
        if (!list(one, ',', &v) || v.size() != 4)
            return c.fail("bad vertex colour");
        for (double x : v)
            p.colours.push_back(devColour(x));
    }
    // Either there are no vertex colours or there is one for each vertex, because the written part
    // has a single flag for all of them. A rectangle's four vertices need 16 bytes here.
    if (p.colours.size() != vertices * 4)
        return c.fail("one vertex colour per vertex");
    return true;
}

// Reads what part and strip have in common. Only the at offset is scaled to sixteenths; z, cull
// and the required texture number go in as plain integers.
bool partCommon(Ctx &c, LcPart &p)
{
    double tex, z, cull;
    std::vector<double> at;
    if (!c.num("tex", &tex, 0, true) || !c.num("z", &z, 0) || !c.num("cull", &cull, 0) || !c.nums("at", 2, &at, false))
        return false;
    p.tex = (uint8_t)tex;
    p.z = (int16_t)z;
    p.cull = (uint8_t)cull;
    if (!at.empty()) {
        p.x = px16(at[0]);
        p.y = px16(at[1]);
    }
    return true;
}

// Handles one parsed line by adding to the layout. Statements are tied together by order alone: a
// frame belongs to the latest anim, and a part, strip, box or slot to the latest cell. An anim
// does not close the cell before it.
bool statement(Ctx &c)
{
    const Line &l = *c.line;
    LcLayout &lay = c.lay;
    if (l.word == "texture" || l.word == "font") {
        if (l.flags.size() != 1)
            return c.fail("one name");
        (l.word == "texture" ? lay.textures : lay.fonts).push_back(l.flags[0]);
        return true;
    }
    if (l.word == "cell") {
        double x, y, z, w;
        if (!c.num("x", &x, 0) || !c.num("y", &y, 0) || !c.num("z", &z, 0) || !c.num("w", &w, 0))
            return false;
        lay.cells.push_back({px16(x), px16(y), (int16_t)z, (int16_t)w, {}, {}, {}});
        return true;
    }
    // Mode is 0 unless the bare word once is given; other flags are ignored. The texture list is
    // optional and may name several, as in tex=0,1.
    if (l.word == "anim") {
        LcAnim a;
        for (const std::string &f : l.flags)
            if (f == "once")
                a.mode = 1;
        std::vector<double> t;
        auto it = l.args.find("tex");
        if (it != l.args.end()) {
            if (!list(it->second, ',', &t))
                return c.fail("bad texture list");
            for (double v : t)
                a.texList.push_back((int16_t)v);
        }
        lay.anims.push_back(a);
        return true;
    }
    if (l.word == "frame") {
        double cell, dur;
        if (lay.anims.empty())
            return c.fail("frame outside an animation");
        if (!c.num("cell", &cell, 0, true) || !c.num("dur", &dur, 1))
            return false;
        lay.anims.back().frames.push_back((uint16_t)cell);
        lay.anims.back().frames.push_back((uint16_t)dur);
        return true;
    }
    // The statements above need no cell; everything below does. An unknown word before the first
    // cell is therefore reported here and not as an unknown statement.
    if (lay.cells.empty())
        return c.fail(l.word + " outside a cell");
    LcCell &cell = lay.cells.back();
    if (l.word == "part") {
        LcPart p;
        std::vector<double> r, uv = {0, 0, 1, 1};
        if (!partCommon(c, p) || !c.nums("rect", 4, &r, true) || !c.nums("uv", 4, &uv, false))
            return false;
        if (uv.empty())
            uv = {0, 0, 1, 1};
        // The corners run (x, y), (x + w, y), (x, y + h), (x + w, y + h), a zigzag that draws as a
        // triangle strip. rect=10,20,30,40 gives x 10, 40, 10, 40 and y 20, 20, 60, 60.
        const double xs[4] = {r[0], r[0] + r[2], r[0], r[0] + r[2]};
        const double ys[4] = {r[1], r[1], r[1] + r[3], r[1] + r[3]};
        // Unlike rect, uv holds two opposite corners and no size: uv=0.09,0.09,0.14,0.14 spans
        // 0.05 each way. The order must match the vertices above.
        const double us[4] = {uv[0], uv[2], uv[0], uv[2]};
        const double vs[4] = {uv[1], uv[1], uv[3], uv[3]};
        for (int i = 0; i < 4; i++) {
            p.verts.insert(p.verts.end(), {px16(xs[i]), px16(ys[i]), 0});
            p.uvs.insert(p.uvs.end(), {uv4096(us[i]), uv4096(vs[i])});
        }
        if (!partColours(c, p, 4))
            return false;
        cell.parts.push_back(p);
        return true;
    }
    if (l.word == "strip") {
        LcPart p;
        if (!partCommon(c, p))
            return false;
        auto it = l.args.find("verts");
        if (it == l.args.end())
            return c.fail("missing verts");
        // Each vertex is x,y,u,v, and semicolons part the vertices. Their order is kept, and the
        // count is whatever the text gives, so partColours is told it from the stored coordinates,
        // three to a vertex.
        std::stringstream ss(it->second);
        std::string one;
        std::vector<double> v;
        while (std::getline(ss, one, ';')) {
            if (!list(one, ',', &v) || v.size() != 4)
                return c.fail("bad vertex");
            p.verts.insert(p.verts.end(), {px16(v[0]), px16(v[1]), 0});
            p.uvs.insert(p.uvs.end(), {uv4096(v[2]), uv4096(v[3])});
        }
        if (!partColours(c, p, p.verts.size() / 3))
            return false;
        cell.parts.push_back(p);
        return true;
    }
    if (l.word == "box" || l.word == "slot") {
        double id, z;
        std::vector<double> r;
        if (!c.num("id", &id, 0, true) || !c.num("z", &z, 0) || !c.nums("rect", 4, &r, true))
            return false;
        int16_t xywh[4] = {px16(r[0]), px16(r[1]), 0, 0};
        if (l.word == "box") {
            // Box record: the id at byte 2, then x, y, z, width and height from byte 4, with z
            // unscaled between scaled values. The first two bytes stay zero.
            uint8_t b[14] = {};
            uint16_t bid = (uint16_t)id;
            int16_t vals[5] = {px16(r[0]), px16(r[1]), (int16_t)z, px16(r[2]), px16(r[3])};
            memcpy(b + 2, &bid, 2);
            memcpy(b + 4, vals, 10);
            cell.boxes.insert(cell.boxes.end(), b, b + 14);
            return true;
        }
        (void)xywh;
        double font, flags, outline, colour, msg;
        if (!c.num("font", &font, 0) || !c.num("flags", &flags, 0) || !c.num("outline", &outline, 0) ||
            !c.num("colour", &colour, 0) || !c.num("msg", &msg, 0))
            return false;
        // Slot record: font at 1, flags at 2, the same five geometry values as a box from 4,
        // outline at 14, colour at 15, id at 16 and message at 20. The bytes between stay zero.
        uint8_t s[24] = {};
        s[1] = (uint8_t)font;
        s[2] = (uint8_t)flags;
        int16_t vals[5] = {px16(r[0]), px16(r[1]), (int16_t)z, px16(r[2]), px16(r[3])};
        memcpy(s + 4, vals, 10);
        s[14] = (uint8_t)outline;
        s[15] = (uint8_t)colour;
        uint16_t sid = (uint16_t)id;
        // Goes through uint32_t because a hex message number above 0x7fffffff does not fit
        // int32_t, and converting such a double directly would be undefined.
        int32_t m = (int32_t)(uint32_t)msg;
        memcpy(s + 16, &sid, 2);
        memcpy(s + 20, &m, 4);
        cell.slots.insert(cell.slots.end(), s, s + 24);
        return true;
    }
    return c.fail("unknown statement " + l.word);
}

// The image writer: records are placed one after another, each aligned.
struct Writer {
    std::vector<uint8_t> b;
    // Pads with zeros to the alignment, then reserves zeroed room and returns its offset. Callers
    // keep offsets and not pointers, because a later place() may move the buffer.
    uint32_t place(size_t size, uint32_t align)
    {
        while (b.size() % align)
            b.push_back(0);
        uint32_t at = (uint32_t)b.size();
        b.resize(b.size() + size, 0);
        return at;
    }
    void put32(uint32_t at, uint32_t v) { memcpy(&b[at], &v, 4); }
    void put(uint32_t at, const void *p, size_t n)
    {
        if (n)
            memcpy(&b[at], p, n);
    }
    // Offset 0 stands for "no data"; it can't be mistaken for a real blob, since both writers
    // reserve their header at the start first.
    uint32_t blob(const void *p, size_t n, uint32_t align)
    {
        if (!n)
            return 0;
        uint32_t at = place(n, align);
        put(at, p, n);
        return at;
    }
    // The terminating zero is stored too, so even an empty string takes a byte and gets a non-zero
    // offset.
    uint32_t str(const std::string &s) { return blob(s.c_str(), s.size() + 1, 1); }
    // A table {count, items}: the item slots' offset is returned.
    uint32_t table(uint32_t rootSlot, size_t count)
    {
        // The root slot gets the offset of the table even when it is empty; then the count and the
        // items offset are both 0. The item slots start as zeros for the caller to fill.
        uint32_t t = place(8, 4);
        put32(rootSlot, t);
        put32(t, (uint32_t)count);
        if (!count)
            return 0;
        uint32_t items = place(count * 4, 4);
        put32(t + 4, items);
        return items;
    }
};

// Turns the collected layout into one block in which every reference is an offset from its start.
// Each record is placed before the data it refers to, and its offsets are filled in as that data
// is written.
void writeLayout(const LcLayout &lay, std::vector<uint8_t> *out)
{
    Writer w;
    // The root: offsets of the texture, cell, animation and font tables at 0, 4, 8 and 12. It must
    // be placed first, so that it lies at offset 0.
    w.place(16, 4);
    uint32_t texItems = w.table(0, lay.textures.size());
    for (size_t i = 0; i < lay.textures.size(); i++)
        w.put32(texItems + 4 * (uint32_t)i, w.str(lay.textures[i]));
    uint32_t cellItems = w.table(4, lay.cells.size());
    for (size_t i = 0; i < lay.cells.size(); i++) {
        const LcCell &c = lay.cells[i];
        uint32_t co = w.place(24, 4);
        w.put32(cellItems + 4 * (uint32_t)i, co);
        uint8_t counts[4] = {(uint8_t)c.parts.size(), (uint8_t)(c.slots.size() / 24), (uint8_t)(c.boxes.size() / 14),
                             0};
        int16_t pos[4] = {c.x, c.y, c.z, c.w};
        w.put(co, counts, 4);
        w.put(co + 4, pos, 8);
        if (!c.parts.empty()) {
            // Parts are reached through an array of offsets, since each has data of its own; slots
            // and boxes are of fixed size and follow one another directly.
            uint32_t pa = w.place(c.parts.size() * 4, 4);
            w.put32(co + 12, pa);
            for (size_t k = 0; k < c.parts.size(); k++) {
                const LcPart &p = c.parts[k];
                uint32_t po = w.place(28, 4);
                w.put32(pa + 4 * (uint32_t)k, po);
                uint16_t vc = (uint16_t)(p.verts.size() / 3);
                // The third byte tells whether vertex colours exist, and agrees with the offset at
                // byte 24, which blob() leaves 0 when there are none.
                uint8_t head[4] = {0, p.cull, (uint8_t)!p.colours.empty(), p.tex};
                int16_t xyz[3] = {p.x, p.y, p.z};
                w.put(po, head, 4);
                w.put(po + 4, &vc, 2);
                w.put(po + 6, p.colour, 4);
                w.put(po + 10, xyz, 6);
                w.put32(po + 16, w.blob(p.verts.data(), p.verts.size() * 2, 4));
                w.put32(po + 20, w.blob(p.uvs.data(), p.uvs.size() * 2, 4));
                w.put32(po + 24, w.blob(p.colours.data(), p.colours.size(), 4));
            }
        }
        w.put32(co + 16, w.blob(c.slots.data(), c.slots.size(), 4));
        w.put32(co + 20, w.blob(c.boxes.data(), c.boxes.size(), 4));
    }
    uint32_t animItems = w.table(8, lay.anims.size());
    for (size_t i = 0; i < lay.anims.size(); i++) {
        const LcAnim &a = lay.anims[i];
        uint32_t ao = w.place(12, 4);
        w.put32(animItems + 4 * (uint32_t)i, ao);
        uint16_t frames = (uint16_t)(a.frames.size() / 2);
        uint8_t modeCount[2] = {a.mode, (uint8_t)a.texList.size()};
        w.put(ao, &frames, 2);
        w.put(ao + 2, modeCount, 2);
        w.put32(ao + 4, w.blob(a.frames.data(), a.frames.size() * 2, 4));
        w.put32(ao + 8, w.blob(a.texList.data(), a.texList.size() * 2, 4));
    }
    uint32_t fontItems = w.table(12, lay.fonts.size());
    for (size_t i = 0; i < lay.fonts.size(); i++)
        w.put32(fontItems + 4 * (uint32_t)i, w.str(lay.fonts[i]));
    // The last font name can end at any byte; this brings the total size to a multiple of four.
    while (w.b.size() % 4)
        w.b.push_back(0);
    *out = std::move(w.b);
}

}  // namespace

// Compiles line by line and writes only after the whole text has been accepted, so a failure
// leaves *out as it was. The error text names the line, counted from 1 with blank and comment
// lines included.
bool layCompile(const std::string &text, std::vector<uint8_t> *out, std::string *err)
{
    Ctx c;
    std::string dummy;
    c.err = err ? err : &dummy;
    std::stringstream ss(text);
    std::string raw;
    while (std::getline(ss, raw)) {
        c.lineNo++;
        // A # starts a comment anywhere in a line, so no name or value can contain one.
        size_t hash = raw.find('#');
        if (hash != std::string::npos)
            raw.resize(hash);
        Line line;
        if (!parseLine(raw, &line))
            continue;
        c.line = &line;
        if (!statement(c))
            return false;
    }
    writeLayout(c.lay, out);
    return true;
}

// Packs each member into its own block and joins them, each starting on a multiple of four. *out
// is set only on success.
bool layPackBuild(const std::vector<std::vector<uint8_t>> &members, bool zlib, std::vector<uint8_t> *out)
{
    // Eight bytes are kept free ahead of the members, so the first target is 8. If that block were
    // 13 bytes long, the content would end at 21 and the second would start at 24.
    std::vector<uint8_t> content(8, 0);
    std::vector<uint32_t> targets;
    for (const std::vector<uint8_t> &m : members) {
        std::vector<uint8_t> block;
        if (!fsBlockPack(m.data(), m.size(), zlib, false, nullptr, &block))
            return false;
        while (content.size() % 4)
            content.push_back(0);
        targets.push_back((uint32_t)content.size());
        content.insert(content.end(), block.begin(), block.end());
    }
    if (!fsRelocBuild(&content, targets))
        return false;
    *out = std::move(content);
    return true;
}

bool texPackBuild(const std::vector<TexPackItem> &items, bool zlib, std::vector<uint8_t> *out)
{
    // The count is stored in a single byte.
    if (items.size() > 255)
        return false;
    bool named = false;
    for (const TexPackItem &it : items)
        named = named || !it.name.empty();
    Writer w;
    w.place(12, 4);
    w.b[0] = (uint8_t)items.size();
    // One named item is enough for a names table covering all of them, with unnamed items getting
    // an empty string; with no names at all the header's offset stays 0.
    uint32_t names = named ? w.place(items.size() * 4, 4) : 0;
    uint32_t textures = w.place(items.size() * 4, 4);
    w.put32(4, names);
    w.put32(8, textures);
    for (size_t i = 0; i < items.size(); i++) {
        if (named)
            w.put32(names + 4 * (uint32_t)i, w.str(items[i].name));
        std::vector<uint8_t> block;
        if (!fsBlockPack(items[i].image.data(), items[i].image.size(), zlib, false, nullptr, &block))
            return false;
        w.put32(textures + 4 * (uint32_t)i, w.blob(block.data(), block.size(), 4));
    }
    *out = std::move(w.b);
    return true;
}

// Builds a 32-bit texture from RGBA bytes, which must be exactly width * height * 4.
bool texImage32(uint32_t number, int32_t width, int32_t height, const std::vector<uint8_t> &rgba,
                std::vector<uint8_t> *out)
{
    if (rgba.size() != (size_t)width * height * 4)
        return false;
    uint32_t size = gfxTexImageSize(TEX_TYPE_32, width, height);
    if (!size)
        return false;
    // The buffer gets its full size before the texture is created in it, and must not be resized
    // while t is in use.
    out->assign(size, 0);
    Texture *t = gfxTexImageCreate(out->data(), number, TEX_TYPE_32, width, height);
    if (!t)
        return false;
    std::vector<uint8_t> px(rgba);
    // Only every fourth byte, the alpha, is brought to the 0-128 scale; red, green and blue keep
    // their full range, unlike the colours devColour makes.
    for (size_t i = 3; i < px.size(); i += 4)
        px[i] = px[i] >= 255 ? 128 : (uint8_t)(px[i] >> 1);
    gfxTexSetPixels(t, px.data());
    return true;
}

std::vector<uint8_t> texDemoPixels()
{
    static const uint8_t quad[4][3] = {{220, 40, 40}, {40, 200, 60}, {40, 80, 230}, {240, 200, 40}};
    std::vector<uint8_t> px(32 * 32 * 4);
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            uint8_t *p = &px[(y * 32 + x) * 4];
            bool rim = x == 0 || y == 0 || x == 31 || y == 31;
            // The row half counts 2 and the column half 1: pixel (20, 5) gives 0 + 1, the second
            // colour, unless it lies on the white rim.
            const uint8_t *c = quad[(y >= 16) * 2 + (x >= 16)];
            p[0] = rim ? 255 : c[0];
            p[1] = rim ? 255 : c[1];
            p[2] = rim ? 255 : c[2];
            // Full alpha on the 0-255 scale that texImage32 takes, where it becomes 128.
            p[3] = 255;
        }
    return px;
}
