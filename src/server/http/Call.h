#pragma once

#include "server/ServerOptions.h"
#include "server/Throttle.h"
#include "server/http/Document.h"
#include "server/http/Refusal.h"
#include "server/store/Database.h"

#include <map>

namespace server {

/// A password of a grant, checked before the request took the server's lock, because checking is slow.
struct CheckedPassword {
    std::string email;
    /// What the password was checked against; the grant holds only while the account still has it.
    std::string storedHash;
    bool matches = false;
    /// Set when the sender or the account has failed too often lately for the password to be checked now.
    bool throttled = false;
};

/// One request, and everything that answering it may use. It runs inside a transaction of its own.
struct Call {
    /// A header by its lower-case name; empty when it was not sent.
    std::string Header(const std::string& name) const;

    /// A query or form field; empty when it was not sent.
    std::string Field(const std::string& name) const;

    /// What follows "Bearer " in the authorisation header; empty when something else is there.
    std::string BearerToken() const;

    /// The body as a JSON object.
    Document Body() const;

    /// A JSON file of the server's content.
    Document Content(const std::filesystem::path& name) const;

    Database& store;
    const ServerOptions& options;
    CallerLimits& limits;
    int64_t now = 0;

    /// The server's own scheme, address and port.
    std::string origin;
    /// The address that the request came from. Any of loopback's may be had by anyone on the computer.
    std::string address;

    std::string path;
    std::map<std::string, std::string> headers;
    std::map<std::string, std::string> fields;
    std::string body;

    /// The user id that the request's token stands for, on the routes that need one.
    std::string player;

    /// Set for a password grant.
    std::optional<CheckedPassword> checkedPassword;
};

/// An HTTP answer.
struct Answer {
    static Answer Json(const Document& document, int status = 200);
    static Answer Text(std::string text, int status = 200);

    int status = 200;
    std::string contentType;
    std::string body;
};

} // namespace server
