#pragma once

#include "engine/Core.h"

namespace driver {

using namespace engine;

/// Looks for everything that is wrong in content/, so that no player has to find it.
class ContentCheck {
public:
    /// The smallest letters that a reader should meet, in interface units, which are the pixels of a screen
    /// of 1920 x 1080. A text that would have to shrink below them to fit is given room, or wraps.
    static constexpr float SMALLEST_TEXT = 26;

    /// One constant in a file of checks/ adds a check, which runs with a loop and an empty stage.
    struct Register {
        Register(std::string name, void (*run)(ContentCheck&));
    };

    /// Prints the problems, and gives whether there were none.
    static bool RunAll();

    template <class... Arguments>
    void Problem(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
        _problems.insert(fmt::format(format, std::forward<Arguments>(arguments)...));
    }
    /// What `attempt` throws is a problem.
    void Try(const std::function<void()>& attempt);
    /// Tries each file of a kind, and sees that no two share a name.
    void EachFile(const std::string& kind, const std::string& extension,
                  const std::function<void(const std::filesystem::path&)>& attempt);
    /// Visits each element of every scene and template.
    void EachSceneElement(const std::function<void(const std::filesystem::path&, const XmlElement&)>& visit);

    /// "file:line" of the first mention of a text, or the file alone when it does not hold it.
    static std::string PlaceOf(const std::filesystem::path& file, const std::string& mention);

private:
    std::set<std::string> _problems;
};

} // namespace driver
