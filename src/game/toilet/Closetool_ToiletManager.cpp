// Sections: [Life] · [Entry] the tools' moves · [Toilet] opening, shakes, closing · [Effects] · [Departure]
#include "game/toilet/Closetool_ToiletManager.h"

#include "engine/core/Random.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Templates.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"
#include "game/ToyKit.h"
#include "game/toilet/CloseToolManager.h"

namespace Kestrune::Game {

using Engine::Ease;

namespace {

void setActive(const Engine::Ref<Engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

Engine::UI::Image* imageOf(Engine::GameObject& object) { return object.GetComponent<Engine::UI::Image>(); }

void setAlpha(Engine::UI::Image& image, float alpha) {
  Engine::Color c = image.color();
  c.a = alpha;
  image.SetColor(c);
}

}  // namespace

// ---- [Life] ----

void Closetool_ToiletManager::Start() {
  // Notes where the tools rest, in their parent's frame, before a scene moves them; backHome and
  // entryBrush return them to these places.
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i]) {
      homes_[i] = items[i]->transform().LocalPosition();
      homeAngles_[i] = items[i]->transform().LocalEulerAngles();
    }
  loop_ = gameObject().AddComponent<LoopingSound>();
  if (!ac_bg.empty()) loop_->Play(ac_bg, 0.6f);
}

// Starts the scene for a picked tool. For an index out of range or an empty slot no scene follows
// to lower the bar's isPlay in StopMan, so it is lowered here; otherwise unlocked tools would stop
// answering.
void Closetool_ToiletManager::PlayItem(int idx) {
  if (idx < 0 || idx >= kTools || !items[size_t(idx)]) {
    if (CloseToolManager* bar = CloseToolManager::Inst()) bar->isPlay = false;
    return;
  }
  indexItem = idx;
  // Sounds exist for tools 0 to 4; the bound keeps 5 and 6 from reading past the end of ac.
  if (idx <= 4 && !ac[size_t(idx)].empty()) PlaySfx(ac[size_t(idx)]);
  if (idx == 1)
    entryBrush();
  else
    entry(idx);
}

// ---- [Entry] ----

// Up out of the bowl, then down into it under the mask; the lid opens as it goes back.
void Closetool_ToiletManager::entry(int idx) {
  Engine::GameObject& tool = *items[size_t(idx)];
  Engine::Transform& t = tool.transform();
  // A world height, since the tool changes parent at the top of its rise and a local height would
  // then be measured from another origin.
  const float homeY = t.Position().y;
  tool.SetActive(true);
  Engine::Ref<Closetool_ToiletManager> self(this);
  Engine::Ref<Engine::GameObject> toolRef(&tool);
  Engine::Sequence seq = Engine::NewSequence();
  seq.Append(Engine::DOLocalMoveY(t, 200.0f, 0.5f).SetEase(Ease::Linear));
  if (idx == 4 || idx == 5 || idx == 6) {
    // The turn shares the 0.5 s of the rise: in the built scene tool 4 goes from -90° to 180°,
    // tool 5 from 0° to 90°, and tool 6 straightens from 30° to 0°.
    const float angle = idx == 4 ? 180.0f : idx == 5 ? 90.0f : 0.0f;
    seq.Join(Engine::DOLocalRotate(t, {0.0f, 0.0f, angle}, 0.5f, Engine::RotateMode::FastBeyond360)
                 .SetEase(Ease::Linear));
  }
  seq.AppendCallback([self, toolRef] {
    if (!self || !toolRef) return;
    if (self->obj_Mask) toolRef->transform().SetParent(self->obj_Mask.get(), true);
    self->PlayAni();
  });
  seq.Append(Engine::DOMoveY(t, homeY, 0.3f).SetEase(Ease::Linear));
  seq.AppendCallback([self, toolRef, idx] {
    if (!self || !toolRef) return;
    // Tool 4 skips backHome and joins the sprite instead. The sprite is normally still hidden
    // here, so the duck disappears with it and comes up again when StopAni shows it; effect later
    // sends the duck home.
    if (idx == 4 && self->obj_man) {
      // The sprite comes up holding the duck, crowned.
      if (Engine::Transform* crown = toolRef->transform().GetChild(0)) crown->gameObject().SetActive(true);
      toolRef->transform().SetParent(&self->obj_man->transform(), true);
      Engine::DOLocalMove(toolRef->transform(), {0.0f, 210.0f, 0.0f}, 0.1f).SetEase(Ease::Linear);
      return;
    }
    self->backHome(*toolRef);
  });
  seq.SetTarget(&t);
}

