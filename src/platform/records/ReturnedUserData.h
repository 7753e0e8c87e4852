#pragma once

#include "platform/records/ReturnedData.h"
#include "platform/records/UserData.h"

namespace platform {

/// What a reading does about a fault in a user document.
enum class JsonDeserialisationErrorHandling {
    SwallowAllErrors,   ///< Reports a member that does not fit as an error, and passes over it.
    AlwaysError,        ///< Gives up at any fault.
    ErrorWhenTruncated, ///< Warns of a member that does not fit, and passes over it.
};

/// The answer to a user load or save, and the form in which the device keeps its own copy.
/// Reading one never touches the live game: the client applies the copy that turns out to be newest.
struct ReturnedUserData final : ReturnedData {
    static void Describe(Fields<ReturnedUserData>& fields);

    /// Reads a load's answer. One that is not whole gets `ERROR_DESERIALISING_ON_RESUME` in every mode.
    void ProcessStringResponse(const HttpResponse& response, JsonDeserialisationErrorHandling handling);
    /// Reads a save's answer. One without a user game or a code gets that same code.
    void ProcessBytesResponse(const HttpResponse& response);
    /// Reads the device's copy. One that makes no sense holds no game.
    void ReadCached(const Json& document);

    /// Whether this is a real player's game, and not merely codes or an empty record.
    bool HoldsGame() const;
    std::string UserGameBucketsJson() const;

    int serverVersion = 0;
    uint32_t time = 0;
    /// Never null, once read or not.
    std::shared_ptr<User> user = std::make_shared<User>();
    std::shared_ptr<UserGame> userGame = std::make_shared<UserGame>();
    /// Null when the document has none.
    Json userGameBuckets;
    /// The body of a load's answer, as it came.
    std::string rawResponseJson;
    /// What was wrong with the document.
    std::vector<std::string> readingErrors;

private:
    void ReadDocument(const Json& document, bool lenient);
    void RejectDocument();
};

} // namespace platform
