// Sections: [Template] the window's look · [Window] the list, the scroll bar's handle, the buttons ·
// [Registration]
#include "ui/main/Window_Main.h"

#include <algorithm>
#include <string>

#include "client/Client.h"
#include "client/ClientUi.h"
#include "client/ModAd.h"
#include "client/ModGame.h"
#include "client/ModLevel.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIBuild.h"
#include "framework/Launcher.h"
#include "framework/WindowManager.h"
#include "plugin/util/Utility.h"
#include "ui/common/Theme.h"
#include "ui/main/Component_LevelItem.h"

namespace Kestrune::GameUI {

using namespace Engine::UI;
using GameClient::LevelType;
using GameClient::WindowEnum;
using Plugin::Util::Utility::Kit_Local;

namespace {

// ---- [Template] ----

constexpr const char* kTitle = "Relax Toys";
// Both titles are kept untranslated: the template shows them as they are and OnOpen puts them
// through Kit_Local.
constexpr const char* kQuietTitle = "Quiet Pack";
constexpr const char* kRandomIcon = "Image/Level/RandomDice";
constexpr const char* kSettingIcon = "Image/UI/Settings";

// Also the list's top inset and the base for the settings button's height, so the three move
// together.
constexpr float kHeaderHeight = 250.0f;
// The banner's strip at the bottom of the screen: the list ends above it.
constexpr float kBannerHeight = 165.0f;
// Taken from both sides of the 1080 reference width this leaves 992: two 480 cards and 32 between
// them.
constexpr float kSidePadding = 44.0f;
constexpr float kRowGap = 32.0f;
constexpr float kRandomSize = 184.0f;

// Children keep their own heights instead of being stretched to fill the column. The group is
// returned so that the caller can still set its padding.
VerticalLayoutGroup& column(RectTransform& rect, float spacing) {
  auto* group = rect.gameObject().AddComponent<VerticalLayoutGroup>();
  group->spacing = spacing;
  group->childForceExpandHeight = false;
  group->childAlignment = TextAnchor::UpperCenter;
  return *group;
}

void buildHeader(Engine::Transform& content) {
  RectTransform& header = PlaceNew(content, "Header", {0.5f, 1.0f}, {0.0f, 0.0f}, {1080.0f, kHeaderHeight}, {0.5f, 1.0f});
  RectTransform& title = PlaceNew(header.transform(), "Title", {0.0f, 0.5f}, {64.0f, 6.0f}, {760.0f, 130.0f}, {0.0f, 0.5f});
  auto* text = title.gameObject().AddComponent<Text>(kTitle);
  text->SetFontSize(Theme::FontTitle + 12.0f);
  // With wrapping off, a long translation shrinks from 84 down to 48 instead of breaking into a
  // second line.
  text->SetBestFit(true, 48.0f, Theme::FontTitle + 12.0f);
  text->SetColor(Theme::Text);
  text->SetAlignment(TextAnchor::MiddleLeft);
  text->SetWrap(false);
  text->SetShadow(true, {0.0f, -4.0f}, {1.0f, 1.0f, 1.0f, 0.8f});
  text->raycastTarget = false;

  Button& setting = Theme::IconButton(content, "BtnSetting", kSettingIcon, {150.0f, 150.0f});
  // IconButton centres what it makes, so the button is placed again here. Its height works out as
  // -125 - 2 = -127, just below the middle of the 250-unit header.
  Place(*RectOf(setting.transform()), {1.0f, 1.0f}, {-112.0f, -kHeaderHeight * 0.5f - 2.0f}, {150.0f, 150.0f});
  // The gear is drawn white, to be tinted.
  if (auto* gear = FindComponent<Image>(setting.transform(), "Icon")) gear->SetColor(Theme::AccentDark);
}

// Has to run before the list's ScrollRect is set up, which looks the bar up by the name
// "Scrollbar".
void buildScrollbar(RectTransform& levels) {
  RectTransform& bar = CreateElement("Scrollbar", &levels.transform());
  bar.SetAnchors({1.0f, 0.0f}, {1.0f, 1.0f});
  bar.SetPivot({1.0f, 0.5f});
  // The bar is anchored to the full height of the right edge, so -72 leaves 36 units free at each
  // end. With the -10 offset its 12 units lie between 10 and 22 from the edge.
  bar.SetSizeDelta({12.0f, -72.0f});
  bar.SetAnchoredPosition({-10.0f, 0.0f});
  Image& track = Theme::AddImage(bar, "Image/Common/SliderTrack", {0.55f, 0.35f, 0.29f, 0.1f});
  track.SetType(ImageType::Sliced);
  track.SetPixelsPerUnitMultiplier(4.0f);
  RectTransform& handle = CreateElement("Handle", &bar.transform());
  handle.Stretch();
  Image& knob = Theme::AddImage(handle, "Image/Common/SliderTrack", {Theme::Accent.r, Theme::Accent.g, Theme::Accent.b, 0.55f});
  knob.SetType(ImageType::Sliced);
  knob.SetPixelsPerUnitMultiplier(4.0f);

  // A round grip that slides out left of the bar while the list moves; out of sight to the right otherwise.
  RectTransform& icon = PlaceNew(handle.transform(), "Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, {88.0f, 88.0f}, {1.0f, 0.5f});
  Theme::AddImage(icon, Theme::ArtRound, Theme::Accent).raycastTarget = false;
  // One chevron picture serves both arrows: unturned 14 below the middle, and turned by half a
  // circle 18 above it.
  for (const float turn : {0.0f, 180.0f}) {
    RectTransform& arrow = PlaceNew(icon.transform(), "Arrow", {0.5f, 0.5f}, {0.0f, turn == 0.0f ? -14.0f : 18.0f},
                              {34.0f, 34.0f});
    arrow.transform().SetLocalEulerAngles({0.0f, 0.0f, turn});
    Theme::AddImage(arrow, "Image/UI/Chevron", Theme::White).raycastTarget = false;
  }
  // Set as a local position because slideHandle tweens the local x to this same value.
  icon.transform().SetLocalPosition({Window_Main::HandleHiddenX, 0.0f, 0.0f});

  auto* scrollbar = bar.gameObject().AddComponent<Scrollbar>();
  scrollbar->handleRect = &handle;
  scrollbar->targetGraphic = &knob;
  scrollbar->direction = ScrollbarDirection::BottomToTop;
}

void buildList(Engine::Transform& content) {
  RectTransform& levels = CreateElement("Levels", &content);
  // The insets run left, bottom, right, top. On the 1920 reference height they leave a list 1920 -
  // 165 - 250 = 1505 high.
  levels.Stretch({0.0f, kBannerHeight, 0.0f, kHeaderHeight});
  RectTransform& viewport = CreateElement("Viewport", &levels.transform());
  viewport.Stretch();
  viewport.gameObject().AddComponent<RectMask2D>();
  // Something to take the finger between the cards.
  Theme::AddImage(viewport, nullptr, {1.0f, 1.0f, 1.0f, 0.0f});

  RectTransform& list = CreateElement("Content", &viewport.transform());
  // Fixed to the viewport's top edge with its pivot there too, so the content grows downwards as
  // rows are added.
  list.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  list.SetPivot({0.5f, 1.0f});
  list.SetSizeDelta({0.0f, 0.0f});
  // The bottom padding comes to 184 + 120 = 304. The random button reaches 220 above the list's
  // lower edge and its halo 238, so the last row can stop clear of both.
  VerticalLayoutGroup& sections = column(list, kRowGap);
  // Room at the bottom so the last row can scroll clear of the random button.
  sections.padding = {kSidePadding, kSidePadding, 20.0f, kRandomSize + 120.0f};
  // The content starts with no height of its own; the fitter takes it from the column, which gives
  // the ScrollRect something to scroll.
  list.gameObject().AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;

  // The order of creation is the order on screen: normal rows, the quiet heading, quiet rows.
  // OnInit finds these elements by path, so a name changed here must change there too.
  column(CreateElement("Nomals", &list.transform()), kRowGap);

  RectTransform& heading = CreateElement("QuietTitle", &list.transform());
  auto* headingSize = heading.gameObject().AddComponent<LayoutElement>();
  // Everything inside the heading is placed by hand, so this tells the column how much height to
  // give it.
  headingSize->preferredHeight = 128.0f;
  RectTransform& leaf = PlaceNew(heading.transform(), "Icon", {0.0f, 0.5f}, {12.0f, -4.0f}, {76.0f, 76.0f}, {0.0f, 0.5f});
  Theme::AddImage(leaf, "Image/Common/IconLeaf").raycastTarget = false;
  Text& label = Theme::Label(heading.transform(), "Label", kQuietTitle, Theme::FontHeading, Theme::AccentDark);
  label.SetAlignment(TextAnchor::MiddleLeft);
  label.SetBestFit(true, 36.0f, Theme::FontHeading);
  // The leaf ends at 12 + 76 = 88, which leaves 20 units before the text.
  RectOf(label.transform())->Stretch({108.0f, 0.0f, 0.0f, 0.0f});

  column(CreateElement("Quiets", &list.transform()), kRowGap);

  buildScrollbar(levels);
  auto* scroll = levels.gameObject().AddComponent<ScrollRect>();
  scroll->content = &list;
  scroll->viewport = &viewport;
  scroll->horizontal = false;
  // The result of Find is used at once, so buildScrollbar must already have made the bar under
  // this name.
  scroll->verticalScrollbar = levels.transform().Find("Scrollbar")->gameObject().GetComponent<Scrollbar>();
}

// Later children are drawn over earlier ones: the backdrop comes first, then the list, the header,
// the halo and last the button that lies on the halo.
void BuildWindowMain(Engine::GameObject& root) {
  auto& rect = *root.AddComponent<RectTransform>();
  rect.Stretch();
  root.AddComponent<CanvasGroup>();
  Theme::Backdrop(root.transform());

  RectTransform& content = CreateLayer(root.transform(), "Content");
  buildList(content.transform());
  buildHeader(content.transform());

  // A soft accent halo sets the floating button apart from the white cards it floats over.
  const glm::vec2 randomAt{0.0f, kBannerHeight + 36.0f + kRandomSize * 0.5f};
  // The centre is 165 + 36 + 92 = 293 above the screen's lower edge, and the halo sits 4 higher.
  // At 212 across it shows 14 units at the sides of the button, 18 above and 10 below.
  RectTransform& halo = PlaceNew(content.transform(), "RandomHalo", {0.5f, 0.0f}, randomAt + glm::vec2(0.0f, 4.0f),
                           glm::vec2(kRandomSize + 28.0f));
  Theme::AddImage(halo, Theme::ArtRound, Theme::AccentSoft).raycastTarget = false;
  Button& random = Theme::IconButton(content.transform(), "BtnRandom", kRandomIcon, {kRandomSize, kRandomSize});
  Place(*RectOf(random.transform()), {0.5f, 0.0f}, randomAt, {kRandomSize, kRandomSize});
  // Shrinks the picture to about 114 units inside the 184-unit disc.
  if (RectTransform* icon = FindComponent<RectTransform>(random.transform(), "Icon"))
    icon->SetSizeDelta(glm::vec2(kRandomSize * 0.62f));
}

}  // namespace

// ---- [Window] ----

std::vector<std::shared_ptr<const Engine::Sprite>> Window_Main::FirstViewArt() {
  // Gathers the sprites of the window's own elements if the window exists, then those of the first
  // cards in list order. The result can hold the same sprite several times, as each card adds its
  // face and badge, and null where a card's art is missing.
  std::vector<std::shared_ptr<const Engine::Sprite>> art;
  Framework::WindowManager* manager = Framework::WindowManager::Inst();
  if (Framework::UIWindow* window = manager ? manager->GetWindow(WindowEnum::Main) : nullptr) {
    std::vector<const Engine::Transform*> open{&window->transform()};
    // Walks the tree breadth first while the vector grows, so it goes by index: an iterator or a
    // reference into the vector would not survive push_back.
    for (size_t next = 0; next < open.size(); ++next) {
      if (const auto* image = open[next]->gameObject().GetComponent<Image>(); image && image->sprite())
        art.push_back(image->sprite());
      for (int i = 0; i < open[next]->ChildCount(); ++i) open.push_back(open[next]->GetChild(i));
    }
  }
  const std::vector<GameClient::LevelInfo*> levels = ListedLevels();
  for (size_t i = 0; i < levels.size() && i < FirstViewCards; ++i)
    if (levels[i])
      for (auto& sprite : Component_LevelItem::Art(*levels[i])) art.push_back(std::move(sprite));
  return art;
}

// Normal toys come before quiet ones, the order in which OnOpen fills the window, so the first
// entries are the topmost cards. The pointers are for use at once, since a reload of the archive
// replaces the records.
std::vector<GameClient::LevelInfo*> Window_Main::ListedLevels() {
  GameClient::Client* client = GameClient::Client::Inst();
  if (!client || !client->Level) return {};
  std::vector<GameClient::LevelInfo*> levels = client->Level->GetLevelsByType(LevelType::Nomal);
  const std::vector<GameClient::LevelInfo*> quiet = client->Level->GetLevelsByType(LevelType::Quiet);
  levels.insert(levels.end(), quiet.begin(), quiet.end());
  return levels;
}

void Window_Main::OnInit() {
  // These paths repeat the names given in the template above. Each result is checked for null
  // where it is used.
  trmNomals = Find<Engine::Transform>("Content/Levels/Viewport/Content/Nomals");
  trmQuiets = Find<Engine::Transform>("Content/Levels/Viewport/Content/Quiets");
  barLevels = Find<Scrollbar>("Content/Levels/Scrollbar");
  trmHandle = Find<Engine::Transform>("Content/Levels/Scrollbar/Handle/Icon");
  txtTitle_ = Find<Text>("Content/Header/Title");
  objQuietTitle_ = Find<Engine::GameObject>("Content/Levels/Viewport/Content/QuietTitle");
  txtQuietTitle_ = Find<Text>("Content/Levels/Viewport/Content/QuietTitle/Label");
  imgBarTrack_ = Find<Image>("Content/Levels/Scrollbar");
  imgBarHandle_ = Find<Image>("Content/Levels/Scrollbar/Handle");
  // The click handlers are added here and not in OnOpen, so opening the window again does not
  // stack a second one.
  if (auto* random = Find<Button>("Content/BtnRandom")) random->onClick.Add([this] { BtnRandom(); });
  if (auto* setting = Find<Button>("Content/BtnSetting")) setting->onClick.Add([this] { BtnSetting(); });
}

void Window_Main::OnOpen(const Framework::WindowMessage&) {
  // The language may have changed since the last open.
  if (Text* title = txtTitle_.get()) title->SetText(Kit_Local(kTitle));
  if (Text* quiet = txtQuietTitle_.get()) quiet->SetText(Kit_Local(kQuietTitle));

  // Each type has its own cells and its own parent, and a cell is reused only within its type.
  ShowLevels(LevelType::Nomal, comNormalCells, trmNomals.get());
  ShowLevels(LevelType::Quiet, comQuietCells, trmQuiets.get());
  // Asks for open cells instead of looking at the vector's size, because rows no longer needed
  // stay in it, closed.
  const bool anyQuiet = std::any_of(comQuietCells.begin(), comQuietCells.end(), [](const auto& cell) {
    return cell && cell->IsOpen();
  });
  if (Engine::GameObject* heading = objQuietTitle_.get()) heading->SetActive(anyQuiet);

  // Removing the old hook first keeps a single one even if the window is opened twice without a
  // close between.
  unhookBar();
  if (Scrollbar* bar = barLevels.get()) barHook_ = bar->onValueChanged.Add([this](float value) { OnBarChange(value); });

  if (GameClient::Client* client = GameClient::Client::Inst(); client && client->Ad) {
    client->Ad->HideFloat();
    client->Ad->ShowBanner("Main");
  }
}

void Window_Main::OnClose() { unhookBar(); }

void Window_Main::LateUpdate() {
  // A list that fits on the screen has nothing to scroll: no bar.
  const Scrollbar* bar = barLevels.get();
  // The size is the visible share of the list: about 0.5 when the content is twice as tall as the
  // viewport. Stopping at 0.99 keeps a rounding difference from showing a bar with nothing to
  // scroll.
  const bool shown = bar && bar->Size() < 0.99f;
  // The images are touched only when the answer changes, not on every frame.
  if (shown == barShown_) return;
  barShown_ = shown;
  for (Image* image : {imgBarTrack_.get(), imgBarHandle_.get()})
    if (image) image->SetEnabled(shown);
}

void Window_Main::unhookBar() {
  // A hook of 0 means none is set, so a second call does nothing.
  if (Scrollbar* bar = barLevels.get(); bar && barHook_) bar->onValueChanged.Remove(barHook_);
  barHook_ = 0;
}

// Shows the toys of one type in rows of two. Row i always belongs to coms[i]: existing cells are
// opened again with new toys, missing ones are created, and surplus ones are closed but kept for a
// longer list.
void Window_Main::ShowLevels(LevelType type, std::vector<Engine::Ref<Component_LevelCell>>& coms,
                             Engine::Transform* parent) {
  GameClient::Client* client = GameClient::Client::Inst();
  if (!client || !client->Level) return;
  const std::vector<GameClient::LevelInfo*> levels = client->Level->GetLevelsByType(type);
  // Rounds up: five toys give (5 + 1) / 2 = 3 rows, holding toys 0 and 1, 2 and 3, and 4 alone. No
  // toys give no rows, and every existing cell is closed.
  const size_t rows = (levels.size() + 1) / 2;
  Framework::WindowManager* manager = Framework::WindowManager::Inst();
  for (size_t i = 0; i < rows; ++i) {
    Msg_Component_LevelCell message;
    message.levels.push_back(levels[2 * i]);
    if (2 * i + 1 < levels.size()) message.levels.push_back(levels[2 * i + 1]);
    if (i < coms.size()) {
      if (Component_LevelCell* cell = coms[i].get()) cell->Open(message);
      continue;
    }
    // Getting here means there are fewer cells than rows, so leaving early skips no surplus row
    // that would need closing.
    if (!manager) return;
    auto* cell = manager->CreateComponent<Component_LevelCell>(Component_LevelCell::TemplatePath);
    if (cell->IsLoaded()) {
      cell->SetParent(parent);
      cell->Open(message);
    }
    // Recorded even if it did not load, so that index and row stay matched.
    coms.emplace_back(cell);
  }
  // Rows a shorter list no longer needs stay out of sight.
  for (size_t i = rows; i < coms.size(); ++i)
    if (Component_LevelCell* cell = coms[i].get()) cell->Close();
}

// The new value does not matter, only that the list moved. The first move slides the grip in, and
// every move puts off its hiding.
void Window_Main::OnBarChange(float) {
  // The first change is the list settling into place when the window is built, not the player scrolling.
  if (isInitHandle) {
    isInitHandle = false;
    return;
  }
  // Without the flag each change during a scroll would start the slide afresh.
  if (!isHandleShowing) {
    isHandleShowing = true;
    slideHandle(HandleShownX);
  }
  // Dropping the pending call and starting another counts the delay from the last movement, so the
  // grip stays out through a long scroll. The callback holds a weak reference and does nothing
  // once the window is gone.
  twnHideHandle.Kill();
  twnHideHandle = Engine::DelayedCall(HandleHideDelay, [self = Engine::Ref<Window_Main>(this)] {
                    if (Window_Main* window = self.get()) {
                      window->isHandleShowing = false;
                      window->slideHandle(HandleHiddenX);
                    }
                  }, true).SetTarget(this);
}

// Starts no hide timer, so a grip shown this way stays out until a later call or a timer from
// scrolling hides it.
void Window_Main::ShowHandle(bool isShow) {
  if (isShow && isHandleShowing) return;
  isHandleShowing = isShow;
  slideHandle(isShow ? HandleShownX : HandleHiddenX);
}

// Moves the icon only; the callers keep isHandleShowing in step with it.
void Window_Main::slideHandle(float x) {
  Engine::Transform* icon = trmHandle.get();
  if (!icon) return;
  // A slide in while the last one is still going out takes over from where the icon is.
  Engine::DOKill(*icon);
  Engine::DOLocalMoveX(*icon, x, HandleSlideSeconds).SetEase(Engine::Ease::OutQuad).SetUpdate(true);
}

void Window_Main::BtnRandom() {
  GameClient::Client* client = GameClient::Client::Inst();
  if (!client || !client->Level || !client->Game) return;
  const std::vector<GameClient::LevelInfo*> levels = client->Level->GetAllLevels();
  // Must come before the draw, as an empty list has no valid index.
  if (levels.empty()) return;
  // Relies on Range leaving out its upper bound: with 12 toys the index has to be 0 to 11.
  client->Game->StartGame(*levels[size_t(Engine::Random::Range(0, int(levels.size())))]);
}

void Window_Main::BtnSetting() {
  if (Framework::WindowManager* manager = Framework::WindowManager::Inst())
    manager->ShowWindow(WindowEnum::Setting, {}, Framework::UILayer::Bottom);
}

// ---- [Registration] ----

static const bool templateRegistered = Engine::Templates::Register(Window_Main::TemplatePath, &BuildWindowMain);
// Statics in one source file are initialised from top to bottom, so the template is already
// registered when the window is tied to the same path.
static const bool registered = Framework::Launcher::RegisterWindow<Window_Main>(WindowEnum::Main, Window_Main::TemplatePath);

}  // namespace Kestrune::GameUI
