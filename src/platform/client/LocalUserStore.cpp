/*
 * Keeps a usual and a backup copy of the player's game through the cache store, and loads a record
 * into the live game. Copies are built as JSON text in the shape of a server answer, so the same
 * record type reads both. Reading goes through `ReadCopy`, which refuses a document without a game
 * and notes the faults it passed over in the shared constants.
 */
#include "platform/client/LocalUserStore.h"

#include "foundation/data/IServerGameData.h"
#include "platform/ServerConstants.h"
#include "platform/client/CacheStore.h"

namespace platform {

namespace {

// The buckets are JSON already, and by far the largest part, so a document is joined as text.
std::vector<std::string> Members(const User* user, const UserGame* userGame, const std::string& bucketsJson) {
    std::vector<std::string> members;
    if (user) {
        members.push_back("\"user\":" + WriteJson(*user).Dump());
    }
    if (userGame) {
        members.push_back("\"userGame\":" + WriteJson(*userGame).Dump());
    }
    // The text goes in unparsed, so it must be valid JSON. Empty text means that no buckets were
    // given, and the member is left out.
    if (!bucketsJson.empty()) {
        members.push_back("\"userGameBucket\":" + bucketsJson);
    }
    return members;
}

} // namespace

void LocalUserStore::Inject(Injector& inject) {
    inject(_caches, _constants, _gameDataInstance, _publicDataInstance);
}

std::string LocalUserStore::WriteUserJson(const User* user, const UserGame& userGame,
                                          const std::string& bucketsJson) {
    // Doubled braces print as single ones. The game is always given, so the list is never empty
    // and the comma before `return_user` always follows a member.
    return fmt::format(R"({{{},"return_user": true}})",
                       fmt::join(Members(user, &userGame, bucketsJson), ","));
}

std::shared_ptr<ReturnedUserData> LocalUserStore::GetLocalUserData() const {
    const bool restoring = _constants->FORCE_LOAD_LOCAL;
    auto copy = ReadCopy(restoring ? CacheKind::BACKUP_SAVE : CacheKind::USER_DATA);
    // The other copy is read only when the first yields nothing. Restoring merely swaps the order,
    // so a missing backup still falls back to the usual copy.
    return copy ? copy : ReadCopy(restoring ? CacheKind::USER_DATA : CacheKind::BACKUP_SAVE);
}

std::string LocalUserStore::WriteCopy(CacheKind kind, const User* user, const UserGame* userGame,
                                      const std::string& bucketsJson, Files::WriteDone done) const {
    std::shared_ptr<ReturnedUserData> before;
    // Reading and deciphering the old copy is skipped when all three parts are given. The gaps are
    // filled from the usual copy even when the backup is being written.
    if (!user || !userGame || bucketsJson.empty()) {
        before = ReadCopy(CacheKind::USER_DATA);
    }
    if (!before) {
        before = std::make_shared<ReturnedUserData>();
    }
    // `Members` gets plain pointers into `before`, which therefore has to outlive this call.
    const auto members =
        Members(user ? user : before->user.get(), userGame ? userGame : before->userGame.get(),
                bucketsJson.empty() ? before->UserGameBucketsJson() : bucketsJson);
    std::string text = fmt::format(R"({{"serverVersion":0,"errors":[],"time":{},{}}})", Clock::UnixSeconds(),
                                   fmt::join(members, ","));
    _caches->WriteInBackground(kind, text, std::move(done));
    return text;
}

void LocalUserStore::KeepOnlyCopiesOf(const std::string& userID) const {
    for (const CacheKind kind : {CacheKind::USER_DATA, CacheKind::BACKUP_SAVE}) {
        // An absent id differs from every user id, so a copy without one is deleted too. A copy
        // that `ReadCopy` refuses is left where it is.
        if (const auto copy = ReadCopy(kind); copy && copy->user->id != userID) {
            Log::Info("Deleting local cached user data because its user id: {} does not match the logged in "
                      "account user id: {}",
                      copy->user->id.value_or(""), userID);
            _caches->DeleteCacheFile(kind);
        }
    }
}

void LocalUserStore::ApplyToLiveGame(ReturnedUserData& record) const {
    std::vector<std::string> skipped = record.userGame->LoadPublicData(_publicDataInstance);
    // Without buckets the live game data stays as it was, though the public data has been loaded
    // by then.
    if (!record.userGameBuckets.IsNull()) {
        _gameDataInstance->FromJsonLenient(record.userGameBuckets, skipped);
    }
    for (const std::string& message : skipped) {
        Log::Error("Returned data deserialization error: {}", message);
    }
    RecordErrors(skipped);
}

void LocalUserStore::LoadDetachedProfile(PublicDataHolder& record) const {
    record.LoadPublicData(_publicDataInstance->CreateBlank());
}

void LocalUserStore::RecordErrors(const std::vector<std::string>& messages) const {
    _constants->deserialisationErrors.insert(messages.begin(), messages.end());
}

std::shared_ptr<ReturnedUserData> LocalUserStore::ReadCopy(CacheKind kind) const {
    const std::optional<Json> document = _caches->Read(kind);
    if (!document) {
        return nullptr;
    }
    auto copy = std::make_shared<ReturnedUserData>();
    copy->ReadCached(*document);
    // Recorded before the copy is judged, so the faults of a refused copy are kept as well.
    RecordErrors(copy->readingErrors);
    Log::Info("PlatformServer.GetLocalUserData({}) - save sequence {}", EnumName(kind),
              copy->userGame->save_seq);
    return copy->HoldsGame() ? copy : nullptr;
}

} // namespace platform
