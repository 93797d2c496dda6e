/*
 * Reads and writes launcher parameters as JSON objects holding a type key name, a label, a value
 * and the members of that type, along with the shared string helpers. Writing leaves out empty
 * strings and argument lists, and reading turns any missing member into an empty text, an empty
 * list or zero, so an omitted list reads back empty. Each array element gives exactly one
 * parameter in both directions, whatever it holds.
 */
#include "SerializationUtility.h"

#include <launcher_utils/BuildLog.h>
#include <launcher_utils/QtEnumUtility.h>

#include <korvane/Assert.h>

namespace build::SerializationUtility {

namespace {

using launcher_enums::LauncherParameterType;

const QLatin1String TypeKey("type");
const QLatin1String LabelKey("label");
const QLatin1String ValueKey("value");
const QLatin1String ItemsKey("items");
const QLatin1String TextKey("text");
const QLatin1String ArgumentsKey("arguments");
const QLatin1String OffArgsKey("off_args");
const QLatin1String OnArgsKey("on_args");

// Absent lists stay absent in the file, so an empty one is not written.
void writeNonEmptyList(QLatin1String name, const QStringList &list, QJsonObject &object)
{
    if (!list.isEmpty())
        object.insert(name, writeStringList(list));
}

QJsonObject writeChoice(const LauncherParameter::Choice &choice)
{
    QJsonObject object;
    object.insert(LabelKey, choice.label);
    // The index is stored as it stands, -1 included; its range is checked only when arguments are
    // built.
    object.insert(ValueKey, choice.index);
    QJsonArray items;
    for (const LauncherParameter::Item &item : choice.items) {
        QJsonObject itemObject;
        itemObject.insert(TextKey, item.first);
        // An item without arguments gets no arguments member, and reading it back gives an empty
        // list.
        writeNonEmptyList(ArgumentsKey, item.second, itemObject);
        items.append(itemObject);
    }
    object.insert(ItemsKey, items);
    return object;
}

QJsonObject writeCheck(const LauncherParameter::Check &check)
{
    QJsonObject object;
    object.insert(LabelKey, check.label);
    object.insert(ValueKey, check.state);
    writeNonEmptyList(OffArgsKey, check.off_args, object);
    writeNonEmptyList(OnArgsKey, check.on_args, object);
    return object;
}

LauncherParameter::Choice readChoice(const QJsonObject &object)
{
    LauncherParameter::Choice choice;
    choice.label = readString(object, LabelKey);
    // A missing or non-numeric value reads as 0, the first item.
    choice.index = object.value(ValueKey).toInt();
    const QJsonArray items = object.value(ItemsKey).toArray();
    for (const QJsonValue &element : items) {
        const QJsonObject item = element.toObject();
        // An element that is no object reads as an item with empty text and no arguments, so the
        // items keep their positions.
        choice.items.append({readString(item, TextKey), readStringList(item.value(ArgumentsKey).toArray())});
    }
    return choice;
}

LauncherParameter::Check readCheck(const QJsonObject &object)
{
    LauncherParameter::Check check;
    check.label = readString(object, LabelKey);
    // A missing value reads as 0, the off state.
    check.state = object.value(ValueKey).toInt();
    check.off_args = readStringList(object.value(OffArgsKey).toArray());
    check.on_args = readStringList(object.value(OnArgsKey).toArray());
    return check;
}

} // namespace

QVector<LauncherParameter> readLauncherParameters(const QJsonArray &array)
{
    QVector<LauncherParameter> parameters;
    parameters.reserve(array.size());
    for (const QJsonValue &element : array) {
        const QJsonObject object = element.toObject();
        LauncherParameter parameter;
        // Both an unknown key and the key "None" give None, which the default branch reports.
        parameter.type = QtEnumUtility::fromJson(object, TypeKey, LauncherParameterType::None);
        switch (parameter.type) {
        case LauncherParameterType::Choice:
            parameter.choice = readChoice(object);
            break;
        case LauncherParameterType::Check:
            parameter.check = readCheck(object);
            break;
        default:
            logWarning("[Build Tool] Deserialization, parameter has unknown type.");
            break;
        }
        // The parameter is kept even with type None, so the result has one entry per array
        // element.
        parameters.append(std::move(parameter));
    }
    return parameters;
}

QJsonArray writeLauncherParameters(const QVector<LauncherParameter> &parameters)
{
    QJsonArray array;
    for (const LauncherParameter &parameter : parameters) {
        QJsonObject object;
        switch (parameter.type) {
        case LauncherParameterType::Choice:
            object = writeChoice(parameter.choice);
            break;
        case LauncherParameterType::Check:
            object = writeCheck(parameter.check);
            break;
        default:
            logWarning("[Build Tool] Serialization, parameter has unknown type.");
            break;
        }
        // The type is set after the switch so that every object carries it, even the empty one of
        // an unknown type. None is written as "None" and reads back as None with a warning.
        object.insert(TypeKey, QLatin1String(QtEnumUtility::toString(parameter.type)));
        array.append(object);
    }
    return array;
}

QString readString(const QJsonObject &object, QLatin1String name)
{
    KORVANE_ASSERT(!name.isEmpty());
    return object.value(name).toString();
}

void writeString(QLatin1String name, const QString &value, QJsonObject &object)
{
    KORVANE_ASSERT(!name.isEmpty());
    // readString turns the missing member back into "", so an empty text round-trips.
    if (!value.isEmpty())
        object.insert(name, value);
}

QStringList readStringList(const QJsonArray &array)
{
    QStringList list;
    list.reserve(array.size());
    for (const QJsonValue &element : array)
        list.append(element.toString());
    return list;
}

QJsonArray writeStringList(const QStringList &list)
{
    return QJsonArray::fromStringList(list);
}

} // namespace build::SerializationUtility
