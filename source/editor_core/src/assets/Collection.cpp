/*
 * Stores an ordered list of named, typed parameters with typed getters and setters. Lookup is a
 * linear search by name, so names are expected to be unique; set keeps them so. A getter returns
 * the caller's default when the name is missing or stored under another type; it never converts
 * between types. Setters replace in place or append. Equality compares the lists in order.
 */
#include <editor_core/assets/Collection.h>

#include <algorithm>

namespace as {

using Korvane::AssetMetaParameter;
using Korvane::KGUID;

Collection::Collection(std::vector<AssetMetaParameter> parameters)
    : parameters_(std::move(parameters))
{
}

const AssetMetaParameter *Collection::find(const QString &name) const
{
    const auto it = std::find_if(parameters_.begin(), parameters_.end(),
                                 [&name](const AssetMetaParameter &parameter) { return parameter.name == name; });
    // Returns a pointer into parameters_, which any push_back or erase may invalidate.
    return it == parameters_.end() ? nullptr : &*it;
}

void Collection::set(const QString &name, Type type, const QVariant &value)
{
    if (const AssetMetaParameter *found = find(name)) {
        // find hands back a const pointer, so its offset from data() is turned into an index to
        // reach the writable element; the parameter keeps its place in the order.
        AssetMetaParameter &parameter = parameters_[size_t(found - parameters_.data())];
        parameter.type = type;
        parameter.value = value;
        return;
    }
    // A new name goes to the end, so insertion order is kept.
    parameters_.push_back({name, type, value});
}

int Collection::getInt(const QString &name, int default_value) const
{
    const AssetMetaParameter *parameter = find(name);
    // A stored Float 2.5 read with getInt yields default_value, not 2; the same type check guards
    // every getter.
    return parameter && parameter->type == AssetMetaParameter::Int ? parameter->value.toInt() : default_value;
}

double Collection::getFloat(const QString &name, double default_value) const
{
    const AssetMetaParameter *parameter = find(name);
    return parameter && parameter->type == AssetMetaParameter::Float ? parameter->value.toDouble() : default_value;
}

bool Collection::getBool(const QString &name, bool default_value) const
{
    const AssetMetaParameter *parameter = find(name);
    return parameter && parameter->type == AssetMetaParameter::Bool ? parameter->value.toBool() : default_value;
}

QString Collection::getString(const QString &name, const QString &default_value) const
{
    const AssetMetaParameter *parameter = find(name);
    return parameter && parameter->type == AssetMetaParameter::Text ? parameter->value.toString() : default_value;
}

KGUID Collection::getGUID(const QString &name, const KGUID &default_value) const
{
    const AssetMetaParameter *parameter = find(name);
    return parameter && parameter->type == AssetMetaParameter::GUID ? parameter->value.value<KGUID>() : default_value;
}

void Collection::setInt(const QString &name, int value)
{
    set(name, AssetMetaParameter::Int, value);
}

void Collection::setFloat(const QString &name, double value)
{
    set(name, AssetMetaParameter::Float, value);
}

void Collection::setBool(const QString &name, bool value)
{
    set(name, AssetMetaParameter::Bool, value);
}

void Collection::setString(const QString &name, const QString &value)
{
    set(name, AssetMetaParameter::Text, value);
}

void Collection::setGUID(const QString &name, const KGUID &value)
{
    set(name, AssetMetaParameter::GUID, QVariant::fromValue(value));
}

bool Collection::remove(const QString &name)
{
    const AssetMetaParameter *found = find(name);
    if (!found)
        return false;
    // Later parameters shift down one place; their order is kept.
    parameters_.erase(parameters_.begin() + (found - parameters_.data()));
    return true;
}

void Collection::merge(const Collection &other)
{
    // Names in `other` overwrite ours, value and type both; new names are appended in `other`'s
    // order.
    for (const AssetMetaParameter &parameter : other.parameters_)
        set(parameter.name, parameter.type, parameter.value);
}

bool operator==(const Collection &a, const Collection &b)
{
    // The four-iterator form returns false on unequal lengths. Order counts: {a, b} differs from
    // {b, a} even with equal values.
    return std::equal(a.parameters_.begin(), a.parameters_.end(), b.parameters_.begin(), b.parameters_.end(),
                      [](const AssetMetaParameter &x, const AssetMetaParameter &y) {
                          if (x.name != y.name || x.type != y.type)
                              return false;
                          // QVariant compares user types by address unless comparators are registered.
                          return x.type == AssetMetaParameter::GUID ? x.value.value<KGUID>() == y.value.value<KGUID>()
                                                                    : x.value == y.value;
                      });
}

} // namespace as
