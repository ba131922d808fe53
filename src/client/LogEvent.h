// The fixed catalogue of analytics events. Each entry reports itself with a flat list of alternating names
// and values: LogEvent::Game_Start.Report("game_id", id, "game_time", now). User properties go out as the
// entry UserProperty with one pair each.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "client/IModBase.h"
#include "plugin/json/JToken.h"

namespace Kestrune::GameClient {

// One element of a parameter list: its text (used when it stands as a name) and its JSON value.
struct LogParam {
  std::string text;
  JTokenPtr value;

  template <typename T>
  LogParam(const T& item) : value(Plugin::Json::JToken::From(item)) {  // implicit: Param(args...) lists them
    if constexpr (std::is_convertible_v<const T&, std::string_view>) text = std::string(std::string_view(item));
    else text = value->ToString();
  }
};

class LogEvent {
 public:
  explicit LogEvent(std::string id) : eventID(std::move(id)) {}

  const std::string eventID;

  // Builds the parameters with Param and sends them with ModAnalytics::ReportEvent.
  template <typename... Args>
  void Report(const Args&... args) const {
    ReportObject(Param(args...));
  }
  void ReportObject(const JObjectPtr& parameters) const;

  // Pairs in order, a later name replacing an earlier value; an odd list logs "参数必须成对！" and gives
  // the empty object.
  template <typename... Args>
  static JObjectPtr Param(const Args&... args) {
    return ParamList({LogParam(args)...});
  }
  static JObjectPtr ParamList(const std::vector<LogParam>& list);

  static const LogEvent UserProperty;
  static const LogEvent Game_Open;
  static const LogEvent Game_Start;
  static const LogEvent Game_Finish;
  static const LogEvent Ad_View;
  static const LogEvent Ad_Show;
  static const LogEvent Ad_Finish;
  static const LogEvent Ad_Click;
  static const LogEvent IAP_Any_Click;
  static const LogEvent IAP_Any_Success;
  static const LogEvent IAP_Any_Failed;
  static const LogEvent IAP_Page_Close;
  static const LogEvent Coin_Add;
  static const LogEvent Coin_Use;
  static const LogEvent Tool_Add;
  static const LogEvent Tool_Use;
  static const LogEvent Rate_Game_Good;
  static const LogEvent Rate_Game_Later;
};

inline const LogEvent LogEvent::UserProperty{"UserProperty"};
inline const LogEvent LogEvent::Game_Open{"Game_Open"};
inline const LogEvent LogEvent::Game_Start{"Game_Start"};
inline const LogEvent LogEvent::Game_Finish{"Game_Finish"};
inline const LogEvent LogEvent::Ad_View{"Ad_View"};
inline const LogEvent LogEvent::Ad_Show{"Ad_Show"};
inline const LogEvent LogEvent::Ad_Finish{"Ad_Finish"};
inline const LogEvent LogEvent::Ad_Click{"Ad_Click"};
inline const LogEvent LogEvent::IAP_Any_Click{"IAP_Any_Click"};
inline const LogEvent LogEvent::IAP_Any_Success{"IAP_Any_Success"};
inline const LogEvent LogEvent::IAP_Any_Failed{"IAP_Any_Failed"};
inline const LogEvent LogEvent::IAP_Page_Close{"IAP_Page_Close"};
inline const LogEvent LogEvent::Coin_Add{"Coin_Add"};
inline const LogEvent LogEvent::Coin_Use{"Coin_Use"};
inline const LogEvent LogEvent::Tool_Add{"Tool_Add"};
inline const LogEvent LogEvent::Tool_Use{"Tool_Use"};
inline const LogEvent LogEvent::Rate_Game_Good{"Rate_Game_Good"};
inline const LogEvent LogEvent::Rate_Game_Later{"Rate_Game_Later"};

}  // namespace Kestrune::GameClient
