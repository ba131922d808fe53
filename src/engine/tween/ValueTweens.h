// Tweens of any property through a getter and a setter, for components without shortcuts of their own
// (a sprite's colour, a canvas group's alpha, a counter in a text), and a typing effect for texts. They
// have no target: give them one with SetTarget so they end with the object they animate.
//
//   To([&] { return group.Alpha(); }, [&](float a) { group.SetAlpha(a); }, 0.0f, 0.3f).SetTarget(&group);
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/Tween.h"

namespace Kestrune::Engine {

template <typename T>
concept Tweenable = std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, glm::vec2> ||
                    std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4> ||
                    std::is_same_v<T, glm::quat>;

// The value type is the end value's: To(get, set, 1.0f, 0.3f) tweens a float, To(get, set, 100, 2.0f) an
// int (rounded to the nearest), a glm::vec4 a colour, a glm::quat a rotation (the short way round).
template <Tweenable T>
Tween To(std::function<std::type_identity_t<T>()> getter, std::function<void(std::type_identity_t<T>)> setter,
         T end, float duration);

// Reveals text one character (UTF-8 code point) at a time through setter, from empty to all of it; the
// setter runs only when the visible part changes.
Tween DOText(std::function<void(std::string_view)> setter, std::string text, float duration);

}  // namespace Kestrune::Engine
