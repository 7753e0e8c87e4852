#include "engine/io/Machine.h"

#include "engine/io/Text.h"

#include <sys/utsname.h>

#include <array>
#include <fstream>

namespace engine::Machine {
namespace {

/// The first line of a small file, trimmed; empty when it is missing or unreadable.
std::string FirstLine(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line))
        return {};
    // A device tree ends its strings with a zero.
    line = line.substr(0, line.find('\0'));
    return Text::Trim(line);
}

/// What a board's maker writes when they leave a field unset.
bool IsFiller(const std::string& text) {
    static constexpr std::array<std::string_view, 7> FILLERS{"",
                                                             "To be filled by O.E.M.",
                                                             "System Product Name",
                                                             "System manufacturer",
                                                             "Default string",
                                                             "Not Applicable",
                                                             "None"};
    return std::ranges::find(FILLERS, text) != FILLERS.end();
}

/// A value of os-release: bare, or in quotes with backslashes before the characters that need them.
std::string Unquoted(std::string_view value) {
    if (value.size() < 2 || (value.front() != '"' && value.front() != '\'') || value.back() != value.front())
        return std::string(value);
    std::string text;
    for (size_t i = 1; i + 1 < value.size(); ++i) {
        if (value[i] == '\\' && i + 2 < value.size())
            ++i;
        text += value[i];
    }
    return text;
}

std::string ReleaseName(const std::filesystem::path& root) {
    for (const char* file : {"etc/os-release", "usr/lib/os-release"}) {
        std::ifstream in(root / file);
        std::string line;
        while (in && std::getline(in, line))
            if (line.starts_with("PRETTY_NAME="))
                return Text::Trim(Unquoted(Text::Trim(std::string_view(line).substr(12))));
    }
    return {};
}

} // namespace

std::string Model(const std::filesystem::path& root) {
    const std::filesystem::path dmi = root / "sys/class/dmi/id";
    const std::string product = FirstLine(dmi / "product_name");
    if (!IsFiller(product)) {
        const std::string vendor = FirstLine(dmi / "sys_vendor");
        // A product that names its maker already, as "Dell XPS 13" does for "Dell Inc.", says it once.
        const std::string maker = Text::ToLower(vendor.substr(0, vendor.find(' ')));
        if (IsFiller(vendor) || Text::Contains(Text::ToLower(product), maker))
            return product;
        return vendor + " " + product;
    }
    if (std::string board = FirstLine(root / "sys/firmware/devicetree/base/model"); !IsFiller(board))
        return board;
    return "Desktop computer";
}

std::string OperatingSystem(const std::filesystem::path& root) {
    std::string kernel;
    if (utsname name{}; uname(&name) == 0)
        kernel = std::string(name.sysname) + " " + name.release;
    const std::string release = ReleaseName(root);
    if (release.empty())
        return kernel.empty() ? "Linux" : kernel;
    return kernel.empty() ? release : release + ", " + kernel;
}

} // namespace engine::Machine
