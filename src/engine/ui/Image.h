// Image: a sprite on the canvas, filling its element's rectangle. Simple stretches the picture (or fits it,
// keeping its aspect), Sliced keeps a 9-slice sprite's borders at their size and stretches the middle,
// Tiled repeats the middle, and Filled shows only part of it: a fraction from one side, horizontally or
// vertically, or a wedge swept around the centre (radial 360, clockwise or not), for progress bars and
// rings. Without a sprite it is a plain rectangle of its colour. Sprites are drawn at 100 canvas units per
// sprite unit, so an SVG shows at its own size in the 1080 x 1920 reference.
#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Kestrune::Engine::UI {

inline constexpr float kReferencePixelsPerUnit = 100.0f;

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal fills take Left or Right, vertical ones Bottom or Top, radial ones any.
enum class FillOrigin { Bottom, Right, Top, Left };

class Image : public Copyable<Image, Graphic> {
 public:
  Image() = default;
  explicit Image(std::shared_ptr<const Sprite> sprite) : sprite_(std::move(sprite)) {}

  // Lower case: the property name would hide the type.
  const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<const Sprite> sprite);
  ImageType Type() const { return type_; }
  void SetType(ImageType type);
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method);
  FillOrigin GetFillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(FillOrigin origin);
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to [0, 1]
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise);
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool preserve);
  // Sliced and tiled: above 1 the borders draw smaller.
  float PixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
  void SetPixelsPerUnitMultiplier(float multiplier);

  // Sizes the element to the sprite's own size.
  void SetNativeSize();
  LayoutSizes LayoutInput(Axis axis) const override;

 protected:
  void Submit(detail::DrawContext& context) override;
  void OnPopulateMesh(UIMeshBuilder& mesh) override;
  // The part of the element's rectangle the picture fills (all of it unless the aspect is kept).
  Rect drawRect() const;

 private:
  std::shared_ptr<const Sprite> sprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  FillOrigin fillOrigin_ = FillOrigin::Bottom;
  float fillAmount_ = 1.0f;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
  float pixelsPerUnitMultiplier_ = 1.0f;
};

}  // namespace Kestrune::Engine::UI
