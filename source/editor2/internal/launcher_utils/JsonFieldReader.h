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

// Reads the members of one object of a file that may be damaged or edited by hand. A missing
// member silently gives the caller's default; a member of the wrong type counts as missing, and
// a value that no option may hold (an unknown key, SIZE, a malformed GUID) gives the default;
// each with one warning naming the file, the member and what was wrong. Array elements that
// cannot be read are dropped with a warning. So nothing damaged reaches the code that trusts
// the options.
class JsonFieldReader
{
public:
    // `where` names the object in warnings, e.g. "Options file" or "Options file, rules[2]".
    JsonFieldReader(QJsonObject object, QString where);

    const QString &where() const { return where_; }

    // The member when present and of `type`; a present member of another type is warned about.
    std::optional<QJsonValue> value(QLatin1String key, QJsonValue::Type type) const;
    QString string(QLatin1String key) const;
    bool boolean(QLatin1String key, bool fallback) const;
    int integer(QLatin1String key, int fallback) const;
    // The empty GUID when missing, empty or malformed.
    Korvane::KGUID guid(QLatin1String key) const;
    // None when missing or not an array.
    std::optional<QJsonArray> array(QLatin1String key) const;
    // None when missing or not an object.
    std::optional<QJsonObject> object(QLatin1String key) const;
    // The string elements; missing gives an empty list.
    QStringList strings(QLatin1String key) const;
    // A reader per object element; none when missing or not an array.
    std::optional<QVector<JsonFieldReader>> objects(QLatin1String key) const;

    template <typename E>
    E enumeration(QLatin1String key, E fallback) const;
    // The real values of the key elements but `refused`, which has no meaning in the list;
    // missing gives an empty list.
    template <typename E>
    QList<E> enumerations(QLatin1String key, std::optional<E> refused = std::nullopt) const;

    // "[Build Tool] <where>: "<key>" <reason>; the default is used."
    void warnDefault(QLatin1String key, const QString &reason) const;
    // "[Build Tool] <where>: element <index> of "<key>" <reason>; it is dropped."
    void warnDropped(QLatin1String key, int index, const QString &reason) const;

private:
    // Why a key text cannot be stored, or nothing when it can.
    template <typename E>
    static std::optional<QString> rejectKey(const QString &text, E *value);

    QJsonObject object_;
    QString where_;
};

template <typename E>
std::optional<QString> JsonFieldReader::rejectKey(const QString &text, E *value)
{
    const std::optional<E> read = QtEnumUtility::findKey<E>(text.toUtf8().constData());
    if (!read || !QtEnumUtility::isRealValue(*read)) {
        return QStringLiteral("holds \"%1\", which is not a %2 value")
            .arg(text, QLatin1String(QtEnumUtility::metaEnum<E>().name()));
    }
    *value = *read;
    return std::nullopt;
}

template <typename E>
E JsonFieldReader::enumeration(QLatin1String key, E fallback) const
{
    const std::optional<QJsonValue> found = value(key, QJsonValue::String);
    if (!found)
        return fallback;
    E result = fallback;
    if (const std::optional<QString> reason = rejectKey(found->toString(), &result))
        warnDefault(key, *reason);
    return result;
}

template <typename E>
QList<E> JsonFieldReader::enumerations(QLatin1String key, std::optional<E> refused) const
{
    QList<E> result;
    const std::optional<QJsonArray> elements = array(key);
    if (!elements)
        return result;
    for (int i = 0; i < elements->size(); ++i) {
        const QJsonValue element = elements->at(i);
        E read{};
        if (!element.isString())
            warnDropped(key, i, QStringLiteral("is not a string"));
        else if (const std::optional<QString> reason = rejectKey(element.toString(), &read))
            warnDropped(key, i, *reason);
        else if (read == refused)
            warnDropped(key, i, QStringLiteral("holds \"%1\", which is not allowed here").arg(element.toString()));
        else
            result.append(read);
    }
    return result;
}

} // namespace build
