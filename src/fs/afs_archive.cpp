// Registration of the archives as partitions 0-3, at start-up and on a
// language change, and the file system's start and stop.
#include <sched.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "plat/plat_sys.h"

#include "fs/afs.h"
#include "fs/cipher.h"
#include "fs/crifs.h"
#include "core/heap.h"
#include "fs/loader.h"

namespace {

// Picks an archive by kind and language, registers it under a partition number and loads its file
// table into one of four static work records. A single registration, s_reg, goes from idle to
// registered to loading and back, so register, start, then poll or finish must follow in that
// order. Start-up runs each load to its end before the next, while a language change only starts
// one and leaves it to be polled. Failures of the reader arrive through a callback that prints
// them to stderr without repeats.
struct ArchiveEntry {
    uint32_t count;
    const char *name;
};

// Indexed by kind + 2 x language; languages 7-9 have no archives.
const ArchiveEntry kArchives[2 * FS_LANG_ROWS] = {
    {257, "0_sound.afs"},   {6330, "0_text.afs"},
    {13305, "e_sound.afs"}, {151, "e_text.afs"},
    {13305, "f_sound.afs"}, {151, "f_text.afs"},
    {13305, "g_sound.afs"}, {151, "g_text.afs"},
    {13305, "i_sound.afs"}, {151, "i_text.afs"},
    {13305, "s_sound.afs"}, {151, "s_text.afs"},
    {0, nullptr},           {160, "j_text.afs"},
    {0, nullptr},           {0, nullptr},
    {0, nullptr},           {0, nullptr},
    {0, nullptr},           {0, nullptr},
    {34, "over.afs"},       {0, nullptr},
};

const char kArchivePrefix[] = "";
const char kCipherSetting[] = "DATASET.INI";

// The static work records, each sized for the largest archive its
// partition can hold (sound: 13305 language files; data: 160 of j_text).
alignas(8) uint32_t s_rec0[afsPartitionBytes(257) / 4];
alignas(8) uint32_t s_rec1[afsPartitionBytes(6330) / 4];
alignas(8) uint32_t s_rec2[afsPartitionBytes(13305) / 4];
alignas(8) uint32_t s_rec3[afsPartitionBytes(160) / 4];

struct WorkRecord {
    uint32_t *words;
    uint32_t bytes;
};
// Indexed by partition number; the byte size goes to the reader, which derives the table's
// capacity from it.
const WorkRecord kRecords[4] = {
    {s_rec0, sizeof s_rec0},
    {s_rec1, sizeof s_rec1},
    {s_rec2, sizeof s_rec2},
    {s_rec3, sizeof s_rec3},
};

// REG_REGISTERED owns the name copy; REG_LOADING owns the header buffer as well. REG_IDLE owns
// neither.
enum RegState { REG_IDLE, REG_REGISTERED, REG_LOADING };

struct Registration {
    RegState state = REG_IDLE;
    int32_t partition = -1;
    uint32_t count = 0;
    AfsPartitionInfo *record = nullptr;
    uint32_t recordBytes = 0;
    char *name = nullptr;
    void *header = nullptr;
} s_reg;

// Without a source from outside, only language 1 counts as installed, for either kind, and the
// current language is 0, which fsArchiveLanguage turns into 1.
int32_t defaultInstalled(int32_t, int32_t language) { return language == 1; }
int32_t defaultCurrent(int32_t) { return 0; }
const FsLanguageSource kDefaultLanguages = {defaultInstalled, defaultCurrent};
const FsLanguageSource *s_langs = &kDefaultLanguages;

// Null when an index is out of range or the row has no archive: kind 1 of language 6 is row 13,
// j_text.afs, but kind 0 is row 12, which is empty.
const ArchiveEntry *fsArchiveRow(int32_t kind, int32_t language)
{
    if (kind < 0 || kind > 1 || language < 0 || language >= FS_LANG_ROWS)
        return nullptr;
    const ArchiveEntry *row = &kArchives[kind + 2 * language];
    return row->name ? row : nullptr;
}

// Clearing the pointers keeps a later call from freeing the same blocks again.
void fsArchiveFreeBuffers()
{
    memFree(s_reg.header);
    memFree(s_reg.name);
    s_reg.header = nullptr;
    s_reg.name = nullptr;
}

// Prefix + the row's name, upper-cased: that is how the data set names its files.
std::string fsArchiveFileName(const ArchiveEntry *row)
{
    std::string name = std::string(kArchivePrefix) + row->name;
    for (char &c : name)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

AfsPartitionInfo *fsWorkRecord(int32_t partition)
{
    return reinterpret_cast<AfsPartitionInfo *>(kRecords[partition].words);
}

}  // namespace

void fsSetLanguageSource(const FsLanguageSource *src)
{
    // A source lacking either callback is replaced by the defaults, so s_langs can be called
    // through unchecked. Only the pointer is kept: src must outlive its use.
    s_langs = src && src->installed && src->current ? src : &kDefaultLanguages;
}

uint32_t fsArchiveRowCount(int32_t kind, int32_t language)
{
    const ArchiveEntry *row = fsArchiveRow(kind, language);
    return row ? row->count : 0;
}

const char *fsArchiveRowName(int32_t kind, int32_t language)
{
    const ArchiveEntry *row = fsArchiveRow(kind, language);
    return row ? row->name : nullptr;
}

int32_t fsArchivePartition(int32_t language, int32_t kind)
{
    // Every language other than the common one shares partitions 2 and 3, so loading another
    // language reuses the same work record.
    return (language == FS_LANG_COMMON ? 0 : 2) + (kind ? 1 : 0);
}

void fsArchiveRegReset(void)
{
    // The load has to stop before its header buffer is freed. This forgets all partitions, not
    // just the one loading.
    if (s_reg.state == REG_LOADING)
        adxfPartitionsReset();
    fsArchiveFreeBuffers();
    s_reg = Registration();
}

int32_t fsArchiveRegister(int32_t, int32_t language, int32_t kind, uint32_t count,
                          AfsPartitionInfo *record, uint32_t recordBytes, const char *name)
{
    if (s_reg.state != REG_IDLE || !record || !name)
        return 0;
    size_t len = std::strlen(name);
    char *copy = static_cast<char *>(memAlloc(uint32_t(len + 1)));
    if (!copy)
        return 0;
    // The caller's string may be gone before the load ends: fsLanguageArchiveLoad passes a local
    // one. s_reg is filled only after the allocation succeeded, so a failure leaves it idle.
    std::memcpy(copy, name, len + 1);
    s_reg.partition = fsArchivePartition(language, kind);
    s_reg.count = count;
    s_reg.record = record;
    s_reg.recordBytes = recordBytes;
    s_reg.name = copy;
    s_reg.state = REG_REGISTERED;
    return 1;
}

int32_t fsArchiveLoadStart(void)
{
    if (s_reg.state != REG_REGISTERED)
        return 0;
    // Header and entries rounded up to whole sectors, since the table is read by the sector: 257
    // files need 8 + 2056 = 2064 bytes, so 4096.
    uint32_t bytes = ((8 + 8 * s_reg.count) + AFS_SECTOR - 1) / AFS_SECTOR * AFS_SECTOR;
    s_reg.header = memAlignedAlloc(64, bytes);
    if (!s_reg.header ||
        adxfLoadPartitionFile(s_reg.partition, s_reg.name, nullptr, s_reg.record,
                              s_reg.recordBytes, s_reg.header, int32_t(bytes)) != 0) {
        // The partition stays without a table; its requests fail.
        fsArchiveFreeBuffers();
        s_reg.state = REG_IDLE;
        return 0;
    }
    s_reg.state = REG_LOADING;
    return 1;
}

int32_t fsArchivePoll(void)
{
    // 1 means that no load is running, not that one succeeded; fsArchiveReady tells whether the
    // partition has its table.
    if (s_reg.state != REG_LOADING)
        return 1;
    int32_t st = ADXF_GetPtStat(s_reg.partition);
    if (st == ADXF_STAT_STOP || st == ADXF_STAT_READING)
        return 0;
    // Read end, error, or a load that no longer exists: over either way.
    fsArchiveFreeBuffers();
    s_reg.state = REG_IDLE;
    return 1;
}

void fsArchiveWait(void)
{
    // The state stays REG_LOADING on return; the buffers are released by fsArchiveFinish or
    // fsArchivePoll.
    while (s_reg.state == REG_LOADING) {
        int32_t st = ADXF_GetPtStat(s_reg.partition);
        if (st != ADXF_STAT_STOP && st != ADXF_STAT_READING)
            return;
        // No frame passes while this loop blocks, so it runs the per-frame service itself.
        sysCriExecServer();
        if (criFsServerKind() == CRIFS_SERVER_THREAD)
            sched_yield();
    }
}

void fsArchiveFinish(void)
{
    if (s_reg.state != REG_LOADING)
        return;
    fsArchiveWait();
    fsArchiveFreeBuffers();
    s_reg.state = REG_IDLE;
}

int32_t fsArchiveLanguage(int32_t partition)
{
    if (partition == 0 || partition == 1)
        return 0;
    // Partition 2 is kind 0 and 3 is kind 1; the source counts languages from 0, the archive rows
    // from 1.
    if (partition == 2 || partition == 3)
        return s_langs->current(partition - 2) + 1;
    return FS_LANG_NONE;
}

int32_t fsArchiveKind(int32_t partition)
{
    return partition >= 0 && partition <= 3 ? partition & 1 : 2;
}

int32_t fsLanguageArchiveLoad(int32_t alternate, int32_t language, int32_t kind)
{
    // Only languages 1 to 5 are replaced when not installed, by the lowest installed one of the
    // same kind. With the default source, language 3 becomes 1.
    if (language >= 1 && language <= 5 && !s_langs->installed(kind, language)) {
        int32_t fallback = FS_LANG_NONE;
        for (int32_t l = 1; l <= 5; l++) {
            if (s_langs->installed(kind, l)) {
                fallback = l;
                break;
            }
        }
        language = fallback;
    }
    const ArchiveEntry *row = fsArchiveRow(kind, language);
    if (!row)
        return 0;
    std::string name = fsArchiveFileName(row);
    fsArchiveFinish();   // one registration at a time
    int32_t part = 2 + (kind ? 1 : 0);
    if (!fsArchiveRegister(alternate, language, kind, row->count, fsWorkRecord(part),
                           kRecords[part].bytes, name.c_str()))
        return 0;
    // Returns with the load still running; fsLanguageArchivePoll must be called until it gives 1,
    // or the buffers stay allocated until the next load.
    return fsArchiveLoadStart();
}

int32_t fsLanguageArchivePoll(void) { return fsArchivePoll(); }

void fsArchivesInit(void)
{
    fsSystemInit(FS_SOURCE_AFS);
    fsSetRedirectHook(nullptr);
    std::string setting = std::string(criFsRoot()) + kCipherSetting;
    const char *why = nullptr;
    if (!fsCipherLoadSetting(setting.c_str(), &why))
        std::fprintf(stderr, "%s: %s; enciphered files cannot be read\n", setting.c_str(), why);
    for (int32_t kind = 0; kind <= 1; kind++) {
        const ArchiveEntry *row = fsArchiveRow(kind, FS_LANG_COMMON);
        std::string name = fsArchiveFileName(row);
        if (fsArchiveRegister(0, FS_LANG_COMMON, kind, row->count, fsWorkRecord(kind),
                              kRecords[kind].bytes, name.c_str())) {
            // The result can be ignored: a failed start has already gone back to idle, and
            // fsArchiveFinish then returns at once.
            fsArchiveLoadStart();
            fsArchiveFinish();
        }
        fsLanguageArchiveLoad(0, 1, kind);
        fsArchiveFinish();
    }
}

int32_t fsArchiveReady(int32_t partition)
{
    const AfsPartitionInfo *p = adxfPartition(partition);
    // A record whose table is still being read does not count as ready.
    return p && adxfLoadingPartition() != partition ? 1 : 0;
}

namespace {

// Lines already printed: a file that stays broken is named once, with its
// first failure, however often its partition or entries are asked for (an
// archive that failed to load is not named again for each entry then asked
// for).  At most 256 are kept (and printed), so a data set broken
// everywhere cannot flood the output.
std::set<std::string> s_reported;

}  // namespace

void fsReportReaderError(void *, const char *msg)
{
    const AdxfErrorSubject *about = adxfErrorSubject();
    std::string line, key;
    if (about->file && about->file[0]) {
        line = std::string(criFsRoot()) + about->file;
        // The key leaves out the entry number, so failures of entries 5 and 9 of one archive print
        // a single line, the first.
        key = line;
        if (about->entry >= 0)
            line += " entry " + std::to_string(about->entry);
        line += ": ";
    }
    line += msg;
    if (key.empty())
        key = msg;
    if (about->osError)
        line += std::string(" (") + platFileErrorText(about->osError) + ")";
    // The size test comes first, so once 256 keys are held nothing more is stored or printed.
    if (s_reported.size() >= 256 || !s_reported.insert(key).second)
        return;
    std::fprintf(stderr, "%s\n", line.c_str());
}

int32_t sysCriFsStart(const char *root)
{
    // From here on every failure of the archive reader is named on stderr.
    adxfSetErrorCallback(fsReportReaderError, nullptr);
    std::string r = root ? root : "";
    for (char &c : r) {
        if (c == '\\')
            c = '/';
    }
    criFsSetRoot(r.c_str());
    return 1;
}

void sysCriFsStop(void) { criFsShutdown(); }
