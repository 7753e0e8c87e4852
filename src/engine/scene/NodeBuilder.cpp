/*
 * Turns XML documents into a tree of nodes and components. Build walks the elements through Apply,
 * which recurses into child nodes and, by way of ApplyTemplate, into templates, while the
 * components met on the way queue up in `_components` with the settings that each file gives them.
 * Fields are set from that queue once the whole tree stands, so a reference may name a node that
 * comes later in the file. Start works on the roots and the queue that Build left, so Build has to
 * come first.
 */
#include "engine/scene/NodeBuilder.h"

#include "engine/task/Log.h"

namespace engine {
namespace {

/// Templates nested deeper than this are taken to include themselves.
constexpr int MAX_TEMPLATE_DEPTH = 24;

// Each value holds the lower left and the upper right anchor. Where the two differ on an axis, the
// node stretches along it: `fill-top` runs from 0 to 1 in x and stays at 1 in y.
const std::map<std::string, Rect, std::less<>> NAMED_ANCHORS = {
    {"center", {{0.5f, 0.5f}, {0.5f, 0.5f}}}, {"left", {{0, 0.5f}, {0, 0.5f}}},
    {"right", {{1, 0.5f}, {1, 0.5f}}},        {"top", {{0.5f, 1}, {0.5f, 1}}},
    {"bottom", {{0.5f, 0}, {0.5f, 0}}},       {"top-left", {{0, 1}, {0, 1}}},
    {"top-right", {{1, 1}, {1, 1}}},          {"bottom-left", {{0, 0}, {0, 0}}},
    {"bottom-right", {{1, 0}, {1, 0}}},       {"fill", {{0, 0}, {1, 1}}},
    {"fill-x", {{0, 0.5f}, {1, 0.5f}}},       {"fill-y", {{0.5f, 0}, {0.5f, 1}}},
    {"fill-left", {{0, 0}, {0, 1}}},          {"fill-right", {{1, 0}, {1, 1}}},
    {"fill-top", {{0, 1}, {1, 1}}},           {"fill-bottom", {{0, 0}, {1, 0}}},
};

/// What the attributes of a node's element can say.
struct NodeAttributes {
    // All are optional, because an attribute left out must keep what the node already has, perhaps
    // from a template.
    static void Describe(Fields<NodeAttributes>& fields) {
        fields.Optional("name", &NodeAttributes::name);
        fields.Optional("active", &NodeAttributes::active);
        fields.Optional("pos", &NodeAttributes::position);
        fields.Optional("rotation", &NodeAttributes::rotation);
        fields.Optional("scale", &NodeAttributes::scale);
        fields.Optional("size", &NodeAttributes::size);
        fields.Optional("anchor", &NodeAttributes::anchor);
        fields.Optional("pivot", &NodeAttributes::pivot);
        fields.Optional("margin", &NodeAttributes::margin);
        fields.Optional("slot", &NodeAttributes::slot);
    }

