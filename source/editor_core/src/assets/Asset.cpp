/*
 * Wraps an asset's meta data as a shared, immutable AssetMeta together with a flag for core
 * assets. Every setter goes through edit(), which copies the meta before changing it, so a meta
 * shared with another Asset is never changed in place. Each runtime's parameters live in the
 * asset's single flat parameter list, with the runtime GUID's string and a slash put in front of
 * each name. Runtime values are built on demand from the meta's runtime entries.
 */
#include <editor_core/assets/Asset.h>

#include <korvane/KorvaneString.h>
#include <korvane/KorvaneXml.h>

#include <algorithm>

namespace as {

using Korvane::AssetMeta;
using Korvane::AssetMetaRuntime;
using Korvane::KGUID;

namespace {

QString runtimePrefix(const KGUID &runtime)
{
    // A parameter "quality" of runtime R is stored under R's GUID string followed by "/quality".
    return QString::fromLatin1(runtime.makeString().get()) + QLatin1Char('/');
}

// Every null asset shares one empty meta.
const std::shared_ptr<const AssetMeta> &emptyMeta()
{
    // Built once, and shared by every default-constructed asset instead of each allocating its
    // own.
    static const std::shared_ptr<const AssetMeta> meta = std::make_shared<const AssetMeta>();
    return meta;
}

} // namespace

Runtime::Runtime(const AssetMetaRuntime &runtime)
    : guid_(runtime.guid)
    , type_(runtime.type)
    , name_(runtime.name)
    , source_(runtime.source)
    , primary_(runtime.primary)
    , ext_(runtime.ext)
{
}

const Asset Asset::null;

Asset::Asset()
    : meta_(emptyMeta())
{
}

Asset::Asset(AssetMeta meta, bool is_core)
    : meta_(std::make_shared<const AssetMeta>(std::move(meta)))
    , core_(is_core)
{
}

AssetMeta &Asset::edit()
{
    // Copies on every call, even when no other Asset holds this meta.
    auto copy = std::make_shared<AssetMeta>(*meta_);
    meta_ = copy;
    return *copy;
}

void Asset::setParent(const KGUID &parent)
{
    edit().parent = parent;
}

void Asset::setFlags(uint32_t flags)
{
    edit().flags = flags;
}

void Asset::setParams(const Collection &params)
{
    edit().parameters = params.parameters();
}

Collection Asset::getRuntimeParams(const KGUID &runtime) const
{
    const QString prefix = runtimePrefix(runtime);
    std::vector<Korvane::AssetMetaParameter> parameters;
    for (const Korvane::AssetMetaParameter &parameter : meta_->parameters)
        if (parameter.name.startsWith(prefix))
            parameters.push_back({parameter.name.mid(prefix.size()), parameter.type, parameter.value});
    return Collection(std::move(parameters));
}

void Asset::setRuntimeParams(const KGUID &runtime, const Collection &params)
{
    const QString prefix = runtimePrefix(runtime);
    std::vector<Korvane::AssetMetaParameter> &parameters = edit().parameters;
    const auto ofRuntime = [&prefix](const Korvane::AssetMetaParameter &parameter) {
        return parameter.name.startsWith(prefix);
    };
    // All of this runtime's old parameters go first, so params replaces them rather than merging;
    // other runtimes' parameters are untouched.
    parameters.erase(std::remove_if(parameters.begin(), parameters.end(), ofRuntime), parameters.end());
    for (const Korvane::AssetMetaParameter &parameter : params.parameters())
        parameters.push_back({prefix + parameter.name, parameter.type, parameter.value});
}

Runtime Asset::getRuntime(int index) const
{
    // An out-of-range index gives a null Runtime rather than failing.
    if (index < 0 || index >= getNumRuntimes())
        return Runtime();
    return Runtime(meta_->runtimes[size_t(index)]);
}

Korvane::Vector<Runtime> Asset::getRuntimes() const
{
    Korvane::Vector<Runtime> runtimes;
    runtimes.reserve(meta_->runtimes.size());
    for (const AssetMetaRuntime &runtime : meta_->runtimes)
        runtimes.append(Runtime(runtime));
    return runtimes;
}

Runtime Asset::findRuntime(const KGUID &guid) const
{
    // An invalid GUID gives a null Runtime without searching.
    if (!guid.isValid())
        return Runtime();
    for (const AssetMetaRuntime &runtime : meta_->runtimes)
        if (runtime.guid == guid)
            return Runtime(runtime);
    return Runtime();
}

Runtime Asset::findSRuntime() const
{
    const AssetMetaRuntime *source = meta_->findSourceRuntime();
    return source ? Runtime(*source) : Runtime();
}

Runtime Asset::findPRuntime() const
{
    const AssetMetaRuntime *primary = meta_->findPrimaryRuntime();
    return primary ? Runtime(*primary) : Runtime();
}

Runtime Asset::findWRuntime() const
{
    const Runtime primary = findPRuntime();
    // The primary runtime wins; the source runtime is the fallback, and with neither the result is
    // null.
    return primary.isNull() ? findSRuntime() : primary;
}

bool Asset::readXML(const Korvane::Xml &xml)
{
    // The meta reader owns the format: the element goes back to text and through it.
    const Korvane::String text = xml.getFormattedSubTree(true);
    AssetMeta meta;
    // On a parse failure the current meta is kept and false is returned.
    if (!meta.fromXml(QByteArray(text.get(), int(text.size()))))
        return false;
    meta_ = std::make_shared<const AssetMeta>(std::move(meta));
    return true;
}

void Asset::writeXML(Korvane::Xml &xml) const
{
    const QByteArray text = meta_->toXml();
    xml.parse(text.constData(), text.size());
}

bool operator==(const Asset &a, const Asset &b)
{
    // Equal when the core flags match and the metas are the same object or serialize to identical
    // XML.
    return a.core_ == b.core_ && (a.meta_ == b.meta_ || a.meta_->toXml() == b.meta_->toXml());
}

} // namespace as
