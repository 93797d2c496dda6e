// Reading and writing the scene's documents: nodes with their attributes, transforms and
// surfaces, ".node" files, and the meshes of mesh nodes.

#include "SceneGraph.h"

#include "MeshFile.h"

#include <korvane/Assert.h>
#include <korvane/KorvaneDecal.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneObject.h>

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cstring>
#include <limits>

namespace Korvane::detail {

namespace {

// One entry per surface parameter, in the order of Node's parameter indexes, which also index
// SceneSurface::values. The kind selects how the value is parsed and formatted, and a value equal
// to its default is not written for a new surface.
struct SurfaceParamInfo
{
    const char *name;
    ValueKind kind;
    double default_value;
};

// Equals UINT32_MAX, the largest mask parseValue accepts, so masks default to every bit set and
// are written as 0xffffffff.
constexpr double AllBits = 4294967295.0;

// The order must follow Node's parameter indexes, since readSurface, writeSurface and the
// SceneSurface constructor all index this table with them.
const SurfaceParamInfo SurfaceParams[Node::SURFACE_NUM_PARAMS] = {
    {"enabled", ValueKind::Bool, 1.0},
    {"min_visible", ValueKind::Real, 0.0},
    {"max_visible", ValueKind::Real, std::numeric_limits<double>::infinity()},
    {"min_fade", ValueKind::Real, 0.0},
    {"max_fade", ValueKind::Real, 0.0},
    {"min_parent", ValueKind::Int, 0.0},
    {"max_parent", ValueKind::Int, 0.0},
    {"intersection", ValueKind::Bool, 1.0},
    {"collision", ValueKind::Bool, 0.0},
    {"physics_intersection", ValueKind::Bool, 0.0},
    {"cast_shadow", ValueKind::Bool, 1.0},
    {"cast_world_shadow", ValueKind::Bool, 1.0},
    {"cast_env_probe_shadow", ValueKind::Bool, 1.0},
    {"lighting_mode", ValueKind::Int, 0.0},
    {"lightmap", ValueKind::Bool, 0.0},
    {"custom_texture", ValueKind::Bool, 0.0},
    {"viewport_mask", ValueKind::Mask, AllBits},
    {"shadow_mask", ValueKind::Mask, AllBits},
    {"intersection_mask", ValueKind::Mask, AllBits},
    {"physics_intersection_mask", ValueKind::Mask, AllBits},
    {"collision_mask", ValueKind::Mask, AllBits},
    {"sound_occlusion_mask", ValueKind::Mask, AllBits},
};

// Text attributes of a surface, indexed like SceneSurface::texts.
const char *const SurfaceTexts[Node::SURFACE_NUM_TEXTS] = {"material", "custom_texture_path"};

// The classes by type code.
struct NodeClass
{
    int type;
    const char *name;
    Node *(*make)();
    // Surfaces without a mesh; -1 when the mesh gives them, 0 for nodes without surfaces.
    int surfaces;
};

template <typename T>
Node *makeOf()
{
    return new T;
}

// Searched linearly by findClass. The surfaces column feeds fixedSurfaceCount, and only -1 lets
// readNode grow the surface list from the document.
const NodeClass NodeClasses[] = {
    {Node::NODE_DUMMY, "NodeDummy", makeOf<NodeDummy>, 0},
    {Node::NODE_LAYER, "NodeLayer", makeOf<NodeLayer>, 0},
    {Node::NODE_REFERENCE, "NodeReference", makeOf<NodeReference>, 0},
    {Node::LIGHT_WORLD, "LightWorld", makeOf<LightWorld>, 0},
    {Node::LIGHT_OMNI, "LightOmni", makeOf<LightOmni>, 0},
    {Node::DECAL_MESH, "DecalMesh", makeOf<DecalMesh>, 1},
    {Node::DECAL_PROJ, "DecalProj", makeOf<DecalProj>, 1},
    {Node::DECAL_ORTHO, "DecalOrtho", makeOf<DecalOrtho>, 1},
    {Node::OBJECT_DUMMY, "ObjectDummy", makeOf<ObjectDummy>, 0},
    {Node::OBJECT_MESH_STATIC, "ObjectMeshStatic", makeOf<ObjectMeshStatic>, -1},
    {Node::OBJECT_MESH_CLUSTER, "ObjectMeshCluster", makeOf<ObjectMeshCluster>, -1},
    {Node::OBJECT_MESH_CLUTTER, "ObjectMeshClutter", makeOf<ObjectMeshClutter>, -1},
    {Node::OBJECT_MESH_SKINNED, "ObjectMeshSkinned", makeOf<ObjectMeshSkinned>, -1},
    {Node::OBJECT_MESH_DYNAMIC, "ObjectMeshDynamic", makeOf<ObjectMeshDynamic>, -1},
    {Node::OBJECT_MESH_SPLINE_CLUSTER, "ObjectMeshSplineCluster", makeOf<ObjectMeshSplineCluster>, -1},
    {Node::OBJECT_GRASS, "ObjectGrass", makeOf<ObjectGrass>, 1},
    {Node::OBJECT_BILLBOARDS, "ObjectBillboards", makeOf<ObjectBillboards>, 1},
    {Node::PLAYER_DUMMY, "PlayerDummy", makeOf<PlayerDummy>, 0},
};

// Returns null for codes not in the table; makeNode then builds an OtherNode and nodeTypeName
// reports "Node".
const NodeClass *findClass(int type)
{
    for (const NodeClass &node_class : NodeClasses)
        if (node_class.type == type)
            return &node_class;
    return nullptr;
}

// A node of a type code no class has: it keeps what its document says.
class OtherNode final : public Node
{
public:
    explicit OtherNode(int type)
        : Node(type)
    {
    }
};

// The attributes a type documents without a member reading them, with their defaults.
struct TypeAttribute
{
    int type;
    const char *name;
    const char *default_value;
};

// Read only through nodeAttributeDefault, which gives "" for any pair not listed.
const TypeAttribute TypeAttributes[] = {
    {Node::LIGHT_WORLD, "color", "1 1 1 1"},
    {Node::LIGHT_WORLD, "intensity", "1"},
    {Node::OBJECT_MESH_CLUTTER, "step", "1"},
    {Node::OBJECT_MESH_CLUTTER, "density", "1"},
    {Node::OBJECT_MESH_CLUTTER, "scale_min", "1"},
    {Node::OBJECT_MESH_CLUTTER, "scale_max", "1"},
    {Node::PLAYER_DUMMY, "fov", "60"},
    {Node::PLAYER_DUMMY, "near", "0.01"},
    {Node::PLAYER_DUMMY, "far", "1000"},
};

bool hasMesh(int type)
{
    // Every type code from OBJECT_MESH_STATIC through OBJECT_MESH_SPLINE_CLUSTER counts as a mesh
    // type, so those codes must stay contiguous.
    return type == Node::DECAL_MESH || (type >= Node::OBJECT_MESH_STATIC && type <= Node::OBJECT_MESH_SPLINE_CLUSTER);
}

// Numbers are C-locale: std::from_chars and std::to_chars know no locale.
bool parseDouble(const char *text, double &value)
{
    const char *end = text + std::strlen(text);
    const std::from_chars_result result = std::from_chars(text, end, value);
    // The whole text must be consumed, so "1.5x", "" and " 1" (from_chars skips no whitespace) are
    // all rejected.
    return result.ec == std::errc() && result.ptr == end;
}

bool parseValue(ValueKind kind, const char *text, double &value)
{
    const char *end = text + std::strlen(text);
    switch (kind) {
    case ValueKind::Text:
        // Text values have no numeric form, so isSameValue compares them by string instead.
        return false;
    case ValueKind::Real:
        return parseDouble(text, value);
    case ValueKind::Int:
    case ValueKind::Bool: {
        long long number = 0;
        const std::from_chars_result result = std::from_chars(text, end, number);
        // Anything outside 32-bit int range is rejected, for example "3000000000".
        if (result.ec != std::errc() || result.ptr != end || number < INT32_MIN || number > INT32_MAX)
            return false;
        // Bool accepts only 0 or 1, so "2" fails.
        if (kind == ValueKind::Bool && number != 0 && number != 1)
            return false;
        value = double(number);
        return true;
    }
    case ValueKind::Mask: {
        // A "0x" or "0X" prefix switches to base 16: "0xff" gives 255 and "255" gives the same
        // value. A bare "0x" leaves nothing to parse and fails. For "" or "0" the check stops at
        // the terminating zero.
        const bool hex = text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
        unsigned long long number = 0;
        const std::from_chars_result result = std::from_chars(text + (hex ? 2 : 0), end, number, hex ? 16 : 10);
        if (result.ec != std::errc() || result.ptr != end || number > UINT32_MAX)
            return false;
        value = double(number);
        return true;
    }
    }
    return false;
}

// The shortest text that reads back as the same double.
void appendDouble(String &out, double value)
{
    char buffer[32];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.append(buffer, int(result.ptr - buffer));
}

String formatValue(ValueKind kind, double value)
{
    String text;
    switch (kind) {
    case ValueKind::Text:
        break;
    case ValueKind::Real:
        appendDouble(text, value);
        break;
    case ValueKind::Int:
    case ValueKind::Bool:
        text = String::itoa((long long)value);
        break;
    case ValueKind::Mask:
        // Masks are written as eight hex digits, for example 5 becomes "0x00000005".
        text = String::format("0x%08" PRIx32, uint32_t(value));
        break;
    }
    return text;
}

bool isSameValue(ValueKind kind, const char *a, const char *b)
{
    if (kind == ValueKind::Text)
        return std::strcmp(a, b) == 0;
    double x = 0.0, y = 0.0;
    // Values are compared after parsing, so "1" and "0x00000001" count as the same mask. If either
    // side fails to parse, the values count as different.
    return parseValue(kind, a, x) && parseValue(kind, b, y) && x == y;
}

// A column-major 4 x 4 matrix: 16 numbers; the fourth row is not kept.
bool parseTransform(const char *text, Math::dmat4 &transform)
{
    // Exactly 16 whitespace-separated tokens are needed, but the fourth token of each column (row
    // 3) is never parsed.
    const StringArray<> numbers = String::split(text, " \t\r\n");
    if (numbers.size() != 16)
        return false;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 3; ++row) {
            double value = 0.0;
            if (!parseDouble(numbers[column * 4 + row], value))
                return false;
            // Row 3 of the matrix is not written, so it keeps whatever the caller's matrix held.
            transform.set(row, column, value);
        }
    }
    return true;
}

