/*
 * Fetches content files over HTTP, keeps them on disk still enciphered, and deciphers them when
 * they are read. DLCManager sends the request and hands the body to DLCDataManager, which writes
 * it; reading goes from DLCDataManager through EncryptionManager to plain text and, for a
 * manifest, on into records. Failures while reading are logged and become an empty optional. A
 * failed write is also remembered in _writeFailure, so that it can be told from a failed download.
 */
#include "login/flow/DownloadedContent.h"

#include "engine/io/Crypto.h"
#include "engine/io/Files.h"
#include "foundation/CLog.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "platform/ServerConstants.h"
#include "platform/client/IHttpClient.h"

namespace login {
namespace {

constexpr size_t SALT_LENGTH = 16;

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string Lower(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

/// The member of that name, whatever its case; null when there is none.
const Json* Member(const Json& object, std::string_view name) {
    // The first match wins, so of "ID" and "id" in one object the earlier entry is used.
    for (const auto& [key, value] : object.Entries()) {
        if (Lower(key) == Lower(std::string(name)))
            return &value;
    }
    return nullptr;
}

// A number, a null and a missing member all give an empty text, so a caller cannot tell them
// apart.
std::string TextMember(const Json& object, std::string_view name) {
    const Json* value = Member(object, name);
    return value && value->IsString() ? value->AsString() : "";
}

std::string FileNameOf(const std::filesystem::path& path) {
    return path.filename().string();
}

} // namespace

// With a saltLength of 16, character 0 is dropped, 1 to 16 are returned, 17 is dropped and the
// text from 18 on stays in input. The shortest text accepted is 18 long and leaves input empty.
std::string EncryptionManager::RemoveSalt(std::string& input, size_t saltLength) {
    if (input.size() < saltLength + 2)
        throw Crypto::Error("The text is too short to hold a vector");
    std::string salt = input.substr(1, saltLength);
    input = input.substr(saltLength + 2);
    return salt;
}

std::string EncryptionManager::DecryptBytes(const std::string& encryptedString) const {
    // RemoveSalt cuts its argument, so it works on a copy. The vector is used as its 16 characters
    // stand, one byte each, which is the AES block size; only the rest is Base64.
    std::string cipher = encryptedString;
    const std::string iv = RemoveSalt(cipher, SALT_LENGTH);
    return Crypto::AesDecrypt(Crypto::Base64Decode(cipher), _constants->CONTENT_KEY, iv);
}

bool DLCDataManager::SaveDLCToFile(const std::filesystem::path& destination,
                                   const std::string& fileContents) {
    try {
        // A folder or anything else where the file belongs would refuse every download after it: it is set
        // aside as a damaged file is.
        std::error_code unknown;
        // symlink_status does not follow links, so a link here is set aside even when it points to
        // a regular file. When nothing is there, the write follows directly.
        const std::filesystem::file_status status = std::filesystem::symlink_status(destination, unknown);
        if (!unknown && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
            Files::SetAside(destination))
            CLog::LogWarning("\"" + destination.string() + "\" was not a file, and was set aside");
        Files::Write(destination, fileContents);
        _writeFailure.reset();
        return true;
    } catch (const std::exception& error) {
        CLog::Log("[\"" + FileNameOf(destination) + "\" save failed]");
        CLog::Log(error.what());
        CLog::Log(typeid(error).name());
        // Kept until a later write succeeds; a download that fails on the network does not get
        // here and leaves it unchanged.
        _writeFailure = error.what();
        return false;
    }
}

std::optional<std::string> DLCDataManager::LoadDataFromFile(const std::filesystem::path& filePath) const {
    try {
        std::optional<std::string> text = Files::Read(filePath);
        if (!text)
            CLog::LogFormat("File does not exist at {0}", filePath.string());
        return text;
    } catch (const std::exception& error) {
        CLog::LogFormat("Error loading {0} from file:", filePath.string());
        CLog::Log(error.what());
        return std::nullopt;
    }
}

std::optional<std::string>
DLCDataManager::LoadAndDecryptDataFromFilepath(const std::filesystem::path& filePath) const {
    const std::optional<std::string> text = LoadDataFromFile(filePath);
    if (!text || text->empty())
        return std::nullopt;
    try {
        return _encryptionManager->Decrypt(*text);
    } catch (const std::exception& error) {
        CLog::LogFormat("Error decrypting file contents: {0}", FileNameOf(filePath));
        CLog::Log(error.what());
        return std::nullopt;
    }
}

std::optional<DataProvider<ManifestDataItem>>
DLCDataManager::ConvertStringIntoData(const std::optional<std::string>& dataAsString) const {
    if (!dataAsString)
        return std::nullopt;
    try {
        const Json document = Json::Parse(*dataAsString);
        if (!document.IsObject())
            return std::nullopt;
        const Json* items = Member(document, "Items");
        if (!items || !items->IsArray())
            return std::nullopt;
        DataProvider<ManifestDataItem> manifest;
        manifest.Name = TextMember(document, "Name");
        for (const Json& item : items->Items()) {
            // One entry that is not an object rejects the whole manifest, whereas a missing field
            // only becomes empty: {"items":[{"ID":"a","file":"map","type":"json"}]} gives one item
            // whose FullPath is "map.json" and whose md5 is empty.
            if (!item.IsObject())
                return std::nullopt;
            manifest.Items.push_back({.ID = TextMember(item, "id"),
                                      .file = TextMember(item, "file"),
                                      .type = TextMember(item, "type"),
                                      .md5 = TextMember(item, "md5")});
        }
        return manifest;
    } catch (const std::exception& error) {
        CLog::LogWarning(std::string("The content manifest is not JSON: ") + error.what());
        return std::nullopt;
    }
}

const std::filesystem::path& DLCManager::Folder() const {
    return _constants->cachedDataPath;
}

void DLCManager::DoRetrieveFileSSL(const std::string& url, const std::filesystem::path& destination,
                                   Callback onRetrievalSuccess, Callback onRetrievalError) {
    const Ref<DLCManager> self = this;
    _http->Send({.url = url}, [self, destination, onRetrievalSuccess,
                               onRetrievalError](const HttpResponse& response) {
        if (!self)
            return;
        // The body is written only for a successful answer, and a failed write counts as a failed
        // retrieval, so onRetrievalSuccess can rely on the file being in place.
        if (response.IsSuccess() && self->_dlcDataManager->SaveDLCToFile(destination, response.body)) {
            onRetrievalSuccess();
            self->_analyticsManager->LogEvent("DLCFinishedDownloading");
        } else {
            onRetrievalError();
        }
    });
}

std::optional<DataProvider<ManifestDataItem>>
DLCManager::GetManifestDataFromFilepath(const std::filesystem::path& filePath) const {
    return _dlcDataManager->ConvertStringIntoData(_dlcDataManager->LoadAndDecryptDataFromFilepath(filePath));
}

std::optional<std::string>
DLCManager::GetDataAsStringFromFilepath(const std::filesystem::path& filePath) const {
    return _dlcDataManager->LoadAndDecryptDataFromFilepath(filePath);
}

// The manifest's md5 is of the deciphered text, so compare it with the result for
// GetDataAsStringFromFilepath, not for the raw file.
std::string DLCManager::CalculateMD5(const std::optional<std::string>& data) {
    return data && !data->empty() ? Crypto::Md5Hex(*data) : "";
}

} // namespace login
