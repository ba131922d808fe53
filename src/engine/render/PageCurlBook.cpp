/*
 * Shows a stack of page pictures as a book whose pages follow the finger and curl over. Pointer
 * events become x positions in the book's own space and feed a small state machine, which holds
 * the page being turned and a progress from 0 (flat on the right) to 1 (turned over to the left).
 * Each frame that machine settles a released page, then the meshes are rebuilt if the page or
 * progress changed. Four layers drawn in a fixed order make the picture: the page beneath, the
 * shadow on it, and the front and back of the turning page.
 */
#include "engine/render/PageCurlBook.h"

#include <algorithm>
#include <cmath>

#include "engine/components/CameraComponent.h"
#include "engine/components/MeshRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Kestrune::Engine {

namespace {
constexpr float kPi = 3.14159265f;
}

// ---- [Turning] ----

void PageCurl::SetPageCount(int count) {
  // A turn in progress is dropped without onTurn being called. An empty book keeps current_ at 0,
  // and with held_ cleared the rest of a running gesture is ignored until the next Press.
  count_ = std::max(0, count);
  current_ = std::clamp(current_, 0, std::max(0, count_ - 1));
  turning_ = -1;
  progress_ = 0.0f;
  held_ = false;
}

// The half of the page under the finger picks the direction. turning_ stays -1 at the first or
// last page, yet the press is still tracked so that Release can end it. Returns whether a page was
// lifted.
bool PageCurl::Press(float x) {
  if (turning_ >= 0 && !held_) finish();  // a quick reader: the page still settling lands first
  const float w = settings_.width;
  held_ = true;
  moved_ = false;
  pressX_ = lastX_ = x;
  velocity_ = 0.0f;
  turning_ = -1;
  if (x >= 0.5f * w && current_ + 1 < count_) {
    turning_ = current_;  // the open page, lifted from the right
    base_ = 0.0f;
  } else if (x < 0.5f * w && current_ > 0) {
    turning_ = current_ - 1;  // the one before, brought back from the left
    base_ = 1.0f;
  }
  progress_ = base_;
  return turning_ >= 0;
}

// Progress is the finger's travel in page widths: with a width of 400, pressing at 350 and
// dragging to 150 gives 0 + 200 / 400 = 0.5. A page brought back starts from 1, so moving right
// lowers it.
void PageCurl::Drag(float x, float dt) {
  if (!held_) return;
  const float w = settings_.width;
  // Never cleared during a gesture, so a finger that wanders off and returns to its start still
  // counts as a drag, not a tap.
  if (std::abs(x - pressX_) > settings_.tapSlop * w) moved_ = true;
  if (dt > 0.0f) {
    const float now = (x - lastX_) / dt;
    velocity_ = velocity_ * 0.4f + now * 0.6f;  // smoothed over the last few moves
  }
  lastX_ = x;
  if (turning_ >= 0) progress_ = std::clamp(base_ + (pressX_ - x) / w, 0.0f, 1.0f);
}

void PageCurl::Release() {
  if (!held_) return;
  held_ = false;
  const float w = settings_.width;
  if (!moved_) {
    // A tap: near an edge it turns one page that way, anywhere else it leaves the book as it was.
    turning_ = -1;
    // Press lifts a page from anywhere in its half, but a tap counts only inside the edge zone, so
    // the choice is made afresh here. Update then plays the whole turn from progress to target.
    if (pressX_ >= (1.0f - settings_.edgeZone) * w && current_ + 1 < count_) {
      turning_ = current_;
      progress_ = 0.0f;
      target_ = 1.0f;
    } else if (pressX_ <= settings_.edgeZone * w && current_ > 0) {
      turning_ = current_ - 1;
      progress_ = 1.0f;
      target_ = 0.0f;
    }
    return;
  }
  if (turning_ < 0) return;
  // Leftward speed is negative and turns the page forward. A flick wins over position: at progress
  // 0.2 a fast leftward one still completes the turn, while a slow release falls back.
  const float flick = settings_.flickSpeed * w;
  if (velocity_ <= -flick) target_ = 1.0f;
  else if (velocity_ >= flick) target_ = 0.0f;
  else target_ = progress_ > 0.5f ? 1.0f : 0.0f;
}

