#pragma once

#include "game/Prelude.h"

namespace game {

/// A message that a page posts to its window, with the origin of the page that posted it.
struct WebMessage {
    std::string origin;
    std::string data;
};

/// A web page shown inside a screen. The game knows only these operations and events; what draws the page
/// is the platform's affair. A page is made from a template, and destroyed with its node.
class IWebView {
public:
    virtual ~IWebView() = default;

    /// Ends once the view can take an address.
    virtual Task<> WaitUntilInitialisedAsync(CancellationToken token) = 0;
    virtual void LoadUrl(const std::string& url) = 0;
    /// Ends when the next page has loaded, whether it was asked for before or after this call.
    virtual Task<> WaitForNextPageLoadToFinishAsync(CancellationToken token) = 0;
    /// Has the page pass on what it posts to its window, each message with its sender's origin, to
    /// `OnMessageReceived`. Until then, what the page posts goes nowhere.
    virtual Task<> RelayWindowMessagesAsync(CancellationToken token) = 0;

    /// The page's process ended, for the reason given; the view shows nothing after it.
    Event<std::string> OnTerminated;
    Event<WebMessage> OnMessageReceived;
    Event<std::string> OnUrlChanged;
};

} // namespace game
