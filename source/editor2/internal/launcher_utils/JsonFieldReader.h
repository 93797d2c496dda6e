#pragma once

#include <launcher_utils/QtEnumUtility.h>

#include <korvane/KorvaneGUID.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QLatin1String>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace build {

// Reads the members of one object of a file that may be damaged or edited by hand, as the
// build tool's files are read: a missing member, a member of the wrong type and a value that no
// option may hold (an unknown key, SIZE, a malformed GUID) all give the caller's default,
// silently. Arrays keep one entry per element. So nothing damaged reaches the code that trusts
// the values, and a damaged value never stops a file from being read.
class JsonFieldReader
{
public:
    // `where` names the object in the warnings of callers, e.g. "Project file, sdk".
    JsonFieldReader(QJsonObject object, QString where);

    const QString &where() const { return where_; }

    // Whether the member exists, whatever it holds.
    bool contains(QLatin1String key) const;
    // The member when present and of `type`.
    std::optional<QJsonValue> value(QLatin1String key, QJsonValue::Type type) const;
    QString string(QLatin1String key) const;
    bool boolean(QLatin1String key, bool fallback) const;
    // A whole number within int's range, else `fallback`.
    int integer(QLatin1String key, int fallback) const;
    // The empty GUID when missing, empty or malformed.
    Korvane::KGUID guid(QLatin1String key) const;
    // None when missing or not an array.
    std::optional<QJsonArray> array(QLatin1String key) const;
    // None when missing or not an object.
    std::optional<QJsonObject> object(QLatin1String key) const;
    // One text per element, "" for an element that is no string; empty when missing or not an
    // array.
    QStringList strings(QLatin1String key) const;
    // One reader per element, over an empty object for an element that is no object; empty
    // when missing or not an array.
    QVector<JsonFieldReader> objects(QLatin1String key) const;

    template <typename E>
    E enumeration(QLatin1String key, E fallback) const;
    // The real values of the key elements but `refused`, which has no meaning in the list;
    // elements that hold none of them are left out. Empty when missing.
    template <typename E>
    QList<E> enumerations(QLatin1String key, std::optional<E> refused = std::nullopt) const;

    // For callers that refuse a value for its meaning and want the user to know:
    // "[Build Tool] <where>: "<key>" <reason>; the default is used."
    void warnDefault(QLatin1String key, const QString &reason) const;
    // "[Build Tool] <where>: element <index> of "<key>" <reason>; it is dropped."
    void warnDropped(QLatin1String key, int index, const QString &reason) const;

private:
    // The value of a key text that an option may hold.
    template <typename E>
    static std::optional<E> realValue(const QJsonValue &text);

    QJsonObject object_;
    QString where_;
};

template <typename E>
std::optional<E> JsonFieldReader::realValue(const QJsonValue &text)
{
    if (!text.isString())
        return std::nullopt;
    const std::optional<E> read = QtEnumUtility::findKey<E>(text.toString().toUtf8().constData());
    return read && QtEnumUtility::isRealValue(*read) ? read : std::nullopt;
}

template <typename E>
E JsonFieldReader::enumeration(QLatin1String key, E fallback) const
{
    return realValue<E>(object_.value(key)).value_or(fallback);
}

template <typename E>
QList<E> JsonFieldReader::enumerations(QLatin1String key, std::optional<E> refused) const
{
    QList<E> result;
    for (const QJsonValue &element : array(key).value_or(QJsonArray())) {
        const std::optional<E> read = realValue<E>(element);
        if (read && read != refused)
            result.append(*read);
    }
    return result;
}

} // namespace build
