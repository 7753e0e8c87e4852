#pragma once

#include "engine/data/Json.h"
#include "server/LocalServer.h"

/// The real server inside the test, with a store and a copy of content/server of its own.
class TestServer {
public:
    explicit TestServer(const std::filesystem::path& folder);

    server::LocalServer* operator->() { return &_server.value(); }
    const server::ServerOptions& Options() const { return _options; }
    /// 0 while it is stopped. It may be another after `Start`. Any thread may ask.
    int Port() const { return _port; }

    void Stop();
    void Start();

    /// Changes a file such as "settings.json" from the next request on.
    void EditContent(const std::string& name, const std::function<void(engine::Json&)>& edit) const;
    /// Runs a statement on the store, and gives its rows.
    std::vector<server::Row> Query(server::Sql statement,
                                   const std::vector<server::SqlValue>& parameters = {}) const;

    /// The latest line for whoever runs the server.
    std::string LastAnnouncement() const;
    /// The link of the latest login e-mail.
    std::string LoginLink() const;
    /// Opens that link, as the player would in a browser, and gives the HTTP status.
    int OpenLoginLink() const;

private:
    server::ServerOptions _options;
    mutable std::mutex _mutex;
    std::string _lastAnnouncement;
    std::atomic<int> _port = 0;
    std::optional<server::LocalServer> _server;
};
