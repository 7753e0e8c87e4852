/*
 * Looks up what a request carries, reads JSON from its body and from the server's content, and
 * builds answers. Callers of the lookups cannot tell a missing name from an empty value.
 */
#include "server/http/Call.h"

#include "engine/data/Content.h"

namespace server {

namespace {

std::string ValueOrEmpty(const std::map<std::string, std::string>& values, const std::string& name) {
    const auto found = values.find(name);
    return found == values.end() ? "" : found->second;
}

} // namespace

std::string Call::Header(const std::string& name) const {
    return ValueOrEmpty(headers, name);
}

std::string Call::Field(const std::string& name) const {
    return ValueOrEmpty(fields, name);
}

std::string Call::BearerToken() const {
    constexpr std::string_view SCHEME = "Bearer ";
    const std::string value = Header("authorization");
    // The match heeds case: "Bearer abc" gives "abc", but "bearer abc" gives an empty string.
    return value.starts_with(SCHEME) ? value.substr(SCHEME.size()) : "";
}

Document Call::Body() const {
    return ParseObject(body);
}

Document Call::Content(const std::filesystem::path& name) const {
    const std::filesystem::path file = options.ContentFile(name);
    try {
        return Document::parse(engine::Content::ReadText(file));
    } catch (const Document::parse_error& error) {
        // The path goes in front because the parser's message does not say which file was being
        // read.
        throw std::runtime_error(fmt::format("{}: {}", file.string(), error.what()));
    }
}

Answer Answer::Json(const Document& document, int status) {
    // Bytes that are not valid UTF-8 become replacement characters; the library's default is to
    // throw.
    return {status, "application/json", document.dump(-1, ' ', false, Document::error_handler_t::replace)};
}

Answer Answer::Text(std::string text, int status) {
    return {status, "text/plain; charset=utf-8", std::move(text)};
}

} // namespace server
