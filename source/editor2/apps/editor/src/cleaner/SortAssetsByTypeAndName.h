#pragma once

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneVector.h>

#include <QString>

namespace as {
class AssetManager;
} // namespace as

// Orders assets by the pretty name of their type, then by base name, both compared by UTF-16
// code units. Types without a pretty name (code 0 and unknown codes) come first; types whose
// pretty names are equal are ordered by code, so the ordering stays strict and weak whatever
// codes the assets carry.
class SortAssetsByTypeAndName
{
public:
    explicit SortAssetsByTypeAndName(const as::AssetManager *asset_manager);

    // The pretty name of a type code; empty for codes outside the type table.
    const QString &prettyName(int type) const;

    bool operator()(const Korvane::KGUID &a, const Korvane::KGUID &b) const;
    // The ordering itself, on what it reads of two assets.
    bool less(int type_a, const QString &name_a, int type_b, const QString &name_b) const;

private:
    Korvane::Vector<QString> pretty_names_;
    const as::AssetManager *asset_manager_;
};
