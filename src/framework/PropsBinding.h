// PropsBinding: ties the fields of a window's or component's Props_… struct to elements of its template,
// found by path ("LoadTip/Ing") once when bound. Commit writes each field whose value changed since the last
// commit: a string to the element's Text, a bool to its active state, a float to its Image fill, a sprite
// to its Image, a colour to its Graphic. A std::function field becomes the element's Button click, read at
// the moment of the tap, so it needs no commit. A path that finds nothing is logged and left out.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Transform.h"

namespace Kestrune::Framework {

class PropsBinding {
 public:
  // The fields must outlive the binding (they are members of the same component as the binding).
  bool Bind(const Engine::Transform& root, std::string_view path, std::string* text);
  bool Bind(const Engine::Transform& root, std::string_view path, bool* active);
  bool Bind(const Engine::Transform& root, std::string_view path, float* fill);
  bool Bind(const Engine::Transform& root, std::string_view path, std::shared_ptr<const Engine::Sprite>* sprite);
  bool Bind(const Engine::Transform& root, std::string_view path, Engine::Color* color);
  bool Bind(const Engine::Transform& root, std::string_view path, std::function<void()>* click);

  void Commit();
  bool Empty() const { return writers_.empty(); }

 private:
  // The element found at path with the component the field needs; logged when either is missing.
  template <typename T>
  T* element(const Engine::Transform& root, std::string_view path, const char* kind);

  template <typename V, typename Write>
  void add(V* field, Write write) {
    writers_.push_back([field, write, last = std::optional<V>()]() mutable {
      if (last && *last == *field) return;
      last = *field;
      write(*field);
    });
  }

  std::vector<std::function<void()>> writers_;
};

}  // namespace Kestrune::Framework
