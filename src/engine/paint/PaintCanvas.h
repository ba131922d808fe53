// PaintCanvas: a picture painted by brush stamps into a render target whose colour texture game code shows
// as a sprite. A stroke lays stamps at an even spacing from the last one, so a fast finger leaves no gaps
// between frames; stamps wait in a queue until Flush draws them, so a frame that is not drawn keeps them
// for the next. The brush has a soft edge and a grain fixed to the picture (chalk on a board); erasing
// rubs the paint out, back to whatever is shown below the picture.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace Kestrune::Engine {

enum class PaintMode { Brush, Erase };

struct PaintStamp {
  glm::vec2 at{0.0f};  // pixels of the picture, y up from its bottom edge
  float size = 1.0f;   // diameter in pixels
  Color color{1.0f};
  PaintMode mode = PaintMode::Brush;
};

class PaintCanvas {
 public:
  // Needs the GL context current; throws std::runtime_error when GL refuses the target or the brush.
  PaintCanvas(int width, int height);
  ~PaintCanvas();
  PaintCanvas(const PaintCanvas&) = delete;
  PaintCanvas& operator=(const PaintCanvas&) = delete;

  PaintMode mode = PaintMode::Brush;
  Color color{1.0f};
  float brushSize = 24.0f;   // stamp diameters in pixels
  float eraseSize = 120.0f;
  float grain = 0.7f;        // 0: smooth paint; 1: chalk speckled with bare board
  float spacing = 0.2f;      // between stamps, a share of the stamp's size

  int Width() const { return target_.Width(); }
  int Height() const { return target_.Height(); }
  const std::shared_ptr<Texture>& ColorTexture() const { return target_.ColorTexture(); }
  RenderTarget& Target() { return target_; }
  float StampSize() const { return mode == PaintMode::Erase ? eraseSize : brushSize; }

  // Points in pixels of the picture, y up from its bottom edge. StrokeTo without a stroke begins one.
  void BeginStroke(glm::vec2 at);
  void StrokeTo(glm::vec2 at);
  void EndStroke() { stroking_ = false; }
  bool Stroking() const { return stroking_; }
  // One stamp with the current mode, colour and size.
  void Stamp(glm::vec2 at);
  // Wipes the picture at the next flush; stamps queued before it are dropped.
  void Clear();

  const std::vector<PaintStamp>& Pending() const { return pending_; }
  // Draws what is queued into the picture; true when it changed. Needs the GL context current.
  bool Flush();
  // Counts the flushes that changed the picture (a frame signature mixes it in, so the change is drawn).
  uint64_t Generation() const { return generation_; }

 private:
  RenderTarget target_;
  Renderer renderer_;
  Camera camera_;
  glm::mat4 cameraWorld_{1.0f};
  std::shared_ptr<const Sprite> dab_;
  Material chalk_;
  Material sponge_;
  std::vector<PaintStamp> pending_;
  glm::vec2 last_{0.0f};  // the stroke's last stamp
  bool stroking_ = false;
  bool clear_ = false;
  uint64_t generation_ = 0;
};

}  // namespace Kestrune::Engine
