#include <korvane/KorvaneAssetMeta.h>

#include <QByteArray>

// Every input is a meta file: it must read or be refused, and a read one must write a document
// that reads back.

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    Korvane::AssetMeta asset;
    if (asset.fromXml(bytes)) {
        Korvane::AssetMeta again;
        if (!again.fromXml(asset.toXml()))
            __builtin_trap();
    }
    Korvane::RuntimeMeta runtime;
    runtime.fromXml(bytes);
    return 0;
}
