#pragma once

#include <editor_core/assets/AssetTypes.h>
#include <editor_core/assets/Collection.h>

#include <korvane/KorvaneAssetMeta.h>
#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneVector.h>

#include <QMetaType>
#include <QString>

#include <cstdint>
#include <memory>

namespace Korvane {
class Xml;
} // namespace Korvane

namespace as {

// One runtime of an asset, as its meta lists it: the asset file itself (the source) or a file
// an import made under ".runtimes".
class Runtime
{
public:
    using Type = RuntimeType;

    // The null runtime: no GUID.
    Runtime() = default;
    explicit Runtime(const Korvane::AssetMetaRuntime &runtime);

    bool isNull() const { return !guid_.isValid(); }
    const Korvane::KGUID &getGUID() const { return guid_; }
    // The kind byte: a RuntimeType code.
    int getType() const { return type_; }
    const QString &getName() const { return name_; }
    bool isSource() const { return source_; }
    bool isPrimary() const { return primary_; }
    // The extension of the runtime file, without the dot; empty for the source.
    const QString &getExt() const { return ext_; }

private:
    Korvane::KGUID guid_;
    int type_ = RUNTIME_FILE;
    QString name_;
    bool source_ = false;
    bool primary_ = false;
    QString ext_;
};

// An asset as its ".meta" describes it: GUID, type, runtimes, parent, flags and import
// parameters, plus whether it belongs to the engine's core content. A value: copies are cheap
// and share the meta until one of them is changed.
class Asset
{
public:
    // The null asset, what lookups of unknown GUIDs and paths give.
    static const Asset null;

    Asset();
    explicit Asset(Korvane::AssetMeta meta, bool is_core = false);

    bool isNull() const { return !meta_->guid.isValid(); }
    const Korvane::KGUID &getGUID() const { return meta_->guid; }
    // An AssetType code.
    int getType() const { return meta_->type; }
    // The engine version the meta was written for.
    const QString &getVersion() const { return meta_->version; }
    // The file GUID of the asset this one derives from; empty for none.
    const Korvane::KGUID &getParent() const { return meta_->parent; }
    void setParent(const Korvane::KGUID &parent);

    uint32_t getFlags() const { return meta_->flags; }
    void setFlags(uint32_t flags);
    bool isEditBlocked() const { return (meta_->flags & Korvane::AssetMeta::EditBlocked) != 0; }
    bool isHidden() const { return (meta_->flags & Korvane::AssetMeta::Hidden) != 0; }
    // Lies in the engine's core content ("core/..." in the data folder).
    bool isCore() const { return core_; }

    int getNumRuntimes() const { return int(meta_->runtimes.size()); }
    // The runtime at `index` in meta order; null outside.
    Runtime getRuntime(int index) const;
    Korvane::Vector<Runtime> getRuntimes() const;
    bool hasRuntime(const Korvane::KGUID &guid) const { return !findRuntime(guid).isNull(); }
    // Null when the asset lists no runtime with that GUID.
    Runtime findRuntime(const Korvane::KGUID &guid) const;
    // The source runtime: the asset file itself.
    Runtime findSRuntime() const;
    // The primary runtime, or null.
    Runtime findPRuntime() const;
    bool hasPRuntime() const { return meta_->findPrimaryRuntime() != nullptr; }
    // What a world loads: the primary runtime if there is one, else the source.
    Runtime findWRuntime() const;

    // The import parameters, runtimes' custom parameters included.
    Collection getParams() const { return Collection(meta_->parameters); }
    void setParams(const Collection &params);
    // The custom parameters of one runtime, kept among the asset's parameters under
    // "<runtime GUID>/<name>".
    Collection getRuntimeParams(const Korvane::KGUID &runtime) const;
    void setRuntimeParams(const Korvane::KGUID &runtime, const Collection &params);

    // Reads a meta document (the <asset> element); false, with the asset unchanged, when it is
    // not a valid meta.
    bool readXML(const Korvane::Xml &xml);
    // Makes `xml` the <asset> element of this asset, unknown items included.
    void writeXML(Korvane::Xml &xml) const;

    const Korvane::AssetMeta &meta() const { return *meta_; }

    friend bool operator==(const Asset &a, const Asset &b);
    friend bool operator!=(const Asset &a, const Asset &b) { return !(a == b); }

private:
    Korvane::AssetMeta &edit();

    std::shared_ptr<const Korvane::AssetMeta> meta_;
    bool core_ = false;
};

} // namespace as

Q_DECLARE_METATYPE(as::Asset)
