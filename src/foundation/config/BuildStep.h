#pragma once

#include <string>
#include <vector>

namespace foundation {

/// Something that a packaging tool does before it builds.
class BuildStep {
public:
    virtual ~BuildStep() = default;
    virtual void RunStep() = 0;
};

/// An action of a packaging tool, chosen by its name on the command line.
struct CustomCommandLineAction {
    virtual ~CustomCommandLineAction() = default;

    /// The arguments that follow the first mention of this action's name.
    std::vector<std::string>
    ExtractRelevantCommandLineArgs(const std::vector<std::string>& commandLineArgs) const;

    std::string name;
};

/// Packages the game under a second identity, so that two builds can stand side by side.
struct CustomCommandLineAlternateBundleID final : CustomCommandLineAction {
    struct FileToCopy {
        std::string sourcePath;
        std::string destinationPath;
    };

    std::string alternateBundleID = "com.example.gamename.b";
    /// When set, the product's name changes too.
    std::string alternateName = "Game Name B";
    std::vector<FileToCopy> filesToCopy;
};

} // namespace foundation