// Scrubs the bowl ten times, rises, then goes down into the bowl.
void Closetool_ToiletManager::entryBrush() {
  Engine::GameObject& tool = *items[1];
  Engine::Transform& t = tool.transform();
  const float homeY = t.Position().y;
  const glm::vec3 home = homes_[1];
  tool.SetActive(true);
  Engine::Ref<Closetool_ToiletManager> self(this);
  Engine::Ref<Engine::GameObject> toolRef(&tool);
  Engine::Sequence scrub = Engine::NewSequence();
  scrub.Append(Engine::DOLocalMove(t, {200.0f, -400.0f, 0.0f}, 0.1f).SetEase(Ease::Linear))
      .Append(Engine::DOLocalMove(t, home, 0.1f).SetEase(Ease::Linear));
  // A pass is 0.2 s, out and back to home, so ten take 2 s. Since a pass ends where it began,
  // Yoyo's reversed passes trace the same path.
  scrub.SetLoops(10, Engine::LoopType::Yoyo);
  Engine::Sequence seq = Engine::NewSequence();
  seq.Append(scrub)
      .Append(Engine::DOLocalMove(t, {0.0f, 150.0f, 0.0f}, 0.5f).SetEase(Ease::Linear))
      .AppendCallback([self, toolRef] {
        if (!self || !toolRef) return;
        if (self->obj_Mask) toolRef->transform().SetParent(self->obj_Mask.get(), true);
        self->PlayAni();
      })
      .Append(Engine::DOMoveY(t, homeY, 0.6f).SetEase(Ease::Linear))
      .AppendCallback([self, toolRef] {
        if (self && toolRef) self->backHome(*toolRef);
      });
  seq.SetTarget(&t);
}

// Puts a used tool away. It is hidden first so the trip isn't seen, and reparented before the move
// because homes_ are local to item_Content. Comparing pointers finds its slot, so callers pass no
// index.
void Closetool_ToiletManager::backHome(Engine::GameObject& tool) {
  tool.SetActive(false);
  if (item_Content) tool.transform().SetParent(item_Content.get(), true);
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].get() == &tool) {
      Engine::DOLocalMove(tool.transform(), homes_[i], 0.1f).SetEase(Ease::Linear);
      tool.transform().SetLocalEulerAngles(homeAngles_[i]);
    }
}

// ---- [Toilet] ----

void Closetool_ToiletManager::PlayAni() {
  if (!obj_3) return StopAni();
  Engine::Ref<Closetool_ToiletManager> self(this);
  // At -90° the flat lid stands edge-on and drops out of view, just as the open bowl is shown and
  // the shaking starts.
  Engine::DOLocalRotate(*obj_3, {0.0f, -90.0f, 0.0f}, 0.3f).SetEase(Ease::Linear).OnComplete([self] {
    if (!self) return;
    setActive(self->obj_4, true);
    self->shake();
  });
}

// Repeats by calling itself when a swing ends, with count as the loop counter. Counts 0 to 5 give
// six swings, 1.2 s at the default shakeDuration; the seventh call finds 6 and levels the toilet.
// Left at 6, count would make the next scene skip its shakes, hence the reset.
void Closetool_ToiletManager::shake() {
  Engine::Ref<Closetool_ToiletManager> self(this);
  if (count > 5) {
    Engine::DOLocalRotate(transform(), {0.0f, 0.0f, 0.0f}, 0.1f).OnComplete([self] {
      if (!self) return;
      self->count = 0;
      self->StopAni();
    });
    return;
  }
  Engine::Sequence seq = Engine::NewSequence();
  seq.Append(Engine::DOLocalRotate(transform(), {0.0f, 0.0f, -tiltAngle}, shakeDuration).SetEase(Ease::InOutQuad))
      .Append(Engine::DOLocalRotate(transform(), {0.0f, 0.0f, tiltAngle}, shakeDuration).SetEase(Ease::InOutQuad))
      .AppendCallback([self] {
        if (!self) return;
        ++self->count;
        self->shake();
      });
  seq.SetTarget(&transform());
}

// Closes the lid and brings up the sprite at the same time. The effect waits for the sprite to
// arrive, 1.1 s with the delay, or starts at once without a sprite.
void Closetool_ToiletManager::StopAni() {
  setActive(obj_4, false);
  if (obj_3) Engine::DOLocalRotate(*obj_3, {0.0f, 0.0f, 0.0f}, 0.3f).SetEase(Ease::Linear);
  if (!obj_man) return effect(indexItem);
  obj_man->SetActive(true);
  Engine::Ref<Closetool_ToiletManager> self(this);
  Engine::DOLocalMoveY(obj_man->transform(), -80.0f, 1.0f).SetDelay(0.1f).SetEase(Ease::OutBack).OnComplete([self] {
    if (!self) return;
    setActive(self->man_1, false);
    setActive(self->man_2, true);
    self->effect(self->indexItem);
  });
}

// ---- [Effects] ----

