#pragma once

#include <korvane/KorvaneDocumentStorage.h>

#include <QtGlobal>

#include <cstdint>

class QByteArray;

namespace Korvane::detail {

// Whole-file reading and all-or-nothing writing for the document and image classes. Absolute
// paths are taken as they stand, virtual and GUID paths through the file system; nothing is
// written into a read-only mount, and nothing larger than `max_size` bytes is read. A failure
// logs an error line that starts with `caller` (such as "Json::load()") and names the path.
bool readDocumentFile(const char *caller, const char *path, qint64 max_size, QByteArray &bytes);
bool writeDocumentFile(const char *caller, const char *path, const QByteArray &bytes);

// Whether a document of `size` bytes given in memory is within the documents' bound; a larger
// one logs a warning that starts with `caller`.
bool isWithinDocumentSize(const char *caller, long long size);

// What a document's tree may take in memory while it is read, besides the document's bytes:
// 15 bytes for each of them and a fixed part (128 MiB), so that reading holds at most about 16
// times the document and the fixed part whatever its shape. A reader counts what it builds (each
// value, element, attribute and text) and refuses a document that would take more, instead of
// running out of memory or into the system's out-of-memory killer.
class DocumentAllowance
{
public:
    explicit DocumentAllowance(long long document_size);

    // Counts `bytes` more; false once the count is past the allowance.
    bool spend(uint64_t bytes)
    {
        spent_ += bytes;
        return spent_ <= limit_;
    }

    // Logs the refusal of a document whose `items` ("values", "elements") would take more;
    // `where` ends the line.
    void warn(const char *caller, const char *items, const QByteArray &where) const;

    // What the heap holds for an object of `size` bytes, and for a block of the engine allocator
    // of `size` bytes (its header and size class included).
    static uint64_t objectCost(uint64_t size);
    static uint64_t blockCost(uint64_t size);
    // What a text of `size` bytes of a document node costs beyond the node.
    static uint64_t textCost(int64_t size);
    // Counts an item appended to `list` that costs `bytes` of its own: when the list is full,
    // also the larger block it grows into, and then no more its old one. False once the count
    // is past the allowance.
    template <typename T>
    bool spendOnAppend(const DocumentList<T> &list, uint64_t bytes)
    {
        if (list.nextCapacity() == list.capacity())
            return spend(bytes);
        const bool within = spend(bytes + blockCost(list.bytesFor(list.nextCapacity())));
        if (list.capacity())
            spent_ -= blockCost(list.bytesFor(list.capacity()));
        return within;
    }

private:
    long long document_size_;
    uint64_t limit_;
    uint64_t spent_ = 0;
};

} // namespace Korvane::detail
