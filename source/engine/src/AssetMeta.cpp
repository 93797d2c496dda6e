/*
 * Reads and writes the XML meta records of an asset and of a single runtime, keeping attributes
 * and elements it does not know so they are written back. Loading reads the file whole through
 * readMetaFile. parseMeta then checks the raw markup and lets a MetaReader, built over a
 * per-thread stream reader, fill a fresh record that replaces the target only when the whole
 * document passes. Writing goes through MetaWriter, and saving asks mayWriteFile before the whole
 * file is written.
 */
#include <korvane/KorvaneAssetMeta.h>

#include "MetaFile.h"
#include "XmlMarkup.h"

#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneProjectBoundary.h>
#include <korvane/KorvaneWholeFile.h>

#include <QBuffer>
#include <QLocale>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cerrno>
#include <new>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Korvane {

const char *const AssetMeta::CurrentVersion = "2.19.0.3";

namespace {

// A meta is a few hundred bytes; anything this large is not one.
constexpr int MaxMetaSize = 16 << 20;

// Pairs each parameter type with the name its "type" attribute carries; readParameter looks names
// up here and parameterTypeName goes the other way, so Text is written and read as "string".
struct ParameterTypeName
{
    AssetMetaParameter::Type type;
    const char *name;
};

const ParameterTypeName ParameterTypeNames[] = {
    {AssetMetaParameter::Int, "int"},     {AssetMetaParameter::Float, "float"},
    {AssetMetaParameter::Bool, "bool"},   {AssetMetaParameter::Text, "string"},
    {AssetMetaParameter::GUID, "guid"},
};

// Returns false without writing when mayWriteFile refuses the path; a failed write is logged with
// its reason and also returns false.
bool writeMetaFile(const char *path, const QByteArray &data)
{
    const QString target = QString::fromUtf8(path);
    if (!mayWriteFile(target, "Asset manager:"))
        return false;
    QString reason;
    if (!writeWholeFile(target, data, reason)) {
        Log::error("Asset manager: can't write meta file %s (%s)\n", path, qUtf8Printable(reason));
        return false;
    }
    return true;
}

// Unknown elements are kept to be written back; deeper nesting than this marks a broken file.
constexpr int MaxUnknownDepth = 64;

QString guidText(const KGUID &guid)
{
    return QString::fromLatin1(guid.makeString().get());
}

// Reads one meta document, remembering the first reason it is invalid.
// A stream reader per thread, set up once: building one costs more than reading a meta.
struct ThreadReader
{
    ThreadReader() { xml.setNamespaceProcessing(false); }

    QXmlStreamReader xml;
    QBuffer buffer;
};

// Parses one meta document over the thread's shared stream and buffer, so only one MetaReader may
// be alive per thread at a time. Every read step returns false at its first problem, and fail
// keeps only the first reason given.
class MetaReader
{
public:
    explicit MetaReader(const QByteArray &data)
        : xml_(reader().xml)
    {
        QBuffer &buffer = reader().buffer;
        buffer.close();
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
        // Starts the reader afresh; without namespace processing, prefixed attributes come
        // back as they were written.
        xml_.setDevice(&buffer);
    }

    ~MetaReader() { reader().buffer.close(); }

    MetaReader(const MetaReader &) = delete;
    MetaReader &operator=(const MetaReader &) = delete;

    const QString &error() const { return error_; }

    // Always returns false, so callers can write return fail(...); a reason given after the first
    // is dropped.
    bool fail(const QString &reason)
    {
        if (error_.isEmpty())
            error_ = reason;
        return false;
    }

    // Enters the root element, which must be `name`.
    bool readRoot(QLatin1String name)
    {
        // readNextStartElement skips the prolog and comments; false means either a parse error or
        // a document without elements, and hasError tells the two apart.
        if (!xml_.readNextStartElement())
            return fail(xml_.hasError() ? xml_.errorString() : QStringLiteral("no root element"));
        if (xml_.name() != name)
            return fail(QStringLiteral("the root element is <%1>, not <%2>").arg(xml_.name().toString(), name));
        return true;
    }

