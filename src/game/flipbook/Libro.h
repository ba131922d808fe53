// The flip book: at start 15 to 29 picture sets, each drawn at random from three, go in right after the
// book's first page, so the cover stays first and the book's other pages stay last. Every page turn rustles
// and gives a short buzz.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrune::Engine {
class PageCurlBook;
struct Sprite;
}  // namespace Kestrune::Engine

namespace Kestrune::Game {

class Libro : public Engine::Component {
 public:
  using Pages = std::vector<std::shared_ptr<const Engine::Sprite>>;

  Engine::Ref<Engine::PageCurlBook> Book;
  Pages Pages1, Pages2, Pages3;
  std::vector<std::string> acPageFlips;

  // The book's own pages with the drawn sets inserted after the first.
  static Pages Shuffle(const Pages& own, const Pages& pages1, const Pages& pages2, const Pages& pages3);
  void OnFlip();

 protected:
  void Start() override;
};

}  // namespace Kestrune::Game
