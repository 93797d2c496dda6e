/*
 * Looks up property documents by their own GUID or by the GUID of their file. A single shared
 * library keeps two hashes of Property handles. Under its mutex it rebuilds both whenever the
 * file-system index revision differs from the one it last read. To rebuild, indexedProperties
 * lists each indexed path ending in ".prop", readRoot opens each file and reads the name and guid
 * attributes of its root element, and one Property is made for each accepted file.
 */
#include <korvane/KorvaneProperties.h>

#include "FileSystemIndex.h"
#include "FileSystemInternal.h"
#include "XmlMarkup.h"

#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneWholeFile.h>

#include <QByteArray>
#include <QHash>
#include <QXmlStreamReader>

#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace Korvane {

namespace {

struct IndexedProperty
{
    QByteArray path;
    KGUID file_guid;
};

// The list is gathered inside readIndex's callback, and the files themselves are opened only
// later, by sync, after readIndex has returned.
std::vector<IndexedProperty> indexedProperties()
{
    std::vector<IndexedProperty> found;
    detail::readIndex([&found](const detail::FileSystemIndex &index) {
        index.forEachPath([&](const QByteArray &path) {
            if (path.endsWith(".prop"))
                found.push_back({path, index.guidOf(path)});
        });
    });
    return found;
}

// The root element's attributes; false for a file that is no property document.
bool readRoot(const QByteArray &virtual_path, QByteArray &name, QByteArray &guid)
{
    const QString path = QString::fromUtf8(FileSystem::getAbsolutePath(virtual_path.constData()).get());
    QByteArray bytes;
    QString reason;
    QByteArray refusal;
    int64_t line = 0;
    // Files that cannot be read, are larger than MaxDocumentFileSize, or fail the markup check are
    // skipped; the reason, refusal and line are discarded.
    if (!readWholeFile(path, MaxDocumentFileSize, bytes, reason) ||
        !detail::checkXmlMarkup(bytes.constData(), bytes.size(), refusal, line))
        return false;
    // Memory running out passes the file over like a broken one.
    try {
        detail::XmlBytesReader bytes_reader(bytes);
        QXmlStreamReader &reader = bytes_reader.reader;
        // Only the first start element is checked, and it must be named "property".
        if (!reader.readNextStartElement() || reader.name() != QLatin1String("property"))
            return false;
        // A missing attribute leaves the matching output empty.
        name = reader.attributes().value(QLatin1String("name")).toUtf8();
        guid = reader.attributes().value(QLatin1String("guid")).toUtf8();
    } catch (const std::bad_alloc &) {
        return false;
    }
    return true;
}

} // namespace

Property::Property(const char *name, const KGUID &guid, const KGUID &file_guid)
    : name_(name)
    , guid_(guid)
    , file_guid_(file_guid)
{
}

namespace detail {

class PropertyLibrary
{
public:
    Ptr<Property> byGuid(const KGUID &guid)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        sync();
        return by_guid_.value(guid);
    }

    Ptr<Property> byFileGuid(const KGUID &file_guid)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        sync();
        return by_file_guid_.value(file_guid);
    }

private:
    // Reads the property files again when the index changed since they were last read; the
    // properties of the last reading are gone.
    void sync()
    {
        const int revision = detail::indexRevision();
        if (revision == revision_)
            return;
        revision_ = revision;
        for (Ptr<Property> &property : by_file_guid_)
            property.raw()->markGone();
        by_guid_.clear();
        by_file_guid_.clear();
        for (const IndexedProperty &item : indexedProperties()) {
            QByteArray name;
            QByteArray guid_text;
            // A file with an invalid file GUID, or one that readRoot rejects, gets no Property.
            if (!item.file_guid.isValid() || !readRoot(item.path, name, guid_text))
                continue;
            KGUID guid = KGUID::fromString(guid_text.constData());
            // If the guid attribute is missing or does not parse, the file GUID is used instead,
            // so such a file is found by the same GUID through both lookups.
            if (!guid.isValid())
                guid = item.file_guid;
            Ptr<Property> property(new Property(name.constData(), guid, item.file_guid));
            // QHash::insert replaces an earlier entry, so when two files declare the same guid,
            // the one read later is returned by byGuid.
            by_guid_.insert(guid, property);
            by_file_guid_.insert(item.file_guid, property);
        }
    }

    std::mutex mutex_;
    // Starts at -1 so the first lookup reads the files, unless the index revision is itself -1.
    int revision_ = -1;
    QHash<KGUID, Ptr<Property>> by_guid_;
    QHash<KGUID, Ptr<Property>> by_file_guid_;
};

} // namespace detail

namespace {

detail::PropertyLibrary &library()
{
    // Never destroyed: handles may outlive static destruction order.
    static auto *instance = new detail::PropertyLibrary;
    return *instance;
}

} // namespace

Ptr<Property> Properties::findPropertyByGUID(const KGUID &guid)
{
    // An invalid GUID returns an empty handle without taking the lock or syncing.
    return guid.isValid() ? library().byGuid(guid) : Ptr<Property>();
}

Ptr<Property> Properties::findPropertyByFileGUID(const KGUID &file_guid)
{
    return file_guid.isValid() ? library().byFileGuid(file_guid) : Ptr<Property>();
}

} // namespace Korvane
