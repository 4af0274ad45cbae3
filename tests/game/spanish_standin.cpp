/*
 * Reads both text archives whole into lists of files, fills the empty Spanish slots in memory,
 * then packs the list and writes it out. The slot at index 1 gets a message file assembled byte by
 * byte here, and the others copy the English file at the same index. The steps run in order and
 * stop at the first failure, with the reason in *why, so the output is not opened until the merge
 * and the packing have succeeded.
 */
#include "spanish_standin.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "qvlib/afs_pack.h"
#include "qvlib/datablock_pack.h"

const char *const kSpanishStandinText = "Aceptar";

namespace {

enum : uint32_t { MSG_FILE_0_INDEX = 1 };

typedef std::vector<std::vector<uint8_t>> AfsFiles;

bool readArchive(const std::string &path, AfsFiles *files, std::string *why)
{
    // A path that cannot be opened yields an empty buffer, so it is reported as "not an archive".
    std::ifstream f(path, std::ios::binary);
    std::vector<uint8_t> a((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    uint32_t count = 0;
    if (a.size() < 8 || std::memcmp(a.data(), "AFS", 3) != 0) {
        *why = "not an archive: " + path;
        return false;
    }
    std::memcpy(&count, &a[4], 4);
    // Widened to 64 bits because a count of 0x20000000 times 8 would wrap to 0 in 32 bits and
    // pass.
    if (8 + uint64_t(count) * 8 > a.size()) {
        *why = "table outside the archive: " + path;
        return false;
    }
    files->assign(count, {});
    for (uint32_t i = 0; i < count; i++) {
        uint32_t off, size;
        std::memcpy(&off, &a[8 + 8 * size_t(i)], 4);
        std::memcpy(&size, &a[12 + 8 * size_t(i)], 4);
        if (uint64_t(off) + size > a.size()) {
            *why = "file outside the archive: " + path;
            return false;
        }
        (*files)[i].assign(a.begin() + off, a.begin() + off + size);
    }
    return true;
}

// Overwrites in place and never grows the vector, so the bytes at `at` must already exist.
void put32(std::vector<uint8_t> &v, size_t at, uint32_t x) { std::memcpy(&v[at], &x, 4); }
void put16(std::vector<uint8_t> &v, size_t at, uint16_t x) { std::memcpy(&v[at], &x, 2); }

// Message file 0 with one stored group 0x0001 holding entry 1.
std::vector<uint8_t> spanishMsgFile0()
{
    std::vector<uint8_t> g(8 + 12, 0);
    put32(g, 0, 1);
    put16(g, 4, 0x0001);
    put16(g, 8, 1);
    // Must run before the text is appended: the size is still 20 here, which is where the text
    // will start. With "Aceptar" and its terminator the group ends at 28 bytes.
    put32(g, 16, uint32_t(g.size()));
    g.insert(g.end(), kSpanishStandinText, kSpanishStandinText + std::strlen(kSpanishStandinText) + 1);
    std::vector<uint8_t> file(12, 0), head(32, 0);
    put32(file, 0, 1);
    put32(file, 4, 8);
    put32(file, 8, 12);
    put32(head, 4, uint32_t(g.size()));
    put32(head, 8, uint32_t(g.size()));
    file.insert(file.end(), head.begin(), head.end());
    file.insert(file.end(), g.begin(), g.end());
    std::vector<uint8_t> block;
    if (!fsBlockPack(file.data(), file.size(), false, false, nullptr, &block))
        block.clear();
    return block;
}

}  // namespace

bool spanishTextArchiveWrite(const std::string &datDir, const std::string &outPath, bool *msgFile0Standin, std::string *why)
{
    AfsFiles spanish, english;
    if (!readArchive(datDir + "/S_TEXT.AFS", &spanish, why) || !readArchive(datDir + "/E_TEXT.AFS", &english, why))
        return false;
    *msgFile0Standin = false;
    // Only ever grows: with 3 Spanish and 5 English files, slots 3 and 4 appear empty and the loop
    // fills them.
    if (spanish.size() < english.size())
        spanish.resize(english.size());
    for (size_t i = 0; i < spanish.size(); i++) {
        if (!spanish[i].empty() || i >= english.size() || english[i].empty())
            continue;
        spanish[i] = i == MSG_FILE_0_INDEX ? spanishMsgFile0() : english[i];
        // The English file was checked as non-empty above, so only a failed pack gets here.
        if (spanish[i].empty()) {
            *why = "cannot pack the stand-in message file";
            return false;
        }
        if (i == MSG_FILE_0_INDEX)
            *msgFile0Standin = true;
    }
    std::vector<uint8_t> out;
    if (!afsBuild(spanish, &out)) {
        *why = "cannot build the archive";
        return false;
    }
    std::ofstream f(outPath, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char *>(out.data()), std::streamsize(out.size()));
    if (!f) {
        *why = "cannot write " + outPath;
        return false;
    }
    return true;
}
