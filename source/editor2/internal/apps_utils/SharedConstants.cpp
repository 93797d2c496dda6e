#include <apps_utils/SharedConstants.h>

namespace apps_utils {

const QVariant CHECKED_STATE{int(Qt::Checked)};
const QVariant UNCHECKED_STATE{int(Qt::Unchecked)};
const QVariant FIRST_FLAG_TRUE(true);
const QVariant FIRST_FLAG_FALSE(false);
const QVariant SECOND_FLAG_TRUE(true);
const QVariant SECOND_FLAG_FALSE(false);

const QString ADDON_SHOW_LABEL = QStringLiteral("Show In Editor Plugin Manager");
const QString IGNORE_PATH_PREFIX = QStringLiteral("/");
const QString META_SUFFIX = QStringLiteral(".meta");
const QString RUNTIMES_FOLDER = QStringLiteral("/.runtimes/");

namespace {

QIcon folder_icon;

} // namespace

const QIcon &folderIcon()
{
    // Empty means never filled (cache key 0): an icon whose file failed to load is null but
    // filled, so a missing image is not looked for again by every delegate.
    if (folder_icon.cacheKey() == 0)
        folder_icon = QIcon(QStringLiteral(":/images/icon_folder.png"));
    return folder_icon;
}

} // namespace apps_utils
