// A ribbon left behind a moving point (a pen tip, a blade): the points it passed, each fading out over its
// lifetime, drawn as a strip that turns its face to the camera. Width and colour run from the head (the
// newest point) to the tail along the ribbon's length; the colour's alpha also falls with each point's
// age, so a still ribbon melts away. RibbonTrail is the geometry alone; TrailRenderer is the component.
#pragma once

#include <deque>

#include <glm/mat4x4.hpp>

#include "engine/components/RenderList.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"

namespace Kestrune::Engine {

struct RibbonTrailStyle {
  float lifetime = 0.5f;            // seconds a point lives
  float minVertexDistance = 0.05f;  // world units the head moves before a new point is kept
  float startWidth = 0.2f;          // at the head
  float endWidth = 0.0f;            // at the tail
  Color startColor{1.0f};
  Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
};

class RibbonTrail {
 public:
  struct Point {
    glm::vec3 position;
    float born;
  };

  RibbonTrailStyle style;

  // The head is at `position` at `time`: the newest point follows it, and a new one is kept once the
  // head is minVertexDistance from the last kept point.
  void Emit(glm::vec3 position, float time);
  // Forgets the points older than the lifetime.
  void Expire(float time);
  void Clear() { points_.clear(); }
  const std::deque<Point>& Points() const { return points_; }

  // The strip as a mesh: two vertices per point (head first), facing `viewer`, mapped by `toLocal` (the
  // inverse of the world matrix of the object that draws it). A ribbon of no length: an empty mesh.
  void Build(Mesh& mesh, glm::vec3 viewer, const glm::mat4& toLocal, float time) const;
  // Width and colour at `along` (0 head .. 1 tail) of a point of `age` seconds.
  float WidthAt(float along) const;
  Color ColorAt(float along, float age) const;

 private:
  std::deque<Point> points_;
};

// Follows its object's world position while `emitting`, and draws the ribbon with a transparent unlit
// material through the MeshFilter and MeshRenderer it adds next to itself, seen by the main camera.
class TrailRenderer : public Copyable<TrailRenderer> {
 public:
  RibbonTrailStyle style;
  bool emitting = true;
  int sortingOrder = 0;

  void Clear() { trail_.Clear(); }
  const RibbonTrail& Trail() const { return trail_; }

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override { trail_.Clear(); }

 private:
  RibbonTrail trail_;
};

}  // namespace Kestrune::Engine
