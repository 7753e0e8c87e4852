/*
 * Brings the content files on the device into line with a manifest fetched from the server, and
 * handles the case where that fails. GetDLC downloads the manifest, compares each acceptable file
 * with its MD5 and fetches those that are missing or differ, and CountFile ends the step when all
 * items are counted. ShowDLCError waits until the error has been processed and then fails on
 * purpose. The download callbacks share the counters and use the run number to ignore answers to
 * an earlier execution.
 */
#include "foundation/CLog.h"
#include "foundation/EventBus.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/config/BuildConfiguration.h"
#include "login/flow/DownloadedContent.h"
#include "login/flow/LoginNodes.h"
#include "platform/ServerConstants.h"
#include "platform/settings/PlatformSettingsManager.h"

namespace login {
namespace {

const RegisterGraphNode<GetDLC, ShowDLCError> REGISTERED;

constexpr char MANIFEST[] = "_manifest.json";

std::string Lower(std::string text) {
    // The parameter is unsigned because std::tolower has undefined behaviour for negative values
    // other than EOF, which a plain char above 127 can become.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

/// A manifest names files that are written into the data folder, beside the player's own. Only plain
/// names are taken, and never one of the game's own files.
bool IsAcceptableFileName(const std::string& name, const ServerConstants* constants) {
    // Dots and slashes are refused, so a name cannot lead out of the folder: "events_1" passes,
    // while "../events" and "events.json" do not. The caller adds the extension itself.
    if (name.empty() ||
        !std::ranges::all_of(name, [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; }))
        return false;
    // These stems are in lower case and are compared with the lowered name, so "Device" is refused
    // as well as "device". A new entry has to be in lower case too, or it would never match.
    std::set<std::string> own = {"worldinstance",      "_manifest", "device",        "preferences",
                                 "foundationuserdata", "default",   "peloragamedata"};
    // The save file's name comes from the constants, so its stem joins the list at run time:
    // "Save.dat" would add "save".
    if (constants)
        own.insert(Lower(std::filesystem::path(constants->LOCAL_SAVE_FILE_NAME).stem().string()));
    return !own.contains(Lower(name));
}

EventParameters Named(const std::string& name) {
    return {EventParameter("DLCName", name)};
}

} // namespace

void GetDLC::OnExecute() {
    Service<EventBus>()->FireEvent(GlobalEventType::IncrementLoadingProgress);
    const auto build = GetBlackboard().Get<std::shared_ptr<BuildConfiguration>>("BuildConfiguration");
    _dlcEndPoint = Service<PlatformSettingsManager>()->GetDLCEndPoint(build->BuildNumber());
    const Ref<DLCManager> manager = Service<DLCManager>();
    const Ref<AnalyticsManager> analytics = Service<AnalyticsManager>();
    // Each execution takes a new number, which its callbacks carry with them. If the node runs
    // again while a download is open, the old callback holds 1 against a _run of 2 and returns
    // without touching the new run's counts.
    const int run = ++_run;
    // With no end point for this build nothing is requested, and the step fails just as it does
    // when the manifest's download fails.
    if (!_dlcEndPoint) {
        analytics->LogEvent("LoginCore_DLCDownloadFailed", Named(MANIFEST));
        EndActionWithMessage(false, "Manifest download failed");
        return;
    }
    const std::string url = *_dlcEndPoint + "/" + MANIFEST;
    CLog::Log("Downloading DLC manifest " + url + ".");
    // The callbacks hold this Ref instead of a bare pointer, because an answer may come after the
    // node has gone; they test it before use.
    const Ref<GetDLC> self = this;
    manager->DoRetrieveFileSSL(
        url, manager->Folder() / MANIFEST,
        [self, run] {
            if (!self || self->_run != run)
                return;
            self->Service<AnalyticsManager>()->LogEvent("LoginCore_DLCDownloadSuccess", Named(MANIFEST));
            CLog::Log("DLC manifest downloaded successfully.");
            self->CheckManifest(*self->_dlcEndPoint);
        },
        [self, run] {
            if (!self || self->_run != run)
                return;
            self->Service<AnalyticsManager>()->LogEvent("LoginCore_DLCDownloadFailed", Named(MANIFEST));
            CLog::Log("DLC Download Failed");
            self->EndActionWithMessage(false, "Manifest download failed");
        });
}

void GetDLC::CheckManifest(const std::string& endPoint) {
    const Ref<DLCManager> manager = Service<DLCManager>();
    CLog::Log("downloading DLC");
    const auto manifest = manager->GetManifestDataFromFilepath(manager->Folder() / MANIFEST);
    if (!manifest) {
        // A manifest that cannot be read says nothing of what the device needs, so it is no success.
        EndActionWithMessage(false, "Manifest download failed");
        return;
    }
    const size_t total = manifest->Items.size();
    // Reset before the loop, because files already present or refused are counted inside it,
    // before any download answers.
    _successes = 0;
    _failures = 0;
    // An empty manifest has to end here: the loop would never call CountFile, and the node would
    // wait for ever.
    if (total == 0) {
        EndActionWithMessage(true, "DLC retrieved [0/0] files successfully");
        return;
    }
    const auto constants = GetBlackboard().Has("ServerConstants")
                               ? GetBlackboard().Get<std::shared_ptr<ServerConstants>>("ServerConstants")
                               : nullptr;
    const int run = _run;
    const Ref<GetDLC> self = this;
    for (const ManifestDataItem& item : manifest->Items) {
        if (!IsAcceptableFileName(item.file, constants.get())) {
            CLog::LogWarning("The content manifest names a file that is refused: \"" + item.file + "\"");
            // A refused name counts as a failure instead of being passed over, since the node ends
            // only when the counts add up to the total. One such name makes the whole step fail,
            // though the other files are still fetched.
            CountFile(false, total);
            continue;
        }
        const std::filesystem::path destination = manager->Folder() / (item.file + ".json");
        const std::string md5 = item.md5;
        // Captures copies, because the download callback calls this after the loop has moved on to
        // other items.
        const auto matches = [manager, destination, md5] {
            return DLCManager::CalculateMD5(manager->GetDataAsStringFromFilepath(destination)) == md5;
        };
        // Existence is tested first, so a missing file is not read. A file whose MD5 already
        // matches counts as a success without a download.
        if (std::filesystem::exists(destination) && matches()) {
            CountFile(true, total);
            continue;
        }
        CLog::LogFormat("[Attempting to download item: {0}]", item.file);
        const std::string name = item.file;
        manager->DoRetrieveFileSSL(
            endPoint + "/" + item.file + ".json", destination,
            [self, run, name, matches, total] {
                if (!self || self->_run != run)
                    return;
                self->Service<AnalyticsManager>()->LogEvent("LoginCore_DLCDownloadSuccess", Named(name));
                // A finished download is a success only if the file now on disk has the manifest's
                // MD5. The analytics event above reports the transfer alone.
                self->CountFile(matches(), total);
            },
            [self, run, name, total] {
                if (!self || self->_run != run)
                    return;
                self->Service<AnalyticsManager>()->LogEvent("LoginCore_DLCDownloadFailed", Named(name));
                self->CountFile(false, total);
            });
    }
}

// Called once for each item, from the loop or from a download's callback, and ends the node on the
// last one. With three items, two successes and one failure add up to 3, and the step fails with
// "[2/3]".
void GetDLC::CountFile(bool success, size_t total) {
    (success ? _successes : _failures) += 1;
    if (_successes + _failures != total)
        return;
    if (_failures == 0)
        EndActionWithMessage(true, Format("DLC retrieved [{0}/{1}] files successfully", _successes, total));
    else
        EndActionWithMessage(false,
                             Format("DLC retrieved [{0}/{1}] files unsuccessfully", _successes, total));
}

void ShowDLCError::OnExecute() {
    const Ref<DLCManager> manager = Service<DLCManager>();
    // Subscribed before the error is registered, in case it is processed inside that call; the
    // removal first avoids a double subscription when the flow comes round again.
    manager->OnDLCErrorProcessed.Remove(this, &ShowDLCError::HandleErrorProcessed);
    manager->OnDLCErrorProcessed.Add(this, &ShowDLCError::HandleErrorProcessed);
    manager->RegisterDLCError();
}

void ShowDLCError::HandleErrorProcessed() {
    Service<AnalyticsManager>()->LogEvent("LoginCore_OnDLCErrorProcessed");
    // Dropped before the node ends, because the failure below may send the graph back to this
    // step.
    Service<DLCManager>()->OnDLCErrorProcessed.Remove(this, &ShowDLCError::HandleErrorProcessed);
    EndActionWithMessage(false, "Force node failure after DLC error so DLC retrieval flow repeats.");
}

// Covers a stop that comes while the error is still waiting to be processed.
void ShowDLCError::OnStop() {
    if (const auto manager = Service<DLCManager>())
        manager->OnDLCErrorProcessed.Remove(this, &ShowDLCError::HandleErrorProcessed);
}

} // namespace login
