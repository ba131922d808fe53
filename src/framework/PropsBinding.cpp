/*
 * Connects plain fields to scene elements. Each Bind resolves its path once through element and,
 * for value fields, stores a writer that remembers the last value it wrote. Commit runs those
 * writers, which compare before touching the element. Clicks bypass Commit: the button's handler
 * reads the field itself when it fires.
 */
#include "framework/PropsBinding.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Kestrune::Framework {

using Engine::Ref;

template <typename T>
T* PropsBinding::element(const Engine::Transform& root, std::string_view path, const char* kind) {
  // An empty path binds root itself, which lets a component drive its own object.
  const Engine::Transform* found = path.empty() ? &root : root.Find(path);
  if (!found) {
    Engine::Log::Error(Engine::Format("[UI] {0}: no element \"{1}\" to bind", root.gameObject().Name(),
                                      std::string(path)));
    return nullptr;
  }
  // A GameObject is the element itself and not a component on it, so there is nothing to look up
  // and kind goes unused.
  if constexpr (std::is_same_v<T, Engine::GameObject>) {
    (void)kind;
    return &found->gameObject();
  } else {
    T* component = found->gameObject().template GetComponent<T>();
    if (!component)
      Engine::Log::Error(Engine::Format("[UI] {0}: element \"{1}\" has no {2}", root.gameObject().Name(),
                                        std::string(path), kind));
    return component;
  }
}

bool PropsBinding::Bind(const Engine::Transform& root, std::string_view path, std::string* text) {
  Ref<Engine::UI::Text> target = element<Engine::UI::Text>(root, path, "Text");
  if (!target) return false;
  // The Ref is tested again at each write, because the element may be gone by the time of a later
  // Commit.
  add(text, [target](const std::string& value) {
    if (target) target->SetText(value);
  });
  return true;
}

bool PropsBinding::Bind(const Engine::Transform& root, std::string_view path, bool* active) {
  Ref<Engine::GameObject> target = element<Engine::GameObject>(root, path, "object");
  if (!target) return false;
  // The target is the object and not one of its components, so this works for an element of any
  // kind.
  add(active, [target](bool value) {
    if (target) target->SetActive(value);
  });
  return true;
}

bool PropsBinding::Bind(const Engine::Transform& root, std::string_view path, float* fill) {
  Ref<Engine::UI::Image> target = element<Engine::UI::Image>(root, path, "Image");
  if (!target) return false;
  add(fill, [target](float value) {
    if (target) target->SetFillAmount(value);
  });
  return true;
}

bool PropsBinding::Bind(const Engine::Transform& root, std::string_view path,
                        std::shared_ptr<const Engine::Sprite>* sprite) {
  Ref<Engine::UI::Image> target = element<Engine::UI::Image>(root, path, "Image");
  if (!target) return false;
  // Shared pointers compare by address: assigning a different Sprite object counts as a change
  // even if it shows the same picture, while altering the same object in place does not. A null
  // sprite is passed on like any other value.
  add(sprite, [target](const std::shared_ptr<const Engine::Sprite>& value) {
    if (target) target->SetSprite(value);
  });
  return true;
}

bool PropsBinding::Bind(const Engine::Transform& root, std::string_view path, Engine::Color* color) {
  Ref<Engine::UI::Graphic> target = element<Engine::UI::Graphic>(root, path, "Graphic");
  if (!target) return false;
  add(color, [target](const Engine::Color& value) {
    if (target) target->SetColor(value);
  });
  return true;
}

bool PropsBinding::Bind(const Engine::Transform& root, std::string_view path, std::function<void()>* click) {
  Engine::UI::Button* button = element<Engine::UI::Button>(root, path, "Button");
  if (!button) return false;
  // The field belongs to a component on root: root's life says whether it is still there.
  std::weak_ptr<const char> life = Engine::LifeOf(&root);
  // Captures the field's address and not its function, so a handler assigned or replaced after
  // binding is the one that runs, and an empty one is skipped. Life is tested first, because click
  // must not be read once root is gone. Nothing joins writers_, so a binding made only of clicks
  // still reports Empty.
  button->onClick.Add([click, life] {
    if (!life.expired() && *click) (*click)();
  });
  return true;
}

// Writers run in the order of binding, so if two changed fields share a target, the one bound
// later wins. The first Commit writes every field, because no last value exists yet.
void PropsBinding::Commit() {
  for (auto& write : writers_) write();
}

}  // namespace Kestrune::Framework
