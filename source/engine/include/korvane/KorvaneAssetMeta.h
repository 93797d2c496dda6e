#pragma once

#include <korvane/KorvaneGUID.h>

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QXmlStreamAttributes>

#include <cstdint>
#include <vector>

namespace Korvane {

// An XML element that a meta reader does not know, kept whole so that a rewrite loses nothing.
struct XmlItem
{
    QString name;
    QXmlStreamAttributes attributes;
    // Text of an element without children; whitespace between children is not kept.
    QString text;
    std::vector<XmlItem> children;
};

// One runtime that an asset meta lists: the asset file itself (source) or a file that the
// import made under ".runtimes/<aa>/<guid>.<ext>".
struct AssetMetaRuntime
{
    KGUID guid;
    // Runtime type 0 file, 1 mesh, 2 mesh animation, 3 node, 4 texture, 5 material, 6 property.
    int type = 0;
    QString name;
    bool source = false;
    bool primary = false;
    // Extension of the runtime file, without the dot; empty for the source.
    QString ext;
    QXmlStreamAttributes unknown_attributes;
};

// One import parameter with its typed value: int (int), float (double), bool (bool),
// string (QString) or guid (KGUID).
struct AssetMetaParameter
{
    enum Type { Int, Float, Bool, Text, GUID };

    QString name;
    Type type = Int;
    QVariant value;
};

// The ".meta" file beside an asset: its GUID, type and runtimes. The one reader and writer of
// the format; items it does not know (attributes of <asset> and <runtime>, child elements of
// <asset>) are kept and written back.
struct AssetMeta
{
    static const char *const CurrentVersion;
    static constexpr int MinType = 1;
    static constexpr int MaxType = 27;
    static constexpr int MaxRuntimeType = 6;

    enum Flags : uint32_t { EditBlocked = 1u << 0, Hidden = 1u << 1 };

    // Parses a meta document. Invalid input leaves this meta unchanged and returns false with
    // the reason in `error` (when given); nothing is logged.
    bool fromXml(const QByteArray &xml, QString *error = nullptr);
    // The document: UTF-8, tab-indented, no XML declaration, ending in a line feed.
    QByteArray toXml() const;

    // Reads the file at `path`; a missing, unreadable or invalid file logs the warning
    // "Asset manager: invalid meta file <path>" and returns false.
    bool load(const char *path);
    // Replaces the file at `path` in one step; a failure is logged and returns false.
    bool save(const char *path) const;

    const AssetMetaRuntime *findSourceRuntime() const;
    // Null when the asset has no primary runtime.
    const AssetMetaRuntime *findPrimaryRuntime() const;

    QString version = CurrentVersion;
    KGUID guid;
    int type = 0;
    // The asset this one derives from (empty for none).
    KGUID parent;
    uint32_t flags = 0;
    std::vector<AssetMetaRuntime> runtimes;
    std::vector<AssetMetaParameter> parameters;
    QXmlStreamAttributes unknown_attributes;
    std::vector<XmlItem> unknown_items;
};

// The ".meta" beside a runtime file: <runtime version guid asset type/>.
struct RuntimeMeta
{
    bool fromXml(const QByteArray &xml, QString *error = nullptr);
    QByteArray toXml() const;
    // As AssetMeta::load and AssetMeta::save, with the same warning.
    bool load(const char *path);
    bool save(const char *path) const;

    QString version = AssetMeta::CurrentVersion;
    KGUID guid;
    KGUID asset;
    int type = 0;
    QXmlStreamAttributes unknown_attributes;
};

} // namespace Korvane