void PageCurl::Update(float dt) {
  if (held_ || turning_ < 0) return;
  const float step = settings_.settleSpeed * std::max(0.0f, dt);
  // The min and max stop the step exactly on the target, which is what lets the equality test
  // below end the turn.
  progress_ = target_ > progress_ ? std::min(target_, progress_ + step) : std::max(target_, progress_ - step);
  if (progress_ == target_) finish();
}

// Target 1 leaves the page after the turned one open, target 0 the turned page itself. Bringing
// back page 2 from page 3 gives 2 at target 0, but 2 + 1 = 3 when it is let fall again, so nothing
// changed and onTurn stays quiet. The callback comes last, when the turn's state is already
// cleared.
void PageCurl::finish() {
  const int before = current_;
  current_ = std::clamp(target_ >= 1.0f ? turning_ + 1 : turning_, 0, std::max(0, count_ - 1));
  turning_ = -1;
  progress_ = 0.0f;
  if (current_ != before && onTurn) onTurn(current_);
}

// ---- [Curl mesh] ----

void BuildPageCurl(float progress, glm::vec2 size, glm::vec4 uv, int columns, Mesh& front, Mesh& back,
                   Mesh& shadow) {
  for (Mesh* mesh : {&front, &back, &shadow}) {
    mesh->positions.clear();
    mesh->uvs.clear();
    mesh->colors.clear();
    mesh->normals.clear();
    mesh->indices.clear();
  }
  const float p = std::clamp(progress, 0.0f, 1.0f);
  const float w = size.x, h = size.y;
  // The fold runs up the page at d and wraps round a cylinder that is widest mid-turn and flat at the ends,
  // so the page leaves and lands without a kink.
  const float radius = 0.11f * w * std::sin(kPi * p);
  // The page spans x from 0 at the spine to w, with y centred. The fold moves from the free edge
  // at progress 0 to the spine at progress 1.
  const float d = w * (1.0f - p);
  columns = std::max(columns, 2);

  // One upright line of the page after bending: its place, the cosine of its tilt (negative once
  // its back shows) and its brightness.
  struct Point {
    float x, z, facing, shade;
  };
  // Maps a distance u along the paper to its bent place: flat up to the fold, round half a
  // cylinder toward negative z, then flat again, upside down and heading left. With w = 1 and p =
  // 0.5, d is 0.5 and the radius 0.11, so the half circle uses 0.346 of paper and the free edge
  // lands at x = 0.5 - (0.5 - 0.346) = 0.346, z = -0.22.
  auto at = [&](float u) {
    if (u <= d) return Point{u, 0.0f, 1.0f, 1.0f};
    const float s = u - d;
    // At both ends of the turn the radius is practically zero; the first test keeps the division
    // below away from it.
    if (radius > 1e-5f && s < kPi * radius) {
      const float theta = s / radius;
      return Point{d + radius * std::sin(theta), -radius * (1.0f - std::cos(theta)), std::cos(theta),
                   0.72f + 0.28f * std::abs(std::cos(theta))};
    }
    return Point{d - (s - kPi * radius), -2.0f * radius, -1.0f, 1.0f};
  };
  auto strip = [&](Mesh& mesh, const Point& a, const Point& b, float ua, float ub, bool flip) {
    const auto base = uint32_t(mesh.positions.size());
    // Texture positions follow the distance along the paper, not the bent x, so the picture wraps
    // round the curl without stretching.
    const float u0 = uv.x + (uv.z - uv.x) * ua / w, u1 = uv.x + (uv.z - uv.x) * ub / w;
    mesh.positions.insert(mesh.positions.end(), {{a.x, -0.5f * h, a.z}, {b.x, -0.5f * h, b.z},
                                                  {b.x, 0.5f * h, b.z}, {a.x, 0.5f * h, a.z}});
    mesh.uvs.insert(mesh.uvs.end(), {{u0, uv.y}, {u1, uv.y}, {u1, uv.w}, {u0, uv.w}});
    mesh.colors.insert(mesh.colors.end(), {Color(glm::vec3(a.shade), 1.0f), Color(glm::vec3(b.shade), 1.0f),
                                            Color(glm::vec3(b.shade), 1.0f), Color(glm::vec3(a.shade), 1.0f)});
    // Past the top of the curl x runs backwards, which would reverse the winding; the other index
    // order keeps these triangles wound the same way on screen as the front ones.
    if (flip) mesh.indices.insert(mesh.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    else mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  };
  // Columns packed near the fold, where the page bends.
  std::vector<float> us{0.0f};
  if (d > 0.0f) us.push_back(std::min(d, w));
  for (int i = 1; i <= columns; ++i) us.push_back(std::min(w, d + (w - d) * float(i) / float(columns)));
  for (size_t i = 0; i + 1 < us.size(); ++i) {
    const float ua = us[i], ub = us[i + 1];
    // Drops the empty strips that arise when the fold is at an edge; at progress 0 just one flat
    // quad remains.
    if (ub - ua <= 1e-6f) continue;
    const Point a = at(ua), b = at(ub);
    const bool facing = a.facing + b.facing > 0.0f;
    strip(facing ? front : back, a, b, ua, ub, !facing);
  }

  // The lifted page darkens the page beneath, most just past the fold and most mid-turn.
  const float strength = 0.4f * std::sin(kPi * p);
  if (strength > 0.01f) {
    // Once the free edge has passed left of the fold, the shadow starts slightly under the curl so
    // that no bright gap shows. For w = 1 and p = 0.5 it runs from 0.48 to 0.70.
    const float x0 = std::max(0.0f, at(w).x < d ? d - 0.02f * w : d), x1 = std::min(w, x0 + 0.22f * w);
    const Color dark(0.0f, 0.0f, 0.0f, strength), clear(0.0f);
    shadow.positions = {{x0, -0.5f * h, 0.0f}, {x1, -0.5f * h, 0.0f}, {x1, 0.5f * h, 0.0f}, {x0, 0.5f * h, 0.0f}};
    shadow.uvs.assign(4, glm::vec2(0.0f));
    shadow.colors = {dark, clear, clear, dark};
    shadow.indices = {0, 1, 2, 0, 2, 3};
  }
  for (Mesh* mesh : {&front, &back, &shadow}) mesh->MarkDirty();
}

// ---- [Component] ----

namespace {

// The result is left, bottom, right, top. A rect covering the top 500 rows of a 2000-row texture
// gives v from 0.75 to 1. Without a usable picture the full 0..1 range is returned.
glm::vec4 pictureUv(const Sprite* sprite) {
  if (!sprite || !sprite->texture || sprite->texture->Width() <= 0 || sprite->texture->Height() <= 0)
    return {0.0f, 0.0f, 1.0f, 1.0f};
  const float tw = float(sprite->texture->Width()), th = float(sprite->texture->Height());
  const PixelRect& r = sprite->rect;
  // Mesh uvs run from the picture's bottom; the rect counts rows from its top.
  return {float(r.x) / tw, 1.0f - float(r.y + r.height) / th, float(r.x + r.width) / tw, 1.0f - float(r.y) / th};
}

}  // namespace

PageCurlBook::Layer PageCurlBook::layer(const char* name, int order) {
  GameObject* object = GameObject::Create(name, &transform());
  Layer result;
  result.mesh = std::make_shared<Mesh>();
  result.material = std::make_shared<Material>();
  result.material->transparent = true;  // drawn in order with the sprites around the book
  object->AddComponent<MeshFilter>(result.mesh);
  object->AddComponent<MeshRenderer>(result.material)->sortingOrder = order;
  return result;
}

void PageCurlBook::Awake() {
  // The book takes four consecutive sorting orders from sortingOrder up; the layers lie close in
  // depth, so this order decides what covers what.
  beneath_ = layer("Beneath", sortingOrder);
  shadow_ = layer("Shadow", sortingOrder + 1);
  front_ = layer("Front", sortingOrder + 2);
  back_ = layer("Back", sortingOrder + 3);
  back_.material->color = backColor;
  curl_.onTurn = [this](int) {
    if (onPageTurn) onPageTurn();
  };
  Rebuild();
}

// Call after changing pages, pageSize or settings. The open page is kept where the new count
// allows, and a turn under way is cancelled.
void PageCurlBook::Rebuild() {
  settings.width = pageSize.x;
  curl_.SetSettings(settings);
  curl_.SetPageCount(int(pages.size()));
  // -1 is a real value meaning no page turns, so -2 matches nothing and forces the next redraw.
  drawnPage_ = drawnTurning_ = -2;
  redraw();
}

float PageCurlBook::localX(const PointerEvent& event) const {
  const CameraComponent* camera = CameraComponent::Main();
  if (!camera) return 0.0f;
  const glm::vec3 world = camera->ScreenToWorldPoint({event.position.x, event.position.y, 0.0f});
  return transform().InverseTransformPoint(world).x;
}

void PageCurlBook::OnPointerDown(const PointerEvent& event) {
  if (pointer_ >= 0) return;  // one finger turns the pages
  pointer_ = event.pointerId;
  curl_.Press(localX(event));
}

void PageCurlBook::OnDrag(const PointerEvent& event) {
  // Unscaled time keeps the flick speed that of the real finger, whereas settling in Update runs
  // on the scaled clock.
  if (event.pointerId == pointer_) curl_.Drag(localX(event), Time::UnscaledDeltaTime());
}

void PageCurlBook::OnPointerUp(const PointerEvent& event) {
  if (event.pointerId != pointer_) return;
  pointer_ = -1;
  curl_.Release();
}

void PageCurlBook::Update() {
  curl_.Update(Time::DeltaTime());
  redraw();
}

void PageCurlBook::redraw() {
  // The layers exist only after Awake, so an earlier Rebuild stops here.
  if (!front_.mesh) return;
  const int turning = curl_.Turning();
  const int page = curl_.Current();
  if (turning == drawnTurning_ && page == drawnPage_ && curl_.Progress() == drawnProgress_) return;
  drawnTurning_ = turning;
  drawnPage_ = page;
  drawnProgress_ = curl_.Progress();

  auto picture = [this](int index) -> const Sprite* {
    return index >= 0 && size_t(index) < pages.size() ? pages[size_t(index)].get() : nullptr;
  };
  // Beneath: the page the turn uncovers, or the open page when nothing turns.
  const Sprite* under = picture(turning >= 0 ? turning + 1 : page);
  const Sprite* top = turning >= 0 ? picture(turning) : nullptr;
  beneath_.material->texture = under ? under->texture : nullptr;
  front_.material->texture = top ? top->texture : nullptr;

  Mesh scratchBack, scratchShadow;
  // Progress 0 gives the flat page entirely in the front mesh, so the two scratch meshes stay
  // empty and are thrown away.
  BuildPageCurl(0.0f, pageSize, pictureUv(under), 1, *beneath_.mesh, scratchBack, scratchShadow);
  if (!under) beneath_.mesh->indices.clear();
  if (top) {
    BuildPageCurl(curl_.Progress(), pageSize, pictureUv(top), 24, *front_.mesh, *back_.mesh, *shadow_.mesh);
  } else {
    for (Mesh* mesh : {front_.mesh.get(), back_.mesh.get(), shadow_.mesh.get()}) {
      mesh->positions.clear();
      mesh->uvs.clear();
      mesh->colors.clear();
      mesh->indices.clear();
      mesh->MarkDirty();
    }
  }
  beneath_.mesh->MarkDirty();
}

}  // namespace Kestrune::Engine
