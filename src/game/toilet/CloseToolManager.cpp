/*
 * Runs the tool bar, where a tap either starts a tool's scene or offers the video that unlocks it.
 * Start fits the saved record to the number of buttons and then hands the entries of adList to the
 * buttons by index. PlayVideo passes an unlocked tool to Play, which raises isPlay; the toilet's
 * manager lowers it when the scene ends, and until then taps on unlocked tools do nothing.
 */
#include "game/toilet/CloseToolManager.h"

#include "client/Client.h"
#include "engine/ui/Button.h"
#include "game/ToolSetBar.h"
#include "game/ToyKit.h"
#include "game/toilet/Closetool_ToiletManager.h"

namespace Kestrune::Game {

// ---- [Record] ----

GameClient::ToolSetInfo& CloseToolManager::Record() { return ToolSetRecord(ToolSetKind::CloseTool); }

// ---- [Bar] ----

void CloseToolManager::Start() {
  const glm::vec3 at = transform().LocalPosition();
  transform().SetLocalPosition({2000.0f, at.y, at.z});
  FitToolSetRecord(Record(), ToolSetKind::CloseTool, int(objList.size()));
  RefreshAdContent();
}

void CloseToolManager::RefreshAdContent() {
  const std::vector<int32_t>& states = Record().adList;
  // Stops at the shorter list, so a record and a bar of different lengths are both read within
  // bounds.
  for (size_t i = 0; i < states.size() && i < objList.size(); ++i)
    if (AdToiletItem* item = Item(int(i))) item->Init(states[i], int(i));
}

AdToiletItem* CloseToolManager::Item(int idx) const {
  if (idx < 0 || size_t(idx) >= objList.size() || !objList[size_t(idx)]) return nullptr;
  return objList[size_t(idx)]->GetComponent<AdToiletItem>();
}

void CloseToolManager::Play(int idx) {
  // Raised before the call, because PlayItem lowers it again at once for an index it can't play.
  isPlay = true;
  if (closetoolToiletManager) closetoolToiletManager->PlayItem(idx);
}

// ---- [Tool button] ----

void AdToiletItem::Awake() {
  if (Engine::Transform* badge = transform().GetChild(0)) objAd = &badge->gameObject();
}

void AdToiletItem::Start() {
  if (auto* button = gameObject().GetComponent<Engine::UI::Button>()) {
    Engine::Ref<AdToiletItem> self(this);
    button->onClick.Add([self] {
      if (self) self->PlayVideo();
    });
  }
}

void AdToiletItem::Init(int state, int idx) {
  index = idx;
  // Locked means exactly -1: a state of 0 or 1 unlocks the tool and hides its badge.
  isClick = state != -1;
  if (objAd) objAd->SetActive(!isClick);
}

void AdToiletItem::PlayVideo() {
  CloseToolManager* manager = CloseToolManager::Inst();
  if (!manager) return;
  if (isClick) {
    if (!manager->isPlay) manager->Play(index);
    return;
  }
  // The unlock is the saved record's: it holds even when the scene has gone by the video's end.
  const int idx = index;
  ShowRewardedVideo(
      CloseToolManager::kVideoPlacement, this,
      [self = Engine::Ref<AdToiletItem>(this), idx] {
        if (!self) return;
        self->Init(1, idx);
        CloseToolManager* bar = CloseToolManager::Inst();
        if (bar && !bar->isPlay) bar->Play(idx);
      },
      [idx] {
        std::vector<int32_t>& states = CloseToolManager::Record().adList;
        if (idx < 0 || size_t(idx) >= states.size()) return;
        states[size_t(idx)] = 1;
        GameClient::Client* client = GameClient::Client::Inst();
        if (client && client->Game) client->Game->SaveInfo(true);
      });
}

}  // namespace Kestrune::Game