    // After the root element: only comments and whitespace may follow.
    bool finish()
    {
        // Reading on to the end surfaces anything broken after the root, with its line; a failure
        // recorded earlier still makes the result false.
        while (!xml_.atEnd())
            xml_.readNext();
        if (xml_.hasError())
            return fail(QStringLiteral("line %1: %2").arg(xml_.lineNumber()).arg(xml_.errorString()));
        return error_.isEmpty();
    }

    // Only a text of exactly 40 characters is copied, with characters beyond ASCII as '?'; any
    // other length passes an empty string. An invalid result is accepted only when the GUID is
    // optional and the text is empty.
    bool readGUID(const QStringRef &text, KGUID &guid, bool required, const char *what)
    {
        // Many thousands of metas are read at start: no heap copy of the digits.
        char digits[41] = {};
        if (text.size() == 40)
            for (int i = 0; i < 40; ++i)
                digits[i] = text.at(i).unicode() < 128 ? char(text.at(i).unicode()) : '?';
        guid = KGUID::fromString(digits);
        if (guid.isValid() || (!required && text.isEmpty()))
            return true;
        return fail(QStringLiteral("%1 is not a GUID: \"%2\"").arg(QLatin1String(what), text.toString()));
    }

    bool readInt(const QStringRef &text, int min, int max, int &value, const char *what)
    {
        bool ok = false;
        value = text.toInt(&ok);
        // The range is inclusive: with min 0 and max 5, "5" passes and "6" fails; text that is not
        // a whole int leaves ok false.
        if (ok && value >= min && value <= max)
            return true;
        return fail(QStringLiteral("%1 is not a number from %2 to %3: \"%4\"")
                        .arg(QLatin1String(what))
                        .arg(min)
                        .arg(max)
                        .arg(text.toString()));
    }

    bool readBool(const QStringRef &text, bool &value, const char *what)
    {
        // Only these four spellings count, with case kept: "True" or " 1" fails.
        if (text == QLatin1String("1") || text == QLatin1String("true")) {
            value = true;
            return true;
        }
        if (text == QLatin1String("0") || text == QLatin1String("false")) {
            value = false;
            return true;
        }
        return fail(QStringLiteral("%1 is not a flag: \"%2\"").arg(QLatin1String(what), text.toString()));
    }

    // The text of the current element; child elements make it invalid.
    bool readText(QString &text)
    {
        // readElementText stops with an error at a child element and otherwise leaves the reader
        // on the end tag, so the caller's loop goes on with the next sibling.
        text = xml_.readElementText();
        return !xml_.hasError() || fail(xml_.errorString());
    }

