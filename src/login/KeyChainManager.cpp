/*
 * Stores, reads and deletes one user id through the KeyChain functions, which on this platform log
 * a message and store nothing. KeyChainManager loads its settings when constructed and passes
 * their key and access group to each call. Without a settings file it skips the keychain
 * altogether, so a null `_data` is a normal state that the methods check for.
 */
#include "login/KeyChainManager.h"

#include "foundation/CLog.h"

namespace login {

void KeyChainAccessGroupData::Describe(Fields<KeyChainAccessGroupData>& fields) {
    // Of these fields, the code here uses UserIDKey and the two generated ones; the rest are just
    // loaded.
    fields.Optional("UserIDKey", &KeyChainAccessGroupData::UserIDKey);
    fields.Optional("KeyChainAccessGroupSuffix", &KeyChainAccessGroupData::KeyChainAccessGroupSuffix);
    fields.Optional("ApplicationIdentifierPrefix", &KeyChainAccessGroupData::ApplicationIdentifierPrefix);
    fields.Optional("BundleOptionalSuffix", &KeyChainAccessGroupData::BundleOptionalSuffix);
    fields.Optional("GeneratedKeyChainAccessGroup", &KeyChainAccessGroupData::GeneratedKeyChainAccessGroup);
    fields.Optional("GeneratedKeyChainService", &KeyChainAccessGroupData::GeneratedKeyChainService);
}

namespace KeyChain {
namespace {
void Unavailable() {
    CLog::Log("Keychain not available on this platform");
}
} // namespace

void SetService(const std::string&) {
    Unavailable();
}
// An empty optional is also what the manager gives when it has no settings, so callers handle both
// cases in the same way.
std::optional<std::string> GetKeyChainValue(const std::string&, const std::string&) {
    Unavailable();
    return std::nullopt;
}
void SetKeyChainValue(const std::string&, const std::string&, const std::string&) {
    Unavailable();
}
void DeleteKeyChainValue(const std::string&, const std::string&) {
    Unavailable();
}
std::optional<std::string> BindGetKeyChainUser(const std::string&) {
    Unavailable();
    return std::nullopt;
}
void BindSetKeyChainUser(const std::string&, const std::string&, const std::string&) {
    Unavailable();
}
void BindDeleteKeyChainUser(const std::string&) {
    Unavailable();
}
} // namespace KeyChain

KeyChainManager::KeyChainManager() {
    // Looking for the file first makes a missing one an ordinary case. The service is set at once,
    // ahead of any read or write by this manager.
    if (Content::Find("config", "KeyChainAccessGroupData", ".json")) {
        _data = Content::LoadConfig<KeyChainAccessGroupData>();
        KeyChain::SetService(_data->GeneratedKeyChainService);
    }
}

std::optional<std::string> KeyChainManager::GetKeyChainAccessGroup() const {
    return _data ? std::optional(_data->GeneratedKeyChainAccessGroup) : std::nullopt;
}

std::optional<std::string> KeyChainManager::GetUserID() const {
    return _data ? KeyChain::GetKeyChainValue(_data->UserIDKey, _data->GeneratedKeyChainAccessGroup)
                 : std::nullopt;
}

// Without settings the id is dropped silently; a caller that must know can ask HasUserIDStored
// afterwards.
void KeyChainManager::StoreUserID(const std::string& userID) {
    if (_data)
        KeyChain::SetKeyChainValue(_data->UserIDKey, userID, _data->GeneratedKeyChainAccessGroup);
}

void KeyChainManager::ClearUserID() {
    if (_data)
        KeyChain::DeleteKeyChainValue(_data->UserIDKey, _data->GeneratedKeyChainAccessGroup);
}

// An entry that exists but holds an empty string counts as no id.
bool KeyChainManager::HasUserIDStored() const {
    const auto id = GetUserID();
    return id && !id->empty();
}

// Works on the same entry as the real user id: an id already on the device is replaced by the test
// id and then deleted. With the functions above nothing comes back, so the check logs a mismatch
// and gives false.
bool KeyChainTests::RunKeyChainTests() {
    static constexpr char TEST_ID[] = "TEST_ISER_ID";
    KeyChainManager manager;
    CLog::Log(manager.HasUserIDStored() ? "User ID already present!" : "User ID not present!");
    manager.StoreUserID(TEST_ID);
    // A missing entry becomes an empty string, so that it can be compared and logged like a wrong
    // one.
    const std::string retrieved = manager.GetUserID().value_or("");
    const bool matched = retrieved == TEST_ID;
    if (matched)
        CLog::Log("ID store and retrieve works!");
    else
        CLog::LogError(std::string("Stored ID: ") + TEST_ID + ", retrieved ID: " + retrieved + " mismatch!");
    manager.ClearUserID();
    CLog::Log("ID deletion works!");
    return matched;
}

} // namespace login
