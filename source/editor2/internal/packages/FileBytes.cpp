/*
 * Reads a whole file into a byte buffer and reports success, an unopenable file or a short read.
 */
#include <packages/FileBytes.h>

#include <QFile>

namespace pkg {

FileRead readFileBytes(const QString &path, Bytes &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileRead::CannotOpen;
    const qint64 size = file.size();
    bytes.clear();
    bytes.resize(size_t(size));
    // Nothing to read; the buffer is already empty.
    if (size == 0)
        return FileRead::Done;
    return file.read(reinterpret_cast<char *>(bytes.begin()), size) == size ? FileRead::Done : FileRead::Incomplete;
}

} // namespace pkg
