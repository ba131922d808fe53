// Tween shortcuts for transforms: moves, rotations, scales, punches, shakes, paths and jumps. Each one
// targets the transform (it ends with its object, and Kill(&transform) / DOKill finds it) and reads its
// start when it starts, after any delay. Punches and shakes come back to where they started and are linear
// unless given another ease; the others take the manager's default ease.
#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/Tween.h"

namespace Kestrune::Engine {

class Transform;

// Fast: the shortest way to the end rotation, never more than 180° per axis. FastBeyond360: the Euler
// angles are tweened as given, so 720 on z turns twice.
enum class RotateMode { Fast, FastBeyond360 };

enum class PathType { Linear, CatmullRom };

struct PathOptions {
  PathType type = PathType::Linear;
  int resolution = 10;  // samples per curved segment for measuring it: speed stays even along the path
  // Turns the transform (its forward, +z) toward the point this fraction of the path ahead.
  std::optional<float> lookAhead;
};

Tween DOMove(Transform& transform, glm::vec3 end, float duration);
Tween DOMoveX(Transform& transform, float end, float duration);
Tween DOMoveY(Transform& transform, float end, float duration);
Tween DOMoveZ(Transform& transform, float end, float duration);
Tween DOLocalMove(Transform& transform, glm::vec3 end, float duration);
Tween DOLocalMoveX(Transform& transform, float end, float duration);
Tween DOLocalMoveY(Transform& transform, float end, float duration);
Tween DOLocalMoveZ(Transform& transform, float end, float duration);

// Euler angles in degrees; a relative rotation always goes the Euler way.
Tween DORotate(Transform& transform, glm::vec3 end, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform& transform, glm::vec3 end, float duration, RotateMode mode = RotateMode::Fast);
Tween DORotateQuaternion(Transform& transform, glm::quat end, float duration);
Tween DOLocalRotateQuaternion(Transform& transform, glm::quat end, float duration);

// Local scale.
Tween DOScale(Transform& transform, glm::vec3 end, float duration);
Tween DOScale(Transform& transform, float end, float duration);
Tween DOScaleX(Transform& transform, float end, float duration);
Tween DOScaleY(Transform& transform, float end, float duration);
Tween DOScaleZ(Transform& transform, float end, float duration);

// A knock toward punch that swings back and forth around the start and settles there. vibrato: swings per
// second; elasticity 0…1: how far the swings go past the start (0: only toward punch).
Tween DOPunchPosition(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);
Tween DOPunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10,
                   float elasticity = 1.0f);
Tween DOPunchRotation(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);

// A random shake within strength on each axis, back at the start when done. vibrato: direction changes
// per second; randomness 0…180: degrees by which each new direction strays from straight back; fadeOut:
// the swings shrink to nothing. Random through Engine::Random, so a seeded run repeats; every loop shakes
// anew. Position and rotation (degrees) are local.
Tween DOShakePosition(Transform& transform, float duration, glm::vec3 strength, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
Tween DOShakePosition(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
Tween DOShakeRotation(Transform& transform, float duration, glm::vec3 strength, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
Tween DOShakeRotation(Transform& transform, float duration, float strength = 90.0f, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
Tween DOShakeScale(Transform& transform, float duration, glm::vec3 strength, int vibrato = 10,
                   float randomness = 90.0f, bool fadeOut = true);
Tween DOShakeScale(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                   float randomness = 90.0f, bool fadeOut = true);

// Through the waypoints, starting from where the transform is, at an even speed along the whole path.
Tween DOPath(Transform& transform, std::vector<glm::vec3> waypoints, float duration, PathOptions options = {});
Tween DOLocalPath(Transform& transform, std::vector<glm::vec3> waypoints, float duration,
                  PathOptions options = {});

// To end in jumps: y rises by jumpPower and comes back down numJumps times on the way.
Tween DOJump(Transform& transform, glm::vec3 end, float jumpPower, int numJumps, float duration);
Tween DOLocalJump(Transform& transform, glm::vec3 end, float jumpPower, int numJumps, float duration);

// Kills the tweens targeting this transform; returns how many.
int DOKill(Transform& transform, bool complete = false);

}  // namespace Kestrune::Engine
