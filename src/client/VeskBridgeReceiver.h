// The scene components through which the SDK reaches the game without the callback interface:
// VeskBridgeReceiver takes its text messages ("7|{...}" for callback 7, "Ad.Start|" for an event), and
// VeskBackClick hands the back key to the SDK, which asks whether to quit. ModVesk puts both on the
// client's object.
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace Kestrune::GameClient {

class VeskBridgeReceiver : public Engine::Component {
 public:
  // msg: the callback id in decimal, "|", the content. Everything after the first "|" is the content,
  // "|" characters in it included. An id that is not a decimal number matches no handler.
  void OnSendCallback(const std::string& msg);
  // msg: the event name, "|", the content.
  void OnSendEvent(const std::string& msg);
};

class VeskBackClick : public Engine::Component {
 protected:
  void Update() override;
};

}  // namespace Kestrune::GameClient
