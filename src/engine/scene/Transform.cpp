/*
 * Places objects in a tree and turns their local position, rotation and scale into world values on
 * demand. Setters store local values and mark the transform and its descendants dirty; a world
 * matrix or rotation read then goes through updateWorld(), which refreshes the ancestors first and
 * caches the result. World setters convert through the parent and end in the local ones.
 * Reparenting moves the owning pointer between a parent's child list and a scene's root list.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/RuntimeState.h"

namespace Kestrune::Engine {

using detail::Internals;

namespace {

float wrapDegrees(float degrees) {
  // fmod keeps the sign, so -90 stays -90 here and becomes 270 on the next line.
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  return wrapped > 360.0f - 1e-4f ? 0.0f : wrapped;  // a hair below a full turn is no turn
}

}  // namespace

glm::quat Euler(glm::vec3 degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 ToEuler(const glm::quat& q) {
  // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // Rounding can push the sine slightly past 1, where asin would return NaN.
  const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
  const float x = std::asin(sinX);
  float y = 0.0f;
  float z = 0.0f;
  if (std::abs(sinX) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down, y and z turn about the same axis: put it all in y.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  const glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
  return {wrapDegrees(d.x), wrapDegrees(d.y), wrapDegrees(d.z)};
}

// Destroying children_ needs the complete GameObject, which the header only forward-declares.
Transform::~Transform() = default;

// ---- [Hierarchy] ----

std::vector<std::unique_ptr<GameObject>>* Transform::siblings() const {
  // The list that owns this object; null for a root that belongs to no scene.
  if (parent_) return &parent_->children_;
  return owner_->scene_ ? &Internals::Roots(*owner_->scene_) : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  GameObject& object = *owner_;
  // A cycle would leave the objects owning each other and the upward walks without an end.
  if (parent && parent->IsChildOf(*this)) {
    Log::Error(Format("[Scene] {0} cannot become a child of itself or of its own child", object.ToString()));
    return;
  }
  if (object.destroying_ || (parent && parent->owner_->destroying_)) return;
  Scene* scene = parent ? parent->owner_->scene_ : object.scene_;
  if (!parent && !scene) {
    if (auto* state = detail::Current()) scene = state->active.get();
  }
  if (!Internals::OwnerList(object) || (!parent && !scene)) {
    Log::Error(Format("[Scene] {0} is a detached template: Instantiate it instead of moving it",
                      object.ToString()));
    return;
  }

  // Read before parent_ changes, because afterwards these would be computed through the new
  // parent.
  const glm::vec3 worldPosition = Position();
  const glm::quat worldRotation = Rotation();
  const glm::vec3 worldScale = LossyScale();

  // From here until the push_back below, this local pointer is the object's owner.
  std::unique_ptr<GameObject> owned = Internals::TakeOut(object);
  parent_ = parent;
  if (parent)
    parent->children_.push_back(std::move(owned));
  else
    Internals::Roots(*scene).push_back(std::move(owned));
  Internals::SetSceneOfTree(object, scene);
  markDirty();

  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
    glm::vec3 local;
    // World scale 2 under a parent scale of 4 gives local 0.5; a zero parent axis gives 0 instead
    // of a division by zero.
    for (int i = 0; i < 3; ++i) local[i] = parentScale[i] == 0.0f ? 0.0f : worldScale[i] / parentScale[i];
    SetLocalScale(local);
  }
  Internals::RefreshActive(object);
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return &children_[size_t(index)]->transform_;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  size_t begin = 0;
  while (begin <= path.size()) {
    const size_t end = std::min(path.find('/', begin), path.size());
    const std::string_view name = path.substr(begin, end - begin);
    // Empty parts are skipped, so "/A//B" equals "A/B" and an empty path returns this transform.
    if (!name.empty()) {
      const Transform* next = nullptr;
      for (const auto& child : at->children_) {
        if (child->Name() == name) {
          next = &child->transform_;
          break;
        }
      }
      // There is no backtracking: if the first of two children named A lacks B, "A/B" fails even
      // if the second has it.
      if (!next) return nullptr;
      at = next;
    }
    begin = end + 1;
  }
  return const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

int Transform::SiblingIndex() const {
  const auto* list = siblings();
  if (!list) return 0;
  for (size_t i = 0; i < list->size(); ++i)
    if ((*list)[i].get() == owner_) return int(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  auto* list = siblings();
  if (!list || list->empty()) return;
  const size_t from = size_t(SiblingIndex());
  const size_t to = size_t(std::clamp(index, 0, int(list->size()) - 1));
  // Moves one entry and keeps the order of the rest: in A B C D, moving 0 to 2 gives B C A D, and
  // moving 3 to 1 gives A D B C.
  if (from < to)
    std::rotate(list->begin() + long(from), list->begin() + long(from) + 1, list->begin() + long(to) + 1);
  else if (to < from)
    std::rotate(list->begin() + long(to), list->begin() + long(from), list->begin() + long(from) + 1);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(INT_MAX); }

// ---- [Placement] ----

void Transform::SetLocalPosition(glm::vec3 position) {
  position_ = position;
  markDirty();
}

void Transform::SetLocalRotation(glm::quat rotation) {
  // Keeps the quaternion at unit length, so repeated Rotate() calls do not let rounding errors
  // build up.
  rotation_ = glm::normalize(rotation);
  markDirty();
}

void Transform::SetLocalScale(glm::vec3 scale) {
  scale_ = scale;
  markDirty();
}

glm::vec3 Transform::Position() const { return glm::vec3(LocalToWorldMatrix()[3]); }

void Transform::SetPosition(glm::vec3 position) {
  if (parent_)
    SetLocalPosition(parent_->InverseTransformPoint(position));
  else
    SetLocalPosition(position);
}

glm::quat Transform::Rotation() const {
  updateWorld();
  return worldRotation_;
}

void Transform::SetRotation(glm::quat rotation) {
  // Undoes the parent's rotation, so that parent times local gives the requested world rotation.
  SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * rotation : rotation);
}

glm::vec3 Transform::LossyScale() const { return parent_ ? parent_->LossyScale() * scale_ : scale_; }

void Transform::Rotate(glm::vec3 degrees) { SetLocalRotation(rotation_ * Euler(degrees)); }

const glm::mat4& Transform::LocalToWorldMatrix() const {
  updateWorld();
  return world_;
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
  return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
  return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

void Transform::markDirty() {
  // Stopping here relies on every path that cleans a transform having cleaned its ancestors first,
  // as updateWorld() does.
  if (dirty_) return;
  dirty_ = true;
  for (const auto& child : children_) child->transform_.markDirty();
}

void Transform::updateWorld() const {
  if (!dirty_) return;
  // Scale applies first, then rotation, then translation. Under an unrotated parent at x = 1 with
  // scale 2, a child at local x = 3 lands at world x = 7.
  glm::mat4 local = glm::translate(glm::mat4(1.0f), position_) * glm::mat4_cast(rotation_);
  local = glm::scale(local, scale_);
  if (parent_) {
    parent_->updateWorld();
    world_ = parent_->world_ * local;
    // Kept apart from the matrix, whose axes also carry scale.
    worldRotation_ = parent_->worldRotation_ * rotation_;
  } else {
    world_ = local;
    worldRotation_ = rotation_;
  }
  dirty_ = false;
}

}  // namespace Kestrune::Engine
