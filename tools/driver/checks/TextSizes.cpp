// Every text of the scenes and templates, in every language, set in its box on a screen of 1920 x 1080:
// none may have to shrink below the smallest size of the house style to fit, and no style may let one. The
// texts that the code fills in from the tables are set in their boxes too, each that a box may show: the
// shop's cards as the shop makes them, the names of the creatures, decorations, sets and items, a species'
// challenge and true facts, a decoration's words, the crab's lines, those of the loading screen, the
// words that a countdown says at its end, and the rewards of a festival's track with what its cards say of
// them.

#include "driver/ContentCheck.h"
#include "engine/io/Text.h"
#include "engine/render/Screen.h"
#include "engine/scene/NodeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "foundation/data/FoundationUserData.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "foundation/localisation/LocalisationConfiguration.h"
#include "foundation/localisation/LocalisedText.h"
#include "foundation/localisation/PluralRules.h"
#include "foundation/localisation/StringTable.h"
#include "game/aquapedia/info/AquapediaSpeciesInfo.h"
#include "game/data/items/ItemLocalizer.h"
#include "game/data/save/PeloraGameData.h"
#include "game/data/save/PeloraPublicData.h"
#include "game/data/sheets/AbilityStatsItem.h"
#include "game/data/sheets/CraftingItem.h"
#include "game/data/sheets/DecorSetStatsItem.h"
#include "game/data/sheets/DecorStatsItem.h"
#include "game/data/sheets/EntityStatsItem.h"
#include "game/data/sheets/EventMilestoneItem.h"
#include "game/data/sheets/FoodItem.h"
#include "game/data/sheets/SetStatsItem.h"
#include "game/data/sheets/ShopListItem.h"
#include "game/data/sheets/ShopPackItem.h"
#include "game/hud/RewardItem.h"
#include "game/hud/hubs/DecorationInformation.h"
#include "game/shop/ShopMenu.h"
#include "game/shop/ShopPackManager.h"
#include "game/shop/ShopPackView.h"
#include "game/world/decor/abilities/AbilityStrategy.h"
#include "game/world/decor/abilities/AbilityStrategyFactory.h"
#include "platform/commands/ServerCommandFactory.h"

