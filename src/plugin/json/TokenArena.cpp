#include "plugin/json/TokenArena.h"

#include <algorithm>
#include <new>
#if defined(__linux__)
#include <sys/mman.h>
#endif
#include <stdexcept>

#if defined(__SANITIZE_ADDRESS__)
#define KESTRUNE_JSON_ARENA_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KESTRUNE_JSON_ARENA_POISON 1
#endif
#endif
#ifdef KESTRUNE_JSON_ARENA_POISON
#include <sanitizer/asan_interface.h>
#endif

namespace Kestrune::Plugin::Json::detail {

namespace {

// A tiny document (one value, a short list) must not cost a page: many are read and kept.
constexpr size_t kFirstChunkMin = 256;
constexpr size_t kChunkMax = 32 << 20;
// A parsed tree takes about eight times the bytes of its text; guessing it well saves growing steps.
constexpr size_t kTreeBytesPerTextByte = 8;

size_t RoundUp(size_t bytes, size_t to) { return (bytes + to - 1) / to * to; }

}  // namespace

// ---- [Chunk cache] ----

// Freed chunks stay with the thread for the next documents: fresh pages from the system cost a fault each,
// which for a large document is half of reading it. Chunks come in powers of two, kept in one list per size;
// a size no document has taken for a while goes back, so one large read does not hold its memory for good.
// Trivially destructible, like the token pool.
struct TokenArena::ChunkCache {
  static constexpr int kMinShift = 8;  // 256 bytes
  static constexpr int kMaxShift = 25;  // 32 MB
  static constexpr int kClasses = kMaxShift - kMinShift + 1;
  static constexpr size_t kMaxKeptBytes = size_t(128) << 20;
  static constexpr uint32_t kMaxKeptPerClass = 64;
  static constexpr uint64_t kKeptForOpens = 32;

