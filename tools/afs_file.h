// Reading an archive of a data set folder through the game's own partition
// reader, synchronously: the tools that look into an install share it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fs/afs.h"
#include "fs/crifs.h"

// Registers archive `name` of folder `dir` (ending in '/') as partition 0;
// false when it does not register.  Starts the step-driven sector reader.
inline bool toolAfsOpen(const std::string &dir, const std::string &name, std::vector<uint32_t> *record)
{
    criFsSelectServer(CRIFS_SERVER_STEP);
    sysCriInit();
    criFsSetRoot(dir.c_str());
    record->assign(afsPartitionBytes(AFS_COUNT_MAX) / 4, 0);
    AfsPartitionInfo *info = reinterpret_cast<AfsPartitionInfo *>(record->data());
    std::vector<uint8_t> header(AFS_SECTOR);
    if (adxfLoadPartitionFile(0, name.c_str(), nullptr, info, uint32_t(record->size() * 4), header.data(),
                              int32_t(header.size())) != 0)
        return false;
    int32_t st;
    while ((st = ADXF_GetPtStat(0)) == ADXF_STAT_READING || st == ADXF_STAT_STOP)
        sysCriExecServer();
    return st == ADXF_STAT_READEND;
}

// Reads file flid of partition 0 whole (whole sectors).
inline bool toolAfsReadFile(int32_t flid, std::vector<uint8_t> *out)
{
    ADXF h = adxfOpenById(0, flid);
    if (!h)
        return false;
    out->assign(size_t(ADXF_GetFsizeSct(h)) * AFS_SECTOR, 0);
    if (!out->empty()) {
        ADXF_ReadNw32(h, ADXF_GetFsizeSct(h), out->data());
        while (ADXF_GetStat(h) == ADXF_STAT_READING)
            sysCriExecServer();
    }
    bool ok = ADXF_GetStat(h) != ADXF_STAT_ERROR;
    adxfHandleClose(h);
    return ok;
}
