/*
 * Caches node icons by picture name and loads each one on first request from the resource path
 * images/nodes/<name>.png. A name with no such file gets the UnknownType picture instead.
 */
#include <editor_core/nodes/NodeIconStorage.h>

#include <korvane/KorvaneNode.h>

#include <QFile>

namespace nodes {

namespace {

QString picturePath(const QString &picture)
{
    return QStringLiteral(":/images/nodes/%1.png").arg(picture);
}

} // namespace

const QIcon &NodeIconStorage::typeIcon(int type)
{
    return icon(QString::fromLatin1(Korvane::Node::getTypeName(type)));
}

const QIcon &NodeIconStorage::editableReferenceIcon()
{
    return icon(QStringLiteral("NodeReference_editable"));
}

const QIcon &NodeIconStorage::icon(const QString &picture)
{
    auto it = icons_.find(picture);
    if (it == icons_.end()) {
        const QString path = picturePath(picture);
        // The cache key stays the requested name even when the fallback picture is stored, so the
        // file check runs once per name.
        it = icons_.insert(picture, QIcon(QFile::exists(path) ? path : picturePath(QStringLiteral("UnknownType"))));
    }
    return *it;
}

} // namespace nodes
