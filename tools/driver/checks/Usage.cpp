#include "driver/ContentCheck.h"
#include "engine/io/Text.h"
#include "engine/render/Sprites.h"
#include "foundation/audio/SoundCatalogue.h"
#include "foundation/localisation/LocalisationConfiguration.h"

#include <regex>

namespace driver {
namespace {

using Path = std::filesystem::path;

/// A string of the code, and where it stands.
struct Literal {
    std::string text;
    Path file;
    int line = 0;
};

/// The strings of a C++ file, skipping comments and characters. Raw strings are read whole.
std::vector<Literal> LiteralsOf(const Path& file) {
    const std::string code = Content::ReadText(file);
    std::vector<Literal> literals;
    int line = 1;
    const auto advance = [&](size_t from, size_t to) {
        line += static_cast<int>(std::count(code.begin() + from, code.begin() + to, '\n'));
    };
    size_t at = 0;
    while (at < code.size()) {
        const char c = code[at];
        size_t end = at + 1;
        if (code.compare(at, 2, "//") == 0) {
            end = std::min(code.find('\n', at), code.size());
        } else if (code.compare(at, 2, "/*") == 0) {
            end = std::min(code.find("*/", at + 2), code.size() - 2) + 2;
        } else if (c == 'R' && code.compare(at + 1, 1, "\"") == 0 &&
                   (at == 0 ||
                    !(std::isalnum(static_cast<unsigned char>(code[at - 1])) || code[at - 1] == '_'))) {
            const size_t open = code.find('(', at);
            const std::string close = ")" + code.substr(at + 2, open - at - 2) + "\"";
            const size_t stop = std::min(code.find(close, open), code.size());
            literals.push_back({code.substr(open + 1, stop - open - 1), file, line});
            end = std::min(stop + close.size(), code.size());
        } else if (c == '"' || c == '\'') {
            std::string text;
            for (end = at + 1; end < code.size() && code[end] != c && code[end] != '\n'; ++end) {
                if (code[end] == '\\' && end + 1 < code.size())
                    ++end;
                text += code[end];
            }
            if (c == '"')
                literals.push_back({std::move(text), file, line});
            end = std::min(end + 1, code.size());
        }
        advance(at, end);
        at = end;
    }
    return literals;
}

/// Everything that the code and the content call by name. A name counts as used when it is written whole,
/// or when it can be built from pieces of the code's strings and names of the content, such as
/// "SPECIES_" + an id of a table, or "{}_NAME" with a set's id.
class Names {
public:
    explicit Names(ContentCheck& check) {
        const Path sources = std::filesystem::canonical(Content::Roots().front()).parent_path() / "src";
        if (!std::filesystem::is_directory(sources))
            check.Problem("{}: the sources are not beside the content, so what they use is not known",
                          sources.string());
        else
            for (const auto& entry : std::filesystem::recursive_directory_iterator(sources))
                if (entry.path().extension() == ".cpp" || entry.path().extension() == ".h")
                    for (Literal& literal : LiteralsOf(entry.path()))
                        AddLiteral(std::move(literal));
        for (const Path& root : Content::Roots())
            for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
                AddContent(root, entry.path());
    }

    /// Whether a name is written whole, or built from pieces of which one at least comes from the code.
    bool Used(const std::string& name, bool anyCase = false) const {
        const auto& whole = anyCase ? _upperWords : _words;
        const auto& pieces = anyCase ? _upperPieces : _pieces;
        const std::string sought = anyCase ? Text::ToUpper(name) : name;
        if (whole.contains(sought) || pieces.contains(sought))
            return true;
        // Which beginnings of the name can be built, by whether a piece of the code is among their parts
        // and by whether a name of the content is. A name is built of pieces of the code and numbers around
        // at most one name of the content, as "SPECIES_" + "017" + "_FACT" or "Decoration_{0}_Stage{1}".
        std::vector<std::array<std::array<bool, 2>, 2>> built(sought.size() + 1);
        built[0][0][0] = true;
        for (size_t from = 0; from < sought.size(); ++from) {
            for (size_t to = from + 1; to <= sought.size(); ++to) {
                const std::string part = sought.substr(from, to - from);
                // A single letter of the code would build too much; a separator is a piece like any other.
                const bool inCode = pieces.contains(part) &&
                                    (part.size() > 1 || !std::isalnum(static_cast<unsigned char>(part[0])));
                const bool number = std::ranges::all_of(part, ::isdigit);
                const bool named = whole.contains(part);
                for (const bool hadCode : {false, true})
                    for (const bool hadName : {false, true})
                        if (built[from][hadCode][hadName]) {
                            built[to][true][hadName] = built[to][true][hadName] || inCode;
                            built[to][hadCode][hadName] = built[to][hadCode][hadName] || number;
                            built[to][hadCode][true] = built[to][hadCode][true] || (named && !hadName);
                        }
            }
        }
        return built.back()[true][0] || built.back()[true][1];
    }

