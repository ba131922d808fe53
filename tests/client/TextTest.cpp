/*
 * Checks the word filter that masks banned words and the choice of language for shown texts. The
 * filter tests mostly set their own word list and compare both the returned flag and the text
 * written out. The language tests go from locale names through the environment variables and the
 * language option to the lookup in the table, and last to a label that is translated when enabled.
 * The language option and the label finder are set through static calls, so they outlast a single
 * client.
 */
#include <cstdlib>
#include <string>

#include "ClientTestKit.h"
#include "client/ModConfig.h"
#include "client/ModWordFilter.h"
#include "client/UITextToLocal.h"
#include "plugin/util/Utility.h"

namespace Kestrune::GameClient::Testing {
namespace {

TEST(WordFilterTest, BannedWordsAreMaskedWhereverTheyOccur) {
  ModWordFilter filter;
  // Asterisks are taken out of each word, so "b*ad" bans "bad". Blank lines and the lone "*" leave
  // an empty word, which must match nothing; the last word needs no line break.
  filter.SetWordList("abc\r\n\r\n*\r\nb*ad\r\n傻瓜\r\nend");
  struct Case {
    const char* content;
    // How many other characters may stand between two characters of a word. With 1, "a-b-c"
    // matches, but the two dashes in "a--b-c" need 2.
    int deep;
    const char* expected;
    bool masked;
  };
  // Case is ignored and the whole stretch is masked, gaps included, so "a-b-c" becomes five
  // asterisks. Characters are counted, not bytes: 傻瓜 gives two.
  const Case cases[] = {
      {"xAbCx", 1, "x***x", true},
      {"a-b-c", 1, "*****", true},
      {"a--b-c", 1, "a--b-c", false},
      {"a--b-c", 2, "******", true},
      {"abc and abc", 1, "*** and ***", true},
      {"a abc", 1, "a ***", true},     // a first attempt that fails does not hide the word after it
      {"aXbc abc", 0, "aXbc ***", true},
      {"bad", 1, "***", true},         // "*" is removed from a word before matching
      {"你是傻瓜吗", 1, "你是**吗", true},
      {"傻-瓜", 1, "***", true},
      {"the end", 1, "the ***", true},
      {"nothing here", 1, "nothing here", false},
      {"", 1, "", false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.content);
    std::string result;
    EXPECT_EQ(filter.Filter(test.content, result, test.deep), test.masked);
    EXPECT_EQ(result, test.expected);
  }
}

TEST(WordFilterTest, CheckingTrimmingAndOtherReplacements) {
  ModWordFilter filter;
  std::string result;
  // Trimming works without a word list, and the result is written even when nothing is found.
  EXPECT_FALSE(filter.Filter("  abc  ", result, 1, false, true));  // no word list: nothing to find
  EXPECT_EQ(result, "abc");

  filter.SetWordList("abc");
  EXPECT_TRUE(filter.Filter("xabcx abc", result, 1, true));
  EXPECT_EQ(result, "xabcx abc");  // only checked
  EXPECT_TRUE(filter.Filter("  abc  ", result, 1, false, true));
  EXPECT_EQ(result, "***");
  // The replacement is put in once per masked character, so three characters give "#?" three
  // times.
  EXPECT_TRUE(filter.Filter("abc", result, 1, false, false, "#?"));
  EXPECT_EQ(result, "#?#?#?");

  filter.SetWordList("a");  // a replacement holding the word cannot loop forever
  EXPECT_TRUE(filter.Filter("aa", result, 1, false, false, "ab"));
  EXPECT_EQ(result, "abab");

  std::string same = "abc!";  // the content may be the result string itself
  filter.SetWordList("abc");
  EXPECT_TRUE(filter.Filter(same, same));
  EXPECT_EQ(same, "***!");
}

TEST_F(ClientTest, TheShippedWordListIsLoadedAndMasksPrayerTexts) {
  Client& c = StartClient();
  ASSERT_TRUE(c.WordFilter->HasWordList());
  std::string result;
  EXPECT_TRUE(c.WordFilter->Filter("peace and shit", result));
  EXPECT_EQ(result, "peace and ****");
  EXPECT_FALSE(c.WordFilter->Filter("平安喜乐", result));
  EXPECT_EQ(result, "平安喜乐");
}

TEST(LocalizationTest, TheLocaleNamesTheLanguage) {
  // Dash and underscore both separate the parts. A script or region picks the variety, a bare zh
  // stays undecided, and zhx shows that the whole language part has to match. The other names fall
  // back to English.
  const std::pair<const char*, SystemLanguage> cases[] = {
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified}, {"zh_SG", SystemLanguage::ChineseSimplified},
      {"zh-Hans", SystemLanguage::ChineseSimplified},     {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
      {"zh_HK", SystemLanguage::ChineseTraditional},      {"zh_MO.Big5", SystemLanguage::ChineseTraditional},
      {"zh-Hant", SystemLanguage::ChineseTraditional},    {"zh_Hant_HK", SystemLanguage::ChineseTraditional},
      {"zh", SystemLanguage::Chinese},                    {"en_US.UTF-8", SystemLanguage::English},
      {"C", SystemLanguage::English},                     {"POSIX", SystemLanguage::English},
      {"zhx_CN", SystemLanguage::English},                {"", SystemLanguage::English},
  };
  for (const auto& [locale, language] : cases) EXPECT_EQ(ModLocalization::LanguageFromLocale(locale), language) << locale;
}

TEST(LocalizationTest, TheLangOptionWinsOverTheLocaleVariablesInTheirOrder) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* option;
    SystemLanguage expected;
  };
  // An empty variable counts as unset, so the next one is asked; the option, when given, is taken
  // before all three.
  const Case cases[] = {
      {"", "", "zh_TW.UTF-8", "", SystemLanguage::ChineseTraditional},
      {"", "zh_CN.UTF-8", "zh_TW.UTF-8", "", SystemLanguage::ChineseSimplified},
      {"en_GB.UTF-8", "zh_CN.UTF-8", "zh_TW.UTF-8", "", SystemLanguage::English},
      {"", "", "", "", SystemLanguage::English},
      {"en_GB.UTF-8", "", "", "zh-Hant", SystemLanguage::ChineseTraditional},
      {"zh_CN.UTF-8", "", "", "en", SystemLanguage::English},
  };
  const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  // The values are copied since setenv may invalidate what getenv returned; an empty optional
  // marks a variable that was not set and has to be unset again.
  std::optional<std::string> saved[3];
  for (int i = 0; i < 3; ++i)
    if (const char* value = std::getenv(names[i])) saved[i] = value;
  for (const Case& test : cases) {
    const char* values[] = {test.lcAll, test.lcMessages, test.lang};
    for (int i = 0; i < 3; ++i) ::setenv(names[i], values[i], 1);
    ModLocalization::SetLanguageCode(test.option);
    EXPECT_EQ(ModLocalization::DeviceLanguage(), test.expected)
        << test.lcAll << " / " << test.lcMessages << " / " << test.lang << " / " << test.option;
  }
  ModLocalization::SetLanguageCode("");
  for (int i = 0; i < 3; ++i) {
    if (saved[i])
      ::setenv(names[i], saved[i]->c_str(), 1);
    else
      ::unsetenv(names[i]);
  }
}

