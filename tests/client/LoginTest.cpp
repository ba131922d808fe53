// Signing in and out through the stand-in: what is stored, what survives a restart, what a failure leaves.
#include <string>
#include <vector>

#include "ServicesTestKit.h"
#include "client/ModAd.h"
#include "client/ModLogin.h"

namespace Kestrune::GameClient::Testing {
namespace {

using LoginTest = ServicesTest;

// Runs sign-in and sign-out against canned SDK answers and checks where a result shows: the
// caller's callback, the tips and the account fields. Answers are awaited with Frames(3), so what
// is read before that call must have been done by the request itself. A second StartClient stands
// for the restart, and its account is compared with what the first client left.
TEST_F(LoginTest, ASignInStoresTheAccountWithoutSpacesInIdAndAddressAndKeepsItAcrossARestart) {
  Client& c = StartClient();
  sdk->answers["signIn"] = R"({"Status":true,"UserID":" g 12 34 ","Email":" a b@c.d ","Name":" Test Player "})";
  ui->clear();
  std::vector<bool> heard;
  c.Login->SignIn(LoginType::Apple, [&heard](bool ok) { heard.push_back(ok); });
  EXPECT_TRUE(c.Ad->IsBlockInterAd) << "the sign-in screen takes the player out of the game";
  EXPECT_EQ(sdk->Sent("signIn").at(0).Str(0), "Apple");
  Frames(3);
  EXPECT_EQ(heard, std::vector<bool>{true});
  EXPECT_EQ(*ui, (std::vector<std::string>{"wait: Loading...", "wait hidden after 0", "tip: Sign In Success"}));
  // Inner spaces go as well as outer ones: " g 12 34 " becomes "g1234", while the name keeps its
  // own.
  EXPECT_EQ(c.Login->UserID, "g1234");
  EXPECT_EQ(c.Login->Email(), "ab@c.d");
  EXPECT_EQ(c.Login->NickName(), " Test Player ");
  c.OnApplicationQuit();  // the signed-in player's archive goes to a folder of their own

  Client& again = StartClient();
  EXPECT_TRUE(again.Login->IsSignIn());
  EXPECT_EQ(again.Login->UserID, "g1234");
  EXPECT_EQ(again.Login->GetLoginType(), LoginType::Apple);
  EXPECT_EQ(again.Login->Email(), "ab@c.d");
  EXPECT_EQ(again.Login->NickName(), " Test Player ");
}

TEST_F(LoginTest, AFailedSignInChangesNothing) {
  Client& c = StartClient();
  desktop->SetMode(Sdk::SdkMode::Deny);
  std::vector<bool> heard;
  c.Login->SignIn(LoginType::Google, [&heard](bool ok) { heard.push_back(ok); });
  Frames(3);
  EXPECT_EQ(heard, std::vector<bool>{false});
  EXPECT_EQ(Ui("tip:"), std::vector<std::string>{"tip: Sign In Failed"});
  EXPECT_FALSE(c.Login->IsSignIn());
  EXPECT_EQ(c.Login->GetLoginType(), LoginType::None);
}

TEST_F(LoginTest, ASignOutClearsTheAccountAfterItsPreDoneAndForGood) {
  Client& c = StartClient();
  c.Login->SignIn(LoginType::Google);
  Frames(3);
  ASSERT_TRUE(c.Login->IsSignIn());
  std::string idAtPreDone;
  std::vector<bool> heard;
  // The second callback copies the id at the moment it runs, so an account cleared too early would
  // leave idAtPreDone empty.
  c.Login->SignOut([&heard](bool ok) { heard.push_back(ok); }, [&] { idAtPreDone = c.Login->UserID; });
  Frames(3);
  EXPECT_EQ(heard, std::vector<bool>{true});
  EXPECT_EQ(idAtPreDone, "desktop-Google-1");
  EXPECT_EQ(Ui("tip:"), (std::vector<std::string>{"tip: Sign In Success", "tip: Sign Out Success"}));
  EXPECT_FALSE(c.Login->IsSignIn());

  // No OnApplicationQuit comes before this start, so the test does not lean on a quit save to keep
  // the account cleared.
  Client& again = StartClient();
  EXPECT_FALSE(again.Login->IsSignIn());
  EXPECT_EQ(again.Login->GetLoginType(), LoginType::None);
  EXPECT_EQ(again.Login->Email(), "");
}

}  // namespace
}  // namespace Kestrune::GameClient::Testing