    /// Every string of the code that is a name as a whole.
    const std::vector<Literal>& Literals() const { return _literals; }
    /// Every word of the content, with the file that holds it.
    const std::vector<std::pair<std::string, Path>>& Mentions() const { return _mentions; }

private:
    void AddLiteral(Literal literal) {
        // The places of a format, as "{}" or "{0}", are filled with other names.
        const std::string& text = literal.text;
        size_t start = 0;
        for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', start)) {
            const size_t close = text.find('}', open);
            if (close == std::string::npos)
                break;
            if (open > start)
                AddPiece(text.substr(start, open - start));
            start = close + 1;
        }
        if (start < text.size())
            AddPiece(text.substr(start));
        AddPictures(literal.text);
        _literals.push_back(std::move(literal));
    }

    void AddContent(const Path& root, const Path& file) {
        const std::string kind = std::filesystem::relative(file, root).begin()->string();
        const std::string extension = file.extension().string();
        if (extension != ".xml" && extension != ".json" && extension != ".toml")
            return;
        const std::string text = Content::ReadText(file);
        if (kind == "text") {
            // A text names other texts only by reference.
            static const std::regex REFERENCE(R"(\[\[(.*?)\]\])");
            for (std::sregex_iterator match(text.begin(), text.end(), REFERENCE), end; match != end; ++match)
                AddWord(match->str(1), file);
            AddPictures(text);
            return;
        }
        const auto isWordCharacter = [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '/' || c == '.' ||
                   c == '-';
        };
        for (size_t at = 0; at < text.size();) {
            if (!std::isalnum(static_cast<unsigned char>(text[at])) && text[at] != '_') {
                ++at;
                continue;
            }
            size_t end = at;
            while (end < text.size() && isWordCharacter(text[end]))
                ++end;
            const std::string word = text.substr(at, end - at);
            AddWord(word, file);
            if (word.find('/') != std::string::npos)
                for (const std::string& part : Text::Split(word, '/'))
                    AddWord(part, file);
            at = end;
        }
    }

    /// A picture in rich text is one of the icons.
    void AddPictures(const std::string& text) {
        constexpr std::string_view TAG = "<sprite name=";
        for (size_t at = text.find(TAG); at != std::string::npos; at = text.find(TAG, at + 1)) {
            const size_t start = text.find_first_not_of("\\\"", at + TAG.size());
            const size_t end = text.find_first_of("\\\">", start);
            if (start != std::string::npos && end != std::string::npos)
                _words.insert("Icons/" + text.substr(start, end - start));
        }
    }

    void AddPiece(const std::string& piece) {
        _pieces.insert(piece);
        _upperPieces.insert(Text::ToUpper(piece));
    }

    void AddWord(const std::string& word, const Path& file) {
        if (_words.insert(word).second)
            _mentions.emplace_back(word, file);
        _upperWords.insert(Text::ToUpper(word));
    }

