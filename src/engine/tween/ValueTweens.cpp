/*
 * Turns a caller's functions into tweens. To packs the getter and setter into one accessor that
 * the lerp value reads and writes through, while DOText uses a value of its own that maps eased
 * progress to a number of code points. Both values go to MakeTween, which makes the node that
 * drives them.
 */
#include "engine/tween/ValueTweens.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/tween/LerpValue.h"

namespace Kestrune::Engine {
namespace {

template <typename T>
struct PropertyAccess {
  // An empty std::function throws when called, so a missing getter reads as T{} and a missing
  // setter drops the write.
  std::function<T()> get;
  std::function<void(T)> set;
  T Read() const { return get ? get() : T{}; }
  void Write(const T& v) const {
    if (set) set(v);
  }
};

class TextValue final : public detail::TweenValue {
 public:
  // For "aé", bytes 61 C3 A9, ends_ becomes 0, 1, 3: two code points, the second ending after both
  // of its bytes. Empty text leaves just the 0.
  TextValue(std::function<void(std::string_view)> setter, std::string text)
      : setter_(std::move(setter)), text_(std::move(text)) {
    // Byte offset where each prefix of n code points ends; continuation bytes never start one.
    ends_.push_back(0);
    for (size_t i = 1; i <= text_.size(); ++i)
      if (i == text_.size() || (static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) ends_.push_back(i);
  }

  void Start(bool, float) override {}

  void Apply(float eased, int64_t, int64_t) override {
    const int count = int(ends_.size()) - 1;
    // A hair of slack: a frame that lands on a character's moment shows it despite rounding.
    const int shown = std::clamp(int(std::floor(eased * float(count) + 1e-4f)), 0, count);
    // shown_ starts at -1, so the first Apply reaches the setter even when nothing is visible yet.
    // The view points into text_, so a setter that keeps the text must copy it.
    if (shown == shown_ || !setter_) return;
    shown_ = shown;
    setter_(std::string_view(text_.data(), ends_[size_t(shown)]));
  }

  // Counted in code points, so a speed-based tween of 40 characters at speed 20 lasts 2 seconds.
  float Distance() const override { return float(ends_.size() - 1); }

 private:
  std::function<void(std::string_view)> setter_;
  std::string text_;
  std::vector<size_t> ends_;
  int shown_ = -1;
};

}  // namespace

template <Tweenable T>
Tween To(std::function<std::type_identity_t<T>()> getter, std::function<void(std::type_identity_t<T>)> setter,
         T end, float duration) {
  return detail::MakeTween(detail::MakeLerp<T>(PropertyAccess<T>{std::move(getter), std::move(setter)}, end),
                           duration, nullptr);
}

// The template's body is in this file alone, so other files can link to just these instantiations;
// a type added to Tweenable needs a line here too.
template Tween To<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween To<int>(std::function<int()>, std::function<void(int)>, int, float);
template Tween To<glm::vec2>(std::function<glm::vec2()>, std::function<void(glm::vec2)>, glm::vec2, float);
template Tween To<glm::vec3>(std::function<glm::vec3()>, std::function<void(glm::vec3)>, glm::vec3, float);
template Tween To<glm::vec4>(std::function<glm::vec4()>, std::function<void(glm::vec4)>, glm::vec4, float);
template Tween To<glm::quat>(std::function<glm::quat()>, std::function<void(glm::quat)>, glm::quat, float);

Tween DOText(std::function<void(std::string_view)> setter, std::string text, float duration) {
  return detail::MakeTween(std::make_unique<TextValue>(std::move(setter), std::move(text)), duration, nullptr);
}

}  // namespace Kestrune::Engine
