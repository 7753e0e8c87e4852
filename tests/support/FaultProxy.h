#pragma once

#include "server/http/LoopbackListener.h"

#include <condition_variable>

class TestServer;

/// Something that goes wrong between the game and its server.
struct Fault {
    enum class Kind { DropRequest, DropAnswer, Delay, Stall, CutShort, Reply };

    /// The server never sees the request.
    static Fault DropRequest() { return {Kind::DropRequest}; }
    /// The server acts on the request, and the connection breaks before the answer's body.
    static Fault DropAnswer() { return {Kind::DropAnswer}; }
    /// The answer is held for seconds of the loop's time. More than 15 is a time-out.
    static Fault Delay(double seconds) { return {.kind = Kind::Delay, .seconds = seconds}; }
    /// The answer is held for seconds of real time, as a busy machine's would be, whatever the loop does.
    static Fault Stall(double seconds) { return {.kind = Kind::Stall, .seconds = seconds}; }
    /// A well-formed answer with the first half of the body.
    static Fault CutShort() { return {Kind::CutShort}; }
    /// The proxy answers in the server's place.
    static Fault Reply(std::string body, int status = 200) { return {Kind::Reply, status, std::move(body)}; }
    static Fault Status(int status) { return Reply("The proxy failed", status); }

    Kind kind;
    int status = 0;
    std::string body;
    double seconds = 0;
};

/// Stands between the game and a `TestServer`, records the requests and spoils the chosen ones.
///
/// A route is a method and the end of a path, such as "POST /user". An empty one is every request.
class FaultProxy {
public:
    static constexpr int ALWAYS = -1;

    struct Request {
        std::string method;
        std::string path;
        /// The path with its query, as it was sent.
        std::string target;
        std::map<std::string, std::string> headers;
        std::string body;
    };

    explicit FaultProxy(const TestServer& server);
    ~FaultProxy();

    /// The base URL to give the game. It stays the same when the server is stopped and started.
    std::string Url() const;

    /// Spoils the next requests of a route. Faults for one route take their turns in order.
    void Spoil(std::string route, Fault fault, int times = 1);
    void Mend();
    std::vector<Request> Requests(const std::string& route = {}) const;

    /// Call before each frame: waits for every answer that is not being delayed.
    void Settle();

private:
    struct Rule {
        std::string route;
        Fault fault;
        int times;
    };

    void Serve(const httplib::Request& request, httplib::Response& response);
    std::optional<Fault> Record(const httplib::Request& request);
    bool Forward(const httplib::Request& request, httplib::Response& response) const;
    void Hold(double seconds);

    const TestServer& _server;
    mutable std::mutex _mutex;
    std::vector<Rule> _rules;
    std::vector<Request> _requests;

    std::condition_variable _released;
    /// The loop's time, and when the last of the answers that are being held is due.
    double _now = 0;
    double _holdUntil = 0;

    server::LoopbackListener _listener;
};
