/*
 * Reads the player's user, game and game buckets from a text answer, a bytes answer or a cached
 * document. All three paths meet in ReadDocument, which either collects the parts it had to skip
 * or throws at the first misfit. On a throw, RejectDocument swaps what was read for blank records
 * and adds an error code. After either of them user and userGame are set, which HoldsGame relies
 * on.
 */
#include "platform/records/ReturnedUserData.h"

#include "engine/io/Http.h"

namespace platform {

void ReturnedUserData::Describe(Fields<ReturnedUserData>& fields) {
    fields.Add("serverVersion", &ReturnedUserData::serverVersion);
    fields.Add("errors", &ReturnedUserData::errors);
    fields.Add("time", &ReturnedUserData::time);
    fields.Add("user", &ReturnedUserData::user);
    fields.Add("userGame", &ReturnedUserData::userGame);
    fields.Add("userGameBucket", &ReturnedUserData::userGameBuckets);
    // A second key for the same member, meant for reading, so a written record has the buckets
    // once, under "userGameBucket".
    fields.Add("userGameBuckets", &ReturnedUserData::userGameBuckets).ReadOnly();
}

void ReturnedUserData::ProcessStringResponse(const HttpResponse& response,
                                             JsonDeserialisationErrorHandling handling) {
    TakeStatus(response);
    if (!isSuccessStatusCode) {
        return;
    }
    Log::Info("ProcessStringResponse StatusCode{}, IsSuccessStatusCode{}", StatusName(), isSuccessStatusCode);
    rawResponseJson = response.body;
    try {
        // Only AlwaysError makes the reading strict. Under the other modes a part that does not
        // fit is noted in readingErrors and the rest is kept.
        ReadDocument(ParseObject(rawResponseJson), handling != JsonDeserialisationErrorHandling::AlwaysError);
    } catch (const JsonError& error) {
        Log::Info("Response json that caused a deserialization error: {}", rawResponseJson);
        Log::Error("Returned data deserialization error: {}", error.what());
        readingErrors.emplace_back(error.what());
        return RejectDocument();
    }
    // Reached when the document was kept. The messages are of skipped parts, so they are logged
    // without adding an error code.
    for (const std::string& message : readingErrors) {
        if (handling == JsonDeserialisationErrorHandling::ErrorWhenTruncated) {
            Log::Info("Deserialization Warning:\n{}", message);
        } else {
            Log::Info("Response json that caused a deserialization error: {}", rawResponseJson);
            Log::Info("Returned data deserialization error: {}", message);
        }
        Log::Error("Returned data deserialization error");
    }
}

void ReturnedUserData::ProcessBytesResponse(const HttpResponse& response) {
    TakeStatus(response);
    // Comes before the status test, so a failed answer with an empty body also gets blank records
    // and the error code.
    if (response.body.empty()) {
        return RejectDocument();
    }
    if (!isSuccessStatusCode) {
        return;
    }
    try {
        // Strict, unlike the cached reading: a single part that does not fit rejects the whole
        // document.
        ReadDocument(ParseObject(response.body), false);
    } catch (const JsonError& error) {
        const bool misfit = error.kind == JsonError::Kind::WrongShape;
        Log::Info("{}: {}", misfit ? "JsonSerializationException" : "JsonReaderException", error.what());
        return RejectDocument();
    }
    // The caller replaces its own user game with this one, and a game without an id is never saved again.
    if (errors.empty() && !HoldsGame()) {
        RejectDocument();
    }
}

void ReturnedUserData::ReadCached(const Json& document) {
    // A cached document has no HTTP status, and without this flag HasErrors would report an error
    // for it.
    isSuccessStatusCode = true;
    try {
        ReadDocument(document, true);
    } catch (const JsonError& error) {
        readingErrors.emplace_back(error.what());
        RejectDocument();
    }
}

bool ReturnedUserData::HoldsGame() const {
    // The order matters: a failed answer stops at HasErrors, before userGame is dereferenced.
    return !HasErrors() && userGame->id != 0;
}

std::string ReturnedUserData::UserGameBucketsJson() const {
    // Gives an empty text when there are no buckets, where Dump would write a JSON null.
    return userGameBuckets.IsNull() ? "" : userGameBuckets.Dump();
}

void ReturnedUserData::ReadDocument(const Json& document, bool lenient) {
    FillFromJson(document, *this, {.skipped = lenient ? &readingErrors : nullptr});
    if (!user) {
        user = std::make_shared<User>();
    }
    if (!userGame) {
        userGame = std::make_shared<UserGame>();
    }
    // Applies to a lenient reading too: null passes as no buckets, but a list or a number rejects
    // the document.
    if (!userGameBuckets.IsNull() && !userGameBuckets.IsObject()) {
        throw JsonError(JsonError::Kind::WrongShape, "userGameBucket: expected an object");
    }
}

// Clears the game data that a broken reading may have half filled. The code is added to those
// already read, whereas ReturnedData::ReadBody replaces them.
void ReturnedUserData::RejectDocument() {
    user = std::make_shared<User>();
    userGame = std::make_shared<UserGame>();
    userGameBuckets = {};
    errors.push_back(Errors::ERROR_DESERIALISING_ON_RESUME);
}

} // namespace platform
