#pragma once

#include "platform/Constants.h"
#include "platform/Prelude.h"

namespace engine {
struct HttpResponse;
}

namespace platform {

/// What every answer of the server has: a status, and the error codes that came with it.
struct ReturnedData {
    ReturnedData() = default;
    ReturnedData(const ReturnedData&) = default;
    ReturnedData& operator=(const ReturnedData&) = default;
    virtual ~ReturnedData() = default;

    /// Takes the status and, of a successful answer only, the body. A body that cannot be read
    /// leaves an error code.
    virtual void ProcessResponse(const HttpResponse& response);

    bool HasErrors() const;
    /// Passes over one occurrence of each of these codes.
    bool HasErrors(std::span<const Errors> ignoredErrors) const;
    /// In offline mode, passes over `OFFLINE_OK` and `OFFLINE_NOPE`.
    bool HasErrors(bool inOfflineMode) const;
    bool Contains(Errors code) const;

    /// The status by its name, such as "NotFound", or by its number when it has none.
    std::string StatusName() const;
    /// The codes as numbers.
    std::string JoinErrors(std::string_view separator) const;
    std::string DebugErrorInformation() const;

    std::vector<Errors> errors;
    /// 0 when no server answered.
    int statusCode = 0;
    /// Also true of the answers that the client makes up while offline.
    bool isSuccessStatusCode = false;

protected:
    void TakeStatus(const HttpResponse& response);
    /// Reads a body that is a JSON object; one that does not fit leaves `UnreadableCode` as the only code.
    void ReadBody(const std::string& body);
    /// Throws `JsonError` when the document does not fit.
    virtual void Read(const Json& document);
    virtual Errors UnreadableCode() const { return Errors::ERROR_UNKNOWN; }
    /// For the answers in which "errors" may not be missing.
    void ReadRequiredErrors(const Json& document);
};

/// An answer whose keys are the fields that it describes.
template <class Self>
struct PopulatedData : ReturnedData {
protected:
    void Read(const Json& document) override {
        ReturnedData::Read(document);
        FillFromJson(document, static_cast<Self&>(*this));
    }
};

/// An answer with nothing but its codes.
struct EmptyData final : ReturnedData {};

/// An answer that is handed over as text.
struct JsonData final : ReturnedData {
    void ProcessResponse(const HttpResponse& response) override;

    std::string jsonString;
};

/// Takes the first occurrence of each code out of a list.
void RemoveOneOfEach(std::vector<Errors>& errors, std::span<const Errors> codes);

/// Throws `JsonError` when the text is anything but a JSON object.
Json ParseObject(const std::string& text);

/// Receives a call's answer: exactly once, on the frame loop, and inside the call when offline.
template <class Record>
using AnswerCallback = std::function<void(std::shared_ptr<Record>)>;

/// What the client answers by itself while offline: a success, whose code tells what became of the call.
template <class Record>
std::shared_ptr<Record> OfflineAnswer(std::optional<Errors> code) {
    auto record = std::make_shared<Record>();
    record->isSuccessStatusCode = true;
    if (code) {
        record->errors.push_back(*code);
    }
    return record;
}

} // namespace platform
