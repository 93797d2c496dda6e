/*
 * Builds the package history window and passes the user's choices on as signals. A splitter holds
 * the add-on list on the left and a tab widget on the right. The first tab holds the tree buttons
 * and the file tree; tabs after it come from the selected add-on's meta and are replaced on each
 * showTabs. The size label is a child of the tab widget, kept at its top right by placeSizeLabel.
 * The four buttons follow whether an add-on row is current, and unlink and delete emit only after
 * the user confirms.
 */
#include <packages/addon/Window.h>

#include <packages/addon/TreeDelegate.h>

#include <editor_core/dialogs/MessageBox.h>
#include <editor_core/models/TreeModel.h>
#include <editor_core/shell/Shell.h>
#include <editor_core/widgets/EventFilterHelper.h>
#include <editor_core/widgets/HelpButton.h>
#include <editor_core/widgets/TreeItemView.h>

#include <korvane/KorvaneString.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace pkg::addon {

namespace {

QString text(const Korvane::String &utf8)
{
    return QString::fromUtf8(utf8.get());
}

// Meta texts come from the store or from an imported package: their links are followed only to
// web pages, never to local files or other handlers.
void openWebLink(const QString &link)
{
    const QUrl url(link);
    const QString scheme = url.scheme().toLower();
    // The scheme test ignores case, so "HTTPS" links open. A "file" or "mailto" link, or an
    // invalid URL, is dropped without any message.
    if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        core::openUrl(url.toString());
}

QToolButton *createTreeButton(const char *icon, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setFixedSize(16, 16);
    button->setIcon(QIcon(QString::fromLatin1(icon)));
    // All tree buttons start disabled; onCurrentChanged enables them once an add-on row is
    // current.
    button->setEnabled(false);
    return button;
}

QPushButton *createActionButton(const QString &title, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setEnabled(false);
    return button;
}

} // namespace

// sizeLabel_ takes tabs_ as parent in the initializer list, which works only because tabs_ is
// declared before sizeLabel_. The views and tab widget get no parent here and are reparented when
// the layouts take them.
Window::Window(core::TreeModel *list_model, core::TreeModel *tree_model, QWidget *parent)
    : QWidget(parent)
    , delegate_(new TreeDelegate(this))
    , listView_(new TreeItemView())
    , treeView_(new TreeItemView())
    , tabs_(new QTabWidget())
    , sizeLabel_(new QLabel(tabs_))
{
    // The delegate's click is passed on as the window's own signal, carrying the file tree row.
    connect(delegate_, &TreeDelegate::showClicked, this, &Window::showPlugin);

    listView_->setObjectName(QStringLiteral("addons"));
    listView_->setModel(list_model);
    listView_->header()->hide();
    // A flat list: no branch lines in front of the add-ons.
    listView_->setRootIsDecorated(false);
    listView_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The selection model exists only once a model is set, so this connect has to follow setModel.
    connect(listView_->selectionModel(), &QItemSelectionModel::currentChanged, this, &Window::onCurrentChanged);

    treeView_->setObjectName(QStringLiteral("files"));
    treeView_->setModel(tree_model);
    treeView_->setItemDelegate(delegate_);
    // The delegate filters the viewport so that a left release anywhere ends a button press, not
    // only a release over a row.
    treeView_->viewport()->installEventFilter(delegate_);
    // Without mouse tracking, moves with no button held never reach the delegate, and the show
    // button would not show its hover look.
    treeView_->setAttribute(Qt::WA_MouseTracking);
    treeView_->viewport()->setMouseTracking(true);
    treeView_->header()->hide();

    tabs_->setObjectName(QStringLiteral("details"));
    sizeLabel_->setObjectName(QStringLiteral("size"));

    initWindow();
    initLayout();
}

void Window::initWindow()
{
    setWindowTitle(tr("Cratehold Package History"));
    setObjectName(QStringLiteral("CrateholdPackageHistory"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setWindowFlag(Qt::Tool);
    // Closing the window deletes it, so no pointer to it may be kept past its close.
    setAttribute(Qt::WA_DeleteOnClose);
}

void Window::initLayout()
{
    auto *layout = new QVBoxLayout(this);
    auto *splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(createListPanel());
    splitter->addWidget(createDetailsPanel());
    // The splitter starts with the list and the details in a 200 to 800 ratio.
    splitter->setSizes({200, 800});
    layout->addWidget(splitter);
}

QWidget *Window::createListPanel()
{
    auto *panel = new QWidget();
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(tr("Imported Packages")));
    layout->addWidget(listView_);
    return panel;
}

QWidget *Window::createDetailsPanel()
{
    auto *panel = new QWidget();
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs_);

    auto *hierarchy = new QWidget();
    auto *column = new QVBoxLayout(hierarchy);
    const QMargins margins = column->contentsMargins();
    // The bottom margin is dropped so the file tree reaches the panel's lower edge.
    column->setContentsMargins(margins.left(), margins.top(), margins.right(), 0);
    column->addLayout(createButtonsRow());
    column->addWidget(treeView_);
    tabs_->addTab(hierarchy, tr("File Hierarchy"));

    // The size stays at the right end of the tab bar, whatever changes the panel's size.
    auto *events = new EventFilterHelper(panel, panel);
    events->addCallback(QEvent::LayoutRequest, [this](QEvent *) { placeSizeLabel(); });
    events->addCallback(QEvent::Resize, [this](QEvent *) { placeSizeLabel(); });
    return panel;
}

