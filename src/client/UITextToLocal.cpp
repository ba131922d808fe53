/*
 * Takes a label's text as its key when bound and writes the translation of that key on each
 * enable.
 */
#include "client/UITextToLocal.h"

#include "plugin/util/Utility.h"

namespace Kestrune::GameClient {

namespace {
std::function<TextLabel(Engine::GameObject&)>& labelFinder() {
  static std::function<TextLabel(Engine::GameObject&)> finder;
  return finder;
}
}  // namespace

void UITextToLocal::SetLabelFinder(std::function<TextLabel(Engine::GameObject&)> finder) {
  labelFinder() = std::move(finder);
}

void UITextToLocal::Bind(TextLabel label) {
  mText = std::move(label);
  // Read before OnEnable overwrites the text; binding again afterwards would take the translated
  // text as key.
  mKey = mText ? mText.Get() : std::string();
}

void UITextToLocal::OnEnable() {
  if (!mText && labelFinder()) Bind(labelFinder()(gameObject()));
  if (mText) mText.Set(Plugin::Util::Utility::Kit_Local(mKey));
}

}  // namespace Kestrune::GameClient
