/*
 * Holds the installed UI object and the base class that stands in for it. Inst looks the pointer
 * up on each call, so an Install takes effect from the next call on. The base methods only log,
 * apart from running any completion they are given.
 */
#include "client/ClientUi.h"

#include "client/Client.h"
#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"
#include "framework/Logger.h"

namespace Kestrune::GameClient {
namespace {

// Created on first use, so Install also works during another file's static initialisation.
std::unique_ptr<ClientUi>& installed() {
  static std::unique_ptr<ClientUi> ui;
  return ui;
}

}  // namespace

ClientUi& ClientUi::Inst() {
  static ClientUi fallback;
  auto& ui = installed();
  return ui ? *ui : fallback;
}

// Assigning destroys the previous implementation, so a reference taken earlier from Inst must not
// be kept across this call.
void ClientUi::Install(std::unique_ptr<ClientUi> ui) { installed() = std::move(ui); }

void ClientUi::ShowTip(const std::string& text) { Framework::Logger::Log("[ClientUi] Tip: " + text); }

void ClientUi::ShowWait(const std::string& text) { Framework::Logger::Log("[ClientUi] Wait: " + text); }

void ClientUi::SetWaitInfo(const std::string& text) { Framework::Logger::Log("[ClientUi] Wait info: " + text); }

void ClientUi::HideWait(float delaySeconds, Done onDone) {
  Framework::Logger::Log("[ClientUi] Wait hidden");
  Client* client = Client::Inst();
  // With no delay, or no client to own the routine, onDone runs before this returns. Otherwise 0.5
  // s becomes a 500 ms routine.
  if (delaySeconds <= 0.0f || !client) {
    if (onDone) onDone();
    return;
  }
  // On the client's object, the one owner that outlives every screen; unscaled, as the overlay's own delay.
  Engine::Delay(client, int(delaySeconds * 1000.0f), [onDone = std::move(onDone)] {
    if (onDone) onDone();
  });
}

void ClientUi::Fade(Done onDone) {
  Framework::Logger::Log("[ClientUi] Fade");
  if (onDone) onDone();
}

void ClientUi::ShowScreen(ScreenViewEnum screen) {
  Framework::Logger::Log(screen == ScreenViewEnum::Game ? "[ClientUi] Screen Game" : "[ClientUi] Screen Main");
}

void ClientUi::ShowWindow(WindowEnum window, UILayer layer) {
  Framework::Logger::Log("[ClientUi] Window {0} on layer {1}", int32_t(window), int32_t(layer));
}

std::optional<RectCorners> ClientUi::TopLayerCorners() { return std::nullopt; }

const Engine::CameraComponent* ClientUi::MainCamera() { return nullptr; }

}  // namespace Kestrune::GameClient
