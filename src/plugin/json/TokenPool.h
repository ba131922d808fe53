// Tokens and their member lists made by code are small and are made and dropped by the thousand (a read
// document has an arena of its own instead), which the general allocator serves slowly once its small
// per-thread caches run over. Each thread keeps freed blocks by size and hands them out again. Sanitizer
// builds bypass it so every block stays checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

// AddressSanitizer must see every block come and go to catch use after free.
#if defined(__SANITIZE_ADDRESS__)
#define KESTRUNE_JSON_TOKEN_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KESTRUNE_JSON_TOKEN_POOL 0
#endif
#endif
#ifndef KESTRUNE_JSON_TOKEN_POOL
#define KESTRUNE_JSON_TOKEN_POOL 1
#endif

namespace Kestrune::Plugin::Json::detail {

#if KESTRUNE_JSON_TOKEN_POOL == 0

inline void* AllocateTokenBlock(size_t size) { return ::operator new(size); }
inline void FreeTokenBlock(void* block, size_t) noexcept { ::operator delete(block); }

#else

struct FreeBlock {
  FreeBlock* next;
};

// Trivially destructible, so still usable while the thread's other objects are destroyed.
struct FreeLists {
  static constexpr size_t kGranule = 16;              // operator new aligns to 16: a block fits any token
  static constexpr size_t kClasses = 512 / kGranule;  // blocks up to 512 bytes are kept
  static constexpr size_t kMaxKeptBytes = 1 << 20;    // per class; beyond that blocks go back to the system

  FreeBlock* heads[kClasses + 1];
  uint32_t counts[kClasses + 1];
  bool closed;  // the thread is ending: blocks go back to the system
};
inline thread_local FreeLists tFreeLists{};

// Makes sure this thread hands its kept blocks back when it ends.
void ReleaseAtThreadExit();

inline void* AllocateTokenBlock(size_t size) {
  const size_t c = (size + FreeLists::kGranule - 1) / FreeLists::kGranule;
  if (c > FreeLists::kClasses) return ::operator new(size);
  if (FreeBlock* block = tFreeLists.heads[c]) {
    tFreeLists.heads[c] = block->next;
    --tFreeLists.counts[c];
    return block;
  }
  return ::operator new(c * FreeLists::kGranule);
}

inline void FreeTokenBlock(void* block, size_t size) noexcept {
  const size_t c = (size + FreeLists::kGranule - 1) / FreeLists::kGranule;
  if (c > FreeLists::kClasses || tFreeLists.closed ||
      tFreeLists.counts[c] * c * FreeLists::kGranule >= FreeLists::kMaxKeptBytes) {
    ::operator delete(block);
    return;
  }
  if (tFreeLists.heads[c] == nullptr) ReleaseAtThreadExit();
  auto* free = static_cast<FreeBlock*>(block);
  free->next = tFreeLists.heads[c];
  tFreeLists.heads[c] = free;
  ++tFreeLists.counts[c];
}

#endif

template <typename T>
struct TokenAllocator {
  using value_type = T;

  TokenAllocator() = default;
  template <typename U>
  TokenAllocator(const TokenAllocator<U>&) noexcept {}

  T* allocate(size_t count) { return static_cast<T*>(AllocateTokenBlock(count * sizeof(T))); }
  void deallocate(T* block, size_t count) noexcept { FreeTokenBlock(block, count * sizeof(T)); }

  template <typename U>
  bool operator==(const TokenAllocator<U>&) const noexcept {
    return true;
  }
};

// std::make_shared for tokens, with the token and its reference counts in one pooled block.
template <typename T, typename... Args>
std::shared_ptr<T> MakeToken(Args&&... args) {
  return std::allocate_shared<T>(TokenAllocator<T>(), std::forward<Args>(args)...);
}

}  // namespace Kestrune::Plugin::Json::detail