    bool readAsset(AssetMeta &meta)
    {
        // Attributes come first: guid and type are required, version is kept as text, and the rest
        // are kept in order. A repeated child is not refused: a second <flags> or <parent>
        // replaces the first, and a second <runtimes> adds to the list.
        if (!readRoot(QLatin1String("asset")))
            return false;
        bool has_type = false;
        for (const QXmlStreamAttribute &attribute : xml_.attributes()) {
            const QStringRef name = attribute.name();
            if (name == QLatin1String("version")) {
                meta.version = attribute.value().toString();
            } else if (name == QLatin1String("guid")) {
                if (!readGUID(attribute.value(), meta.guid, true, "guid"))
                    return false;
            } else if (name == QLatin1String("type")) {
                if (!readInt(attribute.value(), AssetMeta::MinType, AssetMeta::MaxType, meta.type, "type"))
                    return false;
                has_type = true;
            } else {
                meta.unknown_attributes.append(attribute);
            }
        }
        if (!meta.guid.isValid())
            return fail(QStringLiteral("<asset> has no guid"));
        if (!has_type)
            return fail(QStringLiteral("<asset> has no type"));
        while (xml_.readNextStartElement()) {
            const QStringRef name = xml_.name();
            if (name == QLatin1String("parent")) {
                if (!readGUID(xml_.attributes().value(QLatin1String("guid")), meta.parent, true, "parent guid"))
                    return false;
                // Anything inside <parent> is skipped, so it is not written back.
                xml_.skipCurrentElement();
            } else if (name == QLatin1String("flags")) {
                QString text;
                bool ok = false;
                if (!readText(text))
                    return false;
                // Trimmed, so whitespace around the number is allowed; unsigned, so "-1" fails.
                meta.flags = text.trimmed().toUInt(&ok);
                if (!ok)
                    return fail(QStringLiteral("flags are not a number: \"%1\"").arg(text));
            } else if (name == QLatin1String("runtimes")) {
                if (!readList(QLatin1String("runtime"), [&] { return readRuntime(meta); }))
                    return false;
            } else if (name == QLatin1String("parameters")) {
                if (!readList(QLatin1String("parameter"), [&] { return readParameter(meta); }))
                    return false;
            } else {
                XmlItem item;
                if (!readItem(item, 1))
                    return false;
                meta.unknown_items.push_back(std::move(item));
            }
        }
        // finish runs first so a markup error is reported before a runtime rule; the rules need
        // the whole list.
        return finish() && checkRuntimes(meta);
    }

    bool readRuntimeMeta(RuntimeMeta &meta)
    {
        // A runtime's own meta: a <runtime> root that needs guid, asset and type and has no child
        // elements; text inside it is skipped by readNextStartElement.
        if (!readRoot(QLatin1String("runtime")))
            return false;
        bool has_type = false;
        for (const QXmlStreamAttribute &attribute : xml_.attributes()) {
            const QStringRef name = attribute.name();
            if (name == QLatin1String("version")) {
                meta.version = attribute.value().toString();
            } else if (name == QLatin1String("guid")) {
                if (!readGUID(attribute.value(), meta.guid, true, "guid"))
                    return false;
            } else if (name == QLatin1String("asset")) {
                if (!readGUID(attribute.value(), meta.asset, true, "asset"))
                    return false;
            } else if (name == QLatin1String("type")) {
                // Runtime types start at 0, where the asset's own type is checked against MinType.
                if (!readInt(attribute.value(), 0, AssetMeta::MaxRuntimeType, meta.type, "type"))
                    return false;
                has_type = true;
            } else {
                meta.unknown_attributes.append(attribute);
            }
        }
        if (!meta.guid.isValid() || !meta.asset.isValid() || !has_type)
            return fail(QStringLiteral("<runtime> needs guid, asset and type"));
        if (xml_.readNextStartElement())
            return fail(QStringLiteral("unexpected <%1> in <runtime>").arg(xml_.name().toString()));
        return finish();
    }

private:
    // Reads the children of the current element, each of which must be an `item` element.
    template <typename ReadOne>
    bool readList(QLatin1String item, ReadOne read_one)
    {
        // Text between the items is skipped by readNextStartElement; an element of another name
        // fails the whole meta.
        while (xml_.readNextStartElement()) {
            if (xml_.name() != item)
                return fail(QStringLiteral("unexpected <%1> where <%2> belongs").arg(xml_.name().toString(), item));
            if (!read_one())
                return false;
        }
        // readNextStartElement returns false both at the list's end tag and on a parse error;
        // hasError tells them apart.
        return !xml_.hasError() || fail(xml_.errorString());
    }

