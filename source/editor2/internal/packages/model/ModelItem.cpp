/*
 * Gives each package-tree row its answers per role and takes the changes a view or ModelUtils
 * writes to it. data() serves the label, a lazily fetched icon, the check and the custom roles
 * from the row's own fields. setData() answers true only when a field really changed, and false
 * for an equal value, a wrong type or a locked row. Asset rows add a GUID, a size and a size
 * suffix in the label; defective rows refuse every write and drop the check box; warning rows
 * change only the foreground.
 */
#include <packages/model/ModelItem.h>

#include <editor_core/fs/PathUtils.h>
#include <editor_core/models/TreeModel.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneString.h>

#include <QColor>

namespace pkg {

namespace {

// Each colour getter builds its QColor once, on first call, as a function-local static and returns
// it by reference; data() wraps it in a QVariant on each call.
const QColor &dependencyColour()
{
    static const QColor colour(QStringLiteral("#93D73B"));
    return colour;
}

const QColor &defectiveColour()
{
    static const QColor colour(255, 124, 124, 255);
    return colour;
}

const QColor &warningColour()
{
    static const QColor colour(232, 219, 76, 255);
    return colour;
}

QString sizeText(uint64_t size)
{
    return QString::fromUtf8(Korvane::String::memory(size).get());
}

} // namespace

// The label starts as the base name of the path. Subclasses append to it, and setNote() rebuilds
// it from the path, so a label given with setLabel() is lost on the next setNote().
ModelItem::ModelItem(const QString &path, IconProvider icon_provider)
    : path_(path)
    , icon_provider_(std::move(icon_provider))
    , label_(core::getBasename(path))
{
}

ModelItem::~ModelItem() = default;

QVariant ModelItem::data(int, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return label_;
    case Qt::DecorationRole:
        // A null icon means not fetched yet, so the provider is called with this row's index on
        // first display and the result is cached in the mutable icon_. A provider that returns a
        // null icon is asked again on every call.
        if (icon_.isNull()) {
            SOFT_ASSERT_RETURN(icon_provider_, QVariant());
            icon_ = icon_provider_(index());
        }
        return icon_;
    case Qt::ForegroundRole:
        return dependency_ ? QVariant(dependencyColour()) : QVariant();
    case Qt::CheckStateRole:
        // Always-included rows answer nothing for the check box, so the view draws none, while
        // StateRole still reports them as checked.
        if (checkable_ && !always_included_)
            return int(checked_ ? Qt::Checked : Qt::Unchecked);
        return {};
    case DependencyRole:
        return dependency_;
    case PathRole:
        return path_;
    case StateRole:
        // This is the effective state that the ModelUtils walks read. For example,
        // always_included_ true with checked_ false still gives Qt::Checked (2).
        return int(always_included_ || checked_ ? Qt::Checked : Qt::Unchecked);
    case KindRole:
        return kind_;
    default:
        return {};
    }
}

bool ModelItem::setData(int, const QVariant &value, int role)
{
    switch (role) {
    case Qt::DecorationRole: {
        if (!value.canConvert<QIcon>())
            return false;
        const QIcon icon = value.value<QIcon>();
        // Icons are compared by cache key, so setting the same icon again counts as no change.
        if (icon.cacheKey() == icon_.cacheKey())
            return false;
        icon_ = icon;
        return true;
    }
    case Qt::CheckStateRole:
    // Both check roles write the same flag. Any int other than Qt::Checked, including
    // Qt::PartiallyChecked, unchecks the row.
    case StateRole: {
        bool ok = false;
        const int state = value.toInt(&ok);
        if (!ok || always_included_)
            return false;
        const bool checked = state == Qt::Checked;
        if (checked == checked_)
            return false;
        checked_ = checked;
        return true;
    }
    case DependencyRole: {
        if (!value.canConvert<bool>() || value.toBool() == dependency_)
            return false;
        dependency_ = value.toBool();
        // The foreground is derived from dependency_, so the tree, when the row has one, is told
        // that ForegroundRole changed.
        if (core::TreeModel *tree = model())
            tree->notifyDataChanged(this, {Qt::ForegroundRole});
        return true;
    }
    case CheckableRole: {
        // Always-included rows keep their checkable_ flag, and flags() and data() hide their check
        // box either way.
        if (!value.canConvert<bool>() || always_included_ || value.toBool() == checkable_)
            return false;
        checkable_ = value.toBool();
        if (core::TreeModel *tree = model())
            tree->notifyDataChanged(this, {Qt::CheckStateRole});
        return true;
    }
    default:
        return false;
    }
}

