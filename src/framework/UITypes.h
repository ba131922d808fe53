// What windows, components and screens share: the three layers windows sit on, the identifier the game
// passes (an int or any of its enums), and the opening message, which is a std::any holding whatever the
// window expects (a Msg_… struct, or a JObjectPtr); an empty any is "no message".
#pragma once

#include <any>
#include <type_traits>

namespace Kestrune::Framework {

enum class UILayer { Bottom, Center, Top };

// Window and screen identifiers: the game's enums convert without a cast at every call.
struct UIId {
  int value;
  constexpr UIId(int id) : value(id) {}
  template <typename E>
    requires std::is_enum_v<E>
  constexpr UIId(E id) : value(static_cast<int>(id)) {}
};

using WindowMessage = std::any;

// The message as T, or nullptr when it is empty or holds something else.
template <typename T>
const T* MessageAs(const WindowMessage& message) {
  return std::any_cast<T>(&message);
}

}  // namespace Kestrune::Framework
