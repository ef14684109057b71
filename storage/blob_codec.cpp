#include "storage/blob_codec.h"

#include <lz4.h>

#include <cstdint>
#include <cstdlib>

// An LZ4 block never expands its input by more than this factor, so a header
// announcing more belongs to a corrupt blob: refuse it before allocating.
constexpr uint64_t kMaxExpansion = 255;

std::optional<std::string> packBlob(const void* data, size_t length) {
  if ((!data && length > 0) || length > size_t(LZ4_MAX_INPUT_SIZE)) return std::nullopt;
  const int bound = LZ4_compressBound(int(length));
  std::string stored(kBlobHeaderSize + size_t(bound), '\0');
  for (size_t i = 0; i < kBlobHeaderSize; ++i) stored[i] = char((length >> (8 * i)) & 0xff);
  const int packed = length == 0 ? 0
                                 : LZ4_compress_default(static_cast<const char*>(data), stored.data() + kBlobHeaderSize,
                                                        int(length), bound);
  if (length > 0 && packed <= 0) return std::nullopt;
  stored.resize(kBlobHeaderSize + size_t(packed));
  return stored;
}

void* unpackBlob(const void* stored, size_t storedLength, int& length) {
  length = 0;
  if (!stored || storedLength < kBlobHeaderSize) return nullptr;
  const auto* bytes = static_cast<const unsigned char*>(stored);
  uint64_t size = 0;
  for (size_t i = 0; i < kBlobHeaderSize; ++i) size |= uint64_t(bytes[i]) << (8 * i);
  const uint64_t packed = storedLength - kBlobHeaderSize;
  if (size > uint64_t(LZ4_MAX_INPUT_SIZE) || size > packed * kMaxExpansion) return nullptr;
  if (size == 0 && packed != 0) return nullptr;
  // One spare byte so an empty blob still comes back as a buffer, unlike a missing one.
  char* out = static_cast<char*>(std::malloc(size_t(size) + 1));
  if (!out) return nullptr;
  if (size > 0) {
    const int got = LZ4_decompress_safe(reinterpret_cast<const char*>(bytes + kBlobHeaderSize), out, int(packed), int(size));
    if (got < 0 || uint64_t(got) != size) {
      std::free(out);
      return nullptr;
    }
  }
  length = int(size);
  return out;
}
