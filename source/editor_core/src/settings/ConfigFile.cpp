/*
 * Stores editor settings as one JSON object that is kept in memory and rewritten to its file on
 * every change. Numbers, bools and strings map directly to JSON, and lists and hashes map
 * recursively. Byte arrays are stored as base64 under "@bytes", and any other QVariant is streamed
 * with QDataStream under "@variant". Typed getters fall back to their default when the stored
 * value has the wrong shape. A mutex guards the object; a failed write leaves dirty_ set so the
 * next set, remove or flush retries it.
 */
#include <editor_core/settings/ConfigFile.h>

#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneProjectBoundary.h>
#include <korvane/KorvaneWholeFile.h>

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutexLocker>

#include <cmath>
#include <limits>

namespace {

// A tagged object has exactly one member, whose key is one of these tags and whose value is base64
// text.
const QString BYTES_TAG = QStringLiteral("@bytes");
const QString VARIANT_TAG = QStringLiteral("@variant");

QJsonValue toJson(const QVariant &value);

QJsonObject taggedObject(const QString &tag, const QByteArray &bytes)
{
    return QJsonObject{{tag, QString::fromLatin1(bytes.toBase64())}};
}

template <typename Hash>
QJsonObject hashToJson(const Hash &hash)
{
    QJsonObject object;
    for (auto it = hash.cbegin(); it != hash.cend(); ++it)
        object.insert(it.key(), toJson(it.value()));
    return object;
}

QJsonValue toJson(const QVariant &value)
{
    switch (static_cast<int>(value.type())) {
    case QMetaType::UnknownType:
        return QJsonValue(QJsonValue::Null);
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QString:
        return QJsonValue::fromVariant(value);
    case QMetaType::QByteArray:
        return taggedObject(BYTES_TAG, value.toByteArray());
    // A QStringList is written as a JSON array and so comes back as a QVariantList of strings.
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        QJsonArray array;
        for (const QVariant &item : value.toList())
            array.append(toJson(item));
        return array;
    }
    case QMetaType::QVariantHash:
        return hashToJson(value.toHash());
    case QMetaType::QVariantMap:
        return hashToJson(value.toMap());
    // Other types, such as QColor or QRect, are streamed into bytes together with their type id
    // and stored under the variant tag.
    default: {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << value;
        return taggedObject(VARIANT_TAG, bytes);
    }
    }
}

// The tag of an object that stands for bytes or a streamed variant, else an empty text.
QString tagOf(const QJsonObject &object)
{
    // An object with a single string member under any other key is an ordinary map, not a tag.
    if (object.size() != 1 || !object.begin().value().isString())
        return QString();
    const QString key = object.begin().key();
    return key == BYTES_TAG || key == VARIANT_TAG ? key : QString();
}

QByteArray taggedBytes(const QJsonObject &object)
{
    // Assumes tagOf has accepted the object, so begin() is its single string member.
    return QByteArray::fromBase64(object.begin().value().toString().toLatin1());
}

// Qt's stream reader allocates whatever a list count claims and recurses into nested lists, so a
// hostile settings file could exhaust memory or the stack: only plain values are decoded (lists
// and maps are stored as JSON anyway), and a string list only when its count fits its bytes.
bool isDecodableVariant(const QByteArray &bytes)
{
    QDataStream stream(bytes);
    quint32 type = 0;
    quint8 is_null = 0;
    // QDataStream writes a QVariant starting with its type id and a null flag; a header too short
    // to hold them fails the status check.
    stream >> type >> is_null;
    if (stream.status() != QDataStream::Ok)
        return false;
    // Any type not listed below, lists and maps included, is refused.
    switch (type) {
    case QMetaType::QStringList: {
        // Every string takes at least its four-byte length.
        quint32 count = 0;
        stream >> count;
        // For example, 40 bytes allow a count of at most 10, so a count claiming a million strings
        // is refused before anything is decoded.
        return stream.status() == QDataStream::Ok && count <= quint32(bytes.size()) / 4;
    }
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QChar:
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
    case QMetaType::QUrl:
    case QMetaType::QRect:
    case QMetaType::QRectF:
    case QMetaType::QSize:
    case QMetaType::QSizeF:
    case QMetaType::QPoint:
    case QMetaType::QPointF:
    case QMetaType::QLine:
    case QMetaType::QLineF:
    case QMetaType::QColor:
    case QMetaType::QKeySequence:
        return true;
    default:
        return false;
    }
}

QVariant fromJson(const QJsonValue &value);

QVariantHash hashFromJson(const QJsonObject &object)
{
    QVariantHash hash;
    for (auto it = object.begin(); it != object.end(); ++it)
        hash.insert(it.key(), fromJson(it.value()));
    return hash;
}

QVariant fromJson(const QJsonValue &value)
{
    if (value.isArray()) {
        QVariantList list;
        for (const QJsonValue &item : value.toArray())
            list.append(fromJson(item));
        return list;
    }
    if (!value.isObject())
        return value.toVariant();
    const QJsonObject object = value.toObject();
    const QString tag = tagOf(object);
    // Untagged objects are read back as a QVariantHash, even when they were written from a
    // QVariantMap.
    if (tag == BYTES_TAG)
        return taggedBytes(object);
    if (tag == VARIANT_TAG) {
        const QByteArray bytes = taggedBytes(object);
        if (!isDecodableVariant(bytes)) {
            Korvane::Log::warning("Settings: a stored value of %d bytes is not a plain value; its default is used\n",
                                  bytes.size());
            return QVariant();
        }
        QVariant variant;
        QDataStream stream(bytes);
        stream >> variant;
        // A stream that runs out or fails partway also gives an invalid variant.
        return stream.status() == QDataStream::Ok ? variant : QVariant();
    }
    return hashFromJson(object);
}

} // namespace