String formatTransform(const Math::dmat4 &transform)
{
    String text;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 3; ++row) {
            appendDouble(text, transform.get(row, column));
            text.append(' ');
        }
        // The dropped row is written back as 0 0 0 1.
        text.append(column == 3 ? "1" : "0 ");
    }
    return text;
}

bool readFlag(const Xml &element, const char *name, bool fallback, bool &value, String &error)
{
    // A missing attribute takes the fallback; a present one must be 0 or 1.
    if (!element.isArg(name)) {
        value = fallback;
        return true;
    }
    double number = 0.0;
    if (!parseValue(ValueKind::Bool, element.getArg(name), number)) {
        error.assign(String::format("the node's %s \"%s\" is not 0 or 1", name, element.getArg(name)).get());
        return false;
    }
    value = number != 0.0;
    return true;
}

bool readSurface(SceneSurface &surface, const Ptr<Xml> &element, String &error)
{
    // The surface keeps its element so that saving can preserve unknown attributes and children,
    // and so writeNode can recognise the element by pointer.
    surface.source = element;
    for (int param = 0; param < Node::SURFACE_NUM_PARAMS; ++param) {
        const SurfaceParamInfo &info = SurfaceParams[param];
        // A missing parameter keeps the value already in the surface, which is its default from
        // construction. An invalid one fails the whole read.
        if (element->isArg(info.name) && !parseValue(info.kind, element->getArg(info.name), surface.values[param])) {
            error.assign(
                String::format("the surface's %s \"%s\" is not valid", info.name, element->getArg(info.name)).get());
            return false;
        }
    }
    for (int text = 0; text < Node::SURFACE_NUM_TEXTS; ++text)
        surface.texts[text] = element->getArg(SurfaceTexts[text]);
    return true;
}

