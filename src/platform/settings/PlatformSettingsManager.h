#pragma once

#include "platform/settings/PlatformSettingsData.h"

namespace platform {

struct Device;

/// The games that share the platform.
enum class CorvaneGame {
    Quenby,
    Dunmore,
    Pelora,
    Pawtrell,
    QuenbyVR,
    Wrenlow,
    Kettleby,
    Ashgrove,
    Fernholt,
    Amberlin,
    Reedmere,
    Halvane,
};

enum class CalendarEventType { Event, MiniEvent, Bonus, None };

/// Holds the settings of this run, and picks from them what applies to this device and build.
/// A desktop takes the values for iOS, but the store page for Android.
class PlatformSettingsManager final : public Object {
public:
    /// The device's time, not the game's.
    static int64_t GetUnixTimeStampNow();

    /// Null until the login has fetched the settings. Until then the questions below throw.
    const std::shared_ptr<PlatformSettingsData>& Data() const { return _data; }
    void SetData(std::shared_ptr<PlatformSettingsData> data) { _data = std::move(data); }
    void Initialise(bool isAmazonBuild) { _isAmazonBuild = isAmazonBuild; }

    int ServerVersion() const;
    bool ServerVersionHasValue() const;
    float MinVersion() const;
    float RecommendedVersion() const;
    /// Without settings, higher than any build.
    float MaxAnalyticsBuild() const;
    std::string StoreURL() const;

    const std::vector<DLCBuildVersionPair>& BuildVersionList() const;
    std::optional<std::string> GetDLCVersion(int currentBuildNumber) const;
    std::optional<std::string> GetDLCEndPoint(int currentBuildNumber) const;

    /// The calendar of another game; null when it has none. This game's own is read from `Data`.
    const Calendar* GetCalendarForGame(CorvaneGame game) const;
    /// The first active entry of any type, or null.
    std::shared_ptr<CalendarItem> GetActiveEventCalendarItem(CorvaneGame game) const;
    /// The type of the first active entry that is an event, a mini-event or a bonus.
    CalendarEventType GetActiveEventTypeForGame(CorvaneGame game) const;
    bool IsEventActiveForGame(CorvaneGame game) const;
    std::shared_ptr<CalendarItem> GetEventCalendarItem(CorvaneGame game, const std::string& id) const;
    /// Nothing when the game's calendar is missing or empty.
    std::optional<Calendar> GetEventCalendarItemsForID(CorvaneGame game, const std::string& id) const;

protected:
    void Inject(Injector& inject) override;

private:
    const PlatformSettingsData& Settings() const;
    Calendar ActiveItems(CorvaneGame game) const;
    template <class T>
    const T& ForStore(const T& amazon, const T& android, const T& other) const;

    std::shared_ptr<Device> _device;
    std::shared_ptr<PlatformSettingsData> _data;
    bool _isAmazonBuild = false;
};

} // namespace platform
