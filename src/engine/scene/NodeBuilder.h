#pragma once

#include "engine/data/Content.h"
#include "engine/scene/Scene.h"

#include <deque>

namespace engine {

/// Makes nodes from scene and template files, whose format docs/content.md describes.
class NodeBuilder {
public:
    explicit NodeBuilder(Scene& scene) : _scene(scene) {}

    /// Makes the file's nodes and components and sets their fields; no code of theirs runs yet. Gives
    /// the first root. Throws `ContentError`, and then leaves nothing behind.
    Ref<Node> Build(const std::filesystem::path& file, const Ref<Node>& parent);
    /// Runs the installers, then injects, creates and enables what was built.
    void Start(Context& context);

    /// Builds a file and throws it away, to find its faults without the services that it needs.
    static void Check(const std::filesystem::path& file);

private:
    /// A file being read, with the values of its parameters. An absent value drops its attribute.
    struct Source {
        std::filesystem::path file;
        std::map<std::string, std::optional<std::string>> parameters;
        int depth = 0;
    };

    /// Fields for a component, from its template or from a file that overrides them.
    struct Setting {
        std::filesystem::path file;
        Json fields;
    };

    struct Pending {
        std::shared_ptr<Component> component;
        const ComponentType* type;
        std::vector<Setting> settings;
    };

    /// Gives the node that the element's user should add its children to.
    Node& Apply(const XmlElement& element, Node& node, const Source& source);
    Node& ApplyTemplate(const XmlElement& user, Json& attributes, Node& node, const Source& source);
    void ApplyChild(const XmlElement& child, Node& node, Node& slot, const Source& source);
    void AddComponent(const XmlElement& element, Node& node, const Source& source);
    static void Substitute(Json& json, const Source& source);
    static void SetFields(const Pending& pending);

    Scene& _scene;
    std::vector<std::shared_ptr<Node>> _roots;
    std::deque<Pending> _components;
};

} // namespace engine