// Exact comparison: any parameter differing from its default, or any non-empty text, makes the
// surface worth writing even when no document element gave it.
bool isDefaultSurface(const SceneSurface &surface)
{
    for (int param = 0; param < Node::SURFACE_NUM_PARAMS; ++param)
        if (surface.values[param] != SurfaceParams[param].default_value)
            return false;
    for (const String &text : surface.texts)
        if (!text.empty())
            return false;
    return true;
}

void writeSurface(int index, const SceneSurface &surface, Xml &out)
{
    std::vector<Attribute> known;
    // The index is always written; the other attributes are wanted only when they differ from the
    // default or are non-empty.
    known.push_back({"index", String::itoa(index), ValueKind::Int, true});
    for (int param = 0; param < Node::SURFACE_NUM_PARAMS; ++param) {
        const SurfaceParamInfo &info = SurfaceParams[param];
        const double value = surface.values[param];
        known.push_back({info.name, formatValue(info.kind, value), info.kind, value != info.default_value});
    }
    for (int text = 0; text < Node::SURFACE_NUM_TEXTS; ++text)
        known.push_back({SurfaceTexts[text], surface.texts[text], ValueKind::Text, !surface.texts[text].empty()});
    // Children of the surface's own element are copied after its attributes; a surface with no
    // source writes attributes only.
    writeAttributes(out, surface.source.raw(), known);
    if (surface.source) {
        for (int i = 0; i < surface.source->getNumChildren(); ++i) {
            const Ptr<Xml> child = surface.source->getChild(i);
            copyElement(*child.get(), *out.addChild(child->getName()).get());
        }
    }
}

