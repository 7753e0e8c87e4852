#pragma once

#include "game/Prelude.h"

namespace engine {
template <class T>
class Factory;
}

namespace game {

class ISupportDesk;
class ISupportDeskScreens;
class SupportCentreConfig;
struct SupportCentreConstants;

/// The game's way into the help centre. The help desk and its screens are made on the first opening;
/// every support request carries the fields that the game fills at each start, read when it is made.
class SupportCentreManager final : public Object {
public:
    using FieldGetters = std::map<std::string, std::function<std::string()>>;

    /// The name of the help desk's object in the scene.
    static constexpr std::string_view OBJECT_NAME = "SupportCentre";

    FieldGetters CustomFieldGetters;

    /// The help centre's first page.
    void OpenMain();
    /// One article, or the list of one section, by its name in the constants.
    void OpenArticle(const std::string& name);
    /// The id of the name, or that of "default" when the name is unknown.
    int64_t GetArticleIDFromName(const std::string& name) const;

    const Ref<SupportCentreConfig>& Config() const { return _config; }
    /// A back press, given to the help centre's screens.
    void HandleBack();

    Event<> OnShown;
    Event<> OnHidden;

private:
    void Inject(Injector& inject) override;
    void Open(std::function<void()> followUp);
    Task<> Initialise(std::function<void()> followUp);
    void AddHiddenFields();
    void ShowArticle(const std::string& name);

    Ref<Factory<SupportCentreConfig>> _configFactory;
    std::shared_ptr<SupportCentreConstants> _constants;
    Ref<SupportCentreConfig> _config;
    Ref<ISupportDesk> _desk;
    Ref<ISupportDeskScreens> _screens;
};

/// The ids of the help centre's fields, category, sections and articles, by the names the game uses.
/// They belong to the help desk's account, so they are settings.
struct SupportCentreConstants {
    static void Describe(Fields<SupportCentreConstants>& fields);

    OrderedMap<std::string, int64_t> supportArticles;
};

} // namespace game
