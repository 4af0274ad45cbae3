// Message files from the UTF-8 sources in data/text/*.msg.
//
// A source holds one or more message files:
//
//   archive E_TEXT.AFS 1          the file's archive and index
//   group 0x0065 zlib             a group (stored or zlib inside the file)
//   1 "Menu"                      entry 1
//   2>3 "Kick-off time"           entry 2, whose shorter alternative is entry 3
//
// Texts are in double quotes.  Escapes are written readably and become the
// game's control bytes: \n newline, \" and \\, {{ for "{", {tab:-8} a tab
// with its signed pixel argument, {c:rrggbbaa} colour, {m:wks} font, {w:0a}
// letter spacing, {j:a} {k:a} {l:a} {n:a} {o:a} button pictures and stick
// names.  Hex digits are lower case (the game reads any other as 0, so the
// tool refuses them).
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tools/mkdata/mkdata.h"

namespace {

struct MsgEntrySrc {
    uint16_t id, alt;
    std::string text;   // game bytes
};

struct MsgGroupSrc {
    uint16_t id;
    bool zlib;
    std::vector<MsgEntrySrc> entries;
};

struct MsgFileSrc {
    std::string archive;
    uint32_t index;
    std::vector<MsgGroupSrc> groups;
};

void put32(std::vector<uint8_t> &v, size_t at, uint32_t x) { std::memcpy(&v[at], &x, 4); }
void put16(std::vector<uint8_t> &v, size_t at, uint16_t x) { std::memcpy(&v[at], &x, 2); }

bool isLowerHex(const std::string &s)
{
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// One {name:arg} escape into game bytes; false when it is malformed.
bool escape(const std::string &name, const std::string &arg, std::string *out)
{
    if (name == "c" && arg.size() == 8 && isLowerHex(arg)) {
        *out += "\x11" "c" + arg;
        return true;
    }
    if (name == "w" && arg.size() == 2 && isLowerHex(arg)) {
        *out += "\x11w" + arg;
        return true;
    }
    if (name == "m" && arg.size() == 3) {
        *out += "\x11m" + arg;
        return true;
    }
    if (name.size() == 1 && std::strchr("jklno", name[0]) && arg.size() == 1 && arg[0] >= 'a' && arg[0] <= 't') {
        *out += "\x11" + name + arg;
        return true;
    }
    if (name == "tab") {
        char *end = nullptr;
        long v = std::strtol(arg.c_str(), &end, 10);
        if (arg.empty() || *end || v < -128 || v > 127 || v == 0)
            return false;
        *out += '\x09';
        *out += char(int8_t(v));
        return true;
    }
    return false;
}

// The quoted text starting at s[0] == '"'; false on a malformed text.
bool parseText(const std::string &s, std::string *out, std::string *err)
{
    size_t i = 1;
    for (; i < s.size() && s[i] != '"'; i++) {
        char c = s[i];
        if (c == '\\' && i + 1 < s.size()) {
            char n = s[++i];
            if (n == 'n')
                *out += '\n';
            else if (n == '"' || n == '\\')
                *out += n;
            else {
                *err = std::string("unknown \\") + n;
                return false;
            }
        } else if (c == '{' && i + 1 < s.size() && s[i + 1] == '{') {
            *out += '{';
            i++;
        } else if (c == '{') {
            size_t close = s.find('}', i);
            size_t colon = s.find(':', i);
            if (close == std::string::npos || colon == std::string::npos || colon > close) {
                *err = "unclosed escape";
                return false;
            }
            std::string name = s.substr(i + 1, colon - i - 1), arg = s.substr(colon + 1, close - colon - 1);
            if (!escape(name, arg, out)) {
                *err = "bad escape {" + name + ":" + arg + "}";
                return false;
            }
            i = close;
        } else if (uint8_t(c) < 0x20) {
            *err = "control byte in a text";
            return false;
        } else {
            *out += c;
        }
    }
    if (i >= s.size()) {
        *err = "text without its closing quote";
        return false;
    }
    return true;
}

bool parseSource(const std::string &path, std::vector<MsgFileSrc> *files)
{
    std::string text;
    if (!mkReadFile(path, &text))
        return false;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    MsgFileSrc *file = nullptr;
    MsgGroupSrc *group = nullptr;
    auto fail = [&](const std::string &why) {
        mkError("%s:%d: %s", path.c_str(), lineNo, why.c_str());
        return false;
    };
    while (std::getline(in, line)) {
        lineNo++;
        size_t b = line.find_first_not_of(" \t");
        if (b == std::string::npos || line[b] == '#')
            continue;
        std::istringstream ls(line.substr(b));
        std::string word;
        ls >> word;
        if (word == "archive") {
            MsgFileSrc f;
            if (!(ls >> f.archive >> f.index))
                return fail("archive NAME INDEX expected");
            files->push_back(f);
            file = &files->back();
            group = nullptr;
        } else if (word == "group") {
            std::string id, method;
            ls >> id >> method;
            if (!file)
                return fail("group before archive");
            unsigned long v = std::strtoul(id.c_str(), nullptr, 0);
            if (v > 0xffff || (method != "zlib" && method != "stored"))
                return fail("group ID stored|zlib expected");
            file->groups.push_back({uint16_t(v), method == "zlib", {}});
            group = &file->groups.back();
        } else {
            if (!group)
                return fail("entry before group");
            size_t q = line.find('"', b);
            if (q == std::string::npos)
                return fail("entry without a text");
            std::string ids = line.substr(b, q - b);
            MsgEntrySrc e{0, 0, {}};
            char *end = nullptr;
            unsigned long id = std::strtoul(ids.c_str(), &end, 0);
            unsigned long alt = 0;
            if (*end == '>')
                alt = std::strtoul(end + 1, &end, 0);
            // Entry 0 is a valid id (the status panel's texts use it); only
            // a missing number is refused.
            bool noId = end == ids.c_str();
            if (noId || id > 0xffff || alt > 0xffff ||
                ids.find_first_not_of(" \t", size_t(end - ids.c_str())) != std::string::npos)
                return fail("entry ID[>ALT] \"text\" expected");
            e.id = uint16_t(id);
            e.alt = uint16_t(alt);
            std::string err;
            if (!parseText(line.substr(q), &e.text, &err))
                return fail(err);
            for (const MsgEntrySrc &o : group->entries)
                if (o.id == e.id)
                    return fail("entry id used twice in the group");
            group->entries.push_back(e);
        }
    }
    return true;
}

std::vector<uint8_t> groupBytes(const MsgGroupSrc &g)
{
    std::vector<uint8_t> d(8 + g.entries.size() * 12, 0);
    put32(d, 0, uint32_t(g.entries.size()));
    put16(d, 4, g.id);
    for (size_t i = 0; i < g.entries.size(); i++) {
        put16(d, 8 + i * 12, g.entries[i].id);
        put16(d, 8 + i * 12 + 2, g.entries[i].alt);
        put32(d, 8 + i * 12 + 8, uint32_t(d.size()));
        d.insert(d.end(), g.entries[i].text.begin(), g.entries[i].text.end());
        d.push_back(0);
    }
    return d;
}

// The file: group count, table offset, table, then each group as a 32-byte
// block header and its data (stored, or a zlib stream).
std::vector<uint8_t> fileBytes(const MsgFileSrc &f)
{
    std::vector<uint8_t> out(8 + f.groups.size() * 4, 0);
    put32(out, 0, uint32_t(f.groups.size()));
    put32(out, 4, 8);
    for (size_t i = 0; i < f.groups.size(); i++) {
        while (out.size() % 4)
            out.push_back(0);
        put32(out, 8 + i * 4, uint32_t(out.size()));
        std::vector<uint8_t> data = groupBytes(f.groups[i]), payload = data;
        if (f.groups[i].zlib) {
            uLongf n = compressBound(uLong(data.size()));
            payload.resize(n);
            compress2(payload.data(), &n, data.data(), uLong(data.size()), 9);
            payload.resize(n);
        }
        std::vector<uint8_t> h(32, 0);
        h[2] = f.groups[i].zlib ? 1 : 0;
        put32(h, 4, uint32_t(payload.size()));
        put32(h, 8, uint32_t(data.size()));
        out.insert(out.end(), h.begin(), h.end());
        out.insert(out.end(), payload.begin(), payload.end());
    }
    return out;
}

// The game keeps a group that several loaded files hold once, from the
// file loaded first.  Message file 1 (index 2) stays loaded, and the
// team-plan screens' file 9 (index 22) and the status panel's file 21
// (index 113) load beside it; the front end's files 17 and 19 (indices 87
// and 103) load together, and the controller screens' file 15 (index 83)
// beside them; a match holds the HUD's file 10 (index 44), the in-match
// menus' file 11 (index 46) and the entrance captions' file 4 (index 13).
// Where the files of one such set share a group id they must hold the same
// entries, or texts go missing depending on the loading order.
int loadedTogether(uint32_t index)
{
    if (index == 2 || index == 22 || index == 113)
        return 1;
    if (index == 83 || index == 87 || index == 103)
        return 2;
    if (index == 13 || index == 44 || index == 46)
        return 3;
    return 0;
}

bool groupsAgree(const std::vector<MsgFileSrc> &files)
{
    for (size_t a = 0; a < files.size(); a++)
        for (size_t b = a + 1; b < files.size(); b++) {
            int set = loadedTogether(files[a].index);
            if (files[a].archive != files[b].archive || set == 0 || set != loadedTogether(files[b].index))
                continue;
            for (const MsgGroupSrc &ga : files[a].groups)
                for (const MsgGroupSrc &gb : files[b].groups) {
                    if (ga.id != gb.id)
                        continue;
                    bool same = ga.entries.size() == gb.entries.size();
                    for (size_t i = 0; same && i < ga.entries.size(); i++)
                        same = ga.entries[i].id == gb.entries[i].id && ga.entries[i].alt == gb.entries[i].alt &&
                               ga.entries[i].text == gb.entries[i].text;
                    if (!same) {
                        mkError("%s: group 0x%04x differs between files %u and %u", files[a].archive.c_str(),
                                unsigned(ga.id), unsigned(files[a].index), unsigned(files[b].index));
                        return false;
                    }
                }
        }
    return true;
}

bool genMessages(MkOut &out)
{
    namespace fs = std::filesystem;
    std::vector<std::string> sources;
    std::error_code ec;
    for (const auto &e : fs::directory_iterator(fs::path(out.srcDir) / "text", ec))
        if (e.path().extension() == ".msg")
            sources.push_back(e.path().string());
    std::sort(sources.begin(), sources.end());
    std::vector<MsgFileSrc> files;
    for (const std::string &s : sources)
        if (!parseSource(s, &files))
            return false;
    if (!groupsAgree(files))
        return false;
    for (const MsgFileSrc &f : files) {
        MkBlock b;
        b.bytes = fileBytes(f);
        b.pack = MK_PACK_ZLIB;
        mkAddEntry(out, f.archive, f.index, std::move(b));
    }
    return true;
}

}  // namespace

MKDATA_STEP("message texts", genMessages);
