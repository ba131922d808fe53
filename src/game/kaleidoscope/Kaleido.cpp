#include "game/kaleidoscope/Kaleido.h"

#include "engine/input/Input.h"
#include "engine/tween/ValueTweens.h"
#include "game/LoopingSound.h"

namespace Kestrune::Game {

void Kaleido::Start() {
  if (srFrattale && !Frattales.empty()) srFrattale->sprite = Frattales[size_t(FrattaleIndex) % Frattales.size()];
  if (srFading) srFading->gameObject().SetActive(false);
  // The music player carries the music; the loop stops it when the toy goes and leaves its volume be.
  LoopingSound* music = gameObject().GetComponent<LoopingSound>();
  if (!music) music = gameObject().AddComponent<LoopingSound>();
  music->Play(AudioClip);

  if (!Mirror) return;
  const Engine::Ref<Kaleido> self(this);
  // Each loop carries on from where the last ended, so the mirrors never turn back.
  turn_ = Engine::To<float>([self] { return self && self->Mirror ? self->Mirror->offsetAngle : 0.0f; },
                            [self](float angle) {
                              if (self && self->Mirror) self->Mirror->offsetAngle = angle;
                            },
                            kTurnDegrees, kTurnSeconds)
              .SetLoops(-1, Engine::LoopType::Incremental)
              .SetTarget(this);
}

void Kaleido::Update() {
  if (Engine::Input::GetMouseButtonDown(0)) showNext();
}

void Kaleido::showNext() {
  if (Frattales.empty() || !srFrattale) return;
  const std::shared_ptr<const Engine::Sprite> left = srFrattale->sprite;
  FrattaleIndex = FrattaleIndex + 1 >= int(Frattales.size()) ? 0 : FrattaleIndex + 1;
  srFrattale->sprite = Frattales[size_t(FrattaleIndex)];
  if (!srFading || !left) return;
  // The old picture melts into the new one instead of cutting.
  fade_.Kill();
  srFading->sprite = left;
  srFading->color.a = 1.0f;
  srFading->gameObject().SetActive(true);
  const Engine::Ref<Engine::SpriteRenderer> fading = srFading;
  fade_ = Engine::To<float>([fading] { return fading ? fading->color.a : 0.0f; },
                            [fading](float alpha) {
                              if (fading) fading->color.a = alpha;
                            },
                            0.0f, kFadeSeconds)
              .SetEase(Engine::Ease::OutSine)
              .OnComplete([fading] {
                if (fading) fading->gameObject().SetActive(false);
              })
              .SetTarget(this);
}

}  // namespace Kestrune::Game
