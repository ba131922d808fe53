/*
 * Fills the book with random picture sets once at start, then answers a page turn with a random
 * rustle and a vibration.
 */
#include "game/flipbook/Libro.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/render/PageCurlBook.h"
#include "game/ToyKit.h"

namespace Kestrune::Game {

Libro::Pages Libro::Shuffle(const Pages& own, const Pages& pages1, const Pages& pages2, const Pages& pages3) {
  Pages list = own;
  const int sets = Engine::Random::Range(15, 30);
  for (int i = 0; i < sets; ++i) {
    const int r = Engine::Random::Range(1, 4);
    const Pages& set = r == 3 ? pages1 : r == 2 ? pages3 : pages2;
    // Each set goes in whole at index 1, so the last one drawn lies right behind the cover; min
    // keeps the position valid when own is empty.
    list.insert(list.begin() + std::min<std::ptrdiff_t>(1, std::ptrdiff_t(list.size())), set.begin(), set.end());
  }
  return list;
}

void Libro::Start() {
  if (!Book) return;
  Book->pages = Shuffle(Book->pages, Pages1, Pages2, Pages3);
  Book->Rebuild();
}

void Libro::OnFlip() {
  if (!acPageFlips.empty())
    PlaySfx(acPageFlips[size_t(Engine::Random::Range(0, int(acPageFlips.size())))]);
  Vibrate(15);
}

}  // namespace Kestrune::Game
