/*
 * Chooses the SDK instance the game talks to: the one installed through SetIns, or else a
 * DesktopSdk that is built when first needed and then reused.
 */
#include "sdk/NativeSdk.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "sdk/DesktopSdk.h"

namespace Kestrune::Sdk {
namespace {

std::shared_ptr<INativeSdk>& installed() {
  static std::shared_ptr<INativeSdk> sdk;
  return sdk;
}

std::shared_ptr<DesktopSdk> makeDesktop() {
  auto sdk = std::make_shared<DesktopSdk>();
  // Answers reach the game on the main loop, never inside the call that asked.
  Engine::FrameHooks::OnModuleUpdate().Add([weak = std::weak_ptr<DesktopSdk>(sdk)] {
    // The hook holds only a weak pointer, so it neither keeps the SDK alive nor ticks one that is
    // gone.
    if (auto live = weak.lock()) live->Tick(Engine::Time::UnscaledDeltaTime());
  });
  return sdk;
}

const std::shared_ptr<DesktopSdk>& desktop() {
  static const std::shared_ptr<DesktopSdk> sdk = makeDesktop();
  return sdk;
}

}  // namespace

std::shared_ptr<INativeSdk> Ins() {
  if (const auto& sdk = installed()) return sdk;
  return desktop();
}

void SetIns(std::shared_ptr<INativeSdk> sdk) { installed() = std::move(sdk); }

DesktopSdk& Desktop() { return *desktop(); }

}  // namespace Kestrune::Sdk
