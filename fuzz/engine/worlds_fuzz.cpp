#include "EngineProject.h"

#include <korvane/KorvaneNode.h>
#include <korvane/KorvaneWorld.h>

#include <QByteArray>
#include <QFile>

#include <functional>
#include <string>
#include <unordered_set>

// Every input is opened as a world file and as a node file of the sample project, as the editor
// opens them (World::loadWorld, World::loadNode), with the sample's meshes, materials and node
// files to refer to. A world that loads saves a document that loads back to the same nodes (ids,
// types, names, flags, children), and saving that one again writes the same bytes. A node file
// that loads puts its nodes into the world, each under a fresh id by which the world finds it.

namespace {

using Korvane::Node;
using Korvane::Ptr;
using Korvane::World;

QByteArray readFile(const std::string &path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the world's nodes say of themselves, depth first.
std::string describeNodes()
{
    std::string text;
    Korvane::Vector<Ptr<Node>> nodes;
    World::getNodes(nodes);
    for (const Ptr<Node> &node : nodes) {
        text += std::to_string(node->getID()) + ' ' + std::to_string(node->getType()) + ' ' + node->getName() + ' '
            + std::to_string(node->isEnabled()) + std::to_string(node->isShowInEditorEnabled()) + ' '
            + std::to_string(node->getNumChildren()) + '\n';
    }
    return text;
}

void checkWorld(const EngineProject &project, const std::string &input)
{
    if (!World::loadWorld(input.c_str()))
        return;
    const std::string nodes = describeNodes();
    const std::string saved = project.dataPath("saved.world");
    const std::string again = project.dataPath("again.world");
    if (!World::saveWorld(saved.c_str()) || !World::loadWorld(saved.c_str()) || describeNodes() != nodes
        || !World::saveWorld(again.c_str()))
        __builtin_trap();
    if (readFile(saved) != readFile(again))
        __builtin_trap();
}

void checkNodeFile(const std::string &input)
{
    const Ptr<Node> root = World::loadNode(input.c_str());
    if (!root)
        return;
    std::unordered_set<int> ids;
    const std::function<void(const Ptr<Node> &)> visit = [&](const Ptr<Node> &node) {
        if (!ids.insert(node->getID()).second || World::getNodeByID(node->getID()).raw() != node.raw())
            __builtin_trap();
        for (int i = 0; i < node->getNumChildren(); ++i)
            visit(node->getChild(i));
    };
    visit(root);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static EngineProject project;
    if (!project.isRunning() || !project.write("input.world", data, size))
        return 0;
    const std::string input = project.dataPath("input.world");
    checkWorld(project, input);
    World::closeWorld();
    checkNodeFile(input);
    World::closeWorld();
    return 0;
}