ConfigFile::ConfigFile(QString path)
    : path_(std::move(path))
{
    // load takes no lock because it runs only from the constructor.
    load();
}

void ConfigFile::load()
{
    // A missing file is not an error: values_ stays empty, so every getter returns its default.
    if (!QFileInfo::exists(path_))
        return;
    QByteArray bytes;
    QString reason;
    if (!Korvane::readWholeFile(path_, Korvane::MaxSettingsFileSize, bytes, reason)) {
        Korvane::Log::warning("Settings: cannot read %s (%s), defaults are used\n", qUtf8Printable(path_),
                              qUtf8Printable(reason));
        return;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // Valid JSON whose top level is an array is refused as well, since values_ must be an object.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        Korvane::Log::warning("Settings: %s is not a valid settings file, defaults are used\n",
                              qUtf8Printable(path_));
        return;
    }
    // After any failure above values_ stays empty, and the next successful set then writes over
    // the unreadable file with only its own key.
    values_ = document.object();
}

QJsonValue ConfigFile::value(const QString &key) const
{
    QMutexLocker locker(&mutex_);
    // A key that is missing gives an undefined value, which every getter treats as absent.
    return values_.value(key);
}

bool ConfigFile::exists(const QString &key) const
{
    QMutexLocker locker(&mutex_);
    return values_.contains(key);
}

bool ConfigFile::getBool(const QString &key, bool default_value) const
{
    const QJsonValue stored = value(key);
    return stored.isBool() ? stored.toBool() : default_value;
}

int ConfigFile::getInt(const QString &key, int default_value) const
{
    const QJsonValue stored = value(key);
    // JSON numbers are read as doubles here, so the value must be whole and within int range: 42.0
    // gives 42, while 2.5 or 3e9 give the default.
    if (!stored.isDouble())
        return default_value;
    const double number = stored.toDouble();
    const bool fits = std::floor(number) == number && number >= std::numeric_limits<int>::min() &&
                      number <= std::numeric_limits<int>::max();
    return fits ? static_cast<int>(number) : default_value;
}

float ConfigFile::getFloat(const QString &key, float default_value) const
{
    return static_cast<float>(getDouble(key, default_value));
}

double ConfigFile::getDouble(const QString &key, double default_value) const
{
    const QJsonValue stored = value(key);
    return stored.isDouble() ? stored.toDouble() : default_value;
}

QString ConfigFile::getString(const QString &key, const QString &default_value) const
{
    const QJsonValue stored = value(key);
    return stored.isString() ? stored.toString() : default_value;
}

QByteArray ConfigFile::getBytes(const QString &key, const QByteArray &default_value) const
{
    const QJsonValue stored = value(key);
    // Only an object that carries the bytes tag qualifies; a plain string under the key gives the
    // default.
    if (!stored.isObject() || tagOf(stored.toObject()) != BYTES_TAG)
        return default_value;
    return taggedBytes(stored.toObject());
}

QVariant ConfigFile::getVariant(const QString &key, const QVariant &default_value) const
{
    const QJsonValue stored = value(key);
    // Only a missing key is undefined; any stored value, null included, goes through fromJson.
    if (stored.isUndefined())
        return default_value;
    // A streamed value that can't be decoded gives the default too.
    const QVariant decoded = fromJson(stored);
    return decoded.isValid() ? decoded : default_value;
}

QVariantHash ConfigFile::getVariantHash(const QString &key, const QVariantHash &default_value) const
{
    const QJsonValue stored = value(key);
    // A tagged bytes or variant object is not a hash, so it gives the default.
    if (!stored.isObject() || !tagOf(stored.toObject()).isEmpty())
        return default_value;
    return hashFromJson(stored.toObject());
}

bool ConfigFile::set(const QString &key, const QVariant &value)
{
    QMutexLocker locker(&mutex_);
    const QJsonValue stored = toJson(value);
    // Setting an unchanged value skips the write unless an earlier write failed; for example,
    // setting a flag to true twice writes the file once.
    if (!dirty_ && values_.contains(key) && values_.value(key) == stored)
        return true;
    // Memory is updated even if the write then fails, and dirty_ stays set so a later call
    // retries.
    values_.insert(key, stored);
    return write();
}

bool ConfigFile::remove(const QString &key)
{
    QMutexLocker locker(&mutex_);
    // Removing a missing key only retries a pending failed write.
    if (!values_.contains(key))
        return !dirty_ || write();
    values_.remove(key);
    return write();
}

bool ConfigFile::flush()
{
    QMutexLocker locker(&mutex_);
    return !dirty_ || write();
}

bool ConfigFile::write()
{
    // Set first, so every early return below leaves the change marked as unwritten.
    dirty_ = true;
    // Checked before the folder is made, which a linked folder would take out of the project.
    if (!Korvane::mayWriteFile(path_, "Settings:"))
        return false;
    if (!QDir().mkpath(QFileInfo(path_).absolutePath())) {
        Korvane::Log::warning("Settings: cannot create the folder of %s\n", qUtf8Printable(path_));
        return false;
    }
    QString reason;
    if (!Korvane::writeWholeFile(path_, QJsonDocument(values_).toJson(QJsonDocument::Indented), reason)) {
        Korvane::Log::warning("Settings: cannot write %s: %s\n", qUtf8Printable(path_), qUtf8Printable(reason));
        return false;
    }
    dirty_ = false;
    return true;
}
