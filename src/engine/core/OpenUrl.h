// Opens an address in the system's browser or mail program (xdg-open), as a phone opens a link. Only web
// and mail addresses are let through: whatever else reaches here (a file path, a script URL, an option
// for the opener) is logged and refused.
#pragma once

#include <string>
#include <string_view>

namespace Kestrune::Engine {

// An http:// or https:// address with a plain host name, or a mailto: address of one plain mailbox whose
// fields are only subject, body, cc or bcc; never spaces, control characters or backslashes. The one check
// every opener of the game uses.
bool IsOpenableUrl(std::string_view url);
// Starts the opener and returns at once; false when the address is refused or the opener cannot start.
bool OpenURL(const std::string& url);

}  // namespace Kestrune::Engine