QLayout *Window::createButtonsRow()
{
    auto *row = new QHBoxLayout();
    // Each button is made disabled; onCurrentChanged is the only place that enables them.
    collapseButton_ = createTreeButton(":/images/icon_hierarhy_close.png", this);
    collapseButton_->setObjectName(QStringLiteral("collapse"));
    connect(collapseButton_, &QToolButton::clicked, treeView_, &QTreeView::collapseAll);
    expandButton_ = createTreeButton(":/images/icon_hierarhy_open.png", this);
    expandButton_->setObjectName(QStringLiteral("expand"));
    connect(expandButton_, &QToolButton::clicked, treeView_, &QTreeView::expandAll);
    unlinkButton_ = createActionButton(tr("Unlink Files From Package"), this);
    unlinkButton_->setObjectName(QStringLiteral("unlink"));
    connect(unlinkButton_, &QPushButton::clicked, this, &Window::onUnlinkClicked);
    removeButton_ = createActionButton(tr("Delete Package With Files"), this);
    removeButton_->setObjectName(QStringLiteral("remove"));
    connect(removeButton_, &QPushButton::clicked, this, &Window::onRemoveClicked);

    row->addWidget(collapseButton_);
    row->addWidget(expandButton_);
    row->addWidget(unlinkButton_);
    row->addWidget(removeButton_);
    row->addWidget(widgets::factory::createHelpButton(QStringLiteral("editor2/managing_packages/#package_history"),
                                                      nullptr, false));
    return row;
}

void Window::showTabs(const Korvane::Vector<Meta::TabInfo> &tabs)
{
    // Tab 0, "File Hierarchy", is kept; every other tab is removed and the meta's tabs are added
    // after it in their order.
    removeMetaTabs();
    for (int i = 0; i < tabs.size(); ++i)
        tabs_->addTab(createMetaTab(tabs[i]), text(tabs[i].title));
}

QWidget *Window::createMetaTab(const Meta::TabInfo &tab)
{
    auto *content = new QWidget();
    auto *column = new QVBoxLayout(content);
    for (int i = 0; i < tab.fields.size(); ++i) {
        auto *group = new QGroupBox(text(tab.fields[i].title));
        auto *group_layout = new QVBoxLayout(group);
        auto *label = new QLabel(text(tab.fields[i].text));
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextBrowserInteraction);
        // Links are not opened by the label itself; each activation goes through openWebLink's
        // scheme test.
        connect(label, &QLabel::linkActivated, this, &openWebLink);
        group_layout->addWidget(label);
        column->addWidget(group);
    }
    // The stretch keeps the groups at the top when they are shorter than the tab.
    column->addStretch();

    auto *scroll = new QScrollArea();
    scroll->setWidgetResizable(true);
    // The horizontal bar stays off and the content resizes with the area, so word-wrapped labels
    // wrap to the tab's width instead of widening it.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    return scroll;
}

void Window::showSize(uint64_t bytes)
{
    sizeLabel_->setText(tr("Assets and Files Size: %1").arg(QString::fromUtf8(Korvane::String::memory(bytes).get())));
    // The new text changes the label's size hint, so it is placed again to keep its right edge
    // aligned.
    placeSizeLabel();
}

void Window::clearDetails()
{
    removeMetaTabs();
    sizeLabel_->clear();
}

void Window::expandTree()
{
    treeView_->expandAll();
}

bool Window::confirmReadOnlyDelete()
{
    return confirm(tr("Delete Package With Files"),
                   tr("Some assets from the selected package are inside the read-only mount.\nProceed anyway?\n"));
}

void Window::onCurrentChanged(const QModelIndex &current)
{
    // An invalid index means no add-on is current, and all four buttons are disabled together.
    const bool selected = current.isValid();
    for (QAbstractButton *button : {static_cast<QAbstractButton *>(collapseButton_),
                                    static_cast<QAbstractButton *>(expandButton_),
                                    static_cast<QAbstractButton *>(unlinkButton_),
                                    static_cast<QAbstractButton *>(removeButton_)})
        button->setEnabled(selected);
    emit selectionChanged(current);
}

void Window::onUnlinkClicked()
{
    // The index is read when the user confirms, so the signal carries the row that is current at
    // that moment.
    if (confirm(tr("Unlink Files From Package"),
                tr("All files will be permanently unlinked from the selected package.\nAre you sure you want to "
                   "continue?\nYou cannot undo this action.")))
        emit unlinkPackage(listView_->selectionModel()->currentIndex());
}

void Window::onRemoveClicked()
{
    if (confirm(tr("Delete Package With Files"),
                tr("All files from the selected package will be permanently deleted.\nAre you sure you want to "
                   "continue?\nYou cannot undo this action.")))
        emit removePackage(listView_->selectionModel()->currentIndex());
}

bool Window::confirm(const QString &title, const QString &text)
{
    // Only a result of 0 counts as yes; any other result is taken as a refusal.
    return core::MessageBox::question(this, title, text, tr("Yes"), tr("Cancel"), QString(), 0, -1) == 0;
}

void Window::removeMetaTabs()
{
    // Tabs are removed from the last down to index 1, so each removal leaves the indexes still to
    // visit unchanged. removeTab does not delete the page, so each page is deleted here.
    for (int i = tabs_->count() - 1; i >= 1; --i) {
        QWidget *page = tabs_->widget(i);
        tabs_->removeTab(i);
        delete page;
    }
}

void Window::placeSizeLabel()
{
    const QRect tabs = tabs_->geometry();
    const QSize size = sizeLabel_->sizeHint();
    // The label's right edge is aligned with the tab widget's. For example, tabs at left 10 and
    // 600 wide with a label hint 150 wide give x = 460.
    sizeLabel_->setGeometry(tabs.left() + tabs.width() - size.width(), tabs.top(), size.width(), size.height());
    sizeLabel_->show();
}

} // namespace pkg::addon