    bool readRuntime(AssetMeta &meta)
    {
        // Built apart and appended only once complete, so a failing runtime adds nothing; name and
        // ext are kept as given, and are empty when absent.
        AssetMetaRuntime runtime;
        bool has_type = false;
        for (const QXmlStreamAttribute &attribute : xml_.attributes()) {
            const QStringRef name = attribute.name();
            bool ok = true;
            if (name == QLatin1String("guid")) {
                ok = readGUID(attribute.value(), runtime.guid, true, "runtime guid");
            } else if (name == QLatin1String("type")) {
                ok = readInt(attribute.value(), 0, AssetMeta::MaxRuntimeType, runtime.type, "runtime type");
                has_type = true;
            } else if (name == QLatin1String("name")) {
                runtime.name = attribute.value().toString();
            } else if (name == QLatin1String("source")) {
                ok = readBool(attribute.value(), runtime.source, "source");
            } else if (name == QLatin1String("primary")) {
                ok = readBool(attribute.value(), runtime.primary, "primary");
            } else if (name == QLatin1String("ext")) {
                runtime.ext = attribute.value().toString();
            } else {
                runtime.unknown_attributes.append(attribute);
            }
            if (!ok)
                return false;
        }
        if (!runtime.guid.isValid() || !has_type)
            return fail(QStringLiteral("<runtime> needs guid and type"));
        // A child element fails the runtime; when there is none, readNextStartElement has consumed
        // the end tag, which leaves the list loop on the next sibling.
        if (xml_.readNextStartElement())
            return fail(QStringLiteral("unexpected <%1> in <runtime>").arg(xml_.name().toString()));
        meta.runtimes.push_back(std::move(runtime));
        return true;
    }

    bool readParameter(AssetMeta &meta)
    {
        // Needs a name and one of the table's type names, matched exactly. Int, Float, Bool and
        // GUID values are trimmed before conversion; Text is kept as written.
        AssetMetaParameter parameter;
        const QXmlStreamAttributes attributes = xml_.attributes();
        parameter.name = attributes.value(QLatin1String("name")).toString();
        const QStringRef type = attributes.value(QLatin1String("type"));
        const ParameterTypeName *known = nullptr;
        for (const ParameterTypeName &entry : ParameterTypeNames)
            if (type == QLatin1String(entry.name))
                known = &entry;
        if (parameter.name.isEmpty() || !known)
            return fail(QStringLiteral("<parameter> needs a name and a known type"));
        parameter.type = known->type;
        QString text;
        if (!readText(text))
            return false;
        bool ok = true;
        switch (parameter.type) {
        case AssetMetaParameter::Int: parameter.value = text.trimmed().toInt(&ok); break;
        case AssetMetaParameter::Float: parameter.value = text.trimmed().toDouble(&ok); break;
        case AssetMetaParameter::Bool: {
            bool flag = false;
            const QString trimmed = text.trimmed();
            ok = readBool(QStringRef(&trimmed), flag, "bool parameter");
            parameter.value = flag;
            break;
        }
        case AssetMetaParameter::Text: parameter.value = text; break;
        case AssetMetaParameter::GUID: {
            KGUID guid;
            const QString trimmed = text.trimmed();
            // Not required, so an empty GUID parameter is accepted, with an invalid GUID stored.
            ok = readGUID(QStringRef(&trimmed), guid, false, "guid parameter");
            parameter.value = QVariant::fromValue(guid);
            break;
        }
        }
        // For Int and Float this is the reason recorded; readBool and readGUID have already
        // recorded their own, and fail keeps that first one.
        if (!ok)
            return fail(QStringLiteral("parameter \"%1\" has a bad value: \"%2\"").arg(parameter.name, text));
        meta.parameters.push_back(std::move(parameter));
        return true;
    }

    // An unknown element, kept to be written back; `depth` counts the unknown elements it lies
    // in, so a hostile file cannot nest them deeper than the reader's stack allows.
    bool readItem(XmlItem &item, int depth)
    {
        // Direct children of <asset> come in at depth 1, so 64 unknown levels are kept and a 65th
        // fails the meta.
        if (depth > MaxUnknownDepth)
            return fail(QStringLiteral("unknown elements nested deeper than %1 levels").arg(MaxUnknownDepth));
        item.name = xml_.name().toString();
        item.attributes = xml_.attributes();
        // On a parse error atEnd turns true and the item returns as read so far; finish reports
        // the error once the caller reads on.
        while (!xml_.atEnd()) {
            const QXmlStreamReader::TokenType token = xml_.readNext();
            if (token == QXmlStreamReader::StartElement) {
                item.children.emplace_back();
                if (!readItem(item.children.back(), depth + 1))
                    return false;
            } else if (token == QXmlStreamReader::Characters && !xml_.isWhitespace())
                item.text += xml_.text();
            else if (token == QXmlStreamReader::EndElement)
                break;
        }
        // Text runs that are all whitespace are not gathered; an element with child elements keeps
        // no text at all, and comments and processing instructions are never kept.
        if (!item.children.empty())
            item.text.clear();
        return true;
    }

