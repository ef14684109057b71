// The stored form of a blob: a 4-byte little-endian decompressed size, then
// the LZ4 block. The size header lets a reader allocate exactly once and
// refuse a blob whose announced size cannot be right.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

constexpr size_t kBlobHeaderSize = 4;

// Null data with a non-zero length, or more than LZ4 can take, gives nullopt.
std::optional<std::string> packBlob(const void* data, size_t length);

// The original bytes in a buffer from malloc (the caller frees it), or null
// with length 0 when the stored form is truncated or corrupt.
void* unpackBlob(const void* stored, size_t storedLength, int& length);
