/*
 * Gives the video badge its picture, choosing again each time the badge is enabled.
 */
#include "ui/main/Item_AdIcon.h"

#include "client/Client.h"
#include "client/ModConfig.h"
#include "engine/scene/GameObject.h"

namespace Kestrune::GameUI {

void Item_AdIcon::Awake() {
  if (!image) image = GetComponent<Engine::UI::Image>();
}

void Item_AdIcon::OnEnable() {
  const GameClient::Client* client = GameClient::Client::Inst();
  const bool policy = client && client->Config && client->Config->ADPolicyEnable;
  if (policy && image && altSprite) image->SetSprite(altSprite);
}

// Points a clone at its own image instead of the one it was copied from.
void Item_AdIcon::RemapClonedRefs(const Engine::CloneMap& map) { map.Remap(image); }

}  // namespace Kestrune::GameUI