void Closetool_ToiletManager::effect(int idx) {
  // While the manager lives, each branch below ends in StopMan, which lowers the bar's isPlay. A
  // new branch must do so as well, or unlocked tools stay dead after its scene.
  Engine::Ref<Closetool_ToiletManager> self(this);
  auto departure = [self] {
    if (self) self->StopMan();
  };
  // A fade in and out of one effect image, then the departure.
  auto flash = [departure](Engine::GameObject& object, bool grow) {
    object.SetActive(true);
    Engine::UI::Image* image = imageOf(object);
    Engine::Ref<Engine::GameObject> ref(&object);
    // With grow the departure follows the scaling, 0.3 s in, while the fade runs on to 0.8 s;
    // otherwise it waits for the fade. The !grow tests keep it from being called twice in one
    // scene.
    if (grow) {
      object.transform().SetLocalScale(glm::vec3(0.0f));
      Engine::DOScale(object.transform(), 1.0f, 0.3f).OnComplete(departure);
    }
    if (!image) {
      if (!grow) departure();
      return;
    }
    setAlpha(*image, 0.0f);
    Engine::Sequence seq = Engine::NewSequence();
    seq.Append(Engine::UI::DOFade(*image, 1.0f, 0.3f))
        .AppendInterval(0.2f)
        .Append(Engine::UI::DOFade(*image, 0.0f, 0.3f))
        .AppendCallback([ref, departure, grow] {
          if (ref) ref->SetActive(false);
          if (!grow) departure();
        });
    seq.SetTarget(image);
  };
  switch (idx) {
    case 0: bubbles(); break;
    case 1:
      if (obj_effect2) flash(*obj_effect2, false); else departure();
      break;
    case 2:
      if (obj_effect3) flash(*obj_effect3, true); else departure();
      break;
    case 3: {
      if (!obj_effect4) return departure();
      Engine::Transform& paper = obj_effect4->transform();
      // Saved before the tweens move the strip, so the last callback can put it back for the next
      // scene. The departure begins 0.6 s in, the fall is over at 1.2 s, and the reset waits until
      // 1.6 s, when both fall and swing are done.
      const glm::vec3 start = paper.LocalPosition();
      const glm::vec3 startAngles = paper.LocalEulerAngles();
      obj_effect4->SetActive(true);
      Engine::DOLocalMoveY(paper, -250.0f, 1.2f).SetEase(Ease::Linear);
      Engine::Ref<Engine::GameObject> ref(obj_effect4.get());
      Engine::Sequence swing = Engine::NewSequence();
      swing.Append(Engine::DOLocalRotate(paper, {0.0f, 0.0f, -93.0f}, 0.3f))
          .Append(Engine::DOLocalRotate(paper, {0.0f, 0.0f, -87.0f}, 0.3f))
          .AppendCallback(departure)
          .Append(Engine::DOLocalRotate(paper, {0.0f, 0.0f, -93.0f}, 0.3f))
          .Append(Engine::DOLocalRotate(paper, {0.0f, 0.0f, -87.0f}, 0.3f))
          .Append(Engine::DOLocalRotate(paper, {0.0f, 0.0f, -90.0f}, 0.3f))
          .AppendInterval(0.1f)
          .AppendCallback([ref, start, startAngles] {
            if (!ref) return;
            ref->SetActive(false);
            ref->transform().SetLocalPosition(start);
            ref->transform().SetLocalEulerAngles(startAngles);
          });
      swing.SetTarget(&paper);
      break;
    }
    case 4: {
      StopMan();
      Engine::DelayedCall(1.0f, [self] {
        if (!self || !self->items[4]) return;
        Engine::GameObject& duck = *self->items[4];
        duck.SetActive(false);
        if (self->item_Content) duck.transform().SetParent(self->item_Content.get(), true);
        if (Engine::Transform* crown = duck.transform().GetChild(0)) crown->gameObject().SetActive(false);
        // The same place and tilt that buildToilet gives this tool, written out again: change both
        // together. They are local to item_Content, so the reparenting comes first.
        Engine::DOLocalMove(duck.transform(), {0.0f, -250.0f, 0.0f}, 0.1f);
        Engine::DOLocalRotate(duck.transform(), {0.0f, 0.0f, -90.0f}, 0.1f);
      }).SetTarget(this);
      break;
    }
    // The last two tools had no effect of their own, which left the bar blocked: each gets a short one
    // that ends with the departure.
    case 5:
      if (obj_effect5) flash(*obj_effect5, true); else departure();
      break;
    case 6: {
      if (!obj_effect6) return departure();
      obj_effect6->SetActive(true);
      Engine::Transform& hearts = obj_effect6->transform();
      for (int i = 0; i < hearts.ChildCount(); ++i) {
        Engine::Transform& heart = *hearts.GetChild(i);
        // Read before the rise so the final callback can bring the heart back. Heart 0 needs 0.8 s
        // to rise and 0.2 s to shrink; heart 2 does the same after waiting 0.2 s.
        const glm::vec3 at = heart.LocalPosition();
        heart.SetLocalScale(glm::vec3(0.0f));
        Engine::NewSequence()
            .AppendInterval(0.1f * float(i))
            .Append(Engine::DOScale(heart, 1.0f, 0.25f).SetEase(Ease::OutBack))
            .Join(Engine::DOLocalMoveY(heart, at.y + 260.0f, 0.8f).SetEase(Ease::OutSine))
            .Append(Engine::DOScale(heart, 0.0f, 0.2f))
            .AppendCallback([&heart, at] { heart.SetLocalPosition(at); })
            .SetTarget(&heart);
      }
      Engine::Ref<Engine::GameObject> ref(obj_effect6.get());
      Engine::DelayedCall(1.3f, [ref, departure] {
        if (ref) ref->SetActive(false);
        departure();
      }).SetTarget(this);
      break;
    }
    default: departure(); break;
  }
}

