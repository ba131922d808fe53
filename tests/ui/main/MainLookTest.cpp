// Screenshots of the main window in English, Simplified and Traditional Chinese: the top of the list and
// the quiet section. What must be on them is checked (the title, white cards with pictures, the video
// badge, every text inside its own box with all its glyphs, no two texts on top of each other); the PNGs
// are written next to the test program for a person to look at.
#include <array>
#include <string>
#include <vector>

#include "MainTestKit.h"
#include "client/ModLocalization.h"
#include "engine/render/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/common/Theme.h"

namespace Kestrune::GameUI::Testing {
namespace {

struct Row {
  const char* en;
  const char* zh;
  const char* zht;
};

// The window's texts in the two Chinese scripts, for a table that does not carry them yet.
constexpr std::array<Row, 56> kTexts{{
    {"Relax Toys", "解压玩具", "解壓玩具"},
    {"Merge Fruit", "合成水果", "合成水果"},
    {"Wooden Fish", "敲木鱼", "敲木魚"},
    {"Incense", "上香祈福", "上香祈福"},
    {"Toilet", "刷马桶", "刷馬桶"},
    {"Power Tools", "电动工具", "電動工具"},
    {"Circuit Breaker", "电闸开关", "電閘開關"},
    {"Tissue Box", "抽纸巾", "抽紙巾"},
    {"Hammer & Nails", "锤钉子", "錘釘子"},
    {"Knife Throw", "飞刀", "飛刀"},
    {"Shooting Gallery", "打靶", "打靶"},
    {"Nose Hair", "拔鼻毛", "拔鼻毛"},
    {"Dice", "掷骰子", "擲骰子"},
    {"Tic-Tac-Toe", "井字棋", "井字棋"},
    {"Fifteen Puzzle", "数字华容道", "數字華容道"},
    {"X-Ray Scanner", "透视扫描", "透視掃描"},
    {"Razors", "剃须刀", "刮鬍刀"},
    {"Lighters", "打火机", "打火機"},
    {"Egg Chicken", "下蛋鸡", "下蛋雞"},
    {"Bubble Wrap", "捏泡泡纸", "捏泡泡紙"},
    {"Fidget Spinner", "指尖陀螺", "指尖陀螺"},
    {"Mandala", "曼陀罗涂色", "曼陀羅塗色"},
    {"Breathing", "呼吸泡泡", "呼吸泡泡"},
    {"Cup Toss", "投杯子", "投杯子"},
    {"Drink Cans", "饮料罐", "飲料罐"},
    {"Xylophone", "木琴", "木琴"},
    {"Piano", "钢琴", "鋼琴"},
    {"Synth Pad", "合成器", "合成器"},
    {"Sound Maker", "声音制造机", "聲音製造機"},
    {"Singing Bowl", "颂钵", "頌缽"},
    {"Chalkboard", "黑板", "黑板"},
    {"Magnets", "磁铁", "磁鐵"},
    {"Stretchy Ball", "弹力球", "彈力球"},
    {"Carrot Cutting", "切胡萝卜", "切胡蘿蔔"},
    {"Rising Bubbles", "上升泡泡", "上升泡泡"},
    {"Click Pen", "按动笔", "按動筆"},
    {"Light Switch", "电灯开关", "電燈開關"},
    {"Heart Letters", "找爱心", "找愛心"},
    {"Zen Stones", "禅石", "禪石"},
    {"Water Lilies", "睡莲", "睡蓮"},
    {"Pea Pod", "剥豌豆", "剝豌豆"},
    {"Daisy", "雏菊", "雛菊"},
    {"Bubble Maker", "吹泡泡", "吹泡泡"},
    {"Kaleidoscope", "万花筒", "萬花筒"},
    {"Tilt Balls", "重力小球", "重力小球"},
    {"Tilt Maze", "重力迷宫", "重力迷宮"},
    {"Bamboo Sticks", "竹签", "竹籤"},
    {"Wooden Blocks", "积木", "積木"},
    {"Tangram", "七巧板", "七巧板"},
    {"Newton's Cradle", "牛顿摆", "牛頓擺"},
    {"Pendulum Clock", "摆钟", "擺鐘"},
    {"Balance", "天平", "天平"},
    {"Flip Book", "翻页书", "翻頁書"},
    {"Conveyor", "传送带", "傳送帶"},
    {"Stress Ball", "解压球", "紓壓球"},
    {"Coming Soon", "尽情期待", "盡情期待"},
}};

constexpr Engine::Color kBadge{1.0f, 0.604f, 0.659f, 1.0f};  // the video badge's coral, #FF9AA8

struct Language {
  const char* code;
  const char* file;
  const char* title;
  const char* quiet;
};

class MainLookTest : public MainWindowTest {
 protected:
  void addMissingTexts() {
    auto& table = client().Localization->LocalizationDatas;
    int32_t id = 9000;
    for (const Row& row : kTexts)
      if (!table.count(row.en)) table[row.en] = {id++, row.en, row.zh, row.zht};
  }