    // Exactly one source, at most one primary, and no GUID twice in one meta.
    bool checkRuntimes(const AssetMeta &meta)
    {
        // seen starts with the asset's own GUID, so a runtime sharing it fails too; a meta with no
        // runtimes fails with "0 source runtimes instead of one".
        int sources = 0;
        int primaries = 0;
        QSet<KGUID> seen;
        seen.reserve(int(meta.runtimes.size()) + 1);
        seen.insert(meta.guid);
        for (const AssetMetaRuntime &runtime : meta.runtimes) {
            sources += runtime.source ? 1 : 0;
            primaries += runtime.primary ? 1 : 0;
            const bool repeated = seen.contains(runtime.guid);
            seen.insert(runtime.guid);
            if (repeated)
                return fail(QStringLiteral("GUID %1 is used twice").arg(guidText(runtime.guid)));
        }
        if (sources != 1)
            return fail(QStringLiteral("%1 source runtimes instead of one").arg(sources));
        if (primaries > 1)
            return fail(QStringLiteral("%1 primary runtimes instead of at most one").arg(primaries));
        return true;
    }

    // thread_local: readers on different threads each get their own stream and buffer, and each
    // thread builds its ThreadReader once, on first use.
    static ThreadReader &reader()
    {
        static thread_local ThreadReader instance;
        return instance;
    }

    QXmlStreamReader &xml_;
    QString error_;
};

class MetaWriter
{
public:
    // Writes into data_ with auto-formatting; toXml never calls writeStartDocument, so the output
    // has no XML declaration.
    MetaWriter()
        : xml_(&data_)
    {
        xml_.setAutoFormatting(true);
        // To QXmlStreamWriter a negative indent means tabs: one tab per level.
        xml_.setAutoFormattingIndent(-1);
    }

    QXmlStreamWriter &xml() { return xml_; }

    // Mirrors readItem: text is written only for an item without children, and attributes keep
    // their read order.
    void writeItem(const XmlItem &item)
    {
        xml_.writeStartElement(item.name);
        xml_.writeAttributes(item.attributes);
        if (item.children.empty() && !item.text.isEmpty())
            xml_.writeCharacters(item.text);
        for (const XmlItem &child : item.children)
            writeItem(child);
        xml_.writeEndElement();
    }

