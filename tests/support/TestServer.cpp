/*
 * Runs a `LocalServer` on a folder that the test provides. The constructor fills the options,
 * copies the content and then starts the server; `Stop` destroys only the server, so a later
 * `Start` builds another from the same options and data folder. Announced lines replace one
 * another in a single string under a mutex, from which the login helpers take their link.
 */
#include "support/TestServer.h"

#include "engine/data/Content.h"
#include "engine/io/Files.h"

#include <httplib.h>

using namespace engine;
namespace fs = std::filesystem;

TestServer::TestServer(const fs::path& folder)
    : _options{.dataFolder = folder / "data",
               .contentFolder = folder / "content",
               .keys = server::SharedKeys::Load(folder)} {
    fs::copy(Content::Roots().front() / "server", _options.contentFolder, fs::copy_options::recursive);
    // Set before `Start`, which hands the options over. It captures `this`, so the object must
    // stay where it is.
    _options.announce = [this](const std::string& line) {
        const std::scoped_lock lock(_mutex);
        _lastAnnouncement = line;
    };
    Start();
}

void TestServer::Stop() {
    // Cleared first, so that a thread asking during the shutdown gets 0 and not a port that is
    // closing.
    _port = 0;
    _server.reset();
}

void TestServer::Start() {
    _port = _server.emplace(_options).Port();
}

void TestServer::EditContent(const std::string& name, const std::function<void(Json&)>& edit) const {
    const fs::path file = _options.contentFolder / name;
    // When the read gives nothing, the edit begins with an empty object.
    Json document = Json::Parse(Files::Read(file).value_or("{}"));
    edit(document);
    Files::Write(file, document.Dump());
}

std::vector<server::Row> TestServer::Query(server::Sql statement,
                                           const std::vector<server::SqlValue>& parameters) const {
    return server::Database(_options.dataFolder / "platform.db").Run(statement, parameters);
}

std::string TestServer::LastAnnouncement() const {
    const std::scoped_lock lock(_mutex);
    return _lastAnnouncement;
}

std::string TestServer::LoginLink() const {
    const std::scoped_lock lock(_mutex);
    return _lastAnnouncement.substr(_lastAnnouncement.find("http://"));
}

int TestServer::OpenLoginLink() const {
    const std::string link = LoginLink();
    const size_t path = link.find("/auth");
    const auto result = httplib::Client(link.substr(0, path)).Get(link.substr(path));
    // A request that got no answer gives 0.
    return result ? result->status : 0;
}
