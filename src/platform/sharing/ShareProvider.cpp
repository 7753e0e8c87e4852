/*
 * Routes a picture to a provider for the chosen platform and reports the outcome through a
 * callback. The free `ShareLocalImage` makes a provider for the one call, asks it about the login,
 * and only then hands the image over. Failures found before that go straight to `TriggerCallback`;
 * `InertShareProvider` keeps the callback and reports through `TriggerResultCallback`, which ends
 * in the same function.
 */
#include "platform/sharing/ShareProvider.h"

#include "engine/io/Files.h"
#include "engine/io/Paths.h"

namespace platform {

// Only stores the callback, replacing that of an earlier share. Nothing is reported until
// `TriggerResultCallback` is called.
bool InertShareProvider::ShareLocalImage(const LocalImage&, ShareCallback callback) {
    _resultCallback = std::move(callback);
    return false;
}

void InertShareProvider::TriggerResultCallback(ShareResult result, const std::string& message) const {
    ShareProvider::TriggerCallback(result, message, _resultCallback);
}

bool ShareProviderFacebook::ShareLocalImage(const LocalImage& image, ShareCallback callback) {
    // Has to come first: it stores the callback that the next line calls. Without it the refusal
    // would reach nobody.
    InertShareProvider::ShareLocalImage(image, std::move(callback));
    TriggerResultCallback(ShareResult::InvalidProvider, "Facebook not supported");
    return false;
}

bool ShareProvider::ShareLocalImage(SharePlatform targetPlatform, const LocalImage& image,
                                    const ShareCallback& callback) {
    // Lives until this function returns, so a callback stored in the provider is destroyed with
    // it.
    std::unique_ptr<IShareProvider> provider;
    if (targetPlatform == SharePlatform::Facebook) {
        provider = std::make_unique<ShareProviderFacebook>();
    } else if (targetPlatform == SharePlatform::Twitter) {
        provider = std::make_unique<ShareProviderTwitter>();
    } else {
        // Instagram, for one, ends here with "Instagram share platform not implemented".
        TriggerCallback(ShareResult::InvalidProvider,
                        fmt::format("{} share platform not implemented", EnumName(targetPlatform)), callback);
        return false;
    }
    if (!provider->IsLoggedInForShare()) {
        TriggerCallback(ShareResult::LogInError, "ShareProviderUser not logged in", callback);
        return false;
    }
    return provider->ShareLocalImage(image, callback);
}

void ShareProvider::TriggerCallback(ShareResult shareResult, const std::string& message,
                                    const ShareCallback& callback) {
    // Calling an empty `std::function` throws `std::bad_function_call`, so a caller without
    // interest in the outcome is skipped here.
    if (callback) {
        callback(shareResult, message);
    }
}

void ShareProvider::TestImageShare(SharePlatform sharePlatform) {
    Log::Info("Running {} share test", EnumName(sharePlatform));
    const std::string name = "testimage.png";
    const LocalImage image{Paths::Data() / name, name, "This is a test image from Pawtrell", "#moxeling"};
    // Only the last content root is searched. If the copy fails, no share is tried and the log
    // line from `CopyTestFile` is the only outcome.
    if (CopyTestFile(Content::Roots().back() / name, image.filePath)) {
        ShareLocalImage(sharePlatform, image, [](ShareResult result, const std::string& message) {
            Log::Info("Share image result = {}, with message {}", EnumName(result), message);
        });
    }
}

bool ShareProvider::CopyTestFile(const std::filesystem::path& sourceFile,
                                 const std::filesystem::path& destFile) {
    try {
        // The source is read in full before the write begins, so a source that cannot be read
        // leaves the destination as it was.
        Files::Write(destFile, Content::ReadText(sourceFile));
    } catch (const std::exception& error) {
        Log::Info("Failed to copy file from {} ==> {}\n{}", sourceFile.string(), destFile.string(),
                  error.what());
        return false;
    }
    Log::Info("Success copying file from {} ==> {}", sourceFile.string(), destFile.string());
    return true;
}

void ShareProvider::TestFacebookShare(const std::function<std::string(bool throughObject)>& getMessage) {
    try {
        // Asks through the object first. If that throws, the loop ends and the class is not asked.
        for (const bool throughObject : {true, false}) {
            Log::Info("Result from Android AAR:{}", getMessage(throughObject));
        }
    } catch (const std::exception& error) {
        Log::Info("{}", error.what());
    }
}

} // namespace platform
