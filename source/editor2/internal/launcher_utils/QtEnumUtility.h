#pragma once

#include <launcher_utils/SerializationUtility.h>

#include <korvane/Assert.h>

#include <QByteArray>
#include <QJsonObject>
#include <QLatin1String>
#include <QList>
#include <QMetaEnum>
#include <QString>
#include <QStringList>

#include <optional>

// Conversions between the values of a Qt-registered enumeration and its key names, the form in
// which the build tool's files store them. Keys compare exactly (letter case matters); a value
// converts to the first key that carries it, so an alias key such as DEFAULT is never written.

namespace QtEnumUtility {

template <typename E>
QMetaEnum metaEnum()
{
    const QMetaEnum me = QMetaEnum::fromType<E>();
    KORVANE_ASSERT(me.isValid());
    return me;
}

// The first key in declaration order that carries `value`; owned by the meta-object.
template <typename E>
const char *toString(E value)
{
    const char *result = metaEnum<E>().valueToKey(static_cast<int>(value));
    KORVANE_ASSERT(result);
    return result;
}

// The value of `key`, or nothing when `key` is null or no key of E.
template <typename E>
std::optional<E> findKey(const char *key)
{
    if (!key)
        return std::nullopt;
    const QMetaEnum me = metaEnum<E>();
    for (int i = 0; i < me.keyCount(); ++i) {
        if (qstrcmp(me.key(i), key) == 0)
            return static_cast<E>(me.value(i));
    }
    return std::nullopt;
}

template <typename E>
E fromString(const char *key, E fallback)
{
    return findKey<E>(key).value_or(fallback);
}

template <typename E>
E fromString(const QString &key, E fallback)
{
    return fromString<E>(key.toUtf8().constData(), fallback);
}

template <typename E>
E fromJson(const QJsonObject &object, QLatin1String name, E fallback)
{
    return fromString<E>(build::SerializationUtility::readString(object, name), fallback);
}

template <typename E>
QStringList toStringList(const QList<E> &values)
{
    QStringList keys;
    keys.reserve(values.size());
    for (const E value : values)
        keys.append(QString::fromLatin1(toString(value)));
    return keys;
}

// A text that is no key gives the value 0 and keeps its place in the list.
template <typename E>
QList<E> fromStringList(const QStringList &keys)
{
    QList<E> values;
    values.reserve(keys.size());
    for (const QString &key : keys)
        values.append(fromString<E>(key, static_cast<E>(0)));
    return values;
}

// False for the SIZE pseudo-value and beyond: a key lookup accepts "SIZE", but no option may
// hold it, since the code that turns options into arguments only knows the real values.
template <typename E>
bool isRealValue(E value)
{
    const QMetaEnum me = metaEnum<E>();
    for (int i = 0; i < me.keyCount(); ++i) {
        if (qstrcmp(me.key(i), "SIZE") == 0)
            return static_cast<int>(value) < me.value(i);
    }
    return true;
}

} // namespace QtEnumUtility
