#pragma once

#include "platform/Prelude.h"

namespace platform {

enum class SharePlatform { Facebook, Twitter, Instagram, Native };

enum class ShareResult {
    Success,
    Cancelled,
    SourceFileError,
    ServerPostError,
    ServerResponseError,
    InvalidProvider,
    LogInError
};

/// Gets the outcome of a share and a few words about it. May be empty.
using ShareCallback = std::function<void(ShareResult, const std::string& message)>;

/// A picture on the device, and what to say with it.
struct LocalImage {
    std::filesystem::path filePath;
    std::string fileDisplayName;
    std::string message;
    std::string hashTag;
};

/// One social network.
class IShareProvider {
public:
    virtual ~IShareProvider() = default;

    /// True when a share was started.
    virtual bool ShareLocalImage(const LocalImage& image, ShareCallback callback) = 0;
    virtual bool IsLoggedInForShare() const = 0;
};

/// A network that the game has no login for.
class InertShareProvider : public IShareProvider {
public:
    bool ShareLocalImage(const LocalImage& image, ShareCallback callback) override;
    bool IsLoggedInForShare() const final { return false; }
    /// Calls the callback of the latest share.
    void TriggerResultCallback(ShareResult result, const std::string& message) const;

private:
    ShareCallback _resultCallback;
};

/// Refuses every share, and says so.
class ShareProviderFacebook final : public InertShareProvider {
public:
    static bool IsSupported() { return false; }
    bool ShareLocalImage(const LocalImage& image, ShareCallback callback) override;
};

class ShareProviderTwitter final : public InertShareProvider {};

/// Shares pictures on social networks. None is connected, so every share ends in an error.
namespace ShareProvider {

/// True when a share was started.
bool ShareLocalImage(SharePlatform targetPlatform, const LocalImage& image, const ShareCallback& callback);
void TriggerCallback(ShareResult shareResult, const std::string& message, const ShareCallback& callback);

/// For developers: shares "testimage.png", when the content folder has one, and logs the outcome.
void TestImageShare(SharePlatform sharePlatform);
bool CopyTestFile(const std::filesystem::path& sourceFile, const std::filesystem::path& destFile);

/// For developers: logs what the device's own sharing class answers, asked through an object of it
/// and then through the class.
void TestFacebookShare(const std::function<std::string(bool throughObject)>& getMessage);

} // namespace ShareProvider

} // namespace platform
