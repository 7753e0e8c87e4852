/*
 * Runs the checks that `Register` objects have put into one shared map, in order of name. What a
 * check reports, throws or logs as an error lands in the same set of problems, printed once all
 * have run. The helpers wrap each file in `Try`, so one broken file does not hide the problems of
 * the next.
 */
#include "driver/ContentCheck.h"

namespace driver {
namespace {

std::map<std::string, void (*)(ContentCheck&)>& Checks() {
    // A local static is built on first use, so it is ready for constants in other source files,
    // whose order of construction is not fixed.
    static std::map<std::string, void (*)(ContentCheck&)> checks;
    return checks;
}

void Walk(const XmlElement& element, const std::function<void(const XmlElement&)>& visit) {
    visit(element);
    for (const XmlElement& child : element.children)
        Walk(child, visit);
}

} // namespace

ContentCheck::Register::Register(std::string name, void (*run)(ContentCheck&)) {
    // With two checks of one name, `emplace` keeps the first and drops the second.
    Checks().emplace(std::move(name), run);
}

bool ContentCheck::RunAll() {
    Log::SetEcho(Log::Echo::Nothing);
    ContentCheck check;
    // Declared after `check`, so it is destroyed first and no line can reach a `check` that is
    // gone. The text is passed as an argument, so braces in it are not read as a format.
    const Subscription logging = Log::OnLine().Subscribe([&](const LogLine& line) {
        if (line.type == LogType::Error || line.type == LogType::Exception)
            check.Problem("{}", line.text);
    });
    for (const auto& [name, run] : Checks()) {
        fmt::print("Checking {}\n", name);
        // Made anew for each check, and destroyed in reverse: the stage goes before the loop.
        const Loop loop;
        const Stage stage;
        check.Try([&] { run(check); });
    }
    // Being a set, it prints in sorted order and counts a repeated message once.
    for (const std::string& problem : check._problems)
        fmt::print("{}\n", problem);
    fmt::print("{} problems\n", check._problems.size());
    return check._problems.empty();
}

void ContentCheck::Try(const std::function<void()>& attempt) {
    try {
        attempt();
    } catch (const std::exception& error) {
        Problem("{}", error.what());
    }
}

void ContentCheck::EachFile(const std::string& kind, const std::string& extension,
                            const std::function<void(const std::filesystem::path&)>& attempt) {
    for (const auto& file : Content::List(kind, extension)) {
        Try([&] {
            // When this throws, `attempt` is not run for the file.
            Content::Require(kind, file.stem(), extension);
            attempt(file);
        });
    }
}

void ContentCheck::EachSceneElement(
    const std::function<void(const std::filesystem::path&, const XmlElement&)>& visit) {
    for (const char* kind : {"scenes", "templates"})
        EachFile(kind, ".xml", [&](const auto& file) {
            // An exception from `visit` ends the walk of this file only.
            Walk(*Content::ReadXml(file), [&](const XmlElement& element) { visit(file, element); });
        });
}

std::string ContentCheck::PlaceOf(const std::filesystem::path& file, const std::string& mention) {
    const std::string text = Content::ReadText(file);
    const size_t at = text.find(mention);
    if (at == std::string::npos)
        return file.string();
    return fmt::format("{}:{}", file.string(), std::ranges::count(text.substr(0, at), '\n') + 1);
}

} // namespace driver
