/*
 * Turns presses, slides and finger position into sound. The bar and the key sound on pointer
 * events, and sliding onto them counts only while the press is held, which PointerHeld tracks and
 * Update copies into isMouseDown. The pad and the slider instead start a silent loop once and
 * afterwards change only its volume. The bar, pad and slider each own a source that follows the
 * game's mute, while the key goes through PlaySfx.
 */
#include "game/musical/MusicalItems.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/components/CameraComponent.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Slider.h"
#include "game/ToyKit.h"

namespace Kestrune::Game {
namespace {

const Engine::CameraComponent* cameraOr(const Engine::Ref<Engine::CameraComponent>& camera) {
  return camera ? camera.get() : Engine::CameraComponent::Main();
}

// A press lands as both the enter and the down of the same frame: the down alone plays it.
bool pressedThisFrame() { return Engine::Input::GetMouseButtonDown(0); }

// The loop runs from the start at zero volume, so a touch only has to raise the volume and never
// restarts the clip.
void startLoop(Engine::AudioSource& source, const std::string& clipPath) {
  source.SetClip(Engine::Audio::LoadClip(clipPath));
  source.SetLoop(true);
  source.SetVolume(0.0f);
  source.Play();
}

}  // namespace

// The release is read last, so a press and release within one frame leave the flag down as false.
bool PointerHeld::Track() {
  if (Engine::Input::GetMouseButtonDown(0)) isMouseDown = true;
  if (Engine::Input::GetMouseButtonUp(0)) {
    isMouseDown = false;
    return true;
  }
  return false;
}

// ---- [XilofonoItem] ----

void XilofonoItem::Awake() { OnAudioChange.Follow(source_, true); }

// Notes are made when first loaded: make them before the first strike, not during it.
void XilofonoItem::Start() {
  if (!note.empty()) Engine::Audio::LoadClip(note);
}

void XilofonoItem::Update() {
  held_.Track();
  isMouseDown = held_.isMouseDown;
}

void XilofonoItem::OnPointerDown(const Engine::PointerEvent& event) { Play(event.position); }

void XilofonoItem::OnPointerEnter(const Engine::PointerEvent& event) {
  if (isMouseDown && !pressedThisFrame()) Play(event.position);
}

void XilofonoItem::Play(glm::vec2 screenPoint) {
  // Zero effects volume silences only the note; the sparkle, vibration and punch still answer the
  // finger.
  if (SfxVolume() > 0.0f && !note.empty()) PlayOn(source_, note);
  if (const Engine::CameraComponent* eye = cameraOr(GameCamera)) {
    const glm::vec3 along = transform().Position() - eye->transform().Position();
    // Depth is measured along the camera's view, not as straight distance: a bar 4 ahead and 3 to
    // the side gives 4, not 5.
    const float depth = glm::dot(along, eye->transform().Forward());
    PlayNoteSparkle(eye->ScreenToWorldPoint({screenPoint, depth}));
  }
  Vibrate(15);
  // The bar gives a little under the mallet.
  Engine::DOKill(transform(), true);
  Engine::DOPunchScale(transform(), glm::vec3(0.04f, -0.25f, 0.04f), 0.25f, 6, 0.6f);
}

// ---- [PianoforteTasto] ----

void PianoforteTasto::Start() {
  if (!acTasto.empty()) Engine::Audio::LoadClip(acTasto);
}

void PianoforteTasto::Update() {
  // Catches a finger lifted anywhere on the screen, even if the key gets no pointer-up of its own.
  if (held_.Track()) Release();
  isMouseDown = held_.isMouseDown;
}

void PianoforteTasto::OnPointerDown(const Engine::PointerEvent&) { Press(); }

void PianoforteTasto::OnPointerEnter(const Engine::PointerEvent&) {
  if (isMouseDown && !pressedThisFrame()) Press();
}

void PianoforteTasto::Press() {
  // Down and enter can both arrive for one touch; the flag lets the key sound once until it is
  // released.
  if (isTastoDown) return;
  isTastoDown = true;
  // Stops a release still turning the key back, which would fight this rotation.
  Engine::DOKill(transform());
  Engine::DOLocalRotate(transform(), {0.0f, 0.0f, -4.0f}, 0.2f);
  PlaySfx(acTasto);
}

void PianoforteTasto::Release() {
  if (!isTastoDown) return;
  isTastoDown = false;
  Engine::DOKill(transform());
  Engine::DOLocalRotate(transform(), {0.0f, 0.0f, 0.0f}, 0.2f);
}

// ---- [SynthItem] ----

void SynthItem::Start() {
  startLoop(source_, loop);
  // The pad takes a mute made before the toy opened at once, like the bars and the slider.
  OnAudioChange.Follow(source_, true);
}

void SynthItem::Update() {
  held_.Track();
  isMouseDown = held_.isMouseDown;
  // Lifting the finger also forgets the pad, so a later press elsewhere cannot drive it until the
  // pad is touched again.
  if (!isMouseDown) over_ = false;
  const int height = Engine::Input::ScreenHeight();
  // A finger at y 600 on a screen 800 high sets 0.75.
  if (isMouseDown && over_ && height > 0) SetVolume(std::clamp(Engine::Input::MousePosition().y / float(height), 0.0f, 1.0f));
  // Volume fades by a share of itself each frame: 0.75 at a 0.02 s frame becomes 0.735. The clamp
  // stops a frame longer than a second from taking it below zero.
  Volume -= Volume * std::clamp(Engine::Time::DeltaTime(), 0.0f, 1.0f);
  source_.SetVolume(Volume);
  if (Slider) Slider->SetValueWithoutNotify(Volume + 0.015f);
}

// ---- [SoundMakerItem] ----

void SoundMakerItem::Start() {
  if (trmThumb) FreezeY = trmThumb->LocalPosition().y;
  startLoop(source_, loop);
  OnAudioChange.Follow(source_, true);
}

void SoundMakerItem::Update() {
  if (Engine::Input::GetMouseButtonUp(0)) isMouseDown = false;
  // An empty or reversed range is refused because its width is the divisor below.
  if (!isMouseDown || !trmThumb || MaxX <= MinX) return;
  const Engine::CameraComponent* eye = cameraOr(GameCamera);
  if (!eye) return;
  const float depth = glm::dot(trmThumb->Position() - eye->transform().Position(), eye->transform().Forward());
  const float x = std::clamp(eye->ScreenToWorldPoint({Engine::Input::MousePosition(), depth}).x, MinX, MaxX);
  trmThumb->SetLocalPosition({x, FreezeY, 0.0f});
  // With the range -3 to 3, x = 0 gives 0.5 and the left end is silent. Nothing lowers the volume
  // on release, so the sound stays where the thumb was left.
  source_.SetVolume(std::abs(x - MinX) / (MaxX - MinX));
}

}  // namespace Kestrune::Game
