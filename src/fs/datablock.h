// Data blocks: the 32-byte DataChunkHeader in front of every loaded file,
// its payload (stored or a zlib stream, optionally enciphered), and the
// RelocBlock offset table that turns offsets inside content into addresses.
//
// Blocks come from files, so every size in a header and every relocation
// entry is checked against the bytes actually present before it is used.
#pragma once

#include <cstdint>

#include "core/ptr32.h"

enum : uint8_t {
    FS_CHUNK_STORED = 0,   // any method other than 1 is stored
    FS_CHUNK_ZLIB = 1,
};

struct DataChunkHeader {
    uint8_t reserved0[2];
    uint8_t method;          // 1 = zlib stream; anything else = stored
    uint8_t cipher;          // non-zero = payload enciphered (whole 8-byte blocks)
    uint32_t storedSize;     // payload bytes after the header
    uint32_t unpackedSize;   // content size after inflation (method 1)
    uint8_t reserved1[20];
};
static_assert(sizeof(DataChunkHeader) == 32);

// Head of a relocatable content block; the table follows somewhere inside it.
struct RelocBlock {
    uint32_t count;
    Ptr32<uint32_t> table;   // an offset from the block's start until relocated
};
static_assert(sizeof(RelocBlock) == 8);

enum : uint32_t {
    FS_CHUNK_HEADER_SIZE = 32,
    // Largest content a block may declare: more than the whole heap block,
    // so no real block is refused, and a forged size cannot ask for more.
    FS_UNPACK_MAX = 0x4000000,
};

// Result of fsChunkCheck.
enum FsChunkError : int32_t {
    FS_CHUNK_OK = 0,
    FS_CHUNK_ERR_SHORT = -1,      // fewer than 32 bytes
    FS_CHUNK_ERR_STORED = -2,     // stored size runs past the bytes present
    FS_CHUNK_ERR_UNPACKED = -3,   // zlib block with unpacked size 0 or above FS_UNPACK_MAX
};

// Checks a block of blockBytes bytes (e.g. a whole sector-padded file).
int32_t fsChunkCheck(const void *block, uint32_t blockBytes);
// The size of the block's content: unpacked size for zlib, else stored size.
uint32_t fsChunkResultSize(const void *block);

// When the cipher flag is set, deciphers storedSize / 8 blocks of the
// payload in place.  0, or an FsChunkError when the block does not check.
int32_t fsChunkDecipher(void *block, uint32_t blockBytes);

// Unpacks a block without deciphering it into dest (capacity destBytes):
// zlib inflates into exactly the unpacked size, else the stored bytes are
// copied.  Null when an argument is null, the block does not check, dest is
// too small or the stream is damaged.
void *fsChunkUnpack(const void *block, uint32_t blockBytes, void *dest, uint32_t destBytes);
// As fsChunkUnpack into a new block from the any-area allocator (zlib:
// memAlloc of the unpacked size; stored: memCalloc of the stored size).
// Null on any failure; nothing is left allocated then.
void *fsChunkUnpackAlloc(const void *block, uint32_t blockBytes);

// One inflation of a whole zlib stream: 0 when the stream ends exactly at
// dstLen bytes; else a zlib error code (Z_OK becomes Z_BUF_ERROR; a stream
// that ends early gives Z_DATA_ERROR).  zlib's memory comes from the heap
// areas (memCalloc / memFree).
int32_t fsInflate(const void *src, void *dst, uint32_t srcLen, uint32_t dstLen);
// The body of both, with zlib's allocator callbacks (null: zlib's own).
typedef void *(*FsZAllocFn)(void *opaque, unsigned items, unsigned size);
typedef void (*FsZFreeFn)(void *opaque, void *block);
int32_t fsInflateUsing(const void *src, void *dst, uint32_t srcLen, uint32_t dstLen,
                       FsZAllocFn zalloc, FsZFreeFn zfree);
// With zlib's own allocator (tools, no heap areas).
int32_t fsInflatePlain(const void *src, void *dst, uint32_t srcLen, uint32_t dstLen);
// dst on success; null when an argument is null or 0 or the inflation fails.
void *fsInflateTo(const void *src, void *dst, uint32_t srcLen, uint32_t dstLen);
// A new block of dstLen (memAlloc) inflated from src; null on any failure.
void *fsInflateAlloc(const void *src, uint32_t srcLen, uint32_t dstLen);

// The unpacking body shared by the game (fsChunkUnpack, heap-area zlib
// memory) and the tools (fsChunkUnpackPlain, zlib's own allocator).
typedef int32_t (*FsInflateFn)(const void *src, void *dst, uint32_t srcLen, uint32_t dstLen);
void *fsChunkUnpackWith(const void *block, uint32_t blockBytes, void *dest, uint32_t destBytes,
                        FsInflateFn inflateFn);
void *fsChunkUnpackPlain(const void *block, uint32_t blockBytes, void *dest, uint32_t destBytes);

// Relocates a RelocBlock of blockBytes bytes in place: the table offset and
// every non-zero entry become block + value; zero entries stay null.  The
// whole table and every entry (each must point inside the block) are
// checked first, and the
// block must lie below 4 GB: on any failure nothing is changed and null is
// returned.  A block is relocated exactly once.
void *fsBlockRelocate(void *block, uint32_t blockBytes);
// The same check without changing anything: 1 when fsBlockRelocate would succeed.
int32_t fsBlockRelocCheck(const void *block, uint32_t blockBytes);
