/*
 * Turns the words of a script line into a function that can be asked again and again. The words
 * are read once, up front, while each call looks at the screen, save or log as it is then. The
 * answer is the reason for failing, so an empty one means that the condition holds. Conditions on
 * the save and the log keep a reference to the session, which must outlive them.
 */
#include "driver/Condition.h"

#include "driver/View.h"
#include "engine/io/Text.h"

namespace driver {
namespace {

using Reason = std::optional<std::string>;

/// How far a thing may move between two looks and still be at rest.
constexpr float STILL_PIXELS = 1;

Json ReadValue(const std::string& word) {
    try {
        return Json::Parse(word);
    } catch (const JsonError&) {
        throw Failure(word + " is not a JSON value");
    }
}

bool Compare(const Json& actual, const std::string& comparison, const Json& expected) {
    // Values that are not both numbers are either equal or unordered. Equal ones satisfy ==, <=
    // and >=; for unordered ones only != holds, so "a" < "b" is false.
    auto order = actual == expected ? std::partial_ordering::equivalent : std::partial_ordering::unordered;
    // Two numbers get a real order instead: 5 against 3 is greater, so >, >= and != hold.
    if (actual.IsNumber() && expected.IsNumber())
        order = actual.AsNumber() <=> expected.AsNumber();
    const std::map<std::string, bool> results{{"==", order == 0}, {"!=", order != 0}, {"<", order < 0},
                                              {"<=", order <= 0}, {">", order > 0},   {">=", order >= 0}};
    if (!results.contains(comparison))
        throw Failure("there is no comparison " + comparison);
    return results.at(comparison);
}

Condition ReadSaveCondition(Line& line, Session& session) {
    const std::string pointer = line.Word("the pointer");
    const std::string comparison = line.Word("the comparison");
    const Json expected = ReadValue(line.Word("the value"));
    // The words are copied, as the function outlives this call; the save is fetched anew each
    // time.
    return [=, &session]() -> Reason {
        const Json actual = Follow(session.Save(), pointer);
        // The precision cuts the printed value at 400 characters, so a large part of the save does
        // not flood the message.
        return Compare(actual, comparison, expected) ? Reason()
                                                     : fmt::format("{} is {:.400}", pointer, actual.Dump());
    };
}

} // namespace

Condition ReadCondition(Line& line, Session& session) {
    const std::string kind = line.Word("the condition");
    // Handled before the subject is read, since its first word is a pointer and not a target.
    if (kind == "save")
        return ReadSaveCondition(line, session);

    const std::string subject = line.Word("the target");
    if (kind == "visible")
        return [=] { return View().Shows(subject) ? Reason() : View::ExplainHidden(subject); };
    if (kind == "hidden")
        return [=] { return View().Shows(subject) ? subject + " shows" : Reason(); };
    if (kind == "pressable")
        return [=] { return WhyNotPressable(subject); };
    if (kind == "pointed")
        return [=] { return View().WhyNotPointedAt(subject); };
    if (kind == "still")
        // Since the look before: a thing that the view carries along, or that swims, has not come to rest.
        return [=, last = std::optional<Vec2>()]() mutable -> Reason {
            const View view;
            if (!view.Shows(subject)) {
                // Forgets the old place, so a thing that comes back needs two looks again before
                // it counts as still.
                last.reset();
                return View::ExplainHidden(subject);
            }
            const std::optional<Vec2> now = view.CentreOf(view.Require(subject));
            // The first look never holds, as there is nothing to compare with. A move of 0.5
            // pixels between looks is still; a move of exactly 1 is not.
            const bool isStill = last && now && glm::distance(*last, *now) < STILL_PIXELS;
            // Kept even while moving, so each look is measured against the one before it and not
            // against the first.
            last = now;
            return isStill ? Reason() : subject + " is moving";
        };
    if (kind == "text")
        return [=] {
            // The search is for the text without its quotes, while the reason shows the word as
            // the script gave it.
            return View().ShowsText(Unquoted(subject)) ? Reason() : "no text on the screen has " + subject;
        };
    if (kind == "uncovered")
        return [=] { return View().WhyCovered(subject); };
    if (kind == "fits")
        return [=] { return View().WhyNotFitting(subject); };
    if (kind == "picture") {
        const std::string picture = line.Word("the picture");
        return [=] { return View().WhyNotPictured(subject, picture); };
    }
    if (kind == "logged")
        return [=, &session] {
            return session.HasLogged(Unquoted(subject)) ? Reason() : "no line of the log has " + subject;
        };
    throw Failure("there is no condition " + kind);
}

std::optional<std::string> WhyNotPressable(const std::string& target) {
    // Works out the point and drops it; nothing is pressed. Only a `Failure` becomes a reason, and
    // other exceptions pass through.
    try {
        View().PressPoint(target);
        return std::nullopt;
    } catch (const Failure& failure) {
        return failure.what();
    }
}

// Walks down by reference and copies only the result. In {"fish": [4, 7]}, "/fish/1" gives 7,
// "/fish/length" gives 2 and "/fish/5" gives null.
Json Follow(const Json& root, const std::string& pointer) {
    if (!pointer.starts_with('/'))
        throw Failure("a pointer begins with a slash");
    const Json* at = &root;
    for (const std::string& escaped : Text::Split(pointer, '/')) {
        // Skips the empty piece before the leading slash, so "/" alone names the root.
        if (escaped.empty())
            continue;
        // "~1" must go first: "~01" stands for "~1", and the other order would turn it into a
        // slash.
        const std::string step = Text::Replace(Text::Replace(escaped, "~1", "/"), "~0", "~");
        const auto index = Text::TryParseInt(step);
        // A member comes before an index or a count, so a map with a key "length" of its own gives
        // that value.
        if (const Json* member = at->Find(step))
            at = member;
        else if (at->IsArray() && index && *index >= 0 && *index < std::ssize(at->Items()))
            at = &at->Items()[*index];
        else if (step == "length" && (at->IsArray() || at->IsObject()))
            return at->IsArray() ? at->Items().size() : at->Entries().size();
        else
            return {};
    }
    return *at;
}

} // namespace driver
