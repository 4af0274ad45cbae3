// Payload transforms of the network transport: DES (FIPS 46) in ECB and CBC
// over 8-byte blocks, and whole-buffer deflate and inflate through zlib.
// The cipher keeps the game's datagrams in the same form as the other
// station's; with a key that every copy of the game shares it hides nothing
// from anyone who has the game, and is not a security measure.
#pragma once

#include <cstdint>

constexpr int32_t NET_CIPHER_BLOCK = 8;

// length must be a multiple of 8 (else -1 and nothing changes); decipher 0
// enciphers, 1 deciphers; chained 0 ECB, 1 CBC; output may be buffer.
int32_t netCipher(uint8_t *buffer, int32_t length, const uint8_t *key, int32_t decipher, int32_t chained,
                  uint8_t *output);
// ceil(length / 8) blocks; mode bit 0 deciphers.
void netCipherEcb(const uint8_t *key, const uint8_t *input, uint8_t *output, int32_t length, int32_t mode);
void netCipherCbc(uint8_t *output, const uint8_t *input, const uint8_t *key, int32_t length, int32_t mode);
// CBC from the given 8-byte chain value; netCipherCbc starts from the
// transport's own constant.
void netCipherCbcFrom(uint8_t *output, const uint8_t *input, const uint8_t *key, int32_t length, int32_t mode,
                      const uint8_t *iv);
void netDesKeySchedule(const uint8_t *key);
void netDesBlock(const uint8_t *block, int32_t decipher, uint8_t *output);

// outputLength holds the capacity on entry and the length made on success;
// 0 on success, else a zlib error code (-5 when the stream did not finish).
int32_t netDeflate(uint8_t *output, uint32_t *outputLength, const uint8_t *input, uint32_t inputLength);
int32_t netDeflateLevel(uint8_t *output, uint32_t *outputLength, const uint8_t *input, uint32_t inputLength,
                        int32_t level);
int32_t netInflate(uint8_t *output, uint32_t *outputLength, const uint8_t *input, uint32_t inputLength);
