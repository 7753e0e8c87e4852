#pragma once

#include "platform/Prelude.h"

namespace platform {

// The requests that wait in a queue while the client is offline.

struct SpendHC {
    static void Describe(Fields<SpendHC>& fields);

    std::string item;
    /// Negative.
    int cost = 0;
    int quantity = 0;
    int last_transaction = 0;
};

struct AddHC {
    static void Describe(Fields<AddHC>& fields);

    std::string source;
    int amount = 0;
    int last_transaction = 0;
};

struct MarkAsRead {
    static void Describe(Fields<MarkAsRead>& fields);

    int id = 0;
};

struct MarkListAsRead {
    static void Describe(Fields<MarkListAsRead>& fields);

    std::vector<int> ids;
};

/// A report of an error in the game.
struct ErrorLog {
    static void Describe(Fields<ErrorLog>& fields);

    int code = 0;
    int version = 0;
    std::string msg;
    std::string trace;
    /// The latest lines of the log.
    std::string console;
    /// The player's game data, as JSON.
    std::string userdata;
    std::string build;
    bool android = true;
    std::string model;
    std::optional<std::string> hacks_version;
    LogType logType = LogType::Error;
    bool isEditor = false;
};

} // namespace platform
