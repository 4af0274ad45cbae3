// The motion system's file reader in the game: the motion banks' files are
// entries of the common data archive, read whole and unpacked at once (the
// motion system installs a bank inside motLoadBank, so its reads are
// synchronous; the scenes that load a bank mid-match rely on that).
#include "prg/game/match_present.h"

#include <cstdio>
#include <string>
#include <vector>

#include "fs/afs.h"
#include "fs/crifs.h"
#include "fs/datablock.h"
#include "fs/loader.h"
#include "prg/motion/motion.h"
#include "prg/motion/motion_files.h"

namespace {

bool readSectors(const char *name, uint32_t start, uint32_t sectors, std::vector<uint8_t> *raw)
{
    std::string path = std::string(criFsRoot()) + name;
    FILE *f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    raw->resize(size_t(sectors) * CRIFS_SECTOR);
    bool ok = std::fseek(f, long(start) * long(CRIFS_SECTOR), SEEK_SET) == 0 &&
              std::fread(raw->data(), 1, raw->size(), f) == raw->size();
    std::fclose(f);
    return ok;
}

// The bank's bytes stay in `out` until the next read; the motion system
// copies them when it installs the bank.
bool bankRead(uint32_t fileId, const uint8_t **data, size_t *size, void *)
{
    static std::vector<uint8_t> raw, out;
    const char *name = nullptr;
    uint32_t start = 0, sectors = 0;
    if (!adxfFileRange(int32_t(fsFileArchive(fileId)), int32_t(fsFileIndex(fileId)), &name, &start, &sectors) ||
        sectors == 0 || !readSectors(name, start, sectors, &raw))
        return false;
    uint32_t bytes = uint32_t(raw.size());
    if (fsChunkCheck(raw.data(), bytes) != FS_CHUNK_OK)
        return false;
    out.resize(fsChunkResultSize(raw.data()));
    if (!fsChunkUnpack(raw.data(), bytes, out.data(), uint32_t(out.size())))
        return false;
    *data = out.data();
    *size = out.size();
    return true;
}

}  // namespace

void gameMotionFilesUse()
{
    for (int bank : {0, 1, 2, 3, 7})
        motSetBankFile(bank, motFixedBankFile(bank));
    static uint32_t setFiles[MOT_SET_COUNT];
    for (int i = 0; i < MOT_SET_COUNT; i++)
        setFiles[i] = motSetFile(i);
    motSetMotionSetTable(setFiles, MOT_SET_COUNT);
    motSetBankReader(bankRead, nullptr);
}