namespace driver {
namespace {

using namespace foundation;
using Path = std::filesystem::path;

constexpr Vec2 SCREEN{1920, 1080};
/// A window of 4:3, the narrowest that a screen is laid out for: a popup too wide for it shrinks as a whole.
constexpr Vec2 NARROW{1440, 1080};
/// Half a pixel below the smallest size is rounding, not a fault.
constexpr float ROUNDING = 0.5f;

/// The texts of each supported language, as a reader sees them: references filled in, and each word in the
/// form for several.
std::map<SystemLanguage, StringTable> ReadLanguages() {
    std::map<SystemLanguage, StringTable> languages;
    const auto configuration = Content::LoadConfig<LocalisationConfiguration>();
    for (const SystemLanguage language : configuration->supportedLanguages)
        for (const Path& file : Content::List("text", ".json"))
            if (Text::Split(file.stem().string(), '_').back() == EnumName(language))
                languages[language].Merge(Content::ReadText(file));
    return languages;
}

std::string Shown(const StringTable& table, const std::string& written, SystemLanguage language) {
    std::string text = Text::Replace(Text::Replace(written, "\\n", "\n"), "[[BR]]", "\n");
    for (size_t open; (open = text.find("[[")) != std::string::npos;) {
        const size_t close = text.find("]]", open);
        if (close == std::string::npos)
            break;
        const std::string* other = table.Find(text.substr(open + 2, close - open - 2));
        text.replace(open, close + 2 - open, other ? *other : "");
    }
    return PluralRules::Choose(text, {}, language);
}

/// The pixels that one unit of the label's text covers on the screen, once it is shown: a node that is
/// scaled to nothing grows to its full size as it comes in.
float PixelsPerUnit(const Label& label) {
    float scale = 1;
    for (Ref<Node> node = Ref(&label.GetNode()); node; node = node->Parent())
        if (const float own = node->LocalScale().y; own > 0)
            scale *= own;
    return scale;
}

/// The largest size at which the label's text now fits its box, down to nearly nothing.
float NeededSize(Label& label) {
    TextStyle style = label.Style();
    const TextStyle own = style;
    style.minSize = 1;
    label.SetStyle(style);
    RebuildLayout(label.GetNode());
    const float size = label.GetTextLayout().FittedSize();
    label.SetStyle(own);
    return size;
}

/// Lays the scene's screens out as they would show, each canvas over the whole screen: a popup too large for
/// it shrinks, and so do its texts.
void LayOutOnScreen(Scene& scene) {
    for (const Ref<Node>& root : scene.Roots()) {
        if (const Ref<Canvas> canvas = root->Get<Canvas>())
            canvas->CoverScreen();
        RebuildLayout(*root);
    }
}

/// The node's path below another, such as the screen that a template was laid out on, and the template's
/// nameless root.
std::string PathBelow(const Node& node, const Ref<Node>& above) {
    std::string path = node.Path();
    if (const std::string start = above ? above->Path() : ""; !start.empty() && path.starts_with(start))
        path.erase(0, std::min(path.size(), path.find_first_not_of('/', start.size())));
    return path;
}

void CheckFile(ContentCheck& check, const Path& file,
               const std::map<SystemLanguage, StringTable>& languages) {
    const auto scene = std::make_shared<Scene>("", "");
    // A template is laid out as it would be on a screen of its own.
    Ref<Node> screen;
    if (file.parent_path().string().find("templates") != std::string::npos) {
        screen = scene->CreateNode("Screen");
        screen->Add<Canvas>();
    }
    NodeBuilder(*scene).Build(file, screen);
    LayOutOnScreen(*scene);

    for (const Ref<Node>& root : scene->Roots())
        for (const Ref<Label>& label : root->GetAllInChildren<Label>(Inactive::Include)) {
            const float scale = PixelsPerUnit(*label);
            const TextStyle& style = label->Style();
            const float smallest =
                (style.minSize > 0 ? std::min(style.minSize, style.size) : style.size) * scale;
            const std::string place =
                fmt::format("{} {}", file.string(), PathBelow(label->GetNode(), screen));
            if (smallest < ContentCheck::SMALLEST_TEXT - ROUNDING)
                check.Problem(
                    "{}: its text may shrink to {:.0f} px at 1920x1080, under the smallest of {:.0f}", place,
                    smallest, ContentCheck::SMALLEST_TEXT);

            const Ref<LocalisedText> localised = label->GetNode().Get<LocalisedText>();
            const std::string key = localised ? localised->AuthoredKey() : "";
            if (key.empty()) {
                // A text written in the file, such as the number that a count starts at, shows as it stands
                // until the code says otherwise, in a box made for what the code says.
                if (!label->Text().empty())
                    if (const float needed = NeededSize(*label) * scale;
                        needed < ContentCheck::SMALLEST_TEXT - ROUNDING)
                        check.Problem("{}: its text '{}' fits only at {:.0f} px at 1920x1080, under the "
                                      "smallest of {:.0f}: give it room, or let it wrap",
                                      place, label->Text(), needed, ContentCheck::SMALLEST_TEXT);
                continue;
            }
            for (const auto& [language, table] : languages) {
                const std::string* written = table.Find(key);
                if (!written)
                    continue;
                label->SetText(Shown(table, *written, language));
                if (const float needed = NeededSize(*label) * scale;
                    needed < ContentCheck::SMALLEST_TEXT - ROUNDING)
                    check.Problem("{}: the {} text of '{}' fits only at {:.0f} px at 1920x1080, under the "
                                  "smallest of {:.0f}: give it room, or let it wrap",
                                  place, EnumName(language), key, needed, ContentCheck::SMALLEST_TEXT);
            }
        }
}

/// In a window of 4:3 a popup that is wider than the screen's narrowest view shrinks, words and all, unless
/// it gives up width first: a scene must fit there at the smallest size of its words.
void CheckNarrowFile(ContentCheck& check, const Path& file) {
    const auto scene = std::make_shared<Scene>("", "");
    NodeBuilder(*scene).Build(file, nullptr);
    LayOutOnScreen(*scene);
    for (const Ref<Node>& root : scene->Roots())
        for (const Ref<Label>& label : root->GetAllInChildren<Label>(Inactive::Include)) {
            // Its own size, as the popup's scale leaves it, in the units of its canvas, which a window keeps
            // at least 1440 x 1080 of: words that fit their box at full width keep it.
            const Ref<Canvas> canvas = label->GetNode().GetInParents<Canvas>();
            const float perUnit = canvas ? canvas->Root()->ScaleFactor() : 1;
            const float size = label->Style().size;
            const float shown = size * PixelsPerUnit(*label) / perUnit;
            if (shown < ContentCheck::SMALLEST_TEXT - ROUNDING &&
                size >= ContentCheck::SMALLEST_TEXT - ROUNDING)
                check.Problem(
                    "{} {}: its text shrinks to {:.0f} px in a window of 4:3, under the smallest of "
                    "{:.0f}: let the screen narrow, or lay it out to fit",
                    file.string(), label->GetNode().Path(), shown, ContentCheck::SMALLEST_TEXT);
        }
}

void CheckTextSizes(ContentCheck& check) {
    const Vec2 before = Screen::Size();
    Screen::Set(SCREEN);
    const auto languages = ReadLanguages();
    for (const char* kind : {"scenes", "templates"})
        check.EachFile(kind, ".xml", [&](const Path& file) { CheckFile(check, file, languages); });
    Screen::Set(NARROW);
    check.EachFile("scenes", ".xml", [&](const Path& file) { CheckNarrowFile(check, file); });
    Screen::Set(before);
}

const ContentCheck::Register TEXT_SIZES("text sizes", CheckTextSizes);

// The texts from the tables.

/// The tables, and the texts of one language, as the screens read them.
class TableTexts {
public:
    explicit TableTexts(SystemLanguage language) : _language(language) {
        Scene& root = Stage::Current().Root();
        dynamic_cast<Installer&>(*ComponentType::Find("GildryGlobalInstaller")->make()).InstallBindings(root);
        root.Bind<game::ItemLocalizer>();
        // Chosen before the texts are read, and never saved: a player's own choice stays as it is.
        root.Resolve<FoundationUserData>()->userSelectedLanguage = language;
        _texts = root.Resolve<ILocalisationProvider>();
        // What the start of the game reads first, and then the rest.
        _texts->LoadSystemStrings();
        Task<> loading = _texts->LoadLanguageStrings();
        for (int frame = 0; !loading.IsDone() && frame < 600; ++frame)
            Loop::Current().Step(1.0 / 60);
        if (!loading.IsDone())
            throw std::runtime_error("The texts of " + EnumName(language) + " did not load");
        _items = root.Resolve<game::ItemLocalizer>();
        // The game has every table read by the time a screen opens; the names come from all of these.
        Rows<game::CraftingItem>();
        Rows<game::FoodItem>();
        Rows<game::SetStatsItem>();
        Rows<game::DecorStatsItem>();
        Rows<game::EntityStatsItem>();
        Rows<game::ShopPackItem>();
        Rows<game::EventMilestoneItem>();
        Rows<game::AbilityStatsItem>();
        ReadAbilities(root);
    }

