// The UI shell's side of the client: the GameClient::ClientUi the client's modules call for tips, the
// waiting message, fades, screens, windows and the placement of full-screen ads, and the UI providers
// of the scene helpers (UI root size, what the pointer hits, an object's UI corners). The program calls
// InstallClientUi once its window manager is up.
#pragma once

namespace Kestrune::GameUI {

void InstallClientUi();
// Puts the client's logging default and the helpers' defaults back.
void UninstallClientUi();

}  // namespace Kestrune::GameUI
