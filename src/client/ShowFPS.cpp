/*
 * Counts Update calls against the real-time clock and closes a window once it outlasts
 * updateInterval; each window yields one sample for the average. Start sets the first window's
 * beginning.
 */
#include "client/ShowFPS.h"

#include <cmath>
#include <cstdio>

#include "engine/scene/Time.h"

namespace Kestrune::GameClient {

float ShowFPS::AvgValue() const {
  if (values.empty()) return Value;
  float sum = 0.0f;
  // Samples of 59.9 and 60.2 add up as 59 + 60 and average 59.5.
  for (const float sample : values) sum += std::trunc(sample);
  return sum / float(values.size());
}

std::string ShowFPS::Text(int renderFrameInterval) const {
  char text[64];
  std::snprintf(text, sizeof text, "fps %.2f int %d", double(Value), renderFrameInterval);
  return text;
}

ShowFPS::Area ShowFPS::TextArea(int screenHeight) {
  const float s = float(screenHeight) / 640.0f;
  return {100.0f * s, float(screenHeight) - 100.0f, 100.0f * s, 20.0f * s};
}

int ShowFPS::FontPixels(int screenHeight) const { return int(float(fontSize) * float(screenHeight) / 640.0f); }

void ShowFPS::Start() {
  lastInterval = Engine::Time::RealtimeSinceStartup();
  frames = 0;
}

void ShowFPS::Update() {
  ++frames;
  const float now = Engine::Time::RealtimeSinceStartup();
  if (now <= lastInterval + updateInterval) return;
  // Divides by the time really elapsed: 7 frames in 0.112 s give 62.5.
  Value = float(frames) / (now - lastInterval);
  values.push_back(Value);
  if (values.size() > MaxSamples) values.pop_front();
  frames = 0;
  lastInterval = now;
}

}  // namespace Kestrune::GameClient
