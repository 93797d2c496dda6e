/*
 * Implements the tolerant member reads. Each typed getter goes through value(), which yields a
 * member only when its JSON type matches, so a mistyped member falls back just like a missing one.
 * Readers made for array elements carry a where text that extends the parent's, and the two warn
 * functions put that text into the engine log.
 */
#include "JsonFieldReader.h"

#include <launcher_utils/BuildLog.h>
#include <launcher_utils/SerializationUtility.h>

#include <cmath>
#include <limits>

namespace build {

JsonFieldReader::JsonFieldReader(QJsonObject object, QString where)
    : object_(std::move(object))
    , where_(std::move(where))
{
}

bool JsonFieldReader::contains(QLatin1String key) const
{
    return object_.contains(key);
}

std::optional<QJsonValue> JsonFieldReader::value(QLatin1String key, QJsonValue::Type type) const
{
    // QJsonObject::value gives Undefined for a missing key, and Undefined never equals a requested
    // type, so missing and mistyped members end the same way.
    const QJsonValue found = object_.value(key);
    return found.type() == type ? std::optional<QJsonValue>(found) : std::nullopt;
}

QString JsonFieldReader::string(QLatin1String key) const
{
    return SerializationUtility::readString(object_, key);
}

bool JsonFieldReader::boolean(QLatin1String key, bool fallback) const
{
    // toBool returns the fallback for any non-boolean, including a number or the text "true".
    return object_.value(key).toBool(fallback);
}

int JsonFieldReader::integer(QLatin1String key, int fallback) const
{
    const std::optional<QJsonValue> found = value(key, QJsonValue::Double);
    if (!found)
        return fallback;
    const double number = found->toDouble();
    // Fractions and out-of-range numbers are refused before the cast, because the cast would not
    // give their value: 3.0 reads as 3, while 2.5 or 3e10 give the fallback.
    const bool whole_int = number == std::floor(number) && number >= double(std::numeric_limits<int>::min())
                           && number <= double(std::numeric_limits<int>::max());
    return whole_int ? int(number) : fallback;
}

Korvane::KGUID JsonFieldReader::guid(QLatin1String key) const
{
    Korvane::KGUID result;
    // A non-string member reaches setString as an empty text.
    result.setString(string(key).toUtf8().constData());
    return result;
}

std::optional<QJsonArray> JsonFieldReader::array(QLatin1String key) const
{
    const std::optional<QJsonValue> found = value(key, QJsonValue::Array);
    return found ? std::optional<QJsonArray>(found->toArray()) : std::nullopt;
}

std::optional<QJsonObject> JsonFieldReader::object(QLatin1String key) const
{
    const std::optional<QJsonValue> found = value(key, QJsonValue::Object);
    return found ? std::optional<QJsonObject>(found->toObject()) : std::nullopt;
}

QStringList JsonFieldReader::strings(QLatin1String key) const
{
    return SerializationUtility::readStringList(array(key).value_or(QJsonArray()));
}

QVector<JsonFieldReader> JsonFieldReader::objects(QLatin1String key) const
{
    const QJsonArray elements = array(key).value_or(QJsonArray());
    QVector<JsonFieldReader> result;
    result.reserve(elements.size());
    for (int i = 0; i < elements.size(); ++i)
        result.append(JsonFieldReader(elements.at(i).toObject(), QStringLiteral("%1, %2[%3]").arg(where_, key).arg(i)));
    return result;
}

void JsonFieldReader::warnDefault(QLatin1String key, const QString &reason) const
{
    writeLogLine(Korvane::Log::Warning,
                 QStringLiteral("[Build Tool] %1: \"%2\" %3; the default is used.").arg(where_, key, reason));
}

void JsonFieldReader::warnDropped(QLatin1String key, int index, const QString &reason) const
{
    writeLogLine(Korvane::Log::Warning,
                 QStringLiteral("[Build Tool] %1: element %2 of \"%3\" %4; it is dropped.")
                     .arg(where_)
                     .arg(index)
                     .arg(key, reason));
}

} // namespace build