  Chunk* heads[kClasses];
  uint32_t counts[kClasses];
  uint64_t lastTaken[kClasses];  // the count of opens when a chunk of the size was last asked for
  size_t bytes;
  uint64_t opens;
  bool closed;  // the thread is ending: chunks go back to the system
};

namespace {

using Cache = TokenArena::ChunkCache;
thread_local Cache tChunks{};

// The size class holding `size` bytes, or -1 above the largest.
int ClassOf(size_t size) {
  int shift = Cache::kMinShift;
  while ((size_t(1) << shift) < size) ++shift;
  return shift <= Cache::kMaxShift ? shift - Cache::kMinShift : -1;
}

// Large chunks sit on 2 MB boundaries and ask for huge pages: a large tree touched at random (freeing it)
// would otherwise miss the address cache on almost every token.
constexpr size_t kHugePage = size_t(2) << 20;

char* NewChunkMemory(size_t size) {
  if (size < kHugePage) return static_cast<char*>(::operator new(size));
  void* memory = ::operator new(size, std::align_val_t(kHugePage));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  madvise(memory, size, MADV_HUGEPAGE);  // only advice: without huge pages the chunk works the same
#endif
  return static_cast<char*>(memory);
}

void FreeChunkMemory(void* chunk, size_t size) noexcept {
  if (size < kHugePage) {
    ::operator delete(chunk);
  } else {
    ::operator delete(chunk, std::align_val_t(kHugePage));
  }
}

struct ChunkReleaser {
  bool armed = false;
  ~ChunkReleaser();
};
thread_local ChunkReleaser tChunkReleaser;

}  // namespace

void TokenArena::AgeChunks() noexcept {
  ++tChunks.opens;
  for (int c = 0; c < Cache::kClasses; ++c) {
    if (tChunks.heads[c] == nullptr || tChunks.opens - tChunks.lastTaken[c] <= Cache::kKeptForOpens) continue;
    while (Chunk* chunk = tChunks.heads[c]) {
      tChunks.heads[c] = chunk->next;
      tChunks.bytes -= size_t(1) << (c + Cache::kMinShift);
      Unpoison(chunk, size_t(1) << (c + Cache::kMinShift));
      FreeChunkMemory(chunk, size_t(1) << (c + Cache::kMinShift));
    }
    tChunks.counts[c] = 0;
  }
}

char* TokenArena::TakeChunk(size_t size, size_t& got) {
  const int c = ClassOf(size);
  if (c < 0) {
    got = size;
    return NewChunkMemory(size);
  }
  got = size_t(1) << (c + Cache::kMinShift);
  tChunks.lastTaken[c] = tChunks.opens;
  if (Chunk* chunk = tChunks.heads[c]) {
    tChunks.heads[c] = chunk->next;
    --tChunks.counts[c];
    tChunks.bytes -= got;
    Unpoison(chunk, got);
    return reinterpret_cast<char*>(chunk);
  }
  return NewChunkMemory(got);
}

void TokenArena::GiveChunk(Chunk* chunk) noexcept {
  const size_t size = size_t(chunk->end - reinterpret_cast<char*>(chunk));
  Unpoison(chunk, size);
  const int c = ClassOf(size);
  if (tChunks.closed || c < 0 || (size_t(1) << (c + Cache::kMinShift)) != size ||
      tChunks.counts[c] >= Cache::kMaxKeptPerClass || tChunks.bytes + size > Cache::kMaxKeptBytes) {
    FreeChunkMemory(chunk, size);
    return;
  }
  tChunkReleaser.armed = true;
  chunk->next = tChunks.heads[c];
  tChunks.heads[c] = chunk;
  ++tChunks.counts[c];
  tChunks.bytes += size;
  // A token used after its document is gone touches a kept chunk: the sanitizer must still catch it.
  Poison(reinterpret_cast<char*>(chunk) + sizeof(Chunk), size - sizeof(Chunk));
}

ChunkReleaser::~ChunkReleaser() {
  tChunks.closed = true;
  for (int c = 0; c < Cache::kClasses; ++c) {
    while (auto* chunk = tChunks.heads[c]) {
      tChunks.heads[c] = chunk->next;
#ifdef KESTRUNE_JSON_ARENA_POISON
      ASAN_UNPOISON_MEMORY_REGION(chunk, size_t(1) << (c + Cache::kMinShift));
#endif
      FreeChunkMemory(chunk, size_t(1) << (c + Cache::kMinShift));
    }
    tChunks.counts[c] = 0;
  }
  tChunks.bytes = 0;
}

// ---- [Arena] ----

TokenArena* TokenArena::Open(size_t textBytes) {
  const size_t header = RoundUp(sizeof(Chunk), kAlign) + RoundUp(sizeof(TokenArena), kAlign);
  AgeChunks();
  size_t size = 0;
  char* memory = TakeChunk(std::clamp(textBytes * kTreeBytesPerTextByte + kFirstChunkMin, kFirstChunkMin, kChunkMax), size);
  auto* chunk = new (memory) Chunk{nullptr, memory + size};
  auto* arena = new (memory + RoundUp(sizeof(Chunk), kAlign)) TokenArena();
  arena->chunks_ = chunk;
  arena->next_ = memory + header;
  arena->end_ = chunk->end;
  arena->grown_ = size;
  Poison(arena->next_, size_t(arena->end_ - arena->next_));
  return arena;
}

void TokenArena::Grow(size_t bytes) {
  const size_t header = RoundUp(sizeof(Chunk), kAlign);
  // Each block takes at least kAlign bytes, so this keeps the count of blocks below the reader's hold.
  if (grown_ / kAlign + (header + bytes) / kAlign + (kChunkMax / kAlign) >= size_t(kOpenHold))
    throw std::length_error("JSON text too large to read");
  // Doubling keeps the chunks few; a block too large for that gets a chunk of its own.
  size_t size = 0;
  char* memory = TakeChunk(std::max(std::min(grown_, kChunkMax), header + bytes), size);
  chunks_ = new (memory) Chunk{chunks_, memory + size};
  next_ = memory + header;
  end_ = chunks_->end;
  grown_ += size;
  Poison(next_, size_t(end_ - next_));
}

bool TokenArena::Owns(const void* block) const {
  const auto* at = static_cast<const char*>(block);
  for (const Chunk* chunk = chunks_; chunk != nullptr; chunk = chunk->next)
    if (at > reinterpret_cast<const char*>(chunk) && at < chunk->end) return true;
  return false;
}

void TokenArena::Close() noexcept {
  open_ = false;
  const int drop = kOpenHold - made_;
  if (SubtractLive(drop) == drop) Destroy();
}

void TokenArena::Destroy() noexcept {
  Chunk* chunk = chunks_;
  this->~TokenArena();
  while (chunk != nullptr) {
    Chunk* next = chunk->next;
    GiveChunk(chunk);
    chunk = next;
  }
}

void TokenArena::Poison(void* block, size_t bytes) noexcept {
#ifdef KESTRUNE_JSON_ARENA_POISON
  ASAN_POISON_MEMORY_REGION(block, bytes);
#else
  (void)block;
  (void)bytes;
#endif
}

void TokenArena::Unpoison(void* block, size_t bytes) noexcept {
#ifdef KESTRUNE_JSON_ARENA_POISON
  ASAN_UNPOISON_MEMORY_REGION(block, bytes);
#else
  (void)block;
  (void)bytes;
#endif
}

}  // namespace Kestrune::Plugin::Json::detail
