/*
 * Prepares a request body for the log by starring the values of credentials. The body is tried as
 * JSON first and walked to any depth; if it does not parse, it is taken as a form and split into
 * fields.
 */
#include "platform/client/Masking.h"

#include "engine/data/Json.h"

namespace platform {

namespace {

using engine::Json;

constexpr const char* MASK = "***";

bool IsCredential(std::string_view name) {
    return name == "access_token" || name == "refresh_token" || name == "password" || name == "code";
}

void MaskMembers(Json& json) {
    if (json.IsArray()) {
        std::ranges::for_each(json.Items(), MaskMembers);
    } else if (json.IsObject()) {
        for (auto& [key, value] : json.Entries()) {
            if (IsCredential(key)) {
                // The whole value is replaced, even an object or a list, so the call below finds
                // nothing left to walk.
                value = MASK;
            }
            MaskMembers(value);
        }
    }
}

std::string MaskForm(const std::string& body) {
    std::vector<std::string> fields;
    std::istringstream stream(body);
    for (std::string field; std::getline(stream, field, '&');) {
        const size_t equals = field.find('=');
        const std::string name = field.substr(0, equals);
        // "user=a&password=b" becomes "user=a&password=***". A field without "=", or with a name
        // outside these letters, might hide a credential, so the whole body becomes "***".
        if (equals == std::string::npos ||
            name.find_first_not_of("abcdefghijklmnopqrstuvwxyz_") != std::string::npos) {
            return MASK;
        }
        fields.push_back(IsCredential(name) ? name + "=" + MASK : field);
    }
    return fmt::to_string(fmt::join(fields, "&"));
}

} // namespace

std::string MaskCredentials(const std::string& body) {
    try {
        Json json = Json::Parse(body);
        MaskMembers(json);
        return json.Dump();
    } catch (const engine::JsonError&) {
        return MaskForm(body);
    }
}

} // namespace platform