// Only checkable rows that are not always included get the check box; ModelUtils treats exactly
// these rows as user-checkable.
Qt::ItemFlags ModelItem::flags(int) const
{
    if (!checkable_ || always_included_)
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
}

// The label is rebuilt from the path and not from the current label, so notes replace each other:
// setNote("a") and then setNote("b") leave "<base name> [b]".
void ModelItem::setNote(const QString &text)
{
    label_ = QStringLiteral("%1 [%2]").arg(core::getBasename(path_), text);
}

DirModelItem::DirModelItem(const QString &path, IconProvider icon_provider)
    : ModelItem(path, std::move(icon_provider))
{
    // Folder rows differ only in their kind; isItemIndex reads DirKind to tell them apart from
    // item rows.
    kind_ = DirKind;
}

DirModelItem::~DirModelItem() = default;

AssetModelItem::AssetModelItem(const QString &path, IconProvider icon_provider, const Korvane::KGUID &guid,
                               uint64_t size, bool dependency)
    : ModelItem(path, std::move(icon_provider))
    , guid_(guid)
    , size_(size)
{
    // The field is set directly, not through setData, so no change is reported while the row is
    // being built.
    dependency_ = dependency;
    label_ += QStringLiteral(" [%1]").arg(sizeText(size_));
}

AssetModelItem::~AssetModelItem() = default;

QVariant AssetModelItem::data(int column, int role) const
{
    switch (role) {
    case GuidRole:
        return QVariant::fromValue(guid_);
    case SizeRole:
        return QVariant::fromValue<qulonglong>(size_);
    default:
        return ModelItem::data(column, role);
    }
}

void AssetModelItem::setNote(const QString &text)
{
    label_ = QStringLiteral("%1 [%2, %3]").arg(core::getBasename(path_), sizeText(size_), text);
}

DefectiveAssetModelItem::DefectiveAssetModelItem(const QString &path, IconProvider icon_provider,
                                                 const Korvane::KGUID &guid, bool dependency)
    : AssetModelItem(path, std::move(icon_provider), guid, 0, dependency)
{
    // Together with the refusing setData, this row can never gain a check box. Since checked_
    // stays true from the base, StateRole reports it as checked and hasChecked counts it.
    checkable_ = false;
}

DefectiveAssetModelItem::~DefectiveAssetModelItem() = default;

QVariant DefectiveAssetModelItem::data(int column, int role) const
{
    switch (role) {
    // This overrides the foreground for dependency rows as well, unlike WarningAssetModelItem.
    case Qt::ForegroundRole:
        return defectiveColour();
    // The row has no size, so the empty QVariant converts to 0 in checkedSize, even though the
    // label still carries a size suffix for zero bytes.
    case SizeRole:
        return {};
    default:
        return AssetModelItem::data(column, role);
    }
}

// Every role is refused, including DecorationRole, so the icon can only come from the provider.
bool DefectiveAssetModelItem::setData(int, const QVariant &, int)
{
    return false;
}

Qt::ItemFlags DefectiveAssetModelItem::flags(int) const
{
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

WarningAssetModelItem::WarningAssetModelItem(const QString &path, IconProvider icon_provider,
                                             const Korvane::KGUID &guid, uint64_t size, bool dependency)
    : AssetModelItem(path, std::move(icon_provider), guid, size, dependency)
{
}

WarningAssetModelItem::~WarningAssetModelItem() = default;

QVariant WarningAssetModelItem::data(int column, int role) const
{
    // The dependency colour wins over the warning colour.
    if (role == Qt::ForegroundRole)
        return dependency_ ? QVariant(dependencyColour()) : QVariant(warningColour());
    return AssetModelItem::data(column, role);
}

} // namespace pkg
