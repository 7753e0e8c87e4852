/*
 * Saves one running event and unpacks the custom settings that its calendar entry packs into a
 * single text. SetupConfigData picks out the entries that carry such a text, and
 * DeserializePlayerEventConfigData fills the custom data. That data is not among the saved fields,
 * so it has to be set up again after a read.
 */
#include "game/data/save/PlayerEventConfig.h"

#include "engine/io/Text.h"

namespace game {

void PlayerEventConfig::Describe(Fields<PlayerEventConfig>& fields) {
    fields.Add("EventID", &PlayerEventConfig::eventID);
    fields.Add("SetID", &PlayerEventConfig::setID).OmitNull();
    fields.Add("FoodID", &PlayerEventConfig::foodID).OmitNull();
    fields.Add("DecorationSpeciesID", &PlayerEventConfig::decorationSpeciesID).OmitNull();
    fields.Add("ThemeID", &PlayerEventConfig::themeID).OmitNull();
    fields.Add("UnlockStep", &PlayerEventConfig::unlockStep).OmitDefault();
    fields.Add("Progress", &PlayerEventConfig::progress).OmitNull();
    fields.Add("Milestone", &PlayerEventConfig::milestone).OmitNull();
    fields.Add("CalendarConfig", &PlayerEventConfig::calendarConfig).OmitNull();
    fields.Add("completedTutorials", &PlayerEventConfig::completedTutorials).OmitNull();
    fields.Add("sentAnalyticsEvents", &PlayerEventConfig::sentAnalyticsEvents).OmitNull();
}

void PlayerEventConfig::SetupConfigData() {
    // With no calendar entry, or one of another type, the custom data stays as it was.
    if (calendarConfig && calendarConfig->type == CorvaneGameCalendar::EVENT_TYPE_EVENT)
        DeserializePlayerEventConfigData(calendarConfig->configData);
}

void PlayerEventConfig::DeserializePlayerEventConfigData(const std::string& configData) {
    // Cleared first, so that after an empty text or a throw HasCustomData returns false and
    // nothing of an earlier text remains.
    _custom = {};
    if (configData.empty())
        return;

    // For example, "Reef|3|9|rock, kelp" gives the set Reef, the range 3 to 9 and the decorations
    // rock and kelp. Parts beyond the fourth are ignored.
    const std::vector<std::string> parts = Text::Split(configData, '|');
    if (parts.size() < 4)
        throw std::invalid_argument("EventConfig.CalendarConfig has invalid configData format event " +
                                    eventID);
    _custom.setID = parts[0];
    // A lowest set that is not a number becomes 0, whereas a highest set that is not a number
    // throws.
    _custom.minSetID = Text::TryParseInt(parts[1]).value_or(0);

    const std::optional<int> maxSetID = Text::TryParseInt(parts[2]);
    if (!maxSetID)
        throw std::invalid_argument(
            "EventConfig.CalendarConfig has invalid configData.MaxSetID format event " + eventID);
    _custom.maxSetID = *maxSetID;

    for (const std::string& decorID : Text::Split(parts[3], ','))
        _custom.rewardDecors.push_back(Text::Trim(decorID));
    // Set last, so it is true only when every part has been taken in.
    _custom.isComplete = true;
}

std::string PlayerEventConfig::ToString() const {
    // Locking keeps the strategy alive while its class name is read.
    const std::shared_ptr<Object> running = strategy.lock();
    return fmt::format("PlayerEventConfig({}) {} {}", eventID,
                       calendarConfig ? calendarConfig->ToString() : "(No Config)",
                       running ? running->ClassName() : " (No Strategy)");
}

} // namespace game
