/*
 * Relays HTTP requests to a test server, recording each and applying the first unspent rule that
 * matches. Requests are served apart from the test's own thread, so one mutex guards the rules,
 * the record and the clock. Held answers sleep until Settle publishes a loop time that reaches
 * their due time.
 */
#include "support/FaultProxy.h"

#include "engine/io/Http.h"
#include "engine/task/Clock.h"
#include "support/TestServer.h"

#include <httplib.h>

#include <thread>

namespace {

// "POST /user" splits at the space: the method must equal "POST" and the path must end in "/user",
// so "/platform/user" matches.
bool Matches(const std::string& route, const FaultProxy::Request& request) {
    const size_t space = route.find(' ');
    return route.empty() ||
           (route.substr(0, space) == request.method && request.path.ends_with(route.substr(space + 1)));
}

void BreakConnection(httplib::Response& response) {
    // Clears whatever Forward filled in. The provider then promises one byte and fails, so the
    // client sees a broken transfer although the status is 200.
    response = {};
    response.status = 200;
    response.set_content_provider(1, "text/plain", [](size_t, size_t, httplib::DataSink&) { return false; });
}

} // namespace

FaultProxy::FaultProxy(const TestServer& server)
    : _server(server), _listener(0, std::bind_front(&FaultProxy::Serve, this)) {}

FaultProxy::~FaultProxy() {
    const std::scoped_lock lock(_mutex);
    // At infinity each held answer counts as due, including one whose hold starts now, so no
    // handler is left waiting while the listener, the first member destroyed, shuts down.
    _now = INFINITY;
    _released.notify_all();
}

std::string FaultProxy::Url() const {
    return server::LoopbackOrigin(_listener.Port()) + "/platform";
}

void FaultProxy::Spoil(std::string route, Fault fault, int times) {
    const std::scoped_lock lock(_mutex);
    _rules.push_back({std::move(route), std::move(fault), times});
}

void FaultProxy::Mend() {
    const std::scoped_lock lock(_mutex);
    _rules.clear();
}

std::vector<FaultProxy::Request> FaultProxy::Requests(const std::string& route) const {
    const std::scoped_lock lock(_mutex);
    std::vector<Request> found = _requests;
    std::erase_if(found, [&](const Request& request) { return !Matches(route, request); });
    return found;
}

void FaultProxy::Settle() {
    {
        // The lock ends with this block because Hold and the predicate below need the same mutex.
        const std::scoped_lock lock(_mutex);
        _now = engine::Time::SinceStartup();
        _released.notify_all();
    }
    engine::Http::WaitForOpenRequests([this] {
        const std::scoped_lock lock(_mutex);
        return _now < _holdUntil;
    });
}

// The order of the tests matters: DropRequest is decided before Forward runs, DropAnswer only
// after the server has answered. A forward that fails breaks the connection too.
void FaultProxy::Serve(const httplib::Request& request, httplib::Response& response) {
    const std::optional<Fault> fault = Record(request);
    const auto is = [&](Fault::Kind kind) { return fault && fault->kind == kind; };
    if (is(Fault::Kind::Reply)) {
        response.status = fault->status;
        response.set_content(fault->body, "application/json");
    } else if (is(Fault::Kind::DropRequest) || !Forward(request, response) || is(Fault::Kind::DropAnswer)) {
        BreakConnection(response);
    } else if (is(Fault::Kind::CutShort)) {
        response.body.resize(response.body.size() / 2);
    } else if (is(Fault::Kind::Delay)) {
        Hold(fault->seconds);
    } else if (is(Fault::Kind::Stall)) {
        std::this_thread::sleep_for(std::chrono::duration<double>(fault->seconds));
    }
}

std::optional<Fault> FaultProxy::Record(const httplib::Request& request) {
    const std::scoped_lock lock(_mutex);
    _requests.push_back({request.method,
                         request.path,
                         request.target,
                         {request.headers.begin(), request.headers.end()},
                         request.body});
    for (Rule& rule : _rules) {
        // A spent rule stays in the list at 0 and is passed over, which gives the next one for
        // that route its turn. ALWAYS starts at -1, so counting down leads away from 0.
        if (rule.times != 0 && Matches(rule.route, _requests.back())) {
            --rule.times;
            return rule.fault;
        }
    }
    return std::nullopt;
}

bool FaultProxy::Forward(const httplib::Request& request, httplib::Response& response) const {
    httplib::Request copy;
    copy.method = request.method;
    copy.path = request.target;
    copy.headers = request.headers;
    copy.body = request.body;

    httplib::Client client(server::LoopbackOrigin(_server.Port()));
    // The target goes on exactly as it arrived, escapes included, so it must not be encoded again.
    client.set_url_encode(false);
    client.set_tcp_nodelay(true);
    client.set_read_timeout(std::chrono::minutes(1));
    const auto result = client.send(copy);
    if (!result) {
        return false;
    }
    response.status = result->status;
    // Of the server's headers only the content type is passed back.
    response.set_content(result->body, result->get_header_value("Content-Type"));
    return true;
}

void FaultProxy::Hold(double seconds) {
    std::unique_lock lock(_mutex);
    // Counted from the last settled time: at 10 s, a delay of 3 is due at 13.
    const double due = _now + seconds;
    _holdUntil = std::max(_holdUntil, due);
    _released.wait(lock, [&] { return _now >= due; });
}