    std::optional<std::string> name, slot;
    std::optional<bool> active;
    std::optional<Vec2> position, scale, size, pivot;
    std::optional<float> rotation;
    // Kept as Json, since an anchor may be a name or numbers; null means that none was given.
    Json anchor, margin;
};

/// Two numbers stand for both corners, and one for all four sides.
Rect ReadCorners(const Json& json, Reader& reader) {
    const std::vector<float> n = reader.Floats(json);
    if (n.size() != 1 && n.size() != 2 && n.size() != 4)
        reader.Fail(json, "expected one, two or four numbers");
    // The remainders repeat what is there: for `10 20` the indexes are 0, 1, 0, 1, so both corners
    // are (10, 20). Four numbers are min x, min y, max x, max y. An empty list must have failed
    // above, or this would divide by zero.
    return {{n[0], n[1 % n.size()]}, {n[2 % n.size()], n[3 % n.size()]}};
}

// The order matters: a pivot that is given replaces the one a named anchor brought, and margins
// come last because they start from the offsets that position, size and pivot have produced.
void Place(Node& node, const NodeAttributes& given, Reader& reader) {
    if (!given.anchor.IsNull()) {
        // A named anchor brings its pivot, so that a thing anchored to an edge lies inside that edge.
        const auto named = NAMED_ANCHORS.find(reader.Text(given.anchor));
        Rect anchors = named != NAMED_ANCHORS.end() ? named->second : Rect{};
        if (named != NAMED_ANCHORS.end())
            node.SetPivot(anchors.Centre());
        else
            reader.Within("anchor", given.anchor, [&] { anchors = ReadCorners(given.anchor, reader); });
        node.SetAnchors(anchors.min, anchors.max);
        // Along a stretched axis, a size from the template no longer means anything.
        node.SetSizeDelta(node.SizeDelta() * Vec2{anchors.Width() == 0, anchors.Height() == 0});
    }
    node.SetPivot(given.pivot.value_or(node.Pivot()));
    // The size is a delta, so along a stretched axis it adds to the space between the anchors: -20
    // there makes the node 20 narrower than that space.
    node.SetSizeDelta(given.size.value_or(node.SizeDelta()));
    node.SetAnchoredPosition(given.position.value_or(node.AnchoredPosition()));
    node.SetLocalRotation(given.rotation.value_or(node.LocalRotation()));
    node.SetLocalScale(given.scale.value_or(node.LocalScale()));

    if (!given.margin.IsNull()) {
        const Rect margin = ReadCorners(given.margin, reader);
        Vec2 min = node.OffsetMin(), max = node.OffsetMax();
        // Margins count only along stretched axes; the others keep their offsets. The upper one is
        // negated because offsets point up and right: a margin of 8 on `fill-top` gives x offsets
        // of 8 and -8, and leaves y alone.
        for (const int axis : {0, 1}) {
            if (node.AnchorMin()[axis] != node.AnchorMax()[axis]) {
                min[axis] = margin.min[axis];
                max[axis] = -margin.max[axis];
            }
        }
        node.SetOffsets(min, max);
    }
}

/// The first name may lie at any depth; those after slashes are children.
Ref<Node> FindBelow(Node& node, std::string_view path) {
    // `A/B/C` finds the nearest A and then asks it for `B/C`. Only that one A is tried, so another
    // A that does have a B is not found. Without a slash the whole path is the first name.
    const size_t slash = path.find('/');
    const Ref<Node> first = node.FindDescendant(path.substr(0, slash));
    return first && slash != path.npos ? first->Find(path.substr(slash + 1)) : first;
}

// No default is not the same as an empty one: it makes Substitute drop the attribute that uses the
// parameter.
std::optional<std::string> DefaultOf(const XmlElement& parameter) {
    const std::string* value = parameter.Attribute("default");
    return value ? std::optional(*value) : std::nullopt;
}

// Converts a copy without children, which Apply handles one by one. The line is kept for error
// messages.
Json AttributesOf(const XmlElement& element) {
    return XmlElement{.attributes = element.attributes, .line = element.line}.ToJson();
}

} // namespace

Ref<Node> detail::ResolveReference(const Json& json, Reader& reader) {
    const std::string text = reader.Text(json);
    if (text.empty())
        return {};
    if (!reader.node || !text.starts_with('#'))
        reader.Fail(json, "expected a reference such as #Name");
    if (text == "#")
        return reader.node;

    const std::string_view path = std::string_view(text).substr(1);
    // Widens the search one ancestor at a time, so the match in the smallest enclosing subtree
    // wins over the same name elsewhere.
    for (Ref<Node> scope = reader.node; scope; scope = scope->Parent())
        if (Ref<Node> found = FindBelow(*scope, path))
            return found;
    // The climb ended at the node's own root, so this adds the scene's other roots.
    for (const Ref<Node>& root : reader.node->GetScene()->Roots())
        if (Ref<Node> found = FindBelow(*root, path))
            return found;
    reader.Fail(json, "there is no node " + text);
}

Ref<Node> NodeBuilder::Build(const std::filesystem::path& file, const Ref<Node>& parent) {
    const auto document = Content::ReadXml(file);
    Source source{file};
    // No element passes values to a file that is built directly, so its parameters have their
    // defaults or nothing.
    for (const XmlElement& child : document->children)
        if (child.name == "Param" && child.Attribute("name"))
            source.parameters[*child.Attribute("name")] = DefaultOf(child);

    // Built apart from the parent, so that a template's references cannot reach outside it.
    const auto apart = std::make_shared<Scene>("", "");
    try {
        // A Scene element may hold several roots; any other document is itself the single root.
        for (const XmlElement& element :
             document->name == "Scene" ? std::span(document->children) : std::span(document.get(), 1)) {
            if (element.name != "Node")
                throw ContentError(file, element.line, "expected a Node, not " + element.name);
            Apply(element, *apart->CreateNode({}), source);
        }
        for (const Pending& pending : _components)
            SetFields(pending);
    } catch (...) {
        // The queue shares ownership of the components, so it is emptied too when the half-built
        // scene is destroyed.
        _components.clear();
        apart->DestroyNow();
        throw;
    }

    // Takes the roots out of the temporary scene, so that it no longer holds them. Each becomes a
    // proper root of the target scene before SetParent moves it under the parent.
    _roots = std::exchange(apart->_roots, {});
    for (const auto& root : _roots) {
        root->_scene = &_scene;
        _scene._roots.push_back(root);
        if (parent.Identity())
            root->SetParent(parent);
    }
    return _roots.empty() ? nullptr : _roots.front();
}

void NodeBuilder::Start(Context& context) {
    std::vector<std::shared_ptr<Object>> objects(_roots.begin(), _roots.end());
    bool hasInstalled = false;
    // Every installer adds its bindings before the context is handed any of the objects.
    for (const Pending& pending : _components) {
        objects.push_back(pending.component);
        if (auto* installer = dynamic_cast<Installer*>(pending.component.get())) {
            installer->InstallBindings(context);
            hasInstalled = true;
        }
    }
    if (hasInstalled)
        context.Start(objects);
    else
        context.Adopt(objects);
    // A pass of its own, so that all the components are ready before the first one is activated
    // below.
    for (const Pending& pending : _components)
        pending.component->_isReady = true;
    for (const Pending& pending : _components)
        pending.component->SyncActivity();
}

void NodeBuilder::Check(const std::filesystem::path& file) {
    const auto scene = std::make_shared<Scene>("", "");
    NodeBuilder(*scene).Build(file, {});
}

Node& NodeBuilder::Apply(const XmlElement& element, Node& node, const Source& source) {
    Node* slot = &node;
    Content::Reading(source.file, [&] {
        Json attributes = AttributesOf(element);
        Substitute(attributes, source);
        // ApplyChild has already used the path of an `In` to find this node, and it is not a node
        // attribute.
        attributes.Erase("path");
        // The template goes first, so that the attributes and children of this element override
        // it. ApplyTemplate also removes `from` and the parameters it consumes from the
        // attributes.
        if (attributes.Find("from"))
            slot = &ApplyTemplate(element, attributes, node, source);

        Reader reader = Reader::ForMarkup();
        NodeAttributes given;
        Codec<NodeAttributes>::Read(attributes, given, reader);
        node.SetName(given.name.value_or(node.Name()));
        node.SetActive(given.active.value_or(node.IsActive()));
        Place(node, given, reader);

        for (const XmlElement& child : element.children)
            ApplyChild(child, node, *slot, source);
        // Looked up after the children are made, so it can name one of them. Without a slot of its
        // own, the element passes on that of its template, or else the node itself.
        if (given.slot) {
            const Ref<Node> named = FindBelow(node, *given.slot);
            if (!named)
                reader.Fail(attributes, "there is no node '" + *given.slot + "' for the slot");
            slot = &*named;
        }
    });
    return *slot;
}

Node& NodeBuilder::ApplyTemplate(const XmlElement& user, Json& attributes, Node& node, const Source& source) {
    const std::string name = attributes.At("from").AsString();
    attributes.Erase("from");
    const auto file = Content::Find("templates", name, ".xml");
    if (!file)
        throw ContentError(source.file, user.line, "there is no template '" + name + "'");
    // The file being built has depth 0, so the 24th nested template is still read, but a `from`
    // inside it fails. This is what stops endless recursion.
    if (source.depth == MAX_TEMPLATE_DEPTH)
        throw ContentError(source.file, user.line, "the template '" + name + "' includes itself");

    const auto root = Content::ReadXml(*file);
    Source inner{.file = *file, .depth = source.depth + 1};
    for (const XmlElement& child : root->children) {
        if (child.name != "Param" || !child.Attribute("name"))
            continue;
        const std::string& parameter = *child.Attribute("name");
        // An attribute named like a parameter goes to the template and is erased, so a parameter
        // called `size` keeps the node's own size from being set here. One that substitution
        // dropped is not found, and the default applies.
        const Json* given = attributes.Find(parameter);
        inner.parameters[parameter] = given ? given->AsString() : DefaultOf(child);
        attributes.Erase(parameter);
    }
    // With nested templates the outermost gives the name, since it comes first; a `name` attribute
    // still replaces it later.
    if (node.Name().empty()) {
        node.SetName(name);
    }
    // The template's root element shapes the user's node and makes none of its own.
    return Apply(*root, node, inner);
}

void NodeBuilder::ApplyChild(const XmlElement& child, Node& node, Node& slot, const Source& source) {
    if (child.name == "Node") {
        Apply(child, *slot.CreateChild({}), source);
    } else if (child.name == "In") {
        // Searched from the node and not from the slot, so that any part of a template can be
        // changed.
        const std::string* path = child.Attribute("path");
        const Ref<Node> target = path ? FindBelow(node, *path) : nullptr;
        if (!target)
            throw ContentError(source.file, child.line,
                               "there is no node '" + (path ? *path : "") + "' to change");
        Apply(child, *target, source);
    } else if (child.name != "Param") {
        AddComponent(child, node, source);
    }
}

void NodeBuilder::AddComponent(const XmlElement& element, Node& node, const Source& source) {
    Setting setting{source.file, element.ToJson()};
    Substitute(setting.fields, source);
    // The condition tests presence, not truth: `if="$icon"` skips the component when `icon` has no
    // value, while any text, even `false`, keeps it.
    if (element.Attribute("if") && !setting.fields.Find("if")) {
        return;
    }
    setting.fields.Erase("if");

    const ComponentType* type = ComponentType::Find(element.name);
    if (!type)
        throw ContentError(source.file, element.line, "unknown component '" + element.name + "'");

    // Naming a component that a template gave the node changes that one.
    for (auto pending = _components.rbegin(); pending != _components.rend(); ++pending)
        if (pending->type == type && pending->component->_node == &node &&
            pending->settings.back().file != source.file)
            return pending->settings.push_back(std::move(setting));
    // Reached when no component is left to change. One that this file has already changed does not
    // match again, so a second mention can add another of the same type.
    node.Attach(_components.emplace_back(type->make(), type, std::vector{std::move(setting)}).component);
}

void NodeBuilder::Substitute(Json& json, const Source& source) {
    const auto isDropped = [&](Json& value) {
        Substitute(value, source);
        return value.IsNull();
    };
    if (json.IsObject()) {
        for (auto member = json.Entries().begin(); member != json.Entries().end();)
            member = isDropped(member->second) ? json.Entries().erase(member) : member + 1;
    } else if (json.IsArray()) {
        for (auto item = json.Items().begin(); item != json.Items().end();)
            item = isDropped(*item) ? json.Items().erase(item) : item + 1;
    } else if (json.AsString().starts_with('$')) {
        // The line is saved because the value is replaced, and errors should still point to where
        // the parameter was used. Only a whole value is a parameter: a `$` further into a text
        // stays as it is.
        const int line = json.Line();
        const auto parameter = source.parameters.find(json.AsString().substr(1));
        if (parameter == source.parameters.end())
            throw ContentError(source.file, line, "unknown parameter " + json.AsString());
        json = parameter->second ? Json(*parameter->second) : Json();
        json.SetLine(line);
    }
}

void NodeBuilder::SetFields(const Pending& pending) {
    // The fields work on an untyped pointer, so it must be the address of the complete object,
    // which can differ from that of its Component base.
    void* object = dynamic_cast<void*>(pending.component.get());
    Reader reader = Reader::ForMarkup();
    reader.node = &pending.component->GetNode();

    Json given = Json::MakeObject();
    // Settings run from the template outwards, so later ones overwrite earlier ones. Each is
    // copied because `enabled`, which belongs to the component itself, is taken out before the
    // type's fields are assigned.
    for (Setting setting : pending.settings) {
        Content::Reading(setting.file, [&] {
            if (const Json* enabled = setting.fields.Find("enabled"))
                pending.component->_enabled = reader.Bool(*enabled);
            setting.fields.Erase("enabled");
            pending.type->fields().Assign(setting.fields, object, reader);
        });
        for (const auto& member : setting.fields.Entries())
            given[member.first] = true;
        given.SetLine(setting.fields.Line());
    }
    // Runs once over the names from all settings together, so a file that overrides one field need
    // not repeat those its template gave. Errors are reported against the last file.
    Content::Reading(pending.settings.back().file,
                     [&] { pending.type->fields().Complete(given, object, reader); });
}

} // namespace engine
