// A parsed document's tokens, their reference counts and their member lists, carved in text order from a few
// large chunks instead of one allocation each. The chunks go back together when the document's last block is
// released; a block released earlier is not reused, so a document costs at most what it took to read it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#if defined(__GLIBCXX__)
#include <ext/atomicity.h>
#endif

#include "plugin/json/TokenPool.h"

namespace Kestrune::Plugin::Json::detail {

class TokenArena {
 public:
  static constexpr size_t kAlign = 8;  // every token and list type

  // An arena for the reader of a text of textBytes: only that thread allocates from it, until Close.
  static TokenArena* Open(size_t textBytes);

  TokenArena(const TokenArena&) = delete;
  TokenArena& operator=(const TokenArena&) = delete;

  void* Allocate(size_t bytes) {
    bytes = (bytes + kAlign - 1) & ~(kAlign - 1);
    if (bytes > static_cast<size_t>(end_ - next_)) Grow(bytes);
    char* block = next_;
    next_ += bytes;
    ++made_;
    Unpoison(block, bytes);
    return block;
  }
  // Blocks may be released from any thread; the last one frees the arena.
  void Release(void* block, size_t bytes) noexcept {
    Poison(block, (bytes + kAlign - 1) & ~(kAlign - 1));
    if (SubtractLive(1) == 1) Destroy();
  }
  bool IsOpen() const { return open_; }
  bool Owns(const void* block) const;

  struct ChunkCache;
  // The reader is done: from now on the arena lives exactly as long as its blocks.
  void Close() noexcept;

 private:
  struct Chunk {
    Chunk* next;
    char* end;
  };
  // Stands for the reader while it is open, far above any count of blocks.
  static constexpr int kOpenHold = 1 << 30;

  TokenArena() = default;
  void Grow(size_t bytes);
  void Destroy() noexcept;
  static void AgeChunks() noexcept;
  static char* TakeChunk(size_t size, size_t& got);
  static void GiveChunk(Chunk* chunk) noexcept;
  static void Poison(void* block, size_t bytes) noexcept;
  static void Unpoison(void* block, size_t bytes) noexcept;

  // The count before subtracting. Counted like the reference counts of std::shared_ptr: plainly while the
  // program runs a single thread, atomically once it has more.
  int SubtractLive(int count) noexcept {
#if defined(__GLIBCXX__)
    return __gnu_cxx::__exchange_and_add_dispatch(&live_, -count);
#else
    return live_.fetch_sub(count, std::memory_order_acq_rel);
#endif
  }

#if defined(__GLIBCXX__)
  _Atomic_word live_ = kOpenHold;
#else
  std::atomic<int> live_{kOpenHold};
#endif
  int made_ = 0;
  Chunk* chunks_ = nullptr;  // newest first; the first chunk also holds this arena
  char* next_ = nullptr;
  char* end_ = nullptr;
  size_t grown_ = 0;  // bytes in all chunks so far
  bool open_ = true;
};

// Token blocks (with their reference counts) inside an arena.
template <typename T>
struct ArenaAllocator {
  using value_type = T;

  explicit ArenaAllocator(TokenArena* arena) noexcept : arena(arena) {}
  template <typename U>
  ArenaAllocator(const ArenaAllocator<U>& other) noexcept : arena(other.arena) {}

  T* allocate(size_t count) {
    static_assert(alignof(T) <= TokenArena::kAlign, "the arena aligns blocks to 8 bytes");
    return static_cast<T*>(arena->Allocate(count * sizeof(T)));
  }
  void deallocate(T* block, size_t count) noexcept { arena->Release(block, count * sizeof(T)); }

  template <typename U>
  bool operator==(const ArenaAllocator<U>& other) const noexcept {
    return arena == other.arena;
  }

  TokenArena* arena;
};

// The member lists of collections: in the arena while their document is being read, from the token pool
// once it is done (a list that grows later outgrows its arena block).
template <typename T>
struct ListAllocator {
  using value_type = T;

  ListAllocator() = default;
  explicit ListAllocator(TokenArena* arena) noexcept : arena(arena) {}
  template <typename U>
  ListAllocator(const ListAllocator<U>& other) noexcept : arena(other.arena) {}

  T* allocate(size_t count) {
    static_assert(alignof(T) <= TokenArena::kAlign, "the arena aligns blocks to 8 bytes");
    if (arena != nullptr && arena->IsOpen()) return static_cast<T*>(arena->Allocate(count * sizeof(T)));
    return static_cast<T*>(AllocateTokenBlock(count * sizeof(T)));
  }
  void deallocate(T* block, size_t count) noexcept {
    if (arena != nullptr && arena->Owns(block)) {
      arena->Release(block, count * sizeof(T));
    } else {
      FreeTokenBlock(block, count * sizeof(T));
    }
  }

  template <typename U>
  bool operator==(const ListAllocator<U>& other) const noexcept {
    return arena == other.arena;
  }

  TokenArena* arena = nullptr;
};

// Chooses the constructors that put a collection's lists in an arena.
struct InArena {
  TokenArena* arena;
};

}  // namespace Kestrune::Plugin::Json::detail
