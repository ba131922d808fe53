// The mirror effect: a camera's picture folded into mirrored wedges round the middle of the screen, as in a
// kaleidoscope. MirrorEffect goes on a camera's object: the camera then draws into a render target the size
// of the window's picture (remade when the window changes, so a small window costs little), and a view
// camera of its own shows that texture full-screen through the mirror program, driven by named floats.
// The camera's picture is taken whole (its viewport should cover it); world points it converts are read in
// the texture's pixels.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/GlObjects.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrune::Engine {

class CameraComponent;
class SpriteRenderer;
class Transform;

// The program's floats. Angles in degrees.
inline constexpr const char* kMirrorRepeats = "_repeat";    // times the pattern goes round (at least 1)
inline constexpr const char* kMirrorRoll = "_roll";         // turns the whole view
inline constexpr const char* kMirrorSymmetry = "_symmetry"; // > 0.5: every wedge edge is a mirror
inline constexpr const char* kMirrorOffset = "_offset";     // turns the picture inside the wedges

// The layer the view camera and its pieces live on; the mirrored camera stops drawing it.
inline constexpr int kMirrorViewLayer = 30;

// A sprite program: the sprite is taken to fill its own texture (a render target or one SVG). With symmetry
// each of the `_repeat` turns is a pair of wedges mirroring each other, else the turns just repeat.
std::string MirrorFragmentSource();
// Needs the GL context current; null (the error logged) when it does not build.
std::shared_ptr<Program> BuildMirrorProgram();
std::shared_ptr<Material> MakeMirrorMaterial(const std::shared_ptr<Program>& program, int repeats, float roll,
                                             bool symmetry, float offsetAngle);

class MirrorEffect : public Component {
 public:
  int repeats = 6;
  float roll = 0.0f;
  bool symmetry = true;
  float offsetAngle = 0.0f;  // any value; only its turn modulo 360 reaches the program

  // The texture the camera draws into; null until the window's size is known or when it failed.
  const RenderTarget* Target() const { return target_.get(); }
  // Where unmirrored pieces go over the view (a frame, a vignette): reference units, 1080 x 1920 round the
  // middle; give each piece kMirrorViewLayer and a sorting order above 0. Hidden with the view while there
  // is no texture. Null when the effect has no camera or program.
  Transform* Overlay();

 protected:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void build();
  void fitToWindow();
  void applyFloats();
  void release();

  Ref<CameraComponent> source_;
  Ref<GameObject> view_;
  Ref<CameraComponent> viewCamera_;
  Ref<SpriteRenderer> screen_;
  std::shared_ptr<RenderTarget> target_;
  std::shared_ptr<Program> program_;
  std::shared_ptr<Material> material_;
  glm::ivec2 refused_{0};  // a size the driver would not make a target of
  bool built_ = false;
};

}  // namespace Kestrune::Engine
