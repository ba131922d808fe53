// Localises a static label: on every enable the label shows Kit_Local of its initial English text. The UI
// layer tells it how to reach an object's text label (SetLabelFinder), or a label is bound directly.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace Kestrune::GameClient {

struct TextLabel {
  std::function<std::string()> Get;
  std::function<void(const std::string&)> Set;
  explicit operator bool() const { return Get && Set; }
};

class UITextToLocal : public Engine::Copyable<UITextToLocal> {
 public:
  UITextToLocal() = default;
  // A copy binds its own object's label when it is enabled.
  UITextToLocal(const UITextToLocal& other) : Copyable(other) {}

  static void SetLabelFinder(std::function<TextLabel(Engine::GameObject&)> finder);

  void Bind(TextLabel label);
  const std::string& Key() const { return mKey; }

 protected:
  // Runs at creation as well, right after Awake.
  void OnEnable() override;

 private:
  TextLabel mText;
  std::string mKey;
};

}  // namespace Kestrune::GameClient
