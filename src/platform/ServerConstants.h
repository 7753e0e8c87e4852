#pragma once

#include "platform/Prelude.h"

namespace platform {

/// How the game reaches its servers, and the little state that the client shares with the login layer.
struct ServerConstants {
    static void Describe(Fields<ServerConstants>& fields);

    // From content/config/ServerConstants.json.
    std::string APINAME;
    /// Left empty, it is the same as the production server.
    std::string STAGING_SERVER_URL;
    std::string OAUTH_CLIENT_ID;
    std::string PRIVACY_POLICY_LINK;
    std::string FB_PAGE_URL;
    std::string TIKTOK_PAGE_URL;
    std::string INSTA_PAGE_URL;
    std::string LINKTREE_URL;
    std::string COMMUNITY_URL;
    /// Lets the login flow's nodes take their forced results.
    bool DEBUG_LOGIN = false;
    bool CREATE_BACKUP_SAVES = false;
    bool USE_GLOBAL_NEWS = false;
    std::string LOCAL_SAVE_FILE_NAME = "localSaveData.json";
    bool sendNonExceptionErrorsToServer = true;
    bool sendErrorsInEditorToServer = true;

    // Secrets, made at random on the first run. They never stand in content or in a log.
    std::string OAUTH_CLIENT_SECRET;
    /// The 16 characters under which downloaded content is enciphered.
    std::string CONTENT_KEY;
    /// The 16 characters each under which the caches are.
    std::string CACHE_KEY;
    std::string CACHE_IV;

    /// The local server, or the one that the command line names.
    std::string PRODUCTION_SERVER_URL;
    /// The folder of the caches and of the account file.
    std::filesystem::path cachedDataPath;
    /// Makes the next user load restore the backup save, which clears it.
    bool FORCE_LOAD_LOCAL = false;
    /// Every fault that was passed over while reading a user document or a cache.
    std::set<std::string> deserialisationErrors;
};

} // namespace platform
