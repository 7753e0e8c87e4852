#include "engine/io/Http.h"

#include "engine/task/Loop.h"
#include "engine/task/Pace.h"

#include <curl/curl.h>

namespace engine::Http {
namespace {

constexpr size_t MAX_BODY_BYTES = 64 << 20;
/// A stepped loop's frames take no real time, and its requests are given all the real time that a busy
/// machine may need: the limit on the loop's clock decides. This is only a last resort against a server
/// that has gone silent.
constexpr long STEPPED_TIMEOUT_MS = 5 * 60 * 1000;

bool networkAvailable = true;
ServerFault serverFault = ServerFault::None;

CURLM* Multi() {
    static const auto multi = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return std::unique_ptr<CURLM, CURLMcode (*)(CURLM*)>(curl_multi_init(), curl_multi_cleanup);
    }();
    return multi.get();
}

std::string OriginOf(const std::string& url) {
    return url.substr(0, url.find('/', url.find("//") + 2));
}

/// A request that is under way for as long as this lives.
class Transfer {
public:
    explicit Transfer(const HttpRequest& request) : _origin(OriginOf(request.url)) {
        if (!networkAvailable || !_handle) {
            Fail("The network is not available");
        } else if (serverFault != ServerFault::None) {
            AnswerAsFaulty();
        } else if (!SetHeaders(request)) {
            Fail("A header holds a line break");
        } else {
            SetOptions(request);
            _open.push_back(this);
        }
    }

    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() { Close(); }

    /// Moves every transfer on as far as it will go without waiting. False when none is left open.
    static bool AdvanceAll() {
        StartThoseInTurn();
        int running = 0;
        curl_multi_perform(Multi(), &running);
        int queued = 0;
        while (const CURLMsg* message = curl_multi_info_read(Multi(), &queued)) {
            void* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            static_cast<Transfer*>(transfer)->Finish(message->data.result);
        }
        StartThoseInTurn();
        return !_open.empty();
    }

    void Fail(std::string reason) {
        response = HttpResponse{.error = std::move(reason)};
        Close();
    }

    std::optional<HttpResponse> response;

private:
    // The library can limit the connections to a server too, but then serves the waiting in any order.
    static void StartThoseInTurn() {
        std::set<std::string_view> busy;
        for (Transfer* transfer : _open) {
            if (busy.insert(transfer->_origin).second && !std::exchange(transfer->_isStarted, true)) {
                curl_multi_add_handle(Multi(), transfer->_handle.get());
            }
        }
    }

    void Close() {
        std::erase(_open, this);
        if (std::exchange(_isStarted, false)) {
            curl_multi_remove_handle(Multi(), _handle.get());
        }
    }

    bool SetHeaders(const HttpRequest& request) {
        // Without this, a large body would first wait for the server's leave.
        _headers.reset(curl_slist_append(nullptr, "Expect:"));
        return std::ranges::all_of(request.headers, [&](const auto& header) {
            const auto& [name, value] = header;
            const std::string line = value.empty() ? name + ";" : name + ": " + value;
            return line.find_first_of("\r\n") == std::string::npos &&
                   curl_slist_append(_headers.get(), line.c_str());
        });
    }

    void SetOptions(const HttpRequest& request) {
        CURL* handle = _handle.get();
        curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(handle, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        const long timeout = std::lround(request.timeoutSeconds * 1000);
        curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS,
                         Pace::IsReal() ? timeout : std::max(timeout, STEPPED_TIMEOUT_MS));
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, _headers.get());
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Transfer::Receive);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, &_body);
        curl_easy_setopt(handle, CURLOPT_PRIVATE, this);
        if (request.method == "POST") {
            curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(handle, CURLOPT_COPYPOSTFIELDS, request.body.data());
        }
    }

    static size_t Receive(char* data, size_t, size_t count, void* target) {
        auto& body = *static_cast<std::string*>(target);
        body.append(data, count);
        return body.size() <= MAX_BODY_BYTES ? count : 0;
    }

    void Finish(CURLcode result) {
        if (result != CURLE_OK) {
            return Fail(curl_easy_strerror(result));
        }
        long status = 0;
        curl_easy_getinfo(_handle.get(), CURLINFO_RESPONSE_CODE, &status);
        response = HttpResponse{.status = static_cast<int>(status), .body = std::move(_body)};
        Close();
    }

    void AnswerAsFaulty() {
        switch (serverFault) {
        case ServerFault::Error: response = HttpResponse{.status = 500, .body = "The server failed"}; break;
        case ServerFault::Garbage:
            response = HttpResponse{.status = 200, .body = "<html>\x9f\x02 not what was asked"};
            break;
        case ServerFault::CutShort: Fail(curl_easy_strerror(CURLE_PARTIAL_FILE)); break;
        case ServerFault::Silent:
        case ServerFault::None:
            // Never answered: the caller's deadline ends it.
            break;
        }
    }

    /// The transfers that have no response yet, oldest first.
    static inline std::vector<Transfer*> _open;

    std::string _origin;
    bool _isStarted = false;
    std::string _body;
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> _headers{nullptr, curl_slist_free_all};
    std::unique_ptr<CURL, void (*)(CURL*)> _handle{curl_easy_init(), curl_easy_cleanup};
};

} // namespace

Task<HttpResponse> Send(HttpRequest request, CancellationToken token) {
    Transfer transfer(request);

    // The limit holds on the loop's clock as well, which in a test runs ahead of the real one.
    const double deadline = Time::SinceStartup() + request.timeoutSeconds;
    // Stepped, an answer comes in the frame after the request, which has waited for it: never in the same
    // frame, as a quick server's could while the frame went on. A request refused at once is answered at
    // once.
    const bool refused = transfer.response.has_value();
    const int64_t sentIn = Time::FrameCount();
    const auto isOver = [&] {
        Transfer::AdvanceAll();
        if (!transfer.response && Time::SinceStartup() > deadline) {
            transfer.Fail(curl_easy_strerror(CURLE_OPERATION_TIMEDOUT));
        }
        return transfer.response.has_value() && (refused || Pace::IsReal() || Time::FrameCount() > sentIn);
    };
    co_await Loop::Current().Wait(Phase::Input, isOver, token);
    co_return std::move(*transfer.response);
}

std::string UrlEncode(std::string_view text) {
    std::string encoded;
    for (const unsigned char c : text) {
        const bool isPlain =
            (c < 0x80 && std::isalnum(c) != 0) || c == '-' || c == '.' || c == '_' || c == '~';
        encoded += isPlain ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
    }
    return encoded;
}

void SetNetworkAvailable(bool available) {
    networkAvailable = available;
}

bool IsNetworkAvailable() {
    return networkAvailable;
}

void SetServerFault(ServerFault fault) {
    serverFault = fault;
}

void WaitForOpenRequests(const std::function<bool()>& giveUp) {
    constexpr int POLL_MS = 5;
    while (Transfer::AdvanceAll() && !(giveUp && giveUp())) {
        curl_multi_poll(Multi(), nullptr, 0, POLL_MS, nullptr);
    }
}

} // namespace engine::Http
