// The instruments' parts that sound when touched: a xylophone bar (`XilofonoItem`), a piano key
// (`PianoforteTasto`), the synth pad whose loudness follows the finger's height (`SynthItem`) and the
// slider that fades its sound in (`SoundMakerItem`). Each hears the finger through its collider.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/components/Picking.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/musical/MusicalKit.h"

namespace Kestrune::Engine {
class CameraComponent;
namespace UI {
class Slider;
}
}  // namespace Kestrune::Engine

namespace Kestrune::Game {

// Every instrument's view of the primary finger: down from its press to its release.
struct PointerHeld {
  bool isMouseDown = false;
  // Call once a frame; true on the frame of the release.
  bool Track();
};

class XilofonoItem : public Engine::Component, public Engine::IPointerHandler {
 public:
  Engine::Ref<Engine::CameraComponent> GameCamera;  // none: the main camera
  std::string note;                                 // clip path
  std::string ClickEffect = kNoteSparkle;
  bool isMouseDown = false;

  Engine::AudioSource& audioSource() { return source_; }
  // Strikes the bar at the finger's screen point.
  void Play(glm::vec2 screenPoint);

  void OnPointerDown(const Engine::PointerEvent& event) override;
  void OnPointerEnter(const Engine::PointerEvent& event) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override { OnAudioChange.Stop(); }

 private:
  Engine::AudioSource source_;
  MuteFollower OnAudioChange;
  PointerHeld held_;
};

class PianoforteTasto : public Engine::Component, public Engine::IPointerHandler {
 public:
  std::string acTasto;  // clip path of the key's note
  bool isMouseDown = false;
  bool isTastoDown = false;

  void Press();
  void Release();

  void OnPointerDown(const Engine::PointerEvent& event) override;
  void OnPointerEnter(const Engine::PointerEvent& event) override;
  void OnPointerUp(const Engine::PointerEvent&) override { Release(); }
  void OnPointerExit(const Engine::PointerEvent&) override { Release(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  PointerHeld held_;
};

class SynthItem : public Engine::Component, public Engine::IPointerHandler {
 public:
  std::string loop;  // clip path of the pad's held sound
  Engine::Ref<Engine::UI::Slider> Slider;
  bool isMouseDown = false;
  float Volume = 0.0f;

  void SetVolume(float volume) { Volume = volume; }
  Engine::AudioSource& AudioSource() { return source_; }

  void OnPointerEnter(const Engine::PointerEvent&) override { over_ = true; }
  void OnPointerExit(const Engine::PointerEvent&) override { over_ = false; }
  void OnPointerDown(const Engine::PointerEvent&) override { over_ = true; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override { OnAudioChange.Stop(); }

 private:
  Engine::AudioSource source_;
  MuteFollower OnAudioChange;
  PointerHeld held_;
  bool over_ = false;
};

class SoundMakerItem : public Engine::Component, public Engine::IPointerHandler {
 public:
  Engine::Ref<Engine::CameraComponent> GameCamera;  // none: the main camera
  float MinX = -3.0f, MaxX = 3.0f;
  Engine::Ref<Engine::Transform> trmThumb;
  std::string loop;  // clip path
  float FreezeY = 0.0f;
  bool isMouseDown = false;

  Engine::AudioSource& Sound() { return source_; }

  void OnPointerDown(const Engine::PointerEvent&) override { isMouseDown = true; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override { OnAudioChange.Stop(); }

 private:
  Engine::AudioSource source_;
  MuteFollower OnAudioChange;
};

}  // namespace Kestrune::Game