    SystemLanguage Language() const { return _language; }
    const ILocalisationProvider& Texts() const { return *_texts; }
    const game::ItemLocalizer& Items() const { return *_items; }
    /// What each ability decoration does, as its strategy says it, by the decoration's id.
    const std::map<std::string, std::string>& AbilityDescriptions() const { return _abilities; }
    template <class Row>
    std::vector<std::shared_ptr<Row>> Rows() const {
        const auto table = Stage::Current().Root().Resolve<IDatabaseTable<Row>>();
        const auto& all = table->GetAllItemsSynchronous(true);
        return {all.begin(), all.end()};
    }

private:
    /// An ability's words come from its strategy, which is made with what it acts on: the game's services,
    /// made and never started, over an empty save. Nothing here speaks to the server.
    void ReadAbilities(Scene& root) {
        for (const char* installer :
             {"PeloraSharedGlobalInstaller", "PeloraSharedGameInstaller", "ItemsInstaller", "WorldInstaller",
              "ProgressionInstaller", "DecorInstaller", "AquapediaGameInstaller"})
            dynamic_cast<Installer&>(*ComponentType::Find(installer)->make()).InstallBindings(root);
        root.Bind<game::PeloraGameData>();
        root.Bind<game::PeloraPublicData>();
        root.BindInstance(std::shared_ptr<platform::ServerCommandFactory>());
        const auto factory = root.Resolve<game::AbilityStrategyFactory>();
        for (const auto& decor : Rows<game::DecorStatsItem>())
            if (decor->IsAbilityDecor())
                if (const auto ability = factory->CreateAbiliyStrategy(*decor))
                    _abilities[decor->id] = ability->GetLocalisationDescription();
    }