// Matches by element pointer, not by name or content.
bool isSurfaceSource(const std::vector<SceneSurface> &surfaces, const Xml *element)
{
    for (const SceneSurface &surface : surfaces)
        if (surface.source.raw() == element)
            return true;
    return false;
}

// Documents name node ids and surface indexes; these bounds keep both from sizing memory or
// overflowing the next free id.
constexpr double MaxNodeId = 1 << 30;
constexpr int MaxSurfaces = 1024;

} // namespace

// Walks the source's attributes in their order. An unknown attribute is copied verbatim. A known
// one keeps the source text if it parses to the same value, otherwise it takes the new text. Known
// attributes missing from the source are then appended only when wanted. For example, a source
// viewport_mask of "0xFF" stays "0xFF" while the value is 255, but becomes "0x00000100" for 256; a
// default written in the source stays written.
void writeAttributes(Xml &out, const Xml *source, const std::vector<Attribute> &known)
{
    std::vector<bool> done(known.size(), false);
    for (int i = 0; source && i < source->getNumArgs(); ++i) {
        const char *name = source->getArgName(i);
        const char *text = source->getArgValue(i);
        size_t k = 0;
        while (k < known.size() && std::strcmp(known[k].name, name) != 0)
            ++k;
        if (k == known.size()) {
            out.appendArg(name, text);
            continue;
        }
        done[k] = true;
        out.appendArg(name, isSameValue(known[k].kind, text, known[k].text.get()) ? text : known[k].text.get());
    }
    for (size_t k = 0; k < known.size(); ++k)
        if (!done[k] && known[k].wanted)
            out.appendArg(known[k].name, known[k].text.get());
}

