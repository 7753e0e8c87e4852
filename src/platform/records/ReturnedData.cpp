/*
 * Holds what the server's answers have in common: taking the status, reading the body and judging
 * the errors. ProcessResponse stores the status first and reads the body only on success, through
 * the virtual Read that a record may replace. A body that does not fit ends as an error code and
 * not as an exception, so callers ask HasErrors, which weighs status and codes together.
 */
#include "platform/records/ReturnedData.h"

#include "engine/io/Http.h"

namespace platform {

namespace {

// StatusName searches this list from the top; a status that is not in it, such as 418, is shown as
// "418".
constexpr std::pair<int, const char*> STATUS_NAMES[] = {
    {200, "OK"},
    {201, "Created"},
    {202, "Accepted"},
    {204, "NoContent"},
    {301, "MovedPermanently"},
    {302, "Found"},
    {304, "NotModified"},
    {400, "BadRequest"},
    {401, "Unauthorized"},
    {403, "Forbidden"},
    {404, "NotFound"},
    {405, "MethodNotAllowed"},
    {408, "RequestTimeout"},
    {409, "Conflict"},
    {410, "Gone"},
    {411, "LengthRequired"},
    {413, "RequestEntityTooLarge"},
    {429, "TooManyRequests"},
    {500, "InternalServerError"},
    {501, "NotImplemented"},
    {502, "BadGateway"},
    {503, "ServiceUnavailable"},
    {504, "GatewayTimeout"},
};

} // namespace

void ReturnedData::ProcessResponse(const HttpResponse& response) {
    TakeStatus(response);
    if (isSuccessStatusCode) {
        ReadBody(response.body);
    }
}

bool ReturnedData::HasErrors() const {
    return !isSuccessStatusCode || !errors.empty();
}

bool ReturnedData::HasErrors(std::span<const Errors> ignoredErrors) const {
    // Works on a copy, so the record keeps its codes. If OFFLINE_OK came twice and is ignored
    // once, one remains and the result is true. A failed status counts as an error whatever is
    // ignored.
    std::vector<Errors> remaining = errors;
    RemoveOneOfEach(remaining, ignoredErrors);
    return !isSuccessStatusCode || !remaining.empty();
}

bool ReturnedData::HasErrors(bool inOfflineMode) const {
    // The temporary array lives until the call returns, which is as long as the span needs it.
    return inOfflineMode ? HasErrors(std::array{Errors::OFFLINE_OK, Errors::OFFLINE_NOPE}) : HasErrors();
}

bool ReturnedData::Contains(Errors code) const {
    return std::ranges::find(errors, code) != errors.end();
}

std::string ReturnedData::StatusName() const {
    for (const auto& [code, name] : STATUS_NAMES) {
        if (code == statusCode) {
            return name;
        }
    }
    return std::to_string(statusCode);
}

std::string ReturnedData::JoinErrors(std::string_view separator) const {
    std::vector<int> numbers;
    for (const Errors code : errors) {
        numbers.push_back(static_cast<int>(code));
    }
    return fmt::to_string(fmt::join(numbers, separator));
}

std::string ReturnedData::DebugErrorInformation() const {
    return fmt::format("ReturnedData StatusCode={} has errors:({})", StatusName(),
                       errors.empty() ? "NONE" : JoinErrors("|"));
}

void ReturnedData::TakeStatus(const HttpResponse& response) {
    statusCode = response.status;
    isSuccessStatusCode = response.IsSuccess();
}

void ReturnedData::ReadBody(const std::string& body) {
    try {
        Read(ParseObject(body));
    } catch (const JsonError&) {
        // The message is not logged, since it may quote a token.
        Log::Warning("The server's answer could not be read as {}", TypeName(typeid(*this)));
        // Replaces the codes, so those read before the failure are lost. The code comes from a
        // virtual method, which lets a record such as MailboxData report its own.
        errors = {UnreadableCode()};
    }
}

// Reads only the codes. PopulatedData calls this before it fills its own fields.
void ReturnedData::Read(const Json& document) {
    errors = ReadJson<std::vector<Errors>>(document.At("errors"));
}

void ReturnedData::ReadRequiredErrors(const Json& document) {
    errors = ReadJson<std::vector<Errors>>(Json(document.At("errors").Items()));
}

// Keeps the body as it came, without parsing it, so errors stays empty and a body that is not JSON
// goes unnoticed here.
void JsonData::ProcessResponse(const HttpResponse& response) {
    TakeStatus(response);
    if (isSuccessStatusCode) {
        jsonString = response.body;
    }
}

void RemoveOneOfEach(std::vector<Errors>& errors, std::span<const Errors> codes) {
    for (const Errors code : codes) {
        // Searches afresh for each code, because erase invalidates iterators. A code listed twice
        // in codes takes out two occurrences.
        if (const auto found = std::ranges::find(errors, code); found != errors.end()) {
            errors.erase(found);
        }
    }
}

Json ParseObject(const std::string& text) {
    Json document = Json::Parse(text);
    // Valid JSON such as "[1]" gets this far and is refused as WrongShape, a kind that
    // ReturnedUserData::ProcessBytesResponse tells apart in its log.
    if (!document.IsObject()) {
        throw JsonError(JsonError::Kind::WrongShape, "Expected an object");
    }
    return document;
}

} // namespace platform
