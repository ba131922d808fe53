// A book of sprite pages turned with a page curl. PageCurl is the turning itself, free of any scene: a
// press grabs the page on its side, the fold follows the drag, and a release turns it when dragged past
// half a page or flicked fast enough, else it springs back; a tap near either edge turns one page; it
// never turns past the first or the last page, and reports each completed turn once. PageCurlBook is the
// component: pages drawn on meshes that curl round a cylinder, the page's back and a shadow on the page
// beneath, driven by the pointer (its object needs a 2D collider over the page to be pressed).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/components/Picking.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"

namespace Kestrune::Engine {

class Mesh;
struct Material;
struct Sprite;

struct PageCurlSettings {
  float width = 1.0f;         // the page, from the spine at x = 0 to its free edge at x = width
  float settleSpeed = 2.8f;   // progress per second once let go
  float flickSpeed = 1.5f;    // page widths per second that turn (or return) it whatever the distance
  float edgeZone = 0.22f;     // part of the width at either side where a tap turns one page
  float tapSlop = 0.03f;      // part of the width a tap may move and still be a tap
};

class PageCurl {
 public:
  explicit PageCurl(PageCurlSettings settings = {}) : settings_(settings) {}

  void SetSettings(const PageCurlSettings& settings) { settings_ = settings; }
  const PageCurlSettings& Settings() const { return settings_; }
  // Keeps the current page when it still exists; any turn in progress is dropped.
  void SetPageCount(int count);
  int PageCount() const { return count_; }
  int Current() const { return current_; }  // the page lying open on top

  // x along the page from the spine. False when nothing can turn there (an end of the book).
  bool Press(float x);
  void Drag(float x, float dt);
  void Release();
  void Update(float dt);

  // The page curling (-1: none) and how far: 0 flat on its right, 1 turned over.
  int Turning() const { return turning_; }
  float Progress() const { return progress_; }
  bool Held() const { return held_; }

  // The page now open, once for every completed turn either way.
  std::function<void(int page)> onTurn;

 private:
  void finish();

  PageCurlSettings settings_;
  int count_ = 0;
  int current_ = 0;
  int turning_ = -1;
  float progress_ = 0.0f;
  float base_ = 0.0f;    // progress at the press
  float target_ = 0.0f;  // where a let-go page settles
  float pressX_ = 0.0f, lastX_ = 0.0f, velocity_ = 0.0f;
  bool held_ = false, moved_ = false;
};

// The curled page for `progress` on a page of `size` (spine at x = 0, centred on y = 0): the part facing
// the viewer, the part folded over (seen from behind), and the shadow cast on the page beneath. Points
// nearer the viewer have lower z. `uv` is the page picture's corner rectangle (min, max) in the texture.
void BuildPageCurl(float progress, glm::vec2 size, glm::vec4 uv, int columns, Mesh& front, Mesh& back,
                   Mesh& shadow);

class PageCurlBook : public Component, public IPointerHandler {
 public:
  std::vector<std::shared_ptr<const Sprite>> pages;
  glm::vec2 pageSize{4.0f, 5.6f};  // world units of one page; the spine is the object's origin
  Color backColor{0.98f, 0.95f, 0.9f, 1.0f};
  int sortingOrder = 10;           // four orders from here: beneath, shadow, front, back
  PageCurlSettings settings;       // its width follows pageSize
  std::function<void()> onPageTurn;

  // After `pages` changed.
  void Rebuild();
  const PageCurl& Curl() const { return curl_; }
  PageCurl& Curl() { return curl_; }

  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  bool TakesDrag() const override { return true; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct Layer {
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
  };
  float localX(const PointerEvent& event) const;
  void redraw();
  Layer layer(const char* name, int order);

  PageCurl curl_;
  Layer beneath_, shadow_, front_, back_;
  int pointer_ = -1;
  float drawnProgress_ = -1.0f;
  int drawnPage_ = -2, drawnTurning_ = -2;
};

}  // namespace Kestrune::Engine