    SystemLanguage _language;
    Ref<ILocalisationProvider> _texts;
    Ref<game::ItemLocalizer> _items;
    std::map<std::string, std::string> _abilities;
};

/// Every text that a kind of label may show, in the language of the texts.
using Family = std::vector<std::string> (*)(const TableTexts&);

/// The text under one key of every row of a table.
template <class Row, auto Key>
std::vector<std::string> TextOfEach(const TableTexts& tables) {
    std::vector<std::string> texts;
    for (const auto& row : tables.Rows<Row>())
        texts.push_back(tables.Texts().GetString((*row).*Key));
    return texts;
}

/// One field of every row of a table, written as it stands, as a scientific name is.
template <class Row, auto Field>
std::vector<std::string> FieldOfEach(const TableTexts& tables) {
    std::vector<std::string> texts;
    for (const auto& row : tables.Rows<Row>())
        texts.push_back((*row).*Field);
    return texts;
}

const Family SpeciesNames = TextOfEach<game::EntityStatsItem, &game::EntityStatsItem::name>;

const Family ScientificNames = FieldOfEach<game::EntityStatsItem, &game::EntityStatsItem::sciName>;

const Family DecorationNames = TextOfEach<game::DecorStatsItem, &game::DecorStatsItem::name>;

std::vector<std::string> SetNames(const TableTexts& tables) {
    std::vector<std::string> names;
    for (const auto& set : tables.Rows<game::SetStatsItem>())
        names.push_back(tables.Texts().GetString(set->SetNameKey()));
    for (const auto& set : tables.Rows<game::DecorSetStatsItem>())
        names.push_back(tables.Texts().GetString(set->SetNameKey()));
    return names;
}

/// What anything of the tables may be called: a creature, a decoration, and whatever a shop pack holds.
std::vector<std::string> ItemNames(const TableTexts& tables) {
    std::vector<std::string> names = SpeciesNames(tables);
    std::ranges::copy(DecorationNames(tables), std::back_inserter(names));
    for (const auto& crafted : tables.Rows<game::CraftingItem>())
        names.push_back(tables.Texts().GetString(crafted->itemName));
    for (const auto& food : tables.Rows<game::FoodItem>())
        if (!food->nameKey.empty())
            names.push_back(tables.Texts().GetString(food->nameKey));
    for (const auto& pack : tables.Rows<game::ShopPackItem>())
        for (const game::ItemInfo& item : pack->Rewards())
            names.push_back(tables.Items().GetLocalisedNameForItem(item, item.Amount() > 1));
    return names;
}

std::vector<std::string> AbilityNames(const TableTexts& tables) {
    std::vector<std::string> names;
    for (const auto& ability : tables.Rows<game::AbilityStatsItem>())
        if (!ability->name.empty())
            names.push_back(tables.Texts().GetString(ability->name));
    return names;
}

/// A species' challenge, and the true facts that it opens: its size, where it lives and a fact.
std::vector<std::string> SpeciesChallenges(const TableTexts& tables) {
    std::vector<std::string> texts;
    for (const auto& species : tables.Rows<game::EntityStatsItem>())
        texts.push_back(tables.Texts().GetString(game::AquapediaSpeciesInfoPage::SPECIES_CHALLENGE_DESC,
                                                 {tables.Texts().GetString(species->name)}));
    return texts;
}

/// A fact of every species as its page shows it: the text of a key, or the value as it stands.
template <auto Field>
std::vector<std::string> FactOfEach(const TableTexts& tables) {
    std::vector<std::string> texts;
    for (const auto& row : tables.Rows<game::EntityStatsItem>())
        texts.push_back(game::AquapediaSpeciesInfoPage::FactText(tables.Texts(), (*row).*Field));
    return texts;
}

const Family SpeciesSizes = FactOfEach<&game::EntityStatsItem::size>;

const Family SpeciesRanges = FactOfEach<&game::EntityStatsItem::location>;

const Family SpeciesFacts = TextOfEach<game::EntityStatsItem, &game::EntityStatsItem::fact>;

const Family DecorationDescriptions = TextOfEach<game::DecorStatsItem, &game::DecorStatsItem::description>;

const Family DecorationScientificNames = FieldOfEach<game::DecorStatsItem, &game::DecorStatsItem::sciName>;

/// The texts of every key that begins so, in the language of the texts: the lines of a family that the
/// code picks from by number or at random.
std::vector<std::string> TextsOfKeys(const TableTexts& tables, std::string_view start) {
    std::vector<std::string> texts;
    for (const Path& file : Content::List("text", ".json")) {
        if (!file.stem().string().ends_with("_English"))
            continue;
        const std::string sheet = Content::ReadText(file);
        constexpr std::string_view KEY = "\"K\": \"";
        for (size_t at = sheet.find(KEY); at != std::string::npos; at = sheet.find(KEY, at + 1)) {
            const size_t begin = at + KEY.size();
            const std::string key = sheet.substr(begin, sheet.find('"', begin) - begin);
            if (key.starts_with(start))
                texts.push_back(tables.Texts().GetString(key));
        }
    }
    return texts;
}

std::vector<std::string> CrabLines(const TableTexts& tables) {
    return TextsOfKeys(tables, "GACHA_DIALOGUE_");
}

std::vector<std::string> LoadingLines(const TableTexts& tables) {
    return TextsOfKeys(tables, "LOADING_TEXT_");
}

/// What a countdown says once its offer is on its last day.
std::vector<std::string> LastChance(const TableTexts& tables) {
    return {tables.Texts().GetString("LAST_CHANCE")};
}

/// What a milestone of a festival's track may call its reward: a species is not named until it is found, a
/// decoration is new, with what it does when it has an ability, and anything else goes by its name.
std::vector<std::string> TrackRewardNames(const TableTexts& tables) {
    const std::string decoration = tables.Texts().GetString("NEW_DECORATION");
    std::vector<std::string> names{tables.Texts().GetString("UNDISCOVERED_SPECIES"), decoration};
    for (const auto& [id, description] : tables.AbilityDescriptions())
        names.push_back(decoration + "\n" + description);
    for (const auto& crafted : tables.Rows<game::CraftingItem>())
        names.push_back(tables.Items().GetLocalisedNameForItem(game::ItemInfo(crafted->id)));
    for (const auto& row : tables.Rows<game::EventMilestoneItem>())
        names.push_back(tables.Items().GetLocalisedNameForItem(game::ItemInfo(row->rewardForTest)));
    return names;
}

/// The captions of a species' milestone, in place of those of the card.
std::vector<std::string> UnlockCaption(const TableTexts& tables) {
    return {tables.Texts().GetString("UNLOCK")};
}

std::vector<std::string> UnlockedCaption(const TableTexts& tables) {
    return {tables.Texts().GetString("UNLOCKED")};
}

/// A label that the code fills from the tables, or with a text of its own, by the component and field that
/// hold it.
struct TableLabel {
    std::string_view component;
    std::string_view field;
    Family family;
};

const TableLabel TABLE_LABELS[] = {
    {"AquapediaSpeciesCraftingPage", "name", SpeciesNames},
    {"FishEntityStatusPanel", "name", SpeciesNames},
    {"EggSlotEntityStatusPanel", "name", SpeciesNames},
    {"MilestoneView", "newSpeciesTitleText", SpeciesNames},
    {"MilestoneView", "newSpeciesSciNameText", ScientificNames},
    {"DecorSlotEntityStatusPanel", "name", DecorationNames},
    {"DecorMenuUpgradeInfoPanel", "name", DecorationNames},
    {"AquapediaDecorInfoPage", "name", DecorationNames},
    {"DecorationInformation", "decorName", DecorationNames},
    {"AquapediaSet", "name", SetNames},
    {"AquapediaDecorSetPage", "name", SetNames},
    {"AquapediaNavigationBar", "setName", SetNames},
    {"GachaItemInfoView", "name", ItemNames},
    {"FlyingWidget", "name", ItemNames},
    {"RewardItem", "name", ItemNames},
    {"DecorSlotEntityStatusPanel", "abilityNameText", AbilityNames},
    {"DecorSlotEntityQuickTipStatusPanel", "abilityNameText", AbilityNames},
    {"AquapediaSpeciesInfoPage", "challengeText", SpeciesChallenges},
    {"AquapediaSpeciesInfoPage", "classification", ScientificNames},
    {"AquapediaSpeciesInfoPage", "size", SpeciesSizes},
    {"AquapediaSpeciesInfoPage", "region", SpeciesRanges},
    {"AquapediaSpeciesInfoPage", "description", SpeciesFacts},
    {"AquapediaDecorInfoPage", "description", DecorationDescriptions},
    {"AquapediaDecorInfoPage", "sciName", DecorationScientificNames},
    {"GachaEntityDialogHUD", "text", CrabLines},
    {"LogoSceneView", "loadingText", LoadingLines},
    {"LTOIconItem", "countdownText", LastChance},
    {"ShopPackView", "timeRemainingText", LastChance},
    {"PlayerEventMilestoneNode", "rewardItemNameText", TrackRewardNames},
    {"PlayerEventMilestoneNode", "claimLocalisedText", UnlockCaption},
    {"PlayerEventMilestoneNode", "claimedLocalisedText", UnlockedCaption},
};

/// The member of a component that its field names, when it is of type M.
template <class M>
M* FieldOf(Component& component, std::string_view field) {
    const ComponentType* type = ComponentType::Find(typeid(component));
    const Field* found = type ? type->fields().Find(field) : nullptr;
    return found ? found->Address<M>(&component) : nullptr;
}

/// The label that a component's field holds, as a label or as the texts of one.
Ref<Label> LabelOf(Component& component, std::string_view field) {
    if (const auto* label = FieldOf<Ref<Label>>(component, field); label && *label)
        return *label;
    if (const auto* localised = FieldOf<Ref<LocalisedText>>(component, field); localised && *localised)
        return (*localised)->GetNode().Get<Label>();
    return {};
}

/// The largest size at which the label's text fits on the screen, its box and those above it laid out
/// again: what the shrinking of the label, and of any box above it, leaves of its letters.
float ShownSize(Label& label) {
    Ref<Node> root = Ref(&label.GetNode());
    while (root->Parent())
        root = root->Parent();
    TextStyle style = label.Style();
    const TextStyle own = style;
    style.minSize = 1;
    label.SetStyle(style);
    RebuildLayout(*root);
    const float size = label.GetTextLayout().FittedSize() * PixelsPerUnit(label);
    label.SetStyle(own);
    return size;
}

/// A file laid out as the first check lays it: a scene as it is, and a template on a screen of its own.
struct Built {
    explicit Built(const Path& file) : scene(std::make_shared<Scene>("", "")) {
        if (file.parent_path().string().find("templates") != std::string::npos) {
            screen = scene->CreateNode("Screen");
            screen->Add<Canvas>();
        }
        NodeBuilder(*scene).Build(file, screen);
        LayOutOnScreen(*scene);
    }

