#pragma once

#include "login/Prelude.h"

namespace login {

/// Where the keychain's entries are kept. Read once from content/config, when the file exists.
struct KeyChainAccessGroupData {
    static void Describe(Fields<KeyChainAccessGroupData>& fields);

    std::string UserIDKey;
    std::string KeyChainAccessGroupSuffix;
    std::string ApplicationIdentifierPrefix;
    std::string BundleOptionalSuffix;
    std::string GeneratedKeyChainAccessGroup;
    std::string GeneratedKeyChainService;
};

/// The bridge to a device keychain. A desktop has none: every call logs and does nothing.
namespace KeyChain {
void SetService(const std::string& service);
std::optional<std::string> GetKeyChainValue(const std::string& key, const std::string& accessGroup);
void SetKeyChainValue(const std::string& key, const std::string& value, const std::string& accessGroup);
void DeleteKeyChainValue(const std::string& key, const std::string& accessGroup);
std::optional<std::string> BindGetKeyChainUser(const std::string& accessGroup);
void BindSetKeyChainUser(const std::string& userId, const std::string& uuid, const std::string& accessGroup);
void BindDeleteKeyChainUser(const std::string& accessGroup);
} // namespace KeyChain

/// Keeps a guest's account id in the device keychain, so that it would outlive the app's own files.
class KeyChainManager final : public Object {
public:
    KeyChainManager();

    bool HasKeyChainAccessGroup() const { return _data != nullptr; }
    std::optional<std::string> GetKeyChainAccessGroup() const;
    std::optional<std::string> GetUserID() const;
    void StoreUserID(const std::string& userID);
    void ClearUserID();
    bool HasUserIDStored() const;

private:
    std::shared_ptr<KeyChainAccessGroupData> _data;
};

/// A check to run by hand on a device that has a keychain.
struct KeyChainTests {
    /// Gives whether an id came back as it was stored.
    static bool RunKeyChainTests();
};

} // namespace login