// Deep copy: attributes, data, then each child recursively, so the recursion depth follows the
// element nesting.
void copyElement(const Xml &from, Xml &to)
{
    for (int i = 0; i < from.getNumArgs(); ++i)
        to.appendArg(from.getArgName(i), from.getArgValue(i));
    to.setData(from.getData());
    for (int i = 0; i < from.getNumChildren(); ++i) {
        const Ptr<Xml> child = from.getChild(i);
        copyElement(*child.get(), *to.addChild(child->getName()).get());
    }
}

// Starts every parameter at its table default, which isDefaultSurface later compares against.
SceneSurface::SceneSurface()
{
    for (int param = 0; param < Node::SURFACE_NUM_PARAMS; ++param)
        values[param] = SurfaceParams[param].default_value;
}

// No bounds check; the parameter must be in [0, SURFACE_NUM_PARAMS).
double surfaceDefault(int param)
{
    return SurfaceParams[param].default_value;
}

StringStack<256> toGUIDPath(const char *path)
{
    // Null gives an empty path. Empty paths and paths that are already GUID paths are returned
    // unchanged.
    if (!path || !*path || FileSystem::isGUIDPath(path))
        return StringStack<256>(path ? path : "");
    const KGUID guid = FileSystem::getGUID(path);
    // A path the file system knows no GUID for is returned unchanged.
    return guid.isValid() ? StringStack<256>(FileSystem::makeGUIDPath(guid).get()) : StringStack<256>(path);
}

KGUID guidOfPath(const char *path)
{
    // Null or empty gives an invalid GUID; GUID paths are parsed and other paths are looked up.
    if (!path || !*path)
        return KGUID();
    return FileSystem::isGUIDPath(path) ? FileSystem::parseGUIDPath(path) : FileSystem::getGUID(path);
}

const char *nodeTypeName(int type)
{
    const NodeClass *node_class = findClass(type);
    return node_class ? node_class->name : "Node";
}

const char *nodeAttributeDefault(int type, const char *name)
{
    for (const TypeAttribute &attribute : TypeAttributes)
        if (attribute.type == type && std::strcmp(attribute.name, name) == 0)
            return attribute.default_value;
    return "";
}

int SceneGraph::fixedSurfaceCount(int type)
{
    const NodeClass *node_class = findClass(type);
    return node_class ? node_class->surfaces : 0;
}

Ptr<Node> SceneGraph::makeNode(int type)
{
    const NodeClass *node_class = findClass(type);
    // Unknown codes become an OtherNode, so the type code survives a save.
    return Ptr<Node>(node_class ? node_class->make() : new OtherNode(type));
}

