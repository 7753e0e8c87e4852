#pragma once

#include "login/Prelude.h"

namespace foundation {
class AnalyticsManager;
}

namespace platform {
class IHttpClient;
struct ServerConstants;
} // namespace platform

namespace login {

/// One file of the content manifest.
struct ManifestDataItem {
    std::string ID;
    /// The name without its extension.
    std::string file;
    std::string type;
    /// Of the file's deciphered text.
    std::string md5;

    std::string FullPath() const { return file + "." + type; }
};

/// A named list of records, as content files hold them.
template <class T>
struct DataProvider {
    const std::vector<T>& GetAllItems() const { return Items; }
    void SetItems(std::vector<T> items) { Items = std::move(items); }

    std::string Name;
    std::vector<T> Items;
};

/// The content cipher, under the key that the settings hold.
class EncryptionManager final : public Object {
public:
    std::string Decrypt(const std::string& encryptedString) const { return DecryptBytes(encryptedString); }
    std::string DecryptBytes(const std::string& encryptedString) const;
    /// Gives the `saltLength` characters after the first, and leaves in `input` what follows them and
    /// the next character.
    static std::string RemoveSalt(std::string& input, size_t saltLength);

protected:
    void Inject(Injector& inject) override { inject(_constants); }

private:
    std::shared_ptr<ServerConstants> _constants;
};

/// Writes and reads the downloaded files, in the form in which they came.
class DLCDataManager final : public Object {
public:
    bool SaveDLCToFile(const std::filesystem::path& destination, const std::string& fileContents);
    /// Why the last file could not be written here, until one is: a download that arrived and could not be
    /// kept is this computer's fault, not the network's.
    const std::optional<std::string>& WriteFailure() const { return _writeFailure; }
    std::optional<std::string> LoadDataFromFile(const std::filesystem::path& filePath) const;
    std::optional<std::string> LoadAndDecryptDataFromFilepath(const std::filesystem::path& filePath) const;
    /// Nothing when the text is not a manifest.
    std::optional<DataProvider<ManifestDataItem>>
    ConvertStringIntoData(const std::optional<std::string>& dataAsString) const;

protected:
    void Inject(Injector& inject) override { inject(_encryptionManager); }

private:
    Ref<EncryptionManager> _encryptionManager;
    std::optional<std::string> _writeFailure;
};

/// Downloads content files, checks them, and tells the screens when a download failed.
class DLCManager final : public Object {
public:
    using Callback = std::function<void()>;

    /// Exactly one of the callbacks runs, in a later frame, unless this manager is gone by then.
    void DoRetrieveFileSSL(const std::string& url, const std::filesystem::path& destination,
                           Callback onRetrievalSuccess, Callback onRetrievalError);
    /// Nothing when the file cannot be read, deciphered or parsed as a manifest.
    std::optional<DataProvider<ManifestDataItem>>
    GetManifestDataFromFilepath(const std::filesystem::path& filePath) const;
    std::optional<std::string> GetDataAsStringFromFilepath(const std::filesystem::path& filePath) const;
    /// 32 lower-case digits; empty for an empty or missing text.
    static std::string CalculateMD5(const std::optional<std::string>& data);

    void RegisterDLCError() { OnDLCError.Raise(); }
    void MarkDLCErrorResolved() { OnDLCErrorProcessed.Raise(); }
    /// Whether the last failure was in keeping a file that did arrive.
    bool FailedToKeepAFile() const { return _dlcDataManager->WriteFailure().has_value(); }

    /// The folder in which downloads are kept.
    const std::filesystem::path& Folder() const;

    Event<> OnDLCError;
    Event<> OnDLCErrorProcessed;

protected:
    void Inject(Injector& inject) override { inject(_dlcDataManager, _analyticsManager, _http, _constants); }

private:
    Ref<DLCDataManager> _dlcDataManager;
    Ref<AnalyticsManager> _analyticsManager;
    Ref<IHttpClient> _http;
    std::shared_ptr<ServerConstants> _constants;
};

} // namespace login
