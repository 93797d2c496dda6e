#pragma once

#include <korvane/KorvaneAssetMeta.h>
#include <korvane/KorvaneGUID.h>

#include <QString>
#include <QVariant>

#include <vector>

namespace as {

// The import parameters of an asset (or the custom parameters of one runtime): named values of
// five types, in the order they were first set. The same names and types as the "parameters"
// of an asset meta.
class Collection
{
public:
    using Type = Korvane::AssetMetaParameter::Type;

    Collection() = default;
    explicit Collection(std::vector<Korvane::AssetMetaParameter> parameters);

    bool isEmpty() const { return parameters_.empty(); }
    int size() const { return int(parameters_.size()); }
    bool contains(const QString &name) const { return find(name) != nullptr; }
    const std::vector<Korvane::AssetMetaParameter> &parameters() const { return parameters_; }

    // A value of another type, or a missing one, gives the default.
    int getInt(const QString &name, int default_value = 0) const;
    double getFloat(const QString &name, double default_value = 0.0) const;
    bool getBool(const QString &name, bool default_value = false) const;
    QString getString(const QString &name, const QString &default_value = QString()) const;
    Korvane::KGUID getGUID(const QString &name, const Korvane::KGUID &default_value = Korvane::KGUID()) const;

    // Replaces the value, and its type, of an existing name in place.
    void setInt(const QString &name, int value);
    void setFloat(const QString &name, double value);
    void setBool(const QString &name, bool value);
    void setString(const QString &name, const QString &value);
    void setGUID(const QString &name, const Korvane::KGUID &value);
    bool remove(const QString &name);

    // Every value of `other` set on this collection.
    void merge(const Collection &other);

    friend bool operator==(const Collection &a, const Collection &b);
    friend bool operator!=(const Collection &a, const Collection &b) { return !(a == b); }

private:
    const Korvane::AssetMetaParameter *find(const QString &name) const;
    void set(const QString &name, Type type, const QVariant &value);

    std::vector<Korvane::AssetMetaParameter> parameters_;
};

} // namespace as