Ptr<Node> SceneGraph::readNode(const Xml &element, bool keep_ids, String &error)
{
    // Reasons are assigned rather than moved in: moving a formatted stack string copies its
    // text inside a move that may not throw, so memory running out there would end the program.
    double type = 0.0;
    if (!parseValue(ValueKind::Int, element.getArg("type"), type)) {
        error.assign(String::format("a node has no valid type (\"%s\")", element.getArg("type")).get());
        return {};
    }
    double id = 0.0;
    // With keep_ids the id must be an integer in (0, MaxNodeId], so "0" and "-3" are rejected.
    // Without keep_ids the id attribute is ignored and a fresh id is allocated.
    if (keep_ids && (!parseValue(ValueKind::Int, element.getArg("id"), id) || id <= 0.0 || id > MaxNodeId)) {
        error.assign(String::format("a node has no valid id (\"%s\")", element.getArg("id")).get());
        return {};
    }
    Ptr<Node> node = makeNode(int(type));
    node->id_ = keep_ids ? int(id) : allocateID();
    node->name_ = element.getArg("name");
    // Both flags default to true when absent.
    if (!readFlag(element, "enabled", true, node->enabled_, error) ||
        !readFlag(element, "show_in_editor", true, node->show_in_editor_, error))
        return {};
    // The mesh loads before the children are read, so mesh objects already have one surface per
    // mesh surface. source_ is still unset here, so loadMesh has no surface elements to remove.
    if (hasMesh(node->type_)) {
        node->mesh_path_ = element.getArg("mesh");
        loadMesh(*node.get());
    }
    if (node->type_ == Node::NODE_REFERENCE)
        static_cast<NodeReference *>(node.get())->reference_path_ = element.getArg("reference");

    // The node keeps a copy of its element without child nodes; surfaces and the transform
    // are read from that copy, so their elements are the ones saving finds again.
    Ptr<Xml> source = Xml::create("node");
    for (int i = 0; i < element.getNumArgs(); ++i)
        source->appendArg(element.getArgName(i), element.getArgValue(i));
    source->setData(element.getData());
    std::vector<Ptr<Xml>> child_nodes;
    // On other nodes, "surface" children stay only as unknown children of the copy.
    const bool has_surfaces = node->isObject() || node->isDecal();
    for (int i = 0; i < element.getNumChildren(); ++i) {
        const Ptr<Xml> child = element.getChild(i);
        // Child node elements are set aside and read only after this node's own elements.
        if (std::strcmp(child->getName(), "node") == 0) {
            child_nodes.push_back(child);
            continue;
        }
        const Ptr<Xml> copy = source->addChild(child->getName());
        copyElement(*child.get(), *copy.get());
        if (std::strcmp(child->getName(), "transform") == 0) {
            if (!parseTransform(child->getData(), node->transform_)) {
                error.assign(String::format("the transform of node %d is not 16 numbers", node->id_).get());
                return {};
            }
        } else if (has_surfaces && std::strcmp(child->getName(), "surface") == 0) {
            double index = 0.0;
            // The index must be a non-negative 32-bit integer.
            if (!parseValue(ValueKind::Int, child->getArg("index"), index) || index < 0.0) {
                error.assign(String::format("a surface of node %d has no valid index", node->id_).get());
                return {};
            }
            // The index sizes the node's surface list, so a document can't claim more surfaces
            // than any mesh has.
            if (index >= MaxSurfaces) {
                error.assign(String::format("surface %d of node %d is beyond the %d surfaces a mesh can have",
                                            int(index), node->id_, MaxSurfaces)
                                 .get());
                return {};
            }
            // A mesh object keeps surfaces its mesh does not have, so saving loses nothing.
            if (int(index) >= int(node->surfaces_.size()) && fixedSurfaceCount(node->type_) < 0)
                node->surfaces_.resize(size_t(index) + 1);
            // On fixed-count types, an index past the list is dropped as a surface. Its copy is
            // not a surface source, so writeNode saves it again as an unknown child.
            if (int(index) >= int(node->surfaces_.size()))
                continue;
            // Saving writes one element per surface and keeps the other as an unknown child,
            // so each save would swap which of two elements the surface takes.
            if (node->surfaces_[size_t(index)].source) {
                error.assign(String::format("surface %d of node %d is given twice", int(index), node->id_).get());
                return {};
            }
            if (!readSurface(node->surfaces_[size_t(index)], copy, error))
                return {};
        }
    }
    // Set only after every child is read, so a failed read leaves no partly filled source on the
    // returned node, which is empty anyway.
    node->source_ = source;

    // Any child failing fails the whole node, and error keeps the child's reason.
    for (const Ptr<Xml> &child : child_nodes) {
        Ptr<Node> child_node = readNode(*child.get(), keep_ids, error);
        if (!child_node)
            return {};
        // The parent link is a raw pointer; the parent's children list holds the owning handles.
        child_node->parent_ = node.get();
        node->children_.push_back(child_node);
    }
    return node;
}

