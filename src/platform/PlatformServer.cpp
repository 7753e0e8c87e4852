/*
 * Decides whether the client speaks to its servers or lives off the device's files, and builds the
 * requests. `UseOnlineMode` is the gate: it starts a probe if one is due, weighs the network and
 * the time spent offline, and calls `GoOffline` or `GoOnline` when the mode must change. Going
 * offline leaves a marker file that `OnCreated` finds at the next start; going online tells the
 * subscribers, then removes the markers and sends the queues. `OnCreated` must run before any
 * request, as it fills the endpoint paths.
 */
#include "platform/PlatformServer.h"

#include "engine/io/Crypto.h"
#include "engine/io/Text.h"
#include "platform/Device.h"
#include "platform/ServerConstants.h"
#include "platform/client/CacheStore.h"
#include "platform/client/RequestHandler.h"

namespace platform {

namespace {

/// The queues and where their entries go, in the order in which they are sent.
constexpr std::pair<CacheKind, Endpoint> QUEUES[] = {
    {CacheKind::SPEND_HC, Endpoint::SPEND_HC}, {CacheKind::INIT_HC, Endpoint::ADD_HC},
    {CacheKind::ADD_HC, Endpoint::ADD_HC},     {CacheKind::MARK_READ, Endpoint::READ_MAIL},
    {CacheKind::ERROR_LOG, Endpoint::LOG},
};

} // namespace

PlatformServer::PlatformServer(std::string url) {
    SetUrlBase(std::move(url));
}

void PlatformServer::Inject(Injector& inject) {
    inject(_constants, _device, _http, _caches, _localUsers);
}

void PlatformServer::OnCreated() {
    _urlEndpoints = Constants::UrlEndpoints(_constants->APINAME);
    // A marker left by the last run makes this one start offline. `_wentOffline` stays unset, so
    // `LongEnough` is true at once and the first call with a token and a network may go online
    // without a wait.
    _loadLocalGameFirst = _caches->IsFilePresent(CacheKind::OFFLINE);
    _isOnline = !_loadLocalGameFirst;
}

// The account server's URL is derived from the platform's, so the two must be set together:
// "platform" in the base becomes "auth". An empty base leaves both empty, which
// `NewAccountRequest` refuses.
void PlatformServer::SetUrlBase(std::string url) {
    _urlBase = std::move(url);
    _corvaneLoginUrlBase = Text::Replace(_urlBase, "platform", "auth");
}

// Supplies both things that `Credentials::Required` asks for. The mode is left alone; the next
// call through `UseOnlineMode` settles it.
void PlatformServer::ResumeConnection(std::string deviceID, std::string accessToken) {
    _deviceId = std::move(deviceID);
    _accessToken = std::move(accessToken);
}

const std::optional<std::string>& PlatformServer::AccessToken() const {
    return _accessToken;
}

void PlatformServer::SetAccessToken(std::optional<std::string> accessToken) {
    _accessToken = std::move(accessToken);
}

bool PlatformServer::IsAndroid() const {
    return _device->platform == RuntimePlatform::Android;
}

bool PlatformServer::IsAmazon() const {
    return IsAndroid() && _device->manufacturer == "Amazon";
}

// A server that has been declared out of reach counts as no network, which is how
// `PlayOnWithoutServer` holds all the callers of this offline.
bool PlatformServer::IsDeviceConnectedToANetwork() const {
    return Http::IsNetworkAvailable() && !_isServerOutOfReach;
}

// Before sign-in there is no mode to keep, so the network alone answers.
bool PlatformServer::IsOnline() const {
    return _accessToken ? _isOnline : IsDeviceConnectedToANetwork();
}

// Asks the bare base URL, not the settings path, and changes the mode on the answer. A success
// within the minimum time offline changes nothing.
void PlatformServer::CheckConnectionStatus() {
    RequestHandler request = NewRequest(Endpoint::SETTINGS, Credentials::None);
    request.SetServerUri(_urlBase);
    request.PerformGet(WhileAlive(this, [this](const HttpResponse& response) {
        if (response.IsSuccess() && LongEnough() && !_isOnline) {
            GoOnline();
        } else if (!response.IsSuccess() && _isOnline) {
            GoOffline();
        }
    }));
}

void PlatformServer::Subscribe(Ref<IOfflineSubscribable> subscriber) {
    _subscribers.push_back(std::move(subscriber));
}

void PlatformServer::Unsubscribe(const Ref<IOfflineSubscribable>& subscriber) {
    std::erase(_subscribers, subscriber);
}

void PlatformServer::GoOnline() {
    // A missing token and an empty one are treated alike. In both cases the client stays in its
    // present mode, with its queues and markers untouched.
    if (_accessToken.value_or("").empty()) {
        return;
    }

    // A subscriber that saves comes back here through its call, and completes the change early.
    if (!_isAnnouncingOnline) {
        _isAnnouncingOnline = true;
        // Clears the flag even if a subscriber throws; otherwise later changes would go
        // unannounced.
        const ScopeExit announced([this] { _isAnnouncingOnline = false; });
        TellSubscribers(&IOfflineSubscribable::GoOnline);
    }
    _caches->DeleteCacheFile(CacheKind::OFFLINE);
    _caches->DeleteCacheFile(CacheKind::PRIOR_SAVE);
    // After an early completion from within a subscriber's call, this runs a second time. The
    // inner run has deleted the queue files by then, so their entries are not sent again.
    FlushQueues();
    _isOnline = true;
    _wentOffline.reset();
}

void PlatformServer::GoOffline() {
    // First, so that a subscriber's call does not find the client ready to come straight back.
    _isOnline = false;
    _wentOffline = Clock::Now();
    _caches->Write(CacheKind::OFFLINE, "offline");
    TellSubscribers(&IOfflineSubscribable::GoOffline);
}

bool PlatformServer::PlayOnWithoutServer() {
    // All three are needed: playing on takes the settings, the sign-in and the game itself.
    const bool kept = _caches->IsFilePresent(CacheKind::SETTINGS) &&
                      _caches->IsFilePresent(CacheKind::LOGIN_DATA) &&
                      _caches->IsFilePresent(CacheKind::USER_DATA);
    if (!kept) {
        return false;
    }
    Log::Info("The server fails; playing on with this device's copy until it answers again");
    // Set before `GoOffline`, so that calls made by its subscribers already find the server out of
    // reach. Setting `_lastProbe` as well puts off the first probe by a full interval.
    _isServerOutOfReach = true;
    _lastProbe = Clock::Now();
    if (_accessToken) {
        GoOffline();
    }
    return true;
}

// Has no timer of its own: a probe goes out only when a call comes through here. With an interval
// of 20, a call 19 seconds after the last probe sends nothing, and one at 20 seconds does.
void PlatformServer::ProbeWhileOutOfReach() {
    if (!_isServerOutOfReach || !Http::IsNetworkAvailable() ||
        (_lastProbe && Clock::Now() - *_lastProbe < std::chrono::seconds(Constants::SERVER_PROBE_INTERVAL))) {
        return;
    }
    // Stamped on sending, not on the answer, so a slow server does not collect a new probe with
    // every call.
    _lastProbe = Clock::Now();
    // The settings are a whole document that any server that works can give: a failing one answers with
    // an error, with noise or with nothing.
    NewRequest(Endpoint::SETTINGS, Credentials::None)
        .PerformGet(WhileAlive(this, [this](const HttpResponse& response) {
            try {
                if (!response.IsSuccess()) {
                    return;
                }
                // Parsed only for the exception: a successful status with a body that is not a
                // JSON object leaves the server out of reach.
                ParseObject(response.body);
            } catch (const JsonError&) {
                return;
            }
            // Only lifts the block. The next `UseOnlineMode` brings the client back, once
            // `LongEnough` agrees.
            if (std::exchange(_isServerOutOfReach, false)) {
                Log::Info("The server answers again");
            }
        }));
}

void PlatformServer::LogError(const ErrorLog& log) {
    // Failing to write the queue is logged as an error, which would be reported in its turn.
    if (std::exchange(_isReportingError, true)) {
        return;
    }
    const ScopeExit reported([this] { _isReportingError = false; });
    if (UseOnlineMode()) {
        // `IfPresent` lets a report go out before sign-in, when `Required` would throw.
        NewRequest(Endpoint::LOG, Credentials::IfPresent).PostJson(WriteJson(log).Dump(), {});
    } else {
        _caches->Queue(CacheKind::ERROR_LOG, WriteJson(log));
    }
}

// Not a plain query: it can change the mode, tell subscribers and send queues before it returns.
// After 10 seconds offline with the network back it still gives false; after 16 it goes online
// first and gives true.
bool PlatformServer::UseOnlineMode() {
    ProbeWhileOutOfReach();
    const bool reachable = IsDeviceConnectedToANetwork();
    const bool longEnough = LongEnough();
    if (!_accessToken) {
        return reachable;
    }
    if (_isOnline && !reachable) {
        GoOffline();
    } else if (!_isOnline && reachable && longEnough) {
        GoOnline();
    }
    // `_isOnline` is read again because `GoOnline` may have declined, as it does for an empty
    // token.
    return reachable && _isOnline;
}

bool PlatformServer::LongEnough() const {
    if (!_wentOffline) {
        return true;
    }
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(Clock::Now() - *_wentOffline).count();
    Log::Info("Checking... been offline for {} seconds", seconds);
    // The count is cut to whole seconds and must exceed 15, so 15.9 seconds is still too short and
    // 16 is the first that passes.
    return seconds > Constants::MIN_OFFLINE_TIME;
}

void PlatformServer::TellSubscribers(void (IOfflineSubscribable::*change)()) {
    std::erase(_subscribers, nullptr);
    // Walks a copy, since a subscriber may subscribe or unsubscribe others while it is told. The
    // check inside skips one that has gone since the round began.
    for (const Ref<IOfflineSubscribable>& subscriber : std::vector(_subscribers)) {
        if (subscriber) {
            (*subscriber.*change)();
        }
    }
}

// Entries carry no id, so one that was sent twice would count twice. Each is sent once, unawaited.
void PlatformServer::FlushQueues() {
    for (const auto& [queue, endpoint] : QUEUES) {
        const auto credentials = endpoint == Endpoint::LOG ? Credentials::IfPresent : Credentials::Required;
        for (const Json& entry : _caches->ReadQueue(queue)) {
            NewRequest(endpoint, credentials).PostJson(BodyOf(queue, entry), {});
        }
        _caches->DeleteCacheFile(queue);
    }
}

std::string PlatformServer::BodyOf(CacheKind queue, const Json& entry) {
    if (queue != CacheKind::MARK_READ) {
        return entry.Dump();
    }
    // The server takes one id or a list under the same key: an entry with "id" 7 gives
    // `mail_item_id` 7, and one with "ids" [7,9] gives the list.
    return fmt::format(R"({{ "mail_item_id": {} }})", entry.At(entry.Find("ids") ? "ids" : "id").Dump());
}

// `Required` throws before anything is built, `IfPresent` adds whichever of the two headers it
// can, and `None` adds neither, even when the client is signed in.
RequestHandler PlatformServer::NewRequest(Endpoint endpoint, Credentials credentials) {
    if (credentials == Credentials::Required && !_deviceId) {
        throw std::logic_error("Attempt to perform API call without device id.");
    }
    if (credentials == Credentials::Required && !_accessToken) {
        throw std::logic_error("Attempt to perform protected API call without login credentials.");
    }
    RequestHandler request(_http, _urlBase + _urlEndpoints.at(endpoint));
    if (_device->platform == RuntimePlatform::IPhone) {
        request.OverridePlatform("ios");
    }
    if (credentials != Credentials::None && _deviceId) {
        request.SetHeader("device-id", *_deviceId);
    }
    if (credentials != Credentials::None && _accessToken) {
        request.SetHeader("Authorization", "Bearer " + *_accessToken);
    }
    return request;
}

RequestHandler PlatformServer::NewAccountRequest(std::string_view call, Endpoint endpoint,
                                                 const std::string& userID) {
    if (_corvaneLoginUrlBase.empty()) {
        throw std::logic_error("Corvane login not supported on this PlatformServer");
    }
    // Trimmed and then encoded, so that an id such as "a&b" travels as "a%26b" and does not start
    // a second query parameter.
    const std::string url =
        _corvaneLoginUrlBase + _urlEndpoints.at(endpoint) + Http::UrlEncode(Text::Trim(userID));
    Log::Info("{}:{}", call, url);
    // Built with `None`, so the platform's access token is not sent to the account server; the URL
    // is then replaced whole.
    RequestHandler request = NewRequest(endpoint, Credentials::None);
    request.SetServerUri(url);
    return request;
}

void PlatformServer::AddOAuthAuthHeader(RequestHandler& request) {
    // HTTP Basic form: id "a" and secret "b" give "Basic YTpi". It is built once, so a later
    // change to the constants has no effect on it.
    if (_cachedOAuthHeader.empty()) {
        _cachedOAuthHeader = "Basic " + Crypto::Base64Encode(_constants->OAUTH_CLIENT_ID + ":" +
                                                             _constants->OAUTH_CLIENT_SECRET);
    }
    request.SetHeader("Authorization", _cachedOAuthHeader);
    Log::Info("Sending with an authorisation header");
}

} // namespace platform
