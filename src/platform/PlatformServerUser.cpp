#include "platform/PlatformServer.h"
#include "platform/ServerConstants.h"
#include "platform/client/CacheStore.h"
#include "platform/client/LocalUserStore.h"
#include "platform/client/RequestHandler.h"

namespace platform {

namespace {

// A body that was cut short must not replace the last one that was whole.
void CacheIfWhole(const CacheStore& caches, CacheKind kind, const HttpResponse& response) {
    if (!response.IsSuccess()) {
        return;
    }
    try {
        ParseObject(response.body);
    } catch (const JsonError&) {
        return;
    }
    caches.Write(kind, response.body);
}

bool IsAccountType(AccountTypes type) {
    return type >= AccountTypes::MOBAGE && type <= AccountTypes::CORVANE_LOGIN;
}

} // namespace

void PlatformServer::GetSettings(AnswerCallback<JsonData> callback) {
    if (!UseOnlineMode()) {
        const std::optional<Json> cached = _caches->Read(CacheKind::SETTINGS);
        auto answer = OfflineAnswer<JsonData>(cached ? Errors::OFFLINE_OK : Errors::OFFLINE_ERROR);
        answer->jsonString = cached ? cached->Dump() : "";
        return HandOver(callback, answer);
    }
    NewRequest(Endpoint::SETTINGS, Credentials::None)
        .PerformGet(WhileAlive(this, [this, callback](const HttpResponse& response) {
            CacheIfWhole(*_caches, CacheKind::SETTINGS, response);
            ReadAnswer(callback)(response);
        }));
}

void PlatformServer::Login(const LoginRequest& login, AnswerCallback<LoginData> callback) {
    _deviceId = login.deviceId;
    ++_session;
    if (!UseOnlineMode()) {
        return HandOver(callback, OfflineLogin());
    }
    RequestHandler request = NewRequest(Endpoint::LOGIN, Credentials::None);
    request.SetHeader("device-id", login.deviceId);
    const auto handle = [this, callback, session = _session](const HttpResponse& response) {
        auto answer = std::make_shared<LoginData>();
        answer->ProcessResponse(response);

        // The late answer to an abandoned login has no say over the files of the account that followed.
        if (session == _session) {
            CacheIfWhole(*_caches, CacheKind::LOGIN_DATA, response);
            if (answer->userAccount.user_id) {
                _localUsers->KeepOnlyCopiesOf(*answer->userAccount.user_id);
            }
        }
        HandOver(callback, answer);
    };
    request.PostJson(WriteJson(login).Dump(), WhileAlive(this, handle));
}

std::shared_ptr<LoginData> PlatformServer::OfflineLogin() const {
    const std::optional<Json> cached = _caches->Read(CacheKind::LOGIN_DATA);
    if (!cached || !cached->IsObject()) {
        return OfflineAnswer<LoginData>(Errors::OFFLINE_ERROR);
    }
    auto answer = OfflineAnswer<LoginData>(std::nullopt);
    std::vector<std::string> skipped;
    FillFromJson(*cached, *answer, {.skipped = &skipped});
    _localUsers->RecordErrors(skipped);

    const bool isValid = IsAccountType(answer->userAccount.account_type);
    if (!isValid) {
        Log::Info("Login data has an invalid account type, deleting cached file.");
        _caches->DeleteCacheFile(CacheKind::LOGIN_DATA);
    }
    answer->errors.push_back(isValid ? Errors::OFFLINE_OK : Errors::OFFLINE_ERROR);
    return answer;
}

void PlatformServer::Logout() {
    ++_session;
    // The settings are the game's and hold nothing of the player. A new game signs out before it signs
    // in, so dropping them would leave its first session with nothing to start from without a network.
    _caches->DeleteAllBut({CacheKind::SETTINGS});
}

void PlatformServer::GetUser(AnswerCallback<ReturnedUserData> callback) {
    const bool online = UseOnlineMode();
    if (const bool localFirst = std::exchange(_loadLocalGameFirst, false); localFirst || !online) {
        if (auto copy = GetUserOffline()) {
            return HandOver(callback, copy);
        }
    }
    if (!online) {
        return HandOver(callback, OfflineAnswer<ReturnedUserData>(Errors::OFFLINE_ERROR));
    }
    const auto handle = [this, callback, session = _session](const HttpResponse& response) {
        if (session == _session) {
            return HandOver(callback, ChooseUser(response));
        }

        // Another account may be playing by now.
        auto stale = std::make_shared<ReturnedUserData>();
        stale->errors = {Errors::ERROR_SESSION_REGAINED};
        HandOver(callback, stale);
    };
    NewRequest(Endpoint::GETUSER, Credentials::Required).PerformGet(WhileAlive(this, handle));
}

std::shared_ptr<ReturnedUserData> PlatformServer::GetUserOffline() const {
    auto copy = _localUsers->GetLocalUserData();
    if (copy) {
        _localUsers->ApplyToLiveGame(*copy);
        copy->errors.push_back(Errors::OFFLINE_OK);
    }
    return copy;
}

std::shared_ptr<ReturnedUserData> PlatformServer::ChooseUser(const HttpResponse& response) {
    using enum JsonDeserialisationErrorHandling;
    const bool restoring = _constants->FORCE_LOAD_LOCAL;
    auto answer = std::make_shared<ReturnedUserData>();
    answer->ProcessStringResponse(response, restoring ? SwallowAllErrors : ErrorWhenTruncated);
    _localUsers->RecordErrors(answer->readingErrors);
    if (answer->Contains(Errors::ERROR_DESERIALISING_ON_RESUME)) {
        return answer;
    }

    const auto local = _localUsers->GetLocalUserData();
    const bool localWins = local && local->userGame->save_seq > answer->userGame->save_seq;
    const auto chosen = localWins ? local : answer;
    if (localWins) {
        local->errors = answer->errors;
    } else if (answer->HoldsGame()) {
        _caches->Write(CacheKind::USER_DATA, answer->rawResponseJson);
    }

    if (restoring && !chosen->HasErrors()) {
        // The backup's contents under the winner's sequence, so that the next save is accepted.
        if (local) {
            Log::Info("[backup save] applying backup save");
            chosen->userGameBuckets = local->userGameBuckets;
            chosen->userGame->SetPublicJson(local->userGame->PublicJson());
        }
        _constants->FORCE_LOAD_LOCAL = false;
    }
    if (localWins || !answer->HasErrors()) {
        _localUsers->ApplyToLiveGame(*chosen);
    }
    return chosen;
}

void PlatformServer::SaveUser(const std::shared_ptr<User>& user, const std::shared_ptr<UserGame>& userGame,
                              const std::string& userGameBucketsJson,
                              AnswerCallback<ReturnedUserData> callback) {
    if (!userGame) {
        throw std::invalid_argument("userGame");
    }
    if (userGame->id == 0) {
        throw PlayerIDInvalidException("userGame id is 0");
    }
    if (!UseOnlineMode()) {
        return SaveUserLocally(user.get(), *userGame, userGameBucketsJson, std::move(callback));
    }

    // Whatever becomes of the request, the device's copy is then the newer at the next load.
    ++userGame->save_seq;
    if (!userGameBucketsJson.empty()) {
        _localUsers->WriteCopy(CacheKind::USER_DATA, user.get(), userGame.get(), userGameBucketsJson);
    }

    RequestHandler request = NewRequest(Endpoint::SAVEUSER, Credentials::Required);
    request.SetHeader("is-diff", "n");
    request.SetHeader("save-seq", std::to_string(userGame->save_seq));
    request.SetHeader("new-save", "y");
    request.SetHeader("retry", userGame->attempt_times > 1 ? "y" : "n");
    const auto handle = [this, callback](const HttpResponse& response) {
        auto answer = std::make_shared<ReturnedUserData>();
        answer->ProcessBytesResponse(response);
        _localUsers->LoadDetachedProfile(*answer->userGame);
        HandOver(callback, answer);
    };
    request.PostJson(LocalUserStore::WriteUserJson(user.get(), *userGame, userGameBucketsJson),
                     WhileAlive(this, handle));
}

void PlatformServer::SaveUserLocally(const User* user, UserGame& userGame, const std::string& bucketsJson,
                                     AnswerCallback<ReturnedUserData> callback) {
    if (bucketsJson.empty()) {
        return HandOver(callback, OfflineAnswer<ReturnedUserData>(Errors::OFFLINE_NOPE));
    }
    if (!_caches->IsFilePresent(CacheKind::PRIOR_SAVE)) {
        _caches->Write(CacheKind::PRIOR_SAVE, std::to_string(++userGame.save_seq));
    }
    // Without a server the device's copy is the save, so it is answered once it is on the disk, and a
    // copy that could not be written is answered as a failure that the player hears of.
    auto answer = std::make_shared<ReturnedUserData>();
    const auto answerOnceWritten = [answer, callback](const std::exception_ptr& failure) {
        HandOver(callback, failure ? OfflineAnswer<ReturnedUserData>(Errors::OFFLINE_ERROR) : answer);
    };
    const auto written = [answered = WhileAlive(this, answerOnceWritten)](const std::exception_ptr& failure) {
        Loop::Post([answered, failure] { answered(failure); });
    };
    answer->ReadCached(
        Json::Parse(_localUsers->WriteCopy(CacheKind::USER_DATA, user, &userGame, bucketsJson, written)));
    _localUsers->LoadDetachedProfile(*answer->userGame);
    answer->errors.push_back(Errors::OFFLINE_OK);
}

void PlatformServer::SaveUserBackup(const std::shared_ptr<User>& user,
                                    const std::shared_ptr<UserGame>& userGame,
                                    const std::string& userGameBucketsJson) {
    Log::Info("[backup save] backup save created");
    _localUsers->WriteCopy(CacheKind::BACKUP_SAVE, user.get(), userGame.get(), userGameBucketsJson);
}

bool PlatformServer::HasBackupSave() const {
    return _caches->IsFilePresent(CacheKind::BACKUP_SAVE);
}

} // namespace platform
