#pragma once

#include <launcher_utils/LauncherParameter.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <QVector>

// The small JSON pieces shared by the build tool's files: launcher parameter arrays and the
// string members that are left out when empty.

namespace build::SerializationUtility {

// One parameter per element, whatever the element holds; an unknown type reads as None with a
// warning.
QVector<LauncherParameter> readLauncherParameters(const QJsonArray &array);
QJsonArray writeLauncherParameters(const QVector<LauncherParameter> &parameters);

// A missing member or one that is not a string reads as "".
QString readString(const QJsonObject &object, QLatin1String name);
// An empty value leaves the object unchanged.
void writeString(QLatin1String name, const QString &value, QJsonObject &object);

// An element that is not a string reads as "".
QStringList readStringList(const QJsonArray &array);
QJsonArray writeStringList(const QStringList &list);

} // namespace build::SerializationUtility
