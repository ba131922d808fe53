#include "engine/components/RenderResources.h"

#include <array>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace Kestrune::Engine::RenderResources {
namespace {

struct State {
  std::unique_ptr<Font> font;
  std::unique_ptr<ArtLibrary> art;
  // Indexed by the enum's value, Quad 0 to Capsule 5, so a seventh shape needs a larger array as
  // well as a case in build.
  std::array<std::shared_ptr<Mesh>, 6> primitives;
};

State& state() {
  static State s;
  return s;
}

Mesh build(PrimitiveShape shape) {
  switch (shape) {
    case PrimitiveShape::Quad: return Mesh::Quad();
    case PrimitiveShape::Cube: return Mesh::Cube();
    case PrimitiveShape::Sphere: return Mesh::Sphere();
    case PrimitiveShape::Cylinder: return Mesh::Cylinder();
    case PrimitiveShape::Cone: return Mesh::Cone();
    case PrimitiveShape::Capsule: return Mesh::Capsule();
  }
  return Mesh::Cube();
}

}  // namespace

Font& DefaultFont() {
  State& s = state();
  if (!s.font) s.font = std::make_unique<Font>();
  return *s.font;
}

ArtLibrary& Art() {
  State& s = state();
  if (!s.art) s.art = std::make_unique<ArtLibrary>();
  // Art is drawn for the 1080 x 1920 reference; a smaller window only ever shows it shrunk, and software GL
  // keeps every texture in RAM, so rasters are made at the size this screen shows them.
  const PixelRect screen = Letterbox(Input::ScreenWidth(), Input::ScreenHeight());
  if (screen.height > 0) s.art->SetRasterScale(float(screen.height) / float(kReferenceHeight));
  return *s.art;
}

std::shared_ptr<Mesh> Primitive(PrimitiveShape shape) {
  auto& slot = state().primitives[size_t(shape)];
  if (!slot) slot = std::make_shared<Mesh>(build(shape));
  return slot;
}

void Release() {
  State& s = state();
  s.font.reset();
  s.art.reset();
  for (auto& mesh : s.primitives) mesh.reset();
}

}  // namespace Kestrune::Engine::RenderResources
