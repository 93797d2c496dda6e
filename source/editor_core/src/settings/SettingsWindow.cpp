/*
 * Builds a tabbed settings window whose check boxes write straight to config parameters and whose
 * read-only fields show computed folders. `init` fills the pages once. Each `addFlag` or
 * `addFolder` records its widget together with a way to read its value, so `showStoredValues`,
 * which runs every time the window is shown, can refresh the widgets from storage after changes
 * made elsewhere. The text file extension field exists only when dependency settings are supplied,
 * and it applies its list when editing finishes. `shutdown` saves the window geometry.
 */
#include <editor_core/settings/SettingsWindow.h>

#include <editor_core/as_deps/IDependenciesPresenterSettings.h>
#include <editor_core/settings/EditorSettings.h>

#include <korvane/Assert.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringList>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QFormLayout *formOf(QWidget *page)
{
    // The cast relies on `addPage` having installed a `QFormLayout` on every page this is called
    // with.
    return static_cast<QFormLayout *>(page->layout());
}

} // namespace

// Most collaborators are accepted but unnamed, so the constructor only builds the empty tab widget
// that `init` fills.
SettingsWindow::SettingsWindow(as::AssetManager *, as::Presenter *, UserProjectSettings *, QWidget *parent)
    : QWidget(parent)
    , pages_(new QTabWidget(this))
{
    setObjectName(QStringLiteral("settings_window"));
    setWindowTitle(tr("Settings"));
    pages_->setObjectName(QStringLiteral("settings_pages"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    resize(560, 420);
}

void SettingsWindow::init(sh::ShortcutManager *, EditorSettings *editor_settings,
                          as_deps::IDependenciesPresenterSettings *dependencies_settings, WorldControls *,
                          EditorLogic *, AsyncEngineFileLoader *, PreviewManager *)
{
    KORVANE_ASSERT(editor_settings);
    // `init` is meant to run once; a second call would add every page and row again.
    SOFT_ASSERT(pages_->count() == 0);
    // Kept for `applyTextFileExtensions`, which writes the edited list back through it.
    dependencies_settings_ = dependencies_settings;

    EditorSection &editor = editor_settings->editor();
    QWidget *general = addPage(tr("Editor"));
    addFlag(general, tr("Show tool tips"), editor.showTooltips, true);
    addFlag(general, tr("Precompile all shaders"), editor.precompileAllShaders, true);
    addFlag(general, tr("Advanced node view"), editor.advancedNodeView, false);
    addFlag(general, tr("Update while the editor is inactive"), editor.backgroundUpdate, false);
    addFlag(general, tr("Reopen the last world at the next start"), editor.reopenLastWorld, false);
    // The lambdas capture a reference to a section owned by `editor_settings`, so that object must
    // outlive this window; the folder is recomputed on every show.
    addFolder(general, tr("Editor cache folder"), [&editor] { return editor.getEditorCacheDir(); });
    addFolder(general, tr("Terrain cache folder"), [&editor] { return editor.getEditorTerrainCacheDir(); });

    QWidget *windows = addPage(tr("Windows"));
    addFlag(windows, tr("Show help at startup"), editor_settings->windows().showHelpAtStartup, true);

    QWidget *assets = addPage(tr("Assets"));
    addFlag(assets, tr("Import new files at start"), editor_settings->assets().autoImport, true);
    addFlag(assets, tr("GPU texture compression"), editor_settings->assets().gpuCompression, true);
    if (dependencies_settings_)
        addTextFileExtensions(assets);

    QWidget *world = addPage(tr("World"));
    addFlag(world, tr("Select created nodes"), editor_settings->world().selectCreatedNodes, false);
}

void SettingsWindow::shutdown(EditorSettings &settings)
{
    // The geometry is stored under the object name set in the constructor, "settings_window".
    settings.windows().geometry(objectName()).set(saveGeometry());
}

void SettingsWindow::showStoredValues()
{
    for (const Flag &flag : flags_) {
        // Blocking signals stops the programmatic `setChecked` from emitting `toggled` and writing
        // the same value straight back to the file.
        const QSignalBlocker blocker(flag.box);
        flag.box->setChecked(flag.parameter.getBool(flag.default_value));
    }
    for (const Folder &folder : folders_)
        folder.edit->setText(folder.read());
}

void SettingsWindow::showEvent(QShowEvent *event)
{
    showStoredValues();
    QWidget::showEvent(event);
}

QWidget *SettingsWindow::addPage(const QString &title)
{
    auto *page = new QWidget(pages_);
    new QFormLayout(page);
    pages_->addTab(page, title);
    return page;
}

void SettingsWindow::addFlag(QWidget *page, const QString &text, const ConfigParameter &parameter,
                             bool default_value)
{
    auto *box = new QCheckBox(text, page);
    // Naming the box after the parameter key lets each check box be found by the setting it
    // controls.
    box->setObjectName(parameter.key);
    box->setChecked(parameter.getBool(default_value));
    // The parameter is copied into the lambda, so each toggle writes through its own copy
    // regardless of the `flags_` vector.
    connect(box, &QCheckBox::toggled, this, [parameter](bool checked) { parameter.set(checked); });
    formOf(page)->addRow(box);
    // Recorded so that `showStoredValues` can reload the box, using the same default as here.
    flags_.push_back({box, parameter, default_value});
}

void SettingsWindow::addFolder(QWidget *page, const QString &text, std::function<QString()> read)
{
    auto *edit = new QLineEdit(read(), page);
    // Read-only because the path is computed by the editor section; the field only displays it.
    edit->setReadOnly(true);
    formOf(page)->addRow(text, edit);
    folders_.push_back({edit, std::move(read)});
}

void SettingsWindow::addTextFileExtensions(QWidget *page)
{
    QStringList extensions;
    for (const Korvane::String &extension : dependencies_settings_->userTextFileExtensions())
        extensions.append(QString::fromUtf8(extension.get()));
    // Stored extensions are shown joined, for example "txt, md".
    extensions_edit_ = new QLineEdit(extensions.join(QStringLiteral(", ")), page);
    extensions_edit_->setObjectName(QStringLiteral("user_text_file_extensions"));
    extensions_edit_->setToolTip(tr("Extensions of your own text files in which asset references are looked for, "
                                    "separated by commas."));
    connect(extensions_edit_, &QLineEdit::editingFinished, this, &SettingsWindow::applyTextFileExtensions);
    formOf(page)->addRow(tr("Text file extensions"), extensions_edit_);
}

void SettingsWindow::applyTextFileExtensions()
{
    Korvane::Vector<Korvane::String> extensions;
    // `SkipEmptyParts` drops the pieces between adjacent commas, and blank pieces become empty
    // after trimming and are skipped below: "txt, ,md," yields [txt, md].
    for (const QString &part : extensions_edit_->text().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString extension = part.trimmed();
        if (!extension.isEmpty())
            extensions.append(Korvane::String(extension.toUtf8().constData()));
    }
    // The whole list is replaced, so clearing the field stores an empty list.
    dependencies_settings_->setUserTextFileExtensions(extensions);
}