void SceneGraph::writeNode(const Node &node, Xml &out)
{
    // Type and id are always written; enabled and show_in_editor are written only when false, or
    // when the source already had them.
    std::vector<Attribute> known = {
        {"type", String::itoa(node.type_), ValueKind::Int, true},
        {"id", String::itoa(node.id_), ValueKind::Int, true},
        {"name", node.name_, ValueKind::Text, !node.name_.empty()},
        {"enabled", String::itoa(node.enabled_), ValueKind::Bool, !node.enabled_},
        {"show_in_editor", String::itoa(node.show_in_editor_), ValueKind::Bool, !node.show_in_editor_},
    };
    if (hasMesh(node.type_))
        known.push_back({"mesh", node.mesh_path_, ValueKind::Text, !node.mesh_path_.empty()});
    if (node.type_ == Node::NODE_REFERENCE) {
        const String &path = static_cast<const NodeReference &>(node).reference_path_;
        known.push_back({"reference", path, ValueKind::Text, !path.empty()});
    }
    const Xml *source = node.source_.raw();
    writeAttributes(out, source, known);

    const Ptr<Xml> source_transform = source ? source->getChild("transform") : Ptr<Xml>();
    // A transform element appears when the source had one or the transform is not identity.
    if (source_transform || !node.transform_.isIdentity()) {
        const Ptr<Xml> transform = out.addChild("transform");
        if (source_transform)
            copyElement(*source_transform.get(), *transform.get());
        Math::dmat4 read;
        // The source text is kept when it parses to the current matrix. Otherwise it is replaced
        // by the formatted matrix, which also replaces unreadable text.
        if (!source_transform || !parseTransform(source_transform->getData(), read) || read != node.transform_)
            transform->setData(formatTransform(node.transform_).get());
    }
    for (size_t i = 0; i < node.surfaces_.size(); ++i) {
        const SceneSurface &surface = node.surfaces_[i];
        // A surface is written if it came from the document or differs from the defaults; the rest
        // are left out.
        if (surface.source || !isDefaultSurface(surface))
            writeSurface(int(i), surface, *out.addChild("surface").get());
    }
    // Unknown children of the source are copied after the surfaces, skipping the transform and the
    // surface elements already written. Child node elements were never copied into the source, so
    // they come only from children_.
    for (int i = 0; source && i < source->getNumChildren(); ++i) {
        const Ptr<Xml> child = source->getChild(i);
        if (child.raw() == source_transform.raw() || isSurfaceSource(node.surfaces_, child.raw()))
            continue;
        copyElement(*child.get(), *out.addChild(child->getName()).get());
    }
    for (const Ptr<Node> &child : node.children_)
        writeNode(*child.get(), *out.addChild("node").get());
}

void SceneGraph::loadMesh(Node &node)
{
    node.mesh_ = MeshFile::load(node.mesh_path_.get());
    changed(node);
    // Types with a fixed surface count keep their surfaces across mesh changes.
    if (fixedSurfaceCount(node.type_) >= 0)
        return;
    // The surfaces of the former mesh leave the document with it.
    for (SceneSurface &surface : node.surfaces_)
        if (surface.source && node.source_)
            node.source_->removeChild(surface.source);
    node.surfaces_.clear();
    if (!node.mesh_)
        return;
    // The list is rebuilt at the mesh's count, each surface named after the mesh surface and set
    // to defaults with no source.
    node.surfaces_.resize(size_t(node.mesh_->getNumSurfaces()));
    for (int i = 0; i < node.mesh_->getNumSurfaces(); ++i)
        node.surfaces_[size_t(i)].name = node.mesh_->getSurfaceName(i);
}

Node::SurfaceStatistics &SceneGraph::statistics(Node &node, int surface)
{
    KORVANE_ASSERT(surface >= 0 && surface < int(node.surfaces_.size()));
    return node.surfaces_[size_t(surface)].statistics;
}