    std::shared_ptr<Scene> scene;
    /// The screen that a template was laid out on; none for a scene.
    Ref<Node> screen;
};

void CheckTableLabels(ContentCheck& check, const TableTexts& tables) {
    std::map<Family, std::vector<std::string>> families;
    for (const char* kind : {"scenes", "templates"})
        check.EachFile(kind, ".xml", [&](const Path& file) {
            const Built built(file);
            for (const Ref<Node>& root : built.scene->Roots())
                for (const Ref<Component>& component : root->GetAllInChildren<Component>(Inactive::Include))
                    for (const TableLabel& wanted : TABLE_LABELS) {
                        const Component& own = *component;
                        const ComponentType* type = ComponentType::Find(typeid(own));
                        if (!type || type->name != wanted.component)
                            continue;
                        const Ref<Label> label = LabelOf(*component, wanted.field);
                        if (!label)
                            continue;
                        auto& texts = families[wanted.family];
                        if (texts.empty())
                            texts = wanted.family(tables);
                        std::optional<std::pair<float, std::string>> smallest;
                        for (const std::string& text : texts) {
                            label->SetText(text);
                            const float size = ShownSize(*label);
                            if (!smallest || size < smallest->first)
                                smallest = {size, text};
                        }
                        if (smallest && smallest->first < ContentCheck::SMALLEST_TEXT - ROUNDING)
                            check.Problem(
                                "{} {}: the {} text '{}' fits only at {:.0f} px at 1920x1080, under the "
                                "smallest of {:.0f}: give it room, or let it wrap",
                                file.string(), PathBelow(label->GetNode(), built.screen),
                                EnumName(tables.Language()), smallest->second, smallest->first,
                                ContentCheck::SMALLEST_TEXT);
                    }
        });
}

/// The first element of the tree with the name, or none.
const XmlElement* FindElement(const XmlElement& tree, std::string_view name) {
    if (tree.name == name)
        return &tree;
    for (const XmlElement& child : tree.children)
        if (const XmlElement* found = FindElement(child, name))
            return found;
    return nullptr;
}

/// The template of the shop's tiles, as the HUD's installer names it.
Path ShopTileTemplate() {
    for (const Path& file : Content::List("scenes", ".xml"))
        if (const XmlElement* installer = FindElement(*Content::ReadXml(file), "HudInstaller"))
            if (const std::string* tile = installer->Attribute("rewardItemShop"))
                return Content::Require("templates", *tile, ".xml");
    throw ContentError("No HudInstaller names the template of the shop's tiles");
}

/// Where a screen of the shop puts a card, by the component and field that hold the place, and which packs
/// it shows there. The shop's own row of slots shows them all.
struct CardPlace {
    std::string_view component;
    std::string_view field;
    bool (*shows)(const game::ShopPackItem& pack);
};

const CardPlace CARD_PLACES[] = {
    {"ShopPackPopupView", "packParent", [](const game::ShopPackItem& pack) { return pack.levelToPopUp > 0; }},
    {"HCCharacterView", "shopPackContainer",
     [](const game::ShopPackItem& pack) { return game::ShopPackManager::IsHCCharacterPack(pack.type); }},
    {"LTOView", "contentPanel",
     [](const game::ShopPackItem& pack) { return pack.type == "LIMITED" || pack.type == "SPECIAL"; }},
};

/// The place on the screen where it shows a card, a slot of its row of cards or the place of its one card,
/// and the packs that it shows there.
std::pair<Ref<Node>, bool (*)(const game::ShopPackItem&)> CardPlaceOf(Node& screen) {
    for (const Ref<Component>& component : screen.GetAllInChildren<Component>(Inactive::Include)) {
        if (const auto* slots = FieldOf<std::vector<Ref<game::ShopListItemView>>>(*component, "slots");
            slots && !slots->empty() && slots->front())
            return {&slots->front()->GetNode(), [](const game::ShopPackItem&) { return true; }};
        const Component& own = *component;
        const ComponentType* type = ComponentType::Find(typeid(own));
        for (const CardPlace& place : CARD_PLACES)
            if (type && type->name == place.component)
                if (const auto* node = FieldOf<Ref<Node>>(*component, place.field); node && *node)
                    return {*node, place.shows};
    }
    return {};
}

/// One pack on one card, laid where its screen puts it: its title, its words and a tile for each thing it
/// holds, filled in as the card fills them, and each measured as it shows.
void CheckShopCard(ContentCheck& check, const TableTexts& tables, const Path& screenFile, const Path& tile,
                   const std::string& card, const game::ShopPackItem& pack) {
    const Built built(screenFile);
    Ref<Node> place;
    for (const Ref<Node>& root : built.scene->Roots())
        if (!place)
            place = CardPlaceOf(*root).first;
    if (!place)
        throw ContentError(fmt::format("{}: nothing says where its shop cards go", screenFile.string()));
    // A screen's panel may wait hidden for its offer; it shows with the card.
    for (Ref<Node> shown = place; shown; shown = shown->Parent())
        shown->SetActive(true);
    const Ref<Node> made =
        NodeBuilder(*built.scene).Build(Content::Require("templates", card, ".xml"), place);
    const Ref<game::ShopPackView> view = made->Get<game::ShopPackView>();
    if (!view)
        throw ContentError(fmt::format("{}: the card {} has no ShopPackView", screenFile.string(), card));
    std::vector<std::pair<Ref<Label>, std::string>> filled;
    const auto fill = [&](const Ref<Label>& label, const std::string& text) {
        if (!label)
            return;
        label->SetText(text);
        label->GetNode().SetActive(!text.empty());
        if (!text.empty())
            filled.emplace_back(label, text);
    };
    const auto* parameter = FieldOf<std::string>(*view, "manualDescriptionParameter");
    fill(LabelOf(*view, "titleText"), tables.Texts().GetString(pack.titleKey));
    fill(LabelOf(*view, "descriptionText"),
         pack.descriptionKey.empty()
             ? ""
             : tables.Texts().GetString(pack.descriptionKey, {parameter ? *parameter : ""}));
    const auto* rewards = FieldOf<Ref<Node>>(*view, "rewardPanel");
    const auto* decoration = FieldOf<Ref<game::DecorationInformation>>(*view, "decorationInformation");
    for (const game::ItemInfo& reward : pack.Rewards()) {
        // A card with a place for a decoration shows it there, by its name, which the labels of the tables
        // try.
        if (reward.ItemType() == game::ItemType::Decor && decoration && *decoration)
            continue;
        const Ref<Node> shown = NodeBuilder(*built.scene).Build(tile, *rewards);
        if (const Ref<game::RewardItemShop> item = shown->Get<game::RewardItemShop>())
            fill(LabelOf(*item, "name"), game::ShopRewardText(tables.Items(), reward));
    }
    for (const auto& [label, text] : filled)
        if (const float size = ShownSize(*label); size < ContentCheck::SMALLEST_TEXT - ROUNDING)
            check.Problem("{} {} on {} {}: the {} text '{}' fits only at {:.0f} px at 1920x1080, under the "
                          "smallest of {:.0f}: give it room, or let it wrap",
                          screenFile.string(), pack.id, card, PathBelow(label->GetNode(), made),
                          EnumName(tables.Language()), text, size, ContentCheck::SMALLEST_TEXT);
}

/// The slots of the shop that a pack may fill, and none, for a pack that a popup offers on its own.
std::vector<std::string> SlotsOf(const TableTexts& tables, const std::string& pack) {
    std::vector<std::string> slots{""};
    for (const auto& slot : tables.Rows<game::ShopListItem>())
        if (std::ranges::find(slot->PackIDs(), pack) != slot->PackIDs().end())
            slots.push_back(slot->id);
    return slots;
}

/// Each shop pack on each card that a screen of the shop would give it, with its title, its words and a
/// tile for each thing it holds, as the card shows them.
void CheckShopCards(ContentCheck& check, const TableTexts& tables) {
    const auto packs = tables.Rows<game::ShopPackItem>();
    const Path tile = ShopTileTemplate();
    check.EachFile("scenes", ".xml", [&](const Path& screenFile) {
        const auto tree = Content::ReadXml(screenFile);
        const XmlElement* listed = FindElement(*tree, "shopPackPrefabs");
        if (!listed)
            return;
        game::ShopPackPrefabs prefabs;
        Reader reader = Reader::ForMarkup();
        Codec<game::ShopPackPrefabs>::Read(listed->ToJson(), prefabs, reader);
        const Built shown(screenFile);
        bool (*shows)(const game::ShopPackItem&) = nullptr;
        for (const Ref<Node>& root : shown.scene->Roots())
            if (!shows)
                shows = CardPlaceOf(*root).second;
        std::set<std::pair<std::string, std::string>> tried;
        for (const auto& pack : packs) {
            if (!pack->isActive || (shows && !shows(*pack)))
                continue;
            for (const std::string& slot : SlotsOf(tables, pack->id)) {
                const std::string& card = prefabs.GetCustomShopPackView(pack->id, slot, pack->type).name;
                if (tried.emplace(card, pack->id).second)
                    check.Try([&] { CheckShopCard(check, tables, screenFile, tile, card, *pack); });
            }
        }
    });
}

/// The languages whose texts from the tables are measured: each has a check of its own, on a stage of its
/// own.
constexpr std::array TABLE_LANGUAGES = {SystemLanguage::English, SystemLanguage::Spanish};

template <SystemLanguage LANGUAGE>
void CheckTableTexts(ContentCheck& check) {
    const auto configuration = Content::LoadConfig<LocalisationConfiguration>();
    if (LANGUAGE == TABLE_LANGUAGES.front())
        for (const SystemLanguage language : configuration->supportedLanguages)
            if (std::ranges::find(TABLE_LANGUAGES, language) == TABLE_LANGUAGES.end())
                check.Problem(
                    "The sizes of the tables' texts are not measured in {}: add it to TABLE_LANGUAGES",
                    EnumName(language));
    const Vec2 before = Screen::Size();
    Screen::Set(SCREEN);
    const TableTexts tables(LANGUAGE);
    CheckTableLabels(check, tables);
    CheckShopCards(check, tables);
    Screen::Set(before);
}

const ContentCheck::Register ENGLISH_TABLE_TEXTS("the sizes of the tables' English texts",
                                                 CheckTableTexts<SystemLanguage::English>);
const ContentCheck::Register SPANISH_TABLE_TEXTS("the sizes of the tables' Spanish texts",
                                                 CheckTableTexts<SystemLanguage::Spanish>);

} // namespace
} // namespace driver
