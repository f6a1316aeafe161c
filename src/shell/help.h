#pragma once
// The manual's pages, the about box and the broker link.

#include <string>

namespace zw {

struct App;

// The help directory: the setting "HelpDir" (relative to the working directory), else the
// pages shipped with the program.
std::string helpDirectory(App& app);
// Shows the page topic + ".htm"; reports a failure in a message box.
void showHelpTopic(App& app, const std::string& topic);
// The broker's product page for the current game, in the default browser.
std::string brokerPageUrl(const App& app);
void openBrokerPage(App& app);
// The form "Inf" until its button or close box is used.
void showAboutBox(App& app);

}  // namespace zw
