/*
 * Packs asset GUIDs into drag-and-drop data under a private MIME type, one GUID string per line.
 * On the receiving side it rebuilds the list of assets the given manager still knows. The list can
 * then be asked for, filtered by asset type.
 */
#include <editor_core/assets/AssetsMimeDataHandler.h>

#include <editor_core/assets/AssetManager.h>

#include <QMimeData>

namespace {

const QString MimeType = QStringLiteral("application/x-korvane-assets");

} // namespace

QMimeData *AssetsMimeDataHandler::createMimeData(const Korvane::Vector<Korvane::KGUID> &assets)
{
    // Each GUID ends with a newline, so the payload has an empty last line; an empty vector gives
    // an empty payload.
    QByteArray text;
    for (const Korvane::KGUID &guid : assets) {
        text += guid.makeString().get();
        text += '\n';
    }
    auto *data = new QMimeData;
    data->setData(MimeType, text);
    return data;
}

bool AssetsMimeDataHandler::supports(const QMimeData *data)
{
    return data && data->hasFormat(MimeType);
}

AssetsMimeDataHandler::AssetsMimeDataHandler(const QMimeData *data, const as::AssetManager &manager)
{
    if (!supports(data))
        return;
    // A drag may come from another program: every line is checked, none is trusted.
    for (const QByteArray &line : data->data(MimeType).split('\n')) {
        Korvane::KGUID guid;
        // Lines that don't parse, or parse to an invalid GUID, are dropped without error.
        if (!guid.setString(line.trimmed().constData()) || !guid.isValid())
            continue;
        const as::Asset asset = manager.asset(guid);
        // GUIDs the manager doesn't know give a null asset and are dropped, so assets_ holds only
        // known assets, in payload order.
        if (!asset.isNull())
            assets_.append(asset);
    }
}

// Linear scan; true as soon as one asset of that type is found.
bool AssetsMimeDataHandler::hasAssets(int type) const
{
    for (const as::Asset &asset : assets_)
        if (asset.getType() == type)
            return true;
    return false;
}

Korvane::Vector<as::Asset> AssetsMimeDataHandler::getAssets(int type) const
{
    Korvane::Vector<as::Asset> result;
    for (const as::Asset &asset : assets_)
        if (asset.getType() == type)
            result.append(asset);
    return result;
}
