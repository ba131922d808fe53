// The frame-rate overlay's measurement: frames per second sampled every 0.1 s of real time, the last ten
// samples, and the debug text and its place on screen. Lives on the client's object; drawn by whoever shows
// debug overlays while IsShow is set.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "engine/scene/Component.h"

namespace Kestrune::GameClient {

class ShowFPS : public Engine::Component {
 public:
  static constexpr size_t MaxSamples = 10;

  int fontSize = 16;
  bool IsShow = false;
  float Value = 0.0f;
  float updateInterval = 0.1f;

  const std::deque<float>& Values() const { return values; }
  // The mean of the samples, each truncated to a whole number first; Value while there are none.
  float AvgValue() const;

  // "fps 59.94 int 1": the value with two decimals and the render frame interval.
  std::string Text(int renderFrameInterval) const;
  // Red below 30 frames per second, green otherwise.
  bool IsLow() const { return Value < 30.0f; }
  // Where the text goes and how big, for a screen of this height (y measured as the engine measures it).
  struct Area {
    float x, y, width, height;
  };
  static Area TextArea(int screenHeight);
  int FontPixels(int screenHeight) const;

 protected:
  void Start() override;
  void Update() override;

 private:
  float lastInterval = 0.0f;
  int frames = 0;
  std::deque<float> values;
};

}  // namespace Kestrune::GameClient
