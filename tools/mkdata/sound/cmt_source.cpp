// Reading data/commentary into phrase tables.
#include "tools/mkdata/sound/cmt_source.h"
#include "tools/mkdata/mkdata.h"

#include <cstdlib>
#include <set>
#include <sstream>

namespace {

// Indexed by language number, which also selects the row of s_words in cmt_content.cpp.
const char *const s_files[CMT_LANGUAGES] = {"E.txt", "F.txt", "G.txt", "I.txt", "S.txt"};
// A group not in groups.txt has no variants; it gets the most common triple.
const uint8_t s_defaultChances[3] = {0, 100, 100};

// Stripping \r lets files with Windows line ends read the same. A blank string has to be caught
// first, as substr would throw on a start of npos.
std::string trim(const std::string &s)
{
    size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// A whole number in [lo, hi] (decimal or 0x hex).
bool number(const std::string &s, long lo, long hi, long *v)
{
    // Base 0 makes strtol take the radix from the prefix.
    char *end = nullptr;
    *v = std::strtol(s.c_str(), &end, 0);
    // The end test refuses trailing characters such as "12x". Empty input needs its own test,
    // because strtol stops at the terminator there too. *v is written even on failure, so use it
    // only after a true result.
    return !s.empty() && *end == 0 && *v >= lo && *v <= hi;
}

// A position to report faults at. Copies share one flag through ok, and fail only ever clears it,
// so reading can go on and report further faults in the same run.
struct Where {
    std::string file;
    int         line;
    bool       *ok;
    void fail(const std::string &what) const
    {
        mkError("%s:%d: %s", file.c_str(), line, what.c_str());
        *ok = false;
    }
};

void readChances(const std::string &text, const Where &base, CmtSource *src)
{
    std::istringstream in(text);
    std::string line;
    Where w = base;
    for (w.line = 1; std::getline(in, line); w.line++) {
        // With no '#' find returns npos and substr keeps the whole line. A comment may follow the
        // values here, unlike in the language files.
        line = trim(line.substr(0, line.find('#')));
        if (line.empty())
            continue;
        std::istringstream f(line);
        std::string g, c1, c2, c3;
        long group, c[3];
        // Missing columns leave their strings empty, and number refuses those, so a short line is
        // reported. The range test on the group also guards the index into chances.
        f >> g >> c1 >> c2 >> c3;
        if (!number(g, 0, CMT_GROUPS - 1, &group) || !number(c1, 0, 100, &c[0]) || !number(c2, 0, 100, &c[1]) ||
            !number(c3, 0, 100, &c[2])) {
            w.fail("expected: group (0-1162) and three chances (0-100)");
            continue;
        }
        if (src->authored.count(int(group)))
            w.fail("group " + g + " listed twice");
        src->authored[int(group)] = true;
        for (int k = 0; k < 3; k++)
            src->chances[group][k] = uint8_t(c[k]);
    }
}

// One "key=value" of a step into the step.
bool stepField(const std::string &key, const std::string &value, CmtSourceStep &s, bool *hasClip)
{
    // Each maximum fills its field exactly, so a value can't spill into its neighbour: kind=1
    // slot=2 gives 0x40000000 | 0x04000000 = 0x44000000. The lowest field starts at bit 19, and
    // the clip id goes in unshifted.
    static const struct {
        const char *name;
        int         shift;
        long        max;
    } bits[] = {{"kind", 30, 3}, {"slot", 25, 31}, {"namepause", 23, 3}, {"extra", 21, 3}, {"mode", 19, 3}};
    long v = 0;
    for (const auto &b : bits) {
        if (key == b.name) {
            if (!number(value, 0, b.max, &v))
                return false;
            s.descriptor |= uint32_t(v) << b.shift;
            return true;
        }
    }
    if (key == "lead" || key == "pause") {
        // Only lead may be -1; 32767 is the most that the int16_t fields hold.
        if (!number(value, key == "lead" ? -1 : 0, 32767, &v))
            return false;
        (key == "lead" ? s.lead : s.pause) = int16_t(v);
        return true;
    }
    // hasClip is set before the value is checked, so a bad clip= is reported as a bad field and
    // not also as a step without a clip.
    if (key == "clip") {
        *hasClip = true;
        if (value == "none")
            v = CMT_CLIP_NONE;
        else if (!number(value, CMT_CLIP_BASE, CMT_CLIP_MASK, &v))
            return false;
        s.descriptor |= uint32_t(v);
        return true;
    }
    return false;
}

// Splits "step key=value ... | text" at the first bar. Fields are separated by blanks, while the
// text may hold blanks and further bars.
void readStep(const std::string &line, const Where &w, CmtSourceStep &s)
{
    // The descriptor has to start at zero because stepField ORs its fields in. The line number is
    // kept for faults that cmtSourceTable finds later.
    s = CmtSourceStep{0, 0, 0, {}, false, w.line};
    size_t bar = line.find('|');
    std::istringstream f(line.substr(4, bar == std::string::npos ? std::string::npos : bar - 4));
    if (bar != std::string::npos)
        s.text = trim(line.substr(bar + 1));
    bool hasClip = false;
    for (std::string kv; f >> kv;) {
        size_t eq = kv.find('=');
        if (eq == std::string::npos || !stepField(kv.substr(0, eq), kv.substr(eq + 1), s, &hasClip))
            w.fail("bad step field \"" + kv + "\"");
    }
    // A text with a clip= in the phrase range fixes its clip's number.
    uint32_t clip = cdClip(s.descriptor);
    bool fixed = hasClip && !s.text.empty() && clip >= CMT_CLIP_PHRASE_FIRST && clip <= CMT_CLIP_PHRASE_LAST;
    // The two sides are equal when clip= and text are both present or both absent. One of them
    // alone is right, and both are allowed only for a fixed phrase.
    if (hasClip == !s.text.empty() && !fixed)
        w.fail(hasClip ? "a step names its clip twice (text and clip= outside the phrases)"
                       : "the step has no clip (no text, no clip=)");
}

// Text without clip= leaves the clip bits at zero, which is how such a step is told from a fixed
// one. It relies on readStep having refused text with a clip outside the phrase range.
bool fixedPhrase(const CmtSourceStep &s) { return !s.isBreak && !s.text.empty() && cdClip(s.descriptor) != 0; }

// Walks the lines with group as its state: null outside a valid group, else the group that takes
// the next variant. The pointer stays good while other groups are added, as std::map does not move
// its elements.
void readLanguage(const std::string &text, const Where &base, const CmtSource &chances,
                  std::map<int, std::vector<std::vector<CmtSourceStep>>> &groups)
{
    std::istringstream in(text);
    std::string line;
    Where w = base;
    std::vector<std::vector<CmtSourceStep>> *group = nullptr;
    for (w.line = 1; std::getline(in, line); w.line++) {
        line = trim(line);
        // Only a whole line can be a comment here, so a step's text may contain '#'.
        if (line.empty() || line[0] == '#')
            continue;
        long g = 0;
        if (line.compare(0, 6, "group ") == 0) {
            // Cleared first, so that variants after a faulty header are reported instead of
            // joining the previous group.
            group = nullptr;
            if (!number(trim(line.substr(6)), 0, CMT_GROUPS - 1, &g))
                w.fail("expected: group 0-1162");
            else if (!chances.authored.count(int(g)))
                w.fail("group " + std::to_string(g) + " has no chances in groups.txt");
            else if (groups.count(int(g)))
                w.fail("group " + std::to_string(g) + " written twice");
            else
                group = &groups[int(g)];
        } else if (line == "variant") {
            if (group)
                group->emplace_back();
            else
                w.fail("a variant outside a group");
        } else if (line == "break" || line.compare(0, 5, "step ") == 0 || line == "step") {
            if (!group || group->empty()) {
                w.fail("a step outside a variant");
                continue;
            }
            // Starts out as a break; for a step line readStep overwrites the whole record.
            CmtSourceStep s{CMT_BREAK, 0, 0, {}, true, w.line};
            if (line != "break")
                readStep(line, w, s);
            group->back().push_back(s);
        } else {
            w.fail("unknown line \"" + line + "\"");
        }
    }
}

}  // namespace

// groups.txt must be read first, because readLanguage checks each group against it. An unreadable
// file ends the reading at once, while faults in the content are collected in ok.
bool cmtSourceRead(const std::string &dir, CmtSource *src)
{
    bool ok = true;
    for (auto &c : src->chances)
        std::copy(std::begin(s_defaultChances), std::end(s_defaultChances), c);
    std::string text;
    if (!mkReadFile(dir + "/groups.txt", &text))
        return false;
    readChances(text, Where{dir + "/groups.txt", 0, &ok}, src);
    for (int lang = 0; lang < CMT_LANGUAGES; lang++) {
        std::string path = dir + "/" + s_files[lang];
        if (!mkReadFile(path, &text))
            return false;
        readLanguage(text, Where{path, 0, &ok}, *src, src->groups[lang]);
    }
    // Every language speaks every authored group, so that no language falls
    // silent where another talks.
    for (const auto &[group, unused] : src->authored) {
        for (int lang = 0; lang < CMT_LANGUAGES; lang++) {
            // count comes first because at throws on a missing group. The opposite case, a group
            // written without chances, is caught in readLanguage.
            if (!src->groups[lang].count(group) || src->groups[lang].at(group).empty()) {
                mkError("%s/%s: group %d has no variants", dir.c_str(), s_files[lang], group);
                ok = false;
            }
        }
    }
    return ok;
}

// Expects the number and name clips in clips and appends the phrase clips to them. On false, clips
// may already have grown, so the result should not be used.
bool cmtSourceTable(const CmtSource &src, int language, std::vector<CmtClipText> *clips, CmtTable *table)
{
    // Taken before any phrase is added, so a step with clip= and no text can name only a number or
    // name clip.
    std::set<uint32_t> made;
    for (const CmtClipText &c : *clips)
        made.insert(c.clip);
    std::map<std::string, uint32_t> phrases;
    uint32_t next = CMT_CLIP_PHRASE_FIRST;
    std::vector<CmtGroupSource> groups(CMT_GROUPS);
    bool ok = true;
    // The phrases whose clip the source fixes: the numbering passes them by.
    std::map<uint32_t, std::string> fixed;
    // A separate pass is needed because a fixed clip may first appear after steps that need a new
    // number; numbering in one pass could give that id away. Repeating a fixed clip with the same
    // text is fine and adds it once.
    for (const auto &[g, variants] : src.groups[language])
        for (const std::vector<CmtSourceStep> &steps : variants)
            for (const CmtSourceStep &s : steps) {
                if (!fixedPhrase(s))
                    continue;
                auto [it, added] = fixed.emplace(cdClip(s.descriptor), s.text);
                if (added)
                    clips->push_back({it->first, s.text});
                else if (it->second != s.text) {
                    mkError("%s:%d: clip 0x%x is fixed for another text", s_files[language], s.line, it->first);
                    ok = false;
                }
            }
    // Every group gets its chances, even one without variants, since the position in groups is the
    // group number.
    for (int g = 0; g < CMT_GROUPS; g++)
        std::copy(src.chances[g], src.chances[g] + 3, groups[size_t(g)].chance);
    for (const auto &[g, variants] : src.groups[language]) {
        for (const std::vector<CmtSourceStep> &steps : variants) {
            std::vector<PhraseStep> out;
            for (const CmtSourceStep &s : steps) {
                ClipDescriptor d = s.descriptor;
                if (fixedPhrase(s)) {
                    // its clip is in the descriptor already
                } else if (!s.isBreak && !s.text.empty()) {
                    // If 0x21c89 is fixed, the first new text gets 0x21c88 and the second 0x21c8a.
                    while (fixed.count(next))
                        next++;
                    // A text seen before keeps its first clip and uses no number, so identical
                    // phrases are spoken once per language. The limit therefore matters only for a
                    // new text.
                    auto [it, added] = phrases.emplace(s.text, next);
                    if (added && next > CMT_CLIP_PHRASE_LAST) {
                        mkError("%s: the phrases do not fit below clip %u", s_files[language], CMT_CLIP_PHRASE_LAST);
                        return false;
                    }
                    if (added)
                        clips->push_back({next++, s.text});
                    // The clip bits are still zero here, so the OR puts the id in whole.
                    d |= it->second;
                } else if (!s.isBreak && cdClip(d) != CMT_CLIP_NONE && !made.count(cdClip(d))) {
                    mkError("%s:%d: clip 0x%x is missing", s_files[language], s.line, cdClip(d));
                    ok = false;
                }
                out.push_back({d, s.lead, s.pause});
            }
            groups[size_t(g)].variants.push_back(std::move(out));
        }
    }
    std::string err;
    // Built only from a faultless source; after an error table is left as it was.
    if (ok && !cmtTableBuild(groups, table, &err)) {
        mkError("%s: %s", s_files[language], err.c_str());
        ok = false;
    }
    return ok;
}
