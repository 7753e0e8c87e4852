#pragma once

#include "extensions/Prelude.h"

// Hints about how an authoring tool should present a field. They do nothing in the game.
namespace extensions {

struct FoldoutAttribute {
    std::string name;
    bool foldEverything = false;
    bool defaultOpen = false;
};

struct ReadOnlyInEditorAttribute {};
struct TableLayoutAttribute {};

struct EnumFlagsAttribute {
    std::optional<std::string> enumName;
};

enum class RequiredFieldColor { Red, Green, Blue, Magenta, Cyan, Yellow };

struct RequiredFieldAttribute {
    /// An unknown value gives red.
    explicit RequiredFieldAttribute(RequiredFieldColor named = RequiredFieldColor::Red);

    Color color;
};

/// The field is one of a class's texts, or of a list.
struct StringSelectAttribute {
    explicit StringSelectAttribute(std::string className) : stringClassName(std::move(className)) {}
    explicit StringSelectAttribute(const std::type_info& type)
        : stringClassName(TypeName(type)), stringClassType(&type) {}
    explicit StringSelectAttribute(std::vector<std::string> choices) : choices(std::move(choices)) {}

    std::string stringClassName;
    const std::type_info* stringClassType = nullptr;
    std::vector<std::string> choices;
};

} // namespace extensions
