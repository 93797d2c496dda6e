/*
 * Shows one material graph file in a small form window. The constructor resolves the graph GUID to
 * a path and loads the file as XML. It lists each top-level "subgraph" child by its resolved path
 * and shows the name of the output material. The two getters read back what the widgets hold, so
 * they return only what the constructor put there.
 */
#include <editor_core/material_editor/MaterialGraphWindow.h>

#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneXml.h>

#include <QFormLayout>
#include <QLabel>
#include <QListWidget>

#include <cstring>

namespace MaterialEditor {

MaterialGraphWindow::MaterialGraphWindow(const Korvane::KGUID &graph, QWidget *parent)
    : QWidget(parent)
    , graph_(graph)
    , subgraphs_(new QListWidget(this))
    , output_(new QLabel(this))
{
    setObjectName(QStringLiteral("MaterialGraphWindow"));
    const auto path = Korvane::FileSystem::guidToPath(graph);
    setWindowTitle(tr("Material Graph - %1").arg(QString::fromUtf8(path.get())));
    // Names come from the project's files: shown as they are, never as markup.
    output_->setTextFormat(Qt::PlainText);

    const Korvane::Ptr<Korvane::Xml> document = Korvane::Xml::create();
    // An empty path or a failed load leaves both the list and the label empty. The layout below is
    // still built, so the window opens either way.
    if (!path.empty() && document->load(path.get())) {
        for (int i = 0; i < document->getNumChildren(); ++i) {
            const Korvane::Ptr<Korvane::Xml> child = document->getChild(i);
            if (std::strcmp(child->getName(), "subgraph") != 0)
                continue;
            const Korvane::KGUID subgraph = Korvane::FileSystem::getGUID(child->getData());
            const auto subgraph_path = Korvane::FileSystem::guidToPath(subgraph);
            // When a child's text resolves to no known file, the raw text is shown instead, so a
            // broken reference stays visible rather than being dropped.
            subgraphs_->addItem(subgraph_path.empty() ? QString::fromUtf8(child->getData())
                                                      : QString::fromUtf8(subgraph_path.get()));
        }
        const Korvane::Ptr<Korvane::Xml> output = document->getChild("output");
        // Only output/material is read. A missing "output" child gives an empty pointer, and the
        // label then keeps no text.
        const Korvane::Ptr<Korvane::Xml> material = output ? output->getChild("material") : Korvane::Ptr<Korvane::Xml>();
        if (material)
            output_->setText(QString::fromUtf8(material->getArg("name")));
    }

    auto *layout = new QFormLayout(this);
    layout->addRow(tr("Subgraphs:"), subgraphs_);
    layout->addRow(tr("Output material:"), output_);
    resize(480, 320);
}

QStringList MaterialGraphWindow::subgraphs() const
{
    QStringList paths;
    for (int i = 0; i < subgraphs_->count(); ++i)
        paths.append(subgraphs_->item(i)->text());
    return paths;
}

QString MaterialGraphWindow::outputMaterial() const
{
    return output_->text();
}

} // namespace MaterialEditor
