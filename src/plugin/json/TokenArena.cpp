#include "plugin/json/TokenArena.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define KESTRUNE_JSON_ARENA_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KESTRUNE_JSON_ARENA_POISON 1
#endif
#endif
#ifdef KESTRUNE_JSON_ARENA_POISON
#include <sanitizer/asan_interface.h>
constexpr bool kPoisons = true;
#else
constexpr bool kPoisons = false;
#endif

namespace Kestrune::Plugin::Json::detail {

namespace {

constexpr size_t kFirstChunkMin = 4 << 10;
constexpr size_t kChunkMax = 32 << 20;
// A parsed tree takes about eight times the bytes of its text; guessing it well saves growing steps.
constexpr size_t kTreeBytesPerTextByte = 8;

size_t RoundUp(size_t bytes, size_t to) { return (bytes + to - 1) / to * to; }

}  // namespace

// ---- [Chunk cache] ----

// Freed chunks stay with the thread for the next documents: fresh pages from the system cost a fault each,
// which for a large document is half of reading it. A chunk no document has taken for a while goes back, so
// one large read does not hold its memory for good. Trivially destructible, like the token pool.
struct TokenArena::ChunkCache {
  static constexpr size_t kMaxKeptBytes = size_t(128) << 20;
  static constexpr uint64_t kKeptForOpens = 32;
  Chunk* head;
  size_t bytes;
  uint64_t opens;
  bool closed;  // the thread is ending: chunks go back to the system
};

namespace {

thread_local TokenArena::ChunkCache tChunks{};

size_t ChunkSize(const void* chunk, const char* end) { return size_t(end - static_cast<const char*>(chunk)); }

struct ChunkReleaser {
  bool armed = false;
  ~ChunkReleaser();
};
thread_local ChunkReleaser tChunkReleaser;

}  // namespace

void TokenArena::AgeChunks() noexcept {
  ++tChunks.opens;
  for (Chunk** at = &tChunks.head; *at != nullptr;) {
    Chunk* chunk = *at;
    if (tChunks.opens - chunk->keptAt <= ChunkCache::kKeptForOpens) {
      at = &chunk->next;
      continue;
    }
    *at = chunk->next;
    tChunks.bytes -= ChunkSize(chunk, chunk->end);
    ::operator delete(static_cast<void*>(chunk));
  }
}

char* TokenArena::TakeChunk(size_t size, size_t& got) {
  // The smallest kept chunk that fits, unless it is far larger than asked: a small document that is kept
  // long must not hold on to a large chunk.
  Chunk** best = nullptr;
  for (Chunk** at = &tChunks.head; *at != nullptr; at = &(*at)->next) {
    const size_t have = ChunkSize(*at, (*at)->end);
    if (have >= size && have <= size * 8 && (best == nullptr || have < ChunkSize(*best, (*best)->end))) best = at;
  }
  if (best != nullptr) {
    Chunk* chunk = *best;
    *best = chunk->next;
    got = ChunkSize(chunk, chunk->end);
    tChunks.bytes -= got;
    return reinterpret_cast<char*>(chunk);
  }
  got = size;
  return static_cast<char*>(::operator new(size));
}

void TokenArena::GiveChunk(Chunk* chunk) noexcept {
  const size_t size = ChunkSize(chunk, chunk->end);
  Unpoison(chunk, size);
  // AddressSanitizer must see the chunk freed to catch a token used after its document is gone.
  if (kPoisons || tChunks.closed || tChunks.bytes + size > ChunkCache::kMaxKeptBytes) {
    ::operator delete(static_cast<void*>(chunk));
    return;
  }
  tChunkReleaser.armed = true;
  chunk->keptAt = tChunks.opens;
  chunk->next = tChunks.head;
  tChunks.head = chunk;
  tChunks.bytes += size;
}

ChunkReleaser::~ChunkReleaser() {
  tChunks.closed = true;
  while (auto* chunk = tChunks.head) {
    tChunks.head = chunk->next;
    ::operator delete(static_cast<void*>(chunk));
  }
  tChunks.bytes = 0;
}

// ---- [Arena] ----

TokenArena* TokenArena::Open(size_t textBytes) {
  const size_t header = RoundUp(sizeof(Chunk), kAlign) + RoundUp(sizeof(TokenArena), kAlign);
  AgeChunks();
  size_t size = 0;
  char* memory = TakeChunk(std::clamp(textBytes * kTreeBytesPerTextByte, kFirstChunkMin, kChunkMax), size);
  auto* chunk = new (memory) Chunk{nullptr, memory + size, 0};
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
  // Doubling keeps the chunks few; a block too large for that gets a chunk of its own.
  size_t size = 0;
  char* memory = TakeChunk(std::max(std::min(grown_, kChunkMax), RoundUp(header + bytes, 4096)), size);
  chunks_ = new (memory) Chunk{chunks_, memory + size, 0};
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
  const int64_t drop = kOpenHold - made_;
  if (live_.fetch_sub(drop, std::memory_order_acq_rel) == drop) Destroy();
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
