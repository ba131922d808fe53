#include "plugin/json/TokenPool.h"

namespace Kestrune::Plugin::Json::detail {

#if KESTRUNE_JSON_TOKEN_POOL

namespace {

// Hands the kept blocks back when the thread ends; tokens destroyed after that free straight to the system.
struct Releaser {
  bool armed = false;
  ~Releaser() {
    tFreeLists.closed = true;
    for (size_t c = 0; c <= FreeLists::kClasses; ++c) {
      while (FreeBlock* block = tFreeLists.heads[c]) {
        tFreeLists.heads[c] = block->next;
        ::operator delete(block);
      }
      tFreeLists.counts[c] = 0;
    }
  }
};
thread_local Releaser tReleaser;

}  // namespace

void ReleaseAtThreadExit() { tReleaser.armed = true; }

#endif

}  // namespace Kestrune::Plugin::Json::detail