    std::set<std::string> _pieces, _upperPieces, _words, _upperWords;
    std::vector<Literal> _literals;
    std::vector<std::pair<std::string, Path>> _mentions;
};

/// Finds every whole string of the code and word of the content that has the form "Folder/Name", where
/// `folders` holds the folder, and that names no such thing.
void FindMissing(ContentCheck& check, const Names& names, const std::set<std::string>& folders,
                 const std::function<bool(const std::string&)>& exists, std::string_view kind) {
    const auto missing = [&](const std::string& name) {
        const size_t slash = name.find('/');
        if (slash == std::string::npos || !folders.contains(name.substr(0, slash)) ||
            slash + 1 == name.size())
            return false;
        const bool simple =
            std::all_of(name.begin() + static_cast<std::ptrdiff_t>(slash) + 1, name.end(),
                        [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
        return simple && !exists(name);
    };
    for (const Literal& literal : names.Literals())
        if (missing(literal.text))
            check.Problem("{}:{}: there is no {} '{}'", literal.file.string(), literal.line, kind,
                          literal.text);
    for (const auto& [word, file] : names.Mentions())
        if (missing(word))
            check.Problem("{}: there is no {} '{}'", ContentCheck::PlaceOf(file, word), kind, word);
}

void CheckTexts(ContentCheck& check, const Names& names) {
    const std::string ending = "_" + EnumName(foundation::LocalisationConfiguration::DEFAULT_LANGUAGE);
    check.EachFile("text", ".json", [&](const Path& file) {
        if (!file.stem().string().ends_with(ending))
            return;
        Content::Reading(file, [&] {
            const Json sheet = Json::Parse(Content::ReadText(file));
            for (const Json& pair : sheet.At("_dict").Items())
                if (const std::string& key = pair.At("K").AsString(); !names.Used(key, true))
                    check.Problem("{}:{}: nothing shows the text '{}'", file.string(), pair.Line(), key);
        });
    });
}

void CheckPictures(ContentCheck& check, const Names& names) {
    std::set<std::string> atlases;
    for (const Path& file : Content::List("art", ".svg")) {
        const std::string atlas = file.parent_path().filename().string();
        atlases.insert(atlas);
        const std::string key = atlas + "/" + file.stem().string();
        const bool atlasNamed = names.Used(atlas);
        if (!names.Used(key) && !(atlasNamed && names.Used(file.stem().string())))
            check.Problem("{}: nothing shows the picture '{}'", file.string(), key);
    }
    FindMissing(
        check, names, atlases, [](const std::string& key) { return Sprites::Find(key) != nullptr; },
        "picture");
}

void CheckSounds(ContentCheck& check, const Names& names) {
    const foundation::SoundCatalogue catalogue = foundation::SoundCatalogue::Load();
    const Path written = Content::Require("sounds", "Catalogue", ".json");
    std::set<std::string> played, folders;
    for (const auto& [id, sound] : catalogue.events) {
        if (!names.Used(id))
            check.Problem("{}: nothing plays the sound '{}'", ContentCheck::PlaceOf(written, '"' + id + '"'),
                          id);
        else
            played.insert(sound->audioID);
    }
    std::set<std::string> ids;
    for (const auto& [id, sound] : catalogue.events)
        ids.insert(id);
    for (const Path& file : Content::List("sounds", ".ogg")) {
        const std::string folder = file.parent_path().filename().string();
        const std::string key = folder + "/" + file.stem().string();
        folders.insert(folder);
        ids.insert(key);
        if (!played.contains(key) && !names.Used(key))
            check.Problem("{}: nothing plays this sound", file.string());
    }
    FindMissing(check, names, folders, [&](const std::string& id) { return ids.contains(id); }, "sound");
}

void CheckClips(ContentCheck& check, const Names& names) {
    for (const char* kind : {"clips", "animators"})
        check.EachFile(kind, ".xml", [&](const Path& file) {
            if (!names.Used(file.stem().string()))
                check.Problem("{}: nothing plays it", file.string());
        });
    // What a scene plays, and what an animator's states play, must be there.
    const auto require = [&](const Path& file, const std::string& clip) {
        if (!Content::Find("clips", clip, ".xml"))
            check.Problem("{}: there is no clip '{}'", ContentCheck::PlaceOf(file, clip), clip);
    };
    check.EachSceneElement([&](const Path& file, const XmlElement& element) {
        if (element.name == "ClipPlayer")
            if (const std::string* clips = element.Attribute("clips"))
                for (const std::string& clip : Text::Split(*clips, ' '))
                    if (!clip.empty())
                        require(file, clip);
    });
    check.EachFile("animators", ".xml", [&](const Path& file) {
        for (const XmlElement& state : Content::ReadXml(file)->children)
            if (const std::string* clip = state.Attribute("clip"); state.name == "State" && clip)
                require(file, *clip);
    });
}

/// Finds what nothing uses, and what is used but not there.
void CheckUsage(ContentCheck& check) {
    const Names names(check);
    CheckTexts(check, names);
    CheckPictures(check, names);
    CheckSounds(check, names);
    CheckClips(check, names);
}

const ContentCheck::Register REGISTERED("what is used", CheckUsage);

} // namespace
} // namespace driver
