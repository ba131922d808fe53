// UIComponent: the base of every window and reusable UI part. It sits on the root of an object built from
// its template and is made by the window manager, which calls OnInit once when it is created. Open shows
// it and runs OnOpen with the message; Close is its own close (a window may override it to close later, and
// then calls UIComponent::Close when it really goes) and runs OnClose once per open. Its Props_… fields are
// tied to template elements with Bind in OnInit and written by CommitProps.
//
// UIWindow: a component the window manager keeps under an identifier and shows on a layer.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "framework/PropsBinding.h"
#include "framework/UITypes.h"

namespace Kestrune::Framework {

class WindowManager;

class UIComponent : public Engine::Component {
 public:
  // False when its template could not be built: it then stands on an empty object and never opens.
  bool IsLoaded() const { return loaded_; }
  bool IsOpen() const { return open_; }
  const std::string& TemplatePath() const { return path_; }

  virtual void Open(const WindowMessage& message = {});
  virtual void Close();
  void Refresh() { OnRefresh(); }
  void CommitProps() { props_.Commit(); }
  // Under parent, keeping the template's local layout.
  void SetParent(Engine::Transform* parent) { transform().SetParent(parent, false); }
  // Destroys its object at the end of the frame.
  void DestroySelf();

  // The component T (or the Transform, or the GameObject) of the element at "A/B" below the root;
  // nullptr when missing.
  template <typename T>
  T* Find(std::string_view path) const {
    Engine::Transform* found = path.empty() ? &transform() : transform().Find(path);
    if (!found) return nullptr;
    if constexpr (std::is_same_v<T, Engine::Transform>) return found;
    else if constexpr (std::is_same_v<T, Engine::GameObject>) return &found->gameObject();
    else return found->gameObject().GetComponent<T>();
  }

 protected:
  virtual void OnInit() {}
  virtual void OnOpen(const WindowMessage&) {}
  virtual void OnClose() {}
  virtual void OnRefresh() {}

  template <typename Field>
  bool Bind(std::string_view path, Field* field) {
    return props_.Bind(transform(), path, field);
  }

 private:
  friend class WindowManager;
  void init(std::string path, bool loaded);

  std::string path_;
  bool loaded_ = false;
  bool open_ = false;
  PropsBinding props_;
};

class UIWindow : public UIComponent {
 public:
  int Id() const { return id_; }
  UILayer Layer() const { return layer_; }

 private:
  friend class WindowManager;
  int id_ = 0;
  UILayer layer_ = UILayer::Bottom;
};

}  // namespace Kestrune::Framework