    QByteArray finish()
    {
        // writeEndDocument closes any element still open; trailing line breaks are then cut, so
        // the data ends in exactly one.
        xml_.writeEndDocument();
        // Auto-formatting puts a line break before the first element too.
        if (data_.startsWith('\n'))
            data_.remove(0, 1);
        while (data_.endsWith('\n'))
            data_.chop(1);
        data_.append('\n');
        return data_;
    }

private:
    // Declared before xml_, so it exists when xml_ is constructed over it.
    QByteArray data_;
    QXmlStreamWriter xml_;
};

QString parameterText(const AssetMetaParameter &parameter)
{
    switch (parameter.type) {
    case AssetMetaParameter::Int: return QString::number(parameter.value.toInt());
    case AssetMetaParameter::Float:
        // Shortest text that reads back as the same double, for example 0.1 as "0.1" rather than
        // 0.10000000000000001.
        return QString::number(parameter.value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case AssetMetaParameter::Bool: return parameter.value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case AssetMetaParameter::Text: return parameter.value.toString();
    case AssetMetaParameter::GUID: return guidText(parameter.value.value<KGUID>());
    }
    return QString();
}

const char *parameterTypeName(AssetMetaParameter::Type type)
{
    for (const ParameterTypeName &entry : ParameterTypeNames)
        if (entry.type == type)
            return entry.name;
    // A type not in the table is written with an empty name, which readParameter refuses when the
    // file is read back.
    return "";
}

// Reads a meta of either kind from a file, logging the one warning when it is not usable.
template <typename Meta>
bool loadMeta(Meta &meta, const char *path)
{
    // An unreadable file and a refused document give the same single warning; fromXml's reason is
    // not asked for, and meta is left as it was either way.
    QByteArray data;
    if (!detail::readMetaFile(AT_FDCWD, path, data) || !meta.fromXml(data)) {
        detail::warnInvalidMeta(path);
        return false;
    }
    return true;
}


// Parses into a fresh record and replaces `meta` only on success, so a failed read leaves it as it was.
template <typename Meta>
bool parseMeta(const QByteArray &xml, Meta &meta, bool (MetaReader::*read)(Meta &), QString *error)
{
    // checkXmlMarkup runs on the raw bytes before any reader is built; its refusal and line become
    // the error text.
    QByteArray refusal;
    int64_t line = 0;
    if (!detail::checkXmlMarkup(xml.constData(), xml.size(), refusal, line)) {
        if (error)
            *error = QStringLiteral("%1 at line %2").arg(QString::fromUtf8(refusal)).arg(line);
        return false;
    }
    // Memory running out refuses the meta like a broken one.
    try {
        MetaReader reader(xml);
        Meta parsed;
        // Cleared so that a document without a version attribute yields an empty version, not
        // whatever a new record starts with.
        parsed.version.clear();
        if (!(reader.*read)(parsed)) {
            if (error)
                *error = reader.error();
            return false;
        }
        meta = std::move(parsed);
    } catch (const std::bad_alloc &) {
        if (error)
            *error = QStringLiteral("out of memory");
        return false;
    }
    return true;
}

} // namespace

namespace detail {

// Opens name relative to dir_fd (AT_FDCWD for a path from the working directory); opened is filled
// by fstat on the same descriptor, so it describes the file whose bytes were read.
bool readMetaFile(int dir_fd, const char *name, QByteArray &data, struct stat *opened)
{
    // The index opens many thousands of metas, so each costs one open, read and close: a read
    // that leaves room in the buffer has reached the end of a regular file.
    const int fd = ::openat(dir_fd, name, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    if (opened && ::fstat(fd, opened) != 0) {
        ::close(fd);
        return false;
    }
    // The buffer starts at 4096 bytes and doubles: a 5000-byte file fills 4096, grows to 8192,
    // reads 904 more, and with 5000 < 8192 stops and is cut to 5000.
    data.resize(4096);
    int done = 0;
    bool ok = true;
    for (;;) {
        const ssize_t count = ::read(fd, data.data() + done, size_t(data.size() - done));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            ok = false;
            break;
        }
        done += int(count);
        if (done < data.size())
            break;
        // Checked only once the buffer is full, so a file of exactly MaxMetaSize bytes fails too;
        // on failure data keeps the bytes read so far.
        if (data.size() >= MaxMetaSize) {
            ok = false;
            break;
        }
        data.resize(data.size() * 2);
    }
    ::close(fd);
    data.resize(done);
    return ok;
}

void warnInvalidMeta(const char *path)
{
    Log::warning("Asset manager: invalid meta file %s\n", path);
}

} // namespace detail

bool AssetMeta::fromXml(const QByteArray &xml, QString *error)
{
    return parseMeta(xml, *this, &MetaReader::readAsset, error);
}

QByteArray AssetMeta::toXml() const
{
    // Known attributes come in a fixed order before the kept unknown ones, and kept unknown
    // elements come after all known ones. <runtimes> is always written, even when empty; <parent>
    // only for a valid GUID; <parameters> only when there are some.
    MetaWriter writer;
    QXmlStreamWriter &xml = writer.xml();
    xml.writeStartElement(QStringLiteral("asset"));
    xml.writeAttribute(QStringLiteral("version"), version);
    xml.writeAttribute(QStringLiteral("guid"), guidText(guid));
    xml.writeAttribute(QStringLiteral("type"), QString::number(type));
    xml.writeAttributes(unknown_attributes);
    if (parent.isValid()) {
        xml.writeEmptyElement(QStringLiteral("parent"));
        xml.writeAttribute(QStringLiteral("guid"), guidText(parent));
    }
    xml.writeTextElement(QStringLiteral("flags"), QString::number(flags));
    xml.writeStartElement(QStringLiteral("runtimes"));
    for (const AssetMetaRuntime &runtime : runtimes) {
        xml.writeEmptyElement(QStringLiteral("runtime"));
        xml.writeAttribute(QStringLiteral("guid"), guidText(runtime.guid));
        xml.writeAttribute(QStringLiteral("type"), QString::number(runtime.type));
        xml.writeAttribute(QStringLiteral("name"), runtime.name);
        if (runtime.source)
            xml.writeAttribute(QStringLiteral("source"), QStringLiteral("1"));
        if (runtime.primary)
            xml.writeAttribute(QStringLiteral("primary"), QStringLiteral("1"));
        if (!runtime.ext.isEmpty())
            xml.writeAttribute(QStringLiteral("ext"), runtime.ext);
        xml.writeAttributes(runtime.unknown_attributes);
    }
    xml.writeEndElement();
    if (!parameters.empty()) {
        xml.writeStartElement(QStringLiteral("parameters"));
        for (const AssetMetaParameter &parameter : parameters) {
            xml.writeStartElement(QStringLiteral("parameter"));
            xml.writeAttribute(QStringLiteral("name"), parameter.name);
            xml.writeAttribute(QStringLiteral("type"), QLatin1String(parameterTypeName(parameter.type)));
            xml.writeCharacters(parameterText(parameter));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    for (const XmlItem &item : unknown_items)
        writer.writeItem(item);
    xml.writeEndElement();
    return writer.finish();
}

bool AssetMeta::load(const char *path)
{
    return loadMeta(*this, path);
}

bool AssetMeta::save(const char *path) const
{
    return writeMetaFile(path, toXml());
}

const AssetMetaRuntime *AssetMeta::findSourceRuntime() const
{
    // A meta read by fromXml has exactly one source runtime; this returns the first one found, or
    // null when there is none.
    for (const AssetMetaRuntime &runtime : runtimes)
        if (runtime.source)
            return &runtime;
    return nullptr;
}

const AssetMetaRuntime *AssetMeta::findPrimaryRuntime() const
{
    for (const AssetMetaRuntime &runtime : runtimes)
        if (runtime.primary)
            return &runtime;
    return nullptr;
}

bool RuntimeMeta::fromXml(const QByteArray &xml, QString *error)
{
    return parseMeta(xml, *this, &MetaReader::readRuntimeMeta, error);
}

QByteArray RuntimeMeta::toXml() const
{
    // A single empty <runtime> element: version, guid, asset and type, then the kept unknown
    // attributes.
    MetaWriter writer;
    QXmlStreamWriter &xml = writer.xml();
    xml.writeEmptyElement(QStringLiteral("runtime"));
    xml.writeAttribute(QStringLiteral("version"), version);
    xml.writeAttribute(QStringLiteral("guid"), guidText(guid));
    xml.writeAttribute(QStringLiteral("asset"), guidText(asset));
    xml.writeAttribute(QStringLiteral("type"), QString::number(type));
    xml.writeAttributes(unknown_attributes);
    return writer.finish();
}

bool RuntimeMeta::load(const char *path)
{
    return loadMeta(*this, path);
}

bool RuntimeMeta::save(const char *path) const
{
    return writeMetaFile(path, toXml());
}

} // namespace Korvane
