/*
 * Ties the names used in the JSON configuration to the members that receive their values. Only
 * members listed here are bound, so the secrets, the production address, the cache folder and the
 * run-time state stay out of it.
 */
#include "platform/ServerConstants.h"

namespace platform {

void ServerConstants::Describe(Fields<ServerConstants>& fields) {
    fields.Add("APINAME", &ServerConstants::APINAME);
    fields.Add("STAGING_SERVER_URL", &ServerConstants::STAGING_SERVER_URL);
    fields.Add("OAUTH_CLIENT_ID", &ServerConstants::OAUTH_CLIENT_ID);
    fields.Add("PRIVACY_POLICY_LINK", &ServerConstants::PRIVACY_POLICY_LINK);
    fields.Add("FB_PAGE_URL", &ServerConstants::FB_PAGE_URL);
    fields.Add("TIKTOK_PAGE_URL", &ServerConstants::TIKTOK_PAGE_URL);
    fields.Add("INSTA_PAGE_URL", &ServerConstants::INSTA_PAGE_URL);
    fields.Add("LINKTREE_URL", &ServerConstants::LINKTREE_URL);
    fields.Add("COMMUNITY_URL", &ServerConstants::COMMUNITY_URL);
    fields.Add("DEBUG_LOGIN", &ServerConstants::DEBUG_LOGIN);
    fields.Add("CREATE_BACKUP_SAVES", &ServerConstants::CREATE_BACKUP_SAVES);
    fields.Add("USE_GLOBAL_NEWS", &ServerConstants::USE_GLOBAL_NEWS);
    fields.Add("LOCAL_SAVE_FILE_NAME", &ServerConstants::LOCAL_SAVE_FILE_NAME);
    // This name and the next begin with a capital, unlike their members. The text is the JSON key,
    // so renaming the member alone leaves existing configuration readable.
    fields.Add("SendNonExceptionErrorsToServer", &ServerConstants::sendNonExceptionErrorsToServer);
    fields.Add("SendErrorsInEditorToServer", &ServerConstants::sendErrorsInEditorToServer);
}

} // namespace platform