Ptr<Node> SceneGraph::readNodeFile(const char *caller, const char *path, bool cache)
{
    // Documents are cached by path and reused, but each call still reads fresh nodes from the
    // document.
    std::unordered_map<std::string, Ptr<Xml>> &files = state().node_files;
    const auto cached = files.find(path);
    Ptr<Xml> document = cached != files.end() ? cached->second : Xml::create();
    if (cached == files.end()) {
        // A load failure returns an empty handle without logging here.
        if (!document->load(path))
            return {};
        if (std::strcmp(document->getName(), "nodes") != 0) {
            Log::error("%s: \"%s\" is not a node file\n", caller, path);
            return {};
        }
        // Only cached on request; loadReference passes false, so referenced files are read again
        // each time.
        if (cache)
            files[path] = document;
    }
    std::vector<Ptr<Node>> roots;
    String error;
    for (int i = 0; i < document->getNumChildren(); ++i) {
        const Ptr<Xml> child = document->getChild(i);
        // Children other than node elements are ignored.
        if (std::strcmp(child->getName(), "node") != 0)
            continue;
        // Ids are not kept, so every node read from a file gets a freshly allocated id.
        roots.push_back(readNode(*child.get(), false, error));
        if (!roots.back()) {
            Log::error("%s: \"%s\": %s\n", caller, path, error.get());
            return {};
        }
    }
    // A single root is returned as it is; several are wrapped in a new NodeDummy with its own id.
    if (roots.size() == 1)
        return roots.front();
    if (roots.empty()) {
        Log::error("%s: \"%s\" holds no nodes\n", caller, path);
        return {};
    }
    Ptr<Node> group = makeNode(Node::NODE_DUMMY);
    group->id_ = allocateID();
    for (const Ptr<Node> &root : roots) {
        root->parent_ = group.get();
        group->children_.push_back(root);
    }
    return group;
}

void SceneGraph::loadReference(NodeReference &reference)
{
    // The files being loaded, outermost first: a reference back into one of them would never end.
    static std::vector<std::string> loading;

    // The old subtree is dropped first, so an empty path, a cycle or a failed read leaves the
    // reference holding nothing.
    dropPossession(reference);
    const std::string path = reference.reference_path_.get();
    if (path.empty())
        return;
    // For example, A referring to B and B referring back to A: the inner reference to A logs this
    // error and stays empty, while the outer load of A completes. The list is shared by all calls.
    if (std::find(loading.begin(), loading.end(), path) != loading.end()) {
        Log::error("NodeReference: \"%s\" refers back to itself\n", path.c_str());
        return;
    }
    Ptr<Node> root = readNodeFile("NodeReference", path.c_str(), false);
    if (!root)
        return;
    // Every node of the file is marked as possessed by this reference before the nested references
    // are loaded.
    visit(root.get(), [&reference](Node *node) {
        node->possessor_ = &reference;
        node->lifetime_ = Node::LIFETIME_REFERENCE;
    });
    // The guard below pops this path on every exit from here, including a thrown exception.
    loading.push_back(path);
    // Memory running out below leaves the file's place.
    struct Loaded
    {
        ~Loaded() { loading.pop_back(); }
    } loaded;
    // Nested references are loaded while this path is on the stack, which is what lets a cycle be
    // detected.
    loadReferencesBelow(root.get());
    reference.reference_ = root;
    // The subtree enters the world only when the reference itself is in it.
    if (reference.in_world_)
        setInWorld(root.get(), true);
}

void SceneGraph::dropPossession(NodeReference &reference)
{
    // Takes the subtree out of the world, marks each of its nodes gone, then releases it.
    if (Node *old = reference.reference_.raw()) {
        setInWorld(old, false);
        visit(old, [](Node *node) { node->markGone(); });
        reference.reference_.clear();
    }
}

void SceneGraph::loadReferencesBelow(Node *node)
{
    // References are gathered first and loaded afterwards, so no loading runs inside the visit.
    std::vector<NodeReference *> references;
    visit(node, [&references](Node *n) {
        if (n->type_ == Node::NODE_REFERENCE)
            references.push_back(static_cast<NodeReference *>(n));
    });
    for (NodeReference *reference : references)
        loadReference(*reference);
}

} // namespace Korvane::detail