  // Texts shown inside the list's viewport or outside the list altogether.
  std::vector<Engine::UI::Text*> shownTexts() const {
    std::vector<Engine::UI::Text*> shown;
    const auto* viewport = Engine::UI::RectOf(*window()->Find<Engine::Transform>("Content/Levels/Viewport"));
    const auto view = viewport->GetWorldCorners();
    for (Engine::UI::Text* text : window()->gameObject().GetComponentsInChildren<Engine::UI::Text>()) {
      if (text->GetText().empty()) continue;
      const auto corners = text->rectTransform().GetWorldCorners();
      const bool inList = text->transform().IsChildOf(viewport->transform());
      const bool inView = corners[0].y >= view[0].y && corners[1].y <= view[1].y;
      if (!inList || inView) shown.push_back(text);
    }
    return shown;
  }

  void expectTextsFitApart() {
    const std::vector<Engine::UI::Text*> texts = shownTexts();
    EXPECT_GE(texts.size(), 5u);
    for (size_t i = 0; i < texts.size(); ++i) {
      EXPECT_TRUE(FitsItsBox(*texts[i]));
      const auto a = texts[i]->rectTransform().GetWorldCorners();
      for (size_t j = i + 1; j < texts.size(); ++j) {
        const auto b = texts[j]->rectTransform().GetWorldCorners();
        const bool apart = a[2].x <= b[0].x || b[2].x <= a[0].x || a[2].y <= b[0].y || b[2].y <= a[0].y;
        EXPECT_TRUE(apart) << "\"" << texts[i]->GetText() << "\" lies on \"" << texts[j]->GetText() << "\"";
      }
    }
  }

  // A point well inside a card's white face, left of its picture.
  glm::vec2 cardFace(const Component_LevelItem& card) const { return CanvasPoint(card.transform()) - glm::vec2(200, 0); }
};

TEST_F(MainLookTest, TheListLooksFinishedInEnglishSimplifiedAndTraditionalChinese) {
  Start();
  addMissingTexts();
  const Language languages[] = {{"en", "main_en", "Relax Toys", "Quiet Pack"},
                                {"zh-Hans", "main_zh", "解压玩具", "静心合集"},
                                {"zh-Hant", "main_zht", "解壓玩具", "靜心合輯"}};
  for (const Language& lang : languages) {
    SCOPED_TRACE(lang.code);
    GameClient::ModLocalization::SetLanguageCode(lang.code);
    Window_Main& main = OpenMain();
    auto* scroll = main.Find<Engine::UI::ScrollRect>("Content/Levels");
    scroll->SetVerticalNormalizedPosition(1.0f);
    scroll->StopMovement();
    Frames(3);

    // The top: the header and the first everyday toys.
    Engine::Image top = Shot();
    EXPECT_TRUE(Engine::SavePng(top, std::string(lang.file) + "_top.png"));
    EXPECT_EQ(main.Find<Engine::UI::Text>("Content/Header/Title")->GetText(), lang.title);
    Component_LevelItem* first = Card(1001);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(ColorNear(ColorAt(top, cardFace(*first)), Theme::Card)) << "a white card";
    EXPECT_FALSE(ColorNear(ColorAt(top, CanvasPoint(*first->Find<Engine::Transform>("Icon"))), Theme::Card, 0.03f))
        << "with the toy's picture in it";
    EXPECT_EQ(first->Find<Engine::UI::Text>("Name")->GetText(),
              std::string(lang.code) == "en" ? "Merge Fruit" : "合成水果");
    expectTextsFitApart();

    // The quiet section: its heading and locked toys with their video badge.
    auto* heading = main.Find<Engine::UI::RectTransform>("Content/Levels/Viewport/Content/QuietTitle");
    auto* list = main.Find<Engine::UI::RectTransform>("Content/Levels/Viewport/Content");
    list->SetAnchoredPosition({list->AnchoredPosition().x, -heading->AnchoredPosition().y - 80.0f});
    scroll->StopMovement();
    Frames(3);
    Engine::Image quiet = Shot();
    EXPECT_TRUE(Engine::SavePng(quiet, std::string(lang.file) + "_quiet.png"));
    EXPECT_EQ(main.Find<Engine::UI::Text>("Content/Levels/Viewport/Content/QuietTitle/Label")->GetText(), lang.quiet);
    Component_LevelItem* locked = Card(1004);
    ASSERT_NE(locked, nullptr);
    ASSERT_FALSE(client().Level->GetLevel(1004)->IsUnLock());
    const glm::vec2 badge = CanvasPoint(*locked->Find<Engine::Transform>("AdIcon"));
    EXPECT_TRUE(ColorNear(ColorAt(quiet, badge - glm::vec2(32, 0)), kBadge, 0.08f)) << "the video badge";
    EXPECT_TRUE(ColorNear(ColorAt(quiet, badge + glm::vec2(4, 0)), Theme::White, 0.08f)) << "its play triangle";
    expectTextsFitApart();
  }
}

}  // namespace
}  // namespace Kestrune::GameUI::Testing
