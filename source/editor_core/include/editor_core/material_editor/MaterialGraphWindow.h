#pragma once

#include <korvane/KorvaneGUID.h>

#include <QWidget>

class QLabel;
class QListWidget;

namespace MaterialEditor {

// The editor window of one material graph or subgraph. The stand-in shows what the graph file
// holds: the subgraphs it uses and the material it puts out.
class MaterialGraphWindow : public QWidget
{
    Q_OBJECT

public:
    // `graph`: the file GUID of the graph.
    explicit MaterialGraphWindow(const Korvane::KGUID &graph, QWidget *parent = nullptr);

    const Korvane::KGUID &graph() const { return graph_; }
    // The virtual paths of the subgraphs, in file order; a lost one shows its GUID.
    QStringList subgraphs() const;
    // The output material's name; empty for a subgraph.
    QString outputMaterial() const;

private:
    Korvane::KGUID graph_;
    QListWidget *subgraphs_;
    QLabel *output_;
};

} // namespace MaterialEditor
