// The bar of interchangeable variants in the tool-set toys (razors, lighters, saws, chicken skins, X-ray
// pictures, toilet tools): one entry per variant, the first free, every other unlocked for good by one
// rewarded video, the choice kept in the set's record in ModGame. One call builds it:
//
//   ToolSetBar& bar = ToolSetBar::Build(content, {ToolSetKind::Lighter, lighterIcons,
//       [this](int index) { ShowOnlyChild(canvasContent->transform(), index); }});
//   Engine::UI::Place(bar.Rect(), {0.5f, 0.0f}, {0.0f, 200.0f}, bar.Rect().SizeDelta());
//
// When the scene starts the bar fills a never-opened record with the set's defaults, fits a stored record to
// its own length, shows the chosen variant through `onShow` and turns its entry on. A tap on an open entry
// chooses it (remembered, not saved at once); a tap on a locked one offers the video, and a watched video
// unlocks it, chooses it and saves ModGame at once. Toilet tools have no toggles and no remembered choice:
// `onShow` is their "play this tool".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrune::Engine {
class GameObject;
class Transform;
namespace UI {
class Image;
class RectTransform;
class Toggle;
class ToggleGroup;
}  // namespace UI
}  // namespace Kestrune::Engine

namespace Kestrune::GameClient {
struct ToolSetInfo;
}

namespace Kestrune::Game {

enum class ToolSetKind { Shaver, Lighter, ElectricSaw, Chicken, Xray, CloseTool };

struct ToolSetFacts {
  const char* placement;  // of the unlock video
  int defaultCount;       // entries of a first opening; 0: one per bar entry
  bool toggles;           // entries are toggles and the record remembers the choice
  bool nativeIcons;       // icons at their art's own size rather than fitted to the entry
};
const ToolSetFacts& FactsOf(ToolSetKind kind);

// The set's record: ModGame's when there is a client, otherwise one kept for the process (bare scene tests).
GameClient::ToolSetInfo& ToolSetRecord(ToolSetKind kind);

// Makes a stored record usable by a bar of `count` entries: an empty list takes the set's defaults; a short
// one is padded with locked entries (longer ones keep their extra entries, which the bar ignores); the first
// entry is always open; a choice out of the bar or on a locked entry falls back to variant 0.
void FitToolSetRecord(GameClient::ToolSetInfo& record, ToolSetKind kind, int count);

// Hides every child of `parent` and shows the one at `index` (the razors', lighters' and saws' variants).
void ShowOnlyChild(Engine::Transform& parent, int index);

class ToolSetBar;

// One bar entry. `objOn`/`objOff` are its chosen and not-chosen looks, `objAd` the video badge with its
// button; the toggle sits on the entry's own object.
class ToolSetEntry : public Engine::Component {
 public:
  int index = 0;
  Engine::Ref<Engine::GameObject> objOn;
  Engine::Ref<Engine::GameObject> objOff;
  Engine::Ref<Engine::GameObject> objAd;
  Engine::Ref<Engine::UI::Image> imgIcon;

  // State -1: locked (badge shown, the toggle left out of the group and not usable); otherwise open.
  void Init(int state, int entryIndex);
  void Refresh();
  // The toggle's listener: on, the set's record takes this entry and the bar shows its variant.
  void SetOnOrOff(bool isOpen);
  // The badge's listener (and a tap on a toggle-less entry while locked).
  void PlayVideo();
  bool IsLocked() const { return locked_; }
  Engine::UI::Toggle* Toggle() const;

 protected:
  void Start() override;

 private:
  friend class ToolSetBar;
  Engine::Ref<ToolSetBar> bar_;
  bool locked_ = true;
};

// The entry classes the scenes and tests find by type (a toilet bar's entries are plain ToolSetEntry: the
// toilet toy keeps its own AdToiletItem).
class AdShaver final : public ToolSetEntry {};
class AdLighter final : public ToolSetEntry {};
class AdElectricSaw final : public ToolSetEntry {};
class AdChicken final : public ToolSetEntry {};
class AdXray final : public ToolSetEntry {};

class ToolSetBar : public Engine::Component {
 public:
  struct Setup {
    ToolSetKind kind = ToolSetKind::Shaver;
    std::vector<std::string> icons;         // one art path per variant, in bar order
    std::function<void(int index)> onShow;  // show that variant (toilet: play that tool)
    glm::vec2 entrySize{176.0f, 176.0f};
    float gap = 24.0f;
    bool vertical = false;
    float maxLength = 1040.0f;  // entries and gaps shrink evenly so a long set (seven lighters) still fits
  };

  // The bar under `parent`, centred in it and sized to its entries; it sets itself up when the scene starts.
  static ToolSetBar& Build(Engine::Transform& parent, Setup setup);

  ToolSetKind Kind() const { return setup_.kind; }
  Engine::UI::RectTransform& Rect() const;
  int Count() const { return int(entries_.size()); }
  ToolSetEntry* Entry(int index) const;
  // The variant shown now (the record's choice; the last one played for the toilet).
  int Index() const { return shown_; }

  // What the manager does (the Part's SetAd…, the show operation and Init): initialise every entry from the
  // record, show the chosen variant, turn its toggle on and refresh every entry's look.
  void InitEntries();
  void ShowChosen();
  void Init();

 protected:
  void Start() override;

 private:
  friend class ToolSetEntry;
  void chose(int index);
  void unlocked(int index);

  Setup setup_;
  std::vector<Engine::Ref<ToolSetEntry>> entries_;
  Engine::Ref<Engine::UI::ToggleGroup> group_;
  int shown_ = 0;
};

}  // namespace Kestrune::Game