TEST_F(ClientTest, TextsAreShownInTheFixedOrTheDevicesLanguage) {
  Client& c = NewClient();
  c.PreLoad();
  c.Localization->LocalizationDatas["Bowl"] = {1, "Bowl", "碗", "碗(繁)"};
  c.Localization->LocalizationDatas["Half"] = {2, "Half", "", "半"};
  struct Case {
    const char* text;
    int fixed;
    const char* device;
    const char* expected;
  };
  // In these cases 43 follows the device, 40 and 6 give the simplified text, 41 the traditional
  // one and 10 the key. An empty cell or a missing row falls back to the key, and "bowl" does not
  // find "Bowl".
  const Case cases[] = {
      {"Bowl", 43, "en", "Bowl"},       {"Bowl", 43, "zh-Hans", "碗"},   {"Bowl", 43, "zh", "碗"},
      {"Bowl", 43, "zh-Hant", "碗(繁)"}, {"Bowl", 41, "en", "碗(繁)"},   {"Bowl", 40, "zh-Hant", "碗"},
      {"Bowl", 6, "en", "碗"},           {"Bowl", 10, "zh-Hans", "Bowl"}, {"Half", 40, "en", "Half"},
      {"Half", 41, "en", "半"},          {"bowl", 40, "en", "bowl"},      {"No row", 41, "en", "No row"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.text) + " " + std::to_string(test.fixed) + " " + test.device);
    c.Config->FixedLanguage = test.fixed;
    ModLocalization::SetLanguageCode(test.device);
    EXPECT_EQ(c.Localization->ToLocal(test.text), test.expected);
    EXPECT_EQ(Plugin::Util::Utility::Kit_Local(test.text), test.expected);
  }

  // The shipped table is loaded in the pre-load.
  c.Config->FixedLanguage = 40;
  EXPECT_EQ(Plugin::Util::Utility::Kit_Local("Loading"), "加载中");
  DestroyClient();
  EXPECT_EQ(Plugin::Util::Utility::Kit_Local("Loading"), "Loading");
}

TEST_F(ClientTest, StaticLabelsShowTheirTextInThePlayersLanguageWheneverEnabled) {
  Client& c = NewClient();
  c.PreLoad();
  c.Config->FixedLanguage = 41;
  struct Label {
    std::string text;
  };
  auto label = std::make_shared<Label>(Label{"Settings"});
  // The finder has to be set before the component is added, because the component then takes the
  // label's text as its key.
  UITextToLocal::SetLabelFinder([label](Engine::GameObject&) {
    return TextLabel{[label] { return label->text; }, [label](const std::string& text) { label->text = text; }};
  });
  Engine::GameObject* object = Engine::GameObject::Create("Title");
  auto* local = object->AddComponent<UITextToLocal>();
  EXPECT_EQ(local->Key(), "Settings");
  EXPECT_EQ(label->text, "設定");

  object->SetActive(false);
  c.Config->FixedLanguage = 40;
  // Enabling the object translates the label again. The lookup uses the kept key "Settings", not
  // the shown 設定, so a second change of language still finds its row.
  object->SetActive(true);
  EXPECT_EQ(label->text, "设置");
  UITextToLocal::SetLabelFinder({});
}

}  // namespace
}  // namespace Kestrune::GameClient::Testing
