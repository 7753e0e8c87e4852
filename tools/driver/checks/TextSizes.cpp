// Every text of the scenes and templates, in every language, set in its box on a screen of 1920 x 1080:
// none may have to shrink below the smallest size of the house style to fit, and no style may let one.

#include "driver/ContentCheck.h"
#include "engine/io/Text.h"
#include "engine/render/Screen.h"
#include "engine/scene/NodeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "foundation/localisation/LocalisationConfiguration.h"
#include "foundation/localisation/LocalisedText.h"
#include "foundation/localisation/PluralRules.h"
#include "foundation/localisation/StringTable.h"

namespace driver {
namespace {

using namespace foundation;
using Path = std::filesystem::path;

constexpr Vec2 SCREEN{1920, 1080};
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
    for (const Ref<Node>& root : scene->Roots())
        RebuildLayout(*root);

    for (const Ref<Node>& root : scene->Roots())
        for (const Ref<Label>& label : root->GetAllInChildren<Label>(Inactive::Include)) {
            const float scale = PixelsPerUnit(*label);
            const TextStyle& style = label->Style();
            const float smallest =
                (style.minSize > 0 ? std::min(style.minSize, style.size) : style.size) * scale;
            std::string path = label->GetNode().Path();
            // Below the screen that a template was laid out on, and its nameless root.
            if (screen && path.starts_with(screen->Name()))
                path.erase(0, path.find_first_not_of('/', screen->Name().size()));
            const std::string place = fmt::format("{} {}", file.string(), path);
            if (smallest < ContentCheck::SMALLEST_TEXT - ROUNDING)
                check.Problem(
                    "{}: its text may shrink to {:.0f} px at 1920x1080, under the smallest of {:.0f}", place,
                    smallest, ContentCheck::SMALLEST_TEXT);

            const Ref<LocalisedText> localised = label->GetNode().Get<LocalisedText>();
            const std::string key = localised ? localised->AuthoredKey() : "";
            if (key.empty())
                continue;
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

void CheckTextSizes(ContentCheck& check) {
    const Vec2 before = Screen::Size();
    Screen::Set(SCREEN);
    const auto languages = ReadLanguages();
    for (const char* kind : {"scenes", "templates"})
        check.EachFile(kind, ".xml", [&](const Path& file) { CheckFile(check, file, languages); });
    Screen::Set(before);
}

const ContentCheck::Register TEXT_SIZES("text sizes", CheckTextSizes);

} // namespace
} // namespace driver
