#include <packages/PackagePresenter.h>

#include <packages/Package.h>

#include <editor_core/widgets/PlaceholderText.h>

#include <QFileInfo>
#include <QListWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace pkg {

namespace {

// A window of its own that deletes itself on close, with a list under the placeholder line.
QWidget *createWindow(QWidget *parent, const char *name, const QString &title, const QStringList &items)
{
    auto *window = new QWidget(parent, Qt::Window);
    window->setObjectName(QString::fromLatin1(name));
    window->setAttribute(Qt::WA_DeleteOnClose);
    widgets::setPlaceholderContent(window, title);
    auto *list = new QListWidget(window);
    list->setObjectName(QStringLiteral("content"));
    list->addItems(items);
    window->layout()->addWidget(list);
    return window;
}

} // namespace

PackagePresenter::PackagePresenter(QWidget *window)
    : QObject(window)
    , window_(window)
{
    window->show();
}

PackagePresenter *PackagePresenter::createExport(QWidget *parent, const Korvane::Vector<Korvane::KGUID> &asset_guids,
                                                 const Korvane::Vector<QString> &paths)
{
    QStringList items;
    for (const Korvane::KGUID &guid : asset_guids)
        items.append(QString::fromLatin1(guid.makeString().get()));
    for (const QString &path : paths)
        items.append(path);
    return new PackagePresenter(createWindow(parent, "export_package", tr("Export Package"), items));
}

PackagePresenter *PackagePresenter::createImport(QWidget *parent, const QString &file_path, const Package &package)
{
    QStringList items;
    for (int i = 0; i < package.getNumAssets(); ++i)
        items.append(package.getAssetPath(i));
    for (int i = 0; i < package.getNumFiles(); ++i)
        items.append(QString::fromUtf8(package.getFilePath(i)));
    const QString title = tr("Import Package (%1)").arg(QFileInfo(file_path).baseName());
    return new PackagePresenter(createWindow(parent, "import_package", title, items));
}

} // namespace pkg