void Closetool_ToiletManager::bubbles() {
  if (!bubbleTemplate || !spawnPoint) return StopMan();
  Engine::Ref<Closetool_ToiletManager> self(this);
  // The owner comes in as a parameter, which is copied into the coroutine frame. A capture would
  // live in the lambda, a temporary that is gone by the time the routine resumes after a wait.
  Engine::StartRoutine(this, [](Engine::Ref<Closetool_ToiletManager> owner) -> Engine::Routine {
    for (int i = 0; owner && i < owner->numberOfBubbles; ++i) {
      Closetool_ToiletManager& m = *owner;
      Engine::GameObject* bubble = Engine::Instantiate(*m.bubbleTemplate, m.spawnPoint.get());
      if (bubble) {
        ++m.bubblesMade;
        bubble->SetActive(true);
        const float half = m.maxSpread * 0.5f;
        Engine::Transform& t = bubble->transform();
        // In the spawn point's own frame: its origin is where the bubbles start.
        const glm::vec3 p0(Engine::Random::Range(-half, half), 0.0f, 0.0f);
        t.SetLocalPosition(p0);
        // With the default maxSpread of 100 a bubble starts within 50 of the centre and ends
        // within 100 of its start, so at most 150 off.
        const glm::vec3 p1 = p0 + glm::vec3(Engine::Random::Range(-m.maxSpread, m.maxSpread), m.maxHeight * 0.5f, 0.0f);
        const glm::vec3 p2 = p0 + glm::vec3(Engine::Random::Range(-m.maxSpread, m.maxSpread), m.maxHeight, 0.0f);
        Engine::PathOptions options;
        options.type = Engine::PathType::CatmullRom;
        options.resolution = 10;
        Engine::Ref<Engine::GameObject> ref(bubble);
        Engine::DOLocalPath(t, {p0, p1, p2}, m.riseDuration, options).SetEase(m.easeType).OnComplete([ref] {
          if (ref) Engine::Destroy(ref.get());
        });
        if (Engine::UI::Image* image = imageOf(*bubble)) Engine::UI::DOFade(*image, 0.0f, m.riseDuration).SetEase(m.easeType);
      }
      // The gap widens with i: 0 s after the first bubble, 0.29 s after the thirtieth, about 4.35
      // s in all by default. The owner may be destroyed during a wait, hence its test in the loop
      // condition and after the loop.
      co_await Engine::Seconds(m.timeVal * float(i));
    }
    if (owner) owner->StopMan();
  }(self));
}

// ---- [Departure] ----

void Closetool_ToiletManager::StopMan() {
  setActive(man_1, true);
  setActive(man_2, false);
  for (const Engine::Ref<Engine::GameObject>& eye : {man_4, man_5})
    if (eye)
      Engine::NewSequence()
          .Append(Engine::DOScaleX(eye->transform(), 0.0f, 0.3f))
          .Append(Engine::DOScaleX(eye->transform(), 1.0f, 0.3f))
          .SetTarget(&eye->transform());
  Engine::Ref<Closetool_ToiletManager> self(this);
  Engine::DelayedCall(1.0f, [self] {
    if (!self) return;
    if (self->obj_man) {
      // Hidden at once, so it is already back below the cistern.
      const glm::vec3 at = self->obj_man->transform().LocalPosition();
      self->obj_man->transform().SetLocalPosition({at.x, -450.0f, at.z});
      self->obj_man->SetActive(false);
    }
    if (CloseToolManager* bar = CloseToolManager::Inst()) bar->isPlay = false;
  }).SetTarget(this);
}

}  // namespace Kestrune::Game
