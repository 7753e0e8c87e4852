// A request to the local server, as it would come over loopback:
//
//     METHOD /path?name=value
//     header: value
//
//     body
//
// "TOKEN" anywhere stands for the token of a guest who has logged in from the device "fuzzing", so that
// the routes for players are reached too. Each request is undone afterwards, as a failed one would be.
#include "engine/data/Content.h"
#include "engine/io/Text.h"
#include "engine/task/Clock.h"
#include "server/http/Call.h"
#include "server/http/LoopbackListener.h"
#include "server/http/Refusal.h"
#include "server/http/Routes.h"
#include "server/store/Schema.h"

#include <unistd.h>

#include <cstdint>

using namespace server;

namespace {

struct Request {
    std::string method;
    std::string path;
    std::map<std::string, std::string> headers;
    std::map<std::string, std::string> fields;
    std::string body;
};

std::string_view TakeLine(std::string_view& text) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return line;
}

Request ReadRequest(std::string_view text) {
    Request request;
    const std::string_view first = TakeLine(text);
    const size_t space = first.find(' ');
    request.method = first.substr(0, space);
    std::string_view target = space == std::string_view::npos ? "" : first.substr(space + 1);
    const size_t query = target.find('?');
    request.path = target.substr(0, query);
    if (query != std::string_view::npos) {
        for (const std::string& pair : engine::Text::Split(target.substr(query + 1), '&')) {
            const size_t equals = pair.find('=');
            request.fields.emplace(pair.substr(0, equals),
                                   equals == std::string::npos ? "" : pair.substr(equals + 1));
        }
    }
    for (std::string_view line = TakeLine(text); !line.empty(); line = TakeLine(text)) {
        const size_t colon = line.find(": ");
        if (colon != std::string_view::npos) {
            request.headers.emplace(engine::Text::ToLower(line.substr(0, colon)), line.substr(colon + 2));
        }
    }
    request.body = text;
    return request;
}

struct Server {
    Server() : store(OpenStore(folder, [](const std::string&) {})) {
        options.dataFolder = folder;
        options.contentFolder = engine::Content::Roots().front() / "server";
        options.keys = {.clientSecret = "fuzzing-secret", .contentKey = "0123456789abcdef"};
        options.announce = [](const std::string&) {};
        const std::string login = Handle(R"(POST /platform/reedmere/api/loginNative
device-id: fuzzing

{"userId": "fuzzer", "socialType": 6})",
                                         true);
        const size_t at = login.find("\"access_token\":\"") + 16;
        token = login.substr(at, login.find('"', at) - at);
    }

    std::string Handle(std::string_view text, bool keep = false) {
        Request request = ReadRequest(engine::Text::Replace(text, "TOKEN", token));
        Transaction transaction(store);
        // Each input starts with no caller counted, as it starts with nothing in the store kept.
        CallerLimits limits;
        Call call{.store = store, .options = options, .limits = limits, .now = engine::Clock::UnixSeconds()};
        call.origin = LoopbackOrigin(4000);
        call.path = request.path;
        call.headers = std::move(request.headers);
        call.fields = std::move(request.fields);
        call.body = std::move(request.body);
        try {
            std::string body = Route(request.method, call).body;
            if (keep) {
                transaction.Commit();
            }
            return body;
        } catch (const Refusal&) {
        } catch (const std::exception&) {
            // The server answers these with a 500, which a client can bear.
        }
        return "";
    }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("reedmere-fuzz-server-" + std::to_string(getpid()));
    ServerOptions options;
    Database store;
    std::string token;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Server server;
    server.Handle(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
