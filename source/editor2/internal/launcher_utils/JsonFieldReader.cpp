#include "JsonFieldReader.h"

#include <launcher_utils/BuildLog.h>

#include <cmath>
#include <limits>

namespace build {

namespace {

QString typeName(QJsonValue::Type type)
{
    switch (type) {
    case QJsonValue::Bool:
        return QStringLiteral("a boolean");
    case QJsonValue::Double:
        return QStringLiteral("an integer");
    case QJsonValue::String:
        return QStringLiteral("a string");
    case QJsonValue::Array:
        return QStringLiteral("an array");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    default:
        return QStringLiteral("a value");
    }
}

} // namespace

JsonFieldReader::JsonFieldReader(QJsonObject object, QString where)
    : object_(std::move(object))
    , where_(std::move(where))
{
}

std::optional<QJsonValue> JsonFieldReader::value(QLatin1String key, QJsonValue::Type type) const
{
    const auto found = object_.constFind(key);
    if (found == object_.constEnd())
        return std::nullopt;
    if (found->type() != type) {
        warnDefault(key, QStringLiteral("is not %1").arg(typeName(type)));
        return std::nullopt;
    }
    return *found;
}

QString JsonFieldReader::string(QLatin1String key) const
{
    const std::optional<QJsonValue> found = value(key, QJsonValue::String);
    return found ? found->toString() : QString();
}

bool JsonFieldReader::boolean(QLatin1String key, bool fallback) const
{
    const std::optional<QJsonValue> found = value(key, QJsonValue::Bool);
    return found ? found->toBool() : fallback;
}

int JsonFieldReader::integer(QLatin1String key, int fallback) const
{
    const std::optional<QJsonValue> found = value(key, QJsonValue::Double);
    if (!found)
        return fallback;
    const double number = found->toDouble();
    if (number != std::floor(number) || number < double(std::numeric_limits<int>::min())
        || number > double(std::numeric_limits<int>::max())) {
        warnDefault(key, QStringLiteral("is not %1").arg(typeName(QJsonValue::Double)));
        return fallback;
    }
    return int(number);
}

Korvane::KGUID JsonFieldReader::guid(QLatin1String key) const
{
    const QString text = string(key);
    Korvane::KGUID result;
    if (!text.isEmpty() && !result.setString(text.toUtf8().constData()))
        warnDefault(key, QStringLiteral("holds \"%1\", which is not a GUID").arg(text));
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
    QStringList result;
    const std::optional<QJsonArray> elements = array(key);
    if (!elements)
        return result;
    for (int i = 0; i < elements->size(); ++i) {
        const QJsonValue element = elements->at(i);
        if (element.isString())
            result.append(element.toString());
        else
            warnDropped(key, i, QStringLiteral("is not a string"));
    }
    return result;
}

std::optional<QVector<JsonFieldReader>> JsonFieldReader::objects(QLatin1String key) const
{
    const std::optional<QJsonArray> elements = array(key);
    if (!elements)
        return std::nullopt;
    QVector<JsonFieldReader> result;
    for (int i = 0; i < elements->size(); ++i) {
        const QJsonValue element = elements->at(i);
        if (element.isObject()) {
            result.append(JsonFieldReader(element.toObject(),
                                          QStringLiteral("%1, %2[%3]").arg(where_, key).arg(i)));
        } else {
            warnDropped(key, i, QStringLiteral("is not an object"));
        }
    }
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
