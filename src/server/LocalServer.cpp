/*
 * Ties the HTTP listener to the store and the request handlers. Requests arrive in `Serve`, while
 * the program that owns the server calls `PlantGuest`, `SendToEveryone` and `SetPassword`
 * directly; all of them do their work through `Transact`. That function holds the one mutex and a
 * store transaction while the work runs, so work passed to it must not call `Transact` again. A
 * password grant takes two such turns, with the slow check of the password between them.
 */
#include "server/LocalServer.h"

#include "engine/data/Content.h"
#include "engine/io/Crypto.h"
#include "engine/io/Text.h"
#include "engine/task/Clock.h"
#include "server/api/EmailAccounts.h"
#include "server/api/Mailbox.h"
#include "server/api/Players.h"
#include "server/api/Sessions.h"
#include "server/http/Routes.h"
#include "server/store/Schema.h"
#include "server/store/Secrets.h"

#include <httplib.h>

namespace server {

namespace {

// Runs while `_options` is initialised, before the store is opened. Bad keys therefore stop the
// server before it touches its data, and `announce` is already callable when `OpenStore` receives
// it.
ServerOptions WithDefaults(ServerOptions options) {
    if (options.keys.clientSecret.empty() || options.keys.contentKey.size() != 16) {
        throw std::invalid_argument("The server needs a client secret and a content key of 16 characters");
    }
    options = WithGameContent(std::move(options));
    if (!options.announce) {
        options.announce = [](const std::string& line) {
            fmt::print("{}\n", line);
            // Shows the line at once, even where standard output is buffered, as in a pipe.
            std::fflush(stdout);
        };
    }
    return options;
}

void Fill(Call& call, const httplib::Request& request) {
    call.origin = LoopbackOrigin(request.local_port);
    call.address = request.remote_addr;
    call.path = request.path;
    call.body = request.body;
    call.fields.insert(request.params.begin(), request.params.end());
    for (const auto& [name, value] : request.headers) {
        // Names are stored in lower case because handlers look them up that way, as in
        // `Header("host")`.
        call.headers.emplace(engine::Text::ToLower(name), value);
    }
}

} // namespace

LocalServer::LocalServer(ServerOptions options)
    : _options(WithDefaults(std::move(options))),
      _store(OpenStore(_options.dataFolder, _options.announce)),
      _listener(_options.port, std::bind_front(&LocalServer::Serve, this), _options.requestDeadline) {}

std::string LocalServer::Url() const {
    // Asks the listener for the port, since the options may hold 0 for any free one.
    return LoopbackOrigin(Port()) + "/platform";
}

PlantedGuest LocalServer::PlantGuest(const std::string& saveJson, uint32_t sequence) {
    // Parsed and checked before the transaction, so a bad save throws without holding up requests.
    const Document save = Document::parse(saveJson);
    if (!save.is_object()) {
        throw std::invalid_argument("A save must be a JSON object");
    }
    PlantedGuest guest{.accountID = engine::Crypto::NewUuid()};
    // Both steps share one transaction, so a save that fails to plant leaves no guest behind.
    Transact([&](Call& call) {
        guest.userID = AdmitGuest(call, guest.accountID);
        PlantSave(call, guest.userID, save, sequence);
    });
    return guest;
}

void LocalServer::SendToEveryone(const std::string& bodyJson) {
    const Document body = Document::parse(bodyJson);
    if (!body.is_object()) {
        throw std::invalid_argument("A mail must be a JSON object");
    }
    Transact([&](Call& call) { DeliverToEveryone(call, body); });
}

void LocalServer::SetPassword(const std::string& email, const std::string& password) {
    // The qualifier is needed: inside the class, the plain name finds this two-argument member and
    // hides the free function.
    Transact([&](Call& call) { server::SetPassword(call, email, password); });
}

void LocalServer::Serve(const httplib::Request& request, httplib::Response& response) {
    Answer answer;
    try {
        std::optional<CheckedPassword> checked;
        std::string password;
        if (request.path == TOKEN_PATH) {
            // First turn: only reads what the check needs. The lock is released afterwards, so
            // other requests may change the store before the second turn.
            Transact([&](Call& call) {
                Fill(call, request);
                if (IsPasswordGrant(request.method, call)) {
                    checked = PasswordToCheck(call);
                    password = call.Field("password");
                }
            });
        }
        // The slow part of a password grant, which holds up nobody else.
        if (checked && !checked->throttled) {
            // A throttled caller is spared the costly check, and `matches` keeps the value it had.
            checked->matches = VerifyPassword(password, checked->storedHash);
        }
        Transact([&](Call& call) {
            // Each turn gets a new `Call`, so the request has to be copied in again.
            Fill(call, request);
            call.checkedPassword = checked;
            answer = Route(request.method, call);
        });
    } catch (const Refusal& refusal) {
        // A client reads no body but a successful one, so a code has to come with status 200.
        answer = Answer::Json({{"errors", Document::array({refusal.code})}});
    } catch (const std::exception& error) {
        // The details go to whoever runs the server; the client gets a fixed text. If the commit
        // fails, the answer already made is replaced here as well.
        _options.announce(fmt::format("The server failed to answer a request: {}", error.what()));
        answer = Answer::Text("The server failed\n", 500);
    }
    response.status = answer.status;
    response.set_content(answer.body, answer.contentType);
}

void LocalServer::Transact(const std::function<void(Call&)>& work) {
    // Taken before the transaction and so released after it: the transaction has ended by the time
    // the next caller gets in.
    const std::scoped_lock lock(_mutex);
    Transaction transaction(_store);
    Call call{.store = _store, .options = _options, .limits = _limits, .now = engine::Clock::UnixSeconds()};
    work(call);
    // Reached only when the work returns. An exception, a `Refusal` included, skips the commit.
    transaction.Commit();
}

} // namespace server
