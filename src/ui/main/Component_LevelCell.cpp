/*
 * Builds one row of the level list and fills it with cards. The template gives the row a fixed
 * size and a "Content" strip that lays its children out from the left. OnOpen keeps the message
 * and RefreshUI matches the cards to its entries: it opens the cards it has, makes the ones it
 * lacks and closes the surplus.
 */
#include "ui/main/Component_LevelCell.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UIBuild.h"
#include "framework/WindowManager.h"

namespace Kestrune::GameUI {

using namespace Engine::UI;

namespace {

constexpr float kRowHeight = 452.0f;
constexpr float kGap = 32.0f;

void BuildLevelCell(Engine::GameObject& root) {
  auto& rect = *root.AddComponent<RectTransform>();
  // Two cards of 480 and the gap between them: 2 * 480 + 32 = 992. The 480 and kRowHeight have to
  // follow kCardSize in Component_LevelItem.cpp.
  rect.SetSizeDelta({2.0f * 480.0f + kGap, kRowHeight});
  auto* size = root.AddComponent<LayoutElement>();
  size->preferredHeight = kRowHeight;
  size->minHeight = kRowHeight;
  RectTransform& content = CreateElement("Content", &rect.transform());
  content.Stretch();
  // A lone last card keeps the left place, under the cards above it.
  auto* row = content.gameObject().AddComponent<HorizontalLayoutGroup>();
  row->spacing = kGap;
  row->childAlignment = TextAnchor::UpperLeft;
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
}

}  // namespace

void Component_LevelCell::OnInit() { trmLevelsContent = Find<Engine::Transform>("Content"); }

void Component_LevelCell::OnOpen(const Framework::WindowMessage& message) {
  if (const auto* msg = Framework::MessageAs<Msg_Component_LevelCell>(message)) Msg = *msg;
  RefreshUI();
}

void Component_LevelCell::RefreshUI() {
  Framework::WindowManager* manager = Framework::WindowManager::Inst();
  for (size_t i = 0; i < Msg.levels.size(); ++i) {
    const Msg_Component_LevelItem message{Msg.levels[i]};
    if (i < comLevels.size()) {
      if (Component_LevelItem* item = comLevels[i].get()) item->Open(message);
    } else if (manager) {
      auto* item = manager->CreateComponent<Component_LevelItem>(Component_LevelItem::TemplatePath);
      if (item->IsLoaded()) {
        item->SetParent(trmLevelsContent.get());
        item->Open(message);
      }
      // Added whether or not its template loaded, so that comLevels[i] keeps standing for
      // Msg.levels[i].
      comLevels.emplace_back(item);
    }
    CommitProps();
  }
  // A row that once held more entries than now shows only its own.
  for (size_t i = Msg.levels.size(); i < comLevels.size(); ++i)
    if (Component_LevelItem* item = comLevels[i].get()) item->Close();
}

static const bool registered = Engine::Templates::Register(Component_LevelCell::TemplatePath, &BuildLevelCell);

}  // namespace Kestrune::GameUI
