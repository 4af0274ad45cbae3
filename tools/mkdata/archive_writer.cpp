// Collects archive entries from the steps and writes the archives, packing
// each entry as a data block with the game's own format code.
#include <map>

#include "tools/mkdata/mkdata.h"
#include "fs/afs_pack.h"
#include "fs/cipher.h"
#include "fs/datablock_pack.h"
#include "tools/mkdata/dataset_config.h"

namespace {

// Gathers blocks in memory, keyed by archive name and entry index, and turns them into archive
// files in one final pass. Steps add their own entries and fallback entries in any order; the
// final pass writes the settings file, merges the fallbacks into the gaps, then packs and writes
// one archive after another. The collections are file-wide and are not emptied afterwards, so the
// final pass belongs after the last step.
typedef std::map<std::string, std::map<uint32_t, MkBlock>> ArchiveSet;
ArchiveSet g_archives;
ArchiveSet g_defaults;
// The step that wrote each entry, and whether any entry was written twice:
// one entry has one writer, or the last step would silently win.
std::map<std::string, std::map<uint32_t, std::string>> g_writers;
bool g_writtenTwice;

// The archives the game registers at start-up: they must exist.
const char *const kRegistered[] = {"0_SOUND.AFS", "0_TEXT.AFS", "E_SOUND.AFS", "E_TEXT.AFS"};

bool packEntry(const std::string &archive, uint32_t index, const MkBlock &b,
               const FsCipherSchedule *sched, std::vector<uint8_t> *out)
{
    // Raw bytes go into the archive without a block around them, so there is nowhere to carry an
    // offset table and one is refused.
    if (b.pack == MK_PACK_RAW) {
        if (!b.relocs.empty()) {
            mkError("%s:%u: a raw entry cannot carry an offset table", archive.c_str(), index);
            return false;
        }
        *out = b.bytes;
        return true;
    }
    // Works on a copy because building the offset table changes the content, while the collected
    // block stays const.
    std::vector<uint8_t> content = b.bytes;
    if (!b.relocs.empty() && !fsRelocBuild(&content, b.relocs)) {
        mkError("%s:%u: offset table outside the content", archive.c_str(), index);
        return false;
    }
    // The cipher is only ever requested together with zlib; the remaining kinds become a block
    // with neither.
    bool zlib = b.pack == MK_PACK_ZLIB || b.pack == MK_PACK_ZLIB_CIPHER;
    bool cipher = b.pack == MK_PACK_ZLIB_CIPHER;
    if (zlib && content.empty()) {
        mkError("%s:%u: a zlib block needs content", archive.c_str(), index);
        return false;
    }
    if (!fsBlockPack(content.data(), content.size(), zlib, cipher, sched, out)) {
        mkError("%s:%u: cannot pack the block", archive.c_str(), index);
        return false;
    }
    return true;
}

bool writeArchive(MkOut &out, const std::string &name, const std::map<uint32_t, MkBlock> &entries,
                  const FsCipherSchedule *sched)
{
    // The map is sorted, so its last key is the highest index: entries 0 and 5 give six files,
    // with 1 to 4 empty.
    uint32_t count = entries.empty() ? 0 : entries.rbegin()->first + 1;
    // Indexes nobody fills stay empty files (no sectors).
    std::vector<std::vector<uint8_t>> files(count);
    for (const auto &[index, block] : entries) {
        if (!packEntry(name, index, block, sched, &files[index]))
            return false;
    }
    std::vector<uint8_t> archive;
    if (!afsBuild(files, &archive)) {
        mkError("%s: too many or too large files for an archive", name.c_str());
        return false;
    }
    return mkWriteFile(out, "dat/" + name, archive);
}

}  // namespace

void mkAddEntry(MkOut &, const std::string &archive, uint32_t index, MkBlock block)
{
    // emplace leaves an existing record alone, so on a repeat the iterator still names the first
    // writer. The repeated block is dropped and the flag set; nothing is returned, so the caller
    // learns of it through mkEntriesWrittenOnce.
    auto [it, first] = g_writers[archive].emplace(index, mkCurrentStep());
    if (!first) {
        mkError("%s:%u written twice: by step \"%s\" and by step \"%s\"", archive.c_str(), index,
                it->second.c_str(), mkCurrentStep());
        g_writtenTwice = true;
        return;
    }
    g_archives[archive][index] = std::move(block);
}

bool mkEntriesWrittenOnce() { return !g_writtenTwice; }

// Fallbacks have no writer record: a second one for the same index replaces the first without an
// error.
void mkAddDefaultEntry(MkOut &, const std::string &archive, uint32_t index, MkBlock block)
{
    g_defaults[archive][index] = std::move(block);
}

bool mkWriteArchives(MkOut &out)
{
    static const char key[] = MK_DATASET_CIPHER_KEY;
    FsCipherSchedule sched;
    // The length leaves out the string's terminating zero, so the key bytes match the text written
    // to the settings file.
    if (!fsCipherExpandKey(&sched, reinterpret_cast<const uint8_t *>(key), sizeof key - 1)) {
        mkError("the data set's cipher key is unusable");
        return false;
    }
    std::string setting = std::string("# The data set's settings, read by the game at start-up.\n") +
                          "cipher_key=" + key + "\n";
    if (!mkWriteFile(out, MK_DATASET_SETTING, std::vector<uint8_t>(setting.begin(), setting.end())))
        return false;

    // Indexing alone creates an empty entry map, so the loop below also writes a registered
    // archive that received no content.
    for (const char *name : kRegistered)
        g_archives[name];
    for (auto &[name, entries] : g_defaults) {
        for (auto &[index, block] : entries)
            g_archives[name].emplace(index, block);   // content added by a step wins
    }
    for (const auto &[name, entries] : g_archives) {
        if (!writeArchive(out, name, entries, &sched))
            return false;
    }
    return true;
}
